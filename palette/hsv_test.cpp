// RGB and hue/saturation/value conversion.
#include "palette/hsv.h"

#include <gtest/gtest.h>

namespace palette {
namespace {

// Checks the conversions against tables of known pairs and then sweeps the hues. A Case is read in
// either direction: the first table expects the HSV half, the second the RGB half. The sweep
// allows for the error of rounding to whole channels.
struct Case {
  Rgb rgb;
  Hsv hsv;
};

TEST(Hsv, ConvertsBothWays) {
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},           {{255, 255, 255}, {0, 0, 100}},   {{128, 128, 128}, {0, 0, 50}},
      {{255, 0, 0}, {0, 100, 100}},     {{0, 255, 0}, {120, 100, 100}},   {{0, 0, 255}, {240, 100, 100}},
      {{255, 255, 0}, {60, 100, 100}},  {{0, 255, 255}, {180, 100, 100}}, {{255, 0, 255}, {300, 100, 100}},
      {{255, 128, 0}, {30, 100, 100}},  {{0, 0, 128}, {240, 100, 50}},    {{255, 255, 204}, {60, 20, 100}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RgbToHsv(c.rgb), c.hsv) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
    EXPECT_EQ(RgbToHsv(RgbValue(c.rgb)), c.hsv);
  }
  // Whole percentages lose a little: the way back is checked where it is exact.
  const Case back[] = {
      {{255, 0, 0}, {0, 100, 100}},   {{0, 255, 0}, {120, 100, 100}}, {{0, 0, 255}, {240, 100, 100}},
      {{255, 255, 255}, {0, 0, 100}}, {{0, 0, 0}, {77, 55, 0}},       {{255, 128, 0}, {30, 100, 100}},
      {{255, 0, 255}, {300, 100, 100}}, {{255, 0, 0}, {360, 100, 100}}, {{255, 0, 255}, {-60, 100, 100}},
      {{255, 255, 255}, {200, -5, 130}},
  };
  // Value 0 is black whatever the hue and saturation. Hue 360 acts as 0 and -60 as 300, while
  // saturation -5 and value 130 clamp to 0 and 100, which is white.
  for (const Case& c : back) EXPECT_EQ(HsvToRgb(c.hsv), c.rgb) << c.hsv.h << "," << c.hsv.s << "," << c.hsv.v;
}

TEST(Hsv, EveryHueComesBackClose) {
  for (int h = 0; h < 360; h += 7) {
    const Rgb rgb = HsvToRgb({h, 100, 100});
    const int back = RgbToHsv(rgb).h;
    const int diff = std::abs(back - h);
    // Hues lie on a circle, so 359 against 0 differs by 1, not 359.
    EXPECT_LE(std::min(diff, 360 - diff), 1) << h;
  }
  EXPECT_EQ(RgbOf(0x00A1B2C3), (Rgb{0xA1, 0xB2, 0xC3}));
}

}  // namespace
}  // namespace palette
