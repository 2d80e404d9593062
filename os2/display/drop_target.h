// Whether a window of the program takes a dropped value at a screen point (PM
// coordinates): the window layer registers the test, and the desktop asks it
// while another program's drag moves over one of our windows, so the pointer
// there shows the truth (a window under a modal dialog takes nothing). The
// test may take the window layer's lock: it is never asked by a thread that
// calls the display while holding that lock. Without a test, every point of
// our windows takes a drop.
#pragma once

#include "os2/os2def.h"

namespace os2 {

using DropTargetTest = bool (*)(LONG x, LONG y);
void SetDropTargetTest(DropTargetTest test);
DropTargetTest GetDropTargetTest();

}  // namespace os2
