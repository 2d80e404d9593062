// The entry field's editing rules, apart from any window.
#include "os2/ctl/entryfield.h"
#include "os2/ctl/mleutf8.h"

#include <algorithm>

namespace os2::ctl {
namespace {

namespace u8 = mleutf8;

// Letters, digits and every character beyond ASCII make words; blanks and ASCII
// signs part them.
bool IsWordChar(std::string_view t, size_t p) {
  const u8::Char c = u8::Decode(t, p);
  if (c.cp >= 0x80) return true;
  return (c.cp >= '0' && c.cp <= '9') || (c.cp >= 'a' && c.cp <= 'z') || (c.cp >= 'A' && c.cp <= 'Z') || c.cp == '_';
}

bool IsBlank(std::string_view t, size_t p) { return t[p] == ' ' || t[p] == '\t'; }

// The longest prefix of s of at most n bytes that ends on a character boundary.
std::string_view CutAt(std::string_view s, size_t n) {
  if (n >= s.size()) return s;
  return s.substr(0, u8::Floor(s, n));
}

}  // namespace

size_t EfText::Snap(size_t pos) const { return u8::Floor(text_, std::min(pos, text_.size())); }

void EfText::SetText(std::string text) {
  text_ = std::move(text);
  caret_ = anchor_ = 0;
}

void EfText::SetSel(size_t anchor, size_t caret) {
  anchor_ = Snap(anchor);
  caret_ = Snap(caret);
}

size_t EfText::WordLeft(size_t p) const {
  while (p > 0 && !IsWordChar(text_, u8::Prev(text_, p))) p = u8::Prev(text_, p);
  while (p > 0 && IsWordChar(text_, u8::Prev(text_, p))) p = u8::Prev(text_, p);
  return p;
}

size_t EfText::WordRight(size_t p) const {
  const size_t n = text_.size();
  while (p < n && IsWordChar(text_, p)) p = u8::Next(text_, p);
  while (p < n && !IsWordChar(text_, p)) p = u8::Next(text_, p);
  return p;
}

void EfText::MoveCaret(Move how, bool extend) {
  size_t p = caret_;
  switch (how) {
    case Move::kLeft:
      // Without Shift an arrow first collapses the selection to its side.
      p = !extend && HasSelection() ? SelMin() : u8::Prev(text_, caret_);
      break;
    case Move::kRight:
      p = !extend && HasSelection() ? SelMax() : u8::Next(text_, caret_);
      break;
    case Move::kWordLeft:
      p = WordLeft(caret_);
      break;
    case Move::kWordRight:
      p = WordRight(caret_);
      break;
    case Move::kHome:
      p = 0;
      break;
    case Move::kEnd:
      p = text_.size();
      break;
  }
  caret_ = p;
  if (!extend) anchor_ = p;
}

void EfText::SelectWordAt(size_t pos) {
  pos = Snap(pos);
  const size_t n = text_.size();
  if (n == 0) return SetSel(0, 0);
  if (pos == n) pos = u8::Prev(text_, n);
  auto same = [&](size_t p) {
    return IsWordChar(text_, p) == IsWordChar(text_, pos) && IsBlank(text_, p) == IsBlank(text_, pos);
  };
  size_t a = pos, b = u8::Next(text_, pos);
  while (a > 0 && same(u8::Prev(text_, a))) a = u8::Prev(text_, a);
  while (b < n && same(b)) b = u8::Next(text_, b);
  SetSel(a, b);
}

size_t EfText::Room() const {
  const size_t kept = text_.size() - (SelMax() - SelMin());
  const size_t ceiling = std::max(limit_, text_.size());
  return ceiling - kept;
}

EfText::Edit EfText::Replace(std::string_view s) {
  const size_t lo = SelMin(), hi = SelMax();
  if (s.empty() && lo == hi) return {};
  text_.replace(lo, hi - lo, s);
  // Bytes that are not valid UTF-8 can join their new neighbours into one
  // character; the caret never stays inside it.
  caret_ = anchor_ = Snap(lo + s.size());
  return {true, false};
}

EfText::Edit EfText::Type(std::string_view s, bool overtype) {
  if (s.empty()) return {};
  if (overtype && !HasSelection()) {
    // Overtyping takes as many whole characters after the caret as s brings.
    size_t end = caret_, brought = 0;
    for (size_t p = 0; p < s.size(); p = u8::Next(s, p)) ++brought;
    for (; brought > 0 && end < text_.size(); --brought) end = u8::Next(text_, end);
    anchor_ = end;
  }
  if (s.size() > Room()) {
    if (overtype) anchor_ = caret_;
    return {false, true};
  }
  return Replace(s);
}

EfText::Edit EfText::Paste(std::string_view s) {
  // One line only, and no control characters: the field cannot show them.
  std::string line;
  for (char c : s) {
    if (c == '\r' || c == '\n') break;
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;
    line += c;
  }
  std::string_view fits = CutAt(line, Room());
  Edit e = Replace(fits);
  e.overflow = fits.size() < line.size();
  return e;
}

EfText::Edit EfText::ClearSelection() { return Replace({}); }

EfText::Edit EfText::Backspace(bool word) {
  if (!HasSelection()) anchor_ = caret_, caret_ = word ? WordLeft(caret_) : u8::Prev(text_, caret_);
  return Replace({});
}

EfText::Edit EfText::Delete(bool toEnd) {
  if (!HasSelection()) anchor_ = toEnd ? text_.size() : u8::Next(text_, caret_);
  return Replace({});
}

}  // namespace os2::ctl
