// Our command processor ("cmd.exe"): runs what os2/dos/cmdscript.h reads.
//
// It keeps a current drive and directories of its own, so that a script's "cd"
// never moves the program that started it. "start" starts its program detached,
// in a session (process group) of its own, in the processor's current
// directory; a text session ("/C" or "/K" with "/WIN", "/FS" or "/DOS") runs in a
// terminal emulator when there is a display. A line that fails is reported
// through the trace (OS2_TRACE) and the script goes on with its next line, as
// cmd.exe does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "os2/dos/cmdscript.h"
#include "os2/dos/paths.h"

namespace os2::cmd {

class Processor {
 public:
  // env: the session's environment ("NAME=value"); PATH is taken from it.
  Processor(PathContext ctx, std::vector<std::string> env);

  // Runs one command. NO_ERROR, or the code of what went wrong.
  APIRET Execute(const Command& c);
  // Runs a script given as text; the code of its first failing line.
  APIRET RunText(std::string_view text, std::string_view scriptName);
  // Runs a script file (host path).
  APIRET RunScriptFile(const std::string& host);

  const PathContext& Context() const { return ctx_; }
  // Process id of the last program started; 0 when none was.
  pid_t LastStarted() const { return lastPid_; }

 private:
  APIRET StartProgram(const Command& c, const std::string& host);

  PathContext ctx_;
  std::vector<std::string> env_;
  std::vector<std::string> chain_;  // scripts being run, outermost first (recursion guard)
  std::string scriptName_;
  pid_t lastPid_ = 0;
};

// True when programs can open windows: OS2_DISPLAY, else DISPLAY, as the
// display layer decides.
bool HaveDisplay();
// Reports a failure of the processor when the trace is on (OS2_TRACE).
void TraceFailure(std::string_view where, int line, std::string_view what);

}  // namespace os2::cmd
