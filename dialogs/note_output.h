// Laying out a note's text for the printer or a text file: top margin, left
// margin, an optional heading of title and date, and the text wrapped to a width.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

// Breaks `text` into lines of at most `width` characters wherever a break is
// possible: at the note's own line ends, else at the last blank of the line (which
// becomes the line end), else inside an overlong word. Characters are counted as
// UTF-8 characters and never split. A width below 1 counts as 1.
std::string WrapNoteText(std::string_view text, int width);

enum class NoteOutputTarget {
  Printer,  // left margin up to 255 blanks
  File,     // left margin up to 79 blanks
};

inline constexpr int kPrintMaxMargin = 255;
inline constexpr int kSaveMaxMargin = 79;

struct NoteOutputLayout {
  int topMargin = 3;    // empty lines before everything; 0 or less: none
  int leftMargin = 10;  // blanks before every line, clamped to the target's limit
  int lineWidth = 60;   // characters per line of note text
  bool includeTitle = false;
  std::string title;  // written unchanged, trailing blanks included
  bool includeDate = false;
  std::string dateText;  // today's date, already in the European style
};

// Writes the laid-out note: top margin, heading, two line ends after a heading,
// then every wrapped line with the margin in front and LF behind. Texts are written
// byte for byte; line ends are LF.
void WriteNoteOutput(std::ostream& out, const NoteOutputLayout& layout, NoteOutputTarget target,
                     std::string_view noteText);
