// Dialog-style keyboard navigation for the client of a standard window, which
// has no dialog procedure to give it mnemonics, tab and arrow keys and Enter.
#include "gui/window.h"

#include "os2/os2.h"

namespace {

bool Usable(HWND hwnd) { return WinIsWindowVisible(hwnd) && WinIsWindowEnabled(hwnd); }

ULONG CodeOf(HWND hwnd) { return LONGFROMMR(WinSendMsg(hwnd, WM_QUERYDLGCODE, nullptr, nullptr)); }

void Click(HWND hwnd) { WinSendMsg(hwnd, BM_CLICK, MPFROMSHORT(TRUE), nullptr); }

// The first child whose mnemonic is ch gets the focus, and a button is clicked.
// A label's mnemonic means the item after it, as in dialogs; hidden and
// disabled windows take no mnemonic.
bool Mnemonic(HWND hwnd, USHORT ch) {
  HWND match = NULLHANDLE;
  HENUM e = WinBeginEnumWindows(hwnd);
  while (HWND child = WinGetNextWindow(e)) {
    if (Usable(child) && WinSendMsg(child, WM_MATCHMNEMONIC, MPFROMSHORT(ch), nullptr)) {
      match = child;
      break;
    }
  }
  WinEndEnumWindows(e);
  if (!match) return false;
  const ULONG code = CodeOf(match);
  if (code & DLGC_STATIC) {
    if (HWND next = WinEnumDlgItem(hwnd, match, EDI_NEXTTABITEM)) WinSetFocus(HWND_DESKTOP, next);
    return true;
  }
  WinSetFocus(HWND_DESKTOP, match);
  if (code & DLGC_BUTTON) Click(match);
  return true;
}

void Move(HWND hwnd, ULONG how) {
  HWND next = WinEnumDlgItem(hwnd, WinQueryFocus(HWND_DESKTOP), how);
  if (!next) return;
  WinSetFocus(HWND_DESKTOP, next);
  // Arrow keys select radio buttons as they move.
  if (WinQueryFocus(HWND_DESKTOP) == next && (CodeOf(next) & DLGC_RADIOBUTTON)) Click(next);
}

void PressDefault(HWND hwnd) {
  HWND target = NULLHANDLE;
  HENUM e = WinBeginEnumWindows(hwnd);
  while (HWND child = WinGetNextWindow(e)) {
    const ULONG code = CodeOf(child);
    if ((code & DLGC_BUTTON) && (code & DLGC_DEFAULT) && Usable(child)) {
      target = child;
      break;
    }
  }
  WinEndEnumWindows(e);
  if (target) Click(target);
}

}  // namespace

LONG GuiDialogKeys(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg != WM_CHAR || !WinIsWindow(0, hwnd)) return 0;
  const USHORT flags = SHORT1FROMMP(mp1);
  const USHORT ch = CHAR1FROMMP(mp2);
  const USHORT vk = SHORT2FROMMP(mp2);
  if (!(flags & KC_KEYUP) && (flags & KC_ALT) && ch && Mnemonic(hwnd, ch)) return 1;
  if (!(flags & KC_VIRTUALKEY) || vk < VK_TAB || vk > VK_ENTER) return 0;
  if (flags & KC_KEYUP) return 1;
  switch (vk) {
    case VK_TAB:
      Move(hwnd, EDI_NEXTTABITEM);
      return 1;
    case VK_BACKTAB:
      Move(hwnd, EDI_PREVTABITEM);
      return 1;
    case VK_LEFT:
    case VK_UP:
      Move(hwnd, EDI_PREVGROUPITEM);
      return 1;
    case VK_RIGHT:
    case VK_DOWN:
      Move(hwnd, EDI_NEXTGROUPITEM);
      return 1;
    case VK_NEWLINE:
    case VK_ENTER:
      PressDefault(hwnd);
      return 1;
    default:
      return 0;
  }
}
