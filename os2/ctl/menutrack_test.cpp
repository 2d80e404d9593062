// Menu mode, as the owner sees it: one expected list of WM_INITMENU,
// WM_MENUSELECT, WM_MENUEND and commands per way of choosing, by mouse and by
// keyboard. The input is typed on the headless screen before the queue is
// read; the menu's loop takes it from there.
#include "os2/ctl/menu_fixture.h"
#include "os2/win/modal.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

namespace {
using namespace menutest;

using MenuMode = MenuTest;

TEST_F(MenuMode, MouseClickOpensAndChooses) {
  POINTL file = Center(bar, 2000), save = CenterWhenDropped(2000, 2001);
  Click(file);
  Click(save);
  EndOfInput();
  Pump();
  EXPECT_TRUE(SameNotes(Notes(frame), {Init(FID_MENU), Select(2000), Init(2000), Select(2001), Chosen(2001), End(2000),
                                       End(FID_MENU), Command(2001, true)}));
  EXPECT_FALSE(s_guardSawMenu);
  EXPECT_FALSE(WinIsWindowVisible(SubmenuOf(bar, 2000)));
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
  // Nothing stays highlighted.
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, MM_QUERYITEMATTR, MPFROM2SHORT(2000, FALSE), MPFROMSHORT(MIA_HILITED))), 0);
}

TEST_F(MenuMode, DragAcrossTheBarAndReleaseOnAnItem) {
  POINTL file = Center(bar, 2000), options = Center(bar, 2006), fresh = CenterWhenDropped(2006, 2007);
  screen->MouseMove(file.x, file.y);
  screen->ButtonDown(1);
  screen->MouseMove(options.x, options.y);  // the pull-downs follow the pointer along the bar
  WinPostMsg(guard, WM_NULL, nullptr, nullptr);  // keeps the two moves apart (moves in a row are coalesced)
  screen->MouseMove(fresh.x, fresh.y);
  screen->ButtonUp(1);
  EndOfInput();
  Pump();
  EXPECT_TRUE(SameNotes(Notes(frame), {Init(FID_MENU), Select(2000), Init(2000), End(2000), Select(2006), Init(2006),
                                       Select(2007), Chosen(2007), End(2006), End(FID_MENU), Command(2007, true)}));
}

TEST_F(MenuMode, ClickOutsideDismisses) {
  Click(Center(bar, 2003));
  screen->Click(400, 320);  // into the client, away from the menu: the click is used up
  EndOfInput();
  Pump();
  EXPECT_TRUE(SameNotes(Notes(frame), {Init(FID_MENU), Select(2003), Init(2003), End(2003), End(FID_MENU)}));
  EXPECT_FALSE(s_guardSawMenu);
  EXPECT_TRUE(Log().Only({WM_BUTTON1DOWN}).empty());  // the press that dismissed the menu is used up
}

TEST_F(MenuMode, F10ArrowsAndEnter) {
  screen->Key(VK_F10);
  screen->Key(VK_DOWN);  // drops the File menu, its first item highlighted
  screen->Key(VK_DOWN);
  screen->Key(VK_ENTER);
  EndOfInput();
  Pump();
  EXPECT_TRUE(SameNotes(Notes(frame), {SysCommand(SC_APPMENU, CMDSRC_ACCELERATOR), Init(FID_MENU), Select(2000),
                                       Init(2000), Select(2001), Select(2002), Chosen(2002), End(2000), End(FID_MENU),
                                       Command(2002, false)}));
  EXPECT_FALSE(s_guardSawMenu);
  // The keys went to the menu, not to the client.
  for (const Logged& e : Log().Only({WM_CHAR}))
    EXPECT_TRUE(SHORT1FROMMP(e.mp1) & KC_KEYUP) << "a key press reached " << e.hwnd;
}

