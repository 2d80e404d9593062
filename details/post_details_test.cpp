/*
 * Runs the Post Details dialog against note slot 1 and checks what reaches the note's record. A
 * test prepares notes[1], hands InDetails a list of steps that act on the open dialog one after
 * another, and looks at the record, the windows and the message boxes once it has closed. One of
 * the steps has to end the dialog, by a command, a close message, a key or the loss of its note.
 * Steps and checks share the globals notes, noteWindows, postDetailsWindow, postDetailsActive and
 * postDetailsNote, so a value that holds only while the dialog is open is copied or tested inside
 * a step.
 */
#include "details/details_fixture_test.h"
#include "dates/clock_reading.h"
#include "dates/date_display.h"
#include "store/table.h"

#include <cstring>
#include <thread>

namespace detailstest {
namespace {

// Hands out a reference, so a step sees the window handle of the moment and a later check sees it
// cleared.
const GuiWindow& D() { return postDetailsWindow; }

// Compares every byte, so a change in a field no test names still shows. Expected records must
// therefore start as a copy of a real one, not be built field by field.
bool SameRecord(const NoteRecord& a, const NoteRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The day and month lists count from 0, so day 14 is item 13 and month 7 is item 6. Hours and
// minutes start at 0 themselves, so there the index equals the value.
TEST_F(DetailsTest, OpeningChangesNothingButDetailsOpenAndFillsTheControls) {
  MakeNote();
  notes[1].alarmYear = 2030;
  notes[1].alarmMonth = 7;
  notes[1].alarmDay = 14;
  notes[1].alarmHour = 9;
  notes[1].alarmMinute = 5;
  notes[1].alarmDone = 1;
  // A date part that is not set has to show as an empty entry, not as a number.
  notes[1].expiryDay = NO_DATE_PART;
  notes[1].alarmSeconds = 42;
  // The blanks around the path are cut for the control only; the byte comparison at the end proves
  // that the record keeps them.
  SetTextField(notes[1].launchPath, 80, "  C:\\UTIL\\EDIT.EXE  ");
  const NoteRecord before = notes[1];
  NoteRecord seen{};
  InDetails({[&](HWND) {
               // Copied while the dialog stands, because Cancel puts the record back before the
               // checks below can see it.
               seen = notes[1];
               EXPECT_TRUE(postDetailsActive);
               // Filling the controls must not count as the user changing the border or the size.
               EXPECT_FALSE(borderChanged);
               EXPECT_FALSE(sizeChanged);
               EXPECT_EQ(Selected(D(), IDC_PD_ALARM_DAY), 13);
               EXPECT_EQ(Selected(D(), IDC_PD_ALARM_MONTH), 6);
               EXPECT_EQ(Selected(D(), IDC_PD_ALARM_YEAR), 35);
               EXPECT_EQ(Selected(D(), IDC_PD_ALARM_HOUR), 9);
               EXPECT_EQ(Selected(D(), IDC_PD_ALARM_MINUTE), 5);
               EXPECT_EQ(Entry(D(), IDC_PD_EXPIRY_DAY), "");
               EXPECT_EQ(Entry(D(), IDC_PD_ALARM_SECONDS), "42");
               EXPECT_EQ(Entry(D(), IDC_PD_LAUNCH_PATH), "C:\\UTIL\\EDIT.EXE");
             },
             [](HWND) { Command(D(), IDC_PD_CANCEL); }});
  // With the dialog open the record may differ from its old state in detailsOpen alone; after
  // Cancel it may not differ at all.
  NoteRecord expected = before;
  expected.detailsOpen = 1;
  EXPECT_TRUE(SameRecord(seen, expected));
  EXPECT_TRUE(SameRecord(notes[1], before));
}

// Every way out but Done, Hide and Delete restores the record and leaves no open
// state behind: the Cancel button, Esc, the close command and a command the
// dialog does not handle (Enter with no default button).
TEST_F(DetailsTest, EveryOtherWayOutRunsCancel) {
  // The routes differ on purpose: dialog commands, a close message sent directly, one posted
  // through the queue, and real keystrokes.
  struct Way {
    const char* name;
    std::function<void()> close;
  } ways[] = {
      {"cancel button", [] { Command(D(), IDC_PD_CANCEL); }},
      {"escape", [] { Command(D(), DID_CANCEL); }},
      {"enter without default", [] { Command(D(), DID_OK); }},
      {"close", [] { WinSendMsg(D().window, WM_CLOSE, nullptr, nullptr); }},
      {"system menu close", [] { WinPostMsg(D().window, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), nullptr); }},
      {"Esc key", [this] { Screen().Key(VK_ESC); }},
      {"Enter key in the title", [this] {
         // With the focus in an entry field, Enter is not taken as a press of whichever button
         // would otherwise have it.
         WinSetFocus(HWND_DESKTOP, Ctl(D(), IDC_PD_TITLE));
         Screen().Key(VK_ENTER);
       }},
  };
  MakeNote();
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    notes[1].alarmOn = 1;  // the repeat units are enabled with the alarm
    notes[1].alarmYear = 2030;
    notes[1].repeatUnit = REPEAT_MINUTES;
    // Taken afresh in each round, after the fields above are set, so it is exactly what Cancel has
    // to bring back.
    const NoteRecord before = notes[1];
    InDetails({[](HWND) {
                 // Both edits reach notes[1] at once, without Done. That is why leaving the dialog
                 // has to restore the record and cannot simply skip a store.
                 SelectItem(D(), IDC_PD_ALARM_MINUTE, 30);
                 Click(D(), IDC_PD_REPEAT_DAYS);
                 EXPECT_EQ(notes[1].alarmMinute, 30);
                 EXPECT_EQ(notes[1].repeatUnit, REPEAT_DAYS);
               },
               [&](HWND) { way.close(); }});
    EXPECT_FALSE(postDetailsActive);
    EXPECT_EQ(postDetailsWindow.window, NULLHANDLE);
    EXPECT_TRUE(SameRecord(notes[1], before));
  }
}

TEST_F(DetailsTest, DoneStoresTheControlsIntoTheRecord) {
  MakeNote();
  // Starts at 0 because a newly typed association title sets it to 1; a Done that took the
  // untouched title for a new one would show here.
  notes[1].assocSeen = 0;
  // Exactly the 80 characters with which the field is read back, so losing even the last one fails
  // the test.
  const std::string path80(80, 'p');
  InDetails({[&](HWND) {
               // Without its outer blanks the title has 29 characters. The record and the note
               // window keep the first 25, ending in "charact", while the list entry keeps all 29.
               Type(D(), IDC_PD_TITLE, "  A title of thirty characters!  ");
               Type(D(), IDC_PD_EXPIRY_MONTH, "12");
               Type(D(), IDC_PD_EXPIRY_DAY, "");
               // A two-digit year is stored as typed: 30 stays 30 and does not become 2030.
               Type(D(), IDC_PD_EXPIRY_YEAR, "30");
               // Text that does not begin with a number counts as 0; the 7 behind the letter is
               // not picked up.
               Type(D(), IDC_PD_ALARM_SECONDS, "x7");
               // Typed and confirmed without leaving the entry.
               Type(D(), IDC_PD_REPEAT_INTERVAL, "45");
               Type(D(), IDC_PD_LAUNCH_PATH, path80);
               Click(D(), IDC_PD_SIZE_LARGE);
               Click(D(), IDC_PD_BORDER_SIZEABLE);
               Click(D(), IDC_PD_FLOATING);
               Command(D(), IDC_PD_DONE);
             }});
  const NoteRecord& r = notes[1];
  EXPECT_EQ(NoteTitle(r), "A title of thirty charact");
  EXPECT_EQ(r.expiryMonth, 12);
  EXPECT_EQ(r.expiryDay, NO_DATE_PART);
  EXPECT_EQ(r.expiryYear, 30);
  EXPECT_EQ(r.alarmSeconds, 0);
  EXPECT_EQ(r.repeatInterval, 45);
  EXPECT_EQ(ReadTextField(r.launchPath, 80), path80);
  EXPECT_EQ(r.assocSeen, 0) << "association title untouched";
  EXPECT_EQ(r.noteSize, 3);
  EXPECT_EQ(r.border, 2);
  EXPECT_EQ(r.floating, 1);
  EXPECT_EQ(r.detailsOpen, 0);
  EXPECT_FALSE(postDetailsActive);
  ASSERT_EQ(ListEntries().size(), 1u);
  EXPECT_EQ(ListEntries()[0].first, "A title of thirty characters!");
  EXPECT_EQ(TextOf(noteWindows[1]), "A title of thirty charact");
}

// The prefix has 14 characters and the filler 66, which makes the full 80. Storing a new title
// also sets assocSeen to 1.
TEST_F(DetailsTest, ANewAssociationTitleIsKeptWholeAndWaitsForTheTaskToComeBack) {
  MakeNote();
  const std::string title80 = "System Editor " + std::string(66, 'x');
  InDetails({[&](HWND) {
    Type(D(), IDC_PD_ASSOC_TITLE, title80);
    Command(D(), IDC_PD_DONE);
  }});
  EXPECT_EQ(ReadTextField(notes[1].assocTitle, 80), title80);
  EXPECT_EQ(notes[1].assocSeen, 1);
  // Opening and closing with Done again cuts nothing.
  InDetails({[](HWND) { Command(D(), IDC_PD_DONE); }});
  EXPECT_EQ(ReadTextField(notes[1].assocTitle, 80), title80);
}

TEST_F(DetailsTest, AlarmOnStoresTheSelectedDateAndNothingWhereNoneIsSelected) {
  MakeNote();
  notes[1].alarmDone = 1;
  // Read before the dialog opens: switching the alarm on for this note has to store today's date
  // from the lists.
  const ClockReading now = TakeClockReading();
  InDetails({[](HWND) { Click(D(), IDC_PD_ALARM_ON); }, [](HWND) { Command(D(), IDC_PD_DONE); }});
  EXPECT_EQ(notes[1].alarmOn, 1);
  EXPECT_EQ(notes[1].alarmDay, now.day);
  EXPECT_EQ(notes[1].alarmMonth, now.month);
  EXPECT_EQ(notes[1].alarmYear, now.year);
  EXPECT_EQ(notes[1].alarmDone, 0);

  // A list left with no selection leaves its stored part as it is.
  notes[1].alarmOn = 0;
  // Day 17 is the stored part that has to survive when its list offers nothing to store.
  notes[1].alarmDay = 17;
  InDetails({[](HWND) {
               // Selecting LIT_NONE clears the list's selection, so the click on the alarm button
               // finds no day to take over.
               WinSendMsg(Ctl(D(), IDC_PD_ALARM_DAY), LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMSHORT(FALSE));
               Click(D(), IDC_PD_ALARM_ON);
             },
             [](HWND) { Command(D(), IDC_PD_DONE); }});
  EXPECT_EQ(notes[1].alarmOn, 1);
  EXPECT_EQ(notes[1].alarmDay, 17);
}

// An alarm already given has alarmDone at 1. Moving its minute has to clear that mark, with the
// alarm staying on throughout.
TEST_F(DetailsTest, ChangingTheMinuteOfAGivenAlarmArmsItAgain) {
  MakeNote();
  notes[1].alarmOn = 1;
  notes[1].alarmYear = 2030;
  notes[1].alarmMonth = 1;
  notes[1].alarmDay = 1;
  notes[1].alarmDone = 1;
  InDetails({[](HWND) { SelectItem(D(), IDC_PD_ALARM_MINUTE, 15); }, [](HWND) { Command(D(), IDC_PD_DONE); }});
  EXPECT_EQ(notes[1].alarmMinute, 15);
  EXPECT_EQ(notes[1].alarmDone, 0);
}

// The note freed while the dialog is open (the main panel's Delete, then New
// taking the same slot): the dialog closes and writes nothing into the new note.
TEST_F(DetailsTest, TheNoteDeletedMeanwhileClosesTheDialogWithoutWritingBack) {
  MakeNote();
  SetNoteTitle(notes[1], "old");
  InDetails({[](HWND) {
               Type(D(), IDC_PD_TITLE, "edited");
               // Deletion and reuse happen within one step, so slot 1 is in use again when the
               // dialog next looks. Asking only whether the slot is in use could not tell the new
               // note from the old one.
               DeleteNote(1);
               NewNote();
               SetNoteTitle(notes[1], "fresh");
             },
             [](HWND) {}});
  EXPECT_EQ(postDetailsWindow.window, NULLHANDLE);
  EXPECT_FALSE(postDetailsActive);
  ASSERT_TRUE(SlotInUse(1));
  // Neither the typed "edited" nor a restored "old" may land in the new note.
  EXPECT_EQ(TrimTrailingBlanks(NoteTitle(notes[1])), "fresh");
  EXPECT_EQ(notes[1].detailsOpen, 0);
}

// Hide leaves the note in its slot, so the dialog can be opened on it again; Delete then frees the
// slot, without any message box.
TEST_F(DetailsTest, DeleteAndHideEndTheDialog) {
  MakeNote();
  InDetails({[](HWND) { Command(D(), IDC_PD_HIDE); }});
  EXPECT_EQ(notes[1].visible, 0);
  EXPECT_FALSE(Shown(noteWindows[1].window));
  InDetails({[](HWND) { Command(D(), IDC_PD_DELETE); }});
  EXPECT_FALSE(SlotInUse(1));
  EXPECT_FALSE(postDetailsActive);
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(DetailsTest, ASecondRequestWhileOpenGivesTwoTonesOnly) {
  MakeNote();
  // Gives the second request a note of its own, so it is turned down because the dialog is open
  // and not for want of a note.
  NewNote();
  InDetails({[this](HWND) {
               OpenPostDetails(2);
               EXPECT_EQ(postDetailsNote.load(), 1);
               EXPECT_EQ(tones.played, (std::vector<std::pair<ULONG, ULONG>>{{200, 75}, {200, 75}}));
             },
             [](HWND) { Command(D(), IDC_PD_CANCEL); }});
}

TEST_F(DetailsTest, AltF2AndTheTitleBarDoubleClickOpenTheDialog) {
  MakeNote();
  // SC_MAXIMIZE is the system command a double click on a title bar produces; for a note it has to
  // lead to the dialog, not to a maximized window.
  for (ULONG command : {ULONG{IDM_NOTE_DETAILS}, ULONG{SC_MAXIMIZE}}) {
    int16_t opened = 0;
    Drive({[&](HWND) {
            // Has to be read while the dialog is open, for the check after it has closed.
            opened = postDetailsNote;
            Command(D(), IDC_PD_CANCEL);
          }},
          [&] {
            WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
            EXPECT_EQ(NoteCommand(1, command), 1);
          });
    EXPECT_EQ(opened, 1);
  }
}

TEST_F(DetailsTest, TheTitleRefreshDoesNothingOnceTheDialogIsClosing) {
  MakeNote();
  InDetails({[](HWND) {
    PostDetailsTitleFromMonitor("Post Details 9:05");
    Command(D(), IDC_PD_CANCEL);
    // Arrives after the dialog went: dropped, no box.
    PostDetailsTitleFromMonitor("Post Details 9:06");
  }});
  // Works off what is still queued, so a late refresh would put up its box before the check and
  // not after the test.
  Pump();
  EXPECT_TRUE(boxes.boxes().empty());
  // The counterpart: a refresh asked for in one step is in the title bar by the next, so the
  // silence above does not come from refreshes never arriving.
  InDetails({[](HWND) { PostDetailsTitleFromMonitor("Post Details 9:07"); },
             [](HWND) {
               EXPECT_EQ(TextOf(D()), "Post Details 9:07");
               Command(D(), IDC_PD_CANCEL);
             }});
}

}  // namespace
}  // namespace detailstest

