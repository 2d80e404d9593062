// WM_QUIT and the modal loops: a loop that ends on WM_QUIT leaves it for the
// loop outside, nested loops all end on one WM_QUIT that their hook sees once,
// and withdrawing a shutdown leaves the program's own WM_QUIT alone.
#include "os2/win/modal.h"
#include "os2/win/shutdown.h"
#include "os2/win/win_fixture.h"

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace {
using namespace wintest;

class Modal : public WinTest {};

constexpr ULONG kOpenBox = WM_USER + 1;  // runs a modal loop, as a message box does
constexpr ULONG kWork = WM_USER + 2;

std::atomic<int> g_boxResult{-1};
std::atomic<bool> g_swallowQuit{false};

MRESULT BoxOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == kOpenBox) {
    HAB hab = WinQueryAnchorBlock(hwnd);
    // Done after two pieces of work, unless a WM_QUIT ends it first.
    bool finished = os2::win::RunModalLoop(hab, MSGF_MESSAGEBOX, [&] { return Log().Only({kWork}).size() >= 2; });
    g_boxResult = finished ? 1 : 0;
    return nullptr;
  }
  return LoggingProc(hwnd, msg, mp1, mp2);
}

BOOL SwallowQuit(HAB, PQMSG q, ULONG) { return q->msg == WM_QUIT && g_swallowQuit.load(); }

TEST_F(Modal, ALoopEndedByQuitLeavesItForTheLoopOutside) {
  ASSERT_TRUE(WinRegisterClass(hab, "BoxOwner", BoxOwnerProc, 0, 0));
  struct Case {
    const char* name;
    int kind;  // 0 the program's own, 1 the system's shutdown, 2 the Window List's (to a window)
  };
  for (const Case& c : {Case{"program's WM_QUIT", 0}, Case{"shutdown", 1}, Case{"Window List", 2}}) {
    SCOPED_TRACE(c.name);
    HWND w = WinCreateWindow(HWND_OBJECT, "BoxOwner", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
    Log().Clear();
    g_boxResult = -1;
    WinPostMsg(w, kOpenBox, nullptr, nullptr);
    WinPostMsg(w, kWork, nullptr, nullptr);
    if (c.kind == 0) WinPostMsg(0, WM_QUIT, MPFROMLONG(7), nullptr);
    if (c.kind == 1) os2::win::PostShutdown();
    if (c.kind == 2) WinPostMsg(w, WM_QUIT, nullptr, nullptr);
    WinPostMsg(w, kWork, nullptr, nullptr);  // after the quit: left for later
    // The program's main loop.
    QMSG q;
    int loops = 0;
    while (WinGetMsg(hab, &q, 0, 0, 0) && ++loops < 10) WinDispatchMsg(hab, &q);
    EXPECT_EQ(g_boxResult.load(), 0) << "the box's loop ended on the WM_QUIT";
    EXPECT_EQ(q.msg, WM_QUIT) << "and the main loop ended on it too";
    EXPECT_EQ(Log().Only({kWork}).size(), 1u);
    EXPECT_EQ(q.hwnd, c.kind == 2 ? w : NULLHANDLE);
    EXPECT_EQ(q.mp1, c.kind == 0 ? MPFROMLONG(7) : nullptr);
    // What followed the WM_QUIT is still there, after it.
    ASSERT_TRUE(WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(q.msg, kWork);
    EXPECT_FALSE(WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE));
    WinDestroyWindow(w);
  }
}

TEST_F(Modal, AQuitTheFilterSwallowsDoesNotEndTheLoop) {
  ASSERT_TRUE(WinRegisterClass(hab, "BoxOwner", BoxOwnerProc, 0, 0));
  ASSERT_TRUE(WinSetHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(SwallowQuit), 0));
  g_swallowQuit = true;
  HWND w = WinCreateWindow(HWND_OBJECT, "BoxOwner", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
  g_boxResult = -1;
  WinPostMsg(w, kWork, nullptr, nullptr);
  WinPostMsg(0, WM_QUIT, nullptr, nullptr);
  WinPostMsg(w, kWork, nullptr, nullptr);
  WinSendMsg(w, kOpenBox, nullptr, nullptr);
  EXPECT_EQ(g_boxResult.load(), 1);
  QMSG q;
  EXPECT_FALSE(WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) << "the swallowed WM_QUIT is not put back";
  g_swallowQuit = false;
  WinReleaseHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(SwallowQuit), 0);
}

