// The help manager. This system has no help viewer: a help instance is never
// created, so every window's help instance is 0 and the help steps of the
// programs (which they take only when an instance exists) stay dormant.
#pragma once

#include "os2/os2def.h"

// Messages to a help instance, and from it to the application.
inline constexpr ULONG HM_DISMISS_WINDOW = 0x0221;
inline constexpr ULONG HM_DISPLAY_HELP = 0x0222;
inline constexpr ULONG HM_EXT_HELP = 0x0223;
inline constexpr ULONG HM_GENERAL_HELP = HM_EXT_HELP;
inline constexpr ULONG HM_SET_ACTIVE_WINDOW = 0x0224;
inline constexpr ULONG HM_LOAD_HELP_TABLE = 0x0225;
inline constexpr ULONG HM_CREATE_HELP_TABLE = 0x0226;
inline constexpr ULONG HM_SET_HELP_WINDOW_TITLE = 0x0227;
inline constexpr ULONG HM_SET_SHOW_PANEL_ID = 0x0228;
inline constexpr ULONG HM_REPLACE_HELP_FOR_HELP = 0x0229;
inline constexpr ULONG HM_HELP_INDEX = 0x022A;
inline constexpr ULONG HM_HELP_CONTENTS = 0x022B;
inline constexpr ULONG HM_KEYS_HELP = 0x022C;
inline constexpr ULONG HM_SET_HELP_LIBRARY_NAME = 0x022D;
inline constexpr ULONG HM_ERROR = 0x022E;
inline constexpr ULONG HM_HELPSUBITEM_NOT_FOUND = 0x022F;
inline constexpr ULONG HM_QUERY_KEYS_HELP = 0x0230;
inline constexpr ULONG HM_TUTORIAL = 0x0231;
inline constexpr ULONG HM_EXT_HELP_UNDEFINED = 0x0232;
inline constexpr ULONG HM_ACTIONBAR_COMMAND = 0x0233;
inline constexpr ULONG HM_INFORM = 0x0234;

// HM_DISPLAY_HELP: what mp2 says mp1 is.
inline constexpr ULONG HM_RESOURCEID = 0;
inline constexpr ULONG HM_PANELNAME = 1;

// Why WinCreateHelpInstance failed (HELPINIT::ulReturnCode).
inline constexpr ULONG HMERR_LOAD_DLL = 0x2013;  // no help manager on this system

struct HELPTABLE;

struct HELPINIT {
  ULONG cb;  // sizeof(HELPINIT)
  ULONG ulReturnCode;
  PSZ pszTutorialName;
  HELPTABLE* phtHelpTable;
  HMODULE hmodHelpTableModule;
  HMODULE hmodAccelActionBarModule;
  ULONG idAccelTable;
  ULONG idActionBar;
  PSZ pszHelpWindowTitle;
  ULONG fShowPanelId;
  PSZ pszHelpLibraryName;
};
using PHELPINIT = HELPINIT*;

// NULLHANDLE: there is no help to show. *phinit's ulReturnCode tells why.
HWND WinCreateHelpInstance(HAB hab, PHELPINIT phinit);
// FALSE with PMERR_INVALID_HWND: no handle names a help instance.
BOOL WinDestroyHelpInstance(HWND hwndHelpInstance);
// Associating no instance (0) with a window succeeds, as it leaves the window
// without help; any other handle is not a help instance and fails.
BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp);
// The help instance of the window's chain of owners: always NULLHANDLE.
HWND WinQueryHelpInstance(HWND hwndApp);
