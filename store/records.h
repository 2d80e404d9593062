// The note record, its font block, the options record and the notes table. These
// are held exactly as the data file stores them: little-endian, fixed layout,
// padding included, so the file is a byte image of them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// Fixes the memory layout of the notes and the options so that whole records can be stored without
// conversion. Each NoteRecord and the OptionsRecord embed the same NoteFont, and NotesTable holds
// the notes behind an index that starts at 1. The assertions further down pin sizes and offsets,
// so a changed member order or size stops the build instead of shifting fields against existing
// files. This first assertion does the same for byte order, as nothing here swaps bytes.
static_assert(std::endian::native == std::endian::little, "records are held in file byte order");

inline constexpr int kNoteSlots = 20;
// The program's version as it shows it; the data file's marker is it times 100.
inline constexpr char kVersionText[] = "2.2";
// Nothing computes this from kVersionText, so the two have to be changed together.
inline constexpr int16_t DATA_FILE_VERSION = 220;
inline constexpr int16_t NO_DATE_PART = 999;

inline constexpr int16_t DATE_STYLE_MDY = 1;
inline constexpr int16_t DATE_STYLE_FULL = 4;
inline constexpr int16_t DATE_STYLE_EUROPEAN = 5;

inline constexpr int16_t REPEAT_MINUTES = 1;
inline constexpr int16_t REPEAT_HOURS = 2;
inline constexpr int16_t REPEAT_DAYS = 3;

// Bits of OptionsRecord::clockFlags and ::startFlags.
inline constexpr int16_t CLOCK_SHOW_TIME = 0x01;
inline constexpr int16_t CLOCK_24_HOUR = 0x10;
// The start bits share their values with the clock bits, so only the field tells which meaning
// applies. Both bits together are 0x11, so each is tested with a mask, not by equality.
inline constexpr int16_t START_NO_LOGO = 0x01;
inline constexpr int16_t START_NO_DELETE_WARNING = 0x10;

struct NoteFont {
  uint16_t fsSelection;
  // Fills the gap the compiler would otherwise leave before the 4-byte lMatch. Copying or
  // value-initialising the struct covers these bytes because they are a member, which is not
  // promised for unnamed padding.
  uint8_t padding[2];
  int32_t lMatch;
  char szFacename[80];
  uint16_t idRegistry;
  uint16_t usCodePage;
  int32_t lMaxBaselineExt;
  int32_t lAveCharWidth;
  uint16_t fsType;
  uint16_t fsFontUse;
  // The upper 16 bits are whole points: 12 points is 12 * 65536 = 786432, and 12.5 points is
  // 819200.
  int32_t fxPointSize;  // 16.16 fixed point
};

struct NoteRecord {
  // A zero-filled record is therefore a free slot, and a note in use needs a nonzero day here.
  int16_t createdDay;  // 0 = slot free
  int16_t createdMonth;
  int16_t createdYear;
  int16_t alarmOn;
  int16_t alarmDay;
  int16_t alarmMonth;
  int16_t alarmYear;
  int16_t alarmHour;
  int16_t alarmMinute;
  int16_t alarmDone;
  int16_t repeatUnit;
  int16_t repeatInterval;
  int16_t nextDay;
  int16_t nextMonth;
  int16_t nextYear;
  int16_t nextHour;
  int16_t nextMinute;
  int16_t noteSize;
  int16_t floating;
  // Shared with the alarm monitor's thread, as visible is; go through LoadShared and StoreShared
  // while it runs. They use std::atomic_ref, which needs the field at its required alignment, so
  // the record must not be packed to odd offsets.
  int16_t detailsOpen;
  int16_t posY;
  int16_t posX;
  int16_t width;
  int16_t height;
  int16_t visible;
  // Its 26 bytes end at offset 76, a multiple of 4, so font follows with no hidden gap. A length
  // of 24 would end at 74 and bring in two unnamed bytes.
  char title[26];
  NoteFont font;
  int32_t backColor;
  int16_t border;
  int16_t expiryDay;
  int16_t expiryMonth;
  int16_t expiryYear;
  int16_t alarmSeconds;
  int16_t soundOn;
  int16_t flashOn;
  char assocTitle[80];
  int16_t assocSeen;
  int16_t assocExact;
  char launchPath[80];
  char launchParams[80];
  int16_t sessionType;
  int16_t startupStyle;
  int16_t vScroll;
};

