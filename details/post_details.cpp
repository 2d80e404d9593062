// The Post Details dialog: opening, the control events that write the note's
// record while the dialog is open, and its four ways out (Done, Hide, Delete,
// Cancel). Esc, the close command and any command the dialog does not know take
// the Cancel way, so the open state never outlives the window.
#include "alarms/schedule.h"
#include "dates/clock_reading.h"
#include "dates/date_display.h"
#include "details/details.h"
#include "gui/errors.h"
#include "gui/messages.h"
#include "gui/properties.h"
#include "notewin/notes.h"
#include "os2/os2.h"
#include "resources/vellux_ids.h"
#include "store/host.h"
#include "store/table.h"

#include <cstring>
#include <mutex>
#include <string>

// Keeps the last slot after the dialog has closed, so it says nothing about whether a dialog is
// open; detailsHwnd and postDetailsActive do that.
std::atomic<int16_t> postDetailsNote{0};
// True from the end of Opening until the dialog starts to close, so it is narrower than the life
// of the window. Control events and texts from outside are dropped while it is false.
std::atomic<bool> postDetailsActive{false};
// Filled from the record by Opening, edited by Launch Details and written back by Done.
PendingLaunchChoice PendingLaunch;
// This flag and sizeChanged are cleared by Opening, set by clicks in Control and read by Done, so
// that an untouched border or size doesn't rework the note's window.
bool borderChanged = false;
bool sizeChanged = false;
GuiWindow postDetailsWindow;

