// The multi-line entry's input: keys (movement, selection, editing, the
// clipboard and undo keys of CUA and of PM), typed text from the input method,
// and selection with the mouse.
#include "os2/ctl/mle.h"

#include <algorithm>
#include <string>

namespace os2::ctl {
namespace {

// Bytes from 0x80 up count as word bytes, so accented and other multi-byte characters join a word
// without being decoded. The 0x20 bit folds capitals onto small letters: 'A' (0x41) becomes 0x61.
bool IsWordByte(unsigned char c) { return c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// The word around p for a double click; a click on anything else selects that character.
void SelectWordAt(MleDoc& d, size_t p) {
  const std::string& t = d.Text();
  p = d.Snap(p);
  if (p >= t.size() || !IsWordByte(static_cast<unsigned char>(t[p]))) {
    // In "foo bar" a click at position 3, the blank, still takes "foo": t[2] is a word byte, so p
    // steps back to 2 and the search below gives 0 to 3.
    if (p > 0 && IsWordByte(static_cast<unsigned char>(t[p - 1]))) {
      --p;  // just after a word's end
    } else {
      // At the end of the text or on a line break e stays at p, which makes an empty selection;
      // otherwise e runs on to the next character boundary, so a multi-byte character is selected
      // whole.
      size_t e = p;
      if (p < t.size() && t[p] != '\n')
        for (++e; e < t.size() && !d.IsBoundary(e);) ++e;
      d.SetSel(p, e);
      return;
    }
  }
  size_t a = p, b = p;
  while (a > 0 && IsWordByte(static_cast<unsigned char>(t[a - 1]))) --a;
  while (b < t.size() && IsWordByte(static_cast<unsigned char>(t[b]))) ++b;
  // The search for a went by bytes, so Snap makes sure the selection begins at the start of a
  // character.
  d.SetSel(d.Snap(a), b);
}

// Typed bytes arrive as they came from the input method; a character that
// comes in pieces is held until it is whole, so no half of one is stored.
std::string WholeCharacters(MleState& st, std::string bytes) {
  // The held bytes go in front of the new ones. If E2 82 was held and AC arrives, the three are
  // now one whole character.
  std::string s = st.pendingChar + bytes;
  st.pendingChar.clear();
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The high bits of a lead byte give the length: 0xE2 >> 4 is 14, so three bytes. A byte that
    // cannot lead a character counts as one and passes through unchanged.
    const size_t need = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + need > s.size()) {
      // A short tail is held only while it can still become a character. E2 82 waits, but E2
      // followed by 'A' never can, so those bytes are passed on as they are.
      bool continuation = true;
      for (size_t k = i + 1; k < s.size(); ++k) continuation &= (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
      if (continuation) {
        st.pendingChar = s.substr(i);
        s.resize(i);
      }
      break;
    }
    i += need;
  }
  return s;
}

// Returning true even for an edit that changed nothing keeps the key here; VirtualKey can use this
// as the last term of a condition.
bool Edit(MleState& st, const MleEdit& e) {
  MleAfterEdit(st, e);
  return true;
}

// The row count serves as the page size for PageUp and PageDown, and the refresh scrolls the caret
// back into view.
bool Move(MleState& st, MleMove m, bool extend) {
  st.doc.Move(m, extend, MleVisibleRows(st));
  MleRefresh(st, true);
  return true;
}

// One key does both ways: right after an undo it redoes, otherwise it undoes. In a read-only
// document the key still counts as used.
bool Undo(MleState& st) {
  if (st.doc.ReadOnly()) return true;
  MleEdit e;
  e.changed = st.doc.LastWasUndo() ? st.doc.Redo() : st.doc.Undo();
  return Edit(st, e);
}

// True when the key was used.
bool VirtualKey(MleState& st, USHORT vk, USHORT fs) {
  const bool shift = fs & KC_SHIFT, ctrl = fs & KC_CTRL, alt = fs & KC_ALT;
  MleDoc& d = st.doc;
  switch (vk) {
    // The conditions are tested before Move runs, so a combination that is not handled returns
    // false with the caret untouched and goes on to the default procedure.
    case VK_LEFT: return !alt && Move(st, ctrl ? MleMove::WordLeft : MleMove::Left, shift);
    case VK_RIGHT: return !alt && Move(st, ctrl ? MleMove::WordRight : MleMove::Right, shift);
    case VK_UP: return !alt && !ctrl && Move(st, MleMove::Up, shift);
    case VK_DOWN: return !alt && !ctrl && Move(st, MleMove::Down, shift);
    case VK_HOME: return !alt && Move(st, ctrl ? MleMove::TextStart : MleMove::LineStart, shift);
    case VK_END: return !alt && Move(st, ctrl ? MleMove::TextEnd : MleMove::LineEnd, shift);
    case VK_PAGEUP: return !alt && !ctrl && Move(st, MleMove::PageUp, shift);
    case VK_PAGEDOWN: return !alt && !ctrl && Move(st, MleMove::PageDown, shift);
    case VK_BACKSPACE:
      if (alt) return Undo(st);
      return !ctrl && Edit(st, d.Backspace());
    case VK_DELETE:
      // The comma drops the result of MleCut: Shift+Delete is used up even with nothing selected,
      // and does not fall through to deleting a character.
      if (shift && !ctrl && !alt) return MleCut(st), true;
      return !ctrl && !alt && Edit(st, d.DeleteForward());
    case VK_INSERT:
      if (ctrl && !shift && !alt) return MleCopy(st), true;
      if (shift && !ctrl && !alt) return MlePaste(st), true;
      if (!ctrl && !alt) d.SetOverwrite(!d.Overwrite());
      return !ctrl && !alt;
    case VK_NEWLINE:
    case VK_ENTER:
      return !ctrl && !alt && Edit(st, d.Type("\n"));
    case VK_TAB:
      if ((st.style & MLS_IGNORETAB) || ctrl || alt || shift) return false;  // on to the dialog
      return Edit(st, d.Type("\t"));
    default:
      return false;
  }
}

// The key may come as the letter or as its control code, which is the letter's low five bits: 'x'
// is 0x78, giving 0x18.
bool CtrlLetter(MleState& st, USHORT ch) {
  switch (ch) {
    case 'x': case 'X': case 0x18: return MleCut(st), true;
    case 'c': case 'C': case 0x03: return MleCopy(st), true;
    case 'v': case 'V': case 0x16: return MlePaste(st), true;
    case 'z': case 'Z': case 0x1A: return Undo(st);
    default: return false;
  }
}

// The casts to SHORT bring back the sign. With the mouse captured, a point can lie left of or
// below the window, and 0xFFFB must read as -5.
POINTL PointOf(MPARAM mp1) {
  return POINTL{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
}

// The line and x in the document's units under a point of the window.
void Locate(const MleState& st, POINTL p, size_t* line, int* x) {
  const RECTL r = MleTextRect(st);
  // y grows upwards, so rows count down from yTop. With yTop 100 and a line height of 16, y 99 is
  // row 0 and y 83 is row 1. Above the area the row is -1, so dragging there reaches the line
  // before the first visible one.
  const long row = p.y >= r.yTop ? -1 : (r.yTop - 1 - p.y) / st.LineHeight();
  long l = static_cast<long>(st.doc.FirstLine()) + row;
  // The document has at least one line, so the upper bound is never below 0.
  l = std::clamp<long>(l, 0, static_cast<long>(st.doc.LineCount()) - 1);
  *line = static_cast<size_t>(l);
  *x = static_cast<int>(p.x - r.xLeft) + st.xOffset;
}

}  // namespace

MRESULT MleChar(MleState& st, MPARAM mp1, MPARAM mp2) {
  const USHORT fs = SHORT1FROMMP(mp1), ch = SHORT1FROMMP(mp2), vk = SHORT2FROMMP(mp2);
  if (!(fs & KC_KEYUP) && WinIsWindowEnabled(st.hwnd)) {
    // Virtual keys are tried before the Ctrl branch because Ctrl+Left carries KC_CTRL too. Space
    // is let through to the character branch so that it is typed as text.
    if ((fs & KC_VIRTUALKEY) && vk != VK_SPACE) {
      if (VirtualKey(st, vk, fs)) return MRFROMLONG(TRUE);
    } else if ((fs & KC_CTRL) && !(fs & KC_ALT)) {
      if (CtrlLetter(st, ch)) return MRFROMLONG(TRUE);
    } else if ((fs & KC_CHAR) && ch && !(fs & KC_DEADKEY)) {
      const ULONG whole = CharFromMP2(mp2);  // up to four bytes of UTF-8, first in the low byte
      std::string bytes;
      // A zero byte ends the character: 0x00AC82E2 gives E2 82 AC.
      for (int i = 0; i < 4 && ((whole >> (8 * i)) & 0xFF); ++i) bytes += static_cast<char>((whole >> (8 * i)) & 0xFF);
      // Line breaks are held as a single LF, the same byte that VK_ENTER types.
      if (bytes == "\r") bytes = "\n";
      const std::string text = WholeCharacters(st, bytes);
      // Nothing is typed while a character is still incomplete, but the message is reported as
      // used all the same.
      if (!text.empty()) MleAfterEdit(st, st.doc.Type(text));
      return MRFROMLONG(TRUE);
    }
  }
  return WinDefWindowProc(st.hwnd, WM_CHAR, mp1, mp2);
}

MRESULT MleMouse(MleState& st, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const bool shift = SHORT2FROMMP(mp2) & KC_SHIFT;
  size_t line;
  int x;
  switch (msg) {
    case WM_BUTTON1DOWN:
      if (!WinIsWindowEnabled(st.hwnd)) return MRFROMLONG(TRUE);
      WinSetFocus(HWND_DESKTOP, st.hwnd);
      Locate(st, PointOf(mp1), &line, &x);
      st.doc.PlaceAt(line, x, shift);
      // Tracking makes later moves extend the selection from the anchor set here; the capture
      // keeps those moves coming when the pointer leaves the window.
      st.tracking = true;
      WinSetCapture(HWND_DESKTOP, st.hwnd);
      MleRefresh(st, true);
      return MRFROMLONG(TRUE);
    case WM_BUTTON1DBLCLK:
      if (!WinIsWindowEnabled(st.hwnd)) return MRFROMLONG(TRUE);
      Locate(st, PointOf(mp1), &line, &x);
      st.doc.PlaceAt(line, x, false);
      // PlaceAt has turned the point into a caret position, which is where the word search starts.
      // Tracking is not switched on, so a small move after the double click leaves the word
      // selected.
      SelectWordAt(st.doc, st.doc.Cursor());
      MleRefresh(st, true);
      return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
      if (st.tracking) {
        Locate(st, PointOf(mp1), &line, &x);
        st.doc.PlaceAt(line, x, true);
        MleRefresh(st, true);
      }
      return WinDefWindowProc(st.hwnd, msg, mp1, mp2);
    case WM_BUTTON1UP:
      if (st.tracking) {
        st.tracking = false;
        // The capture is given up only if this window still holds it, so one taken since by
        // another window is not disturbed.
        if (WinQueryCapture(HWND_DESKTOP) == st.hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      }
      return MRFROMLONG(TRUE);
    default:
      return WinDefWindowProc(st.hwnd, msg, mp1, mp2);
  }
}

bool MleCopy(MleState& st) {
  const MleDoc& d = st.doc;
  // With nothing selected the clipboard keeps what it had.
  if (d.SelMin() == d.SelMax()) return false;
  const std::string text = MleDoc::ToFormat(d.SelectedText(), MleFormat::CfText);
  const HAB hab = WinQueryAnchorBlock(st.hwnd);
  if (!WinOpenClipbrd(hab)) return false;
  WinEmptyClipbrd(hab);
  const bool ok = WinSetClipbrdData(hab, reinterpret_cast<uintptr_t>(text.c_str()), CF_TEXT, CFI_POINTER);
  WinCloseClipbrd(hab);
  return ok;
}

bool MleCut(MleState& st) {
  MleDoc& d = st.doc;
  // The text is deleted only once the copy has succeeded, so a clipboard that cannot be opened
  // does not cost the user the selection.
  if (d.ReadOnly() || !MleCopy(st)) return false;
  MleAfterEdit(st, d.Replace(d.SelMin(), d.SelMax(), "", MleUndoKind::Delete));
  return true;
}

bool MlePaste(MleState& st) {
  MleDoc& d = st.doc;
  if (d.ReadOnly()) return false;
  const HAB hab = WinQueryAnchorBlock(st.hwnd);
  if (!WinOpenClipbrd(hab)) return false;
  std::string text;
  // The text is copied out before the clipboard is closed, as the pointer is not ours to use after
  // that. It ends at the first zero byte.
  if (const auto* p = reinterpret_cast<const char*>(WinQueryClipbrdData(hab, CF_TEXT))) text = p;
  WinCloseClipbrd(hab);
  if (text.empty()) return false;
  // CR LF pairs become single LFs before the text goes in, the reverse of what MleCopy does.
  MleAfterEdit(st, d.ReplaceSelection(MleDoc::FromFormat(text, MleFormat::CfText)));
  return true;
}

}  // namespace os2::ctl
