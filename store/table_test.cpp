/*
 * Drives the slot and option functions on the global notes and options records, and the text field
 * helpers on local buffers. The fixture clears both records and installs a fake host before each
 * of its tests, because SetDefaults asks the host for the border sizes. Several tests first fill
 * memory with a byte pattern or values unlike the defaults, so that a field a reset skips can be
 * told from one it writes.
 */
#include "store/table.h"

#include "store/test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both records are globals that outlive a test, so they are emptied here. The slot generation
    // counters are not part of them and keep counting from test to test.
    notes = NotesTable{};
    options = OptionsRecord{};
    SetStoreHost(&host);
  }
  // The host is a member of the fixture, so its pointer is withdrawn before the fixture is
  // destroyed.
  void TearDown() override { SetStoreHost(nullptr); }
  storetest::FakeHost host;
};

// Every byte of the record set to the same value, so that untouched fields show.
void Fill(NoteRecord& r, unsigned char byte) { std::memset(&r, byte, sizeof r); }

TEST_F(TableTest, SetDefaultsGivesEveryOptionItsDefaultButStartMinimized) {
  // 0x77 in every byte gives each option a value that is not its default, so one that SetDefaults
  // misses fails its check below.
  std::memset(&options, 0x77, sizeof options);
  options.startMinimized = 1;
  SetDefaults();

  EXPECT_EQ(options.version, 0);
  EXPECT_EQ(options.tileStyle, 6);
  EXPECT_EQ(options.minimizeOnCreate, 0);
  EXPECT_EQ(options.startMinimized, 1);
  EXPECT_EQ(options.allHidden, 0);
  EXPECT_EQ(options.panelDate, 0);
  EXPECT_EQ(options.clockFlags, 0);
  // The date styles are compared with plain numbers, which pins the stored values 4 and 1 and not
  // just the constants' names.
  EXPECT_EQ(options.panelDateStyle, 4);
  EXPECT_EQ(options.detailsDate, 1);
  EXPECT_EQ(options.detailsTime, 1);
  EXPECT_EQ(options.detailsDateStyle, 4);
  EXPECT_EQ(options.createdDateStyle, 1);
  EXPECT_EQ(options.nextDateStyle, 1);
  EXPECT_EQ(options.helpTip, 1);
  EXPECT_EQ(options.flashOnAlarm, 1);
  EXPECT_EQ(options.defaultSound, 1);
  EXPECT_EQ(options.hiddenAfterAlarm, 0);
  // SetDefaults does not assign the reserved fields or the font by name; their zeros come from
  // value-initialising the whole record.
  EXPECT_EQ(options.reserved34, 0);
  const NoteFont zeroFont{};
  EXPECT_EQ(std::memcmp(&options.defaultFont, &zeroFont, sizeof zeroFont), 0);
  EXPECT_EQ(options.startFlags, 0);
  EXPECT_EQ(options.tileBorderX, 0);
  EXPECT_EQ(options.tileBorderY, 0);
  EXPECT_EQ(options.defaultBorder, 0);
  EXPECT_EQ(options.reserved152[0], 0);
  EXPECT_EQ(options.reserved152[1], 0);
  EXPECT_EQ(options.reserved152[2], 0);
  EXPECT_EQ(options.defaultVScroll, 0);

  // The fake host reports six different sizes, 1 to 6, so two swapped fields would show.
  EXPECT_EQ(systemBorders.cxBorder, 1);
  EXPECT_EQ(systemBorders.cyBorder, 2);
  EXPECT_EQ(systemBorders.cxDlgFrame, 3);
  EXPECT_EQ(systemBorders.cyDlgFrame, 4);
  EXPECT_EQ(systemBorders.cxSizeBorder, 5);
  EXPECT_EQ(systemBorders.cySizeBorder, 6);

  // The slots were reset as well.
  EXPECT_EQ(NoteTitle(notes[20]), "Note 20");
  EXPECT_EQ(notes[20].expiryDay, 999);
}

