// The alarm monitor in the running program on the headless screen, with the
// platform clock standing still except for the monitor's own sleeps.
#include "vellux/program_fixture_test.h"

#include "os2/dos/clock.h"
#include "os2/display/headless.h"
#include "os2/shell/shell.h"

#include <cstring>

#include <optional>

namespace vxtest {
namespace {

class AlarmProgramTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    os2::ClockSetVirtual(true);
    os2::ClockSet(2026, 12, 17, 10, 15);
  }
  void TearDown() override {
    os2::ClockReset();
    ProgramTest::TearDown();
  }
  LONG Listed(Driver& d) {
    return LONGFROMMR(WinSendMsg(d.Control(IDC_PANEL_NOTE_LIST), LM_QUERYITEMCOUNT, nullptr, nullptr));
  }
};

TEST_F(AlarmProgramTest, DueNoteSoundsFlashesAndGetsItsBackgroundBack) {
  StoredNotes({1});
  NoteRecord& n = notes[1];
  n.alarmOn = 1;
  n.alarmYear = 2027;  // a year on: the monitor's passes on the virtual clock never get there alone
  n.alarmMonth = 12;
  n.alarmDay = 17;
  n.alarmHour = 10;
  n.alarmMinute = 15;
  n.alarmSeconds = 1;
  n.soundOn = 1;
  n.flashOn = 1;
  options.flashOnAlarm = 1;
  WriteDataFile({{1, "ring"}});

  std::vector<os2::Tone> tones;
  bool backgroundBack = false;
  // The frame's own background: nullopt when it has none.
  auto background = [] {
    ULONG found = 0;
    LONG rgb = 0;
    return WinQueryPresParam(noteWindows[1].window, PP_BACKGROUNDCOLOR, 0, &found, sizeof rgb, &rgb, QPF_NOINHERIT)
               ? std::optional<LONG>(rgb)
               : std::nullopt;
  };
  Run([&](Driver& d) {
    if (!d.WaitForPanel()) return;
    const std::optional<LONG> before = background();
    os2::ClockSet(2027, 12, 17, 10, 15);  // now it is due
    d.WaitFor([&] { return d.screen().Tones().size() >= 10; }, "the alarm's tones");
    backgroundBack = d.WaitFor([&] { return background() == before; }, "the frame's background back");
    tones = d.screen().Tones();
    d.Command(IDC_PANEL_EXIT);
  });
  ASSERT_GE(tones.size(), 10u);
  EXPECT_EQ(tones.size(), 10u) << "one second of tones, given once";
  EXPECT_EQ(tones[0], (os2::Tone{400, 100}));
  EXPECT_EQ(tones[1], (os2::Tone{300, 100}));
  EXPECT_TRUE(backgroundBack);
  EXPECT_EQ(notes[1].alarmDone, 1);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(AlarmProgramTest, ExpiredNoteLeavesTheListAndItsSlotTakesANewNote) {
  StoredNotes({1});
  // It expires a year on; the clock is moved there once the note is listed (on
  // the virtual clock the monitor's passes come at once and move the clock on).
  notes[1].expiryDay = 17;
  notes[1].expiryMonth = 12;
  notes[1].expiryYear = 27;
  WriteDataFile({{1, "old"}});

  LONG before = -1, after = -1, withNew = -1;
  Run([&](Driver& d) {
    if (!d.WaitForPanel()) return;
    before = Listed(d);
    os2::ClockSet(2027, 12, 17, 10, 15);
    d.WaitFor([&] { return Listed(d) == 0; }, "the expiry");
    after = Listed(d);
    d.Command(IDC_PANEL_NEW);
    d.WaitFor([&] { return Listed(d) == 1; }, "the new note");
    withNew = Listed(d);
    d.Command(IDC_PANEL_EXIT);
  });
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(withNew, 1);
  EXPECT_TRUE(SlotInUse(1)) << "the new note took the freed slot";
  EXPECT_EQ(notes[1].expiryDay, NO_DATE_PART);
}


// A task coming up in the task list gives one alarm however long it stays; gone
// and back, it gives another.
TEST_F(AlarmProgramTest, AssociatedTaskAlarmsEachTimeItAppears) {
  StoredNotes({1});
  SetTextField(notes[1].assocTitle, kAssocTitleWidth, "edit");
  notes[1].soundOn = 1;
  notes[1].alarmSeconds = 0;
  WriteDataFile({{1, "assoc"}});

  size_t whileOpen = 0, afterGone = 0, again = 0;
  Run([&](Driver& d) {
    if (!d.WaitForPanel()) return;
    // Passes of the monitor, on the clock its sleeps move.
    auto passes = [](int n) {
      const int64_t until = os2::ClockNowMicros() + int64_t{n} * 3'000'000;
      return [until] { return os2::ClockNowMicros() >= until; };
    };
    SWCNTRL task{};
    std::strcpy(task.szSwtitle, "System Editor - NOTES.TXT");
    HSWITCH sw = WinAddSwitchEntry(&task);
    d.WaitFor([&] { return d.screen().Tones().size() >= 2; }, "the association alarm");
    d.WaitFor(passes(3), "three passes");
    whileOpen = d.screen().Tones().size();
    WinRemoveSwitchEntry(sw);
    d.WaitFor(passes(2), "two passes");
    afterGone = d.screen().Tones().size();
    sw = WinAddSwitchEntry(&task);
    d.WaitFor([&] { return d.screen().Tones().size() >= 4; }, "the second association alarm");
    again = d.screen().Tones().size();
    WinRemoveSwitchEntry(sw);
    d.Command(IDC_PANEL_EXIT);
  });
  EXPECT_EQ(whileOpen, 2u) << "one alarm while the task stays";
  EXPECT_EQ(afterGone, 2u);
  EXPECT_EQ(again, 4u);
}

}  // namespace
}  // namespace vxtest
