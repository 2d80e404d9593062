// The entry field control (WC_ENTRYFIELD). Its text, caret, selection and the
// rules of the text limit are EfText, a plain class without any window, so the
// editing is tested (and fuzzed) on its own; the control routes input to it,
// sends the notifications and draws.
//
// Positions are byte offsets into the UTF-8 text and always lie on a character
// boundary (os2/ctl/mleutf8.h: a byte that is not valid UTF-8 is a character of
// its own). The limit counts bytes, as PM's cchEditLimit does and as the fixed
// fields the programs copy the text into do.
//
// The limit restrains the user, never the program: a text set with
// WinSetWindowText is kept whole even when it is longer. Then no user edit may
// make the text longer than it already is (deleting, and typing over the
// selection with no more than it held, still work).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace os2::ctl {

inline constexpr size_t kEntryFieldDefaultLimit = 32;

class EfText {
 public:
  enum class Move { kLeft, kRight, kWordLeft, kWordRight, kHome, kEnd };
  struct Edit {
    bool changed = false;
    bool overflow = false;  // the limit refused or cut what was given
  };

  const std::string& Text() const { return text_; }
  size_t Caret() const { return caret_; }
  size_t Anchor() const { return anchor_; }
  size_t SelMin() const { return caret_ < anchor_ ? caret_ : anchor_; }
  size_t SelMax() const { return caret_ < anchor_ ? anchor_ : caret_; }
  bool HasSelection() const { return caret_ != anchor_; }
  std::string Selected() const { return text_.substr(SelMin(), SelMax() - SelMin()); }
  size_t Limit() const { return limit_; }
  void SetLimit(size_t limit) { limit_ = limit; }

  // The program's text, kept whole; the caret goes to its start.
  void SetText(std::string text);
  // Anchor and caret, each clamped to the text and moved back to a boundary.
  void SetSel(size_t anchor, size_t caret);
  void MoveCaret(Move how, bool extend);
  // Selects the word (or the run of blanks and signs) around pos.
  void SelectWordAt(size_t pos);
  // The boundary nearest before pos (clamped).
  size_t Snap(size_t pos) const;

  // User edits.
  // Typed text: replaces the selection; in overtype without a selection it
  // replaces as many characters after the caret as it brings. Refused whole
  // when it does not fit.
  Edit Type(std::string_view s, bool overtype);
  // Pasted text: its first line, cut at a character boundary to what fits.
  Edit Paste(std::string_view s);
  Edit Backspace(bool word = false);
  Edit Delete(bool toEnd = false);
  Edit ClearSelection();

 private:
  // Bytes that may replace the selection without breaking the limit.
  size_t Room() const;
  Edit Replace(std::string_view s);
  size_t WordLeft(size_t p) const;
  size_t WordRight(size_t p) const;

  std::string text_;
  size_t caret_ = 0;
  size_t anchor_ = 0;
  size_t limit_ = kEntryFieldDefaultLimit;
};

}  // namespace os2::ctl
