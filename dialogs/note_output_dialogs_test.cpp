/*
 * Exercises the Print Note and Save Note dialogs from the keyboard to the written bytes. A test
 * focuses note 1 and sends its shortcut key; because the dialog runs modally, everything done to
 * it is queued beforehand as steps for Drive, ending with Cancel. The steps fill in controls and
 * press buttons, and the checks then look at the files in the test directory and at the recorded
 * message boxes. The printing tests build on the saving fixture and put a script in the place of
 * lp, so a print job ends up in a file as well.
 */
#include "dialogs/note_output_dialogs.h"

#include "dialogs/dialogs_fixture_test.h"

#include <cstdlib>

namespace dialogtest {
namespace {

using dialogs::Checked;
using dialogs::ControlText;
using dialogs::SetChecked;
using dialogs::SetControlText;

class NoteOutput : public DialogTest {
 protected:
  // The base fixture goes first, since the note is stored in what it sets up. Hooking in the two
  // Run functions is what lets Alt+F8 and Alt+F9 open the real dialogs; TearDown unhooks them
  // before the base goes.
  void SetUp() override {
    DialogTest::SetUp();
    Store(1, "Shopping", 10, 10, 200, 120);
    Restore(1, "milk eggs bread");
    SetNoteOutputDialogs({RunPrintNote, RunSaveNote});
  }
  void TearDown() override {
    SetNoteOutputDialogs({});
    DialogTest::TearDown();
  }
  static void Entry(GuiWindow& dialog, ULONG id, const char* text) { SetControlText(&dialog, id, "Entry Field", text); }

