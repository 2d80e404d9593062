// Pixel operations on a presentation space's buffer, clipped.
#include "os2/gpi/gpi_impl.h"

namespace os2::gpi {

uint32_t ApplyMix(uint32_t d, uint32_t s, LONG mix) {
  uint32_t r;
  switch (mix) {
    case FM_OR: r = d | s; break;
    case FM_XOR: r = d ^ s; break;
    case FM_LEAVEALONE: r = d; break;
    case FM_AND: r = d & s; break;
    case FM_SUBTRACT: r = d & ~s; break;
    case FM_MASKSRCNOT: r = ~d & s; break;
    case FM_ZERO: r = 0; break;
    case FM_NOTMERGESRC: r = ~(d | s); break;
    case FM_NOTXORSRC: r = ~(d ^ s); break;
    case FM_INVERT: r = ~d; break;
    case FM_MERGESRCNOT: r = d | ~s; break;
    case FM_NOTCOPYSRC: r = ~s; break;
    case FM_MERGENOTSRC: r = ~d | s; break;
    case FM_NOTMASKSRC: r = ~(d & s); break;
    case FM_ONE: r = 0xFFFFFF; break;
    default: r = s; break;  // FM_OVERPAINT
  }
  return r & 0xFFFFFF;
}

void FillRectClipped(PresSpace& ps, const Rect& r, uint32_t rgb, LONG mix) {
  if (mix == FM_LEAVEALONE) return;
  ForEachSpan(ps, r, [&](uint32_t* row, int x0, int x1, int) {
    if (mix == FM_OVERPAINT) {
      for (int x = x0; x < x1; ++x) row[x] = rgb;
    } else {
      for (int x = x0; x < x1; ++x) row[x] = ApplyMix(row[x], rgb, mix);
    }
  });
}

void PlotClipped(PresSpace& ps, int x, int y, uint32_t rgb, LONG mix) {
  if (!ps.target || mix == FM_LEAVEALONE) return;
  if (!EffectiveClip(ps).Contains(x, y)) return;
  uint32_t& p = ps.target->AtPm(x, y);
  p = ApplyMix(p, rgb, mix);
}

}  // namespace os2::gpi
