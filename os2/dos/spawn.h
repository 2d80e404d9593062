// Starting host processes and waiting for them; shared by program execution
// and the command processor.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "os2/dos/exec.h"

namespace os2 {

struct SpawnSpec {
  std::string path;               // host path of the executable
  std::vector<std::string> argv;  // argv[0] included
  std::string cwd;                // host folder; empty: the caller's
  bool useEnv = false;            // env instead of the caller's environment
  std::vector<std::string> env;
  bool newSession = false;        // its own session and process group (setsid)
  bool stdinNull = false;         // standard input from /dev/null
};

// posix_spawn, never a shell. 0 or the errno of the failure.
int SpawnProcess(const SpawnSpec& spec, pid_t* pid);

// Hands a child to the reaper, which waits for it. keep: its end is kept for
// TakeChildEnd; anyWait: a wait for any child (pid 0) may take it.
void WatchChild(pid_t pid, bool keep, bool anyWait);

enum class ChildWait { Ended, Running, NoSuchChild };
// The end of a kept child (pid 0: any child watched with anyWait); blocks until
// it ended when wait is true. The end is handed out once.
ChildWait TakeChildEnd(pid_t pid, bool wait, RESULTCODES* res, pid_t* which);

// An OS/2 environment block (NAME=value NUL ... NUL) as a list; null gives the
// process's own environment.
std::vector<std::string> EnvironmentList(const char* block);
// Copies a name into a caller's buffer of size bytes, cut to fit, NUL-terminated.
void CopyName(char* buf, size_t size, std::string_view name);

}  // namespace os2
