// The entry field's window procedure: creation and control data, keys, the
// mouse, the clipboard, the EM_* messages and the notifications to the owner.
// The editing itself is EfText (entryfield_text.cpp).
#include "os2/ctl/entryfield_view.h"
#include "os2/win/clipboard.h"
#include "os2/win/sysclasses.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace os2::ctl {
namespace {

EntryState* StateOf(HWND hwnd) { return static_cast<EntryState*>(WinQueryWindowPtr(hwnd, kEntryStateWord)); }
ULONG StyleOf(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }
void Redraw(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, FALSE); }

// Returns the owner's answer. Without an owner it is null, which UserEdit reads as a refusal to
// raise the limit.
MRESULT Notify(HWND hwnd, USHORT code) {
  HWND owner = WinQueryWindow(hwnd, QW_OWNER);
  if (!owner) return nullptr;
  return WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), code), MPFROMHWND(hwnd));
}

// After anything that moved the caret or changed the text: back in view, the
// caret shown at once (not in the middle of a blink), repainted.
void Moved(HWND hwnd, EntryState& st) {
  st.caretOn = true;
  if (ScrollToCaret(hwnd, st)) Notify(hwnd, EN_SCROLL);
  Redraw(hwnd);
}

// A user edit: tells the owner of an overflow (which may raise the limit and
// have the edit tried again) and of the change.
template <class F>
void UserEdit(HWND hwnd, EntryState& st, F edit) {
  const size_t limit = st.edit.Limit();
  // Copied before the first try, so that a retry starts from the untouched text and selection and
  // cannot apply part of the edit twice.
  EfText before = st.edit;
  EfText::Edit e = edit(st.edit);
  // A retry needs both a nonzero answer and a limit that really differs. There is one retry at
  // most: if the edit overflows again, the owner is not asked a second time.
  if (e.overflow && LONGFROMMR(Notify(hwnd, EN_OVERFLOW)) && st.edit.Limit() != limit) {
    const size_t raised = st.edit.Limit();
    st.edit = std::move(before);
    // The saved copy still carries the old limit, so the one the owner set during the notification
    // has to be put back on it.
    st.edit.SetLimit(raised);
    e = edit(st.edit);
  }
  if (e.changed) {
    // Set before the owner hears EN_CHANGE, so an owner that answers with EM_QUERYCHANGED gets
    // TRUE.
    st.changed = true;
    Moved(hwnd, st);
    Notify(hwnd, EN_CHANGE);
  } else {
    Moved(hwnd, st);
  }
}

bool ReadOnly(HWND hwnd) { return StyleOf(hwnd) & ES_READONLY; }

// A field that must not be read gives nothing to the clipboard.
bool Copy(HWND hwnd, const EntryState& st) {
  if (!st.edit.HasSelection() || (StyleOf(hwnd) & ES_UNREADABLE)) return false;
  const HAB hab = WinQueryAnchorBlock(hwnd);
  if (!WinOpenClipbrd(hab)) return false;
  WinEmptyClipbrd(hab);
  const std::string text = st.edit.Selected();
  const BOOL ok = WinSetClipbrdData(hab, reinterpret_cast<uintptr_t>(text.c_str()), CF_TEXT, CFI_POINTER);
  WinCloseClipbrd(hab);
  return ok;
}

void Cut(HWND hwnd, EntryState& st) {
  // The selection is deleted only after a successful copy. With nothing selected, an unreadable
  // field or a clipboard that will not open, the text stays as it is.
  if (ReadOnly(hwnd) || !Copy(hwnd, st)) return;
  UserEdit(hwnd, st, [](EfText& t) { return t.ClearSelection(); });
}

void Paste(HWND hwnd, EntryState& st) {
  if (ReadOnly(hwnd)) return;
  const HAB hab = WinQueryAnchorBlock(hwnd);
  if (!WinOpenClipbrd(hab)) return;
  std::string text;
  // The text is taken into a string of our own while the clipboard is open, because the pointer
  // belongs to the clipboard and must not be used after closing it.
  if (const auto* p = reinterpret_cast<const char*>(WinQueryClipbrdData(hab, CF_TEXT))) text = p;
  WinCloseClipbrd(hab);
  if (text.empty()) return;
  UserEdit(hwnd, st, [&](EfText& t) { return t.Paste(text); });
}

void SetSelection(HWND hwnd, EntryState& st, size_t anchor, size_t caret) {
  st.edit.SetSel(anchor, caret);
  Moved(hwnd, st);
}

