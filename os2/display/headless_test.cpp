// The headless screen composes the presented windows in z-order, as an X
// server shows them.
#include "os2/display/headless.h"

#include <gtest/gtest.h>

namespace {

os2::FrameBuffer Filled(int w, int h, uint32_t colour) {
  os2::FrameBuffer b;
  b.Resize(w, h, colour);
  return b;
}

// Larger than any window in these tests, so whole buffers are presented.
constexpr RECTL kAll{0, 0, 10000, 10000};

class Compose : public ::testing::Test {
 protected:
  // Two 40 x 40 windows overlapping in the square (30..40, 30..40).
  void SetUp() override {
    screen.Present(1, red, 0, 0, kAll);
    screen.Present(2, blue, 30, 30, kAll);
  }
  // Takes PM coordinates, with y counted from the bottom.
  uint32_t At(LONG x, LONG y) { return screen.Snapshot().AtPm(x, y); }

  os2::HeadlessScreen screen{100, 80};
  os2::FrameBuffer red = Filled(40, 40, 0xFF0000);
  os2::FrameBuffer blue = Filled(40, 40, 0x0000FF);
};

TEST_F(Compose, ZOrderDecidesTheOverlap) {
  EXPECT_EQ(At(35, 35), 0x0000FFu) << "unnamed windows stack in the order they were first presented";
  // Topmost first: this puts the red window, presented first, over the blue one.
  screen.Restack({1, 2});
  EXPECT_EQ(At(35, 35), 0xFF0000u);
  EXPECT_EQ(At(5, 5), 0xFF0000u);
  EXPECT_EQ(At(65, 65), 0x0000FFu);
  // A repaint of the lower window does not come through the upper one.
  screen.Present(2, Filled(40, 40, 0x00FF00), 30, 30, RECTL{0, 0, 40, 40});
  EXPECT_EQ(At(35, 35), 0xFF0000u);
  EXPECT_EQ(At(45, 45), 0x00FF00u);
}

TEST_F(Compose, WithdrawMinimizeAndMoveUncoverWhatLiesBelow) {
  // Blue must be on top at the start, or taking it away would uncover nothing in the overlap.
  screen.Restack({2, 1});
  screen.Withdraw(2);
  EXPECT_EQ(At(35, 35), 0xFF0000u);
  EXPECT_EQ(At(65, 65), 0u) << "the background where nothing is";
  // The z-order still names window 2, so it returns to its place on top, not as a new unnamed
  // window.
  screen.Present(2, blue, 30, 30, kAll);
  os2::TopLevelState st;
  st.window = 2;
  st.visible = true;
  st.minimized = true;
  screen.UpdateTopLevel(st);
  EXPECT_EQ(At(35, 35), 0xFF0000u);
  st.minimized = false;
  screen.UpdateTopLevel(st);
  EXPECT_EQ(At(35, 35), 0x0000FFu);
  // It now covers x 60..100 and y 10..50, so (65, 45) is inside, while (65, 65), covered before,
  // is background again.
  screen.Present(2, blue, 60, 10, kAll);  // moved: its old place shows what is below
  EXPECT_EQ(At(35, 35), 0xFF0000u);
  EXPECT_EQ(At(65, 45), 0x0000FFu);
  EXPECT_EQ(At(65, 65), 0u);
}

TEST_F(Compose, DirtyRectangleOnlyAndClippedAtTheEdges) {
  os2::FrameBuffer green = Filled(40, 40, 0x00FF00);
  screen.Present(1, green, 0, 0, RECTL{0, 0, 10, 10});
  EXPECT_EQ(At(5, 5), 0x00FF00u);
  EXPECT_EQ(At(15, 15), 0xFF0000u) << "outside the dirty rectangle the old pixels stay";
  // Spans x 80..130 and y -20..30, of which 80..100 and 0..30 are visible: (99, 0) is inside and
  // (79, 0) just left of it.
  screen.Present(3, Filled(50, 50, 0xABCDEF), 80, -20, kAll);  // partly off the screen
  EXPECT_EQ(At(99, 0), 0xABCDEFu);
  EXPECT_EQ(At(79, 0), 0u);
}

TEST(HeadlessScreen, TonesAreRecordedAndLeaveTheWaitingToTheCaller) {
  os2::HeadlessScreen s;
  EXPECT_FALSE(s.Tone(440, 100));
  // A tone is recorded although the call returned false.
  EXPECT_EQ(s.Tones(), (std::vector<os2::Tone>{{440, 100}}));
}

TEST(HeadlessScreen, ClipboardIsKeptInTheProcess) {
  os2::HeadlessScreen s;
  std::string t;
  EXPECT_FALSE(s.QueryClipboardText(&t));
  s.SetClipboardText("x\ny");
  ASSERT_TRUE(s.QueryClipboardText(&t));
  EXPECT_EQ(t, "x\ny");
  s.ClearClipboard();
  EXPECT_FALSE(s.QueryClipboardText(&t));
}

}  // namespace
