// Text output: character strings at a point and formatted text in a rectangle.
// Glyphs are smoothed and blended over what is there.
#include <algorithm>
#include <cstring>
#include <string>

#include "os2/gpi/font.h"

namespace os2::gpi {

namespace {

constexpr Rect kNoClip{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};

int Measure(FontInstance& f, const char* s, size_t n) {
  int w = 0;
  for (size_t i = 0; i < n;) {
    size_t used;
    uint32_t cp = DecodeUtf8(s + i, n - i, &used);
    w += f.Advance(cp);
    i += used;
  }
  return w;
}

inline uint32_t Blend(uint32_t d, uint32_t f, unsigned a) {
  unsigned na = 255 - a;
  unsigned r = (((f >> 16) & 255) * a + ((d >> 16) & 255) * na + 127) / 255;
  unsigned g = (((f >> 8) & 255) * a + ((d >> 8) & 255) * na + 127) / 255;
  unsigned b = ((f & 255) * a + (d & 255) * na + 127) / 255;
  return (r << 16) | (g << 8) | b;
}

struct TextStyle {
  uint32_t rgb = 0;
  LONG mix = FM_OVERPAINT;
  bool halftone = false;
  Rect clip = kNoClip;  // buffer coordinates
};

void DrawGlyph(PresSpace& ps, const Glyph& g, int penX, int baseline, const TextStyle& st) {
  if (g.width <= 0 || g.height <= 0) return;
  Rect gr = Rect{penX + g.left, baseline + g.top - g.height, penX + g.left + g.width, baseline + g.top}.Offset(
      ps.originX, ps.originY);
  Rect r = gr.Intersect(st.clip);
  if (r.Empty()) return;
  ForEachSpan(ps, r, [&](uint32_t* row, int x0, int x1, int y) {
    const uint8_t* cov = g.coverage.data() + static_cast<size_t>(gr.y1 - 1 - y) * g.width - gr.x0;
    for (int x = x0; x < x1; ++x) {
      unsigned a = cov[x];
      if (a == 0 || (st.halftone && ((x + y) & 1))) continue;
      if (st.mix == FM_OVERPAINT) row[x] = a == 255 ? st.rgb : Blend(row[x], st.rgb, a);
      else if (a >= 128) row[x] = ApplyMix(row[x], st.rgb, st.mix);
    }
  });
}

// A bar under or through text: rows from top down to top - size + 1 (PS coordinates).
void DrawBar(PresSpace& ps, int x0, int x1, int top, int size, const TextStyle& st) {
  Rect r = Rect{x0, top - size + 1, x1, top + 1}.Offset(ps.originX, ps.originY).Intersect(st.clip);
  if (r.Empty()) return;
  ForEachSpan(ps, r, [&](uint32_t* row, int a, int b, int y) {
    for (int x = a; x < b; ++x)
      if (!(st.halftone && ((x + y) & 1))) row[x] = ApplyMix(row[x], st.rgb, st.mix);
  });
}

// Draws s with its baseline at (x, baseline); skip (if not npos) is a byte left out
// (the mnemonic tilde) and underline the byte whose character is underlined.
int DrawString(PresSpace& ps, FontInstance& f, const FontPixelMetrics& m, int x, int baseline, const char* s,
               size_t n, const TextStyle& st, USHORT selection, size_t skip, size_t underline) {
  int pen = x;
  for (size_t i = 0; i < n;) {
    size_t used;
    uint32_t cp = DecodeUtf8(s + i, n - i, &used);
    if (i == skip) {
      i += used;
      continue;
    }
    const Glyph& g = f.GetGlyph(cp);
    DrawGlyph(ps, g, pen, baseline, st);
    if (i == underline) DrawBar(ps, pen, pen + g.advance, baseline - m.underscorePosition, m.underscoreSize, st);
    pen += g.advance;
    i += used;
  }
  if (selection & FATTR_SEL_UNDERSCORE)
    DrawBar(ps, x, pen, baseline - m.underscorePosition, m.underscoreSize, st);
  if (selection & FATTR_SEL_STRIKEOUT)
    DrawBar(ps, x, pen, baseline + m.strikeoutPosition + m.strikeoutSize - 1, m.strikeoutSize, st);
  return pen - x;
}

LONG CharStringAt(PresSpace& ps, POINTL at, LONG count, const char* s) {
  if (count < 0 || (count > 0 && !s)) return GPI_ERROR;
  std::shared_ptr<FontInstance> f = PSFont(ps);
  if (!f) return GPI_ERROR;
  FontPixelMetrics m = EffectiveMetrics(*f, ps.attrs.font);
  size_t n = static_cast<size_t>(count);
  int width = Measure(*f, s, n);
  if (ps.attrs.backMix != BM_LEAVEALONE) {
    uint32_t back = ResolveColorOr(ps, ps.attrs.backColor, true, 0xFFFFFF);
    Rect box = Rect{at.x, at.y - m.descent, at.x + width, at.y + m.ascent}.Offset(ps.originX, ps.originY);
    FillRectClipped(ps, box, back, ps.attrs.backMix);
  }
  TextStyle st;
  st.rgb = ResolveColorOr(ps, ps.attrs.color, false, 0);
  st.mix = ps.attrs.mix;
  DrawString(ps, *f, m, at.x, at.y, s, n, st, ps.attrs.font.selection, std::string::npos, std::string::npos);
  ps.attrs.position = POINTL{at.x + width, at.y};
  return GPI_OK;
}

bool IsBreakSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

}  // namespace os2::gpi

using namespace os2::gpi;

LONG GpiCharStringAt(HPS hps, const POINTL* pptl, LONG lCount, PCSZ pch) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !pptl) return GPI_ERROR;
  return CharStringAt(*ps, *pptl, lCount, pch);
}

