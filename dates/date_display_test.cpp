/*
 * Checks the text builders directly with fixed values, then the Show functions through a fake set
 * of windows that records each text it is given. For the second group the fixture zeroes the
 * global options and notes, makes the clock virtual and installs the fake. Tests then count the
 * recorded texts as well as reading them, because a call that should stay silent is only visible
 * as a missing entry.
 */
#include "dates/date_display.h"

#include "os2/dos/clock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// In 12-hour form "pm" starts at 13, so 12:30 reads "12:30am" and 0:15 reads "0:15am". The hour is
// never padded, the minute is.
TEST(TimeText, TwelveAndTwentyFourHourForms) {
  struct Case {
    int hour, minute;
    bool h24;
    const char* text;
  } cases[] = {
      {9, 5, true, "9:05"},     {9, 5, false, "9:05am"},  {12, 0, false, "12:00am"}, {12, 30, false, "12:30am"},
      {0, 0, false, "0:00am"},  {0, 15, false, "0:15am"}, {23, 59, false, "11:59pm"}, {13, 5, false, "1:05pm"},
      {23, 59, true, "23:59"},  {0, 0, true, "0:00"},     {15, 10, true, "15:10"},    {15, 0, false, "3:00pm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TimeText(c.hour, c.minute, c.h24), c.text);
  }
}

TEST(DateText, StylesAndLength) {
  EXPECT_EQ(DateText(DATE_STYLE_MDY, 10, 30, 1995), "10/30/1995");
  EXPECT_EQ(DateText(DATE_STYLE_FULL, 10, 30, 1995), "Monday, October 30, 1995");
  EXPECT_EQ(DateText(DATE_STYLE_EUROPEAN, 10, 30, 1995), "30 October 1995");
  // Bad input comes back as text, not as an error: a zero date here, an unknown style in the next
  // check.
  EXPECT_EQ(DateText(DATE_STYLE_MDY, 0, 0, 0), "invalid date");
  EXPECT_EQ(DateText(7, 10, 30, 1995), "Invalid format TYPE");
  // Only the length limit is checked, with a year long enough to stretch the full style.
  EXPECT_LE(DateText(DATE_STYLE_FULL, 9, 27, 1000000).size(), 80u);
}

// Gives the panel and the details dialog matching switches, so one table row can check both
// titles. Everything else is zero.
OptionsRecord Options(int16_t clockFlags, int16_t panelDate, int16_t panelStyle) {
  OptionsRecord o;
  std::memset(&o, 0, sizeof o);
  o.clockFlags = clockFlags;
  o.panelDate = panelDate;
  o.panelDateStyle = panelStyle;
  // The mask drops the 24-hour bit. The dialog has no hour form of its own and takes that from
  // clockFlags.
  o.detailsTime = clockFlags & CLOCK_SHOW_TIME;
  o.detailsDate = panelDate;
  o.detailsDateStyle = panelStyle;
  return o;
}

TEST(TitleText, PanelAndDetailsTitles) {
  const ClockReading at1507{30, 10, 95, 1995, 15, 7};
  struct Case {
    int16_t clockFlags, date, style;
    const char* panel;
    const char* details;
  } cases[] = {
      {0, 0, DATE_STYLE_MDY, "Velluno/2", "Post Details"},
      {CLOCK_SHOW_TIME, 1, DATE_STYLE_EUROPEAN, "Velluno/2   3:07pm   30 October 1995",
       "Post Details   3:07pm   30 October 1995"},
      {CLOCK_SHOW_TIME | CLOCK_24_HOUR, 0, DATE_STYLE_MDY, "Velluno/2   15:07", "Post Details   15:07"},
      {CLOCK_24_HOUR, 1, DATE_STYLE_FULL, "Velluno/2   Monday, October 30, 1995",
       "Post Details   Monday, October 30, 1995"},
      {0, 1, DATE_STYLE_MDY, "Velluno/2   10/30/1995", "Post Details   10/30/1995"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    const OptionsRecord o = Options(c.clockFlags, c.date, c.style);
    EXPECT_EQ(PanelTitleText(o, at1507), c.panel);
    EXPECT_EQ(DetailsTitleText(o, at1507), c.details);
  }
  // The details title has switches of its own; only the hour form is shared.
  OptionsRecord o = Options(CLOCK_SHOW_TIME, 0, DATE_STYLE_MDY);
  o.detailsTime = 0;
  o.detailsDate = 1;
  EXPECT_EQ(PanelTitleText(o, at1507), "Velluno/2   3:07pm");
  EXPECT_EQ(DetailsTitleText(o, at1507), "Post Details   10/30/1995");
}

TEST(NextRepeatText, ScheduledAndNot) {
  NoteRecord n;
  std::memset(&n, 0, sizeof n);
  OptionsRecord o = Options(0, 0, DATE_STYLE_MDY);
  o.nextDateStyle = DATE_STYLE_MDY;
  EXPECT_EQ(NextRepeatText(n, o), "not scheduled");
  // An interval below 1 counts as unscheduled, negative ones included.
  n.repeatInterval = -3;
  EXPECT_EQ(NextRepeatText(n, o), "not scheduled");
  n.repeatInterval = 1;
  n.nextHour = 9;
  n.nextMinute = 5;
  n.nextMonth = 10;
  n.nextDay = 30;
  n.nextYear = 1995;
  // The hour is padded here, unlike in the title clocks, where the same time reads "9:05".
  EXPECT_EQ(NextRepeatText(n, o), "09:05, 10/30/1995");
  n.nextHour = 23;
  n.nextMinute = 0;
  o.nextDateStyle = DATE_STYLE_EUROPEAN;
  EXPECT_EQ(NextRepeatText(n, o), "23:00, 30 October 1995");
  n.nextHour = 0;
  n.nextMinute = 0;
  n.nextDay = 0;
  n.nextMonth = 0;
  n.nextYear = 0;
  o.nextDateStyle = DATE_STYLE_MDY;
  // The interval is still 1, so the note counts as scheduled and its zeroed date is formatted as
  // it stands.
  EXPECT_EQ(NextRepeatText(n, o), "00:00, invalid date");
}

// The tests set the public flags to choose what the windows report, and each Set call appends, so
// the vectors keep the number and order of the updates.
class FakeWindows : public DateDisplayWindows {
 public:
  bool minimized = false;
  bool detailsActive = false;
  int detailsNote = 0;
  std::vector<std::string> panelTitles, detailsTitles, repeatTexts;

  bool PanelMinimized() override { return minimized; }
  void SetPanelTitle(const std::string& t) override { panelTitles.push_back(t); }
  bool PostDetailsActive() override { return detailsActive; }
  void SetDetailsTitle(const std::string& t) override { detailsTitles.push_back(t); }
  int PostDetailsNote() override { return detailsNote; }
  void SetNextRepeatText(const std::string& t) override { repeatTexts.push_back(t); }
};

class ShowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&options, 0, sizeof options);
    std::memset(&notes, 0, sizeof notes);
    os2::ClockSetVirtual(true);
    SetDateDisplayWindows(&windows);
  }
  void TearDown() override {
    // The fake is a member of the fixture and dies with it, so the global pointer must be cleared
    // first.
    SetDateDisplayWindows(nullptr);
    os2::ClockReset();
    std::memset(&options, 0, sizeof options);
    std::memset(&notes, 0, sizeof notes);
  }
  FakeWindows windows;
};

