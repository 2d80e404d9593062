// The palette window's geometry.
#include "palette/layout.h"

namespace palette {

// Stacks the parts from the bottom edge upwards, since y grows up, and makes the window as tall as
// the swatch rows need. SwatchRect places a swatch inside that result, and SwatchAt searches the
// same rectangles, so drawing and hit testing agree.
Layout LayOut(size_t colorCount) {
  Layout l;
  // Rounds up to whole rows: 9 colours give (9 + 7) / 8 = 2. No colours still get one row.
  l.rows = static_cast<int>((colorCount + kColumns - 1) / kColumns);
  if (l.rows == 0) l.rows = 1;
  const LONG gridWidth = kColumns * (kSwatch + kSwatchGap) - kSwatchGap;
  const LONG gridHeight = l.rows * (kSwatch + kSwatchGap) - kSwatchGap;
  l.cx = 2 * kMargin + gridWidth;
  LONG y = kMargin;
  l.button = {kMargin, y, kMargin + kButtonWidth, y + kButtonHeight};
  y += kButtonHeight + kMargin;
  l.list = {kMargin, y, l.cx - kMargin, y + kListHeight};
  y += kListHeight;
  l.fontsLabel = {kMargin, y, l.cx - kMargin, y + kLabelHeight};
  y += kLabelHeight + kMargin;
  l.swatches = {kMargin, y, kMargin + gridWidth, y + gridHeight};
  y += gridHeight;
  l.colorsLabel = {kMargin, y, l.cx - kMargin, y + kLabelHeight};
  y += kLabelHeight;
  l.cy = y + kMargin / 2;
  return l;
}

RECTL SwatchRect(const Layout& l, size_t index) {
  const LONG col = static_cast<LONG>(index % kColumns), row = static_cast<LONG>(index / kColumns);
  const LONG x = l.swatches.xLeft + col * (kSwatch + kSwatchGap);
  // Rows count downwards from the top edge, so index 9 is the second swatch of the second row, 30
  // below yTop.
  const LONG top = l.swatches.yTop - row * (kSwatch + kSwatchGap);
  return {x, top - kSwatch, x + kSwatch, top};
}

int SwatchAt(const Layout& l, size_t colorCount, LONG x, LONG y) {
  for (size_t i = 0; i < colorCount; ++i) {
    const RECTL r = SwatchRect(l, i);
    if (x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace palette