LONG GpiCharString(HPS hps, LONG lCount, PCSZ pch) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps) return GPI_ERROR;
  return CharStringAt(*ps, ps->attrs.position, lCount, pch);
}

BOOL GpiQueryTextBox(HPS hps, LONG lCount1, PCSZ pch, LONG lCount2, PPOINTL aptl) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || lCount1 < 0 || (lCount1 > 0 && !pch) || lCount2 < 0 || lCount2 > TXTBOX_COUNT || (lCount2 && !aptl))
    return FALSE;
  std::shared_ptr<FontInstance> f = PSFont(*ps);
  if (!f) return FALSE;
  FontPixelMetrics m = EffectiveMetrics(*f, ps->attrs.font);
  int w = Measure(*f, pch, static_cast<size_t>(lCount1));
  const POINTL box[TXTBOX_COUNT] = {{0, m.ascent}, {0, -m.descent}, {w, m.ascent}, {w, -m.descent}, {w, 0}};
  for (LONG i = 0; i < lCount2; ++i) aptl[i] = box[i];
  return TRUE;
}

LONG WinDrawText(HPS hps, LONG cchText, PCSZ text, PRECTL prcl, LONG clrFore, LONG clrBack, ULONG fl) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !text || !prcl) return 0;
  size_t n = cchText < 0 ? std::strlen(text) : static_cast<size_t>(cchText);
  std::shared_ptr<FontInstance> f = PSFont(*ps);
  if (!f) return 0;
  FontPixelMetrics m = EffectiveMetrics(*f, ps->attrs.font);
  const bool mnemonic = fl & DT_MNEMONIC;

  // One line: up to the first line end, or with DT_WORDBREAK the words that fit.
  size_t end = 0;
  while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
  size_t tilde = std::string::npos;
  if (mnemonic) {
    const void* t = std::memchr(text, '~', end);
    if (t) tilde = static_cast<size_t>(static_cast<const char*>(t) - text);
  }
  size_t lineLen = end;
  int avail = prcl->xRight - prcl->xLeft;
  if (fl & DT_WORDBREAK) {
    int w = 0;
    size_t lastFit = std::string::npos;  // end of the last word that fits
    for (size_t i = 0; i < end;) {
      if (IsBreakSpace(text[i]) && (i == 0 || !IsBreakSpace(text[i - 1]))) lastFit = i;
      size_t used;
      uint32_t cp = DecodeUtf8(text + i, end - i, &used);
      int adv = i == tilde ? 0 : f->Advance(cp);
      if (w + adv > avail && !IsBreakSpace(text[i])) {
        if (lastFit != std::string::npos && lastFit > 0) lineLen = lastFit;
        else lineLen = std::max<size_t>(i, used);  // a word wider than the line is cut
        break;
      }
      w += adv;
      i += used;
    }
  }
  size_t consumed = lineLen;
  if (fl & DT_WORDBREAK)
    while (consumed < end && IsBreakSpace(text[consumed])) ++consumed;
  if (consumed == end && end < n) {
    consumed += (text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ? 2 : 1;
  }
  size_t drawLen = lineLen;
  while ((fl & DT_WORDBREAK) && drawLen > 0 && IsBreakSpace(text[drawLen - 1])) --drawLen;
  size_t skip = tilde < drawLen ? tilde : std::string::npos;
  size_t underline = std::string::npos;
  if (skip != std::string::npos && skip + 1 < drawLen) underline = skip + 1;

  int width = Measure(*f, text, drawLen) - (skip != std::string::npos ? f->Advance('~') : 0);
  int height = m.ascent + m.descent + ((fl & DT_EXTERNALLEADING) ? m.externalLeading : 0);
  int x = prcl->xLeft;
  if (fl & DT_CENTER) x = prcl->xLeft + (avail - width) / 2;
  else if (fl & DT_RIGHT) x = prcl->xRight - width;
  int baseline = prcl->yTop - m.ascent;
  if (fl & DT_VCENTER) baseline = prcl->yBottom + (prcl->yTop - prcl->yBottom - height) / 2 + m.descent;
  else if (fl & DT_BOTTOM) baseline = prcl->yBottom + m.descent;

  if (fl & DT_QUERYEXTENT) {
    *prcl = RECTL{x, baseline - m.descent, x + width, baseline - m.descent + height};
    return static_cast<LONG>(consumed);
  }
  uint32_t fore, back;
  if (fl & DT_TEXTATTRS) {
    fore = ResolveColorOr(*ps, ps->attrs.color, false, 0);
    back = ResolveColorOr(*ps, ps->attrs.backColor, true, 0xFFFFFF);
  } else if (!ResolveColor(*ps, clrFore, false, &fore) || !ResolveColor(*ps, clrBack, true, &back)) {
    return 0;
  }
  Rect box = Rect{prcl->xLeft, prcl->yBottom, prcl->xRight, prcl->yTop}.Offset(ps->originX, ps->originY);
  if (fl & DT_ERASERECT) FillRectClipped(*ps, box, back, FM_OVERPAINT);
  TextStyle st;
  st.rgb = fore;
  st.halftone = fl & DT_HALFTONE;
  st.clip = box;
  USHORT sel = ps->attrs.font.selection;
  if (fl & DT_UNDERSCORE) sel |= FATTR_SEL_UNDERSCORE;
  if (fl & DT_STRIKEOUT) sel |= FATTR_SEL_STRIKEOUT;
  DrawString(*ps, *f, m, x, baseline, text, drawLen, st, sel, skip, underline);
  return static_cast<LONG>(consumed);
}
