// Dialog keys for a standard window's client, and the default processing that
// every application window procedure ends in.
#include "gui/image.h"
#include "gui/window_fixture_test.h"

#include <string>

namespace {
using namespace wintests;

MPARAM CharFlags(USHORT flags) { return MPFROM2SHORT(flags, 1); }
MPARAM CharKey(UCHAR ch, USHORT vk) { return MPFROM2SHORT(ch, vk); }

class Keys : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    LoadFrame();
    GuiShowWindow(&FrameObject());
    client = FrameObject().client;
  }
  LONG Press(USHORT flags, UCHAR ch, USHORT vk) {
    return GuiDialogKeys(client, WM_CHAR, CharFlags(flags), CharKey(ch, vk));
  }
  HWND Focus() { return WinQueryFocus(HWND_DESKTOP); }
  HWND At(ULONG id) { return Item(FrameObject(), id); }
  bool Checked(ULONG id) { return LONGFROMMR(WinSendMsg(At(id), BM_QUERYCHECK, nullptr, nullptr)) == 1; }
  HWND client = NULLHANDLE;
};

TEST_F(Keys, Mnemonics) {
  struct Case {
    UCHAR ch;
    LONG used;
    ULONG focus;  // id that has the focus afterwards
    std::vector<USHORT> clicks, commands;
  } cases[] = {
      {'r', 1, IDC_WT_RED, {IDC_WT_RED}, {}},            // a radio button: focused and clicked
      {'N', 1, IDC_WT_ENTRY, {}, {}},                     // a label: the item after it
      {'a', 1, IDC_WT_APPLY, {}, {IDC_WT_APPLY}},        // a push button: clicked
      {'o', 0, IDC_WT_APPLY, {}, {}},                     // disabled: no mnemonic, not used
      {'z', 0, IDC_WT_APPLY, {}, {}},                     // nobody's
  };
  for (const Case& c : cases) {
    Saw().clicks.clear();
    Saw().commands.clear();
    EXPECT_EQ(Press(KC_CHAR | KC_ALT, c.ch, 0), c.used) << c.ch;
    Pump();  // push buttons post their command
    EXPECT_EQ(Focus(), At(c.focus)) << c.ch;
    EXPECT_EQ(Saw().clicks, c.clicks) << c.ch;  // the client owns the controls
    EXPECT_EQ(Saw().commands, c.commands) << c.ch;
  }
  EXPECT_TRUE(Checked(IDC_WT_RED));
  // A released key is no mnemonic.
  EXPECT_EQ(Press(KC_CHAR | KC_ALT | KC_KEYUP, 'r', 0), 0);
}

TEST_F(Keys, TabArrowsAndEnter) {
  WinSetFocus(HWND_DESKTOP, At(IDC_WT_ENTRY));
  struct Case {
    USHORT flags;
    USHORT vk;
    LONG used;
    ULONG focus;
  } cases[] = {
      {KC_VIRTUALKEY, VK_TAB, 1, IDC_WT_RED},       // a radio button reached is clicked
      {KC_VIRTUALKEY, VK_DOWN, 1, IDC_WT_GREEN},    // and clicked: checked
      {KC_VIRTUALKEY, VK_RIGHT, 1, IDC_WT_BLUE},
      {KC_VIRTUALKEY, VK_UP, 1, IDC_WT_GREEN},
      {KC_VIRTUALKEY | KC_KEYUP, VK_TAB, 1, IDC_WT_GREEN},  // released: used, nothing moves
      {KC_VIRTUALKEY, VK_TAB, 1, IDC_WT_APPLY},
      {KC_VIRTUALKEY, VK_TAB, 1, IDC_WT_OK},        // the disabled one is skipped
      {KC_VIRTUALKEY, VK_TAB, 1, IDC_WT_ENTRY},     // round to the start
      {KC_VIRTUALKEY, VK_BACKTAB, 1, IDC_WT_OK},
      {KC_VIRTUALKEY, VK_F2, 0, IDC_WT_OK},         // outside tab to Enter
      {KC_VIRTUALKEY, VK_SPACE, 0, IDC_WT_OK},      // inside, but not a dialog key
      {KC_CHAR, 0, 0, IDC_WT_OK},                   // not a virtual key
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Press(c.flags, 0, c.vk), c.used) << c.vk;
    EXPECT_EQ(Focus(), At(c.focus)) << c.vk;
  }
  Pump();
  EXPECT_EQ(Saw().clicks, (std::vector<USHORT>{IDC_WT_RED, IDC_WT_GREEN, IDC_WT_BLUE, IDC_WT_GREEN}));
  EXPECT_TRUE(Checked(IDC_WT_GREEN));
  EXPECT_TRUE(Saw().commands.empty());
  // Enter clicks the default button wherever the focus is.
  WinSetFocus(HWND_DESKTOP, At(IDC_WT_ENTRY));
  for (USHORT vk : {VK_ENTER, VK_NEWLINE}) EXPECT_EQ(Press(KC_VIRTUALKEY, 0, vk), 1);
  Pump();
  EXPECT_EQ(Saw().commands, (std::vector<USHORT>{IDC_WT_OK, IDC_WT_OK}));
}

TEST_F(Keys, EnterWithoutDefaultButtonIsUsedAnyway) {
  WinSendMsg(At(IDC_WT_OK), BM_SETDEFAULT, MPFROMSHORT(FALSE), nullptr);
  EXPECT_EQ(Press(KC_VIRTUALKEY, 0, VK_ENTER), 1);
  Pump();
  EXPECT_TRUE(Saw().commands.empty());
}

