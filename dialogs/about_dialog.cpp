#include "dialogs/about_dialog.h"

#include "dialogs/dialog_controls.h"
#include "dialogs/logo.h"
#include "gui/errors.h"
#include "gui/messages.h"
#include "gui/properties.h"
#include "os2/os2.h"
#include "resources/vellux_ids.h"
#include "store/records.h"

#include <string>

GuiWindow aboutDialog;

namespace {

void Opening() {
  dialogs::CentreOnScreen(&aboutDialog);
  dialogs::SetControlText(&aboutDialog, IDC_ABOUT_VERSION, "Static Text", std::string("Version ") + kVersionText);
  GuiWindow picture;
  GuiBindControl(&aboutDialog, &picture, IDC_ABOUT_PICTURE, "Picture Button");
  GuiSetFocus(&picture);
}

// The About dialog steps aside while the logo stands, and comes back after it.
void ViewLogo() {
  GuiSetProperty(&aboutDialog, GUIP_VISIBLE, 0);
  RunLogoWindow(&aboutDialog);
  GuiSetProperty(&aboutDialog, GUIP_VISIBLE, 1);
  // The logo handed the activation back while the dialog was hidden, so it went
  // elsewhere; take it back, or Esc and Enter would miss the dialog.
  WinSetActiveWindow(HWND_DESKTOP, aboutDialog.window);
}

}  // namespace

MRESULT AboutDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (aboutDialog.window) {
    switch (msg) {
      case WM_GUIWINDOWLOADED:
        Opening();
        return nullptr;
      case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == IDC_ABOUT_VIEW_LOGO) {
          ViewLogo();
          return nullptr;
        }
        break;
      case WM_CONTROL:
        if (SHORT1FROMMP(mp1) == IDC_ABOUT_PICTURE && SHORT2FROMMP(mp1) == 1) {
          if (GuiEnterEvent(mp1)) {
            GuiDismissWindow(&aboutDialog, DID_OK);
            GuiLeaveEvent();
          }
          return nullptr;
        }
        break;
      case WM_WINDOWPOSCHANGED:
        if (mp1 && (static_cast<const SWP*>(PVOIDFROMMP(mp1))->fl & SWP_SIZE))
          GuiBroadcast(hwnd, WM_GUIPARENTRESIZED, nullptr, nullptr);
        break;
    }
  }
  return GuiDefAppWindowProc(&aboutDialog, hwnd, msg, mp1, mp2);
}

void RunAboutDialog(const GuiWindow* owner) {
  GuiDefineWindow(&aboutDialog, IDD_ABOUT, "Dialog", AboutDialogProc, 0);
  GuiRunModal(&aboutDialog, owner);
}
