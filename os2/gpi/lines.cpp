// Lines, line types, boxes, area patterns and filled rectangles. Nothing is smoothed:
// a line covers whole pixels, both end points included.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "os2/gpi/gpi_impl.h"

namespace os2::gpi {

namespace {

// On/off runs in pixels, repeating; the style continues from one line to the next.
struct Dash {
  // Even slots are drawn, odd slots are gaps; only the first count slots are used.
  int runs[6];
  int count;
};
// Types without a case, LINETYPE_INVISIBLE among them, come out as solid, which is why DashOn has
// to test for invisible before it calls this.
const Dash& DashOf(LONG type) {
  static const Dash kDot{{1, 2}, 2};
  static const Dash kShortDash{{4, 4}, 2};
  static const Dash kDashDot{{8, 3, 1, 3}, 4};
  static const Dash kDoubleDot{{1, 2, 1, 5}, 4};
  static const Dash kLongDash{{12, 4}, 2};
  static const Dash kDashDoubleDot{{8, 2, 1, 2, 1, 2}, 6};
  static const Dash kAlternate{{1, 1}, 2};
  static const Dash kSolid{{1}, 1};
  switch (type) {
    case LINETYPE_DOT: return kDot;
    case LINETYPE_SHORTDASH: return kShortDash;
    case LINETYPE_DASHDOT: return kDashDot;
    case LINETYPE_DOUBLEDOT: return kDoubleDot;
    case LINETYPE_LONGDASH: return kLongDash;
    case LINETYPE_DASHDOUBLEDOT: return kDashDoubleDot;
    case LINETYPE_ALTERNATE: return kAlternate;
    default: return kSolid;
  }
}

// Tells whether step pos of a line is drawn, by reducing pos to one period and walking the runs.
// For DASHDOT (8, 3, 1, 3) the period is 15: pos 26 becomes 11, which passes the 8 and the 3 and
// lands at 0 in the run of 1, so it is drawn. pos must not be negative, since % would keep the
// sign.
bool DashOn(LONG type, int pos) {
  if (type == LINETYPE_INVISIBLE) return false;
  const Dash& d = DashOf(type);
  // A single run has no gap, so solid lines skip the arithmetic.
  if (d.count == 1) return true;
  int period = 0;
  for (int i = 0; i < d.count; ++i) period += d.runs[i];
  int p = pos % period;
  for (int i = 0; i < d.count; ++i) {
    if (p < d.runs[i]) return (i % 2) == 0;
    p -= d.runs[i];
  }
  return false;
}

// 8 x 8 ordered-dither thresholds for the DENSE patterns.
constexpr int kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},   {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};
// The matrix holds each value from 0 to 63 once, so a threshold is also the number of pixels set
// per cell: 60 of 64 for DENSE1, falling by 8 per step to 4 for DENSE8.
constexpr int kDenseThreshold[8] = {60, 52, 44, 36, 28, 20, 12, 4};

// Computes one pixel of an 8 x 8 pattern cell from its formula. It serves to fill the table in
// PatternCells; drawing reads that table instead. Masking with 7 also brings negative coordinates
// into the cell. Pattern numbers without a formula count as solid.
bool ComputePatternBit(LONG pattern, int x, int y) {
  x &= 7;
  y &= 7;
  switch (pattern) {
    case PATSYM_DEFAULT:
    case PATSYM_SOLID: return true;
    case PATSYM_NOSHADE:
    case PATSYM_BLANK: return false;
    case PATSYM_HALFTONE: return ((x + y) & 1) == 0;
    case PATSYM_VERT: return (x & 3) == 0;
    case PATSYM_HORIZ: return (y & 3) == 0;
    case PATSYM_DIAG1: return ((x - y) & 3) == 0;
    case PATSYM_DIAG2: return ((x - y) & 3) < 2;
    case PATSYM_DIAG3: return ((x + y) & 3) == 0;
    case PATSYM_DIAG4: return ((x + y) & 3) < 2;
    case PATSYM_HATCH: return (x & 3) == 0 || (y & 3) == 0;
    case PATSYM_DIAGHATCH: return ((x - y) & 3) == 0 || ((x + y) & 3) == 0;
    default:
      // y counts upwards while the matrix is written top row first, hence 7 - y.
      if (pattern >= PATSYM_DENSE1 && pattern <= PATSYM_DENSE8)
        return kBayer[7 - y][x] < kDenseThreshold[pattern - PATSYM_DENSE1];
      return true;
  }
}

// Every pattern from 0 to 64 worked out in advance, one byte per row with bit x for column x.
// PATSYM_VERT sets columns 0 and 4, so each of its rows is 0x11.
struct PatternCells {
  uint8_t bits[65][8];  // [pattern][row y]: bit x
  PatternCells() {
    for (int p = 0; p <= 64; ++p)
      for (int y = 0; y < 8; ++y) {
        uint8_t b = 0;
        for (int x = 0; x < 8; ++x)
          if (ComputePatternBit(p, x, y)) b = static_cast<uint8_t>(b | (1 << x));
        bits[p][y] = b;
      }
  }
};
const PatternCells& Cells() {
  // Built on the first call and constant from then on.
  static const PatternCells c;
  return c;
}

// FillArea indexes the pattern table with a number accepted here, without a range check of its
// own, so an accepted value must stay within 0 to 64.
bool ValidPattern(LONG p) { return (p >= PATSYM_DEFAULT && p <= PATSYM_DIAGHATCH) || p == PATSYM_BLANK; }
bool ValidLineType(LONG t) { return t >= LINETYPE_DEFAULT && t <= LINETYPE_ALTERNATE; }

// One styled pixel of a line, in PS coordinates.
void StyledPlot(PresSpace& ps, int x, int y, uint32_t rgb) {
  LONG type = ps.attrs.lineType;
  if (DashOn(type, ps.lineStylePos)) PlotClipped(ps, x + ps.originX, y + ps.originY, rgb, ps.attrs.mix);
  // Advances for gaps and clipped pixels as well, so clipping part of a line does not shift the
  // dashes on the rest.
  ++ps.lineStylePos;
}

// Integer Bresenham line for all directions, with dy kept negative so that err balances both axes.
// From (0,0) to (3,1), err starts at 3 - 1 = 2 and the pixels are (0,0), (1,0), (2,1), (3,1). With
// skipFirst the start pixel is neither drawn nor counted in the line style, so a line of zero
// length then draws nothing.
void DrawLine(PresSpace& ps, POINTL a, POINTL b, bool skipFirst) {
  uint32_t rgb = ResolveColorOr(ps, ps.attrs.color, false, 0);
  long x = a.x, y = a.y;
  long dx = std::labs(long(b.x) - a.x), dy = -std::labs(long(b.y) - a.y);
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  long err = dx + dy;
  bool first = true;
  for (;;) {
    if (!(first && skipFirst)) StyledPlot(ps, static_cast<int>(x), static_cast<int>(y), rgb);
    first = false;
    if (x == b.x && y == b.y) break;
    // Both tests must see the same value: err changes in the first one, and a diagonal step needs
    // both to succeed.
    long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// The horizontal extent [xl, xr] of row y of a box with rounded corners.
struct RoundBox {
  // All four bounds are inclusive. rx and ry are the corner radii; if either is 0 the corners are
  // square.
  long l, b, r, t;
  double rx, ry;
  bool Row(long y, long* xl, long* xr) const {
    // Rows outside the box are reported as absent, which the outline code relies on when it asks
    // for the row below the first and above the last.
    if (y < b || y > t) return false;
    *xl = l;
    *xr = r;
    if (rx <= 0 || ry <= 0) return true;
    double cy;
    // The half pixel measures from pixel centres, so the bottom and top corners mirror each other.
    // With b = 0 and rx = ry = 3, cy is 2.5: row 0 gets w of about 1.66 and an inset of 1, row 1
    // gets w of about 2.60 and an inset of 0.
    if (y < b + ry) cy = b + ry - 0.5;
    else if (y > t - ry) cy = t - ry + 0.5;
    else return true;
    double dy = (y - cy) / ry;
    // The test keeps the argument of sqrt from going negative.
    double w = dy * dy >= 1 ? 0 : rx * std::sqrt(1 - dy * dy);
    long inset = static_cast<long>(rx - w + 0.5);
    *xl = l + inset;
    *xr = r - inset;
    return *xl <= *xr;
  }
};

}  // namespace

bool PatternBit(LONG pattern, int x, int y) {
  // Numbers outside the table are drawn solid instead of being used as an index.
  if (pattern < 0 || pattern > 64) pattern = PATSYM_SOLID;
  return (Cells().bits[pattern][y & 7] >> (x & 7)) & 1;
}

// Fills a rectangle given in PS coordinates with the current pattern, colours and mixes. Solid
// patterns take a shorter path that never uses the background. A colour that cannot be resolved
// falls back to black in front and white behind.
void FillArea(PresSpace& ps, const Rect& r) {
  const PsAttributes& a = ps.attrs;
  uint32_t fore = ResolveColorOr(ps, a.color, false, 0);
  uint32_t back = ResolveColorOr(ps, a.backColor, true, 0xFFFFFF);
  LONG pattern = ValidPattern(a.pattern) ? a.pattern : PATSYM_SOLID;
  Rect dev = r.Offset(ps.originX, ps.originY);
  if (pattern == PATSYM_SOLID || pattern == PATSYM_DEFAULT) {
    FillRectClipped(ps, dev, fore, a.mix);
    return;
  }
  LONG backMix = a.backMix == BM_LEAVEALONE ? FM_LEAVEALONE : a.backMix;
  const uint8_t* cell = Cells().bits[pattern];
  // The cell is anchored to the pattern reference point, not to the rectangle, so neighbouring
  // fills join without a seam. GpiBox depends on this when it fills a rounded box one row at a
  // time.
  int rx = ps.originX + a.patternRef.x, ry = ps.originY + a.patternRef.y;
  ForEachSpan(ps, dev, [&](uint32_t* row, int x0, int x1, int y) {
    uint8_t bits = cell[(y - ry) & 7];
    for (int x = x0; x < x1; ++x) {
      // A set bit takes the foreground mix, a clear one the background mix. For a row of 0x11,
      // distance 4 from the reference point is foreground and distance 5 background.
      if ((bits >> ((x - rx) & 7)) & 1) {
        row[x] = ApplyMix(row[x], fore, a.mix);
      } else if (backMix != FM_LEAVEALONE) {
        row[x] = ApplyMix(row[x], back, backMix);
      }
    }
  });
}

}  // namespace os2::gpi

using namespace os2::gpi;

BOOL GpiMove(HPS hps, const POINTL* pptl) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !pptl) return FALSE;
  ps->attrs.position = *pptl;
  // A move starts the dash pattern afresh; GpiLine and GpiPolyLine leave the counter running.
  ps->lineStylePos = 0;
  return TRUE;
}

