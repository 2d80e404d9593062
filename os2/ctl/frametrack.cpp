// Moving a frame by its title bar and sizing it by its border. On a desktop
// with a window manager the window manager does it (it knows the screen, the
// other windows and its own conventions) and tells us where the window ended
// up; otherwise, as on the headless screen, the frame follows the mouse or the
// arrow keys itself in a modal loop.
#include "os2/ctl/frame_internal.h"
#include "os2/gpi/pmwin_draw.h"
#include "os2/win/modal.h"
#include "os2/win/toplevel.h"

#include <algorithm>
#include <cstdlib>

namespace os2::ctl {
namespace {

constexpr LONG kKeyStep = 8;  // pixels per arrow key

LONG PointerFor(MoveResize how) {
  switch (how) {
    case MoveResize::kSizeTopLeft:
    case MoveResize::kSizeBottomRight:
      return SPTR_SIZENWSE;
    case MoveResize::kSizeTopRight:
    case MoveResize::kSizeBottomLeft:
      return SPTR_SIZENESW;
    case MoveResize::kSizeLeft:
    case MoveResize::kSizeRight:
      return SPTR_SIZEWE;
    case MoveResize::kSizeTop:
    case MoveResize::kSizeBottom:
      return SPTR_SIZENS;
    default:
      return SPTR_MOVE;
  }
}

MoveResize DirectionOf(USHORT flags) {
  const bool keyboard = flags & TF_SETPOINTERPOS;
  switch (flags & TF_MOVE) {
    case TF_MOVE:
      return keyboard ? MoveResize::kMoveKeyboard : MoveResize::kMove;
    case TF_LEFT | TF_TOP:
      return MoveResize::kSizeTopLeft;
    case TF_TOP:
      return MoveResize::kSizeTop;
    case TF_RIGHT | TF_TOP:
      return MoveResize::kSizeTopRight;
    case TF_RIGHT:
      return MoveResize::kSizeRight;
    case TF_LEFT | TF_BOTTOM:
      return MoveResize::kSizeBottomLeft;
    case TF_BOTTOM:
      return MoveResize::kSizeBottom;
    case TF_LEFT:
      return MoveResize::kSizeLeft;
    default:
      return keyboard ? MoveResize::kSizeKeyboard : MoveResize::kSizeBottomRight;
  }
}

// The smallest frame that still shows its border and title row.
SIZEL MinimumSize(HWND frame) {
  RECTL r{0, 0, 0, 0};
  WinSendMsg(frame, WM_CALCFRAMERECT, &r, MPFROMSHORT(FALSE));
  return SIZEL{std::max<LONG>(r.xRight - r.xLeft + 2 * TitleHeight(), 1), std::max<LONG>(r.yTop - r.yBottom, 1)};
}

// The frame's rectangle when the edges in flags have moved by (dx, dy).
void Follow(HWND frame, USHORT flags, const SWP& start, SIZEL min, LONG dx, LONG dy) {
  LONG x0 = start.x, y0 = start.y, x1 = start.x + start.cx, y1 = start.y + start.cy;
  if ((flags & TF_MOVE) == TF_MOVE) {
    x0 += dx, x1 += dx, y0 += dy, y1 += dy;
  } else {
    if (flags & TF_LEFT) x0 = std::min(x0 + dx, x1 - min.cx);
    if (flags & TF_RIGHT) x1 = std::max(x1 + dx, x0 + min.cx);
    if (flags & TF_BOTTOM) y0 = std::min(y0 + dy, y1 - min.cy);
    if (flags & TF_TOP) y1 = std::max(y1 + dy, y0 + min.cy);
  }
  SWP now;
  WinQueryWindowPos(frame, &now);
  if (now.x == x0 && now.y == y0 && now.cx == x1 - x0 && now.cy == y1 - y0) return;
  WinSetWindowPos(frame, 0, x0, y0, x1 - x0, y1 - y0, SWP_MOVE | SWP_SIZE);
}

bool IsMouse(ULONG msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }

// The modal loop: the mouse moves the tracked edges until its button is let go;
// with the keyboard, arrows move them until Enter (or a click); Esc puts the
// frame back where it was.
void TrackLoop(HWND frame, USHORT flags, POINTL origin) {
  const bool keyboard = flags & TF_SETPOINTERPOS;
  HAB hab = WinQueryAnchorBlock(frame);
  SWP start;
  WinQueryWindowPos(frame, &start);
  const SIZEL min = MinimumSize(frame);
  LONG dx = 0, dy = 0;
  bool done = false, cancel = false;
  // The tracker takes all mouse input, wherever it was aimed, and the keys.
  auto take = [&](const QMSG& q) {
    if (IsMouse(q.msg)) {
      if (!keyboard && (q.msg == WM_MOUSEMOVE || q.msg == WM_BUTTON1UP)) {
        dx = q.ptl.x - origin.x;
        dy = q.ptl.y - origin.y;
        Follow(frame, flags, start, min, dx, dy);
        done = q.msg == WM_BUTTON1UP;
      } else if (keyboard && (q.msg == WM_BUTTON1DOWN || q.msg == WM_BUTTON2DOWN)) {
        done = true;
      }
      return true;
    }
    if (q.msg != WM_CHAR) return false;
    USHORT fs = SHORT1FROMMP(q.mp1);
    if ((fs & KC_KEYUP) || !(fs & KC_VIRTUALKEY)) return true;
    switch (SHORT2FROMMP(q.mp2)) {
      case VK_ESC:
        cancel = done = true;
        return true;
      case VK_ENTER:
      case VK_NEWLINE:
        done = true;
        return true;
      case VK_LEFT:
        dx -= kKeyStep;
        break;
      case VK_RIGHT:
        dx += kKeyStep;
        break;
      case VK_UP:
        dy += kKeyStep;
        break;
      case VK_DOWN:
        dy -= kKeyStep;
        break;
      default:
        return true;
    }
    Follow(frame, flags, start, min, dx, dy);
    return true;
  };
  WinSetCapture(HWND_DESKTOP, frame);
  while (!done && WinIsWindow(hab, frame)) {
    QMSG q{};
    if (!WinGetMsg(hab, &q, 0, 0, 0) && q.msg != WM_QUIT) break;  // the queue went
    os2::win::ModalStep step = os2::win::ModalFilter(hab, q, MSGF_TRACK);
    if (step == os2::win::ModalStep::kEndLoop) break;  // WM_QUIT, left for the loop outside
    if (step == os2::win::ModalStep::kSwallowed || take(q)) continue;
    WinDispatchMsg(hab, &q);
  }
  if (!WinIsWindow(hab, frame)) return;
  if (cancel) WinSetWindowPos(frame, 0, start.x, start.y, start.cx, start.cy, SWP_MOVE | SWP_SIZE);
  if (WinQueryCapture(HWND_DESKTOP) == frame) WinSetCapture(HWND_DESKTOP, 0);
}

}  // namespace

USHORT TrackFlagsOf(MoveResize how) {
  switch (how) {
    case MoveResize::kSizeTopLeft:
      return TF_LEFT | TF_TOP;
    case MoveResize::kSizeTop:
      return TF_TOP;
    case MoveResize::kSizeTopRight:
      return TF_RIGHT | TF_TOP;
    case MoveResize::kSizeRight:
      return TF_RIGHT;
    case MoveResize::kSizeBottomRight:
      return TF_RIGHT | TF_BOTTOM;
    case MoveResize::kSizeBottom:
      return TF_BOTTOM;
    case MoveResize::kSizeBottomLeft:
      return TF_LEFT | TF_BOTTOM;
    case MoveResize::kSizeLeft:
      return TF_LEFT;
    default:
      return TF_MOVE;
  }
}

bool SizingZone(HWND frame, LONG x, LONG y, MoveResize* how) {
  const ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
  if (!(style & FS_SIZEBORDER) || (style & (WS_MINIMIZED | WS_MAXIMIZED))) return false;
  RECTL r;
  WinQueryWindowRect(frame, &r);
  const LONG bx = BorderWidth(style, false), by = BorderWidth(style, true);
  bool left = x < bx, right = x >= r.xRight - bx, bottom = y < by, top = y >= r.yTop - by;
  if (!left && !right && !bottom && !top) return false;
  // The corners reach along the edges, so they are easy to hit.
  const LONG corner = std::max(TitleHeight(), std::max(bx, by));
  if (left || right) {
    bottom = bottom || y < corner;
    top = top || y >= r.yTop - corner;
  }
  if (bottom || top) {
    left = left || x < corner;
    right = right || x >= r.xRight - corner;
  }
  *how = top ? (left ? MoveResize::kSizeTopLeft : right ? MoveResize::kSizeTopRight : MoveResize::kSizeTop)
         : bottom ? (left ? MoveResize::kSizeBottomLeft : right ? MoveResize::kSizeBottomRight : MoveResize::kSizeBottom)
         : left ? MoveResize::kSizeLeft
                : MoveResize::kSizeRight;
  return true;
}

MRESULT FrameMouse(HWND frame, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
  MoveResize how;
  if (!SizingZone(frame, x, y, &how)) return WinDefWindowProc(frame, msg, mp1, mp2);
  if (msg == WM_MOUSEMOVE) {
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, PointerFor(how), FALSE));
    return MRFROMLONG(TRUE);
  }
  POINTL at{x, y};
  WinMapWindowPoints(frame, HWND_DESKTOP, &at, 1);
  TrackFrom(frame, TrackFlagsOf(how), at);
  return MRFROMLONG(TRUE);
}

