// Mouse and keyboard routing from the headless screen.
#include "os2/dos/doscalls.h"
#include "os2/win/win_fixture.h"

#include <atomic>
#include <thread>

namespace {
using namespace wintest;

MRESULT Transparent(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_HITTEST) {
    LoggingProc(hwnd, msg, mp1, mp2);
    return MRFROMLONG(static_cast<ULONG>(HT_TRANSPARENT));
  }
  return LoggingProc(hwnd, msg, mp1, mp2);
}

MRESULT UsesKeyA(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CHAR && CHAR1FROMMP(mp2) == 'a') {
    Log().Add(hwnd, msg, mp1, mp2, 0);
    return MRFROMLONG(TRUE);
  }
  return LoggingProc(hwnd, msg, mp1, mp2);
}

class Input : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    screen = platform.headless();
    ASSERT_NE(screen, nullptr);
    back = Top("back", 0, 0, 400, 300);
    front = Top("front", 100, 100, 200, 100);
    button = Child(front, 1, 10, 10, 50, 20, front);
    Pump();
    Log().Clear();
  }
  std::vector<Logged> Mouse() {
    Pump();
    return Log().Only({WM_MOUSEMOVE, WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK, WM_BUTTON2DOWN, WM_BUTTON2UP});
  }
  os2::HeadlessScreen* screen = nullptr;
  HWND back = 0, front = 0, button = 0;
};

TEST_F(Input, MouseGoesToTheWindowUnderThePointerInItsCoordinates) {
  screen->Click(115, 115);
  auto log = Mouse();
  ASSERT_TRUE(Sequence(log, {{button, WM_MOUSEMOVE}, {button, WM_BUTTON1DOWN}, {button, WM_BUTTON1UP}}));
  EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMP(log[1].mp1)), 5);
  EXPECT_EQ(static_cast<SHORT>(SHORT2FROMMP(log[1].mp1)), 5);
  EXPECT_FALSE(Log().Only({WM_HITTEST}).empty());
  // The press activated the window's frame.
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), front);
  Log().Clear();
  screen->Click(50, 50);  // only the back window is there
  log = Mouse();
  ASSERT_TRUE(Sequence(log, {{back, WM_MOUSEMOVE}, {back, WM_BUTTON1DOWN}, {back, WM_BUTTON1UP}}));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), back);
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), back);
}

TEST_F(Input, CaptureTakesAllMouseInput) {
  ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, button));
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), button);
  screen->Click(5, 5, 2);  // over the back window, far from the button
  auto log = Mouse();
  ASSERT_TRUE(Sequence(log, {{button, WM_MOUSEMOVE}, {button, WM_BUTTON2DOWN}, {button, WM_BUTTON2UP}}));
  EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMP(log[0].mp1)), 5 - 110);  // negative: left of the button
  EXPECT_TRUE(Log().Only({WM_HITTEST}).empty());
  WinSetCapture(HWND_DESKTOP, NULLHANDLE);
  Log().Clear();
  screen->MouseMove(5, 5);
  EXPECT_TRUE(Sequence(Mouse(), {{back, WM_MOUSEMOVE}}));
}

TEST_F(Input, HitTestTransparentPassesToTheWindowBelowAndDisabledEatsClicks) {
  WinSubclassWindow(button, Transparent);
  screen->MouseMove(115, 115);
  EXPECT_TRUE(Sequence(Mouse(), {{front, WM_MOUSEMOVE}}));
  WinSubclassWindow(button, LoggingProc);
  WinEnableWindow(button, FALSE);
  Log().Clear();
  screen->Click(115, 115);
  EXPECT_TRUE(Sequence(Mouse(), {}));  // HT_ERROR from a disabled window: discarded
}

TEST_F(Input, DoubleClickBecomesDblClk) {
  screen->DoubleClick(20, 20);
  EXPECT_TRUE(Sequence(Mouse(), {{back, WM_MOUSEMOVE},
                                 {back, WM_BUTTON1DOWN},
                                 {back, WM_BUTTON1UP},
                                 {back, WM_BUTTON1DBLCLK},
                                 {back, WM_BUTTON1UP}}));
  Log().Clear();
  screen->Click(20, 20);
  screen->Click(20, 20);  // two separate clicks
  EXPECT_TRUE(Log().Only({WM_BUTTON1DBLCLK}).empty() && Mouse().size() == 6);
}

