// The notes data file: the options record followed by one entry per note in use
// (its 452-byte record, an i32 text length, the text), all little-endian.
#pragma once

#include "store/file_ops.h"

#include <cstdint>

inline constexpr char kDataFileName[] = "Vellun.dat";
inline constexpr char kBackupFileName[] = "Vellun.bak";
// A new generation is written completely under this name before it replaces the
// data file, and the backup copy is made under the second, so that a crash never
// leaves a partial file under either real name.
inline constexpr char kDataTempName[] = "Vellun.tmp";
inline constexpr char kBackupTempName[] = "Vellun.bkt";

// Milliseconds to pause after opening each stored note at start-up (0 = none).
extern int16_t openDelay;

// One attempt to write the complete new generation to kDataTempName, durable on
// return true. Shows "File Error" when the file cannot be created. Does not touch
// the data file itself; SaveDataFile moves the generation into place.
bool WriteDataFile();

// The save: up to three attempts, then the new generation replaces "Vellun.dat"
// and the file it replaced becomes "Vellun.bak". After three failures
// "Vellun.dat" and "Vellun.bak" are as they were and "Save Notes" is shown.
// Returns false at once, touching nothing, when called while a save runs (from a
// message box of that save).
bool SaveDataFile();

// True when the open file, at its start, carries the version marker 220. Leaves
// the file at its start.
bool CheckDataFileVersion(store::File& file);

// The start-up reading: options, then the notes into slots 1, 2, ... in file
// order, each opened through the host with its text.
void ReadDataFile();
