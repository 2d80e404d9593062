// The default dialog procedure. A dialog is a window (a frame, as a rule) with
// the dialog procedure in front of its class procedure; what the dialog
// procedure leaves, and what this one does not handle, goes on to that class
// procedure (except keys, which end here). This one adds the dialog keyboard: Tab and Backtab through the
// tab stops, arrows within a group, Enter on the default push button, Esc as
// DID_CANCEL, mnemonics; and WM_COMMAND ends the dialog.
#include "os2/dlg/pmdlg.h"

#include <utility>
#include <vector>

namespace {

// The windows whose class procedure is being called from here on this thread:
// a class procedure that itself ends in WinDefDlgProc gets the plain default
// procedure instead of itself again.
thread_local std::vector<std::pair<HWND, ULONG>> t_passing;

MRESULT PassOn(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  char name[64];
  CLASSINFO info{};
  PFNWP classProc = nullptr;
  if (WinQueryClassName(hwnd, sizeof name, name) > 0 && WinQueryClassInfo(0, name, &info))
    classProc = info.pfnWindowProc;
  for (const auto& p : t_passing)
    if (p.first == hwnd && p.second == msg) classProc = nullptr;
  if (!classProc || classProc == WinDefDlgProc) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  t_passing.emplace_back(hwnd, msg);
  MRESULT r = classProc(hwnd, msg, mp1, mp2);
  t_passing.pop_back();
  return r;
}

ULONG CodeOf(HWND hwnd) { return LONGFROMMR(WinSendMsg(hwnd, WM_QUERYDLGCODE, nullptr, nullptr)); }

bool Usable(HWND hwnd) { return WinIsWindowVisible(hwnd) && WinIsWindowEnabled(hwnd); }

// The dialog's item that has the focus or contains it; 0 when the focus is elsewhere.
HWND FocusItem(HWND dlg) {
  HWND focus = WinQueryFocus(HWND_DESKTOP);
  if (!focus || focus == dlg || !WinIsChild(focus, dlg)) return NULLHANDLE;
  while (WinQueryWindow(focus, QW_PARENT) != dlg) focus = WinQueryWindow(focus, QW_PARENT);
  return focus;
}

void PostCommand(HWND dlg, USHORT id) { WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_OTHER, FALSE)); }

void MoveFocus(HWND dlg, ULONG code, bool selectRadio) {
  HWND to = WinEnumDlgItem(dlg, FocusItem(dlg), code);
  if (!to) return;
  WinSetFocus(HWND_DESKTOP, to);
  // Arrows select radio buttons as they move through a group.
  if (selectRadio && (CodeOf(to) & DLGC_RADIOBUTTON)) WinSendMsg(to, BM_CLICK, MPFROMSHORT(TRUE), nullptr);
}

// Enter: the push button that has the focus, else the default push button;
// without one the dialog gets DID_OK. A disabled default button does nothing.
void Enter(HWND dlg) {
  HWND target = NULLHANDLE;
  HWND focus = FocusItem(dlg);
  if (focus && (CodeOf(focus) & DLGC_PUSHBUTTON)) target = focus;
  for (HWND h = WinQueryWindow(dlg, QW_TOP); h && !target; h = WinQueryWindow(h, QW_NEXT))
    if (WinIsWindowVisible(h) && (CodeOf(h) & DLGC_DEFAULT)) target = h;
  if (!target) {
    PostCommand(dlg, DID_OK);
    return;
  }
  if (WinIsWindowEnabled(target)) WinSendMsg(target, BM_CLICK, MPFROMSHORT(TRUE), nullptr);
}

// The first item after the focus (wrapping round) whose mnemonic is the
// character: a button is pressed, a static text hands the focus on to the item
// after it, anything else takes the focus.
bool Mnemonic(HWND dlg, USHORT ch) {
  std::vector<HWND> items;
  for (HWND h = WinQueryWindow(dlg, QW_TOP); h; h = WinQueryWindow(h, QW_NEXT)) items.push_back(h);
  HWND focus = FocusItem(dlg);
  size_t start = 0;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == focus) start = i + 1;
  for (size_t k = 0; k < items.size(); ++k) {
    HWND h = items[(start + k) % items.size()];
    if (!Usable(h) || !WinSendMsg(h, WM_MATCHMNEMONIC, MPFROMSHORT(ch), nullptr)) continue;
    const ULONG code = CodeOf(h);
    if (code & DLGC_STATIC) {
      HWND next = WinEnumDlgItem(dlg, h, EDI_NEXTTABITEM);
      if (next) WinSetFocus(HWND_DESKTOP, next);
    } else {
      WinSetFocus(HWND_DESKTOP, h);
      if (code & DLGC_BUTTON) WinSendMsg(h, BM_CLICK, MPFROMSHORT(TRUE), nullptr);
    }
    return true;
  }
  return false;
}

bool IsDialogKey(USHORT vk) {
  switch (vk) {
    case VK_TAB:
    case VK_BACKTAB:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_ENTER:
    case VK_NEWLINE:
    case VK_ESC:
      return true;
    default:
      return false;
  }
}

// True when the key was used.
bool Key(HWND dlg, MPARAM mp1, MPARAM mp2) {
  const USHORT fs = SHORT1FROMMP(mp1);
  const USHORT ch = SHORT1FROMMP(mp2);
  const USHORT vk = SHORT2FROMMP(mp2);
  const bool virtualKey = (fs & KC_VIRTUALKEY) && IsDialogKey(vk) && !(fs & (KC_CTRL | KC_ALT));
  if (fs & KC_KEYUP) return virtualKey;
  if (virtualKey) {
    switch (vk) {
      case VK_TAB:
        MoveFocus(dlg, (fs & KC_SHIFT) ? EDI_PREVTABITEM : EDI_NEXTTABITEM, false);
        break;
      case VK_BACKTAB:
        MoveFocus(dlg, EDI_PREVTABITEM, false);
        break;
      case VK_LEFT:
      case VK_UP:
        MoveFocus(dlg, EDI_PREVGROUPITEM, true);
        break;
      case VK_RIGHT:
      case VK_DOWN:
        MoveFocus(dlg, EDI_NEXTGROUPITEM, true);
        break;
      case VK_ENTER:
      case VK_NEWLINE:
        Enter(dlg);
        break;
      default:  // VK_ESC
        PostCommand(dlg, DID_CANCEL);
        break;
    }
    return true;
  }
  // A character the focus did not use: a mnemonic, typed with or without Alt.
  if ((ch & 0xFF) > ' ' && !(fs & KC_CTRL) && (fs & (KC_CHAR | KC_ALT))) return Mnemonic(dlg, ch);
  return false;
}

}  // namespace

MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      return MRFROMLONG(FALSE);
    case WM_COMMAND:
      WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1));
      return nullptr;
    case WM_CLOSE:
      PostCommand(hwndDlg, DID_CANCEL);
      return nullptr;
    case WM_CHAR:
      // Keys end here: the owner of a modal dialog is disabled, and must not
      // act on what is typed into the dialog.
      return MRFROMLONG(Key(hwndDlg, mp1, mp2) ? TRUE : FALSE);
    default:
      return PassOn(hwndDlg, msg, mp1, mp2);
  }
}