TEST_F(MenuMode, ArrowsAcrossTheBarIntoAndOutOfSubmenus) {
  screen->Key(VK_F10);
  screen->Key(VK_RIGHT);  // Information
  screen->Key(VK_DOWN);   // drops it
  screen->Key(VK_RIGHT);  // no submenu there: the next pull-down of the bar
  screen->Key(VK_DOWN);   // the disabled item is highlighted all the same
  screen->Key(VK_DOWN);   // over the separator
  screen->Key(VK_RIGHT);  // into the cascade
  screen->Key(VK_LEFT);   // and out of it
  screen->Key(VK_UP);
  screen->Key(VK_ENTER);  // disabled: nothing happens
  screen->Key(VK_ESC);    // one level out: the pull-down closes
  screen->Key(VK_LEFT);   // along the bar, nothing dropped
  screen->Key(VK_ESC);    // out of the menu
  EndOfInput();
  Pump();
  EXPECT_TRUE(SameNotes(Notes(frame),
                        {SysCommand(SC_APPMENU, CMDSRC_ACCELERATOR), Init(FID_MENU), Select(2000), Select(2003),
                         Init(2003), Select(2005), End(2003), Select(2006), Init(2006), Select(2007), Select(2011),
                         Select(2020), Init(2020), Select(2021), End(2020), Select(2011), End(2006), Select(2003),
                         End(FID_MENU)}));
  EXPECT_FALSE(s_guardSawMenu);
}

// Past the ends of the menu bar lies the system menu, and back.
TEST_F(MenuMode, ArrowsGoOnBetweenTheMenuBarAndTheSystemMenu) {
  screen->Key(VK_F10);
  screen->Key(VK_LEFT);   // from File to the system menu
  screen->Key(VK_RIGHT);  // and back to File
  screen->Key(VK_DOWN);   // File drops
  screen->Key(VK_LEFT);   // the system menu drops in its place
  screen->Key(VK_LEFT);   // and, past it, Options
  screen->Key(VK_ESC);
  screen->Key(VK_ESC);
  EndOfInput();
  Pump();
  EXPECT_TRUE(SameNotes(Notes(frame),
                        {SysCommand(SC_APPMENU, CMDSRC_ACCELERATOR), Init(FID_MENU), Select(2000), End(FID_MENU),
                         Init(FID_SYSMENU), Select(SC_SYSMENU), End(FID_SYSMENU), Init(FID_MENU), Select(2000),
                         Init(2000), Select(2001), End(2000), End(FID_MENU), Init(FID_SYSMENU), Select(SC_SYSMENU),
                         Init(SC_SYSMENU), Select(SC_RESTORE), End(SC_SYSMENU), End(FID_SYSMENU), Init(FID_MENU),
                         Select(2006), Init(2006), Select(2007), End(2006), End(FID_MENU)}));
  EXPECT_FALSE(s_guardSawMenu);
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
}

TEST_F(MenuMode, AltAloneThenMnemonics) {
  screen->Key(VK_ALT);
  screen->Char('o');  // Options drops down
  screen->Char('M');  // either case: the cascade opens
  screen->Char('s');  // Second
  EndOfInput();
  Pump();
  EXPECT_TRUE(SameNotes(Notes(frame), {SysCommand(SC_APPMENU, CMDSRC_ACCELERATOR), Init(FID_MENU), Select(2000),
                                       Select(2006), Init(2006), Select(2007), Select(2020), Init(2020), Select(2021),
                                       Select(2022), Chosen(2022), End(2020), End(2006), End(FID_MENU),
                                       Command(2022, false)}));
}

// Alt and a mnemonic letter typed into the client: the key goes up to the
// frame, which finds it on its menu bar.
TEST_F(MenuMode, AltLetterFromTheClientOpensThePullDown) {
  screen->Char('f', os2::kAlt);
  screen->Char('x');
  EndOfInput();
  Pump();
  EXPECT_TRUE(SameNotes(Notes(frame), {Init(FID_MENU), Select(2000), Init(2000), Select(2001), Select(2002),
                                       Chosen(2002), End(2000), End(FID_MENU), Command(2002, false)}));
}

