// Painting inside the window manager: invalid regions (kept per window in its
// thread's queue, which turns them into WM_PAINT after posted messages and
// before timers), visible regions of windows in their top-level window's
// buffer, and presenting a dirty rectangle of that buffer on the display.
//
// Coordinates called "buffer coordinates" are those of the top-level window's
// buffer in PM orientation: its bottom-left pixel is (0, 0).
#pragma once

#include "os2/display/framebuffer.h"
#include "os2/gpi/gpi.h"
#include "os2/os2def.h"

#include <vector>

namespace os2::win {

struct Window;

// Adds a rectangle (window coordinates; null = the whole window) to the invalid
// region of a visible window, and to its descendants when children is true or
// the window does not clip its children. Whatever is drawn later over the same
// pixels (higher siblings without clipping, children) becomes invalid there too,
// so overlapping windows repaint in the right order. Invisible windows are not
// painted. Windows with CS_SYNCPAINT of the calling thread are painted at once.
void InvalidateWindow(HWND hwnd, const RECTL* rect, bool children);
// What the default window procedure does for WM_PAINT: validates the whole
// window and shows what is there.
void ValidateWindow(HWND hwnd);
// The bounding rectangle of a window's invalid region; false when it has none.
bool QueryInvalidRect(HWND hwnd, RECTL* rect);
// The buffer of a top-level window, or of the top-level window containing hwnd;
// null for windows that are not on the desktop.
FrameBuffer* WindowBuffer(HWND hwnd);
// Where hwnd lies in the buffer of its top-level window (bottom-left offset).
bool BufferOffset(HWND hwnd, LONG* dx, LONG* dy);
// Shows a dirty rectangle (coordinates of the top-level window) of its buffer.
void PresentWindow(HWND top, const RECTL& dirty);
// The window moved to another parent: the presentation spaces of it and of its
// descendants draw where they are now, in the buffer of their new top-level
// window (one inside a paint draws nowhere: that paint was for the old place).
void RetargetPresentationSpaces(HWND moved);

// What SetWindowPos changed, for repainting.
inline constexpr unsigned kPosShown = 1;
inline constexpr unsigned kPosHidden = 2;
inline constexpr unsigned kPosMoved = 4;
inline constexpr unsigned kPosSized = 8;
inline constexpr unsigned kPosZOrder = 16;
// Invalidates what a change of position, size, order or visibility uncovered or
// spoiled. oldArea: the window's rectangle before, in its parent's coordinates.
void WindowPosChanged(HWND hwnd, const RECTL& oldArea, unsigned changes);
// Gives a top-level window's buffer a new size, keeping the pixels that still
// fit at their place from the bottom-left corner (PM's origin), so that only
// uncovered parts need painting.
void ResizeBuffer(FrameBuffer& buffer, int cx, int cy);

// A frame's part of painting its client: sends WM_ERASEBACKGROUND to the client
// with the frame's PS and the client's part of the frame's paint rectangle (frame
// coordinates); when the client answers TRUE, fills that part in SYSCLR_WINDOW.
// True when the background was erased.
bool EraseClientBackground(HWND client, HPS hpsFrame, const RECTL& framePaint);

// Window styles with the class styles that act as window styles (clipping and
// synchronous painting). St().mu held.
ULONG EffectiveStyleLocked(const Window* w);
// The top-level window whose buffer w draws into, or null. St().mu held.
Window* BufferOwnerLocked(Window* w);
// The lower-left corner of w in the buffer of top. St().mu held.
void OriginInBufferLocked(const Window* w, const Window* top, int& x, int& y);
// The part of w that shows in its top-level window's buffer (buffer
// coordinates): its rectangle cut by its ancestors, less the siblings above it
// and above each ancestor that clips siblings, less its children when it clips
// them and clipChildren is true. With CS_PARENTCLIP, its parent's. Empty for
// windows that are not shown. St().mu held.
gpi::Region VisibleRegionLocked(Window* w, bool clipChildren);
// The windows of top's tree in the order they paint: parents first, siblings
// from the top down. Hidden subtrees are left out. St().mu held.
void PaintOrderLocked(Window* top, std::vector<Window*>& out);
// Orders windows for painting: a window's position among its siblings counted
// from the top, for it and each ancestor, root first. St().mu held.
std::vector<int> PaintKeyLocked(const Window* w);
// Takes (validates) the whole invalid region of w, window coordinates. St().mu held.
gpi::Region TakeInvalidLocked(Window* w);

}  // namespace os2::win
