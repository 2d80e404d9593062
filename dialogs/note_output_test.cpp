#include "dialogs/note_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

namespace {

TEST(WrapNoteTextTest, Cases) {
  const std::string x130(130, 'x');
  struct Case {
    std::string text;
    int width;
    std::string wrapped;
  } cases[] = {
      // A word longer than the line is cut into full lines.
      {x130, 60, std::string(60, 'x') + "\n" + std::string(60, 'x') + "\n" + std::string(10, 'x')},
      // The blank at the break becomes the line end.
      {"aaa bbb", 3, "aaa\nbbb"},
      {"one two three four", 10, "one two\nthree four"},
      // Breaks at the last blank of the line, not the first.
      {"a b c d e f", 5, "a b c\nd e f"},
      // Own line ends are kept and wrapping resumes after them.
      {"ab\ncdefgh ij", 5, "ab\ncdefg\nh ij"},
      {"short\nlines\nonly", 10, "short\nlines\nonly"},
      // A line exactly as long as the width keeps its own line end, no empty line
      // is added behind it and it is not broken early.
      {"aaaaa\nbbb", 5, "aaaaa\nbbb"},
      {"ab cd\nef", 5, "ab cd\nef"},
      // Blanks other than the one at the break stay.
      {"aaa  bb cc", 3, "aaa\n bb\ncc"},
      {"fits", 4, "fits"},
      {"", 5, ""},
      // Widths below 1 count as 1.
      {"abc", 0, "a\nb\nc"},
      {"abc", -7, "a\nb\nc"},
      // Characters, not bytes, and never cut inside one.
      {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4 \xC3\xA4\xC3\xA4", 5,
       "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\n\xC3\xA4\xC3\xA4"},
      {"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 2, "\xE2\x82\xAC\xE2\x82\xAC\n\xE2\x82\xAC"},
      // A stray byte counts as one character.
      {"a\xFF" "bc", 2, "a\xFF\nbc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text) + " width " + std::to_string(c.width));
    EXPECT_EQ(WrapNoteText(c.text, c.width), c.wrapped);
  }
}

std::string Output(const NoteOutputLayout& layout, std::string_view text,
                   NoteOutputTarget target = NoteOutputTarget::File) {
  std::ostringstream out;
  WriteNoteOutput(out, layout, target, text);
  return out.str();
}

TEST(NoteOutputTest, HeadingWithTitleAndDate) {
  NoteOutputLayout layout;
  layout.topMargin = 3;
  layout.leftMargin = 10;
  layout.lineWidth = 60;
  layout.includeTitle = true;
  layout.title = "Shopping";
  layout.includeDate = true;
  layout.dateText = "15 October 1996";
  const std::string m(10, ' ');
  EXPECT_EQ(Output(layout, "milk 100% fresh\nbread"),
            "\n\n\n" + m + "Shopping,   15 October 1996\n\n" + m + "milk 100% fresh\n" + m + "bread\n");
}

TEST(NoteOutputTest, LayoutCases) {
  struct Case {
    const char* what;
    NoteOutputLayout layout;
    std::string text;
    std::string output;
    NoteOutputTarget target = NoteOutputTarget::File;
  } cases[] = {
      {"neither box, top margin 0", {0, 2, 60, false, "T", false, "D"}, "a b", "  a b\n"},
      {"only the date box", {0, 1, 60, false, "T", true, "1 May 24"}, "x", " 1 May 24\n\n x\n"},
      {"only the title box", {1, 1, 60, true, "T", false, "D"}, "x", "\n T\n\n x\n"},
      {"title keeps its trailing blanks",
       {0, 0, 60, true, "Shopping                 ", true, "1 May 24"},
       "x",
       "Shopping                 ,   1 May 24\n\nx\n"},
      {"empty text is one empty line", {0, 3, 60, false, "", false, ""}, "", "   \n"},
      {"text ending in a line end gives a last empty line", {0, 1, 60, false, "", false, ""}, "a\n",
       " a\n \n"},
      {"wrapped lines each get the margin", {0, 2, 3, false, "", false, ""}, "aaa bbb", "  aaa\n  bbb\n"},
      {"negative top margin is none", {-4, 0, 60, false, "", false, ""}, "x", "x\n"},
      {"negative left margin is none", {0, -5, 60, false, "", false, ""}, "x", "x\n"},
      {"file margin stops at 79", {0, 100, 60, false, "", false, ""}, "x", std::string(79, ' ') + "x\n"},
      {"printer margin stops at 255",
       {0, 1000, 60, false, "", false, ""},
       "x",
       std::string(255, ' ') + "x\n",
       NoteOutputTarget::Printer},
      {"printer margin of 200 is kept",
       {0, 200, 60, false, "", false, ""},
       "x",
       std::string(200, ' ') + "x\n",
       NoteOutputTarget::Printer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Output(c.layout, c.text, c.target), c.output);
  }
}

TEST(NoteOutputTest, AppendingTwiceAddsTheSecondOutputBehindTheFirst) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("vx-note-output-" + std::to_string(std::random_device{}()) + ".nte");
  NoteOutputLayout layout;
  layout.includeTitle = true;
  layout.title = "Note 1";
  for (int i = 0; i < 2; ++i) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    WriteNoteOutput(out, layout, NoteOutputTarget::File, "text");
  }
  std::ifstream in(path, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  const std::string once = Output(layout, "text");
  EXPECT_EQ(written, once + once);
}

}  // namespace
