// Control-program services: threads, their suspension, sleeping, tones,
// critical sections and the process and thread information blocks.
#pragma once

#include "os2/dos/clock.h"
#include "os2/dos/dosfiles.h"
#include "os2/dos/exec.h"
#include "os2/dos/paths.h"
#include "os2/dos/sessions.h"
#include "os2/os2def.h"

// Thread entry point. The argument is pointer-sized, as messages are.
using PFNTHREAD = void (*)(void* arg);

inline constexpr ULONG CREATE_READY = 0;
inline constexpr ULONG CREATE_SUSPENDED = 1;
inline constexpr ULONG STACK_SPARSE = 0;
inline constexpr ULONG STACK_COMMITTED = 2;

inline constexpr ULONG DCWW_WAIT = 0;
inline constexpr ULONG DCWW_NOWAIT = 1;

inline constexpr ULONG EXIT_THREAD = 0;
inline constexpr ULONG EXIT_PROCESS = 1;

inline constexpr APIRET ERROR_NOT_FROZEN = 90;
inline constexpr APIRET ERROR_INVALID_FREQUENCY = 100;
inline constexpr APIRET ERROR_CRITSEC_UNDERFLOW = 311;
inline constexpr APIRET ERROR_THREAD_NOT_TERMINATED = 405;
inline constexpr APIRET ERROR_MAX_THRDS_REACHED = 164;

struct TIB2 {
  ULONG tib2_ultid;
  ULONG tib2_ulpri;
  ULONG tib2_version;
  USHORT tib2_usMCCount;
  USHORT tib2_fMCForceFlag;
};
using PTIB2 = TIB2*;

struct TIB {
  PVOID tib_pexchain;
  PVOID tib_pstack;
  PVOID tib_pstacklimit;
  PTIB2 tib_ptib2;
  ULONG tib_version;
  ULONG tib_ordinal;
};
using PTIB = TIB*;

struct PIB {
  ULONG pib_ulpid;
  ULONG pib_ulppid;
  ULONG pib_hmte;
  PCSZ pib_pchcmd;
  PCSZ pib_pchenv;
  ULONG pib_flstatus;
  ULONG pib_ultype;
};
using PPIB = PIB*;

// Starts a thread running pfn(arg). The stack size is a minimum: the C++ runtime
// and the sanitizers need more than OS/2 programs usually ask for.
APIRET DosCreateThread(PTID ptid, PFNTHREAD pfn, void* arg, ULONG flags, ULONG cbStack);
// Returns once the thread is parked (see os2/dos/thread_state.h). Nests.
APIRET DosSuspendThread(TID tid);
APIRET DosResumeThread(TID tid);
// Waits for the end of thread *ptid (DCWW_WAIT) or tells whether it has ended.
APIRET DosWaitThread(PTID ptid, ULONG option);
// Ends the calling thread (EXIT_THREAD) or the process (EXIT_PROCESS, without
// running destructors a still running thread could use).
[[noreturn]] void DosExit(ULONG action, ULONG result);
APIRET DosSleep(ULONG msec);
// Sounds a tone and returns when it has sounded (through the platform clock).
APIRET DosBeep(ULONG frequency, ULONG duration);
APIRET DosEnterCritSec();
APIRET DosExitCritSec();
APIRET DosGetInfoBlocks(PTIB* pptib, PPIB* pppib);
