// How an entry field lays out and draws its text: the field in its background
// colour (white by default), a sunken border with ES_MARGIN, the selection in
// highlight colours while the field has the focus, and the caret, a bar in
// insert mode and a low block in overtype mode. Characters are placed one by
// one at the offsets the caret and the mouse use, so the three always agree.
#include "os2/ctl/ctldraw.h"
#include "os2/ctl/entryfield_view.h"
#include "os2/ctl/mleutf8.h"

#include <algorithm>
#include <string>

namespace os2::ctl {
namespace {

namespace u8 = mleutf8;

constexpr LONG kMarginBorder = 2;  // the sunken border's depth
constexpr LONG kInset = 1;         // between the border (or the edge) and the text

ULONG StyleOf(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }

// What is drawn for the character at p: the character itself, or an asterisk
// in a field that must not be read.
std::string Shown(const std::string& text, size_t p, size_t len, bool unreadable) {
  return unreadable ? std::string("*") : text.substr(p, len);
}

void Fill(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1, LONG rgb) {
  if (x1 <= x0 || y1 <= y0) return;
  RECTL r{x0, y0, x1, y1};
  WinFillRect(hps, &r, rgb);
}

void SunkenBorder(HPS hps, RECTL r) {
  const LONG dark = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0);
  const LONG light = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0);
  const LONG face = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONMIDDLE, 0);
  const LONG black = WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOWFRAME, 0);
  const LONG rings[2][2] = {{dark, light}, {black, face}};  // top-left, bottom-right; outside first
  for (const auto& ring : rings) {
    Fill(hps, r.xLeft, r.yTop - 1, r.xRight, r.yTop, ring[0]);
    Fill(hps, r.xLeft, r.yBottom, r.xLeft + 1, r.yTop, ring[0]);
    Fill(hps, r.xLeft + 1, r.yBottom, r.xRight, r.yBottom + 1, ring[1]);
    Fill(hps, r.xRight - 1, r.yBottom + 1, r.xRight, r.yTop - 1, ring[1]);
    r.xLeft += 1, r.yBottom += 1, r.xRight -= 1, r.yTop -= 1;
  }
}

}  // namespace

RECTL TextArea(HWND hwnd) {
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  const LONG in = kInset + ((StyleOf(hwnd) & ES_MARGIN) ? kMarginBorder : 0);
  r.xLeft += in, r.yBottom += in, r.xRight -= in, r.yTop -= in;
  if (r.xRight < r.xLeft) r.xRight = r.xLeft;
  if (r.yTop < r.yBottom) r.yTop = r.yBottom;
  return r;
}

std::vector<LONG> TextOffsets(HWND hwnd, const EntryState& st) {
  const std::string& text = st.edit.Text();
  std::vector<LONG> out(text.size() + 1, 0);
  HPS hps = WinGetPS(hwnd);
  PreparePS(hwnd, hps);
  const bool unreadable = StyleOf(hwnd) & ES_UNREADABLE;
  LONG x = 0;
  for (size_t p = 0; p < text.size();) {
    const size_t len = u8::Decode(text, p).len;
    const std::string s = Shown(text, p, len, unreadable);
    POINTL box[TXTBOX_COUNT] = {};
    GpiQueryTextBox(hps, static_cast<LONG>(s.size()), s.c_str(), TXTBOX_COUNT, box);
    for (size_t i = 0; i < len; ++i) out[p + i] = x;
    x += box[TXTBOX_CONCAT].x;
    p += len;
  }
  out[text.size()] = x;
  WinReleasePS(hps);
  return out;
}

LONG TextOrigin(HWND hwnd, const EntryState& st, const std::vector<LONG>& offsets) {
  const RECTL area = TextArea(hwnd);
  const LONG width = area.xRight - area.xLeft, total = offsets.back();
  if (total <= width && st.firstChar == 0) {
    // A text that fits stands where its alignment puts it.
    const ULONG style = StyleOf(hwnd);
    if (style & ES_RIGHT) return area.xRight - total;
    if (style & ES_CENTER) return area.xLeft + (width - total) / 2;
    return area.xLeft;
  }
  return area.xLeft - offsets[std::min(st.firstChar, offsets.size() - 1)];
}