BOOL GpiSetCurrentPosition(HPS hps, const POINTL* pptl) { return GpiMove(hps, pptl); }

BOOL GpiQueryCurrentPosition(HPS hps, PPOINTL pptl) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !pptl) return FALSE;
  *pptl = ps->attrs.position;
  return TRUE;
}

LONG GpiLine(HPS hps, const POINTL* pptl) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !pptl) return GPI_ERROR;
  // Draws the start pixel too. Two GpiLine calls in a row therefore plot the joint twice, which
  // shows under an XOR mix; GpiPolyLine avoids this within one call.
  DrawLine(*ps, ps->attrs.position, *pptl, false);
  ps->attrs.position = *pptl;
  return GPI_OK;
}

LONG GpiPolyLine(HPS hps, LONG lCount, const POINTL* aptl) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  // A count of 0 is accepted even with a null array, and then draws nothing and leaves the
  // position alone.
  if (!ps || lCount < 0 || (lCount > 0 && !aptl)) return GPI_ERROR;
  for (LONG i = 0; i < lCount; ++i) {
    // Shared corners are drawn once, so XOR lines stay closed.
    DrawLine(*ps, ps->attrs.position, aptl[i], i > 0);
    ps->attrs.position = aptl[i];
  }
  return GPI_OK;
}