TEST_F(TableTest, ResetNoteSlotsWritesTheFreeSlotValuesAndKeepsTheRest) {
  SetDefaults();
  // Changed after SetDefaults and unlike its values, so the checks prove that slots take font,
  // border, sound and scroll bar from the current options. The point size is 16.16 fixed point,
  // with 12 in the upper half.
  options.defaultFont.fxPointSize = 12 << 16;
  std::strcpy(options.defaultFont.szFacename, "Helv");
  options.defaultBorder = 2;
  options.defaultSound = 0;
  options.defaultVScroll = 1;
  for (int k = 1; k <= kNoteSlots; ++k) Fill(notes[k], 0x5A);
  Fill(notes.detailsBackup, 0x5A);
  ResetNoteSlots();

  for (int k = 1; k <= kNoteSlots; ++k) {
    SCOPED_TRACE(k);
    const NoteRecord& r = notes[k];
    // Two filler bytes read as one 16-bit value: the mark of a field that ResetSlot leaves alone.
    const int16_t kept = 0x5A5A;
    EXPECT_EQ(r.createdDay, 0);
    EXPECT_EQ(r.createdMonth, kept);
    EXPECT_EQ(r.createdYear, kept);
    EXPECT_EQ(r.alarmOn, 0);
    EXPECT_EQ(r.alarmDay, 1);
    EXPECT_EQ(r.alarmMonth, 1);
    EXPECT_EQ(r.alarmYear, 0);
    EXPECT_EQ(r.alarmHour, 0);
    EXPECT_EQ(r.alarmMinute, 1);
    EXPECT_EQ(r.alarmDone, 0);
    EXPECT_EQ(r.repeatUnit, 1);
    EXPECT_EQ(r.repeatInterval, 0);
    EXPECT_EQ(r.nextDay, 0);
    EXPECT_EQ(r.nextMonth, 0);
    EXPECT_EQ(r.nextYear, 0);
    EXPECT_EQ(r.nextHour, 0);
    EXPECT_EQ(r.nextMinute, 0);
    EXPECT_EQ(r.noteSize, 1);
    EXPECT_EQ(r.floating, 0);
    EXPECT_EQ(r.detailsOpen, 0);
    EXPECT_EQ(r.posY, 0);
    EXPECT_EQ(r.posX, 0);
    EXPECT_EQ(r.width, kept);
    EXPECT_EQ(r.height, kept);
    EXPECT_EQ(r.visible, 1);
    const std::string title = "Note " + std::to_string(k);
    // One byte more than the title is compared to include the NUL, 7 bytes for "Note 7". A reset
    // title is zero-filled, unlike one stored by SetTextField, which is blank-filled.
    EXPECT_EQ(std::memcmp(r.title, title.c_str(), title.size() + 1), 0) << "NUL-terminated title";
    EXPECT_EQ(std::memcmp(&r.font, &options.defaultFont, sizeof r.font), 0);
    EXPECT_EQ(r.backColor, -1);
    EXPECT_EQ(r.border, 2);
    EXPECT_EQ(r.expiryDay, 999);
    EXPECT_EQ(r.expiryMonth, kept);
    EXPECT_EQ(r.expiryYear, kept);
    EXPECT_EQ(r.alarmSeconds, 1);
    EXPECT_EQ(r.soundOn, 0);
    EXPECT_EQ(r.flashOn, 1);
    EXPECT_EQ(r.assocTitle[0], 0);
    EXPECT_EQ(r.assocSeen, 0);
    EXPECT_EQ(r.assocExact, 0);
    for (char c : r.launchPath) EXPECT_EQ(c, 0);
    for (char c : r.launchParams) EXPECT_EQ(c, 0);
    EXPECT_EQ(r.sessionType, 7);
    EXPECT_EQ(r.startupStyle, 1);
    EXPECT_EQ(r.vScroll, 1);
  }
  // The details dialog's spare copy is no slot.
  EXPECT_EQ(notes.detailsBackup.createdDay, 0x5A5A);
}

