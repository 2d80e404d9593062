// The mouse on a frame (headless, where the frame tracks the mouse itself):
// moving by the title bar, sizing by the border, double clicks, and the
// keyboard's move; WM_QUIT in the tracking loop.
#include "os2/ctl/frame_fixture.h"

namespace {
using namespace frametest;

class Track : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The whole screen is covered, so every injected mouse event has a window
    // to go to, however the tracker's capture and the routing of input meet.
    desk = WinCreateWindow(HWND_DESKTOP, kLogClass, "", WS_VISIBLE, 0, 0, Sys(SV_CXSCREEN), Sys(SV_CYSCREEN), 0,
                           HWND_BOTTOM, 0, nullptr, nullptr);
    f = Frame(FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_SIZEBORDER, 100, 100, 300, 200);
    Pump();
    Log().Clear();
  }
  // A point of the title bar, in screen coordinates.
  POINTL OnTitle() {
    RECTL t = Rect(Part(f, FID_TITLEBAR));
    return POINTL{100 + (t.xLeft + t.xRight) / 2, 100 + (t.yBottom + t.yTop) / 2};
  }
  std::vector<USHORT> SysCommands() {
    std::vector<USHORT> out;
    for (const Logged& l : Got({WM_SYSCOMMAND})) out.push_back(SHORT1FROMMP(l.mp1));
    return out;
  }
  HWND f = 0, desk = 0;
};

TEST_F(Track, DraggingTheTitleBarMovesTheFrame) {
  POINTL p = OnTitle();
  screen->MouseMove(p.x, p.y);
  screen->ButtonDown(1);
  screen->MouseMove(p.x + 2, p.y + 1);  // within a double click's distance: nothing yet
  screen->MouseMove(p.x + 10, p.y + 5);
  screen->MouseMove(p.x + 40, p.y - 30);
  screen->ButtonUp(1);
  Pump();
  RECTL r = Rect(f);
  EXPECT_EQ(r.xRight - r.xLeft, 300) << "moved, not sized";
  EXPECT_EQ(r.yTop - r.yBottom, 200);
  // The frame follows the mouse from where its button went down.
  EXPECT_EQ(r.xLeft, 100 + 40);
  EXPECT_EQ(r.yBottom, 100 - 30);
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
  EXPECT_TRUE(SysCommands().empty());
  // A click without a drag moves nothing.
  screen->Click(OnTitle().x, OnTitle().y);
  Pump();
  EXPECT_EQ(Rect(f).xLeft, r.xLeft);
}

TEST_F(Track, TitleBarDoubleClickMaximizesEvenWithoutAMaximizeButton) {
  POINTL p = OnTitle();
  screen->DoubleClick(p.x, p.y);
  Pump();
  EXPECT_EQ(SysCommands(), std::vector<USHORT>{SC_MAXIMIZE});
  auto cmd = Got({WM_SYSCOMMAND});
  EXPECT_EQ(cmd[0].hwnd, f);
  EXPECT_EQ(SHORT1FROMMP(cmd[0].mp2), CMDSRC_OTHER);
  EXPECT_TRUE(WinQueryWindowULong(f, QWL_STYLE) & WS_MAXIMIZED);
  // Maximized, the title bar does not move the frame.
  RECTL mt = Rect(Part(f, FID_TITLEBAR));
  screen->MouseMove(mt.xLeft + 50, mt.yBottom + 5);
  screen->ButtonDown(1);
  screen->MouseMove(mt.xLeft + 80, mt.yBottom - 20);
  screen->ButtonUp(1);
  Pump();
  EXPECT_EQ(Rect(f).xLeft, 0);
  EXPECT_EQ(Rect(f).yTop, Sys(SV_CYSCREEN));
  // A double click restores.
  Log().Clear();
  RECTL t = Rect(Part(f, FID_TITLEBAR));
  screen->DoubleClick((t.xLeft + t.xRight) / 2, (t.yBottom + t.yTop) / 2);
  Pump();
  EXPECT_EQ(SysCommands(), std::vector<USHORT>{SC_RESTORE});
  EXPECT_EQ(Rect(f).xLeft, 100);
}

// The note cycles its border on a button-2 double click on the border.
PFNWP g_frameProc = nullptr;
int g_b2dbl = 0;
MRESULT CountsButton2(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_BUTTON2DBLCLK) ++g_b2dbl;
  return g_frameProc(hwnd, msg, mp1, mp2);
}

