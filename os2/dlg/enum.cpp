// Dialog items in tab and group order. The items are the dialog's children in
// z-order (the template's order); a group runs from an item with WS_GROUP to
// the item before the next one with WS_GROUP. Only visible, enabled items are
// ever chosen; tabbing also needs WS_TABSTOP. Moving past either end wraps.
#include "os2/dlg/pmdlg.h"

#include "os2/win/state.h"

#include <vector>

namespace {

struct Item {
  HWND hwnd;
  ULONG style;
  bool Usable() const { return (style & WS_VISIBLE) && !(style & WS_DISABLED); }
  bool TabStop() const { return Usable() && (style & WS_TABSTOP); }
};

// A frame's own controls (title bar, system menu, buttons, scroll bars) are
// part of the dialog window, not items of it.
bool IsFrameControl(HWND h) {
  const USHORT id = WinQueryWindowUShort(h, QWS_ID);
  return id >= FID_SYSMENU && id <= FID_HORZSCROLL;
}

std::vector<Item> ItemsOf(HWND dlg) {
  std::vector<Item> items;
  for (HWND h = WinQueryWindow(dlg, QW_TOP); h; h = WinQueryWindow(h, QW_NEXT))
    if (!IsFrameControl(h)) items.push_back({h, WinQueryWindowULong(h, QWL_STYLE)});
  return items;
}

// The index of the item that is hwnd or contains it; -1 for none.
int IndexOf(const std::vector<Item>& items, HWND dlg, HWND hwnd) {
  if (!hwnd || hwnd == dlg || !WinIsChild(hwnd, dlg)) return -1;
  while (WinQueryWindow(hwnd, QW_PARENT) != dlg) hwnd = WinQueryWindow(hwnd, QW_PARENT);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].hwnd == hwnd) return static_cast<int>(i);
  return -1;
}

// The first item from `from` on, stepping by step (+1 or -1) with wrap-around
// inside [lo, hi], that passes ok; `from` itself is tried last.
template <class Ok>
HWND Search(const std::vector<Item>& items, int from, int step, int lo, int hi, Ok ok) {
  const int n = hi - lo + 1;
  for (int k = 1; k <= n; ++k) {
    int i = lo + ((from - lo + step * k) % n + n) % n;
    if (ok(items[static_cast<size_t>(i)])) return items[static_cast<size_t>(i)].hwnd;
  }
  return NULLHANDLE;
}

void GroupOf(const std::vector<Item>& items, int i, int& lo, int& hi) {
  lo = i;
  while (lo > 0 && !(items[static_cast<size_t>(lo)].style & WS_GROUP)) --lo;
  hi = i;
  while (hi + 1 < static_cast<int>(items.size()) && !(items[static_cast<size_t>(hi + 1)].style & WS_GROUP)) ++hi;
}

}  // namespace

HWND WinEnumDlgItem(HWND hwndDlg, HWND hwnd, ULONG code) {
  if (!WinIsWindow(0, hwndDlg) || (hwnd && !WinIsWindow(0, hwnd))) {
    os2::win::SetError(PMERR_INVALID_HWND);
    return NULLHANDLE;
  }
  if (code > EDI_PREVGROUPITEM) {
    os2::win::SetError(PMERR_INVALID_FLAG);
    return NULLHANDLE;
  }
  const std::vector<Item> items = ItemsOf(hwndDlg);
  if (items.empty()) return NULLHANDLE;
  const int last = static_cast<int>(items.size()) - 1;
  const int at = IndexOf(items, hwndDlg, hwnd);
  auto tab = [](const Item& i) { return i.TabStop(); };
  auto usable = [](const Item& i) { return i.Usable(); };
  switch (code) {
    case EDI_FIRSTTABITEM:
      return Search(items, last, +1, 0, last, tab);
    case EDI_LASTTABITEM:
      return Search(items, 0, -1, 0, last, tab);
    case EDI_NEXTTABITEM:
      return Search(items, at < 0 ? last : at, +1, 0, last, tab);
    case EDI_PREVTABITEM:
      return Search(items, at < 0 ? 0 : at, -1, 0, last, tab);
    default:
      break;
  }
  if (at < 0) {
    os2::win::SetError(PMERR_INVALID_HWND);
    return NULLHANDLE;
  }
  int lo, hi;
  GroupOf(items, at, lo, hi);
  switch (code) {
    case EDI_FIRSTGROUPITEM:
      return Search(items, hi, +1, lo, hi, usable);
    case EDI_LASTGROUPITEM:
      return Search(items, lo, -1, lo, hi, usable);
    case EDI_NEXTGROUPITEM:
      return Search(items, at, +1, lo, hi, usable);
    default:  // EDI_PREVGROUPITEM
      return Search(items, at, -1, lo, hi, usable);
  }
}
