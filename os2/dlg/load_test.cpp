// Windows made from the resources of the program (this test's module 0): a
// standard window from a frame template with its menu bar and keys, a dialog
// with its presentation parameters, the menu and accelerator loaders, and
// templates that are missing or damaged.
#include "os2/ctl/pmframe.h"
#include "os2/dlg/dlg_fixture.h"
#include "os2/dlg/units.h"
#include "os2/display/headless.h"
#include "os2/res/module.h"
#include "os2/res/pmres.h"
#include "os2/dlg/testdata/load_ids.h"

#include <vector>

namespace {
using namespace dlgtest;

// Loads windows, dialogs, menus and key tables from the test program's own resources and checks
// the windows that come of them. SetUp registers a client class whose procedure logs each message
// before the default handling, so client messages land in the same log as those of the dialog
// procedure. The tests read that log for the order of creation, the commands and the number of
// WM_INITDLG messages, and query the windows for the rest. Null as the module handle means the
// program itself.
class Loading : public DlgTest {
 protected:
  void SetUp() override {
    DlgTest::SetUp();
    ASSERT_TRUE(WinRegisterClass(hab, "TestClient", LoggingProc, 0, 0));
  }
  static MRESULT LoggingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Log().Add(hwnd, msg, mp1, mp2, t_depth);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
  static std::string ItemText(HWND menu, USHORT id) {
    // Starts empty, so an item that is not found gives "" and not stray bytes.
    char text[64] = "";
    WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text), MPFROMP(text));
    return text;
  }
};

TEST_F(Loading, FrameTemplateMakesTheFrameItsControlsItsClientThenInitDlg) {
  // Only its address matters: it must come back unchanged as mp2 of WM_INITDLG.
  int params = 0;
  HWND f = WinLoadDlg(HWND_DESKTOP, NULLHANDLE, DialogProc, NULLHANDLE, IDD_WINDOW, &params);
  ASSERT_NE(f, NULLHANDLE);
  HWND client = WinWindowFromID(f, FID_CLIENT);
  ASSERT_NE(client, NULLHANDLE);
  HWND name = WinWindowFromID(client, IDC_NAME), field = WinWindowFromID(client, IDC_FIELD);
  ASSERT_TRUE(name && field);
  for (USHORT id : {FID_TITLEBAR, FID_SYSMENU, FID_MINMAX, FID_MENU}) EXPECT_NE(WinWindowFromID(f, id), NULLHANDLE) << id;
  EXPECT_TRUE(WinQueryWindowULong(f, QWL_STYLE) & FS_SIZEBORDER);
  EXPECT_FALSE(WinIsWindowVisible(f));  // shown by the program
  // The client's controls are made after it, and the dialog procedure hears of
  // the window once everything is there, with the creation parameters.
  EXPECT_TRUE(Sequence(Log().Only({WM_CREATE, WM_INITDLG}),
                       {{client, WM_CREATE}, {name, WM_CREATE}, {field, WM_CREATE}, {f, WM_INITDLG}},
                       {{f, "frame"}, {client, "client"}, {name, "name"}, {field, "field"}}));
  auto init = Log().Only({WM_INITDLG});
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].mp2, &params);
  // Its menu bar and keys are the resources with the frame's id.
  HWND bar = WinWindowFromID(f, FID_MENU);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, MM_QUERYITEMCOUNT, nullptr, nullptr)), 2);
  EXPECT_EQ(ItemText(bar, IDM_SAVE), "~Save\tCtrl+S");  // found in the File pull-down
  // TRUE has the search go into the pull-downs, and the mask limits the answer to the disabled
  // bit.
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, MM_QUERYITEMATTR, MPFROM2SHORT(IDM_EXIT, TRUE), MPFROMSHORT(MIA_DISABLED))),
            MIA_DISABLED);
  EXPECT_NE(WinQueryAccelTable(hab, f), NULLHANDLE);
  WinDestroyWindow(f);
}

