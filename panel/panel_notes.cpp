// What the panel does to the note windows: hide or show them all, raise the shown
// ones with the panel, bring up the selected one, delete them all.
#include "panel/panel.h"

#include "gui/errors.h"
#include "gui/guistring.h"
#include "gui/properties.h"
#include "notewin/notes.h"
#include "os2/os2.h"
#include "resources/vellux_ids.h"
#include "store/table.h"

#include <string>

namespace {

void ToTop(HWND frame) { WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER); }

GuiWindow NoteFrame(int k) {
  GuiWindow w{};
  GetNoteWindow(static_cast<int16_t>(k), &w);
  return w;
}

// The caption of "Hide a~ll" without its mnemonic marker.
std::string HideAllCaption(const GuiWindow& button) {
  GuiString text;
  GuiGetTextProperty(&text, &button, GUIP_TEXT);
  std::string caption;
  if (const char* t = GuiStringText(&text))
    for (; *t; ++t)
      if (*t != '~') caption += *t;
  GuiStringDestroy(&text);
  return caption;
}

}  // namespace

void HideShowAll() {
  GuiWindow button{};
  GuiBindControl(&mainPanel, &button, IDC_PANEL_HIDE_ALL, "Push Button");
  const bool show = HideAllCaption(button) != "Hide all";
  GuiString caption;
  GuiStringConstructText(&caption, show ? "Hide a~ll" : "Show a~ll");
  GuiSetTextProperty(&button, GUIP_TEXT, &caption);
  GuiStringDestroy(&caption);
  options.allHidden = show ? 0 : 1;
  for (int k = 1; k <= kNoteSlots; ++k) {
    if (!SlotInUse(k)) continue;
    GuiWindow frame = NoteFrame(k);
    GuiSetProperty(&frame, GUIP_VISIBLE, show ? 1 : 0);
    if (show) ToTop(frame.window);
    notes[k].visible = show ? 1 : 0;
  }
}

void RaiseNotes() {
  for (int k = 1; k <= kNoteSlots; ++k)
    if (SlotInUse(k) && notes[k].visible != 0) ToTop(NoteFrame(k).window);
  ToTop(mainPanel.window);
}

void DeleteAllNotes() {
  GuiMessageBoxSpec spec;
  GuiMakeMessageBoxSpec(&spec, 4, MB_YESNO | MB_ICONQUESTION);
  GuiString caption, text;
  GuiStringConstructText(&caption, "Delete All Notes ...");
  GuiStringConstructText(&text, "Are you sure you wish to delete all notes?");
  const SHORT answer = GuiMessageBox(&mainPanel, &spec, &caption, &text);
  GuiStringDestroy(&caption);
  GuiStringDestroy(&text);
  if (answer != MBID_YES) return;
  for (int k = 1; k <= kNoteSlots; ++k)
    if (SlotInUse(k)) DeleteNote(static_cast<int16_t>(k));
}

// A list entry entered (Enter or a double click): the note comes up on top,
// shown for good, with the focus.
void ShowSelectedNote() {
  const int k = PanelSelectedSlot();
  if (!k) return;
  GuiWindow frame = NoteFrame(k);
  ToTop(frame.window);
  GuiSetProperty(&frame, GUIP_VISIBLE, 1);
  notes[k].visible = 1;
  GuiSetFocus(&frame);
}
