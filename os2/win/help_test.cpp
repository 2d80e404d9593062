// The help manager answers as a system without help does: no instance is ever
// made, so the programs' help steps (taken only when one exists) never run.
#include "os2/win/win_fixture.h"

namespace {

using wintest::WinTest;

class HelpTest : public WinTest {};

TEST_F(HelpTest, NoInstanceIsCreatedAndTheReasonIsGiven) {
  HELPINIT init{};
  init.cb = sizeof init;
  init.pszHelpLibraryName = const_cast<PSZ>("Vellux.hlp");
  init.pszHelpWindowTitle = const_cast<PSZ>("Velluno/2 Help");
  EXPECT_EQ(WinCreateHelpInstance(hab, &init), NULLHANDLE);
  EXPECT_EQ(init.ulReturnCode, HMERR_LOAD_DLL);
  EXPECT_EQ(WinCreateHelpInstance(hab, nullptr), NULLHANDLE);
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_PARAMETER);
}

TEST_F(HelpTest, EveryWindowIsWithoutHelp) {
  const HWND frame = Top("app", 10, 10, 200, 100);
  const HWND child = Child(frame, 1, 0, 0, 10, 10);
  EXPECT_EQ(WinQueryHelpInstance(frame), NULLHANDLE);
  EXPECT_EQ(WinQueryHelpInstance(child), NULLHANDLE);

  // Leaving a window without help is allowed; nothing else names an instance.
  EXPECT_TRUE(WinAssociateHelpInstance(NULLHANDLE, frame));
  struct Case {
    const char* what;
    HWND instance, app;
  } refused[] = {
      {"a window as the instance", child, frame},
      {"no application window", NULLHANDLE, NULLHANDLE},
      {"a destroyed application window", NULLHANDLE, child},
  };
  WinDestroyWindow(child);
  for (const auto& c : refused) {
    EXPECT_FALSE(WinAssociateHelpInstance(c.instance, c.app)) << c.what;
    EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_HWND) << c.what;
  }
  EXPECT_FALSE(WinDestroyHelpInstance(frame));
  EXPECT_TRUE(WinIsWindow(hab, frame));  // not taken for an instance and destroyed
  EXPECT_EQ(WinQueryHelpInstance(frame), NULLHANDLE);
  WinDestroyWindow(frame);
}

TEST(HelpMessages, TraceByName) {
  EXPECT_STREQ(os2::MessageName(HM_DISPLAY_HELP), "HM_DISPLAY_HELP");
  EXPECT_STREQ(os2::MessageName(HM_SET_HELP_LIBRARY_NAME), "HM_SET_HELP_LIBRARY_NAME");
  EXPECT_STREQ(os2::MessageName(HM_LOAD_HELP_TABLE), "HM_LOAD_HELP_TABLE");
}

}  // namespace
