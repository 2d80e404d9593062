// The list box control (WC_LISTBOX): its items and their order, kept apart
// from the window so that sorting, searching and the index rules are plain
// code; the window itself only draws, scrolls and routes input. The combination
// box shows one of these as its drop-down list.
#pragma once

#include "os2/win/pmwin.h"

#include <string>
#include <string_view>
#include <vector>

namespace os2::ctl {

// The one order of item texts used wherever the system sorts or matches them
// without regard to case: letters compared without case (ASCII and the Latin-1
// letters), then bytes, so digits and punctuation come before letters and the
// result never depends on the locale. Answers <0, 0 or >0; 0 only for the
// same bytes.
int CompareItemText(std::string_view a, std::string_view b);
// The text folded as CompareItemText compares it first.
std::string FoldItemText(std::string_view text);

struct ListItem {
  std::string text;
  ULONG handle = 0;
  bool selected = false;
};

// The items of a list and the rules of their indexes. Indexes are SHORT, as
// the messages carry them.
class ListItems {
 public:
  static constexpr int kMaxItems = 0x7FFF;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  const ListItem& At(int index) const { return items_[static_cast<size_t>(index)]; }
  ListItem& At(int index) { return items_[static_cast<size_t>(index)]; }

  // Where `index` (an index, LIT_END or LIT_SORT*) puts text: the index, or
  // LIT_ERROR for a bad index, LIT_MEMERROR when the list is full. Items of
  // equal text keep the order in which they came.
  int InsertAt(int index, std::string_view text) const;
  int Insert(int index, std::string_view text);
  bool Erase(int index);
  void Clear() { items_.clear(); }
  // The first selected item after `after` (LIT_FIRST: from the start), or LIT_NONE.
  int NextSelected(int after) const;
  // LM_SEARCHSTRING: flags LSS_*, searching after `after` (LIT_FIRST: from
  // the start) round to where it began. LIT_NONE when nothing matches.
  int Search(USHORT flags, int after, std::string_view text) const;

 private:
  std::vector<ListItem> items_;
};

// Window bytes of a list box: the application's word (QWL_USER), then the state.
inline constexpr LONG kListStateWord = 4;
inline constexpr ULONG kListWindowBytes = 8;

struct ListBox {
  ListItems items;
  int top = 0;     // the first row shown
  int cursor = 0;  // the item the keyboard is on (drawn with the focus outline)
  int anchor = -1;  // with LS_MULTIPLESEL: the item a press began on
  bool focus = false;
  bool tracking = false;     // a press in the items is being followed
  bool thumbDrag = false;    // the thumb is being dragged
  LONG dragOffset = 0;       // from the thumb's top to where it was grabbed
  LONG repeatPart = 0;       // the scroll bar part held down (timer repeat), 0 for none
  LONG lastY = 0;            // where the pointer was last seen (a held page part stops at it)
  LONG itemHeight = 0;       // 0 until measured with the current font
  // Shown by a combination box: a press does not take the focus (the box keeps
  // it) and a release on an item chooses it (LN_ENTER).
  bool dropDown = false;
};

ListBox* ListBoxOf(HWND hwnd);

// Geometry shared by painting and input.
inline constexpr LONG kListBorder = 2;
struct ListLayout {
  RECTL items;     // the rows
  RECTL bar;       // the vertical scroll bar
  RECTL up, down;  // its arrows
  RECTL thumb;     // empty when nothing can scroll
  int rows = 1;    // rows that fit fully (at least one)
};
LONG ListItemHeight(HWND hwnd, ListBox& lb);
ListLayout LayOutList(HWND hwnd, ListBox& lb);
int MaxTop(HWND hwnd, ListBox& lb);
void PaintListBox(HWND hwnd, HPS hps, ListBox& lb);

// Drawing parts shared with the combination box.
void FillBox(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1, LONG rgb);
// The sunken border of a list or field, kListBorder deep, just inside r.
void DrawSunkenBorder(HPS hps, const RECTL& r);
// A raised button face with a solid triangle pointing up or down.
void DrawArrowButton(HPS hps, const RECTL& r, bool up, bool pressed, bool enabled);

}  // namespace os2::ctl
