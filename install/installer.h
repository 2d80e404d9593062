// The installer: one window (template 3000) with a source path, a target path and
// "Create icon on desktop". Install creates the target directory, copies every file
// named in "installf.lst" from the source to the target directory and, when asked,
// creates a desktop program object that starts the notes program.
#pragma once

#include "gui/guistring.h"
#include "gui/window.h"
#include "os2/os2def.h"

// The installer's window, kind "Frame", with its client of class "Frame1".
extern GuiWindow installWindow;
// The paths proposed at start, computed from the program's own path before the
// window is loaded.
extern GuiString defaultSource;
extern GuiString defaultTarget;

// Source: the program path up to, not including, its last "\" (empty without
// one). Target: the first two characters of the source (its drive) and
// "\Vellux22". Constructs both results.
void InstallDefaultPaths(const GuiString* programPath, GuiString* source, GuiString* target);

// The window procedure of the client class "Frame1".
MRESULT InstallWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Button 3004: the whole installation, with its boxes; ends the installer when
// everything succeeded, else leaves the window open for another attempt.
void Install();

// The main routine in its two halves, so that a test can drive the loaded window:
// InstallOpen starts PM, registers the classes, computes the default paths and
// loads the window (1 when it is loaded, with its Window List entry); InstallRun
// runs it until the installer ends. InstallMain is the whole routine and answers
// the exit code.
LONG InstallOpen(LONG argc, char** argv);
SHORT InstallRun();
int InstallMain(int argc, char** argv);
