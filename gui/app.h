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

// Starts PM for the main thread: anchor block and queue, the built-in window objects,
// the event nesting depth, the start focus, and the runtime's message filter.
void GuiAppInit(GuiApp* app);
// Stores the exit code and posts WM_QUIT to the application's queue.
void GuiQuit(SHORT exitCode);
// Gives the start focus back, destroys the queue, ends PM.
void GuiAppTerm();
// True on the thread that started PM with GuiAppInit (and before it did).
bool GuiIsMainThread();

// Help entry points; without a help instance (always, here) they do nothing.
LONG GuiShowHelp(USHORT panelId);
LONG GuiHelpIndex();
LONG GuiHelpContents();

void GuiSeedRandom(ULONG seed);  // 0 seeds from the current time
LONG GuiRandom(LONG low, LONG high);
// Runs a program with DosExecPgm: the result code for EXEC_SYNC, else the process
// id; -1 when it cannot be started.
LONG GuiExec(const GuiString* program, const GuiString* arguments, ULONG flag);
LONG GuiWaitChild(LONG processId, LONG wait);
inline LONG GuiAlways() { return 1; }
