/*
 * Loads the real logo dialog on a test platform and checks its text, position and closing. The
 * fixture starts the GUI runtime for each test and ends it afterwards, while the global logo
 * window is reset in between. The test loads the window first, then queues commands and runs the
 * message loop over them.
 */
#include "dialogs/logo.h"

#include "gui/app.h"
#include "gui/properties.h"
#include "os2/os2.h"
#include "os2/win/platform.h"
#include "resources/vellux_ids.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LogoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = GuiGetApp();
    GuiAppInit(app);
    GuiSetAppName("Vellux", "Velluno/2");
    GuiRegisterRuntimeClasses(app->anchorBlock);
    // The object is global, so a handle left by an earlier test would otherwise carry over.
    logoWindow = GuiWindow{};
  }
  void TearDown() override {
    // The window has to go before GuiAppTerm ends the runtime it belongs to.
    if (logoWindow.window) GuiDestroyWindow(&logoWindow);
    GuiAppTerm();
  }
  std::string VersionLine() {
    GuiWindow line;
    GuiBindControl(&logoWindow, &line, IDC_LOGO_VERSION, "Static Text");
    GuiString s;
    GuiGetTextProperty(&s, &line, GUIP_TEXT);
    std::string text = GuiStringText(&s) ? GuiStringText(&s) : "";
    GuiStringDestroy(&s);
    return text;
  }

  os2::Platform platform;
  GuiApp* app = nullptr;
};

TEST_F(LogoTest, OpensCentredWithTheVersionAndOkDismissesIt) {
  GuiDefineWindow(&logoWindow, IDD_LOGO, "Dialog", LogoWindowProc, 0);
  ASSERT_EQ(GuiLoadWindow(&logoWindow, GuiDescribeDesktop()), 1);
  EXPECT_EQ(VersionLine(), "Velluno/2 version 2.2");
  SWP swp;
  WinQueryWindowPos(logoWindow.window, &swp);
  EXPECT_EQ(swp.x, (1024 - swp.cx) / 2);
  EXPECT_EQ(swp.y, (768 - swp.cy) / 2);

  // Run modally, "~OK" ends it; other commands do not.
  WinPostMsg(logoWindow.window, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
  WinPostMsg(logoWindow.window, WM_COMMAND, MPFROMSHORT(IDC_LOGO_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
  // Both commands are already queued, the cancel first, so a DID_OK result shows that the cancel
  // was passed over.
  EXPECT_EQ(GuiProcessWindow(&logoWindow), DID_OK);
}

}  // namespace
