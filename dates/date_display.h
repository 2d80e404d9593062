// Every date and time text the program shows: the title clocks of the main panel
// and of the Post Details dialog, the next repeat in Post Details, and the date
// texts in the chosen styles. The texts are built by plain functions; the Show*
// operations read the clock and hand the text to the windows through a narrow
// interface that the window code installs.
#pragma once

#include "dates/clock_reading.h"
#include "store/records.h"

#include <string>

// A date in a date style, at most 80 characters.
std::string DateText(int style, int month, int day, int year);

// Hour 0-23 and minute for the title clocks: "9:05" in 24-hour form, "9:05am" in
// 12-hour form. Works on its own copies; the shared clock reading stays as it is.
std::string TimeText(int hour, int minute, bool twentyFourHour);

// "Velluno/2", then the time and the date when the options ask for them.
std::string PanelTitleText(const OptionsRecord& opts, const ClockReading& clock);
// "Post Details", then the time and the date when the options ask for them.
std::string DetailsTitleText(const OptionsRecord& opts, const ClockReading& clock);
// "not scheduled", or the next repeat as "09:05, " and its date.
std::string NextRepeatText(const NoteRecord& note, const OptionsRecord& opts);

// What the date texts need from the windows. The main panel and the Post Details
// dialog install one at start-up; until then the Show* operations do nothing.
// Called on the user-interface thread and on the alarm monitor thread.
class DateDisplayWindows {
 public:
  virtual ~DateDisplayWindows() = default;
  // The main panel is minimized; its title is then left alone.
  virtual bool PanelMinimized() = 0;
  virtual void SetPanelTitle(const std::string& text) = 0;
  // A Post Details dialog is open.
  virtual bool PostDetailsActive() = 0;
  virtual void SetDetailsTitle(const std::string& text) = 0;
  // Slot 1-20 of the note that Post Details works on (0 for none).
  virtual int PostDetailsNote() = 0;
  // Static text 3020 of the Post Details dialog.
  virtual void SetNextRepeatText(const std::string& text) = 0;
};

// Installs the windows (nullptr removes them). The object must outlive its use.
void SetDateDisplayWindows(DateDisplayWindows* windows);

// Rewrites the main panel's title from the global options, unless the panel is
// minimized; reads the clock when the title shows the time or the date.
void ShowPanelTitle();
// Rewrites the Post Details title while that dialog is open.
void ShowDetailsTitle();
// Sets the next repeat text of the note being edited in Post Details.
void ShowNextRepeat();
