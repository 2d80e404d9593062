// The note windows: one frame per slot of the notes table with its multi-line text
// control, its system menu and Alt+function-key commands, its font, border, scroll
// bar and text colour, and the report of failed PM calls made by this code.
//
// Everything here runs on the user-interface thread, except where a comment says
// that the alarm monitor may call it.
#pragma once

#include "gui/guistring.h"
#include "gui/window.h"
#include "os2/os2def.h"
#include "store/host.h"
#include "store/records.h"
#include "store/table.h"  // defaultBackColor lives with the store, which reads it on save

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// 1 while the note windows may react to the user; 0 while notes are being opened.
extern int16_t notesReady;

// The window object of each slot: noteWindows[k] for slot k (1-20); [0] is unused.
// Filled when the note is opened; a deleted note's object keeps the dismissed window.
extern GuiWindow noteWindows[kNoteSlots + 1];

// The most recently created note accelerator table (0 for none). Every note
// creates its own when it opens.
extern HACCEL noteAccelTable;

// ---- Opening notes -------------------------------------------------------------------

// Opens the window of slot k: a stored note (fromFile 1, its record already in the
// table; the text comes from ReadNoteText) or a new one (fromFile 0). Slots above 20
// are ignored.
void OpenNote(int16_t slot, int16_t fromFile);
// Opens a stored note whose text the data file reader has read (the StoreHost's
// OpenNoteFromFile): OpenNote(slot, 1) with `text` for its text control.
void OpenStoredNote(int16_t slot, std::string_view text);
// Creates a new note in the lowest free slot; does nothing when all are in use.
// Used by the note command New and by the main panel's New button, menu item and
// picture panel.
void NewNote();
// Gives the text read for the note being opened to its active text control.
void ReadNoteText(int16_t slot);
// Sizes the frame by noteSize and moves it fully onto the screen. The empty window
// object (GuiDescribeNoWindow) stands for the slot's own window.
void PlaceNewNote(const GuiWindow* window, int16_t slot);
// Copies the slot's window object into *result; returns 1. Other slots leave it as is.
LONG GetNoteWindow(int16_t slot, GuiWindow* result);
// Binds the note's active text control (3017 with a scroll bar, else 3016) or the
// spare one. Other slots leave *result as is. Also used by the alarm monitor.
void GetNoteText(int16_t slot, GuiWindow* result);
void GetSpareText(int16_t slot, GuiWindow* result);
// posX and posY from the frame's position.
void StoreNotePosition(int16_t slot);
// The window procedure of slot k (1-20), as loaded with the slot's template.
PFNWP NoteWindowProcedure(int16_t slot);
// The dialog template of slot k: 3015 for slot 1, 3042 + k for slots 2 to 20.
ULONG NoteTemplateId(int16_t slot);

// What the data file writer reads from a note window (the StoreHost's
// NoteBackColor, NoteFrameSize and NoteText).
int32_t NoteBackColor(int16_t slot);
FrameSize NoteFrameSize(int16_t slot);
std::optional<std::string> NoteText(int16_t slot);

// ---- Commands --------------------------------------------------------------------------

// Rebuilds the note's system menu and gives its frame the Alt+F2..F12 table.
void SetSysMenu(const GuiWindow* frame, int16_t slot);
// A note command (100-110) or SC_MAXIMIZE / SC_CLOSE for slot k; 1 when it was one.
LONG NoteCommand(int16_t slot, ULONG command);
// Deletes the note at once: frees the slot, removes it from the main panel's list,
// dismisses its window and disables the panel's delete controls; suspends the
// alarm monitor meanwhile. Also the main panel's Delete and Delete All.
void DeleteNote(int16_t slot);
// The part of a delete that the alarm monitor's expiry shares: frees the slot,
// removes the list entry and dismisses the window, with no suspension and no
// change to the panel's controls. Callable from the alarm monitor thread.
void DiscardNote(int16_t slot);
// The details dialog as the notes see it: `open` runs it for a note (the note
// command IDM_NOTE_DETAILS and a title-bar double click), `discarded` hears of a
// slot freed by Delete, Delete All or expiry (on whichever thread frees it). The
// program installs them; without them the command is taken and does nothing.
struct NoteDetailsHooks {
  void (*open)(int16_t slot) = nullptr;
  void (*discarded)(int16_t slot) = nullptr;
};
void SetNoteDetailsHooks(NoteDetailsHooks hooks);
// Shows the next note of the main panel's list (in title order) on top.
void NextNote(int16_t slot);
// Destroys noteAccelTable (the shutdown query does it); safe to call twice.
void DestroyNoteAccelTable();

// The dialogs behind "~Print\tAlt+F8" and "~Save\tAlt+F9", installed by the program
// (the dialogs live above the note windows). A member left null: the command is
// taken and does nothing.
struct NoteOutputDialogs {
  void (*print)(int16_t slot) = nullptr;
  void (*save)(int16_t slot) = nullptr;
};
void SetNoteOutputDialogs(const NoteOutputDialogs& dialogs);

// ---- Appearance ------------------------------------------------------------------------

// The font dialog for a note (Alt+F7) and for the default font of new notes.
void SetNoteFont(int16_t slot);
void GetDefaultFont();
// Gives the note's stored font to both of its text controls.
void ApplyNoteFont(int16_t slot);
// Puts the border selected by the note's `border` on the frame.
void SetNoteBorder(const GuiWindow* frame, int16_t slot);
// No border -> dialog border -> sizing border -> no border; stored at once.
void CycleNoteBorder(int16_t slot);
// Moves text and colour to the text control that `vScroll` (already changed) selects.
void SwitchNoteScroll(int16_t slot);
// Fits the active text control to the frame's client area, with and without repaint.
void SizeMLEForNote(int16_t slot);
void FitNoteText(int16_t slot);

// ---- Error report ----------------------------------------------------------------------

// Shows the PM error recorded for the thread of `window` in a box captioned
// "HAB Error from: " + context; silent when no error is recorded.
void ReportPMError(const GuiString* context, const GuiWindow* window, int16_t note);

// ---- The main panel, as the notes see it ---------------------------------------------

// What the note windows need of the main panel. The panel installs it when it is
// loaded; without one the notes are listed nowhere, Hide/Show all, Tile and Main do
// nothing and boxes have no owner.
class NotePanel {
 public:
  virtual ~NotePanel() = default;
  // The main panel's window object (kind "Frame"): its list 3002, its button 3013,
  // its menu items 2011 and 2013, and the owner of the notes' message boxes.
  virtual const GuiWindow* PanelWindow() = 0;
  // The action of the panel's button 3012, "Hide a~ll" or "Show a~ll".
  virtual void HideShowAll() = 0;
  // Tiles the notes in the current tile style.
  virtual void TileNotes() = 0;
};

// Installs the panel (nullptr removes it). The object must outlive its use.
void SetNotePanel(NotePanel* panel);
NotePanel* CurrentNotePanel();