namespace {

using details::Checked;
using details::ControlText;
using details::DecimalValue;
using details::SetChecked;
using details::SetControlText;
using details::SetEnabled;

constexpr const char* kEntry = "Entry Field";
constexpr const char* kCheck = "Checkbox";
constexpr const char* kRadio = "Radio Button";
constexpr const char* kCombo = "Combobox";
constexpr const char* kText = "Static Text";
constexpr const char* kButton = "Push Button";

// Posted by the monitor's title refresh; the dialog sets the text on its own thread.
constexpr ULONG WM_PD_TITLE = WM_USER + 0x40;

constexpr size_t kLongFieldWidth = 80;

// The dialog's window while it is open; the monitor posts to it, so it is
// cleared (under the lock) before the dialog goes.
std::mutex titleLock;
HWND detailsHwnd = NULLHANDLE;
// Holds just the newest title: if the monitor posts twice before the dialog gets round to it, both
// messages show the later text.
std::string pendingTitle;

// The note was freed while the dialog was open: nothing is written back.
std::atomic<bool> noteGone{false};

int16_t Note() { return postDetailsNote.load(); }
NoteRecord& Record() { return notes[Note()]; }

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Sets detailsOpen, which the monitor reads on its own thread.
void MarkDetailsOpen(int16_t slot, int16_t value) {
  std::atomic_ref<int16_t>(notes[slot].detailsOpen).store(value);
}

// Zero-based; a negative result means that nothing is selected.
SHORT Selection(ULONG id) {
  GuiWindow list{};
  GuiBindControl(&postDetailsWindow, &list, id, kCombo);
  return GuiGetProperty(&list, GUIP_SELECTION);
}

void Select(ULONG id, LONG index) {
  GuiWindow list{};
  GuiBindControl(&postDetailsWindow, &list, id, kCombo);
  // The selection is read-only as a property; the list itself selects.
  WinSendMsg(list.window, LM_SELECTITEM, MPFROMSHORT(static_cast<SHORT>(index)), MPFROMLONG(TRUE));
}

// Items are appended in order, so an item's index is its value less first: 1998 in the year list
// sits at index 3. Selecting and storing both depend on that. With twoDigits, 7 is shown as "07".
void Fill(ULONG id, int first, int last, bool twoDigits) {
  GuiWindow list{};
  GuiBindControl(&postDetailsWindow, &list, id, kCombo);
  for (int v = first; v <= last; ++v) {
    std::string item = std::to_string(v);
    if (twoDigits && v < 10) item = "0" + item;
    WinSendMsg(list.window, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(item.c_str()));
  }
}

// The alarm check box itself stays out of this, or it could not be used to turn the alarm on
// again.
void EnableAlarmControls(bool on) {
  for (ULONG id : {IDC_PD_ALARM_DAY, IDC_PD_ALARM_MONTH, IDC_PD_ALARM_YEAR, IDC_PD_ALARM_HOUR, IDC_PD_ALARM_MINUTE})
    SetEnabled(postDetailsWindow, id, kCombo, on);
  SetEnabled(postDetailsWindow, IDC_PD_REPEAT_INTERVAL, kEntry, on);
  SetEnabled(postDetailsWindow, IDC_PD_ALARM_SECONDS, kEntry, on);
  for (ULONG id : {IDC_PD_REPEAT_MINUTES, IDC_PD_REPEAT_HOURS, IDC_PD_REPEAT_DAYS})
    SetEnabled(postDetailsWindow, id, kRadio, on);
  SetEnabled(postDetailsWindow, IDC_PD_RESET, kButton, on);
}

// Values count up from firstValue in the order of the ids: a border of 2 with firstValue 0 checks
// the third button. A value outside the row checks none.
void SelectRadio(int value, std::initializer_list<ULONG> ids, int firstValue) {
  int v = firstValue;
  for (ULONG id : ids) {
    if (v == value) SetChecked(postDetailsWindow, id, kRadio, true);
    ++v;
  }
}

// A list selection into the record; a list with nothing selected leaves its
// field as it is.
bool StoreListSelection(ULONG id) {
  const SHORT index = Selection(id);
  if (index < 0) return false;
  NoteRecord& r = Record();
  switch (id) {
    case IDC_PD_ALARM_DAY: r.alarmDay = static_cast<int16_t>(index + 1); break;
    case IDC_PD_ALARM_MONTH: r.alarmMonth = static_cast<int16_t>(index + 1); break;
    // Index 0 is 1995, the first item Opening fills in, so index 3 stores 1998. The lower bound
    // has to stay the same in both places.
    case IDC_PD_ALARM_YEAR: r.alarmYear = static_cast<int16_t>(index + 1995); break;
    case IDC_PD_ALARM_HOUR: r.alarmHour = index; break;
    case IDC_PD_ALARM_MINUTE: r.alarmMinute = index; break;
    default: return false;
  }
  // Storing any part of the alarm time clears alarmDone, so a mark from the earlier time doesn't
  // carry over to the new one.
  r.alarmDone = 0;
  return true;
}

void Opening(HWND hwnd) {
  const int16_t k = Note();
  noteGone = false;
  {
    // The backup and detailsOpen are one change as far as the monitor can see.
    StoreHost& host = CurrentStoreHost();
    host.SuspendMonitor();
    // Control writes straight into the live record while the dialog is open; this copy of the
    // whole record is what Cancel puts back.
    notes.detailsBackup = notes[k];
    MarkDetailsOpen(k, 1);
    host.ResumeMonitor();
  }
  borderChanged = false;
  sizeChanged = false;
  details::CentreOnScreen(postDetailsWindow);
  const ClockReading clock = ReadClock();
  const NoteRecord& r = notes[k];

  SetControlText(postDetailsWindow, IDC_PD_CREATED, kText,
                 DateText(options.createdDateStyle, r.createdMonth, r.createdDay, r.createdYear));
  SetChecked(postDetailsWindow, IDC_PD_ALARM_ON, kCheck, r.alarmOn);
  SetChecked(postDetailsWindow, IDC_PD_FLOATING, kCheck, r.floating);
  SetChecked(postDetailsWindow, IDC_PD_ASSOC_EXACT, kCheck, r.assocExact);
  SetChecked(postDetailsWindow, IDC_PD_SOUND, kCheck, r.soundOn);
  SetChecked(postDetailsWindow, IDC_PD_FLASH, kCheck, r.flashOn);
  SetChecked(postDetailsWindow, IDC_PD_VSCROLL, kCheck, r.vScroll);
  SetControlText(postDetailsWindow, IDC_PD_TITLE, kEntry, details::Trim(NoteTitle(r)));

  // The day alone decides whether there is an expiry date. Three blank entries read back as 0 in
  // Done, which turns them into NO_DATE_PART again, so an absent date survives an unchanged Done.
  const bool noExpiry = r.expiryDay == NO_DATE_PART;
  SetControlText(postDetailsWindow, IDC_PD_EXPIRY_MONTH, kEntry, noExpiry ? "" : std::to_string(r.expiryMonth));
  SetControlText(postDetailsWindow, IDC_PD_EXPIRY_DAY, kEntry, noExpiry ? "" : std::to_string(r.expiryDay));
  SetControlText(postDetailsWindow, IDC_PD_EXPIRY_YEAR, kEntry, noExpiry ? "" : std::to_string(r.expiryYear));
  SetControlText(postDetailsWindow, IDC_PD_ALARM_SECONDS, kEntry, std::to_string(r.alarmSeconds));

  // The lists must be filled before the selections further down, which go by index.
  Fill(IDC_PD_ALARM_DAY, 1, 31, false);
  {
    GuiWindow list{};
    GuiBindControl(&postDetailsWindow, &list, IDC_PD_ALARM_MONTH, kCombo);
    for (const char* m : kMonths) WinSendMsg(list.window, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(m));
  }
  Fill(IDC_PD_ALARM_YEAR, 1995, 2050, false);
  Fill(IDC_PD_ALARM_HOUR, 0, 23, true);
  Fill(IDC_PD_ALARM_MINUTE, 0, 59, true);

  SelectRadio(r.noteSize, {IDC_PD_SIZE_SMALL, IDC_PD_SIZE_MEDIUM, IDC_PD_SIZE_LARGE}, 1);
  SelectRadio(r.repeatUnit, {IDC_PD_REPEAT_MINUTES, IDC_PD_REPEAT_HOURS, IDC_PD_REPEAT_DAYS}, 1);
  SelectRadio(r.border, {IDC_PD_BORDER_NONE, IDC_PD_BORDER_DIALOG, IDC_PD_BORDER_SIZEABLE}, 0);

  SetControlText(postDetailsWindow, IDC_PD_REPEAT_INTERVAL, kEntry, std::to_string(r.repeatInterval));
  SetControlText(postDetailsWindow, IDC_PD_ASSOC_TITLE, kEntry,
                 details::Trim(ReadTextField(r.assocTitle, kLongFieldWidth)));
  SetControlText(postDetailsWindow, IDC_PD_LAUNCH_PATH, kEntry,
                 details::Trim(ReadTextField(r.launchPath, kLongFieldWidth)));

  // A year of 0 stands for no alarm time yet, and the lists then start at the current time. That
  // is only shown, not stored: the record gets it when the user turns the alarm on or picks from a
  // list.
  if (r.alarmYear != 0) {
    Select(IDC_PD_ALARM_DAY, r.alarmDay - 1);
    Select(IDC_PD_ALARM_MONTH, r.alarmMonth - 1);
    Select(IDC_PD_ALARM_YEAR, r.alarmYear - 1995);
    Select(IDC_PD_ALARM_HOUR, r.alarmHour);
    Select(IDC_PD_ALARM_MINUTE, r.alarmMinute);
  } else {
    Select(IDC_PD_ALARM_DAY, clock.day - 1);
    Select(IDC_PD_ALARM_MONTH, clock.month - 1);
    Select(IDC_PD_ALARM_YEAR, clock.year - 1995);
    Select(IDC_PD_ALARM_HOUR, clock.hour);
    Select(IDC_PD_ALARM_MINUTE, clock.minute);
  }
  EnableAlarmControls(r.alarmOn != 0);

  // Done takes the parameters, style and session from PendingLaunch even if Launch Details was
  // never opened, so they have to start out as the record's own values.
  PendingLaunch.startupStyle = r.startupStyle;
  PendingLaunch.sessionType = r.sessionType;
  PendingLaunch.path = details::Trim(ReadTextField(r.launchPath, kLongFieldWidth));
  PendingLaunch.params = details::Trim(ReadTextField(r.launchParams, kLongFieldWidth));

  {
    std::lock_guard<std::mutex> lock(titleLock);
    detailsHwnd = hwnd;
  }
  // Set once the controls are filled and before the two Show calls, since PostDetailsNextRepeat
  // and PostDetailsTitleFromMonitor drop their text while it is false.
  postDetailsActive = true;
  ShowNextRepeat();
  ShowDetailsTitle();
}

// The dialog is going: the monitor's title refresh stops before the window does.
void Close(SHORT result) {
  // With the flag down first, control events that arrive while the window is being dismissed no
  // longer write to the record.
  postDetailsActive = false;
  {
    std::lock_guard<std::mutex> lock(titleLock);
    detailsHwnd = NULLHANDLE;
  }
  GuiDismissWindow(&postDetailsWindow, result);
}

void Cancel() {
  // Once the note has been freed, its slot no longer belongs to this dialog, so restoring the
  // backup there could overwrite something else.
  if (!noteGone) {
    StoreHost& host = CurrentStoreHost();
    host.SuspendMonitor();
    const int16_t k = Note();
    NoteRecord restored = notes.detailsBackup;
    // The backup was taken before detailsOpen was set. Carrying the current value over keeps the
    // flag up during the copy, and the atomic store below is what ends it. The monitor stays
    // suspended throughout, so it can't meet a half restored record.
    restored.detailsOpen = notes[k].detailsOpen;
    notes[k] = restored;
    MarkDetailsOpen(k, 0);
    host.ResumeMonitor();
  }
  Close(DID_CANCEL);
}

// Finds the note in the panel's list by the item handle, which holds the slot number, so the order
// of the list doesn't matter. Without a panel window, or without a matching item, nothing happens.
void SetListEntryText(int16_t k, const std::string& title) {
  NotePanel* panel = CurrentNotePanel();
  if (!panel || !panel->PanelWindow() || !panel->PanelWindow()->window) return;
  GuiWindow list{};
  GuiBindControl(panel->PanelWindow(), &list, IDC_PANEL_NOTE_LIST, "Listbox");
  const LONG count = GuiGetProperty(&list, GUIP_ITEMCOUNT);
  for (LONG i = 0; i < count; ++i) {
    const LONG handle = LONGFROMMR(WinSendMsg(list.window, LM_QUERYITEMHANDLE, MPFROMSHORT(i), nullptr));
    if (handle == k) {
      WinSendMsg(list.window, LM_SETITEMTEXT, MPFROMSHORT(i), MPFROMP(title.c_str()));
      return;
    }
  }
}

void Done() {
  // The note was freed while the dialog was open, so there is no record left to write and only the
  // window has to go.
  if (noteGone) {
    Close(DID_OK);
    return;
  }
  const int16_t k = Note();
  NoteRecord& r = notes[k];
  r.expiryMonth = DecimalValue(ControlText(postDetailsWindow, IDC_PD_EXPIRY_MONTH, kEntry));
  r.expiryDay = DecimalValue(ControlText(postDetailsWindow, IDC_PD_EXPIRY_DAY, kEntry));
  r.expiryYear = DecimalValue(ControlText(postDetailsWindow, IDC_PD_EXPIRY_YEAR, kEntry));
  // Each part is judged by itself: an entry that is blank, not a number, 0 or negative becomes
  // NO_DATE_PART. DecimalValue gives 0 for "abc", for example.
  for (int16_t* part : {&r.expiryMonth, &r.expiryDay, &r.expiryYear})
    if (*part < 1) *part = NO_DATE_PART;

  r.alarmOn = Checked(postDetailsWindow, IDC_PD_ALARM_ON, kCheck);
  r.floating = Checked(postDetailsWindow, IDC_PD_FLOATING, kCheck);
  r.assocExact = Checked(postDetailsWindow, IDC_PD_ASSOC_EXACT, kCheck);
  r.soundOn = Checked(postDetailsWindow, IDC_PD_SOUND, kCheck);
  r.alarmSeconds = DecimalValue(ControlText(postDetailsWindow, IDC_PD_ALARM_SECONDS, kEntry));
  // Read like the alarm length, so an interval typed and confirmed with Enter
  // (the entry never lost the focus) is kept.
  r.repeatInterval = DecimalValue(ControlText(postDetailsWindow, IDC_PD_REPEAT_INTERVAL, kEntry));
  r.flashOn = Checked(postDetailsWindow, IDC_PD_FLASH, kCheck);
  const int16_t vScroll = Checked(postDetailsWindow, IDC_PD_VSCROLL, kCheck);
  // Compared before the field is overwritten on the next line, so that the window's scrolling is
  // switched only on a real change.
  const bool scrollChanged = vScroll != (r.vScroll != 0);
  r.vScroll = vScroll;

  const std::string title = ControlText(postDetailsWindow, IDC_PD_TITLE, kEntry);
  SetControlText(postDetailsWindow, IDC_PD_TITLE, kEntry, title);
  // Zeroing the whole field first keeps the tail of a longer old title from staying behind a
  // shorter new one; the other text fields below are treated the same way.
  std::memset(r.title, 0, sizeof r.title);
  SetNoteTitle(r, title);

  const std::string assoc = ControlText(postDetailsWindow, IDC_PD_ASSOC_TITLE, kEntry);
  // Has to come before the field is cleared. Both sides are trimmed, so the blanks that pad a
  // stored title don't count as a change.
  if (assoc != details::Trim(ReadTextField(r.assocTitle, kLongFieldWidth))) r.assocSeen = 1;
  std::memset(r.assocTitle, 0, sizeof r.assocTitle);
  SetTextField(r.assocTitle, kLongFieldWidth, assoc);

  GuiWindow& frame = noteWindows[k];
  // A note need not have a window; its record is then written without touching the screen, and its
  // stored position and visibility stay.
  if (frame.window) {
    GuiString s;
    GuiStringConstructText(&s, details::Trim(NoteTitle(r)).c_str());
    GuiSetTextProperty(&frame, GUIP_TEXT, &s);
    GuiStringDestroy(&s);
  }
  SetListEntryText(k, title);
  if (frame.window) {
    r.posX = GuiGetProperty(&frame, GUIP_X);
    r.posY = GuiGetProperty(&frame, GUIP_Y);
    // Visibility is taken from the window and not from the record, so Hide has to hide the window
    // before it calls Done.
    r.visible = GuiGetProperty(&frame, GUIP_VISIBLE) ? 1 : 0;
  }

  std::memset(r.launchPath, 0, sizeof r.launchPath);
  std::memset(r.launchParams, 0, sizeof r.launchParams);
  // The path comes from this dialog's entry, so one typed here counts without a visit to Launch
  // Details. The parameters come from PendingLaunch.
  SetTextField(r.launchPath, kLongFieldWidth, ControlText(postDetailsWindow, IDC_PD_LAUNCH_PATH, kEntry));
  SetTextField(r.launchParams, kLongFieldWidth, details::Trim(PendingLaunch.params));
  r.startupStyle = PendingLaunch.startupStyle;
  r.sessionType = PendingLaunch.sessionType;

  if (borderChanged && frame.window) {
    SetNoteBorder(&frame, k);
    if (r.border == 0) SetNoteBorder(&frame, k);
  }
  // These calls are given the slot and not the new values, so the record has to hold them by now.
  if (sizeChanged) PlaceNewNote(GuiDescribeNoWindow(), k);
  if (scrollChanged) SwitchNoteScroll(k);
  // Cleared after the last write to the record, so detailsOpen covers the whole write-back.
  MarkDetailsOpen(k, 0);
  Close(DID_OK);
}

// Hides first and saves second. Done reads visible back from the window if there is one; without a
// window, the 0 stored here is what remains.
void Hide() {
  if (!noteGone) {
    const int16_t k = Note();
    notes[k].visible = 0;
    if (noteWindows[k].window) GuiSetProperty(&noteWindows[k], GUIP_VISIBLE, 0);
  }
  Done();
}

// Goes straight to Close, because neither a write-back nor the backup has a place in a slot whose
// note was just deleted.
void Delete() {
  if (!noteGone) DeleteNote(Note());
  Close(DID_OK);
}

// Acts on the note at once and leaves the dialog open, then refreshes the next repeat shown in it.
void Reset() {
  if (noteGone) return;
  AdvanceRepeat(Note(), true);
  ShowNextRepeat();
}

void Command(USHORT id) {
  switch (id) {
    case IDC_PD_DONE: Done(); break;
    case IDC_PD_HIDE: Hide(); break;
    case IDC_PD_DELETE: Delete(); break;
    case IDC_PD_RESET: Reset(); break;
    case IDC_PD_SELECT_ASSOCIATE: {
      const std::string title = SelectTaskTitle();
      // An empty title means that no task was chosen, and the entry keeps what it had.
      if (!title.empty()) SetControlText(postDetailsWindow, IDC_PD_ASSOC_TITLE, kEntry, title);
      break;
    }
    case IDC_PD_SELECT_LAUNCH:
      // Comes back only when Launch Details has closed. Its Cancel leaves the pending path empty,
      // which the test below takes as "keep the entry".
      RunLaunchDetails();
      if (details::HoldsNonBlank(PendingLaunch.path))
        SetControlText(postDetailsWindow, IDC_PD_LAUNCH_PATH, kEntry, PendingLaunch.path);
      break;
    // Cancel, Esc and every command the dialog does not know (Enter with no
    // default button among them).
    default: Cancel(); break;
  }
}

// Writes choices into the live record as they are made, without waiting for Done; Cancel undoes
// them from the backup. Entries such as the title and the expiry date aren't handled here and are
// read by Done.
void Control(USHORT id, USHORT code) {
  // Selections made while the dialog fills its controls write nothing.
  if (noteGone || !postDetailsActive) return;
  NoteRecord& r = Record();
  const bool click = code == BN_CLICKED;
  switch (id) {
    case IDC_PD_SIZE_SMALL:
    case IDC_PD_SIZE_MEDIUM:
    case IDC_PD_SIZE_LARGE:
      if (click) {
        // Relies on the three ids being consecutive: small gives 1, medium 2 and large 3. The
        // repeat units work the same way, and the borders too, but starting from 0.
        r.noteSize = static_cast<int16_t>(id - IDC_PD_SIZE_SMALL + 1);
        sizeChanged = true;
      }
      break;
    case IDC_PD_REPEAT_MINUTES:
    case IDC_PD_REPEAT_HOURS:
    case IDC_PD_REPEAT_DAYS:
      if (click) r.repeatUnit = static_cast<int16_t>(id - IDC_PD_REPEAT_MINUTES + 1);
      break;
    case IDC_PD_ALARM_ON:
      if (click) {
        r.alarmOn = Checked(postDetailsWindow, IDC_PD_ALARM_ON, kCheck);
        EnableAlarmControls(r.alarmOn != 0);
        // The lists may show the current time that Opening preselected without storing it. Taking
        // all five now gives the alarm the date and time the user sees, even if no list was
        // touched.
        if (r.alarmOn)
          for (ULONG list : {IDC_PD_ALARM_DAY, IDC_PD_ALARM_MONTH, IDC_PD_ALARM_YEAR, IDC_PD_ALARM_HOUR,
                             IDC_PD_ALARM_MINUTE})
            StoreListSelection(list);
      }
      break;
    case IDC_PD_ALARM_DAY:
    case IDC_PD_ALARM_MONTH:
    case IDC_PD_ALARM_YEAR:
    case IDC_PD_ALARM_HOUR:
    case IDC_PD_ALARM_MINUTE:
      if (code == 1 || code == CBN_LBSELECT) StoreListSelection(id);
      break;
    case IDC_PD_REPEAT_INTERVAL:
      // Read when the focus leaves, so a half typed number isn't stored with every key.
      if (code == EN_KILLFOCUS)
        r.repeatInterval = DecimalValue(ControlText(postDetailsWindow, IDC_PD_REPEAT_INTERVAL, kEntry));
      break;
    case IDC_PD_FLOATING:
      if (click) r.floating = Checked(postDetailsWindow, IDC_PD_FLOATING, kCheck);
      break;
    case IDC_PD_BORDER_NONE:
    case IDC_PD_BORDER_DIALOG:
    case IDC_PD_BORDER_SIZEABLE:
      if (click) {
        r.border = static_cast<int16_t>(id - IDC_PD_BORDER_NONE);
        borderChanged = true;
      }
      break;
  }
}

}  // namespace

