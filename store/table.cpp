// The notes table and the options record, held for the whole run, and their
// defaults.
#include "store/table.h"

#include <atomic>

#include <algorithm>
#include <cstring>
#include <string>

NotesTable notes{};
OptionsRecord options{};

int32_t defaultBackColor = -1;
SystemBorderSizes systemBorders{};

namespace {

// The free-slot values of slot k. Creation month and year, width, height and the
// expiry month and year are left alone: they only mean something together with
// fields set here or are given values when the slot is taken into use.
void ResetSlot(int k) {
  NoteRecord& r = notes[k];
  r.createdDay = 0;
  r.alarmOn = 0;
  r.alarmDay = 1;
  r.alarmMonth = 1;
  r.alarmYear = 0;
  r.alarmHour = 0;
  r.alarmMinute = 1;
  r.alarmDone = 0;
  r.repeatUnit = REPEAT_MINUTES;
  r.repeatInterval = 0;
  r.nextDay = 0;
  r.nextMonth = 0;
  r.nextYear = 0;
  r.nextHour = 0;
  r.nextMinute = 0;
  r.noteSize = 1;
  r.floating = 0;
  r.detailsOpen = 0;
  r.posY = 0;
  r.posX = 0;
  r.visible = 1;
  std::memset(r.title, 0, sizeof r.title);
  const std::string title = "Note " + std::to_string(k);
  std::memcpy(r.title, title.data(), title.size());
  r.font = options.defaultFont;
  r.backColor = -1;
  r.border = options.defaultBorder;
  r.expiryDay = NO_DATE_PART;
  r.alarmSeconds = 1;
  r.soundOn = options.defaultSound;
  r.flashOn = 1;
  r.assocTitle[0] = 0;
  r.assocSeen = 0;
  r.assocExact = 0;
  std::memset(r.launchPath, 0, sizeof r.launchPath);
  std::memset(r.launchParams, 0, sizeof r.launchParams);
  r.sessionType = 7;
  r.startupStyle = 1;
  r.vScroll = options.defaultVScroll;
}

// Length of the longest prefix of `s` of at most `limit` bytes that does not end
// inside a UTF-8 sequence.
size_t CharBoundary(std::string_view s, size_t limit) {
  if (s.size() <= limit) return s.size();
  size_t n = limit;
  // Step back over continuation bytes to the start of the character that crosses.
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace

void SetDefaults() {
  const int16_t startMinimized = options.startMinimized;
  options = OptionsRecord{};
  options.version = 0;
  options.tileStyle = 6;
  options.minimizeOnCreate = 0;
  options.startMinimized = startMinimized;
  options.allHidden = 0;
  options.panelDate = 0;
  options.clockFlags = 0;
  options.panelDateStyle = DATE_STYLE_FULL;
  options.detailsDate = 1;
  options.detailsTime = 1;
  options.detailsDateStyle = DATE_STYLE_FULL;
  options.createdDateStyle = DATE_STYLE_MDY;
  options.nextDateStyle = DATE_STYLE_MDY;
  options.helpTip = 1;
  options.flashOnAlarm = 1;
  options.defaultSound = 1;
  options.hiddenAfterAlarm = 0;
  options.startFlags = 0;
  options.tileBorderX = 0;
  options.tileBorderY = 0;
  options.defaultBorder = 0;
  options.defaultVScroll = 0;

  ResetNoteSlots();
  systemBorders = CurrentStoreHost().BorderSizes();
}

void ResetNoteSlots() {
  for (int k = 1; k <= kNoteSlots; ++k) ResetSlot(k);
}

namespace {
std::atomic<uint32_t> slotGenerations[kNoteSlots + 1];
}  // namespace

uint32_t NoteSlotGeneration(int k) {
  return k >= 1 && k <= kNoteSlots ? slotGenerations[k].load() : 0;
}

void FreeNoteSlot(int k) {
  if (k < 1 || k > kNoteSlots) return;
  slotGenerations[k].fetch_add(1);
  NoteRecord& r = notes[k];
  const int16_t border = r.border;
  const int16_t alarmSeconds = r.alarmSeconds;
  ResetSlot(k);
  r.createdMonth = 0;
  r.createdYear = 0;
  r.border = border;
  r.alarmSeconds = alarmSeconds;
}

int FirstFreeSlot() {
  for (int k = 1; k <= kNoteSlots; ++k) {
    if (notes[k].createdDay == 0) return k;
  }
  return 0;
}

void SetTextField(char* field, size_t width, std::string_view value) {
  const size_t n = CharBoundary(value, width);
  std::memcpy(field, value.data(), n);
  std::memset(field + n, ' ', width - n);
}

std::string ReadTextField(const char* field, size_t width) {
  const char* end = static_cast<const char*>(std::memchr(field, 0, width));
  return std::string(field, end ? static_cast<size_t>(end - field) : width);
}

std::string TrimTrailingBlanks(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}
