// The configuration dialog (template 3077): the program-wide options of the
// OptionsRecord, filled when it opens and all written back by Done. There is no
// Cancel: closing it any other way leaves the options as they were.
#pragma once

#include "gui/window.h"
#include "os2/os2def.h"

// The dialog's window object while it stands.
extern GuiWindow configDialog;

MRESULT ConfigDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Defines and runs the dialog modally with `owner` (the main panel) as owner.
void RunConfigDialog(const GuiWindow* owner);
