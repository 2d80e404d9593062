// The list box's mouse and keyboard: a press selects (and a drag follows the
// pointer), a double click or Enter enters the item, the arrows and page keys
// move the selection, a typed letter jumps to the next item beginning with it,
// and the scroll bar's arrows and track repeat while held.
#include "os2/ctl/listinput.h"

#include <algorithm>

namespace os2::ctl {
namespace {

// Turns mouse, timer and key messages into calls of ListSelect, ListSetTop and ListNotify. A press
// handled by ListMouse can start one of three holds, kept in the ListBox: a thumb drag
// (thumbDrag), a repeating scroll bar part (repeatPart) or a selection drag (tracking). Later
// moves and timer ticks act on those fields, and EndListTracking clears them. Positions come from
// LayOutList, the geometry the painting also uses, in window coordinates with y growing upwards.
constexpr ULONG kRepeatTimer = 1;
// kNone must stay 0, because repeatPart is tested as a truth value. PaintListBox compares
// repeatPart with the plain numbers 1 and 2 to draw a pressed arrow, so kLineUp and kLineDown must
// keep their places.
enum Part { kNone, kLineUp, kLineDown, kPageUp, kPageDown };

bool In(const RECTL& r, LONG x, LONG y) { return x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop; }

// The item at a height in the rows, clamped to the rows shown.
int RowAt(HWND hwnd, ListBox& lb, const ListLayout& l, LONG y) {
  const LONG ih = ListItemHeight(hwnd, lb);
  // Counts whole rows down from the top pixel, yTop - 1. With yTop 100 and rows 16 high, y 99 to
  // 84 give row 0 and y 83 gives row 1. The result can lie past the last item of a short list, so
  // callers check it with Valid.
  const int row = static_cast<int>((l.items.yTop - 1 - std::clamp(y, l.items.yBottom, l.items.yTop - 1)) / ih);
  return lb.top + std::min(row, l.rows - 1);
}

Part PartAt(const ListLayout& l, LONG x, LONG y) {
  if (!In(l.bar, x, y)) return kNone;
  if (In(l.up, x, y)) return kLineUp;
  if (In(l.down, x, y)) return kLineDown;
  // An empty thumb means that the list fits or the track is too short, so the track has no page
  // parts.
  if (l.thumb.yTop <= l.thumb.yBottom) return kNone;
  if (y >= l.thumb.yTop) return kPageUp;
  if (y < l.thumb.yBottom) return kPageDown;
  return kNone;
}

USHORT PartCommand(LONG part) {
  switch (part) {
    case kLineUp: return SB_LINEUP;
    case kLineDown: return SB_LINEDOWN;
    case kPageUp: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
  }
}

// Whether a held page part has reached the thumb (and should stop).
bool PartDone(HWND hwnd, ListBox& lb, LONG part, LONG y) {
  const ListLayout l = LayOutList(hwnd, lb);
  if (part == kPageUp) return l.thumb.yTop <= y || lb.top == 0;
  if (part == kPageDown) return l.thumb.yBottom > y || lb.top >= MaxTop(hwnd, lb);
  return false;
}

void Capture(HWND hwnd, ListBox& lb) {
  // A drop-down list does not take the capture here. EndListTracking therefore releases it only if
  // this window holds it.
  if (!lb.dropDown) WinSetCapture(HWND_DESKTOP, hwnd);
}

// Items beyond the shown rows while dragging: scroll one row towards the pointer.
void DragSelect(HWND hwnd, ListBox& lb, LONG y) {
  const ListLayout l = LayOutList(hwnd, lb);
  int index = RowAt(hwnd, lb, l, y);
  // Above the rows the target is the item before the first one shown, below them the item after
  // the last, and ListSelect scrolls it into view. In an empty list the index becomes -1 and Valid
  // rejects it.
  if (y >= l.items.yTop) index = std::max(0, lb.top - 1);
  if (y < l.items.yBottom) index = std::min(lb.items.Count() - 1, lb.top + l.rows);
  if (!lb.items.Valid(index) || ListMultiple(hwnd)) return;
  ListSelect(hwnd, lb, index, true);
}

}  // namespace

void EndListTracking(HWND hwnd, ListBox& lb) {
  // The redraw shows a held arrow as released, so repeatPart must be cleared before it.
  if (lb.repeatPart) {
    WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, kRepeatTimer);
    lb.repeatPart = 0;
    ListRedraw(hwnd);
  }
  lb.tracking = false;
  lb.thumbDrag = false;
  if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
}

