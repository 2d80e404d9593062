// Flags and codes of the window services, with PM's numbers.
#pragma once

#include "os2/gpi/pmgpi.h"
#include "os2/os2def.h"

// Pseudo window handles.
inline constexpr HWND HWND_DESKTOP = 1;
inline constexpr HWND HWND_OBJECT = 2;
inline constexpr HWND HWND_TOP = 3;
inline constexpr HWND HWND_BOTTOM = 4;
inline constexpr HWND HWND_THREADCAPTURE = 5;
inline constexpr HMQ HMQ_CURRENT = 1;

// Window styles.
inline constexpr ULONG WS_VISIBLE = 0x80000000;
inline constexpr ULONG WS_DISABLED = 0x40000000;
inline constexpr ULONG WS_CLIPCHILDREN = 0x20000000;
inline constexpr ULONG WS_CLIPSIBLINGS = 0x10000000;
inline constexpr ULONG WS_PARENTCLIP = 0x08000000;
inline constexpr ULONG WS_SAVEBITS = 0x04000000;
inline constexpr ULONG WS_SYNCPAINT = 0x02000000;
inline constexpr ULONG WS_MINIMIZED = 0x01000000;
inline constexpr ULONG WS_MAXIMIZED = 0x00800000;
inline constexpr ULONG WS_ANIMATE = 0x00400000;
inline constexpr ULONG WS_GROUP = 0x00010000;
inline constexpr ULONG WS_TABSTOP = 0x00020000;
inline constexpr ULONG WS_MULTISELECT = 0x00040000;
// Ours: a top-level window that pops up over the others (a menu, a drop-down
// list); on a desktop it is placed by us alone, without the window manager.
inline constexpr ULONG WS_POPUP = 0x00200000;

// Class styles.
inline constexpr ULONG CS_MOVENOTIFY = 0x00000001;
inline constexpr ULONG CS_SIZEREDRAW = 0x00000004;
inline constexpr ULONG CS_HITTEST = 0x00000008;
inline constexpr ULONG CS_PUBLIC = 0x00000010;
inline constexpr ULONG CS_FRAME = 0x00000020;
inline constexpr ULONG CS_SYNCPAINT = 0x02000000;
inline constexpr ULONG CS_SAVEBITS = 0x04000000;
inline constexpr ULONG CS_PARENTCLIP = 0x08000000;
inline constexpr ULONG CS_CLIPSIBLINGS = 0x10000000;
inline constexpr ULONG CS_CLIPCHILDREN = 0x20000000;

// WinQueryWindow.
inline constexpr LONG QW_NEXT = 0;
inline constexpr LONG QW_PREV = 1;
inline constexpr LONG QW_TOP = 2;
inline constexpr LONG QW_BOTTOM = 3;
inline constexpr LONG QW_OWNER = 4;
inline constexpr LONG QW_PARENT = 5;
inline constexpr LONG QW_NEXTTOP = 6;
inline constexpr LONG QW_PREVTOP = 7;
inline constexpr LONG QW_FRAMEOWNER = 8;

// Window words: negative indexes are the system's, others are byte offsets into
// the class's window bytes. The frame's words sit at the offsets PM gives them.
inline constexpr LONG QWS_USER = 0;
inline constexpr LONG QWL_USER = 0;
inline constexpr LONG QWS_ID = -1;
inline constexpr LONG QWL_STYLE = -2;
inline constexpr LONG QWP_PFNWP = -3;
inline constexpr LONG QWL_HMQ = -4;
inline constexpr LONG QWS_FLAGS = 0x0008;
inline constexpr LONG QWS_RESULT = 0x000A;
inline constexpr LONG QWS_XRESTORE = 0x000C;
inline constexpr LONG QWS_YRESTORE = 0x000E;
inline constexpr LONG QWS_CXRESTORE = 0x0010;
inline constexpr LONG QWS_CYRESTORE = 0x0012;
inline constexpr LONG QWS_XMINIMIZE = 0x0014;
inline constexpr LONG QWS_YMINIMIZE = 0x0016;
inline constexpr LONG QWL_HWNDFOCUSSAVE = 0x0018;
// Window bytes a frame class reserves at least, so the words above exist.
inline constexpr ULONG FRAME_WINDOW_BYTES = 0x0020;
inline constexpr USHORT FF_DLGDISMISSED = 0x0010;

