// What the multi-line entry shows: the font it measures with, the text area
// inside the border and scroll bars, the rows of text with selection and caret,
// and the scroll bars. After every change the visible rows are compared with
// what they showed before, and only the rows that differ are invalidated, so a
// key typed into a long note repaints a line or two, not the window.
#include "os2/ctl/ctldraw.h"
#include "os2/ctl/mle.h"
#include "os2/gpi/gpi.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace os2::ctl {
namespace {

constexpr int kBorder = 2;   // the sunken edge of MLS_BORDER
constexpr int kMarginX = 2;  // between the edge of the text area and the text
constexpr int kMarginY = 1;
constexpr LONG kFontId = 1;

// Encodes one character for GpiQueryTextBox, which takes bytes: 0x20AC becomes E2 82 AC.
std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// Selects the control's font into a PS; false when no face can be had.
bool SelectFont(const MleState& st, HPS hps) {
  // The measuring PS is used again for each font change, so kFontId may be in use there. A set
  // must be deselected before it can be deleted, and its id freed before a new font can take it.
  GpiSetCharSet(hps, LCID_DEFAULT);
  GpiDeleteSetId(hps, kFontId);
  // Font attributes held in the state come before the font presentation parameter.
  if (st.fattrs) {
    if (GpiCreateLogFont(hps, nullptr, kFontId, &*st.fattrs) != FONT_MATCH) return false;
    return GpiSetCharSet(hps, kFontId);
  }
  char font[FACESIZE + 16] = "";
  ULONG n = WinQueryPresParam(st.hwnd, PP_FONTNAMESIZE, 0, nullptr, sizeof font - 1, font, 0);
  font[n] = 0;
  return gpi::SetPSFontString(hps, font);  // an empty string selects the system font
}

RECTL WindowRect(const MleState& st) {
  RECTL r;
  WinQueryWindowRect(st.hwnd, &r);
  return r;
}

// The text area with the border and scroll bars taken off (the margins stay in).
RECTL InnerRect(const MleState& st) {
  RECTL r = WindowRect(st);
  if (st.style & MLS_BORDER) {
    r.xLeft += kBorder;
    r.yBottom += kBorder;
    r.xRight -= kBorder;
    r.yTop -= kBorder;
  }
  // What counts is whether the bar's window exists, not the style bit, so a bar that could not be
  // created takes no room from the text.
  if (st.vscroll) r.xRight -= WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
  if (st.hscroll) r.yBottom += WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL);
  // A window smaller than its border and bars gives an empty area, not an inverted one.
  r.xRight = std::max(r.xRight, r.xLeft);
  r.yTop = std::max(r.yTop, r.yBottom);
  return r;
}

// Rounds up, so a partly visible last row is painted too: a height of 50 with lines of 16 gives 4
// rows, where MleVisibleRows gives 3.
size_t PaintRows(const MleState& st) {
  const RECTL r = MleTextRect(st);
  const LONG h = r.yTop - r.yBottom;
  return h <= 0 ? 0 : static_cast<size_t>((h + st.LineHeight() - 1) / st.LineHeight());
}

LONG RowTop(const MleState& st, size_t row) {
  return MleTextRect(st).yTop - static_cast<LONG>(row) * st.LineHeight();
}

// Sums up what a row shows so that MleRefresh can tell whether it must be repainted. Anything
// PaintRow draws differently for one line has to show up here, or the old picture stays on screen.
MleRowSig Signature(const MleState& st, size_t row) {
  const MleDoc& d = st.doc;
  MleRowSig s;
  const size_t line = d.FirstLine() + row;
  // Rows below the last line keep the default signature, so a row that loses its text differs from
  // before and is cleared.
  if (line >= d.LineCount()) return s;
  s.used = true;
  const size_t start = d.LineStart(line), end = d.LineEnd(line);
  s.hash = std::hash<std::string_view>{}(std::string_view(d.Text()).substr(start, end - start));
  const size_t a = std::clamp(d.SelMin(), start, end), b = std::clamp(d.SelMax(), start, end);
  if (a < b) {
    // The offsets count from the line start, so an edit further up that only shifts positions does
    // not make this row look changed.
    s.selFrom = a - start;
    s.selTo = b - start;
  }
  // This stands for the blank drawn behind the text when the selection runs on. For a line from 10
  // to 15 and a selection from 5 to 20, selFrom is 0, selTo is 5 and selEnd is true.
  s.selEnd = d.SelMin() <= end && d.SelMax() > end;
  // The caret counts only with the focus, so gaining or losing the focus changes just the row it
  // is on.
  if (st.focus && d.CursorLine() == line) s.caretX = d.XOf(d.Cursor(), line);
  return s;
}

