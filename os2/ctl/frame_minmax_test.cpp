// Minimizing, maximizing and restoring a frame, and the system commands: one
// WM_MINMAXFRAME per change of state whoever causes it, also for a frame
// minimized before it is first shown.
#include "os2/ctl/frame_fixture.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace {
using namespace frametest;

// A window procedure is a plain function with no test object to write to, so the flags go into a
// global. It outlives each test, hence the clear() before use.
std::vector<ULONG> g_minMaxFlags;
// Copies the flags while the message is being handled, as mp1 points at the sender's SWP. Every
// message still goes on to LoggingProc, so checks on the log keep working.
MRESULT RecordsFlags(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_MINMAXFRAME) g_minMaxFlags.push_back(static_cast<SWP*>(mp1)->fl);
  return LoggingProc(hwnd, msg, mp1, mp2);
}

class MinMax : public FrameTest {
 protected:
  size_t MinMaxFrames() { return Got({WM_MINMAXFRAME}).size(); }
  // Plays the desktop's side: the event arrives as if the user had changed the window there,
  // without a call through the Win functions.
  void Desktop(os2::InputEvent::Kind kind, HWND h) {
    os2::InputEvent e;
    e.kind = kind;
    e.window = h;
    screen->WindowManager(e);
  }
  bool Minimized(HWND f) { return WinQueryWindowULong(f, QWL_STYLE) & WS_MINIMIZED; }
  bool Maximized(HWND f) { return WinQueryWindowULong(f, QWL_STYLE) & WS_MAXIMIZED; }
};

TEST_F(MinMax, OneMinMaxFrameForEachChangeOfState) {
  HWND f = Frame(FCF_TITLEBAR | FCF_MINBUTTON | FCF_MAXBUTTON | FCF_SIZEBORDER, 100, 100, 300, 200);
  g_minMaxFlags.clear();
  // The client is subclassed, not the frame, so the recorded flags are those of the notice passed
  // on.
  WinSubclassWindow(client, RecordsFlags);
  Log().Clear();
  // The frame passes the notice to its client, before the change happens.
  WinSetWindowPos(f, 0, 0, 0, 0, 0, SWP_MINIMIZE);
  EXPECT_TRUE(Sequence(Got({WM_MINMAXFRAME, WM_WINDOWPOSCHANGED}),
                       {{f, WM_MINMAXFRAME}, {client, WM_MINMAXFRAME}, {f, WM_WINDOWPOSCHANGED}},
                       {{f, "frame"}, {client, "client"}}));
  // at() throws when no notice came, where [] would read past the end.
  EXPECT_TRUE(g_minMaxFlags.at(0) & SWP_MINIMIZE) << "the notice carries the coming position";
  Log().Clear();

  // The steps form one chain: each starts in the state the step before it left, so the expected
  // values depend on their order. Restoring after "minimize command while maximized", for example,
  // must give a normal window, not a maximized one.
  struct Step {
    const char* what;
    std::function<void()> act;
    size_t notices;  // WM_MINMAXFRAME sent to the client
    bool minimized, maximized;
  } steps[] = {
      {"minimized again", [&] { WinSetWindowPos(f, 0, 0, 0, 0, 0, SWP_MINIMIZE); }, 0, true, false},
      {"the desktop reports the iconify it was asked for", [&] { Desktop(os2::InputEvent::kWindowMinimized, f); }, 0,
       true, false},
      {"restored by the desktop", [&] { Desktop(os2::InputEvent::kWindowRestored, f); }, 1, false, false},
      {"restored again", [&] { WinSetWindowPos(f, 0, 0, 0, 0, 0, SWP_RESTORE); }, 0, false, false},
      {"maximize command", [&] { WinSendMsg(f, WM_SYSCOMMAND, MPFROMSHORT(SC_MAXIMIZE), nullptr); }, 1, false, true},
      {"minimize command while maximized", [&] { WinSendMsg(f, WM_SYSCOMMAND, MPFROMSHORT(SC_MINIMIZE), nullptr); }, 1,
       true, false},
      {"restore command", [&] { WinSendMsg(f, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), nullptr); }, 1, false, false},
      {"moving and sizing", [&] { WinSetWindowPos(f, 0, 5, 5, 250, 150, SWP_MOVE | SWP_SIZE); }, 0, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Log().Clear();
    s.act();
    Pump();
    size_t toClient = 0;
    // One change logs the notice twice, at the frame and at the client. Counting the client's
    // entries makes that 1.
    for (const Logged& l : Got({WM_MINMAXFRAME})) toClient += l.hwnd == client;
    EXPECT_EQ(toClient, s.notices);
    EXPECT_EQ(Minimized(f), s.minimized);
    EXPECT_EQ(Maximized(f), s.maximized);
  }
  // Restoring brought back the size it had before it was maximized.
  WinSetWindowPos(f, 0, 10, 20, 300, 200, SWP_MOVE | SWP_SIZE);
  // The position is set just before maximizing, so the restore must give back exactly this one:
  // left edge 10, right edge 10 + 300 = 310.
  WinSendMsg(f, WM_SYSCOMMAND, MPFROMSHORT(SC_MAXIMIZE), nullptr);
  EXPECT_EQ(Rect(f).xRight, Sys(SV_CXSCREEN));
  WinSendMsg(f, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), nullptr);
  RECTL r = Rect(f);
  EXPECT_EQ(r.xLeft, 10);
  EXPECT_EQ(r.yBottom, 20);
  EXPECT_EQ(r.xRight, 310);
  // And the client fills the restored frame again.
  RECTL c{0, 0, 300, 200};
  WinCalcFrameRect(f, &c, TRUE);
  RECTL cr = Rect(client);
  EXPECT_EQ(cr.xRight - cr.xLeft, c.xRight - c.xLeft);
  EXPECT_EQ(cr.yTop - cr.yBottom, c.yTop - c.yBottom);
}

