// The frame window: creation of the standard window, its controls by creation
// flags, the layout by border style (also changed at run time), WinCalcFrameRect,
// the frame-control messages and the title.
#include "os2/ctl/frame_fixture.h"
#include "os2/shell/shell.h"

#include <algorithm>

namespace {
using namespace frametest;

class Frames : public FrameTest {};

TEST_F(Frames, StandardWindowMakesItsControlsThenTheClientThenShows) {
  ULONG fl = FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_MAXBUTTON | FCF_SIZEBORDER | FCF_SHELLPOSITION;
  HWND c = 0;
  HWND f = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &fl, kLogClass, "Std", 0, 0, 7, &c);
  ASSERT_NE(f, NULLHANDLE);
  HWND sys = Part(f, FID_SYSMENU), title = Part(f, FID_TITLEBAR), mm = Part(f, FID_MINMAX);
  ASSERT_TRUE(sys && title && mm && c);
  EXPECT_EQ(Part(f, FID_CLIENT), c);
  EXPECT_EQ(WinQueryWindow(c, QW_OWNER), f);
  EXPECT_EQ(WinQueryWindow(title, QW_OWNER), f);
  EXPECT_EQ(WinQueryWindowULong(sys, QWL_STYLE) & MS_TITLEBUTTON, MS_TITLEBUTTON);
  EXPECT_TRUE(WinQueryWindowULong(f, QWL_STYLE) & FS_SIZEBORDER);
  MENUITEM mi{};
  ASSERT_TRUE(WinSendMsg(sys, MM_QUERYITEM, MPFROM2SHORT(SC_SYSMENU, FALSE), MPFROMP(&mi)));
  HWND pull = mi.hwndSubMenu;  // the system menu's pull-down, made with it
  std::vector<std::pair<HWND, std::string>> labels = {
      {f, "frame"}, {sys, "sysmenu"}, {pull, "pull-down"}, {title, "titlebar"}, {mm, "minmax"}, {c, "client"}};
  EXPECT_TRUE(Sequence(Got({WM_CREATE, WM_UPDATEFRAME, WM_SHOW, WM_ACTIVATE, TBM_SETHILITE}),
                       {{f, WM_CREATE},
                        {sys, WM_CREATE},
                        {pull, WM_CREATE},
                        {title, WM_CREATE},
                        {mm, WM_CREATE},
                        {c, WM_CREATE},
                        {f, WM_UPDATEFRAME},
                        {f, WM_SHOW},
                        {f, WM_ACTIVATE},
                        {title, TBM_SETHILITE},
                        {c, WM_ACTIVATE}},
                       labels));
  // Every part is in place before the frame shows.
  auto log = Got({WM_SIZE, WM_SHOW});
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().hwnd, f);
  for (HWND part : {title, mm, c})
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const Logged& l) { return l.hwnd == part && l.msg == WM_SIZE; }))
        << "no WM_SIZE for " << std::hex << part;
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), f);
  EXPECT_TRUE(WinSendMsg(title, TBM_QUERYHILITE, nullptr, nullptr));
  // Created with style 0, as programs do, the client still shows with the frame.
  EXPECT_TRUE(WinIsWindowVisible(c));
  // The shell placed it on the screen.
  RECTL r = Rect(f);
  EXPECT_GT(r.xRight - r.xLeft, 0);
  EXPECT_GE(r.xLeft, 0);
  EXPECT_LE(r.yTop, Sys(SV_CYSCREEN));
}