void ListScroll(HWND hwnd, ListBox& lb, USHORT cmd, SHORT pos) {
  // A page keeps one row of the old view: with 8 rows shown it moves by 7. It is at least 1, so a
  // list showing a single row still moves.
  const int page = std::max(1, LayOutList(hwnd, lb).rows - 1);
  switch (cmd) {
    case SB_LINEUP: ListSetTop(hwnd, lb, lb.top - 1); break;
    case SB_LINEDOWN: ListSetTop(hwnd, lb, lb.top + 1); break;
    case SB_PAGEUP: ListSetTop(hwnd, lb, lb.top - page); break;
    case SB_PAGEDOWN: ListSetTop(hwnd, lb, lb.top + page); break;
    case SB_SLIDERTRACK:
    case SB_SLIDERPOSITION: ListSetTop(hwnd, lb, pos); break;
    default: break;
  }
}

// Timer ticks and moves are dealt with first, then a button release; whatever remains is treated
// as a press or double click, so the caller must pass no other messages.
MRESULT ListMouse(HWND hwnd, ListBox& lb, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // The casts keep the sign: while the mouse is captured, points left of or below the window have
  // negative coordinates.
  const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
  if (msg == WM_TIMER) {
    if (LONGFROMMP(mp1) != kRepeatTimer) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    if (!lb.repeatPart || PartDone(hwnd, lb, lb.repeatPart, lb.lastY)) return nullptr;
    ListScroll(hwnd, lb, PartCommand(lb.repeatPart), 0);
    // Starting the same timer again replaces the first delay, set by the press, with the repeat
    // rate.
    WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, kRepeatTimer, WinQuerySysValue(HWND_DESKTOP, SV_SCROLLRATE));
    return nullptr;
  }
  if (msg == WM_MOUSEMOVE) {
    lb.lastY = y;
    if (lb.thumbDrag) {
      const ListLayout l = LayOutList(hwnd, lb);
      const LONG len = l.thumb.yTop - l.thumb.yBottom;
      const LONG track = l.up.yBottom - l.down.yTop - len;
      const int maxTop = MaxTop(hwnd, lb);
      if (track > 0) {
        const LONG offset = std::clamp<LONG>(l.up.yBottom - (y + lb.dragOffset), 0, track);
        // Adding half the track rounds to the nearest row: with track 100, maxTop 10 and offset
        // 26, (260 + 50) / 100 gives 3.
        ListSetTop(hwnd, lb, static_cast<int>((offset * maxTop + track / 2) / track));
      }
    } else if (lb.tracking) {
      DragSelect(hwnd, lb, y);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
  if (!WinIsWindowEnabled(hwnd)) return MRFROMLONG(TRUE);
  if (msg == WM_BUTTON1UP) {
    // Read before EndListTracking clears tracking. Only a drop-down list treats the release as a
    // choice, and only when it lies over an item.
    const bool chose = lb.tracking && lb.dropDown;
    EndListTracking(hwnd, lb);
    const ListLayout l = LayOutList(hwnd, lb);
    if (chose && In(l.items, x, y) && lb.items.Valid(RowAt(hwnd, lb, l, y))) ListNotify(hwnd, LN_ENTER);
    return MRFROMLONG(TRUE);
  }
  // A press or a double click.
  if (!lb.dropDown && WinQueryFocus(HWND_DESKTOP) != hwnd) WinSetFocus(HWND_DESKTOP, hwnd);
  const ListLayout l = LayOutList(hwnd, lb);
  lb.lastY = y;
  // Tested before the double click, so quick clicks on an arrow each scroll.
  if (In(l.bar, x, y)) {
    if (In(l.thumb, x, y)) {
      lb.thumbDrag = true;
      // Remembers where the thumb was gripped, so that it follows the pointer without jumping to
      // it.
      lb.dragOffset = l.thumb.yTop - 1 - y;
      Capture(hwnd, lb);
    } else if (Part part = PartAt(l, x, y)) {
      lb.repeatPart = part;
      Capture(hwnd, lb);
      ListScroll(hwnd, lb, PartCommand(part), 0);
      ListRedraw(hwnd);
      WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, kRepeatTimer, WinQuerySysValue(HWND_DESKTOP, SV_FIRSTSCROLLRATE));
    }
    return MRFROMLONG(TRUE);
  }
  if (!In(l.items, x, y)) return MRFROMLONG(TRUE);
  const int index = RowAt(hwnd, lb, l, y);
  // The blank space below the last item of a short list selects nothing.
  if (!lb.items.Valid(index)) return MRFROMLONG(TRUE);
  if (msg == WM_BUTTON1DBLCLK) {
    if (!ListMultiple(hwnd)) ListSelect(hwnd, lb, index, true);
    ListNotify(hwnd, LN_ENTER);
    return MRFROMLONG(TRUE);
  }
  if (ListMultiple(hwnd)) {
    // In a multiple-selection list a press toggles the item, and DragSelect then leaves the
    // selection alone.
    ListSelect(hwnd, lb, index, !lb.items.At(index).selected);
  } else {
    ListSelect(hwnd, lb, index, true);
  }
  lb.tracking = true;
  Capture(hwnd, lb);
  return MRFROMLONG(TRUE);
}