// Allocates the state and hands it to the window word, where StateOf finds it; WM_DESTROY frees
// it. Control data shorter than ENTRYFDATA is ignored, which leaves the limit and selection at
// their defaults.
MRESULT Create(HWND hwnd, const ENTRYFDATA* data, const CREATESTRUCT* cs) {
  auto* st = new EntryState;
  if (cs && cs->pszText) st->edit.SetText(cs->pszText);
  if (data && data->cb >= sizeof(ENTRYFDATA)) {
    st->edit.SetLimit(data->cchEditLimit);
    st->edit.SetSel(data->ichMinSel, data->ichMaxSel);
  }
  WinSetWindowPtr(hwnd, kEntryStateWord, st);
  return nullptr;
}

MRESULT Char(HWND hwnd, EntryState& st, MPARAM mp1, MPARAM mp2) {
  const USHORT fs = SHORT1FROMMP(mp1);
  // Key releases and keys for a disabled field take the default route, so each press is acted on
  // once.
  if ((fs & KC_KEYUP) || !WinIsWindowEnabled(hwnd)) return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
  const bool shift = fs & KC_SHIFT, ctrl = fs & KC_CTRL, alt = fs & KC_ALT;
  const ULONG ch = CharFromMP2(mp2);
  using Move = EfText::Move;
  auto move = [&](Move how) {
    st.edit.MoveCaret(how, shift);
    Moved(hwnd, st);
    return MRFROMLONG(TRUE);
  };
  auto edit = [&](auto f) {
    // A read-only field still answers TRUE: the key counts as used and is not passed on, though
    // nothing changes.
    if (!ReadOnly(hwnd)) UserEdit(hwnd, st, f);
    return MRFROMLONG(TRUE);
  };
  if ((fs & KC_VIRTUALKEY) && !alt) {
    switch (SHORT2FROMMP(mp2)) {
      case VK_LEFT:
        return move(ctrl ? Move::kWordLeft : Move::kLeft);
      case VK_RIGHT:
        return move(ctrl ? Move::kWordRight : Move::kRight);
      case VK_HOME:
        return move(Move::kHome);
      case VK_END:
        return move(Move::kEnd);
      case VK_BACKSPACE:
        return edit([&](EfText& t) { return t.Backspace(ctrl); });
      case VK_DELETE:
        if (shift) {
          Cut(hwnd, st);
          return MRFROMLONG(TRUE);
        }
        return edit([&](EfText& t) { return t.Delete(ctrl); });
      case VK_INSERT:
        if (ctrl) {
          Copy(hwnd, st);
        } else if (shift) {
          Paste(hwnd, st);
        } else {
          st.insertMode = !st.insertMode;
          Notify(hwnd, EN_INSERTMODETOGGLE);
          Moved(hwnd, st);
        }
        return MRFROMLONG(TRUE);
      default:
        break;  // Tab, Enter, Esc, Up, Down and the rest are the owner's (a space is a character)
    }
  }
  // Here the letter comes with Ctrl and without KC_CHAR, so it is compared by its code in both
  // cases. Other Ctrl combinations fall through to the default procedure.
  if (ctrl && !alt && !(fs & KC_CHAR)) {
    switch (ch & 0xFF) {
      case 'x': case 'X': Cut(hwnd, st); return MRFROMLONG(TRUE);
      case 'c': case 'C': Copy(hwnd, st); return MRFROMLONG(TRUE);
      case 'v': case 'V': Paste(hwnd, st); return MRFROMLONG(TRUE);
      default: break;
    }
  }
  if ((fs & KC_CHAR) && !ctrl && !alt && (ch & 0xFF) >= 0x20 && (ch & 0xFF) != 0x7F) {
    std::string s;
    // A character of several bytes is packed with its first byte lowest: 0xA9C3 gives C3, then A9,
    // and the loop stops when the low byte is zero. Typing them as one string keeps the character
    // whole.
    for (ULONG c = ch; c & 0xFF; c >>= 8) s += static_cast<char>(c & 0xFF);
    return edit([&](EfText& t) { return t.Type(s, !st.insertMode); });
  }
  return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

MRESULT Mouse(HWND hwnd, EntryState& st, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // With the mouse captured, the pointer may be left of the window. The cast restores the sign:
  // 65531 becomes -5.
  const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1));
  switch (msg) {
    case WM_BUTTON1DOWN: {
      if (!WinIsWindowEnabled(hwnd)) return MRFROMLONG(TRUE);
      // WinSetFocus sends WM_SETFOCUS before it returns, and Focus reads this flag. Without it the
      // whole text would be selected first, and a Shift+click would lose the anchor it is to
      // extend from.
      st.clicking = true;
      WinSetFocus(HWND_DESKTOP, hwnd);
      st.clicking = false;
      const size_t at = HitTest(hwnd, st, x);
      const bool extend = SHORT2FROMMP(mp2) & KC_SHIFT;
      // With Shift the old anchor stays: anchor 2 and a click at 7 select from 2 to 7. A plain
      // click puts both ends at 7.
      SetSelection(hwnd, st, extend ? st.edit.Anchor() : at, at);
      st.tracking = true;
      WinSetCapture(HWND_DESKTOP, hwnd);
      return MRFROMLONG(TRUE);
    }
    case WM_BUTTON1DBLCLK:
      if (!WinIsWindowEnabled(hwnd)) return MRFROMLONG(TRUE);
      st.edit.SelectWordAt(HitTest(hwnd, st, x));
      Moved(hwnd, st);
      return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
      // The anchor set by the press stays fixed while the drag moves the caret end.
      if (st.tracking) SetSelection(hwnd, st, st.edit.Anchor(), HitTest(hwnd, st, x));
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default:  // WM_BUTTON1UP
      if (st.tracking) {
        st.tracking = false;
        // Released only if it is still ours, since another window may have taken the capture
        // during the drag.
        if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      }
      return MRFROMLONG(TRUE);
  }
}

