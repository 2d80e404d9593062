// Running loaded windows modally: the focus they start with, running one twice,
// the load-run-destroy of GuiRunModal, and a template that does not exist.
#include "gui/window_fixture_test.h"

namespace {
using namespace wintests;

TEST_F(WindowTest, ProcessingGivesTheFocusToTheFirstTabItem) {
  LoadDialog();
  GuiWindow& d = DialogObject();
  // Posted, not sent: the message waits in the queue until GuiProcessWindow runs its loop, so the
  // focus is recorded after the window has been shown and activated.
  WinPostMsg(d.window, WM_TEST_DISMISS, MPFROMSHORT(4), nullptr);
  EXPECT_EQ(GuiProcessWindow(&d), 4);
  EXPECT_EQ(Saw().focusWhenDismissed, Item(d, IDC_WT_NAME));
  EXPECT_TRUE(WinIsWindow(hab, d.window));  // dismissed, not destroyed
}

TEST_F(WindowTest, ProcessingGivesTheFocusToTheSavedItem) {
  LoadFrame();
  GuiWindow& f = FrameObject();
  // Stands in for a focus saved earlier; GuiProcessWindow must prefer it to the item that
  // activation would choose.
  WinSetWindowULong(f.window, QWL_HWNDFOCUSSAVE, Item(f, IDC_WT_OK));
  WinPostMsg(f.client, WM_TEST_DISMISS, MPFROMSHORT(9), nullptr);
  EXPECT_EQ(GuiProcessWindow(&f), 9);
  EXPECT_EQ(Saw().focusWhenDismissed, Item(f, IDC_WT_OK));
}

TEST_F(WindowTest, ALoadedWindowRunsTwice) {
  LoadDialog();
  GuiWindow& d = DialogObject();
  // The second round works only if the dismissed flag of the first is cleared, and -6 checks that
  // the sign survives the 16-bit result.
  for (SHORT result : {5, -6}) {
    WinPostMsg(d.window, WM_TEST_DISMISS, MPFROMSHORT(static_cast<USHORT>(result)), nullptr);
    EXPECT_EQ(GuiProcessWindow(&d), result);
    EXPECT_FALSE(WinIsWindowVisible(d.window));
  }
  // The user ends it with its own button.
  WinPostMsg(Item(d, IDC_WT_CANCEL), BM_CLICK, MPFROMSHORT(TRUE), nullptr);
  EXPECT_EQ(GuiProcessWindow(&d), 2);
  EXPECT_EQ(Saw().commands, std::vector<USHORT>{IDC_WT_CANCEL});
}

TEST_F(WindowTest, RunModalLoadsRunsAndDestroys) {
  GuiWindow& d = DialogObject();
  for (int round = 0; round < 2; ++round) {
    BeforeRoutine() = [](HWND hwnd, ULONG msg, MPARAM, MPARAM, MRESULT*) {
      // Posted while the window is still loading, the click is handled only once the modal loop
      // runs. Returning false leaves the message to the normal processing.
      if (msg == WM_GUIWINDOWLOADED) WinPostMsg(WinWindowFromID(hwnd, IDC_WT_DONE), BM_CLICK, MPFROMSHORT(TRUE), nullptr);
      return false;
    };
    EXPECT_EQ(GuiRunModal(&d, GuiDescribeDesktop()), 1);
    EXPECT_EQ(d.window, NULLHANDLE);  // declared again
    EXPECT_EQ(d.client, NULLHANDLE);
  }
  EXPECT_EQ(Saw().loaded, 2);
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(WindowTest, RunModalOfAMissingTemplate) {
  GuiWindow w;
  GuiDefineWindow(&w, IDD_WT_MISSING, "Dialog", DialogProc, NULLHANDLE);
  // Set explicitly because GuiRunModal destroys any window whose handle is still in the record
  // after a failed load.
  w.window = NULLHANDLE;
  EXPECT_EQ(GuiRunModal(&w, GuiDescribeDesktop()), -1);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_NE(boxes.boxes()[0].text.find("Cause: Window load failed."), std::string::npos);
  EXPECT_EQ(w.window, NULLHANDLE);
}

TEST_F(WindowTest, DismissingFromAnotherThread) {
  LoadDialog();
  GuiWindow& d = DialogObject();
  QueueThread other([&] {
    // GuiProcessWindow clears the dismissed flag before it shows the window. Waiting until the
    // window is visible keeps this dismissal from being wiped out by that reset, which would leave
    // the loop running.
    WaitUntil([&] { return WinIsWindowVisible(d.window) != FALSE; });
    GuiDismissWindow(&d, 12);
  });
  EXPECT_EQ(GuiProcessWindow(&d), 12);
}

}  // namespace
