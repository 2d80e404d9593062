// Resources of a module: strings, pointers and bitmaps loaded by id, the system
// bitmaps, and PM's resource type numbers. Module 0 (NULLHANDLE) is the program's
// own compiled resources.
#pragma once

#include "os2/gpi/pmgpi.h"
#include "os2/os2def.h"

// Resource types.
inline constexpr USHORT RT_POINTER = 1;  // pointers and icons alike
inline constexpr USHORT RT_BITMAP = 2;
inline constexpr USHORT RT_MENU = 3;
inline constexpr USHORT RT_DIALOG = 4;
inline constexpr USHORT RT_STRING = 5;
inline constexpr USHORT RT_FONTDIR = 6;
inline constexpr USHORT RT_FONT = 7;
inline constexpr USHORT RT_ACCELTABLE = 8;
inline constexpr USHORT RT_RCDATA = 9;
inline constexpr USHORT RT_MESSAGE = 10;
inline constexpr USHORT RT_DLGINCLUDE = 11;
inline constexpr USHORT RT_HELPTABLE = 18;
inline constexpr USHORT RT_HELPSUBTABLE = 19;

// System bitmaps (WinGetSysBitmap). The OLD_ ones are the older looks of the same
// pictures and give the current ones.
inline constexpr LONG SBMP_OLD_SYSMENU = 1;
inline constexpr LONG SBMP_OLD_SBUPARROW = 2;
inline constexpr LONG SBMP_OLD_SBDNARROW = 3;
inline constexpr LONG SBMP_OLD_SBRGARROW = 4;
inline constexpr LONG SBMP_OLD_SBLFARROW = 5;
inline constexpr LONG SBMP_MENUCHECK = 6;
inline constexpr LONG SBMP_OLD_MINBUTTON = 9;
inline constexpr LONG SBMP_OLD_MAXBUTTON = 10;
inline constexpr LONG SBMP_OLD_RESTOREBUTTON = 11;
inline constexpr LONG SBMP_OLD_CHILDSYSMENU = 12;
inline constexpr LONG SBMP_TREEPLUS = 18;
inline constexpr LONG SBMP_TREEMINUS = 19;
inline constexpr LONG SBMP_MENUATTACHED = 23;
inline constexpr LONG SBMP_SIZEBOX = 24;
inline constexpr LONG SBMP_SYSMENU = 25;
inline constexpr LONG SBMP_MINBUTTON = 26;
inline constexpr LONG SBMP_MAXBUTTON = 27;
inline constexpr LONG SBMP_RESTOREBUTTON = 28;
inline constexpr LONG SBMP_CHILDSYSMENU = 29;
inline constexpr LONG SBMP_SYSMENUDEP = 30;
inline constexpr LONG SBMP_MINBUTTONDEP = 31;
inline constexpr LONG SBMP_MAXBUTTONDEP = 32;
inline constexpr LONG SBMP_RESTOREBUTTONDEP = 33;
inline constexpr LONG SBMP_CHILDSYSMENUDEP = 34;
inline constexpr LONG SBMP_SBUPARROW = 35;
inline constexpr LONG SBMP_SBDNARROW = 36;
inline constexpr LONG SBMP_SBLFARROW = 37;
inline constexpr LONG SBMP_SBRGARROW = 38;
inline constexpr LONG SBMP_SBUPARROWDEP = 39;
inline constexpr LONG SBMP_SBDNARROWDEP = 40;
inline constexpr LONG SBMP_SBLFARROWDEP = 41;
inline constexpr LONG SBMP_SBRGARROWDEP = 42;
inline constexpr LONG SBMP_SBUPARROWDIS = 43;
inline constexpr LONG SBMP_SBDNARROWDIS = 44;
inline constexpr LONG SBMP_SBLFARROWDIS = 45;
inline constexpr LONG SBMP_SBRGARROWDIS = 46;
inline constexpr LONG SBMP_COMBODOWN = 47;

inline constexpr ULONG PMERR_RESOURCE_NOT_FOUND = 0x103F;

// The string resource id into pchBuffer, cut to cchMax - 1 bytes (never inside a
// character) and terminated; the length copied, 0 when there is none.
LONG WinLoadString(HAB hab, HMODULE hmod, ULONG id, LONG cchMax, PSZ pchBuffer);
// A new pointer (or icon) from a pointer resource; of a resource holding several
// sizes, the one of the system pointer size (SV_CXPOINTER). The caller destroys it.
HPOINTER WinLoadPointer(HWND hwndDesktop, HMODULE hmod, ULONG idres);
// A new bitmap from a bitmap resource, stretched to cx x cy when both are given
// (0, 0: the resource's own size). The caller deletes it.
HBITMAP GpiLoadBitmap(HPS hps, HMODULE hmod, ULONG id, LONG cx, LONG cy);
// A new copy of a system bitmap (SBMP_*), or NULLHANDLE. The caller deletes it.
HBITMAP WinGetSysBitmap(HWND hwndDesktop, ULONG ibm);
