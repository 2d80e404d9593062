// The scroll bar control: range, position and thumb size; arrows, page areas
// and the thumb with the mouse (repeating while an arrow or page area is
// held); the keyboard while it has the focus. The bar never moves itself on a
// line or page: it tells its owner (WM_VSCROLL or WM_HSCROLL) and the owner
// sets the new position, as PM's programs expect.
#include "os2/ctl/scrollbar.h"

#include "os2/win/sysclasses.h"

#include <algorithm>

namespace os2::ctl {
namespace {

// Turns mouse, timer, keyboard and SBM_ messages into changes of one ScrollState per window,
// allocated on WM_CREATE and freed on WM_DESTROY. Hit testing goes through PartAt to ScrollLayout,
// which the painting also uses, so what is drawn and what is hit agree. A button press starts
// either a hold (held, with the repeat timer) or a drag (dragging, without it), and StopHolding
// ends both. User input never writes pos: Notify sends the owner a message, and the owner answers
// with SBM_SETPOS or SBM_SETSCROLLBAR.
constexpr LONG kStateWord = 4;
constexpr ULONG kWindowBytes = 8;
// The repeat timer; the bar's own id, far from any an application would use.
constexpr ULONG kRepeatTimer = TID_USERMAX;

ScrollState* StateOf(HWND hwnd) { return static_cast<ScrollState*>(WinQueryWindowPtr(hwnd, kStateWord)); }
void Redraw(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, FALSE); }

// Takes a LONG so that sums outside the 16-bit range are limited before they are narrowed. lo must
// not exceed hi, which SetRange ensures for the stored range.
SHORT Clamp(LONG v, SHORT lo, SHORT hi) { return static_cast<SHORT>(std::clamp<LONG>(v, lo, hi)); }

void SetRange(ScrollState& st, SHORT pos, SHORT first, SHORT last) {
  // A range given backwards is swapped: position 4 with 10 and 0 becomes 4 in 0..10.
  if (first > last) std::swap(first, last);
  st.first = first;
  st.last = last;
  st.pos = Clamp(pos, first, last);
}

// The message is sent, not posted, so the owner may already have changed st.pos through SBM_SETPOS
// when this returns. Without an owner the event is dropped.
void Notify(HWND hwnd, USHORT code, SHORT pos) {
  HWND owner = WinQueryWindow(hwnd, QW_OWNER);
  if (!owner) return;
  WinSendMsg(owner, ScrollVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MPFROMSHORT(WinQueryWindowUShort(hwnd, QWS_ID)),
             MPFROM2SHORT(static_cast<USHORT>(pos), code));
}

// Serves horizontal bars as well, because PM gives the left and right codes the same values as the
// up and down ones.
USHORT CodeOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::kLineDec:
      return SB_LINEUP;
    case ScrollPart::kLineInc:
      return SB_LINEDOWN;
    case ScrollPart::kPageDec:
      return SB_PAGEUP;
    case ScrollPart::kPageInc:
      return SB_PAGEDOWN;
    default:
      return 0;
  }
}

// Hit test against the thumb at st.pos, not at the dragged position. On a bar 200 long and 16
// thick at 50 of 0..100, the arrows cover 0..15 and 184..199 and the thumb 92..107, so 40 is
// kPageDec and 150 is kPageInc. The arrows are tested before hasThumb, so they still answer when
// the range is empty.
ScrollPart PartAt(HWND hwnd, const ScrollState& st, LONG u) {
  const ScrollGeometry g = ScrollLayout(hwnd, st, st.pos);
  if (u < 0 || u >= g.length) return ScrollPart::kNone;
  if (u < g.arrow) return ScrollPart::kLineDec;
  if (u >= g.length - g.arrow) return ScrollPart::kLineInc;
  if (!g.hasThumb) return ScrollPart::kNone;  // an empty range or a disabled bar: the shaft does nothing
  if (u < g.thumbStart) return ScrollPart::kPageDec;
  if (u >= g.thumbStart + g.thumbLength) return ScrollPart::kPageInc;
  return ScrollPart::kThumb;
}

// Whether the pointer is across the bar's thickness too (beside the bar
// nothing is held down).
bool Across(HWND hwnd, MPARAM mp1) {
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  // The casts to SHORT keep the sign: with the mouse captured, the pointer can be left of or below
  // the window, where coordinates are negative.
  const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
  return ScrollVertical(hwnd) ? x >= r.xLeft && x < r.xRight : y >= r.yBottom && y < r.yTop;
}

LONG AlongOf(HWND hwnd, MPARAM mp1) {
  return ScrollAlong(hwnd, static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1)));
}

