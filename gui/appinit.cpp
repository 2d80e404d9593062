// Start and end of PM use for the main thread, the runtime's message filter that every
// modal loop passes its messages through, and the help entry points.
#include "gui/app.h"
#include "gui/errors.h"
#include "gui/messages.h"
#include "gui/window.h"
#include "os2/os2.h"

#include <cstring>

namespace {

// The help table every program keeps under this id in its help-table module.
constexpr USHORT kHelpTableId = 4000;

// The main thread's id, recorded by GuiAppInit; 0 while PM was not started.
TID mainThread = 0;

// Set while the main window answers WM_GUIQUERYQUIT. The answer may show a message box,
// whose modal loop passes its messages through this filter again; a second WM_QUIT
// arriving there must not ask the question again from inside its own box. The query in
// progress decides for both, so the second one is swallowed. Only the main thread's
// queue has this filter, so no lock is needed.
bool inQuitQuery = false;

TID CurrentThread() {
  PTIB tib = nullptr;
  DosGetInfoBlocks(&tib, nullptr);
  return tib ? tib->tib_ptib2->tib2_ultid : 0;
}

void TellHelpLibrary(GuiApp* app) {
  if (std::strcmp(app->wantedHelpLibrary, app->loadedHelpLibrary) == 0) return;
  if (app->helpInstance) {
    WinSendMsg(app->helpInstance, HM_SET_HELP_LIBRARY_NAME, MPFROMP(app->wantedHelpLibrary), nullptr);
    WinSendMsg(app->helpInstance, HM_LOAD_HELP_TABLE, MPFROM2SHORT(kHelpTableId, 0xFFFF),
               MPFROMLONG(app->helpTableModule));
  }
  std::memcpy(app->loadedHelpLibrary, app->wantedHelpLibrary, sizeof app->loadedHelpLibrary);
}

// TRUE swallows the message.
BOOL MessageFilter(HAB, PQMSG qmsg, ULONG) {
  GuiApp* app = GuiGetApp();
  if (qmsg->msg == WM_HELP) {
    TellHelpLibrary(app);
    return FALSE;
  }
  if (qmsg->msg != WM_QUIT || qmsg->mp1 != nullptr) return FALSE;
  if (inQuitQuery) return TRUE;
  inQuitQuery = true;
  // No main window recorded yet: the query goes nowhere and its answer is 0.
  MRESULT answer = WinSendMsg(app->mainWindow, WM_GUIQUERYQUIT, nullptr, nullptr);
  inQuitQuery = false;
  if (answer) return FALSE;
  WinCancelShutdown(app->queue, FALSE);
  return TRUE;
}

}  // namespace

void GuiAppInit(GuiApp* app) {
  app->anchorBlock = WinInitialize(0);
  app->queue = WinCreateMsgQueue(app->anchorBlock, 0);
  GuiInitWindowObjects();
  GuiResetEventDepth();
  app->startFocus = WinQueryFocus(HWND_DESKTOP);
  inQuitQuery = false;
  mainThread = CurrentThread();
  WinSetHook(app->anchorBlock, app->queue, HK_MSGFILTER, reinterpret_cast<PFN>(&MessageFilter), 0);
}

void GuiQuit(SHORT exitCode) {
  GuiApp* app = GuiGetApp();
  app->exitCode = exitCode;
  WinPostQueueMsg(app->queue, WM_QUIT, nullptr, nullptr);
}

void GuiAppTerm() {
  GuiApp* app = GuiGetApp();
  if (app->startFocus && WinIsWindow(app->anchorBlock, app->startFocus)) WinSetFocus(HWND_DESKTOP, app->startFocus);
  WinReleaseHook(app->anchorBlock, app->queue, HK_MSGFILTER, reinterpret_cast<PFN>(&MessageFilter), 0);
  WinDestroyMsgQueue(app->queue);
  WinTerminate(app->anchorBlock);
  app->queue = 0;
  app->anchorBlock = 0;
  mainThread = 0;
}

bool GuiIsMainThread() { return mainThread == 0 || CurrentThread() == mainThread; }

LONG GuiShowHelp(USHORT panelId) {
  HWND help = GuiGetApp()->helpInstance;
  if (!help) return 0;
  return static_cast<LONG>(
      LONGFROMMP(WinSendMsg(help, HM_DISPLAY_HELP, MPFROM2SHORT(panelId, 0), MPFROMLONG(HM_RESOURCEID))));
}

LONG GuiHelpIndex() {
  HWND help = GuiGetApp()->helpInstance;
  return help ? static_cast<LONG>(LONGFROMMP(WinSendMsg(help, HM_HELP_INDEX, nullptr, nullptr))) : 0;
}

LONG GuiHelpContents() {
  HWND help = GuiGetApp()->helpInstance;
  return help ? static_cast<LONG>(LONGFROMMP(WinSendMsg(help, HM_HELP_CONTENTS, nullptr, nullptr))) : 0;
}