namespace detailstest {
namespace {

// The monitor's side, on a thread of its own: title refreshes racing with the
// dialog's close, and the note's expiry while the dialog is open.
TEST_F(DetailsTest, TheMonitorThreadsRefreshesAndExpiryMeetAClosingDialogSafely) {
  MakeNote();
  SetNoteTitle(notes[1], "kept");
  // Written here and read by the refresher thread, hence atomic.
  std::atomic<bool> stop{false};
  std::thread refresher([&] {
    while (!stop) PostDetailsTitleFromMonitor("Post Details 9:05");
  });
  InDetails({[](HWND) { Type(D(), IDC_PD_TITLE, "typed"); }, [](HWND) { Command(D(), IDC_PD_CANCEL); }});
  // The thread has to be joined before Pump, or it could queue another refresh after the queue was
  // emptied.
  stop = true;
  refresher.join();
  Pump();
  EXPECT_TRUE(boxes.boxes().empty());

  // Expiry frees the slot on the monitor thread: the dialog closes and Cancel's
  // restore never runs into the freed slot.
  InDetails({[](HWND) {
               Type(D(), IDC_PD_TITLE, "typed");
               // Joined within the step, so the slot is already free when the dialog handles its
               // next message. The slot is freed first and the dialog told afterwards.
               std::thread expiry([] {
                 FreeNoteSlot(1);
                 PostDetailsNoteDiscarded(1);
               });
               expiry.join();
             },
             [](HWND) {}});
  EXPECT_EQ(postDetailsWindow.window, NULLHANDLE);
  EXPECT_FALSE(postDetailsActive);
  EXPECT_FALSE(SlotInUse(1));
}

}  // namespace
}  // namespace detailstest

