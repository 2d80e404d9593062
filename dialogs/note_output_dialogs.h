// The Print Note (template 3076) and Save Note To File (template 3070) dialogs:
// they ask for the margins, the line width and the heading, and write the note's
// text laid out by WriteNoteOutput to the printer or to a text file. Both stay
// open after writing; Cancel closes them.
#pragma once

#include "gui/window.h"
#include "os2/os2def.h"

#include <cstdint>
#include <string_view>

// The slot of the note to print and of the note to save (1-20), set by the
// note's commands "~Print\tAlt+F8" and "~Save\tAlt+F9" before the dialog runs.
extern int16_t printNote;
extern int16_t saveNote;

// The dialogs' window objects while they stand.
extern GuiWindow printNoteDialog;
extern GuiWindow saveNoteDialog;

MRESULT PrintNoteProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT SaveNoteProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Records the note and runs its dialog modally, owned by the note's window.
void RunPrintNote(int16_t slot);
void RunSaveNote(int16_t slot);

// True when `name` is one of the program's own data files ("Vellun.dat",
// "Vellun.bak" in any letter case, or another name of the same file): saving a
// note over them would destroy every note, so they are refused as targets.
bool IsProgramDataFile(std::string_view name);
