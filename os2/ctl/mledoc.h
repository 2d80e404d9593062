// The document of the multi-line entry (WC_MLE): its text, selection, undo, text
// limit, import and export, and the layout of its lines. It knows nothing of
// windows; the control draws it and turns keys and messages into calls here.
//
// Text and positions. The text is UTF-8 held with single LF line ends. A
// position (the IPT of the MLM_ messages) is an insertion point counted in bytes
// of the text as held, so a line end counts one whatever the import/export format:
// MLFIE_CFTEXT changes only what import and export exchange (a line end is CR LF
// there) and what FormatLength answers. Positions never fall inside a UTF-8
// sequence: every position handed in is clamped to the text and moved back to
// the start of the character it falls into.
//
// Bad text is kept byte for byte. A byte that is not part of well-formed UTF-8
// is one character (for movement, deletion and width) shown as U+FFFD; so are
// NUL and the other control characters except TAB and LF.
//
// Layout. Lines are the paragraphs (text between LFs), or with word wrap the
// paragraphs broken to a width in the units of the measure the control gives
// (its font's advance widths). Lines break after a run of blanks, which hang past
// the width; a word wider than the width breaks between characters; a line holds
// at least one character. An edit re-wraps only the lines it touches.
//
// A position where a paragraph wraps is both the end of one line and the start
// of the next. The caret shows at the start of the next line, unless it was put
// at the end of the upper one (End, or up/down to the right of a shorter line);
// CursorLine() answers which.
#pragma once

#include "os2/ctl/mleutf8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace os2::ctl {

// Import/export formats, numbered as MLFIE_CFTEXT, MLFIE_NOTRANS, MLFIE_WINFMT.
enum class MleFormat : uint32_t {
  CfText = 0,   // line ends CR LF; on import CR LF and a lone LF both end a line
  NoTrans = 1,  // LF as is, both ways
  WinFmt = 2,   // as CfText; on import CR CR LF (a soft line break) is dropped
};

// What the next undo would take back, for MLM_QUERYUNDO.
enum class MleUndoKind { None, Typing, Delete, Insert, Import };

struct MleEdit {
  bool changed = false;   // the text changed
  bool overflow = false;  // the text limit cut or refused the insertion (MLN_OVERFLOW)
  size_t inserted = 0;    // bytes inserted, after any cut
};

// One character of a line as painting and hit-testing need it.
struct MleCell {
  size_t pos;     // its position
  size_t len;     // its bytes
  char32_t shown; // what to draw: the character, U+FFFD, or '\t' (draw nothing)
  int x;          // left edge from the line start
  int width;
};

enum class MleMove {
  Left, Right, WordLeft, WordRight, LineStart, LineEnd, Up, Down, PageUp, PageDown, TextStart, TextEnd,
};

class MleDoc {
 public:
  using Pos = size_t;
  static constexpr size_t kNoLimit = SIZE_MAX;
  // The text never grows past what a signed 32-bit IPT can address.
  static constexpr size_t kMaxText = 0x7FFFFFFF;
  // Advance width of a character in the control's units; called once per
  // character code and remembered until SetMeasure. Without one every character
  // is 1 wide.
  using Measure = std::function<int(char32_t)>;

  MleDoc();

  // --- Text ---
  const std::string& Text() const { return text_; }
  size_t Length() const { return text_.size(); }  // MLM_QUERYTEXTLENGTH
  // Bytes of the range [start, start + count) in the current format (MLM_QUERYFORMATTEXTLENGTH).
  size_t FormatLength(Pos start, size_t count) const;
  Pos Snap(Pos p) const { return mleutf8::Floor(text_, p); }
  bool IsBoundary(Pos p) const { return p <= text_.size() && mleutf8::IsBoundary(text_, p); }

