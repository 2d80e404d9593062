/*
 * Checks the saving, loading and recovery of the notes data file against byte images built by
 * hand. The fixture fills the global notes and options, a fake host supplies each note's text,
 * colour and frame size, and the tests compare the files on disk and what the host was told to
 * open or show. A fault hook, called at each file step with the step and a file name, makes a
 * chosen step fail or throw, which is how failed and killed saves are played out. Globals, hook
 * and host pointer outlive a test, so set-up and tear-down must reset them.
 */
#include "store/datafile.h"

#include "os2/dos/clock.h"
#include "store/table.h"
#include "store/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using storetest::Bytes;
using storetest::largestAllocation;
using storetest::trackAllocations;
using storetest::MessageBoxCall;
using storetest::ReadBytes;
using storetest::WriteBytes;

// Boxes are compared whole, so a change to a title, a text or either number in a message has to be
// made here too.
const MessageBoxCall kFileError{"File Error", "Unable to open data file for writing", 3, 0x0040};
const MessageBoxCall kSaveNotes{"Save Notes", "File error resulted in any updates not being saved", 3,
                                0x0040};
const MessageBoxCall kVersion{
    "Version Control",
    "The data file present is invalid for this version of Velluno/2. It will be copied to Vellux.Bak.",
    2, 0x0020};

// The expected file, built field by field in file order with explicit
// little-endian writes, independent of how the records are held in memory.
class Image {
 public:
  void U8(unsigned v) { bytes.push_back(static_cast<uint8_t>(v)); }
  // The cast to unsigned gives two's complement bytes for negative values: -3 is written as FD FF.
  void I16(int v) {
    U8(static_cast<unsigned>(v) & 0xFF);
    U8((static_cast<unsigned>(v) >> 8) & 0xFF);
  }
  // Takes 64 bits so that signed fields, colours and text sizes all fit the parameter; only the
  // low 32 bits are written, lowest byte first, so 0x123456 becomes 56 34 12 00.
  void I32(int64_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<unsigned>(static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  }
  void Chars(const char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) U8(static_cast<unsigned char>(p[i]));
  }
  void Text(const std::string& s) { Chars(s.data(), s.size()); }

  // Writes 108 bytes, including two padding bytes after fsSelection that keep lMatch on a multiple
  // of four within the font.
  void Font(const NoteFont& f) {
    I16(f.fsSelection);
    I16(0);  // padding
    I32(f.lMatch);
    Chars(f.szFacename, 80);
    I16(f.idRegistry);
    I16(f.usCodePage);
    I32(f.lMaxBaselineExt);
    I32(f.lAveCharWidth);
    I16(f.fsType);
    I16(f.fsFontUse);
    I32(f.fxPointSize);
  }

  // Writes 160 bytes: 18 two-byte values, the 108-byte font, then 8 more two-byte values. The
  // tests rely on this size as the offset of the first note entry.
  void Options(const OptionsRecord& o) {
    for (int v : {o.version, o.tileStyle, o.minimizeOnCreate, o.startMinimized, o.allHidden,
                  o.panelDate, o.clockFlags, o.panelDateStyle, o.detailsDate, o.detailsTime,
                  o.detailsDateStyle, o.createdDateStyle, o.nextDateStyle, o.helpTip, o.flashOnAlarm,
                  o.defaultSound, o.hiddenAfterAlarm, o.reserved34})
      I16(v);
    Font(o.defaultFont);
    // The list mixes plain int zeros with record fields, so its type has to be spelled out. The
    // three zeros hold the place of six bytes that the expected file has as zero.
    for (int v : std::initializer_list<int>{o.startFlags, o.tileBorderX, o.tileBorderY, o.defaultBorder, 0, 0, 0, o.defaultVScroll})
      I16(v);
  }

  // Writes 452 bytes, so an entry's text length sits at offset 452 and its text at 456. posY comes
  // before posX in the file.
  void Record(const NoteRecord& r) {
    for (int v : {r.createdDay, r.createdMonth, r.createdYear, r.alarmOn, r.alarmDay, r.alarmMonth,
                  r.alarmYear, r.alarmHour, r.alarmMinute, r.alarmDone, r.repeatUnit, r.repeatInterval,
                  r.nextDay, r.nextMonth, r.nextYear, r.nextHour, r.nextMinute, r.noteSize, r.floating,
                  r.detailsOpen, r.posY, r.posX, r.width, r.height, r.visible})
      I16(v);
    Chars(r.title, 26);
    Font(r.font);
    I32(r.backColor);
    for (int v : {r.border, r.expiryDay, r.expiryMonth, r.expiryYear, r.alarmSeconds, r.soundOn, r.flashOn})
      I16(v);
    Chars(r.assocTitle, 80);
    I16(r.assocSeen);
    I16(r.assocExact);
    Chars(r.launchPath, 80);
    Chars(r.launchParams, 80);
    I16(r.sessionType);
    I16(r.startupStyle);
    I16(r.vScroll);
  }

  // The text has no terminator; only the length in front of it tells where the next entry starts.
  // An empty note therefore still takes 456 bytes.
  void Entry(const NoteRecord& r, const std::string& text) {
    Record(r);
    I32(static_cast<int64_t>(text.size()));
    Text(text);
  }

  Bytes bytes;
};

// Gives a short reason in place of a dump of two long byte vectors. When one image is a prefix of
// the other there is no differing byte, so the sizes are reported.
std::string Mismatch(const Bytes& a, const Bytes& b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) return "first difference at offset " + std::to_string(i);
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// Thrown by the fault hook to cut a save off in the middle. Unlike a real kill, the exception
// unwinds the stack, so destructors on the way out still run.
struct Killed {};

