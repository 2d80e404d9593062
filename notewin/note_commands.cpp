// The note commands of the system menu and the Alt+function keys, deleting a
// note, and paging through the notes with Next.
#include "gui/app.h"
#include "gui/errors.h"
#include "gui/properties.h"
#include "notewin/notes_internal.h"
#include "os2/os2.h"
#include "resources/vellux_ids.h"

namespace {

NoteOutputDialogs outputDialogs;

using notewin::Get;
using notewin::Set;

constexpr ULONG kDeleteBoxId = 4;

void DisablePanelDeleteControls() {
  const GuiWindow* panel = notewin::PanelWindow();
  if (!panel || !panel->window) return;
  GuiWindow button, bar, item;
  GuiBindControl(panel, &button, IDC_PANEL_DELETE, "Push Button");
  Set(button, GUIP_ENABLED, 0);
  GuiBindControl(panel, &bar, FID_MENU, "Menu Bar");
  for (ULONG id : {IDM_OPTIONS_DELETE, IDM_OPTIONS_NOTE_DETAILS}) {
    GuiBindControl(&bar, &item, id, "Menu Item");
    Set(item, GUIP_ENABLED, 0);
  }
}

// The platform's close actions (the desktop's close button, the window list)
// delete the note, after asking unless the option says not to.
void DeleteWithWarning(int16_t k) {
  if ((options.startFlags & START_NO_DELETE_WARNING) == START_NO_DELETE_WARNING) {
    DeleteNote(k);
    return;
  }
  const HWND window = noteWindows[k].window;
  GuiSetHelpFile(nullptr, NULLHANDLE);
  GuiString caption, text;
  GuiStringConstructText(&caption, "Delete Note ...");
  GuiStringConstructText(&text, "Please verify.  You wish to delete this note?");
  GuiMessageBoxSpec spec;
  const SHORT answer = GuiMessageBox(notewin::PanelWindow(), GuiMakeMessageBoxSpec(&spec, kDeleteBoxId, MB_YESNO | MB_ICONQUESTION),
                                     &caption, &text);
  GuiStringDestroy(&caption);
  GuiStringDestroy(&text);
  // The note windows stay usable while the box is up: the note may have been
  // deleted meanwhile and its slot given to a new note, which the answer is not about.
  if (answer == MBID_YES && SlotInUse(k) && noteWindows[k].window == window) DeleteNote(k);
}

void BringUpMainPanel() {
  const GuiWindow* shown = notewin::PanelWindow();
  if (!shown || !shown->window) return;
  GuiWindow panel = *shown;
  GuiShowWindow(&panel);
  GuiRestoreWindow(&panel);
  Set(panel, GUIP_VISIBLE, 1);
}

}  // namespace

namespace {
NoteDetailsHooks detailsHooks;
}  // namespace

void SetNoteOutputDialogs(const NoteOutputDialogs& dialogs) { outputDialogs = dialogs; }

LONG NoteCommand(int16_t slot, ULONG command) {
  if (!notewin::ValidSlot(slot)) return 0;
  NotePanel* panel = CurrentNotePanel();
  switch (command) {
    case IDM_NOTE_DETAILS:
    case SC_MAXIMIZE:
      // Taken either way, so a title-bar double click never maximizes.
      if (detailsHooks.open) detailsHooks.open(slot);
      return 1;
    case IDM_NOTE_NEW:
      NewNote();
      return 1;
    case IDM_NOTE_DELETE:
      DeleteNote(slot);
      return 1;
    case IDM_NOTE_HIDE:
      notes[slot].visible = 0;
      Set(noteWindows[slot], GUIP_VISIBLE, 0);
      return 1;
    case IDM_NOTE_PRINT:
      if (outputDialogs.print) outputDialogs.print(slot);
      return 1;
    case IDM_NOTE_SAVE:
      if (outputDialogs.save) outputDialogs.save(slot);
      return 1;
    case IDM_NOTE_FONT:
      SetNoteFont(slot);
      return 1;
    case IDM_NOTE_HIDESHOWALL:
      if (panel) panel->HideShowAll();
      return 1;
    case IDM_NOTE_TILE:
      if (panel) panel->TileNotes();
      return 1;
    case IDM_NOTE_MAIN:
      BringUpMainPanel();
      return 1;
    case IDM_NOTE_NEXT:
      NextNote(slot);
      return 1;
    case SC_CLOSE:
      DeleteWithWarning(slot);
      return 1;
    default:
      return 0;
  }
}

void SetNoteDetailsHooks(NoteDetailsHooks hooks) { detailsHooks = hooks; }

void DiscardNote(int16_t slot) {
  if (!notewin::ValidSlot(slot)) return;
  FreeNoteSlot(slot);
  if (detailsHooks.discarded) detailsHooks.discarded(slot);
  GuiWindow list;
  if (notewin::BindNoteList(&list)) {
    const LONG index = notewin::ListIndexOfSlot(list, slot);
    if (index >= 0) WinSendMsg(list.window, LM_DELETEITEM, MPFROMSHORT(index), nullptr);
  }
  if (noteWindows[slot].window) GuiDismissWindow(&noteWindows[slot], 0);
}

void DeleteNote(int16_t slot) {
  if (!notewin::ValidSlot(slot) || !SlotInUse(slot)) return;
  notewin::MonitorPause paused;
  // The monitor's expiry may have freed the slot while it was being paused.
  if (SlotInUse(slot)) DiscardNote(slot);
  DisablePanelDeleteControls();
}

void NextNote(int16_t slot) {
  GuiWindow list;
  if (!notewin::ValidSlot(slot) || !notewin::BindNoteList(&list)) return;
  const LONG index = notewin::ListIndexOfSlot(list, slot);
  if (index < 0) return;
  const LONG count = Get(list, GUIP_ITEMCOUNT);
  const LONG next = index + 1 >= count ? 0 : index + 1;

  Set(noteWindows[slot], GUIP_VISIBLE, notes[slot].visible ? 1 : 0);
  const LONG nextSlot = LONGFROMMR(WinSendMsg(list.window, LM_QUERYITEMHANDLE, MPFROMSHORT(next), nullptr));
  if (!notewin::ValidSlot(nextSlot)) return;
  GuiWindow& shown = noteWindows[nextSlot];
  Set(shown, GUIP_VISIBLE, 1);
  WinSetWindowPos(shown.window, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
  GuiSetFocus(&shown);
}
