// WinFileDlg in a folder mapped as drive T:: a file picked by keys, by double
// click and by name; filters; moving through folders; bad names refused with a
// message and nothing lost; Cancel; where it opens; its look.
#include "os2/dlg/filedlg.h"

#include "os2/dlg/stddlg_fixture.h"
#include "os2/dos/paths.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {
using namespace stddlgtest;
using os2::dlg::WindowText;
namespace fs = std::filesystem;

// Drives the file dialog in its modal loop and checks what it leaves in the caller's record, after
// a plain table test of the wildcard matcher. The fixture builds a small folder tree under /tmp
// and maps it as drive T: through an environment variable, so the drive map has to be reloaded
// after the variable is set and again after it is cleared. Tests that open the dialog make a
// record with Record and hand RunFile a list of steps, which act as the user and read the controls
// while WinFileDlg has not yet returned. Expectations on the record come after RunFile, once the
// dialog has ended.
TEST(FileFilter, Wildcards) {
  struct Case {
    const char* filter;
    const char* name;
    bool match;
  };
  // A pattern has to cover the whole name. With "t?do.*" and "tdo.txt", "?" takes the "d", then
  // "d" meets "o" with no star to go back to, so the match fails. "*.*" takes "README" only
  // because the ".*" is cut off and "*" tried again.
  const Case cases[] = {
      {"*.*", "todo.txt", true},        {"*.*", "README", true},          {"*", "a.b.c", true},
      {"*.TXT", "todo.txt", true},      {"*.txt", "NOTES.TXT", true},     {"*.txt", "todo.txt.bak", false},
      {"*.EXE", "edit.exe", true},      {"*.exe", "exe", false},          {"t?do.*", "todo.txt", true},
      {"t?do.*", "tdo.txt", false},     {"to*", "todo", true},            {"*o*o*", "todo", true},
      {"*.txt;*.exe", "a.exe", true},   {"*.txt; *.exe", "a.EXE", true},  {"*.txt;*.exe", "a.doc", false},
      {"a*b*c*d*e*f*g*h*x", "abcdefghabcdefghabcdefghabcdefgh", false},  // no runaway backtracking
  };
  for (const Case& c : cases) EXPECT_EQ(os2::dlg::MatchesFilter(c.filter, c.name), c.match) << c.filter << " " << c.name;
}

class FileDialog : public StdDialogTest {
 protected:
  void SetUp() override {
    StdDialogTest::SetUp();
    char tmpl[] = "/tmp/filedlgXXXXXX";
    // mkdtemp writes the folder's final name over the X's, so the template must be a writable
    // array and not a pointer to a literal.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    for (const char* f : {"Todo.txt", "notes.TXT", "readme", "prog.exe", "Sub/inner.txt", "Sub/Deeper/x.txt",
                          ".hidden.txt"}) {
      // Makes "Sub" and "Sub/Deeper" on the way; a folder that exists already is no error here.
      fs::create_directories((fs::path(root) / f).parent_path());
      // The stream is a temporary, so the file is written and closed by the end of the statement,
      // before the dialog can list it.
      std::ofstream(fs::path(root) / f) << "x";
    }
    ::setenv("OS2_DRIVE_T", root.c_str(), 1);
    os2::ReloadDriveMap();
    owner = Top("owner", 50, 50, 200, 150);
    WinSetActiveWindow(HWND_DESKTOP, owner);
  }
  void TearDown() override {
    ::unsetenv("OS2_DRIVE_T");
    os2::ReloadDriveMap();
    std::error_code ec;
    // The overload with an error code does not throw on a failed removal, so the base class's
    // TearDown still runs.
    fs::remove_all(root, ec);
    StdDialogTest::TearDown();
  }
  FILEDLG Record(const char* start, ULONG fl = FDS_OPEN_DIALOG | FDS_CENTER | FDS_HELPBUTTON) {
    FILEDLG fd{};
    fd.cbSize = sizeof fd;
    fd.fl = fl;
    // The title lives in the fixture, not in this function, so it is still there when the returned
    // record is used.
    fd.pszTitle = title;
    std::strcpy(fd.szFullFile, start);
    return fd;
  }
  HWND RunFile(FILEDLG& fd, std::vector<Step> steps, HWND dialogOwner = NULLHANDLE) {
    return Run(std::move(steps), [&] { return WinFileDlg(HWND_DESKTOP, dialogOwner, &fd); });
  }
  // The lists as the dialog shows them now.
  Step Look(std::vector<std::string>* folders, std::vector<std::string>* files) {
    // Reads the lists when the step runs, not when the step is made. The vectors must therefore
    // outlive the run; a null pointer leaves that list unread.
    return [folders, files](HWND dlg) {
      if (folders) *folders = Items(dlg, DID_DIRECTORY_LB);
      if (files) *files = Items(dlg, DID_FILES_LB);
    };
  }
  Step DoubleClickRow(USHORT id, std::string text) {
    // The row is looked up by its text at the time of the click, so a step can name a file in a
    // folder that an earlier step has yet to open. The id and text are copied into the step for
    // that reason.
    return [this, id, text](HWND dlg) {
      POINTL p = ListRow(dlg, id, text);
      Screen().DoubleClick(p.x, p.y);
    };
  }
  std::string root;
  HWND owner = 0;
  char title[32] = "Velluno/2 File Dialog";
};

