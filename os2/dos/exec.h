// Program execution: DosExecPgm starts a program as a child of the calling
// process, DosWaitChild collects how it ended.
//
// Programs are started with posix_spawn, never through a shell: the argument
// string is split into words (blanks separate, double quotes group) and nothing
// in it is interpreted. Every child is waited for by one reaper thread, so none
// is ever left a zombie; the ends of children started with EXEC_SYNC or
// EXEC_ASYNCRESULT are kept until DosWaitChild takes them.
#pragma once

#include "os2/os2def.h"

struct RESULTCODES {
  ULONG codeTerminate;  // TC_* (for an asynchronous start: the new process id)
  ULONG codeResult;     // the exit code; 0 when the program did not exit by itself
};
using PRESULTCODES = RESULTCODES*;

inline constexpr ULONG EXEC_SYNC = 0;
inline constexpr ULONG EXEC_ASYNC = 1;        // its end is not kept
inline constexpr ULONG EXEC_ASYNCRESULT = 2;  // its end is kept for DosWaitChild
inline constexpr ULONG EXEC_BACKGROUND = 4;   // detached: its own session, input from the null device

inline constexpr ULONG TC_EXIT = 0;
inline constexpr ULONG TC_HARDERROR = 1;
inline constexpr ULONG TC_TRAP = 2;          // ended by a fault (segmentation, bus, illegal instruction, abort)
inline constexpr ULONG TC_KILLPROCESS = 3;   // ended by any other signal

inline constexpr ULONG DCWA_PROCESS = 0;
inline constexpr ULONG DCWA_PROCESSTREE = 1;

inline constexpr APIRET ERROR_INVALID_FUNCTION = 1;
inline constexpr APIRET ERROR_WAIT_NO_CHILDREN = 128;
inline constexpr APIRET ERROR_CHILD_NOT_COMPLETE = 129;
inline constexpr APIRET ERROR_BAD_EXE_FORMAT = 193;
inline constexpr APIRET ERROR_INVALID_PROCID = 303;

// pName: the program, as an OS/2 name ("C:\UTIL\EDIT.EXE", "edit"): found
// through the current directory and then PATH, with or without ".exe", without
// regard to letter case. pArg: program name NUL arguments NUL NUL (may be null).
// pEnv: NAME=value NUL ... NUL (null: the caller's environment). On failure the
// name of what could not be started is copied to pObjname (cbObjname bytes).
APIRET DosExecPgm(PCHAR pObjname, LONG cbObjname, ULONG execFlag, PCSZ pArg, PCSZ pEnv, RESULTCODES* pRes,
                  PCSZ pName);

// Waits for (DCWW_WAIT) or asks after (DCWW_NOWAIT) the end of child pid, or of
// any child whose end is kept when pid is 0. DCWA_PROCESSTREE waits for the
// child itself: a program started in its own session takes its descendants
// with it, and those are not children of ours to wait for.
APIRET DosWaitChild(ULONG action, ULONG option, RESULTCODES* pRes, PPID ppid, PID pid);
