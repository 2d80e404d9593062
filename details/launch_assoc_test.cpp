/*
 * Works the two dialogs that open on top of Post Details, Launch Details and the task title list,
 * and checks what reaches PendingLaunch, the entries and the note's record. A test makes note 1
 * and hands InDetails a list of steps; each step runs in the modal loop of whichever dialog the
 * step before it left in front. A step that opens a further dialog goes through Nested, so the
 * order of the steps has to match the order of openings and closings. Checks of the record come
 * after InDetails returns, when Post Details has closed.
 */
#include "details/details_fixture_test.h"
#include "os2/dlg/stddlg.h"
#include "os2/dos/paths.h"
#include "os2/shell/shell.h"
#include "store/table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace detailstest {
namespace {

const GuiWindow& D() { return postDetailsWindow; }
const GuiWindow& L() { return launchDetailsWindow; }
const GuiWindow& A() { return associationWindow; }

// Presses a button of the open dialog that runs a nested modal dialog: the
// nested loop needs its own nudge to run the next step.
void Nested(const GuiWindow& dialog, USHORT id) {
  // Posted before the command, because the command is sent and comes back only after the nested
  // dialog has closed; a later post would never reach the nested loop in time.
  WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
  DetailsTest::Command(dialog, id);
}

bool Checked(const GuiWindow& dialog, ULONG id) {
  return SHORT1FROMMR(WinSendMsg(DetailsTest::Ctl(dialog, id), BM_QUERYCHECK, nullptr, nullptr)) != 0;
}

// Follows the values both ways. Session type 5 and style 1 must show as the OS2_WIN and NORMAL
// buttons; PM and MAXIMIZED, the last of their rows, must come back as 7 and 3. The record is
// filled before InDetails because Post Details copies it into PendingLaunch while opening.
TEST_F(DetailsTest, LaunchDetailsDoneKeepsWholeValuesAndPostDetailsStoresThem) {
  MakeNote();
  SetTextField(notes[1].launchPath, 80, "C:\\OLD.EXE");
  notes[1].sessionType = 5;
  notes[1].startupStyle = 1;
  // Three characters and 77 more fill the 80 character field to its last byte, leaving no room for
  // a terminator.
  const std::string path80 = "C:\\" + std::string(77, 'a');
  const std::string params80(80, 'b');
  InDetails({[](HWND) { Nested(D(), IDC_PD_SELECT_LAUNCH); },
             [&](HWND) {
               EXPECT_EQ(Entry(L(), IDC_LD_PATH), "C:\\OLD.EXE");
               EXPECT_TRUE(Checked(L(), IDC_LD_OS2_WIN));
               EXPECT_TRUE(Checked(L(), IDC_LD_NORMAL));
               Type(L(), IDC_LD_PATH, path80);
               Type(L(), IDC_LD_PARAMETERS, params80);
               Click(L(), IDC_LD_PM);
               Click(L(), IDC_LD_MAXIMIZED);
               Command(L(), IDC_LD_DONE);
             },
             [&](HWND) {
               // Launch Details has closed by this step, and its path must already stand in the
               // entry, since Post Details' Done stores the path from there.
               EXPECT_EQ(Entry(D(), IDC_PD_LAUNCH_PATH), path80);
               Command(D(), IDC_PD_DONE);
             }});
  EXPECT_EQ(ReadTextField(notes[1].launchPath, 80), path80);
  EXPECT_EQ(ReadTextField(notes[1].launchParams, 80), params80);
  EXPECT_EQ(notes[1].sessionType, 7);
  EXPECT_EQ(notes[1].startupStyle, 3);
}

// Cancel, Esc and the close command keep what an earlier Done chose apart from
// the path, and leave Post Details' path entry as it was.
TEST_F(DetailsTest, LaunchDetailsCancelKeepsTheEarlierChoice) {
  // Three routes to the same Cancel: its button, the DID_CANCEL command that Esc sends, and
  // WM_CLOSE.
  struct Way {
    const char* name;
    std::function<void()> cancel;
  } ways[] = {
      {"cancel button", [] { Command(L(), IDC_LD_CANCEL); }},
      {"escape", [] { Command(L(), DID_CANCEL); }},
      {"close", [] { WinSendMsg(L().window, WM_CLOSE, nullptr, nullptr); }},
  };
  MakeNote();
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    InDetails({[](HWND) { Nested(D(), IDC_PD_SELECT_LAUNCH); },
               [](HWND) {
                 Type(L(), IDC_LD_PATH, "EDIT.EXE");
                 Type(L(), IDC_LD_PARAMETERS, "NOTES.TXT");
                 Click(L(), IDC_LD_DOS_FS);
                 Click(L(), IDC_LD_MINIMIZED);
                 Command(L(), IDC_LD_DONE);
               },
               [](HWND) { Nested(D(), IDC_PD_SELECT_LAUNCH); },
               [&](HWND) {
                 // Changed only in the dialog's entry; without a Done this text must not replace
                 // NOTES.TXT in PendingLaunch.
                 Type(L(), IDC_LD_PARAMETERS, "OTHER.TXT");
                 way.cancel();
               },
               [](HWND) {
                 EXPECT_EQ(Entry(D(), IDC_PD_LAUNCH_PATH), "EDIT.EXE");
                 // Cancel empties just the path, which tells Post Details to leave its entry
                 // alone; the parameters of the earlier Done are still pending.
                 EXPECT_EQ(PendingLaunch.path, "");
                 EXPECT_EQ(PendingLaunch.params, "NOTES.TXT");
                 Command(D(), IDC_PD_DONE);
               }});
    EXPECT_EQ(launchDetailsWindow.window, NULLHANDLE);
    EXPECT_EQ(TrimTrailingBlanks(ReadTextField(notes[1].launchPath, 80)), "EDIT.EXE");
    EXPECT_EQ(TrimTrailingBlanks(ReadTextField(notes[1].launchParams, 80)), "NOTES.TXT");
    // DOS_FS and MINIMIZED are each second in their row, so both numbers are 2.
    EXPECT_EQ(notes[1].sessionType, 2);
    EXPECT_EQ(notes[1].startupStyle, 2);
  }
}

