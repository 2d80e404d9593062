// The list box's input and the operations it shares with its messages.
#pragma once

#include "os2/ctl/listbox.h"

namespace os2::ctl {

// WM_CONTROL to the owner.
void ListNotify(HWND hwnd, USHORT code);
void ListRedraw(HWND hwnd);
// Scrolls so that `top` is the first row (kept in range); LN_SCROLL when it moved.
bool ListSetTop(HWND hwnd, ListBox& lb, int top);
// Scrolls as little as needed to show the item.
void ListShowItem(HWND hwnd, ListBox& lb, int index);
// Selects or deselects an item (LIT_NONE: deselects all), moving the cursor to
// it and showing it; LN_SELECT when the selection changed. False for a bad index.
bool ListSelect(HWND hwnd, ListBox& lb, int index, bool on);
bool ListMultiple(HWND hwnd);

MRESULT ListMouse(HWND hwnd, ListBox& lb, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ListChar(HWND hwnd, ListBox& lb, MPARAM mp1, MPARAM mp2);
// A WM_VSCROLL command (SB_*), from the scroll bar's parts or sent to the list.
void ListScroll(HWND hwnd, ListBox& lb, USHORT cmd, SHORT pos);
void EndListTracking(HWND hwnd, ListBox& lb);

}  // namespace os2::ctl
