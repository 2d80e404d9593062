// The switch list: Window List entries of this process (on the headless screen
// there are no other programs), read the way the programs read it.
#include "os2/shell/shell.h"
#include "os2/win/platform.h"
#include "os2/win/pmwin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The list is process-wide and outlives each test, so the fixture records the handles it adds and
// removes them again. An entry without a window would otherwise show up in the next test, since
// only dead windows are pruned.
class SwitchList : public ::testing::Test {
 protected:
  void SetUp() override {
    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, "Plain", WinDefWindowProc, 0, 0);
  }
  void TearDown() override {
    // Some handles may be gone by now, removed by the test or pruned with their window; the error
    // result is ignored.
    for (HSWITCH h : added) WinRemoveSwitchEntry(h);
    WinDestroyMsgQueue(hmq);
  }
  HWND Window() {
    return WinCreateWindow(HWND_DESKTOP, "Plain", "", WS_VISIBLE, 0, 0, 50, 50, 0, HWND_TOP, 0, nullptr, nullptr);
  }
  HSWITCH Add(HWND hwnd, const std::string& title) {
    SWCNTRL c{};
    c.hwnd = hwnd;
    c.idProcess = static_cast<PID>(getpid());
    c.uchVisibility = SWL_VISIBLE;
    c.fbJump = SWL_JUMPABLE;
    // c starts zeroed and the last byte is not written, so even a long title ends in a zero.
    std::strncpy(c.szSwtitle, title.c_str(), sizeof c.szSwtitle - 1);
    HSWITCH h = WinAddSwitchEntry(&c);
    added.push_back(h);
    return h;
  }
  // Reads the list as the task-list association does: count, then n * 100 + 4 bytes.
  std::vector<std::string> Titles() {
    ULONG n = WinQuerySwitchList(hab, nullptr, 0);
    // 100 is the size of an SWENTRY and 4 that of the count before them, so exactly n entries fit.
    std::vector<unsigned char> buf(n * 100 + 4);
    ULONG got = WinQuerySwitchList(hab, reinterpret_cast<PSWBLOCK>(buf.data()), static_cast<ULONG>(buf.size()));
    auto* block = reinterpret_cast<PSWBLOCK>(buf.data());
    EXPECT_EQ(got, n);
    EXPECT_EQ(block->cswentry, n);
    std::vector<std::string> out;
    for (ULONG i = 0; i < got; ++i) out.push_back(block->aswentry[i].swctl.szSwtitle);
    return out;
  }

  os2::Platform platform;
  HAB hab = 0;
  HMQ hmq = 0;
  std::vector<HSWITCH> added;
};

TEST_F(SwitchList, EntriesInOrderWithTheirWindowsShownAsListed) {
  HWND a = Window(), b = Window();
  Add(a, "Velluno/2");
  HSWITCH hb = Add(b, "Velluno/2 Installation");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Velluno/2", "Velluno/2 Installation"}));
  EXPECT_TRUE(platform.headless()->TopLevelOf(a)->listed);
  EXPECT_EQ(platform.headless()->TopLevelOf(b)->title, "Velluno/2 Installation");
  // pid 0 matches no entry here; the window alone finds it.
  EXPECT_EQ(WinQuerySwitchHandle(b, 0), hb);
  SWCNTRL c{};
  ASSERT_EQ(WinQuerySwitchEntry(hb, &c), 0u);
  EXPECT_EQ(c.hwnd, b);
  std::strcpy(c.szSwtitle, "Renamed");
  EXPECT_EQ(WinChangeSwitchEntry(hb, &c), 0u);
  EXPECT_EQ(platform.headless()->TopLevelOf(b)->title, "Renamed");
  EXPECT_EQ(WinRemoveSwitchEntry(hb), 0u);
  // The handle is no longer in the list, so a second removal reports an error.
  EXPECT_NE(WinRemoveSwitchEntry(hb), 0u);
  EXPECT_FALSE(platform.headless()->TopLevelOf(b)->listed);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Velluno/2"}));
}

TEST_F(SwitchList, DestroyedWindowsLeaveTheList) {
  HWND a = Window();
  Add(a, "gone soon");
  // With hwnd 0 there is no window to check, so this entry survives the destruction below.
  Add(0, "no window");
  EXPECT_EQ(Titles().size(), 2u);
  WinDestroyWindow(a);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"no window"}));
}

TEST_F(SwitchList, SmallBuffersGetWhatFits) {
  for (int i = 0; i < 3; ++i) Add(Window(), "w" + std::to_string(i));
  // 303 bytes: the count, two whole entries and 99 bytes of a third, which must not be started.
  std::vector<unsigned char> buf(2 * 100 + 4 + 99);
  auto* block = reinterpret_cast<PSWBLOCK>(buf.data());
  EXPECT_EQ(WinQuerySwitchList(hab, block, static_cast<ULONG>(buf.size())), 2u);
  EXPECT_EQ(block->cswentry, 2u);
  EXPECT_EQ(WinQuerySwitchList(hab, block, 3), 3u) << "too small even for the count: the count";
  // Exactly the count fits: zero entries are stored and zero is returned, not the total.
  EXPECT_EQ(WinQuerySwitchList(hab, block, 4), 0u);
  EXPECT_EQ(block->cswentry, 0u);
}

TEST_F(SwitchList, ReadableFromAnotherThread) {
  Add(Window(), "from the UI thread");
  std::vector<std::string> seen;
  // join() comes before the check, so seen is read only after the thread has finished with it.
  std::thread([&] {
    ULONG n = WinQuerySwitchList(0, nullptr, 0);
    std::vector<unsigned char> buf(n * 100 + 4);
    auto* block = reinterpret_cast<PSWBLOCK>(buf.data());
    for (ULONG i = 0, got = WinQuerySwitchList(0, block, static_cast<ULONG>(buf.size())); i < got; ++i)
      seen.push_back(block->aswentry[i].swctl.szSwtitle);
  }).join();
  EXPECT_EQ(seen, (std::vector<std::string>{"from the UI thread"}));
}

TEST_F(SwitchList, TitlesAreNeverCutInsideACharacterAndAlwaysEnd) {
  SWCNTRL c{};
  c.hwnd = Window();
  // 32 two-byte letters fill all 64 bytes. The copy may keep 63, but byte 63 is the second half of
  // the last letter, so it backs up to 62.
  for (size_t i = 0; i + 1 < sizeof c.szSwtitle; i += 2) std::memcpy(c.szSwtitle + i, "\xC3\xA9", 2);  // no zero at all
  // Add() would write a zero-ended title, so the entry is made directly and its handle recorded by
  // hand.
  added.push_back(WinAddSwitchEntry(&c));
  std::vector<std::string> t = Titles();
  ASSERT_EQ(t.size(), 1u);
  std::string expected;
  for (int i = 0; i < 31; ++i) expected += "\xC3\xA9";  // 62 bytes: the 32nd letter would not end in the field
  EXPECT_EQ(t[0], expected);
}

}  // namespace