// Draws a box between the current position and pptl, which may be any two opposite corners. The
// fill comes first, so the outline lies on top when both are asked for. The current position is
// not changed.
LONG GpiBox(HPS hps, LONG lControl, const POINTL* pptl, LONG lHRound, LONG lVRound) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !pptl || lControl < DRO_FILL || lControl > DRO_OUTLINEFILL || lHRound < 0 || lVRound < 0) return GPI_ERROR;
  POINTL a = ps->attrs.position, b = *pptl;
  RoundBox box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), 0, 0};
  // Rounding needs both values; if one is 0 the corners stay square.
  if (lHRound > 0 && lVRound > 0) {
    // lHRound is the full width of the corner ellipse, so half of it is the radius, capped at half
    // the box: for 10 columns, 30 gives min(15, 5) = 5.
    box.rx = std::min<double>(lHRound / 2.0, (box.r - box.l + 1) / 2.0);
    box.ry = std::min<double>(lVRound / 2.0, (box.t - box.b + 1) / 2.0);
  }
  const bool rounded = box.rx > 0 && box.ry > 0;
  if (lControl & DRO_FILL) {
    if (!rounded) {
      // Rect excludes its right and top bounds while the box includes them, hence the + 1: columns
      // 0 to 9 become 0 to 10.
      FillArea(*ps, Rect{static_cast<int>(box.l), static_cast<int>(box.b), static_cast<int>(box.r + 1),
                         static_cast<int>(box.t + 1)});
    } else {
      for (long y = box.b; y <= box.t; ++y) {
        long xl, xr;
        if (box.Row(y, &xl, &xr))
          FillArea(*ps, Rect{static_cast<int>(xl), static_cast<int>(y), static_cast<int>(xr + 1), static_cast<int>(y + 1)});
      }
    }
  }
  if ((lControl & DRO_OUTLINE) && ps->attrs.lineType != LINETYPE_INVISIBLE) {
    uint32_t rgb = ResolveColorOr(*ps, ps->attrs.color, false, 0);
    ps->lineStylePos = 0;
    if (!rounded) {
      // Each border pixel once, clockwise from the bottom left, so the style runs on.
      int l = static_cast<int>(box.l), r = static_cast<int>(box.r), bt = static_cast<int>(box.b),
          t = static_cast<int>(box.t);
      for (int x = l; x <= r; ++x) StyledPlot(*ps, x, bt, rgb);
      for (int y = bt + 1; y <= t; ++y) StyledPlot(*ps, r, y, rgb);
      // In a box one row high the bottom run has already drawn this row; the r > l test below does
      // the same for a single column. A 3 x 3 box gives 3 + 2 + 2 + 1 = 8 pixels, none of them
      // twice.
      if (t > bt)
        for (int x = r - 1; x >= l; --x) StyledPlot(*ps, x, t, rgb);
      if (r > l)
        for (int y = t - 1; y > bt; --y) StyledPlot(*ps, l, y, rgb);
    } else {
      // The rounded outline is found row by row: a pixel belongs to it if it ends its row or if
      // the row above or below does not cover it. Each pixel is visited once, which keeps XOR
      // intact, but the line style advances in row order and not along the curve.
      for (long y = box.b; y <= box.t; ++y) {
        long xl, xr, pl = 0, pr = -1, nl = 0, nr = -1;
        if (!box.Row(y, &xl, &xr)) continue;
        bool hasPrev = box.Row(y - 1, &pl, &pr), hasNext = box.Row(y + 1, &nl, &nr);
        for (long x = xl; x <= xr; ++x) {
          bool edge = x == xl || x == xr || !hasPrev || !hasNext || x < pl || x > pr || x < nl || x > nr;
          if (edge) StyledPlot(*ps, static_cast<int>(x), static_cast<int>(y), rgb);
        }
      }
    }
  }
  return GPI_OK;
}