void InvalidateRow(const MleState& st, size_t row) {
  const RECTL inner = InnerRect(st);
  const LONG top = RowTop(st, row);
  // The last row may reach below the text area; cutting it at inner.yBottom leaves the border and
  // the horizontal bar out.
  RECTL r{inner.xLeft, std::max(inner.yBottom, top - st.LineHeight()), inner.xRight, top};
  if (row == 0) r.yTop = inner.yTop;  // the top margin goes with the first row
  if (r.yTop > r.yBottom) WinInvalidateRect(st.hwnd, &r, FALSE);
}

// Scroll bar messages carry 16-bit signed values, so a count of 40000 is sent as 32767 and does
// not turn negative.
SHORT Clamp16(size_t v) { return static_cast<SHORT>(std::min<size_t>(v, 0x7FFF)); }

void SetScrollBar(HWND sb, size_t pos, size_t last, size_t visible, size_t total) {
  if (!sb) return;
  WinSendMsg(sb, SBM_SETSCROLLBAR, MPFROMSHORT(Clamp16(pos)), MPFROM2SHORT(0, Clamp16(last)));
  WinSendMsg(sb, SBM_SETTHUMBSIZE, MPFROM2SHORT(Clamp16(visible), Clamp16(total)), nullptr);
}

// The furthest first line that still fills the window: 100 lines in 20 rows give 80. A text that
// fits gives 0.
size_t LastFirstLine(const MleState& st) {
  const size_t rows = MleVisibleRows(st);
  return st.doc.LineCount() > rows ? st.doc.LineCount() - rows : 0;
}

int MaxXOffset(const MleState& st) {
  const RECTL r = MleTextRect(st);
  // The 2 leaves room for the caret behind the longest line: a line of 300 in an area of 200 gives
  // 102.
  return std::max(0, st.doc.MaxLineWidth() - static_cast<int>(r.xRight - r.xLeft) + 2);
}

// The vertical bar counts in lines, the horizontal one in the units of the text's width.
void UpdateScrollBars(MleState& st) {
  if (st.vscroll)
    SetScrollBar(st.vscroll, st.doc.FirstLine(), LastFirstLine(st), MleVisibleRows(st), st.doc.LineCount());
  if (st.hscroll) {
    const RECTL r = MleTextRect(st);
    const int width = static_cast<int>(r.xRight - r.xLeft);
    SetScrollBar(st.hscroll, static_cast<size_t>(st.xOffset), static_cast<size_t>(MaxXOffset(st)),
                 static_cast<size_t>(std::max(width, 0)), static_cast<size_t>(st.doc.MaxLineWidth()));
  }
}

// Keeps the caret inside the text area horizontally (lines that are not wrapped).
void ShowCaretX(MleState& st) {
  const RECTL r = MleTextRect(st);
  const int width = static_cast<int>(r.xRight - r.xLeft);
  if (width <= 0) return;
  const int x = st.doc.XOf(st.doc.Cursor(), st.doc.CursorLine());
  // The view moves further than needed, so that typing on does not scroll at each character. With
  // a width of 200 and an offset of 180, a caret at 150 gives 100; with an offset of 100, a caret
  // at 400 gives 250, three quarters across.
  if (x < st.xOffset) st.xOffset = std::max(0, x - width / 4);
  else if (x > st.xOffset + width - 2) st.xOffset = x - width * 3 / 4;
}

}  // namespace

