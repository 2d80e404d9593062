// The picture button: a button or panel showing one image out of a list, with optional
// text, a bevelled face and a border, acting as push button, check box, multi-state
// button, radio button, animated button or plain picture panel.
#pragma once

#include "os2/os2def.h"

inline constexpr const char* GUIPICBUTTON = "GUIPICBUTTON";

// Window styles: the type in bits 0-2, then the flags.
inline constexpr ULONG PBS_TYPEMASK = 0x0007;
inline constexpr ULONG PBS_PUSHBUTTON = 0;
inline constexpr ULONG PBS_CHECKBOX = 1;
inline constexpr ULONG PBS_MULTISTATE = 2;
inline constexpr ULONG PBS_RADIOBUTTON = 3;
inline constexpr ULONG PBS_PANEL = 4;
inline constexpr ULONG PBS_ANIMATE = 5;
inline constexpr ULONG PBS_DEFAULT = 0x0008;
inline constexpr ULONG PBS_NOPOINTERFOCUS = 0x0010;
inline constexpr ULONG PBS_AUTOSIZE = 0x0020;
inline constexpr ULONG PBS_FILLPARENT = 0x0040;
// Text alignment: the same bits as DT_CENTER, DT_RIGHT, DT_VCENTER and DT_BOTTOM.
inline constexpr ULONG PBS_TEXTCENTER = 0x0100;
inline constexpr ULONG PBS_TEXTRIGHT = 0x0200;
inline constexpr ULONG PBS_TEXTVCENTER = 0x0400;
inline constexpr ULONG PBS_TEXTBOTTOM = 0x0800;
inline constexpr ULONG PBS_IMAGEFRAME = 0x1000;
inline constexpr ULONG PBS_BASEIMAGE = 0x2000;
inline constexpr ULONG PBS_IMAGEINSIDE = 0x4000;
inline constexpr ULONG PBS_OWNERDRAW = 0x8000;

// Image flags.
inline constexpr USHORT PIF_INVERT = 0x0002;
inline constexpr USHORT PIF_HALFTONE = 0x0004;
inline constexpr USHORT PIF_TILE = 0x0008;
inline constexpr USHORT PIF_STRETCH = 0x0010;
inline constexpr USHORT PIF_STATE = 0x0020;
inline constexpr USHORT PIF_HCENTER = 0x0100;
inline constexpr USHORT PIF_RIGHT = 0x0200;
inline constexpr USHORT PIF_VCENTER = 0x0400;
inline constexpr USHORT PIF_BOTTOM = 0x0800;
// Flags of images added at run time: centred.
inline constexpr USHORT PIF_ADDED = 0x0501;

// Notification codes (WM_CONTROL posted to the owner).
inline constexpr USHORT PBN_CLICKED = 1;
inline constexpr USHORT PBN_TICK = 2;
inline constexpr USHORT PBN_STATE = 3;
inline constexpr USHORT PBN_MOUSEMOVE = 4;

// Messages sent to the control.
inline constexpr ULONG WM_GUIPICSETIMAGE = 0x100A;       // mp1 index, mp2 GuiImage*
inline constexpr ULONG WM_GUIPICGETIMAGE = 0x100B;       // mp1 index; a new heap GuiImage or 0
inline constexpr ULONG WM_GUIPICSETIMAGEFLAGS = 0x100C;  // mp1 index, mp2 flags
inline constexpr ULONG WM_GUIPICGETIMAGEFLAGS = 0x100D;  // mp1 index

// Properties of the control (the others are the common ones).
inline constexpr USHORT GUIP_LINETYPE = 15;
inline constexpr USHORT GUIP_BORDERWIDTH = 16;
inline constexpr USHORT GUIP_BEVEL = 17;
inline constexpr USHORT GUIP_PATTERN = 18;
inline constexpr USHORT GUIP_USER1 = 19;
inline constexpr USHORT GUIP_USER2 = 20;
inline constexpr USHORT GUIP_STEPTIME = 21;
inline constexpr USHORT GUIP_IMAGECOUNT = 22;
inline constexpr USHORT GUIP_USER3 = 23;
inline constexpr USHORT GUIP_USER4 = 24;
inline constexpr USHORT GUIP_FRAME = 26;
inline constexpr USHORT GUIP_SCROLLX = 27;
inline constexpr USHORT GUIP_SCROLLY = 28;
inline constexpr USHORT GUIP_STATECOUNT = 29;
inline constexpr USHORT GUIP_STATE = 30;

// Parts offered to the owner with WM_DRAWITEM under PBS_OWNERDRAW.
inline constexpr ULONG PBP_OUTERRING = 1;
inline constexpr ULONG PBP_BORDER = 2;
inline constexpr ULONG PBP_BEVEL = 3;
inline constexpr ULONG PBP_IMAGE = 4;
inline constexpr ULONG PBP_TEXT = 5;
inline constexpr ULONG PBP_CONTENT = 6;
inline constexpr ULONG PBP_FOCUS = 7;

// mp2 of WM_DRAWITEM (mp1 is the control id); a nonzero answer means the owner drew it.
struct GuiPicOwnerItem {
  HWND hwnd;
  HPS hps;
  ULONG imageIndex;
  ULONG up;  // 1 while resting or just pressed
  ULONG reserved1;
  ULONG reserved2;
  RECTL rect;
  ULONG part;  // PBP_*
  ULONG reserved3;
};

// Control data of a template item (little-endian, packed): a 24-byte header
// (cb, header size 30, line type index, border width, bevel, pattern index, user 1
// and 2, step time, image count, user 3 and 4) followed by 6-byte image entries
// (resource id, image flags, image type).
inline constexpr USHORT PIC_CTLDATA_HEADER = 30;

BOOL GuiRegisterPicButtonClass(HAB hab);