// A name from the file dialog longer than the template's old 32 characters
// reaches Post Details and the record whole.
TEST_F(DetailsTest, BrowseKeepsTheChosenPathWhole) {
  namespace fs = std::filesystem;
  // A writable array, as mkdtemp replaces the X characters in place.
  char tmpl[] = "/tmp/detailsXXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  // 34 + 30 + 4 characters make 68, and 71 with the drive prefix, so the name still fits the 80
  // character field. The blanks inside it must survive, as trimming touches only the ends.
  const std::string name = "a program with a rather long name " + std::string(30, 'q') + ".EXE";
  std::ofstream(fs::path(tmpl) / name) << "x";
  ::setenv("OS2_DRIVE_T", tmpl, 1);
  // The environment variable alone isn't enough: the map is reloaded so that T: leads to the
  // temporary directory, and again at the end so that later tests don't find the drive.
  os2::ReloadDriveMap();
  MakeNote();
  InDetails({[](HWND) { Nested(D(), IDC_PD_SELECT_LAUNCH); },
             [](HWND) { Nested(L(), IDC_LD_BROWSE); },
             [&](HWND dlg) {
               WinSetWindowText(WinWindowFromID(dlg, DID_FILENAME_ED), ("T:\\" + name).c_str());
               WinSendMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, 0));
             },
             [&](HWND) {
               EXPECT_EQ(Entry(L(), IDC_LD_PATH), "T:\\" + name);
               Command(L(), IDC_LD_DONE);
             },
             [](HWND) { Command(D(), IDC_PD_DONE); }});
  EXPECT_EQ(TrimTrailingBlanks(ReadTextField(notes[1].launchPath, 80)), "T:\\" + name);
  ::unsetenv("OS2_DRIVE_T");
  os2::ReloadDriveMap();
  // With an error code, a failed clean-up doesn't throw out of the test.
  std::error_code ec;
  fs::remove_all(tmpl, ec);
}

