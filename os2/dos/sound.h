// Tones for DosBeep: a square wave of the given frequency and length through
// ALSA's default device.
#pragma once

#include "os2/os2def.h"

#include <cstdint>
#include <vector>

namespace os2 {

// Plays the tone on an ALSA device and returns once it has sounded; false at
// once when there is no such device (the caller then waits the tone's time itself).
bool PlaySquareWave(ULONG frequency, ULONG milliseconds, const char* device = "default");

// The samples of such a tone: mono, signed 16 bit, at the given rate.
std::vector<int16_t> SquareWave(ULONG frequency, ULONG milliseconds, unsigned rate);

}  // namespace os2
