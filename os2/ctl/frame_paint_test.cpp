// What a frame draws: its border by style (also after a change at run time),
// its interior in its background colour, and the title bar in the colours of
// an active or inactive window. Pixel checks on the frame's own buffer and a
// snapshot of a whole frame.
#include "os2/ctl/frame_fixture.h"
#include "os2/gpi/gpi.h"
#include "os2/win/paint.h"

#include <algorithm>
#include <cstdlib>

namespace {
using namespace frametest;

constexpr uint32_t kInterior = 0x123456;

MRESULT ErasesWhite(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_ERASEBACKGROUND) return MRFROMLONG(TRUE);
  return LoggingProc(hwnd, msg, mp1, mp2);
}

class Paint : public FrameTest {
 protected:
  const os2::FrameBuffer& Pixels(HWND top) {
    Pump();
    const os2::FrameBuffer* fb = os2::win::WindowBuffer(top);
    EXPECT_NE(fb, nullptr);
    return *fb;
  }
  // A frame without client, as a dialog is, in the interior colour.
  HWND Dialog(ULONG flags, LONG cx, LONG cy) {
    FRAMECDATA fcd{sizeof(FRAMECDATA), flags, 0, 0};
    HWND f = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "", 0, 50, 50, cx, cy, 0, HWND_TOP, 1, &fcd, nullptr);
    ULONG rgb = kInterior;
    WinSetPresParam(f, PP_BACKGROUNDCOLOR, sizeof rgb, &rgb);
    WinShowWindow(f, TRUE);
    return f;
  }
};

// From the left edge inwards along the middle row: the border's pixels, then the interior.
TEST_F(Paint, BorderWidthAndColoursByStyle) {
  const LONG s = Sys(SV_CXSIZEBORDER), d = Sys(SV_CXDLGFRAME), b = Sys(SV_CXBORDER);
  const uint32_t frame = SysRgb(SYSCLR_WINDOWFRAME);
  struct Row {
    const char* name;
    ULONG style;
    std::vector<uint32_t> edge;  // the border's pixels from the outside in
  } rows[] = {
      {"none", 0, {}},
      {"thin", FS_BORDER, std::vector<uint32_t>(static_cast<size_t>(b), frame)},
      {"dialog", FS_DLGBORDER, {frame, SysRgb(SYSCLR_BUTTONLIGHT), SysRgb(SYSCLR_DIALOGBACKGROUND)}},
      {"sizing", FS_SIZEBORDER,
       {frame, SysRgb(SYSCLR_INACTIVEBORDER), SysRgb(SYSCLR_INACTIVEBORDER), SysRgb(SYSCLR_BUTTONDARK)}},
  };
  ASSERT_EQ(d, 3) << "the table assumes the default border sizes";
  ASSERT_EQ(s, 4);
  HWND f = Dialog(0, 60, 40);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // As a note takes up its border: style, hidden, sized, shown again.
    WinSetWindowBits(f, QWL_STYLE, row.style, FS_BORDER | FS_DLGBORDER | FS_SIZEBORDER);
    WinShowWindow(f, FALSE);
    WinSetWindowPos(f, 0, 0, 0, 61, 40, SWP_SIZE);
    WinSetWindowPos(f, 0, 0, 0, 60, 40, SWP_SIZE);
    WinShowWindow(f, TRUE);
    const os2::FrameBuffer& fb = Pixels(f);
    for (int side = 0; side < 4; ++side) {
      SCOPED_TRACE(side);
      for (size_t i = 0; i <= row.edge.size(); ++i) {
        const int k = static_cast<int>(i);
        // left, right, bottom, top: each read from its own edge inwards
        const int x = side == 0 ? k : side == 1 ? 59 - k : 30;
        const int y = side == 2 ? k : side == 3 ? 39 - k : 20;
        uint32_t want = i < row.edge.size() ? row.edge[i] : kInterior;
        EXPECT_EQ(fb.AtPm(x, y), want) << "pixel " << i << " from the edge";
      }
    }
  }
  // An active frame's sizing border is in the active colour.
  WinSetActiveWindow(HWND_DESKTOP, f);
  EXPECT_EQ(Pixels(f).AtPm(1, 20), SysRgb(SYSCLR_ACTIVEBORDER));
}

TEST_F(Paint, InteriorInTheBackgroundColourOrTheDialogColour) {
  HWND f = Dialog(FCF_DLGBORDER, 60, 40);
  EXPECT_EQ(Pixels(f).AtPm(30, 20), kInterior);
  WinRemovePresParam(f, PP_BACKGROUNDCOLOR);
  EXPECT_EQ(Pixels(f).AtPm(30, 20), SysRgb(SYSCLR_DIALOGBACKGROUND));
  // A colour index works as well as an RGB value.
  LONG index = CLR_RED;
  WinSetPresParam(f, PP_BACKGROUNDCOLORINDEX, sizeof index, &index);
  WinInvalidateRect(f, nullptr, FALSE);
  EXPECT_EQ(Pixels(f).AtPm(30, 20), 0xFF0000u);
}

