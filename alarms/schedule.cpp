#include "alarms/schedule.h"

#include "dates/date_value.h"

#include <cstdint>

namespace {

bool ValidSlot(int note) { return note >= 1 && note <= kNoteSlots; }

// Whether the minute month/day/year hour:minute has come at the reading. Seconds
// are not kept, so the whole minute counts as reached.
bool TimeReached(int month, int day, int year, int hour, int minute, const ClockReading& clock) {
  const DateValue when(month, day, year);
  const DateValue today(clock.month, clock.day, clock.year);
  if (when < today) return true;
  if (when == today) return hour < clock.hour || (hour == clock.hour && minute <= clock.minute);
  return false;
}

}  // namespace

bool AlarmDueAt(const NoteRecord& rec, const ClockReading& clock) {
  return TimeReached(rec.alarmMonth, rec.alarmDay, rec.alarmYear, rec.alarmHour, rec.alarmMinute, clock);
}

// A repeat that was never scheduled (all fields 0) lies far in the past and is due:
// the monitor relies on that to schedule the first repeat.
bool RepeatDueAt(const NoteRecord& rec, const ClockReading& clock) {
  return TimeReached(rec.nextMonth, rec.nextDay, rec.nextYear, rec.nextHour, rec.nextMinute, clock);
}

void AdvanceRepeat(NoteRecord& rec, bool restart) {
  if (rec.nextDay == 0 || restart) {
    rec.nextDay = rec.alarmDay;
    rec.nextMonth = rec.alarmMonth;
    rec.nextYear = rec.alarmYear;
    rec.nextHour = rec.alarmHour;
    rec.nextMinute = rec.alarmMinute;
  }
  DateValue date(rec.nextMonth, rec.nextDay, rec.nextYear);
  if (rec.repeatUnit >= REPEAT_DAYS) {
    date.AddDays(rec.repeatInterval);
  } else {
    // 999 hours are 59940 minutes: more than a 16-bit field holds.
    int32_t minutes = int32_t{rec.nextHour} * 60 + rec.nextMinute;
    minutes += rec.repeatUnit == REPEAT_MINUTES ? int32_t{rec.repeatInterval} : int32_t{rec.repeatInterval} * 60;
    const int32_t days = minutes >= 1440 ? minutes / 1440 : 0;
    if (days > 0) {
      date.AddDays(days);
      minutes -= days * 1440;
    }
    rec.nextHour = static_cast<int16_t>(minutes / 60);
    rec.nextMinute = static_cast<int16_t>(minutes % 60);
  }
  rec.nextDay = static_cast<int16_t>(date.Day());
  rec.nextMonth = static_cast<int16_t>(date.Month());
  rec.nextYear = static_cast<int16_t>(date.Year());
}

// The expiry year was typed with two digits and is compared with the two-digit
// current year, so a four-digit expiry year never comes.
bool NoteExpiredAt(const NoteRecord& rec, const ClockReading& clock) {
  if (rec.expiryYear != clock.shortYear) return rec.expiryYear < clock.shortYear;
  if (rec.expiryMonth != clock.month) return rec.expiryMonth < clock.month;
  return rec.expiryDay <= clock.day;
}

bool AlarmDue(int note) {
  if (!ValidSlot(note)) return false;
  const ClockReading clock = ReadClock();
  return AlarmDueAt(notes[note], clock);
}

bool RepeatDue(int note) {
  if (!ValidSlot(note)) return false;
  const ClockReading clock = ReadClock();
  return RepeatDueAt(notes[note], clock);
}

void AdvanceRepeat(int note, bool restart) {
  if (ValidSlot(note)) AdvanceRepeat(notes[note], restart);
}

bool NoteExpired(int note) {
  if (!ValidSlot(note)) return false;
  const ClockReading clock = ReadClock();
  return NoteExpiredAt(notes[note], clock);
}
