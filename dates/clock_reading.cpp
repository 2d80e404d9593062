#include "dates/clock_reading.h"

#include "dates/date_value.h"
#include "os2/dos/clock.h"

#include <atomic>
#include <cstdint>

namespace {

// The shared reading is kept packed in one word, so that a store by one thread and
// a load by the other never mix the fields of two readings, with no lock that a
// suspended thread could be holding.
std::atomic<uint64_t> sharedReading{0};

uint64_t Pack(const ClockReading& r) {
  return static_cast<uint64_t>(static_cast<uint8_t>(r.day)) | static_cast<uint64_t>(static_cast<uint8_t>(r.month)) << 8 |
         static_cast<uint64_t>(static_cast<uint8_t>(r.shortYear)) << 16 |
         static_cast<uint64_t>(static_cast<uint8_t>(r.hour)) << 24 |
         static_cast<uint64_t>(static_cast<uint8_t>(r.minute)) << 32 |
         static_cast<uint64_t>(static_cast<uint16_t>(r.year)) << 40;
}

ClockReading Unpack(uint64_t v) {
  ClockReading r;
  r.day = static_cast<uint8_t>(v);
  r.month = static_cast<uint8_t>(v >> 8);
  r.shortYear = static_cast<uint8_t>(v >> 16);
  r.hour = static_cast<uint8_t>(v >> 24);
  r.minute = static_cast<uint8_t>(v >> 32);
  r.year = static_cast<uint16_t>(v >> 40);
  return r;
}

}  // namespace

ClockReading TakeClockReading() {
  DATETIME dt{};
  DosGetDateTime(&dt);
  ClockReading r;
  r.day = dt.day;
  r.month = dt.month;
  // The full year is the clock's own, so dates go on past 2049; the two-digit year
  // is kept for the expiry dates, which are typed with two digits.
  r.shortYear = dt.year % 100;
  r.year = dt.year;
  r.hour = dt.hours;
  r.minute = dt.minutes;
  return r;
}

ClockReading ReadClock() {
  const ClockReading r = TakeClockReading();
  sharedReading.store(Pack(r), std::memory_order_release);
  return r;
}

ClockReading LastClockReading() { return Unpack(sharedReading.load(std::memory_order_acquire)); }
