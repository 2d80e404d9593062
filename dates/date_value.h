// The date value: one calendar date held both as a continuous day number and as
// month, day and year, kept in step after every change. All calendar arithmetic of
// the program goes through it; times of day are kept by the callers beside it.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

struct CalendarTriple {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  bool operator==(const CalendarTriple&) const = default;
};

class DateValue {
 public:
  // The empty value: all fields 0.
  DateValue() = default;
  // Calendar fields as given (not validated: 31 February is kept as such); the day
  // number and weekday are derived from them. A date whose day number does not fit
  // in 32 bits becomes the empty value.
  DateValue(int32_t month, int32_t day, int32_t year);
  explicit DateValue(const CalendarTriple& t) : DateValue(t.month, t.day, t.year) {}
  static DateValue FromDayNumber(int32_t dayNumber);
  // "TODAY" in any letter case is the date of the platform clock; anything else is
  // read as month/day/year (see the .cpp). Never fails: missing parts read as 0.
  static DateValue FromText(std::string_view text);
  static DateValue Today();

  int32_t DayNumber() const { return dayNumber; }
  int32_t Year() const { return year; }
  int32_t Month() const { return month; }
  int32_t Day() const { return day; }
  int32_t Weekday() const { return weekday; }  // 1 Sunday ... 7 Saturday

  bool IsLeapYear() const;
  int32_t DayOfYear() const;
  // Same year and month, with the month's last day (0 when the month is not 1-12).
  CalendarTriple EndOfMonth() const;

  void AddDays(int32_t n);
  void SubtractDays(int32_t n);
  void NextDay() { AddDays(1); }
  void PreviousDay() { AddDays(-1); }
  DateValue DaysLater(int32_t n) const;
  DateValue DaysEarlier(int32_t n) const;
  // Days from this date to other (other minus this).
  int64_t DaysUntil(const DateValue& other) const;

  // Comparisons are of the day number only.
  bool operator==(const DateValue& o) const { return dayNumber == o.dayNumber; }
  std::strong_ordering operator<=>(const DateValue& o) const { return dayNumber <=> o.dayNumber; }

  // The date as text in one of the date styles (1 month/day/year, 2 weekday name,
  // 3 month name, 4 full, 5 European); the short form is style 1.
  std::string Format(int style = 1) const;

 private:
  void SetFromDayNumber(int64_t dayNumber);

  int32_t dayNumber = 0;
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t weekday = 0;
};

// The year of a two-digit year as the program reads it: below 50 is the 2000s.
inline int32_t FullYearOf(int32_t shortYear) { return shortYear < 50 ? shortYear + 2000 : shortYear + 1900; }

// Name tables; index 1-7 and 1-12, nullptr outside.
const char* WeekdayName(int32_t weekday);
const char* MonthName(int32_t month);
// Days of a month (1-12) in an ordinary or leap year; 0 outside 1-12.
int32_t DaysInMonth(int32_t month, bool leapYear);
bool IsLeapYear(int32_t year);