BOOL GpiSetLineType(HPS hps, LONG lLineType) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !ValidLineType(lLineType)) return FALSE;
  // The default is stored as solid, so GpiQueryLineType reports LINETYPE_SOLID afterwards.
  ps->attrs.lineType = lLineType == LINETYPE_DEFAULT ? LINETYPE_SOLID : lLineType;
  return TRUE;
}

LONG GpiQueryLineType(HPS hps) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  return ps ? ps->attrs.lineType : LINETYPE_ERROR;
}

BOOL GpiSetPattern(HPS hps, LONG lPatternSymbol) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !ValidPattern(lPatternSymbol)) return FALSE;
  // Stored resolved, as with the line type: GpiQueryPattern never reports a default that was set
  // here.
  ps->attrs.pattern = lPatternSymbol == PATSYM_DEFAULT ? PATSYM_SOLID : lPatternSymbol;
  return TRUE;
}

LONG GpiQueryPattern(HPS hps) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  return ps ? ps->attrs.pattern : PATSYM_ERROR;
}

BOOL GpiSetPatternRefPoint(HPS hps, const POINTL* pptl) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !pptl) return FALSE;
  // Kept in PS coordinates; FillArea adds the origin when it draws.
  ps->attrs.patternRef = *pptl;
  return TRUE;
}

