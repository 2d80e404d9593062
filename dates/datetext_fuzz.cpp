// Dates typed as text: construction must never crash, every style must give a
// text, and a real calendar date must survive the trip through its day number.
#include "dates/date_display.h"
#include "dates/date_value.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool IsRealDate(const DateValue& v) {
  if (v.Year() < -4712 || v.Year() > 9999 || v.Month() < 1 || v.Month() > 12 || v.Day() < 1) return false;
  if (v.Year() == 1582 && v.Month() == 10 && v.Day() > 4 && v.Day() < 15) return false;  // never existed
  const bool julianLeap = v.Year() % 4 == 0;
  const bool leap = v.Year() < 1582 ? julianLeap : IsLeapYear(v.Year());
  return v.Day() <= DaysInMonth(v.Month(), leap);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const DateValue v = DateValue::FromText(text);
  for (int style = 0; style <= 6; ++style) {
    const std::string s = v.Format(style);
    Check(!s.empty() && s.size() < 96);
    Check(DateText(style, v.Month(), v.Day(), v.Year()).size() <= 80);
  }
  const DateValue back = DateValue::FromDayNumber(v.DayNumber());
  Check(back.DayNumber() == v.DayNumber());
  Check(back.Weekday() >= 1 && back.Weekday() <= 7);
  if (IsRealDate(v)) {
    Check(back.Year() == v.Year() && back.Month() == v.Month() && back.Day() == v.Day());
    Check(back.Weekday() == v.Weekday());
  }
  DateValue moved = v;
  moved.AddDays(1);
  moved.SubtractDays(1);
  Check(moved.DayNumber() == v.DayNumber() || v.DayNumber() == INT32_MAX || v.DayNumber() == INT32_MIN);
  return 0;
}
