// The items of menus through MM_*: the standard system menu, the editing of it
// that every note does, and the item messages with and without the search of
// submenus.
#include "os2/ctl/menu_fixture.h"

#include <cstring>
#include <thread>

namespace {
using namespace menutest;

std::string ItemText(HWND menu, USHORT id) {
  LONG n = LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMTEXTLENGTH, MPFROMSHORT(id), nullptr));
  std::string s(static_cast<size_t>(n) + 1, '\0');
  LONG got = LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, static_cast<USHORT>(n + 1)), MPFROMP(s.data())));
  s.resize(static_cast<size_t>(got));
  return s;
}

SHORT Short(MRESULT r) { return static_cast<SHORT>(SHORT1FROMMR(r)); }

using MenuItems = MenuTest;

TEST_F(MenuItems, SystemMenuIsOneButtonWithTheWindowCommands) {
  EXPECT_EQ(Short(WinSendMsg(sysmenu, MM_QUERYITEMCOUNT, nullptr, nullptr)), 1);
  USHORT button = SHORT1FROMMR(WinSendMsg(sysmenu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(0), nullptr));
  EXPECT_EQ(button, SC_SYSMENU);
  MENUITEM mi{};
  ASSERT_TRUE(WinSendMsg(sysmenu, MM_QUERYITEM, MPFROM2SHORT(button, FALSE), MPFROMP(&mi)));
  EXPECT_TRUE(mi.afStyle & MIS_SUBMENU);
  HWND pull = mi.hwndSubMenu;
  ASSERT_TRUE(WinIsWindow(hab, pull));
  EXPECT_EQ(WinQueryWindowUShort(pull, QWS_ID), SC_SYSMENU);
  EXPECT_FALSE(WinIsWindowVisible(pull));
  struct Row {
    USHORT id;
    const char* text;
  };
  const Row rows[] = {{SC_RESTORE, "~Restore\tAlt+F5"},   {SC_MOVE, "~Move\tAlt+F7"},         {SC_SIZE, "~Size\tAlt+F8"},
                      {SC_MINIMIZE, "Mi~nimize\tAlt+F9"}, {SC_MAXIMIZE, "Ma~ximize\tAlt+F10"}, {SC_HIDE, "~Hide\tAlt+F11"},
                      {MID_NONE, nullptr},                {SC_CLOSE, "~Close\tAlt+F4"}};
  ASSERT_EQ(Short(WinSendMsg(pull, MM_QUERYITEMCOUNT, nullptr, nullptr)), 8);
  for (SHORT pos = 0; pos < 8; ++pos) {
    const Row& r = rows[pos];
    SCOPED_TRACE(pos);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(pull, MM_ITEMIDFROMPOSITION, MPFROMSHORT(pos), nullptr)), r.id);
    MENUITEM it{};
    ASSERT_TRUE(WinSendMsg(pull, MM_QUERYITEM, MPFROM2SHORT(r.id, FALSE), MPFROMP(&it)));
    EXPECT_EQ(it.iPosition, pos);
    EXPECT_TRUE(it.afStyle & MIS_SYSCOMMAND);
    EXPECT_EQ((it.afStyle & MIS_SEPARATOR) != 0, r.text == nullptr);
    // Texts are found from the button's menu too (submenus are searched).
    if (r.text) {
      EXPECT_EQ(ItemText(sysmenu, r.id), r.text);
    }
  }
  // The pull-down goes with its menu.
  WinDestroyWindow(sysmenu);
  EXPECT_FALSE(WinIsWindow(hab, pull));
}

