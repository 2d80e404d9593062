// The combination box (WC_COMBOBOX): a field showing the selected item, a
// button, and a list box that drops down as a pop-up of the desktop (an
// override-redirect window on X11, as menus are), so that it may reach past
// the dialog. The list holds the items: the LM_* messages go to it, and what it
// tells the box becomes CBN_* for the box's owner. The field is drawn, not
// edited: every style shows the selected item's text.
//
// A template gives the box the height of the open list; the box keeps that
// height for its list and takes only the field's own height, so that it
// covers nothing beneath it while the list is closed.
#include "os2/ctl/ctldraw.h"
#include "os2/ctl/listinput.h"

#include "os2/win/sysclasses.h"

#include <algorithm>
#include <string>

namespace os2::ctl {
namespace {

constexpr LONG kComboStateWord = 4;
constexpr ULONG kComboWindowBytes = 8;

struct ComboBox {
  HWND list = 0;
  LONG fieldHeight = 0;
  LONG listHeight = 0;
  bool open = false;
  bool focus = false;
  bool forwarding = false;  // a press began in the open list: the mouse goes there
  bool opening = false;     // the press that opened the list is still held
  bool keyFromList = false;  // a key the list passed back up: it goes on to the owner
};

ComboBox* StateOf(HWND hwnd) { return static_cast<ComboBox*>(WinQueryWindowPtr(hwnd, kComboStateWord)); }

void NotifyOwner(HWND hwnd, USHORT code) {
  if (HWND owner = WinQueryWindow(hwnd, QW_OWNER))
    WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), code), MPFROMHWND(hwnd));
}

LONG FieldHeight(ComboBox& cb) {
  ListBox* lb = ListBoxOf(cb.list);
  return (lb ? ListItemHeight(cb.list, *lb) : 16) + 2 * kListBorder + 2;
}

std::string ItemText(HWND list, int index) {
  const auto n = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(index), nullptr)));
  if (n < 0) return {};
  std::string text(static_cast<size_t>(n) + 1, '\0');
  WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(index, n + 1), text.data());
  text.resize(static_cast<size_t>(n));
  return text;
}

// The hidden list keeps the size it opens at, so that it scrolls while closed
// as it would open.
void SizeList(ComboBox& cb, LONG cx) {
  WinSetWindowPos(cb.list, 0, 0, 0, cx, cb.listHeight, SWP_SIZE);
}

void ShowList(HWND hwnd, ComboBox& cb) {
  if (cb.open || !WinIsWindowEnabled(hwnd) || !WinIsWindowVisible(hwnd)) return;
  ListBox* lb = ListBoxOf(cb.list);
  if (!lb) return;
  RECTL field;
  WinQueryWindowRect(hwnd, &field);
  POINTL at{0, 0};
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &at, 1);
  const LONG ih = ListItemHeight(cb.list, *lb);
  const LONG arrows = 2 * WinQuerySysValue(HWND_DESKTOP, SV_CYVSCROLLARROW) + 2 * kListBorder;
  const LONG need = std::max(1, lb->items.Count()) * ih + 2 * kListBorder;
  const LONG h = std::min(cb.listHeight, std::max(need, arrows));
  const LONG cx = field.xRight;
  // Below the field, or above it when the screen ends first.
  LONG y = at.y - h;
  if (y < 0) y = at.y + field.yTop;
  const LONG screenCx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  const LONG x = std::max<LONG>(0, std::min(at.x, screenCx - cx));
  WinSetWindowPos(cb.list, HWND_TOP, x, y, cx, h, SWP_MOVE | SWP_SIZE | SWP_ZORDER | SWP_SHOW);
  ListShowItem(cb.list, *lb, lb->items.NextSelected(LIT_FIRST));
  cb.open = true;
  cb.forwarding = false;
  // Every press goes to the box while the list is open: one outside closes it.
  WinSetCapture(HWND_DESKTOP, hwnd);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  NotifyOwner(hwnd, CBN_SHOWLIST);
}

