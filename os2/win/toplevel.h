// What the display is told about top-level windows: their position, size,
// visibility and kind, their z-order, the Window List entry and modal state.
// The window manager calls these after each change, with no lock held.
#pragma once

#include "os2/display/display.h"
#include "os2/os2def.h"

#include <string>

namespace os2::win {

// Sends the window's current state to the display when it is a top-level window.
void SyncTopLevel(HWND hwnd);
// Sends the z-order of the top-level windows to the display.
void SyncZOrder();
// The window gained (or lost) a Window List entry with this title: on a
// desktop it then shows in the taskbar under that title.
void SetWindowListed(HWND hwnd, bool listed, const std::string& title);
// The window runs (or stopped running) modally over its owner; the desktop
// marks it so. The modal loop disables the owner; hiding or destroying the
// window ends its modality and enables the owner again before the activation
// moves on (EndModality), so the owner, not another window, becomes active.
// A loop that shows its window again marks it modal again.
void SetWindowModal(HWND hwnd, bool modal);
// Lets the user move (kMove) or size the top-level window containing hwnd with
// the mouse through the desktop's window manager, starting at the pointer's
// position (or at *from, screen coordinates: where the button went down, when
// the drag was noticed later); false when the desktop does not offer it and
// the caller tracks the mouse itself.
bool BeginDesktopMoveResize(HWND hwnd, MoveResize how, const POINTL* from = nullptr);
// The picture of a PM pointer for the desktop's cursor (the display's
// PointerPictureSource, registered by the platform).
bool PointerPictureFromGpi(ULONG pointer, PointerPicture* out);

}  // namespace os2::win