TEST_F(TableTest, FreeingASlotKeepsOnlyBorderAndAlarmLength) {
  SetDefaults();
  NoteRecord& r = notes[3];
  r.createdDay = 15;
  r.createdMonth = 10;
  r.createdYear = 1996;
  r.alarmOn = 1;
  r.repeatInterval = 30;
  // Neither value is what ResetSlot writes (0 and 1 here), so finding them afterwards shows that
  // FreeNoteSlot saved and restored them.
  r.border = 2;
  r.alarmSeconds = 9;
  r.detailsOpen = 1;
  r.visible = 0;
  SetNoteTitle(r, "Shopping");

  FreeNoteSlot(3);
  EXPECT_EQ(r.createdDay, 0);
  // ResetSlot leaves the creation month and year alone; FreeNoteSlot clears them itself.
  EXPECT_EQ(r.createdMonth, 0);
  EXPECT_EQ(r.createdYear, 0);
  EXPECT_EQ(r.alarmOn, 0);
  EXPECT_EQ(r.repeatInterval, 0);
  EXPECT_EQ(r.detailsOpen, 0);
  EXPECT_EQ(r.visible, 1);
  EXPECT_EQ(NoteTitle(r), "Note 3");
  EXPECT_EQ(r.border, 2);
  EXPECT_EQ(r.alarmSeconds, 9);
  EXPECT_FALSE(SlotInUse(3));
}

TEST_F(TableTest, FirstFreeSlotIsTheLowestFreeOne) {
  SetDefaults();
  EXPECT_EQ(FirstFreeSlot(), 1);
  for (int k = 1; k <= 5; ++k) notes[k].createdDay = 1;
  EXPECT_EQ(FirstFreeSlot(), 6);
  // Slots 1, 2, 4 and 5 stay in use, so the scan from slot 1 now stops at 3 and not at 6.
  FreeNoteSlot(3);
  EXPECT_EQ(FirstFreeSlot(), 3);
  for (int k = 1; k <= kNoteSlots; ++k) notes[k].createdDay = 28;
  EXPECT_EQ(FirstFreeSlot(), 0);
}

TEST(TextFieldTest, SetFromDialogPadsWithBlanksAndWritesNoTerminator) {
  struct Case {
    std::string value;
    std::string stored;  // the first 25 bytes
  } cases[] = {
      {"Shopping", "Shopping                 "},
      {"", "                         "},
      {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstuvwxy"},
      {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwxy"},
      // A two-byte character that does not fit whole is left out, not cut.
      {"abcdefghijklmnopqrstuvwx\xC3\xA4", "abcdefghijklmnopqrstuvwx "},
      {"abcdefghijklmnopqrstuvw\xC3\xA4", "abcdefghijklmnopqrstuvw\xC3\xA4"},
  };
  // In the fifth case 24 letters and a two-byte character make 26 bytes. Byte 25 is a continuation
  // byte, so the cut moves back to 24 and one blank fills the field. In the sixth, 23 letters and
  // the character make exactly 25 and are kept whole.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    NoteRecord r;
    std::memset(&r, 'X', sizeof r);
    SetNoteTitle(r, c.value);
    EXPECT_EQ(std::string(r.title, 25), c.stored);
    EXPECT_EQ(r.title[25], 'X') << "26th byte is never written";
  }
}

TEST(TextFieldTest, ReadStopsAtWidthOrNulAndTrimLeavesLeadingBlanks) {
  char field[80];
  std::memset(field, 'a', sizeof field);
  // With no NUL in the field, only the width ends the read.
  EXPECT_EQ(ReadTextField(field, 80), std::string(80, 'a'));
  SetTextField(field, 80, " C:\\os2\\e.exe");
  // The value has 13 characters, but the blank filling counts as content until it is trimmed.
  EXPECT_EQ(ReadTextField(field, 80).size(), 80u);
  EXPECT_EQ(TrimTrailingBlanks(ReadTextField(field, 80)), " C:\\os2\\e.exe");
  // Writes four bytes, NUL included; the older text behind the NUL must not be read.
  std::strcpy(field, "abc");
  EXPECT_EQ(ReadTextField(field, 80), "abc");
  EXPECT_EQ(TrimTrailingBlanks("   "), "");
  EXPECT_EQ(TrimTrailingBlanks(""), "");
}

}  // namespace