// The position a thumb starting at thumbStart stands for.
SHORT PosOfThumb(const ScrollGeometry& g, const ScrollState& st, LONG thumbStart) {
  // The inverse of the thumbStart calculation in ScrollLayout. With no room to travel, each thumb
  // start stands for the first position.
  const LONG travel = g.shaftEnd - g.shaftStart - g.thumbLength;
  if (travel <= 0) return st.first;
  const LONG offset = std::clamp<LONG>(thumbStart - g.shaftStart, 0, travel);
  const LONG span = static_cast<LONG>(st.last) - st.first;
  // Adding half the travel rounds to the nearest position: with a travel of 152 and a span of 100,
  // offset 77 gives (7700 + 76) / 152 = 51, where plain division would give 50.
  return Clamp(st.first + (offset * span + travel / 2) / travel, st.first, st.last);
}

void StopHolding(HWND hwnd, ScrollState& st) {
  // Only a hold runs the timer; a drag has none to stop.
  if (st.held != ScrollPart::kNone) WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, kRepeatTimer);
  st.held = ScrollPart::kNone;
  st.heldInside = false;
  st.dragging = false;
  // Capture is given up only if the bar still has it, so another window's capture is left alone.
  if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
  Redraw(hwnd);
}

// One step of a held arrow or page area. A page area stops repeating once the
// thumb has come to the pointer.
void Step(HWND hwnd, ScrollState& st) {
  // The timer keeps running while the pointer is off the part, so the repeat resumes when the
  // pointer comes back.
  if (!st.heldInside) return;
  // Tested afresh on each step, since the owner moves the thumb in between. With the pointer at
  // 150 in the 200 long bar, position 70 puts the thumb at 122..137 and paging goes on; position
  // 100 puts it at 168..183, and the pointer is now in the other page area.
  if ((st.held == ScrollPart::kPageDec || st.held == ScrollPart::kPageInc) && PartAt(hwnd, st, st.pointer) != st.held)
    return;
  Notify(hwnd, CodeOf(st.held), st.pos);
}

MRESULT ButtonDown(HWND hwnd, ScrollState& st, MPARAM mp1) {
  // A second press during a hold or drag is swallowed, so it can't restart the timer or change the
  // grab point.
  if (!WinIsWindowEnabled(hwnd) || st.held != ScrollPart::kNone || st.dragging) return MRFROMLONG(TRUE);
  const LONG u = AlongOf(hwnd, mp1);
  const ScrollPart part = PartAt(hwnd, st, u);
  if (part == ScrollPart::kNone) return MRFROMLONG(TRUE);
  WinSetCapture(HWND_DESKTOP, hwnd);
  if (part == ScrollPart::kThumb) {
    const ScrollGeometry g = ScrollLayout(hwnd, st, st.pos);
    st.dragging = true;
    // Remembers the pointer's offset within the thumb, so that the thumb doesn't jump on the first
    // move: taken at 100 with the thumb at 92, grab is 8.
    st.grab = u - g.thumbStart;
    // A click without movement then reports the unchanged position on release.
    st.trackPos = st.pos;
    Redraw(hwnd);
    return MRFROMLONG(TRUE);
  }
  // held, heldInside and pointer must be set before Step below, which reads all three.
  st.held = part;
  st.heldInside = true;
  st.pointer = u;
  Redraw(hwnd);
  // The first interval is its own system value; the WM_TIMER case restarts the timer with
  // SV_SCROLLRATE.
  WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, kRepeatTimer,
                static_cast<ULONG>(WinQuerySysValue(HWND_DESKTOP, SV_FIRSTSCROLLRATE)));
  Step(hwnd, st);
  return MRFROMLONG(TRUE);
}

void MouseMove(HWND hwnd, ScrollState& st, MPARAM mp1) {
  const LONG u = AlongOf(hwnd, mp1);
  if (st.dragging) {
    const ScrollGeometry g = ScrollLayout(hwnd, st, st.pos);
    // Only the shaft and the thumb's length matter here, and neither depends on the position
    // passed to ScrollLayout.
    const SHORT p = PosOfThumb(g, st, u - st.grab);
    // Several pixels can map to one position; the owner hears only of changes.
    if (p == st.trackPos) return;
    st.trackPos = p;
    Redraw(hwnd);
    Notify(hwnd, SB_SLIDERTRACK, p);
    return;
  }
  if (st.held == ScrollPart::kNone) return;
  st.pointer = u;
  const ScrollPart under = Across(hwnd, mp1) ? PartAt(hwnd, st, u) : ScrollPart::kNone;
  // A page area stays held anywhere in the shaft, the thumb passing under the
  // pointer included; Step decides whether it still pages.
  const bool page = st.held == ScrollPart::kPageDec || st.held == ScrollPart::kPageInc;
  const bool keep = under == st.held || (page && (under == ScrollPart::kPageDec || under == ScrollPart::kPageInc ||
                                                  under == ScrollPart::kThumb));
  if (keep != st.heldInside) {
    st.heldInside = keep;
    Redraw(hwnd);
  }
}

