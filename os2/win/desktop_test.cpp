// What the desktop is told about top-level windows, and what its window
// manager's actions do to them (on the headless screen, which keeps both).
#include "os2/win/toplevel.h"
#include "os2/win/win_fixture.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
using namespace wintest;

class Desktop : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    screen = platform.headless();
    ASSERT_NE(screen, nullptr);
  }
  os2::TopLevelState State(HWND h) {
    auto st = screen->TopLevelOf(h);
    EXPECT_TRUE(st.has_value()) << std::hex << h;
    return st.value_or(os2::TopLevelState{});
  }
  void Act(os2::InputEvent::Kind kind, HWND h, LONG x = 0, LONG y = 0, LONG cx = 0, LONG cy = 0) {
    os2::InputEvent e;
    e.kind = kind;
    e.window = h;
    e.x = x;
    e.y = y;
    e.cx = cx;
    e.cy = cy;
    screen->WindowManager(e);
  }
  // The window manager acts, and the window's thread reads its queue.
  void Done(os2::InputEvent::Kind kind, HWND h, LONG x = 0, LONG y = 0, LONG cx = 0, LONG cy = 0) {
    Act(kind, h, x, y, cx, cy);
    Pump();
  }
  os2::HeadlessScreen* screen = nullptr;
};

TEST_F(Desktop, TopLevelStateFollowsPositionVisibilityAndOwner) {
  HWND main = Top("main", 10, 20, 300, 200);
  HWND dlg = WinCreateWindow(HWND_DESKTOP, kLogFrameClass, "Dialog", 0, 50, 60, 100, 80, main, HWND_TOP, 0, nullptr, nullptr);
  HWND child = Child(main, 1, 0, 0, 10, 10);
  os2::TopLevelState m = State(main);
  EXPECT_EQ(m.x, 10);
  EXPECT_EQ(m.y, 20);
  EXPECT_EQ(m.cx, 300);
  EXPECT_EQ(m.cy, 200);
  EXPECT_TRUE(m.visible);
  EXPECT_EQ(m.title, "main");
  EXPECT_FALSE(screen->TopLevelOf(child).has_value()) << "children are not the desktop's business";
  EXPECT_FALSE(screen->TopLevelOf(dlg).has_value()) << "an invisible window is told about when it shows";

  WinSetWindowPos(dlg, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER);
  EXPECT_EQ(State(dlg).owner, main);
  EXPECT_EQ(screen->Order(), (std::vector<ULONG>{dlg, main}));
  WinSetOwner(dlg, child);  // owned by a child: the desktop sees its top-level window
  EXPECT_EQ(State(dlg).owner, main);
  os2::win::SetWindowModal(dlg, true);
  EXPECT_TRUE(State(dlg).modal);

  WinSetWindowPos(main, 0, 40, 50, 320, 210, SWP_MOVE | SWP_SIZE);
  m = State(main);
  EXPECT_EQ(m.x, 40);
  EXPECT_EQ(m.cy, 210);
  WinSetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
  EXPECT_EQ(screen->Order(), (std::vector<ULONG>{main, dlg}));
  WinSetWindowPos(main, 0, 0, 0, 0, 0, SWP_MINIMIZE);
  EXPECT_TRUE(State(main).minimized);
  WinShowWindow(dlg, FALSE);
  EXPECT_FALSE(State(dlg).visible);
  WinDestroyWindow(dlg);
  EXPECT_FALSE(screen->TopLevelOf(dlg).has_value());
}

TEST_F(Desktop, WindowListEntryGivesTitleAndPopupStyleIsPassedOn) {
  HWND main = Top("Frame text", 0, 0, 100, 100);
  os2::win::SetWindowListed(main, true, "Velluno/2");
  EXPECT_TRUE(State(main).listed);
  EXPECT_EQ(State(main).title, "Velluno/2");
  WinSetWindowText(main, "New text");
  EXPECT_EQ(State(main).title, "Velluno/2") << "the taskbar shows the entry's title";
  os2::win::SetWindowListed(main, false, "");
  EXPECT_EQ(State(main).title, "New text");
  HWND menu = Top("", 0, 0, 50, 50, WS_VISIBLE | WS_POPUP);
  EXPECT_TRUE(State(menu).popup);
  EXPECT_FALSE(State(main).popup);
}

TEST_F(Desktop, ActivationAndCaptureAreReported) {
  HWND a = Top("a", 0, 0, 100, 100);
  HWND b = Top("b", 200, 0, 100, 100);
  HWND bChild = Child(b, 1, 0, 0, 10, 10);
  WinSetActiveWindow(HWND_DESKTOP, a);
  EXPECT_EQ(screen->Active(), a);
  WinSetFocus(HWND_DESKTOP, bChild);
  EXPECT_EQ(screen->Active(), b);
  WinSetCapture(HWND_DESKTOP, bChild);
  EXPECT_EQ(screen->Capture(), b) << "the grab is on the top-level window";
  WinSetCapture(HWND_DESKTOP, 0);
  EXPECT_EQ(screen->Capture(), 0u);
}

