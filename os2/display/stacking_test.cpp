#include "os2/display/stacking.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowsToRaise, BottomFirstFromTheLowestWindowThatMustGoUp) {
  struct Case {
    const char* what;
    std::vector<ULONG> given, now, raise;
  } cases[] = {
      {"nothing changed", {1, 2, 3}, {1, 2, 3}, {}},
      {"a window gone", {1, 2, 3}, {1, 3}, {}},
      {"the bottom window to the top", {1, 2, 3}, {3, 1, 2}, {2, 1, 3}},
      {"the middle window to the top: the bottom stays", {1, 2, 3}, {2, 1, 3}, {1, 2}},
      {"the top window to the bottom", {1, 2, 3}, {2, 3, 1}, {1, 3, 2}},
      // Mapped anew (shown again after a hide): the window manager may have put it
      // under another program's active window, so PM's top goes up.
      {"a window mapped on top", {1, 2}, {3, 1, 2}, {3}},
      {"the only window, mapped", {}, {7}, {7}},
      {"a window mapped between two", {1, 2}, {1, 3, 2}, {3, 1}},
      {"a window mapped at the bottom", {1, 2}, {1, 2, 3}, {3, 2, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(os2::WindowsToRaise(c.given, c.now), c.raise) << c.what;
}

}  // namespace
