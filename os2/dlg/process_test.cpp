// The modal loop of dialogs: owner disabled while it runs, dismissal (from the
// dialog, from another thread, while a loop nested inside runs), running a
// window twice, and WM_QUIT through nested loops.
#include "os2/dlg/dlg_fixture.h"

#include <atomic>
#include <future>
#include <thread>

namespace {
using namespace dlgtest;

// The tests post this instead of calling WinDismissDlg directly. A message posted before
// WinProcessDlg waits in the queue, so the dismissal happens inside the modal loop.
constexpr ULONG WM_DISMISS = WM_USER + 1;  // mp1: the result
// Handled while the outer loop dispatches it, so the nested WinProcessDlg sits on the stack above
// the outer one and must return first.
constexpr ULONG WM_RUN = WM_USER + 2;      // mp1: the dialog to run modally inside

// Common setup: an active owner window and a hook that turns posted messages into dismissals and
// nested runs. Tests either wrap this hook, keeping its handling, or replace it outright.
class Process : public DlgTest {
 protected:
  void SetUp() override {
    DlgTest::SetUp();
    owner = Top("owner", 10, 10, 400, 300);
    WinSetActiveWindow(HWND_DESKTOP, owner);
    OnDialogMessage() = [this](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM, bool& handled) -> MRESULT {
      if (msg == WM_DISMISS) {
        handled = true;
        WinDismissDlg(hwnd, LONGFROMMP(mp1));
      } else if (msg == WM_RUN) {
        handled = true;
        nestedResult = WinProcessDlg(HWNDFROMMP(mp1));
      } else if (msg == WM_ACTIVATE && SHORT1FROMMP(mp1)) {
        focusSaveAtActivation = WinQueryWindowULong(hwnd, QWL_HWNDFOCUSSAVE);
        if (onActivate) onActivate(hwnd);
      }
      return nullptr;
    };
  }
  // The dialog stays hidden until it is run. Item 11 is the first tab item, so it gets the focus
  // unless the focus-save word names another; passing a dialog as dlgOwner sets up nesting.
  HWND NewDialog(HWND dlgOwner, const char* title = "dialog") {
    DialogItem root = Dialog(title, FS_SCREENALIGN, 10, 10, 100, 60);
    root.children.push_back(Item(kItemClass, "a", WS_VISIBLE | WS_TABSTOP | WS_GROUP, 11, 4, 40));
    root.children.push_back(Item(kItemClass, "b", WS_VISIBLE | WS_TABSTOP, 12, 4, 20));
    return Create(root, dlgOwner);
  }
  std::vector<Logged> Notable() { return Log().Only({WM_ENABLE, WM_SHOW, WM_ACTIVATE, WM_SETFOCUS}); }

  HWND owner = 0;
  ULONG nestedResult = 0;
  // Starts at a value other than 0, so that reading 0 later proves an activation was seen with the
  // word emptied.
  ULONG focusSaveAtActivation = 0xFFFFFFFF;
  std::function<void(HWND)> onActivate;
};

TEST_F(Process, OwnerDisabledWhileItRunsAndEnabledBeforeTheDialogHides) {
  HWND dlg = NewDialog(owner);
  HWND a = WinWindowFromID(dlg, 11);
  std::vector<std::pair<HWND, std::string>> labels{{owner, "owner"}, {dlg, "dialog"}, {a, "a"}};
  WinSetWindowBits(dlg, QWS_FLAGS, FF_DLGDISMISSED, FF_DLGDISMISSED);  // left from an earlier run
  Log().Clear();
  WinPostMsg(dlg, WM_DISMISS, MPFROMLONG(7), nullptr);
  EXPECT_EQ(WinProcessDlg(dlg), 7u);
  // The first six entries come from before the loop starts, the rest from the dismissal.
  // EndModality runs again after the loop, but disabledOwner is 0 by then, so the owner gets no
  // third WM_ENABLE.
  EXPECT_TRUE(Sequence(Notable(),
                       {{owner, WM_ENABLE},  // disabled
                        {dlg, WM_SHOW},
                        {owner, WM_SETFOCUS},
                        {owner, WM_ACTIVATE},
                        {dlg, WM_ACTIVATE},
                        {a, WM_SETFOCUS},  // the window the focus-save word named
                        {owner, WM_ENABLE},  // enabled again, before the dialog hides
                        {dlg, WM_SHOW},
                        {a, WM_SETFOCUS},
                        {dlg, WM_ACTIVATE},
                        {owner, WM_ACTIVATE},  // so activation goes back to the owner
                        {owner, WM_SETFOCUS}},
                       labels));
  EXPECT_EQ(focusSaveAtActivation, 0u);  // emptied before the dialog became active
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), owner);
  EXPECT_TRUE(WinIsWindowEnabled(owner));
  EXPECT_FALSE(WinIsWindowVisible(dlg));
  EXPECT_EQ(WinQueryWindowUShort(dlg, QWS_FLAGS) & FF_DLGDISMISSED, FF_DLGDISMISSED);
  EXPECT_EQ(WinQueryWindowUShort(dlg, QWS_RESULT), 7);
}