TEST_F(Frames, CreationFlagsChooseTheControls) {
  struct Row {
    ULONG flags;
    bool sys, title, minmax;
  } rows[] = {
      {0, false, false, false},
      {FCF_TITLEBAR, false, true, false},
      {FCF_SYSMENU, true, false, false},
      {FCF_TITLEBAR | FCF_MINBUTTON, false, true, true},
      {FCF_TITLEBAR | FCF_SYSMENU | FCF_MAXBUTTON, true, true, true},
      {FCF_HIDEBUTTON, false, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flags);
    HWND f = Frame(row.flags);
    EXPECT_EQ(Part(f, FID_SYSMENU) != 0, row.sys);
    EXPECT_EQ(Part(f, FID_TITLEBAR) != 0, row.title);
    EXPECT_EQ(Part(f, FID_MINMAX) != 0, row.minmax);
    EXPECT_EQ(Part(f, FID_MENU), NULLHANDLE);
    ULONG controls = (row.sys ? 1 : 0) + (row.title ? 1 : 0) + (row.minmax ? 1 : 0) + 1;
    EXPECT_EQ(LONGFROMMR(WinSendMsg(f, WM_QUERYFRAMECTLCOUNT, nullptr, nullptr)), controls);
    WinDestroyWindow(f);
  }
}

TEST_F(Frames, WindowCreatedWithFrameControlDataIsAFrameToo) {
  // As the dialog loader makes frames: WinCreateWindow with FRAMECDATA.
  FRAMECDATA fcd{sizeof(FRAMECDATA), FCF_TITLEBAR | FCF_DLGBORDER, 0, 0};
  HWND f = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Dialog", 0, 10, 10, 200, 100, 0, HWND_TOP, 42, &fcd, nullptr);
  ASSERT_NE(f, NULLHANDLE);
  EXPECT_TRUE(WinQueryWindowULong(f, QWL_STYLE) & FS_DLGBORDER);
  HWND title = Part(f, FID_TITLEBAR);
  ASSERT_NE(title, NULLHANDLE);
  char text[32];
  WinQueryWindowText(title, sizeof text, text);
  EXPECT_STREQ(text, "Dialog");
  // Without a client the whole inside is the frame's own.
  RECTL r{0, 0, 200, 100};
  ASSERT_TRUE(WinCalcFrameRect(f, &r, TRUE));
  const LONG d = Sys(SV_CXDLGFRAME);
  EXPECT_EQ(r.xLeft, d);
  EXPECT_EQ(r.yTop, 100 - d - Sys(SV_CYTITLEBAR));
  // Too short a block of control data makes a frame without controls, not a crash.
  FRAMECDATA shortData{2, FCF_TITLEBAR, 0, 0};
  HWND bare = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "", 0, 0, 0, 50, 50, 0, HWND_TOP, 0, &shortData, nullptr);
  ASSERT_NE(bare, NULLHANDLE);
  EXPECT_EQ(Part(bare, FID_TITLEBAR), NULLHANDLE);
}

