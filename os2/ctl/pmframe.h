// Frame windows: the standard window (WinCreateStdWindow), frame creation
// data, the frame rectangle calculation, the title bar's and the tracking
// messages' codes. The frame class itself (WC_FRAME, WC_TITLEBAR) is
// registered by os2/ctl for every platform.
#pragma once

#include "os2/win/pmwin.h"

// Control data of a frame made with WinCreateWindow(WC_FRAME): which frame
// controls it makes and where its resources (menu, accelerator table, icon) are.
struct FRAMECDATA {
  USHORT cb;  // sizeof(FRAMECDATA)
  ULONG flCreateFlags;
  HMODULE hmodResources;
  USHORT idResources;
};
using PFRAMECDATA = FRAMECDATA*;

// Window bytes of WC_FRAME: PM's frame words (up to FRAME_WINDOW_BYTES), then
// the frame's own state pointer. A class built on the frame adds its bytes after.
inline constexpr LONG QWP_FRAMESTATE = static_cast<LONG>(FRAME_WINDOW_BYTES);
inline constexpr ULONG FRAME_CLASS_BYTES = FRAME_WINDOW_BYTES + 4;

// Title bar messages.
inline constexpr ULONG TBM_SETHILITE = 0x01E3;
inline constexpr ULONG TBM_QUERYHILITE = 0x01E4;

// WM_TRACKFRAME: which edges follow the mouse (all four: the window moves).
inline constexpr USHORT TF_LEFT = 0x0001;
inline constexpr USHORT TF_TOP = 0x0002;
inline constexpr USHORT TF_RIGHT = 0x0004;
inline constexpr USHORT TF_BOTTOM = 0x0008;
inline constexpr USHORT TF_MOVE = 0x000F;
// Tracking driven by the keyboard (the system menu's Move and Size).
inline constexpr USHORT TF_SETPOINTERPOS = 0x0010;

HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags, PCSZ pszClientClass, PCSZ pszTitle,
                        ULONG flClientStyle, HMODULE hmod, ULONG idResources, HWND* phwndClient);
// fClient TRUE: prcl holds a frame rectangle and becomes its client rectangle;
// FALSE: the other way round. FALSE when hwndFrame is not a frame or the
// resulting rectangle is empty.
BOOL WinCalcFrameRect(HWND hwndFrame, PRECTL prcl, BOOL fClient);
