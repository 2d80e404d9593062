// The clipboard for text (CF_TEXT) and the alarm sounds. On a desktop the
// clipboard is the X CLIPBOARD selection, shared with the other programs; on
// the headless screen it is kept in the process.
//
// Text on the clipboard is PM text: lines end in CR LF. It is handed over as a
// pointer to a zero-terminated UTF-8 text (the data words are pointer-sized, as
// message parameters are). WinSetClipbrdData copies the text; the pointer that
// WinQueryClipbrdData returns stays valid until WinCloseClipbrd.
#pragma once

#include "os2/os2def.h"

#include <cstdint>

inline constexpr ULONG CF_TEXT = 1;
inline constexpr ULONG CFI_OWNERFREE = 0x0001;
inline constexpr ULONG CFI_OWNERDISPLAY = 0x0002;
inline constexpr ULONG CFI_HANDLE = 0x0200;
inline constexpr ULONG CFI_POINTER = 0x0400;

inline constexpr ULONG WA_WARNING = 0;
inline constexpr ULONG WA_NOTE = 1;
inline constexpr ULONG WA_ERROR = 2;

// Opens the clipboard for the calling thread, waiting while another thread has it open.
BOOL WinOpenClipbrd(HAB hab);
BOOL WinCloseClipbrd(HAB hab);
BOOL WinEmptyClipbrd(HAB hab);
BOOL WinSetClipbrdData(HAB hab, uintptr_t ulData, ULONG fmt, ULONG rgfFmtInfo);
// The text on the clipboard (0 when there is none); the clipboard must be open.
uintptr_t WinQueryClipbrdData(HAB hab, ULONG fmt);
BOOL WinQueryClipbrdFmtInfo(HAB hab, ULONG fmt, PULONG prgfFmtInfo);

// Sounds the alarm of the given kind (WA_*), unless SV_ALARM is off.
BOOL WinAlarm(HWND hwndDesktop, ULONG rgfType);
