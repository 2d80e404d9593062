// The dialog keyboard of WinDefDlgProc: one row per key, from a given focus,
// with the focus and the click or command it must give. Keys are injected as
// the user types them.
#include "os2/dlg/dlg_fixture.h"

namespace {
using namespace dlgtest;

// Injects keys into one dialog with two entry fields, a radio button group, a static, a hidden
// item and two push buttons, and checks where the focus goes and which click or command results.
// SetUp builds the dialog and gives its plain test items the dialog codes that make the default
// procedure treat them as those controls. Each test then sets the focus, pumps, clears the log,
// injects a key and pumps again before it reads the log.
constexpr USHORT kEdit = 101, kRed = 102, kGreen = 103, kOff = 104, kBlue = 105, kName = 106, kField = 107,
                 kHidden = 108, kApply = 110;

class Keys : public DlgTest {
 protected:
  void SetUp() override {
    DlgTest::SetUp();
    const ULONG v = WS_VISIBLE;
    DialogItem root = Dialog("Keys", FS_SCREENALIGN | WS_VISIBLE, 10, 10, 200, 120);
    // WS_GROUP opens a group that lasts until the next item with that style. Red to Blue is
    // therefore one group, in which the arrows move, and Apply and OK are another. Off is disabled
    // and Hidden lacks WS_VISIBLE, so that the keys have something to skip.
    root.children = {
        Item(kItemClass, "~Edit", v | WS_TABSTOP | WS_GROUP, kEdit, 4, 100),
        Item(kItemClass, "~Red", v | WS_TABSTOP | WS_GROUP, kRed, 4, 80),
        Item(kItemClass, "~Green", v, kGreen, 4, 70),
        Item(kItemClass, "~Off", v | WS_DISABLED, kOff, 4, 60),
        Item(kItemClass, "~Blue", v, kBlue, 4, 50),
        Item(kItemClass, "~Name:", v | WS_GROUP, kName, 4, 30),
        Item(kItemClass, "", v | WS_TABSTOP | WS_GROUP, kField, 60, 30),
        Item(kItemClass, "~Hidden", WS_TABSTOP, kHidden, 60, 50),
        Item("#3", "~Apply", v | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, kApply, 4, 4),
        Item("#3", "OK", v | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, DID_OK, 60, 4),
    };
    // Were the command let through, the default procedure would end the dialog, and the rows of
    // the table all use the same one.
    OnDialogMessage() = [](HWND, ULONG msg, MPARAM, MPARAM, bool& handled) {
      handled = msg == WM_COMMAND;  // recorded, the dialog stays
      return MRESULT{};
    };
    owner = Top("owner", 0, 0, 50, 50);
    dlg = Create(root, owner);
    ASSERT_NE(dlg, NULLHANDLE);
    // The codes must be set before any key arrives, since the arrows click only radio buttons and
    // a static's mnemonic passes to the item after it.
    for (USHORT id : {kEdit, kField}) SetCode(WinWindowFromID(dlg, id), DLGC_ENTRYFIELD);
    for (USHORT id : {kRed, kGreen, kOff, kBlue}) SetCode(WinWindowFromID(dlg, id), DLGC_BUTTON | DLGC_RADIOBUTTON);
    SetCode(WinWindowFromID(dlg, kName), DLGC_STATIC);
    Pump();
  }
  HWND dlg = 0, owner = 0;
};

struct Input {
  USHORT vk;  // or 0 for a character
  char ch;
  USHORT modifiers;
};

TEST_F(Keys, Table) {
  // No item of this dialog has this id, so it can stand for "nothing expected".
  const USHORT none = 0xFFFF;
  struct Row {
    const char* what;
    USHORT from;
    Input key;
    USHORT focus;    // afterwards
    USHORT clicked;  // the item that got BM_CLICK, or none
    USHORT command;  // the WM_COMMAND the dialog got, or none
    USHORT source;
  } rows[] = {
      {"Tab to the next tab stop", kEdit, {VK_TAB, 0, 0}, kRed, none, none, 0},
      {"Tab skips items without a tab stop", kRed, {VK_TAB, 0, 0}, kField, none, none, 0},
      {"Tab skips hidden items", kField, {VK_TAB, 0, 0}, kApply, none, none, 0},
      {"Tab wraps round", DID_OK, {VK_TAB, 0, 0}, kEdit, none, none, 0},
      {"Backtab", kEdit, {VK_BACKTAB, 0, 0}, DID_OK, none, none, 0},
      {"Shift+Tab", kRed, {VK_TAB, 0, os2::kShift}, kEdit, none, none, 0},
      {"Down to the next radio button, which is selected", kRed, {VK_DOWN, 0, 0}, kGreen, kGreen, none, 0},
      {"Right skips a disabled item", kGreen, {VK_RIGHT, 0, 0}, kBlue, kBlue, none, 0},
      {"Down wraps inside the group", kBlue, {VK_DOWN, 0, 0}, kRed, kRed, none, 0},
      {"Up wraps backwards", kRed, {VK_UP, 0, 0}, kBlue, kBlue, none, 0},
      {"Left between push buttons", DID_OK, {VK_LEFT, 0, 0}, kApply, none, none, 0},
      {"Enter presses the default button", kEdit, {VK_ENTER, 0, 0}, kEdit, none, DID_OK, CMDSRC_PUSHBUTTON},
      {"Enter on a push button presses it", kApply, {VK_NEWLINE, 0, 0}, kApply, none, kApply, CMDSRC_PUSHBUTTON},
      {"Esc is DID_CANCEL", kField, {VK_ESC, 0, 0}, kField, none, DID_CANCEL, CMDSRC_OTHER},
      {"Alt+mnemonic presses a button", kEdit, {0, 'a', os2::kAlt}, kApply, none, kApply, CMDSRC_PUSHBUTTON},
      {"a mnemonic typed without Alt", kApply, {0, 'g', 0}, kGreen, kGreen, none, 0},
      {"a static's mnemonic focuses the item after it", kEdit, {0, 'n', os2::kAlt}, kField, none, none, 0},
      {"no mnemonic of a hidden item", kEdit, {0, 'h', os2::kAlt}, kEdit, none, none, 0},
      {"no mnemonic of a disabled item", kEdit, {0, 'o', os2::kAlt}, kEdit, none, none, 0},
      {"Ctrl+letter is no mnemonic", kApply, {0, 'e', os2::kCtrl}, kApply, none, none, 0},
  };
  os2::HeadlessScreen* screen = platform.headless();
  for (const Row& r : rows) {
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, r.from));
    // Messages caused by setting the focus are taken in before the log is cleared; otherwise they
    // would count as results of the key.
    Pump();
    Log().Clear();
    if (r.key.vk)
      screen->Key(r.key.vk, r.key.modifiers);
    else
      screen->Char(r.key.ch, r.key.modifiers);
    Pump();
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dlg, r.focus)) << r.what;
    auto clicks = Log().Only({BM_CLICK});
    if (r.clicked == none) {
      EXPECT_TRUE(clicks.empty()) << r.what;
    } else {
      // An ASSERT, because the next line reads the first entry and there may be none.
      ASSERT_EQ(clicks.size(), 1u) << r.what;
      EXPECT_EQ(clicks[0].hwnd, WinWindowFromID(dlg, r.clicked)) << r.what;
    }
    auto commands = Log().Only({WM_COMMAND});
    if (r.command == none) {
      EXPECT_TRUE(commands.empty()) << r.what;
    } else {
      ASSERT_EQ(commands.size(), 1u) << r.what;
      EXPECT_EQ(commands[0].hwnd, dlg) << r.what;
      EXPECT_EQ(SHORT1FROMMP(commands[0].mp1), r.command) << r.what;
      // Tells a command that came from a push button from one the dialog made itself, as for Esc.
      EXPECT_EQ(SHORT1FROMMP(commands[0].mp2), r.source) << r.what;
    }
  }
}

