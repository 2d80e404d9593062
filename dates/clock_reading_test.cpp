#include "dates/clock_reading.h"

#include "os2/dos/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class ClockReadingTest : public ::testing::Test {
 protected:
  void SetUp() override { os2::ClockSetVirtual(true); }
  void TearDown() override { os2::ClockReset(); }
};

TEST_F(ClockReadingTest, ReadClockFillsEveryFieldAndStoresTheSameReading) {
  struct Case {
    int year, month, day, hour, minute;
    ClockReading expect;
  } cases[] = {
      {1995, 10, 30, 15, 7, {30, 10, 95, 1995, 15, 7}},
      {2000, 1, 1, 0, 0, {1, 1, 0, 2000, 0, 0}},
      {2049, 12, 31, 23, 59, {31, 12, 49, 2049, 23, 59}},
      {1950, 6, 15, 9, 5, {15, 6, 50, 1950, 9, 5}},
      // From 2050 on the full year is the clock's, not the one the two digits suggest.
      {2050, 1, 1, 0, 0, {1, 1, 50, 2050, 0, 0}},
      {2099, 12, 31, 23, 59, {31, 12, 99, 2099, 23, 59}},
      {2100, 3, 1, 12, 0, {1, 3, 0, 2100, 12, 0}},
      {1949, 7, 4, 8, 30, {4, 7, 49, 1949, 8, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    os2::ClockSet(c.year, c.month, c.day, c.hour, c.minute, 59);
    const ClockReading r = ReadClock();
    EXPECT_EQ(r, c.expect);
    EXPECT_EQ(LastClockReading(), c.expect);
  }
}

TEST_F(ClockReadingTest, TakingAReadingLeavesTheSharedOneAlone) {
  os2::ClockSet(1995, 10, 30, 15, 7);
  const ClockReading stored = ReadClock();
  os2::ClockSet(2001, 2, 3, 4, 5);
  const ClockReading taken = TakeClockReading();
  EXPECT_EQ(taken.year, 2001);
  EXPECT_EQ(taken.hour, 4);
  EXPECT_EQ(LastClockReading(), stored);
}

// One thread moves the clock back and forth across the turn of the year while two
// others read it: every reading, returned or shared, is one of the two instants,
// never the day of one with the month or year of the other.
TEST_F(ClockReadingTest, ReadingsOnTwoThreadsNeverMixFields) {
  const ClockReading before{31, 12, 99, 1999, 23, 59};
  const ClockReading after{1, 1, 0, 2000, 0, 0};
  std::atomic<bool> stop{false};
  std::atomic<int> mixed{0};
  // The readers may start before the mover's first step: the clock already shows one
  // of the two instants, and so does the shared reading.
  os2::ClockSet(2000, 1, 1, 0, 0);
  ReadClock();
  std::thread mover([&] {
    for (int i = 0; i < 20000; ++i) {
      if (i % 2)
        os2::ClockSet(1999, 12, 31, 23, 59);
      else
        os2::ClockSet(2000, 1, 1, 0, 0);
    }
    stop = true;
  });
  auto reader = [&] {
    while (!stop) {
      const ClockReading r = ReadClock();
      const ClockReading shared = LastClockReading();
      if (!(r == before || r == after)) ++mixed;
      if (!(shared == before || shared == after)) ++mixed;
    }
  };
  std::vector<std::thread> readers;
  readers.emplace_back(reader);
  readers.emplace_back(reader);
  mover.join();
  for (auto& t : readers) t.join();
  EXPECT_EQ(mixed.load(), 0);
}

}  // namespace
