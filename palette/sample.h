// The colour sample: a window filled with one RGB colour inside a black line,
// the colour dialog's preview.
#pragma once

#include "os2/os2.h"

namespace palette {

inline constexpr const char* kSampleClass = "PaletteSample";

bool RegisterSampleClass(HAB hab);
void SetSampleColor(HWND sample, LONG rgb);
LONG SampleColor(HWND sample);

}  // namespace palette