// WinSetWindowPos.
inline constexpr ULONG SWP_SIZE = 0x0001;
inline constexpr ULONG SWP_MOVE = 0x0002;
inline constexpr ULONG SWP_ZORDER = 0x0004;
inline constexpr ULONG SWP_SHOW = 0x0008;
inline constexpr ULONG SWP_HIDE = 0x0010;
inline constexpr ULONG SWP_NOREDRAW = 0x0020;
inline constexpr ULONG SWP_NOADJUST = 0x0040;
inline constexpr ULONG SWP_ACTIVATE = 0x0080;
inline constexpr ULONG SWP_DEACTIVATE = 0x0100;
inline constexpr ULONG SWP_EXTSTATECHANGE = 0x0200;
inline constexpr ULONG SWP_MINIMIZE = 0x0400;
inline constexpr ULONG SWP_MAXIMIZE = 0x0800;
inline constexpr ULONG SWP_RESTORE = 0x1000;
inline constexpr ULONG SWP_FOCUSACTIVATE = 0x2000;
inline constexpr ULONG SWP_FOCUSDEACTIVATE = 0x4000;
inline constexpr ULONG SWP_NOAUTOCLOSE = 0x8000;

// Answers of WM_ADJUSTWINDOWPOS.
inline constexpr ULONG AWP_MINIMIZED = 0x00010000;
inline constexpr ULONG AWP_MAXIMIZED = 0x00020000;
inline constexpr ULONG AWP_RESTORED = 0x00040000;
inline constexpr ULONG AWP_ACTIVATE = 0x00080000;
inline constexpr ULONG AWP_DEACTIVATE = 0x00100000;

// WM_FOCUSCHANGE flags.
inline constexpr USHORT FC_NOSETFOCUS = 0x0001;
inline constexpr USHORT FC_NOLOSEFOCUS = 0x0002;
inline constexpr USHORT FC_NOSETACTIVE = 0x0004;
inline constexpr USHORT FC_NOLOSEACTIVE = 0x0008;
inline constexpr USHORT FC_NOSETSELECTION = 0x0010;
inline constexpr USHORT FC_NOLOSESELECTION = 0x0020;

// WM_HITTEST answers.
inline constexpr LONG HT_NORMAL = 0;
inline constexpr LONG HT_TRANSPARENT = -1;
inline constexpr LONG HT_DISCARD = -2;
inline constexpr LONG HT_ERROR = -3;

// Key flags of WM_CHAR (low word of mp1) and of mouse messages (high word of mp2).
inline constexpr USHORT KC_NONE = 0x0000;
inline constexpr USHORT KC_CHAR = 0x0001;
inline constexpr USHORT KC_VIRTUALKEY = 0x0002;
inline constexpr USHORT KC_SCANCODE = 0x0004;
inline constexpr USHORT KC_SHIFT = 0x0008;
inline constexpr USHORT KC_CTRL = 0x0010;
inline constexpr USHORT KC_ALT = 0x0020;
inline constexpr USHORT KC_KEYUP = 0x0040;
inline constexpr USHORT KC_PREVDOWN = 0x0080;
inline constexpr USHORT KC_LONEKEY = 0x0100;
inline constexpr USHORT KC_DEADKEY = 0x0200;
inline constexpr USHORT KC_COMPOSITE = 0x0400;
inline constexpr USHORT KC_INVALIDCOMP = 0x0800;
inline constexpr USHORT KC_TOGGLE = 0x1000;
inline constexpr USHORT KC_INVALIDCHAR = 0x2000;

// The whole character of a WM_CHAR with KC_CHAR: its UTF-8 bytes, the first in
// the low byte. PM's mp2 has room for two bytes beside the key code; a three-
// or four-byte character carries the rest in the upper half of mp2, which is
// pointer-sized here.
inline ULONG CharFromMP2(MPARAM mp2) {
  const auto v = reinterpret_cast<uintptr_t>(mp2);
  return static_cast<ULONG>((v & 0xFFFF) | (((v >> 32) & 0xFFFF) << 16));
}