TEST_F(Loading, DialogTemplateInDialogUnitsWithItsColourAndFocusSaveWord) {
  HWND d = WinLoadDlg(HWND_DESKTOP, NULLHANDLE, DialogProc, NULLHANDLE, IDD_ASK, nullptr);
  ASSERT_NE(d, NULLHANDLE);
  HWND label = WinWindowFromID(d, IDC_LABEL), first = WinWindowFromID(d, IDC_FIRST);
  ASSERT_TRUE(label && first);
  EXPECT_EQ(WinQueryWindowULong(d, QWL_HWNDFOCUSSAVE), first);  // the first tab stop, not the label
  EXPECT_NE(WinWindowFromID(d, FID_TITLEBAR), NULLHANDLE);
  SWP swp;
  WinQueryWindowPos(d, &swp);
  EXPECT_EQ(swp.x, os2::dlg::DlgToPixelsX(20));
  EXPECT_EQ(swp.y, os2::dlg::DlgToPixelsY(30));
  EXPECT_EQ(swp.cx, os2::dlg::DlgToPixelsX(160));
  // The template's height is the room for the controls; the title bar comes on top.
  EXPECT_EQ(swp.cy, os2::dlg::DlgToPixelsY(80) + WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR));
  WinQueryWindowPos(first, &swp);
  EXPECT_EQ(swp.x, os2::dlg::DlgToPixelsX(50));
  EXPECT_EQ(swp.cy, os2::dlg::DlgToPixelsY(10));
  ULONG found = 0, colour = 0;
  // Returns the number of bytes stored. QPF_NOINHERIT keeps an owner's colour from being taken for
  // the dialog's own.
  EXPECT_EQ(WinQueryPresParam(d, PP_BACKGROUNDCOLOR, 0, &found, sizeof colour, &colour, QPF_NOINHERIT),
            sizeof colour);
  EXPECT_EQ(colour, 0x00FFFF00u);
  WinDestroyWindow(d);
}

TEST_F(Loading, DialogBoxRunsTheDialogAndAnswersItsResult) {
  OnDialogMessage() = [](HWND hwnd, ULONG msg, MPARAM, MPARAM, bool& handled) {
    // Posted, not sent: the command waits in the queue until WinProcessDlg runs, and by then the
    // dialog is complete.
    if (msg == WM_INITDLG) WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    // Left unhandled, the command goes on to the default procedure, which ends the dialog with
    // DID_OK as its result.
    handled = false;
    return MRESULT(nullptr);
  };
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, NULLHANDLE, DialogProc, NULLHANDLE, IDD_ASK, nullptr), DID_OK);
  // No dialog is made, so WinDlgBox answers DID_ERROR at once and the error set by WinLoadDlg
  // remains to be read.
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, NULLHANDLE, DialogProc, NULLHANDLE, IDD_MISSING, nullptr), DID_ERROR);
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_RESOURCE_NOT_FOUND);
}

TEST_F(Loading, DialogFromTemplateBytesInMemoryAndDamagedOnesRefused) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(os2::res::QueryResource(NULLHANDLE, RT_DIALOG, IDD_ASK, &bytes));
  // The template in memory is the resource with a 16-bit total length in front, which counts its
  // own two bytes.
  std::vector<uint8_t> block(2 + bytes.size());
  // Low byte first: a block of 300 bytes (0x012C) starts with 0x2C, 0x01.
  block[0] = static_cast<uint8_t>(block.size()), block[1] = static_cast<uint8_t>(block.size() >> 8);
  std::copy(bytes.begin(), bytes.end(), block.begin() + 2);
  auto* t = reinterpret_cast<PDLGTEMPLATE>(block.data());
  HWND d = WinCreateDlg(HWND_DESKTOP, NULLHANDLE, DialogProc, t, nullptr);
  ASSERT_NE(d, NULLHANDLE);
  EXPECT_NE(WinWindowFromID(d, IDC_SECOND), NULLHANDLE);
  WinDestroyWindow(d);
  // Cut short, or one byte too many: refused whole, nothing made.
  for (size_t size : {block.size() - 1, block.size() + 1, size_t{1}}) {
    std::vector<uint8_t> bad = block;
    // The buffer grows for the longer size but is never cut for a shorter one: only the stored
    // length is wrong, and reading as far as it says stays inside the vector.
    bad.resize(std::max(size, block.size()));
    // A length of 1 does not even cover the length field; WinCreateDlg has to catch it before it
    // subtracts two, or the unsigned result would wrap to a huge size.
    bad[0] = static_cast<uint8_t>(size), bad[1] = static_cast<uint8_t>(size >> 8);
    EXPECT_EQ(WinCreateDlg(HWND_DESKTOP, NULLHANDLE, DialogProc, reinterpret_cast<PDLGTEMPLATE>(bad.data()), nullptr),
              NULLHANDLE)
        << size;
  }
  EXPECT_EQ(WinCreateDlg(HWND_DESKTOP, NULLHANDLE, DialogProc, nullptr, nullptr), NULLHANDLE);
  // The one WM_INITDLG is from the good template; the refused ones never got as far as the dialog
  // procedure.
  EXPECT_EQ(Log().Only({WM_INITDLG}).size(), 1u);
}