// As the main panel starts minimized: loaded hidden, minimized, then shown and activated.
TEST_F(MinMax, MinimizedBeforeItIsFirstShownStaysMinimized) {
  HWND f = Frame(FCF_TITLEBAR | FCF_MINBUTTON, 100, 100, 300, 200, "Panel", 0);
  Log().Clear();
  SWP swp;
  WinQueryWindowPos(f, &swp);
  // The size and position go in together with SWP_MINIMIZE. They must survive as the place to
  // restore to, which the end of the test checks.
  WinSetWindowPos(f, 0, swp.x, swp.y, swp.cx, swp.cy, SWP_MINIMIZE | SWP_MOVE | SWP_SIZE);
  EXPECT_TRUE(Minimized(f));
  EXPECT_FALSE(WinIsWindowVisible(f));
  WinShowWindow(f, TRUE);
  WinSetActiveWindow(HWND_DESKTOP, f);
  // Showing and activating carry no SWP_RESTORE, so they must leave the minimized state alone.
  WinSetWindowPos(f, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
  Pump();
  EXPECT_TRUE(Minimized(f));
  auto st = screen->TopLevelOf(f);
  ASSERT_TRUE(st.has_value());
  EXPECT_TRUE(st->visible);
  EXPECT_TRUE(st->minimized) << "the desktop shows it as an icon";
  // The log is not cleared again in this test, so the count adds up: 1 for minimizing, 2 once the
  // desktop has restored the frame.
  auto toClient = [&] {
    size_t n = 0;
    for (const Logged& l : Got({WM_MINMAXFRAME})) n += l.hwnd == client;
    return n;
  };
  EXPECT_EQ(toClient(), 1u);
  EXPECT_TRUE(Sequence(Got({WM_MINMAXFRAME, WM_SHOW, WM_ACTIVATE}),
                       {{f, WM_MINMAXFRAME}, {client, WM_MINMAXFRAME}, {f, WM_SHOW}, {f, WM_ACTIVATE}, {client, WM_ACTIVATE}},
                       {{f, "frame"}, {client, "client"}}));
  Desktop(os2::InputEvent::kWindowRestored, f);
  Pump();
  EXPECT_FALSE(Minimized(f));
  EXPECT_EQ(toClient(), 2u);
  RECTL r = Rect(f);
  EXPECT_EQ(r.xLeft, 100);
  EXPECT_EQ(r.xRight - r.xLeft, 300);
}

// The desktop's iconify comes from another thread than the frame's: the notice
// still comes once, on the frame's thread.
std::mutex g_threadsMu;
// Guarded by g_threadsMu, since a notice on the wrong thread would be written from the worker.
std::vector<std::thread::id> g_minMaxThreads;
MRESULT RecordsThread(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_MINMAXFRAME) {
    // The lock ends with this block, before LoggingProc runs, so it is not held during further
    // message handling.
    std::lock_guard<std::mutex> g(g_threadsMu);
    g_minMaxThreads.push_back(std::this_thread::get_id());
  }
  return LoggingProc(hwnd, msg, mp1, mp2);
}

TEST_F(MinMax, ChangedFromAnotherThread) {
  HWND f = Frame(FCF_TITLEBAR | FCF_MINBUTTON, 100, 100, 300, 200);
  g_minMaxThreads.clear();
  WinSubclassWindow(client, RecordsThread);
  Log().Clear();
  std::atomic<bool> done{false};
  // The worker's changes are to be handled on this thread, which therefore has to keep taking
  // messages. Joining before the loop could leave the worker waiting for good.
  std::thread worker([&] {
    WinSetWindowPos(f, 0, 0, 0, 0, 0, SWP_MINIMIZE);
    WinSetWindowPos(f, 0, 0, 0, 0, 0, SWP_RESTORE);
    // Must be set before the post: otherwise the loop could take WM_NULL, still see false and wait
    // in WinGetMsg with nothing left to wake it.
    done = true;
    WinPostMsg(f, WM_NULL, nullptr, nullptr);  // wakes the loop below
  });
  QMSG q;
  while (!done && WinGetMsg(hab, &q, 0, 0, 0)) WinDispatchMsg(hab, &q);
  worker.join();
  Pump();
  size_t n = 0;
  for (const Logged& l : Got({WM_MINMAXFRAME})) n += l.hwnd == client;
  EXPECT_EQ(n, 2u);
  std::lock_guard<std::mutex> g(g_threadsMu);
  // Without this check an empty list would pass the loop below, which would then compare nothing.
  ASSERT_EQ(g_minMaxThreads.size(), 2u);
  for (auto id : g_minMaxThreads) EXPECT_EQ(id, std::this_thread::get_id()) << "not on the frame's thread";
  EXPECT_FALSE(Minimized(f));
}