TEST_F(Keys, KeysTheDialogDoesNotUseStopAtIt) {
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, kApply));
  Pump();
  Log().Clear();
  // No item has Z as its mnemonic, and F5 means nothing to the dialog.
  platform.headless()->Char('z');
  platform.headless()->Key(VK_F5);
  Pump();
  for (const Logged& l : Log().Only({WM_CHAR})) EXPECT_NE(l.hwnd, owner);  // not passed on to the owner
  // Without this the loop above would also pass if no key had arrived at all.
  EXPECT_FALSE(Log().Only({WM_CHAR}).empty());
}

TEST_F(Keys, EnterWithADisabledDefaultButtonDoesNothingAndWithoutOneIsDidOk) {
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, kEdit));
  // The disabled button is still the default one, so Enter finds it and must not fall back to a
  // plain DID_OK.
  WinEnableWindow(WinWindowFromID(dlg, DID_OK), FALSE);
  Pump();
  Log().Clear();
  platform.headless()->Key(VK_ENTER);
  Pump();
  EXPECT_TRUE(Log().Only({WM_COMMAND}).empty());
  WinDestroyWindow(WinWindowFromID(dlg, DID_OK));
  // The log is not cleared in between: the one command counted below belongs to this second Enter,
  // sent when no default button is left.
  platform.headless()->Key(VK_ENTER);
  Pump();
  auto commands = Log().Only({WM_COMMAND});
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(SHORT1FROMMP(commands[0].mp1), DID_OK);
  EXPECT_EQ(SHORT1FROMMP(commands[0].mp2), CMDSRC_OTHER);
}

TEST_F(Keys, CloseAndCommandsOfTheDefaultProcedure) {
  // The dialog procedure of the test keeps WM_COMMAND; the default one ends the dialog with it.
  OnDialogMessage() = nullptr;
  // Posted before the loop starts, so WinProcessDlg finds it waiting. The default procedure turns
  // the close into a DID_CANCEL command, which then ends the dialog, and the log shows the two in
  // that order.
  WinPostMsg(dlg, WM_CLOSE, nullptr, nullptr);
  EXPECT_EQ(WinProcessDlg(dlg), DID_CANCEL);
  EXPECT_TRUE(Sequence(Log().Only({WM_CLOSE, WM_COMMAND}), {{dlg, WM_CLOSE}, {dlg, WM_COMMAND}}));
}

}  // namespace
