// Control classes and numbered properties: the application reads and changes its
// controls only through WM_GUIGETPROPERTY and WM_GUISETPROPERTY, which the runtime's
// control classes answer in front of the standard controls.
#pragma once

#include "gui/guistring.h"
#include "gui/window.h"
#include "os2/os2def.h"

// Properties every runtime window knows.
inline constexpr USHORT GUIP_ID = 1;
inline constexpr USHORT GUIP_PARENT = 2;
inline constexpr USHORT GUIP_OWNER = 3;
inline constexpr USHORT GUIP_X = 4;
inline constexpr USHORT GUIP_Y = 5;
inline constexpr USHORT GUIP_WIDTH = 6;
inline constexpr USHORT GUIP_HEIGHT = 7;
inline constexpr USHORT GUIP_TEXT = 10;
inline constexpr USHORT GUIP_VISIBLE = 11;
inline constexpr USHORT GUIP_ENABLED = 12;
inline constexpr USHORT GUIP_UPDATE = 13;
inline constexpr USHORT GUIP_POINTER = 14;

// Ids 15 to 20 mean something per kind.
inline constexpr USHORT GUIP_CHECKED = 15;    // buttons
inline constexpr USHORT GUIP_DEFAULT = 17;    // buttons
inline constexpr USHORT GUIP_TEXTLIMIT = 15;  // entry fields, multi-line entries
inline constexpr USHORT GUIP_SELSTART = 16;
inline constexpr USHORT GUIP_SELEND = 17;
inline constexpr USHORT GUIP_ITEMCOUNT = 15;  // list and combination boxes
inline constexpr USHORT GUIP_SELECTION = 16;
inline constexpr USHORT GUIP_TOPINDEX = 17;
inline constexpr USHORT GUIP_RANGEMIN = 15;   // scroll bars
inline constexpr USHORT GUIP_RANGEMAX = 16;
inline constexpr USHORT GUIP_POSITION = 17;
// Menu items are checked with id 20, which the programs also call GUIP_CHECKED.
inline constexpr USHORT GUIP_MENUCHECKED = 20;

// The runtime's control classes, each the standard control of the same kind with the
// runtime's procedure in front and 16 more window bytes (the runtime area).
inline constexpr const char* GUISTATIC = "GUISTATIC";
inline constexpr const char* GUISCROLLBAR = "GUISCROLLBAR";
inline constexpr const char* GUIMLE = "GUIMLE";
inline constexpr const char* GUILISTBOX = "GUILISTBOX";
inline constexpr const char* GUIENTRYFIELD = "GUIENTRYFIELD";
inline constexpr const char* GUICOMBOBOX = "GUICOMBOBOX";
inline constexpr const char* GUIBUTTON = "GUIBUTTON";
inline constexpr ULONG GUI_AREA_SIZE = 16;

// Registers the seven control classes; TRUE when all are.
BOOL GuiRegisterControlClasses(HAB hab);
// The seven and the picture button class: what a program registers at start-up.
BOOL GuiRegisterRuntimeClasses(HAB hab);

// The runtime's procedure for menu bars (installed by the window loader).
MRESULT GuiMenuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// mp1 of a property message: property id high, object id low.
inline MPARAM GuiPropertyMp1(const GuiWindow* w, USHORT property) {
  return MPFROM2SHORT(static_cast<USHORT>(w->id & 0xFFFF), property);
}

LONG GuiSetProperty(const GuiWindow* window, USHORT property, USHORT value);
SHORT GuiGetProperty(const GuiWindow* window, USHORT property);
LONG GuiSetTextProperty(const GuiWindow* window, USHORT property, const GuiString* text);
// Constructs result (which must not hold a value) from the answered text.
GuiString* GuiGetTextProperty(GuiString* result, const GuiWindow* window, USHORT property);
// Property messages to the desktop and object windows are answered by
// GuiDefControlProc directly; every other window gets them with WinSendMsg.
MRESULT GuiSendProperty(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// The shared default of all runtime windows; passOn gets what it does not answer.
MRESULT GuiDefControlProc(PFNWP passOn, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The image holder in a window's runtime area (found with WM_GUIDATAINDEX), or null
// for windows without an area. Set releases and frees the old holder.
GuiImage* GuiQueryAreaPointer(HWND hwnd);
void GuiSetAreaPointer(HWND hwnd, GuiImage* holder);
// The ancestor of w (or w itself) that is a direct child of p; stops at the desktop.
HWND GuiChildAncestor(HWND w, HWND p);