// The client rectangle of a 300 x 200 frame, by border style and controls;
// and back again.
TEST_F(Frames, CalcFrameRectFollowsTheBorderStyleAndTheControls) {
  const LONG s = Sys(SV_CXSIZEBORDER), d = Sys(SV_CXDLGFRAME), b = Sys(SV_CXBORDER), t = Sys(SV_CYTITLEBAR);
  struct Row {
    const char* name;
    ULONG flags;
    ULONG border;  // FS_* set through QWL_STYLE after creation
    LONG left, bottom, right, top;
  } rows[] = {
      {"no border, no title", 0, 0, 0, 0, 300, 200},
      {"title bar only", FCF_TITLEBAR, 0, 0, 0, 300, 200 - t},
      {"thin border", FCF_TITLEBAR, FS_BORDER, b, b, 300 - b, 200 - b - t},
      {"dialog border", FCF_TITLEBAR | FCF_SYSMENU, FS_DLGBORDER, d, d, 300 - d, 200 - d - t},
      {"sizing border", FCF_TITLEBAR | FCF_MINBUTTON, FS_SIZEBORDER, s, s, 300 - s, 200 - s - t},
      {"sizing wins over the others", FCF_TITLEBAR, FS_SIZEBORDER | FS_DLGBORDER | FS_BORDER, s, s, 300 - s,
       200 - s - t},
      {"dialog wins over thin", 0, FS_DLGBORDER | FS_BORDER, d, d, 300 - d, 200 - d},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HWND f = Frame(row.flags, 0, 0, 300, 200);
    WinSetWindowBits(f, QWL_STYLE, row.border, FS_BORDER | FS_DLGBORDER | FS_SIZEBORDER);
    RECTL r{0, 0, 300, 200};
    EXPECT_TRUE(WinCalcFrameRect(f, &r, TRUE));
    EXPECT_EQ(r.xLeft, row.left);
    EXPECT_EQ(r.yBottom, row.bottom);
    EXPECT_EQ(r.xRight, row.right);
    EXPECT_EQ(r.yTop, row.top);
    EXPECT_TRUE(WinCalcFrameRect(f, &r, FALSE));
    EXPECT_EQ(r.xLeft, 0);
    EXPECT_EQ(r.yBottom, 0);
    EXPECT_EQ(r.xRight, 300);
    EXPECT_EQ(r.yTop, 200);
    WinDestroyWindow(f);
  }
  // A frame too small for its parts has an empty client area, never an inverted one.
  HWND f = Frame(FCF_TITLEBAR | FCF_SIZEBORDER, 0, 0, 5, 5);
  RECTL r{0, 0, 5, 5};
  EXPECT_FALSE(WinCalcFrameRect(f, &r, TRUE));
  EXPECT_GE(r.xRight, r.xLeft);
  EXPECT_GE(r.yTop, r.yBottom);
  // Not a frame: nothing is calculated.
  HWND plain = Top("plain", 0, 0, 50, 50);
  r = RECTL{0, 0, 50, 50};
  EXPECT_FALSE(WinCalcFrameRect(plain, &r, TRUE));
  EXPECT_EQ(r.xRight, 50);
}

// As a note takes up a new border: style written, then sized (PM does not
// reformat on a style change by itself).
TEST_F(Frames, BorderChangedAtRunTimeTakesEffectAtTheNextFormat) {
  HWND f = Frame(FCF_TITLEBAR | FCF_SYSMENU, 50, 50, 200, 150);
  const LONG t = Sys(SV_CYTITLEBAR);
  EXPECT_EQ(Rect(client).xLeft, 0);
  for (ULONG border : {FS_DLGBORDER, FS_SIZEBORDER, FS_BORDER, ULONG{0}}) {
    SCOPED_TRACE(border);
    ULONG style = WinQueryWindowULong(f, QWL_STYLE) & ~(FS_BORDER | FS_DLGBORDER | FS_SIZEBORDER);
    ASSERT_TRUE(WinSetWindowULong(f, QWL_STYLE, style | border));
    WinSetWindowPos(f, 0, 0, 0, 201, 150, SWP_SIZE);
    WinSetWindowPos(f, 0, 0, 0, 200, 150, SWP_SIZE);
    const LONG w = border == FS_SIZEBORDER ? Sys(SV_CXSIZEBORDER) : border == FS_DLGBORDER ? Sys(SV_CXDLGFRAME)
                   : border == FS_BORDER ? Sys(SV_CXBORDER) : 0;
    RECTL c = Rect(client);
    EXPECT_EQ(c.xLeft, w);
    EXPECT_EQ(c.yBottom, w);
    EXPECT_EQ(c.xRight, 200 - w);
    EXPECT_EQ(c.yTop, 150 - w - t);
    RECTL tb = Rect(Part(f, FID_TITLEBAR));
    EXPECT_EQ(tb.yTop, 150 - w);
    EXPECT_EQ(Rect(Part(f, FID_SYSMENU)).xLeft, w);
    // The frame's own calculation agrees with where the client is.
    RECTL calc{0, 0, 200, 150};
    WinCalcFrameRect(f, &calc, TRUE);
    EXPECT_EQ(calc.xLeft, c.xLeft);
    EXPECT_EQ(calc.yTop, c.yTop);
  }
}

