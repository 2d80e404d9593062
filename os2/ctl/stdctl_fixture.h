// Test fixture of the standard controls: a logging top-level window that is
// parent and owner of the controls a test makes, the pixels of a control, and
// one combined snapshot per control (VX_UPDATE_SNAPSHOTS=1 rewrites it).
#pragma once

#include "os2/gpi/gpi.h"
#include "os2/gpi/pmwin_draw.h"
#include "os2/win/paint.h"
#include "os2/win/win_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace ctltest {
using namespace wintest;

struct InkBox {
  LONG x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // exclusive right and top; empty when x1 <= x0
  int count = 0;
};

// The controls' parent: logs like every test window, and paints itself in
// the dialog background, so that a snapshot shows the controls as in a dialog.
inline MRESULT DialogLikeProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg != WM_PAINT) return LoggingProc(hwnd, msg, mp1, mp2);
  Log().Add(hwnd, msg, mp1, mp2, t_depth);
  RECTL r;
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  WinFillRect(hps, &r, WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0));
  WinEndPaint(hps);
  return nullptr;
}

class ControlTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    screen = platform.headless();
    top = Top("top", 100, 100, kTopCx, kTopCy, WS_VISIBLE | WS_CLIPCHILDREN);
    WinSubclassWindow(top, DialogLikeProc);
    WinSetActiveWindow(HWND_DESKTOP, top);
    Pump();
  }
  HWND Make(PCSZ cls, const char* text, ULONG style, LONG x, LONG y, LONG cx, LONG cy, USHORT id = 42,
            void* data = nullptr, HWND parent = 0) {
    HWND h = WinCreateWindow(parent ? parent : top, cls, text, WS_VISIBLE | style, x, y, cx, cy, top, HWND_BOTTOM, id,
                             data, nullptr);
    Pump();
    Log().Clear();
    return h;
  }
  // A pixel of hwnd, (x, y) from its lower left corner.
  uint32_t At(HWND hwnd, LONG x, LONG y) {
    Pump();
    SWP swp;
    WinQueryWindowPos(hwnd, &swp);
    return os2::win::WindowBuffer(top)->AtPm(swp.x + x, swp.y + y);
  }
  // Where hwnd has pixels darker than a mid grey (text and lines), in its own coordinates.
  InkBox Ink(HWND hwnd) {
    Pump();
    SWP swp;
    WinQueryWindowPos(hwnd, &swp);
    const os2::FrameBuffer* fb = os2::win::WindowBuffer(top);
    InkBox b{swp.cx, swp.cy, 0, 0, 0};
    for (LONG y = 0; y < swp.cy; ++y)
      for (LONG x = 0; x < swp.cx; ++x) {
        const uint32_t p = fb->AtPm(swp.x + x, swp.y + y);
        if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) >= 3 * 0x60) continue;
        ++b.count;
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1);
        b.y1 = std::max(b.y1, y + 1);
      }
    return b;
  }
  // Screen point of (x, y) in hwnd's coordinates.
  POINTL Screen(HWND hwnd, LONG x, LONG y) {
    POINTL p{x, y};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
    return p;
  }
  void ExpectSnapshot(const std::string& name) {
    WinInvalidateRect(top, nullptr, TRUE);
    Pump();
    const os2::FrameBuffer& fb = *os2::win::WindowBuffer(top);
    const std::string path = std::string(VX_CTL_TESTDATA) + "/" + name + ".png";
    if (std::getenv("VX_UPDATE_SNAPSHOTS")) {
      ASSERT_TRUE(os2::gpi::WritePng(fb, path));
      return;
    }
    os2::FrameBuffer expected;
    ASSERT_TRUE(os2::gpi::ReadPng(path, &expected)) << "missing snapshot " << path;
    ASSERT_EQ(expected.width, fb.width);
    ASSERT_EQ(expected.height, fb.height);
    int diffs = 0;
    for (size_t i = 0; i < fb.pixels.size(); ++i) diffs += fb.pixels[i] != expected.pixels[i];
    EXPECT_EQ(diffs, 0) << name;
  }

  static constexpr LONG kTopCx = 320, kTopCy = 200;
  os2::HeadlessScreen* screen = nullptr;
  HWND top = 0;
};

}  // namespace ctltest