// The area that rows and x positions are measured from, used alike for layout, painting and the
// mouse. If the margins do not fit, it is empty but never inverted.
RECTL MleTextRect(const MleState& st) {
  RECTL r = InnerRect(st);
  r.xLeft += kMarginX;
  r.xRight -= kMarginX;
  r.yTop -= kMarginY;
  r.xRight = std::max(r.xRight, r.xLeft);
  r.yBottom = std::min(r.yBottom, r.yTop);
  return r;
}

// Counts whole rows only, but at least one, so that paging and scrolling to the caret still get on
// in a tiny window.
size_t MleVisibleRows(const MleState& st) {
  const RECTL r = MleTextRect(st);
  return std::max<size_t>(1, static_cast<size_t>(std::max<LONG>(0, r.yTop - r.yBottom) / st.LineHeight()));
}

bool MleApplyFont(MleState& st) {
  // The PS is made once and kept, because the measure function below goes on using it after this
  // call, whenever a new character turns up.
  if (!st.measurePs) st.measurePs = GpiCreatePS(WinQueryAnchorBlock(st.hwnd), NULLHANDLE, nullptr, 0);
  if (!st.measurePs || !SelectFont(st, st.measurePs)) return false;
  POINTL box[TXTBOX_COUNT];
  if (GpiQueryTextBox(st.measurePs, 1, "M", TXTBOX_COUNT, box)) {
    // Box corners are relative to the baseline, so the bottom is negative for a descender and is
    // negated. The ascent is at least 1.
    st.ascent = std::max<LONG>(1, box[TXTBOX_TOPLEFT].y);
    st.descent = std::max<LONG>(0, -box[TXTBOX_BOTTOMLEFT].y);
  }
  const HPS ps = st.measurePs;
  // SetMeasure drops the old widths and wraps the whole text again, so this comes after the font
  // has been selected into the PS.
  st.doc.SetMeasure([ps](char32_t c) {
    const std::string s = Utf8(c);
    POINTL p[TXTBOX_COUNT];
    // The concatenation point is where the next character would begin, so it gives the advance,
    // not the width of the ink. A failed query counts as 0.
    return GpiQueryTextBox(ps, static_cast<LONG>(s.size()), s.data(), TXTBOX_COUNT, p) ? static_cast<int>(p[TXTBOX_CONCAT].x)
                                                                                       : 0;
  });
  return true;
}

void MleRelayout(MleState& st) {
  const RECTL r = MleTextRect(st);
  // The width is held at 1 or more, even when the window has no room for text.
  st.doc.SetWrap(st.style & MLS_WORDWRAP, std::max<int>(1, static_cast<int>(r.xRight - r.xLeft)));
  // Wrapped text has no horizontal scrolling, so an offset left from before must go.
  if (st.style & MLS_WORDWRAP) st.xOffset = 0;
}

void MleInvalidateAll(MleState& st) {
  WinInvalidateRect(st.hwnd, nullptr, FALSE);
  // With the signatures gone, the next MleRefresh finds a different number of rows and does not
  // rely on what was painted before.
  st.rows.clear();
}

void MleRefresh(MleState& st, bool showCaret) {
  const size_t firstBefore = st.doc.FirstLine();
  const int xBefore = st.xOffset;
  if (showCaret) {
    // The caret is brought into view before the signatures are taken, since they depend on the
    // first visible line.
    st.doc.ScrollToCursor(MleVisibleRows(st));
    if (!(st.style & MLS_WORDWRAP)) ShowCaretX(st);
  }
  st.xOffset = std::clamp(st.xOffset, 0, std::max(st.xOffset, 0));
  const size_t n = PaintRows(st);
  // Scrolling to the caret moves the rows together, so comparing them one by one would gain
  // nothing.
  const bool all = st.rows.size() != n || st.doc.FirstLine() != firstBefore || st.xOffset != xBefore;
  if (all) WinInvalidateRect(st.hwnd, nullptr, FALSE);
  st.rows.resize(n);
  for (size_t i = 0; i < n; ++i) {
    MleRowSig s = Signature(st, i);
    if (!all && !(s == st.rows[i])) InvalidateRow(st, i);
    // Stored even when everything is invalidated, so the next call compares with what this one
    // leaves on screen.
    st.rows[i] = s;
  }
  UpdateScrollBars(st);
}

