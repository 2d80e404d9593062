// The platform clock. Every date and time the programs see, and every sleep they
// take, goes through it, so that tests can fix the date and time and shorten sleeps.
//
// Settings (environment, read once at first use):
//   OS2_CLOCK="YYYY-MM-DD HH:MM[:SS]"  the clock starts at that local time and runs on
//   OS2_CLOCK_MODE=virtual              the clock stands still and sleeps move it instead
//   OS2_SLEEP_SCALE=<factor>            real sleeps last factor times as long (0.01 = 100x faster)
#pragma once

#include "os2/os2def.h"

#include <cstdint>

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

}  // namespace os2