bool ScrollToCaret(HWND hwnd, EntryState& st) {
  const std::vector<LONG> off = TextOffsets(hwnd, st);
  const std::string& text = st.edit.Text();
  const RECTL area = TextArea(hwnd);
  const LONG width = std::max<LONG>(1, area.xRight - area.xLeft - 1);  // room for the caret itself
  const size_t before = st.firstChar;
  size_t first = st.edit.Snap(st.firstChar);
  // Nothing hidden at the left while the rest of the text would fit.
  while (first > 0 && off.back() - off[u8::Prev(text, first)] <= width) first = u8::Prev(text, first);
  const size_t caret = st.edit.Caret();
  if (caret < first) {
    first = caret;
    if (!(StyleOf(hwnd) & ES_AUTOSCROLL))  // without autoscroll the text jumps by a third of the field
      while (first > 0 && off[caret] - off[u8::Prev(text, first)] <= width / 3) first = u8::Prev(text, first);
  }
  if (off[caret] - off[first] > width) {
    const LONG target = (StyleOf(hwnd) & ES_AUTOSCROLL) ? off[caret] - width : off[caret] - width + width / 3;
    while (first < caret && off[first] < target) first = u8::Next(text, first);
  }
  st.firstChar = first;
  return first != before;
}

size_t HitTest(HWND hwnd, const EntryState& st, LONG x) {
  const std::vector<LONG> off = TextOffsets(hwnd, st);
  const std::string& text = st.edit.Text();
  const LONG origin = TextOrigin(hwnd, st, off);
  size_t best = 0;
  for (size_t p = 0; p <= text.size(); p = p < text.size() ? u8::Next(text, p) : p + 1) {
    if (std::labs(origin + off[p] - x) < std::labs(origin + off[best] - x)) best = p;
  }
  return best;
}

void PaintEntryField(HWND hwnd, HPS hps, const EntryState& st) {
  PreparePS(hwnd, hps);
  const ULONG style = StyleOf(hwnd);
  const bool disabled = !WinIsWindowEnabled(hwnd);
  const bool readOnly = style & ES_READONLY;
  const LONG back = PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX,
                              readOnly || disabled ? SYSCLR_DIALOGBACKGROUND : SYSCLR_ENTRYFIELD, false);
  const LONG fore = disabled ? PresColor(hwnd, PP_DISABLEDFOREGROUNDCOLOR, PP_DISABLEDFOREGROUNDCOLORINDEX,
                                         SYSCLR_BUTTONDARK)
                             : PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT);
  const LONG hiFore = PresColor(hwnd, PP_HILITEFOREGROUNDCOLOR, PP_HILITEFOREGROUNDCOLORINDEX, SYSCLR_HILITEFOREGROUND);
  const LONG hiBack = PresColor(hwnd, PP_HILITEBACKGROUNDCOLOR, PP_HILITEBACKGROUNDCOLORINDEX, SYSCLR_HILITEBACKGROUND);

  RECTL all;
  WinQueryWindowRect(hwnd, &all);
  WinFillRect(hps, &all, back);
  if (style & ES_MARGIN) SunkenBorder(hps, all);

  const RECTL area = TextArea(hwnd);
  GpiIntersectClipRectangle(hps, &area);
  FONTMETRICS fm{};
  GpiQueryFontMetrics(hps, sizeof fm, &fm);
  const LONG textHeight = fm.lMaxAscender + fm.lMaxDescender;
  const LONG baseline = area.yBottom + (area.yTop - area.yBottom - textHeight) / 2 + fm.lMaxDescender;
  const LONG bottom = baseline - fm.lMaxDescender, top = bottom + textHeight;

  const std::string& text = st.edit.Text();
  const std::vector<LONG> off = TextOffsets(hwnd, st);
  const LONG origin = TextOrigin(hwnd, st, off);
  const bool showSel = st.focus && st.edit.HasSelection() && !disabled;
  const size_t selMin = st.edit.SelMin(), selMax = st.edit.SelMax();
  if (showSel) Fill(hps, origin + off[selMin], bottom, origin + off[selMax], top, hiBack);

  const bool unreadable = style & ES_UNREADABLE;
  for (size_t p = 0; p < text.size();) {
    const size_t len = u8::Decode(text, p).len;
    const LONG x = origin + off[p];
    if (x > area.xRight) break;
    if (origin + off[p + len] >= area.xLeft) {
      const std::string s = Shown(text, p, len, unreadable);
      const bool selected = showSel && p >= selMin && p < selMax;
      GpiSetColor(hps, selected ? hiFore : fore);
      POINTL at{x, baseline};
      GpiCharStringAt(hps, &at, static_cast<LONG>(s.size()), s.c_str());
    }
    p += len;
  }

  if (st.focus && st.caretOn && !disabled) {
    const size_t c = st.edit.Caret();
    const LONG x = origin + off[c];
    if (st.insertMode) {
      Fill(hps, x, bottom, x + 1, top, fore);
    } else {  // overtype: a low block as wide as the character it replaces
      LONG w = c < text.size() ? off[u8::Next(text, c)] - off[c] : std::max<LONG>(2, textHeight / 3);
      Fill(hps, x, bottom, x + std::max<LONG>(w, 2), bottom + 2, fore);
    }
  }
}

}  // namespace os2::ctl