namespace detailstest {
namespace {

// The dialog's date texts as the program routes them.
class DialogDates : public DateDisplayWindows {
 public:
  // The panel has no part in this test: it gets a fixed answer, and its title goes nowhere.
  bool PanelMinimized() override { return true; }
  void SetPanelTitle(const std::string&) override {}
  bool PostDetailsActive() override { return postDetailsActive; }
  void SetDetailsTitle(const std::string& text) override { PostDetailsTitleFromMonitor(text); }
  int PostDetailsNote() override { return postDetailsNote; }
  void SetNextRepeatText(const std::string& text) override { PostDetailsNextRepeat(text); }
};

TEST_F(DetailsTest, ResetWithNoIntervalPutsTheNextRepeatOnTheAlarmTime) {
  DialogDates dates;
  SetDateDisplayWindows(&dates);
  MakeNote();
  // A reference into the table, so the checks at the end read what the dialog wrote.
  NoteRecord& r = notes[1];
  r.alarmOn = 1;
  r.alarmYear = 2030;
  r.alarmMonth = 5;
  r.alarmDay = 6;
  r.alarmHour = 7;
  r.alarmMinute = 8;
  r.repeatInterval = 0;
  std::string text;
  InDetails({[](HWND) { Command(D(), IDC_PD_RESET); },
             [&](HWND) {
               // The text is fetched one step after Reset, through a temporary window object bound
               // to the static control.
               GuiWindow t{};
               GuiBindControl(&D(), &t, IDC_PD_NEXT_REPEAT, "Static Text");
               text = TextOf(t);
               Command(D(), IDC_PD_DONE);
             }});
  // The date display holds a pointer to the local object above, so it has to be withdrawn before
  // that object goes out of scope.
  SetDateDisplayWindows(nullptr);
  EXPECT_EQ(r.nextYear, 2030);
  EXPECT_EQ(r.nextMonth, 5);
  EXPECT_EQ(r.nextDay, 6);
  EXPECT_EQ(r.nextHour, 7);
  EXPECT_EQ(r.nextMinute, 8);
  // The record holds the alarm time as the next repeat, yet with an interval of 0 the dialog
  // reports that nothing is scheduled.
  EXPECT_EQ(text, "not scheduled");
}

}  // namespace
}  // namespace detailstest
