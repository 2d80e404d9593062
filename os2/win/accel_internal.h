// Accelerator translation inside the window manager: where keys taken from a
// queue are offered to the accelerator tables, and the default processing of
// the accelerator messages.
#pragma once

#include "os2/win/pmwin.h"

namespace os2::win {

// Called with each message WinGetMsg or WinPeekMsg (PM_REMOVE) hands out: a
// WM_CHAR goes to its window as WM_TRANSLATEACCEL first and may come back as
// WM_COMMAND, WM_SYSCOMMAND or WM_HELP for a frame.
void TranslateAccelOnTake(QMSG& m);

// WinDefWindowProc's part for WM_TRANSLATEACCEL, WM_SETACCELTABLE and
// WM_QUERYACCELTABLE. A frame translates with its own table, then (a top-level
// frame) with the queue's and the system's; other windows ask their parent.
MRESULT DefAccelProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// While a menu has the keyboard on this thread, keys are the menu's: no
// accelerator table translates them when they are taken from the queue.
class MenuKeyboard {
 public:
  MenuKeyboard();
  ~MenuKeyboard();
  MenuKeyboard(const MenuKeyboard&) = delete;
  MenuKeyboard& operator=(const MenuKeyboard&) = delete;
  static bool Active();
};

}  // namespace os2::win
