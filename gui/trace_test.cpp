/*
 * Pins the exact text of trace lines and what reaches stderr. The first test runs a table of
 * messages through GuiTraceLine, covering named, numbered, property and silent ones. The second
 * calls GuiTrace and compares everything it wrote, so a stray blank line would fail it.
 */
#include "gui/trace.h"

#include "gui/messages.h"

#include <gtest/gtest.h>

namespace {

TEST(Trace, LineTexts) {
  struct Case {
    ULONG msg;
    // Matters only for the property messages, whose number sits in the high half: MPFROM2SHORT(7,
    // 11) must print 11, not 7. The values given with WM_COMMAND and WM_CONTROL must leave no mark
    // in the line.
    MPARAM mp1;
    const char* line;  // "" = nothing written
  } cases[] = {
      {0x0000, nullptr, "Main: WM_NULL"},
      {0x0001, nullptr, "Main: WM_CREATE"},
      {0x0002, nullptr, "Main: WM_DESTROY"},
      {0x0007, nullptr, "Main: WM_SIZE"},
      {0x000D, nullptr, "Main: WM_ACTIVATE"},
      {0x0020, MPFROMSHORT(2001), "Main: WM_COMMAND"},
      {0x0023, nullptr, "Main: WM_PAINT"},
      {0x002A, nullptr, "Main: WM_QUIT"},
      {0x0030, MPFROM2SHORT(3005, 1), "Main: WM_CONTROL"},
      {0x0039, nullptr, "Main: WM_CONTROLHEAP"},
      {0x003B, nullptr, "Main: WM_INITDLG"},
      {0x0054, nullptr, "Main: WM_SYSTEMSHUTDOWN"},
      {0x0059, nullptr, "Main: WM_QUERYFRAMECTLCOUNT"},
      {0x0071, nullptr, "Main: WM_BUTTON1DOWN"},
      {WM_GUIDATAINDEX, nullptr, "Main: WM_GUIDATAINDEX"},
      {WM_GUIGETWINDOW, nullptr, "Main: WM_GUIGETWINDOW"},
      {WM_GUIWINDOWLOADED, nullptr, "Main: WM_GUIWINDOWLOADED"},
      {WM_GUIPARENTRESIZED, nullptr, "Main: WM_GUIPARENTRESIZED"},
      {WM_GUITHREADENDED, nullptr, "Main: WM_GUITHREADENDED"},
      {WM_GUIGETPROPERTY, MPFROM2SHORT(0, 10), "Main: WM_GUIGETPROPERTY(10)"},
      {WM_GUISETPROPERTY, MPFROM2SHORT(7, 11), "Main: WM_GUISETPROPERTY(11)"},
      {WM_GUISETPROPERTY, MPFROM2SHORT(0, 14), "Main: WM_GUISETPROPERTY(14)"},
      {WM_GUIGETPROPERTY, MPFROM2SHORT(0, 14), ""},  // pointer reads come with every mouse move
      {0x000C, nullptr, ""},                         // WM_HITTEST
      {0x0038, nullptr, ""},                         // WM_CONTROLPOINTER
      {0x0070, nullptr, ""},                         // WM_MOUSEMOVE
      {WM_GUIQUERYQUIT, nullptr, "Main: 00001008"},
      {WM_GUIQUERYHELP, nullptr, "Main: 00001009"},
      {0x0072, nullptr, "Main: 00000072"},  // WM_BUTTON1UP has no line of its own
      {0x007A, nullptr, "Main: 0000007A"},
      {0x0003, nullptr, "Main: 00000003"},
      {0xDEADBEEF, nullptr, "Main: DEADBEEF"},
  };
  // A failing case names its message in hex, to match the table.
  for (const Case& c : cases) EXPECT_EQ(GuiTraceLine("Main", c.msg, c.mp1), c.line) << std::hex << c.msg;
}

TEST(Trace, WritesOneLineToStderr) {
  // Capturing has to start before the first call, or its line would go to the real stderr.
  testing::internal::CaptureStderr();
  GuiTrace("Note 3", 0x0029, nullptr);
  // A mouse move must add nothing, not even a line end.
  GuiTrace("Note 3", 0x0070, nullptr);
  // A null window name counts as empty, so the line starts with the colon.
  GuiTrace(nullptr, 0x0001, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Note 3: WM_CLOSE\n: WM_CREATE\n");
}

}  // namespace
