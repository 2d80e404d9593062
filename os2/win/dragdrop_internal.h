// Internal to the window services: a value another program dropped, taken on
// the thread that owns the top-level window it landed on.
#pragma once

#include "os2/display/display.h"

namespace os2::win {

// Gives the dropped value of a kDrop event to the window at its point and tells
// the other program the outcome. Called on the reading thread.
void TakeDrop(const InputEvent& e);

// Whether a window of ours would take a drop at a screen point (the desktop
// asks while another program drags over us); any thread.
bool TakesDropAt(LONG x, LONG y);

}  // namespace os2::win