// Two loops, one inside the other (a message box over a dialog): the WM_QUIT
// ends both and the program's loop, and the hook sees it once, in the inner loop.
std::vector<std::pair<ULONG, ULONG>> g_hooked;  // message, MSGF_*
BOOL RecordQuit(HAB, PQMSG q, ULONG msgf) {
  if (q->msg == WM_QUIT) g_hooked.push_back({q->msg, msgf});
  return FALSE;
}
constexpr ULONG kOpenDialog = WM_USER + 3;
MRESULT DialogOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == kOpenDialog) {
    bool finished = os2::win::RunModalLoop(WinQueryAnchorBlock(hwnd), MSGF_DIALOGBOX, [] { return false; });
    Log().Add(hwnd, finished ? WM_USER + 100 : WM_USER + 101, nullptr, nullptr, 0);
    return nullptr;
  }
  return BoxOwnerProc(hwnd, msg, mp1, mp2);
}

TEST_F(Modal, QuitThroughNestedLoopsIsSeenByTheHookOnce) {
  ASSERT_TRUE(WinRegisterClass(hab, "DialogOwner", DialogOwnerProc, 0, 0));
  ASSERT_TRUE(WinSetHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(RecordQuit), 0));
  for (bool shutdown : {false, true}) {
    SCOPED_TRACE(shutdown ? "shutdown" : "program's WM_QUIT");
    g_hooked.clear();
    Log().Clear();
    g_boxResult = -1;
    HWND w = WinCreateWindow(HWND_OBJECT, "DialogOwner", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
    WinPostMsg(w, kOpenDialog, nullptr, nullptr);
    WinPostMsg(w, kOpenBox, nullptr, nullptr);  // read by the dialog's loop
    if (shutdown)
      os2::win::PostShutdown();
    else
      WinPostMsg(0, WM_QUIT, MPFROMLONG(9), nullptr);
    QMSG q;
    int loops = 0;
    while (WinGetMsg(hab, &q, 0, 0, 0) && ++loops < 10) WinDispatchMsg(hab, &q);
    EXPECT_EQ(q.msg, WM_QUIT);
    EXPECT_EQ(q.mp1, shutdown ? nullptr : MPFROMLONG(9));
    EXPECT_EQ(g_boxResult.load(), 0);
    EXPECT_EQ(Log().Only({WM_USER + 101}).size(), 1u) << "the dialog's loop ended on it too";
    EXPECT_EQ(g_hooked, (std::vector<std::pair<ULONG, ULONG>>{{WM_QUIT, MSGF_MESSAGEBOX}}));
    WinDestroyWindow(w);
  }
  WinReleaseHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(RecordQuit), 0);
}

TEST_F(Modal, WithdrawingAShutdownKeepsTheProgramsOwnQuit) {
  HWND w = Top("w", 0, 0, 0, 0, 0);
  QMSG q;
  // Only the program's own: nothing to withdraw.
  WinPostMsg(0, WM_QUIT, nullptr, nullptr);
  EXPECT_TRUE(WinCancelShutdown(hmq, FALSE));
  ASSERT_TRUE(WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(q.msg, WM_QUIT);
  // Both: the shutdown's goes, the program's stays where it was.
  WinPostMsg(0, WM_QUIT, nullptr, nullptr);
  WinPostMsg(w, WM_USER, nullptr, nullptr);
  os2::win::PostShutdown();
  EXPECT_TRUE(WinCancelShutdown(hmq, FALSE));
  std::vector<ULONG> left;
  while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) left.push_back(q.msg);
  EXPECT_EQ(left, (std::vector<ULONG>{WM_QUIT, WM_USER}));
}

