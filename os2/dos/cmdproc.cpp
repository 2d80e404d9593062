/*
 * Runs parsed script commands against a current drive and directories held in the Processor, not
 * in the process. RunScriptFile loads a file and passes its text to RunText, which sends each
 * command to Execute. Execute changes the directories itself, hands a found program to
 * StartProgram, or runs a found script through a nested Processor and so comes back to
 * RunScriptFile. The chain of running scripts is copied into each nested Processor, which is what
 * stops recursion. Errors come back as OS/2 codes and are also written to the trace.
 */
#include "os2/dos/cmdproc.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "os2/dos/exec.h"
#include "os2/dos/progsearch.h"
#include "os2/dos/spawn.h"

namespace os2::cmd {
namespace {

// Scripts calling scripts: deep enough for any real use, shallow enough that a
// chain of scripts cannot exhaust the stack.
constexpr size_t kMaxDepth = 16;
// A script is a few lines; anything this large is not one.
constexpr std::streamsize kMaxScript = 1 << 20;

// Several errno values share a code, and those not listed become ERROR_INVALID_FUNCTION.
APIRET CodeOfErrno(int e) {
  switch (e) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
      return ERROR_ACCESS_DENIED;
    case ENOEXEC:
      return ERROR_BAD_EXE_FORMAT;
    case ENOMEM:
    case EAGAIN:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_INVALID_FUNCTION;
  }
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An executable of that exact name on PATH.
std::string OnPath(std::string_view pathVar, std::string_view name) {
  while (!pathVar.empty()) {
    const size_t colon = pathVar.find(':');
    const std::string folder(pathVar.substr(0, colon));
    pathVar.remove_prefix(colon == std::string_view::npos ? pathVar.size() : colon + 1);
    // Empty and relative entries are skipped, so the lookup does not depend on the directory the
    // process is in.
    if (folder.empty() || folder.front() != '/') continue;
    const std::string p = folder + "/" + std::string(name);
    if (access(p.c_str(), X_OK) == 0) return p;
  }
  return {};
}

bool IsXterm(const std::string& path) {
  char real[PATH_MAX];
  // Links are resolved first, so an x-terminal-emulator that points to xterm is recognised as one.
  // If that fails, the name as given decides.
  const std::string name = BaseName(realpath(path.c_str(), real) ? std::string(real) : path);
  return name == "xterm" || name == "uxterm" || name == "lxterm";
}

// Only "start" can open a terminal, and only when the line asked for a text session or said
// whether the window stays.
bool IsTextSession(const Command& c) {
  if (c.kind != Kind::Start || c.session == SessionKind::Pm) return false;
  return c.keep != Keep::Unset || c.session != SessionKind::Default;
}

}  // namespace

bool HaveDisplay() {
  // A non-empty OS2_DISPLAY decides alone, and DISPLAY is then not looked at. The value "headless"
  // means no display.
  if (const char* v = std::getenv("OS2_DISPLAY"); v && *v) return std::strcmp(v, "headless") != 0;
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

void TraceFailure(std::string_view where, int line, std::string_view what) {
  const char* t = std::getenv("OS2_TRACE");
  if (!t || !*t || std::strcmp(t, "0") == 0) return;
  // The texts are views without a sure terminator, so their lengths are passed as the precision.
  std::fprintf(stderr, "cmd.exe: %.*s(%d): %.*s\n", static_cast<int>(where.size()), where.data(), line,
               static_cast<int>(what.size()), what.data());
}

Processor::Processor(PathContext ctx, std::vector<std::string> env) : ctx_(std::move(ctx)), env_(std::move(env)) {}

APIRET Processor::Execute(const Command& c) {
  const std::string_view where = scriptName_.empty() ? std::string_view("command") : std::string_view(scriptName_);
  auto fail = [&](APIRET rc, const std::string& what) {
    TraceFailure(where, c.line, what);
    return rc;
  };
  switch (c.kind) {
    case Kind::Nothing:
      return NO_ERROR;
    case Kind::Error:
      return fail(ERROR_INVALID_FUNCTION, c.error);
    case Kind::Drive:
      if (const APIRET rc = ctx_.ChangeDrive(c.drive); rc != NO_ERROR)
        return fail(rc, std::string("no drive ") + c.drive + ":");
      return NO_ERROR;
    case Kind::Cd:
      // A "cd" without a folder changes nothing and succeeds.
      if (c.dir.empty()) return NO_ERROR;
      if (const APIRET rc = ctx_.ChangeDir(c.dir); rc != NO_ERROR) return fail(rc, "no folder " + c.dir);
      return NO_ERROR;
    case Kind::Start:
    case Kind::Run:
      break;
  }
  const auto found = FindProgram(c.program, ctx_, EnvValue(env_, "PATH"), true);
  if (!found) return fail(ERROR_FILE_NOT_FOUND, "program not found: " + c.program);
  if (found->script) {
    // "start" gives the script a processor of its own starting in our
    // directories; a script named on its own line is called in ours.
    Processor inner(ctx_, env_);
    // The nested processor has to know the scripts already running, or a script could call itself
    // through another one unnoticed.
    inner.chain_ = chain_;
    const APIRET rc = inner.RunScriptFile(found->host);
    // A called script leaves its drive and directories behind for the lines that follow; after
    // "start" they are dropped with the inner processor.
    if (c.kind == Kind::Run) ctx_ = inner.ctx_;
    // A script that started nothing leaves the earlier process id in place.
    if (inner.lastPid_) lastPid_ = inner.lastPid_;
    return rc;
  }
  const APIRET rc = StartProgram(c, found->host);
  if (rc != NO_ERROR) return fail(rc, "cannot start " + found->host + ": " + std::strerror(errno));
  return NO_ERROR;
}

// Starts the program with the processor's environment and directory, either directly or as the
// command of a terminal emulator. It does not wait for the program to end.
APIRET Processor::StartProgram(const Command& c, const std::string& host) {
  SpawnSpec spec;
  spec.useEnv = true;
  spec.env = env_;
  spec.newSession = true;
  spec.stdinNull = true;
  std::string cur = std::string(1, ctx_.drive) + ":";
  // The directories are indexed by drive letter from 'A', so drive C uses entry 2. An empty entry
  // stands for the root, giving "C:\".
  const std::string& dir = ctx_.dirs[ctx_.drive - 'A'];
  cur += dir.empty() ? "\\" : dir;
  if (auto h = ctx_.ToHost(cur)) spec.cwd = *h;
  std::vector<std::string> words = SplitArgs(c.params);

  std::string terminal;
  const std::string_view pathVar = EnvValue(env_, "PATH");
  if (IsTextSession(c) && HaveDisplay()) {
    // Only xterm is known to keep its window once the program ended ("-hold"),
    // so a "/K" session prefers it; the Debian x-terminal-emulator interface
    // knows only a title and the program.
    const bool stay = c.keep == Keep::Stay;
    const std::string xterm = OnPath(pathVar, "xterm");
    const std::string other = OnPath(pathVar, "x-terminal-emulator");
    // With both installed, a session that stays gets xterm and the others get x-terminal-emulator.
    // If only one is found it is used for both; if neither is, terminal stays empty and the
    // program starts without a window.
    terminal = stay && !xterm.empty() ? xterm : (!other.empty() ? other : xterm);
  }
  if (terminal.empty()) {
    spec.path = host;
    spec.argv.push_back(host);
    for (auto& w : words) spec.argv.push_back(std::move(w));
  } else {
    spec.path = terminal;
    spec.argv = {terminal, "-T", c.title ? *c.title : c.program};
    // These options are added only for the xterm family, since another emulator may refuse them.
    if (IsXterm(terminal)) {
      if (c.keep == Keep::Stay) spec.argv.push_back("-hold");
      if (c.session == SessionKind::FullScreen || c.show == Show::Maximized) spec.argv.push_back("-maximized");
      if (c.show == Show::Minimized) spec.argv.push_back("-iconic");
    }
    // "-e" has to come after the terminal's own options, because what follows it is the program
    // and its arguments.
    spec.argv.push_back("-e");
    spec.argv.push_back(host);
    for (auto& w : words) spec.argv.push_back(std::move(w));
  }
  pid_t pid = 0;
  if (const int e = SpawnProcess(spec, &pid); e != 0) {
    // Execute builds its message from errno, so the spawn error is put there just before
    // returning.
    errno = e;
    return CodeOfErrno(e);
  }
  WatchChild(pid, false, false);
  lastPid_ = pid;
  return NO_ERROR;
}

// Each command is run even after a failure, and the first code other than NO_ERROR is kept:
// results of 0, 2 and 5 return 2.
APIRET Processor::RunText(std::string_view text, std::string_view scriptName) {
  scriptName_ = scriptName;
  APIRET first = NO_ERROR;
  for (const Command& c : ParseScript(text)) {
    const APIRET rc = Execute(c);
    if (first == NO_ERROR) first = rc;
  }
  return first;
}

APIRET Processor::RunScriptFile(const std::string& host) {
  char real[PATH_MAX];
  // The resolved path is the key, so the same script reached through a link or another spelling is
  // still recognised.
  const std::string key = realpath(host.c_str(), real) ? std::string(real) : host;
  for (const auto& s : chain_)
    if (s == key) {
      TraceFailure(BaseName(host), 0, "the script runs itself");
      return ERROR_INVALID_FUNCTION;
    }
  // The chain holds the scripts already running, so with 16 of them the next one is refused.
  if (chain_.size() >= kMaxDepth) {
    TraceFailure(BaseName(host), 0, "scripts nested too deeply");
    return ERROR_INVALID_FUNCTION;
  }
  std::ifstream in(host, std::ios::binary);
  if (!in) {
    TraceFailure(BaseName(host), 0, "cannot read the script");
    return ERROR_FILE_NOT_FOUND;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // A negative size means that the position could not be read; it is refused before it is used as
  // a length.
  if (size < 0 || size > kMaxScript) {
    TraceFailure(BaseName(host), 0, "not a script: too large");
    return ERROR_INVALID_FUNCTION;
  }
  in.seekg(0);
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), size);
  // Keeps only what was really read, in case the file became shorter after it was measured.
  text.resize(static_cast<size_t>(in.gcount()));
  // The script is on the chain only while its text runs, so calling it twice in a row is allowed
  // and only nesting it is refused.
  chain_.push_back(key);
  const APIRET rc = RunText(text, BaseName(host));
  chain_.pop_back();
  return rc;
}

}  // namespace os2::cmd
