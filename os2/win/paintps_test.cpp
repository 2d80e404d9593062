// Presentation spaces that outlive a change of their window: drawing stays inside
// the buffer as it is now and lands where the window is now.
#include "os2/win/paint.h"
#include "os2/win/win_fixture.h"

#include <atomic>
#include <thread>

namespace {
using namespace wintest;

class WindowPS : public WinTest {
 protected:
  HPS RgbPS(HWND hwnd) {
    HPS hps = WinGetPS(hwnd);
    EXPECT_NE(hps, NULLHANDLE);
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
    return hps;
  }
  // Runs f on another thread; this one answers what that thread hands it meanwhile.
  template <class F>
  void FromAnotherThread(F f) {
    std::atomic<bool> done{false};
    std::thread t([&] {
      f();
      done = true;
    });
    QMSG q;
    while (!done) {
      WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE);
      std::this_thread::yield();
    }
    t.join();
  }
};

constexpr LONG kGreen = 0x00FF00, kMagenta = 0xFF00FF;

TEST_F(WindowPS, DrawingAfterTheWindowShrankStaysInsideItsBuffer) {
  for (bool otherThread : {false, true}) {
    SCOPED_TRACE(otherThread ? "sized by another thread" : "sized by its own thread");
    HWND t = Top("t", 0, 0, 100, 80);
    Pump();
    HPS hps = RgbPS(t);
    RECTL all{0, 0, 100, 80};
    WinFillRect(hps, &all, 0);  // the PS has worked out its clip for the full size
    auto shrink = [t] { WinSetWindowPos(t, 0, 0, 0, 30, 20, SWP_SIZE); };
    if (otherThread)
      FromAnotherThread(shrink);
    else
      shrink();
    WinFillRect(hps, &all, kGreen);  // the old size: must not reach past the buffer
    RECTL box{};
    GpiQueryClipBox(hps, &box);
    EXPECT_EQ(box.xRight, 30);
    EXPECT_EQ(box.yTop, 20);
    const os2::FrameBuffer& fb = *os2::win::WindowBuffer(t);
    ASSERT_EQ(fb.width, 30);
    ASSERT_EQ(fb.height, 20);
    for (uint32_t p : fb.pixels) ASSERT_EQ(p, static_cast<uint32_t>(kGreen));
    EXPECT_TRUE(WinReleasePS(hps));
    WinDestroyWindow(t);
  }
}

TEST_F(WindowPS, APSFollowsItsWindowIntoAnotherTopLevelWindow) {
  for (bool ofChild : {false, true}) {
    SCOPED_TRACE(ofChild ? "PS of a child of the moved window" : "PS of the moved window");
    HWND a = Top("a", 0, 0, 40, 30);
    HWND a1 = Child(a, 1, 10, 5, 10, 10);
    HWND b = Top("b", 200, 200, 100, 100);
    Pump();
    HPS hps = RgbPS(ofChild ? a1 : a);
    // a stops being top-level: its own buffer goes, and it draws in b's.
    ASSERT_TRUE(WinSetParent(a, b, FALSE));
    RECTL r{0, 0, 4, 4};
    WinFillRect(hps, &r, kMagenta);
    const os2::FrameBuffer& fb = *os2::win::WindowBuffer(b);
    const LONG x = ofChild ? 10 : 0, y = ofChild ? 5 : 0;  // where the PS's window is in b
    EXPECT_EQ(fb.AtPm(x, y), static_cast<uint32_t>(kMagenta));
    EXPECT_EQ(fb.AtPm(x + 3, y + 3), static_cast<uint32_t>(kMagenta));
    EXPECT_NE(fb.AtPm(x + 4, y + 4), static_cast<uint32_t>(kMagenta));
    EXPECT_TRUE(WinReleasePS(hps));
    WinDestroyWindow(b);
  }
}

}  // namespace
