/*
 * Drives single monitor passes and single alarms against a recording host and a virtual clock,
 * without starting the monitor thread. The notes and options are global, so the fixture clears
 * them before each of its tests and sets the clock to 10:15 on 17 December 2026. A test fills a
 * slot through Note, calls MonitorPass or FireAlarm, and reads the host's counts and log. What
 * another thread might do in mid-alarm is played by the host's duringSequence hook.
 */
#include "alarms/monitor.h"

#include "alarms/fake_host_test.h"
#include "alarms/launcher.h"
#include "alarms/tasklist.h"
#include "os2/dos/clock.h"
#include "store/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace {

class MonitorTest : public ::testing::Test {
 protected:
  FakeHost host;
  void SetUp() override {
    std::memset(&notes, 0, sizeof notes);
    std::memset(&options, 0, sizeof options);
    os2::ClockSetVirtual(true);
    os2::ClockSet(2026, 12, 17, 10, 15);
    SetAlarmHost(&host);
  }
  // The host is removed first, since the pointer would otherwise outlive the fixture's member.
  void TearDown() override {
    SetAlarmHost(nullptr);
    os2::ClockReset();
    std::memset(&notes, 0, sizeof notes);
  }
  // Clears the slot in place, so references taken earlier now show the new note. NO_DATE_PART
  // makes CheckNote skip the expiry test, in which an expiry year of 0 would count as past.
  static NoteRecord& Note(int k) {
    NoteRecord& n = notes[k];
    std::memset(&n, 0, sizeof n);
    n.createdDay = 1;
    n.createdMonth = 12;
    n.createdYear = 2026;
    n.expiryDay = NO_DATE_PART;
    SetTextField(n.assocTitle, kAssocTitleWidth, "");
    SetTextField(n.launchPath, kLaunchPathWidth, "");
    SetTextField(n.launchParams, kLaunchParamsWidth, "");
    return n;
  }
  static void AlarmAt(NoteRecord& n, int hour, int minute, int day = 17) {
    n.alarmOn = 1;
    n.alarmYear = 2026;
    n.alarmMonth = 12;
    n.alarmDay = static_cast<int16_t>(day);
    n.alarmHour = static_cast<int16_t>(hour);
    n.alarmMinute = static_cast<int16_t>(minute);
  }
};

TEST_F(MonitorTest, AlarmAtItsMinuteSoundsForItsLengthOnce) {
  NoteRecord& n = Note(3);
  AlarmAt(n, 10, 16);
  n.soundOn = 1;
  n.alarmSeconds = 5;
  MonitorPass();
  EXPECT_EQ(host.beeps, 0) << "not due before its minute";
  os2::ClockSet(2026, 12, 17, 10, 16);
  MonitorPass();
  EXPECT_EQ(host.beeps, 50) << "25 two-tone cycles for 5 s";
  EXPECT_EQ(n.alarmDone, 1);
  EXPECT_EQ(host.log.front(), "frame3-") << "flash off: hidden while sounding";
  EXPECT_EQ(host.log.back(), "frame3+");
  EXPECT_EQ(n.visible, 1);
  // The alarm time is still reached here; alarmDone is what keeps the note quiet, and with no
  // repeat interval nothing else is due.
  MonitorPass();
  EXPECT_EQ(host.beeps, 50) << "no further alarm";
}

// Alarm lengths and the three forms of sound and flash: tones, blink waits, and
// the background put back.
TEST_F(MonitorTest, SoundAndFlashForms) {
  struct Case {
    int sound, flashOn, flashOption, seconds;
    // A cycle has two tones of 100 ms or two waits of 150 ms. So 3 s of flashing takes 3000 / 300
    // = 10 cycles and 20 waits, and 999 s of sound takes 999000 / 200 = 4995 cycles and 9990
    // tones.
    int beeps, waits, blinks;
  } cases[] = {
      {1, 0, 0, 0, 2, 0, 0},       // length 0: one cycle
      {1, 1, 1, 0, 2, 0, 1},       // sound and flash, one cycle
      {0, 1, 1, 0, 0, 2, 1},       // flash only: 300 ms
      {0, 1, 1, 3, 0, 20, 10},     // 3 s of 300 ms cycles
      {1, 1, 0, 1, 10, 0, 0},      // flashing option off: sound only
      {0, 0, 1, 5, 0, 0, 0},       // neither: comes up only
      {1, 0, 0, 999, 9990, 0, 0},  // 999 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sound << c.flashOn << c.flashOption << " " << c.seconds);
    // Assigning a new value resets the counts and the log but keeps the address, so the installed
    // pointer stays good.
    host = FakeHost{};
    NoteRecord& n = Note(1);
    n.soundOn = static_cast<int16_t>(c.sound);
    n.flashOn = static_cast<int16_t>(c.flashOn);
    options.flashOnAlarm = static_cast<int16_t>(c.flashOption);
    n.alarmSeconds = static_cast<int16_t>(c.seconds);
    FireAlarm(1);
    EXPECT_EQ(host.beeps, c.beeps);
    EXPECT_EQ(host.sleeps, c.waits);
    // The text is hidden once in a cycle, so this counts the cycles.
    EXPECT_EQ(host.Count("text1-"), c.blinks);
    if (c.blinks) {
      // The colour is set before the first cycle and put back after the last, however many cycles
      // there are.
      EXPECT_EQ(host.Count("bg0"), 1);
      EXPECT_EQ(host.Count("bg" + std::to_string(0xCCCCCC)), 1) << "old background back";
    }
  }
}

