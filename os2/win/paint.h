// What the drawing code needs from the window manager: the invalid region of a
// window (kept as one rectangle, which the queue turns into WM_PAINT after
// posted messages and before timers), the pixel buffer of a top-level window and
// presenting a dirty rectangle of it on the display.
#pragma once

#include "os2/display/framebuffer.h"
#include "os2/os2def.h"

namespace os2::win {

// Adds a rectangle (window coordinates; null = the whole window) to the invalid
// region of a visible window, and of its visible descendants when children is
// true. Invisible windows are not painted.
void InvalidateWindow(HWND hwnd, const RECTL* rect, bool children);
// Empties the window's invalid region.
void ValidateWindow(HWND hwnd);
// The invalid rectangle of a window; false when it has none.
bool QueryInvalidRect(HWND hwnd, RECTL* rect);
// The buffer of a top-level window, or of the top-level window containing hwnd;
// null for windows that are not on the desktop.
FrameBuffer* WindowBuffer(HWND hwnd);
// Where hwnd lies in the buffer of its top-level window (bottom-left offset).
bool BufferOffset(HWND hwnd, LONG* dx, LONG* dy);
// Shows a dirty rectangle (coordinates of the top-level window) of its buffer.
void PresentWindow(HWND top, const RECTL& dirty);

}  // namespace os2::win
