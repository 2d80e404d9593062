// WM_QUIT and the modal loops: a loop that ends on WM_QUIT leaves it for the
// loop outside, and withdrawing a shutdown leaves the program's own WM_QUIT alone.
#include "os2/win/modal.h"
#include "os2/win/shutdown.h"
#include "os2/win/win_fixture.h"

#include <atomic>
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

// Three loops, one inside the other, as a menu opened in a dialog over the main
// window: the WM_QUIT ends all three and reaches the program, and the hook
// (which asks the program whether it may end) is asked once.
int g_quitsJudged = 0;
BOOL CountsQuits(HAB, PQMSG q, ULONG) {
  g_quitsJudged += q->msg == WM_QUIT;
  return FALSE;
}
std::vector<bool> g_nestedResults;
MRESULT NestsLoops(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == kOpenBox) {
    ULONG level = LONGFROMMP(mp1);
    if (level < 3) WinPostMsg(hwnd, kOpenBox, MPFROMLONG(level + 1), nullptr);
    else WinPostMsg(0, WM_QUIT, MPFROMLONG(9), nullptr);
    g_nestedResults.push_back(os2::win::RunModalLoop(WinQueryAnchorBlock(hwnd), MSGF_DIALOGBOX, [] { return false; }));
    return nullptr;
  }
  return LoggingProc(hwnd, msg, mp1, mp2);
}

TEST_F(Modal, NestedLoopsEndOnOneQuitThatTheHookSeesOnce) {
  ASSERT_TRUE(WinRegisterClass(hab, "Nests", NestsLoops, 0, 0));
  ASSERT_TRUE(WinSetHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(CountsQuits), 0));
  HWND w = WinCreateWindow(HWND_OBJECT, "Nests", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
  for (int round = 0; round < 2; ++round) {  // and the next quit is judged again
    SCOPED_TRACE(round);
    g_quitsJudged = 0;
    g_nestedResults.clear();
    WinPostMsg(w, kOpenBox, MPFROMLONG(1), nullptr);
    QMSG q;
    int n = 0;
    while (WinGetMsg(hab, &q, 0, 0, 0) && ++n < 10) WinDispatchMsg(hab, &q);
    EXPECT_EQ(q.msg, WM_QUIT);
    EXPECT_EQ(LONGFROMMP(q.mp1), 9u);
    EXPECT_EQ(g_nestedResults, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(g_quitsJudged, 1);
  }
  WinReleaseHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(CountsQuits), 0);
}

// A loop's owner may take messages before they are dispatched.
TEST_F(Modal, OwnerTakesMessagesBeforeTheyAreDispatched) {
  HWND w = Top("w", 0, 0, 10, 10, 0);
  Log().Clear();
  WinPostMsg(w, WM_USER + 5, nullptr, nullptr);
  WinPostMsg(w, WM_USER + 6, nullptr, nullptr);
  std::vector<ULONG> taken;
  bool finished = os2::win::RunModalLoop(
      hab, MSGF_DIALOGBOX, [&] { return taken.size() + Log().Only({WM_USER + 6}).size() >= 2; },
      [&](const QMSG& q) {
        if (q.msg != WM_USER + 5) return false;
        taken.push_back(q.msg);
        return true;
      });
  EXPECT_TRUE(finished);
  EXPECT_EQ(taken, std::vector<ULONG>{WM_USER + 5});
  EXPECT_TRUE(Log().Only({WM_USER + 5}).empty()) << "a taken message is not dispatched";
  EXPECT_EQ(Log().Only({WM_USER + 6}).size(), 1u);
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

}  // namespace
