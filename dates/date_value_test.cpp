/*
 * Checks the date value against known anchor dates, against the standard library's calendar and
 * against itself. The conversion tests go from calendar fields to day number and back, and the
 * later ones rest on that to test moves, comparisons, leap years, text styles and text input. Each
 * table row runs under SCOPED_TRACE, so a failure names its row. DateTextTest is the one fixture:
 * its tests can set the platform clock, and its TearDown calls ClockReset after each of them.
 */
#include "dates/date_value.h"

#include "os2/dos/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

// Month lengths by the calendar in force: Julian up to 1582, Gregorian after.
int ExpectedMonthLength(int year, int month) {
  static const int len[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // February is worked out here and not with IsLeapYear, because the two differ before the reform:
  // 1500 has 29 days here, while IsLeapYear(1500) is false.
  if (month != 2) return len[month - 1];
  bool leap = year <= 1582 ? (year % 4 == 0) : ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0);
  return leap ? 29 : 28;
}

// The rows for 4 and 15 October 1582 have neighbouring day numbers, and the row for year -4712 has
// a negative one, -1, whose weekday comes out as (-1 + 2) % 7 + 1 = 2, Monday.
TEST(DateValue, AnchorDatesAndWeekdays) {
  struct Case {
    int month, day, year, dayNumber, weekday;
  } cases[] = {
      {1, 1, 1970, 2440587, 5},   {10, 30, 1995, 2450020, 2}, {1, 1, 2000, 2451544, 7},
      {10, 4, 1582, 2299159, 5},  {10, 15, 1582, 2299160, 6}, {1, 1, -4712, -1, 2},
      {12, 31, 1999, 2451543, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day) + "/" + std::to_string(c.year));
    DateValue v(c.month, c.day, c.year);
    EXPECT_EQ(v.DayNumber(), c.dayNumber);
    EXPECT_EQ(v.Weekday(), c.weekday);
    DateValue back = DateValue::FromDayNumber(c.dayNumber);
    EXPECT_EQ(back.Month(), c.month);
    EXPECT_EQ(back.Day(), c.day);
    EXPECT_EQ(back.Year(), c.year);
    EXPECT_EQ(back.Weekday(), c.weekday);
  }
}

// Every day from 1 January 4713 BC (year -4712) to 31 December 9999, walked by day
// number: both conversions agree, each day follows the one before in the calendar
// (with the ten days of October 1582 left out), the weekdays cycle, and every
// Gregorian date matches the standard library's own calendar.
TEST(DateValue, EveryDayConvertsBothWaysFromYearMinus4712To9999) {
  using namespace std::chrono;
  const int32_t first = DateValue(1, 1, -4712).DayNumber();
  const int32_t last = DateValue(12, 31, 9999).DayNumber();
  ASSERT_EQ(first, -1);
  // The day number of 1 January 1970, where sys_days counts 0; adding it turns a count from
  // std::chrono into a day number.
  const int32_t unixEpoch = 2440587;

  DateValue prev = DateValue::FromDayNumber(first);
  ASSERT_EQ(prev.Year(), -4712);
  ASSERT_EQ(prev.Month(), 1);
  ASSERT_EQ(prev.Day(), 1);
  int failures = 0;
  // Ten failures end the walk early, so one broken rule does not report millions of days; the
  // checks on prev after the loop show whether the last day was reached.
  for (int32_t j = first + 1; j <= last && failures < 10; ++j) {
    const DateValue v = DateValue::FromDayNumber(j);
    bool ok = v.DayNumber() == j && DateValue(v.Month(), v.Day(), v.Year()).DayNumber() == j &&
              v.Weekday() == prev.Weekday() % 7 + 1;
    // Inside a month the day rises by one, except at 2299160, where 4 October is followed by 15
    // October.
    if (v.Year() == prev.Year() && v.Month() == prev.Month()) {
      ok = ok && (v.Day() == prev.Day() + 1 || (j == 2299160 && prev.Day() == 4 && v.Day() == 15));
    } else {
      // A new month has to start at day 1 and the old one has to have run its full length, so a
      // skipped or doubled month end is caught.
      ok = ok && v.Day() == 1 && prev.Day() == ExpectedMonthLength(prev.Year(), prev.Month()) &&
           (v.Month() == prev.Month() + 1 || (prev.Month() == 12 && v.Month() == 1 && v.Year() == prev.Year() + 1));
    }
    // year_month_day is Gregorian for all years, so the comparison starts at 15 October 1582; a
    // day earlier the two calendars name the same day differently.
    if (j >= 2299160) {
      const year_month_day ymd{year{v.Year()}, month{static_cast<unsigned>(v.Month())},
                               std::chrono::day{static_cast<unsigned>(v.Day())}};
      const sys_days sd{ymd};
      ok = ok && ymd.ok() && sd.time_since_epoch().count() + unixEpoch == j &&
           static_cast<int>(weekday{sd}.c_encoding()) + 1 == v.Weekday();
    }
    if (!ok) {
      ++failures;
      ADD_FAILURE() << "day number " << j << " reads " << v.Month() << "/" << v.Day() << "/" << v.Year()
                    << " weekday " << v.Weekday() << " after " << prev.Month() << "/" << prev.Day() << "/"
                    << prev.Year();
    }
    prev = v;
  }
  EXPECT_EQ(prev.Year(), 9999);
  EXPECT_EQ(prev.Month(), 12);
  EXPECT_EQ(prev.Day(), 31);
}