// Runs the whole life of the dialog and returns after it has closed. The slot is set before the
// window is defined, since Opening finds its note through postDetailsNote.
void OpenPostDetails(int16_t note) {
  // The window is tested too because the flag is still false while the dialog loads and already
  // false while it closes. A second request in either phase gets two beeps and leaves the open
  // dialog as it is.
  if (postDetailsActive || postDetailsWindow.window) {
    GuiBeep(200, 75);
    GuiBeep(200, 75);
    return;
  }
  // The range is checked first, so SlotInUse is asked only about slots from 1 to kNoteSlots.
  if (note < 1 || note > kNoteSlots || !SlotInUse(note)) return;
  postDetailsNote = note;
  noteGone = false;
  GuiDefineWindow(&postDetailsWindow, IDD_POST_DETAILS, "Dialog", PostDetailsProc, NULLHANDLE);
  GuiRunModal(&postDetailsWindow, &noteWindows[note]);
  // However the dialog went (its owner destroyed with it, for one), nothing of
  // its open state stays behind.
  postDetailsActive = false;
  {
    std::lock_guard<std::mutex> lock(titleLock);
    detailsHwnd = NULLHANDLE;
  }
  // Done and Cancel have already cleared detailsOpen; it is still set only if the window went
  // without them. A freed note is left alone, as its slot may be in use by another.
  if (!noteGone && notes[note].detailsOpen) MarkDetailsOpen(note, 0);
  postDetailsWindow = GuiWindow{};
}

