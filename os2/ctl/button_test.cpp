// Push buttons: every way of pressing one (and of not pressing it), the
// command each style sends, dialog codes, mnemonics, and how it looks.
#include "os2/ctl/button.h"
#include "os2/win/paint.h"
#include "os2/win/win_fixture.h"

namespace {
using namespace wintest;

// Fixture for push buttons, which answer a press with a command to their owner instead of
// WM_CONTROL. Make puts each button at the same place in top, which is what lets kX and kY be
// constants, so a test destroys one button before it makes and clicks the next.
class Button : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    top = Top("top", 100, 100, 200, 100);
    WinSetActiveWindow(HWND_DESKTOP, top);
  }
  HWND Make(ULONG style, const char* text = "~Apply", USHORT id = 42) {
    HWND b = WinCreateWindow(top, WC_BUTTON, text, WS_VISIBLE | style, 10, 10, 60, 24, top, HWND_TOP, id, nullptr,
                             nullptr);
    // Creation messages are handled and dropped here, so the log a test starts with is empty.
    Pump();
    Log().Clear();
    return b;
  }
  // Screen point inside the button made by Make.
  static constexpr LONG kX = 100 + 10 + 30, kY = 100 + 10 + 12;
  HWND top = 0;
};

TEST_F(Button, EveryWayOfPressingIt) {
  enum Route { kClick, kReleasedOutside, kSpace, kEnter, kBmClick };
  struct Row {
    const char* what;
    ULONG style;
    bool disabled;
    Route route;
    ULONG msg;  // sent to the owner, or 0 for nothing
    USHORT byPointer;
  } rows[] = {
      {"click", 0, false, kClick, WM_COMMAND, TRUE},
      {"released outside", 0, false, kReleasedOutside, 0, 0},
      {"space bar", 0, false, kSpace, WM_COMMAND, FALSE},
      {"Enter", 0, false, kEnter, WM_COMMAND, FALSE},
      {"BM_CLICK", 0, false, kBmClick, WM_COMMAND, FALSE},
      {"help button", BS_HELP, false, kClick, WM_HELP, TRUE},
      {"system command button", BS_SYSCOMMAND, false, kSpace, WM_SYSCOMMAND, FALSE},
      {"disabled: click", 0, true, kClick, 0, 0},
      {"disabled: space", 0, true, kSpace, 0, 0},
      {"disabled: BM_CLICK", 0, true, kBmClick, 0, 0},
  };
  os2::HeadlessScreen* screen = platform.headless();
  for (const Row& r : rows) {
    HWND b = Make(r.style);
    // The focus comes first and disabling second, so that the disabled rows go through the same
    // steps as the enabled ones up to that point.
    WinSetFocus(HWND_DESKTOP, b);
    if (r.disabled) WinEnableWindow(b, FALSE);
    Pump();
    Log().Clear();
    switch (r.route) {
      case kClick:
        screen->Click(kX, kY);
        break;
      case kReleasedOutside:
        screen->MouseMove(kX, kY);
        screen->ButtonDown(1);
        Pump();
        EXPECT_TRUE(WinSendMsg(b, BM_QUERYHILITE, nullptr, nullptr)) << r.what;  // drawn down while held
        // The pointer goes to x = 240 on the screen; the button ends at 170 and top at 300, so it
        // is off the button but still over its owner.
        screen->MouseMove(kX + 100, kY);
        Pump();
        // The button rises as soon as the pointer leaves it, even though the mouse button is still
        // down.
        EXPECT_FALSE(WinSendMsg(b, BM_QUERYHILITE, nullptr, nullptr)) << r.what;
        screen->ButtonUp(1);
        break;
      case kSpace:
        screen->Key(VK_SPACE);
        break;
      case kEnter:
        screen->Key(VK_ENTER);
        break;
      case kBmClick:
        WinSendMsg(b, BM_CLICK, nullptr, nullptr);
        break;
    }
    // Needed even after BM_CLICK: the button posts its command, so the owner gets it only when the
    // queue is pumped.
    Pump();
    // All three kinds are collected, so a command of the wrong kind is noticed and not just
    // missed.
    auto sent = Log().Only({WM_COMMAND, WM_HELP, WM_SYSCOMMAND});
    if (!r.msg) {
      EXPECT_TRUE(sent.empty()) << r.what;
    } else {
      ASSERT_EQ(sent.size(), 1u) << r.what;
      EXPECT_EQ(sent[0].hwnd, top) << r.what;
      EXPECT_EQ(sent[0].msg, r.msg) << r.what;
      EXPECT_EQ(SHORT1FROMMP(sent[0].mp1), 42) << r.what;
      EXPECT_EQ(SHORT1FROMMP(sent[0].mp2), CMDSRC_PUSHBUTTON) << r.what;
      // The low word of mp2 names the source of the command, the high word tells whether the
      // pointer caused it: TRUE for the mouse click, FALSE for keys and BM_CLICK.
      EXPECT_EQ(SHORT2FROMMP(sent[0].mp2), r.byPointer) << r.what;
    }
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE) << r.what;
    WinDestroyWindow(b);
  }
}

