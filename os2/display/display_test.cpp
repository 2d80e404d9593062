// Choosing the display, the answer without one, and the shutdown signals.
#include "os2/display/display.h"
#include "os2/display/x11.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace {

// Checks how the environment selects a display, what the caller is told when none opens, the
// shutdown signals, the lost flag, and the translation of X11 keys. Env sets or unsets a variable
// for one scope and puts the former state back in its destructor, so cases do not affect each
// other. The signal tests run RaiseAndCount in child processes and judge them by exit code or
// fatal signal.
class Env {
 public:
  Env(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~Env() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::string old_;
  // Tells a variable that was set but empty from one that was not set at all.
  bool had_ = false;
};

TEST(ChooseDisplay, FromTheEnvironment) {
  struct Case {
    // Null means unset. The rows with "" show that an empty variable counts the same as an unset
    // one.
    const char* os2Display;
    const char* display;
    const char* chosen;
  } cases[] = {
      {nullptr, nullptr, "headless"}, {nullptr, ":0", "x11"},     {"headless", ":0", "headless"},
      {"x11", nullptr, "x11"},        {"", ":1", "x11"},          {nullptr, "", "headless"},
  };
  for (const Case& c : cases) {
    Env a("OS2_DISPLAY", c.os2Display), b("DISPLAY", c.display);
    EXPECT_EQ(os2::DisplayNameFromEnvironment(), c.chosen)
        << (c.os2Display ? c.os2Display : "-") << " " << (c.display ? c.display : "-");
  }
}

TEST(ChooseDisplay, UnopenableDisplaysSayWhy) {
  std::string error;
  EXPECT_EQ(os2::CreateDisplay("vga", &error), nullptr);
  EXPECT_NE(error.find("unknown display \"vga\""), std::string::npos) << error;
  {
    Env d("DISPLAY", ":9999");
    EXPECT_EQ(os2::CreateDisplay("x11", &error), nullptr);
    EXPECT_EQ(error, "cannot open display \":9999\"");
  }
  {
    Env d("DISPLAY", nullptr);
    EXPECT_EQ(os2::CreateDisplay("x11", &error), nullptr);
    EXPECT_EQ(error, "cannot open display (DISPLAY is not set)");
  }
  // Must be set before CreateDisplay, which reads the size while it makes the screen.
  Env size("OS2_SCREEN_SIZE", "640x480");
  auto headless = os2::CreateDisplay("headless", &error);
  ASSERT_NE(headless, nullptr);
  EXPECT_EQ(headless->Width(), 640);
  EXPECT_EQ(headless->Height(), 480);
}

// Each case runs in a process of its own: the handlers are the process's.
void RaiseAndCount(std::initializer_list<int> signals) {
  std::atomic<int> calls{0};
  std::atomic<bool> onOtherThread{false};
  auto main = std::this_thread::get_id();
  os2::WatchShutdownSignals([&] {
    // Stored before calls goes up, so the main thread sees it once its wait ends.
    onOtherThread = std::this_thread::get_id() != main;
    ++calls;
  });
  for (int sig : signals) {
    int before = calls;
    raise(sig);
    // The deadline turns a handler that is never called into an exit code instead of a hang.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (calls == before && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The exit code names the signal that was not answered by exactly one call: 11 for SIGHUP, 25
    // for SIGTERM.
    if (calls != before + 1) std::_Exit(10 + sig);
  }
  // _Exit runs no destructors or exit handlers, and this function never returns, so the locals the
  // handler refers to stay alive for the signal thread. Code 2 means the handler ran on the
  // raising thread.
  std::_Exit(onOtherThread ? 0 : 2);
}

TEST(ShutdownSignals, EachSignalCallsTheHandlerOnItsOwnThread) {
  // This style starts the test program afresh for the child, so the signal count begins at zero
  // and no signal thread exists yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RaiseAndCount({SIGHUP, SIGINT}), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(RaiseAndCount({SIGTERM, SIGTERM}), ::testing::ExitedWithCode(0), "");
}

TEST(ShutdownSignals, TheThirdSignalEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The first two signals must each be answered before the next is raised. The third kills the
  // child inside raise, so no exit code of RaiseAndCount is reached.
  EXPECT_EXIT(RaiseAndCount({SIGTERM, SIGHUP, SIGTERM}), ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EXIT(RaiseAndCount({SIGINT, SIGINT, SIGINT}), ::testing::KilledBySignal(SIGINT), "");
}

TEST(DisplayLost, IsAProcessWideState) {
  EXPECT_FALSE(os2::DisplayLost());
  os2::SetDisplayLost(true);
  EXPECT_TRUE(os2::DisplayLost());
  // The flag is shared by the whole process, so it is put back for tests that run later.
  os2::SetDisplayLost(false);
}

// Shift turns Tab into another virtual key without a character. Both Enter keys give '\r' but
// differ in virtual key. Letters and F13 yield zero for both values.
TEST(X11Keys, KeySymbolsToVirtualKeys) {
  struct Case {
    unsigned long keysym;
    bool shift;
    USHORT vkey;
    ULONG ch;
  } cases[] = {
      {XK_F1, false, 0x20, 0},        {XK_F2, false, 0x21, 0},         {XK_F12, false, 0x2B, 0},
      {XK_Tab, false, 0x06, '\t'},    {XK_Tab, true, 0x07, 0},         {XK_ISO_Left_Tab, true, 0x07, 0},
      {XK_Return, false, 0x08, '\r'}, {XK_KP_Enter, false, 0x1E, '\r'}, {XK_Escape, false, 0x0F, 0},
      {XK_space, false, 0x10, ' '},   {XK_Delete, false, 0x1B, 0},     {XK_BackSpace, false, 0x05, '\b'},
      {XK_Home, false, 0x14, 0},      {XK_End, false, 0x13, 0},        {XK_Prior, false, 0x11, 0},
      {XK_Next, false, 0x12, 0},      {XK_Left, false, 0x15, 0},       {XK_Up, false, 0x16, 0},
      {XK_Right, false, 0x17, 0},     {XK_Down, false, 0x18, 0},       {XK_KP_Left, false, 0x15, 0},
      {XK_Shift_L, false, 0x09, 0},   {XK_Control_R, false, 0x0A, 0},  {XK_Alt_L, false, 0x0B, 0},
      {XK_a, false, 0, 0},            {XK_eacute, false, 0, 0},        {XK_F13, false, 0, 0},
  };
  for (const Case& c : cases) {
    os2::KeyMeaning m = os2::TranslateKeysym(c.keysym, c.shift);
    EXPECT_EQ(m.vkey, c.vkey) << std::hex << c.keysym;
    EXPECT_EQ(m.ch, c.ch) << std::hex << c.keysym;
  }
}

TEST(X11Keys, CharactersAsWmCharCarriesThem) {
  EXPECT_EQ(os2::KeysymText(XK_a), "a");
  EXPECT_EQ(os2::KeysymText(XK_eacute), "\xC3\xA9");
  // A Unicode key symbol is 0x01000000 plus the code point, here U+20AC.
  EXPECT_EQ(os2::KeysymText(0x10020AC), "\xE2\x82\xAC");  // the euro sign as a Unicode key symbol
  EXPECT_EQ(os2::KeysymText(XK_F1), "");
  // The first byte goes lowest: 0xC3 + (0xA9 << 8) = 0xA9C3.
  EXPECT_EQ(os2::PackUtf8("\xC3\xA9", 2), 0xA9C3u);
  EXPECT_EQ(os2::PackUtf8("a", 1), 0x61u);
  // Four bytes, the longest UTF-8 sequence, fill all 32 bits.
  EXPECT_EQ(os2::PackUtf8("\xF0\x9F\x98\x80", 4), 0x80989FF0u);
}

}  // namespace
