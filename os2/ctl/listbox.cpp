// The list box window: the LM_* messages, selection and scrolling, and what the
// owner is told (WM_CONTROL with LN_*). A selection changed by the program is
// announced like one made by the user, as PM does: the programs' handlers read
// the list when they hear of it either way.
#include "os2/ctl/listbox.h"
#include "os2/ctl/listinput.h"

#include "os2/win/sysclasses.h"

#include <algorithm>
#include <cstring>

namespace os2::ctl {

// The state hangs on the window from WM_CREATE to WM_DESTROY. Outside that span ListBoxProc finds
// null here, so the answer has to be checked.
ListBox* ListBoxOf(HWND hwnd) { return static_cast<ListBox*>(WinQueryWindowPtr(hwnd, kListStateWord)); }

// Sent, not posted: the owner's handler runs before this returns and may query or change the list,
// so callers store their new state first.
void ListNotify(HWND hwnd, USHORT code) {
  if (HWND owner = WinQueryWindow(hwnd, QW_OWNER))
    WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), code), MPFROMHWND(hwnd));
}

void ListRedraw(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, FALSE); }

bool ListSetTop(HWND hwnd, ListBox& lb, int top) {
  // With 30 items and a highest top of 23, a request for 28 becomes 23 and a negative one becomes
  // 0.
  top = std::clamp(top, 0, MaxTop(hwnd, lb));
  if (top == lb.top) return false;
  lb.top = top;
  ListRedraw(hwnd);
  ListNotify(hwnd, LN_SCROLL);
  return true;
}

// Scrolls by the least that brings the item into view: with top 0 and 5 rows, item 7 gives top 7 -
// 5 + 1 = 3 and lands in the last row. An item already in view moves nothing.
void ListShowItem(HWND hwnd, ListBox& lb, int index) {
  if (!lb.items.Valid(index)) return;
  const int rows = LayOutList(hwnd, lb).rows;
  if (index < lb.top) ListSetTop(hwnd, lb, index);
  else if (index >= lb.top + rows) ListSetTop(hwnd, lb, index - rows + 1);
}

bool ListMultiple(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE) & LS_MULTIPLESEL; }

// LIT_NONE clears the whole selection, whatever on says, and leaves cursor and top alone. For a
// valid index the answer is true even if nothing changed, and deselecting moves the cursor and
// scrolls just as selecting does.
bool ListSelect(HWND hwnd, ListBox& lb, int index, bool on) {
  bool changed = false;
  if (index == LIT_NONE) {
    for (int i = 0; i < lb.items.Count(); ++i) {
      changed |= lb.items.At(i).selected;
      lb.items.At(i).selected = false;
    }
  } else {
    if (!lb.items.Valid(index)) return false;
    if (on && !ListMultiple(hwnd))
      for (int i = 0; i < lb.items.Count(); ++i)
        if (i != index && lb.items.At(i).selected) {
          lb.items.At(i).selected = false;
          changed = true;
        }
    // Compared before the store below, and or-ed in so that a change made by the loop above still
    // counts.
    changed |= lb.items.At(index).selected != on;
    lb.items.At(index).selected = on;
    lb.cursor = index;
    // The selection is already stored, so an owner told LN_SCROLL from here reads the new one;
    // LN_SELECT follows it.
    ListShowItem(hwnd, lb, index);
  }
  ListRedraw(hwnd);
  if (changed) ListNotify(hwnd, LN_SELECT);
  return true;
}

namespace {

// Runs after the items have changed. Inserting at the cursor moves it along with its item (2
// becomes 3), but the first item of an empty list leaves it at 0. Deleting the cursor's item keeps
// the index, which is now the next item, or clamps it to the new last one.
void Adjust(ListBox& lb, int index, int by) {
  if (lb.cursor > index || (by > 0 && lb.cursor == index && lb.items.Count() > 1)) lb.cursor += by;
  lb.cursor = std::clamp(lb.cursor, 0, std::max(0, lb.items.Count() - 1));
}

void Refit(HWND hwnd, ListBox& lb) {
  const int maxTop = MaxTop(hwnd, lb);
  // ListSetTop would move a smaller top down to maxTop as well, so it is called only when fewer
  // items or more rows have left top beyond it.
  if (lb.top > maxTop) ListSetTop(hwnd, lb, maxTop);
  ListRedraw(hwnd);
}

// Copies as much of text as fits in cch bytes with its NUL, never cutting a character.
LONG CopyText(const std::string& text, LONG cch, char* buf) {
  if (!buf || cch <= 0) return 0;
  size_t n = std::min(text.size(), static_cast<size_t>(cch - 1));
  // text[n] is the first byte left out; while it is a UTF-8 continuation byte, the cut lies inside
  // a character. "Grüße" with cch 4 starts at n = 3, on the second byte of ü, and steps back to 2.
  if (n < text.size())
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buf, text.data(), n);
  buf[n] = 0;
  return static_cast<LONG>(n);
}

