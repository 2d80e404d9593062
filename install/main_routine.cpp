// The installer's main routine: PM, the classes, the proposed paths, the window and
// its Window List entry, the loop.
#include <cstdio>

#include "gui/app.h"
#include "gui/picbutton.h"
#include "gui/properties.h"
#include "install/installer.h"
#include "os2/os2.h"
#include "os2/shell/shell.h"
#include "resources/install_ids.h"

GuiString defaultSource;
GuiString defaultTarget;

LONG InstallOpen(LONG argc, char** argv) {
  GuiApp* app = GuiGetApp();
  GuiAppInit(app);
  GuiSetAppName("install", "Installer");
  GuiSetArgs(argc, argv);
  GuiRegisterRuntimeClasses(app->anchorBlock);
  WinRegisterClass(app->anchorBlock, "Frame1", InstallWindowProc, CS_SIZEREDRAW, 0);

  GuiString program;
  GuiArg(&program, 0);
  GuiStringDestroy(&defaultSource);
  GuiStringDestroy(&defaultTarget);
  InstallDefaultPaths(&program, &defaultSource, &defaultTarget);
  GuiStringDestroy(&program);

  GuiDefineWindow(&installWindow, IDD_INSTALL, "Frame", InstallWindowProc, 0);
  if (!GuiLoadWindow(&installWindow, GuiDescribeDesktop())) return 0;
  // The Window List entry the notes program makes for its main panel, titled
  // "Installer". The frame is also the main window, which the quit query asks,
  // so that Cancel and a successful install end the program.
  SWCNTRL entry{};
  entry.hwnd = installWindow.window;
  entry.idProcess = app->processId;
  entry.uchVisibility = SWL_VISIBLE;
  entry.fbJump = SWL_JUMPABLE;
  std::snprintf(entry.szSwtitle, sizeof entry.szSwtitle, "%s", "Installer");
  WinAddSwitchEntry(&entry);
  app->mainWindow = installWindow.window;
  return 1;
}

SHORT InstallRun() { return GuiProcessWindow(&installWindow); }

int InstallMain(int argc, char** argv) {
  if (InstallOpen(argc, argv)) InstallRun();
  GuiAppTerm();
  return GuiGetApp()->exitCode;
}
