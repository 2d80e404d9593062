// Start-up: the main routine and the work that runs once the main panel is loaded.
#include "dates/clock_reading.h"
#include "dates/date_display.h"
#include "dialogs/logo.h"
#include "gui/app.h"
#include "gui/properties.h"
#include "notewin/notes.h"
#include "os2/os2.h"
#include "os2/shell/shell.h"
#include "panel/panel.h"
#include "resources/vellux_ids.h"
#include "store/datafile.h"
#include "store/records.h"
#include "store/table.h"
#include "vellux/monitor.h"
#include "vellux/program.h"
#include "vellux/vellux.h"

#include <algorithm>
#include <cstring>

// Brings the notes program up and runs it until it quits. VelluxMain prepares the runtime and
// installs the seams, which must precede loading the panel because they carry the hook to
// MainPanelLoaded and the store host. MainPanelLoaded resets the shared state, reads the data
// file, fills the panel and starts the alarm monitor last. The store can raise the logo through
// its host during the read.
int16_t exitSaved = 0;
bool logoShown = false;

namespace {

void CentreMainPanel() {
  const LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  const LONG cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  const LONG width = GuiGetProperty(&mainPanel, GUIP_WIDTH);
  const LONG height = GuiGetProperty(&mainPanel, GUIP_HEIGHT);
  // Half the leftover space goes on each side: a panel 400 wide on a 1024 screen gets x = (1024 -
  // 400) / 2 = 312.
  GuiSetProperty(&mainPanel, GUIP_X, static_cast<USHORT>((cx - width) / 2));
  GuiSetProperty(&mainPanel, GUIP_Y, static_cast<USHORT>((cy - height) / 2));
}

void AddWindowListEntry() {
  SWCNTRL entry{};
  entry.hwnd = mainPanel.window;
  entry.idProcess = GuiGetApp()->processId;
  entry.idSession = 0;
  entry.uchVisibility = SWL_VISIBLE;
  entry.fbJump = SWL_JUMPABLE;
  // The title cut to the entry's field, never inside a character.
  const char* title = GuiGetApp()->title;
  const LONG n = GuiUtf8Fit(title, static_cast<LONG>(std::min(std::strlen(title), sizeof entry.szSwtitle - 1)));
  std::memcpy(entry.szSwtitle, title, static_cast<size_t>(n));
  entry.szSwtitle[n] = '\0';
  WinAddSwitchEntry(&entry);
}

}  // namespace

void ShowStartupLogo() {
  GuiDefineWindow(&logoWindow, IDD_LOGO, "Dialog", LogoWindowProc, 0);
  if (!GuiLoadWindow(&logoWindow, GuiDescribeDesktop())) return;
  // Nothing runs the logo's loop at start-up, so its button could do nothing.
  GuiWindow ok;
  GuiBindControl(&logoWindow, &ok, IDC_LOGO_OK, "Push Button");
  GuiSetProperty(&ok, GUIP_VISIBLE, 0);
  GuiSetProperty(&ok, GUIP_ENABLED, 0);
  GuiSetProperty(&logoWindow, GUIP_VISIBLE, 1);
  logoShown = true;
}

void MainPanelLoaded() {
  CentreMainPanel();

  exitSaved = 0;
  // Must be cleared before ReadDataFile, during which ShowStartupLogo may set it.
  logoShown = false;
  panelMinimized = 0;
  defaultBackColor = -1;

  // Defaults go in before the read, so a start without a data file runs on them.
  SetDefaults();
  notesReady = 0;
  options.version = DATA_FILE_VERSION;

  ReadDataFile();

  SetUpMainPanel();
  ReadClock();
  ShowPanelTitle();

  if (logoShown) {
    GuiDestroyWindow(&logoWindow);
    logoShown = false;
  }
  if (options.startMinimized == 1) GuiMinimizeWindow(&mainPanel);

  // Started only after the notes and the title are in place, since the monitor works on another
  // thread.
  StartMonitorThread(&mainPanel);
  notesReady = 1;
}

int VelluxMain(int argc, char** argv) {
  GuiApp* app = GuiGetApp();
  GuiAppInit(app);
  GuiSetAppName("Vellux", "Velluno/2");
  GuiSetArgs(argc, argv);

  notes = NotesTable{};

  GuiRegisterRuntimeClasses(app->anchorBlock);
  WinRegisterClass(app->anchorBlock, kMainPanelClass, MainPanelProc, CS_SIZEREDRAW, 0);

  openDelay = OpenDelayFromArgs(argc, argv);

  InstallProgramSeams();
  GuiDefineWindow(&mainPanel, IDD_MAIN_PANEL, "Frame", MainPanelProc, 0);
  // If the load fails, the message loop is skipped but the runtime is still shut down.
  if (GuiLoadWindow(&mainPanel, GuiDescribeDesktop())) {
    AddWindowListEntry();
    app->mainWindow = mainPanel.window;
    GuiProcessWindow(&mainPanel);
  }

  GuiAppTerm();
  return app->exitCode;
}
