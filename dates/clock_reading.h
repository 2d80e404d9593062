// The program-wide reading of the local date and time, to the minute.
//
// Both the user-interface thread and the alarm monitor refresh it right before they
// use it. Use the copy that ReadClock returns: it is one instant of the clock, while
// the shared reading may be refreshed by the other thread in between two looks at it.
#pragma once

struct ClockReading {
  int day = 0;        // 1-31
  int month = 0;      // 1-12
  int shortYear = 0;  // the year's last two digits, 0-99
  int year = 0;       // the full year, as the platform clock has it
  int hour = 0;       // 0-23
  int minute = 0;     // 0-59
  bool operator==(const ClockReading&) const = default;
};

// Reads the platform clock without touching the shared reading.
ClockReading TakeClockReading();

// Refreshes the shared reading from the platform clock and returns it.
ClockReading ReadClock();

// The reading that ReadClock stored last (all 0 before the first), in one piece:
// its fields always come from the same instant.
ClockReading LastClockReading();
