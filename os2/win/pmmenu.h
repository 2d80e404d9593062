// Menus and accelerator tables. Accelerator tables are part of the window
// services (os2/win): a frame's own table, the queue's and the system's, tried
// in that order when a key is taken from the queue. Menu windows (WC_MENU) are
// a system class of os2/ctl: the menu bar, its pull-downs and the system menu,
// loaded from a module's menu resources or built item by item with MM_*.
#pragma once

#include "os2/os2def.h"
#include "os2/win/frameconst.h"

struct QMSG;

// WinPopupMenu options.
inline constexpr ULONG PU_POSITIONONITEM = 0x0001;
inline constexpr ULONG PU_HCONSTRAIN = 0x0002;
inline constexpr ULONG PU_VCONSTRAIN = 0x0004;
inline constexpr ULONG PU_NONE = 0x0000;
inline constexpr ULONG PU_MOUSEBUTTON1DOWN = 0x0008;
inline constexpr ULONG PU_MOUSEBUTTON2DOWN = 0x0010;
inline constexpr ULONG PU_MOUSEBUTTON3DOWN = 0x0018;
inline constexpr ULONG PU_SELECTITEM = 0x0020;
inline constexpr ULONG PU_MOUSEBUTTON1 = 0x0040;
inline constexpr ULONG PU_MOUSEBUTTON2 = 0x0080;
inline constexpr ULONG PU_MOUSEBUTTON3 = 0x0100;
inline constexpr ULONG PU_KEYBOARD = 0x0200;

inline constexpr ULONG PMERR_INVALID_HACCEL = 0x101D;

// Accelerator tables. WinCreateAccelTable copies the table; the caller may free
// its own at once. WinSetAccelTable with hwndFrame 0 sets the calling thread's
// queue table, with HWND_DESKTOP the system table, and otherwise gives the table
// to the frame (WM_SETACCELTABLE); haccel 0 removes it.
HACCEL WinCreateAccelTable(HAB hab, PACCELTABLE pAccelTable);
BOOL WinDestroyAccelTable(HACCEL haccel);
BOOL WinSetAccelTable(HAB hab, HACCEL haccel, HWND hwndFrame);
HACCEL WinQueryAccelTable(HAB hab, HWND hwndFrame);
// Copies the table into pAccelTable (at most cbCopyMax bytes); with no buffer,
// the bytes the table needs. 0 for an unknown table.
ULONG WinCopyAccelTable(HACCEL haccel, PACCELTABLE pAccelTable, ULONG cbCopyMax);
// Turns a WM_CHAR in *pqmsg that matches an entry of haccel into WM_COMMAND,
// WM_SYSCOMMAND or WM_HELP for hwnd (CMDSRC_ACCELERATOR). When hwnd has a menu
// (FID_MENU, FID_SYSMENU) whose item of that command is disabled, the key is
// used up and nothing is sent (the message becomes WM_NULL). TRUE when an entry
// matched.
BOOL WinTranslateAccel(HAB hab, HWND hwnd, HACCEL haccel, QMSG* pqmsg);

// Menus (os2/ctl).
// A menu from a module's menu resource. Loaded into a frame, it becomes the
// frame's menu bar (FID_MENU, replacing the one it had); otherwise a hidden
// pop-up menu with the resource's id, for WinPopupMenu.
HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu);
// An accelerator table from a module's resources (os2/ctl).
HACCEL WinLoadAccelTable(HAB hab, HMODULE hmod, ULONG idAccelTable);
// Shows hwndMenu as a pop-up menu at (x, y) of hwndParent (its lower-left corner)
// and lets the user choose from it; returns when the menu is dismissed, after
// which the chosen command reaches hwndOwner.
BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem, ULONG fs);
