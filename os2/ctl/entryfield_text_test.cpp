// The entry field's editing rules without a window: keys to text and
// selection, the limit, and characters of several bytes kept whole.
#include "os2/ctl/entryfield.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
using os2::ctl::EfText;
using Move = EfText::Move;

// One editing step: the field starts with text and a selection, act runs once, and the text and
// selection it leaves are compared with the wanted ones.
struct Row {
  const char* what;
  const char* text;
  // Byte offsets, not character counts. They go through SetSel, so a row may name a place inside a
  // character or past the end: 4 inside é becomes 3, and 99 on "ab" becomes 2.
  size_t anchor, caret;
  // Returns nothing, so the Edit that Type, Paste and the others give back is dropped here; the
  // limit test below checks it.
  std::function<void(EfText&)> act;
  const char* wantText;
  // The ends in rising order, so a row can't tell which of them is the caret: shift+home from 2
  // leaves anchor 2 and caret 0, wanted as 0 and 2. Equal values mean a bare caret.
  size_t wantMin, wantMax;
};

TEST(EfText, EditingTable) {
  // The blanks are at 5 and 8, "au" starts at 6, "lait" at 9, and the end is 13. A hex escape
  // swallows every hex digit after it, so a letter from a to f placed right behind é would need a
  // split literal.
  const char* e = "caf\xC3\xA9 au lait";  // "café au lait": é is two bytes (3..5)
  // In the joining row the caret would land at 1 + 1 = 2, between the two bytes that now form é,
  // so Snap takes it back to 1.
  Row rows[] = {
      {"type inserts at the caret", "ab", 1, 1, [](EfText& t) { t.Type("x", false); }, "axb", 2, 2},
      {"type replaces the selection", "abcd", 1, 3, [](EfText& t) { t.Type("x", false); }, "axd", 2, 2},
      {"overtype replaces the next character", "abc", 1, 1, [](EfText& t) { t.Type("x", true); }, "axc", 2, 2},
      {"overtype at the end appends", "ab", 2, 2, [](EfText& t) { t.Type("x", true); }, "abx", 3, 3},
      {"overtype over a two-byte character", e, 3, 3, [](EfText& t) { t.Type("e", true); }, "cafe au lait", 4, 4},
      {"backspace takes a whole character", e, 5, 5, [](EfText& t) { t.Backspace(); }, "caf au lait", 3, 3},
      {"delete takes a whole character", e, 3, 3, [](EfText& t) { t.Delete(); }, "caf au lait", 3, 3},
      {"backspace at the start does nothing", "ab", 0, 0, [](EfText& t) { t.Backspace(); }, "ab", 0, 0},
      {"delete with a selection", "abcd", 3, 1, [](EfText& t) { t.Delete(); }, "ad", 1, 1},
      {"ctrl+delete to the end", "abcd", 1, 1, [](EfText& t) { t.Delete(true); }, "a", 1, 1},
      {"ctrl+backspace a word", "one two", 7, 7, [](EfText& t) { t.Backspace(true); }, "one ", 4, 4},
      {"right steps over é", e, 3, 3, [](EfText& t) { t.MoveCaret(Move::kRight, false); }, e, 5, 5},
      {"left steps over é", e, 5, 5, [](EfText& t) { t.MoveCaret(Move::kLeft, false); }, e, 3, 3},
      {"shift+right extends", "abc", 1, 1, [](EfText& t) { t.MoveCaret(Move::kRight, true); }, "abc", 1, 2},
      {"shift+end", "abc", 1, 1, [](EfText& t) { t.MoveCaret(Move::kEnd, true); }, "abc", 1, 3},
      {"shift+home", "abc", 2, 2, [](EfText& t) { t.MoveCaret(Move::kHome, true); }, "abc", 0, 2},
      {"left collapses a selection", "abcd", 1, 3, [](EfText& t) { t.MoveCaret(Move::kLeft, false); }, "abcd", 1, 1},
      {"ctrl+right to the next word", e, 0, 0, [](EfText& t) { t.MoveCaret(Move::kWordRight, false); }, e, 6, 6},
      {"ctrl+left to the word's start", e, 9, 9, [](EfText& t) { t.MoveCaret(Move::kWordLeft, false); }, e, 6, 6},
      {"ctrl+shift+left", e, 12, 12, [](EfText& t) { t.MoveCaret(Move::kWordLeft, true); }, e, 9, 12},
      {"word at a click", e, 0, 0, [](EfText& t) { t.SelectWordAt(4); }, e, 0, 5},
      {"blanks at a click", "a   b", 0, 0, [](EfText& t) { t.SelectWordAt(2); }, "a   b", 1, 4},
      {"setsel inside é snaps back", e, 4, 4, [](EfText&) {}, e, 3, 3},
      {"setsel beyond the end clamps", "ab", 0, 99, [](EfText&) {}, "ab", 0, 2},
      {"bytes that join into one character keep the caret out of it", "a\xA9", 1, 1,
       [](EfText& t) { t.Paste("\xC3"); }, "a\xC3\xA9", 1, 1},
      {"paste takes the first line", "ab", 1, 1, [](EfText& t) { t.Paste("x\ty\r\nz"); }, "axyb", 3, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EfText t;
    // More than any row's text can reach, so no Type or Paste here is refused or cut.
    t.SetLimit(100);
    t.SetText(r.text);
    // Must follow SetText, which puts both ends back to 0; SetSel also clamps against the text
    // then present.
    t.SetSel(r.anchor, r.caret);
    r.act(t);
    EXPECT_EQ(t.Text(), r.wantText);
    EXPECT_EQ(t.SelMin(), r.wantMin);
    EXPECT_EQ(t.SelMax(), r.wantMax);
  }
}

// Room is the larger of limit and text size, less the bytes outside the selection. With "abcdef"
// and limit 4, one selected byte gives 6 - 5 = 1, so "x" fits; with no selection it is 6 - 6 = 0.
TEST(EfText, TheLimitRestrainsTheUserOnly) {
  struct LimitRow {
    const char* what;
    const char* text;
    size_t limit, anchor, caret;
    std::function<EfText::Edit(EfText&)> act;
    const char* want;
    // Set both when typing is refused whole and when a paste is shortened, so a paste can change
    // the text and overflow at once. With room for 3 bytes, "c" and a three-byte character are cut
    // back to "c".
    bool overflow;
  } rows[] = {
      {"typing up to the limit", "abc", 4, 3, 3, [](EfText& t) { return t.Type("d", false); }, "abcd", false},
      {"typing past it is refused", "abcd", 4, 4, 4, [](EfText& t) { return t.Type("e", false); }, "abcd", true},
      {"a two-byte character needs two bytes", "abc", 4, 3, 3,
       [](EfText& t) { return t.Type("\xC3\xA9", false); }, "abc", true},
      {"typing over a selection fits", "abcd", 4, 1, 3, [](EfText& t) { return t.Type("x", false); }, "axd", false},
      {"overtype at the limit still works", "abcd", 4, 0, 0, [](EfText& t) { return t.Type("x", true); }, "xbcd",
       false},
      {"a paste is cut to what fits", "ab", 5, 2, 2, [](EfText& t) { return t.Paste("cdefg"); }, "abcde", true},
      {"never inside a character", "ab", 5, 2, 2, [](EfText& t) { return t.Paste("c\xE2\x82\xAC"); }, "abc", true},
      {"a paste over a selection", "abcde", 5, 0, 5, [](EfText& t) { return t.Paste("vwxyz!"); }, "vwxyz", true},
      // The program's text beyond the limit stays; the user may not lengthen it.
      {"over the limit: typing refused", "abcdef", 4, 6, 6, [](EfText& t) { return t.Type("g", false); }, "abcdef",
       true},
      {"over the limit: deleting works", "abcdef", 4, 6, 6, [](EfText& t) { return t.Backspace(); }, "abcde", false},
      {"over the limit: replacing one by one", "abcdef", 4, 0, 1, [](EfText& t) { return t.Type("x", false); },
       "xbcdef", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    EfText t;
    t.SetText(r.text);
    // Set after the text, so that the last rows put the limit below a text already in the field.
    t.SetLimit(r.limit);
    t.SetSel(r.anchor, r.caret);
    EfText::Edit e = r.act(t);
    EXPECT_EQ(t.Text(), r.want);
    EXPECT_EQ(e.overflow, r.overflow);
    // Replace reports a change whenever it removes or inserts bytes, even if the result reads the
    // same. A row that types "a" over a selected "a" would therefore fail here.
    EXPECT_EQ(e.changed, t.Text() != r.text);
  }
}

TEST(EfText, ProgramTextIsKeptWhole) {
  EfText t;
  const std::string longText(40, 'x');
  // SetText assigns without consulting the limit; only Type and Paste ask Room.
  t.SetText(longText);
  EXPECT_EQ(t.Limit(), os2::ctl::kEntryFieldDefaultLimit);
  EXPECT_EQ(t.Text(), longText);
}

}  // namespace