class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    notes = NotesTable{};
    options = OptionsRecord{};
    defaultBackColor = -1;
    openDelay = 0;
    SetStoreHost(&host);
    // A start-up reading with no file: nothing is read, and nothing an earlier
    // test's reading decided about the next save is left.
    ReadDataFile();
    // Defaults come after the reading, so each test starts from them whatever the reading did to
    // the globals. The version is set separately because it is the first field of the options, the
    // marker by which a saved file is recognised.
    SetDefaults();
    options.version = DATA_FILE_VERSION;
  }
  // Hooks capture test locals by reference and the store holds a pointer to this fixture's host,
  // so neither may stay registered after the test. The clock is reset for the test that sets a
  // virtual time.
  void TearDown() override {
    os2::ClockReset();
    store::SetFileFaultHook(nullptr);
    SetStoreHost(nullptr);
    openDelay = 0;
  }

  // Notes in slots 1, 4 and 9 with distinct values in every kind of field. Slot 4
  // has an empty editor; slot 9's details dialog is open.
  void ThreeNotes() {
    options.clockFlags = 0x11;
    options.startFlags = START_NO_DELETE_WARNING;
    options.reserved34 = 0x1234;
    options.tileBorderX = -3;
    std::strcpy(options.defaultFont.szFacename, "Helv");
    options.defaultFont.fxPointSize = 10 << 16;
    // Must follow the option changes above, since the slots take their font from the default font,
    // and must precede the notes below, which it would otherwise wipe.
    ResetNoteSlots();

    // A save compares the colour the editor reports with this default. Only a different one is
    // stored, as for slot 4; slots 1 and 9 report the default and keep the colour in their record.
    defaultBackColor = 0xFFFF65;
    NoteRecord& a = notes[1];
    a.createdDay = 15;
    a.createdMonth = 10;
    a.createdYear = 1996;
    a.alarmOn = 1;
    a.alarmYear = 1996;
    a.alarmHour = 23;
    a.repeatUnit = REPEAT_HOURS;
    a.repeatInterval = 2;
    a.posX = -5;
    a.posY = 700;
    a.backColor = 0x123456;  // the editor reports the default: stays
    SetNoteTitle(a, "Shopping");
    host.text[1] = "first note";
    host.backColor[1] = 0xFFFF65;
    // Width, then height. The size is set only in the host, not in the record, so the expected
    // file is right only if the save asks the host for it.
    host.frameSize[1] = {200, 150};

    NoteRecord& b = notes[4];
    b.createdDay = 1;
    b.createdMonth = 2;
    b.createdYear = 2024;
    b.font.fsSelection = 0x8001;
    b.font.lMatch = -7;
    b.font.usCodePage = 1208;
    b.expiryDay = 31;
    b.expiryMonth = 12;
    b.expiryYear = 99;
    SetTextField(b.launchPath, kLaunchPathWidth, "C:\\os2\\e.exe");
    host.text[4] = "";
    host.backColor[4] = 0x00FF00;  // changed by the user: stored
    host.frameSize[4] = {321, 123};

    NoteRecord& c = notes[9];
    c.createdDay = 29;
    c.createdMonth = 2;
    c.createdYear = 2000;
    c.detailsOpen = 1;
    c.floating = 1;
    c.visible = 0;
    SetTextField(c.assocTitle, kAssocTitleWidth, "OS/2 Window");
    host.text[9] = "ninth\nsecond line \xC3\xA4";
    host.backColor[9] = 0xFFFF65;
    // Edge values of the signed 16-bit fields: -1 must be stored as FF FF and 32767 is the largest
    // value that fits.
    host.frameSize[9] = {-1, 32767};
  }

  // The image the three notes must produce, from explicit expected values.
  Bytes ExpectedThreeNotes() {
    // Works on copies and sets each field that a save takes from the host, so the result is the
    // same whether this is called before or after SaveDataFile.
    Image image;
    image.Options(options);
    NoteRecord a = notes[1], b = notes[4], c = notes[9];
    a.width = 200;
    a.height = 150;
    a.backColor = 0x123456;
    b.width = 321;
    b.height = 123;
    b.backColor = 0x00FF00;
    c.width = -1;
    c.height = 32767;
    c.backColor = -1;
    c.detailsOpen = 1;
    image.Entry(a, "first note");
    image.Entry(b, "");
    image.Entry(c, "ninth\nsecond line \xC3\xA4");
    return image.bytes;
  }

  // Back to a fresh start-up state, as before the file is read.
  void Restart() {
    // Clears the tables and the host's records of calls. defaultBackColor, openDelay and the
    // host's texts stay as they are, so a test that needs other values sets them itself.
    notes = NotesTable{};
    options = OptionsRecord{};
    host.opened.clear();
    host.boxes.clear();
    host.sleeps.clear();
    host.logos = 0;
    SetDefaults();
    options.version = DATA_FILE_VERSION;
  }

  // Declared before the host, so the directory is set up first and removed last.
  storetest::TempDir dir;
  storetest::FakeHost host;
};

