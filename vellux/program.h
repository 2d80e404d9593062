// What the parts of the notes program share inside vellux/: the message boxes the
// main panel owns, and the program's answers to the seams of the store, the date
// texts and the main panel.
#pragma once

#include "os2/os2def.h"

#include <string_view>

// A message box owned by the main panel; the MBID_ of the answer.
ULONG PanelMessageBox(std::string_view caption, std::string_view text, ULONG helpId, ULONG style);

// Installs the real windows behind the store (StoreHost), the date texts
// (DateDisplayWindows) and the main panel's start-up and shutdown calls.
void InstallProgramSeams();
// Takes them away again (tests that ran the program).
void RemoveProgramSeams();

// The start-up logo: loaded without a modal loop, "~OK" hidden and disabled, shown;
// sets logoShown.
void ShowStartupLogo();