void TrackFrom(HWND frame, USHORT flags, POINTL screenPoint) {
  if (FrameState* st = StateOf(frame)) {
    st->trackFrom = screenPoint;
    st->trackFromSet = true;
  }
  WinSendMsg(frame, WM_TRACKFRAME, MPFROMSHORT(flags), nullptr);
  if (FrameState* st = StateOf(frame)) st->trackFromSet = false;
}

MRESULT FrameTrack(HWND frame, USHORT flags) {
  FrameState* st = StateOf(frame);
  // A minimized or maximized frame keeps its place until it is restored.
  if (!st || st->tracking || !(flags & TF_MOVE) ||
      (WinQueryWindowULong(frame, QWL_STYLE) & (WS_MINIMIZED | WS_MAXIMIZED)))
    return MRFROMLONG(FALSE);
  const bool fromDown = st->trackFromSet && !(flags & TF_SETPOINTERPOS);
  POINTL origin = st->trackFrom;
  st->trackFromSet = false;
  if (os2::win::BeginDesktopMoveResize(frame, DirectionOf(flags), fromDown ? &origin : nullptr)) return MRFROMLONG(TRUE);
  if (!fromDown) WinQueryPointerPos(HWND_DESKTOP, &origin);
  st->tracking = true;
  TrackLoop(frame, flags, origin);
  if (FrameState* again = StateOf(frame)) again->tracking = false;
  return MRFROMLONG(TRUE);
}

}  // namespace os2::ctl
