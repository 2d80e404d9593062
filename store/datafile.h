// The notes data file: the options record followed by one entry per note in use
// (its 452-byte record, an i32 text length, the text), all little-endian.
#pragma once

#include "store/file_ops.h"

#include <cstdint>

inline constexpr char kDataFileName[] = "Vellun.dat";
inline constexpr char kBackupFileName[] = "Vellun.bak";
// Where a data file refused by the version check is kept, as the "Version Control"
// box tells the user.
inline constexpr char kVersionBackupName[] = "Vellux.Bak";
// A new generation is written completely under this name before it replaces the
// data file, and the backup is made under the second one (a second name of the
// current data file) before it replaces "Vellun.bak", so that a crash never leaves
// a partial file under a real name. The third name holds the copy for
// kVersionBackupName until it is complete.
inline constexpr char kDataTempName[] = "Vellun.tmp";
inline constexpr char kBackupTempName[] = "Vellun.bkt";
inline constexpr char kVersionBackupTempName[] = "Vellux.tmp";

// Milliseconds to pause after opening each stored note at start-up (0 = none).
extern int16_t openDelay;

// One attempt to write the complete new generation to kDataTempName, durable on
// return true. Shows "File Error" when the file cannot be created. Does not touch
// the data file itself; SaveDataFile moves the generation into place.
bool WriteNewGeneration();

// The save: up to three attempts, each writing the new generation, making the
// current "Vellun.dat" the backup "Vellun.bak" (a second name, not a copy), then
// putting the new generation in its place; a step that fails fails the attempt.
// After three failures "Vellun.dat" is as it was and "Save Notes" is shown.
// Returns false at once, touching nothing, when called while a save runs (from a
// message box of that save).
bool SaveDataFile();

// True when the open file, at its start, carries the version marker 220. Leaves
// the file at its start.
bool CheckDataFileVersion(store::File& file);

// Finishes what a save that was cut off (a crash, a kill, the power) left behind:
// a complete backup under its temporary name becomes "Vellun.bak", anything else
// under a temporary name is removed. Run by ReadDataFile before it reads.
void RecoverInterruptedSave();

// The start-up reading: options, then the notes into slots 1, 2, ... in file
// order, each opened through the host with its text. A file of another version is
// first copied to kVersionBackupName, and the run's first save then leaves
// "Vellun.bak" as it is.
void ReadDataFile();