MRESULT ListMessage(HWND hwnd, ListBox& lb, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Signed, so that the negative LIT_* values survive the 16-bit word.
  const auto index = static_cast<SHORT>(SHORT1FROMMP(mp1));
  switch (msg) {
    case LM_QUERYITEMCOUNT:
      return MRFROMSHORT(lb.items.Count());
    case LM_INSERTITEM: {
      const char* text = static_cast<const char*>(mp2);
      const int at = lb.items.Insert(index, text ? text : "");
      if (at >= 0) {
        Adjust(lb, at, 1);
        ListRedraw(hwnd);
      }
      return MRFROMSHORT(at);
    }
    case LM_DELETEITEM:
      if (!lb.items.Erase(index)) return MRFROMSHORT(LIT_ERROR);
      // Must come after Erase, as Adjust clamps to the new count. Losing a selected item sends no
      // LN_SELECT, though Refit may send LN_SCROLL.
      Adjust(lb, index, -1);
      Refit(hwnd, lb);
      return MRFROMSHORT(lb.items.Count());
    case LM_DELETEALL:
      lb.items.Clear();
      lb.cursor = 0;
      ListSetTop(hwnd, lb, 0);
      ListRedraw(hwnd);
      return MRFROMLONG(TRUE);
    case LM_SETITEMTEXT: {
      if (!lb.items.Valid(index)) return MRFROMLONG(FALSE);
      const char* text = static_cast<const char*>(mp2);
      lb.items.At(index).text = text ? text : "";
      ListRedraw(hwnd);
      return MRFROMLONG(TRUE);
    }
    case LM_QUERYITEMTEXTLENGTH:
      return MRFROMSHORT(lb.items.Valid(index) ? static_cast<SHORT>(lb.items.At(index).text.size()) : LIT_ERROR);
    case LM_QUERYITEMTEXT: {
      char* buf = static_cast<char*>(mp2);
      const auto cch = static_cast<SHORT>(SHORT2FROMMP(mp1));
      if (!lb.items.Valid(index)) {
        if (buf && cch > 0) buf[0] = 0;
        return MRFROMSHORT(0);
      }
      return MRFROMSHORT(CopyText(lb.items.At(index).text, cch, buf));
    }
    case LM_SETITEMHANDLE:
      if (!lb.items.Valid(index)) return MRFROMLONG(FALSE);
      lb.items.At(index).handle = LONGFROMMP(mp2);
      return MRFROMLONG(TRUE);
    case LM_QUERYITEMHANDLE:
      return MRFROMLONG(lb.items.Valid(index) ? lb.items.At(index).handle : 0);
    case LM_QUERYSELECTION:
      if (index < LIT_FIRST) return MRFROMSHORT(LIT_ERROR);
      return MRFROMSHORT(lb.items.NextSelected(index));
    case LM_SELECTITEM:
      return MRFROMLONG(ListSelect(hwnd, lb, index, LONGFROMMP(mp2) != 0) ? TRUE : FALSE);
    case LM_QUERYTOPINDEX:
      return MRFROMSHORT(lb.items.Count() ? lb.top : LIT_NONE);
    case LM_SETTOPINDEX:
      if (!lb.items.Valid(index)) return MRFROMLONG(FALSE);
      ListSetTop(hwnd, lb, index);
      return MRFROMLONG(TRUE);
    case LM_SEARCHSTRING: {
      const char* text = static_cast<const char*>(mp2);
      return MRFROMSHORT(lb.items.Search(SHORT1FROMMP(mp1), static_cast<SHORT>(SHORT2FROMMP(mp1)), text ? text : ""));
    }
    case LM_SETITEMHEIGHT: {
      const LONG h = LONGFROMMP(mp1);
      // 0 is kept out because in itemHeight it means not yet measured.
      if (h <= 0 || h > 0x7FFF) return MRFROMLONG(FALSE);
      lb.itemHeight = h;
      Refit(hwnd, lb);
      return MRFROMLONG(TRUE);
    }
  }
  return nullptr;
}

MRESULT ListBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) {
    WinSetWindowPtr(hwnd, kListStateWord, new ListBox);
    return nullptr;
  }
  ListBox* lb = ListBoxOf(hwnd);
  if (!lb) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  // ListMessage hears just this range, so an LM_* message numbered outside it would need a case of
  // its own below.
  if (msg >= LM_QUERYITEMCOUNT && msg <= LM_DELETEALL) return ListMessage(hwnd, *lb, msg, mp1, mp2);
  switch (msg) {
    case WM_DESTROY:
      // Needs the state still alive. The window word is then cleared before the delete, so that a
      // later message finds null and not freed memory.
      EndListTracking(hwnd, *lb);
      WinSetWindowPtr(hwnd, kListStateWord, nullptr);
      delete lb;
      return nullptr;
    case WM_PAINT: {
      HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
      PaintListBox(hwnd, hps, *lb);
      WinEndPaint(hps);
      return nullptr;
    }
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON1UP:
    case WM_MOUSEMOVE:
    case WM_TIMER:
      return ListMouse(hwnd, *lb, msg, mp1, mp2);
    case WM_CHAR:
      return ListChar(hwnd, *lb, mp1, mp2);
    case WM_VSCROLL:
      ListScroll(hwnd, *lb, SHORT2FROMMP(mp2), static_cast<SHORT>(SHORT1FROMMP(mp2)));
      return nullptr;
    case WM_SETFOCUS: {
      const bool focus = LONGFROMMP(mp2) != 0;
      if (focus == lb->focus) return nullptr;
      lb->focus = focus;
      ListRedraw(hwnd);
      ListNotify(hwnd, focus ? LN_SETFOCUS : LN_KILLFOCUS);
      return nullptr;
    }
    case WM_ENABLE:
      if (!LONGFROMMP(mp1)) EndListTracking(hwnd, *lb);
      ListRedraw(hwnd);
      return nullptr;
    case WM_PRESPARAMCHANGED:
      lb->itemHeight = 0;  // the font may be another
      Refit(hwnd, *lb);
      return nullptr;
    case WM_SIZE:
      Refit(hwnd, *lb);
      return nullptr;
    case WM_QUERYDLGCODE:
      return MRFROMLONG(0);
    case WM_MATCHMNEMONIC:
      return MRFROMLONG(FALSE);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

SYSTEM_CLASS_INSTALLER(ListBox) {
  WinRegisterClass(hab, WC_LISTBOX, ListBoxProc, CS_SIZEREDRAW | CS_SYNCPAINT, kListWindowBytes);
}

}  // namespace os2::ctl
