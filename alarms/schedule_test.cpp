/*
 * Drives the alarm schedule through its slot-number functions: each test writes a note straight
 * into the global notes table, sets a virtual clock where the time matters, and checks the answer
 * or the next-repeat fields left behind. The fixture zeroes the table and makes the clock virtual
 * before a test and undoes both after it, so no test sees the machine's time or another test's
 * notes. The larger tests are tables of cases run over one slot, with a trace that identifies the
 * failing row.
 */
#include "alarms/schedule.h"

#include "dates/clock_reading.h"
#include "os2/dos/clock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Fields run from year down to minute, so a braced time reads {1995, 10, 30, 10, 15}. The expiry
// cases further down list their own date as month, day, year instead.
struct At {
  int year, month, day, hour, minute;
};

// Nothing is zero-padded: five past nine comes out as "9:5". That tells two times apart by
// equality but would not sort them.
std::string Str(const At& a) {
  return std::to_string(a.year) + "-" + std::to_string(a.month) + "-" + std::to_string(a.day) + " " +
         std::to_string(a.hour) + ":" + std::to_string(a.minute);
}

class ScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A zeroed record has nextDay 0, so every note starts a test with a repeat that counts as
    // never scheduled.
    std::memset(&notes, 0, sizeof notes);
    os2::ClockSetVirtual(true);
  }
  void TearDown() override {
    os2::ClockReset();
    std::memset(&notes, 0, sizeof notes);
  }
  static void SetClock(const At& a) { os2::ClockSet(a.year, a.month, a.day, a.hour, a.minute); }
  // Also switches the alarm on. The repeat unit, the interval and the next fields keep what they
  // held, so a test may call this and SetNext in either order.
  static void SetAlarm(NoteRecord& n, const At& a) {
    n.alarmOn = 1;
    n.alarmYear = static_cast<int16_t>(a.year);
    n.alarmMonth = static_cast<int16_t>(a.month);
    n.alarmDay = static_cast<int16_t>(a.day);
    n.alarmHour = static_cast<int16_t>(a.hour);
    n.alarmMinute = static_cast<int16_t>(a.minute);
  }
  static void SetNext(NoteRecord& n, const At& a) {
    n.nextYear = static_cast<int16_t>(a.year);
    n.nextMonth = static_cast<int16_t>(a.month);
    n.nextDay = static_cast<int16_t>(a.day);
    n.nextHour = static_cast<int16_t>(a.hour);
    n.nextMinute = static_cast<int16_t>(a.minute);
  }
  static At Next(const NoteRecord& n) { return At{n.nextYear, n.nextMonth, n.nextDay, n.nextHour, n.nextMinute}; }
};

// At has no equality operator. Comparing the texts fills that gap and makes a failure print both
// times in readable form.
void ExpectAt(const At& got, const At& want) { EXPECT_EQ(Str(got), Str(want)); }