MRESULT ListChar(HWND hwnd, ListBox& lb, MPARAM mp1, MPARAM mp2) {
  const USHORT fs = SHORT1FROMMP(mp1);
  const USHORT vk = SHORT2FROMMP(mp2);
  if ((fs & KC_KEYUP) || (fs & KC_ALT) || !WinIsWindowEnabled(hwnd)) return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
  const int count = lb.items.Count();
  const int rows = LayOutList(hwnd, lb).rows;
  const bool none = lb.items.NextSelected(LIT_FIRST) == LIT_NONE;
  // Moves the cursor of a multiple-selection list without changing what is selected; otherwise the
  // target becomes the selection. The empty list must return first, because clamp needs a range
  // that is not reversed.
  auto moveTo = [&](int target) {
    if (count == 0) return;
    target = std::clamp(target, 0, count - 1);
    if (ListMultiple(hwnd)) {
      lb.cursor = target;
      ListShowItem(hwnd, lb, target);
      ListRedraw(hwnd);
    } else {
      ListSelect(hwnd, lb, target, true);
    }
  };
  if (fs & KC_VIRTUALKEY) {
    switch (vk) {
      // With nothing selected, the first arrow key in a single-selection list selects the cursor's
      // own item rather than its neighbour: with the cursor at 0, Down selects item 0, not 1.
      case VK_UP: moveTo(none && !ListMultiple(hwnd) ? lb.cursor : lb.cursor - 1); return MRFROMLONG(TRUE);
      case VK_DOWN: moveTo(none && !ListMultiple(hwnd) ? lb.cursor : lb.cursor + 1); return MRFROMLONG(TRUE);
      case VK_PAGEUP: moveTo(lb.cursor - std::max(1, rows - 1)); return MRFROMLONG(TRUE);
      case VK_PAGEDOWN: moveTo(lb.cursor + std::max(1, rows - 1)); return MRFROMLONG(TRUE);
      case VK_HOME: moveTo(0); return MRFROMLONG(TRUE);
      case VK_END: moveTo(count - 1); return MRFROMLONG(TRUE);
      case VK_ENTER:
      case VK_NEWLINE:
        ListNotify(hwnd, LN_ENTER);
        return MRFROMLONG(TRUE);
      case VK_SPACE:
        if (ListMultiple(hwnd) && lb.items.Valid(lb.cursor)) {
          ListSelect(hwnd, lb, lb.cursor, !lb.items.At(lb.cursor).selected);
          return MRFROMLONG(TRUE);
        }
        break;
      default:
        break;
    }
  }
  const USHORT ch = SHORT1FROMMP(mp2);
  if ((fs & KC_CHAR) && !(fs & KC_CTRL) && (ch & 0xFF) > ' ' && count > 0) {
    std::string typed(1, static_cast<char>(ch & 0xFF));
    // A two-byte character carries its first byte in the low half of ch and its second in the high
    // half.
    if (ch >> 8) typed += static_cast<char>(ch >> 8);
    // The search starts after the cursor and wraps, so typing the same letter again steps through
    // the items that begin with it.
    const int found = lb.items.Search(LSS_PREFIX, lb.items.Valid(lb.cursor) ? lb.cursor : LIT_FIRST, typed);
    if (found >= 0) moveTo(found);
    return MRFROMLONG(TRUE);
  }
  return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

}  // namespace os2::ctl