TEST_F(Frames, TitleRowAndMenuBarLayout) {
  HWND f = Frame(FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_MAXBUTTON | FCF_DLGBORDER, 0, 0, 300, 200);
  // A menu bar as the menu loader makes it: a child of the frame with id FID_MENU.
  HWND menu = WinCreateWindow(f, WC_MENU, "", WS_VISIBLE | MS_ACTIONBAR, 0, 0, 0, 0, f, HWND_TOP, FID_MENU, nullptr, nullptr);
  ASSERT_NE(menu, NULLHANDLE);
  WinSendMsg(f, WM_UPDATEFRAME, MPFROMLONG(FCF_MENU), nullptr);
  const LONG d = Sys(SV_CXDLGFRAME), t = Sys(SV_CYTITLEBAR), m = Sys(SV_CYMENU), bw = Sys(SV_CXMINMAXBUTTON);
  struct Row {
    USHORT id;
    RECTL r;
  } rows[] = {
      {FID_SYSMENU, {d, 200 - d - t, d + t, 200 - d}},
      {FID_TITLEBAR, {d + t, 200 - d - t, 300 - d - 2 * bw, 200 - d}},
      {FID_MINMAX, {300 - d - 2 * bw, 200 - d - t, 300 - d, 200 - d}},
      {FID_MENU, {d, 200 - d - t - m, 300 - d, 200 - d - t}},
      {FID_CLIENT, {d, d, 300 - d, 200 - d - t - m}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    RECTL r = Rect(Part(f, row.id));
    EXPECT_EQ(r.xLeft, row.r.xLeft);
    EXPECT_EQ(r.yBottom, row.r.yBottom);
    EXPECT_EQ(r.xRight, row.r.xRight);
    EXPECT_EQ(r.yTop, row.r.yTop);
  }
  // Loading a menu again gives the frame a new menu bar, never a second one.
  HWND again = WinCreateWindow(f, WC_MENU, "", WS_VISIBLE | MS_ACTIONBAR, 0, 0, 0, 0, f, HWND_TOP, FID_MENU, nullptr, nullptr);
  WinSendMsg(f, WM_UPDATEFRAME, MPFROMLONG(FCF_MENU), nullptr);
  EXPECT_FALSE(WinIsWindow(hab, menu));
  EXPECT_EQ(Part(f, FID_MENU), again);
  int menus = 0;
  HENUM e = WinBeginEnumWindows(f);
  while (HWND h = WinGetNextWindow(e)) menus += WinQueryWindowUShort(h, QWS_ID) == FID_MENU;
  WinEndEnumWindows(e);
  EXPECT_EQ(menus, 1);
}

// A frame subclass may add a control of its own: it counts it and places it
// after the frame has placed its own.
LONG g_extraCount = 0;
PFNWP g_frameProc = nullptr;
HWND g_extra = 0;
MRESULT AddsAControl(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_QUERYFRAMECTLCOUNT) return MRFROMLONG(LONGFROMMR(g_frameProc(hwnd, msg, mp1, mp2)) + 1);
  if (msg == WM_FORMATFRAME) {
    ULONG n = LONGFROMMR(g_frameProc(hwnd, msg, mp1, mp2));
    auto* swp = static_cast<SWP*>(mp1);
    auto* client = static_cast<RECTL*>(mp2);
    swp[n] = SWP{SWP_MOVE | SWP_SIZE, 10, client->xRight - client->xLeft, client->yBottom, client->xLeft, 0, g_extra, 0, 0};
    ++g_extraCount;
    return MRFROMLONG(n + 1);
  }
  return g_frameProc(hwnd, msg, mp1, mp2);
}

