// Reading "installf.lst": one file name per line, relative to the source and
// target directories.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// The read limit of a list line, without its line end.
inline constexpr size_t kListLineLimit = 79;

enum class ListRead {
  kLine,     // *line holds the next name, its line end removed
  kEnd,      // nothing more to read
  kTooLong,  // the line exceeds the read limit; *line holds its first 79 characters
};

// Reads the next line of a list opened as text (CR LF already read as LF); a CR
// left before the line end (a lone CR at the end of the file) is removed too. A
// line longer than the limit is not split into two names: it is reported whole.
ListRead ReadListLine(std::FILE* list, std::string* line);

// True when a list name stays inside the folders it is joined to: not empty, no
// drive, not absolute, no ".." part, no control characters.
bool ListNameAllowed(std::string_view name);