// The last row moves by 0 days and still changes the fields: AddDays rebuilds them from the day
// number, so 2/31/2001 becomes 3/3/2001. From 4 to 15 October 1582 is one day.
TEST(DateValue, ArithmeticCrossesMonthsYearsAndTheReform) {
  struct Case {
    int m, d, y, days, em, ed, ey, eweekday;
  } cases[] = {
      {2, 28, 2000, 1, 2, 29, 2000, 3},      {2, 28, 1900, 1, 3, 1, 1900, 5},
      {10, 4, 1582, 1, 10, 15, 1582, 6},     {12, 31, 1999, 1, 1, 1, 2000, 7},
      {10, 15, 1582, -1, 10, 4, 1582, 5},    {3, 1, 2004, -1, 2, 29, 2004, 1},
      {1, 31, 2001, 365, 1, 31, 2002, 5},    {2, 31, 2001, 0, 3, 3, 2001, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.m) + "/" + std::to_string(c.d) + "/" + std::to_string(c.y) + " + " +
                 std::to_string(c.days));
    DateValue v(c.m, c.d, c.y);
    DateValue later = v.DaysLater(c.days);
    EXPECT_EQ(later.Month(), c.em);
    EXPECT_EQ(later.Day(), c.ed);
    EXPECT_EQ(later.Year(), c.ey);
    EXPECT_EQ(later.Weekday(), c.eweekday);
    EXPECT_EQ(v.DaysUntil(later), c.days);
    // Equality looks at the day number alone, which is why this holds for the 2/31/2001 row, where
    // month and day differ.
    EXPECT_EQ(later.DaysEarlier(c.days), v);
    DateValue inPlace = v;
    inPlace.AddDays(c.days);
    EXPECT_EQ(inPlace.DayNumber(), later.DayNumber());
    inPlace.SubtractDays(c.days);
    EXPECT_EQ(inPlace.DayNumber(), v.DayNumber());
  }
  DateValue d(12, 31, 1999);
  d.NextDay();
  EXPECT_EQ(d.Format(1), "1/1/2000");
  d.PreviousDay();
  d.PreviousDay();
  EXPECT_EQ(d.Format(1), "12/30/1999");
}

// 2/31/2001 and 3/3/2001 both work out to 2451971. The constructor keeps the fields it was given;
// the first move goes through SetFromDayNumber and replaces them.
TEST(DateValue, DayPastMonthEndIsKeptAsGivenAndReadsBackNormalizedWhenMoved) {
  DateValue v(2, 31, 2001);
  EXPECT_EQ(v.Day(), 31);
  EXPECT_EQ(v.Month(), 2);
  EXPECT_EQ(v, DateValue(3, 3, 2001));
  v.AddDays(1);
  EXPECT_EQ(v.Format(1), "3/4/2001");
}

TEST(DateValue, ComparisonsUseTheDayNumber) {
  const DateValue a(10, 30, 1995), b(10, 31, 1995), same(10, 30, 1995);
  EXPECT_TRUE(a == same);
  EXPECT_FALSE(a != same);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(a <= b);
  EXPECT_TRUE(a <= same);
  EXPECT_FALSE(a > b);
  EXPECT_TRUE(b > a);
  EXPECT_TRUE(b >= a);
  EXPECT_TRUE(a >= same);
  EXPECT_FALSE(b <= a);
  EXPECT_EQ(DateValue(2, 29, 2001), DateValue(3, 1, 2001));
}