void MleSetupScrollBars(MleState& st) {
  CLASSINFO ci;
  const HAB hab = WinQueryAnchorBlock(st.hwnd);
  const bool have = WinQueryClassInfo(hab, WC_SCROLLBAR, &ci);
  const LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL), cy = WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL);
  RECTL r = WindowRect(st);
  if (st.style & MLS_BORDER) {
    r.xLeft += kBorder;
    r.yBottom += kBorder;
    r.xRight -= kBorder;
    r.yTop -= kBorder;
  }
  // Each bar stops short of the other, which leaves the corner free for MlePaint to fill. The
  // sizes start from the window and border, as the bars lie outside the inner area.
  const LONG bottom = r.yBottom + ((st.style & MLS_HSCROLL) && have ? cy : 0);
  const LONG right = r.xRight - ((st.style & MLS_VSCROLL) && have ? cx : 0);
  if ((st.style & MLS_VSCROLL) && have) {
    // The bar is created once and without a size; each later call only moves it to fit the window.
    if (!st.vscroll)
      st.vscroll = WinCreateWindow(st.hwnd, WC_SCROLLBAR, "", WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, st.hwnd, HWND_TOP,
                                   0, nullptr, nullptr);
    if (st.vscroll)
      WinSetWindowPos(st.vscroll, 0, right, bottom, cx, std::max<LONG>(0, r.yTop - bottom), SWP_MOVE | SWP_SIZE);
  }
  if ((st.style & MLS_HSCROLL) && have) {
    if (!st.hscroll)
      st.hscroll = WinCreateWindow(st.hwnd, WC_SCROLLBAR, "", WS_VISIBLE | SBS_HORZ, 0, 0, 0, 0, st.hwnd, HWND_TOP,
                                   0, nullptr, nullptr);
    if (st.hscroll)
      WinSetWindowPos(st.hscroll, 0, r.xLeft, r.yBottom, std::max<LONG>(0, right - r.xLeft), cy, SWP_MOVE | SWP_SIZE);
  }
}

void MleVScroll(MleState& st, USHORT code, SHORT pos) {
  const size_t first = st.doc.FirstLine(), rows = MleVisibleRows(st), last = LastFirstLine(st);
  long to = static_cast<long>(first);
  switch (code) {
    case SB_LINEUP: to -= 1; break;
    case SB_LINEDOWN: to += 1; break;
    // A page is one line less than is visible, so one line stays in view for orientation: 20 rows
    // scroll by 19.
    case SB_PAGEUP: to -= static_cast<long>(std::max<size_t>(1, rows - 1)); break;
    case SB_PAGEDOWN: to += static_cast<long>(std::max<size_t>(1, rows - 1)); break;
    case SB_SLIDERTRACK:
    case SB_SLIDERPOSITION: to = pos; break;
    default: return;
  }
  // The steps above may go past either end; to is signed so that going above the first line gives
  // a negative value to clamp.
  to = std::clamp<long>(to, 0, static_cast<long>(last));
  if (static_cast<size_t>(to) == first) return;
  st.doc.SetFirstLine(static_cast<size_t>(to));
  // The caret is not brought into view here, since that would undo the scrolling just asked for.
  MleRefresh(st, false);
}