// The boundary is the alarm's own minute: for 10:15, 10:14 is too early and 10:15 is due. The rows
// at 9:59 and 11:00 catch a check that looks at minutes without the hour, since 59 is above 15 and
// 0 is below it, yet the answers are false and true. The midnight and new-year rows do the same
// for day, month and year.
TEST_F(ScheduleTest, AlarmDueFromItsMinuteOn) {
  struct Case {
    At alarm, now;
    bool due;
  } cases[] = {
      {{1995, 10, 30, 10, 15}, {1995, 10, 30, 10, 14}, false},
      {{1995, 10, 30, 10, 15}, {1995, 10, 30, 10, 15}, true},
      {{1995, 10, 30, 10, 15}, {1995, 10, 30, 10, 16}, true},
      {{1995, 10, 30, 10, 15}, {1995, 10, 30, 11, 0}, true},
      {{1995, 10, 30, 10, 15}, {1995, 10, 30, 9, 59}, false},
      {{1995, 10, 30, 10, 15}, {1995, 10, 31, 0, 0}, true},
      {{1995, 10, 30, 10, 15}, {1995, 10, 29, 23, 59}, false},
      {{1995, 10, 29, 23, 59}, {1995, 10, 30, 0, 0}, true},    // yesterday at 23:59
      {{1999, 12, 31, 23, 59}, {2000, 1, 1, 0, 0}, true},      // across the turn of the year
      {{2000, 1, 1, 0, 0}, {1999, 12, 31, 23, 59}, false},
      {{2049, 1, 1, 0, 0}, {2048, 12, 31, 23, 59}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("alarm " + Str(c.alarm) + " at " + Str(c.now));
    SetAlarm(notes[7], c.alarm);
    SetClock(c.now);
    EXPECT_EQ(AlarmDue(7), c.due);
  }
}

TEST_F(ScheduleTest, RepeatDueOnTheNextFieldsAndWhenNeverScheduled) {
  SetAlarm(notes[3], {2030, 1, 1, 0, 0});  // the alarm time plays no part
  SetNext(notes[3], {1995, 10, 30, 10, 15});
  SetClock({1995, 10, 30, 10, 14});
  EXPECT_FALSE(RepeatDue(3));
  SetClock({1995, 10, 30, 10, 15});
  EXPECT_TRUE(RepeatDue(3));
  // All zeros means never scheduled, which must be due at once.
  SetNext(notes[3], {0, 0, 0, 0, 0});
  SetClock({1995, 10, 30, 10, 15});
  EXPECT_TRUE(RepeatDue(3));
  // The checks refresh the shared reading.
  EXPECT_EQ(LastClockReading().minute, 15);
}

// A long interval has to carry through several fields. 999 hours are 41 days and 15 hours, so
// October 30 at 0:00 becomes December 10 at 15:00; 999 minutes are 16:39, so noon becomes 4:39 the
// next day. The February rows separate 2000, a leap year, from 1900, which is not one.
TEST_F(ScheduleTest, AdvanceRepeatMovesByTheInterval) {
  struct Case {
    const char* name;
    int16_t unit, interval;
    At from, want;
  } cases[] = {
      {"hourly across midnight", REPEAT_HOURS, 1, {1995, 10, 30, 23, 0}, {1995, 10, 31, 0, 0}},
      {"30 minutes across midnight", REPEAT_MINUTES, 30, {1995, 10, 30, 23, 30}, {1995, 10, 31, 0, 0}},
      {"90 minutes across midnight", REPEAT_MINUTES, 90, {1995, 10, 30, 23, 0}, {1995, 10, 31, 0, 30}},
      {"999 hours", REPEAT_HOURS, 999, {1995, 10, 30, 0, 0}, {1995, 12, 10, 15, 0}},
      {"999 minutes", REPEAT_MINUTES, 999, {1995, 10, 30, 12, 0}, {1995, 10, 31, 4, 39}},
      {"daily from 31 January", REPEAT_DAYS, 1, {1996, 1, 31, 8, 0}, {1996, 2, 1, 8, 0}},
      {"daily from 28 February of a leap year", REPEAT_DAYS, 1, {1996, 2, 28, 8, 0}, {1996, 2, 29, 8, 0}},
      {"daily from 28 February 2000", REPEAT_DAYS, 1, {2000, 2, 28, 8, 0}, {2000, 2, 29, 8, 0}},
      {"daily from 28 February 1900", REPEAT_DAYS, 1, {1900, 2, 28, 8, 0}, {1900, 3, 1, 8, 0}},
      {"daily from 31 December", REPEAT_DAYS, 1, {1999, 12, 31, 23, 59}, {2000, 1, 1, 23, 59}},
      {"999 days", REPEAT_DAYS, 999, {1995, 10, 30, 7, 45}, {1998, 7, 25, 7, 45}},
      {"unit above days counts as days", 9, 2, {1995, 10, 30, 7, 45}, {1995, 11, 1, 7, 45}},
      {"unit 0 counts as hours", 0, 2, {1995, 10, 30, 23, 45}, {1995, 10, 31, 1, 45}},
      {"minutes within the day", REPEAT_MINUTES, 5, {1995, 10, 30, 9, 58}, {1995, 10, 30, 10, 3}},
      {"hours to 23:59", REPEAT_HOURS, 23, {1995, 10, 30, 0, 59}, {1995, 10, 30, 23, 59}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NoteRecord& n = notes[12];
    // Clears the slot so that nothing from the previous row can carry over into this one.
    std::memset(&n, 0, sizeof n);
    // The alarm lies years away from the starting times, so a move that began from it instead of
    // from the next fields would show at once.
    SetAlarm(n, {1990, 1, 1, 6, 0});
    n.repeatUnit = c.unit;
    n.repeatInterval = c.interval;
    SetNext(n, c.from);
    AdvanceRepeat(12, false);
    ExpectAt(Next(n), c.want);
    // The alarm fields are left as they were.
    EXPECT_EQ(n.alarmYear, 1990);
    EXPECT_EQ(n.alarmHour, 6);
  }
}

TEST_F(ScheduleTest, AdvanceRepeatStartsFromTheAlarmOnRestartOrWhenUnscheduled) {
  NoteRecord& n = notes[1];
  SetAlarm(n, {1995, 10, 30, 23, 30});
  n.repeatUnit = REPEAT_MINUTES;
  n.repeatInterval = 0;
  // A decoy: if restart were ignored, the result would stay in May 1996.
  SetNext(n, {1996, 5, 5, 5, 5});
  AdvanceRepeat(1, true);
  ExpectAt(Next(n), {1995, 10, 30, 23, 30});  // interval 0: the alarm time itself

  n.repeatInterval = 30;
  SetNext(n, {1996, 5, 5, 5, 5});
  AdvanceRepeat(1, true);
  // The alarm at 23:30 plus 30 minutes, carried into the next day.
  ExpectAt(Next(n), {1995, 10, 31, 0, 0});

  // Without restart a scheduled repeat moves on from itself...
  AdvanceRepeat(1, false);
  ExpectAt(Next(n), {1995, 10, 31, 0, 30});
  // ...and a never scheduled one (nextDay 0) starts from the alarm, as restart does.
  n.nextDay = 0;
  // Only the day was cleared; month, year and time still hold the earlier repeat. Day 0 alone is
  // enough to send the calculation back to the alarm time.
  AdvanceRepeat(1, false);
  ExpectAt(Next(n), {1995, 10, 31, 0, 0});
}

TEST_F(ScheduleTest, FirstRepeatIsScheduledFromTheAlarmOnTheAlarmPass) {
  // The pass on which the alarm is first given: the never scheduled repeat is due,
  // and scheduling it starts from the alarm time, not from the clock.
  NoteRecord& n = notes[20];
  SetAlarm(n, {1995, 10, 30, 10, 15});
  n.repeatUnit = REPEAT_HOURS;
  n.repeatInterval = 2;
  SetClock({1995, 10, 30, 10, 17});
  EXPECT_TRUE(AlarmDue(20));
  EXPECT_TRUE(RepeatDue(20));
  AdvanceRepeat(20, false);
  // 10:15 plus two hours. Counting from the clock, which shows 10:17, would have given 12:17.
  ExpectAt(Next(n), {1995, 10, 30, 12, 15});
  EXPECT_FALSE(RepeatDue(20));
  SetClock({1995, 10, 30, 12, 15});
  EXPECT_TRUE(RepeatDue(20));
}

// Only the last two digits of the clock's year take part. Expiry year 96 is passed by 97 to 99,
// but 2000 reads as 0 and the note counts as unexpired again; a stored 1997 is above any two-digit
// year. The expiry day itself already counts as expired, from 0:00. The rows for year 5 show the
// month deciding before the day: April 1 is past March 10, February 28 is not.
TEST_F(ScheduleTest, ExpiryComparesWithTheTwoDigitYear) {
  struct Case {
    int16_t month, day, year;
    At now;
    bool expired;
  } cases[] = {
      {12, 31, 96, {1996, 12, 30, 23, 59}, false},
      {12, 31, 96, {1996, 12, 31, 0, 0}, true},
      {12, 31, 96, {1997, 6, 1, 12, 0}, true},
      {12, 31, 96, {1999, 12, 31, 23, 59}, true},
      {12, 31, 96, {2000, 1, 1, 0, 0}, false},  // 00 is below 96 again
      {12, 31, 96, {2049, 12, 31, 0, 0}, false},
      {6, 15, 1997, {2049, 12, 31, 0, 0}, false},  // four digits never come
      {6, 15, 1997, {1999, 12, 31, 23, 59}, false},
      {6, 15, 1997, {1997, 6, 15, 0, 0}, false},
      {NO_DATE_PART, 15, 97, {1997, 12, 31, 0, 0}, false},  // month left empty
      {NO_DATE_PART, 15, 97, {1998, 1, 1, 0, 0}, true},
      {NO_DATE_PART, NO_DATE_PART, NO_DATE_PART, {1999, 12, 31, 0, 0}, false},
      {3, 10, 5, {2005, 3, 9, 0, 0}, false},
      {3, 10, 5, {2005, 3, 10, 0, 0}, true},
      {3, 10, 5, {2005, 4, 1, 0, 0}, true},
      {3, 10, 5, {2005, 2, 28, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("expiry " + std::to_string(c.month) + "/" + std::to_string(c.day) + "/" + std::to_string(c.year) +
                 " at " + Str(c.now));
    notes[9].expiryMonth = c.month;
    notes[9].expiryDay = c.day;
    notes[9].expiryYear = c.year;
    SetClock(c.now);
    EXPECT_EQ(NoteExpired(9), c.expired);
  }
}

TEST_F(ScheduleTest, SlotNumbersOutsideTheTableAreLeftAlone) {
  SetClock({1995, 10, 30, 10, 15});
  // The values just outside 1-20 on both sides, and one far beyond the table.
  for (int slot : {0, -1, 21, 1000}) {
    SCOPED_TRACE(slot);
    EXPECT_FALSE(AlarmDue(slot));
    EXPECT_FALSE(RepeatDue(slot));
    EXPECT_FALSE(NoteExpired(slot));
    AdvanceRepeat(slot, true);
  }
  // The table's separate backup record must still hold the zero from SetUp after the four
  // AdvanceRepeat calls.
  EXPECT_EQ(notes.detailsBackup.nextDay, 0);
}

}  // namespace
