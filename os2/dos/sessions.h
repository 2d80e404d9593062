// Sessions: DosStartSession starts a program in a session of its own, or, for
// "cmd.exe", runs our command processor on a script (see os2/dos/cmdproc.h).
#pragma once

#include <cstddef>

#include "os2/dos/ptr32.h"
#include "os2/os2def.h"

inline constexpr USHORT SSF_RELATED_INDEPENDENT = 0;
inline constexpr USHORT SSF_RELATED_CHILD = 1;
inline constexpr USHORT SSF_FGBG_FORE = 0;
inline constexpr USHORT SSF_FGBG_BACK = 1;
inline constexpr USHORT SSF_TRACEOPT_NONE = 0;
inline constexpr USHORT SSF_TRACEOPT_TRACE = 1;
inline constexpr USHORT SSF_TRACEOPT_TRACEALL = 2;
inline constexpr USHORT SSF_INHERTOPT_SHELL = 0;
inline constexpr USHORT SSF_INHERTOPT_PARENT = 1;
inline constexpr USHORT SSF_TYPE_DEFAULT = 0;
inline constexpr USHORT SSF_TYPE_FULLSCREEN = 1;
inline constexpr USHORT SSF_TYPE_WINDOWABLEVIO = 2;
inline constexpr USHORT SSF_TYPE_PM = 3;
inline constexpr USHORT SSF_TYPE_VDM = 4;
inline constexpr USHORT SSF_TYPE_WINDOWEDVDM = 7;
inline constexpr USHORT SSF_CONTROL_VISIBLE = 0x0000;
inline constexpr USHORT SSF_CONTROL_INVISIBLE = 0x0001;
inline constexpr USHORT SSF_CONTROL_MAXIMIZE = 0x0002;
inline constexpr USHORT SSF_CONTROL_MINIMIZE = 0x0004;
inline constexpr USHORT SSF_CONTROL_NOAUTOCLOSE = 0x0008;
inline constexpr USHORT SSF_CONTROL_SETPOS = 0x8000;

// The 60-byte start data, with the layout OS/2 programs fill in.
struct STARTDATA {
  USHORT Length;            // bytes of this record the caller filled in (24 to 60)
  USHORT Related;           // SSF_RELATED_*
  USHORT FgBg;              // SSF_FGBG_*
  USHORT TraceOpt;          // SSF_TRACEOPT_*; no tracing is done
  P32<const CHAR> PgmTitle;
  P32<const CHAR> PgmName;  // null or "cmd.exe": our command processor
  P32<const BYTE> PgmInputs;
  P32<const BYTE> TermQ;    // no termination notices are written
  P32<const BYTE> Environment;  // NAME=value NUL ... NUL; null: the caller's
  USHORT InheritOpt;        // SSF_INHERTOPT_*
  USHORT SessionType;       // SSF_TYPE_*
  P32<const CHAR> IconFile;
  ULONG PgmHandle;
  USHORT PgmControl;        // SSF_CONTROL_*
  USHORT InitXPos;
  USHORT InitYPos;
  USHORT InitXSize;
  USHORT InitYSize;
  USHORT Reserved;
  P32<CHAR> ObjectBuffer;   // gets the name of what could not be started
  ULONG ObjectBuffLen;
};
using PSTARTDATA = STARTDATA*;
static_assert(sizeof(STARTDATA) == 60);
static_assert(offsetof(STARTDATA, PgmTitle) == 8);
static_assert(offsetof(STARTDATA, PgmName) == 12);
static_assert(offsetof(STARTDATA, PgmInputs) == 16);
static_assert(offsetof(STARTDATA, TermQ) == 20);
static_assert(offsetof(STARTDATA, Environment) == 24);
static_assert(offsetof(STARTDATA, InheritOpt) == 28);
static_assert(offsetof(STARTDATA, SessionType) == 30);
static_assert(offsetof(STARTDATA, IconFile) == 32);
static_assert(offsetof(STARTDATA, PgmHandle) == 36);
static_assert(offsetof(STARTDATA, PgmControl) == 40);
static_assert(offsetof(STARTDATA, InitXPos) == 42);
static_assert(offsetof(STARTDATA, InitYSize) == 48);
static_assert(offsetof(STARTDATA, Reserved) == 50);
static_assert(offsetof(STARTDATA, ObjectBuffer) == 52);
static_assert(offsetof(STARTDATA, ObjectBuffLen) == 56);

// Starts the session and returns at once: the caller never waits for the
// program. A session started in the foreground answers
// ERROR_SMG_START_IN_BACKGROUND instead of 0 when it cannot take the foreground:
// it has no window (SSF_CONTROL_INVISIBLE) or there is no display. For
// "cmd.exe" the command processor has run the script when this returns; what
// went wrong inside the script (a program not found) does not reach the caller,
// and *pid is 0, as no process stands for the processor. There is no command
// prompt to keep open, so "/K" for the processor itself runs its command as
// "/C" does. TermQ is not served. idSession and pid may be null.
APIRET DosStartSession(STARTDATA* psd, PULONG idSession, PPID pid);