TEST_F(ShowTest, PanelTitleReadsTheClockAndLeavesItIn24HourForm) {
  options.clockFlags = CLOCK_SHOW_TIME;
  options.panelDate = 1;
  options.panelDateStyle = DATE_STYLE_EUROPEAN;
  os2::ClockSet(1995, 10, 30, 15, 0);
  ShowPanelTitle();
  ASSERT_EQ(windows.panelTitles.size(), 1u);
  EXPECT_EQ(windows.panelTitles.back(), "Velluno/2   3:00pm   30 October 1995");
  // The title shows 3:00pm, yet the shared reading keeps hour 15: the 12-hour conversion works on
  // a copy.
  EXPECT_EQ(LastClockReading().hour, 15);
}

TEST_F(ShowTest, PanelTitleWithoutClockIsTheName) {
  // With all options zero the title is still set, just without time or date.
  ShowPanelTitle();
  ASSERT_EQ(windows.panelTitles.size(), 1u);
  EXPECT_EQ(windows.panelTitles.back(), "Velluno/2");
}

TEST_F(ShowTest, MinimizedPanelKeepsItsTitleAsTheMinuteChanges) {
  options.clockFlags = CLOCK_SHOW_TIME | CLOCK_24_HOUR;
  os2::ClockSet(1995, 10, 30, 9, 5);
  ShowPanelTitle();
  windows.minimized = true;
  os2::ClockSet(1995, 10, 30, 9, 6);
  ShowPanelTitle();
  // The second call wrote nothing, so there is one entry and it still shows 9:05. Once the panel
  // is restored, the next call catches up with 9:06.
  ASSERT_EQ(windows.panelTitles.size(), 1u);
  EXPECT_EQ(windows.panelTitles.back(), "Velluno/2   9:05");
  windows.minimized = false;
  ShowPanelTitle();
  EXPECT_EQ(windows.panelTitles.back(), "Velluno/2   9:06");
}

