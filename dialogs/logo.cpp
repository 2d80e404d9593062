/*
 * Shows the logo dialog through one global window object shared by the procedure and the opening
 * step. Once the window is loaded it is centred and its version line filled in; the OK command
 * later dismisses it with DID_OK. Messages not handled here go to the default procedure.
 */
#include "dialogs/logo.h"

#include "gui/messages.h"
#include "gui/properties.h"
#include "os2/os2.h"
#include "resources/vellux_ids.h"
#include "store/records.h"

#include <string>

GuiWindow logoWindow;

namespace {

void Opening() {
  const SHORT cx = static_cast<SHORT>(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN));
  const SHORT cy = static_cast<SHORT>(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN));
  const SHORT width = GuiGetProperty(&logoWindow, GUIP_WIDTH);
  const SHORT height = GuiGetProperty(&logoWindow, GUIP_HEIGHT);
  GuiSetProperty(&logoWindow, GUIP_X, static_cast<USHORT>((cx - width) / 2));
  GuiSetProperty(&logoWindow, GUIP_Y, static_cast<USHORT>((cy - height) / 2));

  GuiWindow version;
  GuiBindControl(&logoWindow, &version, IDC_LOGO_VERSION, "Static Text");
  const std::string text = std::string("Velluno/2 version ") + kVersionText;
  GuiString s;
  GuiStringConstructText(&s, text.c_str());
  GuiSetTextProperty(&version, GUIP_TEXT, &s);
  GuiStringDestroy(&s);
}

}  // namespace

MRESULT LogoWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Until the object has a window handle, messages go straight to the default procedure.
  if (logoWindow.window) {
    switch (msg) {
      case WM_GUIWINDOWLOADED:
        Opening();
        return nullptr;
      case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == IDC_LOGO_OK) GuiDismissWindow(&logoWindow, DID_OK);
        // Other commands end here too, so DID_CANCEL never reaches the default procedure and
        // leaves the window open.
        return nullptr;
      case WM_WINDOWPOSCHANGED:
        // A plain move is not broadcast; a size change is, and both still get default handling.
        if (mp1 && (static_cast<const SWP*>(PVOIDFROMMP(mp1))->fl & SWP_SIZE))
          GuiBroadcast(hwnd, WM_GUIPARENTRESIZED, nullptr, nullptr);
        break;
    }
  }
  return GuiDefAppWindowProc(&logoWindow, hwnd, msg, mp1, mp2);
}

void RunLogoWindow(const GuiWindow* owner) {
  GuiDefineWindow(&logoWindow, IDD_LOGO, "Dialog", LogoWindowProc, 0);
  GuiRunModal(&logoWindow, owner);
}
