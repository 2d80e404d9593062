// How a list box looks and where its parts lie: a sunken border, the rows in
// the window's colours with the selection in the highlight colours, and its
// own vertical scroll bar at the right (arrows, a track and a thumb sized to
// the part of the list shown).
#include "os2/ctl/listbox.h"
#include "os2/ctl/ctldraw.h"

#include "os2/gpi/gpi.h"

#include <algorithm>

namespace os2::ctl {

// Works out where a list box's parts lie and paints them. LayOutList derives the rows, arrows and
// thumb from the window size, the item count and the top row; PaintListBox draws from that result
// and the mouse code hit-tests against it, so the two agree. It depends on ListItemHeight, which
// measures the font once and stores the height in the ListBox. Rectangles exclude their right and
// top edges, and y grows upwards.
void FillBox(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1, LONG rgb) {
  if (x1 <= x0 || y1 <= y0) return;
  RECTL r{x0, y0, x1, y1};
  WinFillRect(hps, &r, rgb);
}

namespace {

LONG Sys(LONG clr) { return WinQuerySysColor(HWND_DESKTOP, clr, 0); }

// Top-left edges in one colour, bottom-right in another, one pixel just inside r.
void Edge(HPS hps, const RECTL& r, LONG topLeft, LONG bottomRight) {
  FillBox(hps, r.xLeft, r.yTop - 1, r.xRight, r.yTop, topLeft);
  FillBox(hps, r.xLeft, r.yBottom, r.xLeft + 1, r.yTop, topLeft);
  // The bottom and right edges stop short of the bottom-left and top-right corners, which keep the
  // top-left colour.
  FillBox(hps, r.xLeft + 1, r.yBottom, r.xRight, r.yBottom + 1, bottomRight);
  FillBox(hps, r.xRight - 1, r.yBottom + 1, r.xRight, r.yTop - 1, bottomRight);
}

RECTL Inset(RECTL r, LONG by) { return RECTL{r.xLeft + by, r.yBottom + by, r.xRight - by, r.yTop - by}; }

}  // namespace

// Draws two one-pixel rings, the second just inside the first.
void DrawSunkenBorder(HPS hps, const RECTL& r) {
  Edge(hps, r, Sys(SYSCLR_BUTTONDARK), Sys(SYSCLR_BUTTONLIGHT));
  Edge(hps, Inset(r, 1), Sys(SYSCLR_WINDOWFRAME), Sys(SYSCLR_BUTTONMIDDLE));
}

void DrawArrowButton(HPS hps, const RECTL& r, bool up, bool pressed, bool enabled) {
  WinFillRect(hps, &r, Sys(SYSCLR_BUTTONMIDDLE));
  if (pressed) Edge(hps, r, Sys(SYSCLR_BUTTONDARK), Sys(SYSCLR_BUTTONMIDDLE));
  else Edge(hps, r, Sys(SYSCLR_BUTTONLIGHT), Sys(SYSCLR_BUTTONDARK));
  // A triangle, rows of odd widths, centred (moved with the press).
  const LONG w = r.xRight - r.xLeft, h = r.yTop - r.yBottom;
  // The triangle has half rows, at least one. A 16 by 16 button gives 4, with widths 7, 5, 3 and
  // 1.
  const LONG half = std::max<LONG>(1, std::min(w, h) / 4);
  const LONG cx = r.xLeft + w / 2 + (pressed ? 1 : 0);
  const LONG cy = r.yBottom + (h - half) / 2 - (pressed ? 1 : 0);
  const LONG ink = enabled ? Sys(SYSCLR_WINDOWTEXT) : Sys(SYSCLR_BUTTONDARK);
  for (LONG i = 0; i < half; ++i) {
    // The widest row is drawn first: at the bottom for an up arrow, at the top for a down arrow.
    const LONG y = up ? cy + i : cy + half - 1 - i;
    const LONG reach = half - 1 - i;
    FillBox(hps, cx - reach - 1, y, cx + reach, y + 1, ink);
  }
}

LONG ListItemHeight(HWND hwnd, ListBox& lb) {
  // The stored height is used as long as it is positive, so a new font counts only after
  // itemHeight has been set back to 0.
  if (lb.itemHeight > 0) return lb.itemHeight;
  HPS hps = WinGetPS(hwnd);
  // Used, and stored as well, when there is no presentation space or no usable font metrics.
  LONG h = 16;
  if (hps) {
    PreparePS(hwnd, hps);
    FONTMETRICS fm{};
    if (GpiQueryFontMetrics(hps, sizeof fm, &fm) && fm.lMaxBaselineExt > 0) h = fm.lMaxBaselineExt + 2;
    WinReleasePS(hps);
  }
  lb.itemHeight = h;
  return h;
}

ListLayout LayOutList(HWND hwnd, ListBox& lb) {
  RECTL w;
  WinQueryWindowRect(hwnd, &w);
  const RECTL in = Inset(w, kListBorder);
  const LONG sbw = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
  // Each arrow gets at most half the inner height, so the two cannot overlap: an inner height of
  // 20 limits both to 10.
  const LONG ah = std::min(WinQuerySysValue(HWND_DESKTOP, SV_CYVSCROLLARROW), std::max<LONG>(0, (in.yTop - in.yBottom) / 2));
  ListLayout l;
  l.bar = RECTL{std::max(in.xLeft, in.xRight - sbw), in.yBottom, in.xRight, in.yTop};
  l.items = RECTL{in.xLeft, in.yBottom, l.bar.xLeft, in.yTop};
  l.up = RECTL{l.bar.xLeft, l.bar.yTop - ah, l.bar.xRight, l.bar.yTop};
  l.down = RECTL{l.bar.xLeft, l.bar.yBottom, l.bar.xRight, l.bar.yBottom + ah};
  const LONG ih = ListItemHeight(hwnd, lb);
  // Counts whole rows only, and at least one even in a window lower than a row, so that callers
  // can divide and page by it.
  l.rows = std::max<int>(1, static_cast<int>((l.items.yTop - l.items.yBottom) / ih));
  l.thumb = RECTL{0, 0, 0, 0};
  const int count = lb.items.Count();
  const LONG track = l.up.yBottom - l.down.yTop;
  if (count > l.rows && track > 4) {
    // The thumb's share of the track is the share of items shown, but not under 8 pixels unless
    // the track itself is shorter. With track 100, 10 rows and 40 items it is 25 long; at top 15
    // of 30 it lies 75 * 15 / 30 = 37 below the up arrow.
    const LONG len = std::clamp<LONG>(track * l.rows / count, std::min<LONG>(8, track), track);
    // Worked out here because MaxTop itself calls LayOutList. It is above 0, since count exceeds
    // rows, so the division below is sound.
    const int maxTop = count - l.rows;
    // A top row left too large, as after the window grew, still keeps the thumb inside the track.
    const LONG offset = (track - len) * std::min(lb.top, maxTop) / maxTop;
    l.thumb = RECTL{l.bar.xLeft, l.up.yBottom - offset - len, l.bar.xRight, l.up.yBottom - offset};
  }
  return l;
}

int MaxTop(HWND hwnd, ListBox& lb) { return std::max(0, lb.items.Count() - LayOutList(hwnd, lb).rows); }

void PaintListBox(HWND hwnd, HPS hps, ListBox& lb) {
  PreparePS(hwnd, hps);
  const bool enabled = WinIsWindowEnabled(hwnd);
  const LONG back = PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_WINDOW, false);
  const LONG fore = PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT, false);
  const LONG hiBack = PresColor(hwnd, PP_HILITEBACKGROUNDCOLOR, PP_HILITEBACKGROUNDCOLORINDEX, SYSCLR_HILITEBACKGROUND, false);
  const LONG hiFore = PresColor(hwnd, PP_HILITEFOREGROUNDCOLOR, PP_HILITEFOREGROUNDCOLORINDEX, SYSCLR_HILITEFOREGROUND, false);
  const LONG offFore = PresColor(hwnd, PP_DISABLEDFOREGROUNDCOLOR, PP_DISABLEDFOREGROUNDCOLORINDEX, fore, false);

  RECTL w;
  WinQueryWindowRect(hwnd, &w);
  DrawSunkenBorder(hps, w);
  const ListLayout l = LayOutList(hwnd, lb);
  WinFillRect(hps, &l.items, back);
  const LONG ih = ListItemHeight(hwnd, lb);
  // Runs until a row would start at or below the bottom edge, so a partly visible row, which
  // l.rows does not count, is painted too.
  for (int row = 0; lb.top + row < lb.items.Count(); ++row) {
    const LONG yTop = l.items.yTop - row * ih;
    if (yTop <= l.items.yBottom) break;
    const int index = lb.top + row;
    const ListItem& item = lb.items.At(index);
    RECTL r{l.items.xLeft, std::max(l.items.yBottom, yTop - ih), l.items.xRight, yTop};
    const bool hi = item.selected;
    if (hi) WinFillRect(hps, &r, enabled ? hiBack : Sys(SYSCLR_BUTTONMIDDLE));
    // The text rectangle keeps the full row height even when r is cut, so the text of a cut row is
    // centred as in the others.
    RECTL t{r.xLeft + 3, yTop - ih, r.xRight - 1, yTop};
    // Clipped to the row: a row cut by the bottom edge shows its upper part.
    GpiSavePS(hps);
    RECTL clip = r;
    clip.xRight = std::max(clip.xLeft, clip.xRight);
    // This can only narrow the clip region, so each row saves and restores the state; otherwise
    // the next row would be clipped to this one and vanish.
    GpiIntersectClipRectangle(hps, &clip);
    WinDrawText(hps, static_cast<LONG>(item.text.size()), item.text.c_str(), &t,
                !enabled ? offFore : hi ? hiFore : fore, hi ? hiBack : back,
                DT_LEFT | DT_VCENTER | (enabled ? 0 : DT_HALFTONE));
    GpiRestorePS(hps, -1);
    if (lb.focus && index == lb.cursor) DrawFocusOutline(hps, r, hi ? hiFore : fore);
  }
  // An empty list has no cursor row, so the outline goes where the first item would be.
  if (lb.focus && lb.items.Count() == 0) {
    RECTL r{l.items.xLeft, l.items.yTop - ih, l.items.xRight, l.items.yTop};
    DrawFocusOutline(hps, r, fore);
  }

  // The scroll bar.
  const bool scrolls = l.thumb.yTop > l.thumb.yBottom;
  FillBox(hps, l.bar.xLeft, l.down.yTop, l.bar.xRight, l.up.yBottom, Sys(SYSCLR_SCROLLBAR));
  // 1 and 2 are kLineUp and kLineDown in listinput.cpp. An arrow is drawn as disabled when the
  // list cannot scroll further that way.
  DrawArrowButton(hps, l.up, true, lb.repeatPart == 1, enabled && scrolls && lb.top > 0);
  DrawArrowButton(hps, l.down, false, lb.repeatPart == 2, enabled && scrolls && lb.top < lb.items.Count() - l.rows);
  if (scrolls) {
    WinFillRect(hps, &l.thumb, Sys(SYSCLR_BUTTONMIDDLE));
    Edge(hps, l.thumb, Sys(SYSCLR_BUTTONLIGHT), Sys(SYSCLR_BUTTONDARK));
  }
}

}  // namespace os2::ctl
