// Mouse and keyboard routing from the headless screen.
#include "os2/dos/doscalls.h"
#include "os2/win/win_fixture.h"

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
