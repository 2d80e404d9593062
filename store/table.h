// Operations on the notes table and the options record, and the fixed-width text
// fields of a note record.
#pragma once

#include "store/host.h"
#include "store/records.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The text background colour of a note editor nobody has changed: -1 until the
// first note editor of the run was opened.
extern int32_t defaultBackColor;

// The border sizes read by SetDefaults.
extern SystemBorderSizes systemBorders;

// Gives every option its default (version 0; startMinimized keeps its value),
// resets all twenty slots and records the system border sizes.
void SetDefaults();

// Gives slots 1-20 their free-slot defaults, taking font, border, sound and scroll
// bar from the current options.
void ResetNoteSlots();

// Frees slot k (1-20) the way deleting its note does: no creation date, reset
// defaults, but border and alarmSeconds stay as the deleted note had them.
void FreeNoteSlot(int k);

// Counts the times slot k (1-20) was freed: the alarm monitor compares it before
// and after an alarm sequence to learn that its note was deleted meanwhile.
uint32_t NoteSlotGeneration(int k);

inline bool SlotInUse(int k) { return notes[k].createdDay > 0; }

// The lowest free slot, or 0 when all twenty are in use.
int FirstFreeSlot();

inline constexpr size_t kTitleWidth = 25;
inline constexpr size_t kAssocTitleWidth = 80;
inline constexpr size_t kLaunchPathWidth = 80;
inline constexpr size_t kLaunchParamsWidth = 80;

// Stores a value typed in a dialog: at most `width` bytes (never a character cut
// in half), blank-filled to `width`, no terminator.
void SetTextField(char* field, size_t width, std::string_view value);
// Reads a field: up to `width` bytes or the first NUL, trailing blanks kept.
std::string ReadTextField(const char* field, size_t width);
// What is handed to other programs: the value without its trailing blanks.
std::string TrimTrailingBlanks(std::string_view text);

inline std::string NoteTitle(const NoteRecord& r) { return ReadTextField(r.title, kTitleWidth); }
inline void SetNoteTitle(NoteRecord& r, std::string_view v) { SetTextField(r.title, kTitleWidth, v); }
