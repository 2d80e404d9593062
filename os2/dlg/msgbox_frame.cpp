// The frame of a message box on a system that has no WC_FRAME class: a dialog
// border, a title bar with the caption (pressing it starts a move, which the
// box may refuse as SC_MOVE), the dialog background, and the frame's words.
#include "os2/ctl/ctldraw.h"
#include "os2/win/sysclasses.h"
#include "os2/win/toplevel.h"

#include <string>

namespace os2::dlg {

// Paints and runs a bordered window with a caption. FrameProc sends painting to Paint, and
// painting, activation and the mouse test all take the title strip from TitleBar, so the strip
// drawn, redrawn and pressed is the same one. A press there is sent as WM_SYSCOMMAND instead of
// starting the move directly, which lets a procedure subclassed over FrameProc swallow it first.
extern const char* const kMessageBoxFrameClass;
// A const at namespace scope is private to its source file unless declared extern first, hence the
// declaration above.
const char* const kMessageBoxFrameClass = "MessageBoxFrame";

namespace {

RECTL TitleBar(HWND hwnd) {
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  const LONG b = WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME);
  // y grows upwards, so the strip hangs from yTop: with a border of 4 and a title height of 20, a
  // 200 by 100 window gives x 4 to 196 and y 76 to 96.
  return RECTL{r.xLeft + b, r.yTop - b - WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR), r.xRight - b, r.yTop - b};
}

void Paint(HWND hwnd) {
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  ctl::PreparePS(hwnd, hps);
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  const LONG b = WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME);
  WinFillRect(hps, &r, WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0));
  WinDrawBorder(hps, &r, 1, 1, WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOWFRAME, 0), 0, DB_STANDARD);
  // The outer line takes one pixel and the inner border b - 1, so together they end where TitleBar
  // begins.
  RECTL inner{r.xLeft + 1, r.yBottom + 1, r.xRight - 1, r.yTop - 1};
  WinDrawBorder(hps, &inner, b - 1, b - 1, WinQuerySysColor(HWND_DESKTOP, SYSCLR_ACTIVEBORDER, 0), 0, DB_STANDARD);
  const bool active = WinQueryActiveWindow(HWND_DESKTOP) == hwnd;
  RECTL title = TitleBar(hwnd);
  WinFillRect(hps, &title, WinQuerySysColor(HWND_DESKTOP, active ? SYSCLR_ACTIVETITLE : SYSCLR_INACTIVETITLE, 0));
  const LONG n = WinQueryWindowTextLength(hwnd);
  // One byte more than the length, for the terminating zero that WinQueryWindowText writes.
  std::string caption(static_cast<size_t>(n) + 1, '\0');
  WinQueryWindowText(hwnd, n + 1, caption.data());
  WinDrawText(hps, -1, caption.c_str(), &title,
              WinQuerySysColor(HWND_DESKTOP, active ? SYSCLR_ACTIVETITLETEXT : SYSCLR_INACTIVETITLETEXT, 0), 0,
              DT_CENTER | DT_VCENTER);
  WinEndPaint(hps);
}

MRESULT FrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd);
      return nullptr;
    case WM_ACTIVATE: {
      RECTL title = TitleBar(hwnd);
      // Only the title's colours depend on activation, so the rest need not be redrawn.
      WinInvalidateRect(hwnd, &title, FALSE);
      return nullptr;
    }
    case WM_BUTTON1DOWN: {
      // Coordinates are signed 16-bit values; without the cast, -1 would read as 65535.
      const POINTL at{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
      RECTL title = TitleBar(hwnd);
      if (at.x >= title.xLeft && at.x < title.xRight && at.y >= title.yBottom && at.y < title.yTop)
        WinSendMsg(hwnd, WM_SYSCOMMAND, MPFROMSHORT(SC_MOVE), MPFROM2SHORT(CMDSRC_OTHER, TRUE));
      return MRFROMLONG(TRUE);
    }
    case WM_SYSCOMMAND:
      if (SHORT1FROMMP(mp1) == SC_MOVE) os2::win::BeginDesktopMoveResize(hwnd, MoveResize::kMove);
      if (SHORT1FROMMP(mp1) == SC_CLOSE) WinPostMsg(hwnd, WM_CLOSE, nullptr, nullptr);
      return nullptr;
    case WM_CLOSE:
      return nullptr;  // the box's own procedure decides
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

SYSTEM_CLASS_INSTALLER(MessageBoxFrame) {
  WinRegisterClass(hab, kMessageBoxFrameClass, FrameProc, CS_FRAME | CS_SYNCPAINT, FRAME_WINDOW_BYTES);
}

}  // namespace os2::dlg