void Focus(HWND hwnd, EntryState& st, bool gained) {
  st.focus = gained;
  st.caretOn = true;
  const HAB hab = WinQueryAnchorBlock(hwnd);
  if (gained) {
    // Reached by the keyboard or by the program, the field offers its whole
    // text for replacing; a click keeps the caret where it was clicked.
    if (!st.clicking) st.edit.SetSel(0, st.edit.Text().size());
    const LONG rate = WinQuerySysValue(HWND_DESKTOP, SV_CURSORRATE);
    // With a rate of zero or less no timer runs, and the caret stays steadily on because caretOn
    // was set above.
    if (rate > 0) WinStartTimer(hab, hwnd, kCaretTimer, static_cast<ULONG>(rate));
    Moved(hwnd, st);
    Notify(hwnd, EN_SETFOCUS);
  } else {
    WinStopTimer(hab, hwnd, kCaretTimer);
    Redraw(hwnd);
    Notify(hwnd, EN_KILLFOCUS);
  }
}

MRESULT SetParams(HWND hwnd, EntryState& st, MPARAM mp1, MPARAM mp2) {
  const auto* wp = static_cast<const WNDPARAMS*>(PVOIDFROMMP(mp1));
  if (wp && (wp->fsStatus & WPM_TEXT)) {
    const char* t = wp->pszText ? wp->pszText : "";
    // cchText bounds the read, so a text without a terminating zero is not read past its given
    // length.
    st.edit.SetText(std::string(t, strnlen(t, wp->cchText)));
    // The old scroll position belonged to the old text. It is reset before Moved, which then
    // scrolls from the start to the caret.
    st.firstChar = 0;
    st.changed = true;
    Moved(hwnd, st);
    Notify(hwnd, EN_CHANGE);
  }
  return WinDefWindowProc(hwnd, WM_SETWINDOWPARAMS, mp1, mp2);
}

MRESULT QueryParams(HWND hwnd, EntryState& st, MPARAM mp1, MPARAM mp2) {
  auto* wp = static_cast<WNDPARAMS*>(PVOIDFROMMP(mp1));
  if (!wp) return nullptr;
  MRESULT r = WinDefWindowProc(hwnd, WM_QUERYWINDOWPARAMS, mp1, mp2);  // the rest of the parameters
  const std::string& text = st.edit.Text();
  // cchText is the buffer size on input, counting the terminating zero: a size of 5 takes at most
  // 4 bytes of text.
  if ((wp->fsStatus & WPM_TEXT) && wp->pszText && wp->cchText > 0) {
    // Never a character cut in two, as everywhere a text is copied out.
    size_t n = st.edit.Snap(std::min<size_t>(text.size(), wp->cchText - 1));
    text.copy(wp->pszText, n);
    wp->pszText[n] = 0;
  }
  // Done after the copy, because this overwrites the buffer size the copy depends on with the full
  // length of the text.
  if (wp->fsStatus & WPM_CCHTEXT) wp->cchText = static_cast<ULONG>(text.size());
  return r;
}