TEST_F(MonitorTest, HiddenAfterAlarmKeepsAHiddenNoteHidden) {
  NoteRecord& n = Note(2);
  n.flashOn = 1;
  options.hiddenAfterAlarm = 1;
  // The note starts with visible at 0. Flashing brings the frame up for the sequence, and the
  // option then takes it down again without touching visible.
  FireAlarm(2);
  EXPECT_EQ(host.log.front(), "frame2+");
  EXPECT_EQ(host.log.back(), "frame2-");
  EXPECT_EQ(n.visible, 0);
  options.hiddenAfterAlarm = 0;
  FireAlarm(2);
  EXPECT_EQ(n.visible, 1);
}

TEST_F(MonitorTest, RepeatsCatchUpWithOneAlarm) {
  struct Case {
    int16_t unit, interval;
    int nextDay, nextHour, nextMinute;  // in the past, December 2026
    // Days go from the 14th over the 15th, 16th and 17th to the 18th, as 9:00 on the 17th has
    // passed. Hours go 5:30, 7:30, 9:30, 11:30. Minutes first reach 9:25, still past, and then
    // start again from 10:15, which gives 10:25.
    int wantDay, wantHour, wantMinute;
  } cases[] = {
      {REPEAT_DAYS, 1, 14, 9, 0, 18, 9, 0},       // three days back: whole days on
      {REPEAT_MINUTES, 10, 17, 9, 15, 17, 10, 25},  // an hour back: now + 10
      {REPEAT_HOURS, 2, 17, 5, 30, 17, 11, 30},    // whole intervals of hours
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    host = FakeHost{};
    NoteRecord& n = Note(1);
    AlarmAt(n, 8, 0, 10);
    n.soundOn = 1;
    // Marks the first alarm as given, so that CheckNote takes the repeat branch.
    n.alarmDone = 1;
    n.repeatUnit = c.unit;
    n.repeatInterval = c.interval;
    n.nextYear = 2026;
    n.nextMonth = 12;
    n.nextDay = static_cast<int16_t>(c.nextDay);
    n.nextHour = static_cast<int16_t>(c.nextHour);
    n.nextMinute = static_cast<int16_t>(c.nextMinute);
    MonitorPass();
    EXPECT_EQ(host.beeps, 2) << "one alarm";
    EXPECT_EQ(n.nextDay, c.wantDay);
    EXPECT_EQ(n.nextHour, c.wantHour);
    EXPECT_EQ(n.nextMinute, c.wantMinute);
  }
}

TEST_F(MonitorTest, FirstAlarmSchedulesItsRepeatFromTheAlarmTimeAndSoundsOnce) {
  NoteRecord& n = Note(1);
  AlarmAt(n, 10, 0);
  n.soundOn = 1;
  n.repeatUnit = REPEAT_MINUTES;
  // nextDay is still 0, so the repeat is reckoned from the alarm time: 10:00 plus 30 minutes is
  // 10:30. That lies after 10:15, so one step is enough.
  n.repeatInterval = 30;
  // Marked given and moved on before the tones start.
  host.duringSequence = [&] {
    EXPECT_EQ(n.alarmDone, 1);
    EXPECT_EQ(n.nextHour, 10);
    EXPECT_EQ(n.nextMinute, 30);
  };
  MonitorPass();
  EXPECT_EQ(host.beeps, 2);
  EXPECT_EQ(n.nextMinute, 30);
}

TEST_F(MonitorTest, ExpiryFreesTheSlotAndOthersGoOn) {
  NoteRecord& gone = Note(1);
  gone.expiryDay = 17;
  gone.expiryMonth = 12;
  // Two digits, because the expiry is compared with the two-digit current year. The expiry day
  // itself already counts as expired.
  gone.expiryYear = 26;
  gone.floating = 1;
  // A second note shows that the walk goes on after a slot is freed.
  Note(2).floating = 1;
  MonitorPass();
  EXPECT_EQ(host.Count("expire1"), 1);
  EXPECT_EQ(host.Count("raise1"), 0) << "an expired note is not raised";
  EXPECT_EQ(host.Count("raise2"), 1);
  EXPECT_FALSE(SlotInUse(1));
}

TEST_F(MonitorTest, NoteInPostDetailsIsLeftAloneUntilClosed) {
  NoteRecord& n = Note(1);
  AlarmAt(n, 10, 0);
  n.soundOn = 1;
  n.detailsOpen = 1;
  MonitorPass();
  EXPECT_EQ(host.beeps, 0);
  // The skipped pass left alarmDone at 0, so the alarm is still due and sounds now.
  n.detailsOpen = 0;
  MonitorPass();
  EXPECT_EQ(host.beeps, 2);
}

