// The notes program's entry and exit: the main routine, the start-up work that runs
// once the main panel is loaded, and the three ways the program saves on its way out
// (Exit, the menu's Save, the quit query). Also the alarm monitor's thread handle,
// which every bulk change of the notes table suspends and resumes.
//
// Everything here runs on the user-interface thread.
#pragma once

#include "gui/thread.h"

#include <cstdint>

// 1 once Exit has saved (or the user chose to quit after a failed save): the quit
// query then does not save again.
extern int16_t exitSaved;
// The start-up logo was loaded and is destroyed at the end of start-up.
extern bool logoShown;
// The alarm monitor thread, started as the last step of start-up; null before.
extern GuiThread monitorThread;

// Suspend and resume the alarm monitor around a bulk change of the notes table or
// the options (writing the data file, creating or deleting a note, the
// configuration dialog). Calls nest. Before the monitor is started (all of
// start-up) they do nothing, so that a save or a new note in that time does not
// report a thread that does not exist yet. Use these rather than
// GuiSuspendThread(&monitorThread) directly.
void SuspendMonitorThread();
void ResumeMonitorThread();

// The delay in milliseconds between the notes opened at start-up that the program
// arguments ask for: the last argument holding "D:" (any case, blanks around it
// ignored) followed by a number n gives 10 * n; a remainder that is not a number
// gives no delay; other arguments are ignored. args[0] is the program itself.
int16_t OpenDelayFromArgs(int argc, const char* const* argv);

// The main panel's answer to WM_GUIWINDOWLOADED: centres the panel, reads the data
// file and opens its notes under the logo, sets the panel's controls from the
// options, and starts the alarm monitor. Runs once.
void MainPanelLoaded();

// The "E~xit" button 3014 and menu item 2002: saves, asks whether to stay when the
// save failed, and quits with exit code 0.
void ExitProgram();

// Menu item 2001 "~Save": saves the data file and nothing else (a failure shows
// only the data file's own boxes).
void SaveNotes();

// The main panel's answer to WM_GUIQUERYQUIT (every WM_QUIT with mp1 0: Exit, a
// quit request from the desktop, the system's shutdown). Saves unless Exit already
// did; false keeps the program running and cancels the shutdown.
bool QueryShutdown();

// The main panel's answer to WM_CLOSE (its frame's close action, the Window List,
// or a WM_CLOSE sent by a program): a quit request like any other, so the notes
// are saved through QueryShutdown instead of being lost.
void CloseMainPanel();

// The whole program: returns the application's exit code (0 after Exit).
int VelluxMain(int argc, char** argv);
