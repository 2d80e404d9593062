// The alarm monitor: the background thread that every three seconds deletes
// expired notes, keeps floating notes on top, gives association alarms and due
// alarms and repeats, and refreshes the clock on the title bars.
#pragma once

inline constexpr unsigned kMonitorSleepMs = 3000;

// The thread procedure: passes for ever, or until a stop is asked for (tests that
// run the whole program end it before their platform goes).
void AlarmMonitor();
void RequestMonitorStop(bool stop);
// One pass without its sleep: the title refreshes and the walk over the slots.
void MonitorPass();
// Gives one alarm for the note: up, sound and flash, shown or hidden, its program.
void FireAlarm(int note);
// Deletes an expired note as the user's delete does, without suspending anything.
void ExpireNote(int note);
