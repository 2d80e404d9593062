// What the window-object files share: the check every operation starts with and
// the runtime's frame procedure that loading puts in front of a window.
#pragma once

#include "gui/window.h"

// FALSE (after the "Window not created" box) when the object has no window.
bool GuiWindowCreated(const GuiWindow* window);

// The procedure in front of every loaded frame or dialog window.
MRESULT GuiFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