TEST_F(Loading, MenuLoadedAgainReplacesTheBarAndAsAPopUpKeepsItsId) {
  HWND f = WinLoadDlg(HWND_DESKTOP, NULLHANDLE, nullptr, NULLHANDLE, IDD_WINDOW, nullptr);
  ASSERT_NE(f, NULLHANDLE);
  HWND old = WinWindowFromID(f, FID_MENU);
  // With a frame as parent the new menu takes the place and the id FID_MENU of the old bar, which
  // is destroyed.
  HWND bar = WinLoadMenu(f, NULLHANDLE, IDD_WINDOW);
  ASSERT_NE(bar, NULLHANDLE);
  EXPECT_FALSE(WinIsWindow(hab, old));
  EXPECT_EQ(WinWindowFromID(f, FID_MENU), bar);
  EXPECT_EQ(WinQueryWindow(bar, QW_OWNER), f);
  EXPECT_TRUE(WinQueryWindowULong(bar, QWL_STYLE) & MS_ACTIONBAR);

  // With the object window as parent it is no bar: it keeps the resource's id and lacks
  // MS_ACTIONBAR.
  HWND popup = WinLoadMenu(HWND_OBJECT, NULLHANDLE, IDD_WINDOW);
  ASSERT_NE(popup, NULLHANDLE);
  EXPECT_EQ(WinQueryWindowUShort(popup, QWS_ID), IDD_WINDOW);
  EXPECT_FALSE(WinQueryWindowULong(popup, QWL_STYLE) & MS_ACTIONBAR);
  MENUITEM mi{};
  // Fills in mi, whose hwndSubMenu is needed to count the entries of the File pull-down.
  ASSERT_TRUE(WinSendMsg(popup, MM_QUERYITEM, MPFROM2SHORT(IDM_FILE, FALSE), MPFROMP(&mi)));
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(mi.hwndSubMenu, MM_QUERYITEMCOUNT, nullptr, nullptr)), 3);
  // Not a child of the frame, so destroying the frame would not remove it.
  WinDestroyWindow(popup);

  EXPECT_EQ(WinLoadMenu(f, NULLHANDLE, IDD_MISSING), NULLHANDLE);
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_RESOURCE_NOT_FOUND);
  EXPECT_EQ(WinWindowFromID(f, FID_MENU), bar);  // a failed load leaves the bar it had
  EXPECT_EQ(WinLoadAccelTable(hab, NULLHANDLE, IDD_MISSING), NULLHANDLE);
  WinDestroyWindow(f);
}

TEST_F(Loading, KeysOfTheFramesTableReachTheClientAsCommands) {
  HWND f = WinLoadDlg(HWND_DESKTOP, NULLHANDLE, nullptr, NULLHANDLE, IDD_WINDOW, nullptr);
  ASSERT_NE(f, NULLHANDLE);
  HWND client = WinWindowFromID(f, FID_CLIENT);
  // The frame comes hidden from its template; it must be active for its key table to be used.
  WinSetWindowPos(f, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ACTIVATE);
  WinSetFocus(HWND_DESKTOP, client);
  // Drops what loading, showing and focusing have logged, so that only the three keys count.
  Log().Clear();
  platform.headless()->Key(VK_F2, os2::kAlt);
  platform.headless()->Char('x', os2::kAlt);  // Exit is disabled in the menu: no command
  platform.headless()->Char('s', os2::kCtrl);
  Pump();
  std::vector<USHORT> commands;
  // Only what reached the client is of interest; commands logged for other windows are passed
  // over.
  for (const auto& m : Log().Only({WM_COMMAND}))
    if (m.hwnd == client) {
      commands.push_back(SHORT1FROMMP(m.mp1));
      EXPECT_EQ(SHORT1FROMMP(m.mp2), CMDSRC_ACCELERATOR);
    }
  // Compares order and number together: Alt+F2 and Ctrl+S in turn, with nothing between them from
  // the disabled Exit.
  EXPECT_EQ(commands, (std::vector<USHORT>{IDM_COMMAND, IDM_SAVE}));
  WinDestroyWindow(f);
}

}  // namespace
