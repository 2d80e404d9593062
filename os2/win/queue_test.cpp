// Queues and sending: the order a queue hands out messages, sends across threads
// (no deadlock, answered on the owner thread), suspension around sends and modal
// loops, WM_QUIT and the message filter hook, timers and broadcasts.
#include "os2/dos/doscalls.h"
#include "os2/win/paint.h"
#include "os2/win/shutdown.h"
#include "os2/win/state.h"
#include "os2/win/win_fixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
using namespace wintest;
using namespace std::chrono_literals;

class Queue : public WinTest {};

template <class F>
bool Eventually(F cond) {
  for (int i = 0; i < 20000; ++i) {
    if (cond()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

TEST_F(Queue, HandsOutSentThenPostedThenPaintThenTimer) {
  HWND w = Top("w", 0, 0, 20, 20);
  Pump();  // the paint of its creation
  ASSERT_NE(WinStartTimer(hab, w, 1, 0), 0u);
  os2::win::InvalidateWindow(w, nullptr, false);
  WinPostMsg(w, WM_USER + 1, nullptr, nullptr);
  WinPostMsg(w, WM_USER + 2, nullptr, nullptr);
  // A message sent from another thread is answered before anything is returned.
  std::thread other([&] { WinSendMsg(w, WM_USER + 9, nullptr, nullptr); });
  os2::ThreadState& self = os2::Self();
  ASSERT_TRUE(Eventually([&] {
    std::lock_guard<std::mutex> g(self.mu);
    return !self.incoming.empty();
  }));
  Log().Clear();
  QMSG q;
  std::vector<ULONG> order;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(WinGetMsg(hab, &q, 0, 0, 0));
    order.push_back(q.msg);
    WinDispatchMsg(hab, &q);
  }
  ASSERT_FALSE(Log().Entries().empty());
  EXPECT_EQ(Log().Entries().front().msg, WM_USER + 9u);
  other.join();
  EXPECT_EQ(order, (std::vector<ULONG>{WM_USER + 1, WM_USER + 2, WM_PAINT, WM_TIMER}));
  EXPECT_EQ(q.hwnd, w);
  EXPECT_EQ(LONGFROMMP(q.mp1), 1u);
  EXPECT_TRUE(WinStopTimer(hab, w, 1));
  EXPECT_FALSE(WinStopTimer(hab, w, 1));
}

TEST_F(Queue, FiltersSelectWindowAndMessageRange) {
  HWND a = Top("a", 0, 0, 0, 0, 0);
  HWND b = Top("b", 0, 0, 0, 0, 0);
  WinPostMsg(a, WM_USER + 1, nullptr, nullptr);
  WinPostMsg(b, WM_USER + 2, nullptr, nullptr);
  WinPostMsg(a, WM_COMMAND, nullptr, nullptr);
  QMSG q;
  ASSERT_TRUE(WinPeekMsg(hab, &q, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(q.msg, WM_USER + 2u);
  ASSERT_TRUE(WinPeekMsg(hab, &q, 0, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(q.hwnd, a);
  ASSERT_TRUE(WinGetMsg(hab, &q, 0, 0, 0));
  EXPECT_EQ(q.msg, WM_USER + 1u);
  ASSERT_TRUE(WinGetMsg(hab, &q, 0, 0, 0));
  EXPECT_EQ(q.msg, WM_USER + 2u);
  EXPECT_FALSE(WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE));
}

TEST_F(Queue, AFilteredWaitSleepsThroughTimersItExcludes) {
  HWND a = Top("a", 0, 0, 0, 0, 0);
  HWND b = Top("b", 0, 0, 0, 0, 0);
  ASSERT_NE(WinStartTimer(hab, b, 1, 0), 0u);   // always due
  ASSERT_NE(WinStartTimer(hab, a, 2, 100), 0u);
  auto& queue = *os2::win::OwnQueue();
  uint64_t before = queue.idleWakeups;
  QMSG q;
  ASSERT_TRUE(WinGetMsg(hab, &q, a, 0, 0));
  EXPECT_EQ(q.msg, WM_TIMER);
  EXPECT_EQ(q.hwnd, a);
  // One wait for a's timer, not a turn for every look at b's.
  EXPECT_LE(queue.idleWakeups - before, 1u);
}

// A window procedure that answers with the thread it ran on.
MRESULT ThreadProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_USER) return MRFROMLONG(os2::Self().tid);
  if (msg == WM_USER + 1) {
    // Sends back to the window given in mp1 while the other side sends to us.
    return WinSendMsg(HWNDFROMMP(mp1), WM_USER, nullptr, nullptr);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

struct UiThread {
  HWND window = 0;
  std::atomic<bool> ready{false};
  std::thread thread;
  TID tid = 0;
  void Start() {
    thread = std::thread([this] {
      HAB hab = WinInitialize(0);
      HMQ hmq = WinCreateMsgQueue(hab, 0);
      window = WinCreateWindow(HWND_OBJECT, "ThreadWindow", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
      tid = os2::Self().tid;
      ready = true;
      QMSG q;
      while (WinGetMsg(hab, &q, 0, 0, 0)) WinDispatchMsg(hab, &q);
      WinDestroyMsgQueue(hmq);
      WinTerminate(hab);
    });
    while (!ready) std::this_thread::sleep_for(1ms);
  }
  void Stop() {
    WinPostMsg(window, WM_QUIT, nullptr, nullptr);
    thread.join();
  }
};

TEST_F(Queue, SendToAnotherThreadRunsThereAndReturnsItsAnswer) {
  ASSERT_TRUE(WinRegisterClass(hab, "ThreadWindow", ThreadProc, 0, 0));
  UiThread ui;
  ui.Start();
  EXPECT_EQ(LONGFROMMR(WinSendMsg(ui.window, WM_USER, nullptr, nullptr)), ui.tid);
  EXPECT_NE(ui.tid, os2::Self().tid);
  // The other thread sends back to our window while we wait for it: answered here.
  HWND mine = WinCreateWindow(HWND_OBJECT, "ThreadWindow", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(ui.window, WM_USER + 1, MPFROMHWND(mine), nullptr)), os2::Self().tid);
  ui.Stop();
  // The thread is gone with its queue and windows: a send fails instead of hanging.
  EXPECT_FALSE(WinIsWindow(hab, ui.window));
  EXPECT_EQ(WinSendMsg(ui.window, WM_USER, nullptr, nullptr), nullptr);
}

TEST_F(Queue, TwoThreadsSendingToEachOtherAtOnceDoNotDeadlock) {
  ASSERT_TRUE(WinRegisterClass(hab, "ThreadWindow", ThreadProc, 0, 0));
  UiThread a, b;
  a.Start();
  b.Start();
  std::atomic<int> done{0};
  std::atomic<bool> ok{true};
  auto pingPong = [&](HWND from, HWND to, TID expect) {
    HAB h = WinInitialize(0);
    for (int i = 0; i < 200; ++i)
      if (LONGFROMMR(WinSendMsg(to, WM_USER + 1, MPFROMHWND(from), nullptr)) != expect) ok = false;
    WinTerminate(h);
    ++done;
  };
  // Each side's window asks the other side's window, which asks back: both
  // threads are inside a send to each other at the same time, again and again.
  std::thread x([&] { pingPong(a.window, b.window, a.tid); });
  std::thread y([&] { pingPong(b.window, a.window, b.tid); });
  x.join();
  y.join();
  EXPECT_EQ(done.load(), 2);
  EXPECT_TRUE(ok.load());
  a.Stop();
  b.Stop();
}

// The alarm-monitor pattern: a background thread changes a window of the UI
// thread through a sent message; the UI thread runs its loop meanwhile.
TEST_F(Queue, AlarmThreadSendIsHandledOnTheUiThread) {
  ASSERT_TRUE(WinRegisterClass(hab, "ThreadWindow", ThreadProc, 0, 0));
  HWND ui = WinCreateWindow(HWND_OBJECT, "ThreadWindow", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
  TID answer = 0;
  std::thread monitor([&] {
    HAB h = WinInitialize(0);
    HMQ q = WinCreateMsgQueue(h, 0);
    WinCancelShutdown(q, TRUE);
    answer = LONGFROMMR(WinSendMsg(ui, WM_USER, nullptr, nullptr));
    WinPostMsg(ui, WM_QUIT, nullptr, nullptr);
    WinDestroyMsgQueue(q);
    WinTerminate(h);
  });
  QMSG q;
  while (WinGetMsg(hab, &q, 0, 0, 0)) WinDispatchMsg(hab, &q);
  monitor.join();
  EXPECT_EQ(answer, os2::Self().tid);
}

// --- Suspension -----------------------------------------------------------

struct Monitor {
  HWND target = 0;
  HWND own = 0;  // the monitor's own window (its "message box")
  std::atomic<int> steps{0};
  std::atomic<bool> stop{false};
  std::atomic<bool> started{false};
  enum Mode { kSendLoop, kModalLoop } mode = kSendLoop;
  TID tid = 0;
};

void MonitorBody(void* p) {
  auto* m = static_cast<Monitor*>(p);
  HAB hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  m->own = WinCreateWindow(HWND_OBJECT, "ThreadWindow", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
  m->tid = os2::Self().tid;
  m->started = true;
  if (m->mode == Monitor::kSendLoop) {
    while (!m->stop) {
      WinSendMsg(m->target, WM_USER, nullptr, nullptr);
      m->steps.fetch_add(1);
    }
  } else {
    // Stands in for a message box's modal loop on the monitor thread.
    QMSG q;
    while (WinGetMsg(hab, &q, 0, 0, 0)) {
      WinDispatchMsg(hab, &q);
      m->steps.fetch_add(1);
    }
  }
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
}

bool Holds(const std::atomic<int>& counter, int value) {
  for (int i = 0; i < 30; ++i) {
    if (counter.load() != value) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

TEST_F(Queue, SuspendingAThreadThatWaitsInASend) {
  ASSERT_TRUE(WinRegisterClass(hab, "ThreadWindow", ThreadProc, 0, 0));
  HWND ui = WinCreateWindow(HWND_OBJECT, "ThreadWindow", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
  Monitor m;
  m.target = ui;
  TID tid;
  ASSERT_EQ(DosCreateThread(&tid, MonitorBody, &m, 0, 16384), NO_ERROR);
  // The monitor's send to us waits until we read our queue: it is blocked in a
  // platform call, which counts as parked, so the suspension returns at once.
  ASSERT_TRUE(Eventually([&] { return m.started.load(); }));
  ASSERT_EQ(DosSuspendThread(tid), NO_ERROR);
  QMSG q;
  WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE);  // answers the pending send
  int parked = m.steps.load();
  EXPECT_TRUE(Holds(m.steps, parked));  // parked before its send returned
  ASSERT_EQ(DosResumeThread(tid), NO_ERROR);
  EXPECT_TRUE(Eventually([&] {
    WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE);
    return m.steps.load() > parked + 2;
  }));
  m.stop = true;
  while (DosWaitThread(&tid, DCWW_NOWAIT) != NO_ERROR) WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE);
}

TEST_F(Queue, AParkedThreadStillAnswersMessagesSentToItsWindows) {
  ASSERT_TRUE(WinRegisterClass(hab, "ThreadWindow", ThreadProc, 0, 0));
  Monitor m;
  m.mode = Monitor::kModalLoop;
  TID tid;
  ASSERT_EQ(DosCreateThread(&tid, MonitorBody, &m, 0, 0), NO_ERROR);
  ASSERT_TRUE(Eventually([&] { return m.started.load(); }));
  ASSERT_EQ(DosSuspendThread(tid), NO_ERROR);
  // Posted messages wait while it is parked ...
  WinPostMsg(m.own, WM_USER + 5, nullptr, nullptr);
  EXPECT_TRUE(Holds(m.steps, 0));
  // ... but the suspending thread's send to the parked thread's window is answered there.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(m.own, WM_USER, nullptr, nullptr)), m.tid);
  EXPECT_TRUE(Holds(m.steps, 0));
  ASSERT_EQ(DosResumeThread(tid), NO_ERROR);
  EXPECT_TRUE(Eventually([&] { return m.steps.load() == 1; }));
  WinPostMsg(m.own, WM_QUIT, nullptr, nullptr);
  EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
}

// --- WM_QUIT and the message filter hook -----------------------------------

std::atomic<bool> g_refuseQuit{false};
std::atomic<int> g_hookCalls{0};

BOOL QuitFilter(HAB, PQMSG q, ULONG) {
  ++g_hookCalls;
  // Refuses the program's own quit (mp1 0), as a main window that will not close does.
  return q->msg == WM_QUIT && q->mp1 == nullptr && g_refuseQuit.load();
}

// The shape of every modal loop: each message passes the filter first.
int ModalLoop(HAB hab) {
  QMSG q;
  int handled = 0;
  for (;;) {
    BOOL more = WinGetMsg(hab, &q, 0, 0, 0);
    if (WinCallMsgFilter(hab, &q, MSGF_DIALOGBOX)) continue;
    if (!more) return handled;
    WinDispatchMsg(hab, &q);
    ++handled;
  }
}

TEST_F(Queue, QuitPassesTheHookOrIsSwallowedByIt) {
  g_hookCalls = 0;
  g_refuseQuit = true;
  HWND w = Top("w", 0, 0, 0, 0, 0);
  ASSERT_TRUE(WinSetHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(QuitFilter), 0));
  WinPostMsg(0, WM_QUIT, nullptr, nullptr);         // swallowed by the hook
  WinPostMsg(w, WM_USER, nullptr, nullptr);         // handled
  WinPostMsg(0, WM_QUIT, MPFROMLONG(1), nullptr);   // let through: the loop ends
  EXPECT_EQ(ModalLoop(hab), 1);
  EXPECT_EQ(g_hookCalls.load(), 3);
  ASSERT_TRUE(WinReleaseHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(QuitFilter), 0));
  EXPECT_FALSE(WinReleaseHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(QuitFilter), 0));
  WinPostMsg(0, WM_QUIT, nullptr, nullptr);
  EXPECT_EQ(ModalLoop(hab), 0);  // without the hook the first WM_QUIT ends the loop
  EXPECT_EQ(g_hookCalls.load(), 3);
}

TEST_F(Queue, ShutdownQuitsQueuesThatDidNotOptOut) {
  os2::win::PostShutdown();
  QMSG q;
  ASSERT_TRUE(WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(q.msg, WM_QUIT);
  EXPECT_EQ(q.mp1, nullptr);
  EXPECT_TRUE(WinCancelShutdown(hmq, FALSE));  // refused: the request is withdrawn
  EXPECT_FALSE(WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE));
  EXPECT_TRUE(WinCancelShutdown(hmq, TRUE));
  os2::win::PostShutdown();
  EXPECT_FALSE(WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE));
}

TEST_F(Queue, BroadcastReachesChildrenOrAllDescendants) {
  HWND top = Top("top", 0, 0, 100, 100);
  HWND c1 = Child(top, 1, 0, 0, 10, 10);
  HWND g1 = Child(c1, 11, 0, 0, 5, 5);
  HWND c2 = Child(top, 2, 0, 0, 10, 10);
  Log().Clear();
  WinBroadcastMsg(top, WM_USER, nullptr, nullptr, BMSG_SEND | BMSG_DESCENDANTS);
  EXPECT_TRUE(Sequence(Log().Only({WM_USER}), {{c2, WM_USER}, {c1, WM_USER}, {g1, WM_USER}}));
  Log().Clear();
  WinBroadcastMsg(top, WM_USER + 1, nullptr, nullptr, BMSG_POST);
  EXPECT_TRUE(Log().Only({WM_USER + 1}).empty());  // posted, not yet dispatched
  Pump();
  EXPECT_TRUE(Sequence(Log().Only({WM_USER + 1}), {{c2, WM_USER + 1}, {c1, WM_USER + 1}}));
}

TEST_F(Queue, TimersWithoutWindowAndErrors) {
  ULONG id = WinStartTimer(hab, 0, 0, 0);
  EXPECT_GT(id, TID_USERMAX);
  QMSG q;
  ASSERT_TRUE(WinGetMsg(hab, &q, 0, 0, 0));
  EXPECT_EQ(q.msg, WM_TIMER);
  EXPECT_EQ(q.hwnd, NULLHANDLE);
  EXPECT_EQ(LONGFROMMP(q.mp1), id);
  EXPECT_TRUE(WinStopTimer(hab, 0, id));
  EXPECT_EQ(WinStartTimer(hab, 0x4711, 1, 10), 0u);
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_HWND);
}

}  // namespace
