// WM_QUIT and the modal loops: a loop that ends on WM_QUIT leaves it for the
// loop outside, and withdrawing a shutdown leaves the program's own WM_QUIT alone.
#include "os2/win/modal.h"
#include "os2/win/shutdown.h"
#include "os2/win/win_fixture.h"

#include <atomic>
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

}  // namespace
