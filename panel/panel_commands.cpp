// The panel's buttons, menu items, keys and controls.
#include "panel/panel.h"
#include "panel/panel_internal.h"

#include "gui/properties.h"
#include "notewin/notes.h"
#include "os2/os2.h"
#include "resources/vellux_ids.h"
#include "store/table.h"

namespace {

// "~New", and a double click on the picture panel.
void NewNoteAndMinimize() {
  NewNote();
  if (options.minimizeOnCreate > 0) GuiMinimizeWindow(&mainPanel);
}

// Every way from the list to a note acts on the selected entry only when its
// handle is a note in use; with nothing selected nothing happens, so no command
// ever reaches slot 0 or a free slot.
void DeleteSelected() {
  if (const int k = PanelSelectedSlot()) DeleteNote(static_cast<int16_t>(k));
}

void DetailsOfSelected() {
  const int k = PanelSelectedSlot();
  if (!k) return;
  ShowSelectedNote();
  // The note's own details command, so the dialog is owned by the note as when
  // the note asks for it.
  NoteCommand(static_cast<int16_t>(k), IDM_NOTE_DETAILS);
}

void ChooseTileStyle(USHORT id) {
  const int style = id - IDC_PANEL_TILE_HORIZ_TOP + 1;
  options.tileStyle = static_cast<int16_t>(style);
  GuiWindow tile{};
  GuiBindControl(&mainPanel, &tile, IDC_PANEL_TILE, "Push Button");
  GuiSetProperty(&tile, GUIP_ENABLED, style == 6 ? 0 : 1);
}

}  // namespace

void PanelCommand(USHORT id) {
  switch (id) {
    case IDC_PANEL_NEW: NewNoteAndMinimize(); break;
    case IDM_OPTIONS_NEW: NewNote(); break;
    case IDC_PANEL_TILE:
    case IDM_OPTIONS_TILE: TileNotes(); break;
    case IDC_PANEL_HIDE_ALL:
    case IDM_OPTIONS_HIDE_SHOW: HideShowAll(); break;
    case IDC_PANEL_DELETE:
    case IDM_OPTIONS_DELETE: DeleteSelected(); break;
    case IDM_OPTIONS_DELETE_ALL: DeleteAllNotes(); break;
    case IDM_OPTIONS_NOTE_DETAILS: DetailsOfSelected(); break;
    case IDC_PANEL_EXIT:
    case IDM_FILE_EXIT: PanelRunExit(); break;
    case IDM_FILE_SAVE: PanelRunSave(); break;
    case IDC_PANEL_CONFIGURE:
    case IDM_OPTIONS_CONFIGURE: PanelRunConfigure(); break;
    case IDM_PRODUCT_INFORMATION: PanelRunProductInformation(); break;
    // Alt+A, Alt+B and Alt+C name the submenus themselves: nothing to do.
    default: break;
  }
}

void PanelControl(USHORT id, USHORT code) {
  if (id == IDC_PANEL_NOTE_LIST) {
    if (code == LN_SELECT) EnablePanelDeleteControls(PanelSelectedSlot() != 0);
    if (code == LN_ENTER) ShowSelectedNote();
    return;
  }
  if (id >= IDC_PANEL_TILE_HORIZ_TOP && id <= IDC_PANEL_TILE_NONE && code == BN_CLICKED) ChooseTileStyle(id);
}

void PanelDoubleClick(SHORT x, SHORT y) {
  GuiWindow picture{};
  GuiBindControl(&mainPanel, &picture, IDC_PANEL_PICTURE, "Picture Panel");
  const SHORT x0 = GuiGetProperty(&picture, GUIP_X), y0 = GuiGetProperty(&picture, GUIP_Y);
  const SHORT cx = GuiGetProperty(&picture, GUIP_WIDTH), cy = GuiGetProperty(&picture, GUIP_HEIGHT);
  // Bounds included, as the panel's edge belongs to it.
  if (x < x0 || x > x0 + cx || y < y0 || y > y0 + cy) return;
  NewNoteAndMinimize();
}