// The years before 1582 follow the Gregorian leap rule here as well: -4 is leap, -100 is not. Day
// 61 for 3/1/1996 is 31 + 29 + 1.
TEST(DateValue, LeapYearDayOfYearAndEndOfMonth) {
  struct Case {
    int m, d, y;
    bool leap;
    int dayOfYear, lastDay;
  } cases[] = {
      {12, 31, 2000, true, 366, 31}, {12, 31, 1900, false, 365, 31}, {3, 1, 1996, true, 61, 31},
      {2, 10, 1996, true, 41, 29},   {2, 10, 1997, false, 41, 28},   {2, 1, 1600, true, 32, 29},
      {4, 30, 2023, false, 120, 30}, {2, 1, -4, true, 32, 29},       {2, 1, -100, false, 32, 28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.m) + "/" + std::to_string(c.d) + "/" + std::to_string(c.y));
    DateValue v(c.m, c.d, c.y);
    EXPECT_EQ(v.IsLeapYear(), c.leap);
    EXPECT_EQ(v.DayOfYear(), c.dayOfYear);
    EXPECT_EQ(v.EndOfMonth(), (CalendarTriple{c.y, c.m, c.lastDay}));
  }
  EXPECT_EQ(DateValue(13, 1, 2000).EndOfMonth().day, 0);
  EXPECT_EQ(DateValue().EndOfMonth().day, 0);
}

TEST(DateValue, EmptyValueAndTripleConstruction) {
  DateValue empty;
  EXPECT_EQ(empty.DayNumber(), 0);
  EXPECT_EQ(empty.Year(), 0);
  EXPECT_EQ(empty.Month(), 0);
  EXPECT_EQ(empty.Day(), 0);
  EXPECT_EQ(empty.Weekday(), 0);
  // The triple lists year, month, day, while the three-number constructor takes month, day, year,
  // so this catches fields passed on in the wrong order.
  DateValue fromTriple(CalendarTriple{1995, 10, 30});
  EXPECT_EQ(fromTriple.DayNumber(), 2450020);
  DateValue copy = fromTriple;
  EXPECT_EQ(copy.Format(4), "Monday, October 30, 1995");
}