TEST_F(MenuMode, AltAloneAgainLeavesTheMenu) {
  screen->Key(VK_ALT);
  screen->Key(VK_ALT);
  EndOfInput();
  Pump();
  EXPECT_TRUE(SameNotes(Notes(frame), {SysCommand(SC_APPMENU, CMDSRC_ACCELERATOR), Init(FID_MENU), Select(2000),
                                       End(FID_MENU)}));
  EXPECT_FALSE(s_guardSawMenu);
}

// A disabled item sends nothing, whichever way it is chosen, and the menu
// stays open.
TEST_F(MenuMode, DisabledItemNeverSends) {
  struct Route {
    const char* what;
    std::function<void(MenuTest&)> choose;
  };
  const Route routes[] = {
      {"click", [](MenuTest& t) { t.Click(t.Center(t.bar, 2006)), t.Click(t.CenterWhenDropped(2006, 2011)); }},
      {"Enter", [](MenuTest& t) {
         t.screen->Key(VK_F10), t.screen->Key(VK_RIGHT), t.screen->Key(VK_RIGHT), t.screen->Key(VK_DOWN);
         t.screen->Key(VK_DOWN);
         t.screen->Key(VK_ENTER);
       }},
      {"mnemonic", [](MenuTest& t) { t.screen->Char('o', os2::kAlt), t.screen->Char('d'); }},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.what);
    Log().Clear();
    s_guardSawMenu = false;
    r.choose(*this);
    EndOfInput();
    Pump();
    auto notes = Notes(frame);
    for (const Note& n : notes) {
      EXPECT_NE(n.msg, WM_COMMAND) << Text(n);
      EXPECT_FALSE(n.msg == WM_MENUSELECT && n.flag) << Text(n);
    }
    EXPECT_TRUE(std::find(notes.begin(), notes.end(), Select(2011)) != notes.end());
    EXPECT_TRUE(s_guardSawMenu);
  }
  // Asked to choose it directly, the menu refuses as well.
  Log().Clear();
  EXPECT_FALSE(WinSendMsg(bar, MM_SELECTITEM, MPFROM2SHORT(2011, TRUE), MPFROM2SHORT(0, TRUE)));
  Pump();
  EXPECT_TRUE(SameNotes(Notes(frame), {}));
  // Enabled again, the same key chooses it.
  WinSendMsg(bar, MM_SETITEMATTR, MPFROM2SHORT(2011, TRUE), MPFROM2SHORT(MIA_DISABLED, 0));
  Log().Clear();
  screen->Char('o', os2::kAlt);
  screen->Char('d');
  EndOfInput();
  Pump();
  auto notes = Notes(frame);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.back(), Command(2011, false));
}

// A disabled item's accelerator is used up without a command.
TEST_F(MenuMode, AcceleratorOfADisabledItemSendsNothing) {
  ACCELTABLE t{1, 0, {{AF_CHAR | AF_ALT, 'd', 2011}}};
  HACCEL h = WinCreateAccelTable(hab, &t);
  ASSERT_TRUE(WinSetAccelTable(hab, h, frame));
  screen->Char('d', os2::kAlt);
  Pump();
  EXPECT_TRUE(Log().Only({WM_COMMAND}).empty());
  for (const Logged& e : Log().Only({WM_CHAR}))
    EXPECT_TRUE(SHORT1FROMMP(e.mp1) & KC_KEYUP) << "the key went on to " << e.hwnd;
  WinSendMsg(bar, MM_SETITEMATTR, MPFROM2SHORT(2011, TRUE), MPFROM2SHORT(MIA_DISABLED, 0));
  Log().Clear();
  screen->Char('D', os2::kAlt | os2::kShift);
  Pump();
  auto cmds = Log().Only({WM_COMMAND});
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(SHORT1FROMMP(cmds[0].mp1), 2011);
  EXPECT_EQ(SHORT1FROMMP(cmds[0].mp2), CMDSRC_ACCELERATOR);
  WinDestroyAccelTable(h);
}

