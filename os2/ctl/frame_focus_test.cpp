// The frame's focus-save word: where the focus was when the frame lost the
// activation is where it goes back when the frame is activated again, by a
// call or by a click; a program may set or clear it.
#include "os2/ctl/frame_fixture.h"

namespace {
using namespace frametest;

class FocusSave : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    a = Frame(FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER, 50, 50, 300, 200);
    aClient = client;
    field = WinCreateWindow(aClient, kLogClass, "", WS_VISIBLE, 10, 10, 80, 20, aClient, HWND_TOP, 1, nullptr, nullptr);
    b = Frame(FCF_TITLEBAR | FCF_DLGBORDER, 500, 50, 200, 100);
    Pump();
  }
  HWND Saved(HWND f) { return WinQueryWindowULong(f, QWL_HWNDFOCUSSAVE); }
  HWND a = 0, aClient = 0, field = 0, b = 0;
};

TEST_F(FocusSave, FocusComesBackWhereItWas) {
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, field));
  WinSetActiveWindow(HWND_DESKTOP, b);
  EXPECT_EQ(Saved(a), field);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), b);
  WinSetActiveWindow(HWND_DESKTOP, a);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), field);
  // A click on the title bar activates the frame the same way.
  WinSetActiveWindow(HWND_DESKTOP, b);
  RECTL t = Rect(Part(a, FID_TITLEBAR));
  screen->Click(50 + t.xLeft + 5, 50 + t.yBottom + 5);
  Pump();
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), field);
}

TEST_F(FocusSave, ProgramChoosesOrClearsIt) {
  WinSetActiveWindow(HWND_DESKTOP, b);
  // A dialog's loader stores its first item; activation then gives it the focus.
  ASSERT_TRUE(WinSetWindowULong(a, QWL_HWNDFOCUSSAVE, aClient));
  WinSetActiveWindow(HWND_DESKTOP, a);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), aClient);
  // Emptied before activation (as the modal loop does), activation leaves the focus on the frame.
  WinSetActiveWindow(HWND_DESKTOP, b);
  WinSetWindowULong(a, QWL_HWNDFOCUSSAVE, 0);
  WinSetActiveWindow(HWND_DESKTOP, a);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a);
  // A saved window that is gone is not used.
  WinSetFocus(HWND_DESKTOP, field);
  WinSetActiveWindow(HWND_DESKTOP, b);
  WinDestroyWindow(field);
  WinSetActiveWindow(HWND_DESKTOP, a);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a);
}

}  // namespace
