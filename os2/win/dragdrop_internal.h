// Internal to the window services: a value another program dropped, taken on
// the thread that owns the top-level window it landed on.
#pragma once

#include "os2/display/display.h"

namespace os2::win {

// Gives the dropped value of a kDrop event to the window at its point and tells
// the other program the outcome. Called on the reading thread.
void TakeDrop(const InputEvent& e);

}  // namespace os2::win