TEST_F(MinMax, SystemCommands) {
  HWND f = Frame(FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER, 100, 100, 300, 200);
  // The next Frame() call replaces client, so this frame's own is kept here.
  HWND fClient = client;
  HWND other = Frame(FCF_TITLEBAR, 500, 100, 200, 100);
  WinSetActiveWindow(HWND_DESKTOP, f);
  Log().Clear();

  // Close: WM_CLOSE to the client (posted, as the command's own message was).
  WinSendMsg(f, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  // Nothing is logged yet because the message is still in the queue. The peek below takes it out
  // without dispatching it, so the close is not carried out and the test can go on.
  EXPECT_TRUE(Got({WM_CLOSE}).empty());
  QMSG q;
  ASSERT_TRUE(WinPeekMsg(hab, &q, 0, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  EXPECT_EQ(q.hwnd, fClient);
  // Hide: hidden, and the next window becomes active.
  WinSendMsg(f, WM_SYSCOMMAND, MPFROMSHORT(SC_HIDE), nullptr);
  EXPECT_FALSE(WinIsWindowVisible(f));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), other);
  WinShowWindow(f, TRUE);
  // Minimize hands activation on too.
  WinSetActiveWindow(HWND_DESKTOP, f);
  WinSendMsg(f, WM_SYSCOMMAND, MPFROMSHORT(SC_MINIMIZE), nullptr);
  EXPECT_TRUE(Minimized(f));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), other);
  // Restore from the icon: active again.
  WinSendMsg(f, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), nullptr);
  EXPECT_FALSE(Minimized(f));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), f);
  // Unknown commands change nothing.
  RECTL before = Rect(f);
  WinSendMsg(f, WM_SYSCOMMAND, MPFROMSHORT(0x7777), nullptr);
  EXPECT_EQ(Rect(f).xRight, before.xRight);
  EXPECT_TRUE(WinIsWindowVisible(f));
}

TEST_F(MinMax, CloseWithoutAClientEndsTheLoop) {
  FRAMECDATA fcd{sizeof(FRAMECDATA), FCF_TITLEBAR | FCF_SYSMENU, 0, 0};
  HWND f = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "", WS_VISIBLE, 0, 0, 100, 100, 0, HWND_TOP, 1, &fcd, nullptr);
  WinPostMsg(f, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), nullptr);
  QMSG q;
  // Stops the loop at the 100th message if WM_QUIT does not come; q then holds some other message
  // and the check below fails.
  int n = 0;
  while (WinGetMsg(hab, &q, 0, 0, 0) && ++n < 100) WinDispatchMsg(hab, &q);
  EXPECT_EQ(q.msg, WM_QUIT);
  auto closes = Got({WM_CLOSE});
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].hwnd, f);
}

// The buttons send their commands to the frame when clicked.
TEST_F(MinMax, ButtonsSendTheirCommands) {
  HWND f = Frame(FCF_TITLEBAR | FCF_MINBUTTON | FCF_MAXBUTTON, 100, 100, 300, 200);
  Pump();
  RECTL mm = Rect(Part(f, FID_MINMAX));
  const LONG bw = Sys(SV_CXMINMAXBUTTON);
  // Clicks the middle of button i, counted from the left. With bw = 20, button 1 is hit 1 * 20 +
  // 10 = 30 from the left edge of the pair. The added 100 is the frame's position, as mm is
  // relative to the frame. Returns 0 if no command came.
  auto click = [&](LONG i) {
    Log().Clear();
    screen->Click(100 + mm.xLeft + i * bw + bw / 2, 100 + (mm.yBottom + mm.yTop) / 2);
    Pump();
    auto cmds = Got({WM_SYSCOMMAND});
    return cmds.empty() ? USHORT(0) : SHORT1FROMMP(cmds[0].mp1);
  };
  EXPECT_EQ(click(1), SC_MAXIMIZE);
  EXPECT_TRUE(Maximized(f));
  // Maximized, the frame is at (0, 0) and its maximize button is the restore button.
  RECTL big = Rect(Part(f, FID_MINMAX));
  Log().Clear();
  // click() cannot be used here, as it adds the 100 of the unmaximized frame.
  screen->Click(big.xLeft + bw + bw / 2, (big.yBottom + big.yTop) / 2);
  Pump();
  auto cmds = Got({WM_SYSCOMMAND});
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(SHORT1FROMMP(cmds[0].mp1), SC_RESTORE);
  EXPECT_FALSE(Maximized(f));
  // The frame is back at (100, 100) after the restore, so the offsets in click() fit again.
  EXPECT_EQ(click(0), SC_MINIMIZE);
  EXPECT_TRUE(Minimized(f));
}

}  // namespace
