// Conversion between RGB and hue/saturation/value, rounded to whole units.
#include "palette/hsv.h"

#include <algorithm>
#include <cmath>

namespace palette {

// Converts between 0 to 255 channels and whole degrees and percents, computing in floating point
// and rounding only the results. Both directions bring their input into range first. A round trip
// can shift a channel slightly, because the percents are whole.
Hsv RgbToHsv(Rgb c) {
  const int r = std::clamp(c.r, 0, 255), g = std::clamp(c.g, 0, 255), b = std::clamp(c.b, 0, 255);
  const int max = std::max({r, g, b}), min = std::min({r, g, b});
  const int delta = max - min;
  Hsv out;
  out.v = static_cast<int>(std::lround(max * 100.0 / 255.0));
  out.s = max == 0 ? 0 : static_cast<int>(std::lround(delta * 100.0 / max));
  if (delta == 0) return out;  // a grey has no hue
  double h;
  if (max == r) h = 60.0 * (g - b) / delta;
  else if (max == g) h = 60.0 * (b - r) / delta + 120.0;
  else h = 60.0 * (r - g) / delta + 240.0;
  int hue = static_cast<int>(std::lround(h));
  // A red maximum with more blue than green gives a negative angle: (255, 0, 128) yields -30,
  // which wraps to 330.
  hue = ((hue % 360) + 360) % 360;
  out.h = hue;
  return out;
}

Hsv RgbToHsv(LONG rgb) { return RgbToHsv(RgbOf(rgb)); }

Rgb HsvToRgb(Hsv c) {
  const int hue = ((c.h % 360) + 360) % 360;
  const double s = std::clamp(c.s, 0, 100) / 100.0, v = std::clamp(c.v, 0, 100) / 100.0;
  const double chroma = v * s;
  const double hp = hue / 60.0;
  const double x = chroma * (1.0 - std::fabs(std::fmod(hp, 2.0) - 1.0));
  double r = 0, g = 0, b = 0;
  // Each case is a 60 degree sector. Hue 30 has hp 0.5 and x half of chroma, so full saturation
  // and value give (255, 128, 0).
  switch (static_cast<int>(hp)) {
    case 0: r = chroma, g = x; break;
    case 1: r = x, g = chroma; break;
    case 2: g = chroma, b = x; break;
    case 3: g = x, b = chroma; break;
    case 4: r = x, b = chroma; break;
    default: r = chroma, b = x; break;
  }
  const double m = v - chroma;
  auto byte = [](double f) { return static_cast<int>(std::lround(std::clamp(f, 0.0, 1.0) * 255.0)); };
  return {byte(r + m), byte(g + m), byte(b + m)};
}

}  // namespace palette
