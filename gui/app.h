// The one application record of the process: PM anchor block and queue, the program's
// arguments, its title, the names of its message file and help library, the main
// window and the exit code.
#pragma once

#include "gui/guistring.h"
#include "os2/os2def.h"

inline constexpr size_t GUI_APP_NAME_SIZE = 256;

struct GuiApp {
  HAB anchorBlock;
  HMQ queue;
  ULONG processId;
  LONG argCount;
  char** argVector;
  HWND helpInstance;  // never created here, so every help step is skipped
  HWND mainWindow;    // receives WM_GUIQUERYQUIT
  HWND startFocus;
  char title[GUI_APP_NAME_SIZE];
  char defaultMessageFile[GUI_APP_NAME_SIZE];
  char currentMessageFile[GUI_APP_NAME_SIZE];
  char defaultHelpLibrary[GUI_APP_NAME_SIZE];
  char loadedHelpLibrary[GUI_APP_NAME_SIZE];
  char wantedHelpLibrary[GUI_APP_NAME_SIZE];
  HMODULE helpTableModule;
  SHORT exitCode;
};

GuiApp* GuiGetApp();

// Message file "<name>.msg", help library "<name>.hlp", the title; main window, help
// instance, help-table module and exit code start at 0.
void GuiSetAppName(const char* name, const char* title);
void GuiSetArgs(LONG argc, char** argv);
SHORT GuiArgCount();
// Constructs result as a copy of argument index; the empty string when out of range.
GuiString* GuiArg(GuiString* result, LONG index);
// Wanted help library := name, or the default one for null; help-table module :=
// module (0 for null).
void GuiSetHelpFile(const char* name, HMODULE module);
