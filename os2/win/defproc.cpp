// The default window procedure.
#include "os2/win/accel_internal.h"
#include "os2/win/paint.h"
#include "os2/win/state.h"

#include <cstring>

namespace os2::win {
// The arrow pointer, the default shape over every window.
inline constexpr HPOINTER kArrowPointer = 1;

namespace {

MRESULT SetParams(HWND hwnd, const WNDPARAMS* wp) {
  if (!wp) return nullptr;
  if (wp->fsStatus & WPM_TEXT) {
    State& s = St();
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w) return nullptr;
    const char* t = wp->pszText ? wp->pszText : "";
    w->text.assign(t, strnlen(t, wp->cchText));
  }
  return MRFROMLONG(TRUE);
}

// Copies at most cch - 1 bytes without cutting a UTF-8 character.
void CopyText(const std::string& text, ULONG cch, char* out) {
  if (!out || cch == 0) return;
  size_t n = std::min<size_t>(text.size(), cch - 1);
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

MRESULT QueryParams(HWND hwnd, WNDPARAMS* wp) {
  if (!wp) return nullptr;
  std::string text;
  {
    State& s = St();
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w) return nullptr;
    text = w->text;
  }
  if (wp->fsStatus & WPM_TEXT) CopyText(text, wp->cchText, wp->pszText);
  if (wp->fsStatus & WPM_CCHTEXT) wp->cchText = static_cast<ULONG>(text.size());
  if (wp->fsStatus & WPM_CBPRESPARAMS) wp->cbPresParams = 0;
  if (wp->fsStatus & WPM_CBCTLDATA) wp->cbCtlData = 0;
  return MRFROMLONG(TRUE);
}

// A window takes input only while it and every window it lies in are enabled:
// a disabled frame (the owner of a modal dialog) keeps its controls from the
// mouse too.
bool TakesInput(HWND hwnd) {
  const HWND desktop = WinQueryDesktopWindow(0, NULLHANDLE);
  for (HWND h = hwnd; h && h != desktop; h = WinQueryWindow(h, QW_PARENT))
    if (!WinIsWindowEnabled(h)) return false;
  return true;
}

MRESULT PositionChanged(HWND hwnd, const SWP* swp) {
  if (!swp) return nullptr;
  const SWP& now = swp[0];
  const SWP& old = swp[1];
  if ((now.fl & SWP_SIZE) && (now.cx != old.cx || now.cy != old.cy))
    WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(static_cast<USHORT>(old.cx), static_cast<USHORT>(old.cy)),
               MPFROM2SHORT(static_cast<USHORT>(now.cx), static_cast<USHORT>(now.cy)));
  if ((now.fl & SWP_MOVE) && (now.x != old.x || now.y != old.y)) WinSendMsg(hwnd, WM_MOVE, nullptr, nullptr);
  return nullptr;
}

bool IsFrame(HWND hwnd) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  return w && (w->cls.style & CS_FRAME);
}

// A frame's menu commands: F10 or Alt alone enter the menu bar (the system menu
// when there is none), Alt+Space and Shift+Esc open the system menu.
MRESULT FrameSysCommand(HWND hwnd, USHORT cmd) {
  if (cmd != SC_APPMENU && cmd != SC_SYSMENU) return nullptr;
  HWND menu = cmd == SC_APPMENU ? WinWindowFromID(hwnd, FID_MENU) : 0;
  if (!menu) menu = WinWindowFromID(hwnd, FID_SYSMENU);
  if (menu) WinSendMsg(menu, MM_STARTMENUMODE, MPFROM2SHORT(cmd == SC_SYSMENU, FALSE), nullptr);
  return nullptr;
}

// Past an end of a frame's menu bar the keyboard goes on in its system menu,
// and the other way round.
HWND OtherFrameMenu(HWND menu) {
  HWND frame = WinQueryWindow(menu, QW_PARENT);
  if (!IsFrame(frame)) return 0;
  switch (WinQueryWindowUShort(menu, QWS_ID)) {
    case FID_MENU:
      return WinWindowFromID(frame, FID_SYSMENU);
    case FID_SYSMENU:
      return WinWindowFromID(frame, FID_MENU);
    default:
      return 0;
  }
}

// Alt and a letter that no window used: the mnemonic of a menu bar item.
bool FrameMnemonic(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  USHORT fs = SHORT1FROMMP(mp1);
  if ((fs & (KC_KEYUP | KC_ALT | KC_CTRL)) != KC_ALT || !SHORT1FROMMP(mp2) || !IsFrame(hwnd)) return false;
  HWND menu = WinWindowFromID(hwnd, FID_MENU);
  return menu && WinSendMsg(menu, WM_CHAR, mp1, mp2);
}

}  // namespace
}  // namespace os2::win

using namespace os2::win;

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_SETWINDOWPARAMS:
      return SetParams(hwnd, static_cast<const WNDPARAMS*>(mp1));
    case WM_QUERYWINDOWPARAMS:
      return QueryParams(hwnd, static_cast<WNDPARAMS*>(mp1));
    case WM_WINDOWPOSCHANGED:
      return PositionChanged(hwnd, static_cast<const SWP*>(mp1));
    case WM_CHAR: {
      if (FrameMnemonic(hwnd, mp1, mp2)) return MRFROMLONG(TRUE);
      // Keys a window does not use go up the owner chain.
      HWND owner = WinQueryWindow(hwnd, QW_OWNER);
      return owner ? WinSendMsg(owner, WM_CHAR, mp1, mp2) : nullptr;
    }
    case WM_HITTEST:
      return MRFROMLONG(static_cast<ULONG>(TakesInput(hwnd) ? HT_NORMAL : HT_ERROR));
    case WM_MOUSEMOVE: {
      // The owner may choose the pointer for its control.
      HPOINTER ptr = kArrowPointer;
      HWND owner = WinQueryWindow(hwnd, QW_OWNER);
      if (owner)
        ptr = static_cast<HPOINTER>(LONGFROMMR(WinSendMsg(owner, WM_CONTROLPOINTER,
                                                          MPFROMSHORT(WinQueryWindowUShort(hwnd, QWS_ID)),
                                                          MPFROMLONG(ptr))));
      WinSetPointer(HWND_DESKTOP, ptr);
      return MRFROMLONG(TRUE);
    }
    case WM_CONTROLPOINTER:
      return mp2;
    case WM_PAINT:
      ValidateWindow(hwnd);
      return nullptr;
    case WM_TRANSLATEACCEL:
    case WM_SETACCELTABLE:
    case WM_QUERYACCELTABLE:
      return DefAccelProc(hwnd, msg, mp1, mp2);
    case WM_SYSCOMMAND:
      return IsFrame(hwnd) ? FrameSysCommand(hwnd, SHORT1FROMMP(mp1)) : nullptr;
    case WM_MENUSELECT:
      return MRFROMLONG(TRUE);  // the chosen item's command is sent
    case WM_NEXTMENU:
      return MRFROMLONG(OtherFrameMenu(HWNDFROMMP(mp1)));
    case WM_CLOSE:
      WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
      return nullptr;
    default:
      return nullptr;
  }
}
