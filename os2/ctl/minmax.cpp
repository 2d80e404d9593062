// The minimize, hide and maximize buttons of a frame (FID_MINMAX). Which
// buttons it shows comes from the frame's creation flags; the maximize button
// turns into the restore button while the frame is maximized. A click, let go
// over the same button, sends the button's system command to the frame.
#include "os2/ctl/frame_internal.h"
#include "os2/gpi/pmwin_draw.h"
#include "os2/win/sysclasses.h"

#include <vector>

namespace os2::ctl {
namespace {

// Each window keeps a small heap record, reached through its window pointer from WM_CREATE to
// WM_DESTROY, while the list of buttons is worked out afresh whenever it is needed. Painting, hit
// testing and the release all use the same list, so a button is known by its index: slot i covers
// one button width starting at i times that width. A press stores the index and takes the mouse
// capture, moves update whether the button looks sunken, and the release ends the press before it
// posts the command to the owner.
struct MinMax {
  int pressed = -1;      // the button held down, or -1
  bool inside = false;   // the mouse is still over it
};

MinMax* Of(HWND hwnd) { return static_cast<MinMax*>(WinQueryWindowPtr(hwnd, 0)); }

// Left to right, at most two entries. Hide takes the place of minimize when both flags are set,
// and without a frame state the list is empty.
std::vector<USHORT> Buttons(HWND hwnd) {
  HWND frame = WinQueryWindow(hwnd, QW_OWNER);
  const FrameState* st = StateOf(frame);
  const ULONG fl = st ? st->createFlags : 0;
  const ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
  std::vector<USHORT> out;
  if (fl & FCF_HIDEBUTTON) out.push_back(SC_HIDE);
  else if (fl & FCF_MINBUTTON) out.push_back((style & WS_MINIMIZED) ? SC_RESTORE : SC_MINIMIZE);
  if (fl & FCF_MAXBUTTON) out.push_back((style & WS_MAXIMIZED) ? SC_RESTORE : SC_MAXIMIZE);
  return out;
}

LONG ButtonWidth() { return WinQuerySysValue(HWND_DESKTOP, SV_CXMINMAXBUTTON); }

int ButtonAt(HWND hwnd, MPARAM mp1) {
  // The casts bring back the sign: while the mouse is captured, a point 3 pixels left of the
  // window would otherwise read as 65533.
  const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  // Negative x must go before the division, which rounds towards zero: with buttons 20 wide, -5 /
  // 20 is 0 and would hit the first button.
  if (x < 0 || y < 0 || y >= r.yTop || x >= r.xRight) return -1;
  int i = static_cast<int>(x / ButtonWidth());
  return i < static_cast<int>(Buttons(hwnd).size()) ? i : -1;
}

// One button: a raised (or, while pressed, sunken) face with its picture.
void DrawButton(HPS hps, const RECTL& b, USHORT cmd, bool down) {
  WinFillRect(hps, &b, SYSCLR_BUTTONMIDDLE);
  const LONG light = down ? SYSCLR_BUTTONDARK : SYSCLR_BUTTONLIGHT, dark = down ? SYSCLR_BUTTONLIGHT : SYSCLR_BUTTONDARK;
  // Top, left, bottom, right, with y growing upwards. The dark pair is filled last and so owns the
  // two corners it shares with the light pair.
  const RECTL edges[] = {{b.xLeft, b.yTop - 1, b.xRight, b.yTop}, {b.xLeft, b.yBottom, b.xLeft + 1, b.yTop},
                         {b.xLeft, b.yBottom, b.xRight, b.yBottom + 1}, {b.xRight - 1, b.yBottom, b.xRight, b.yTop}};
  WinFillRect(hps, &edges[0], light);
  WinFillRect(hps, &edges[1], light);
  WinFillRect(hps, &edges[2], dark);
  WinFillRect(hps, &edges[3], dark);
  // A pressed picture moves one pixel right and down, hence plus s across and minus s up.
  const LONG w = b.xRight - b.xLeft, h = b.yTop - b.yBottom, s = down ? 1 : 0;
  const LONG cx = b.xLeft + w / 2 + s, cy = b.yBottom + h / 2 - s;
  const LONG ink = SYSCLR_BUTTONDEFAULT;
  auto box = [&](LONG x0, LONG y0, LONG x1, LONG y1, bool filled) {
    RECTL o{x0, y0, x1, y1};
    if (filled) {
      WinFillRect(hps, &o, ink);
      return;
    }
    // The upper side is two pixels thick, like a title bar.
    const RECTL sides[] = {{x0, y0, x1, y0 + 1}, {x0, y1 - 2, x1, y1}, {x0, y0, x0 + 1, y1}, {x1 - 1, y0, x1, y1}};
    for (const RECTL& e : sides) WinFillRect(hps, &e, ink);
  };
  switch (cmd) {
    case SC_MINIMIZE:
      box(cx - 2, cy - 2, cx + 2, cy + 2, true);
      break;
    case SC_HIDE:
      box(cx - 5, b.yBottom + 4 - s, cx + 5, b.yBottom + 6 - s, true);
      break;
    case SC_MAXIMIZE:
      box(cx - 6, cy - 5, cx + 6, cy + 6, false);
      break;
    default:  // SC_RESTORE: a small window in front of a larger one
      box(cx - 3, cy - 2, cx + 6, cy + 6, false);
      box(cx - 6, cy - 6, cx + 3, cy + 2, false);
      break;
  }
}

void Paint(HWND hwnd, const MinMax& mm) {
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  if (!hps) return;
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  // The buttons may cover less than the window, so the rest needs a background too.
  WinFillRect(hps, &r, SYSCLR_BUTTONMIDDLE);
  std::vector<USHORT> buttons = Buttons(hwnd);
  const LONG bw = ButtonWidth();
  for (size_t i = 0; i < buttons.size(); ++i) {
    RECTL b{static_cast<LONG>(i) * bw, r.yBottom, static_cast<LONG>(i + 1) * bw, r.yTop};
    DrawButton(hps, b, buttons[i], mm.pressed == static_cast<int>(i) && mm.inside);
  }
  WinEndPaint(hps);
}

MRESULT MinMaxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MinMax* mm = Of(hwnd);
  switch (msg) {
    case WM_CREATE:
      WinSetWindowPtr(hwnd, 0, new MinMax);
      return nullptr;
    case WM_DESTROY:
      // Cleared before the delete, so that a later message finds null and not a freed record.
      WinSetWindowPtr(hwnd, 0, nullptr);
      delete mm;
      return nullptr;
    case WM_PAINT:
      if (mm) Paint(hwnd, *mm);
      else WinDefWindowProc(hwnd, msg, mp1, mp2);
      return nullptr;
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
      // The assignment also matters on a miss: it sets pressed to -1, and moves and the release
      // then do nothing.
      if (mm && (mm->pressed = ButtonAt(hwnd, mp1)) >= 0) {
        mm->inside = true;
        // With the capture, the release arrives here even when the mouse has left the window.
        WinSetCapture(HWND_DESKTOP, hwnd);
        WinInvalidateRect(hwnd, nullptr, FALSE);
      }
      return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
      if (mm && mm->pressed >= 0) {
        bool inside = ButtonAt(hwnd, mp1) == mm->pressed;
        if (inside != mm->inside) {
          mm->inside = inside;
          WinInvalidateRect(hwnd, nullptr, FALSE);
        }
      }
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1UP:
      if (mm && mm->pressed >= 0) {
        int pressed = mm->pressed;
        bool hit = ButtonAt(hwnd, mp1) == pressed;
        mm->pressed = -1;
        if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        WinInvalidateRect(hwnd, nullptr, FALSE);
        // Read again, as the frame's style may have changed since the press; the index is
        // therefore checked against the new size.
        std::vector<USHORT> buttons = Buttons(hwnd);
        if (hit && pressed < static_cast<int>(buttons.size()))
          WinPostMsg(WinQueryWindow(hwnd, QW_OWNER), WM_SYSCOMMAND, MPFROMSHORT(buttons[static_cast<size_t>(pressed)]),
                     MPFROM2SHORT(CMDSRC_MENU, TRUE));
      }
      return MRFROMLONG(TRUE);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace
}  // namespace os2::ctl

SYSTEM_CLASS_INSTALLER(MinMax) { WinRegisterClass(hab, os2::ctl::kMinMaxClass, os2::ctl::MinMaxProc, 0, 4); }