TEST_F(Paint, TitleBarColoursFollowActivation) {
  HWND a = Frame(FCF_TITLEBAR | FCF_DLGBORDER, 10, 10, 200, 100);
  HWND b = Frame(FCF_TITLEBAR | FCF_DLGBORDER, 300, 10, 200, 100);
  const LONG d = Sys(SV_CXDLGFRAME);
  auto titlePixel = [&](HWND f) { return Pixels(f).AtPm(d + 2, 100 - d - 2); };
  ASSERT_EQ(WinQueryActiveWindow(HWND_DESKTOP), b);
  EXPECT_EQ(titlePixel(b), SysRgb(SYSCLR_ACTIVETITLE));
  EXPECT_EQ(titlePixel(a), SysRgb(SYSCLR_INACTIVETITLE));
  WinSetActiveWindow(HWND_DESKTOP, a);
  EXPECT_EQ(titlePixel(a), SysRgb(SYSCLR_ACTIVETITLE));
  EXPECT_EQ(titlePixel(b), SysRgb(SYSCLR_INACTIVETITLE));
  // The title's text is drawn in the middle of the title bar, light on the dark title.
  WinSetWindowText(a, "Title");
  const os2::FrameBuffer& fb = Pixels(a);
  RECTL t = Rect(Part(a, FID_TITLEBAR));
  LONG x0 = t.xRight, x1 = t.xLeft;
  uint32_t brightest = 0;
  for (int y = t.yBottom; y < t.yTop; ++y)
    for (int x = t.xLeft; x < t.xRight; ++x) {
      uint32_t p = fb.AtPm(x, y);
      if (p == SysRgb(SYSCLR_ACTIVETITLE)) continue;
      x0 = std::min<LONG>(x0, x);
      x1 = std::max<LONG>(x1, x + 1);
      brightest = std::max(brightest, std::min({p >> 16, (p >> 8) & 0xFF, p & 0xFF}));
    }
  ASSERT_LT(x0, x1) << "no text";
  EXPECT_LE(std::abs((x0 + x1) - (t.xLeft + t.xRight)), 4) << "centred";
  EXPECT_GT(brightest, 0xC0u);
  // A title bar's own colours come first.
  ULONG red = 0xFF0000;
  WinSetPresParam(Part(a, FID_TITLEBAR), PP_ACTIVECOLOR, sizeof red, &red);
  EXPECT_EQ(titlePixel(a), red);
}

// Sized while visible: the border is drawn at its new place, and nothing of it
// stays where it was.
TEST_F(Paint, SizingRedrawsTheBorderWhereItIsNow) {
  HWND f = Frame(FCF_TITLEBAR | FCF_SIZEBORDER, 20, 20, 200, 150);
  WinSubclassWindow(client, ErasesWhite);
  WinInvalidateRect(f, nullptr, TRUE);
  Pump();
  const uint32_t frame = SysRgb(SYSCLR_WINDOWFRAME), white = SysRgb(SYSCLR_WINDOW);
  const int b = Sys(SV_CXSIZEBORDER);
  WinSetWindowPos(f, 0, 0, 0, 150, 100, SWP_SIZE);
  const os2::FrameBuffer& small = Pixels(f);
  EXPECT_EQ(small.AtPm(149, 50), frame);
  EXPECT_EQ(small.AtPm(149 - b + 1, 50), SysRgb(SYSCLR_BUTTONDARK));
  EXPECT_EQ(small.AtPm(75, 99), frame);
  EXPECT_EQ(small.AtPm(149 - b, 50), white);
  WinSetWindowPos(f, 0, 0, 0, 250, 200, SWP_SIZE);
  const os2::FrameBuffer& big = Pixels(f);
  EXPECT_EQ(big.AtPm(249, 100), frame);
  EXPECT_EQ(big.AtPm(149, 50), white) << "the old border's place belongs to the client now";
  EXPECT_EQ(big.AtPm(149 - b + 1, 50), white);
}

// A whole frame: sizing border, title bar (no text, so no font is involved),
// minimize and maximize buttons, and a white client.
TEST_F(Paint, Snapshot) {
  HWND f = Frame(FCF_TITLEBAR | FCF_MINBUTTON | FCF_MAXBUTTON | FCF_SIZEBORDER, 20, 20, 120, 80);
  WinSubclassWindow(client, ErasesWhite);
  WinInvalidateRect(f, nullptr, TRUE);
  const os2::FrameBuffer& fb = Pixels(f);
  std::string path = std::string(VX_CTL_TESTDATA) + "/frame_active.png";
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
  EXPECT_EQ(diffs, 0);
}

}  // namespace