  // --- Edits. Each is one undo step; the selection follows the text. ---
  // Replaces [start, end) with text (LF line ends) under the text limit. Positions
  // at start stay before the new text.
  MleEdit Replace(Pos start, Pos end, std::string_view text, MleUndoKind kind = MleUndoKind::Insert);
  // Deletes count positions from start (MLM_DELETE); a count past the end stops there.
  MleEdit Delete(Pos start, size_t count);
  // Replaces the selection and puts the caret after the new text (MLM_INSERT, paste).
  MleEdit ReplaceSelection(std::string_view text, MleUndoKind kind = MleUndoKind::Insert);
  // The user's edits, refused while read-only. Typing merges into one undo step
  // while the caret stays where the last key left it; in overwrite mode a typed
  // character replaces the one after the caret (but not a line end).
  MleEdit Type(std::string_view text);
  MleEdit Backspace();      // the selection, or the character before the caret
  MleEdit DeleteForward();  // the selection, or the character after the caret

  // --- Limit and flags ---
  // The limit in bytes as held (kNoLimit: none). Text already longer is kept; it
  // can shrink but not grow. Answers whether the text fits.
  bool SetTextLimit(size_t limit);
  size_t TextLimit() const { return limit_; }
  bool Changed() const { return changed_; }
  void SetChanged(bool changed) { changed_ = changed; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool Overwrite() const { return overwrite_; }
  void SetOverwrite(bool overwrite) { overwrite_ = overwrite; }

  // --- Selection: anchor and cursor (the caret) ---
  Pos Anchor() const { return anchor_; }
  Pos Cursor() const { return cursor_; }
  Pos SelMin() const { return anchor_ < cursor_ ? anchor_ : cursor_; }
  Pos SelMax() const { return anchor_ < cursor_ ? cursor_ : anchor_; }
  std::string SelectedText() const { return text_.substr(SelMin(), SelMax() - SelMin()); }
  void SetSel(Pos anchor, Pos cursor);

  // --- Undo. Steps are kept up to a limit; an undone step can be redone until
  // the next edit. MLM_UNDO toggles: Undo, or Redo when the last action was an undo. ---
  bool CanUndo() const { return undoEnabled_ && !undo_.empty(); }
  bool CanRedo() const { return undoEnabled_ && !redo_.empty(); }
  MleUndoKind NextUndo() const { return CanUndo() ? undo_.back().kind : MleUndoKind::None; }
  bool LastWasUndo() const { return lastWasUndo_; }
  bool Undo();
  bool Redo();
  void ResetUndo();                    // MLM_RESETUNDO
  void SetUndoEnabled(bool enabled);   // off with MLS_DISABLEUNDO

  // --- Import and export (MLM_SETIMPORTEXPORT, MLM_FORMAT, MLM_IMPORT, MLM_EXPORT) ---
  MleFormat Format() const { return format_; }
  void SetFormat(MleFormat format) { format_ = format; }
  // Inserts data in the current format at `at`; `at` moves past what was
  // inserted. Answers the bytes of data taken (fewer when the limit cut it). A
  // CR ending one import and an LF starting the next at the same place make one
  // line end, so text can be imported in pieces.
  size_t Import(Pos& at, std::string_view data, bool* overflow = nullptr);
  // Copies up to `count` positions from `from` into buf in the current format,
  // never splitting a character or a CR LF; `from` moves on and `count` goes down
  // by the positions taken, so a large text is exported in pieces. Answers the
  // bytes written; a buffer of 4 bytes or more always takes the next character.
  size_t Export(Pos& from, size_t& count, char* buf, size_t size) const;
  // Conversions between the text as held and a format (the clipboard is CfText).
  static std::string FromFormat(std::string_view data, MleFormat format);
  static std::string ToFormat(std::string_view text, MleFormat format);

  // --- Layout ---
  void SetMeasure(Measure measure);
  // Word wrap to a width (MLS_WORDWRAP, MLM_SETWRAP); without it lines are paragraphs.
  void SetWrap(bool wrap, int width);
  bool Wrap() const { return wrap_; }
  int WrapWidth() const { return width_; }
  // A tab advances to the next multiple of this width (0: eight blanks).
  void SetTabStop(int width);
  int TabStop() const;

  size_t LineCount() const { return lines_.size(); }
  Pos LineStart(size_t line) const { return lines_[line].start; }
  // Where the line's characters end: before its LF, or where the next line starts.
  Pos LineEnd(size_t line) const;
  int LineWidth(size_t line) const { return lines_[line].width; }
  int MaxLineWidth() const;
  // The line holding position p (a wrap position belongs to the lower line).
  size_t LineOf(Pos p) const;
  size_t CursorLine() const;
  int XOf(Pos p, size_t line) const;
  // The position nearest to x on the line, and whether it is that line's wrap
  // end (so the caret stays on it).
  Pos PosAt(size_t line, int x, bool* atWrapEnd = nullptr) const;
  // Calls fn(const MleCell&) for each character of the line.
  template <typename F>
  void ForEachCell(size_t line, F&& fn) const;

  // --- Caret movement; extend keeps the anchor (Shift). Page moves go `page`
  // lines and scroll the first visible line with them. ---
  void Move(MleMove move, bool extend = false, size_t page = 1);
  // The caret to the position nearest x on a line, as a mouse click or drag
  // puts it; right of a wrapped line it stays at that line's end.
  void PlaceAt(size_t line, int x, bool extend = false);
  Pos WordLeftOf(Pos p) const;
  Pos WordRightOf(Pos p) const;

  // --- The first visible line (MLM_QUERYFIRSTCHAR, MLM_SETFIRSTCHAR) ---
  Pos FirstChar() const { return firstChar_; }
  size_t FirstLine() const { return LineOf(firstChar_); }
  void SetFirstChar(Pos p);
  void SetFirstLine(size_t line);
  // Scrolls as little as needed to show the caret's line among `visible` lines.
  void ScrollToCursor(size_t visible);

 private:
  struct Line {
    uint32_t start;
    int32_t width;
  };
  struct Step {
    MleUndoKind kind;
    Pos at;
    std::string removed, inserted;
    Pos anchorBefore, cursorBefore, anchorAfter, cursorAfter;
  };
  struct Wrapped {
    Pos next;    // where the following line starts
    int width;
    bool last;   // the line ends the text
  };

  int Advance(char32_t shown, int x) const;
  static char32_t Shown(const mleutf8::Char& c);
  Wrapped WrapLine(Pos start) const;
  void LayoutAll();
  void Relayout(Pos start, Pos oldEnd, Pos newEnd);
  void ApplyRaw(Pos start, Pos end, std::string_view text);
  MleEdit Edit(Pos start, Pos end, std::string_view text, MleUndoKind kind, bool caretAfter);
  void Record(Step step);
  void EndTypingAtLineEnd(const Step& step);
  void SealTyping() { typingOpen_ = false; }
  void PlaceCursor(Pos p, bool extend, bool upstream);
  void MoveVertical(long lines, bool extend);

  std::string text_;
  std::vector<Line> lines_;
  Pos anchor_ = 0, cursor_ = 0;
  bool upstream_ = false;   // the caret sits at the end of the upper line of a wrap
  int goalX_ = -1;          // x kept by up/down moves; -1 when the next one takes it afresh
  Pos firstChar_ = 0;
  size_t limit_ = kNoLimit;
  bool changed_ = false, readOnly_ = false, overwrite_ = false;
  MleFormat format_ = MleFormat::CfText;
  Pos crAt_ = SIZE_MAX;     // just after an imported CR that ended an import

  std::vector<Step> undo_, redo_;
  bool undoEnabled_ = true, typingOpen_ = false, lastWasUndo_ = false;

  Measure measure_;
  mutable std::array<int, 128> ascii_{};
  mutable std::unordered_map<char32_t, int> widths_;
  bool wrap_ = false;
  int width_ = 0;
  int tabStop_ = 0;
};

template <typename F>
void MleDoc::ForEachCell(size_t line, F&& fn) const {
  Pos end = LineEnd(line);
  int x = 0;
  for (Pos p = lines_[line].start; p < end;) {
    mleutf8::Char c = mleutf8::Decode(text_, p);
    char32_t shown = Shown(c);
    int w = Advance(shown, x);
    fn(MleCell{p, c.len, shown, x, w});
    x += w;
    p += c.len;
  }
}

}  // namespace os2::ctl
