// Calls across threads when the answering thread ends inside the call, waits for
// the critical section, or is suspended while it answers: the caller is never
// left waiting for good, and a suspended thread answers the call and nothing more.
#include "os2/dos/doscalls.h"
#include "os2/dos/thread_state.h"
#include "os2/win/win_fixture.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {
using namespace wintest;
using namespace std::chrono_literals;

constexpr ULONG kEndThread = WM_USER + 1;   // ends the thread inside the call
constexpr ULONG kCritSec = WM_USER + 2;     // enters and leaves the critical section
constexpr ULONG kWhoAnswers = WM_USER + 3;  // answers with the id of the thread it runs on
constexpr ULONG kNestedLoop = WM_USER + 4;  // runs a loop of its own, as a message box does
constexpr ULONG kEndNested = WM_USER + 5;   // ends that loop
constexpr ULONG kPosted = WM_USER + 6;      // work posted to the window

template <class F>
bool Eventually(F cond) {
  for (int i = 0; i < 20000; ++i) {
    if (cond()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

struct Handled {
  ULONG msg;
  bool whileSuspended;
};

// What the worker's window procedure and the test share.
struct Shared {
  std::atomic<bool> inside{false};  // the handler started
  std::atomic<bool> go{false};      // the test lets it go on
  std::atomic<bool> endOnDestroy{false};
  std::atomic<bool> suspended{false};  // the test suspended the worker
  // How the nested loop reads: 0 WinGetMsg, 1 WinPeekMsg; and whether it runs a timer.
  std::atomic<int> loopKind{0};
  std::atomic<bool> withTimer{false};
  std::mutex mu;
  std::vector<Handled> handled;  // posted work and timers the worker's window ran
  std::vector<Handled> Snapshot() {
    std::lock_guard<std::mutex> g(mu);
    return handled;
  }
  bool RanWhileSuspended() {
    for (const Handled& h : Snapshot())
      if (h.whileSuspended) return true;
    return false;
  }
};
Shared* g_shared = nullptr;

void WaitForGo() {
  while (!g_shared->go.load()) std::this_thread::yield();
}

void NestedLoop(HWND hwnd) {
  HAB hab = WinQueryAnchorBlock(hwnd);
  if (g_shared->withTimer) WinStartTimer(hab, hwnd, 1, 0);
  g_shared->inside = true;
  WaitForGo();
  QMSG q;
  for (;;) {
    if (g_shared->loopKind == 0) {
      if (!WinGetMsg(hab, &q, 0, 0, 0)) break;
    } else if (!WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) {
      continue;
    }
    WinDispatchMsg(hab, &q);
    if (q.msg == kEndNested) break;
  }
  if (g_shared->withTimer) WinStopTimer(hab, hwnd, 1);
}

MRESULT WorkerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case kEndThread:
      DosExit(EXIT_THREAD, 0);
    case WM_DESTROY:
      if (g_shared->endOnDestroy.exchange(false)) DosExit(EXIT_THREAD, 0);
      return nullptr;
    case kCritSec:
      g_shared->inside = true;
      WaitForGo();
      DosEnterCritSec();
      DosExitCritSec();
      return MRFROMLONG(1);
    case kWhoAnswers:
      return MRFROMLONG(os2::Self().tid);
    case kNestedLoop:
      NestedLoop(hwnd);
      return MRFROMLONG(1);
    case kPosted:
    case WM_TIMER: {
      std::lock_guard<std::mutex> g(g_shared->mu);
      g_shared->handled.push_back({msg, g_shared->suspended.load()});
      return nullptr;
    }
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

// A thread started by the platform (DosCreateThread) with a window and a message loop.
struct Worker {
  HWND window = 0;
  TID tid = 0;
  std::atomic<bool> ready{false};

  static void Body(void* p) {
    auto* w = static_cast<Worker*>(p);
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    w->window = WinCreateWindow(HWND_OBJECT, "Worker", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
    w->ready = true;
    QMSG q;
    while (WinGetMsg(hab, &q, 0, 0, 0)) WinDispatchMsg(hab, &q);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
  }
  bool Start() { return DosCreateThread(&tid, Body, this, 0, 0) == NO_ERROR && Eventually([&] { return ready.load(); }); }
  void Stop() {
    WinPostMsg(window, WM_QUIT, nullptr, nullptr);
    DosWaitThread(&tid, DCWW_WAIT);
  }
};

class CrossThread : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    g_shared = &shared;
    ASSERT_TRUE(WinRegisterClass(hab, "Worker", WorkerProc, 0, 0));
  }
  Shared shared;
};

TEST_F(CrossThread, ACallInProgressEndsWithItsThread) {
  for (bool byDestroy : {false, true}) {
    SCOPED_TRACE(byDestroy ? "window change (WinDestroyWindow)" : "sent message");
    Worker w;
    ASSERT_TRUE(w.Start());
    WinGetLastError(hab);
    if (byDestroy) {
      shared.endOnDestroy = true;
      EXPECT_FALSE(WinDestroyWindow(w.window));
    } else {
      EXPECT_EQ(WinSendMsg(w.window, kEndThread, nullptr, nullptr), nullptr);
    }
    EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_HWND);
    EXPECT_EQ(DosWaitThread(&w.tid, DCWW_WAIT), NO_ERROR);
    EXPECT_FALSE(WinIsWindow(hab, w.window)) << "its windows went with the thread";
  }
}

TEST_F(CrossThread, WaitingForTheCriticalSectionInsideACallStillAnswersCalls) {
  Worker w;
  ASSERT_TRUE(w.Start());
  std::thread sender([&] { WinSendMsg(w.window, kCritSec, nullptr, nullptr); });
  ASSERT_TRUE(Eventually([&] { return shared.inside.load(); }));
  ASSERT_EQ(DosEnterCritSec(), NO_ERROR);
  shared.go = true;
  // The worker waits for our critical section inside the other thread's call;
  // like any waiting thread it answers what we send it meanwhile.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(w.window, kWhoAnswers, nullptr, nullptr)), w.tid);
  ASSERT_EQ(DosExitCritSec(), NO_ERROR);
  sender.join();
  w.Stop();
}

// The alarm monitor's case: a thread answering a call from a third thread is
// suspended meanwhile, and the answer opens a loop of its own (a message box).
// Until the resume that loop runs nothing: no posted work, no timer; only what
// is sent to the thread's windows is answered.
TEST_F(CrossThread, ASuspendedThreadAnswersSentMessagesAndRunsNothingElse) {
  struct Case {
    const char* name;
    int loopKind;  // 0 WinGetMsg, 1 WinPeekMsg
    bool timer;    // a timer of the nested loop, rather than posted work
  };
  const Case cases[] = {{"WinGetMsg loop, posted work", 0, false},
                        {"WinPeekMsg loop, posted work", 1, false},
                        {"WinGetMsg loop, timer", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shared.inside = false;
    shared.go = false;
    shared.suspended = false;
    shared.handled.clear();
    shared.loopKind = c.loopKind;
    shared.withTimer = c.timer;
    Worker w;
    ASSERT_TRUE(w.Start());
    if (!c.timer) WinPostMsg(w.window, kPosted, nullptr, nullptr);
    std::thread caller([&] { WinSendMsg(w.window, kNestedLoop, nullptr, nullptr); });
    ASSERT_TRUE(Eventually([&] { return shared.inside.load(); }));
    ASSERT_EQ(DosSuspendThread(w.tid), NO_ERROR);  // it answers a call: returns at once
    shared.suspended = true;
    shared.go = true;
    // Either it parks in its loop, or the loop runs what it must not.
    os2::ThreadState* t = os2::ThreadTable::Active().Find(w.tid);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(Eventually([&] { return t->parked.load() || !shared.Snapshot().empty(); }));
    EXPECT_FALSE(shared.RanWhileSuspended());
    EXPECT_EQ(LONGFROMMR(WinSendMsg(w.window, kWhoAnswers, nullptr, nullptr)), w.tid);
    EXPECT_FALSE(shared.RanWhileSuspended());
    shared.suspended = false;
    ASSERT_EQ(DosResumeThread(w.tid), NO_ERROR);
    ASSERT_TRUE(Eventually([&] { return !shared.Snapshot().empty(); })) << "runs once resumed";
    WinPostMsg(w.window, kEndNested, nullptr, nullptr);
    caller.join();
    EXPECT_FALSE(shared.RanWhileSuspended());
    w.Stop();
  }
}

}  // namespace
