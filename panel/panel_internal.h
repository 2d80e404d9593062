// Pieces of the main panel shared between its files.
#pragma once

#include "os2/os2def.h"

// Enter or a double click on a list entry: the selected note on top, shown, focused.
void ShowSelectedNote();
// The panel's buttons and menu items (WM_COMMAND ids).
void PanelCommand(USHORT id);
// The panel's controls (WM_CONTROL), inside the event nesting guard.
void PanelControl(USHORT id, USHORT code);
// A double click at (x, y) of the client: a new note when it is on the picture panel.
void PanelDoubleClick(SHORT x, SHORT y);
// Exit and Save, handed to the program's start-up and shutdown; Configure and
// Product Information, handed to the program's dialogs.
void PanelRunExit();
void PanelRunSave();
void PanelRunConfigure();
void PanelRunProductInformation();