void ButtonUp(HWND hwnd, ScrollState& st) {
  if (st.dragging) {
    const SHORT p = st.trackPos;
    // The hold or drag ends before the owner is told, so its handler finds the bar idle and the
    // capture released. The bar doesn't adopt p: the thumb goes back to st.pos unless the owner
    // sets it.
    StopHolding(hwnd, st);
    Notify(hwnd, SB_SLIDERPOSITION, p);
    Notify(hwnd, SB_ENDSCROLL, p);
    return;
  }
  if (st.held == ScrollPart::kNone) return;
  StopHolding(hwnd, st);
  // st.pos is read now, so it includes every move the owner made during the hold.
  Notify(hwnd, SB_ENDSCROLL, st.pos);
}

// The keys of a bar that has the focus; others go to the owner.
bool Key(HWND hwnd, ScrollState& st, MPARAM mp1, MPARAM mp2) {
  const USHORT fs = SHORT1FROMMP(mp1);
  const USHORT vk = SHORT2FROMMP(mp2);
  if (!(fs & KC_VIRTUALKEY) || (fs & (KC_ALT | KC_CTRL))) return false;
  const bool vertical = ScrollVertical(hwnd);
  USHORT code = 0;
  SHORT to = st.pos;
  switch (vk) {
    case VK_UP:
      // An arrow key across the bar's direction leaves code at 0, which below means that the key
      // is not the bar's.
      if (vertical) code = SB_LINEUP;
      break;
    case VK_DOWN:
      if (vertical) code = SB_LINEDOWN;
      break;
    case VK_LEFT:
      if (!vertical) code = SB_LINELEFT;
      break;
    case VK_RIGHT:
      if (!vertical) code = SB_LINERIGHT;
      break;
    case VK_PAGEUP:
      code = SB_PAGEUP;
      break;
    case VK_PAGEDOWN:
      code = SB_PAGEDOWN;
      break;
    case VK_HOME:
      code = SB_SLIDERPOSITION;
      to = st.first;
      break;
    case VK_END:
      code = SB_SLIDERPOSITION;
      to = st.last;
      break;
    default:
      break;
  }
  if (!code) return false;
  // Releases, and keys on a disabled bar, count as handled, so they do nothing and don't reach
  // default processing.
  if ((fs & KC_KEYUP) || !WinIsWindowEnabled(hwnd)) return true;
  Notify(hwnd, code, to);
  // After a line or page, st.pos is read again because the owner may have moved the bar during the
  // first Notify. Home and End report their target either way.
  Notify(hwnd, SB_ENDSCROLL, code == SB_SLIDERPOSITION ? to : st.pos);
  return true;
}

MRESULT ScrollBarProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) {
    auto* st = new ScrollState;
    if (!WinSetWindowPtr(hwnd, kStateWord, st)) {
      delete st;
      // A nonzero result from WM_CREATE makes the window creation fail.
      return MRFROMLONG(TRUE);
    }
    const auto* data = static_cast<const SBCDATA*>(mp1);
    // Control data that is absent or too short leaves the defaults: an empty range 0..0 and a
    // thumb of the default size.
    if (data && data->cb >= sizeof(SBCDATA)) {
      SetRange(*st, data->posThumb, data->posFirst, data->posLast);
      st->visible = std::max<SHORT>(data->cVisible, 0);
      st->total = std::max<SHORT>(data->cTotal, 0);
    }
    return nullptr;
  }
  ScrollState* st = StateOf(hwnd);
  // Covers messages that arrive before WM_CREATE has stored the state or after WM_DESTROY has
  // cleared it.
  if (!st) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_DESTROY:
      if (st->held != ScrollPart::kNone) WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, kRepeatTimer);
      if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      WinSetWindowPtr(hwnd, kStateWord, nullptr);
      delete st;
      return nullptr;
    case WM_PAINT: {
      HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
      PaintScrollBar(hwnd, hps, *st);
      WinEndPaint(hps);
      return nullptr;
    }
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
      return ButtonDown(hwnd, *st, mp1);
    case WM_MOUSEMOVE:
      MouseMove(hwnd, *st, mp1);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1UP:
      ButtonUp(hwnd, *st);
      return MRFROMLONG(TRUE);
    case WM_TIMER:
      if (LONGFROMMP(mp1) != kRepeatTimer) return WinDefWindowProc(hwnd, msg, mp1, mp2);
      // A tick can still arrive after the button was released; it must not scroll.
      if (st->held == ScrollPart::kNone) {
        WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, kRepeatTimer);
        return nullptr;
      }
      WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, kRepeatTimer,
                    static_cast<ULONG>(WinQuerySysValue(HWND_DESKTOP, SV_SCROLLRATE)));
      Step(hwnd, *st);
      return nullptr;
    case WM_CHAR:
      if (Key(hwnd, *st, mp1, mp2)) return MRFROMLONG(TRUE);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_SETFOCUS:
      st->focus = LONGFROMMP(mp2) != 0;
      Redraw(hwnd);
      return nullptr;
    case WM_ENABLE:
      // MouseMove and Step don't check whether the bar is enabled, so a hold or drag has to end
      // here.
      if (!LONGFROMMP(mp1) && (st->held != ScrollPart::kNone || st->dragging)) StopHolding(hwnd, *st);
      Redraw(hwnd);
      return nullptr;
    case WM_SIZE:
    case WM_PRESPARAMCHANGED:
      Redraw(hwnd);
      return nullptr;
    case WM_QUERYDLGCODE:
      return MRFROMLONG(DLGC_SCROLLBAR);
    case WM_MATCHMNEMONIC:
      return MRFROMLONG(FALSE);
    case SBM_SETSCROLLBAR:
      // The casts to SHORT restore negative positions and limits from the unsigned halves of the
      // parameters.
      SetRange(*st, static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT1FROMMP(mp2)),
               static_cast<SHORT>(SHORT2FROMMP(mp2)));
      Redraw(hwnd);
      return MRFROMLONG(TRUE);
    case SBM_SETPOS: {
      const SHORT p = Clamp(static_cast<SHORT>(SHORT1FROMMP(mp1)), st->first, st->last);
      if (p != st->pos) {
        st->pos = p;
        Redraw(hwnd);
      }
      return MRFROMLONG(TRUE);
    }
    case SBM_QUERYPOS:
      return MRFROMSHORT(static_cast<USHORT>(st->pos));
    case SBM_QUERYRANGE:
      return MRFROM2SHORT(static_cast<USHORT>(st->first), static_cast<USHORT>(st->last));
    case SBM_SETTHUMBSIZE:
      st->visible = std::max<SHORT>(static_cast<SHORT>(SHORT1FROMMP(mp1)), 0);
      st->total = std::max<SHORT>(static_cast<SHORT>(SHORT2FROMMP(mp1)), 0);
      Redraw(hwnd);
      return MRFROMLONG(TRUE);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

