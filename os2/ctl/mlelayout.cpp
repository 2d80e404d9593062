// The editor document's lines: wrapping, re-wrapping after edits, mapping between
// positions and (line, x), caret movement and the first visible line.
#include "os2/ctl/mledoc.h"

#include <algorithm>

namespace os2::ctl {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Control characters and invalid bytes show as the replacement character. A tab is kept as it is,
// because Advance works out its width from where it stands.
char32_t MleDoc::Shown(const mleutf8::Char& c) {
  if (!c.valid) return mleutf8::kReplacement;
  if (c.cp == '\t') return c.cp;
  if (c.cp < 0x20 || (c.cp >= 0x7F && c.cp < 0xA0)) return mleutf8::kReplacement;
  return c.cp;
}

// The default is eight blanks wide. The result is at least 1, so Advance can divide by it.
int MleDoc::TabStop() const {
  if (tabStop_ > 0) return tabStop_;
  return 8 * std::max(1, ascii_[' ']);
}

int MleDoc::Advance(char32_t shown, int x) const {
  if (shown == '\t') {
    int t = TabStop();
    // A tab reaches to the next stop: with stops every 64, x 70 gives 58 and x 64 gives a full 64.
    // It is never 0 wide.
    return t - x % t;
  }
  if (shown < 128) return ascii_[shown];
  // Widths outside ASCII are measured at first use and kept in widths_ until SetMeasure replaces
  // the measure.
  auto it = widths_.find(shown);
  if (it != widths_.end()) return it->second;
  int w = measure_ ? std::max(0, measure_(shown)) : 1;
  widths_.emplace(shown, w);
  return w;
}

void MleDoc::SetMeasure(Measure measure) {
  measure_ = std::move(measure);
  // The kept widths belong to the old measure, so they and the ASCII table must be renewed before
  // LayoutAll wraps with them.
  widths_.clear();
  for (char32_t c = 0; c < 128; ++c) ascii_[c] = measure_ ? std::max(0, measure_(c)) : 1;
  LayoutAll();
}

void MleDoc::SetWrap(bool wrap, int width) {
  // Wrapping the whole text is costly, so a call that changes nothing stops here.
  if (wrap == wrap_ && width == width_) return;
  wrap_ = wrap;
  width_ = width;
  LayoutAll();
}

void MleDoc::SetTabStop(int width) {
  tabStop_ = std::max(0, width);
  LayoutAll();
}

// Finds where the line starting at start ends and the next begins. A line takes at least one
// character even if that is wider than width_; otherwise LayoutAll would never get on.
MleDoc::Wrapped MleDoc::WrapLine(Pos start) const {
  const size_t n = text_.size();
  Pos p = start, brk = 0;
  int x = 0, brkWidth = 0;
  while (p < n) {
    unsigned char b = static_cast<unsigned char>(text_[p]);
    // The break belongs to this line but adds no width. last stays false, so a text that ends in a
    // line break gets an empty line after it.
    if (b == '\n') return {p + 1, x, false};
    size_t len = 1;
    int w;
    if (b >= 0x20 && b < 0x7F) {
      w = ascii_[b];
    } else {
      mleutf8::Char c = mleutf8::Decode(text_, p);
      len = c.len;
      w = Advance(Shown(c), x);
    }
    bool blank = Blank(static_cast<char>(b));
    // Blanks hang past the width; anything else that does not fit starts the
    // next line, taking its word along when the line has a break before it.
    if (wrap_ && !blank && p > start && x + w > width_) {
      // With a width of 8 and characters 1 wide, "hello world" overflows at the 'r'. The last
      // break is 6, so the line is "hello " and "world" moves down whole. A word with no break
      // before it is cut at p instead.
      if (brk > start) return {brk, brkWidth, false};
      return {p, x, false};
    }
    x += w;
    p += len;
    if (blank) brk = p, brkWidth = x;
  }
  return {n, x, true};
}

// Even an empty text yields one line, and the first starts at 0. LineOf and the clamps to
// lines_.size() - 1 depend on both.
void MleDoc::LayoutAll() {
  lines_.clear();
  for (Pos p = 0;;) {
    Wrapped w = WrapLine(p);
    lines_.push_back({static_cast<uint32_t>(p), w.width});
    if (w.last) break;
    p = w.next;
  }
  upstream_ = false;
  // The line that holds the old first character becomes the first visible one, so the view stays
  // at the same text when the wrapping changes.
  firstChar_ = lines_[LineOf(firstChar_)].start;
}

// Re-wraps after [start, oldEnd) became [start, newEnd). Lines change from the
// line before the edit (a shorter word can move up) until a line starts where an
// old line started, behind the edit: from there on the text and so its wrapping
// is the old one, moved by the length difference.
void MleDoc::Relayout(Pos start, Pos oldEnd, Pos newEnd) {
  // A character may have formed across the edit's start, up to three bytes back.
  size_t a = LineOf(start >= 4 ? start - 4 : 0);
  if (a > 0) --a;
  std::vector<Line> fresh;
  size_t j = a + 1;
  for (Pos p = lines_[a].start;;) {
    Wrapped w = WrapLine(p);
    fresh.push_back({static_cast<uint32_t>(p), w.width});
    if (w.last) {
      j = lines_.size();
      break;
    }
    p = w.next;
    if (p >= newEnd + 4) {
      // Gives the same place in the old text. After 3 bytes were inserted at 10, oldEnd is 10 and
      // newEnd 13, so a new line start at 40 was 37 before. p is past newEnd here, so the
      // subtraction cannot wrap.
      Pos old = p - newEnd + oldEnd;
      while (j < lines_.size() && lines_[j].start < old) ++j;
      if (j < lines_.size() && lines_[j].start == old) break;
    }
  }
  for (size_t k = j; k < lines_.size(); ++k)
    lines_[k].start = static_cast<uint32_t>(lines_[k].start - oldEnd + newEnd);
  auto first = lines_.begin() + static_cast<std::ptrdiff_t>(a);
  size_t replaced = j - a;
  // When the number of lines is unchanged, as with most typed characters, they are overwritten in
  // place and the rest of the vector need not shift.
  if (fresh.size() == replaced) {
    std::copy(fresh.begin(), fresh.end(), first);
  } else {
    first = lines_.erase(first, first + static_cast<std::ptrdiff_t>(replaced));
    lines_.insert(first, fresh.begin(), fresh.end());
  }
  firstChar_ = lines_[LineOf(firstChar_)].start;
}

MleDoc::Pos MleDoc::LineEnd(size_t line) const {
  if (line + 1 >= lines_.size()) return text_.size();
  Pos next = lines_[line + 1].start;
  return text_[next - 1] == '\n' ? next - 1 : next;
}

int MleDoc::MaxLineWidth() const {
  int w = 0;
  for (const Line& l : lines_) w = std::max(w, static_cast<int>(l.width));
  return w;
}

// The first line starts at 0, so the search never returns the beginning and the subtraction holds.
// A position at a wrap counts to the later line.
size_t MleDoc::LineOf(Pos p) const {
  auto it = std::upper_bound(lines_.begin(), lines_.end(), p, [](Pos v, const Line& l) { return v < l.start; });
  return static_cast<size_t>(it - lines_.begin()) - 1;
}

// A position at a wrap has two places on screen, the end of one line and the start of the next;
// upstream_ chooses the earlier.
size_t MleDoc::CursorLine() const {
  size_t i = LineOf(cursor_);
  if (upstream_ && i > 0 && lines_[i].start == cursor_ && text_[cursor_ - 1] != '\n') return i - 1;
  return i;
}

int MleDoc::XOf(Pos p, size_t line) const {
  int x = 0;
  ForEachCell(line, [&](const MleCell& c) {
    if (c.pos < p) x = c.x + c.width;
  });
  return x;
}

MleDoc::Pos MleDoc::PosAt(size_t line, int x, bool* atWrapEnd) const {
  if (atWrapEnd) *atWrapEnd = false;
  Pos end = LineEnd(line);
  Pos found = end;
  bool done = false;
  ForEachCell(line, [&](const MleCell& c) {
    // The nearer edge of a cell wins. A cell at x 10, 8 wide, takes x up to 13 as before it; from
    // 14 on the position after it is found.
    if (!done && x < c.x + (c.width + 1) / 2) found = c.pos, done = true;
  });
  // Only at a wrap does the next line start where this one ends; after a line break it starts one
  // further on.
  if (!done && atWrapEnd && line + 1 < lines_.size() && lines_[line + 1].start == end) *atWrapEnd = true;
  return found;
}

// Without extend the anchor follows and the selection is gone. goalX_ is left alone, since
// MoveVertical must keep it from one call to the next.
void MleDoc::PlaceCursor(Pos p, bool extend, bool upstream) {
  cursor_ = p;
  if (!extend) anchor_ = p;
  size_t i = LineOf(p);
  upstream_ = upstream && i > 0 && lines_[i].start == p && text_[p - 1] != '\n';
  SealTyping();
}

// Goes past the rest of the word and the blanks behind it: in "ab  cd" from 0 to 4. A line break
// is a stop of its own.
MleDoc::Pos MleDoc::WordRightOf(Pos p) const {
  const size_t n = text_.size();
  p = Snap(p);
  if (p >= n) return n;
  if (text_[p] == '\n') return p + 1;
  while (p < n && !Blank(text_[p]) && text_[p] != '\n') p = mleutf8::Next(text_, p);
  while (p < n && Blank(text_[p])) ++p;
  return p;
}

MleDoc::Pos MleDoc::WordLeftOf(Pos p) const {
  p = Snap(p);
  if (p == 0) return 0;
  if (text_[p - 1] == '\n') return p - 1;
  while (p > 0 && Blank(text_[p - 1])) --p;
  // Blanks at the start of a line lead to the line start, not on into the line above.
  if (p > 0 && text_[p - 1] == '\n') return p;
  while (p > 0 && !Blank(text_[p - 1]) && text_[p - 1] != '\n') p = mleutf8::Prev(text_, p);
  return p;
}

void MleDoc::MoveVertical(long lines, bool extend) {
  size_t line = CursorLine();
  // The x is taken once at the start of a run of vertical moves, so the caret returns to its
  // column after passing through shorter lines. A negative value means none is set.
  if (goalX_ < 0) goalX_ = XOf(cursor_, line);
  long last = static_cast<long>(lines_.size()) - 1;
  size_t target = static_cast<size_t>(std::clamp(static_cast<long>(line) + lines, 0L, last));
  if (target == line) {
    // At the first or last line the caret stays, but the call still drops the selection when
    // extend is false.
    PlaceCursor(cursor_, extend, upstream_);
    return;
  }
  bool wrapEnd = false;
  Pos p = PosAt(target, goalX_, &wrapEnd);
  PlaceCursor(p, extend, wrapEnd);
}

void MleDoc::Move(MleMove move, bool extend, size_t page) {
  bool vertical = move == MleMove::Up || move == MleMove::Down || move == MleMove::PageUp ||
                  move == MleMove::PageDown;
  if (!vertical) goalX_ = -1;
  long pageLines = static_cast<long>(std::max<size_t>(1, std::min<size_t>(page, lines_.size())));
  switch (move) {
    case MleMove::Left:
      // With a selection and no extend, Left goes to its start, not one character from the caret;
      // Right likewise goes to its end.
      PlaceCursor(anchor_ != cursor_ && !extend ? SelMin() : mleutf8::Prev(text_, cursor_), extend, false);
      break;
    case MleMove::Right:
      PlaceCursor(anchor_ != cursor_ && !extend ? SelMax() : mleutf8::Next(text_, cursor_), extend, false);
      break;
    case MleMove::WordLeft: PlaceCursor(WordLeftOf(cursor_), extend, false); break;
    case MleMove::WordRight: PlaceCursor(WordRightOf(cursor_), extend, false); break;
    case MleMove::LineStart: PlaceCursor(lines_[CursorLine()].start, extend, false); break;
    // Passing true keeps the caret at the end of a wrapped line; the same position would otherwise
    // show at the start of the next.
    case MleMove::LineEnd: PlaceCursor(LineEnd(CursorLine()), extend, true); break;
    case MleMove::Up: MoveVertical(-1, extend); break;
    case MleMove::Down: MoveVertical(1, extend); break;
    case MleMove::PageUp:
      SetFirstLine(FirstLine() >= static_cast<size_t>(pageLines) ? FirstLine() - pageLines : 0);
      MoveVertical(-pageLines, extend);
      break;
    case MleMove::PageDown: {
      // The last page is scrolled to as a full page, not past the end.
      size_t count = lines_.size(), step = static_cast<size_t>(pageLines);
      // With 100 lines and a page of 20, a first line of 70 goes to 80, not 90. The outer max
      // stops a view already further down from jumping back.
      SetFirstLine(std::max(FirstLine(), std::min(FirstLine() + step, count > step ? count - step : 0)));
      MoveVertical(pageLines, extend);
      break;
    }
    case MleMove::TextStart: PlaceCursor(0, extend, false); break;
    case MleMove::TextEnd: PlaceCursor(text_.size(), extend, false); break;
  }
}

void MleDoc::PlaceAt(size_t line, int x, bool extend) {
  goalX_ = -1;
  bool wrapEnd = false;
  line = std::min(line, lines_.size() - 1);
  Pos p = PosAt(line, x, &wrapEnd);
  PlaceCursor(p, extend, wrapEnd);
}

void MleDoc::SetFirstChar(Pos p) { firstChar_ = lines_[LineOf(Snap(p))].start; }

void MleDoc::SetFirstLine(size_t line) { firstChar_ = lines_[std::min(line, lines_.size() - 1)].start; }

void MleDoc::ScrollToCursor(size_t visible) {
  visible = std::max<size_t>(1, visible);
  size_t c = CursorLine(), f = FirstLine();
  if (c < f) SetFirstLine(c);
  else if (c >= f + visible) SetFirstLine(c - visible + 1);
}

}  // namespace os2::ctl
