// The panel's controls as the rest of the program reads and sets them: the list's
// selection, the delete controls, and the start-up state from the options.
#include "panel/panel.h"

#include "gui/guistring.h"
#include "gui/properties.h"
#include "os2/os2.h"
#include "resources/vellux_ids.h"
#include "store/table.h"

namespace {

GuiWindow Bind(ULONG id, const char* kind) {
  GuiWindow w{};
  GuiBindControl(&mainPanel, &w, id, kind);
  return w;
}

}  // namespace

int PanelSelectedSlot() {
  GuiWindow list = Bind(IDC_PANEL_NOTE_LIST, "Listbox");
  if (!list.window) return 0;
  const SHORT index = GuiGetProperty(&list, GUIP_SELECTION);
  if (index < 0) return 0;  // LIT_NONE
  // The handle is whatever was stored with the entry; only a note in use counts.
  // Slot 0 is the details backup and never a note.
  const ULONG handle =
      LONGFROMMR(WinSendMsg(list.window, LM_QUERYITEMHANDLE, MPFROMSHORT(static_cast<USHORT>(index)), nullptr));
  if (handle < 1 || handle > static_cast<ULONG>(kNoteSlots)) return 0;
  const int k = static_cast<int>(handle);
  return SlotInUse(k) ? k : 0;
}

void EnablePanelDeleteControls(bool enabled) {
  const USHORT value = enabled ? 1 : 0;
  GuiWindow button = Bind(IDC_PANEL_DELETE, "Push Button");
  GuiSetProperty(&button, GUIP_ENABLED, value);
  // Menu items are reached through the menu bar, which answers for all of them.
  GuiWindow bar = Bind(FID_MENU, "Menu Bar");
  for (ULONG id : {IDM_OPTIONS_DELETE, IDM_OPTIONS_NOTE_DETAILS}) {
    GuiWindow item{};
    GuiBindControl(&bar, &item, id, "Menu Item");
    GuiSetProperty(&item, GUIP_ENABLED, value);
  }
}

void SetUpMainPanel() {
  const int style = options.tileStyle;
  if (style >= 1 && style <= 6) {
    GuiWindow radio = Bind(IDC_PANEL_TILE_HORIZ_TOP + static_cast<ULONG>(style - 1), "Radio Button");
    GuiSetProperty(&radio, GUIP_CHECKED, 1);
  }
  GuiWindow hideAll = Bind(IDC_PANEL_HIDE_ALL, "Push Button");
  GuiString caption;
  GuiStringConstructText(&caption, options.allHidden ? "Show a~ll" : "Hide a~ll");
  GuiSetTextProperty(&hideAll, GUIP_TEXT, &caption);
  GuiStringDestroy(&caption);
  if (style == 6) {
    GuiWindow tile = Bind(IDC_PANEL_TILE, "Push Button");
    GuiSetProperty(&tile, GUIP_ENABLED, 0);
  }
  EnablePanelDeleteControls(false);
}
