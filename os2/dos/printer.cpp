/*
 * Keeps what is written to a stdio stream in memory and, when the stream is closed, feeds it to lp
 * on its standard input. OpenPrinter finds lp and checks for a default destination, then ties a
 * heap-allocated PrintJob to the stream; JobWrite fills the job, and JobClose sends and frees it.
 * Since lp starts only at the close, a failure to print shows in the result of fclose, not in that
 * of a write.
 */
#include "os2/dos/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace os2 {
namespace {

// The executable `name` in a folder of PATH. Only absolute folders count: an
// empty or relative entry would make the working directory (which the programs'
// own files and outside names decide) choose the program.
std::optional<std::string> FindOnPath(const char* name) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::string_view rest = path;
  for (;;) {
    size_t colon = rest.find(':');
    std::string_view dir = rest.substr(0, colon);
    // "/usr/bin::/bin" gives "/usr/bin", then an empty entry that is passed over, then "/bin".
    if (!dir.empty() && dir[0] == '/') {
      std::string candidate = std::string(dir) + "/" + name;
      struct stat st;
      // Folders can have the execute bit too, so access alone would accept one named like the
      // program.
      if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

// The environment with the C locale, so that lpstat's report can be read.
std::vector<char*> CLocaleEnv(std::vector<std::string>& storage) {
  for (char** e = environ; e && *e; ++e) {
    if (std::strncmp(*e, "LC_ALL=", 7) == 0 || std::strncmp(*e, "LANG=", 5) == 0) continue;
    storage.emplace_back(*e);
  }
  storage.emplace_back("LC_ALL=C");
  std::vector<char*> env;
  // The pointers lead into storage, so they are taken only once it has stopped growing, and
  // storage must outlive the returned list.
  for (auto& s : storage) env.push_back(s.data());
  env.push_back(nullptr);
  return env;
}

// The child's exit code, or -1 when a signal ended it or the wait failed. A wait broken off by a
// signal is repeated.
int WaitExit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HasDefaultDestination() {
  // Either variable, if not empty, settles the answer without running lpstat.
  for (const char* var : {"LPDEST", "PRINTER"}) {
    const char* v = std::getenv(var);
    if (v && *v) return true;
  }
  auto lpstat = FindOnPath("lpstat");
  if (!lpstat) return false;
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  // The duplicate on descriptor 1 loses the close-on-exec flag, so it alone of the pipe survives
  // into lpstat.
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> storage;
  auto env = CLocaleEnv(storage);
  char arg0[] = "lpstat", arg1[] = "-d";
  char* argv[] = {arg0, arg1, nullptr};
  pid_t pid;
  int rc = posix_spawn(&pid, lpstat->c_str(), &fa, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&fa);
  ::close(out[1]);
  // Our write end is closed by now; otherwise the loop below would never see the end of the
  // report. Reading comes before waiting, as a child blocked on a full pipe would not exit.
  std::string report;
  if (rc == 0) {
    char buf[512];
    ssize_t n;
    while ((n = ::read(out[0], buf, sizeof buf)) != 0) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      report.append(buf, size_t(n));
    }
  }
  ::close(out[0]);
  if (rc != 0) return false;
  // "system default destination: name", or "no system default destination".
  return WaitExit(pid) == 0 && report.find("system default destination:") != std::string::npos &&
         report.find("no system default destination") == std::string::npos;
}

// One print job, owned by its stream from a successful OpenPrinter until JobClose deletes it.
struct PrintJob {
  std::string lp;
  std::string data;
  bool text;
};

ssize_t JobWrite(void* cookie, const char* buf, size_t size) {
  auto* job = static_cast<PrintJob*>(cookie);
  for (size_t i = 0; i < size; ++i) {
    if (buf[i] == '\n' && job->text) job->data += '\r';
    job->data += buf[i];
  }
  // The count is of the caller's bytes, not the stored ones: "a\nb" in text mode stores four bytes
  // but answers 3.
  return ssize_t(size);
}

// Hands the text to lp. A socket rather than a pipe carries it, so that an lp
// that ends early gives a write error instead of a SIGPIPE to the program.
int RunLp(const PrintJob& job) {
  int sv[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, sv[1], 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  char arg0[] = "lp", arg1[] = "-s";
  char* argv[] = {arg0, arg1, nullptr};
  pid_t pid;
  int rc = posix_spawn(&pid, job.lp.c_str(), &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  ::close(sv[1]);
  if (rc != 0) {
    ::close(sv[0]);
    // posix_spawn returns its error number instead of setting errno.
    errno = rc;
    return -1;
  }
  bool sent = true;
  for (size_t off = 0; off < job.data.size();) {
    // A send may take only part of the data, so off moves on by what was accepted.
    ssize_t n = ::send(sv[0], job.data.data() + off, job.data.size() - off, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      sent = false;
      break;
    }
    off += size_t(n);
  }
  ::close(sv[0]);
  // Closing our end told lp that its input is complete; waiting before that could leave both sides
  // waiting for each other.
  int status = WaitExit(pid);
  if (!sent || status != 0) {
    errno = EIO;
    return -1;
  }
  return 0;
}

int JobClose(void* cookie) {
  auto* job = static_cast<PrintJob*>(cookie);
  int rc = RunLp(*job);
  // Freeing the job may change errno, which the caller of fclose needs.
  int err = errno;
  delete job;
  errno = err;
  return rc;
}

}  // namespace

std::FILE* OpenPrinter(bool text) {
  auto lp = FindOnPath("lp");
  if (!lp || !HasDefaultDestination()) {
    errno = ENODEV;
    return nullptr;
  }
  auto* job = new PrintJob{*lp, {}, text};
  cookie_io_functions_t io{};
  io.write = JobWrite;
  io.close = JobClose;
  std::FILE* f = ::fopencookie(job, "w", io);
  if (!f) {
    int err = errno;
    delete job;
    errno = err;
  }
  return f;
}

}  // namespace os2
