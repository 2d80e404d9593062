// The logo window (template 3073): the program's name, version and picture. Start-up
// shows it without a modal loop while the stored notes are opened, with its "~OK"
// button hidden, and destroys it when start-up ends.
#pragma once

#include "gui/window.h"
#include "os2/os2def.h"

// The logo window's object, defined by whoever shows it.
extern GuiWindow logoWindow;

// Opening: centres itself on the screen and shows "Velluno/2 version " with the
// version text. "~OK" (3014) dismisses it.
MRESULT LogoWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Defines and runs the logo window modally with `owner` as owner (the About
// dialog's "View Logo"); "~OK" ends it.
void RunLogoWindow(const GuiWindow* owner);
