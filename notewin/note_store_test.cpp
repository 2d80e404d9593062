// Notes through the data file: what the user typed and changed in the note
// windows is saved by the store and comes back in new windows at the next start.
#include "notewin/notes_fixture_test.h"

#include "store/datafile.h"

#include <filesystem>
#include <random>

namespace notetest {
namespace {

// Saves notes to a data file and reads them back within one process. SetUp makes a new temporary
// directory current before the base fixture starts; TearDown destroys the windows, leaves the
// directory and only then removes it. Restart plays the next program start: it drops windows, list
// entries and global records, sets the defaults and lets ReadDataFile open the notes through the
// store host. Whatever was not saved before Restart is lost.
class NoteStore : public NoteTest {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::random_device rd;
    // create_directory returns false for a name that already exists, so another number is drawn.
    do dir_ = std::filesystem::temp_directory_path() / ("vx-notewin-" + std::to_string(rd()));
    while (!std::filesystem::create_directory(dir_));
    std::filesystem::current_path(dir_);
    NoteTest::SetUp();
  }
  void TearDown() override {
    NoteTest::TearDown();
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // A new start: no windows, the list empty, the records read from the file.
  void Restart() {
    // Includes a deleted note's window, which its slot's object still holds.
    for (int k = 1; k <= kNoteSlots; ++k)
      if (noteWindows[k].window) GuiDestroyWindow(&noteWindows[k]);
    WinSendMsg(List(), LM_DELETEALL, nullptr, nullptr);
    notes = NotesTable{};
    options = OptionsRecord{};
    defaultBackColor = -1;
    SetDefaults();
    options.version = DATA_FILE_VERSION;
    // As at start-up, so that moves made while the notes open are not stored as the user's.
    notesReady = 0;
    ReadDataFile();
    notesReady = 1;
  }

  std::filesystem::path previous_, dir_;
};

TEST_F(NoteStore, TextPlaceFontColourBorderAndVisibilitySurviveARestart) {
  NewNote();
  NewNote();
  NewNote();
  Focus(1);
  Screen().Type("Buy milk\nand bread \xC3\xA9");
  Pump();
  WinSetWindowPos(noteWindows[1].window, NULLHANDLE, 40, 50, 260, 190, SWP_MOVE | SWP_SIZE);
  std::strcpy(notes[1].font.szFacename, "Courier");
  notes[1].font.fxPointSize = MAKEFIXED(14, 0);
  ApplyNoteFont(1);

  const LONG rgb = 0x30C060;
  // Set on the shown control alone; after the restart both controls must have it.
  WinSetPresParam(Text(2).window, PP_BACKGROUNDCOLOR, sizeof rgb, const_cast<LONG*>(&rgb));
  CycleNoteBorder(2);
  CycleNoteBorder(2);
  AltKey(2, VK_F5);
  AltKey(3, VK_F4);  // deleted: left out of the file

  ASSERT_TRUE(SaveDataFile());
  Restart();

  EXPECT_EQ(ListEntries(), (std::vector<std::pair<std::string, LONG>>{{"Note 1", 1}, {"Note 2", 2}}));
  EXPECT_EQ(notes[3].createdDay, 0);
  EXPECT_EQ(TextOf(Text(1)), "Buy milk\nand bread \xC3\xA9");
  EXPECT_EQ(Prop(1, GUIP_X), 40);
  EXPECT_EQ(Prop(1, GUIP_Y), 50);
  EXPECT_EQ(Prop(1, GUIP_WIDTH), 260);
  EXPECT_EQ(Prop(1, GUIP_HEIGHT), 190);
  FATTRS f{};
  WinSendMsg(Text(1).window, MLM_QUERYFONT, MPFROMP(&f), nullptr);
  EXPECT_STREQ(f.szFacename, "Courier");
  // A note that was never coloured must not come back with the template's colour as its own.
  EXPECT_EQ(notes[1].backColor, -1);

  EXPECT_EQ(notes[2].backColor, rgb);
  for (const GuiWindow& t : {Text(2), Spare(2)})
    EXPECT_EQ(LONGFROMMR(WinSendMsg(t.window, MLM_QUERYBACKCOLOR, nullptr, nullptr)), rgb);
  EXPECT_EQ(notes[2].border, 2);
  EXPECT_EQ(WinQueryWindowULong(noteWindows[2].window, QWL_STYLE) & FS_SIZEBORDER, FS_SIZEBORDER);
  EXPECT_EQ(notes[2].visible, 0);
  EXPECT_FALSE(Shown(noteWindows[2].window));
  EXPECT_TRUE(Shown(noteWindows[1].window));
}

}  // namespace
}  // namespace notetest