// Virtual keys.
inline constexpr USHORT VK_BUTTON1 = 0x01;
inline constexpr USHORT VK_BUTTON2 = 0x02;
inline constexpr USHORT VK_BUTTON3 = 0x03;
inline constexpr USHORT VK_BREAK = 0x04;
inline constexpr USHORT VK_BACKSPACE = 0x05;
inline constexpr USHORT VK_TAB = 0x06;
inline constexpr USHORT VK_BACKTAB = 0x07;
inline constexpr USHORT VK_NEWLINE = 0x08;
inline constexpr USHORT VK_SHIFT = 0x09;
inline constexpr USHORT VK_CTRL = 0x0A;
inline constexpr USHORT VK_ALT = 0x0B;
inline constexpr USHORT VK_ALTGRAF = 0x0C;
inline constexpr USHORT VK_PAUSE = 0x0D;
inline constexpr USHORT VK_CAPSLOCK = 0x0E;
inline constexpr USHORT VK_ESC = 0x0F;
inline constexpr USHORT VK_SPACE = 0x10;
inline constexpr USHORT VK_PAGEUP = 0x11;
inline constexpr USHORT VK_PAGEDOWN = 0x12;
inline constexpr USHORT VK_END = 0x13;
inline constexpr USHORT VK_HOME = 0x14;
inline constexpr USHORT VK_LEFT = 0x15;
inline constexpr USHORT VK_UP = 0x16;
inline constexpr USHORT VK_RIGHT = 0x17;
inline constexpr USHORT VK_DOWN = 0x18;
inline constexpr USHORT VK_PRINTSCRN = 0x19;
inline constexpr USHORT VK_INSERT = 0x1A;
inline constexpr USHORT VK_DELETE = 0x1B;
inline constexpr USHORT VK_SCRLLOCK = 0x1C;
inline constexpr USHORT VK_NUMLOCK = 0x1D;
inline constexpr USHORT VK_ENTER = 0x1E;
inline constexpr USHORT VK_SYSRQ = 0x1F;
inline constexpr USHORT VK_F1 = 0x20;
inline constexpr USHORT VK_F2 = 0x21;
inline constexpr USHORT VK_F3 = 0x22;
inline constexpr USHORT VK_F4 = 0x23;
inline constexpr USHORT VK_F5 = 0x24;
inline constexpr USHORT VK_F6 = 0x25;
inline constexpr USHORT VK_F7 = 0x26;
inline constexpr USHORT VK_F8 = 0x27;
inline constexpr USHORT VK_F9 = 0x28;
inline constexpr USHORT VK_F10 = 0x29;
inline constexpr USHORT VK_F11 = 0x2A;
inline constexpr USHORT VK_F12 = 0x2B;

// System commands (WM_SYSCOMMAND mp1) and their sources (low word of mp2).
inline constexpr USHORT SC_SIZE = 0x8000;
inline constexpr USHORT SC_MOVE = 0x8001;
inline constexpr USHORT SC_MINIMIZE = 0x8002;
inline constexpr USHORT SC_MAXIMIZE = 0x8003;
inline constexpr USHORT SC_CLOSE = 0x8004;
inline constexpr USHORT SC_NEXT = 0x8005;
inline constexpr USHORT SC_APPMENU = 0x8006;
inline constexpr USHORT SC_SYSMENU = 0x8007;
inline constexpr USHORT SC_RESTORE = 0x8008;
inline constexpr USHORT SC_NEXTFRAME = 0x8009;
inline constexpr USHORT SC_NEXTWINDOW = 0x8010;
inline constexpr USHORT SC_TASKMANAGER = 0x8011;
inline constexpr USHORT SC_HIDE = 0x802A;
inline constexpr USHORT CMDSRC_OTHER = 0;
inline constexpr USHORT CMDSRC_PUSHBUTTON = 1;
inline constexpr USHORT CMDSRC_MENU = 2;
inline constexpr USHORT CMDSRC_ACCELERATOR = 3;
inline constexpr USHORT CMDSRC_FONTDLG = 4;
inline constexpr USHORT CMDSRC_FILEDLG = 5;

// WinPeekMsg.
inline constexpr ULONG PM_NOREMOVE = 0x0000;
inline constexpr ULONG PM_REMOVE = 0x0001;

// WinBroadcastMsg.
inline constexpr ULONG BMSG_POST = 0x0000;
inline constexpr ULONG BMSG_SEND = 0x0001;
inline constexpr ULONG BMSG_POSTQUEUE = 0x0002;
inline constexpr ULONG BMSG_DESCENDANTS = 0x0004;
inline constexpr ULONG BMSG_FRAMEONLY = 0x0008;

