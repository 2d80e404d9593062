// Creating dialogs from templates: order of creation, WM_INITDLG, the
// focus-save word, positions in dialog units, and classes that do not exist.
#include "os2/dlg/dlg_fixture.h"
#include "os2/dlg/units.h"

namespace {
using namespace dlgtest;

class Templates : public DlgTest {
 protected:
  // Without WS_VISIBLE in dialogStyle the dialog stays hidden after creation. Items 11 and 13 are
  // tab stops, and the label between them is not, so the first tab item is 11.
  DialogItem ThreeItems(ULONG dialogStyle = FS_SCREENALIGN) {
    DialogItem root = Dialog("Three", dialogStyle, 20, 30, 160, 80);
    root.children.push_back(Item(kItemClass, "first", WS_VISIBLE | WS_TABSTOP | WS_GROUP, 11, 4, 60));
    root.children.push_back(Item(kItemClass, "~Label", WS_VISIBLE | WS_GROUP, 12, 4, 40));
    root.children.push_back(Item(kItemClass, "second", WS_VISIBLE | WS_TABSTOP, 13, 50, 40));
    return root;
  }
  std::vector<std::pair<HWND, std::string>> Labels(HWND dlg) {
    return {{dlg, "dialog"},
            {WinWindowFromID(dlg, 11), "first"},
            {WinWindowFromID(dlg, 12), "label"},
            {WinWindowFromID(dlg, 13), "second"}};
  }
};

TEST_F(Templates, ItemsInTemplateOrderThenInitDlgWithTheCreationParameters) {
  int params = 0;
  HWND dlg = Create(ThreeItems(), NULLHANDLE, &params);
  ASSERT_NE(dlg, NULLHANDLE);
  HWND first = WinWindowFromID(dlg, 11), label = WinWindowFromID(dlg, 12), second = WinWindowFromID(dlg, 13);
  // The dialog's own WM_CREATE is not expected here: CreateDialog puts the dialog procedure in
  // front only once the window exists.
  EXPECT_TRUE(Sequence(Log().Only({WM_CREATE, WM_INITDLG}),
                       {{first, WM_CREATE}, {label, WM_CREATE}, {second, WM_CREATE}, {dlg, WM_INITDLG}}, Labels(dlg)));
  auto init = Log().Only({WM_INITDLG});
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(HWNDFROMMP(init[0].mp1), first);  // the window that is to get the focus
  EXPECT_EQ(init[0].mp2, &params);
  // The z-order is the template's order, and the dialog owns its items.
  EXPECT_EQ(WinQueryWindow(dlg, QW_TOP), first);
  EXPECT_EQ(WinQueryWindow(first, QW_NEXT), label);
  EXPECT_EQ(WinQueryWindow(label, QW_NEXT), second);
  EXPECT_EQ(WinQueryWindow(second, QW_OWNER), dlg);
  // Created hidden; the focus goes to the first tab item when it is shown.
  EXPECT_FALSE(WinIsWindowVisible(dlg));
  EXPECT_EQ(WinQueryWindowULong(dlg, QWL_HWNDFOCUSSAVE), first);
}

TEST_F(Templates, InitDlgAnsweringTrueKeepsTheFocusSaveWordEmpty) {
  OnDialogMessage() = [](HWND, ULONG msg, MPARAM, MPARAM, bool& handled) {
    // Only WM_INITDLG is marked as handled. Its TRUE tells CreateDialog that the focus was chosen,
    // so the first tab item is not written to the save word.
    handled = msg == WM_INITDLG;
    return MRFROMLONG(TRUE);
  };
  HWND dlg = Create(ThreeItems());
  ASSERT_NE(dlg, NULLHANDLE);
  EXPECT_EQ(WinQueryWindowULong(dlg, QWL_HWNDFOCUSSAVE), 0u);
}

TEST_F(Templates, VisibleTemplateIsShownActiveWithTheFocusOnItsFirstTabItem) {
  HWND dlg = Create(ThreeItems(FS_SCREENALIGN | WS_VISIBLE));
  ASSERT_NE(dlg, NULLHANDLE);
  EXPECT_TRUE(WinIsWindowVisible(dlg));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), dlg);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dlg, 11));
}

