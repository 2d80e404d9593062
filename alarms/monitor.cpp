#include "alarms/monitor.h"

#include "alarms/alarm_host.h"
#include "alarms/launcher.h"
#include "alarms/schedule.h"
#include "alarms/tasklist.h"
#include "os2/dos/clock.h"
#include "os2/dos/clockwait.h"
#include "dates/clock_reading.h"
#include "store/shared_field.h"
#include "store/table.h"

#include <atomic>
#include <cstdint>

namespace {

constexpr int32_t kFlashBackground = 0x000000;

bool HoldsNonBlank(const char* field, size_t width) {
  for (size_t i = 0; i < width && field[i]; ++i) {
    if (field[i] != ' ') return true;
  }
  return false;
}

// What the sequence uses, taken when it starts.
struct AlarmForm {
  int16_t alarmSeconds;
  int16_t soundOn;
  int16_t flashOn;
};

// The tones and blinks of one alarm, for the alarm length (at least one cycle).
void SoundAndFlash(AlarmHost& host, int note, const AlarmForm& rec) {
  const int64_t length = static_cast<int64_t>(rec.alarmSeconds) * 1000;
  const bool flash = options.flashOnAlarm != 0 && rec.flashOn != 0;
  if (!rec.soundOn && !flash) return;
  if (!flash) {
    int64_t elapsed = 0;
    do {
      host.Beep(400, 100);
      host.Beep(300, 100);
      elapsed += 200;
    } while (elapsed < length);
    return;
  }
  const std::optional<int32_t> background = host.FrameBackground(note);
  host.SetFrameBackground(note, kFlashBackground);
  int64_t elapsed = 0;
  do {
    host.ShowText(note, false);
    if (rec.soundOn) host.Beep(400, 100); else host.Sleep(150);
    host.ShowText(note, true);
    if (rec.soundOn) host.Beep(300, 100); else host.Sleep(150);
    elapsed += rec.soundOn ? 200 : 300;
  } while (elapsed < length);
  host.SetFrameBackground(note, background);
}

// The same note, in use and not being edited, as when the sequence started.
bool StillOurs(int note, uint32_t generation) {
  return NoteSlotGeneration(note) == generation && SlotInUse(note) && LoadShared(notes[note].detailsOpen) == 0;
}

// Moves the repeat on past the present: hours and days by whole intervals,
// minutes started again from the present minute.
void MoveRepeatOn(int note) {
  AdvanceRepeat(note, false);
  while (RepeatDue(note)) {
    NoteRecord& rec = notes[note];
    if (rec.repeatUnit == REPEAT_MINUTES) {
      const ClockReading now = LastClockReading();
      rec.nextDay = static_cast<int16_t>(now.day);
      rec.nextMonth = static_cast<int16_t>(now.month);
      rec.nextYear = static_cast<int16_t>(now.year);
      rec.nextHour = static_cast<int16_t>(now.hour);
      rec.nextMinute = static_cast<int16_t>(now.minute);
    }
    AdvanceRepeat(note, false);
  }
}

void CheckNote(AlarmHost& host, int note) {
  NoteRecord& rec = notes[note];
  if (rec.expiryDay != NO_DATE_PART && NoteExpired(note)) {
    ExpireNote(note);
    return;
  }
  if (rec.floating) host.RaiseFrame(note);
  if (HoldsNonBlank(rec.assocTitle, kAssocTitleWidth)) {
    const std::string title = ReadTextField(rec.assocTitle, kAssocTitleWidth);
    if (TaskTitleMatches(title, rec.assocExact != 0)) {
      if (rec.assocSeen == 0) {
        // Seen before it sounds; a note deleted or replaced meanwhile is left alone.
        rec.assocSeen = 1;
        const uint32_t generation = NoteSlotGeneration(note);
        FireAlarm(note);
        if (NoteSlotGeneration(note) != generation) return;
      }
    } else {
      rec.assocSeen = 0;
    }
  }
  if (!SlotInUse(note) || LoadShared(rec.detailsOpen) || !rec.alarmOn) return;
  if (rec.alarmDone == 0 && AlarmDue(note)) {
    // Given before it sounds, and its first repeat scheduled from the alarm time,
    // so that the sequence never runs twice on one pass.
    rec.alarmDone = 1;
    if (rec.repeatInterval > 0) MoveRepeatOn(note);
    FireAlarm(note);
    return;
  }
  if (rec.alarmDone != 0 && rec.repeatInterval > 0 && RepeatDue(note)) {
    MoveRepeatOn(note);
    FireAlarm(note);
  }
}

}  // namespace

void FireAlarm(int note) {
  AlarmHost* host = CurrentAlarmHost();
  if (!host || note < 1 || note > kNoteSlots || !SlotInUse(note)) return;
  const uint32_t generation = NoteSlotGeneration(note);
  const AlarmForm rec{notes[note].alarmSeconds, notes[note].soundOn, notes[note].flashOn};

  host->ShowFrame(note, rec.flashOn != 0);
  host->RaiseFrame(note);
  SoundAndFlash(*host, note, rec);
  // Deleted, replaced or opened in Post Details meanwhile: nothing more to do.
  if (!StillOurs(note, generation)) return;

  NoteRecord& live = notes[note];
  if (options.hiddenAfterAlarm != 0 && LoadShared(live.visible) == 0) {
    host->ShowFrame(note, false);
  } else {
    host->ShowFrame(note, true);
    StoreShared(live.visible, 1);
  }
  LaunchProgram(note);
}

void ExpireNote(int note) {
  if (AlarmHost* host = CurrentAlarmHost()) host->ExpireNote(note);
}

void MonitorPass() {
  AlarmHost* host = CurrentAlarmHost();
  if (!host) return;
  MarkTaskTitlesStale();
  if (options.panelDate || options.clockFlags) host->ShowPanelTitle();
  if ((options.detailsDate || options.detailsTime) && host->DetailsActive()) host->ShowDetailsTitle();
  for (int note = 1; note <= kNoteSlots; ++note) {
    if (!SlotInUse(note) || LoadShared(notes[note].detailsOpen) != 0) continue;
    CheckNote(*host, note);
  }
}

namespace {
std::atomic<bool> stopRequested{false};
// The wait between passes, which a stop request ends at once: the thread wakes
// once a pass and not more often. Never destroyed: the monitor may still wait
// in it while the process ends (a condition variable must outlive its waiters).
os2::ClockWait& PassWait() {
  static auto* wait = new os2::ClockWait;
  return *wait;
}
}  // namespace

void RequestMonitorStop(bool stop) {
  stopRequested.store(stop);
  PassWait().Cut(stop);
}

void AlarmMonitor() {
  while (!stopRequested.load()) {
    if (PassWait().Sleep(kMonitorSleepMs) && !stopRequested.load()) MonitorPass();
  }
}