// --- Nested loops: one WM_QUIT ends them all, offered to the hook once --------

struct Seen {
  ULONG msg;
  ULONG msgf;
};
std::vector<Seen> g_seen;
bool g_swallowNextQuit = false;
std::vector<std::string> g_ends;
int g_innerDispatched = 0;

BOOL RecordingFilter(HAB, PQMSG q, ULONG msgf) {
  g_seen.push_back({q->msg, msgf});
  if (q->msg == WM_QUIT && g_swallowNextQuit) {
    g_swallowNextQuit = false;
    return TRUE;
  }
  return FALSE;
}

// WM_USER runs a loop nested in the one that dispatched it (a menu inside a
// dialog); WM_USER + 1 is work for it.
MRESULT NestingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_USER) {
    os2::win::RunModalLoop(0, MSGF_MENU, [] { return false; });
    g_ends.push_back("inner");
    return nullptr;
  }
  if (msg == WM_USER + 1) ++g_innerDispatched;
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class NestedLoops : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    g_seen.clear();
    g_ends.clear();
    g_innerDispatched = 0;
    g_swallowNextQuit = false;
    ASSERT_TRUE(WinRegisterClass(hab, "Nesting", NestingProc, 0, 0));
    w = WinCreateWindow(HWND_OBJECT, "Nesting", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr, nullptr);
    ASSERT_TRUE(WinSetHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(RecordingFilter), 0));
  }
  void TearDown() override {
    WinReleaseHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(RecordingFilter), 0);
    WinTest::TearDown();
  }
  void RunOuter() {
    EXPECT_FALSE(os2::win::RunModalLoop(hab, MSGF_TRACK, [] { return false; }));
    g_ends.push_back("outer");
  }
  int QuitsSeen() {
    int n = 0;
    for (const Seen& s : g_seen) n += s.msg == WM_QUIT;
    return n;
  }
  HWND w = 0;
};

TEST_F(NestedLoops, QuitEndsBothLoopsOfferedToTheHookOnce) {
  WinPostMsg(w, WM_USER, nullptr, nullptr);
  WinPostMsg(w, WM_USER + 1, nullptr, nullptr);  // read by the inner loop
  WinPostMsg(NULLHANDLE, WM_QUIT, MPFROMLONG(9), nullptr);
  RunOuter();
  EXPECT_EQ(g_ends, (std::vector<std::string>{"inner", "outer"}));
  EXPECT_EQ(g_innerDispatched, 1);
  EXPECT_EQ(QuitsSeen(), 1);
  ASSERT_EQ(g_seen.size(), 3u);  // every message went through the hook, with its loop's code
  EXPECT_EQ(g_seen[0].msgf, MSGF_TRACK);
  EXPECT_EQ(g_seen[1].msgf, MSGF_MENU);
  EXPECT_EQ(g_seen[2].msgf, MSGF_MENU);
  QMSG q;
  EXPECT_FALSE(WinGetMsg(hab, &q, 0, 0, 0));  // the thread's own loop
  EXPECT_EQ(q.msg, WM_QUIT);
  EXPECT_EQ(LONGFROMMP(q.mp1), 9u);
  EXPECT_FALSE(WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE));  // once
}

TEST_F(NestedLoops, AQuitTheHookSwallowsEndsNothing) {
  g_swallowNextQuit = true;
  WinPostMsg(w, WM_USER, nullptr, nullptr);
  WinPostMsg(NULLHANDLE, WM_QUIT, nullptr, nullptr);  // swallowed in the inner loop
  WinPostMsg(NULLHANDLE, WM_QUIT, MPFROMLONG(2), nullptr);
  RunOuter();
  EXPECT_EQ(g_ends, (std::vector<std::string>{"inner", "outer"}));
  EXPECT_EQ(QuitsSeen(), 2);  // the second one, let through, again once
  QMSG q;
  EXPECT_FALSE(WinGetMsg(hab, &q, 0, 0, 0));
  EXPECT_EQ(LONGFROMMP(q.mp1), 2u);
}

}  // namespace
