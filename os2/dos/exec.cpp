/*
 * Turns an OS/2 start request into a child process and reports how children ended. DosExecPgm
 * checks its arguments, finds the program, builds a SpawnSpec from the argument and environment
 * blocks, spawns it and registers the pid with WatchChild. A synchronous start then collects the
 * end itself through TakeChildEnd, while the other modes return the pid at once. DosWaitChild uses
 * the same TakeChildEnd later, for ends that were registered to be kept.
 */
#include "os2/dos/doscalls.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "os2/dos/cmdscript.h"
#include "os2/dos/progsearch.h"
#include "os2/dos/spawn.h"
#include "os2/dos/thread_state.h"

extern char** environ;

namespace os2 {

std::vector<std::string> EnvironmentList(const char* block) {
  std::vector<std::string> env;
  if (block) {
    // An empty string ends the block: "A=1" NUL "B=2" NUL NUL gives two entries, and a block
    // starting with NUL gives an empty environment.
    for (const char* p = block; *p; p += std::strlen(p) + 1) env.emplace_back(p);
  } else {
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
  }
  return env;
}

void CopyName(char* buf, size_t size, std::string_view name) {
  if (!buf || size == 0) return;
  // One byte is reserved for the NUL, so "missing.exe" in an 8-byte buffer becomes "missing".
  const size_t n = std::min(size - 1, name.size());
  std::memcpy(buf, name.data(), n);
  buf[n] = '\0';
}

}  // namespace os2

APIRET DosExecPgm(PCHAR pObjname, LONG cbObjname, ULONG execFlag, PCSZ pArg, PCSZ pEnv, RESULTCODES* pRes,
                  PCSZ pName) {
  os2::PlatformCall call;
  const size_t objSize = cbObjname > 0 ? static_cast<size_t>(cbObjname) : 0;
  if (!pName || !pRes) return ERROR_INVALID_PARAMETER;
  if (execFlag != EXEC_SYNC && execFlag != EXEC_ASYNC && execFlag != EXEC_ASYNCRESULT && execFlag != EXEC_BACKGROUND)
    return ERROR_INVALID_FUNCTION;

  // The program is looked for on our own PATH, not the one handed to the child.
  const char* path = std::getenv("PATH");
  const auto found = os2::FindProgram(pName, os2::PathContext::OfProcess(), path ? path : "", false);
  if (!found) {
    os2::CopyName(pObjname, objSize, pName);
    return ERROR_FILE_NOT_FOUND;
  }
  os2::SpawnSpec spec;
  spec.path = found->host;
  // argv[0] is the program's own path: host programs look at it, and the name
  // the caller wrote may differ from the file's in case or ".exe".
  spec.argv.push_back(found->host);
  if (pArg) {
    // Skips the program name: for "EDIT.EXE" NUL "a b" NUL NUL the length 8 plus 1 lands on "a b".
    // The caller must supply the second string, even if it is empty.
    const char* args = pArg + std::strlen(pArg) + 1;
    for (auto& w : os2::cmd::SplitArgs(args)) spec.argv.push_back(std::move(w));
  }
  spec.useEnv = pEnv != nullptr;
  if (spec.useEnv) spec.env = os2::EnvironmentList(pEnv);
  if (execFlag == EXEC_BACKGROUND) {
    spec.newSession = true;
    spec.stdinNull = true;
  }
  pid_t pid = 0;
  if (const int e = os2::SpawnProcess(spec, &pid); e != 0) {
    os2::CopyName(pObjname, objSize, pName);
    switch (e) {
      case ENOENT:
        return ERROR_FILE_NOT_FOUND;
      case EACCES:
      case EPERM:
        return ERROR_ACCESS_DENIED;
      case ENOEXEC:
        return ERROR_BAD_EXE_FORMAT;
      default:
        return ERROR_NOT_ENOUGH_MEMORY;
    }
  }
  // A synchronous start keeps the end as well, because TakeChildEnd below has to find it even if
  // the child finishes first.
  const bool keep = execFlag == EXEC_SYNC || execFlag == EXEC_ASYNCRESULT;
  os2::WatchChild(pid, keep, execFlag == EXEC_ASYNCRESULT);
  if (execFlag != EXEC_SYNC) {
    *pRes = {static_cast<ULONG>(pid), 0};
    return NO_ERROR;
  }
  os2::BlockedRegion blocked;
  os2::TakeChildEnd(pid, true, pRes, nullptr);
  return NO_ERROR;
}

APIRET DosWaitChild(ULONG action, ULONG option, RESULTCODES* pRes, PPID ppid, PID pid) {
  os2::PlatformCall call;
  if ((action != DCWA_PROCESS && action != DCWA_PROCESSTREE) || (option != DCWW_WAIT && option != DCWW_NOWAIT) ||
      !pRes)
    return ERROR_INVALID_PARAMETER;
  pid_t which = 0;
  os2::ChildWait w;
  {
    os2::BlockedRegion blocked;
    w = os2::TakeChildEnd(static_cast<pid_t>(pid), option == DCWW_WAIT, pRes, &which);
  }
  switch (w) {
    case os2::ChildWait::Ended:
      if (ppid) *ppid = static_cast<PID>(which);
      return NO_ERROR;
    case os2::ChildWait::Running:
      return ERROR_CHILD_NOT_COMPLETE;
    case os2::ChildWait::NoSuchChild:
      break;
  }
  // Pid 0 asked for any kept child, so finding none means there are none; otherwise the given pid
  // is unknown, not kept or already taken.
  return pid == 0 ? ERROR_WAIT_NO_CHILDREN : ERROR_INVALID_PROCID;
}
