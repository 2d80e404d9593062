#include "os2/dos/spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

extern char** environ;

namespace os2 {
namespace {

RESULTCODES CodesOf(int status) {
  if (WIFEXITED(status)) return {TC_EXIT, static_cast<ULONG>(WEXITSTATUS(status))};
  if (WIFSIGNALED(status)) {
    switch (WTERMSIG(status)) {
      case SIGSEGV:
      case SIGBUS:
      case SIGILL:
      case SIGFPE:
      case SIGABRT:
        return {TC_TRAP, 0};
      default:
        return {TC_KILLPROCESS, 0};
    }
  }
  return {TC_EXIT, 0};
}

// One thread waits for every child we start, through a pidfd per child, so the
// callers never wait and nothing is left a zombie. Children are never waited for
// with waitpid(-1): that could take a child some other part of the process
// waits for.
class Reaper {
 public:
  static Reaper& Get() {
    static Reaper* r = new Reaper;  // lives as long as the process; its thread never ends
    return *r;
  }

  void Watch(pid_t pid, bool keep, bool anyWait) {
    std::lock_guard<std::mutex> g(mu_);
    if (keep) kept_[pid] = Kept{anyWait, false, {}};
    // Through syscall(): some C libraries declare pidfd_open without C linkage for C++.
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) {
      // A kernel without pidfds (or a sandbox that refuses them): a thread of its own waits for this child.
      std::thread([this, pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        Ended(pid, status);
      }).detach();
      return;
    }
    added_.emplace_back(pid, fd);
    if (!started_) {
      started_ = true;
      std::thread([this] { Run(); }).detach();
    }
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(wake_, &one, sizeof one);
  }

  ChildWait Take(pid_t pid, bool wait, RESULTCODES* res, pid_t* which) {
    std::unique_lock<std::mutex> lk(mu_);
    for (;;) {
      auto it = kept_.end();
      bool any = false;
      if (pid != 0) {
        it = kept_.find(pid);
        if (it == kept_.end()) return ChildWait::NoSuchChild;
        any = true;
        if (!it->second.ended) it = kept_.end();
      } else {
        for (auto i = kept_.begin(); i != kept_.end(); ++i) {
          if (!i->second.anyWait) continue;
          any = true;
          if (i->second.ended) {
            it = i;
            break;
          }
        }
        if (!any) return ChildWait::NoSuchChild;
      }
      if (it != kept_.end()) {
        if (res) *res = it->second.codes;
        if (which) *which = it->first;
        kept_.erase(it);
        return ChildWait::Ended;
      }
      if (!wait) return ChildWait::Running;
      cv_.wait(lk);
    }
  }

 private:
  struct Kept {
    bool anyWait;
    bool ended;
    RESULTCODES codes;
  };

  Reaper() : wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

  void Ended(pid_t pid, int status) {
    std::lock_guard<std::mutex> g(mu_);
    auto it = kept_.find(pid);
    if (it == kept_.end()) return;
    it->second.ended = true;
    it->second.codes = CodesOf(status);
    cv_.notify_all();
  }

  void Run() {
    std::vector<std::pair<pid_t, int>> watched;
    std::vector<pollfd> fds;
    for (;;) {
      {
        std::lock_guard<std::mutex> g(mu_);
        for (auto& a : added_) watched.push_back(a);
        added_.clear();
      }
      fds.assign(1, pollfd{wake_, POLLIN, 0});
      for (auto& w : watched) fds.push_back(pollfd{w.second, POLLIN, 0});
      if (poll(fds.data(), fds.size(), -1) < 0) continue;  // EINTR
      if (fds[0].revents) {
        uint64_t n;
        [[maybe_unused]] ssize_t r = read(wake_, &n, sizeof n);
      }
      std::vector<std::pair<pid_t, int>> still;
      for (size_t i = 0; i < watched.size(); ++i) {
        const auto [pid, fd] = watched[i];
        if (fds[i + 1].revents == 0) {
          still.push_back(watched[i]);
          continue;
        }
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == 0) {
          still.push_back(watched[i]);
          continue;
        }
        close(fd);
        // ECHILD: someone else took it (or SIGCHLD is ignored); its end is unknown.
        Ended(pid, r == pid ? status : 0);
      }
      watched.swap(still);
    }
  }

  std::mutex mu_;
  std::condition_variable cv_;
  std::map<pid_t, Kept> kept_;                  // guarded by mu_
  std::vector<std::pair<pid_t, int>> added_;    // guarded by mu_: new children for the thread
  bool started_ = false;                        // guarded by mu_
  const int wake_;
};

// Signals a child must not inherit as ignored or handled: the platform catches
// some for its shutdown, and a program started with SIGPIPE ignored misbehaves.
void SetDefaultSignals(posix_spawnattr_t* attr) {
  sigset_t def;
  sigemptyset(&def);
  for (int s : {SIGPIPE, SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGCHLD, SIGUSR1, SIGUSR2, SIGALRM, SIGTSTP, SIGTTIN, SIGTTOU})
    sigaddset(&def, s);
  posix_spawnattr_setsigdefault(attr, &def);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(attr, &none);
}

}  // namespace

int SpawnProcess(const SpawnSpec& spec, pid_t* pid) {
  if (spec.path.empty() || spec.argv.empty()) return EINVAL;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_init(&actions);
  short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  if (spec.newSession) flags |= POSIX_SPAWN_SETSID;
  posix_spawnattr_setflags(&attr, flags);
  SetDefaultSignals(&attr);
  if (!spec.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, spec.cwd.c_str());
  if (spec.stdinNull) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Our own descriptors (the display connection, wake-up pipes, open data files)
  // are none of the program's business.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);

  std::vector<char*> argv;
  for (const auto& a : spec.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  if (spec.useEnv) {
    for (const auto& e : spec.env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
  }
  pid_t child = 0;
  const int rc = posix_spawn(&child, spec.path.c_str(), &actions, &attr, argv.data(),
                             spec.useEnv ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc == 0 && pid) *pid = child;
  return rc;
}

void WatchChild(pid_t pid, bool keep, bool anyWait) { Reaper::Get().Watch(pid, keep, anyWait); }

ChildWait TakeChildEnd(pid_t pid, bool wait, RESULTCODES* res, pid_t* which) {
  return Reaper::Get().Take(pid, wait, res, which);
}

}  // namespace os2
