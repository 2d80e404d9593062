// Where the parts of the palette window go, in its client's coordinates (PM's,
// origin at the bottom left): the colour swatches in rows of eight at the top,
// the font list below them, the Edit button at the bottom.
#pragma once

#include "os2/os2def.h"

#include <cstddef>

namespace palette {

inline constexpr LONG kMargin = 8;
inline constexpr LONG kSwatch = 26;
inline constexpr LONG kSwatchGap = 4;
inline constexpr int kColumns = 8;
inline constexpr LONG kLabelHeight = 18;
inline constexpr LONG kListHeight = 168;
inline constexpr LONG kButtonHeight = 28;
inline constexpr LONG kButtonWidth = 80;

struct Layout {
  LONG cx = 0, cy = 0;
  int rows = 0;
  RECTL colorsLabel{}, swatches{}, fontsLabel{}, list{}, button{};
};

Layout LayOut(size_t colorCount);
RECTL SwatchRect(const Layout& l, size_t index);
// The swatch at a point, or -1.
int SwatchAt(const Layout& l, size_t colorCount, LONG x, LONG y);

}  // namespace palette
