// WinEnumDlgItem: every EDI_* code from every kind of starting item.
#include "os2/dlg/dlg_fixture.h"

namespace {
using namespace dlgtest;

TEST_F(DlgTest, EnumDlgItemTable) {
  const ULONG v = WS_VISIBLE;
  DialogItem root = Dialog("Enum", FS_SCREENALIGN, 0, 0, 100, 100);
  // Groups: A B C | D E F | G. C is disabled, E hidden; A, C, D, E and G are tab stops.
  root.children = {
      Item(kItemClass, "A", v | WS_GROUP | WS_TABSTOP, 1), Item(kItemClass, "B", v, 2),
      Item(kItemClass, "C", v | WS_TABSTOP | WS_DISABLED, 3), Item(kItemClass, "D", v | WS_GROUP | WS_TABSTOP, 4),
      Item(kItemClass, "E", WS_TABSTOP, 5), Item(kItemClass, "F", v, 6),
      Item(kItemClass, "G", v | WS_GROUP | WS_TABSTOP, 7),
  };
  root.children[1].children.push_back(Item(kItemClass, "inside B", v, 20));
  HWND dlg = Create(root);
  ASSERT_NE(dlg, NULLHANDLE);
  auto item = [&](char c) -> HWND {
    if (c == '-') return NULLHANDLE;
    if (c == 'b') return WinWindowFromID(WinWindowFromID(dlg, 2), 20);  // a window inside item B
    return WinWindowFromID(dlg, static_cast<ULONG>(c - 'A' + 1));
  };
  struct Row {
    ULONG code;
    char from, expected;  // '-': none
  } rows[] = {
      {EDI_FIRSTTABITEM, '-', 'A'}, {EDI_FIRSTTABITEM, 'F', 'A'}, {EDI_LASTTABITEM, '-', 'G'},
      {EDI_NEXTTABITEM, 'A', 'D'},  // past the disabled C
      {EDI_NEXTTABITEM, 'B', 'D'},  // from an item that is no tab stop
      {EDI_NEXTTABITEM, 'b', 'D'},  // from a window inside an item
      {EDI_NEXTTABITEM, 'D', 'G'},  // past the hidden E
      {EDI_NEXTTABITEM, 'G', 'A'},  // round
      {EDI_NEXTTABITEM, '-', 'A'},  {EDI_PREVTABITEM, 'A', 'G'}, {EDI_PREVTABITEM, 'D', 'A'},
      {EDI_PREVTABITEM, '-', 'G'},  {EDI_FIRSTGROUPITEM, 'B', 'A'}, {EDI_FIRSTGROUPITEM, 'F', 'D'},
      {EDI_LASTGROUPITEM, 'A', 'B'},  // C is disabled
      {EDI_LASTGROUPITEM, 'D', 'F'}, {EDI_NEXTGROUPITEM, 'A', 'B'},
      {EDI_NEXTGROUPITEM, 'B', 'A'},  // round inside the group, past C
      {EDI_NEXTGROUPITEM, 'D', 'F'},  // past the hidden E
      {EDI_NEXTGROUPITEM, 'b', 'A'}, {EDI_PREVGROUPITEM, 'A', 'B'}, {EDI_PREVGROUPITEM, 'F', 'D'},
      {EDI_NEXTGROUPITEM, 'G', 'G'},  // alone in its group
      {EDI_NEXTGROUPITEM, '-', '-'},  {EDI_PREVGROUPITEM + 1, 'A', '-'},
  };
  for (const Row& r : rows)
    EXPECT_EQ(WinEnumDlgItem(dlg, item(r.from), r.code), item(r.expected))
        << "code " << r.code << " from " << r.from << " gives " << r.expected;
  EXPECT_EQ(WinEnumDlgItem(0x4711, item('A'), EDI_NEXTTABITEM), NULLHANDLE);
  // A dialog without any tab stop.
  HWND bare = Create(Dialog("Bare", FS_SCREENALIGN, 0, 0, 10, 10));
  EXPECT_EQ(WinEnumDlgItem(bare, NULLHANDLE, EDI_FIRSTTABITEM), NULLHANDLE);
}

TEST_F(DlgTest, ItemTextsAndNumbers) {
  DialogItem root = Dialog("Items", FS_SCREENALIGN, 0, 0, 100, 100);
  root.children = {Item(kItemClass, "hello", WS_VISIBLE, 5)};
  HWND dlg = Create(root);
  char buf[32];
  EXPECT_EQ(WinQueryDlgItemText(dlg, 5, sizeof buf, buf), 5);
  EXPECT_STREQ(buf, "hello");
  EXPECT_EQ(WinQueryDlgItemTextLength(dlg, 5), 5);
  EXPECT_EQ(WinQueryDlgItemText(dlg, 6, sizeof buf, buf), 0);  // no such item
  EXPECT_STREQ(buf, "");
  EXPECT_FALSE(WinSetDlgItemText(dlg, 6, "x"));
  Log().Clear();
  WinSendDlgItemMsg(dlg, 5, WM_USER, MPFROMLONG(1), nullptr);
  EXPECT_TRUE(Sequence(Log().Only({WM_USER}), {{WinWindowFromID(dlg, 5), WM_USER}}));

  struct Number {
    const char* text;
    BOOL isSigned;
    BOOL ok;
    SHORT value;
  } numbers[] = {
      {"42", TRUE, TRUE, 42},         {" -17 ", TRUE, TRUE, -17},      {"-17", FALSE, FALSE, 0},
      {"32767", TRUE, TRUE, 32767},   {"32768", TRUE, FALSE, 0},       {"-32768", TRUE, TRUE, -32768},
      {"65535", FALSE, TRUE, -1},     {"65536", FALSE, FALSE, 0},      {"", TRUE, FALSE, 0},
      {"12a", TRUE, FALSE, 0},        {"- 3", TRUE, FALSE, 0},         {"99999999999999999999", FALSE, FALSE, 0},
  };
  for (const Number& n : numbers) {
    ASSERT_TRUE(WinSetDlgItemText(dlg, 5, n.text));
    SHORT v = 0;
    EXPECT_EQ(WinQueryDlgItemShort(dlg, 5, &v, n.isSigned), n.ok) << n.text;
    if (n.ok) {
      EXPECT_EQ(v, n.value) << n.text;
    }
  }
  ASSERT_TRUE(WinSetDlgItemShort(dlg, 5, static_cast<USHORT>(-5), TRUE));
  EXPECT_EQ(WinQueryDlgItemText(dlg, 5, sizeof buf, buf), 2);
  EXPECT_STREQ(buf, "-5");
  ASSERT_TRUE(WinSetDlgItemShort(dlg, 5, 65535, FALSE));
  WinQueryDlgItemText(dlg, 5, sizeof buf, buf);
  EXPECT_STREQ(buf, "65535");
}

}  // namespace