// Hooks.
inline constexpr LONG HK_SENDMSG = 0;
inline constexpr LONG HK_INPUT = 1;
inline constexpr LONG HK_MSGFILTER = 2;
inline constexpr ULONG MSGF_DIALOGBOX = 1;
inline constexpr ULONG MSGF_MESSAGEBOX = 2;
inline constexpr ULONG MSGF_TRACK = 8;
inline constexpr ULONG MSGF_DDEPOSTMSG = 3;
inline constexpr ULONG MSGF_MENU = 9;
inline constexpr ULONG MSGF_DRAG = 0x0010;

// Timers.
inline constexpr ULONG TID_USERMAX = 0x7FFF;

// WNDPARAMS status flags.
inline constexpr ULONG WPM_TEXT = 0x0001;
inline constexpr ULONG WPM_CTLDATA = 0x0002;
inline constexpr ULONG WPM_PRESPARAMS = 0x0004;
inline constexpr ULONG WPM_CCHTEXT = 0x0008;
inline constexpr ULONG WPM_CBCTLDATA = 0x0010;
inline constexpr ULONG WPM_CBPRESPARAMS = 0x0020;

// System values.
inline constexpr LONG SV_SWAPBUTTON = 0;
inline constexpr LONG SV_DBLCLKTIME = 1;
inline constexpr LONG SV_CXDBLCLK = 2;
inline constexpr LONG SV_CYDBLCLK = 3;
inline constexpr LONG SV_CXSIZEBORDER = 4;
inline constexpr LONG SV_CYSIZEBORDER = 5;
inline constexpr LONG SV_ALARM = 6;
inline constexpr LONG SV_CURSORRATE = 9;
inline constexpr LONG SV_FIRSTSCROLLRATE = 10;
inline constexpr LONG SV_SCROLLRATE = 11;
inline constexpr LONG SV_CXSCREEN = 20;
inline constexpr LONG SV_CYSCREEN = 21;
inline constexpr LONG SV_CXVSCROLL = 22;
inline constexpr LONG SV_CYHSCROLL = 23;
inline constexpr LONG SV_CYVSCROLLARROW = 24;
inline constexpr LONG SV_CXHSCROLLARROW = 25;
inline constexpr LONG SV_CXBORDER = 26;
inline constexpr LONG SV_CYBORDER = 27;
inline constexpr LONG SV_CXDLGFRAME = 28;
inline constexpr LONG SV_CYDLGFRAME = 29;
inline constexpr LONG SV_CYTITLEBAR = 30;
inline constexpr LONG SV_CYVSLIDER = 31;
inline constexpr LONG SV_CXHSLIDER = 32;
inline constexpr LONG SV_CXMINMAXBUTTON = 33;
inline constexpr LONG SV_CYMINMAXBUTTON = 34;
inline constexpr LONG SV_CYMENU = 35;
inline constexpr LONG SV_CXFULLSCREEN = 36;
inline constexpr LONG SV_CYFULLSCREEN = 37;
inline constexpr LONG SV_CXICON = 38;
inline constexpr LONG SV_CYICON = 39;
inline constexpr LONG SV_CXPOINTER = 40;
inline constexpr LONG SV_CYPOINTER = 41;
inline constexpr LONG SV_CMOUSEBUTTONS = 43;
inline constexpr LONG SV_CTIMERS = 47;
inline constexpr LONG SV_MOUSEPRESENT = 48;
inline constexpr LONG SV_CSYSVALUES = 108;