// Style 1 pads the year to four places, so 95 prints with two blanks before it and 12345 is not
// cut. A style number outside 1 to 5 gives the format message even for an empty value.
TEST(DateValue, FormatStyles) {
  struct Case {
    DateValue v;
    int style;
    const char* text;
  } cases[] = {
      {DateValue(10, 30, 1995), 1, "10/30/1995"},
      {DateValue(10, 30, 1995), 2, "Monday"},
      {DateValue(10, 30, 1995), 3, "October"},
      {DateValue(10, 30, 1995), 4, "Monday, October 30, 1995"},
      {DateValue(10, 30, 1995), 5, "30 October 1995"},
      {DateValue(1, 1, -1), 1, "1/1/  -1"},
      {DateValue(1, 1, -1), 2, "Wednesday"},
      {DateValue(1, 1, -1), 4, "Wednesday, January 1, 1 B.C.E."},
      {DateValue(1, 1, -1), 5, "1 January 1 B.C.E."},
      {DateValue(3, 5, 95), 1, "3/5/  95"},
      {DateValue(3, 5, 995), 1, "3/5/ 995"},
      {DateValue(3, 5, 12345), 1, "3/5/12345"},
      {DateValue(7, 4, -1000), 5, "4 July 1000 B.C.E."},
      {DateValue(), 1, "invalid date"},
      {DateValue(), 2, "invalid day"},
      {DateValue(), 3, "invalid month"},
      {DateValue(), 4, "invalid date"},
      {DateValue(), 5, "invalid date"},
      {DateValue(1, 1, 0), 1, "invalid date"},  // year 0 exists, but style 1 refuses it
      {DateValue(1, 1, 0), 5, "1 January 0"},
      {DateValue(13, 1, 2000), 3, "invalid month"},
      {DateValue(13, 1, 2000), 4, "invalid date"},
      {DateValue(13, 1, 2000), 5, "invalid date"},
      {DateValue(10, 30, 1995), 9, "Invalid format TYPE"},
      {DateValue(10, 30, 1995), 0, "Invalid format TYPE"},
      {DateValue(), 9, "Invalid format TYPE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("style ") + std::to_string(c.style) + ", expected " + c.text);
    EXPECT_EQ(c.v.Format(c.style), c.text);
  }
  EXPECT_EQ(DateValue(10, 30, 1995).Format(), "10/30/1995");
}

class DateTextTest : public ::testing::Test {
 protected:
  void TearDown() override { os2::ClockReset(); }
};

// Month and day end at / or -, but the year only at a blank, so -44 keeps its sign and the 3/4
// left over from 1/2/3/4 reads as 3. Year 95 stays 95: FromText does not call FullYearOf.
TEST_F(DateTextTest, ConstructionFromText) {
  struct Case {
    const char* text;
    int month, day, year;
  } cases[] = {
      {"10/30/95", 10, 30, 95},          {"10/30/1995", 10, 30, 1995},    {"10-30-1995", 10, 30, 1995},
      {"10/30-1995", 10, 30, 1995},      {" 10/ 30/ 1995", 10, 30, 1995}, {"10/30/1995 15:07", 10, 30, 1995},
      {"+3/+4/-44", 3, 4, -44},          {"3x/4y/2000z", 3, 4, 2000},     {"12/31", 12, 31, 0},
      {"12", 12, 0, 0},                  {"", 0, 0, 0},                   {"//", 0, 0, 0},
      {"a/b/c", 0, 0, 0},                {"1/2/3/4", 1, 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    DateValue v = DateValue::FromText(c.text);
    EXPECT_EQ(v.Month(), c.month);
    EXPECT_EQ(v.Day(), c.day);
    EXPECT_EQ(v.Year(), c.year);
    EXPECT_EQ(v, DateValue(c.month, c.day, c.year));
  }
  EXPECT_EQ(DateValue::FromText("").Format(1), "invalid date");
  EXPECT_EQ(DateValue::FromText("12/31").Format(1), "invalid date");
}

// Numbers beyond 32 bits are held at the limit first; the day number built from them then does not
// fit, and the constructor leaves the value empty. In 1/2147483647/1 the day plus 1720994 already
// passes the maximum.
TEST_F(DateTextTest, OutOfRangeNumbersGiveTheEmptyValue) {
  for (const char* text : {"99999999999999999999/1/1", "1/1/2147483647", "1/1/-2147483648", "1/2147483647/1"}) {
    SCOPED_TRACE(text);
    DateValue v = DateValue::FromText(text);
    EXPECT_EQ(v.DayNumber(), 0);
    EXPECT_EQ(v.Format(1), "invalid date");
  }
  // Far but representable dates still work.
  EXPECT_EQ(DateValue::FromText("1/1/1000000").Format(1), "1/1/1000000");
  // The highest day number a value can hold; one more is 2147483648, which SetFromDayNumber turns
  // into the empty value.
  DateValue v = DateValue::FromDayNumber(2147483647);
  EXPECT_EQ(v.DayNumber(), 2147483647);
  v.NextDay();
  EXPECT_EQ(v.DayNumber(), 0);
}

TEST_F(DateTextTest, TodayInAnyCaseIsThePlatformDate) {
  os2::ClockSetVirtual(true);
  struct Case {
    int year, month, day;
    int expectYear;
  } cases[] = {{1995, 10, 30, 1995}, {2049, 12, 31, 2049}, {1950, 1, 1, 1950}, {2000, 2, 29, 2000}};
  for (const auto& c : cases) {
    os2::ClockSet(c.year, c.month, c.day, 12, 0);
    for (const char* text : {"TODAY", "today", "ToDaY"}) {
      SCOPED_TRACE(std::string(text) + " at " + std::to_string(c.year));
      DateValue v = DateValue::FromText(text);
      EXPECT_EQ(v.Year(), c.expectYear);
      EXPECT_EQ(v.Month(), c.month);
      EXPECT_EQ(v.Day(), c.day);
      EXPECT_EQ(v, DateValue::Today());
    }
  }
  // Only the whole word means today.
  os2::ClockSet(1995, 10, 30, 12, 0);
  // The blank makes the length differ from TODAY, so the text is read as numbers and gives 0/0/0.
  EXPECT_EQ(DateValue::FromText("TODAY ").Format(1), "invalid date");
}

// 49 and 50 are the two sides of the century limit: 2049 and 1950.
TEST(DateNames, TablesAndBounds) {
  EXPECT_STREQ(WeekdayName(1), "Sunday");
  EXPECT_STREQ(WeekdayName(7), "Saturday");
  EXPECT_EQ(WeekdayName(0), nullptr);
  EXPECT_EQ(WeekdayName(8), nullptr);
  EXPECT_STREQ(MonthName(1), "January");
  EXPECT_STREQ(MonthName(12), "December");
  EXPECT_EQ(MonthName(13), nullptr);
  EXPECT_EQ(DaysInMonth(2, true), 29);
  EXPECT_EQ(DaysInMonth(2, false), 28);
  EXPECT_EQ(DaysInMonth(0, false), 0);
  EXPECT_EQ(FullYearOf(49), 2049);
  EXPECT_EQ(FullYearOf(50), 1950);
  EXPECT_EQ(FullYearOf(0), 2000);
  EXPECT_EQ(FullYearOf(99), 1999);
}

}  // namespace
