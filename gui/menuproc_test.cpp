// The menu procedure: item properties answered by the menu bar for items at any
// depth, and what the menu reports of itself.
#include "gui/ctl_test_fixture.h"

namespace ctltest {
namespace {

// Checks GuiMenuProc against a real menu bar loaded from a dialog template. SetUp subclasses the
// bar, and the tests then address an item by a GuiWindow made of kind, item id and the bar's
// handle. Values set through the property calls are read back both as properties and with MM_
// messages to the menu, so an error on either side shows up.
class Menus : public GuiCtlTest {
 protected:
  void SetUp() override {
    GuiCtlTest::SetUp();
    frame = WinLoadDlg(HWND_DESKTOP, 0, nullptr, 0, IDD_MENUFRAME, nullptr);
    ASSERT_NE(frame, NULLHANDLE);
    menu = WinWindowFromID(frame, FID_MENU);
    ASSERT_NE(menu, NULLHANDLE);
    // What the window loader does with a menu bar.
    WinSubclassWindow(menu, GuiMenuProc);
    // The bar already exists when it is subclassed, so the procedure has not seen a WM_CREATE and
    // gets one by hand.
    WinSendMsg(menu, WM_CREATE, nullptr, nullptr);
  }
  void TearDown() override {
    WinDestroyWindow(frame);
    GuiCtlTest::TearDown();
  }
  USHORT Attr(USHORT id, USHORT mask) {
    // TRUE makes the menu search its submenus too, so one handle serves items at any depth.
    return SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(mask)));
  }
  GuiWindow Item(USHORT id) { return Object("Menu Item", id, menu); }
  HWND frame = 0, menu = 0;
};

TEST_F(Menus, EnabledAndCheckedOfItemsAtAnyDepth) {
  for (USHORT id : {USHORT{IDM_HELP}, USHORT{IDM_OPEN}, USHORT{IDM_FIRST}}) {
    GuiWindow item = Item(id);
    EXPECT_EQ(GuiGetProperty(&item, GUIP_ENABLED), 1) << id;
    GuiSetProperty(&item, GUIP_ENABLED, 0);
    EXPECT_EQ(Attr(id, MIA_DISABLED), MIA_DISABLED) << id;
    EXPECT_EQ(GuiGetProperty(&item, GUIP_ENABLED), 0) << id;
    // GUIP_ENABLED is the inverse of MIA_DISABLED, and a nonzero value other than 1 must enable as
    // well.
    GuiSetProperty(&item, GUIP_ENABLED, 2);
    EXPECT_EQ(Attr(id, MIA_DISABLED), 0) << id;

    EXPECT_EQ(GuiGetProperty(&item, GUIP_MENUCHECKED), 0) << id;
    GuiSetProperty(&item, GUIP_MENUCHECKED, 1);
    EXPECT_EQ(Attr(id, MIA_CHECKED), MIA_CHECKED) << id;
    EXPECT_EQ(GuiGetProperty(&item, GUIP_MENUCHECKED), 1) << id;
    EXPECT_EQ(Attr(id, MIA_DISABLED), 0) << id;  // the other attribute is left alone
    GuiSetProperty(&item, GUIP_MENUCHECKED, 0);
    EXPECT_EQ(Attr(id, MIA_CHECKED), 0) << id;
  }
}

TEST_F(Menus, TextOfItems) {
  GuiWindow first = Item(IDM_FIRST), open = Item(IDM_OPEN);
  EXPECT_EQ(Text(first), "First");
  EXPECT_EQ(Text(open), "~Open");
  SetText(first, "Latest");
  EXPECT_EQ(Text(first), "Latest");
  // Empty text has to replace the old text, not be taken as no change.
  SetText(first, "");
  EXPECT_EQ(Text(first), "");
  EXPECT_EQ(Text(Item(999)), "");  // no such item
}

