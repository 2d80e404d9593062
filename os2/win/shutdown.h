// The system shutdown: every queue that did not opt out (WinCancelShutdown with
// TRUE) receives WM_QUIT with mp1 0.
#pragma once

#include "os2/os2def.h"

namespace os2::win {
void PostShutdown();

// The shutdown's WM_QUIT carries this in QMSG::reserved, so that
// WinCancelShutdown withdraws that one and never a WM_QUIT the program posted.
inline constexpr ULONG kShutdownQuitMark = 0x53445754;
// The same WM_QUIT once a modal loop's filter hook has let it through: the
// loops outside end on it without showing it to the hook again.
inline constexpr ULONG kShutdownQuitFiltered = 0x53445746;
}  // namespace os2::win