// Presentation parameters.
inline constexpr ULONG PP_FOREGROUNDCOLOR = 1;
inline constexpr ULONG PP_FOREGROUNDCOLORINDEX = 2;
inline constexpr ULONG PP_BACKGROUNDCOLOR = 3;
inline constexpr ULONG PP_BACKGROUNDCOLORINDEX = 4;
inline constexpr ULONG PP_HILITEFOREGROUNDCOLOR = 5;
inline constexpr ULONG PP_HILITEFOREGROUNDCOLORINDEX = 6;
inline constexpr ULONG PP_HILITEBACKGROUNDCOLOR = 7;
inline constexpr ULONG PP_HILITEBACKGROUNDCOLORINDEX = 8;
inline constexpr ULONG PP_DISABLEDFOREGROUNDCOLOR = 9;
inline constexpr ULONG PP_DISABLEDFOREGROUNDCOLORINDEX = 10;
inline constexpr ULONG PP_DISABLEDBACKGROUNDCOLOR = 11;
inline constexpr ULONG PP_DISABLEDBACKGROUNDCOLORINDEX = 12;
inline constexpr ULONG PP_BORDERCOLOR = 13;
inline constexpr ULONG PP_BORDERCOLORINDEX = 14;
inline constexpr ULONG PP_FONTNAMESIZE = 15;
inline constexpr ULONG PP_FONTHANDLE = 16;
inline constexpr ULONG PP_ACTIVECOLOR = 18;
inline constexpr ULONG PP_ACTIVECOLORINDEX = 19;
inline constexpr ULONG PP_INACTIVECOLOR = 20;
inline constexpr ULONG PP_INACTIVECOLORINDEX = 21;
inline constexpr ULONG PP_ACTIVETEXTFGNDCOLOR = 22;
inline constexpr ULONG PP_ACTIVETEXTFGNDCOLORINDEX = 23;
inline constexpr ULONG PP_ACTIVETEXTBGNDCOLOR = 24;
inline constexpr ULONG PP_ACTIVETEXTBGNDCOLORINDEX = 25;
inline constexpr ULONG PP_INACTIVETEXTFGNDCOLOR = 26;
inline constexpr ULONG PP_INACTIVETEXTFGNDCOLORINDEX = 27;
inline constexpr ULONG PP_INACTIVETEXTBGNDCOLOR = 28;
inline constexpr ULONG PP_INACTIVETEXTBGNDCOLORINDEX = 29;
inline constexpr ULONG PP_MENUFOREGROUNDCOLOR = 30;
inline constexpr ULONG PP_MENUFOREGROUNDCOLORINDEX = 31;
inline constexpr ULONG PP_MENUBACKGROUNDCOLOR = 32;
inline constexpr ULONG PP_MENUBACKGROUNDCOLORINDEX = 33;
inline constexpr ULONG PP_USER = 0x4000;
inline constexpr ULONG QPF_NOINHERIT = 0x0001;
inline constexpr ULONG QPF_ID1COLORINDEX = 0x0002;
inline constexpr ULONG QPF_ID2COLORINDEX = 0x0004;
inline constexpr ULONG QPF_PURERGBCOLOR = 0x0008;
inline constexpr ULONG QPF_VALIDFLAGS = 0x000F;

// Colour indexes (CLR_*) are the drawing engine's: os2/gpi/pmgpi.h.

// Error ids: severity in the high word, code in the low word.
inline constexpr ULONG SEVERITY_NOERROR = 0x0000;
inline constexpr ULONG SEVERITY_WARNING = 0x0004;
inline constexpr ULONG SEVERITY_ERROR = 0x0008;
inline constexpr ULONG SEVERITY_SEVERE = 0x000C;
inline constexpr ULONG SEVERITY_UNRECOVERABLE = 0x0010;
inline constexpr ULONG PMERR_INVALID_HWND = 0x1001;
inline constexpr ULONG PMERR_INVALID_HMQ = 0x1002;
inline constexpr ULONG PMERR_PARAMETER_OUT_OF_RANGE = 0x1003;
inline constexpr ULONG PMERR_INVALID_HAB = 0x1005;
inline constexpr ULONG PMERR_INVALID_FLAG = 0x1019;
inline constexpr ULONG PMERR_NO_MSG_QUEUE = 0x1036;
inline constexpr ULONG PMERR_MSG_QUEUE_ALREADY_EXISTS = 0x100A;
inline constexpr ULONG PMERR_INVALID_PARAMETER = 0x100B;
inline constexpr ULONG PMERR_WINDOW_NOT_OWNED = 0x100C;
inline constexpr ULONG PMERR_INVALID_CLASS = 0x100D;
inline constexpr ULONG PMERR_NOT_ENOUGH_MEMORY = 0x100E;
inline constexpr ULONG PMERR_CREATE_REFUSED = 0x100F;
inline constexpr ULONG PMERR_PPARAM_NOT_FOUND = 0x1010;
inline constexpr ULONG PMERR_HOOK_NOT_FOUND = 0x1011;
inline constexpr ULONG PMERR_INVALID_INDEX = 0x1012;
inline constexpr ULONG PMERR_TIMER_NOT_FOUND = 0x1013;
inline constexpr ULONG PMERR_INVALID_SWP = 0x1014;
inline constexpr ULONG PMERR_INVALID_HPS = 0x207F;

inline constexpr ULONG MAKEERRORID(ULONG severity, ULONG code) { return (severity << 16) | (code & 0xFFFF); }
inline constexpr ULONG ERRORIDERROR(ULONG id) { return id & 0xFFFF; }
inline constexpr ULONG ERRORIDSEV(ULONG id) { return id >> 16; }