TEST_F(Frames, SubclassAddsItsOwnFrameControl) {
  HWND f = Frame(FCF_TITLEBAR | FCF_BORDER, 0, 0, 200, 100);
  g_extra = WinCreateWindow(f, kLogClass, "", WS_VISIBLE, 0, 0, 0, 0, f, HWND_TOP, 77, nullptr, nullptr);
  g_frameProc = WinSubclassWindow(f, AddsAControl);
  WinSetWindowPos(f, 0, 0, 0, 220, 100, SWP_SIZE);
  EXPECT_GT(g_extraCount, 0);
  RECTL r = Rect(g_extra), c = Rect(client);
  EXPECT_EQ(r.xLeft, c.xLeft);
  EXPECT_EQ(r.xRight, c.xRight);
  EXPECT_EQ(r.yTop - r.yBottom, 10);
}

TEST_F(Frames, TitleGoesToTheTitleBarAndTheDesktop) {
  HWND f = Frame(FCF_TITLEBAR | FCF_SYSMENU, 0, 0, 200, 100, "First");
  ASSERT_TRUE(WinSetWindowText(f, "Second title"));
  char text[32];
  WinQueryWindowText(Part(f, FID_TITLEBAR), sizeof text, text);
  EXPECT_STREQ(text, "Second title");
  WinQueryWindowText(f, sizeof text, text);
  EXPECT_STREQ(text, "Second title");
  auto st = screen->TopLevelOf(f);
  ASSERT_TRUE(st.has_value());
  EXPECT_EQ(st->title, "Second title");
  // However long, the title bar shows all of it.
  std::string longTitle(300, 'x');
  WinSetWindowText(f, longTitle.c_str());
  EXPECT_EQ(WinQueryWindowTextLength(Part(f, FID_TITLEBAR)), 300);
}

TEST_F(Frames, IconAndAcceleratorTableAreKept) {
  HWND f = Frame(FCF_TITLEBAR);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(f, WM_QUERYICON, nullptr, nullptr)), 0u);
  HPOINTER icon = WinQuerySysPointer(HWND_DESKTOP, SPTR_APPICON, FALSE);
  EXPECT_TRUE(WinSendMsg(f, WM_SETICON, MPFROMLONG(icon), nullptr));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(f, WM_QUERYICON, nullptr, nullptr)), icon);
  EXPECT_TRUE(WinSendMsg(f, WM_SETACCELTABLE, MPFROMLONG(0x1234), nullptr));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(f, WM_QUERYACCELTABLE, nullptr, nullptr)), 0x1234u);
}

TEST_F(Frames, TaskListEntryLivesAsLongAsTheFrame) {
  ULONG fl = FCF_TITLEBAR | FCF_TASKLIST;
  HWND c;
  HWND f = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &fl, kLogClass, "Listed frame", 0, 0, 1, &c);
  auto st = screen->TopLevelOf(f);
  ASSERT_TRUE(st.has_value());
  EXPECT_TRUE(st->listed);
  EXPECT_EQ(st->title, "Listed frame");
  HSWITCH h = WinQuerySwitchHandle(f, 0);
  EXPECT_NE(h, NULLHANDLE);
  WinDestroyWindow(f);
  EXPECT_EQ(WinQuerySwitchHandle(f, 0), NULLHANDLE);
}

TEST_F(Frames, ClientOfAClassThatDoesNotExistFailsTheWholeWindow) {
  ULONG fl = FCF_TITLEBAR;
  HWND c = 123;
  EXPECT_EQ(WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &fl, "NoSuchClass", "x", 0, 0, 1, &c), NULLHANDLE);
  EXPECT_EQ(c, NULLHANDLE);
  EXPECT_TRUE(screen->Order().empty()) << "nothing left on the screen";
  // No client class: a frame of its own.
  HWND f = WinCreateStdWindow(HWND_DESKTOP, 0, &fl, nullptr, "x", 0, 0, 1, &c);
  EXPECT_NE(f, NULLHANDLE);
  EXPECT_EQ(c, NULLHANDLE);
}

}  // namespace
