// The editor document: edits, the selection across them, the text limit and undo.
#include "os2/ctl/mledoc.h"

#include <algorithm>
#include <utility>

namespace os2::ctl {

namespace {

// Undo keeps this many steps, and drops the oldest beyond this many bytes of
// text (a few large pastes must not hold on to unbounded memory).
constexpr size_t kUndoSteps = 256;
// 32u << 20 is 33,554,432 bytes, counted over the removed and the inserted text of the steps
// together.
constexpr size_t kUndoBytes = 32u << 20;

}  // namespace

MleDoc::MleDoc() {
  // Matches a document without a measure, where every character is 1 wide.
  ascii_.fill(1);
  LayoutAll();
}

size_t MleDoc::FormatLength(Pos start, size_t count) const {
  start = Snap(start);
  // Comparing count with what is left avoids overflow in start + count. In a CR LF format each LF
  // then counts twice, so "a\nb" gives 4.
  Pos end = count >= text_.size() - start ? text_.size() : Snap(start + count);
  size_t n = end - start;
  if (format_ != MleFormat::NoTrans) n += static_cast<size_t>(std::count(text_.begin() + start, text_.begin() + end, '\n'));
  return n;
}

bool MleDoc::SetTextLimit(size_t limit) {
  limit_ = limit;
  return text_.size() <= limit;
}

void MleDoc::SetSel(Pos anchor, Pos cursor) {
  anchor_ = Snap(anchor);
  cursor_ = Snap(cursor);
  upstream_ = false;
  goalX_ = -1;
  // Once the selection has been set, the next key starts an undo step of its own.
  SealTyping();
}

MleEdit MleDoc::Replace(Pos start, Pos end, std::string_view text, MleUndoKind kind) {
  return Edit(start, end, text, kind, false);
}

MleEdit MleDoc::Delete(Pos start, size_t count) {
  // Snapped first, so start cannot lie past the text and the subtraction below cannot wrap around.
  start = Snap(start);
  return Edit(start, count >= text_.size() - start ? text_.size() : start + count, {}, MleUndoKind::Delete, false);
}

MleEdit MleDoc::ReplaceSelection(std::string_view text, MleUndoKind kind) {
  return Edit(SelMin(), SelMax(), text, kind, true);
}

MleEdit MleDoc::Type(std::string_view text) {
  if (readOnly_) return {};
  if (anchor_ != cursor_) return Edit(SelMin(), SelMax(), text, MleUndoKind::Typing, true);
  // In insert mode the range is empty; overwrite mode widens it to the next character, except at a
  // line end or the end of the text.
  Pos end = cursor_;
  if (overwrite_ && cursor_ < text_.size() && text_[cursor_] != '\n') end = mleutf8::Next(text_, cursor_);
  return Edit(cursor_, end, text, MleUndoKind::Typing, true);
}

MleEdit MleDoc::Backspace() {
  if (readOnly_) return {};
  if (anchor_ != cursor_) return Edit(SelMin(), SelMax(), {}, MleUndoKind::Delete, true);
  if (cursor_ == 0) return {};
  return Edit(mleutf8::Prev(text_, cursor_), cursor_, {}, MleUndoKind::Delete, true);
}

MleEdit MleDoc::DeleteForward() {
  if (readOnly_) return {};
  if (anchor_ != cursor_) return Edit(SelMin(), SelMax(), {}, MleUndoKind::Delete, true);
  if (cursor_ >= text_.size()) return {};
  return Edit(cursor_, mleutf8::Next(text_, cursor_), {}, MleUndoKind::Delete, true);
}

MleEdit MleDoc::Edit(Pos start, Pos end, std::string_view text, MleUndoKind kind, bool caretAfter) {
  start = Snap(start);
  end = Snap(end);
  if (end < start) std::swap(start, end);
  MleEdit result;
  // With a cap of 10 and 10 bytes held, replacing 3 of them keeps 7, so at most 3 new bytes fit.
  size_t kept = text_.size() - (end - start);
  size_t cap = std::min(limit_, kMaxText);
  std::string_view ins = text;
  if (kept + ins.size() > cap) {
    result.overflow = true;
    // Cut where a character of the new text ends; a cut that leaves nothing
    // refuses the whole edit, so typing over a selection at the limit loses nothing.
    ins = ins.substr(0, mleutf8::Floor(ins, cap > kept ? cap - kept : 0));
    if (ins.empty() && !text.empty()) return result;
  }
  // Nothing to do: the redo steps, the changed flag and any open typing step stay as they were.
  if (start == end && ins.empty()) return result;

  // Built before ApplyRaw, while the old text and selection are still there to copy.
  Step step{kind, start, text_.substr(start, end - start), std::string(ins), anchor_, cursor_, 0, 0};
  // Any edit in between parts an imported CR from an LF that starts the next import.
  crAt_ = SIZE_MAX;
  ApplyRaw(start, end, ins);
  if (caretAfter) anchor_ = cursor_ = Snap(start + ins.size());
  step.anchorAfter = anchor_;
  step.cursorAfter = cursor_;
  Record(std::move(step));
  // Redo steps hold positions in the text as it was before this edit, so they no longer apply.
  redo_.clear();
  lastWasUndo_ = false;
  changed_ = true;
  goalX_ = -1;
  result.changed = true;
  result.inserted = ins.size();
  return result;
}

void MleDoc::ApplyRaw(Pos start, Pos end, std::string_view text) {
  text_.replace(start, end - start, text);
  Pos newEnd = start + text.size();
  // Replacing [2, 5) with one byte makes newEnd 3: position 2 stays, 4 falls back to 2, and 7
  // becomes 7 - 5 + 3 = 5.
  auto follow = [&](Pos& p) {
    if (p <= start) return;
    p = p >= end ? p - end + newEnd : start;
  };
  follow(anchor_);
  follow(cursor_);
  follow(firstChar_);
  upstream_ = false;
  Relayout(start, end, newEnd);
  // Bytes on either side of the edit may now form one character.
  anchor_ = Snap(anchor_);
  cursor_ = Snap(cursor_);
}

// Typing is undone a line at a time: a typed line end closes its step.
void MleDoc::EndTypingAtLineEnd(const Step& step) {
  if (step.kind == MleUndoKind::Typing && !step.inserted.empty() && step.inserted.back() == '\n') SealTyping();
}

void MleDoc::Record(Step step) {
  // Read before the next line overwrites it: merging depends on whether the previous edit left its
  // step open.
  bool open = typingOpen_;
  typingOpen_ = step.kind == MleUndoKind::Typing || step.kind == MleUndoKind::Delete;
  if (!undoEnabled_) return;
  if (open && !undo_.empty()) {
    Step& prev = undo_.back();
    bool merged = false;
    if (step.kind == MleUndoKind::Typing && prev.kind == MleUndoKind::Typing &&
        prev.at + prev.inserted.size() == step.at) {
      prev.inserted += step.inserted;
      prev.removed += step.removed;
      merged = true;
    } else if (step.kind == MleUndoKind::Delete && prev.kind == MleUndoKind::Delete && prev.inserted.empty()) {
      if (step.at + step.removed.size() == prev.at) {  // Backspace after Backspace
        // Backspacing twice after "abc" first removes "c" at 2, then "b" at 1. As 1 + 1 is 2, the
        // step becomes "bc" at 1.
        prev.removed.insert(0, step.removed);
        prev.at = step.at;
        merged = true;
      } else if (step.at == prev.at) {  // Delete after Delete
        prev.removed += step.removed;
        merged = true;
      }
    }
    if (merged) {
      // Only the selection after the edit moves on; the one before stays that of the first merged
      // edit, which is where Undo returns.
      prev.anchorAfter = step.anchorAfter;
      prev.cursorAfter = step.cursorAfter;
      EndTypingAtLineEnd(prev);
      return;
    }
  }
  EndTypingAtLineEnd(step);
  undo_.push_back(std::move(step));
  size_t bytes = 0;
  for (const Step& s : undo_) bytes += s.removed.size() + s.inserted.size();
  size_t drop = 0;
  // The newest step is kept even if it alone exceeds the byte limit, so the last edit can be
  // undone. Old steps are counted first and erased in one go.
  while (undo_.size() - drop > 1 && (undo_.size() - drop > kUndoSteps || bytes > kUndoBytes)) {
    bytes -= undo_[drop].removed.size() + undo_[drop].inserted.size();
    ++drop;
  }
  undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(drop));
}

