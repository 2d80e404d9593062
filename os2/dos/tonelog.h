// The tone log: with OS2_TONE_LOG naming a file, every tone DosBeep gives is
// appended to it as a line "frequency duration" (hertz, milliseconds). A desktop
// without a sound card (Xvfb) then still shows which tones a program sounded.
#pragma once

#include "os2/os2def.h"

namespace os2 {

// Appends the tone to the file OS2_TONE_LOG names; does nothing when the
// variable is unset or empty. A file that cannot be written is reported once
// on standard error; the tone itself is never held up by it.
void LogTone(ULONG frequency, ULONG duration);

}  // namespace os2