// Puts 35 extra entries in the switch list for the time of one test and keeps their handles, so
// that TearDown can remove exactly those before the base fixture goes.
class AssociationTest : public DetailsTest {
 protected:
  void SetUp() override {
    DetailsTest::SetUp();
    // More titles than the monitor's old limit, in no order; one with blanks round it.
    for (int i = 35; i >= 1; --i) {
      // Counting down adds the titles in reverse order, so a sorted list can't come about by
      // accident. The two-digit numbers make text order agree with number order; number 31 gives
      // its place to the title with blanks.
      SWCNTRL c{};
      c.hwnd = PanelObject().window;
      std::snprintf(c.szSwtitle, sizeof c.szSwtitle, "Task %02d", i);
      if (i == 31) std::snprintf(c.szSwtitle, sizeof c.szSwtitle, "  System Editor - NOTES.TXT  ");
      const HSWITCH h = WinAddSwitchEntry(&c);
      ASSERT_NE(h, 0u);
      added.push_back(h);
    }
  }
  void TearDown() override {
    for (HSWITCH h : added) WinRemoveSwitchEntry(h);
    DetailsTest::TearDown();
  }
  // Reads the open list's titles in display order, so a position in the result is also the index
  // to select by.
  static std::vector<std::string> Items() {
    std::vector<std::string> out;
    HWND list = Ctl(A(), IDC_ASSOC_LIST);
    const LONG n = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, nullptr, nullptr));
    for (LONG i = 0; i < n; ++i) {
      char text[128] = {};
      WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text), MPFROMP(text));
      out.emplace_back(text);
    }
    return out;
  }
  static bool SelectEnabled() { return WinIsWindowEnabled(Ctl(A(), IDC_ASSOC_SELECT)) != FALSE; }
  std::vector<HSWITCH> added;
};

// Titles must appear with their outer blanks intact, and the Select button must stay disabled
// until an item is selected.
TEST_F(AssociationTest, ListsEveryTitleSortedAndSelectsOnlyAChosenOne) {
  MakeNote();
  InDetails({[](HWND) { Nested(D(), IDC_PD_SELECT_ASSOCIATE); },
             [](HWND) {
               const std::vector<std::string> items = Items();
               EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
               EXPECT_NE(std::find(items.begin(), items.end(), "Task 35"), items.end());
               EXPECT_NE(std::find(items.begin(), items.end(), "  System Editor - NOTES.TXT  "), items.end());
               EXPECT_FALSE(SelectEnabled());
               Command(A(), IDC_ASSOC_SELECT);  // nothing chosen yet: stays open
               EXPECT_NE(A().window, NULLHANDLE);
               // The position is looked up instead of assumed, because the list may hold entries
               // other than the ones added here.
               const auto at = std::find(items.begin(), items.end(), "Task 35") - items.begin();
               SelectItem(A(), IDC_ASSOC_LIST, static_cast<SHORT>(at));
               EXPECT_TRUE(SelectEnabled());
               Command(A(), IDC_ASSOC_SELECT);
             },
             [](HWND) {
               EXPECT_EQ(Entry(D(), IDC_PD_ASSOC_TITLE), "Task 35");
               Command(D(), IDC_PD_DONE);
             }});
  EXPECT_EQ(TrimTrailingBlanks(ReadTextField(notes[1].assocTitle, 80)), "Task 35");
}

// An item is selected before each way out, so the test shows that a selection alone doesn't reach
// the entry.
TEST_F(AssociationTest, CancelEscAndCloseLeaveTheTitleEntryAsItWas) {
  MakeNote();
  SetTextField(notes[1].assocTitle, 80, "edit");
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    InDetails({[](HWND) { Nested(D(), IDC_PD_SELECT_ASSOCIATE); },
               [way](HWND) {
                 SelectItem(A(), IDC_ASSOC_LIST, 0);
                 if (way == 0) Command(A(), IDC_ASSOC_CANCEL);
                 if (way == 1) Command(A(), DID_CANCEL);
                 if (way == 2) WinSendMsg(A().window, WM_CLOSE, nullptr, nullptr);
               },
               [](HWND) {
                 // Post Details writes its title entry only for a title that isn't empty.
                 EXPECT_EQ(chosenTaskTitle, "");
                 EXPECT_EQ(Entry(D(), IDC_PD_ASSOC_TITLE), "edit");
                 // Leaving by Cancel puts the record back, so the next way starts from "edit"
                 // again.
                 Command(D(), IDC_PD_CANCEL);
               }});
    EXPECT_EQ(associationWindow.window, NULLHANDLE);
  }
}

}  // namespace
}  // namespace detailstest
