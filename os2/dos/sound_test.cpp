#include "os2/dos/sound.h"

#include <gtest/gtest.h>

namespace {

// Counts the sign changes: a square wave of f Hz has 2f of them per second.
size_t Edges(const std::vector<int16_t>& s) {
  size_t n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += (s[i] > 0) != (s[i - 1] > 0);
  return n;
}

TEST(SquareWave, LengthFrequencyAndLevels) {
  struct Case {
    ULONG frequency, ms;
    unsigned rate;
    size_t samples, edges;
  } cases[] = {
      {1000, 1000, 48000, 48000, 1999},  // 2000 half periods, the first has no edge before it
      {440, 500, 48000, 24000, 439},
      {37, 100, 8000, 800, 7},
      {32767, 10, 48000, 480, 0},  // above half the rate: no faithful wave, but no crash either
      {800, 0, 48000, 0, 0},
  };
  for (const Case& c : cases) {
    auto s = os2::SquareWave(c.frequency, c.ms, c.rate);
    EXPECT_EQ(s.size(), c.samples) << c.frequency;
    if (c.frequency < c.rate / 2) {
      EXPECT_EQ(Edges(s), c.edges) << c.frequency;
    }
    for (int16_t v : s) ASSERT_TRUE(v == 6000 || v == -6000);
  }
}

TEST(SquareWave, HalfPeriodsAreEven) {
  auto s = os2::SquareWave(1000, 10, 48000);  // 24 samples per half period
  for (size_t i = 0; i < s.size(); ++i) ASSERT_EQ(s[i] > 0, (i / 24) % 2 == 0) << i;
}

TEST(PlaySquareWave, GoesThroughAlsaOrSaysThereIsNoDevice) {
  EXPECT_TRUE(os2::PlaySquareWave(440, 200, "null"));  // ALSA's sink that takes everything
  EXPECT_FALSE(os2::PlaySquareWave(440, 200, "hw:97,0"));
}

}  // namespace