using Names = std::vector<std::string>;

TEST_F(FileDialog, PicksAFileByKeysFromAFilteredFolder) {
  FILEDLG fd = Record("T:\\*.TXT");
  Names folders, files;
  std::string field, drive;
  bool nameFocus = false;
  HWND frame = RunFile(fd, {[&](HWND dlg) {
                              folders = Items(dlg, DID_DIRECTORY_LB);
                              files = Items(dlg, DID_FILES_LB);
                              field = WindowText(WinWindowFromID(dlg, DID_FILENAME_ED));
                              drive = WindowText(WinWindowFromID(dlg, DID_DRIVE_CB));
                              nameFocus = HasFocus(dlg, DID_FILENAME_ED);
                            },
                            Key(VK_TAB), Key(VK_TAB), Key(VK_TAB), Key(VK_DOWN), Key(VK_DOWN), Key(VK_ENTER)});
  EXPECT_NE(frame, NULLHANDLE);
  EXPECT_EQ(folders, Names{"Sub"});                         // at the root: no ".."; hidden files left out
  EXPECT_EQ(files, (Names{"notes.TXT", "Todo.txt"}));       // sorted as the list sorts, without regard to case
  EXPECT_EQ(field, "*.TXT");
  EXPECT_EQ(drive, "T:");
  EXPECT_TRUE(nameFocus);
  EXPECT_EQ(fd.lReturn, DID_OK);
  EXPECT_STREQ(fd.szFullFile, "T:\\Todo.txt");
}

TEST_F(FileDialog, MnemonicsReachTheLists) {
  FILEDLG fd = Record("T:\\*.*");
  bool folderFocus = false;
  RunFile(fd, {Char('d', os2::kAlt), [&](HWND dlg) { folderFocus = HasFocus(dlg, DID_DIRECTORY_LB); },
               Char('i', os2::kAlt), Key(VK_END), Key(VK_ENTER)});
  EXPECT_TRUE(folderFocus);
  EXPECT_STREQ(fd.szFullFile, "T:\\Todo.txt");
}

// Goes down into "Sub", back up through "..", and down again, so that the picked path shows the
// folder reached last and not the one the record began with.
TEST_F(FileDialog, DoubleClicksOpenAFolderAndPickAFile) {
  FILEDLG fd = Record("T:\\*.*");
  Names rootFiles, subFolders, subFiles, upFolders;
  RunFile(fd, {Look(nullptr, &rootFiles), DoubleClickRow(DID_DIRECTORY_LB, "Sub"), Look(&subFolders, &subFiles),
               DoubleClickRow(DID_DIRECTORY_LB, ".."), Look(&upFolders, nullptr),
               DoubleClickRow(DID_DIRECTORY_LB, "Sub"), DoubleClickRow(DID_FILES_LB, "inner.txt")});
  EXPECT_EQ(rootFiles, (Names{"notes.TXT", "prog.exe", "readme", "Todo.txt"}));
  EXPECT_EQ(subFolders, (Names{"..", "Deeper"}));
  EXPECT_EQ(subFiles, Names{"inner.txt"});
  EXPECT_EQ(upFolders, Names{"Sub"});
  EXPECT_EQ(fd.lReturn, DID_OK);
  EXPECT_STREQ(fd.szFullFile, "T:\\Sub\\inner.txt");
}