bool ScrollVertical(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE) & SBS_VERT; }

LONG ScrollAlong(HWND hwnd, LONG x, LONG y) {
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  // PM's y grows upwards, so a vertical bar is flipped: in a height of 200, y 199 is 0 along the
  // bar and y 0 is 199.
  return ScrollVertical(hwnd) ? r.yTop - 1 - y : x - r.xLeft;
}

ScrollGeometry ScrollLayout(HWND hwnd, const ScrollState& st, SHORT pos) {
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  ScrollGeometry g;
  const bool vertical = ScrollVertical(hwnd);
  g.length = vertical ? r.yTop - r.yBottom : r.xRight - r.xLeft;
  g.thickness = vertical ? r.xRight - r.xLeft : r.yTop - r.yBottom;
  // In a short bar the arrows share the length: 20 long and 16 thick gives two arrows of 10 and no
  // shaft.
  g.arrow = std::min(g.thickness, g.length / 2);
  g.shaftStart = g.arrow;
  g.shaftEnd = g.length - g.arrow;
  const LONG shaft = g.shaftEnd - g.shaftStart;
  const LONG minThumb = std::max<LONG>(6, g.thickness / 2);
  // Returning here leaves hasThumb false and the thumb fields 0. It also keeps span above 0 for
  // the division below.
  if (!WinIsWindowEnabled(hwnd) || st.last <= st.first || shaft < minThumb) return g;
  g.hasThumb = true;
  // A visible part of 50 out of 100 in a shaft of 168 gives a thumb of 84. Zero sizes, or
  // everything visible, give the default: the bar's thickness, but at most half the shaft, and
  // never below minThumb.
  if (st.visible > 0 && st.total > 0 && st.visible < st.total)
    g.thumbLength = std::max(minThumb, shaft * st.visible / st.total);
  else
    g.thumbLength = std::max(minThumb, std::min(g.thickness, shaft / 2));
  g.thumbLength = std::min(g.thumbLength, shaft);
  const LONG travel = shaft - g.thumbLength;
  const LONG span = static_cast<LONG>(st.last) - st.first;
  // With a shaft from 16, a travel of 152 and position 50 of 0..100, the thumb starts at 16 + 50 *
  // 152 / 100 = 92.
  g.thumbStart = g.shaftStart + (static_cast<LONG>(pos) - st.first) * travel / span;
  return g;
}

SYSTEM_CLASS_INSTALLER(ScrollBar) {
  // kWindowBytes has to cover the state pointer's slot at kStateWord.
  WinRegisterClass(hab, WC_SCROLLBAR, ScrollBarProc, CS_SIZEREDRAW, kWindowBytes);
}

}  // namespace os2::ctl
