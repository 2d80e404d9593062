// Small helpers of the note window code: properties by value, the main panel as
// the notes see it, and the pause of the alarm monitor around bulk changes.
#include "gui/properties.h"
#include "notewin/notes_internal.h"
#include "os2/os2.h"
#include "resources/vellux_ids.h"

#include <atomic>

namespace {
// Read by the alarm monitor too (an expired note leaves the list).
std::atomic<NotePanel*> currentPanel{nullptr};
}  // namespace

void SetNotePanel(NotePanel* panel) { currentPanel.store(panel); }
NotePanel* CurrentNotePanel() { return currentPanel.load(); }

namespace notewin {

SHORT Get(const GuiWindow& w, USHORT property) { return GuiGetProperty(&w, property); }

void Set(const GuiWindow& w, USHORT property, SHORT value) {
  GuiSetProperty(&w, property, static_cast<USHORT>(value));
}

std::string GetText(const GuiWindow& w) {
  GuiString s;
  GuiGetTextProperty(&s, &w, GUIP_TEXT);
  std::string out = GuiStringText(&s) ? GuiStringText(&s) : "";
  GuiStringDestroy(&s);
  return out;
}

void SetText(const GuiWindow& w, std::string_view text) {
  GuiString s;
  const std::string copy(text);
  GuiStringConstructText(&s, copy.c_str());
  GuiSetTextProperty(&w, GUIP_TEXT, &s);
  GuiStringDestroy(&s);
}

const GuiWindow* PanelWindow() {
  NotePanel* panel = CurrentNotePanel();
  return panel ? panel->PanelWindow() : nullptr;
}

bool BindNoteList(GuiWindow* list) {
  const GuiWindow* panel = PanelWindow();
  if (!panel || !panel->window) return false;
  GuiBindControl(panel, list, IDC_PANEL_NOTE_LIST, "Listbox");
  return list->window != NULLHANDLE;
}

LONG ListIndexOfSlot(const GuiWindow& list, int slot) {
  const LONG count = Get(list, GUIP_ITEMCOUNT);
  for (LONG i = 0; i < count; ++i) {
    const LONG handle = LONGFROMMR(WinSendMsg(list.window, LM_QUERYITEMHANDLE, MPFROMSHORT(i), nullptr));
    if (handle == slot) return i;
  }
  return -1;
}

void ShowActiveText(const GuiWindow& frame, const GuiWindow& active, const GuiWindow& spare) {
  const bool spareHadKeys = spare.window && WinQueryFocus(HWND_DESKTOP) == spare.window;
  Set(active, GUIP_VISIBLE, 1);
  Set(spare, GUIP_VISIBLE, 0);
  // The frame gives the focus back to the window it saved, which loading made
  // the first text control of the template, shown or not.
  if (frame.window && active.window) {
    WinSetWindowULong(frame.window, QWL_HWNDFOCUSSAVE, active.window);
    if (spareHadKeys) WinSetFocus(HWND_DESKTOP, active.window);
  }
}

MonitorPause::MonitorPause() { CurrentStoreHost().SuspendMonitor(); }
MonitorPause::~MonitorPause() { CurrentStoreHost().ResumeMonitor(); }

void Report(const char* context, const GuiWindow* window, int slot) {
  GuiString name;
  GuiStringConstructText(&name, context);
  ReportPMError(&name, window ? window : GuiDescribeNoWindow(), static_cast<int16_t>(slot));
  GuiStringDestroy(&name);
}

}  // namespace notewin