TEST_F(Input, KeysGoToTheFocusAndUpTheOwnerChain) {
  WinSetFocus(HWND_DESKTOP, button);
  Pump();
  Log().Clear();
  screen->Key(VK_F2, os2::kAlt);
  Pump();
  auto keys = Log().Only({WM_CHAR});
  // The button does not use it; its owner, the frame, gets it next (down and up).
  ASSERT_TRUE(Sequence(keys, {{button, WM_CHAR}, {front, WM_CHAR}, {button, WM_CHAR}, {front, WM_CHAR}}));
  USHORT fs = SHORT1FROMMP(keys[0].mp1);
  EXPECT_EQ(fs & (KC_VIRTUALKEY | KC_ALT | KC_KEYUP | KC_CHAR), KC_VIRTUALKEY | KC_ALT);
  EXPECT_EQ(SHORT2FROMMP(keys[0].mp2), VK_F2);
  EXPECT_TRUE(SHORT1FROMMP(keys[2].mp1) & KC_KEYUP);

  WinSubclassWindow(button, UsesKeyA);
  Log().Clear();
  screen->Type("aB");
  Pump();
  keys = Log().Only({WM_CHAR});
  // 'a' (down and up) is used by the button; 'B' (typed with Shift) goes on to the owner.
  ASSERT_TRUE(Sequence(keys, {{button, WM_CHAR},
                              {button, WM_CHAR},
                              {button, WM_CHAR},
                              {front, WM_CHAR},
                              {button, WM_CHAR},
                              {front, WM_CHAR}}));
  EXPECT_EQ(CHAR1FROMMP(keys[2].mp2), 'B');
  EXPECT_EQ(SHORT1FROMMP(keys[2].mp1) & (KC_CHAR | KC_SHIFT), KC_CHAR | KC_SHIFT);
}

// Takes the mouse on a press of button 1 and gives it back on the release, as a
// push button or a scroll bar does while it tracks.
MRESULT Tracker(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_BUTTON1DOWN) WinSetCapture(HWND_DESKTOP, hwnd);
  if (msg == WM_BUTTON1UP) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
  return LoggingProc(hwnd, msg, mp1, mp2);
}

TEST_F(Input, AFastDragStaysWithTheWindowThatTookTheMouse) {
  WinSubclassWindow(button, Tracker);
  // All of it arrives before the program reads any of it.
  screen->MouseMove(115, 115);
  screen->ButtonDown(1);
  screen->MouseMove(60, 40);  // over the back window
  screen->MouseMove(20, 250);
  screen->ButtonUp(1);
  auto log = Mouse();
  ASSERT_TRUE(Sequence(log, {{button, WM_MOUSEMOVE}, {button, WM_BUTTON1DOWN}, {button, WM_MOUSEMOVE}, {button, WM_BUTTON1UP}},
                       {{back, "back"}, {front, "front"}, {button, "button"}}));
  // One move for the run of motion after the press, at its last position.
  EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMP(log[2].mp1)), 20 - 110);
  EXPECT_EQ(static_cast<SHORT>(SHORT2FROMMP(log[2].mp1)), 250 - 110);
  EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMP(log[3].mp1)), 20 - 110);
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
  EXPECT_EQ(screen->Capture(), 0u);
}

// Moves the focus on to the next window on Tab, as a dialog does.
HWND g_next = 0;
MRESULT TabsOn(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CHAR && !(SHORT1FROMMP(mp1) & KC_KEYUP) && SHORT2FROMMP(mp2) == VK_TAB) {
    Log().Add(hwnd, msg, mp1, mp2, 0);
    WinSetFocus(HWND_DESKTOP, g_next);
    return MRFROMLONG(TRUE);
  }
  return LoggingProc(hwnd, msg, mp1, mp2);
}

MRESULT UsesKeys(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CHAR) {
    Log().Add(hwnd, msg, mp1, mp2, 0);
    return MRFROMLONG(TRUE);
  }
  return LoggingProc(hwnd, msg, mp1, mp2);
}

std::vector<QMSG> g_filtered;
BOOL RecordingFilter(HAB, PQMSG pqmsg, ULONG) {
  if (pqmsg->msg == WM_CHAR) g_filtered.push_back(*pqmsg);
  return FALSE;
}

TEST_F(Input, KeysTypedAheadFollowTheFocusTheKeysBeforeThemMoved) {
  HWND field = WinCreateWindow(front, kLogClass, "", WS_VISIBLE, 70, 10, 50, 20, front, HWND_TOP, 2, nullptr, nullptr);
  WinSubclassWindow(button, TabsOn);
  WinSubclassWindow(field, UsesKeys);
  g_next = field;
  WinSetFocus(HWND_DESKTOP, button);
  Pump();
  Log().Clear();
  screen->Key(VK_TAB);
  screen->Type("ab");
  // Read as a modal loop reads, through the message filter hook.
  g_filtered.clear();
  ASSERT_TRUE(WinSetHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(RecordingFilter), NULLHANDLE));
  QMSG q;
  while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE))
    if (!WinCallMsgFilter(hab, &q, MSGF_DIALOGBOX)) WinDispatchMsg(hab, &q);
  WinReleaseHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(RecordingFilter), NULLHANDLE);
  auto keys = Log().Only({WM_CHAR});
  ASSERT_TRUE(Sequence(keys, {{button, WM_CHAR}, {field, WM_CHAR}, {field, WM_CHAR}, {field, WM_CHAR}, {field, WM_CHAR},
                              {field, WM_CHAR}},
                       {{front, "front"}, {button, "button"}, {field, "field"}}));
  EXPECT_EQ(CHAR1FROMMP(keys[2].mp2), 'a');
  EXPECT_EQ(CHAR1FROMMP(keys[4].mp2), 'b');
  ASSERT_EQ(g_filtered.size(), 6u);
  EXPECT_EQ(g_filtered[2].hwnd, field) << "the hook sees the window the key goes to";
}

