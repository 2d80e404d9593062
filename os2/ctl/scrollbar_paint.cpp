// A scroll bar's look: two raised arrow buttons that sink while held, the
// shaft in the scroll bar colour (darker where a page area is held), and a
// raised thumb; a disabled bar shows grey arrows and no thumb. While dragging
// without SBS_AUTOTRACK the thumb stays and an outline shows where it goes.
#include "os2/ctl/ctldraw.h"
#include "os2/ctl/scrollbar.h"

#include <algorithm>

namespace os2::ctl {
namespace {

struct Mapper {
  bool vertical;
  RECTL win;
  // The window rectangle of the stretch [from, to) along the bar, across its whole thickness.
  RECTL Of(LONG from, LONG to) const {
    if (vertical) return RECTL{win.xLeft, win.yTop - to, win.xRight, win.yTop - from};
    return RECTL{win.xLeft + from, win.yBottom, win.xLeft + to, win.yTop};
  }
};

void Fill(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1, LONG rgb) {
  if (x1 <= x0 || y1 <= y0) return;
  RECTL r{x0, y0, x1, y1};
  WinFillRect(hps, &r, rgb);
}

// A button face with a one-pixel raised (or sunken) bevel.
void Bevel(HPS hps, const RECTL& r, LONG face, LONG light, LONG dark, bool sunken) {
  WinFillRect(hps, &r, face);
  const LONG tl = sunken ? dark : light, br = sunken ? light : dark;
  Fill(hps, r.xLeft, r.yTop - 1, r.xRight, r.yTop, tl);
  Fill(hps, r.xLeft, r.yBottom, r.xLeft + 1, r.yTop, tl);
  Fill(hps, r.xLeft + 1, r.yBottom, r.xRight, r.yBottom + 1, br);
  Fill(hps, r.xRight - 1, r.yBottom + 1, r.xRight, r.yTop - 1, br);
}

// A solid triangle pointing up, down, left or right, centred in r.
void Arrow(HPS hps, const RECTL& r, bool vertical, bool towardsEnd, LONG rgb, bool sunken) {
  const LONG w = r.xRight - r.xLeft, h = r.yTop - r.yBottom;
  const LONG n = std::max<LONG>(1, std::min(w, h) / 4);  // rows of the triangle
  const LONG shift = sunken ? 1 : 0;
  const LONG cx = r.xLeft + w / 2 + shift, cy = r.yBottom + h / 2 - shift;
  for (LONG i = 0; i < n; ++i) {
    const LONG half = i;  // row i is 2i+1 pixels wide
    if (vertical) {
      // Row 0 is the point: at the top of the up arrow (PM's y grows upwards).
      const LONG y = towardsEnd ? cy - n / 2 + i : cy + n / 2 - i;
      Fill(hps, cx - half, y, cx + half + 1, y + 1, rgb);
    } else {
      const LONG x = towardsEnd ? cx + n / 2 - i : cx - n / 2 + i;
      Fill(hps, x, cy - half, x + 1, cy + half + 1, rgb);
    }
  }
}

}  // namespace

void PaintScrollBar(HWND hwnd, HPS hps, const ScrollState& st) {
  PreparePS(hwnd, hps);
  const bool vertical = ScrollVertical(hwnd);
  const bool enabled = WinIsWindowEnabled(hwnd);
  const LONG shaft = PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_SCROLLBAR, false);
  const LONG face = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONMIDDLE, 0);
  const LONG light = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0);
  const LONG dark = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0);
  const LONG ink = PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT, false);
  const LONG frame = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDEFAULT, 0);

  Mapper m{vertical, {}};
  WinQueryWindowRect(hwnd, &m.win);
  const bool autoTrack = WinQueryWindowULong(hwnd, QWL_STYLE) & SBS_AUTOTRACK;
  const SHORT shown = st.dragging && autoTrack ? st.trackPos : st.pos;
  const ScrollGeometry g = ScrollLayout(hwnd, st, shown);

  // The shaft, with a held page area darker.
  WinFillRect(hps, &m.win, shaft);
  if (g.hasThumb && st.heldInside && (st.held == ScrollPart::kPageDec || st.held == ScrollPart::kPageInc)) {
    RECTL held = st.held == ScrollPart::kPageDec ? m.Of(g.shaftStart, g.thumbStart)
                                                 : m.Of(g.thumbStart + g.thumbLength, g.shaftEnd);
    WinFillRect(hps, &held, dark);
  }

  // The arrows.
  const LONG arrowInk = enabled ? ink : dark;
  for (bool towardsEnd : {false, true}) {
    const RECTL r = towardsEnd ? m.Of(g.length - g.arrow, g.length) : m.Of(0, g.arrow);
    const bool sunken =
        st.heldInside && st.held == (towardsEnd ? ScrollPart::kLineInc : ScrollPart::kLineDec);
    Bevel(hps, r, face, light, dark, sunken);
    Arrow(hps, r, vertical, towardsEnd, arrowInk, sunken);
  }

  if (!g.hasThumb) return;
  RECTL thumb = m.Of(g.thumbStart, g.thumbStart + g.thumbLength);
  Bevel(hps, thumb, face, light, dark, false);
  if (st.focus) {
    RECTL f{thumb.xLeft + 2, thumb.yBottom + 2, thumb.xRight - 2, thumb.yTop - 2};
    DrawFocusOutline(hps, f, ink);
  }
  if (st.dragging && !autoTrack && st.trackPos != st.pos) {
    const ScrollGeometry to = ScrollLayout(hwnd, st, st.trackPos);
    RECTL ghost = m.Of(to.thumbStart, to.thumbStart + to.thumbLength);
    DrawFocusOutline(hps, ghost, frame);
  }
}

}  // namespace os2::ctl
