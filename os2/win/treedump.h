// A text dump of the window tree for tests and debugging: one line per window,
// indented by depth, children in z-order (topmost first).
#pragma once

#include "os2/os2def.h"

#include <string>

namespace os2::win {
// Lines look like: `#3 "Title" id=3000 (10,20 300x200) visible disabled active focus`.
std::string DumpWindowTree(HWND root = 1 /* HWND_DESKTOP */);
}  // namespace os2::win
