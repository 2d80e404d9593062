/*
 * Opens the About dialog over the main panel and checks its looks, its focus and its round trip
 * through the logo window. Each test gives RunModal steps for the successive dialogs and checks
 * copied values once the last has closed.
 */
#include "dialogs/about_dialog.h"

#include "dialogs/dialogs_fixture_test.h"
#include "dialogs/logo.h"

namespace dialogtest {
namespace {

using AboutDialog = DialogTest;

TEST_F(AboutDialog, ShowsTheVersionCentredWithTheFocusOnThePicture) {
  // Filled inside the step, because the dialog's controls no longer exist when RunModal returns.
  std::string version;
  HWND focus = NULLHANDLE, picture = NULLHANDLE;
  SWP swp{};
  RunModal({[&](HWND) {
             version = dialogs::ControlText(&aboutDialog, IDC_ABOUT_VERSION, "Static Text");
             focus = WinQueryFocus(HWND_DESKTOP);
             picture = WinWindowFromID(aboutDialog.client, IDC_ABOUT_PICTURE);
             WinQueryWindowPos(aboutDialog.window, &swp);
             // A click on the picture closes the dialog like a Close button.
             WinPostMsg(aboutDialog.window, WM_CONTROL, MPFROM2SHORT(IDC_ABOUT_PICTURE, 1), nullptr);
           }},
           [] { RunAboutDialog(&PanelObject()); });
  EXPECT_EQ(version, "Version 2.2");
  EXPECT_NE(picture, NULLHANDLE);
  EXPECT_EQ(focus, picture);
  // Centred on a desktop of 1024 by 768: half of the space left over lies on each side.
  EXPECT_EQ(swp.x, (1024 - swp.cx) / 2);
  EXPECT_EQ(swp.y, (768 - swp.cy) / 2);
  EXPECT_FALSE(WinIsWindow(hab, aboutDialog.window));
}

TEST_F(AboutDialog, ViewLogoHidesTheDialogWhileTheLogoStands) {
  // Both start at the opposite of what is expected, so a step that never ran fails the test.
  bool aboutShownUnderLogo = true, aboutShownAfter = false;
  std::string logoLine;
  HWND logoOwner = NULLHANDLE, about = NULLHANDLE, activeAfter = NULLHANDLE;
  RunModal({[&](HWND) {
             about = aboutDialog.window;
             Command(aboutDialog, IDC_ABOUT_VIEW_LOGO);
           },
           [&](HWND) {
             aboutShownUnderLogo = Shown(aboutDialog.window);
             logoLine = dialogs::ControlText(&logoWindow, IDC_LOGO_VERSION, "Static Text");
             logoOwner = WinQueryWindow(logoWindow.window, QW_OWNER);
             Command(logoWindow, IDC_LOGO_OK);
           },
           [&](HWND) {
             aboutShownAfter = Shown(aboutDialog.window);
             activeAfter = WinQueryActiveWindow(HWND_DESKTOP);
             Command(aboutDialog, DID_CANCEL);
           }},
           [] { RunAboutDialog(&PanelObject()); });
  EXPECT_FALSE(aboutShownUnderLogo);
  EXPECT_EQ(logoLine, "Velluno/2 version 2.2");
  EXPECT_EQ(logoOwner, about);
  EXPECT_TRUE(aboutShownAfter);
  // Being visible again is not enough; the dialog also has to hold the activation.
  EXPECT_EQ(activeAfter, about);
  EXPECT_FALSE(WinIsWindow(hab, about));
}

}  // namespace
}  // namespace dialogtest