MRESULT Refuse(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MRESULT r = LoggingProc(hwnd, msg, mp1, mp2);
  return msg == WM_MENUSELECT && SHORT2FROMMP(mp1) ? MRFROMLONG(FALSE) : r;
}

TEST_F(MenuMode, OwnerMayRefuseTheChoice) {
  WinSubclassWindow(frame, Refuse);
  screen->Key(VK_F10);
  screen->Key(VK_ENTER);
  screen->Key(VK_ENTER);
  EndOfInput();
  Pump();
  EXPECT_TRUE(SameNotes(Notes(frame), {SysCommand(SC_APPMENU, CMDSRC_ACCELERATOR), Init(FID_MENU), Select(2000),
                                       Init(2000), Select(2001), Chosen(2001), End(2000), End(FID_MENU)}));
  EXPECT_TRUE(s_guardSawMenu);  // still open when the input ran out
}

TEST_F(MenuMode, SystemMenuByKeyboardAndByDoubleClick) {
  screen->Key(VK_SPACE, os2::kAlt);  // drops the system menu, Restore highlighted
  screen->Key(VK_UP);                // wraps round to Close
  screen->Key(VK_ENTER);
  EndOfInput();
  Pump();
  EXPECT_TRUE(SameNotes(Notes(frame), {SysCommand(SC_SYSMENU, CMDSRC_ACCELERATOR), Init(FID_SYSMENU),
                                       Select(SC_SYSMENU), Init(SC_SYSMENU), Select(SC_RESTORE), Select(SC_CLOSE),
                                       Chosen(SC_CLOSE), End(SC_SYSMENU), End(FID_SYSMENU),
                                       SysCommand(SC_CLOSE, CMDSRC_MENU)}));

  Log().Clear();
  POINTL button = Center(sysmenu, SC_SYSMENU);
  screen->DoubleClick(button.x, button.y);
  EndOfInput();
  Pump();
  auto notes = Notes(frame);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.back(), SysCommand(SC_CLOSE, CMDSRC_MENU, true));

  // Without a Close item a double click closes nothing.
  WinSendMsg(sysmenu, MM_DELETEITEM, MPFROM2SHORT(SC_CLOSE, TRUE), nullptr);
  Log().Clear();
  screen->DoubleClick(button.x, button.y);
  EndOfInput();
  Pump();
  EXPECT_TRUE(Log().Only({WM_SYSCOMMAND}).empty());
}

// The notes' own items in the system menu are plain items: WM_COMMAND.
TEST_F(MenuMode, PlainItemInTheSystemMenuSendsACommand) {
  HWND pull = SubmenuOf(sysmenu, SC_SYSMENU);
  Fill(pull, {{100, "~Note details\tAlt+F2"}});
  screen->Key(VK_SPACE, os2::kAlt);
  screen->Char('n');  // Minimize and Note details share it: the first one is chosen
  EndOfInput();
  Pump();
  auto notes = Notes(frame);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.back(), SysCommand(SC_MINIMIZE, CMDSRC_MENU));
  Log().Clear();
  screen->Key(VK_SPACE, os2::kAlt);
  screen->Key(VK_UP);
  screen->Key(VK_ENTER);
  EndOfInput();
  Pump();
  notes = Notes(frame);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.back(), Command(100, false));
}

// Every message of the menu's loop passes the filter hook; WM_QUIT ends the
// menu and reaches the loop outside, seen by the hook once even through a
// second modal loop around the menu.
struct HookLog {
  std::vector<std::pair<ULONG, ULONG>> seen;  // message, MSGF_*
};
HookLog* g_hookLog = nullptr;
BOOL RecordingHook(HAB, PQMSG q, ULONG msgf) {
  g_hookLog->seen.push_back({q->msg, msgf});
  return FALSE;
}