TEST_F(ShowTest, DetailsTitleOnlyWhileTheDialogIsOpen) {
  options.detailsTime = 1;
  options.detailsDate = 1;
  options.detailsDateStyle = DATE_STYLE_FULL;
  os2::ClockSet(2000, 1, 1, 0, 15);
  ShowDetailsTitle();
  // The dialog is closed, so the title is not touched even though time and date are both switched
  // on.
  EXPECT_TRUE(windows.detailsTitles.empty());
  windows.detailsActive = true;
  ShowDetailsTitle();
  ASSERT_EQ(windows.detailsTitles.size(), 1u);
  EXPECT_EQ(windows.detailsTitles.back(), "Post Details   0:15am   Saturday, January 1, 2000");
}

TEST_F(ShowTest, NextRepeatOfTheNoteBeingEdited) {
  options.nextDateStyle = DATE_STYLE_MDY;
  notes[4].repeatInterval = 30;
  notes[4].nextHour = 9;
  notes[4].nextMinute = 5;
  notes[4].nextMonth = 10;
  notes[4].nextDay = 30;
  notes[4].nextYear = 1995;
  windows.detailsNote = 4;
  ShowNextRepeat();
  // Slot 5 is a valid note with interval 0, so it does produce a text.
  windows.detailsNote = 5;
  ShowNextRepeat();
  windows.detailsNote = 0;
  ShowNextRepeat();
  windows.detailsNote = 21;
  ShowNextRepeat();
  // Four calls leave two texts: slots 0 and 21 are rejected before anything reaches the windows.
  EXPECT_EQ(windows.repeatTexts, (std::vector<std::string>{"09:05, 10/30/1995", "not scheduled"}));
}

TEST_F(ShowTest, NothingHappensWithoutWindows) {
  // Undoes the installation from SetUp. The fake still exists, so its empty lists show that the
  // old pointer is no longer used.
  SetDateDisplayWindows(nullptr);
  options.clockFlags = CLOCK_SHOW_TIME;
  ShowPanelTitle();
  ShowDetailsTitle();
  ShowNextRepeat();
  EXPECT_TRUE(windows.panelTitles.empty());
  EXPECT_TRUE(windows.detailsTitles.empty());
  EXPECT_TRUE(windows.repeatTexts.empty());
}

}  // namespace