void MleHScroll(MleState& st, USHORT code, SHORT pos) {
  const RECTL r = MleTextRect(st);
  // The step is half a line height, at least 1. A page is the width less one step: with a width of
  // 200 and lines of 16 it is 192.
  const int width = static_cast<int>(r.xRight - r.xLeft), step = std::max(1, st.LineHeight() / 2);
  int to = st.xOffset;
  switch (code) {
    case SB_LINELEFT: to -= step; break;
    case SB_LINERIGHT: to += step; break;
    case SB_PAGELEFT: to -= std::max(1, width - step); break;
    case SB_PAGERIGHT: to += std::max(1, width - step); break;
    case SB_SLIDERTRACK:
    case SB_SLIDERPOSITION: to = pos; break;
    default: return;
  }
  to = std::clamp(to, 0, MaxXOffset(st));
  if (to == st.xOffset) return;
  st.xOffset = to;
  MleRefresh(st, false);
}

namespace {

void Fill(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1, LONG rgb) {
  // Callers pass intersections and offsets without checking them; an empty or inverted area draws
  // nothing.
  if (x1 <= x0 || y1 <= y0) return;
  RECTL r{x0, y0, x1, y1};
  WinFillRect(hps, &r, rgb);
}

// The sunken edge: dark above and left, light below and right, two deep.
void DrawBorder(HPS hps, const RECTL& w) {
  const LONG dark = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0);
  const LONG light = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0);
  const LONG black = WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOWFRAME, 0);
  const LONG middle = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONMIDDLE, 0);
  RECTL r = w;
  for (int i = 0; i < kBorder; ++i) {
    const LONG upper = i == 0 ? dark : black, lower = i == 0 ? light : middle;
    Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yBottom + 1, lower);
    Fill(hps, r.xRight - 1, r.yBottom, r.xRight, r.yTop, lower);
    // The upper strips stop one short of the right and bottom edges drawn before, so those two
    // corners keep the lower colour.
    Fill(hps, r.xLeft, r.yTop - 1, r.xRight - 1, r.yTop, upper);
    Fill(hps, r.xLeft, r.yBottom + 1, r.xLeft + 1, r.yTop, upper);
    // Shrinks the rectangle by one on each side, so the second pass draws its ring just inside the
    // first.
    r.xLeft += 1;
    r.yBottom += 1;
    r.xRight -= 1;
    r.yTop -= 1;
  }
}

struct Colors {
  LONG text, back, hiliteText, hiliteBack;
};

// Draws one line in runs: neighbouring cells that are alike in selection are gathered and go out
// in a single call. Unselected background is not drawn, as MlePaint has already filled it.
void PaintRow(const MleState& st, HPS hps, size_t line, LONG top, const RECTL& area, const Colors& c) {
  const MleDoc& d = st.doc;
  const LONG baseline = top - st.ascent;
  const LONG left = area.xLeft - st.xOffset;
  const size_t selMin = d.SelMin(), selMax = d.SelMax();
  const std::string& text = d.Text();
  std::string run;
  bool runSel = false;
  int runX0 = 0, runX1 = 0;
  // The highlight goes down before the text, which would otherwise be covered. The next run starts
  // where this one ended.
  auto flush = [&] {
    if (runX1 > runX0 && runSel) Fill(hps, left + runX0, top - st.LineHeight(), left + runX1, top, c.hiliteBack);
    if (!run.empty()) {
      GpiSetColor(hps, runSel ? c.hiliteText : c.text);
      POINTL at{left + runX0, baseline};
      GpiCharStringAt(hps, &at, static_cast<LONG>(run.size()), run.data());
    }
    run.clear();
    runX0 = runX1;
  };
  // Cells up to 64 units outside the area are still drawn, and the clip cuts them off. Long
  // unwrapped lines thus cost only what is near the view.
  const LONG visibleFrom = st.xOffset - 64, visibleTo = st.xOffset + (area.xRight - area.xLeft) + 64;
  d.ForEachCell(line, [&](const MleCell& cell) {
    if (cell.x + cell.width < visibleFrom || cell.x > visibleTo) return;
    const bool sel = cell.pos >= selMin && cell.pos < selMax;
    // A run also ends where the positions do not join up, as at the first cell after those skipped
    // on the left.
    if (sel != runSel || cell.shown == '\t' || cell.x != runX1) {
      flush();
      runSel = sel;
      runX0 = runX1 = cell.x;
    }
    if (cell.shown != '\t') {
      if (cell.shown == 0xFFFD) run += "\xEF\xBF\xBD";  // bytes that are not text, shown as such
      else run.append(text, cell.pos, cell.len);
    }
    runX1 = cell.x + cell.width;
    // A tab is flushed at once: it adds no bytes to the run, so text gathered behind it would be
    // drawn at the tab's start.
    if (cell.shown == '\t') flush();
  });
  flush();
  // A selection that goes on past this line shows its line end as a blank.
  if (selMin <= d.LineEnd(line) && selMax > d.LineEnd(line) && d.LineEnd(line) < text.size() &&
      text[d.LineEnd(line)] == '\n') {
    // The line break has no cell, so its mark goes behind the last one, a third of the ascent wide
    // but at least 2.
    const int x = d.LineWidth(line);
    Fill(hps, left + x, top - st.LineHeight(), left + x + std::max(2, st.ascent / 3), top, c.hiliteBack);
  }
}

}  // namespace

