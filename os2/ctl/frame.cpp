// The frame window (WC_FRAME): border, title row, menu bar and client of a
// program's window. The frame lays out its controls, paints its border and
// interior, carries out the system commands, and passes what concerns the
// program on to its client.
#include "os2/ctl/frame_internal.h"
#include "os2/win/sysclasses.h"

#include "os2/shell/shell.h"

#include <cstring>
#include <string>
#include <vector>

namespace os2::ctl {
namespace {

HWND Client(HWND frame) { return WinWindowFromID(frame, FID_CLIENT); }

// Keeps one menu bar: a menu loaded again for the same frame replaces the old one.
void DropOlderMenus(HWND frame) {
  HENUM e = WinBeginEnumWindows(frame);
  bool newest = true;
  std::vector<HWND> older;
  while (HWND h = WinGetNextWindow(e)) {
    if (WinQueryWindowUShort(h, QWS_ID) != FID_MENU) continue;
    if (!newest) older.push_back(h);
    newest = false;
  }
  WinEndEnumWindows(e);
  for (HWND h : older) WinDestroyWindow(h);
}

// The border strips only: activation changes their colours, not the children's.
void InvalidateBorder(HWND frame) {
  ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
  LONG bx = BorderWidth(style, false), by = BorderWidth(style, true);
  if (!bx && !by) return;
  RECTL r;
  WinQueryWindowRect(frame, &r);
  const RECTL strips[] = {{0, 0, bx, r.yTop}, {r.xRight - bx, 0, r.xRight, r.yTop}, {0, 0, r.xRight, by},
                          {0, r.yTop - by, r.xRight, r.yTop}};
  for (const RECTL& s : strips) WinInvalidateRect(frame, &s, FALSE);
}

MRESULT Activate(HWND frame, MPARAM mp1, MPARAM mp2) {
  bool active = SHORT1FROMMP(mp1) != 0;
  WinSetWindowBits(frame, QWS_FLAGS, active ? FF_ACTIVE : 0, FF_ACTIVE);
  if (HWND title = WinWindowFromID(frame, FID_TITLEBAR)) WinSendMsg(title, TBM_SETHILITE, MPFROMSHORT(active), nullptr);
  InvalidateBorder(frame);
  HWND client = Client(frame);
  return client ? PassOn(frame, client, WM_ACTIVATE, mp1, mp2) : nullptr;
}

MRESULT SetParams(HWND frame, MPARAM mp1, MPARAM mp2) {
  MRESULT r = WinDefWindowProc(frame, WM_SETWINDOWPARAMS, mp1, mp2);
  const auto* wp = static_cast<const WNDPARAMS*>(mp1);
  if (wp && (wp->fsStatus & WPM_TEXT))
    if (HWND title = WinWindowFromID(frame, FID_TITLEBAR)) {
      const char* t = wp->pszText ? wp->pszText : "";
      WinSetWindowText(title, std::string(t, strnlen(t, wp->cchText)).c_str());
    }
  return r;
}

// A key no window used: Alt and a character may be a mnemonic of the menu bar.
// It goes no further, not to the frame's owner: a dialog's keys are not the
// main window's.
MRESULT UnusedKey(HWND frame, MPARAM mp1, MPARAM mp2) {
  USHORT fs = SHORT1FROMMP(mp1);
  if ((fs & (KC_KEYUP | KC_ALT | KC_CTRL)) == KC_ALT && SHORT1FROMMP(mp2))
    if (HWND menu = WinWindowFromID(frame, FID_MENU)) return PassOn(frame, menu, WM_CHAR, mp1, mp2);
  return MRFROMLONG(FALSE);
}

// Keys reach the frame when it has the focus itself or when a window below it
// did not use them. The first kind goes on to the client; a key that came up
// from the client's own windows is unused.
MRESULT Char(HWND frame, MPARAM mp1, MPARAM mp2) {
  HWND client = Client(frame);
  HWND focus = WinQueryFocus(HWND_DESKTOP);
  if (!client || (focus && WinIsChild(focus, client))) return UnusedKey(frame, mp1, mp2);
  MRESULT r = PassOn(frame, client, WM_CHAR, mp1, mp2);
  return r ? r : UnusedKey(frame, mp1, mp2);
}

MRESULT PositionChanged(HWND frame, MPARAM mp1, MPARAM mp2) {
  // The maximize button turns into the restore button and back.
  if (LONGFROMMP(mp2) & (AWP_MINIMIZED | AWP_MAXIMIZED | AWP_RESTORED))
    if (HWND mm = WinWindowFromID(frame, FID_MINMAX)) WinInvalidateRect(mm, nullptr, FALSE);
  return WinDefWindowProc(frame, WM_WINDOWPOSCHANGED, mp1, mp2);
}

MRESULT FrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Back from the client it was passed to: the frame does not pass it on again.
  if (Forwarding(hwnd, msg)) return msg == WM_CHAR ? MRFROMLONG(FALSE) : WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_CREATE:
      return FrameCreate(hwnd, static_cast<const FRAMECDATA*>(mp1), static_cast<const CREATESTRUCT*>(mp2));
    case WM_DESTROY:
      FrameDestroy(hwnd);
      return nullptr;
    case WM_QUERYFRAMECTLCOUNT:
      return MRFROMLONG(FrameControlCount(hwnd));
    case WM_FORMATFRAME:
      return MRFROMLONG(FormatFrameControls(hwnd, static_cast<SWP*>(mp1), static_cast<RECTL*>(mp2)));
    case WM_CALCFRAMERECT:
      return CalcFrameRect(hwnd, static_cast<RECTL*>(mp1), SHORT1FROMMP(mp2) != 0);
    case WM_UPDATEFRAME:
      DropOlderMenus(hwnd);
      FormatFrame(hwnd);
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return MRFROMLONG(TRUE);
    case WM_SIZE:
      FormatFrame(hwnd);
      return nullptr;
    case WM_PAINT:
      FramePaint(hwnd);
      return nullptr;
    case WM_SETWINDOWPARAMS:
      return SetParams(hwnd, mp1, mp2);
    case WM_PRESPARAMCHANGED:
      // The background colour shows inside the border, and the border around it.
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_ACTIVATE:
      return Activate(hwnd, mp1, mp2);
    case WM_ADJUSTWINDOWPOS:
      FrameAdjustPos(hwnd, static_cast<SWP*>(mp1));
      return nullptr;
    case WM_WINDOWPOSCHANGED:
      return PositionChanged(hwnd, mp1, mp2);
    case WM_SYSCOMMAND:
      return FrameSysCommand(hwnd, SHORT1FROMMP(mp1), mp2);
    case WM_TRACKFRAME:
      return FrameTrack(hwnd, SHORT1FROMMP(mp1));
    case WM_MOUSEMOVE:
    case WM_BUTTON1DOWN:
      return FrameMouse(hwnd, msg, mp1, mp2);
    case WM_CHAR:
      return Char(hwnd, mp1, mp2);
    case WM_SETICON: {
      FrameState* st = StateOf(hwnd);
      if (!st) return MRFROMLONG(FALSE);
      st->icon = static_cast<HPOINTER>(LONGFROMMP(mp1));
      if (HWND sys = WinWindowFromID(hwnd, FID_SYSMENU)) WinInvalidateRect(sys, nullptr, FALSE);
      return MRFROMLONG(TRUE);
    }
    case WM_QUERYICON: {
      FrameState* st = StateOf(hwnd);
      return MRFROMLONG(st ? st->icon : 0);
    }
    case WM_SETACCELTABLE: {
      FrameState* st = StateOf(hwnd);
      if (!st) return MRFROMLONG(FALSE);
      st->accel = static_cast<HACCEL>(LONGFROMMP(mp1));
      return MRFROMLONG(TRUE);
    }
    case WM_QUERYACCELTABLE: {
      FrameState* st = StateOf(hwnd);
      return MRFROMLONG(st ? st->accel : 0);
    }
    default:
      break;
  }
  if (ForwardsToClient(hwnd, msg))
    if (HWND client = Client(hwnd)) return PassOn(hwnd, client, msg, mp1, mp2);
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

FrameState* StateOf(HWND frame) {
  char cls[8];
  if (WinQueryClassName(frame, sizeof cls, cls) <= 0 || std::strcmp(cls, "#1") != 0) return nullptr;
  return static_cast<FrameState*>(WinQueryWindowPtr(frame, QWP_FRAMESTATE));
}

void FrameDestroy(HWND frame) {
  FrameState* st = StateOf(frame);
  if (!st) return;
  if (st->hswitch) WinRemoveSwitchEntry(st->hswitch);
  WinSetWindowPtr(frame, QWP_FRAMESTATE, nullptr);
  delete st;
}

}  // namespace os2::ctl

SYSTEM_CLASS_INSTALLER(Frame) {
  // Sizing moves the border and the title row over what was drawn before: all of it is drawn again.
  WinRegisterClass(hab, WC_FRAME, os2::ctl::FrameProc, CS_FRAME | CS_SIZEREDRAW, FRAME_CLASS_BYTES);
}

BOOL WinCalcFrameRect(HWND hwndFrame, PRECTL prcl, BOOL fClient) {
  if (!prcl || !WinIsWindow(0, hwndFrame)) return FALSE;
  return LONGFROMMR(WinSendMsg(hwndFrame, WM_CALCFRAMERECT, prcl, MPFROMSHORT(fClient ? TRUE : FALSE))) ? TRUE : FALSE;
}
