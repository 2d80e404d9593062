// Routing of display input to windows: mouse messages go to the capture window
// or to the window under the pointer that does not answer WM_HITTEST with
// HT_TRANSPARENT; a button press activates the top-level window first; keys go
// to the focus window as WM_CHAR (and up the owner chain from there).
#pragma once

#include "os2/display/display.h"

#include <memory>

namespace os2::win {
struct State;
std::unique_ptr<InputSink> MakeInputRouter(State& state);
}  // namespace os2::win