TEST_F(Button, AClickTakesTheFocusUnlessTheStyleSaysNot) {
  // It spans x from 100 to 120, beside the button's 10 to 70, so the click at kX cannot hit it.
  HWND other = Child(top, 7, 100, 10, 20, 20, top);
  for (ULONG style : {0u, static_cast<unsigned>(BS_NOPOINTERFOCUS)}) {
    HWND b = Make(style);
    WinSetFocus(HWND_DESKTOP, other);
    platform.headless()->Click(kX, kY);
    Pump();
    // With style 0 the click moves the focus to the button; with BS_NOPOINTERFOCUS it stays where
    // it was put before the click.
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), style ? other : b);
    WinDestroyWindow(b);
  }
}

TEST_F(Button, DialogCodeAndTheDefaultButton) {
  HWND b = Make(0);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(b, WM_QUERYDLGCODE, nullptr, nullptr)), DLGC_BUTTON | DLGC_PUSHBUTTON);
  EXPECT_TRUE(WinSendMsg(b, BM_SETDEFAULT, MPFROMLONG(TRUE), nullptr));
  // BM_SETDEFAULT is kept as a bit of the window style, and the dialog code is worked out from
  // that style, so the two change together.
  EXPECT_TRUE(WinQueryWindowULong(b, QWL_STYLE) & BS_DEFAULT);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(b, WM_QUERYDLGCODE, nullptr, nullptr)),
            DLGC_BUTTON | DLGC_PUSHBUTTON | DLGC_DEFAULT);
  WinSendMsg(b, BM_SETDEFAULT, MPFROMLONG(FALSE), nullptr);
  EXPECT_FALSE(WinQueryWindowULong(b, QWL_STYLE) & BS_DEFAULT);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(b, BM_QUERYCHECK, nullptr, nullptr)), 0u);
}

TEST(ButtonMnemonic, Table) {
  struct Row {
    const char* text;
    // A letter of two bytes comes with its first byte in the low half: the bytes C3 84 match
    // 0x84C3, while 0x85C3 differs in the second byte and does not. A typed 0 matches nothing, nor
    // does a tilde with no letter after it.
    ULONG typed;
    bool match;
  } rows[] = {
      {"~Yes", 'y', true},      {"~Yes", 'Y', true},         {"Ye~s", 's', true},
      {"~Yes", 'n', false},     {"Yes", 'y', false},          {"Yes~", 'y', false},
      {"~Yes", 0, false},       {"~\xC3\x84rger", 0x84C3, true}, {"~\xC3\x84rger", 0x85C3, false},
      {"~1st", '1', true},
  };
  for (const Row& r : rows) EXPECT_EQ(os2::ctl::MatchesMnemonic(r.text, r.typed), r.match) << r.text << " " << r.typed;
}

TEST_F(Button, WindowsMnemonicAnswer) {
  HWND b = Make(0, "Hide a~ll");
  EXPECT_TRUE(WinSendMsg(b, WM_MATCHMNEMONIC, MPFROMSHORT('L'), nullptr));
  EXPECT_FALSE(WinSendMsg(b, WM_MATCHMNEMONIC, MPFROMSHORT('h'), nullptr));
  // The mnemonic follows the current text: h was refused a moment ago and is accepted once the
  // tilde stands before it.
  WinSetWindowText(b, "~Hide");
  EXPECT_TRUE(WinSendMsg(b, WM_MATCHMNEMONIC, MPFROMSHORT('h'), nullptr));
}