TEST_F(Keys, TheClientProcedureUsesThemForKeysItGets) {
  WinSetFocus(HWND_DESKTOP, At(IDC_WT_ENTRY));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(client, WM_CHAR, CharFlags(KC_VIRTUALKEY), CharKey(0, VK_TAB))), 1u);
  EXPECT_EQ(Focus(), At(IDC_WT_RED));
  EXPECT_EQ(GuiDialogKeys(client, WM_COMMAND, CharFlags(KC_VIRTUALKEY), CharKey(0, VK_TAB)), 0);  // only WM_CHAR
}

// The rows of the default's table, for a standard window (its frame) and a dialog.
TEST_F(WindowTest, DefaultProcessingTable) {
  LoadFrame();
  LoadDialog();
  const HWND frame = FrameObject().window, dlg = DialogObject().window;
  struct Case {
    PFNWP def;
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    LONG answer;
  } cases[] = {
      {WinDefWindowProc, frame, WM_CREATE, nullptr, 0},
      {WinDefDlgProc, dlg, WM_INITDLG, nullptr, 1},
      {WinDefWindowProc, frame, WM_GUIQUERYQUIT, nullptr, 1},
      {WinDefDlgProc, dlg, WM_GUIQUERYQUIT, nullptr, 1},
      {WinDefWindowProc, frame, WM_GUIDATAINDEX, nullptr, -1},
      {WinDefDlgProc, dlg, WM_GUIDATAINDEX, nullptr, -1},
      {WinDefWindowProc, frame, WM_GUIGETPROPERTY, MPFROM2SHORT(0, GUIP_POINTER), 0},  // no pointer yet
      {WinDefWindowProc, FrameObject().client, WM_GUIGETPROPERTY, MPFROM2SHORT(0, GUIP_POINTER), 0},  // no record
      {WinDefWindowProc, frame, WM_GUIGETPROPERTY, MPFROM2SHORT(0, GUIP_ID), IDD_WT_FRAME},  // the shared default
      {WinDefDlgProc, dlg, WM_GUIGETPROPERTY, MPFROM2SHORT(0, GUIP_VISIBLE), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<LONG>(LONGFROMMR(GuiDefFrameProc(c.def, c.hwnd, c.msg, c.mp1, nullptr))), c.answer)
        << c.msg << " " << SHORT2FROMMP(c.mp1);

  // The pointer is kept in the record of the window it is set for, and
  // setting it where there is no record does nothing.
  GuiImage image;
  GuiImageFromResource(&image, GUI_IMAGE_POINTER, IDD_WT_FRAME, NULLHANDLE);
  const MPARAM pointerMp1 = MPFROM2SHORT(0, GUIP_POINTER);
  EXPECT_EQ(GuiDefFrameProc(WinDefDlgProc, dlg, WM_GUISETPROPERTY, pointerMp1, &image), nullptr);
  GuiFrameData* data = GuiQueryFrameData(dlg);
  ASSERT_TRUE(data && data->pointer);
  EXPECT_EQ(GuiImageHandle(data->pointer), GuiImageHandle(&image));
  EXPECT_EQ(GuiDefFrameProc(WinDefDlgProc, dlg, WM_GUIGETPROPERTY, pointerMp1, nullptr), data->pointer);
  EXPECT_EQ(GuiDefFrameProc(WinDefWindowProc, FrameObject().client, WM_GUISETPROPERTY, pointerMp1, &image), nullptr);
  EXPECT_EQ(GuiQueryFrameData(frame)->pointer, nullptr);
  GuiImageDestroy(&image);
  GuiDestroyWindow(&DialogObject());  // releases the holder with the record
}

// Over a dialog's border and title bar the frame's own pointers apply; inside,
// the dialog's pointer.
TEST_F(WindowTest, MouseMovesOutsideADialogsClientGoStraightToTheDefault) {
  LoadDialog();
  GuiWindow& d = DialogObject();
  GuiShowWindow(&d);
  GuiImage image;
  GuiImageFromResource(&image, GUI_IMAGE_POINTER, IDD_WT_FRAME, NULLHANDLE);
  WinSendMsg(d.window, WM_GUISETPROPERTY, GuiPropertyMp1(&d, GUIP_POINTER), &image);
  const HPOINTER arrow = WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE);
  const HPOINTER own = static_cast<HPOINTER>(GuiImageHandle(&image));
  RECTL window, inside;
  WinQueryWindowRect(d.window, &window);
  inside = window;
  WinCalcFrameRect(d.window, &inside, TRUE);
  ASSERT_GT(window.yTop, inside.yTop);  // the title bar is outside the client
  struct Case {
    SHORT x, y;
    bool own;
  } cases[] = {
      {static_cast<SHORT>(inside.xLeft + 5), static_cast<SHORT>(inside.yBottom + 5), true},
      {static_cast<SHORT>(inside.xLeft + 5), static_cast<SHORT>(inside.yTop + 2), false},  // title bar
      {0, 0, false},                                                                         // border corner
      {static_cast<SHORT>(inside.xRight - 1), static_cast<SHORT>(inside.yTop - 1), true},
  };
  for (const Case& c : cases) {
    WinSetPointer(HWND_DESKTOP, arrow);
    WinSendMsg(d.window, WM_MOUSEMOVE, MPFROM2SHORT(static_cast<USHORT>(c.x), static_cast<USHORT>(c.y)), nullptr);
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP) == own, c.own) << c.x << "," << c.y;
  }
  GuiImageDestroy(&image);
}

}  // namespace