// The note deleted, replaced or opened in Post Details while it sounds: nothing is
// written or shown for it afterwards.
TEST_F(MonitorTest, NothingIsWrittenForANoteChangedDuringItsSequence) {
  // In the second change the slot is in use again, so only its generation tells that the note is
  // another one.
  const std::function<void()> changes[] = {
      [] { FreeNoteSlot(1); },
      [] {
        FreeNoteSlot(1);
        notes[1].createdDay = 5;  // a new note in the same slot
      },
      [] { notes[1].detailsOpen = 1; },
  };
  for (const auto& change : changes) {
    host = FakeHost{};
    NoteRecord& n = Note(1);
    n.soundOn = 1;
    SetTextField(n.launchPath, kLaunchPathWidth, "C:\\X.EXE");
    host.duringSequence = [&] {
      change();
      // FireAlarm stores only 1 in visible, so a 7 that survives proves that nothing was written.
      notes[1].visible = 7;  // whatever the change left
    };
    FireAlarm(1);
    EXPECT_EQ(n.visible, 7);
    // With flash off the sequence begins by hiding the frame; had it run on, it would have shown
    // it at the end.
    EXPECT_EQ(host.Count("frame1+"), 0);
    EXPECT_EQ(host.Count("frame1-"), 1) << "only the first step";
  }
}

TEST_F(MonitorTest, AssociationAlarmLeavesANoteThatTookTheSlotMeanwhileAlone) {
  NoteRecord& n = Note(1);
  SetTextField(n.assocTitle, kAssocTitleWidth, "edit");
  n.soundOn = 1;
  host.tasks = {"System Editor"};
  host.duringSequence = [] {
    FreeNoteSlot(1);
    Note(1);  // a new note, not associated
  };
  MonitorPass();
  // CheckNote sets assocSeen before it fires, and the new note starts at 0. A later write to the
  // slot would show here.
  EXPECT_EQ(notes[1].assocSeen, 0);
  EXPECT_EQ(host.Count("frame1+"), 0);
}

TEST_F(MonitorTest, TitleRefreshes) {
  MonitorPass();
  EXPECT_EQ(host.Count("panelTitle"), 0);
  // Either the panel date or a clock flag is enough for the panel title; the details title also
  // needs an active dialog.
  options.clockFlags = CLOCK_SHOW_TIME;
  options.detailsTime = 1;
  MonitorPass();
  EXPECT_EQ(host.Count("panelTitle"), 1);
  EXPECT_EQ(host.Count("detailsTitle"), 0) << "no details dialog open";
  host.detailsActive = true;
  MonitorPass();
  EXPECT_EQ(host.Count("detailsTitle"), 1);
}

TEST_F(MonitorTest, AssociationAlarmsOncePerAppearance) {
  for (int k : {1, 2}) {
    NoteRecord& n = Note(k);
    SetTextField(n.assocTitle, kAssocTitleWidth, "edit");
    n.soundOn = 1;
  }
  MonitorPass();
  EXPECT_EQ(host.beeps, 0);
  host.tasks = {"System Editor"};
  MonitorPass();
  // Two notes with one cycle of two tones each.
  EXPECT_EQ(host.beeps, 4) << "both notes";
  MonitorPass();
  EXPECT_EQ(host.beeps, 4) << "still open: no second alarm";
  EXPECT_EQ(host.taskReads, 3) << "one read of the task list per pass";
  // A pass without the title clears assocSeen, which lets the next appearance sound again.
  host.tasks.clear();
  MonitorPass();
  EXPECT_EQ(notes[1].assocSeen, 0);
  // Capitals show that case does not matter in the match.
  host.tasks = {"SYSTEM EDITOR"};
  MonitorPass();
  EXPECT_EQ(host.beeps, 8);
}

TEST(TaskTitles, MatchesExactAndPartAndEveryEntry) {
  struct Host : FakeHost {} host;
  SetAlarmHost(&host);
  // These fillers push the two titles added next to places 36 and 37, so a match has to search the
  // whole list.
  for (int i = 0; i < 35; ++i) host.tasks.push_back("Task " + std::to_string(i));
  host.tasks.push_back("  system editor  ");
  host.tasks.push_back("System Editor - NOTES.TXT");
  // Titles kept from an earlier test would otherwise be used instead of this list.
  MarkTaskTitlesStale();
  EXPECT_TRUE(TaskTitleMatches("Task 31", true)) << "beyond the thirtieth title";
  // Blanks at the ends and case are ignored on both sides, even for an exact match.
  EXPECT_TRUE(TaskTitleMatches(" System Editor ", true));
  EXPECT_TRUE(TaskTitleMatches("edit", false));
  EXPECT_FALSE(TaskTitleMatches("notes", true));
  EXPECT_TRUE(TaskTitleMatches("notes", false));
  EXPECT_FALSE(TaskTitleMatches("Calculator", false));
  // The six questions above share one read, because the titles are kept until they are marked
  // stale again.
  EXPECT_EQ(host.taskReads, 1);
  SetAlarmHost(nullptr);
}

}  // namespace