TEST_F(Track, DraggingTheBorderSizesOnlyWithButtonOne) {
  g_b2dbl = 0;
  g_frameProc = WinSubclassWindow(f, CountsButton2);
  const LONG b = Sys(SV_CXSIZEBORDER);
  // Button 2 double click on the right border: the frame's procedure gets it, nothing is sized.
  screen->DoubleClick(100 + 300 - b / 2 - 1, 100 + 100, 2);
  Pump();
  EXPECT_EQ(g_b2dbl, 1);
  EXPECT_EQ(Rect(f).xRight, 400);
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);

  struct Row {
    const char* edge;
    LONG x, y;     // where the drag starts (frame coordinates)
    LONG dx, dy;   // how far it goes
    RECTL result;  // screen coordinates
  } rows[] = {
      {"right", 300 - 1, 100, 30, 40, {100, 100, 430, 300}},
      {"left", 0, 100, -20, 0, {80, 100, 400, 300}},
      {"top", 150, 200 - 1, 0, 25, {100, 100, 400, 325}},
      {"bottom", 150, 0, 0, -15, {100, 85, 400, 300}},
      {"bottom-left corner, along the edge", 0, 5, -10, -10, {90, 90, 400, 300}},
      {"top-right corner", 299, 199, 10, 10, {100, 100, 410, 310}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.edge);
    WinSetWindowPos(f, 0, 100, 100, 300, 200, SWP_MOVE | SWP_SIZE);
    screen->MouseMove(100 + row.x, 100 + row.y);
    Pump();
    EXPECT_NE(WinQueryPointer(HWND_DESKTOP), WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE))
        << "a sizing pointer over the border";
    screen->ButtonDown(1);
    screen->MouseMove(100 + row.x + row.dx, 100 + row.y + row.dy);
    screen->ButtonUp(1);
    Pump();
    RECTL r = Rect(f);
    EXPECT_EQ(r.xLeft, row.result.xLeft);
    EXPECT_EQ(r.yBottom, row.result.yBottom);
    EXPECT_EQ(r.xRight, row.result.xRight);
    EXPECT_EQ(r.yTop, row.result.yTop);
    // The client follows.
    RECTL c = Rect(client);
    EXPECT_EQ(c.xRight, r.xRight - r.xLeft - Sys(SV_CXSIZEBORDER));
  }
  // Never smaller than the frame's own parts.
  WinSetWindowPos(f, 0, 100, 100, 300, 200, SWP_MOVE | SWP_SIZE);
  screen->MouseMove(100 + 299, 100 + 100);
  screen->ButtonDown(1);
  screen->MouseMove(0, 100 + 100);
  screen->ButtonUp(1);
  Pump();
  RECTL r = Rect(f);
  EXPECT_EQ(r.xLeft, 100);
  EXPECT_GE(r.xRight - r.xLeft, 2 * Sys(SV_CXSIZEBORDER) + 2 * Sys(SV_CYTITLEBAR));
}

TEST_F(Track, BorderWithoutSizingStyleDoesNotSize) {
  WinSetWindowBits(f, QWL_STYLE, FS_DLGBORDER, FS_SIZEBORDER | FS_DLGBORDER);
  WinSetWindowPos(f, 0, 0, 0, 300, 200, SWP_SIZE);
  screen->MouseMove(100 + 299, 100 + 100);
  screen->ButtonDown(1);
  screen->MouseMove(100 + 340, 100 + 100);
  screen->ButtonUp(1);
  Pump();
  EXPECT_EQ(Rect(f).xRight, 400);
}

TEST_F(Track, KeyboardMoveAndSizeFromTheSystemMenu) {
  WinSetFocus(HWND_DESKTOP, client);
  struct Row {
    USHORT cmd;
    std::vector<USHORT> keys;
    RECTL result;
  } rows[] = {
      {SC_MOVE, {VK_RIGHT, VK_RIGHT, VK_UP, VK_ENTER}, {116, 108, 416, 308}},
      {SC_MOVE, {VK_RIGHT, VK_DOWN, VK_ESC}, {100, 100, 400, 300}},  // Esc puts it back
      {SC_SIZE, {VK_RIGHT, VK_DOWN, VK_ENTER}, {100, 92, 408, 300}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cmd);
    WinSetWindowPos(f, 0, 100, 100, 300, 200, SWP_MOVE | SWP_SIZE);
    WinPostMsg(f, WM_SYSCOMMAND, MPFROMSHORT(row.cmd), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    for (USHORT k : row.keys) screen->Key(k);
    Log().Clear();
    Pump();
    RECTL r = Rect(f);
    EXPECT_EQ(r.xLeft, row.result.xLeft);
    EXPECT_EQ(r.yBottom, row.result.yBottom);
    EXPECT_EQ(r.xRight, row.result.xRight);
    EXPECT_EQ(r.yTop, row.result.yTop);
    for (const Logged& l : Got({WM_CHAR}))
      EXPECT_TRUE(SHORT1FROMMP(l.mp1) & KC_KEYUP) << "a key the tracker should have taken";
  }
}

// WM_QUIT in the tracking loop: the hook sees it once; the loop ends and the
// message reaches the outer loop.
int g_quitsSeen = 0;
BOOL CountsQuits(HAB, PQMSG q, ULONG) {
  g_quitsSeen += q->msg == WM_QUIT;
  return FALSE;
}

TEST_F(Track, QuitEndsTheTrackingLoopAndReachesTheOuterLoop) {
  g_quitsSeen = 0;
  ASSERT_TRUE(WinSetHook(hab, HMQ_CURRENT, HK_MSGFILTER, reinterpret_cast<PFN>(CountsQuits), 0));
  POINTL p = OnTitle();
  screen->MouseMove(p.x, p.y);
  screen->ButtonDown(1);
  screen->MouseMove(p.x + 20, p.y);
  WinPostMsg(0, WM_QUIT, MPFROMLONG(5), nullptr);
  screen->MouseMove(p.x + 60, p.y);  // after the quit: not the tracker's any more
  QMSG q;
  int n = 0;
  while (WinGetMsg(hab, &q, 0, 0, 0) && ++n < 1000) WinDispatchMsg(hab, &q);
  EXPECT_EQ(q.msg, WM_QUIT);
  EXPECT_EQ(LONGFROMMP(q.mp1), 5u);
  EXPECT_EQ(g_quitsSeen, 1);
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
  EXPECT_EQ(Rect(f).xLeft, 100) << "the tracker had not moved it yet, and does not after the quit";
  WinReleaseHook(hab, HMQ_CURRENT, HK_MSGFILTER, reinterpret_cast<PFN>(CountsQuits), 0);
}

}  // namespace
