// The system commands of a frame (from its system menu, its buttons, its title
// bar, the keyboard or the desktop) and the notice of a coming minimize,
// maximize or restore.
#include "os2/ctl/frame_internal.h"

namespace os2::ctl {

MRESULT FrameSysCommand(HWND frame, USHORT cmd, MPARAM mp2) {
  ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
  switch (cmd) {
    case SC_MINIMIZE:
      WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_MINIMIZE | SWP_DEACTIVATE);
      break;
    case SC_MAXIMIZE:
      WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_MAXIMIZE | SWP_ZORDER | SWP_ACTIVATE);
      break;
    case SC_RESTORE:
      // A window coming back from its icon is the one the user wants to work in.
      WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0,
                      SWP_RESTORE | ((style & WS_MINIMIZED) ? SWP_ZORDER | SWP_ACTIVATE : 0));
      break;
    case SC_HIDE:
      WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_HIDE | SWP_DEACTIVATE);
      break;
    case SC_CLOSE: {
      HWND client = WinWindowFromID(frame, FID_CLIENT);
      WinPostMsg(client ? client : frame, WM_CLOSE, nullptr, nullptr);
      break;
    }
    case SC_MOVE:
      if (!(style & (WS_MINIMIZED | WS_MAXIMIZED)))
        WinSendMsg(frame, WM_TRACKFRAME, MPFROMSHORT(TF_MOVE | TF_SETPOINTERPOS), nullptr);
      break;
    case SC_SIZE:
      if ((style & FS_SIZEBORDER) && !(style & (WS_MINIMIZED | WS_MAXIMIZED)))
        WinSendMsg(frame, WM_TRACKFRAME, MPFROMSHORT(TF_RIGHT | TF_BOTTOM | TF_SETPOINTERPOS), nullptr);
      break;
    default:
      // The menu's own (entering the menu bar, opening the system menu) and others.
      return WinDefWindowProc(frame, WM_SYSCOMMAND, MPFROMSHORT(cmd), mp2);
  }
  return nullptr;
}

void FrameAdjustPos(HWND frame, SWP* swp) {
  if (!swp) return;
  ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
  // Only a change of state counts: minimizing a minimized frame (the desktop
  // reporting what we asked it to do) says nothing new.
  bool change = ((swp->fl & SWP_MINIMIZE) && !(style & WS_MINIMIZED)) ||
                ((swp->fl & SWP_MAXIMIZE) && !(style & WS_MAXIMIZED)) ||
                ((swp->fl & SWP_RESTORE) && !(swp->fl & (SWP_MINIMIZE | SWP_MAXIMIZE)) &&
                 (style & (WS_MINIMIZED | WS_MAXIMIZED)));
  if (change) WinSendMsg(frame, WM_MINMAXFRAME, swp, nullptr);
}

}  // namespace os2::ctl