// Called for any discarded slot and acts only on the one being edited. noteGone is set before the
// message is posted, so the Cancel that WM_CLOSE leads to finds it and closes without restoring
// the backup.
void PostDetailsNoteDiscarded(int16_t slot) {
  if (slot != postDetailsNote.load()) return;
  std::lock_guard<std::mutex> lock(titleLock);
  if (!detailsHwnd) return;
  noteGone = true;
  WinPostMsg(detailsHwnd, WM_CLOSE, nullptr, nullptr);
}

void PostDetailsTitleFromMonitor(const std::string& text) {
  std::lock_guard<std::mutex> lock(titleLock);
  if (!detailsHwnd || !postDetailsActive) return;
  pendingTitle = text;
  // Posted, not sent: the handler takes titleLock, which is held here, so waiting for it from
  // another thread would block both.
  WinPostMsg(detailsHwnd, WM_PD_TITLE, nullptr, nullptr);
}

// Text that comes before Opening has finished, or after the dialog began to close, is dropped.
void PostDetailsNextRepeat(const std::string& text) {
  if (!postDetailsActive || !postDetailsWindow.window) return;
  SetControlText(postDetailsWindow, IDC_PD_NEXT_REPEAT, kText, text);
}

MRESULT PostDetailsProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Until the window field is set, and again after OpenPostDetails resets it, messages go to the
  // default procedure.
  if (postDetailsWindow.window) {
    switch (msg) {
      case WM_GUIWINDOWLOADED:
        Opening(hwnd);
        return nullptr;
      case WM_COMMAND:
        Command(SHORT1FROMMP(mp1));
        return nullptr;
      case WM_CLOSE:
        // Returns without the default handling, because Cancel has dismissed the window itself.
        Cancel();
        return nullptr;
      case WM_CONTROL:
        // A control event that GuiEnterEvent turns down is dropped; GuiLeaveEvent is called only
        // for one that was let in, which keeps the two paired.
        if (GuiEnterEvent(mp1)) {
          Control(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
          GuiLeaveEvent();
        }
        return nullptr;
      case WM_PD_TITLE: {
        std::string text;
        {
          std::lock_guard<std::mutex> lock(titleLock);
          // Checked again here, since the message may have been waiting in the queue while the
          // dialog began to close. The text is copied so that the lock isn't held while the
          // window's title is set.
          if (!detailsHwnd || !postDetailsActive) return nullptr;
          text = pendingTitle;
        }
        GuiString s;
        GuiStringConstructText(&s, text.c_str());
        GuiSetTextProperty(&postDetailsWindow, GUIP_TEXT, &s);
        GuiStringDestroy(&s);
        return nullptr;
      }
      case WM_WINDOWPOSCHANGED:
        if (mp1 && (static_cast<const SWP*>(PVOIDFROMMP(mp1))->fl & SWP_SIZE))
          GuiBroadcast(hwnd, WM_GUIPARENTRESIZED, nullptr, nullptr);
        break;
    }
  }
  return GuiDefAppWindowProc(&postDetailsWindow, hwnd, msg, mp1, mp2);
}
