// The main panel's client procedure: the window contract of the runtime, the
// panel's messages, and the seams to start-up and to the note windows.
#include "panel/panel.h"
#include "panel/panel_internal.h"

#include "gui/errors.h"
#include "gui/fontcolor.h"
#include "gui/messages.h"
#include "notewin/notes.h"
#include "os2/os2.h"

GuiWindow mainPanel;
int16_t panelMinimized = 0;

namespace {

PanelProgram program;

// What the note windows reach of the panel.
class PanelForNotes final : public NotePanel {
 public:
  const GuiWindow* PanelWindow() override { return &mainPanel; }
  void HideShowAll() override { ::HideShowAll(); }
  void TileNotes() override { ::TileNotes(); }
};

PanelForNotes panelForNotes;

void Paint(HWND hwnd) {
  RECTL r;
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
  GuiPaintBackground(hwnd, hps);
  WinEndPaint(hps);
}

// The messages the panel handles once its window object holds the window;
// true when answered with *result.
bool Handle(HWND hwnd, ULONG msg, MPARAM mp1, MRESULT* result) {
  *result = nullptr;
  switch (msg) {
    case WM_MINMAXFRAME:
      // The frame says which state it goes to; following that rather than
      // toggling keeps the flag right even if a notice came twice.
      panelMinimized = mp1 ? ((static_cast<const SWP*>(PVOIDFROMMP(mp1))->fl & SWP_MINIMIZE) ? 1 : 0)
                           : static_cast<int16_t>(!panelMinimized);
      return true;
    case WM_ACTIVATE:
      if (SHORT1FROMMP(mp1)) RaiseNotes();
      return false;
    case WM_COMMAND:
      PanelCommand(SHORT1FROMMP(mp1));
      return true;
    case WM_PAINT:
      Paint(hwnd);
      return true;
    case WM_CLOSE:
      if (program.close)
        program.close();
      else
        GuiDismissWindow(&mainPanel, 0);
      return true;
    case WM_PRESPARAMCHANGED:
      WinInvalidateRect(hwnd, nullptr, TRUE);
      return true;
    case WM_CONTROL:
      if (GuiEnterEvent(mp1)) {
        PanelControl(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        GuiLeaveEvent();
      }
      return true;
    case WM_ERASEBACKGROUND:
      return true;
    case WM_WINDOWPOSCHANGED:
      if (mp1 && (static_cast<const SWP*>(PVOIDFROMMP(mp1))->fl & SWP_SIZE))
        GuiBroadcast(hwnd, WM_GUIPARENTRESIZED, nullptr, nullptr);
      return false;
    case WM_BUTTON1DBLCLK:
      PanelDoubleClick(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      return false;
    case WM_GUIWINDOWLOADED:
      // The notes opened during start-up list themselves in the panel.
      SetNotePanel(&panelForNotes);
      if (program.loaded) program.loaded();
      return true;
    case WM_DESTROY:
      // Notes outliving the panel are listed nowhere rather than in a dead window.
      SetNotePanel(nullptr);
      return false;
    case WM_GUIQUERYQUIT:
      if (program.queryShutdown && !program.queryShutdown()) return true;  // refused: 0
      return false;
    default:
      return false;
  }
}

}  // namespace

void SetPanelProgram(const PanelProgram& p) { program = p; }

void PanelRunExit() {
  if (program.exit) program.exit();
}

void PanelRunSave() {
  if (program.save) program.save();
}

void PanelRunConfigure() {
  if (program.configure) program.configure();
}

void PanelRunProductInformation() {
  if (program.productInformation) program.productInformation();
}

MRESULT MainPanelProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (mainPanel.window) {
    MRESULT result;
    if (Handle(hwnd, msg, mp1, &result)) return result;
  }
  return GuiDefAppWindowProc(&mainPanel, hwnd, msg, mp1, mp2);
}