LONG GpiSetPel(HPS hps, const POINTL* pptl) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !pptl) return GPI_ERROR;
  // Uses colour and mix but no line style, and moves neither the current position nor the dash
  // counter.
  PlotClipped(*ps, pptl->x + ps->originX, pptl->y + ps->originY, ResolveColorOr(*ps, ps->attrs.color, false, 0),
              ps->attrs.mix);
  return GPI_OK;
}

LONG GpiQueryPel(HPS hps, const POINTL* pptl) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !pptl || !ps->target) return CLR_ERROR;
  int x = pptl->x + ps->originX, y = pptl->y + ps->originY;
  // Must come before the read: a point outside the clip area gives CLR_ERROR instead of a pixel.
  if (!EffectiveClip(*ps).Contains(x, y)) return CLR_ERROR;
  uint32_t rgb = ps->target->AtPm(x, y);
  // In RGB mode the pixel value itself is the answer; otherwise it is translated to a colour
  // index, with the lock still held.
  if (ps->attrs.rgbMode) return static_cast<LONG>(rgb);
  return GpiQueryColorIndex(hps, 0, static_cast<LONG>(rgb));
}

BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !prcl) return FALSE;
  uint32_t rgb;
  // An unknown colour fails the call, unlike FillArea, which falls back to a default.
  if (!ResolveColor(*ps, lColor, true, &rgb)) return FALSE;
  Rect r{prcl->xLeft, prcl->yBottom, prcl->xRight, prcl->yTop};
  // Overpaints plainly; the pattern and mix set in the PS have no effect.
  FillRectClipped(*ps, r.Offset(ps->originX, ps->originY), rgb, FM_OVERPAINT);
  return TRUE;
}

BOOL WinDrawBorder(HPS hps, const RECTL* prcl, LONG cx, LONG cy, LONG clrFore, LONG clrBack, ULONG flCmd) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !prcl || cx < 0 || cy < 0) return FALSE;
  uint32_t fore, back;
  // With DB_AREAATTRS the colours come from the PS, and clrFore and clrBack are not looked at.
  if (flCmd & DB_AREAATTRS) {
    fore = ResolveColorOr(*ps, ps->attrs.color, false, 0);
    back = ResolveColorOr(*ps, ps->attrs.backColor, true, 0xFFFFFF);
  } else if (!ResolveColor(*ps, clrFore, false, &fore) || !ResolveColor(*ps, clrBack, true, &back)) {
    return FALSE;
  }
  LONG mix = (flCmd & 3) == DB_DESTINVERT || (flCmd & 3) == DB_PATINVERT ? FM_INVERT : FM_OVERPAINT;
  Rect r = Rect{prcl->xLeft, prcl->yBottom, prcl->xRight, prcl->yTop}.Offset(ps->originX, ps->originY);
  if (r.Empty()) return TRUE;
  int bx = std::min<int>(cx, (r.x1 - r.x0 + 1) / 2), by = std::min<int>(cy, (r.y1 - r.y0 + 1) / 2);
  FillRectClipped(*ps, {r.x0, r.y1 - by, r.x1, r.y1}, fore, mix);
  FillRectClipped(*ps, {r.x0, r.y0, r.x1, r.y0 + by}, fore, mix);
  // The side strips run between the bottom and top ones, so they leave the corners alone; under
  // FM_INVERT a second pass would undo the first.
  FillRectClipped(*ps, {r.x0, r.y0 + by, r.x0 + bx, r.y1 - by}, fore, mix);
  FillRectClipped(*ps, {r.x1 - bx, r.y0 + by, r.x1, r.y1 - by}, fore, mix);
  // The interior is overpainted with the background colour even when the border itself inverts.
  if (flCmd & DB_INTERIOR) FillRectClipped(*ps, {r.x0 + bx, r.y0 + by, r.x1 - bx, r.y1 - by}, back, FM_OVERPAINT);
  return TRUE;
}