// What every note does to its system menu: the seven window commands go
// (searched for in the submenu), the note's own items come in at the end.
TEST_F(MenuItems, NoteSystemMenuEditedWithItemMessages) {
  for (USHORT id : {SC_CLOSE, SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_HIDE}) {
    SCOPED_TRACE(id);
    // Not in the button's own menu...
    EXPECT_EQ(Short(WinSendMsg(sysmenu, MM_ITEMPOSITIONFROMID, MPFROM2SHORT(id, FALSE), nullptr)), MIT_NONE);
    // ...but found in its submenu and deleted there.
    WinSendMsg(sysmenu, MM_DELETEITEM, MPFROM2SHORT(id, TRUE), nullptr);
    MENUITEM gone{};
    EXPECT_FALSE(WinSendMsg(sysmenu, MM_QUERYITEM, MPFROM2SHORT(id, TRUE), MPFROMP(&gone)));
  }
  USHORT button = SHORT1FROMMR(WinSendMsg(sysmenu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(0), nullptr));
  MENUITEM mi{};
  ASSERT_TRUE(WinSendMsg(sysmenu, MM_QUERYITEM, MPFROM2SHORT(button, FALSE), MPFROMP(&mi)));
  HWND pull = mi.hwndSubMenu;
  EXPECT_EQ(Short(WinSendMsg(pull, MM_QUERYITEMCOUNT, nullptr, nullptr)), 1);  // the separator is left

  struct Add {
    USHORT id;
    const char* text;
  };
  const Add adds[] = {{0xFFFF, nullptr},           {100, "~Note details\tAlt+F2"}, {0xFFFF, nullptr},
                      {101, "Ne~w\tAlt+F3"},       {102, "~Delete\tAlt+F4"},       {103, "~Hide\tAlt+F5"},
                      {107, "Hide/Show ~all\tAlt+F6"}, {0xFFFF, nullptr},          {106, "~Font\tAlt+F7"}};
  SHORT expect = 1;
  for (const Add& a : adds) {
    MENUITEM it{MIT_END, static_cast<USHORT>(a.text ? MIS_TEXT : MIS_SEPARATOR), 0, a.id, 0, 0};
    EXPECT_EQ(Short(WinSendMsg(pull, MM_INSERTITEM, MPFROMP(&it), MPFROMP(a.text))), expect++);
  }
  EXPECT_EQ(Short(WinSendMsg(pull, MM_QUERYITEMCOUNT, nullptr, nullptr)), 10);
  EXPECT_EQ(ItemText(sysmenu, 102), "~Delete\tAlt+F4");
  EXPECT_EQ(Short(WinSendMsg(sysmenu, MM_ITEMPOSITIONFROMID, MPFROM2SHORT(106, TRUE), nullptr)), 9);
  MENUITEM added{};
  ASSERT_TRUE(WinSendMsg(sysmenu, MM_QUERYITEM, MPFROM2SHORT(101, TRUE), MPFROMP(&added)));
  EXPECT_EQ(added.afStyle, MIS_TEXT);  // a plain item: its command comes as WM_COMMAND
  EXPECT_EQ(added.iPosition, 4);
  EXPECT_EQ(added.hwndSubMenu, NULLHANDLE);
}

TEST_F(MenuItems, InsertPositions) {
  HWND m = WinCreateWindow(HWND_OBJECT, WC_MENU, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr, nullptr);
  struct Case {
    SHORT position;
    USHORT id;
    SHORT result;
  };
  const Case cases[] = {{MIT_END, 1, 0}, {MIT_END, 3, 1}, {1, 2, 1}, {0, 0, 0}, {4, 4, 4}, {6, 9, MIT_ERROR},
                        {-5, 9, MIT_ERROR}};
  for (const Case& c : cases) {
    MENUITEM mi{c.position, MIS_TEXT, 0, c.id, 0, 0};
    EXPECT_EQ(Short(WinSendMsg(m, MM_INSERTITEM, MPFROMP(&mi), MPFROMP("x"))), c.result) << c.position;
  }
  for (SHORT pos = 0; pos < 5; ++pos)
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(m, MM_ITEMIDFROMPOSITION, MPFROMSHORT(pos), nullptr)), pos);
  EXPECT_EQ(Short(WinSendMsg(m, MM_ITEMIDFROMPOSITION, MPFROMSHORT(5), nullptr)), MIT_ERROR);
  EXPECT_FALSE(WinSendMsg(m, MM_INSERTITEM, nullptr, nullptr) == MRFROMSHORT(0));
  WinDestroyWindow(m);
}

