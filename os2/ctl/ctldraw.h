// What the controls share when they paint: colours and fonts from presentation
// parameters (their own or inherited through the owner chain) with the system
// colour or font as fallback.
#pragma once

#include "os2/gpi/pmwin_draw.h"
#include "os2/win/pmwin.h"

namespace os2::ctl {

// The RGB value of presentation parameter id (or its colour-index twin
// indexId); fallback is a SYSCLR_* index or an RGB value. inherit: also look
// at the owner chain.
LONG PresColor(HWND hwnd, ULONG id, ULONG indexId, LONG fallback, bool inherit = true);
// Puts the PS in RGB mode and selects the window's PP_FONTNAMESIZE font (the
// system font without one).
void PreparePS(HWND hwnd, HPS hps);
// A one-pixel dotted outline just inside r (exclusive right and top), as the
// focus is shown.
void DrawFocusOutline(HPS hps, const RECTL& r, LONG rgb);

}  // namespace os2::ctl
