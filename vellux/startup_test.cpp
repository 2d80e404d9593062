// Start-up and shutdown of the whole program on the headless screen.
#include "vellux/program_fixture_test.h"

#include "gui/properties.h"

#include <cstring>

namespace {

using vxtest::Box;
using vxtest::Driver;
using vxtest::ProgramTest;

using storetest::ReadBytes;
using storetest::WriteBytes;

// The notes of a data file: each entry's record and text.
struct Entry {
  NoteRecord record;
  std::string text;
};
// Walks the file as the store lays it out: one OptionsRecord, then for each note a NoteRecord, a
// 4-byte text length and that many bytes of text without a terminator. The loop ends when fewer
// bytes remain than a record and its length need, so a file holding options alone gives an empty
// list.
std::vector<Entry> Entries(const storetest::Bytes& file) {
  std::vector<Entry> out;
  size_t at = sizeof(OptionsRecord);
  while (at + sizeof(NoteRecord) + 4 <= file.size()) {
    Entry e;
    std::memcpy(&e.record, &file[at], sizeof e.record);
    int32_t n;
    std::memcpy(&n, &file[at + sizeof e.record], 4);
    at += sizeof e.record + 4;
    e.text.assign(reinterpret_cast<const char*>(&file[at]), static_cast<size_t>(n));
    at += static_cast<size_t>(n);
    out.push_back(e);
  }
  return out;
}

// Copies no more than the file holds; with a shorter file the remaining fields stay zero.
OptionsRecord OptionsOf(const storetest::Bytes& file) {
  OptionsRecord o{};
  std::memcpy(&o, file.data(), std::min(sizeof o, file.size()));
  return o;
}

TEST_F(ProgramTest, WithoutDataFileStartsWithDefaultsAndExitSavesThem) {
  bool tileEnabled = true, deleteEnabled = true, logo = false;
  SWP panel{};
  const int code = Run([&](Driver& d) {
    logo = d.LogoVisible();
    const HWND frame = d.WaitForPanel();
    if (!frame) return;
    WinQueryWindowPos(frame, &panel);
    tileEnabled = WinIsWindowEnabled(d.Control(IDC_PANEL_TILE));
    deleteEnabled = WinIsWindowEnabled(d.Control(IDC_PANEL_DELETE));
    // Command only posts the message, so the window states above are read before the program
    // starts to leave.
    d.Command(IDC_PANEL_EXIT);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(logo) << "the logo waits for a data file";
  // Centred on the 1024 x 768 screen.
  EXPECT_EQ(panel.x, (1024 - panel.cx) / 2);
  EXPECT_EQ(panel.y, (768 - panel.cy) / 2);
  EXPECT_FALSE(tileEnabled) << "style 6 leaves nothing to tile";
  EXPECT_FALSE(deleteEnabled) << "no note is selected";

  const auto file = ReadBytes(kDataFileName);
  ASSERT_TRUE(file);
  // A file of exactly one OptionsRecord proves that no note was stored.
  ASSERT_EQ(file->size(), sizeof(OptionsRecord));
  EXPECT_EQ(OptionsOf(*file).version, DATA_FILE_VERSION);
  EXPECT_EQ(OptionsOf(*file).tileStyle, 6);
}

TEST_F(ProgramTest, StoredNotesOpenUnderTheLogoAndComeBackAfterAShutdown) {
  // The slots have gaps on purpose for the check below: StoredNotes gives slot k the position 40 *
  // k, which still tells after the save which slot a note came from.
  StoredNotes({1, 4, 9});
  SetNoteTitle(notes[4], "Apple");
  notes[9].visible = 0;
  WriteDataFile({{1, "first"}, {4, "second\nline"}, {9, "hidden one"}});

  std::atomic<bool> logoSeen{false};
  std::vector<HWND> visibleNotes;
  LONG listed = 0;
  const int code = Run(
      [&](Driver& d) {
        // Ends at whichever comes first. Once the panel is listed the logo is no longer looked
        // for, so logoSeen is true only if the logo was seen before that.
        d.WaitFor([&] { return d.Panel() != 0 || (logoSeen = d.LogoVisible()); }, "the logo or the panel");
        if (!d.WaitForPanel()) return;
        EXPECT_FALSE(d.LogoVisible()) << "the logo is gone once the panel shows";
        listed = LONGFROMMR(WinSendMsg(d.Control(IDC_PANEL_NOTE_LIST), LM_QUERYITEMCOUNT, nullptr, nullptr));
        for (ULONG w : d.screen().Order()) {
          const auto s = d.screen().TopLevelOf(w);
          if (s && s->visible && s->title.rfind("Note", 0) == 0) visibleNotes.push_back(static_cast<HWND>(w));
        }
        d.Shutdown();
      },
      {"D:20"});
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(logoSeen) << "the logo stands while the notes open";
  EXPECT_EQ(listed, 3) << "every note is listed, the hidden one too";
  EXPECT_EQ(visibleNotes.size(), 1u) << "Note 1 shows; Apple is not titled Note..., the third is hidden";
  EXPECT_TRUE(Shown().empty());

  // The shutdown saved: the notes renumbered 1 to 3, with their texts and places.
  const auto entries = Entries(*ReadBytes(kDataFileName));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, "first");
  EXPECT_EQ(entries[1].text, "second\nline");
  EXPECT_EQ(entries[2].text, "hidden one");
  EXPECT_EQ(TrimTrailingBlanks(NoteTitle(entries[1].record)), "Apple");
  EXPECT_EQ(entries[0].record.posX, 40);
  // 160 is 40 * 4, so the note from slot 4 now stands second, right after slot 1 with its 40.
  EXPECT_EQ(entries[1].record.posX, 160);
  EXPECT_EQ(entries[2].record.visible, 0);
  EXPECT_EQ(ReadBytes(kBackupFileName)->size(), ReadBytes(kDataFileName)->size())
      << "the file as it was read is the backup";
}

TEST_F(ProgramTest, OptionsOfTheFileSetUpThePanel) {
  SetDefaults();
  options.version = DATA_FILE_VERSION;
  options.tileStyle = 3;
  options.allHidden = 1;
  options.startMinimized = 1;
  options.startFlags = START_NO_LOGO;
  // WriteDataFile zeroes the options in memory again, so whatever the panel shows below must have
  // come from the file.
  WriteDataFile();

  bool minimized = false, tileEnabled = false, checked = false, logo = false;
  char caption[32] = {};
  Run([&](Driver& d) {
    d.WaitFor([&] { return d.Panel() != 0 || (logo = d.LogoVisible()); }, "the panel");
    const HWND frame = d.Panel();
    // TopLevelOf may have nothing for the window, so its result is tested before minimized is
    // read.
    d.WaitFor([&] { return d.screen().TopLevelOf(frame) && d.screen().TopLevelOf(frame)->minimized; },
              "the panel minimized");
    minimized = d.screen().TopLevelOf(frame)->minimized;
    tileEnabled = WinIsWindowEnabled(d.Control(IDC_PANEL_TILE));
    checked = LONGFROMMR(WinSendMsg(d.Control(IDC_PANEL_TILE_VERT_LEFT), BM_QUERYCHECK, nullptr, nullptr)) == 1;
    WinQueryWindowText(d.Control(IDC_PANEL_HIDE_ALL), sizeof caption, caption);
    d.Command(IDC_PANEL_EXIT);
  });
  EXPECT_TRUE(minimized);
  // Style 3 allows tiling, unlike the default style 6, which leaves the button disabled.
  EXPECT_TRUE(tileEnabled);
  EXPECT_TRUE(checked) << "\"Vert from left\" is style 3";
  // allHidden is 1, so the button offers the opposite action; the tilde marks the mnemonic letter.
  EXPECT_STREQ(caption, "Show a~ll");
  EXPECT_FALSE(logo) << "suppressed";
}

// A damaged file: the second note has no creation day, the third is cut short.
TEST_F(ProgramTest, DamagedFileStartsWithWhatLoadedAndSavesEveryNote) {
  StoredNotes({1, 2, 3});
  WriteDataFile({{1, "one"}, {2, "two"}, {3, "three"}});
  storetest::Bytes bytes = *ReadBytes(kDataFileName);
  // Start of the second record: past the options, the first record, its 4-byte length and the 3
  // bytes of "one".
  const size_t second = sizeof(OptionsRecord) + sizeof(NoteRecord) + 4 + 3;
  bytes[second] = 0xFC;  // createdDay -4
  // The low byte comes first, so the two bytes make 0xFFFC, which is -4 as a signed 16-bit number.
  bytes[second + 1] = 0xFF;
  // The third note ends in a 4-byte length and the 5 bytes of "three", so cutting 100 bytes also
  // takes 91 off its record.
  bytes.resize(bytes.size() - 100);
  WriteBytes(kDataFileName, bytes);

  LONG listed = 0;
  Run([&](Driver& d) {
    if (!d.WaitForPanel()) return;
    listed = LONGFROMMR(WinSendMsg(d.Control(IDC_PANEL_NOTE_LIST), LM_QUERYITEMCOUNT, nullptr, nullptr));
    // Save keeps the damaged file as the backup.
    d.Command(IDM_FILE_SAVE);
    d.WaitFor([&] { return ReadBytes(kBackupFileName) == bytes; }, "the save");
    // Exit saves a second time, so the wait above has to finish first to tie the backup to the
    // menu's Save.
    d.Command(IDC_PANEL_EXIT);
  });
  // The note with the bad day is kept and only the cut one is lost.
  EXPECT_EQ(listed, 2);
  const auto entries = Entries(*ReadBytes(kDataFileName));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].text, "one");
  EXPECT_EQ(entries[1].text, "two");
  // The negative day was replaced by a valid one before the note was saved again.
  EXPECT_GT(entries[1].record.createdDay, 0);
}

