/*
 * Turns calendar dates into day numbers and back, with weekdays, month lengths, text reading and
 * text styles built on top. DayNumberOf is the way in, used by the constructor, and
 * SetFromDayNumber is the way back; every move by days goes through the latter, which rewrites all
 * five fields together. FromText and Today end in the constructor, so they keep month, day and
 * year as read, while a move replaces them with the calendar's own. A day number is held in 64
 * bits until it is known to fit in 32.
 */
#include "dates/date_value.h"

#include "dates/clock_reading.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr const char* kWeekdayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
constexpr int32_t kDaysPerMonth[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                          {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// The constants and the truncations toward zero below decide which day number a
// date has, which leap days exist and where the Julian calendar ends; they are
// the ones the stored day numbers were made with, so do not "simplify" them.
int64_t Trunc(double x) { return static_cast<int64_t>(std::trunc(x)); }

// Example: 10/30/1995 gives 336 for the months, 728673 for the years, the day 30, the offset
// 1720994 and a b of 2 - 19 + 4 = -13, together 2450020.
int64_t DayNumberOf(int32_t month, int32_t day, int32_t year) {
  // Trunc cuts toward zero, so for negative years the 0.75 pushes a fraction down to the next
  // whole day: in January of -4712 y is -4713, and -1721423.25 must become -1721424.
  const double f = year <= 0 ? 0.75 : 0.0;
  int64_t y = year;
  int64_t m = month;
  // January and February count as months 13 and 14 of the year before, which puts a leap day at
  // the end of the counted year.
  if (m == 1 || m == 2) {
    y -= 1;
    m += 12;
  }
  int64_t b = 0;
  // The shifted year and month still compare in date order. 5 to 14 October 1582 stay on the
  // Julian side, so 5 October gets 2299160, the same number as 15 October.
  if (y * 10000 + m * 100 + day >= 15821015) {  // on or after 15 October 1582
    const int64_t a = Trunc(static_cast<double>(y) / 100.0);
    b = 2 - a + a / 4;
  }
  return Trunc(30.6001 * static_cast<double>(m + 1)) + Trunc(365.25 * static_cast<double>(y) - f) + day +
         1720994 + b;
}

bool FitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

int32_t WeekdayOf(int64_t dayNumber) {
  // A true modulus, so that day numbers below -2 still give a weekday.
  int64_t r = (dayNumber + 2) % 7;
  if (r < 0) r += 7;
  return static_cast<int32_t>(r + 1);
}

// Optional blanks, an optional sign, decimal digits; stops at the first other
// character. Saturates instead of overflowing.
int32_t ReadDecimal(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int64_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    // Holding v at one above the maximum keeps the next v * 10 inside 64 bits and still lets
    // -2147483648 be read exactly.
    if (v > std::numeric_limits<int32_t>::max()) v = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int32_t>::max()) v = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

const char* WeekdayName(int32_t weekday) { return weekday >= 1 && weekday <= 7 ? kWeekdayNames[weekday - 1] : nullptr; }

const char* MonthName(int32_t month) { return month >= 1 && month <= 12 ? kMonthNames[month - 1] : nullptr; }

int32_t DaysInMonth(int32_t month, bool leapYear) {
  return month >= 1 && month <= 12 ? kDaysPerMonth[leapYear ? 1 : 0][month - 1] : 0;
}

// Applied to all years, also those before 1582: -100 is not leap here, -4 is.
bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Zeros are numbers to the formula too: 0/0/0 gets day number 1721024 and a weekday, unlike
// DateValue(), whose fields are all 0.
DateValue::DateValue(int32_t month, int32_t day, int32_t year) {
  const int64_t n = DayNumberOf(month, day, year);
  if (!FitsInt32(n)) return;  // stays empty
  this->dayNumber = static_cast<int32_t>(n);
  this->month = month;
  this->day = day;
  this->year = year;
  this->weekday = WeekdayOf(n);
}

DateValue DateValue::FromDayNumber(int32_t dayNumber) {
  DateValue v;
  v.SetFromDayNumber(dayNumber);
  return v;
}

// Takes 64 bits so that AddDays and SubtractDays can pass a result beyond 32 bits, which then
// empties the value.
void DateValue::SetFromDayNumber(int64_t j) {
  if (!FitsInt32(j)) {
    *this = DateValue();
    return;
  }
  const int64_t z = j + 1;
  int64_t a = z;
  if (z >= 2299161) {  // Gregorian from 15 October 1582
    const int64_t alpha = Trunc((static_cast<double>(z) - 1867216.25) / 36524.25);
    a = z + 1 + alpha - alpha / 4;
  }
  // For 2450020, a is 2450034, b 2451558, c 6711, d 2451192 and e 11, which gives day 366 - 336 =
  // 30, month 10 and year 6711 - 4716 = 1995.
  const int64_t b = a + 1524;
  const int64_t c = Trunc((static_cast<double>(b) - 122.1) / 365.25);
  const int64_t d = Trunc(365.25 * static_cast<double>(c));
  const int64_t e = Trunc(static_cast<double>(b - d) / 30.6001);
  dayNumber = static_cast<int32_t>(j);
  day = static_cast<int32_t>(b - d - Trunc(30.6001 * static_cast<double>(e)));
  month = static_cast<int32_t>(e < 14 ? e - 1 : e - 13);
  year = static_cast<int32_t>(month > 2 ? c - 4716 : c - 4715);
  weekday = WeekdayOf(j);
}

DateValue DateValue::FromText(std::string_view text) {
  if (EqualsIgnoringCase(text, "TODAY")) return Today();
  // month up to the first "/" or "-", day up to the next one, year up to the next
  // blank; a part that is missing reads as 0.
  auto cut = [&text](std::string_view stops) {
    const size_t at = text.find_first_of(stops);
    std::string_view part = text.substr(0, at);
    text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
    return part;
  };
  // Each cut shortens text, so the three calls must run in this order; as arguments of one
  // function call their order would not be fixed.
  const std::string_view monthText = cut("/-");
  const std::string_view dayText = cut("/-");
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const std::string_view yearText = cut(" ");
  return DateValue(ReadDecimal(monthText), ReadDecimal(dayText), ReadDecimal(yearText));
}

DateValue DateValue::Today() {
  const ClockReading r = TakeClockReading();
  return DateValue(r.month, r.day, r.year);
}

bool DateValue::IsLeapYear() const { return ::IsLeapYear(year); }

// 3/1/1996 gives 1 + 31 + 29 = 61. A month above 12 adds the twelve known lengths and no more.
int32_t DateValue::DayOfYear() const {
  int32_t n = day;
  const bool leap = IsLeapYear();
  for (int32_t m = 1; m < month && m <= 12; ++m) n += DaysInMonth(m, leap);
  return n;
}

CalendarTriple DateValue::EndOfMonth() const { return CalendarTriple{year, month, DaysInMonth(month, IsLeapYear())}; }

void DateValue::AddDays(int32_t n) { SetFromDayNumber(int64_t{dayNumber} + n); }

void DateValue::SubtractDays(int32_t n) { SetFromDayNumber(int64_t{dayNumber} - n); }

DateValue DateValue::DaysLater(int32_t n) const {
  DateValue v = *this;
  v.AddDays(n);
  return v;
}

DateValue DateValue::DaysEarlier(int32_t n) const {
  DateValue v = *this;
  v.SubtractDays(n);
  return v;
}

int64_t DateValue::DaysUntil(const DateValue& other) const { return int64_t{other.dayNumber} - dayNumber; }

std::string DateValue::Format(int style) const {
  char buf[96];
  const char* weekdayName = WeekdayName(weekday);
  const char* monthName = MonthName(month);
  // Styles 4 and 5 print the year without its sign and mark years before 0.
  const long long absYear = std::llabs(static_cast<long long>(year));
  const char* era = year < 0 ? " B.C.E." : "";
  switch (style) {
    case 1:
      // A zero in any field is refused here, so year 0 can print in styles 4 and 5 but not in
      // style 1.
      if (day == 0 || month == 0 || year == 0) return "invalid date";
      std::snprintf(buf, sizeof buf, "%1d/%1d/%4d", static_cast<int>(month), static_cast<int>(day),
                    static_cast<int>(year));
      return buf;
    case 2:
      return weekdayName ? weekdayName : "invalid day";
    case 3:
      return monthName ? monthName : "invalid month";
    case 4:
      if (!weekdayName || !monthName) return "invalid date";
      std::snprintf(buf, sizeof buf, "%s, %s %d, %lld%s", weekdayName, monthName, static_cast<int>(day), absYear, era);
      return buf;
    case 5:
      if (!weekdayName || !monthName) return "invalid date";
      std::snprintf(buf, sizeof buf, "%d %s %lld%s", static_cast<int>(day), monthName, absYear, era);
      return buf;
    default:
      return "Invalid format TYPE";
  }
}