TEST_F(Process, TheSameWindowRunsTwice) {
  HWND dlg = NewDialog(owner);
  HWND b = WinWindowFromID(dlg, 12);
  WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_OTHER, FALSE));  // WinDefDlgProc dismisses
  EXPECT_EQ(WinProcessDlg(dlg), DID_OK);
  // The second run starts with the focus where the focus-save word says.
  WinSetWindowULong(dlg, QWL_HWNDFOCUSSAVE, b);
  HWND focusInLoop = 0;
  // Activation comes while the dialog is being shown, before WinSetFocus. Posting delays the
  // dismissal until the loop runs, when the starting focus is in place.
  onActivate = [&](HWND) { WinPostMsg(dlg, WM_DISMISS, MPFROMLONG(DID_CANCEL), nullptr); };
  // The earlier hook is copied into the closure and called last: the focus has to be read before
  // it dismisses the dialog, because hiding moves the focus away.
  OnDialogMessage() = [&, hook = OnDialogMessage()](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, bool& handled) {
    if (msg == WM_DISMISS) focusInLoop = WinQueryFocus(HWND_DESKTOP);
    return hook(hwnd, msg, mp1, mp2, handled);
  };
  EXPECT_EQ(WinProcessDlg(dlg), DID_CANCEL);
  // b is not the first tab item, so this can't pass through StartFocus's fallback to a.
  EXPECT_EQ(focusInLoop, b);
  EXPECT_TRUE(WinIsWindowEnabled(owner));
}

TEST_F(Process, DialogWithoutOwner) {
  HWND dlg = NewDialog(NULLHANDLE);
  WinPostMsg(dlg, WM_DISMISS, MPFROMLONG(3), nullptr);
  EXPECT_EQ(WinProcessDlg(dlg), 3u);
  EXPECT_TRUE(WinIsWindowEnabled(owner));  // nobody was disabled
  EXPECT_TRUE(Log().Only({WM_ENABLE}).empty());
}

TEST_F(Process, DismissedFromAnotherThread) {
  HWND dlg = NewDialog(owner);
  std::promise<void> active;
  // A promise can be fulfilled only once, so this relies on the dialog being activated a single
  // time.
  onActivate = [&](HWND) { active.set_value(); };
  std::atomic<BOOL> dismissed{FALSE};
  std::thread other([&] {
    active.get_future().wait();
    // The call is carried out on the dialog's thread. The run is entered in t_running before the
    // dialog is shown, so even a dismissal this early finds its record.
    dismissed = WinDismissDlg(dlg, 42);
  });
  EXPECT_EQ(WinProcessDlg(dlg), 42u);
  // The loop can end before the other thread has stored its answer, so dismissed is read only
  // after the join.
  other.join();
  EXPECT_TRUE(dismissed.load());
  EXPECT_FALSE(WinIsWindowVisible(dlg));
  EXPECT_TRUE(WinIsWindowEnabled(owner));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), owner);
}