TEST_F(ProgramTest, ExitSavesOnceAndTheQuitQueryDoesNotSaveAgain) {
  std::atomic<int> writes{0};
  // The hook only counts here: returning false lets every file step go ahead. Each save opens the
  // temporary file, so one open stands for one save.
  store::SetFileFaultHook([&](store::FileStep step, const std::string& name) {
    writes += step == store::FileStep::Open && name == kDataTempName;
    return false;
  });
  const int code = Run([&](Driver& d) {
    if (d.WaitForPanel()) d.Command(IDM_FILE_EXIT);
  });
  EXPECT_EQ(code, 0);
  // ExitProgram saves and sets exitSaved before it calls GuiQuit, and QueryShutdown skips its own
  // save when that flag is set. Without the flag the count would be 2.
  EXPECT_EQ(writes, 1);
  EXPECT_TRUE(exitSaved);
}

// Every way out saves the notes that changed while the program ran.
TEST_F(ProgramTest, EveryQuitRequestSaves) {
  struct Case {
    const char* what;
    std::function<void(Driver&)> quit;
  } cases[] = {
      {"Exit button", [](Driver& d) { d.Command(IDC_PANEL_EXIT); }},
      {"system shutdown", [](Driver& d) { d.Shutdown(); }},
      {"the desktop's close of the panel", [](Driver& d) { d.CloseFromDesktop(); }},
      {"WM_CLOSE to the panel", [](Driver& d) { WinPostMsg(d.Client(), WM_CLOSE, nullptr, nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without a data file, so the single entry found at the end can only be the
    // note made in that case.
    store::RemoveFile(kDataFileName);
    const int code = Run([&](Driver& d) {
      if (!d.WaitForPanel()) return;
      d.Command(IDC_PANEL_NEW);
      // The new note is listed once it is open.
      d.WaitFor(
          [&] { return LONGFROMMR(WinSendMsg(d.Control(IDC_PANEL_NOTE_LIST), LM_QUERYITEMCOUNT, nullptr, nullptr)) == 1; },
          "the new note");
      c.quit(d);
    });
    EXPECT_EQ(code, 0);
    const auto file = ReadBytes(kDataFileName);
    ASSERT_TRUE(file);
    EXPECT_EQ(Entries(*file).size(), 1u);
    EXPECT_TRUE(Shown().empty());
    // The fixture resets the globals and the box script only between tests, so the loop does it by
    // hand before the next run.
    SetUp();
  }
}

TEST_F(ProgramTest, FailedSaveOnExitAsksWhetherToStay) {
  const storetest::Bytes old = {0xDC, 0x00, 'o', 'l', 'd'};
  WriteBytes(kDataFileName, old);
  std::atomic<bool> failing{true};
  store::SetFileFaultHook([&](store::FileStep step, const std::string& name) {
    return failing && step == store::FileStep::Open && name == kDataTempName;
  });
  // One failed exit shows five boxes: File Error three times, then Save Notes, then the question
  // whether to stay.
  const std::vector<Box> failedExit = {vxtest::kFileError, vxtest::kFileError, vxtest::kFileError,
                                       vxtest::kSaveNotes, vxtest::kAbortExit};
  // Two rounds of five answers. The fifth, Yes, makes ExitProgram return without quitting; the
  // tenth, No, lets it quit although nothing was saved.
  Answer({MBID_OK, MBID_OK, MBID_OK, MBID_OK, MBID_YES, MBID_OK, MBID_OK, MBID_OK, MBID_OK, MBID_NO});
  bool stayed = false;
  const int code = Run([&](Driver& d) {
    if (!d.WaitForPanel()) return;
    d.Command(IDC_PANEL_EXIT);
    // A box is recorded before its answer reaches the program, so the fifth box alone doesn't show
    // that the answer was acted on; hence the pause that follows.
    d.WaitFor([&] { return d.BoxCount() == 5; }, "the question");
    // Yes: the program keeps running, as a message it handles shows.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Panel gives 0 when no window is listed, which makes this false if the program has gone.
    stayed = WinIsWindow(0, d.Panel());
    d.Command(IDC_PANEL_EXIT);
  });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(code, 0);
  std::vector<Box> expected = failedExit;
  expected.insert(expected.end(), failedExit.begin(), failedExit.end());
  EXPECT_EQ(Shown(), expected);
  // Only the temporary file's open fails, and the data file keeps its old bytes because the save
  // never gets past that step.
  EXPECT_EQ(ReadBytes(kDataFileName), old) << "No ends the program with the old file in place";
}

TEST_F(ProgramTest, FailedSaveOnShutdownMayCancelIt) {
  std::atomic<bool> failing{true};
  store::SetFileFaultHook([&](store::FileStep step, const std::string& name) {
    // Failing the write instead of the open brings no File Error box, so a failed save shows Save
    // Notes and then the question.
    return failing && step == store::FileStep::Write && name == kDataTempName;
  });
  // Yes: the shutdown is cancelled; the next one, with the disk working again, saves.
  Answer({MBID_OK, MBID_YES});
  bool running = false;
  const int code = Run([&](Driver& d) {
    if (!d.WaitForPanel()) return;
    d.Shutdown();
    d.WaitFor([&] { return d.BoxCount() == 2; }, "the question");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    running = WinIsWindow(0, d.Panel());
    // QueryShutdown never sets exitSaved, so the second request tries the save again and this time
    // succeeds. The flag is atomic because the program's thread reads it in the hook.
    failing = false;
    d.Shutdown();
  });
  EXPECT_TRUE(running);
  EXPECT_EQ(code, 0);
  // Just one pair of boxes: the second shutdown saves without asking anything.
  EXPECT_EQ(Shown(), (std::vector<Box>{vxtest::kSaveNotes, vxtest::kCancelShutdown}));
  EXPECT_TRUE(ReadBytes(kDataFileName));
}

TEST_F(ProgramTest, FailedSaveOnShutdownAnsweredNoQuits) {
  store::SetFileFaultHook([](store::FileStep step, const std::string& name) {
    return step == store::FileStep::Write && name == kDataTempName;
  });
  Answer({MBID_OK, MBID_NO});
  const int code = Run([&](Driver& d) {
    if (d.WaitForPanel()) d.Shutdown();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Shown(), (std::vector<Box>{vxtest::kSaveNotes, vxtest::kCancelShutdown}));
  // The save broke off while writing the temporary file, so no data file ever came into being.
  EXPECT_FALSE(ReadBytes(kDataFileName));
}

TEST_F(ProgramTest, RefusedVersionIsCopiedToVelluxBak) {
  const storetest::Bytes invalid = {0xDD, 0x00, 'o', 'l', 'd'};
  WriteBytes(kDataFileName, invalid);
  // No answers are scripted, so the version box gets its default button and start-up goes on.
  Run([&](Driver& d) {
    if (d.WaitForPanel()) d.Command(IDC_PANEL_EXIT);
  });
  EXPECT_EQ(Shown(), (std::vector<Box>{{"Version Control",
                                        "The data file present is invalid for this version of Velluno/2. It "
                                        "will be copied to Vellux.Bak.",
                                        2, MB_OK | MB_WARNING}}));
  EXPECT_EQ(ReadBytes(kVersionBackupName), invalid);
  // Nothing of the refused file is carried over: the exit writes the options alone, with no notes.
  EXPECT_EQ(ReadBytes(kDataFileName)->size(), sizeof(OptionsRecord));
}

}  // namespace