  // Alt+F9 on note 1, `edit` on the dialog, then Save `times` times and Cancel.
  void SaveNote(const std::function<void()>& edit, int times = 1) {
    // The edit must be a step of its own: the dialog's controls exist only while the modal loop
    // runs, not before the key is sent.
    std::vector<Step> steps{[edit](HWND) { edit(); }};
    // Save leaves the dialog open, so each further press writes the note once more with the same
    // settings. With `times` 0 the dialog is only opened, edited and cancelled.
    for (int i = 0; i < times; ++i) steps.push_back([](HWND) { Command(saveNoteDialog, IDC_OUT_GO); });
    steps.push_back([](HWND) { Command(saveNoteDialog, IDC_OUT_CANCEL); });
    Focus(1);
    Drive(steps, [&] { Screen().Key(VK_F9, os2::kAlt); });
    ASSERT_FALSE(WinIsWindow(hab, saveNoteDialog.window));
  }
  // Expected texts are spelled with \n for legibility, while the output ends its lines with \r\n;
  // "a\n" becomes "a\r\n".
  static std::string Crlf(std::string s) {
    std::string out;
    for (char c : s) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
  }
  std::vector<std::string> BoxCaptions() const {
    std::vector<std::string> out;
    for (const RecordedBox& b : BoxRecorder::boxes()) out.push_back(b.caption);
    return out;
  }
};

TEST_F(NoteOutput, SaveOpensForTheNoteWithTheDefaults) {
  std::vector<std::string> fields;
  // Each flag starts as the opposite of what is expected, so a step that never ran cannot pass the
  // test.
  bool append = false, overwrite = true, includeTitle = true, includeDate = true;
  HWND owner = NULLHANDLE;
  SaveNote([&] {
    for (ULONG id : {IDC_OUT_TITLE, IDC_OUT_TOP_MARGIN, IDC_OUT_LEFT_MARGIN, IDC_OUT_LINE_WIDTH, IDC_OUT_FILE_NAME})
      fields.push_back(ControlText(&saveNoteDialog, id, "Entry Field"));
    append = Checked(&saveNoteDialog, IDC_OUT_APPEND, "Radio Button");
    overwrite = Checked(&saveNoteDialog, IDC_OUT_OVERWRITE, "Radio Button");
    includeTitle = Checked(&saveNoteDialog, IDC_OUT_INCLUDE_TITLE);
    includeDate = Checked(&saveNoteDialog, IDC_OUT_INCLUDE_DATE);
    owner = WinQueryWindow(saveNoteDialog.window, QW_OWNER);
  }, 0);
  EXPECT_EQ(saveNote, 1);
  EXPECT_EQ(fields, (std::vector<std::string>{"Shopping", "3", "10", "60", "Vellun.nte"}));
  EXPECT_TRUE(append);
  EXPECT_FALSE(overwrite);
  EXPECT_FALSE(includeTitle);
  EXPECT_FALSE(includeDate);
  EXPECT_EQ(owner, noteWindows[1].client);
  EXPECT_FALSE(std::filesystem::exists(dir / "Vellun.nte"));  // Cancel writes nothing
}

TEST_F(NoteOutput, SaveAppendsOrOverwritesTheLaidOutNote) {
  const std::string date = DateText(DATE_STYLE_EUROPEAN, 10, 15, 26);  // saving uses the two-digit year
  // The defaults at work: three empty lines, a margin of 10 blanks, the heading, an empty line,
  // then the text, whose 15 characters fit the width of 60.
  const std::string once = Crlf("\n\n\n          Shopping,   " + date + "\n\n          milk eggs bread\n");
  SaveNote([] {
    // The blanks around the name must be dropped, as the result is looked for under plain
    // "out.txt".
    Entry(saveNoteDialog, IDC_OUT_FILE_NAME, "  out.txt ");
    SetChecked(&saveNoteDialog, IDC_OUT_INCLUDE_TITLE, true);
    SetChecked(&saveNoteDialog, IDC_OUT_INCLUDE_DATE, true);
  }, 2);
  EXPECT_EQ(ReadFile("out.txt"), once + once);

  // "milk eggs" is exactly 9 characters, so at width 9 the line breaks at the blank behind it. Two
  // saves leave a single copy, which shows that overwriting replaces both the earlier file and the
  // dialog's own first output. No heading appears because a newly opened dialog has both boxes off
  // again.
  SaveNote([] {
    Entry(saveNoteDialog, IDC_OUT_FILE_NAME, "out.txt");
    Entry(saveNoteDialog, IDC_OUT_TOP_MARGIN, "0");
    Entry(saveNoteDialog, IDC_OUT_LEFT_MARGIN, "0");
    Entry(saveNoteDialog, IDC_OUT_LINE_WIDTH, "9");
    SetChecked(&saveNoteDialog, IDC_OUT_APPEND, false, "Radio Button");
    SetChecked(&saveNoteDialog, IDC_OUT_OVERWRITE, true, "Radio Button");
  }, 2);
  EXPECT_EQ(ReadFile("out.txt"), Crlf("milk eggs\nbread\n"));
  EXPECT_TRUE(BoxRecorder::boxes().empty());
}

TEST_F(NoteOutput, TheTitleIsWrittenWithItsStoredTrailingBlanks) {
  SetTextField(notes[1].title, kTitleWidth, "Shop");  // as the details dialog stores it
  SaveNote([] {
    Entry(saveNoteDialog, IDC_OUT_FILE_NAME, "out.txt");
    Entry(saveNoteDialog, IDC_OUT_TOP_MARGIN, "0");
    SetChecked(&saveNoteDialog, IDC_OUT_INCLUDE_TITLE, true);
    SetChecked(&saveNoteDialog, IDC_OUT_INCLUDE_DATE, true);
  });
  // "Shop" fills 4 places of the title field and blanks fill the rest, so the comma stands behind
  // kTitleWidth characters. Only this beginning is compared, which keeps the date out of the
  // check.
  const std::string heading = "          Shop" + std::string(kTitleWidth - 4, ' ') + ",   ";
  EXPECT_EQ(ReadFile("out.txt").substr(0, heading.size()), heading);
}

// A top margin of -4 counts as 0, a left margin of 500 as 79 and a width of 0 as 1, so "ab" comes
// out as two lines of one letter each.
TEST_F(NoteOutput, OutOfRangeMarginsAndWidthsAreHeldToWhatTheOutputAllows) {
  Restore(1, "ab");
  SaveNote([] {
    Entry(saveNoteDialog, IDC_OUT_FILE_NAME, "out.txt");
    Entry(saveNoteDialog, IDC_OUT_TOP_MARGIN, "-4");
    Entry(saveNoteDialog, IDC_OUT_LEFT_MARGIN, "500");
    Entry(saveNoteDialog, IDC_OUT_LINE_WIDTH, "0");
  });
  const std::string margin(79, ' ');
  EXPECT_EQ(ReadFile("out.txt"), Crlf(margin + "a\n" + margin + "b\n"));
}

TEST_F(NoteOutput, TheProgramsDataFilesAndUnwritableTargetsAreRefused) {
  { std::ofstream(dir / "Vellun.dat") << "DATA"; }
  { std::ofstream(dir / "Vellun.bak") << "BACKUP"; }
  // Serves twice: as a step in the path "sub\..\vellun.dat" and as a target that is a directory.
  std::filesystem::create_directory(dir / "sub");
  std::filesystem::create_symlink(dir / "Vellun.dat", dir / "link.txt");
  std::filesystem::create_hard_link(dir / "Vellun.bak", dir / "other.txt");
  // The first five reach a data file by its name, in other letter case, by a detour, through a
  // symbolic link and through a hard link, so comparing names alone would not catch them all. The
  // others are targets that cannot be written.
  const char* targets[] = {"Vellun.dat", "VELLUN.BAK", "sub\\..\\vellun.dat", "link.txt", "other.txt",
                           "sub", "", "nodrive:\\x", "Z:\\dev\\full"};
  for (const char* target : targets) {
    SCOPED_TRACE(target);
    // Emptied for each target, so the one box expected below belongs to this target.
    BoxRecorder::boxes().clear();
    SaveNote([target] {
      Entry(saveNoteDialog, IDC_OUT_FILE_NAME, target);
      // Overwriting is chosen because a data file wrongly accepted would lose its contents, which
      // the last two checks would show.
      SetChecked(&saveNoteDialog, IDC_OUT_APPEND, false, "Radio Button");
      SetChecked(&saveNoteDialog, IDC_OUT_OVERWRITE, true, "Radio Button");
    });
    ASSERT_EQ(BoxRecorder::boxes().size(), 1u);
    EXPECT_EQ(BoxRecorder::boxes()[0].caption, "File Error");
    EXPECT_EQ(BoxRecorder::boxes()[0].text, "Unable to open note file");
    EXPECT_EQ(BoxRecorder::boxes()[0].owner, PanelObject().client);
  }
  EXPECT_EQ(ReadFile("Vellun.dat"), "DATA");
  EXPECT_EQ(ReadFile("Vellun.bak"), "BACKUP");
}

TEST_F(NoteOutput, ANoteDeletedWhileItsDialogStandsIsNotSaved) {
  struct Case {
    const char* name;
    std::function<void()> meanwhile;
  };
  // In the second case the slot is in use again when Save is pressed, so finding the slot occupied
  // is not enough: the dialog must notice that it holds another note.
  const std::vector<Case> cases = {
      {"deleted", [] { DeleteNote(1); }},
      {"deleted and the slot given to a new note", [] {
         DeleteNote(1);
         NewNote();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store(1, "Shopping", 10, 10, 200, 120);
    Restore(1, "milk");
    bool closedAtOnce = false;
    Focus(1);
    Drive({[](HWND) { Entry(saveNoteDialog, IDC_OUT_FILE_NAME, "out.txt"); },
           [&](HWND) {
             c.meanwhile();
             Command(saveNoteDialog, IDC_OUT_GO);
           },
           [&](HWND) { Command(saveNoteDialog, IDC_OUT_CANCEL); }},
          [&] { Screen().Key(VK_F9, os2::kAlt); });
    // True when Save wrote no file.
    closedAtOnce = !std::filesystem::exists(dir / "out.txt");
    EXPECT_TRUE(closedAtOnce);
    EXPECT_FALSE(WinIsWindow(hab, saveNoteDialog.window));
    // Leaves no notes behind, so the next case starts from the one it stores itself.
    for (int k = 1; k <= kNoteSlots; ++k)
      if (SlotInUse(k)) DeleteNote(static_cast<int16_t>(k));
  }
}

// Adds a controlled printing environment: PATH holds nothing but the test's own bin directory, so
// no real printer command can be reached, and a test without a script there has no printer.
class PrintNote : public NoteOutput {
 protected:
  void SetUp() override {
    NoteOutput::SetUp();
    for (const char* var : {"PATH", "PRINTER", "LPDEST"}) {
      // Read before the variables are changed below. An unset variable is kept as nullopt, so that
      // TearDown unsets it again instead of leaving it set but empty.
      const char* v = std::getenv(var);
      saved.emplace_back(var, v ? std::optional<std::string>(v) : std::nullopt);
    }
    std::filesystem::create_directory(dir / "bin");
    ::setenv("PATH", (dir / "bin").c_str(), 1);
    ::unsetenv("LPDEST");
    ::setenv("PRINTER", "desk", 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved)
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    NoteOutput::TearDown();
  }
  // A stand-in lp that keeps what it is given.
  void InstallLp() {
    const auto lp = dir / "bin" / "lp";
    // cat is called by its full path since PATH no longer leads to it. The temporary stream closes
    // at the end of this statement, so the script is complete before it is made executable and
    // run.
    std::ofstream(lp) << "#!/bin/sh\nexec /bin/cat > '" << (dir / "printed").string() << "'\n";
    std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
  }
  void Print(const std::function<void()>& edit) {
    Focus(1);
    Drive({[edit](HWND) { edit(); }, [](HWND) { Command(printNoteDialog, IDC_OUT_GO); },
           [](HWND) { Command(printNoteDialog, IDC_OUT_CANCEL); }},
          [&] { Screen().Key(VK_F8, os2::kAlt); });
    ASSERT_FALSE(WinIsWindow(hab, printNoteDialog.window));
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(PrintNote, PrintsTheHeadingWithTheFullYearOnThePrinter) {
  InstallLp();
  std::vector<std::string> fields;
  bool includeTitle = false, includeDate = true;
  Print([&] {
    for (ULONG id : {IDC_OUT_TITLE, IDC_OUT_TOP_MARGIN, IDC_OUT_LEFT_MARGIN, IDC_OUT_LINE_WIDTH})
      fields.push_back(ControlText(&printNoteDialog, id, "Entry Field"));
    includeTitle = Checked(&printNoteDialog, IDC_OUT_INCLUDE_TITLE);
    includeDate = Checked(&printNoteDialog, IDC_OUT_INCLUDE_DATE);
    SetChecked(&printNoteDialog, IDC_OUT_INCLUDE_DATE, true);
    Entry(printNoteDialog, IDC_OUT_TOP_MARGIN, "1");
    Entry(printNoteDialog, IDC_OUT_LEFT_MARGIN, "2");
  });
  EXPECT_EQ(printNote, 1);
  EXPECT_EQ(fields, (std::vector<std::string>{"Shopping", "3", "10", "60"}));
  EXPECT_TRUE(includeTitle);
  EXPECT_FALSE(includeDate);
  const std::string date = DateText(DATE_STYLE_EUROPEAN, 10, 15, 2026);
  // Top margin 1 and left margin 2 give one empty line and two blanks. The printer gets \r\n line
  // ends too, and the year in four digits.
  EXPECT_EQ(ReadFile("printed"), Crlf("\n  Shopping,   " + date + "\n\n  milk eggs bread\n"));
  EXPECT_TRUE(BoxRecorder::boxes().empty());
}

TEST_F(PrintNote, ANoteDeletedWhileItsDialogStandsIsNotPrinted) {
  // With a working printer in place, the missing "printed" file can only mean that nothing was
  // sent. The refusal is silent: no message box either.
  InstallLp();
  Focus(1);
  Drive({[](HWND) {
           DeleteNote(1);
           NewNote();
           Command(printNoteDialog, IDC_OUT_GO);
         },
         [](HWND) { Command(printNoteDialog, IDC_OUT_CANCEL); }},
        [&] { Screen().Key(VK_F8, os2::kAlt); });
  EXPECT_FALSE(WinIsWindow(hab, printNoteDialog.window));
  EXPECT_FALSE(std::filesystem::exists(dir / "printed"));
  EXPECT_TRUE(BoxRecorder::boxes().empty());
}

TEST_F(PrintNote, NoPrinterOrAFailingOneShowsThePrinterError) {
  Print([] {});  // no lp at all: the device does not open
  std::filesystem::remove(dir / "printed");
  const auto lp = dir / "bin" / "lp";
  // Reads the whole job before failing, so writing to it succeeds and the error shows only in the
  // exit status.
  std::ofstream(lp) << "#!/bin/sh\n/bin/cat > /dev/null\nexit 1\n";
  std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
  Print([] {});  // the spooler refuses the job: the close fails
  // One box from each of the two attempts; the list is not emptied in between.
  ASSERT_EQ(BoxRecorder::boxes().size(), 2u);
  for (const RecordedBox& b : BoxRecorder::boxes()) {
    EXPECT_EQ(b.caption, "Printer Error");
    EXPECT_EQ(b.text, "Unable to open PRINTER device");
  }
}

}  // namespace
}  // namespace dialogtest
