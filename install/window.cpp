// The installer's window procedure (client class "Frame1") and its opening step.
#include "gui/app.h"
#include "gui/fontcolor.h"
#include "gui/messages.h"
#include "gui/properties.h"
#include "install/installer.h"
#include "os2/os2.h"
#include "resources/install_ids.h"

// Runs the installer's window from creation to close. WM_CREATE records the client and frame
// handles in installWindow, WM_GUIWINDOWLOADED places the frame and fills its controls through
// that shared object, and WM_COMMAND then starts the installation or quits. Messages not answered
// here go on to GuiDefAppWindowProc.
GuiWindow installWindow;

namespace {

void SetField(ULONG id, const GuiString* text) {
  GuiWindow field;
  GuiBindControl(&installWindow, &field, id, "Entry Field");
  GuiSetTextProperty(&field, GUIP_TEXT, text);
}

// Centred on the screen, the proposed paths in the fields, the desktop object
// asked for.
void Loaded() {
  SWP swp;
  WinQueryWindowPos(installWindow.window, &swp);
  // Half of what the frame leaves free goes to either side: a screen 640 wide and a frame 400 wide
  // give x = 120. With SWP_MOVE alone the size and the z-order stay as they are, so the zeros
  // passed for the size are not applied.
  const LONG x = (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - swp.cx) / 2;
  const LONG y = (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - swp.cy) / 2;
  WinSetWindowPos(installWindow.window, NULLHANDLE, x, y, 0, 0, SWP_MOVE);
  SetField(IDC_INST_SOURCE, &defaultSource);
  SetField(IDC_INST_TARGET, &defaultTarget);
  GuiWindow check;
  GuiBindControl(&installWindow, &check, IDC_INST_CREATE_ICON, "Checkbox");
  GuiSetProperty(&check, GUIP_CHECKED, 1);
}

}  // namespace

MRESULT InstallWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      // Known from here on, before the loader hands the frame back.
      installWindow.client = hwnd;
      installWindow.window = WinQueryWindow(hwnd, QW_PARENT);
      return nullptr;
    case WM_COMMAND:
      switch (SHORT1FROMMP(mp1)) {
        case IDC_INST_INSTALL:
          Install();
          return nullptr;
        case IDC_INST_CANCEL:
          GuiQuit(0);
          return nullptr;
      }
      return nullptr;
    case WM_PAINT: {
      RECTL r;
      HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
      GuiPaintBackground(hwnd, hps);
      WinEndPaint(hps);
      return nullptr;
    }
    case WM_CLOSE:
      GuiDismissWindow(&installWindow, 0);
      return nullptr;
    case WM_PRESPARAMCHANGED:
      WinInvalidateRect(hwnd, nullptr, TRUE);
      return nullptr;
    case WM_ERASEBACKGROUND:
      return nullptr;
    case WM_WINDOWPOSCHANGED:
      // Only a change of size is broadcast, not a plain move. The break hands the message to the
      // default procedure in both cases.
      if (mp1 && (static_cast<const SWP*>(PVOIDFROMMP(mp1))->fl & SWP_SIZE))
        GuiBroadcast(hwnd, WM_GUIPARENTRESIZED, nullptr, nullptr);
      break;
    case WM_CHAR:
      return MRFROMLONG(GuiDialogKeys(hwnd, msg, mp1, mp2));
    case WM_GUIWINDOWLOADED:
      Loaded();
      return nullptr;
  }
  return GuiDefAppWindowProc(&installWindow, hwnd, msg, mp1, mp2);
}
