/*
 * Builds the date and time texts from plain values and passes them to whichever windows are
 * installed. The Show functions first ask the windows whether the text is wanted, then copy or
 * read the global options and notes, read the clock if the title needs it, and hand over the
 * finished text. With no windows installed they return at once.
 */
#include "dates/date_display.h"

#include "dates/date_value.h"

#include <atomic>

namespace {

// Atomic because the user-interface and alarm monitor threads both load it. Each Show function
// loads it once and keeps that pointer for the whole call.
std::atomic<DateDisplayWindows*> installedWindows{nullptr};

constexpr size_t kMaxDateText = 80;
constexpr const char* kTitleGap = "   ";

// Pads 0 to 9 only; a negative number keeps its sign and gets no zero.
std::string TwoDigits(int v) { return (v >= 0 && v <= 9 ? "0" : "") + std::to_string(v); }

std::string TitleText(const char* title, bool showTime, bool showDate, int dateStyle, bool twentyFourHour,
                      const ClockReading& clock) {
  std::string text = title;
  if (showTime) text += kTitleGap + TimeText(clock.hour, clock.minute, twentyFourHour);
  if (showDate) text += kTitleGap + DateText(dateStyle, clock.month, clock.day, clock.year);
  return text;
}

}  // namespace

std::string DateText(int style, int month, int day, int year) {
  std::string text = DateValue(month, day, year).Format(style);
  if (text.size() > kMaxDateText) text.resize(kMaxDateText);
  return text;
}

std::string TimeText(int hour, int minute, bool twentyFourHour) {
  const char* suffix = "";
  if (!twentyFourHour) {
    // Noon and the hour after midnight keep "am": 12:30am, 0:15am.
    suffix = "am";
    // Only hours above 12 change: 13 becomes 1 with "pm", while 12 and 0 stay as they are.
    if (hour > 12) {
      hour -= 12;
      suffix = "pm";
    }
  }
  return std::to_string(hour) + ":" + TwoDigits(minute) + suffix;
}

std::string PanelTitleText(const OptionsRecord& opts, const ClockReading& clock) {
  return TitleText("Velluno/2", (opts.clockFlags & CLOCK_SHOW_TIME) != 0, opts.panelDate != 0, opts.panelDateStyle,
                   (opts.clockFlags & CLOCK_24_HOUR) != 0, clock);
}

std::string DetailsTitleText(const OptionsRecord& opts, const ClockReading& clock) {
  return TitleText("Post Details", opts.detailsTime != 0, opts.detailsDate != 0, opts.detailsDateStyle,
                   (opts.clockFlags & CLOCK_24_HOUR) != 0, clock);
}

std::string NextRepeatText(const NoteRecord& note, const OptionsRecord& opts) {
  if (note.repeatInterval < 1) return "not scheduled";
  return TwoDigits(note.nextHour) + ":" + TwoDigits(note.nextMinute) + ", " +
         DateText(opts.nextDateStyle, note.nextMonth, note.nextDay, note.nextYear);
}

void SetDateDisplayWindows(DateDisplayWindows* windows) { installedWindows.store(windows); }

void ShowPanelTitle() {
  DateDisplayWindows* w = installedWindows.load();
  if (!w || w->PanelMinimized()) return;
  // One copy serves both the decision to read the clock and the text itself. If neither time nor
  // date is shown, the clock stays all zero and the text does not use it.
  const OptionsRecord opts = options;
  ClockReading clock;
  if ((opts.clockFlags & CLOCK_SHOW_TIME) || opts.panelDate) clock = ReadClock();
  w->SetPanelTitle(PanelTitleText(opts, clock));
}

void ShowDetailsTitle() {
  DateDisplayWindows* w = installedWindows.load();
  if (!w || !w->PostDetailsActive()) return;
  const OptionsRecord opts = options;
  ClockReading clock;
  if (opts.detailsTime || opts.detailsDate) clock = ReadClock();
  w->SetDetailsTitle(DetailsTitleText(opts, clock));
}

void ShowNextRepeat() {
  DateDisplayWindows* w = installedWindows.load();
  if (!w) return;
  const int note = w->PostDetailsNote();
  // Slot 0 means no note; the check also keeps the index inside the table.
  if (note < 1 || note > kNoteSlots) return;
  w->SetNextRepeatText(NextRepeatText(notes[note], options));
}
