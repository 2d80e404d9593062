// The shell's switch list: the Window List entries of this process, and the
// task titles of every program on the desktop.
#pragma once

#include "os2/os2def.h"

inline constexpr ULONG MAXNAMEL = 60;

inline constexpr ULONG SWL_INVISIBLE = 0x01;
inline constexpr ULONG SWL_GRAYED = 0x02;
inline constexpr ULONG SWL_VISIBLE = 0x04;
inline constexpr ULONG SWL_NOTJUMPABLE = 0x01;
inline constexpr ULONG SWL_JUMPABLE = 0x02;

using HPROGRAM = LHANDLE;

// One switch list entry as PM lays it out: 96 bytes, 100 with its handle.
struct SWCNTRL {
  HWND hwnd;
  HWND hwndIcon;
  HPROGRAM hprog;
  PID idProcess;
  ULONG idSession;
  ULONG uchVisibility;
  ULONG fbJump;
  CHAR szSwtitle[MAXNAMEL + 4];
  ULONG bProgType;
};
using PSWCNTRL = SWCNTRL*;

struct SWENTRY {
  HSWITCH hswitch;
  SWCNTRL swctl;
};
using PSWENTRY = SWENTRY*;

struct SWBLOCK {
  ULONG cswentry;
  SWENTRY aswentry[1];
};
using PSWBLOCK = SWBLOCK*;

static_assert(sizeof(SWCNTRL) == 96 && sizeof(SWENTRY) == 100 && sizeof(SWBLOCK) == 104,
              "the programs size their buffers as n * 100 + 4");

// Adds a Window List entry; its window then shows in the desktop's taskbar
// under the title. 0 when the entry is unusable.
HSWITCH WinAddSwitchEntry(const SWCNTRL* pswctl);
ULONG WinRemoveSwitchEntry(HSWITCH hsw);
ULONG WinChangeSwitchEntry(HSWITCH hsw, const SWCNTRL* pswctl);
ULONG WinQuerySwitchEntry(HSWITCH hsw, PSWCNTRL pswctl);
HSWITCH WinQuerySwitchHandle(HWND hwnd, PID pid);
// The switch list: this process's entries, then the other programs' windows on
// the desktop. With no buffer (or one too small for the count), the number of
// entries; otherwise fills as many as fit (cswentry) and returns that number.
// Callable from any thread.
ULONG WinQuerySwitchList(HAB hab, PSWBLOCK pswblk, ULONG cbBuf);

#include "os2/shell/wpobject.h"