TEST_F(Process, DismissedWhileTheLoopOfAnotherWindowRunsInsideItsOwn) {
  HWND outer = NewDialog(owner, "outer");
  HWND inner = NewDialog(outer, "inner");
  bool outerVisible = true, ownerEnabled = false;
  OnDialogMessage() = [&, hook = OnDialogMessage()](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, bool& handled) {
    if (hwnd == inner && msg == WM_USER + 9) {
      handled = true;
      // The outer dialog's record lies below the inner one's. It is marked dismissed with 5 and
      // its owner enabled now, but its loop can't return until the inner one has ended with 6.
      WinDismissDlg(outer, 5);
      outerVisible = WinIsWindowVisible(outer);  // hidden at once, though its loop waits
      ownerEnabled = WinIsWindowEnabled(owner);
      WinDismissDlg(inner, 6);
      return MRESULT{};
    }
    return hook(hwnd, msg, mp1, mp2, handled);
  };
  // Queue order matters: the outer loop dispatches WM_RUN first, and the inner loop started by it
  // then reads the second message.
  WinPostMsg(outer, WM_RUN, MPFROMHWND(inner), nullptr);
  WinPostMsg(inner, WM_USER + 9, nullptr, nullptr);
  EXPECT_EQ(WinProcessDlg(outer), 5u);
  EXPECT_EQ(nestedResult, 6u);
  EXPECT_FALSE(outerVisible);
  EXPECT_TRUE(ownerEnabled);
  EXPECT_TRUE(WinIsWindowEnabled(outer));  // the inner loop gave its owner back too
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), owner);
}

TEST_F(Process, DismissedFromAnotherThreadWhileANestedLoopRuns) {
  HWND outer = NewDialog(owner, "outer");
  HWND inner = NewDialog(outer, "inner");
  std::promise<void> innerActive;
  onActivate = [&](HWND hwnd) {
    // The outer dialog is activated first and must not release the other thread, or the dismissals
    // could come before the inner loop exists.
    if (hwnd == inner) innerActive.set_value();
  };
  std::thread other([&] {
    innerActive.get_future().wait();
    WinDismissDlg(outer, 11);
    // Needed as well: the outer result 11 is already recorded, but WinProcessDlg(outer) returns
    // only after the inner loop ends.
    WinDismissDlg(inner, 12);
  });
  WinPostMsg(outer, WM_RUN, MPFROMHWND(inner), nullptr);
  EXPECT_EQ(WinProcessDlg(outer), 11u);
  other.join();
  EXPECT_EQ(nestedResult, 12u);
  EXPECT_TRUE(WinIsWindowEnabled(owner));
}

TEST_F(Process, ADialogDestroyedInsideItsLoopEndsIt) {
  HWND dlg = NewDialog(owner);
  OnDialogMessage() = [](HWND hwnd, ULONG msg, MPARAM, MPARAM, bool& handled) {
    if (msg == WM_USER + 5) {
      handled = true;
      // No dismissal is recorded, so the loop ends because the window is gone and the result stays
      // DID_ERROR. The owner is enabled by the EndModality call after the loop.
      WinDestroyWindow(hwnd);
    }
    return MRESULT{};
  };
  WinPostMsg(dlg, WM_USER + 5, nullptr, nullptr);
  EXPECT_EQ(WinProcessDlg(dlg), DID_ERROR);
  EXPECT_FALSE(WinIsWindow(hab, dlg));
  EXPECT_TRUE(WinIsWindowEnabled(owner));
}

TEST_F(Process, DismissingAWindowThatIsNotRunningHidesIt) {
  HWND dlg = NewDialog(owner);
  WinShowWindow(dlg, TRUE);
  // With no running record, only the result word and the dismissed flag are set and the window is
  // hidden.
  EXPECT_TRUE(WinDismissDlg(dlg, 4));
  EXPECT_FALSE(WinIsWindowVisible(dlg));
  EXPECT_EQ(WinQueryWindowUShort(dlg, QWS_RESULT), 4);
  EXPECT_FALSE(WinDismissDlg(0x4711, 1));
  EXPECT_EQ(WinProcessDlg(0x4711), DID_ERROR);
}

