// A Help push button in a dialog: this system shows no help, so pressing it
// must leave the dialog running as it was (its WM_HELP reaches the dialog and
// the default dialog procedure lets it pass without ending the dialog).
#include "os2/display/display.h"
#include "os2/dlg/dlg_fixture.h"

namespace {
using namespace dlgtest;

constexpr USHORT kHelpId = 99;
constexpr const char* kButton = "#3";  // WC_BUTTON as a template names it
constexpr ULONG WM_PRESS = WM_USER + 1;
constexpr ULONG WM_AFTERHELP = WM_USER + 2;

class HelpButton : public DlgTest {};

TEST_F(HelpButton, PressedTheDialogStaysAndNothingElseHappens) {
  const HWND owner = Top("owner", 10, 10, 400, 300);
  WinSetActiveWindow(HWND_DESKTOP, owner);
  DialogItem root = Dialog("dialog", FS_SCREENALIGN | FS_DLGBORDER, 20, 20, 160, 80);
  root.children.push_back(Item(kButton, "~OK", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, DID_OK, 10, 10));
  root.children.push_back(Item(kButton, "~Help", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_HELP, kHelpId, 60, 10));
  const HWND dlg = Create(root, owner);
  ASSERT_NE(dlg, NULLHANDLE);

  int helps = 0;
  bool stillRunning = false;
  OnDialogMessage() = [&](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM, bool& handled) -> MRESULT {
    if (msg == WM_PRESS) {
      handled = true;
      SWP swp;
      WinQueryWindowPos(WinWindowFromID(hwnd, kHelpId), &swp);
      POINTL p{swp.x + swp.cx / 2, swp.y + swp.cy / 2};
      WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
      platform.headless()->Click(p.x, p.y);
    } else if (msg == WM_HELP) {
      ++helps;
      EXPECT_EQ(SHORT1FROMMP(mp1), kHelpId);
      EXPECT_EQ(WinQueryHelpInstance(hwnd), NULLHANDLE);
      WinPostMsg(hwnd, WM_AFTERHELP, nullptr, nullptr);  // the default procedure has had it by then
    } else if (msg == WM_AFTERHELP) {
      handled = true;
      stillRunning = WinIsWindowVisible(hwnd) && !(WinQueryWindowUShort(hwnd, QWS_FLAGS) & FF_DLGDISMISSED) &&
                     !WinIsWindowEnabled(owner);
      WinDismissDlg(hwnd, 42);
    }
    return nullptr;
  };
  WinPostMsg(dlg, WM_PRESS, nullptr, nullptr);
  Log().Clear();
  EXPECT_EQ(WinProcessDlg(dlg), 42u);  // ended by the test, not by the press
  EXPECT_EQ(helps, 1);
  EXPECT_TRUE(stillRunning);
  EXPECT_TRUE(Log().Only({WM_COMMAND}).empty());  // no command came of it
  WinDestroyWindow(dlg);
  WinDestroyWindow(owner);
}

}  // namespace