void MlePaint(MleState& st) {
  RECTL update;
  HPS hps = WinBeginPaint(st.hwnd, NULLHANDLE, &update);
  // Switches the PS to RGB values. It comes before any drawing, since the colours used below are
  // RGB and not indices.
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  SelectFont(st, hps);
  const bool enabled = WinIsWindowEnabled(st.hwnd);
  Colors c;
  c.back = MleBackColor(st);
  c.text = enabled ? MleTextColor(st)
                   : PresColor(st.hwnd, PP_DISABLEDFOREGROUNDCOLOR, PP_DISABLEDFOREGROUNDCOLORINDEX, 0x808080);
  c.hiliteText = PresColor(st.hwnd, PP_HILITEFOREGROUNDCOLOR, PP_HILITEFOREGROUNDCOLORINDEX, SYSCLR_HILITEFOREGROUND);
  c.hiliteBack = PresColor(st.hwnd, PP_HILITEBACKGROUNDCOLOR, PP_HILITEBACKGROUNDCOLORINDEX, SYSCLR_HILITEBACKGROUND);

  const RECTL win = WindowRect(st);
  if (st.style & MLS_BORDER) DrawBorder(hps, win);
  const RECTL inner = InnerRect(st);
  if (st.vscroll && st.hscroll)  // the corner between the two bars
    Fill(hps, inner.xRight, win.yBottom + ((st.style & MLS_BORDER) ? kBorder : 0), inner.xRight + WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL),
         inner.yBottom, WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0));
  // Only the part of the inner area that needs repainting is cleared; the rows are then drawn on
  // top.
  Fill(hps, std::max(inner.xLeft, update.xLeft), std::max(inner.yBottom, update.yBottom),
       std::min(inner.xRight, update.xRight), std::min(inner.yTop, update.yTop), c.back);

  const RECTL area = MleTextRect(st);
  RECTL clip{inner.xLeft, inner.yBottom, inner.xRight, inner.yTop};
  // Set after the border and the corner, which lie outside it. It keeps a partly visible last row
  // and long lines off the border and bars.
  GpiIntersectClipRectangle(hps, &clip);
  const MleDoc& d = st.doc;
  for (size_t row = 0;; ++row) {
    const LONG top = area.yTop - static_cast<LONG>(row) * st.LineHeight();
    if (top <= inner.yBottom) break;
    const size_t line = d.FirstLine() + row;
    if (line >= d.LineCount()) break;
    // Rows outside the update area are skipped, but the loop goes on, as lower rows may still
    // touch it.
    if (top - st.LineHeight() >= update.yTop || top <= update.yBottom) continue;
    PaintRow(st, hps, line, top, area, c);
    // The same condition as in Signature, so a caret that moves to another line invalidates both
    // the row it left and the one it reached.
    if (st.focus && d.CursorLine() == line) {
      const LONG x = area.xLeft - st.xOffset + d.XOf(d.Cursor(), line);
      Fill(hps, x, top - st.LineHeight(), x + 2, top, c.text);
    }
  }
  WinEndPaint(hps);
}

}  // namespace os2::ctl
