// The clipboard on the headless screen: PM text (CR LF) in, desktop text (LF)
// on the display, one thread at a time.
#include "os2/win/win_fixture.h"

#include <atomic>
#include <thread>

namespace {
using namespace wintest;

class Clipboard : public WinTest {
 protected:
  std::string Query() {
    EXPECT_TRUE(WinOpenClipbrd(hab));
    uintptr_t p = WinQueryClipbrdData(hab, CF_TEXT);
    std::string s = p ? reinterpret_cast<const char*>(p) : "(none)";
    EXPECT_TRUE(WinCloseClipbrd(hab));
    return s;
  }
  void Set(const char* text) {
    ASSERT_TRUE(WinOpenClipbrd(hab));
    EXPECT_TRUE(WinEmptyClipbrd(hab));
    EXPECT_TRUE(WinSetClipbrdData(hab, reinterpret_cast<uintptr_t>(text), CF_TEXT, CFI_POINTER));
    EXPECT_TRUE(WinCloseClipbrd(hab));
  }
  std::string OnDisplay() {
    std::string t;
    return platform.display().QueryClipboardText(&t) ? t : "(none)";
  }
};

TEST_F(Clipboard, TextGoesToTheDisplayWithDesktopLineEnds) {
  Set("one\r\ntwo\r\n\xC3\xA9");
  EXPECT_EQ(OnDisplay(), "one\ntwo\n\xC3\xA9");
  EXPECT_EQ(Query(), "one\r\ntwo\r\n\xC3\xA9");
  platform.display().SetClipboardText("a\nb\r\nc");  // another program's text
  EXPECT_EQ(Query(), "a\r\nb\r\nc");
  ASSERT_TRUE(WinOpenClipbrd(hab));
  EXPECT_TRUE(WinEmptyClipbrd(hab));
  EXPECT_EQ(WinQueryClipbrdData(hab, CF_TEXT), 0u);
  EXPECT_TRUE(WinCloseClipbrd(hab));
  EXPECT_EQ(OnDisplay(), "(none)");
  EXPECT_EQ(Query(), "(none)");
}

TEST_F(Clipboard, TheDisplayChangesOnlyWhenTheClipboardCloses) {
  Set("old");
  ASSERT_TRUE(WinOpenClipbrd(hab));
  WinEmptyClipbrd(hab);
  WinSetClipbrdData(hab, reinterpret_cast<uintptr_t>("new"), CF_TEXT, CFI_POINTER);
  EXPECT_EQ(OnDisplay(), "old");
  EXPECT_STREQ(reinterpret_cast<const char*>(WinQueryClipbrdData(hab, CF_TEXT)), "new");
  WinCloseClipbrd(hab);
  EXPECT_EQ(OnDisplay(), "new");
  ULONG info = 0;
  EXPECT_TRUE(WinQueryClipbrdFmtInfo(hab, CF_TEXT, &info));
  EXPECT_EQ(info, CFI_POINTER);
}

TEST_F(Clipboard, CallsNeedItOpenAndOnlyText) {
  EXPECT_FALSE(WinSetClipbrdData(hab, reinterpret_cast<uintptr_t>("x"), CF_TEXT, CFI_POINTER));
  EXPECT_EQ(WinQueryClipbrdData(hab, CF_TEXT), 0u);
  EXPECT_FALSE(WinEmptyClipbrd(hab));
  EXPECT_FALSE(WinCloseClipbrd(hab));
  ASSERT_TRUE(WinOpenClipbrd(hab));
  EXPECT_FALSE(WinSetClipbrdData(hab, reinterpret_cast<uintptr_t>("x"), 99, CFI_POINTER));
  EXPECT_TRUE(WinCloseClipbrd(hab));
}

TEST_F(Clipboard, AnotherThreadWaitsUntilItIsClosed) {
  ASSERT_TRUE(WinOpenClipbrd(hab));
  std::atomic<bool> opened{false};
  std::thread t([&] {
    HAB h = WinInitialize(0);
    WinOpenClipbrd(h);
    opened = true;
    WinCloseClipbrd(h);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(opened);
  WinCloseClipbrd(hab);
  t.join();
  EXPECT_TRUE(opened);
}

TEST_F(Clipboard, AlarmSoundsUnlessSwitchedOff) {
  os2::HeadlessScreen* screen = platform.headless();
  screen->ClearTones();
  EXPECT_TRUE(WinAlarm(HWND_DESKTOP, WA_ERROR));
  EXPECT_TRUE(WinAlarm(HWND_DESKTOP, WA_NOTE));
  EXPECT_FALSE(WinAlarm(HWND_DESKTOP, 7));
  WinSetSysValue(HWND_DESKTOP, SV_ALARM, FALSE);
  EXPECT_TRUE(WinAlarm(HWND_DESKTOP, WA_WARNING));
  EXPECT_EQ(screen->Tones(), (std::vector<os2::Tone>{{440, 200}, {1400, 50}}));
}

}  // namespace
