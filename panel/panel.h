// The main panel: the program's one permanent window (template 3000 with its menu
// bar and keys, the list of the notes in use, the tile style choice, the picture
// panel and six buttons), the operations the notes share with it, and the tiling
// of the notes on the screen.
#pragma once

#include "gui/window.h"
#include "os2/os2def.h"

#include <cstdint>

// The main panel's window object (template 3000, kind "Frame"), defined and loaded
// by the main routine. It owns every application message box.
extern GuiWindow mainPanel;

// 1 while the panel is minimized: toggled by every WM_MINMAXFRAME the panel
// receives. The title clock leaves the title alone while it is set.
extern int16_t panelMinimized;

// The panel's client class and its window procedure. The main routine registers
// the class with CS_SIZEREDRAW and no window words, then defines mainPanel with
// GuiDefineWindow(&mainPanel, IDD_MAIN_PANEL, "Frame", MainPanelProc, 0).
inline constexpr char kMainPanelClass[] = "Frame1";
MRESULT MainPanelProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// What the panel's messages and commands hand to the program's start-up and
// shutdown (vellux.h). The program installs its own before it loads the panel; a
// member left null does nothing, except that queryShutdown lets the quit through
// and close dismisses the panel with 0.
struct PanelProgram {
  void (*loaded)() = nullptr;          // WM_GUIWINDOWLOADED: MainPanelLoaded
  void (*exit)() = nullptr;            // "E~xit" 3014 and menu 2002: ExitProgram
  void (*save)() = nullptr;            // menu 2001 "~Save": SaveNotes
  bool (*queryShutdown)() = nullptr;   // WM_GUIQUERYQUIT: QueryShutdown; false refuses
  void (*close)() = nullptr;           // WM_CLOSE: CloseMainPanel
  void (*configure)() = nullptr;       // "Config~ure" 3010 and menu 2008: the configuration dialog
  void (*productInformation)() = nullptr;  // menu 2005 "~Product Information": the About dialog
};
void SetPanelProgram(const PanelProgram& program);

// The panel's own part of start-up, run by MainPanelLoaded once the notes are
// open: checks the radio button of options.tileStyle, captions button 3012 after
// options.allHidden, disables "~Tile" for style 6 and disables the delete controls
// (no list entry is selected yet).
void SetUpMainPanel();

// "Hide a~ll" / "Show a~ll": hides or shows every note in use, whichever the
// button offers, flips its caption and sets options.allHidden.
void HideShowAll();
// Brings the shown notes up in slot order, then the panel above them.
void RaiseNotes();
// Asks "Delete All Notes ..." and on Yes deletes every note in use.
void DeleteAllNotes();
// Arranges the notes in options.tileStyle (style 6 and unknown styles move nothing).
void TileNotes();

// The notes list 3002: entries are titles, each entry's handle is its note's slot
// (the note windows keep it). A note is always found by its handle, never by its
// position.
// The slot of the selected entry when it is a slot 1-20 in use; 0 otherwise
// (nothing selected, or an entry whose handle is not a note).
int PanelSelectedSlot();

// Enables or disables "~Delete" 3013 and the menu items 2011 "~Delete Note" and
// 2013 "Note Detai~ls" together. Every DeleteNote disables them.
void EnablePanelDeleteControls(bool enabled);