TEST_F(FileDialog, NameFieldTakesFoldersFiltersAndNames) {
  FILEDLG fd = Record("T:\\", FDS_SAVEAS_DIALOG);
  Names afterFolder, afterFilter;
  std::string shown;
  auto typeAndEnter = [this](std::string text) {
    return Step([this, text](HWND dlg) {
      // Emptied first, so that the typed text is the whole name and is not added to a filter or
      // name left in the field.
      WinSetWindowText(WinWindowFromID(dlg, DID_FILENAME_ED), "");
      Screen().Type(text.c_str());
      Screen().Key(VK_ENTER);
    });
  };
  const Step settle = [](HWND) {};  // Enter presses OK, whose command comes after the step's marker
  RunFile(fd, {typeAndEnter("sub"), settle, Look(nullptr, &afterFolder), typeAndEnter("*.exe"), settle,
               Look(nullptr, &afterFilter), typeAndEnter("..\\*.exe"), settle, [&](HWND dlg) {
                 // Read after "..\*.exe", which moves to the parent and filters it in one entry;
                 // the names checked below are the root's, where "prog.exe" is.
                 afterFilter = Items(dlg, DID_FILES_LB);
                 shown = WindowText(WinWindowFromID(dlg, DID_DIRECTORY_TXT));
               },
               typeAndEnter("sub\\new note.txt")});
  EXPECT_EQ(afterFolder, Names{"inner.txt"});  // "sub" found without regard to case
  EXPECT_EQ(afterFilter, Names{"prog.exe"});
  EXPECT_NE(shown.find("T:\\"), std::string::npos);
  EXPECT_EQ(fd.lReturn, DID_OK);
  // A save dialog takes a file that is not there yet, in its folder's own spelling.
  EXPECT_STREQ(fd.szFullFile, "T:\\Sub\\new note.txt");
}

// Each bad name gets a message box; the dialog stays with its folder, and the
// Enter that follows the box ends it with what the test then types.
TEST_F(FileDialog, BadNamesAreRefusedWithAMessage) {
  // 304 characters in all, more than the 260 that an OS/2 path may take.
  const std::string tooLong = std::string(300, 'n') + ".txt";
  struct Case {
    std::string typed;
    const char* says;
  };
  const Case cases[] = {
      {"Q:\\notes.txt", "not a usable name"},        // an unmapped drive
      {"..\\..\\x.txt", "not a usable name"},        // above the root
      {tooLong, "too long"},                         //
      {"missing.txt", "was not found"},              // an open dialog wants a file that is there
      {"nowhere\\x.txt", "does not exist"},          //
  };
  for (const Case& c : cases) {
    // A new record and dialog for each case, since the previous case ended its dialog with a file
    // picked.
    FILEDLG fd = Record("T:\\*.*");
    std::string boxText, boxTitle;
    Names filesAfter;
    RunFile(fd, {Type(c.typed), Key(VK_ENTER),
                 [&](HWND box) {
                   boxTitle = WindowText(box);
                   for (HWND h = WinQueryWindow(box, QW_TOP); h; h = WinQueryWindow(h, QW_NEXT)) boxText += WindowText(h);
                   Screen().Key(VK_ENTER);
                 },
                 [](HWND) {},
                 [&](HWND dlg) {
                   filesAfter = Items(dlg, DID_FILES_LB);
                   // A good name replaces the refused one, which shows that the dialog is still
                   // usable and still in the root, and lets the run end.
                   WinSetWindowText(WinWindowFromID(dlg, DID_FILENAME_ED), "README");
                   Screen().Key(VK_ENTER);
                 }});
    EXPECT_EQ(boxTitle, "Velluno/2 File Dialog") << c.typed;
    EXPECT_EQ(filesAfter.size(), 4u) << c.typed;
    EXPECT_STREQ(fd.szFullFile, "T:\\readme") << c.typed;  // as the file is spelt
  }
}

