// The title bar (WC_TITLEBAR): the frame's title in the colours of an active or
// inactive window. Dragging it moves the frame; a double click asks the frame
// to maximize (or to restore a maximized frame), whether or not the frame has
// a maximize button: programs give the double click their own meaning.
#include "os2/ctl/frame_internal.h"
#include "os2/gpi/pmwin_draw.h"
#include "os2/win/sysclasses.h"

#include <cstdlib>
#include <string>

namespace os2::ctl {
namespace {

struct TitleBar {
  bool hilite = false;
  bool pressed = false;  // button 1 went down here; a drag has not started yet
  POINTL down{0, 0};     // where, in screen coordinates
};

TitleBar* Of(HWND hwnd) { return static_cast<TitleBar*>(WinQueryWindowPtr(hwnd, 0)); }

POINTL ScreenPoint(HWND hwnd, MPARAM mp1) {
  POINTL p{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
  return p;
}

void Paint(HWND hwnd, const TitleBar& tb) {
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  if (!hps) return;
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  const LONG back = tb.hilite ? PresColor(hwnd, PP_ACTIVECOLOR, PP_ACTIVECOLORINDEX, SYSCLR_ACTIVETITLE)
                              : PresColor(hwnd, PP_INACTIVECOLOR, PP_INACTIVECOLORINDEX, SYSCLR_INACTIVETITLE);
  const LONG fore = tb.hilite ? PresColor(hwnd, PP_ACTIVETEXTFGNDCOLOR, PP_ACTIVETEXTFGNDCOLORINDEX, SYSCLR_ACTIVETITLETEXT)
                              : PresColor(hwnd, PP_INACTIVETEXTFGNDCOLOR, PP_INACTIVETEXTFGNDCOLORINDEX,
                                          SYSCLR_INACTIVETITLETEXT);
  WinFillRect(hps, &r, back);
  std::string text(static_cast<size_t>(WinQueryWindowTextLength(hwnd)) + 1, '\0');
  text.resize(static_cast<size_t>(WinQueryWindowText(hwnd, static_cast<LONG>(text.size()), text.data())));
  if (!text.empty()) {
    RECTL t{r.xLeft + 4, r.yBottom, r.xRight - 4, r.yTop};
    WinDrawText(hps, static_cast<LONG>(text.size()), text.c_str(), &t, fore, back, DT_CENTER | DT_VCENTER);
  }
  WinEndPaint(hps);
}

MRESULT TitleBarProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  TitleBar* tb = Of(hwnd);
  switch (msg) {
    case WM_CREATE:
      WinSetWindowPtr(hwnd, 0, new TitleBar);
      return nullptr;
    case WM_DESTROY:
      WinSetWindowPtr(hwnd, 0, nullptr);
      delete tb;
      return nullptr;
    case TBM_SETHILITE: {
      bool on = SHORT1FROMMP(mp1) != 0;
      if (tb && tb->hilite != on) {
        tb->hilite = on;
        WinInvalidateRect(hwnd, nullptr, FALSE);
      }
      return MRFROMLONG(TRUE);
    }
    case TBM_QUERYHILITE:
      return MRFROMLONG(tb && tb->hilite ? TRUE : FALSE);
    case WM_PRESPARAMCHANGED:
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_SETWINDOWPARAMS: {
      MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
    case WM_PAINT:
      if (tb) Paint(hwnd, *tb);
      else WinDefWindowProc(hwnd, msg, mp1, mp2);
      return nullptr;
    case WM_BUTTON1DOWN:
      // The move starts once the mouse has gone further than a double click may.
      if (tb) {
        tb->pressed = true;
        tb->down = ScreenPoint(hwnd, mp1);
        WinSetCapture(HWND_DESKTOP, hwnd);
      }
      return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
      if (tb && tb->pressed && WinQueryCapture(HWND_DESKTOP) == hwnd) {
        POINTL p = ScreenPoint(hwnd, mp1);
        if (std::labs(p.x - tb->down.x) > WinQuerySysValue(HWND_DESKTOP, SV_CXDBLCLK) ||
            std::labs(p.y - tb->down.y) > WinQuerySysValue(HWND_DESKTOP, SV_CYDBLCLK)) {
          tb->pressed = false;
          WinSetCapture(HWND_DESKTOP, NULLHANDLE);
          TrackFrom(WinQueryWindow(hwnd, QW_OWNER), TF_MOVE, tb->down);
        }
      }
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1UP:
      if (tb && tb->pressed) {
        tb->pressed = false;
        if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      }
      return MRFROMLONG(TRUE);
    case WM_BUTTON1DBLCLK: {
      HWND frame = WinQueryWindow(hwnd, QW_OWNER);
      bool maximized = WinQueryWindowULong(frame, QWL_STYLE) & WS_MAXIMIZED;
      WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(maximized ? SC_RESTORE : SC_MAXIMIZE),
                 MPFROM2SHORT(CMDSRC_OTHER, TRUE));
      return MRFROMLONG(TRUE);
    }
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace
}  // namespace os2::ctl

// The title is centred: a new width moves all of it.
SYSTEM_CLASS_INSTALLER(TitleBar) { WinRegisterClass(hab, WC_TITLEBAR, os2::ctl::TitleBarProc, CS_SIZEREDRAW, 4); }