bool MleDoc::Undo() {
  if (!CanUndo()) return false;
  Step s = std::move(undo_.back());
  undo_.pop_back();
  crAt_ = SIZE_MAX;
  // What was taken away comes back even past a limit set since: undo never loses text.
  ApplyRaw(s.at, s.at + s.inserted.size(), s.removed);
  // Set after ApplyRaw, which has just moved both ends along with the text.
  anchor_ = Snap(s.anchorBefore);
  cursor_ = Snap(s.cursorBefore);
  // The step goes over whole, because Redo needs its removed length and inserted text to replay
  // it.
  redo_.push_back(std::move(s));
  SealTyping();
  lastWasUndo_ = true;
  changed_ = true;
  goalX_ = -1;
  return true;
}

bool MleDoc::Redo() {
  if (!CanRedo()) return false;
  Step s = std::move(redo_.back());
  redo_.pop_back();
  crAt_ = SIZE_MAX;
  // The mirror of Undo: the range that held the removed text gets the inserted text again. Neither
  // goes through Edit, so no new step is recorded.
  ApplyRaw(s.at, s.at + s.removed.size(), s.inserted);
  anchor_ = Snap(s.anchorAfter);
  cursor_ = Snap(s.cursorAfter);
  undo_.push_back(std::move(s));
  SealTyping();
  lastWasUndo_ = false;
  changed_ = true;
  goalX_ = -1;
  return true;
}

void MleDoc::ResetUndo() {
  undo_.clear();
  redo_.clear();
  SealTyping();
  lastWasUndo_ = false;
}

void MleDoc::SetUndoEnabled(bool enabled) {
  undoEnabled_ = enabled;
  // Steps kept from before would no longer fit the text after edits made without recording.
  if (!enabled) ResetUndo();
}

}  // namespace os2::ctl
