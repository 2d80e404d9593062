// The About dialog (template 3088): the program's name, version and icon, and a
// way to the logo window. Clicking the icon closes it.
#pragma once

#include "gui/window.h"
#include "os2/os2def.h"

// The dialog's window object while it stands.
extern GuiWindow aboutDialog;

MRESULT AboutDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Defines and runs the dialog modally with `owner` as owner: the main panel (its
// "~Product Information") or the configuration dialog (its "~About").
void RunAboutDialog(const GuiWindow* owner);
