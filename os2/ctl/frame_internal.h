// Shared by the files of the frame window: its state, the layout of its
// controls and the pieces of its window procedure.
#pragma once

#include "os2/ctl/pmframe.h"
#include "os2/display/display.h"

namespace os2::ctl {

// What a frame keeps beyond PM's frame words; reached through QWP_FRAMESTATE and
// used on the frame's own thread only (its window procedure runs there).
struct FrameState {
  ULONG createFlags = 0;  // FCF_*
  HMODULE hmodResources = 0;
  ULONG idResources = 0;
  HPOINTER icon = 0;
  HACCEL accel = 0;
  HSWITCH hswitch = 0;  // the Window List entry FCF_TASKLIST made
  bool tracking = false;  // a tracking loop runs for this frame
  // Where the mouse went down for the next WM_TRACKFRAME (screen coordinates):
  // the frame follows the mouse from there, not from where the drag was noticed.
  bool trackFromSet = false;
  POINTL trackFrom{0, 0};
};

FrameState* StateOf(HWND frame);

// The frame styles (FS_*) that creation flags (FCF_*) imply.
ULONG FrameStylesOf(ULONG createFlags);

// Frame procedure pieces (frame.cpp dispatches to them).
MRESULT FrameCreate(HWND frame, const FRAMECDATA* data, const CREATESTRUCT* cs);
void FrameDestroy(HWND frame);
MRESULT FrameSysCommand(HWND frame, USHORT cmd, MPARAM mp2);
// WM_ADJUSTWINDOWPOS: tells the frame's procedure about a coming change of
// minimized or maximized state (WM_MINMAXFRAME), once per change.
void FrameAdjustPos(HWND frame, SWP* swp);
void FramePaint(HWND frame);
MRESULT FrameMouse(HWND frame, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT FrameTrack(HWND frame, USHORT flags);
// Tracks the frame with the mouse from a point where its button went down.
void TrackFrom(HWND frame, USHORT flags, POINTL screenPoint);

// Layout.
// The width of the frame's border by its style (the widest of the border bits set).
LONG BorderWidth(ULONG style, bool vertical);
MRESULT CalcFrameRect(HWND frame, RECTL* rect, bool frameGiven);
ULONG FrameControlCount(HWND frame);
ULONG FormatFrameControls(HWND frame, SWP* swp, RECTL* client);
// Places the frame controls and the client for the frame's current size and style.
void FormatFrame(HWND frame);

// Messages the frame passes on to its client, whose answer is the frame's.
// A message that comes back to the frame while it is being passed on (a client
// or a menu bar that sends it to its frame) ends in the default window procedure.
bool ForwardsToClient(HWND frame, ULONG msg);
bool Forwarding(HWND frame, ULONG msg);
MRESULT PassOn(HWND frame, HWND to, ULONG msg, MPARAM mp1, MPARAM mp2);

// Sizing-border zones: the desktop's direction for a point of the frame (frame
// coordinates), or false outside the sizing border.
bool SizingZone(HWND frame, LONG x, LONG y, MoveResize* how);
USHORT TrackFlagsOf(MoveResize how);

// A colour presentation parameter of a window (its own or inherited), as RGB;
// fallback (a colour or SYSCLR_*) when it has none.
LONG PresColor(HWND hwnd, ULONG id, ULONG idIndex, LONG fallback);

// The private class of FID_MINMAX.
inline constexpr const char* kMinMaxClass = "SysMinMax";
// The system values of the title row.
LONG TitleHeight();

}  // namespace os2::ctl