struct OptionsRecord {
  int16_t version;
  int16_t tileStyle;
  int16_t minimizeOnCreate;
  int16_t startMinimized;
  int16_t allHidden;
  int16_t panelDate;
  int16_t clockFlags;
  int16_t panelDateStyle;
  int16_t detailsDate;
  int16_t detailsTime;
  int16_t detailsDateStyle;
  int16_t createdDateStyle;
  int16_t nextDateStyle;
  int16_t helpTip;
  int16_t flashOnAlarm;
  int16_t defaultSound;
  int16_t hiddenAfterAlarm;
  // Occupies the two bytes that bring defaultFont to offset 36, where its int32_t members are
  // aligned.
  int16_t reserved34;
  NoteFont defaultFont;
  int16_t startFlags;
  int16_t tileBorderX;
  int16_t tileBorderY;
  int16_t defaultBorder;
  // Holds offsets 152 to 157. Without it defaultVScroll would move to 152 and the record would
  // shrink to 156 bytes.
  int16_t reserved152[3];
  int16_t defaultVScroll;
};

// Slot 0 is detailsBackup, the spare copy the details dialog keeps for Cancel; it
// never counts as a note and is never written. Slots 1 to 20 are the notes.
struct NotesTable {
  // Being a member of its own, it stays out of the notes' byte image, which begins at slot: 20
  // records of 452 bytes, or 9040 bytes.
  NoteRecord detailsBackup;
  NoteRecord slot[kNoteSlots];

  // k must be 1 to kNoteSlots: 1 gives slot[0] and 20 gives slot[19]. 0 is out of range, and
  // detailsBackup is reached by its own name.
  NoteRecord& operator[](int k) { return slot[k - 1]; }
  const NoteRecord& operator[](int k) const { return slot[k - 1]; }
};

// The record layouts are the file format.
static_assert(sizeof(NoteFont) == 108);
// Size alone would not catch two members of equal size changing places: swapping idRegistry and
// usCodePage keeps 108 bytes but fails the offset checks.
static_assert(offsetof(NoteFont, fsSelection) == 0);
static_assert(offsetof(NoteFont, padding) == 2);
static_assert(offsetof(NoteFont, lMatch) == 4);
static_assert(offsetof(NoteFont, szFacename) == 8);
static_assert(offsetof(NoteFont, idRegistry) == 88);
static_assert(offsetof(NoteFont, usCodePage) == 90);
static_assert(offsetof(NoteFont, lMaxBaselineExt) == 92);
static_assert(offsetof(NoteFont, lAveCharWidth) == 96);
static_assert(offsetof(NoteFont, fsType) == 100);
static_assert(offsetof(NoteFont, fsFontUse) == 102);
static_assert(offsetof(NoteFont, fxPointSize) == 104);