TEST_F(Desktop, WindowManagerMovesIconifiesAndActivates) {
  HWND a = Top("a", 0, 0, 100, 100);
  HWND b = Top("b", 200, 0, 100, 100);
  Pump();
  Log().Clear();
  Done(os2::InputEvent::kWindowMoved, a, 30, 40, 120, 110);
  SWP swp;
  WinQueryWindowPos(a, &swp);
  EXPECT_EQ(swp.x, 30);
  EXPECT_EQ(swp.y, 40);
  EXPECT_EQ(swp.cx, 120);
  EXPECT_EQ(swp.cy, 110);
  EXPECT_TRUE(Sequence(Log().Only({WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}),
                       {{a, WM_WINDOWPOSCHANGED}, {a, WM_SIZE}, {a, WM_MOVE}}));

  Done(os2::InputEvent::kWindowMinimized, b);
  EXPECT_TRUE(WinQueryWindowULong(b, QWL_STYLE) & WS_MINIMIZED);
  Done(os2::InputEvent::kWindowRestored, b);
  EXPECT_FALSE(WinQueryWindowULong(b, QWL_STYLE) & WS_MINIMIZED);
  WinQueryWindowPos(b, &swp);
  EXPECT_EQ(swp.x, 200);
  EXPECT_EQ(swp.cx, 100);

  Done(os2::InputEvent::kWindowActivated, b);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), b);
  Done(os2::InputEvent::kWindowDeactivated, a);  // not the active one: nothing happens
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), b);
  Done(os2::InputEvent::kWindowDeactivated, b);  // the focus went to another program
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), 0u);
}

TEST_F(Desktop, TheWindowManagerNeverWaitsForABusyThreadWhichCatchesUpWhenItReads) {
  std::mutex mu;
  std::condition_variable cv;
  bool busy = true;
  std::atomic<HWND> w{0};
  std::thread t([&] {
    HAB h = WinInitialize(0);
    HMQ q = WinCreateMsgQueue(h, 0);
    w = WinCreateWindow(HWND_DESKTOP, kLogFrameClass, "busy", WS_VISIBLE, 0, 0, 100, 100, 0, HWND_TOP, 0, nullptr,
                        nullptr);
    {
      std::unique_lock<std::mutex> lk(mu);  // busy with something that is not a platform call
      cv.wait(lk, [&] { return !busy; });
    }
    QMSG m;
    while (WinGetMsg(h, &m, 0, 0, 0)) WinDispatchMsg(h, &m);
    WinDestroyWindow(w);
    WinDestroyMsgQueue(q);
    WinTerminate(h);
  });
  while (!w) std::this_thread::yield();
  // The desktop moves and activates the window; neither waits for its thread.
  Act(os2::InputEvent::kWindowMoved, w, 30, 40, 120, 110);
  Act(os2::InputEvent::kWindowActivated, w);
  SWP swp;
  ASSERT_TRUE(WinQueryWindowPos(w, &swp));
  EXPECT_EQ(swp.x, 0) << "carried out by the window's thread, when it reads its queue";
  {
    std::lock_guard<std::mutex> g(mu);
    busy = false;
  }
  cv.notify_all();
  while (WinQueryActiveWindow(HWND_DESKTOP) != w) std::this_thread::yield();
  ASSERT_TRUE(WinQueryWindowPos(w, &swp));
  EXPECT_EQ(swp.x, 30) << "the move came before the activation";
  EXPECT_EQ(swp.cy, 110);
  WinPostMsg(w, WM_QUIT, nullptr, nullptr);
  t.join();
}

TEST_F(Desktop, ActivatingADisabledOwnerActivatesItsModalWindow) {
  HWND owner = Top("owner", 0, 0, 100, 100);
  HWND dlg = WinCreateWindow(HWND_DESKTOP, kLogFrameClass, "dlg", WS_VISIBLE, 10, 10, 50, 50, owner, HWND_TOP, 0,
                             nullptr, nullptr);
  WinEnableWindow(owner, FALSE);
  WinSetActiveWindow(HWND_DESKTOP, 0);
  Done(os2::InputEvent::kWindowActivated, owner);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), dlg);
}

TEST_F(Desktop, CloseActionIsScCloseOrWmQuitForAListedWindow) {
  HWND main = Top("main", 0, 0, 100, 100);
  HWND note = Top("note", 0, 0, 100, 100);
  os2::win::SetWindowListed(main, true, "main");
  Pump();
  Log().Clear();
  Act(os2::InputEvent::kWindowClose, note);
  QMSG q;
  ASSERT_TRUE(WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(q.hwnd, note);
  EXPECT_EQ(q.msg, WM_SYSCOMMAND);
  EXPECT_EQ(SHORT1FROMMP(q.mp1), SC_CLOSE);
  EXPECT_EQ(SHORT1FROMMP(q.mp2), CMDSRC_OTHER);
  Act(os2::InputEvent::kWindowQuit, main);
  EXPECT_FALSE(WinGetMsg(hab, &q, 0, 0, 0)) << "WM_QUIT ends the message loop";
  EXPECT_EQ(q.msg, WM_QUIT);
  EXPECT_EQ(q.hwnd, main);
  EXPECT_EQ(q.mp1, nullptr);
}

TEST_F(Desktop, LostDisplayIsAShutdownForQueuesThatDidNotOptOut) {
  HMQ optedOut = 0;
  std::atomic<bool> ready{false}, done{false}, quitThere{false};
  std::thread t([&] {
    HAB h = WinInitialize(0);
    optedOut = WinCreateMsgQueue(h, 0);
    WinCancelShutdown(optedOut, TRUE);
    ready = true;
    while (!done) std::this_thread::yield();
    QMSG m;
    quitThere = WinPeekMsg(h, &m, 0, WM_QUIT, WM_QUIT, PM_REMOVE);
    WinDestroyMsgQueue(optedOut);
  });
  while (!ready) std::this_thread::yield();
  screen->LoseDisplay();
  QMSG q;
  EXPECT_FALSE(WinGetMsg(hab, &q, 0, 0, 0));
  EXPECT_EQ(q.msg, WM_QUIT);
  EXPECT_EQ(q.hwnd, 0u);
  EXPECT_EQ(q.mp1, nullptr);
  done = true;
  t.join();
  EXPECT_FALSE(quitThere);
}

}  // namespace