TEST_F(Input, KeysTypedAheadGoToAnotherThreadsWindowWhenTheFocusMovedThere) {
  std::atomic<HWND> other{0};
  std::atomic<bool> ended{false};
  std::thread t([&] {
    HAB h = WinInitialize(0);
    HMQ q = WinCreateMsgQueue(h, 0);
    HWND w = WinCreateWindow(HWND_DESKTOP, kLogFrameClass, "other", WS_VISIBLE, 500, 0, 100, 100, 0, HWND_TOP, 0,
                             nullptr, nullptr);
    WinSubclassWindow(w, UsesKeys);
    other = w;
    QMSG m;
    while (WinGetMsg(h, &m, 0, 0, 0)) WinDispatchMsg(h, &m);
    WinDestroyWindow(w);
    WinDestroyMsgQueue(q);
    WinTerminate(h);
    ended = true;
  });
  while (!other) std::this_thread::yield();
  WinSubclassWindow(button, TabsOn);
  g_next = other;
  WinSetFocus(HWND_DESKTOP, button);
  Pump();
  Log().Clear();
  screen->Key(VK_TAB);  // queued for this thread, whose window has the focus
  screen->Char('x');
  Pump();
  auto theirs = [&] {
    std::vector<Logged> out;
    for (const Logged& l : Log().Only({WM_CHAR}))
      if (l.hwnd == other) out.push_back(l);
    return out;
  };
  while (theirs().size() < 3) std::this_thread::yield();  // Tab up, x down, x up
  EXPECT_EQ(CHAR1FROMMP(theirs()[1].mp2), 'x');
  for (const Logged& l : Log().Only({WM_CHAR})) EXPECT_TRUE(l.hwnd == other || l.hwnd == button);
  WinPostMsg(other, WM_QUIT, nullptr, nullptr);
  while (!ended) Pump();  // its focus comes back here as its window goes
  t.join();
}

MRESULT PointerOwner(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CONTROLPOINTER) return MRFROMLONG(77);
  return LoggingProc(hwnd, msg, mp1, mp2);
}

TEST_F(Input, OwnerChoosesThePointerOfItsControl) {
  WinSubclassWindow(front, PointerOwner);
  screen->MouseMove(115, 115);
  Pump();
  EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), 77u);
  POINTL p;
  WinQueryPointerPos(HWND_DESKTOP, &p);
  EXPECT_EQ(p.x, 115);
}

TEST_F(Input, TonesAreRecordedAndTheScreenSizeIsASystemValue) {
  EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 1024);
  EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), 768);
  screen->SetSize(800, 600);
  EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 800);
  os2::ClockSetVirtual(true);
  EXPECT_EQ(DosBeep(400, 3000), NO_ERROR);
  EXPECT_EQ(DosBeep(300, 3000), NO_ERROR);
  os2::ClockReset();
  EXPECT_EQ(screen->Tones(), (std::vector<os2::Tone>{{400, 3000}, {300, 3000}}));
}

}  // namespace

namespace {

// The wheel scrolls the window under the pointer a line per notch, as the arrow
// of its scroll bar would; over a scroll bar, the scroll bar's owner scrolls.
TEST_F(Input, WheelScrollsTheWindowUnderThePointer) {
  CLASSINFO info;
  if (!WinQueryClassInfo(hab, WC_SCROLLBAR, &info)) {
    ASSERT_TRUE(WinRegisterClass(hab, WC_SCROLLBAR, LoggingProc, 0, 0));
  }
  HWND bar = WinCreateWindow(front, WC_SCROLLBAR, "", WS_VISIBLE, 180, 0, 20, 100, button, HWND_TOP, 7, nullptr, nullptr);
  ASSERT_NE(bar, NULLHANDLE);
  Pump();
  struct Case {
    LONG x, y;
    bool up;
    HWND to;
    USHORT id, code;
  } cases[] = {
      {115, 115, true, button, 0, SB_LINEUP},  {115, 115, false, button, 0, SB_LINEDOWN},
      {50, 50, false, back, 0, SB_LINEDOWN},   {285, 150, true, button, 7, SB_LINEUP},  // over the bar: its owner
  };
  for (const Case& c : cases) {
    Log().Clear();
    screen->MouseMove(c.x, c.y);
    screen->Wheel(c.up);
    Pump();
    auto got = Log().Only({WM_VSCROLL});
    ASSERT_EQ(got.size(), 1u) << c.x << "," << c.y;
    EXPECT_EQ(got[0].hwnd, c.to);
    EXPECT_EQ(SHORT1FROMMP(got[0].mp1), c.id);
    EXPECT_EQ(SHORT2FROMMP(got[0].mp2), c.code);
  }
  // A disabled window takes no wheel.
  WinEnableWindow(button, FALSE);
  Log().Clear();
  screen->MouseMove(115, 115);
  screen->Wheel(true);
  Pump();
  EXPECT_TRUE(Log().Only({WM_VSCROLL}).empty());
}

}  // namespace