TEST_F(DataFileTest, NotesInSlotsOneFourNineAreWrittenByteForByte) {
  ThreeNotes();
  const Bytes expected = ExpectedThreeNotes();
  ASSERT_TRUE(SaveDataFile());
  const auto written = ReadBytes(kDataFileName);
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, expected) << Mismatch(*written, expected);

  // The empty note: its record, four zero bytes, then directly the next record.
  const size_t afterSecond = 160 + 456 + 10 + 452;
  // afterSecond is 1078: the options (160), the first entry (456 + 10) and the second record
  // (452). The second note's zero length fills 1078 to 1081, and slot 9's two-byte creation day
  // starts at 1082.
  ASSERT_GE(written->size(), afterSecond + 4 + 2);
  EXPECT_EQ(Bytes(written->begin() + afterSecond, written->begin() + afterSecond + 4), Bytes(4, 0));
  EXPECT_EQ((*written)[afterSecond + 4], 29) << "next entry starts with slot 9's createdDay";

  EXPECT_EQ(host.suspended, 0);
  // One suspension per attempt, so a count of 1 shows that the first attempt succeeded.
  EXPECT_EQ(host.suspensions, 1);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_FALSE(storetest::ReadBytes(kDataTempName));
  EXPECT_FALSE(storetest::ReadBytes(kBackupTempName));
}

TEST_F(DataFileTest, LoadRenumbersTheNotesAndClearsDetailsOpen) {
  ThreeNotes();
  ASSERT_TRUE(SaveDataFile());
  // Copied after the save, because the save also brings the records up to date with the host's
  // sizes and colours. Copies taken earlier would not match what is read back.
  const NoteRecord saved1 = notes[1], saved4 = notes[4], saved9 = notes[9];

  Restart();
  openDelay = 25;
  ReadDataFile();

  using Opened = std::vector<std::pair<int, std::string>>;
  // Empty slots are not stored, so the notes from slots 1, 4 and 9 come back in 1, 2 and 3 in file
  // order.
  EXPECT_EQ(host.opened, (Opened{{1, "first note"}, {2, ""}, {3, "ninth\nsecond line \xC3\xA4"}}));
  EXPECT_EQ(host.sleeps, (std::vector<uint32_t>{25, 25, 25}));
  EXPECT_EQ(host.logos, 1);
  EXPECT_TRUE(host.boxes.empty());

  EXPECT_EQ(options.clockFlags, 0x11);
  EXPECT_EQ(options.reserved34, 0x1234);
  EXPECT_EQ(options.tileBorderX, -3);
  EXPECT_EQ(std::memcmp(&notes[1], &saved1, sizeof saved1), 0);
  EXPECT_EQ(std::memcmp(&notes[2], &saved4, sizeof saved4), 0);
  EXPECT_EQ(notes[3].detailsOpen, 0);
  // The cleared details flag is the one permitted difference, so it is put back before the whole
  // record is compared.
  NoteRecord c = notes[3];
  c.detailsOpen = 1;
  EXPECT_EQ(std::memcmp(&c, &saved9, sizeof c), 0);
  // Slots without a note must be free and carry their numbered title. The font name shows that the
  // slots are reset after the options are read, not before.
  for (int k = 4; k <= kNoteSlots; ++k) {
    EXPECT_FALSE(SlotInUse(k)) << k;
    EXPECT_EQ(NoteTitle(notes[k]), "Note " + std::to_string(k));
    EXPECT_EQ(std::strcmp(notes[k].font.szFacename, "Helv"), 0) << "reset from the options just read";
  }
}

TEST_F(DataFileTest, FileOfOnlyTheOptionsLoadsOptionsAndNoNotes) {
  Image image;
  OptionsRecord o = options;
  o.tileStyle = 3;
  o.startFlags = START_NO_LOGO;
  o.defaultBorder = 2;
  image.Options(o);
  WriteBytes(kDataFileName, image.bytes);

  Restart();
  ReadDataFile();
  EXPECT_EQ(options.tileStyle, 3);
  EXPECT_EQ(options.startFlags, START_NO_LOGO);
  EXPECT_EQ(host.logos, 0) << "suppressed";
  EXPECT_TRUE(host.opened.empty());
  EXPECT_EQ(FirstFreeSlot(), 1);
  // A free slot takes its border from the default border in the file, so a new note gets the
  // loaded setting.
  EXPECT_EQ(notes[1].border, 2);
}

TEST_F(DataFileTest, FileEndingInsideTheOptionsKeepsDefaultsForTheRest) {
  Image image;
  OptionsRecord o = options;
  o.tileStyle = 2;        // offset 2, inside the first 20 bytes
  o.detailsDateStyle = 5; // offset 20, beyond them
  image.Options(o);
  // Twenty bytes hold the first ten two-byte options, version to detailsTime. detailsDateStyle
  // would start at offset 20, so its stored 5 is lost and the default 4 must remain.
  image.bytes.resize(20);
  WriteBytes(kDataFileName, image.bytes);

  Restart();
  ReadDataFile();
  EXPECT_EQ(options.tileStyle, 2);
  EXPECT_EQ(options.detailsDateStyle, 4);
  EXPECT_TRUE(host.opened.empty());
}