// Messages that name an item by id find it in the menu itself and, when mp1's
// high word asks, in its submenus; texts are always looked for everywhere.
TEST_F(MenuItems, ItemMessagesSearchSubmenusWhenAsked) {
  HWND options = SubmenuOf(bar, 2006);
  ASSERT_NE(options, NULLHANDLE);
  struct Case {
    ULONG msg;
    bool deep;
    bool found;
  };
  const Case cases[] = {{MM_QUERYITEM, false, false},          {MM_QUERYITEM, true, true},
                        {MM_ITEMPOSITIONFROMID, false, false}, {MM_ITEMPOSITIONFROMID, true, true},
                        {MM_SETITEMATTR, false, false},        {MM_SETITEMATTR, true, true},
                        {MM_ISITEMVALID, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.msg) + (c.deep ? " deep" : ""));
    MENUITEM mi{};
    MPARAM mp2 = c.msg == MM_QUERYITEM ? MPFROMP(&mi) : c.msg == MM_SETITEMATTR ? MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED) : nullptr;
    MRESULT r = WinSendMsg(bar, c.msg, MPFROM2SHORT(2007, c.deep), mp2);
    if (c.msg == MM_ITEMPOSITIONFROMID)
      EXPECT_EQ(Short(r), c.found ? 0 : MIT_NONE);
    else
      EXPECT_EQ(r != nullptr, c.found);
  }
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(options, MM_QUERYITEMATTR, MPFROM2SHORT(2007, FALSE), MPFROMSHORT(0xFFFF))),
            MIA_CHECKED);

  // Texts: cut without splitting a character, set anywhere.
  ASSERT_TRUE(WinSendMsg(bar, MM_SETITEMTEXT, MPFROMSHORT(2021), MPFROMP("Gr\xC3\xBC\xC3\x9F" "e")));
  char buf[5];
  EXPECT_EQ(LONGFROMMR(WinSendMsg(bar, MM_QUERYITEMTEXT, MPFROM2SHORT(2021, sizeof buf), MPFROMP(buf))), 4);
  EXPECT_STREQ(buf, "Gr\xC3\xBC");
  EXPECT_EQ(LONGFROMMR(WinSendMsg(bar, MM_QUERYITEMTEXTLENGTH, MPFROMSHORT(2021), nullptr)), 7);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(bar, MM_QUERYITEMTEXTLENGTH, MPFROMSHORT(4242), nullptr)), 0);

  // Valid: exists, no separator, not disabled, not inside a disabled submenu.
  struct Valid {
    USHORT id;
    bool valid;
  };
  WinSendMsg(bar, MM_SETITEMATTR, MPFROM2SHORT(2020, TRUE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
  for (const Valid& v : std::initializer_list<Valid>{{2007, true}, {2011, false}, {0xFFFF, false}, {2020, false},
                                                     {2021, false}, {2001, true}, {4242, false}})
    EXPECT_EQ(WinSendMsg(bar, MM_ISITEMVALID, MPFROM2SHORT(v.id, TRUE), nullptr) != nullptr, v.valid) << v.id;
}

TEST_F(MenuItems, DeleteDestroysTheSubmenuRemoveGivesItBack) {
  HWND file = SubmenuOf(bar, 2000), info = SubmenuOf(bar, 2003);
  EXPECT_EQ(Short(WinSendMsg(bar, MM_DELETEITEM, MPFROM2SHORT(2000, FALSE), nullptr)), 2);
  EXPECT_FALSE(WinIsWindow(hab, file));
  EXPECT_EQ(Short(WinSendMsg(bar, MM_REMOVEITEM, MPFROM2SHORT(2003, FALSE), nullptr)), 1);
  ASSERT_TRUE(WinIsWindow(hab, info));
  // The removed submenu can hang from another item.
  MENUITEM mi{MIT_END, MIS_TEXT | MIS_SUBMENU, 0, 3000, info, 0};
  EXPECT_EQ(Short(WinSendMsg(bar, MM_INSERTITEM, MPFROMP(&mi), MPFROMP("~Help"))), 1);
  EXPECT_EQ(SubmenuOf(bar, 3000), info);
  EXPECT_EQ(WinQueryWindowUShort(info, QWS_ID), 3000);
  EXPECT_EQ(ItemText(bar, 2005), "~Product Information");
  // An item deep inside, deleted through the bar.
  EXPECT_EQ(Short(WinSendMsg(bar, MM_DELETEITEM, MPFROM2SHORT(2021, TRUE), nullptr)), 1);
  EXPECT_EQ(Short(WinSendMsg(SubmenuOf(bar, 2020), MM_QUERYITEMCOUNT, nullptr, nullptr)), 1);
  // Destroying the bar takes the pull-downs with it.
  HWND options = SubmenuOf(bar, 2006), more = SubmenuOf(bar, 2020);
  WinDestroyWindow(bar);
  EXPECT_FALSE(WinIsWindow(hab, options));
  EXPECT_FALSE(WinIsWindow(hab, more));
  EXPECT_FALSE(WinIsWindow(hab, info));
}

TEST_F(MenuItems, SetItemChangesStyleAttributeAndSubmenu) {
  MENUITEM mi{};
  ASSERT_TRUE(WinSendMsg(bar, MM_QUERYITEM, MPFROM2SHORT(2002, TRUE), MPFROMP(&mi)));
  mi.afAttribute = MIA_CHECKED | MIA_DISABLED;
  mi.hItem = 77;
  ASSERT_TRUE(WinSendMsg(bar, MM_SETITEM, MPFROM2SHORT(0, TRUE), MPFROMP(&mi)));
  MENUITEM back{};
  ASSERT_TRUE(WinSendMsg(bar, MM_QUERYITEM, MPFROM2SHORT(2002, TRUE), MPFROMP(&back)));
  EXPECT_EQ(back.afAttribute, MIA_CHECKED | MIA_DISABLED);
  EXPECT_EQ(back.hItem, 77u);
  EXPECT_EQ(back.iPosition, 1);
  EXPECT_EQ(ItemText(bar, 2002), "E~xit");
  mi.id = 4242;  // no such item
  EXPECT_FALSE(WinSendMsg(bar, MM_SETITEM, MPFROM2SHORT(0, TRUE), MPFROMP(&mi)));
}

// Item messages from another thread are carried out on the menu's thread,
// while it waits for its messages.
TEST_F(MenuItems, ItemMessagesFromAnotherThread) {
  constexpr ULONG kDone = WM_USER + 1;
  std::thread t([&] {
    HAB h = WinInitialize(0);
    HMQ q = WinCreateMsgQueue(h, 0);
    WinSendMsg(bar, MM_SETITEMATTR, MPFROM2SHORT(2001, TRUE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
    MENUITEM mi{MIT_END, MIS_TEXT, 0, 2030, 0, 0};
    WinSendMsg(bar, MM_INSERTITEM, MPFROMP(&mi), MPFROMP("~Window"));
    WinPostMsg(client, kDone, nullptr, nullptr);
    WinDestroyMsgQueue(q);
    WinTerminate(h);
  });
  QMSG qmsg;
  while (WinGetMsg(hab, &qmsg, 0, 0, 0) && qmsg.msg != kDone) WinDispatchMsg(hab, &qmsg);
  t.join();
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, MM_QUERYITEMATTR, MPFROM2SHORT(2001, TRUE), MPFROMSHORT(MIA_DISABLED))),
            MIA_DISABLED);
  EXPECT_EQ(Short(WinSendMsg(bar, MM_QUERYITEMCOUNT, nullptr, nullptr)), 4);
  EXPECT_EQ(ItemText(bar, 2030), "~Window");
}