TEST_F(Menus, IdOfItems) {
  GuiWindow first = Item(IDM_FIRST);
  EXPECT_EQ(GuiGetProperty(&first, GUIP_ID), IDM_FIRST);
  GuiWindow missing = Item(999);
  EXPECT_EQ(GuiGetProperty(&missing, GUIP_ID), 0);

  // A new id: the item stays where it was, with its text and attributes.
  GuiSetProperty(&first, GUIP_MENUCHECKED, 1);
  GuiSetProperty(&first, GUIP_ID, 170);
  GuiWindow renamed = Item(170);
  EXPECT_EQ(GuiGetProperty(&renamed, GUIP_ID), 170);
  // The old descriptor still carries IDM_FIRST, which now matches no item, so it reads like the
  // missing one above.
  EXPECT_EQ(GuiGetProperty(&first, GUIP_ID), 0);
  EXPECT_EQ(Text(renamed), "First");
  EXPECT_EQ(GuiGetProperty(&renamed, GUIP_MENUCHECKED), 1);
  MENUITEM recent;
  // The submenu handle is needed to ask by position, which shows that the item kept its place.
  ASSERT_TRUE(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(IDM_RECENT, TRUE), MPFROMP(&recent))));
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(recent.hwndSubMenu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(0), nullptr)), 170);
  // A submenu keeps its items under a new id.
  GuiWindow file = Item(IDM_FILE);
  GuiSetProperty(&file, GUIP_ID, 171);
  GuiWindow open = Item(IDM_OPEN);
  EXPECT_EQ(Text(open), "~Open");
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(0), nullptr)), 171);
}

TEST_F(Menus, NoCommonPropertiesForMenus) {
  GuiWindow help = Item(IDM_HELP);
  for (USHORT property : {GUIP_PARENT, GUIP_X, GUIP_WIDTH, GUIP_VISIBLE, GUIP_POINTER, USHORT{15}, USHORT{99}})
    EXPECT_EQ(GuiGetProperty(&help, property), 0) << property;
  // The descriptor carries the bar's own handle, so a setter that fell through to the common
  // properties would hide the whole bar.
  GuiSetProperty(&help, GUIP_VISIBLE, 0);
  EXPECT_TRUE(WinQueryWindowULong(menu, QWL_STYLE) & WS_VISIBLE);
  // The picture button answers this message with the byte offset of its runtime area; a menu
  // answers -1.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, WM_GUIDATAINDEX, nullptr, nullptr)), static_cast<ULONG>(-1));
}

TEST_F(Menus, MenuDescribesItself) {
  GuiWindow w = Object("", 0, 0);
  WinSendMsg(menu, WM_GUIGETWINDOW, nullptr, MPFROMP(&w));
  EXPECT_STREQ(w.kind, "Menu Bar");
  EXPECT_EQ(w.id, FID_MENU);
  EXPECT_EQ(w.window, menu);
  EXPECT_EQ(w.parent, frame);
  EXPECT_EQ(w.procedure, GuiMenuProc);

  MENUITEM file;
  ASSERT_TRUE(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(IDM_FILE, FALSE), MPFROMP(&file))));
  ASSERT_NE(file.hwndSubMenu, NULLHANDLE);
  // A submenu is a window of its own, so subclassing the bar does not cover it.
  WinSubclassWindow(file.hwndSubMenu, GuiMenuProc);
  WinSendMsg(file.hwndSubMenu, WM_GUIGETWINDOW, nullptr, MPFROMP(&w));
  EXPECT_STREQ(w.kind, "Sub Menu");
  EXPECT_EQ(w.window, file.hwndSubMenu);
}

TEST_F(Menus, TheMenuStillWorksBehindTheProcedure) {
  // The count is asked through the subclassed window, so it shows that ordinary menu messages
  // still get their answer.
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, nullptr, nullptr)), 2);
  // The learning WM_CREATE did not rebuild the menu.
  WinSendMsg(menu, WM_CREATE, nullptr, nullptr);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, nullptr, nullptr)), 2);
}

}  // namespace
}  // namespace ctltest