TEST_F(Templates, PositionsAreDialogUnitsFromTheScreenTheOwnerOrThePointer) {
  HWND owner = Top("owner", 100, 50, 300, 200);
  os2::HeadlessScreen* screen = platform.headless();
  // The pointer must be in place before the dialogs are created, since Origin reads its position
  // at that moment.
  screen->MouseMove(400, 300);
  Pump();
  // The template position of 20, 30 units is 20 * 7 / 4 = 35 and 30 * 16 / 8 = 60 pixels, and each
  // case adds its origin: the owner's corner gives 100 + 35 and 50 + 60, the pointer 400 + 35 and
  // 300 + 60. The first case passes an owner too, to show that FS_SCREENALIGN wins over it.
  struct Case {
    const char* what;
    ULONG style;
    HWND owner;
    LONG x, y;  // expected, pixels
  } cases[] = {
      {"screen aligned", FS_SCREENALIGN, owner, 35, 60},
      {"from the owner", 0, owner, 135, 110},
      {"without owner: from the screen", 0, NULLHANDLE, 35, 60},
      {"from the pointer", FS_MOUSEALIGN, owner, 435, 360},
  };
  for (const Case& c : cases) {
    HWND dlg = Create(ThreeItems(c.style), c.owner);
    ASSERT_NE(dlg, NULLHANDLE) << c.what;
    SWP swp;
    WinQueryWindowPos(dlg, &swp);
    EXPECT_EQ(swp.x, c.x) << c.what;
    EXPECT_EQ(swp.y, c.y) << c.what;
    EXPECT_EQ(swp.cx, 280) << c.what;  // 160 quarters of 7 pixels
    EXPECT_EQ(swp.cy, 160) << c.what;  // 80 eighths of 16 pixels
    // Items are placed relative to their parent, so these numbers are the same wherever the dialog
    // itself lands.
    WinQueryWindowPos(WinWindowFromID(dlg, 13), &swp);
    EXPECT_EQ(swp.x, 87) << c.what;  // 50 * 7 / 4, from the dialog's corner
    EXPECT_EQ(swp.y, 80) << c.what;
    EXPECT_EQ(swp.cx, 70) << c.what;
    EXPECT_EQ(swp.cy, 24) << c.what;
    WinDestroyWindow(dlg);
  }
}

TEST_F(Templates, NestedItemsAreCreatedInsideTheirParentAndOwnedByTheDialog) {
  DialogItem root = Dialog("Frame", FS_SCREENALIGN, 0, 0, 100, 100);
  DialogItem client = Item(kItemClass, "", WS_VISIBLE, FID_CLIENT, 2, 2, 96, 80);
  // The inner item has to be added before client goes into root, because push_back stores a copy.
  client.children.push_back(Item(kItemClass, "inner", WS_VISIBLE | WS_TABSTOP, 21, 4, 4));
  root.children.push_back(client);
  HWND dlg = Create(root);
  ASSERT_NE(dlg, NULLHANDLE);
  HWND c = WinWindowFromID(dlg, FID_CLIENT);
  // WinWindowFromID looks among direct children only, so the search starts at the client window
  // and also proves who the parent is.
  HWND inner = WinWindowFromID(c, 21);
  ASSERT_NE(inner, NULLHANDLE);
  // Parent and owner differ here: CreateChildren passes the dialog down as owner at every depth.
  EXPECT_EQ(WinQueryWindow(inner, QW_OWNER), dlg);
  EXPECT_TRUE(Sequence(Log().Only({WM_CREATE}), {{c, WM_CREATE}, {inner, WM_CREATE}}));
}

TEST_F(Templates, AnItemOfAClassNotRegisteredFailsTheWholeDialog) {
  DialogItem root = ThreeItems();
  // The unknown class comes second, so the dialog window and its first item already exist when
  // creation fails and have to be destroyed again.
  root.children.insert(root.children.begin() + 1, Item("GUIBUTTON", "~New", WS_VISIBLE | WS_TABSTOP, 3009));
  const HWND topBefore = WinQueryWindow(HWND_DESKTOP, QW_TOP);
  // Reading the last error also resets it, so the code checked below can only come from this
  // Create.
  WinGetLastError(hab);
  EXPECT_EQ(Create(root), NULLHANDLE);
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_CLASS);
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), topBefore);  // nothing of it is left
  // CreateDialog returns before it sends WM_INITDLG when an item fails, so the dialog procedure
  // never sees a half-built dialog.
  EXPECT_TRUE(Log().Only({WM_INITDLG}).empty());
  // With the class registered (here a stand-in) the same template loads.
  ASSERT_TRUE(WinRegisterClass(hab, "GUIBUTTON", ItemProc, 0, 8));
  EXPECT_NE(Create(root), NULLHANDLE);
}

TEST_F(Templates, MapDlgPointsBothWays) {
  HWND dlg = Create(ThreeItems());
  // One horizontal unit is 7/4 pixels and one vertical unit 2 pixels. The last pair shows the
  // rounding down: 181 * 7 / 4 = 316.75 becomes 316, while 174 * 2 = 348 is exact.
  struct Case {
    POINTL units, pixels;
  } cases[] = {{{0, 0}, {0, 0}}, {{4, 8}, {7, 16}}, {{160, 80}, {280, 160}}, {{181, 174}, {316, 348}}};
  for (const Case& c : cases) {
    POINTL p = c.units;
    ASSERT_TRUE(WinMapDlgPoints(dlg, &p, 1, TRUE));
    EXPECT_EQ(p.x, c.pixels.x);
    EXPECT_EQ(p.y, c.pixels.y);
    EXPECT_EQ(os2::dlg::DlgToPixelsX(c.units.x), c.pixels.x);  // the conversion templates use
    // The way back starts from the expected pixels, so a wrong result above cannot carry over into
    // this check.
    p = c.pixels;
    ASSERT_TRUE(WinMapDlgPoints(dlg, &p, 1, FALSE));
    EXPECT_EQ(p.x, c.units.x == 181 ? 180 : c.units.x);  // 316 pixels are 180.57 units
    EXPECT_EQ(p.y, c.units.y);
  }
  POINTL p{1, 1};
  // A handle that names no window and a null array of points both have to be refused.
  EXPECT_FALSE(WinMapDlgPoints(0x4711, &p, 1, TRUE));
  EXPECT_FALSE(WinMapDlgPoints(dlg, nullptr, 1, TRUE));
}

}  // namespace
