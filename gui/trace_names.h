// Names the message tracer prints: the PM messages with a name of their own in a trace
// line, by PM's numbers, and the runtime's. Messages not listed print as a number.
#pragma once

#include "os2/os2def.h"

// Pairs a message number with the text to print for it. The member order matters: the table below
// fills each entry by position, number first.
struct GuiTraceName {
  ULONG msg;
  // Points at a string literal in the table below, so it lives as long as the program and is never
  // freed.
  const char* name;
};

// PM's entries come first, in ascending order up to 0x0071, and the runtime's follow from 0x1001.
// The numbers have gaps: 0x000C, 0x0038 and 0x0070 are left out because the silent list below
// drops them before names matter, and the runtime's property messages because GuiTraceLine builds
// their text itself, with the property number. The array takes its size from the entries, so a new
// one needs no count changed, and being inline it is one object however many sources include it.
inline constexpr GuiTraceName kGuiTraceNames[] = {
    {0x0000, "WM_NULL"},
    {0x0001, "WM_CREATE"},
    {0x0002, "WM_DESTROY"},
    {0x0004, "WM_ENABLE"},
    {0x0005, "WM_SHOW"},
    {0x0006, "WM_MOVE"},
    {0x0007, "WM_SIZE"},
    {0x0008, "WM_ADJUSTWINDOWPOS"},
    {0x0009, "WM_CALCVALIDRECTS"},
    {0x000A, "WM_SETWINDOWPARAMS"},
    {0x000B, "WM_QUERYWINDOWPARAMS"},
    {0x000D, "WM_ACTIVATE"},
    {0x000F, "WM_SETFOCUS"},
    {0x0010, "WM_SETSELECTION"},
    {0x0020, "WM_COMMAND"},
    {0x0021, "WM_SYSCOMMAND"},
    {0x0022, "WM_HELP"},
    {0x0023, "WM_PAINT"},
    {0x0024, "WM_TIMER"},
    {0x0025, "WM_SEM1"},
    {0x0026, "WM_SEM2"},
    {0x0027, "WM_SEM3"},
    {0x0028, "WM_SEM4"},
    {0x0029, "WM_CLOSE"},
    {0x002A, "WM_QUIT"},
    {0x002B, "WM_SYSCOLORCHANGE"},
    {0x002D, "WM_SYSVALUECHANGED"},
    {0x0030, "WM_CONTROL"},
    {0x0031, "WM_VSCROLL"},
    {0x0032, "WM_HSCROLL"},
    {0x0033, "WM_INITMENU"},
    {0x0034, "WM_MENUSELECT"},
    {0x0035, "WM_MENUEND"},
    {0x0036, "WM_DRAWITEM"},
    {0x0037, "WM_MEASUREITEM"},
    {0x0039, "WM_CONTROLHEAP"},
    {0x003A, "WM_QUERYDLGCODE"},
    {0x003B, "WM_INITDLG"},
    {0x003C, "WM_SUBSTITUTESTRING"},
    {0x003D, "WM_MATCHMNEMONIC"},
    {0x0040, "WM_FLASHWINDOW"},
    {0x0041, "WM_FORMATFRAME"},
    {0x0042, "WM_UPDATEFRAME"},
    {0x0043, "WM_FOCUSCHANGE"},
    {0x0044, "WM_SETBORDERSIZE"},
    {0x0045, "WM_TRACKFRAME"},
    {0x0046, "WM_MINMAXFRAME"},
    {0x0047, "WM_SETICON"},
    {0x0048, "WM_QUERYICON"},
    {0x0049, "WM_SETACCELTABLE"},
    {0x004A, "WM_QUERYACCELTABLE"},
    {0x004B, "WM_TRANSLATEACCEL"},
    {0x004C, "WM_QUERYTRACKINFO"},
    {0x004D, "WM_QUERYBORDERSIZE"},
    {0x004E, "WM_NEXTMENU"},
    {0x004F, "WM_ERASEBACKGROUND"},
    {0x0050, "WM_QUERYFRAMEINFO"},
    {0x0051, "WM_QUERYFOCUSCHAIN"},
    {0x0052, "WM_OWNERPOSCHANGE"},
    {0x0053, "WM_CALCFRAMERECT"},
    {0x0054, "WM_SYSTEMSHUTDOWN"},
    {0x0055, "WM_WINDOWPOSCHANGED"},
    {0x0056, "WM_ADJUSTFRAMEPOS"},
    {0x0057, "WM_FRAMEDESTROY"},
    {0x0058, "WM_QUERYTASKFOCUS"},
    {0x0059, "WM_QUERYFRAMECTLCOUNT"},
    {0x0071, "WM_BUTTON1DOWN"},
    {0x1001, "WM_GUIDATAINDEX"},
    {0x1002, "WM_GUIGETWINDOW"},
    {0x1005, "WM_GUIWINDOWLOADED"},
    {0x1006, "WM_GUIPARENTRESIZED"},
    {0x1007, "WM_GUITHREADENDED"},
};

// Messages that come with every mouse movement; tracing them would drown the rest.
inline constexpr ULONG kGuiTraceSilent[] = {
    0x000C,  // WM_HITTEST
    0x0038,  // WM_CONTROLPOINTER
    0x0070,  // WM_MOUSEMOVE
};