// --- WM_QUIT and the message filter ------------------------------------------

std::atomic<int> g_quitSeen{0};
// Good for one WM_QUIT: the filter resets it as it reads it.
std::atomic<bool> g_swallowQuit{false};
std::atomic<ULONG> g_quitFilterCode{0};

// Answering TRUE withholds the message from the loop; FALSE lets it through.
BOOL QuitFilter(HAB, PQMSG q, ULONG msgf) {
  if (q->msg != WM_QUIT) return FALSE;
  ++g_quitSeen;
  g_quitFilterCode = msgf;
  return g_swallowQuit.exchange(false) ? TRUE : FALSE;
}

class Quit : public Process {
 protected:
  void SetUp() override {
    Process::SetUp();
    g_quitSeen = 0;
    g_swallowQuit = false;
    // Installed after the base setup and released before the base teardown, while hab and hmq are
    // still in use.
    ASSERT_TRUE(WinSetHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(QuitFilter), 0));
  }
  void TearDown() override {
    WinReleaseHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(QuitFilter), 0);
    Process::TearDown();
  }
};

TEST_F(Quit, ThroughTwoNestedLoopsSeenByTheHookOnceAndReachingTheOutermostGetMsg) {
  HWND outer = NewDialog(owner, "outer");
  HWND inner = NewDialog(outer, "inner");
  WinPostMsg(outer, WM_RUN, MPFROMHWND(inner), nullptr);
  WinPostMsg(0, WM_QUIT, MPFROMLONG(3), nullptr);  // read by the inner loop: the outer one is dispatching
  EXPECT_EQ(WinProcessDlg(outer), DID_ERROR);
  EXPECT_EQ(nestedResult, DID_ERROR);
  // The inner loop offers the message to the hook; when the outer loop then meets the same
  // WM_QUIT, it ends without asking again.
  EXPECT_EQ(g_quitSeen.load(), 1);
  EXPECT_EQ(g_quitFilterCode.load(), MSGF_DIALOGBOX);
  EXPECT_TRUE(WinIsWindowEnabled(owner));
  QMSG q;
  EXPECT_FALSE(WinGetMsg(hab, &q, 0, 0, 0));  // the thread's own loop ends with it
  EXPECT_EQ(q.msg, WM_QUIT);
  EXPECT_EQ(LONGFROMMP(q.mp1), 3u);
  // A later modal loop offers a new WM_QUIT to the hook again.
  HWND again = NewDialog(owner, "again");
  WinPostMsg(0, WM_QUIT, nullptr, nullptr);
  EXPECT_EQ(WinProcessDlg(again), DID_ERROR);
  // One from the nested run plus one from this run.
  EXPECT_EQ(g_quitSeen.load(), 2);
}

TEST_F(Quit, SwallowedByTheHookTheLoopsGoOn) {
  HWND outer = NewDialog(owner, "outer");
  HWND inner = NewDialog(outer, "inner");
  g_swallowQuit = true;
  WinPostMsg(outer, WM_RUN, MPFROMHWND(inner), nullptr);
  WinPostMsg(0, WM_QUIT, nullptr, nullptr);
  // With WM_QUIT swallowed, the inner loop goes on to this message and ends with 1; control
  // returns to the outer loop, which reads the next one and ends with 2.
  WinPostMsg(inner, WM_DISMISS, MPFROMLONG(1), nullptr);
  WinPostMsg(outer, WM_DISMISS, MPFROMLONG(2), nullptr);
  EXPECT_EQ(WinProcessDlg(outer), 2u);
  EXPECT_EQ(nestedResult, 1u);
  EXPECT_EQ(g_quitSeen.load(), 1);
  QMSG q;
  // The swallowed message must not have been put back in the queue, where it would end the
  // thread's own loop.
  EXPECT_FALSE(WinPeekMsg(hab, &q, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

}  // namespace
