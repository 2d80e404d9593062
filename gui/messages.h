// The runtime's own window messages.
#pragma once

#include "os2/os2def.h"

// Numbers the runtime's messages in one unbroken run just above WM_USER; the picture button's own
// continue it from 0x100A, so new numbers must avoid both.
inline constexpr ULONG WM_GUIDATAINDEX = 0x1001;
inline constexpr ULONG WM_GUIGETWINDOW = 0x1002;
inline constexpr ULONG WM_GUIGETPROPERTY = 0x1003;
inline constexpr ULONG WM_GUISETPROPERTY = 0x1004;
inline constexpr ULONG WM_GUIWINDOWLOADED = 0x1005;
inline constexpr ULONG WM_GUIPARENTRESIZED = 0x1006;
inline constexpr ULONG WM_GUITHREADENDED = 0x1007;
inline constexpr ULONG WM_GUIQUERYQUIT = 0x1008;
inline constexpr ULONG WM_GUIQUERYHELP = 0x1009;
