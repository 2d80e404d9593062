// Colours as the colour dialog shows them: red, green and blue from 0 to 255,
// or hue in degrees (0 to 359) with saturation and value in percent.
#pragma once

#include "os2/os2def.h"

namespace palette {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
struct Hsv {
  int h = 0, s = 0, v = 0;
  bool operator==(const Hsv&) const = default;
};

Hsv RgbToHsv(Rgb c);
Hsv RgbToHsv(LONG rgb);
// Values out of range are clamped (a hue wraps around).
Rgb HsvToRgb(Hsv c);

inline LONG RgbValue(Rgb c) { return (c.r << 16) | (c.g << 8) | c.b; }
inline Rgb RgbOf(LONG rgb) { return {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)}; }

}  // namespace palette
