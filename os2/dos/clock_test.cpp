/*
 * Checks the platform clock through its public calls: setting and reading it, virtual and running
 * mode, readings taken while another thread moves it, and sleeps that are cut short. Tests that
 * need exact times switch to virtual mode first, so that nothing but a set or a sleep moves the
 * clock. The clock is shared by the whole process, so the fixture resets it after each test.
 */
#include "os2/dos/clock.h"
#include "os2/dos/clockwait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { os2::ClockReset(); }
};

TEST_F(ClockTest, SetTimeIsReadBackAsLocalDateTime) {
  os2::ClockSetVirtual(true);
  os2::ClockSet(1995, 10, 30, 15, 7, 42);
  DATETIME dt{};
  ASSERT_EQ(DosGetDateTime(&dt), NO_ERROR);
  EXPECT_EQ(dt.year, 1995);
  EXPECT_EQ(dt.month, 10);
  EXPECT_EQ(dt.day, 30);
  EXPECT_EQ(dt.hours, 15);
  EXPECT_EQ(dt.minutes, 7);
  EXPECT_EQ(dt.seconds, 42);
  EXPECT_EQ(dt.weekday, 1);  // a Monday
}

TEST_F(ClockTest, VirtualSleepMovesTheClockWithoutWaiting) {
  os2::ClockSetVirtual(true);
  os2::ClockSet(1999, 12, 31, 23, 59, 58);
  auto before = std::chrono::steady_clock::now();
  // Three seconds from 23:59:58 end at 00:00:01 on the next day, carrying through day, month and
  // year at once.
  os2::ClockSleep(3000);
  auto waited = std::chrono::steady_clock::now() - before;
  DATETIME dt{};
  DosGetDateTime(&dt);
  EXPECT_EQ(dt.year, 2000);
  EXPECT_EQ(dt.month, 1);
  EXPECT_EQ(dt.day, 1);
  EXPECT_EQ(dt.hours, 0);
  EXPECT_EQ(dt.minutes, 0);
  EXPECT_EQ(dt.seconds, 1);
  // A real sleep would have taken three seconds, so staying under two shows that none took place.
  EXPECT_LT(waited, std::chrono::seconds(2));
}

TEST_F(ClockTest, RunningClockStartsAtTheSetTime) {
  os2::ClockSet(2026, 12, 16, 10, 15, 0);
  DATETIME dt{};
  DosGetDateTime(&dt);
  EXPECT_EQ(dt.year, 2026);
  EXPECT_EQ(dt.month, 12);
  EXPECT_EQ(dt.day, 16);
  EXPECT_EQ(dt.hours, 10);
  // The clock runs on here, so a slow machine may already read 10:16; the seconds are not checked
  // for the same reason.
  EXPECT_LE(dt.minutes, 16);
}

TEST_F(ClockTest, NullArgumentIsRefused) { EXPECT_EQ(DosGetDateTime(nullptr), ERROR_INVALID_PARAMETER); }

// Two threads reading while the clock crosses midnight: every reading is one instant,
// never a day of one reading with the hour of another.
TEST_F(ClockTest, ReadingsOnTwoThreadsAreWhole) {
  os2::ClockSetVirtual(true);
  os2::ClockSet(2000, 12, 31, 23, 59, 59);
  std::atomic<bool> stop{false};
  std::thread mover([&] {
    for (int i = 0; i < 2000; ++i) {
      os2::ClockSet(2000, 12, 31, 23, 59, 59);
      // One second from 23:59:59 lands exactly on midnight, so each round crosses into the new
      // year and the next one goes back.
      os2::ClockSleep(1000);
    }
    stop = true;
  });
  int bad = 0;
  while (!stop) {
    DATETIME dt{};
    DosGetDateTime(&dt);
    // Only these two minutes can occur; a mixture of both dates counts as bad.
    bool old = dt.year == 2000 && dt.month == 12 && dt.day == 31 && dt.hours == 23 && dt.minutes == 59;
    bool fresh = dt.year == 2001 && dt.month == 1 && dt.day == 1 && dt.hours == 0 && dt.minutes == 0;
    if (!old && !fresh) ++bad;
  }
  mover.join();
  EXPECT_EQ(bad, 0);
}

}  // namespace

namespace {

// A cut ends a sleep of an hour: without it the test would hang, not pass.
TEST_F(ClockTest, CutEndsAWaitThatIsUnderway) {
  os2::ClockWait wait;
  std::atomic<bool> started{false};
  // Starts as true so that only a false returned by Sleep can satisfy the check.
  bool slept = true;
  std::thread sleeper([&] {
    started = true;
    slept = wait.Sleep(3600 * 1000);
  });
  while (!started) std::this_thread::yield();
  // The sleeper may not have reached its wait yet. The cut stays set, so the sleep ends either
  // way.
  wait.Cut(true);
  sleeper.join();
  EXPECT_FALSE(slept);
}

TEST_F(ClockTest, CutHoldsUntilTakenBack) {
  os2::ClockWait wait;
  wait.Cut(true);
  EXPECT_FALSE(wait.Sleep(3600 * 1000));  // ends at once
  wait.Cut(false);
  EXPECT_TRUE(wait.Sleep(1));
}

TEST_F(ClockTest, WaitOnAVirtualClockMovesIt) {
  os2::ClockSetVirtual(true);
  os2::ClockSet(2026, 5, 4, 10, 0, 0);
  os2::ClockWait wait;
  // An uncut sleep reports true in virtual mode too, though it returns without waiting.
  EXPECT_TRUE(wait.Sleep(3000));
  DATETIME dt{};
  DosGetDateTime(&dt);
  EXPECT_EQ(dt.seconds, 3);
}

}  // namespace
