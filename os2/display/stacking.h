// Keeping the desktop's stacking order in step with PM's z-order of a program's
// top-level windows, with as few raise requests as the window manager needs.
#pragma once

#include "os2/os2def.h"

#include <vector>

namespace os2 {

// The windows to raise, bottom first, so that the desktop shows `now` (topmost
// first) given `given`, the order last given (topmost first). Windows that kept
// their order at the bottom stay. A window new to the order (just mapped) lies
// wherever the window manager put it: openbox puts a window that does not take
// the focus under the active one, also under another program's window. So it is
// raised, with every window PM has above it.
std::vector<ULONG> WindowsToRaise(const std::vector<ULONG>& given, const std::vector<ULONG>& now);

}  // namespace os2
