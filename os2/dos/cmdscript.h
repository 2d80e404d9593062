// The command scripts our command processor ("cmd.exe") understands, read into
// data without running anything: drive lines, "cd", "start" with its session
// and window switches, a program or script named on its own, comments and empty
// lines. Parsing is pure so that a script can be checked (and fuzzed) without
// starting a single process.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os2::cmd {

enum class Kind {
  Nothing,  // empty line, "rem", "echo", a label
  Drive,    // "C:"
  Cd,       // "cd \UTIL", "cd" alone, "cd.."
  Start,    // "start [switches] ["title"] program [parameters]"
  Run,      // "program [parameters]" or "script.cmd"
  Error,    // a line we cannot make sense of; see `error`
};

// After "/C" the session closes when its program ends, after "/K" it stays.
enum class Keep { Unset, Close, Stay };
// "/WIN" and "/FS" ask for a text session, "/PM" for a graphical program as it is.
enum class SessionKind { Default, Windowed, FullScreen, Pm, Dos };
enum class Show { Normal, Minimized, Maximized };

struct Command {
  Kind kind = Kind::Nothing;
  int line = 0;  // 1-based line number in the script
  char drive = 0;       // Drive: 'A'..'Z'
  std::string dir;      // Cd: the folder as written, blanks around it removed; empty = no change
  Keep keep = Keep::Unset;
  SessionKind session = SessionKind::Default;
  Show show = Show::Normal;
  bool background = false;            // "/B" or "/I" (start without taking the foreground)
  std::optional<std::string> title;   // "title" of start, without its quotes
  std::string program;                // the program as named, without quotes
  std::string params;                 // everything after the program name, exactly as written
  std::string error;                  // Error: why
};

// One line without its line end.
Command ParseLine(std::string_view line, int number);
// A whole script: lines end with CR LF or LF; a Ctrl+Z ends the text, as
// editors of the system leave one at the end of a file.
std::vector<Command> ParseScript(std::string_view text);

// The parameter text as the words a program gets: split at blanks and tabs,
// double quotes group words and are removed. Nothing else is special: ";", "&",
// "|", "$", "`", "%" and backslashes reach the program as written.
std::vector<std::string> SplitArgs(std::string_view params);

}  // namespace os2::cmd