TEST_F(MenuMode, QuitInTheMenuLoopReachesTheHookOnceAndTheOuterLoop) {
  HookLog hooks;
  g_hookLog = &hooks;
  ASSERT_TRUE(WinSetHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(RecordingHook), NULLHANDLE));
  constexpr ULONG kRunModal = WM_USER + 5;
  // An outer modal loop (a dialog's, say) runs the menu from inside itself.
  static bool s_outerEnded = false;
  s_outerEnded = false;
  struct Outer {
    static MRESULT Proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
      if (msg != kRunModal) return WinDefWindowProc(hwnd, msg, mp1, mp2);
      s_outerEnded = !os2::win::RunModalLoop(WinQueryAnchorBlock(hwnd), MSGF_DIALOGBOX, [] { return false; });
      return nullptr;
    }
  };
  ASSERT_TRUE(WinRegisterClass(hab, "Outer", Outer::Proc, 0, 0));
  HWND outer = WinCreateWindow(HWND_OBJECT, "Outer", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
  WinPostMsg(outer, kRunModal, nullptr, nullptr);
  screen->Key(VK_F10);
  WinPostQueueMsg(hmq, WM_QUIT, nullptr, nullptr);
  EndOfInput();
  QMSG q;
  int got = 0;
  while (WinGetMsg(hab, &q, 0, 0, 0)) {
    WinDispatchMsg(hab, &q);
    ASSERT_LT(++got, 1000);
  }
  EXPECT_EQ(q.msg, WM_QUIT);
  EXPECT_TRUE(s_outerEnded);
  int quits = 0;
  for (auto& s : hooks.seen)
    if (s.first == WM_QUIT) {
      ++quits;
      EXPECT_EQ(s.second, MSGF_MENU);  // the innermost loop saw it first
    }
  EXPECT_EQ(quits, 1);
  // The menu loop showed the hook its other messages too.
  EXPECT_NE(std::find(hooks.seen.begin(), hooks.seen.end(), std::make_pair(WM_CHAR, MSGF_MENU)), hooks.seen.end());
  EXPECT_TRUE(SameNotes(Notes(frame), {SysCommand(SC_APPMENU, CMDSRC_ACCELERATOR), Init(FID_MENU), Select(2000),
                                       End(FID_MENU)}));
  WinReleaseHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(RecordingHook), NULLHANDLE);
  g_hookLog = nullptr;
  Pump();  // the guard, now outside any menu
}

// A hook that swallows WM_QUIT keeps the menu open.
BOOL SwallowQuit(HAB, PQMSG q, ULONG) { return q->msg == WM_QUIT; }

TEST_F(MenuMode, HookMaySwallowQuit) {
  ASSERT_TRUE(WinSetHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(SwallowQuit), NULLHANDLE));
  screen->Key(VK_F10);
  WinPostQueueMsg(hmq, WM_QUIT, nullptr, nullptr);
  EndOfInput();
  Pump();
  EXPECT_TRUE(s_guardSawMenu);
  WinReleaseHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(SwallowQuit), NULLHANDLE);
}