MRESULT EntryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return Create(hwnd, static_cast<const ENTRYFDATA*>(mp1), static_cast<const CREATESTRUCT*>(mp2));
  EntryState* st = StateOf(hwnd);
  // Without state, before WM_CREATE is handled or after WM_DESTROY, everything goes to the default
  // procedure.
  if (!st) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_DESTROY:
      WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, kCaretTimer);
      if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      // Cleared before the delete, so a later message finds no state instead of a dangling
      // pointer.
      WinSetWindowPtr(hwnd, kEntryStateWord, nullptr);
      delete st;
      return nullptr;
    case WM_PAINT: {
      HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
      PaintEntryField(hwnd, hps, *st);
      WinEndPaint(hps);
      return nullptr;
    }
    case WM_TIMER:
      if (LONGFROMMP(mp1) != kCaretTimer) return WinDefWindowProc(hwnd, msg, mp1, mp2);
      st->caretOn = !st->caretOn;
      Redraw(hwnd);
      return nullptr;
    case WM_CHAR:
      return Char(hwnd, *st, mp1, mp2);
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON1UP:
    case WM_MOUSEMOVE:
      return Mouse(hwnd, *st, msg, mp1, mp2);
    case WM_SETFOCUS:
      Focus(hwnd, *st, LONGFROMMP(mp2) != 0);
      return nullptr;
    case WM_ENABLE:
      // Disabling the field in the middle of a drag ends the drag here; otherwise the field would
      // keep the mouse captured.
      if (!LONGFROMMP(mp1) && st->tracking) {
        st->tracking = false;
        if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      }
      Redraw(hwnd);
      return nullptr;
    case WM_SIZE:
      Moved(hwnd, *st);
      return nullptr;
    case WM_PRESPARAMCHANGED:
      Redraw(hwnd);
      return nullptr;
    case WM_SETWINDOWPARAMS:
      return SetParams(hwnd, *st, mp1, mp2);
    case WM_QUERYWINDOWPARAMS:
      return QueryParams(hwnd, *st, mp1, mp2);
    case WM_QUERYDLGCODE:
      return MRFROMLONG(DLGC_ENTRYFIELD);
    case WM_MATCHMNEMONIC:
      return MRFROMLONG(FALSE);  // its text is data, never a label
    // Asking clears the flag, so the next query tells only of changes made since this one.
    case EM_QUERYCHANGED: {
      const bool changed = st->changed;
      st->changed = false;
      return MRFROMLONG(changed ? TRUE : FALSE);
    }
    case EM_QUERYSEL:
      // Each end is held to 16 bits for the reply: a position of 70000 is reported as 65535.
      return MRFROM2SHORT(static_cast<USHORT>(std::min<size_t>(st->edit.SelMin(), 0xFFFF)),
                          static_cast<USHORT>(std::min<size_t>(st->edit.SelMax(), 0xFFFF)));
    case EM_SETSEL:
      SetSelection(hwnd, *st, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      return MRFROMLONG(TRUE);
    case EM_SETTEXTLIMIT:
      st->edit.SetLimit(SHORT1FROMMP(mp1));
      return MRFROMLONG(TRUE);
    case EM_CUT:
      Cut(hwnd, *st);
      return MRFROMLONG(TRUE);
    case EM_COPY:
      return MRFROMLONG(Copy(hwnd, *st) ? TRUE : FALSE);
    case EM_PASTE:
      Paste(hwnd, *st);
      return MRFROMLONG(TRUE);
    case EM_CLEAR:
      if (!ReadOnly(hwnd)) UserEdit(hwnd, *st, [](EfText& t) { return t.ClearSelection(); });
      return MRFROMLONG(TRUE);
    case EM_QUERYFIRSTCHAR:
      return MRFROMSHORT(static_cast<USHORT>(std::min<size_t>(st->firstChar, 0xFFFF)));
    case EM_SETFIRSTCHAR: {
      // Snapped to a character boundary, so the view cannot begin inside a character of several
      // bytes. The owner hears EN_SCROLL only if the position really moves.
      const size_t to = st->edit.Snap(SHORT1FROMMP(mp1));
      if (to != st->firstChar) {
        st->firstChar = to;
        Notify(hwnd, EN_SCROLL);
        Redraw(hwnd);
      }
      return MRFROMLONG(TRUE);
    }
    case EM_QUERYREADONLY:
      return MRFROMLONG(ReadOnly(hwnd) ? TRUE : FALSE);
    case EM_SETREADONLY: {
      // Read before the style bit is changed, because the reply is the former setting.
      const bool before = ReadOnly(hwnd);
      WinSetWindowBits(hwnd, QWL_STYLE, SHORT1FROMMP(mp1) ? ES_READONLY : 0, ES_READONLY);
      Redraw(hwnd);
      return MRFROMLONG(before ? TRUE : FALSE);
    }
    case EM_SETINSERTMODE: {
      const bool before = st->insertMode;
      st->insertMode = SHORT1FROMMP(mp1) != 0;
      Redraw(hwnd);
      return MRFROMLONG(before ? TRUE : FALSE);
    }
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

SYSTEM_CLASS_INSTALLER(EntryField) {
  // The window bytes hold the state pointer that StateOf reads.
  WinRegisterClass(hab, WC_ENTRYFIELD, EntryFieldProc, CS_SIZEREDRAW | CS_SYNCPAINT, kEntryWindowBytes);
}

}  // namespace os2::ctl
