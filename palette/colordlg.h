// The palettes' colour dialog: a colour as red, green and blue and as hue,
// saturation and value, each with an entry field and a slider, and a preview
// of the colour. Loaded from the program's resources (module 0).
#pragma once

#include "os2/os2.h"

namespace palette {

// Runs the dialog modally, starting from *rgb (0x00RRGGBB); on OK the chosen
// colour is in *rgb and the answer is true. Cancel, Esc or closing leaves it.
bool EditColor(HWND owner, LONG* rgb);

}  // namespace palette