void HideList(HWND hwnd, ComboBox& cb) {
  if (!cb.open) return;
  cb.open = false;
  cb.forwarding = false;
  cb.opening = false;
  if (ListBox* lb = ListBoxOf(cb.list)) EndListTracking(cb.list, *lb);
  WinShowWindow(cb.list, FALSE);
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  SizeList(cb, r.xRight);
  if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

void ShowSelection(HWND hwnd, ComboBox& cb) {
  const auto sel = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(cb.list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr)));
  WinSetWindowText(hwnd, sel >= 0 ? ItemText(cb.list, sel).c_str() : "");
}

MRESULT Create(HWND hwnd, const CREATESTRUCT* cs) {
  auto* cb = new ComboBox;
  WinSetWindowPtr(hwnd, kComboStateWord, cb);
  cb->list = WinCreateWindow(HWND_DESKTOP, WC_LISTBOX, "", WS_POPUP, 0, 0, cs ? cs->cx : 0, 0, hwnd, HWND_TOP,
                             cs ? cs->id : 0, nullptr, nullptr);
  ListBox* lb = ListBoxOf(cb->list);
  if (!lb) return MRFROMLONG(TRUE);
  lb->dropDown = true;
  cb->fieldHeight = FieldHeight(*cb);
  cb->listHeight = 6 * ListItemHeight(cb->list, *lb) + 2 * kListBorder;
  if (cs) WinSetWindowPos(hwnd, 0, cs->x, cs->y, cs->cx, cs->cy, SWP_MOVE | SWP_SIZE);
  return nullptr;
}

// The template's height is the field and the list below it.
void Adjust(ComboBox& cb, SWP& swp) {
  if (!(swp.fl & SWP_SIZE) || swp.cy <= cb.fieldHeight) return;
  cb.listHeight = swp.cy - cb.fieldHeight;
  swp.y += swp.cy - cb.fieldHeight;
  swp.cy = cb.fieldHeight;
  swp.fl |= SWP_MOVE;
}


void Paint(HWND hwnd, HPS hps, ComboBox& cb) {
  PreparePS(hwnd, hps);
  const bool enabled = WinIsWindowEnabled(hwnd);
  const bool listStyle = WinQueryWindowULong(hwnd, QWL_STYLE) & CBS_DROPDOWNLIST;
  const LONG back = PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_ENTRYFIELD, false);
  const LONG fore = PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT, false);
  const LONG hiBack = PresColor(hwnd, PP_HILITEBACKGROUNDCOLOR, PP_HILITEBACKGROUNDCOLORINDEX, SYSCLR_HILITEBACKGROUND, false);
  const LONG hiFore = PresColor(hwnd, PP_HILITEFOREGROUNDCOLOR, PP_HILITEFOREGROUNDCOLORINDEX, SYSCLR_HILITEFOREGROUND, false);
  const LONG offFore = PresColor(hwnd, PP_DISABLEDFOREGROUNDCOLOR, PP_DISABLEDFOREGROUNDCOLORINDEX, fore, false);
  RECTL w;
  WinQueryWindowRect(hwnd, &w);
  DrawSunkenBorder(hps, w);
  const LONG bw = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
  RECTL button{std::max(w.xLeft + kListBorder, w.xRight - kListBorder - bw), w.yBottom + kListBorder,
               w.xRight - kListBorder, w.yTop - kListBorder};
  RECTL text{w.xLeft + kListBorder, w.yBottom + kListBorder, button.xLeft, w.yTop - kListBorder};
  // A drop-down list shows its field as the selection while it has the focus.
  const bool hilite = enabled && listStyle && cb.focus && !cb.open;
  WinFillRect(hps, &text, back);
  RECTL inner{text.xLeft + 1, text.yBottom + 1, text.xRight - 1, text.yTop - 1};
  if (hilite) WinFillRect(hps, &inner, hiBack);
  const LONG n = WinQueryWindowTextLength(hwnd);
  std::string s(static_cast<size_t>(n) + 1, '\0');
  s.resize(static_cast<size_t>(WinQueryWindowText(hwnd, n + 1, s.data())));
  RECTL t{inner.xLeft + 2, inner.yBottom, inner.xRight, inner.yTop};
  GpiSavePS(hps);
  GpiIntersectClipRectangle(hps, &inner);
  WinDrawText(hps, static_cast<LONG>(s.size()), s.c_str(), &t, !enabled ? offFore : hilite ? hiFore : fore,
              hilite ? hiBack : back, DT_LEFT | DT_VCENTER | (enabled ? 0 : DT_HALFTONE));
  GpiRestorePS(hps, -1);
  if (cb.focus && enabled) DrawFocusOutline(hps, inner, hilite ? hiFore : fore);
  DrawArrowButton(hps, button, false, cb.open, enabled);
}