static_assert(sizeof(NoteRecord) == 452);
static_assert(offsetof(NoteRecord, createdDay) == 0);
static_assert(offsetof(NoteRecord, createdMonth) == 2);
static_assert(offsetof(NoteRecord, createdYear) == 4);
static_assert(offsetof(NoteRecord, alarmOn) == 6);
static_assert(offsetof(NoteRecord, alarmDay) == 8);
static_assert(offsetof(NoteRecord, alarmMonth) == 10);
static_assert(offsetof(NoteRecord, alarmYear) == 12);
static_assert(offsetof(NoteRecord, alarmHour) == 14);
static_assert(offsetof(NoteRecord, alarmMinute) == 16);
static_assert(offsetof(NoteRecord, alarmDone) == 18);
static_assert(offsetof(NoteRecord, repeatUnit) == 20);
static_assert(offsetof(NoteRecord, repeatInterval) == 22);
static_assert(offsetof(NoteRecord, nextDay) == 24);
static_assert(offsetof(NoteRecord, nextMonth) == 26);
static_assert(offsetof(NoteRecord, nextYear) == 28);
static_assert(offsetof(NoteRecord, nextHour) == 30);
static_assert(offsetof(NoteRecord, nextMinute) == 32);
static_assert(offsetof(NoteRecord, noteSize) == 34);
static_assert(offsetof(NoteRecord, floating) == 36);
static_assert(offsetof(NoteRecord, detailsOpen) == 38);
static_assert(offsetof(NoteRecord, posY) == 40);
static_assert(offsetof(NoteRecord, posX) == 42);
static_assert(offsetof(NoteRecord, width) == 44);
static_assert(offsetof(NoteRecord, height) == 46);
static_assert(offsetof(NoteRecord, visible) == 48);
static_assert(offsetof(NoteRecord, title) == 50);
static_assert(offsetof(NoteRecord, font) == 76);
// This is 76 plus the 108 bytes of NoteFont; a change to the font's size moves every later field
// here and in OptionsRecord.
static_assert(offsetof(NoteRecord, backColor) == 184);
static_assert(offsetof(NoteRecord, border) == 188);
static_assert(offsetof(NoteRecord, expiryDay) == 190);
static_assert(offsetof(NoteRecord, expiryMonth) == 192);
static_assert(offsetof(NoteRecord, expiryYear) == 194);
static_assert(offsetof(NoteRecord, alarmSeconds) == 196);
static_assert(offsetof(NoteRecord, soundOn) == 198);
static_assert(offsetof(NoteRecord, flashOn) == 200);
static_assert(offsetof(NoteRecord, assocTitle) == 202);
static_assert(offsetof(NoteRecord, assocSeen) == 282);
static_assert(offsetof(NoteRecord, assocExact) == 284);
static_assert(offsetof(NoteRecord, launchPath) == 286);
static_assert(offsetof(NoteRecord, launchParams) == 366);
static_assert(offsetof(NoteRecord, sessionType) == 446);
static_assert(offsetof(NoteRecord, startupStyle) == 448);
static_assert(offsetof(NoteRecord, vScroll) == 450);

static_assert(sizeof(OptionsRecord) == 160);
static_assert(offsetof(OptionsRecord, version) == 0);
static_assert(offsetof(OptionsRecord, tileStyle) == 2);
static_assert(offsetof(OptionsRecord, minimizeOnCreate) == 4);
static_assert(offsetof(OptionsRecord, startMinimized) == 6);
static_assert(offsetof(OptionsRecord, allHidden) == 8);
static_assert(offsetof(OptionsRecord, panelDate) == 10);
static_assert(offsetof(OptionsRecord, clockFlags) == 12);
static_assert(offsetof(OptionsRecord, panelDateStyle) == 14);
static_assert(offsetof(OptionsRecord, detailsDate) == 16);
static_assert(offsetof(OptionsRecord, detailsTime) == 18);
static_assert(offsetof(OptionsRecord, detailsDateStyle) == 20);
static_assert(offsetof(OptionsRecord, createdDateStyle) == 22);
static_assert(offsetof(OptionsRecord, nextDateStyle) == 24);
static_assert(offsetof(OptionsRecord, helpTip) == 26);
static_assert(offsetof(OptionsRecord, flashOnAlarm) == 28);
static_assert(offsetof(OptionsRecord, defaultSound) == 30);
static_assert(offsetof(OptionsRecord, hiddenAfterAlarm) == 32);
static_assert(offsetof(OptionsRecord, reserved34) == 34);
static_assert(offsetof(OptionsRecord, defaultFont) == 36);
static_assert(offsetof(OptionsRecord, startFlags) == 144);
static_assert(offsetof(OptionsRecord, tileBorderX) == 146);
static_assert(offsetof(OptionsRecord, tileBorderY) == 148);
static_assert(offsetof(OptionsRecord, defaultBorder) == 150);
static_assert(offsetof(OptionsRecord, reserved152) == 152);
static_assert(offsetof(OptionsRecord, defaultVScroll) == 158);

// The program-lifetime globals: zero-filled at start, then given defaults.
extern NotesTable notes;
extern OptionsRecord options;
