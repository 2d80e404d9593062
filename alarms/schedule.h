// The alarm schedule: whether a note's alarm or its next repeat has come, how the
// next repeat moves on, and whether the note has expired. No state of its own:
// everything lives in the note's record in the global notes table and in the clock.
#pragma once

#include "dates/clock_reading.h"
#include "store/records.h"

// The operations on a note in the notes table, slot 1-20 (any other slot number is
// never due and never expired, and is not changed). The due and expiry checks read
// the clock first (ReadClock).
bool AlarmDue(int note);
bool RepeatDue(int note);
// Moves the next repeat on by the repeat interval; restart (the "Reset:" button)
// starts again from the alarm time, as does a repeat that was never scheduled.
void AdvanceRepeat(int note, bool restart);
// Callers ask only when expiryDay is not NO_DATE_PART.
bool NoteExpired(int note);

// The same checks on a record and a given reading.
bool AlarmDueAt(const NoteRecord& rec, const ClockReading& clock);
bool RepeatDueAt(const NoteRecord& rec, const ClockReading& clock);
void AdvanceRepeat(NoteRecord& rec, bool restart);
bool NoteExpiredAt(const NoteRecord& rec, const ClockReading& clock);
