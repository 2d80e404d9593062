// What the entry field's window keeps beside its text, and how it lays the
// text out: the shared part of its procedure (entryfield.cpp) and its painting
// (entryfield_paint.cpp).
#pragma once

#include "os2/ctl/entryfield.h"
#include "os2/win/pmwin.h"

#include <vector>

namespace os2::ctl {

// Window bytes of an entry field: the application's word (QWL_USER) first,
// then the state pointer.
inline constexpr LONG kEntryStateWord = 4;
inline constexpr ULONG kEntryWindowBytes = 8;
// The blink timer of the caret (beyond the applications' timer ids).
inline constexpr ULONG kCaretTimer = 0xFFF0;

struct EntryState {
  EfText edit;
  size_t firstChar = 0;    // the byte offset shown at the left edge when the text does not fit
  bool focus = false;
  bool caretOn = true;     // the blinking caret's phase
  bool insertMode = true;  // false: overtype
  bool changed = false;    // since EM_QUERYCHANGED last asked
  bool tracking = false;   // a press captured the mouse to select
  bool clicking = false;   // the focus comes from a click, so it keeps the caret where clicked
};

// The rectangle the text is drawn in (inside the margin).
RECTL TextArea(HWND hwnd);
// The x offset from the text's start of every byte position (the same value
// inside a character as at its start), the text's width last.
std::vector<LONG> TextOffsets(HWND hwnd, const EntryState& st);
// Where the text starts (window x) with its alignment and scrolling.
LONG TextOrigin(HWND hwnd, const EntryState& st, const std::vector<LONG>& offsets);
// Scrolls so that the caret is in view; true when firstChar changed.
bool ScrollToCaret(HWND hwnd, EntryState& st);
// The character boundary nearest to window x.
size_t HitTest(HWND hwnd, const EntryState& st, LONG x);
void PaintEntryField(HWND hwnd, HPS hps, const EntryState& st);

}  // namespace os2::ctl