bool InWindow(HWND hwnd, LONG x, LONG y) {
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  return x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop;
}

MRESULT Mouse(HWND hwnd, ComboBox& cb, ULONG msg, MPARAM mp1, MPARAM mp2) {
  POINTL p{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
  if (cb.open) {
    POINTL inList = p;
    WinMapWindowPoints(hwnd, cb.list, &inList, 1);
    const MPARAM listMp1 = MPFROM2SHORT(static_cast<SHORT>(inList.x), static_cast<SHORT>(inList.y));
    if (msg == WM_MOUSEMOVE) {
      // The press that opened the list may be dragged into it and released on an item.
      if (cb.opening && !cb.forwarding && InWindow(cb.list, inList.x, inList.y)) {
        cb.forwarding = true;
        WinSendMsg(cb.list, WM_BUTTON1DOWN, listMp1, mp2);
      } else if (cb.forwarding) {
        WinSendMsg(cb.list, msg, listMp1, mp2);
      }
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    if (msg == WM_BUTTON1UP) {
      cb.opening = false;
      if (cb.forwarding) {
        cb.forwarding = false;
        WinSendMsg(cb.list, msg, listMp1, mp2);  // on an item: LN_ENTER, which closes the list
      }
      return MRFROMLONG(TRUE);
    }
    if (InWindow(cb.list, inList.x, inList.y)) {
      cb.forwarding = true;
      WinSendMsg(cb.list, WM_BUTTON1DOWN, listMp1, mp2);
    } else {
      HideList(hwnd, cb);  // the field, its button, or anywhere else
    }
    return MRFROMLONG(TRUE);
  }
  if (msg == WM_MOUSEMOVE || msg == WM_BUTTON1UP || !WinIsWindowEnabled(hwnd))
    return msg == WM_MOUSEMOVE ? WinDefWindowProc(hwnd, msg, mp1, mp2) : MRFROMLONG(TRUE);
  if (WinQueryFocus(HWND_DESKTOP) != hwnd) WinSetFocus(HWND_DESKTOP, hwnd);
  ShowList(hwnd, cb);
  cb.opening = cb.open;  // a press (or the second of a double click)
  return MRFROMLONG(TRUE);
}

MRESULT Char(HWND hwnd, ComboBox& cb, MPARAM mp1, MPARAM mp2) {
  const USHORT fs = SHORT1FROMMP(mp1);
  const USHORT vk = (fs & KC_VIRTUALKEY) ? SHORT2FROMMP(mp2) : 0;
  if (cb.keyFromList || (fs & KC_KEYUP) || !WinIsWindowEnabled(hwnd)) return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
  const bool alt = fs & KC_ALT;
  if ((alt && vk == VK_DOWN) || (!alt && vk == VK_F4)) {
    if (cb.open) HideList(hwnd, cb);
    else ShowList(hwnd, cb);
    return MRFROMLONG(TRUE);
  }
  if (alt && vk == VK_UP && cb.open) {
    HideList(hwnd, cb);
    return MRFROMLONG(TRUE);
  }
  if (cb.open && (vk == VK_ESC || vk == VK_ENTER || vk == VK_NEWLINE)) {
    HideList(hwnd, cb);
    return MRFROMLONG(TRUE);
  }
  if (cb.open && (vk == VK_TAB || vk == VK_BACKTAB)) HideList(hwnd, cb);
  const bool moves = !alt && (vk == VK_UP || vk == VK_DOWN || vk == VK_PAGEUP || vk == VK_PAGEDOWN || vk == VK_HOME ||
                              vk == VK_END);
  const bool typed = (fs & KC_CHAR) && !(fs & (KC_CTRL | KC_ALT)) && (SHORT1FROMMP(mp2) & 0xFF) > ' ';
  if (moves || typed) {
    // The list moves the selection; what it does not use comes back here and
    // goes on to the owner.
    cb.keyFromList = true;
    MRESULT r = WinSendMsg(cb.list, WM_CHAR, mp1, mp2);
    cb.keyFromList = false;
    return r;
  }
  return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

MRESULT FromList(HWND hwnd, ComboBox& cb, MPARAM mp1) {
  switch (SHORT2FROMMP(mp1)) {
    case LN_SELECT:
      ShowSelection(hwnd, cb);
      NotifyOwner(hwnd, CBN_LBSELECT);
      NotifyOwner(hwnd, CBN_EFCHANGE);
      break;
    case LN_ENTER:
      HideList(hwnd, cb);
      break;
    case LN_SCROLL:
      NotifyOwner(hwnd, CBN_LBSCROLL);
      break;
    default:
      break;
  }
  return nullptr;
}

MRESULT ComboProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return Create(hwnd, static_cast<const CREATESTRUCT*>(mp2));
  ComboBox* cb = StateOf(hwnd);
  if (!cb) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  if (msg >= LM_QUERYITEMCOUNT && msg <= LM_DELETEALL) {
    MRESULT r = WinSendMsg(cb->list, msg, mp1, mp2);
    if (msg == LM_SETITEMTEXT && r) {
      const auto index = static_cast<SHORT>(SHORT1FROMMP(mp1));
      if (WinSendMsg(cb->list, LM_QUERYSELECTION, MPFROMSHORT(index - 1), nullptr) == MRFROMSHORT(index))
        ShowSelection(hwnd, *cb);
    }
    if (cb->open && (msg == LM_INSERTITEM || msg == LM_DELETEITEM || msg == LM_DELETEALL)) {
      HideList(hwnd, *cb);  // shown again at the size of what it holds now
      ShowList(hwnd, *cb);
    }
    return r;
  }
  switch (msg) {
    case WM_DESTROY:
      HideList(hwnd, *cb);
      if (cb->list) WinDestroyWindow(cb->list);
      WinSetWindowPtr(hwnd, kComboStateWord, nullptr);
      delete cb;
      return nullptr;
    case WM_ADJUSTWINDOWPOS:
      if (mp1) Adjust(*cb, *static_cast<SWP*>(mp1));
      return nullptr;
    case WM_SIZE:
      if (!cb->open) SizeList(*cb, SHORT1FROMMP(mp2));
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return nullptr;
    case WM_PAINT: {
      HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
      Paint(hwnd, hps, *cb);
      WinEndPaint(hps);
      return nullptr;
    }
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON1UP:
    case WM_MOUSEMOVE:
      return Mouse(hwnd, *cb, msg, mp1, mp2);
    case WM_CHAR:
      return Char(hwnd, *cb, mp1, mp2);
    case WM_CONTROL:
      if (HWNDFROMMP(mp2) == cb->list) return FromList(hwnd, *cb, mp1);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_SETFOCUS:
      cb->focus = LONGFROMMP(mp2) != 0;
      if (!cb->focus) HideList(hwnd, *cb);
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return nullptr;
    case WM_ENABLE:
    case WM_SHOW:
      if (!LONGFROMMP(mp1)) HideList(hwnd, *cb);
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return nullptr;
    case WM_PRESPARAMCHANGED:
      WinSendMsg(cb->list, WM_PRESPARAMCHANGED, mp1, mp2);
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return nullptr;
    case WM_SETWINDOWPARAMS: {
      MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
    case CBM_SHOWLIST:
      if (LONGFROMMP(mp1)) ShowList(hwnd, *cb);
      else HideList(hwnd, *cb);
      return MRFROMLONG(TRUE);
    case CBM_ISLISTSHOWING:
      return MRFROMLONG(cb->open ? TRUE : FALSE);
    case CBM_HILITE:
      return MRFROMLONG(FALSE);
    case WM_QUERYDLGCODE:
      return MRFROMLONG(0);
    case WM_MATCHMNEMONIC:
      return MRFROMLONG(FALSE);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

SYSTEM_CLASS_INSTALLER(ComboBox) {
  WinRegisterClass(hab, WC_COMBOBOX, ComboProc, CS_SIZEREDRAW | CS_SYNCPAINT, kComboWindowBytes);
}

}  // namespace os2::ctl