TEST_F(DataFileTest, VersionMarker) {
  // DC 00 is 220 in little-endian order. The swapped pair 00 DC reads as 56320 and is refused, as
  // are files too short to hold both bytes. Bytes after the marker do not affect the verdict.
  struct Case {
    Bytes bytes;
    bool valid;
  } cases[] = {
      {{0xDC, 0x00}, true},
      {{0xDC, 0x00, 0x07, 0x00}, true},
      {{0xDD, 0x00, 0x07, 0x00}, false},
      {{0x00, 0x00, 0x07, 0x00}, false},
      {{0x00, 0xDC}, false},
      {{}, false},
      {{0xDC}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    WriteBytes(kDataFileName, c.bytes);
    store::File f = store::File::Open(kDataFileName, "rb");
    ASSERT_TRUE(f.IsOpen());
    EXPECT_EQ(CheckDataFileVersion(f), c.valid);
    // A value that starts none of the cases, so a read that delivers nothing cannot pass for the
    // right first byte.
    unsigned char first = 0xEE;
    EXPECT_EQ(f.Read(&first, 1), c.bytes.empty() ? 0u : 1u);
    if (!c.bytes.empty()) {
      EXPECT_EQ(first, c.bytes[0]) << "left at the start";
    }

    Restart();
    ReadDataFile();
    if (c.valid) {
      EXPECT_TRUE(host.boxes.empty());
    } else {
      EXPECT_EQ(host.boxes, std::vector<MessageBoxCall>{kVersion});
      EXPECT_EQ(options.tileStyle, 6) << "defaults kept";
      EXPECT_EQ(host.logos, 0);
    }
    EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(ReadBytes(kDataFileName), c.bytes) << "the file is not touched";
  }
}

TEST_F(DataFileTest, RefusedFileIsCopiedToVelluxBakAndTheOldBackupOutlivesTheFirstSave) {
  const Bytes invalid = {0xDD, 0x00, 'o', 'l', 'd'};
  const Bytes olderBackup = {'o', 'l', 'd', 'e', 'r'};
  WriteBytes(kDataFileName, invalid);
  WriteBytes(kBackupFileName, olderBackup);
  WriteBytes(kVersionBackupName, {'s', 't', 'a', 'l', 'e'});
  Restart();
  // The copy is there by the time the box promises it.
  host.onMessageBox = [&] { EXPECT_EQ(ReadBytes(kVersionBackupName), invalid); };
  ReadDataFile();
  host.onMessageBox = nullptr;
  EXPECT_EQ(host.boxes, std::vector<MessageBoxCall>{kVersion});
  EXPECT_EQ(ReadBytes(kDataFileName), invalid) << "the file itself is not touched at start-up";

  // A first save that fails changes nothing, so the next one still keeps the backup.
  store::SetFileFaultHook([](store::FileStep step, const std::string&) { return step == store::FileStep::Write; });
  EXPECT_FALSE(SaveDataFile());
  store::SetFileFaultHook(nullptr);
  ASSERT_TRUE(SaveDataFile());
  const auto first = ReadBytes(kDataFileName);
  ASSERT_TRUE(first);
  // Just the options: the refused file brought in no notes.
  EXPECT_EQ(first->size(), 160u);
  EXPECT_EQ(ReadBytes(kBackupFileName), olderBackup) << "kept through the first save";
  EXPECT_EQ(ReadBytes(kVersionBackupName), invalid);

  // From the second save on, the backup is the generation before, as always.
  notes[1].createdDay = 3;
  ASSERT_TRUE(SaveDataFile());
  EXPECT_EQ(ReadBytes(kBackupFileName), first);
  EXPECT_EQ(ReadBytes(kVersionBackupName), invalid);
  EXPECT_FALSE(ReadBytes(kVersionBackupTempName));
}

TEST_F(DataFileTest, RefusedFileThatCannotBeCopiedBecomesTheBackupAsBefore) {
  const Bytes invalid = {0x00, 0x00, 'o', 'l', 'd'};
  WriteBytes(kDataFileName, invalid);
  WriteBytes(kBackupFileName, {'o', 'l', 'd', 'e', 'r'});
  Restart();
  // Fails only the writing of the set-aside copy, so the refusal itself runs its normal course but
  // no copy comes into being.
  store::SetFileFaultHook([](store::FileStep step, const std::string& name) {
    return step == store::FileStep::Write && name == kVersionBackupTempName;
  });
  ReadDataFile();
  store::SetFileFaultHook(nullptr);
  EXPECT_FALSE(ReadBytes(kVersionBackupName));
  EXPECT_FALSE(ReadBytes(kVersionBackupTempName));
  // The file exists nowhere else, so the first save keeps it as the backup.
  ASSERT_TRUE(SaveDataFile());
  // The spared backup depends on the copy having been made. Without it the old backup has to give
  // way, or the refused file would be lost.
  EXPECT_EQ(ReadBytes(kBackupFileName), invalid);
}

TEST_F(DataFileTest, SuccessfulSaveKeepsThePreviousFileAsBackup) {
  const Bytes oldData = {0xDC, 0x00, 'p', 'r', 'e', 'v'};
  WriteBytes(kDataFileName, oldData);
  WriteBytes(kBackupFileName, {'o', 'l', 'd', 'e', 'r'});
  ThreeNotes();
  ASSERT_TRUE(SaveDataFile());
  EXPECT_EQ(ReadBytes(kBackupFileName), oldData);
  EXPECT_EQ(ReadBytes(kDataFileName), ExpectedThreeNotes());
}

TEST_F(DataFileTest, FirstSaveWithoutDataFileKeepsAnOlderBackup) {
  const Bytes older = {'o', 'l', 'd', 'e', 'r'};
  WriteBytes(kBackupFileName, older);
  ASSERT_TRUE(SaveDataFile());
  // With no current data file there is nothing to become the backup, so the one from before must
  // stay rather than be removed.
  EXPECT_EQ(ReadBytes(kBackupFileName), older);
  EXPECT_EQ(ReadBytes(kDataFileName)->size(), 160u);
}

// A disk with room for the new generation but not for a copy of the old one: every
// write but the new file's fails. The backup needs no room of its own.
TEST_F(DataFileTest, AFullDiskStillGetsItsBackup) {
  const Bytes oldData = {0xDC, 0x00, 'p', 'r', 'e', 'v'};
  WriteBytes(kDataFileName, oldData);
  WriteBytes(kBackupFileName, {'o', 'l', 'd', 'e', 'r'});
  ThreeNotes();
  // Spares only the new generation's temporary file. A backup made by copying bytes would hit a
  // failing write or sync here; one made as a second name of the file needs neither.
  store::SetFileFaultHook([](store::FileStep step, const std::string& name) {
    return (step == store::FileStep::Write || step == store::FileStep::Sync) && name != kDataTempName;
  });
  EXPECT_TRUE(SaveDataFile());
  store::SetFileFaultHook(nullptr);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(ReadBytes(kDataFileName), ExpectedThreeNotes());
  EXPECT_EQ(ReadBytes(kBackupFileName), oldData) << "the backup is the generation before the save";
  EXPECT_FALSE(ReadBytes(kBackupTempName));
}

TEST_F(DataFileTest, ThreeFailedAttemptsLeaveBothFilesAsTheyWere) {
  const Bytes oldData = {0xDC, 0x00, 'p', 'r', 'e', 'v'};
  const Bytes oldBackup = {'o', 'l', 'd', 'e', 'r'};
  // The step and the file name together pick the operation that fails. For a rename or a link, the
  // name is the one being moved or linked from, so the move into place is found under
  // kDataTempName.
  struct Case {
    const char* what;
    store::FileStep step;
    const char* name;
    std::vector<MessageBoxCall> boxes;
    const Bytes* backupAfter;
  } cases[] = {
      {"writes fail", store::FileStep::Write, kDataTempName, {kSaveNotes}, &oldBackup},
      {"cannot create", store::FileStep::Open, kDataTempName, {kFileError, kFileError, kFileError, kSaveNotes},
       &oldBackup},
      {"flush fails", store::FileStep::Sync, kDataTempName, {kSaveNotes}, &oldBackup},
      {"close fails", store::FileStep::Close, kDataTempName, {kSaveNotes}, &oldBackup},
      // The backup of the current file was made before the new file could not
      // take its place, as every save attempt does.
      {"cannot move into place", store::FileStep::Rename, kDataTempName, {kSaveNotes}, &oldData},
      // Without its backup an attempt fails as a whole.
      {"backup name refused", store::FileStep::Link, kDataFileName, {kSaveNotes}, &oldBackup},
      {"backup cannot replace the old one", store::FileStep::Rename, kBackupTempName, {kSaveNotes}, &oldBackup},
      {"stale backup name cannot go", store::FileStep::Remove, kBackupTempName, {kSaveNotes}, &oldBackup},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are written anew for each case, because the case where the move fails leaves a
    // changed backup behind.
    WriteBytes(kDataFileName, oldData);
    WriteBytes(kBackupFileName, oldBackup);
    host.boxes.clear();
    host.suspensions = 0;
    ThreeNotes();
    int failures = 0;
    store::SetFileFaultHook([&](store::FileStep step, const std::string& name) {
      const bool fail = step == c.step && name == c.name;
      failures += fail;
      return fail;
    });
    EXPECT_FALSE(SaveDataFile());
    store::SetFileFaultHook(nullptr);
    // At least one failure in each of the three attempts. The same step may come up more than once
    // in an attempt, so the exact number is not fixed.
    EXPECT_GE(failures, 3);
    EXPECT_EQ(host.boxes, c.boxes);
    EXPECT_EQ(ReadBytes(kDataFileName), oldData);
    EXPECT_EQ(ReadBytes(kBackupFileName), *c.backupAfter);
    EXPECT_FALSE(ReadBytes(kDataTempName));
    EXPECT_FALSE(ReadBytes(kBackupTempName));
    EXPECT_EQ(host.suspended, 0) << "monitor resumed on every path";
    // Three suspensions mean three attempts, neither given up early nor continued past the limit.
    EXPECT_EQ(host.suspensions, 3);
  }
}

TEST_F(DataFileTest, ASecondAttemptSucceedsSilently) {
  const Bytes oldData = {0xDC, 0x00, 'p', 'r', 'e', 'v'};
  WriteBytes(kDataFileName, oldData);
  ThreeNotes();
  int writes = 0;
  store::SetFileFaultHook([&](store::FileStep step, const std::string& name) {
    // The counter rises only for writes to the new file, since && stops at the first false part.
    // Only the third write fails, in the middle of the first attempt; the second attempt counts on
    // from there and never meets 3 again.
    return step == store::FileStep::Write && name == kDataTempName && ++writes == 3;
  });
  EXPECT_TRUE(SaveDataFile());
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(host.suspensions, 2);
  EXPECT_EQ(ReadBytes(kDataFileName), ExpectedThreeNotes());
  EXPECT_EQ(ReadBytes(kBackupFileName), oldData);
}

// Runs a save with the hook firing at file step `at` (counted from 0); returns
// the number of steps the save took when the hook never fired.
int CountSteps() {
  int steps = 0;
  // Returning false lets each step go ahead, so this counts an undisturbed save. That save really
  // replaces the files, so callers must write their starting files again afterwards.
  store::SetFileFaultHook([&](store::FileStep, const std::string&) {
    ++steps;
    return false;
  });
  EXPECT_TRUE(SaveDataFile());
  store::SetFileFaultHook(nullptr);
  return steps;
}

TEST_F(DataFileTest, AKillAtAnyStepLeavesTheOldOrTheNewGeneration) {
  const Bytes oldData = {0xDC, 0x00, 'p', 'r', 'e', 'v'};
  const Bytes oldBackup = {'o', 'l', 'd', 'e', 'r'};
  ThreeNotes();
  const Bytes newData = ExpectedThreeNotes();
  WriteBytes(kDataFileName, oldData);
  // Counted with a data file in place, so the steps that make the backup are included.
  const int steps = CountSteps();
  ASSERT_GT(steps, 10);

  int sawOld = 0, sawNew = 0, recovered = 0;
  // Runs one past the last step on purpose: at equal to steps the hook never throws, which covers
  // the complete save as well.
  for (int at = 0; at <= steps; ++at) {
    SCOPED_TRACE("killed at step " + std::to_string(at));
    WriteBytes(kDataFileName, oldData);
    WriteBytes(kBackupFileName, oldBackup);
    int step = 0;
    store::SetFileFaultHook([&](store::FileStep, const std::string&) {
      if (step++ == at) throw Killed{};
      return false;
    });
    bool saved = false;
    try {
      saved = SaveDataFile();
    } catch (const Killed&) {
    }
    store::SetFileFaultHook(nullptr);
    EXPECT_EQ(saved, at == steps);

    const auto data = ReadBytes(kDataFileName);
    ASSERT_TRUE(data) << "Vellun.dat must always exist";
    // Checked before any recovery runs: the data file must be whole right after the kill, since
    // the new generation is put in place in one step.
    EXPECT_TRUE(*data == oldData || *data == newData) << "partial Vellun.dat";
    sawOld += *data == oldData;
    sawNew += *data == newData;
    const auto backup = ReadBytes(kBackupFileName);
    ASSERT_TRUE(backup);
    EXPECT_TRUE(*backup == oldBackup || *backup == oldData);
    // Holds because the backup is put in place before the new data file. With the order turned
    // round, a kill between the two would leave the new data beside the older backup.
    if (at == steps || *data == newData) {
      EXPECT_EQ(*backup, oldData) << "the new generation always has the one before as its backup";
    }

    // The next start finishes what the kill left: a backup made but not yet in
    // place becomes the backup, a new generation not yet in place goes.
    const bool backupLeft = store::SameFile(kBackupTempName, kDataFileName);
    // Counts the kills that fell after the backup got its temporary name and before it became
    // Vellun.bak, so the final check can prove that this gap was really hit.
    recovered += backupLeft;
    RecoverInterruptedSave();
    EXPECT_FALSE(ReadBytes(kDataTempName));
    EXPECT_FALSE(ReadBytes(kBackupTempName));
    EXPECT_EQ(ReadBytes(kDataFileName), data) << "the data file is never touched by the recovery";
    if (backupLeft) {
      EXPECT_EQ(ReadBytes(kBackupFileName), oldData);
    } else {
      EXPECT_EQ(ReadBytes(kBackupFileName), backup);
    }

    // The next save completes normally.
    host.boxes.clear();
    // Also shows that the cut-off save no longer counts as running; otherwise this call would
    // return false at once.
    ASSERT_TRUE(SaveDataFile());
    EXPECT_EQ(ReadBytes(kDataFileName), newData);
    EXPECT_TRUE(host.boxes.empty());
  }
  // These counts keep the loop from passing without meaning: kills must have fallen both before
  // and after the new file took its place.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
  EXPECT_GT(recovered, 0) << "no kill fell between making the backup and putting it in place";
}

// What other programs or older runs may have left under the temporary names.
TEST_F(DataFileTest, StartUpRecoveryKeepsOnlyCompleteBackups) {
  const Bytes data = {0xDC, 0x00, 'c', 'u', 'r'};
  const Bytes backup = {'b', 'a', 'k'};
  struct Case {
    const char* what;
    std::optional<Bytes> backupTemp;  // nullopt: a second name of the data file
    bool dataExists;
    Bytes backupAfter;
  } cases[] = {
      {"second name of the data file", std::nullopt, true, data},
      {"full copy of the data file", data, true, data},
      {"partial copy", Bytes{0xDC, 0x00, 'c'}, true, backup},
      {"no data file beside it", Bytes{'x'}, false, Bytes{'x'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Needed for the case without a data file. It also parts the new file from a Vellun.bak that
    // an earlier case may have left as a second name of the same file.
    store::RemoveFile(kDataFileName);
    if (c.dataExists) WriteBytes(kDataFileName, data);
    WriteBytes(kBackupFileName, backup);
    WriteBytes(kDataTempName, {'n', 'e', 'w'});
    WriteBytes(kVersionBackupTempName, {'v'});
    // The name has to be free before a link can be made under it.
    store::RemoveFile(kBackupTempName);
    if (c.backupTemp) {
      WriteBytes(kBackupTempName, *c.backupTemp);
    } else {
      ASSERT_EQ(store::LinkFile(kDataFileName, kBackupTempName), store::LinkResult::Linked);
    }
    Restart();
    // Goes through the whole start-up reading, not RecoverInterruptedSave alone, to show that the
    // reading runs the recovery itself.
    ReadDataFile();
    EXPECT_EQ(ReadBytes(kBackupFileName), c.backupAfter);
    EXPECT_FALSE(ReadBytes(kBackupTempName));
    EXPECT_FALSE(ReadBytes(kDataTempName));
    EXPECT_FALSE(ReadBytes(kVersionBackupTempName));
    if (c.dataExists) {
      EXPECT_EQ(ReadBytes(kDataFileName), data);
    }
  }
}

TEST_F(DataFileTest, AFailureAtAnySingleStepLosesNeitherGeneration) {
  const Bytes oldData = {0xDC, 0x00, 'p', 'r', 'e', 'v'};
  const Bytes oldBackup = {'o', 'l', 'd', 'e', 'r'};
  ThreeNotes();
  const Bytes newData = ExpectedThreeNotes();
  WriteBytes(kDataFileName, oldData);
  const int steps = CountSteps();

  for (int at = 0; at < steps; ++at) {
    SCOPED_TRACE("failed step " + std::to_string(at));
    WriteBytes(kDataFileName, oldData);
    WriteBytes(kBackupFileName, oldBackup);
    host.boxes.clear();
    int step = 0;
    // The counter runs on across attempts, so exactly one step fails in the whole save and the
    // next attempt meets no fault.
    store::SetFileFaultHook([&](store::FileStep, const std::string&) { return step++ == at; });
    const bool saved = SaveDataFile();
    store::SetFileFaultHook(nullptr);
    // One failed step costs at most one attempt: the save still succeeds.
    EXPECT_TRUE(saved);
    EXPECT_EQ(ReadBytes(kDataFileName), newData);
    const auto backup = ReadBytes(kBackupFileName);
    ASSERT_TRUE(backup);
    // Either earlier generation is accepted, as the outcome depends on which step failed; what may
    // not happen is a missing or partial backup.
    EXPECT_TRUE(*backup == oldData || *backup == oldBackup);
    EXPECT_EQ(host.suspended, 0);
  }
}

TEST_F(DataFileTest, NoSaveRunsInsideAnotherSave) {
  const Bytes oldData = {0xDC, 0x00, 'p', 'r', 'e', 'v'};
  WriteBytes(kDataFileName, oldData);
  ThreeNotes();
  int steps = 0;
  store::SetFileFaultHook([&](store::FileStep step, const std::string& name) {
    ++steps;
    // Refusing to create the new file brings up a box in each attempt, and each box gives the
    // nested calls a chance to run.
    return step == store::FileStep::Open && name == kDataTempName;
  });
  std::vector<bool> nested;
  int nestedSteps = 0;
  host.onMessageBox = [&] {
    const int before = steps;
    nested.push_back(SaveDataFile());
    // WriteNewGeneration is tried too, because a direct call during a save would write to the same
    // temporary file.
    nested.push_back(WriteNewGeneration());
    nestedSteps += steps - before;
  };
  EXPECT_FALSE(SaveDataFile());
  // Four boxes with two nested calls each make eight refusals. The last pair comes from the final
  // Save Notes box, so the save still counts as running while that is shown.
  EXPECT_EQ(nested, std::vector<bool>(8, false));
  EXPECT_EQ(nestedSteps, 0) << "a nested save touched the files";
  EXPECT_EQ(host.boxes, (std::vector<MessageBoxCall>{kFileError, kFileError, kFileError, kSaveNotes}));

  // Once the save is over, saving works again.
  store::SetFileFaultHook(nullptr);
  host.onMessageBox = nullptr;
  EXPECT_TRUE(SaveDataFile());
}

TEST_F(DataFileTest, NoteWhoseTextCannotBeHadIsStoredEmpty) {
  ThreeNotes();
  // No text at all, unlike slot 4's empty text. The note's record must still be stored, so three
  // notes come back and the first is empty.
  host.text[1] = std::nullopt;
  ASSERT_TRUE(SaveDataFile());
  Restart();
  ReadDataFile();
  ASSERT_EQ(host.opened.size(), 3u);
  EXPECT_EQ(host.opened[0].second, "");
}

// A valid file of three notes and where each entry starts.
struct ValidFile {
  // Each value in entry is the offset of a record; the text length follows 452 bytes later and the
  // text 456 bytes later.
  Bytes bytes;
  std::vector<size_t> entry;
  std::vector<std::string> text;
};

class DamagedFileTest : public DataFileTest {
 protected:
  // Uses EXPECT because the ASSERT macros return without a value and cannot be used in a function
  // that returns one. The offsets come to 160, 626 (160 + 456 + 10) and 1082 (626 + 456).
  ValidFile Make() {
    ThreeNotes();
    EXPECT_TRUE(SaveDataFile());
    ValidFile v;
    v.bytes = *ReadBytes(kDataFileName);
    v.text = {"first note", "", "ninth\nsecond line \xC3\xA4"};
    size_t at = 160;
    for (const std::string& t : v.text) {
      v.entry.push_back(at);
      at += 456 + t.size();
    }
    return v;
  }
  // Overwrites four bytes in place, lowest first, so at + 4 must not pass the end of the vector.
  static void PutI32(Bytes& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
  }
};

TEST_F(DamagedFileTest, TruncatedAnywhereLoadsTheWholeRecordsBeforeTheCut) {
  const ValidFile v = Make();
  for (size_t len = 0; len <= v.bytes.size(); ++len) {
    SCOPED_TRACE("cut at " + std::to_string(len));
    const Bytes cut(v.bytes.begin(), v.bytes.begin() + static_cast<long>(len));
    WriteBytes(kDataFileName, cut);
    Restart();
    ReadDataFile();
    std::vector<std::pair<int, std::string>> expected;
    // Works out the notes a cut file must give. A cut inside a record drops that note and those
    // after it; a cut inside the length gives an empty text; a cut inside the text keeps what is
    // there. Cut at 620, four bytes of the first text remain, so it opens as "firs".
    for (size_t j = 0; j < v.entry.size() && len >= 160; ++j) {
      const size_t rec = v.entry[j];
      if (len < rec + 452) break;
      std::string t;
      if (len >= rec + 456) t = v.text[j].substr(0, len - (rec + 456));
      expected.emplace_back(static_cast<int>(j) + 1, t);
    }
    EXPECT_EQ(host.opened, expected);
    // Below two bytes the version marker is incomplete and the file is refused with a box. Any
    // longer cut has the marker and loads without a message.
    EXPECT_EQ(host.boxes.size(), len < 2 ? 1u : 0u);
    EXPECT_EQ(ReadBytes(kDataFileName), cut);
  }
}

TEST_F(DamagedFileTest, HostileLengthsNeverReachBeyondTheFile) {
  const ValidFile v = Make();
  struct Case {
    const char* what;
    int32_t length;  // put into the first entry
  };
  // With a negative or zero length the next record is read right behind the
  // length, from the first note's text, so only the opened count is compared.
  const Case cases[] = {
      {"negative", -5},
      {"most negative", INT32_MIN},
      {"huge", INT32_MAX},
      {"past the end", 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = v.bytes;
    PutI32(b, v.entry[0] + 452, c.length);
    WriteBytes(kDataFileName, b);
    Restart();
    // Tracking covers the reading alone, so the vectors built by the test do not count towards the
    // largest allocation.
    largestAllocation = 0;
    trackAllocations = true;
    ReadDataFile();
    trackAllocations = false;
    EXPECT_LE(largestAllocation, b.size()) << "allocated more than the file holds";
    ASSERT_FALSE(host.opened.empty());
    if (c.length <= 0) {
      EXPECT_EQ(host.opened[0].second, "");
    } else {
      // The rest of the file is the first note's text (up to the NUL that the
      // records bring) and nothing follows it.
      const std::string rest(v.bytes.begin() + static_cast<long>(v.entry[0] + 456), v.bytes.end());
      EXPECT_EQ(host.opened.size(), 1u);
      EXPECT_EQ(host.opened[0].second, rest.substr(0, rest.find('\0')));
    }
    // In the negative cases the reader takes note text for records, so even these chance values
    // must not leave a details flag set.
    for (int k = 1; k <= kNoteSlots; ++k) EXPECT_EQ(notes[k].detailsOpen, 0);
  }
}

TEST_F(DamagedFileTest, OddRecordsOpenSafely) {
  os2::ClockSetVirtual(true);
  // A fixed date, 9 March 2051, so the day given to the undated note can be checked exactly.
  os2::ClockSet(2051, 3, 9, 10, 0);
  Image image;
  image.Options(options);
  NoteRecord r = notes[1];
  r.createdDay = -4;
  // The explicit size 5 keeps the zero byte inside the string. The text opens as "ab", yet the
  // reader must step over all five bytes to find the next entry.
  image.Entry(r, std::string("ab\0cd", 5));
  r.createdDay = 5;
  // Written in two parts because Entry would store a true length. After -1 the next record follows
  // directly, so the length must count as zero and not move the reading position back.
  image.Record(r);
  image.I32(-1);
  r.createdDay = 6;
  image.Entry(r, "last");
  WriteBytes(kDataFileName, image.bytes);
  Restart();
  ReadDataFile();
  using Opened = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(host.opened, (Opened{{1, "ab"}, {2, ""}, {3, "last"}}));
  EXPECT_EQ(notes[2].createdDay, 5);

  // The note without a creation day is dated today, so it counts as a note: it is
  // listed and saved with the others.
  EXPECT_EQ(notes[1].createdDay, 9);
  EXPECT_EQ(notes[1].createdMonth, 3);
  EXPECT_EQ(notes[1].createdYear, 2051);
  // The save asks the host for the texts by slot, so the host has to hold what it would have shown
  // after the loading.
  host.text = {{1, "ab"}, {2, ""}, {3, "last"}};
  ASSERT_TRUE(SaveDataFile());
  Restart();
  ReadDataFile();
  EXPECT_EQ(host.opened, (Opened{{1, "ab"}, {2, ""}, {3, "last"}}));
}

TEST_F(DamagedFileTest, MoreThanTwentyEntriesLoadTwenty) {
  Image image;
  image.Options(options);
  NoteRecord r = notes[1];
  r.createdDay = 1;
  for (int i = 0; i < 25; ++i) image.Entry(r, "t" + std::to_string(i));
  WriteBytes(kDataFileName, image.bytes);
  Restart();
  ReadDataFile();
  ASSERT_EQ(host.opened.size(), 20u);
  // Twenty entries fill the slots; counting from zero the last one is "t19", and the five after it
  // are left unread.
  EXPECT_EQ(host.opened.back(), (std::pair<int, std::string>{20, "t19"}));
}

TEST_F(DamagedFileTest, ADamagedFileIsKeptAsTheBackupByTheNextSave) {
  const ValidFile v = Make();
  // Cuts 100 bytes into the second record, so only the first note loads. The save then writes just
  // that note, and the remaining bytes survive only in the backup.
  const Bytes damaged(v.bytes.begin(), v.bytes.begin() + static_cast<long>(v.entry[1] + 100));
  WriteBytes(kDataFileName, damaged);
  Restart();
  ReadDataFile();
  EXPECT_EQ(host.opened.size(), 1u);
  ASSERT_TRUE(SaveDataFile());
  EXPECT_EQ(ReadBytes(kBackupFileName), damaged);
}

}  // namespace