TEST_F(Button, UnknownKindsRefuseCreation) {
  EXPECT_EQ(WinCreateWindow(top, WC_BUTTON, "x", 0x0008, 0, 0, 10, 10, top, HWND_TOP, 1, nullptr, nullptr),
            NULLHANDLE);
  // The last error also holds a severity; ERRORIDERROR takes out the code alone for the
  // comparison.
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_CREATE_REFUSED);
}

// The button's pixels, in PM coordinates of the button (x, y from its lower left).
class ButtonLook : public Button {
 protected:
  // Pumping first lets a pending repaint finish. The pixels are read from the buffer of top, so
  // the button's position is added: with the button at (10, 10), its pixel (1, 0) is (11, 10)
  // there.
  uint32_t At(HWND b, LONG x, LONG y) {
    Pump();
    SWP swp;
    WinQueryWindowPos(b, &swp);
    return os2::win::WindowBuffer(top)->AtPm(swp.x + x, swp.y + y);
  }
};

TEST_F(ButtonLook, FrameCornersBevelAndPress) {
  // Set on the parent, this colour must show at the rounded corners, where the surroundings come
  // through, but not on the face, which stays 0xCCCCCC.
  const ULONG around = 0x00AA00;
  WinSetPresParam(top, PP_BACKGROUNDCOLOR, sizeof around, const_cast<ULONG*>(&around));
  // What lies beside the button stays as it was.
  SWP swp;
  HWND plain = Make(0);
  WinQueryWindowPos(plain, &swp);
  const uint32_t beside = os2::win::WindowBuffer(top)->AtPm(swp.x - 1, swp.y);
  EXPECT_EQ(At(plain, 0, 0), around);    // rounded corner
  EXPECT_EQ(At(plain, 1, 0), 0x000000u);  // the frame
  EXPECT_EQ(At(plain, 1, 1), 0xFFFFFFu);  // raised bevel, light at the left
  // In a width of 60 the frame is column 59 and the two-pixel bevel columns 57 and 58.
  EXPECT_EQ(At(plain, 58, 1), 0x808080u);  // dark at the right
  EXPECT_EQ(At(plain, 30, 4), 0xCCCCCCu);  // the face
  WinSendMsg(plain, BM_SETHILITE, MPFROMLONG(TRUE), nullptr);
  EXPECT_EQ(At(plain, 1, 1), 0x808080u);  // sunken while held
  EXPECT_EQ(os2::win::WindowBuffer(top)->AtPm(swp.x - 1, swp.y), beside);
  // The next button takes the same place, so this one has to go first.
  WinDestroyWindow(plain);

  HWND def = Make(BS_DEFAULT);
  EXPECT_EQ(At(def, 0, 0), 0x000000u);  // square corners, two pixels of frame
  EXPECT_EQ(At(def, 1, 1), 0x000000u);
  // The frame of a default button covers pixels 0 and 1, which moves the start of the bevel from
  // (1, 1) to (2, 2).
  EXPECT_EQ(At(def, 2, 2), 0xFFFFFFu);
}

TEST_F(ButtonLook, FocusOutlineAndDisabledText) {
  HWND b = Make(0, "MMMM");
  auto countDark = [&] {
    int n = 0;
    // These bounds stay inside the frame and bevel, whose pixels end at 2 on the near sides, so
    // just the face with its text and outline is counted.
    for (LONG y = 4; y < 20; ++y)
      for (LONG x = 4; x < 56; ++x) {
        const uint32_t p = At(b, x, y);
        // A pixel counts when its three parts add up to less than 288. The face at 0xCCCCCC gives
        // 612 and is left out.
        n += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 0x60;  // ink, smoothed edges included
      }
    return n;
  };
  const int plain = countDark();
  EXPECT_GT(plain, 0);
  WinSetFocus(HWND_DESKTOP, b);
  const int focused = countDark();
  EXPECT_GT(focused, plain);  // the dotted outline
  // The focus is moved away first, or the dotted outline would be counted along with the greyed
  // text.
  WinSetFocus(HWND_DESKTOP, top);
  WinEnableWindow(b, FALSE);
  EXPECT_LT(countDark(), plain);  // half of the text's pixels
  EXPECT_GT(countDark(), 0);
}

}  // namespace
