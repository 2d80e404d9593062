// The platform clock. Every date and time the programs see, and every sleep they
// take, goes through it, so that tests can fix the date and time and shorten sleeps.
//
// Settings (environment, read once at first use):
//   OS2_CLOCK="YYYY-MM-DD HH:MM[:SS]"  the clock starts at that local time and runs on
//   OS2_CLOCK_MODE=virtual              the clock stands still and sleeps move it instead
//   OS2_SLEEP_SCALE=<factor>            real sleeps last factor times as long (0.01 = 100x faster)
#pragma once

#include "os2/os2def.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

struct DATETIME {
  UCHAR hours;
  UCHAR minutes;
  UCHAR seconds;
  UCHAR hundredths;
  UCHAR day;
  UCHAR month;
  USHORT year;
  SHORT timezone;  // minutes from UTC, as OS/2 counts it (west positive)
  UCHAR weekday;   // 0 Sunday ... 6 Saturday
};
using PDATETIME = DATETIME*;

// The local date and time of the platform clock, read in one piece.
APIRET DosGetDateTime(PDATETIME pdt);

namespace os2 {

// Microseconds since the epoch on the platform clock.
int64_t ClockNowMicros();

// Sets the clock to a local date and time. In running mode it then runs on in real
// time; in virtual mode it stands there until a sleep moves it.
void ClockSet(int year, int month, int day, int hour, int minute, int second = 0);
// Back to the system's own time, real sleeps, no scaling.
void ClockReset();
// Virtual mode: time stands still and ClockSleep advances it without waiting.
void ClockSetVirtual(bool on);
bool ClockIsVirtual();
// Real sleeps are multiplied by this factor (1 = real time).
void ClockSetSleepScale(double factor);

// Sleeps ms milliseconds of platform time: advances a virtual clock at once (and
// yields), otherwise waits ms times the sleep scale.
void ClockSleep(ULONG ms);

// A sleep on the platform clock that another thread can end early: a thread
// that sleeps long between rounds of work (and so wakes rarely) and must still
// stop at once when asked. Counts as a blocked platform call, as DosSleep does.
// It must outlive every sleeper (a static one that a detached thread may still
// sleep in at exit is best never destroyed).
class ClockWait {
 public:
  // Sleeps as ClockSleep does, or until Cut(true); false when cut.
  bool Sleep(ULONG ms);
  // true: the current and every later Sleep ends at once, until Cut(false).
  void Cut(bool cut);

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  bool cut_ = false;
};

}  // namespace os2