// Another thread disables an item while the menu is open: it is drawn and
// treated as disabled at once.
TEST_F(MenuMode, ItemDisabledFromAnotherThreadWhileOpen) {
  std::atomic<bool> stop{false};
  HWND file = SubmenuOf(bar, 2000);
  screen->Key(VK_F10);
  screen->Key(VK_DOWN);
  std::thread t([&] {
    HAB h = WinInitialize(0);
    HMQ q = WinCreateMsgQueue(h, 0);
    // Waits until the File pull-down is down (the menu holds the mouse then).
    while (!stop && !(WinIsWindowVisible(file) && WinQueryCapture(HWND_DESKTOP) == bar)) std::this_thread::yield();
    if (!stop) {
      WinSendMsg(bar, MM_SETITEMATTR, MPFROM2SHORT(2002, TRUE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
      screen->Key(VK_DOWN);
      screen->Key(VK_ENTER);  // on Exit, now disabled
      WinPostMsg(guard, WM_TESTGUARD, MPFROMHWND(bar), MPFROMHWND(sysmenu));
    }
    WinDestroyMsgQueue(q);
    WinTerminate(h);
  });
  QMSG q;
  while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &q);  // returns when the guard ends the menu
  stop = true;
  t.join();
  EXPECT_TRUE(s_guardSawMenu);
  EXPECT_TRUE(Log().Only({WM_COMMAND}).empty());
}

// What the owner does while the menu is open can end it: another window made
// active, or the menu's window destroyed. The menu closes and sends nothing.
constexpr ULONG WM_TESTACTIVATE = WM_USER + 10, WM_TESTDESTROY = WM_USER + 11;
MRESULT Doer(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_TESTACTIVATE) WinSetActiveWindow(HWND_DESKTOP, HWNDFROMMP(mp1));
  if (msg == WM_TESTDESTROY) WinDestroyWindow(HWNDFROMMP(mp1));
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(MenuMode, MenuEndsWhenItsWindowIsLeftOrDestroyed) {
  ASSERT_TRUE(WinRegisterClass(hab, "Doer", Doer, 0, 0));
  HWND doer = WinCreateWindow(HWND_OBJECT, "Doer", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
  HWND other = Top("O", 600, 0, 100, 100);
  WinSetActiveWindow(HWND_DESKTOP, frame);
  HWND file = SubmenuOf(bar, 2000);
  Log().Clear();
  screen->Key(VK_F10);
  screen->Key(VK_DOWN);
  WinPostMsg(doer, WM_TESTACTIVATE, MPFROMHWND(other), nullptr);
  screen->Key(VK_ENTER);
  EndOfInput();
  Pump();
  EXPECT_TRUE(SameNotes(Notes(frame), {SysCommand(SC_APPMENU, CMDSRC_ACCELERATOR), Init(FID_MENU), Select(2000),
                                       Init(2000), Select(2001), End(2000), End(FID_MENU)}));
  EXPECT_FALSE(s_guardSawMenu);
  EXPECT_FALSE(WinIsWindowVisible(file));
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);

  WinSetFocus(HWND_DESKTOP, client);
  Log().Clear();
  screen->Key(VK_F10);
  screen->Key(VK_DOWN);
  WinPostMsg(doer, WM_TESTDESTROY, MPFROMHWND(frame), nullptr);
  screen->Key(VK_ENTER);
  EndOfInput();
  Pump();
  EXPECT_FALSE(s_guardSawMenu);
  EXPECT_FALSE(WinIsWindow(hab, bar));
  EXPECT_FALSE(WinIsWindow(hab, file));
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
  EXPECT_TRUE(Log().Only({WM_COMMAND}).empty());
}

TEST_F(MenuMode, PopupMenuChoosesAndGoesAway) {
  HWND popup = WinCreateWindow(HWND_OBJECT, WC_MENU, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 50, nullptr, nullptr);
  Fill(popup, {{51, "~Cut"}, {52, "C~opy"}, {53, "~Paste"}});
  screen->Key(VK_DOWN);
  screen->Key(VK_DOWN);
  screen->Key(VK_ENTER);
  EndOfInput();
  ASSERT_TRUE(WinPopupMenu(client, client, popup, 30, 40, 52, PU_SELECTITEM | PU_KEYBOARD));
  EXPECT_FALSE(WinIsWindowVisible(popup));
  Pump();
  EXPECT_TRUE(SameNotes(Notes(client), {Init(50), Select(52), Select(53), Select(51), Chosen(51), End(50),
                                        Command(51, false)}));
  WinDestroyWindow(popup);
}

}  // namespace
