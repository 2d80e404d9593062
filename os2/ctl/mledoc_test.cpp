// The editor document without a window: edits and the selection, undo, the text
// limit, import and export, wrapping and caret movement. Widths come from a
// fixed measure (every character 1 wide unless a test says otherwise).
#include "os2/ctl/mledoc.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace os2::ctl {
namespace {

std::vector<std::string> Lines(const MleDoc& d) {
  std::vector<std::string> out;
  // LineEnd lies before a line's LF, so the strings hold no line ends: "ab\n" gives "ab" and "".
  for (size_t i = 0; i < d.LineCount(); ++i) out.push_back(d.Text().substr(d.LineStart(i), d.LineEnd(i) - d.LineStart(i)));
  return out;
}

// Builds the starting point of most tests. The insertion itself would count as an undoable change,
// so the undo history and the changed flag are cleared after it; what a test then sees comes from
// its own edits. The selection goes last, once the text it refers to exists.
MleDoc WithText(std::string_view text, size_t anchor = 0, size_t cursor = 0) {
  MleDoc d;
  d.Replace(0, 0, text);
  d.ResetUndo();
  d.SetChanged(false);
  d.SetSel(anchor, cursor);
  return d;
}

// The lines a document of this text and wrap would have if laid out afresh.
void ExpectFreshLayout(const MleDoc& d) {
  // The fresh document keeps the default measure, so this suits just those documents that have not
  // called SetMeasure. A failed ASSERT leaves this helper but not the calling test.
  MleDoc fresh;
  fresh.SetWrap(d.Wrap(), d.WrapWidth());
  fresh.Replace(0, 0, d.Text());
  ASSERT_EQ(fresh.LineCount(), d.LineCount()) << "text: " << d.Text();
  for (size_t i = 0; i < d.LineCount(); ++i) {
    ASSERT_EQ(fresh.LineStart(i), d.LineStart(i)) << "line " << i;
    ASSERT_EQ(fresh.LineWidth(i), d.LineWidth(i)) << "line " << i;
  }
}

struct EditCase {
  const char* name;
  std::string text;
  // Byte offsets, in either order: an anchor above the cursor is a selection made backward.
  size_t anchor, cursor;
  std::function<MleEdit(MleDoc&)> op;
  std::string after;
  size_t anchorAfter, cursorAfter;
  bool changed;
};

TEST(MleDocEdit, EditsMoveTheSelectionWithTheText) {
  // Positions behind an edit shift by the change in length: replacing "a" with "xyz" adds 2, so a
  // selection of 3 to 5 becomes 5 to 7. Positions inside the replaced range fall to its start. In
  // the last two cases the new byte 0x82 joins its neighbours into one three-byte character, so
  // offset 3 is still a boundary while offset 2 is not and drops to 0.
  const EditCase cases[] = {
      {"typing inserts at the caret", "abcd", 2, 2, [](MleDoc& d) { return d.Type("x"); }, "abxcd", 3, 3, true},
      {"typing replaces a backward selection", "abcd", 3, 1, [](MleDoc& d) { return d.Type("X"); }, "aXd", 2, 2, true},
      {"backspace takes a whole character", "a\xC3\xA9" "b", 3, 3, [](MleDoc& d) { return d.Backspace(); }, "ab", 1, 1, true},
      {"delete takes one invalid byte", "a\xFF\xFE" "b", 1, 1, [](MleDoc& d) { return d.DeleteForward(); }, "a\xFE" "b", 1, 1, true},
      {"backspace at the start changes nothing", "ab", 0, 0, [](MleDoc& d) { return d.Backspace(); }, "ab", 0, 0, false},
      {"delete at the end changes nothing", "ab", 2, 2, [](MleDoc& d) { return d.DeleteForward(); }, "ab", 2, 2, false},
      {"an edit before the selection moves it", "abcdef", 3, 5, [](MleDoc& d) { return d.Replace(0, 1, "xyz"); }, "xyzbcdef", 5, 7, true},
      {"an edit over the selection collapses it to its start", "abcdef", 2, 4, [](MleDoc& d) { return d.Replace(1, 5, "Q"); }, "aQf", 1, 1, true},
      {"an insertion at the caret stays after it", "abc", 1, 1, [](MleDoc& d) { return d.Replace(1, 1, "zz"); }, "azzbc", 1, 1, true},
      {"delete counts from its start, stopping at the end", "abcdef", 6, 6, [](MleDoc& d) { return d.Delete(2, MleDoc::kNoLimit); }, "ab", 2, 2, true},
      {"insert replaces the selection, caret after", "abcdef", 1, 3, [](MleDoc& d) { return d.ReplaceSelection("12\n3"); }, "a12\n3def", 5, 5, true},
      {"a range inside one character takes nothing", "x\xE2\x82\xAC" "y", 0, 0, [](MleDoc& d) { return d.Replace(2, 3, ""); }, "x\xE2\x82\xAC" "y", 0, 0, false},
      {"bytes that meet across an edit become one character", "\xE2Z\xAC", 3, 3, [](MleDoc& d) { return d.Replace(1, 2, "\x82"); }, "\xE2\x82\xAC", 3, 3, true},
      {"a caret left inside a joined character moves to its start", "\xE2Z\xAC", 2, 2, [](MleDoc& d) { return d.Replace(1, 2, "\x82"); }, "\xE2\x82\xAC", 0, 0, true},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    MleDoc d = WithText(c.text, c.anchor, c.cursor);
    MleEdit r = c.op(d);
    EXPECT_EQ(d.Text(), c.after);
    EXPECT_EQ(d.Anchor(), c.anchorAfter);
    EXPECT_EQ(d.Cursor(), c.cursorAfter);
    // The returned edit and the document's own flag must agree; WithText cleared the flag, so it
    // reflects this one operation.
    EXPECT_EQ(r.changed, c.changed);
    EXPECT_EQ(d.Changed(), c.changed);
  }
}

TEST(MleDocEdit, SelectionIsClampedToCharacterBoundaries) {
  MleDoc d = WithText("a\xE2\x82\xAC" "b");
  // The euro sign takes bytes 1 to 3, so 3 is inside it and moves down to 1, while 99 is cut to
  // the length, 5.
  d.SetSel(3, 99);
  EXPECT_EQ(d.Anchor(), 1u);
  EXPECT_EQ(d.Cursor(), 5u);
  EXPECT_EQ(d.SelectedText(), "\xE2\x82\xAC" "b");
}

TEST(MleDocEdit, OverwriteReplacesTheNextCharacterButNotALineEnd) {
  MleDoc d = WithText("a\xC3\xA9\nz", 1, 1);
  d.SetOverwrite(true);
  d.Type("x");
  EXPECT_EQ(d.Text(), "ax\nz");
  // The caret now stands before the LF, so "y" is inserted rather than written over it; otherwise
  // typing would join the two lines.
  d.Type("y");
  EXPECT_EQ(d.Text(), "axy\nz");
  // Both typed characters form one step, so a single undo also restores the two-byte character
  // that "x" replaced.
  d.Undo();
  EXPECT_EQ(d.Text(), "a\xC3\xA9\nz");
}

TEST(MleDocEdit, ReadOnlyRefusesTheUsersEditsOnly) {
  MleDoc d = WithText("abc", 1, 1);
  d.SetReadOnly(true);
  EXPECT_FALSE(d.Type("x").changed);
  EXPECT_FALSE(d.Backspace().changed);
  EXPECT_FALSE(d.DeleteForward().changed);
  EXPECT_EQ(d.Text(), "abc");
  // Read-only stops the editing keys; Replace still works, which lets a program change the text of
  // a read-only document.
  EXPECT_TRUE(d.Replace(0, 0, ">").changed);
  EXPECT_EQ(d.Text(), ">abc");
}

// Each step runs on a fresh document, then one undo, then one redo.
struct UndoCase {
  const char* name;
  std::string text;
  size_t anchor, cursor;
  std::function<void(MleDoc&)> steps;
  std::string afterUndo;
  size_t anchorAfterUndo, cursorAfterUndo;
};

TEST(MleDocUndo, OneUndoTakesBackOneStep) {
  // Types one byte per call, as separate keys would arrive; one Type of the whole string could not
  // show that keys are merged into a step. It suits ASCII strings, since a longer character would
  // be split into its bytes.
  auto typeEach = [](MleDoc& d, std::string_view s) {
    for (char c : s) d.Type(std::string(1, c));
  };
  // What ends a step shows in the text left after one undo. In the second case "xy" gives "axyb"
  // with the caret at 3, Right moves it to 4, and "z" starts a new step, so undo stops at "axyb"
  // with the caret at 4. A typed line end still belongs to the step it closes: undo removes "cd"
  // but leaves "ab\n".
  const UndoCase cases[] = {
      {"typed characters are one step", "ab", 1, 1, [&](MleDoc& d) { typeEach(d, "xyz"); }, "ab", 1, 1},
      {"moving the caret starts a new step", "ab", 1, 1,
       [&](MleDoc& d) { typeEach(d, "xy"); d.Move(MleMove::Right); typeEach(d, "z"); }, "axyb", 4, 4},
      {"backspaces are one step", "abcdef", 5, 5,
       [](MleDoc& d) { d.Backspace(); d.Backspace(); d.Backspace(); }, "abcdef", 5, 5},
      {"deletes are one step", "abcdef", 1, 1,
       [](MleDoc& d) { d.DeleteForward(); d.DeleteForward(); }, "abcdef", 1, 1},
      {"typing after backspacing is a new step", "abc", 3, 3,
       [&](MleDoc& d) { d.Backspace(); typeEach(d, "X"); }, "ab", 2, 2},
      {"typing over a selection brings it back selected", "hello world", 6, 11,
       [&](MleDoc& d) { typeEach(d, "there"); }, "hello world", 6, 11},
      {"a typed line end closes the step", "", 0, 0,
       [&](MleDoc& d) { typeEach(d, "ab\ncd"); }, "ab\n", 3, 3},
      {"an insert is its own step after typing", "", 0, 0,
       [&](MleDoc& d) { typeEach(d, "ab"); d.ReplaceSelection("CD"); }, "ab", 2, 2},
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    MleDoc d = WithText(c.text, c.anchor, c.cursor);
    c.steps(d);
    // Kept before undoing, so that redo can be compared with the exact state the steps produced,
    // caret included.
    std::string done = d.Text();
    size_t doneCursor = d.Cursor();
    ASSERT_TRUE(d.Undo());
    EXPECT_EQ(d.Text(), c.afterUndo);
    EXPECT_EQ(d.Anchor(), c.anchorAfterUndo);
    EXPECT_EQ(d.Cursor(), c.cursorAfterUndo);
    EXPECT_TRUE(d.LastWasUndo());
    ASSERT_TRUE(d.Redo());
    EXPECT_EQ(d.Text(), done);
    EXPECT_EQ(d.Cursor(), doneCursor);
  }
}

TEST(MleDocUndo, UndoesBackToTheStartAndAnEditEndsRedo) {
  MleDoc d = WithText("base");
  d.Replace(4, 4, " one");
  d.Replace(0, 0, "two ");
  d.Replace(0, 4, "");
  // Undo returns false once nothing is left, which ends the loop after the three edits.
  while (d.Undo()) {
  }
  EXPECT_EQ(d.Text(), "base");
  EXPECT_EQ(d.NextUndo(), MleUndoKind::None);
  // This brings back the first of three undone edits and leaves two to redo. The edit below must
  // discard those two, because they were recorded against a text that no longer exists.
  d.Redo();
  EXPECT_EQ(d.Text(), "base one");
  EXPECT_TRUE(d.CanRedo());
  d.Replace(0, 0, "!");
  EXPECT_FALSE(d.CanRedo());
  EXPECT_EQ(d.NextUndo(), MleUndoKind::Insert);
}

TEST(MleDocUndo, ResetAndDisabledKeepNothingToUndo) {
  MleDoc d = WithText("abc", 3, 3);
  d.Type("d");
  d.ResetUndo();
  EXPECT_FALSE(d.CanUndo());
  EXPECT_FALSE(d.Undo());
  EXPECT_EQ(d.Text(), "abcd");
  d.SetUndoEnabled(false);
  // An edit made while undo is off leaves no step behind. Typing after it is turned on again
  // starts a step of its own.
  d.Type("e");
  EXPECT_FALSE(d.CanUndo());
  d.SetUndoEnabled(true);
  d.Type("f");
  EXPECT_EQ(d.NextUndo(), MleUndoKind::Typing);
}

TEST(MleDocUndo, UndoBringsBackTextPastALimitSetSince) {
  MleDoc d = WithText("abcdef", 0, 6);
  d.Backspace();
  d.SetTextLimit(2);
  // The limit holds back insertions but not undo: all six bytes return although the limit is now
  // 2. Cutting them would lose the user's text.
  ASSERT_TRUE(d.Undo());
  EXPECT_EQ(d.Text(), "abcdef");
}

struct LimitCase {
  const char* name;
  std::string text;
  // The limit, like the offsets and the inserted count, is in bytes, not characters.
  size_t anchor, cursor, limit;
  std::string typed;
  std::string after;
  bool overflow;
  size_t inserted;
};

TEST(MleDocLimit, InsertionsAreCutToTheLimitOnCharacterBoundaries) {
  // The room is the limit less the text that remains once the selection is gone. With "ab" and a
  // limit of 5 there are 3 bytes left: the first two-byte character fits, the second would reach 6
  // and is left out whole. In "abcd" with "bc" selected and a limit of 4, 2 bytes are free, so
  // "xy" goes in.
  const LimitCase cases[] = {
      {"fits exactly", "ab", 2, 2, 4, "cd", "abcd", false, 2},
      {"cut to what fits", "ab", 2, 2, 3, "cd", "abc", true, 1},
      {"a character that does not fit whole is left out", "ab", 2, 2, 5, "\xC3\xA9\xC3\xA9", "ab\xC3\xA9", true, 2},
      {"a selection makes room", "abcd", 1, 3, 4, "xyz", "axyd", true, 2},
      {"nothing fits: the selection is kept", "abcd", 1, 2, 4, "\xC3\xA9", "abcd", true, 0},
      {"no limit", "ab", 2, 2, MleDoc::kNoLimit, std::string(1000, 'x'), "ab" + std::string(1000, 'x'), false, 1000},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    MleDoc d = WithText(c.text, c.anchor, c.cursor);
    d.SetTextLimit(c.limit);
    MleEdit r = d.Type(c.typed);
    EXPECT_EQ(d.Text(), c.after);
    EXPECT_EQ(r.overflow, c.overflow);
    EXPECT_EQ(r.inserted, c.inserted);
    // An insertion that cannot place a single character must not delete the selection either, or
    // the user would lose text and get nothing for it.
    if (c.inserted == 0) {
      EXPECT_EQ(d.SelMax() - d.SelMin(), c.cursor - c.anchor);
    }
  }
}

TEST(MleDocLimit, ALimitBelowTheTextKeepsItButLetsItOnlyShrink) {
  MleDoc d = WithText("abcdef", 6, 6);
  // False says that the text is already longer than the limit. The limit is set all the same, as
  // the refused "g" and TextLimit show, and nothing is cut off.
  EXPECT_FALSE(d.SetTextLimit(3));
  EXPECT_EQ(d.Text(), "abcdef");
  EXPECT_TRUE(d.Type("g").overflow);
  EXPECT_TRUE(d.Backspace().changed);
  EXPECT_EQ(d.Text(), "abcde");
  EXPECT_EQ(d.TextLimit(), 3u);
}

// The whole text through Export in the current format, in pieces of `piece` bytes.
std::string ExportAll(const MleDoc& d, size_t piece) {
  std::string out;
  std::vector<char> buf(piece);
  size_t from = 0, count = d.Length();
  // Export moves from forward and lowers count by what it took, so the loop carries no position of
  // its own. A result of 0 means that the next character does not fit the buffer, and the loop
  // must stop there.
  while (count > 0) {
    size_t n = d.Export(from, count, buf.data(), buf.size());
    if (n == 0) break;
    EXPECT_TRUE(d.IsBoundary(from));
    out.append(buf.data(), n);
  }
  return out;
}

TEST(MleDocImportExport, NoTransRoundTripsAnyBytes) {
  // The string with a NUL is built with its length, 10, since otherwise it would end at the NUL.
  const std::string texts[] = {
      "", "one line", "two\nlines\n", "\n\n", "cr\rstays\r\n", std::string("nul\0inside", 10),
      "bad \xFF\xC0\xE2\x82 utf-8 \xF0\x9F\x98\x80", std::string(70000, 'q'),
  };
  for (const std::string& t : texts) {
    SCOPED_TRACE(t.substr(0, 20));
    MleDoc d;
    d.SetFormat(MleFormat::NoTrans);
    size_t at = 0;
    EXPECT_EQ(d.Import(at, t), t.size());
    EXPECT_EQ(at, t.size());
    EXPECT_EQ(d.Text(), t);
    EXPECT_EQ(d.Length(), t.size());
    EXPECT_EQ(d.FormatLength(0, MleDoc::kNoLimit), t.size());
    // The first size takes any of these texts in one call. With 5 and 4 the cuts would often fall
    // inside a character, so pieces come out shorter; 4 is the least that holds any UTF-8
    // character.
    for (size_t piece : {1000000, 5, 4}) EXPECT_EQ(ExportAll(d, piece), t);
  }
}

struct FormatCase {
  const char* name;
  MleFormat format;
  std::string imported;  // what is imported
  std::string held;      // the text as held
  std::string exported;  // what export gives back
};

TEST(MleDocImportExport, CfTextTurnsLineEndsIntoLfAndBack) {
  // CR CR LF tells the formats apart. CfText keeps the first CR and turns the pair after it into
  // LF, whereas WinFmt reads the three bytes as a soft break and drops them, joining "wrapped "
  // and "line".
  const FormatCase cases[] = {
      {"CR LF", MleFormat::CfText, "a\r\nb\r\n", "a\nb\n", "a\r\nb\r\nb"},
      {"lone LF", MleFormat::CfText, "a\nb", "a\nb", "a\r\nb"},
      {"lone CR is a character", MleFormat::CfText, "a\rb\r", "a\rb\r", "a\rb\r"},
      {"CR CR LF is a CR and a line end", MleFormat::CfText, "a\r\r\nb", "a\r\nb", "a\r\r\nb"},
      {"soft line break", MleFormat::WinFmt, "wrapped \r\r\nline\r\nnext", "wrapped line\nnext", "wrapped line\r\nnext"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    MleDoc d;
    d.SetFormat(c.format);
    size_t at = 0;
    EXPECT_EQ(d.Import(at, c.imported), c.imported.size());
    EXPECT_EQ(d.Text(), c.held);
    // The position counts held bytes, not imported ones: "a\r\nb\r\n" is 6 bytes in, but the
    // position ends at 4.
    EXPECT_EQ(at, c.held.size());
    std::string exported = MleDoc::ToFormat(c.held, c.format);
    EXPECT_EQ(d.FormatLength(0, d.Length()), exported.size());
    EXPECT_EQ(ExportAll(d, 1 << 20), exported);
    // Two bytes are the smallest buffer that takes a CR LF, and these texts are ASCII, so the loop
    // always gets on.
    EXPECT_EQ(ExportAll(d, 2), exported);
  }
}

TEST(MleDocImportExport, ExportInPiecesNeverSplitsACharacterOrALineEnd) {
  MleDoc d = WithText("\xE2\x82\xAC\n\xE2\x82\xAC");  // CfText is the starting format
  char buf[4];
  // from and count are in held bytes, while the result counts exported ones. The second call below
  // returns 2 for the CR LF but lowers count by 1, from 4 to 3.
  size_t from = 0, count = d.Length();
  EXPECT_EQ(d.Export(from, count, buf, 4), 3u);  // the CR LF does not fit behind the euro sign
  EXPECT_EQ(from, 3u);
  EXPECT_EQ(count, 4u);
  EXPECT_EQ(d.Export(from, count, buf, 4), 2u);  // the CR LF, not the next character
  EXPECT_EQ(std::string(buf, 2), "\r\n");
  EXPECT_EQ(d.Export(from, count, buf, 2), 0u);  // a buffer too small for the character
  EXPECT_EQ(from, 4u);
  EXPECT_EQ(d.Export(from, count, buf, 4), 3u);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(d.Export(from, count, buf, 4), 0u);

  size_t mid = 2, part = 3;  // from inside the first character: the whole of it
  EXPECT_EQ(d.Export(mid, part, buf, 4), 3u);
  EXPECT_EQ(mid, 3u);
}

TEST(MleDocImportExport, ImportInPiecesJoinsACrLfCutBetweenThem) {
  MleDoc d;
  size_t at = 0;
  d.Import(at, "one\r");
  // The LF joins the CR that ended the piece before, so the text is "one\ntwo\r" and the position
  // 8. The next piece starts with its own CR, so the waiting CR stays a character and the new pair
  // becomes the LF.
  d.Import(at, "\ntwo\r");
  d.Import(at, "\r\n");
  EXPECT_EQ(d.Text(), "one\ntwo\r\n");
  EXPECT_EQ(at, d.Length());

  MleDoc other = WithText("x\ry", 2, 2);  // a CR that no import left is not joined
  size_t here = 2;
  other.Import(here, "\n");
  EXPECT_EQ(other.Text(), "x\r\ny");
}

TEST(MleDocImportExport, ImportUnderALimitTakesWhatFitsAndSaysHowMuch) {
  MleDoc d;
  d.SetTextLimit(4);
  size_t at = 0;
  bool overflow = false;
  // The result counts input bytes, so that a caller knows where to go on: CR LF is 2 bytes of
  // input but 1 of the limit, hence 5 taken for 4 held.
  EXPECT_EQ(d.Import(at, "ab\r\ncd", &overflow), 5u);  // "ab", CR LF, "c"
  EXPECT_TRUE(overflow);
  EXPECT_EQ(d.Text(), "ab\nc");
  EXPECT_EQ(at, 4u);
  EXPECT_EQ(d.Import(at, "z", &overflow), 0u);
  EXPECT_TRUE(overflow);
}

// The control's text property: delete all, import with NOTRANS at 0, reset
// undo; read back by exporting the text length from 0.
TEST(MleDocImportExport, SettingAndGettingTheWholeText) {
  MleDoc d = WithText("old text", 3, 3);
  d.Replace(0, d.Length(), "");
  d.SetFormat(MleFormat::NoTrans);
  size_t at = 0;
  d.Import(at, "new\ntext");
  d.ResetUndo();
  EXPECT_FALSE(d.CanUndo());
  // The deletion brought the caret to 0, and text inserted at a caret goes behind it, so setting
  // the text leaves the caret at the start.
  EXPECT_EQ(d.Cursor(), 0u);
  std::string out(d.Length(), '\0');
  size_t from = 0, count = d.Length();
  EXPECT_EQ(d.Export(from, count, out.data(), out.size()), out.size());
  EXPECT_EQ(out, "new\ntext");
}

struct WrapCase {
  const char* name;
  std::string text;
  bool wrap;
  int width;
  std::vector<std::string> lines;
};

TEST(MleDocLayout, LinesWrapAtBlanksOrElseBetweenCharacters) {
  // Blanks that follow a full line stay on it: at width 7 "aaa bbb" fills the line, the next blank
  // hangs past it and "ccc" starts a new one. A word breaks inside just when it is wider than a
  // whole line. In the tab case the tab runs from 1 to 8, "b" reaches 9, its blank hangs and "c"
  // wraps.
  const WrapCase cases[] = {
      {"empty text has one line", "", true, 10, {""}},
      {"blanks hang past the width", "aaa bbb ccc", true, 7, {"aaa bbb ", "ccc"}},
      {"a word too long breaks by characters", "abcdefghij", true, 4, {"abcd", "efgh", "ij"}},
      {"a long word goes to its own line first", "ab cdefghij", true, 4, {"ab ", "cdef", "ghij"}},
      {"line ends end lines", "ab\ncd\n", true, 10, {"ab", "cd", ""}},
      {"empty paragraphs", "\n\n", true, 10, {"", "", ""}},
      {"a width below one character still holds one", "abc", true, 0, {"a", "b", "c"}},
      {"without wrap lines are paragraphs", "aaa bbb ccc\nd", false, 4, {"aaa bbb ccc", "d"}},
      {"multi-byte and invalid bytes are one character each", "\xC3\xA9\xFF\xE2\x82\xAC" "abc", true, 3,
       {"\xC3\xA9\xFF\xE2\x82\xAC", "abc"}},
      {"a tab reaches the next stop", "a\tb c", true, 9, {"a\tb ", "c"}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    MleDoc d;
    d.SetWrap(c.wrap, c.width);
    d.Replace(0, 0, c.text);
    EXPECT_EQ(Lines(d), c.lines);
  }
}

TEST(MleDocLayout, WidthsComeFromTheMeasure) {
  MleDoc d;
  // Invalid bytes are measured as U+FFFD, here 15 wide, so that they differ from ordinary
  // characters.
  d.SetMeasure([](char32_t c) { return c == 'W' ? 20 : c == 0xFFFD ? 15 : 10; });
  d.SetWrap(true, 50);
  d.Replace(0, 0, "WWiii\tx");
  // "WWi" is 20 + 20 + 10 and just fills the 50. Another "i" would make 60, so it moves down.
  EXPECT_EQ(Lines(d), (std::vector<std::string>{"WWi", "ii\t", "x"}));
  EXPECT_EQ(d.LineWidth(0), 50);
  EXPECT_EQ(d.LineWidth(1), 80);  // the tab goes to 80 (eight blanks of 10) and hangs
  EXPECT_EQ(d.XOf(2, 0), 40);

  std::vector<MleCell> cells;
  d.Replace(0, d.Length(), std::string("a\0\xFF\t", 4));
  d.ForEachCell(0, [&](const MleCell& c) { cells.push_back(c); });
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[1].shown, mleutf8::kReplacement);
  EXPECT_EQ(cells[2].shown, mleutf8::kReplacement);
  // "a" is 10 wide and the NUL is measured as its replacement, 15, so the third cell starts at 25.
  // It ends at 40, and the tab covers the remaining 40 up to the stop at 80.
  EXPECT_EQ(cells[2].x, 25);
  EXPECT_EQ(cells[3].shown, U'\t');
  EXPECT_EQ(cells[3].width, 40);
}

TEST(MleDocLayout, EditsRewrapAsAFreshLayoutWould) {
  // Each edit on "aaa bbb ccc ddd\neee fff" wrapped at 8.
  const struct {
    const char* name;
    size_t start, end;
    std::string text;
  } cases[] = {
      {"a word grows onto the next line", 2, 2, "aaaaa"},
      {"a word shrinks back onto the line before", 4, 6, ""},
      {"a blank lets a long word break", 9, 9, " "},
      {"joining paragraphs", 15, 16, " "},
      {"splitting a paragraph", 5, 5, "\n"},
      {"replacing everything", 0, 23, "x"},
      {"a long line in the middle", 8, 8, std::string(100, 'z')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MleDoc d;
    d.SetWrap(true, 8);
    d.Replace(0, 0, "aaa bbb ccc ddd\neee fff");
    // The first Replace leaves a finished layout, so this one must mend it in place. The offsets
    // refer to the 23-byte text above, whose LF is at 15.
    d.Replace(c.start, c.end, c.text);
    ExpectFreshLayout(d);
  }

  MleDoc d;
  d.SetWrap(true, 13);
  // A fixed seed gives the same sequence of edits on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  // The last two entries are the two halves of a euro sign, so edits can join bytes into one
  // character or split it again.
  std::string words[] = {"a", "bb ", "ccc", " ", "\n", "dddddddddddddddddd", "\xC3\xA9", "\xE2", "\x82\xAC"};
  for (int i = 0; i < 3000; ++i) {
    size_t len = d.Length();
    size_t s = rng() % (len + 1), e = std::min(len, s + rng() % 6);
    // One step in three replaces up to 5 bytes and the others insert, so the text keeps growing.
    d.Replace(s, i % 3 == 0 ? e : s, words[rng() % std::size(words)]);
    // A fresh layout costs work in proportion to the whole text, so it is compared at intervals;
    // the call after the loop covers the last edits.
    if (i % 97 == 0) ExpectFreshLayout(d);
  }
  ExpectFreshLayout(d);
}

TEST(MleDocLayout, AMegabyteWithoutBlanksWrapsByCharacters) {
  MleDoc d;
  d.SetWrap(true, 80);
  d.Replace(0, 0, std::string(1 << 20, 'x'));
  // 1048576 is 13107 lines of 80 and 16 characters over, hence the extra line. The typed character
  // makes that rest 17, so the count stays the same although the lines after the caret have
  // shifted.
  EXPECT_EQ(d.LineCount(), (size_t{1} << 20) / 80 + 1);
  d.SetSel(500000, 500000);
  d.Type("y");
  EXPECT_EQ(d.LineCount(), (size_t{1} << 20) / 80 + 1);
  ExpectFreshLayout(d);
  d.SetWrap(false, 80);
  EXPECT_EQ(d.LineCount(), 1u);
  EXPECT_EQ(d.LineWidth(0), (1 << 20) + 1);
}

struct MoveCase {
  const char* name;
  std::string text;
  int width;  // 0: no wrap
  size_t cursor;
  std::vector<MleMove> moves;
  size_t after;
  size_t line;  // the line the caret shows on
};

TEST(MleDocCaret, MovesByCharacterWordLineAndPage) {
  using M = MleMove;
  const std::string para = "aaa bbb ccc";  // wrapped at 8: "aaa bbb " / "ccc"
  const MoveCase cases[] = {
      {"right over a multi-byte character", "a\xE2\x82\xAC" "b", 0, 1, {M::Right}, 4, 0},
      {"left over an invalid byte", "a\xFF\xFF", 0, 3, {M::Left}, 2, 0},
      {"right over a line end", "ab\ncd", 0, 2, {M::Right}, 3, 1},
      {"home and end of a paragraph", "ab\ncdef\ng", 0, 4, {M::LineEnd}, 7, 1},
      {"home of a paragraph", "ab\ncdef\ng", 0, 6, {M::LineStart}, 3, 1},
      {"end of a wrapped line stays on it", para, 8, 1, {M::LineEnd}, 8, 0},
      {"home after end of a wrapped line", para, 8, 1, {M::LineEnd, M::LineStart}, 0, 0},
      {"end then right goes on to the next line", para, 8, 1, {M::LineEnd, M::Right}, 9, 1},
      {"down keeps the column through a short line", "abcdef\nab\nabcdef", 0, 5, {M::Down, M::Down}, 15, 2},
      {"down to a shorter line lands at its end", "abcdef\nab\nabcdef", 0, 5, {M::Down}, 9, 1},
      {"up on the first line stays", "abc\ndef", 0, 2, {M::Up}, 2, 0},
      {"down on the last line stays", "abc\ndef", 0, 5, {M::Down}, 5, 1},
      {"down on a wrapped paragraph", para, 8, 2, {M::Down}, 10, 1},
      {"up past the end of a wrapped line stays on it", "aa bbbbbb\nxxxxxxxx", 8, 17, {M::Up, M::Up}, 3, 0},
      {"page down by two lines", "0\n1\n2\n3\n4\n5", 0, 0, {M::PageDown}, 4, 2},
      {"page up clamps at the top", "0\n1\n2\n3\n4\n5", 0, 2, {M::PageUp}, 0, 0},
      {"text end and start", "abc\ndef", 0, 1, {M::TextEnd}, 7, 1},
      {"word right to the next word", "one two  three", 0, 0, {M::WordRight, M::WordRight}, 9, 0},
      {"word right stops at a line end, then after it", "one\n two", 0, 1, {M::WordRight, M::WordRight}, 4, 1},
      {"word left to the start of the word", "one two  three", 0, 12, {M::WordLeft, M::WordLeft}, 4, 0},
      {"word left stops at the line start", "one\n  two", 0, 6, {M::WordLeft}, 4, 1},
      {"word left over a line end", "one\ntwo", 0, 4, {M::WordLeft, M::WordLeft}, 0, 0},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    MleDoc d = WithText(c.text, c.cursor, c.cursor);
    d.SetWrap(c.width > 0, c.width);
    // The page is two lines high, which matters to the page moves.
    for (MleMove m : c.moves) d.Move(m, false, 2);
    EXPECT_EQ(d.Cursor(), c.after);
    EXPECT_EQ(d.Anchor(), c.after);
    EXPECT_EQ(d.CursorLine(), c.line);
  }
}

TEST(MleDocCaret, ShiftMovesExtendAndPlainMovesCollapse) {
  MleDoc d = WithText("abc def", 1, 1);
  d.Move(MleMove::WordRight, true);
  EXPECT_EQ(d.Anchor(), 1u);
  EXPECT_EQ(d.Cursor(), 4u);
  // With a selection, a plain Left goes to its start, 1, and not one character back from the
  // cursor to 3. Right likewise goes to its end.
  d.Move(MleMove::Left);
  EXPECT_EQ(d.Anchor(), 1u);
  EXPECT_EQ(d.Cursor(), 1u);
  d.SetSel(1, 5);
  d.Move(MleMove::Right);
  EXPECT_EQ(d.Cursor(), 5u);
  EXPECT_EQ(d.Anchor(), 5u);
}

TEST(MleDocCaret, AClickRightOfAWrappedLineStaysOnIt) {
  MleDoc d = WithText("aaa bbb ccc");
  d.SetWrap(true, 8);
  d.PlaceAt(0, 100);
  EXPECT_EQ(d.Cursor(), 8u);
  EXPECT_EQ(d.CursorLine(), 0u);
  d.PlaceAt(99, 1, true);  // a drag below the last line
  EXPECT_EQ(d.Anchor(), 8u);
  EXPECT_EQ(d.Cursor(), 9u);
  EXPECT_EQ(d.CursorLine(), 1u);
}

TEST(MleDocCaret, PositionsAndXMapBothWays) {
  MleDoc d;
  d.SetMeasure([](char32_t c) { return c == 'm' ? 20 : 10; });
  // The first "m" covers 0 to 20, "i" 20 to 30 and the last "m" 30 to 50. A point goes to the
  // nearer edge of its character, and the middle counts as the right half: for "i" that is 25.
  d.Replace(0, 0, "mim\nii");
  EXPECT_EQ(d.XOf(3, 0), 50);
  EXPECT_EQ(d.PosAt(0, 9), 0u);
  EXPECT_EQ(d.PosAt(0, 10), 1u);  // past the middle of the first 'm'
  EXPECT_EQ(d.PosAt(0, 24), 1u);
  EXPECT_EQ(d.PosAt(0, 25), 2u);
  EXPECT_EQ(d.PosAt(0, 999), 3u);  // before the line end
  EXPECT_EQ(d.PosAt(1, -5), 4u);
  EXPECT_EQ(d.LineOf(3), 0u);
  EXPECT_EQ(d.LineOf(4), 1u);
}

TEST(MleDocView, TheFirstVisibleLineFollowsEditsAndTheCaret) {
  MleDoc d = WithText("l0\nl1\nl2\nl3\nl4\nl5\nl6");
  d.SetFirstChar(7);  // inside "l2"
  EXPECT_EQ(d.FirstChar(), 6u);
  EXPECT_EQ(d.FirstLine(), 2u);
  d.Replace(0, 0, "new\n");
  EXPECT_EQ(d.FirstChar(), 10u);
  EXPECT_EQ(d.FirstLine(), 3u);
  // After the insertion the text up to 12 is "new\nl0\nl1\nl2", which includes the first visible
  // line's start at 10. That position falls to 0, where the edit began.
  d.Replace(0, 12, "");  // the first line's start is deleted
  EXPECT_EQ(d.FirstChar(), 0u);

  MleDoc pages = WithText("0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
  pages.Move(MleMove::PageDown, false, 4);
  EXPECT_EQ(pages.FirstLine(), 4u);
  EXPECT_EQ(pages.CursorLine(), 4u);
  // Ten lines with four shown allow a first line of at most 6, so the view stops there instead of
  // at 8, while the caret still moves its full four lines.
  pages.Move(MleMove::PageDown, false, 4);  // the last page is shown whole
  EXPECT_EQ(pages.FirstLine(), 6u);
  EXPECT_EQ(pages.CursorLine(), 8u);
  pages.Move(MleMove::PageUp, false, 4);
  EXPECT_EQ(pages.FirstLine(), 2u);
  EXPECT_EQ(pages.CursorLine(), 4u);

  d.SetSel(d.Length(), d.Length());
  d.ScrollToCursor(3);
  // Scrolling moves no further than it must: the caret on the last line becomes the bottom one of
  // three.
  EXPECT_EQ(d.FirstLine(), d.LineCount() - 3);
  d.SetSel(0, 0);
  d.ScrollToCursor(3);
  EXPECT_EQ(d.FirstLine(), 0u);

  ASSERT_EQ(d.Text(), "\nl3\nl4\nl5\nl6");
  d.SetWrap(true, 1);  // every character on its own line
  d.SetFirstChar(3);   // the line end after "3" is on the line of "3"
  EXPECT_EQ(d.FirstChar(), 2u);
  // Offset 2 was the line of "3", but at width 2 "l3" is one line again and starts at 1. The first
  // visible position must move to a line start after rewrapping.
  d.SetWrap(true, 2);
  EXPECT_EQ(d.FirstChar(), d.LineStart(d.FirstLine()));
}

}  // namespace
}  // namespace os2::ctl