// A menu cannot hang inside itself, nor can a menu bar hang from an item: such
// an item is taken without a submenu.
TEST_F(MenuItems, NoMenuInsideItself) {
  HWND more = SubmenuOf(bar, 2020), options = SubmenuOf(bar, 2006);
  struct Case {
    const char* what;
    HWND sub;
  };
  for (const Case& c : {Case{"its own parent", options}, Case{"itself", more}, Case{"the bar", bar}}) {
    SCOPED_TRACE(c.what);
    MENUITEM mi{MIT_END, MIS_TEXT | MIS_SUBMENU, 0, 2099, c.sub, 0};
    EXPECT_NE(Short(WinSendMsg(more, MM_INSERTITEM, MPFROMP(&mi), MPFROMP("~Loop"))), MIT_ERROR);
    EXPECT_EQ(SubmenuOf(more, 2099), NULLHANDLE);
    WinSendMsg(more, MM_DELETEITEM, MPFROM2SHORT(2099, FALSE), nullptr);
  }
  EXPECT_TRUE(WinIsWindow(hab, options));
  EXPECT_EQ(WinQueryWindow(bar, QW_PARENT), frame);
}

// A second WM_CREATE (sent by a procedure put in front of the menu to learn
// its base) leaves the items alone.
TEST_F(MenuItems, SecondCreateKeepsTheItems) {
  CREATESTRUCT cs{};
  cs.flStyle = MS_ACTIONBAR;
  cs.id = FID_MENU;
  WinSendMsg(bar, WM_CREATE, nullptr, MPFROMP(&cs));
  EXPECT_EQ(Short(WinSendMsg(bar, MM_QUERYITEMCOUNT, nullptr, nullptr)), 3);
  EXPECT_EQ(ItemText(bar, 2001), "~Save\tCtrl+S");
}

// MIS_BREAK starts a new column of a pull-down, as tall as the items in it.
TEST_F(MenuItems, BreakStartsAColumn) {
  HWND m = WinCreateWindow(HWND_OBJECT, WC_MENU, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr, nullptr);
  const USHORT styles[] = {MIS_TEXT, MIS_TEXT, MIS_TEXT | MIS_BREAK, MIS_TEXT};
  for (USHORT i = 0; i < 4; ++i) {
    MENUITEM mi{MIT_END, styles[i], 0, static_cast<USHORT>(10 + i), 0, 0};
    WinSendMsg(m, MM_INSERTITEM, MPFROMP(&mi), MPFROMP(i < 2 ? "Left column" : "Right"));
  }
  RECTL r[4];
  for (USHORT i = 0; i < 4; ++i) ASSERT_TRUE(WinSendMsg(m, MM_QUERYITEMRECT, MPFROM2SHORT(10 + i, FALSE), MPFROMP(&r[i])));
  EXPECT_EQ(r[0].yTop, r[2].yTop);              // both columns start at the top
  EXPECT_EQ(r[1].yTop, r[0].yBottom);           // one below the other
  EXPECT_EQ(r[3].yTop, r[2].yBottom);
  EXPECT_EQ(r[2].xLeft, r[0].xRight);           // the second column right of the first
  EXPECT_LT(r[2].xRight - r[2].xLeft, r[0].xRight - r[0].xLeft);  // each as wide as its own texts
  WinDestroyWindow(m);
}

}  // namespace