TEST_F(FileDialog, AFolderThatCannotBeReadIsReportedAndTheDialogStays) {
  FILEDLG fd = Record("T:\\*.*");
  std::string dirText;
  Names folders;
  RunFile(fd, {[&](HWND dlg) {
                 // The row stays in the list although its folder is gone from the disk, so the
                 // double click asks for a folder that can no longer be read.
                 fs::remove_all(fs::path(root) / "Sub");  // gone after it was listed
                 POINTL p = ListRow(dlg, DID_DIRECTORY_LB, "Sub");
                 Screen().DoubleClick(p.x, p.y);
               },
               [&](HWND box) {
                 dirText = WindowText(box);
                 Screen().Key(VK_ENTER);
               },
               [](HWND) {},
               [&](HWND dlg) {
                 folders = Items(dlg, DID_DIRECTORY_LB);
                 Screen().Key(VK_ESC);
               }});
  EXPECT_EQ(dirText, "Velluno/2 File Dialog");  // the message box, over the dialog
  EXPECT_EQ(folders, Names{"Sub"});             // still the root's listing
  EXPECT_EQ(fd.lReturn, DID_CANCEL);
}

TEST_F(FileDialog, CancelLeavesTheNameAndOpensCentredWithoutOwner) {
  FILEDLG fd = Record("*.*");
  // A copy of the whole record, to compare with after Cancel.
  const FILEDLG before = fd;
  SWP swp{};
  bool ownerEnabled = false;
  RunFile(fd, {[&](HWND dlg) {
                 WinQueryWindowPos(dlg, &swp);
                 ownerEnabled = WinIsWindowEnabled(owner);
               },
               Click(DID_CANCEL)});
  EXPECT_EQ(fd.lReturn, DID_CANCEL);
  EXPECT_STREQ(fd.szFullFile, "*.*");
  // lReturn is the one field that Cancel may change, so it is put back before the records are
  // compared byte by byte.
  fd.lReturn = before.lReturn;
  EXPECT_EQ(std::memcmp(&fd, &before, sizeof fd), 0);
  EXPECT_TRUE(ownerEnabled);  // no owner: nothing else is disabled
  const LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  // One pixel of slack for the halves, which drop the remainder: a width of 301 gives 150.
  EXPECT_LE(std::abs(swp.x + swp.cx / 2 - cx / 2), 1);
  EXPECT_LE(std::abs(swp.y + swp.cy / 2 - cy / 2), 1);
}

TEST_F(FileDialog, DriveListChangesDrive) {
  char other[] = "/tmp/filedlgUXXXXXX";
  ASSERT_NE(mkdtemp(other), nullptr);
  // A file that T: does not have, so the list can show it only after the drive has changed.
  std::ofstream(fs::path(other) / "elsewhere.txt") << "x";
  ::setenv("OS2_DRIVE_U", other, 1);
  os2::ReloadDriveMap();
  FILEDLG fd = Record("T:\\*.*");
  Names drives, files;
  // Down in the drive list goes from T: to U:, and the files are read straight after it, without
  // an Enter. Two Tabs then lead on to the file list.
  RunFile(fd, {[&](HWND dlg) {
                 drives = Items(dlg, DID_DRIVE_CB);
                 WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, DID_DRIVE_CB));
               },
               Key(VK_DOWN), Look(nullptr, &files), Key(VK_TAB), Key(VK_TAB), Key(VK_DOWN), Key(VK_ENTER)});
  ::unsetenv("OS2_DRIVE_U");
  // The drive map itself is read again in TearDown, after both variables are gone.
  fs::remove_all(other);
  EXPECT_NE(std::find(drives.begin(), drives.end(), "T:"), drives.end());
  EXPECT_NE(std::find(drives.begin(), drives.end(), "U:"), drives.end());
  EXPECT_EQ(files, Names{"elsewhere.txt"});
  EXPECT_STREQ(fd.szFullFile, "U:\\elsewhere.txt");
}

TEST_F(FileDialog, UnusableRecordIsRefused) {
  FILEDLG fd = Record("*.*");
  // A size that is not the record's own. WinFileDlg is called directly here, without steps,
  // because a refused record opens no dialog for them to act on.
  fd.cbSize = 12;
  EXPECT_EQ(WinFileDlg(HWND_DESKTOP, NULLHANDLE, &fd), NULLHANDLE);
  EXPECT_EQ(WinFileDlg(HWND_DESKTOP, NULLHANDLE, nullptr), NULLHANDLE);
}

TEST_F(FileDialog, Snapshot) {
  FILEDLG fd = Record("T:\\*.*");
  // Esc after the picture is taken ends the modal loop; without it the call would not return.
  RunFile(fd, {[&](HWND dlg) {
    CheckSnapshot(dlg, std::string(VX_DLG_TESTDATA) + "/filedlg.png");
    Screen().Key(VK_ESC);
  }});
}

}  // namespace
