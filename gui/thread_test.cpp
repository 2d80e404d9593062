// Runtime threads: the end notification, handles, the "Thread not started" cases, and
// cooperative suspension of a thread in the middle of property calls to a window of the
// main thread. Runs under ThreadSanitizer.
#include "gui/thread.h"

#include "gui/app.h"
#include "gui/box_recorder_test.h"
#include "gui/errors.h"
#include "gui/messages.h"
#include "gui/properties.h"
#include "os2/os2.h"
#include "os2/win/platform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <utility>
#include <vector>

namespace {

// The thread functions take no arguments: what they do comes from here.
std::atomic<bool> g_release{false};    // lets a waiting thread end
std::atomic<int> g_afterEnd{0};        // counts steps after GuiEndThread that must not run
std::atomic<LONG> g_otherEnd{-1};      // GuiEndThread's answer for another thread's handle
std::atomic<long> g_sent{0};           // property calls completed by the worker
GuiThread g_self;                      // the running thread's own handle, set before it runs
GuiThread g_other;                     // some other thread's handle
GuiWindow g_target;                    // the main thread's window the worker changes

void Returns() {}

void EndsWithSeven() {
  GuiEndThread(&g_self, 7);
  g_afterEnd.fetch_add(1);
}

void WaitsForRelease() {
  while (!g_release.load()) DosSleep(1);
}

void EndsAnother() { g_otherEnd = GuiEndThread(&g_other, 3); }

void ReportsAnError() { GuiRuntimeError(GUI_ERR_NOTCREATED, 0, nullptr); }

void SetsPropertiesInALoop() {
  for (USHORT i = 0; !g_release.load(); ++i) {
    GuiSetProperty(&g_target, GUIP_X, static_cast<USHORT>(i % 200));
    g_sent.fetch_add(1);
  }
}

// The main thread's window: records the end notifications and counts property calls.
struct Ended {
  MPARAM mp1;
  ULONG code;
};
std::vector<Ended> g_ended;
long g_handled = 0;      // the worker's property calls answered (main thread only)
long g_handledOwn = 0;   // the main thread's own

MRESULT TargetProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_GUITHREADENDED) {
    g_ended.push_back({mp1, LONGFROMMP(mp2)});
    return nullptr;
  }
  if (msg == WM_GUISETPROPERTY) ++(SHORT2FROMMP(mp1) == GUIP_X ? g_handled : g_handledOwn);
  return GuiDefControlProc(WinDefWindowProc, hwnd, msg, mp1, mp2);
}

class Threads : public ::testing::Test {
 protected:
  void SetUp() override {
    g_release = false;
    g_afterEnd = 0;
    g_otherEnd = -1;
    g_sent = 0;
    g_ended.clear();
    g_handled = 0;
    g_handledOwn = 0;
    GuiThreadConstruct(&g_self);
    GuiThreadConstruct(&g_other);
    app = GuiGetApp();
    GuiAppInit(app);
    GuiSetAppName("Vellux", "Velluno/2");
    ASSERT_TRUE(WinRegisterClass(app->anchorBlock, "ThreadTarget", TargetProc, 0, GUI_AREA_SIZE));
    HWND w = WinCreateWindow(HWND_DESKTOP, "ThreadTarget", "", WS_VISIBLE, 10, 10, 100, 50, 0, HWND_TOP, 77,
                             nullptr, nullptr);
    ASSERT_NE(w, 0u);
    g_target = GuiWindow{};
    g_target.id = 77;
    g_target.window = g_target.client = w;
    app->mainWindow = w;
  }
  void TearDown() override {
    GuiThreadDestroy(&g_self);
    GuiThreadDestroy(&g_other);
    WinDestroyWindow(g_target.window);
    GuiAppTerm();
  }
  void Pump() {
    QMSG q;
    for (int i = 0; i < 1000 && WinPeekMsg(app->anchorBlock, &q, 0, 0, 0, PM_REMOVE); ++i)
      WinDispatchMsg(app->anchorBlock, &q);
  }
  // Pumps (answering the worker's sends) until cond holds; false after many rounds.
  template <class F>
  bool PumpUntil(F cond) {
    for (int i = 0; i < 20000; ++i) {
      if (cond()) return true;
      Pump();
      DosSleep(1);
    }
    return false;
  }

  os2::Platform platform;
  GuiApp* app = nullptr;
};

TEST_F(Threads, EndIsPostedOnceWithTheCode) {
  struct Case {
    GuiThreadFunction fn;
    ULONG code;
  } cases[] = {{Returns, 0}, {EndsWithSeven, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    g_ended.clear();
    GuiThreadDestroy(&g_self);
    ASSERT_EQ(GuiStartThread(&g_self, c.fn, 0, &g_target), 1);
    GuiThreadRecord* record = g_self.record;
    EXPECT_NE(record->threadId, -1);
    EXPECT_EQ(GuiWaitThread(&g_self), 1);
    Pump();
    ASSERT_EQ(g_ended.size(), 1u);
    EXPECT_EQ(g_ended[0].mp1, record);
    EXPECT_EQ(g_ended[0].code, c.code);
    EXPECT_EQ(record->ended, 1);
    EXPECT_EQ(record->refCount, 1);  // the thread's own reference is gone
    // An ended thread: waiting answers at once, nothing more is posted.
    EXPECT_EQ(GuiWaitThread(&g_self), 1);
    Pump();
    EXPECT_EQ(g_ended.size(), 1u);
  }
  EXPECT_EQ(g_afterEnd.load(), 0);
}

TEST_F(Threads, NoNotificationWithoutAWindow) {
  GuiWindow gone = g_target;
  gone.client = WinCreateWindow(HWND_DESKTOP, "ThreadTarget", "", 0, 0, 0, 10, 10, 0, HWND_TOP, 1, nullptr, nullptr);
  g_release = false;
  GuiThread none, destroyed;
  ASSERT_EQ(GuiStartThread(&none, Returns, 0, nullptr), 1);
  ASSERT_EQ(GuiStartThread(&destroyed, WaitsForRelease, 0, &gone), 1);
  WinDestroyWindow(gone.client);
  g_release = true;
  EXPECT_EQ(GuiWaitThread(&none), 1);
  EXPECT_EQ(GuiWaitThread(&destroyed), 1);
  Pump();
  EXPECT_TRUE(g_ended.empty());
  GuiThreadDestroy(&none);
  GuiThreadDestroy(&destroyed);
}

TEST_F(Threads, TwoStartsAreTwoThreadsAndHandlesCompareByThread) {
  g_release = false;
  GuiThread a, b, copy, assigned, null;
  GuiThreadConstruct(&null);
  GuiThreadConstruct(&assigned);
  ASSERT_EQ(GuiStartThread(&a, WaitsForRelease, 0, &g_target), 1);
  ASSERT_EQ(GuiStartThread(&b, WaitsForRelease, 4096, &g_target), 1);
  EXPECT_NE(a.record, b.record);
  EXPECT_NE(a.record->threadId, b.record->threadId);
  EXPECT_FALSE(GuiThreadEq(&a, &b));
  GuiThreadConstructCopy(&copy, &a);
  EXPECT_EQ(copy.record, a.record);
  EXPECT_TRUE(GuiThreadEq(&copy, &a));
  EXPECT_EQ(a.record->refCount, 3);  // a, copy and the running thread
  GuiThreadAssign(&assigned, &b);
  GuiThreadAssign(&assigned, &assigned);  // to itself: nothing changes
  EXPECT_EQ(b.record->refCount, 3);
  GuiThreadAssign(&assigned, &a);
  EXPECT_EQ(b.record->refCount, 2);
  EXPECT_EQ(a.record->refCount, 4);
  EXPECT_FALSE(GuiThreadEq(&null, &a));
  EXPECT_TRUE(GuiThreadEq(&null, &null));
  g_release = true;
  EXPECT_EQ(GuiWaitThread(&a), 1);
  EXPECT_EQ(GuiWaitThread(&b), 1);
  Pump();
  EXPECT_EQ(g_ended.size(), 2u);
  for (GuiThread* t : {&a, &b, &copy, &assigned, &null}) GuiThreadDestroy(t);
  EXPECT_EQ(a.record, nullptr);
}

TEST_F(Threads, TheRunningThreadKeepsItsRecordAfterTheLastHandleWent) {
  g_release = false;
  GuiThread t;
  ASSERT_EQ(GuiStartThread(&t, WaitsForRelease, 0, &g_target), 1);
  TID tid = static_cast<TID>(t.record->threadId);
  GuiThreadDestroy(&t);  // the thread frees the record at its end (the sanitizers watch)
  g_release = true;
  EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
  Pump();
  EXPECT_EQ(g_ended.size(), 1u);
}

TEST_F(Threads, ThreadNotStartedCases) {
  BoxRecorder rec;
  GuiThread null;
  GuiThreadConstruct(&null);
  GuiThreadRecord unstarted{0, 0, -1, 0, Returns, 0, 1};
  GuiThread never{&unstarted};
  GuiThread ended;
  ASSERT_EQ(GuiStartThread(&ended, Returns, 0, nullptr), 1);
  ASSERT_EQ(GuiWaitThread(&ended), 1);
  struct Case {
    const char* what;
    LONG (*op)(const GuiThread*);
    GuiThread* handle;
    LONG result;
    size_t boxes;
  } cases[] = {
      {"suspend null", GuiSuspendThread, &null, 0, 1},     {"resume null", GuiResumeThread, &null, 0, 1},
      {"suspend never", GuiSuspendThread, &never, 0, 1},   {"resume never", GuiResumeThread, &never, 0, 1},
      {"suspend ended", GuiSuspendThread, &ended, 0, 1},   {"resume ended", GuiResumeThread, &ended, 0, 1},
      {"wait null", GuiWaitThread, &null, 0, 1},           {"wait never", GuiWaitThread, &never, 1, 0},
      {"wait ended", GuiWaitThread, &ended, 1, 0},
  };
  for (const Case& c : cases) {
    rec.boxes().clear();
    EXPECT_EQ(c.op(c.handle), c.result) << c.what;
    ASSERT_EQ(rec.boxes().size(), c.boxes) << c.what;
    if (c.boxes) {
      EXPECT_EQ(rec.boxes()[0].text, "ErrCode: 00000007\nSubCode: 00000000 \nCause: Thread not started.");
    }
  }
  rec.boxes().clear();
  EXPECT_EQ(GuiEndThread(&null, 1), 0);
  EXPECT_EQ(GuiEndThread(&never, 1), 0);
  EXPECT_EQ(rec.boxes().size(), 2u);
  EXPECT_TRUE(GuiThreadEq(&never, &null));  // no thread is thread id -1
  GuiThreadDestroy(&ended);
}

TEST_F(Threads, EndThreadThroughAnotherThreadsHandleIsRefused) {
  BoxRecorder rec;
  g_release = false;
  ASSERT_EQ(GuiStartThread(&g_other, WaitsForRelease, 0, &g_target), 1);
  // From the main thread: it goes on.
  EXPECT_EQ(GuiEndThread(&g_other, 3), 0);
  // From a third thread: it goes on and ends normally; the other thread is untouched.
  ASSERT_EQ(GuiStartThread(&g_self, EndsAnother, 0, &g_target), 1);
  EXPECT_EQ(GuiWaitThread(&g_self), 1);
  EXPECT_EQ(g_otherEnd.load(), 0);
  EXPECT_EQ(g_other.record->ended, 0);
  EXPECT_EQ(rec.boxes().size(), 2u);
  g_release = true;
  EXPECT_EQ(GuiWaitThread(&g_other), 1);
  Pump();
  ASSERT_EQ(g_ended.size(), 2u);
  EXPECT_EQ(g_ended[0].code, 0u);
  EXPECT_EQ(g_ended[1].code, 0u);
}

TEST_F(Threads, ErrorBoxOfAThreadIsOwnedByTheMainWindow) {
  BoxRecorder rec;
  ASSERT_EQ(GuiStartThread(&g_self, ReportsAnError, 0, &g_target), 1);
  EXPECT_EQ(GuiWaitThread(&g_self), 1);
  ReportsAnError();
  ASSERT_EQ(rec.boxes().size(), 2u);
  EXPECT_EQ(rec.boxes()[0].owner, g_target.window);  // the thread's
  EXPECT_EQ(rec.boxes()[0].parent, HWND_DESKTOP);
  EXPECT_EQ(rec.boxes()[1].owner, HWND_DESKTOP);     // the main thread's
  // Before a main window is recorded, the desktop owns it.
  app->mainWindow = 0;
  rec.boxes().clear();
  GuiThreadDestroy(&g_self);
  ASSERT_EQ(GuiStartThread(&g_self, ReportsAnError, 0, &g_target), 1);
  EXPECT_EQ(GuiWaitThread(&g_self), 1);
  ASSERT_EQ(rec.boxes().size(), 1u);
  EXPECT_EQ(rec.boxes()[0].owner, HWND_DESKTOP);
}

TEST_F(Threads, SuspendedInTheMiddleOfPropertyCalls) {
  ASSERT_EQ(GuiStartThread(&g_self, SetsPropertiesInALoop, 0, &g_target), 1);
  ASSERT_TRUE(PumpUntil([] { return g_sent.load() > 20; }));
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(GuiSuspendThread(&g_self), 1);
    // Parked between platform calls: no call half done beyond the one whose answer it
    // has not counted yet, and nothing moves while the main thread goes on working.
    const long sent = g_sent.load();
    const long handled = g_handled;
    const long own = g_handledOwn;
    EXPECT_TRUE(handled == sent || handled == sent + 1) << handled << " " << sent;
    for (int i = 0; i < 50; ++i) {
      Pump();
      // The main thread takes what the worker might hold (heap, window locks).
      std::vector<char> heap(1000 + i);
      GuiSetProperty(&g_target, GUIP_Y, static_cast<USHORT>(i));
    }
    EXPECT_EQ(g_sent.load(), sent);
    EXPECT_EQ(g_handled, handled);
    EXPECT_EQ(g_handledOwn, own + 50);
    // Suspensions nest.
    ASSERT_EQ(GuiSuspendThread(&g_self), 1);
    ASSERT_EQ(GuiResumeThread(&g_self), 1);
    Pump();
    EXPECT_EQ(g_sent.load(), sent);
    ASSERT_EQ(GuiResumeThread(&g_self), 1);
    EXPECT_TRUE(PumpUntil([&] { return g_sent.load() > sent + 10; }));
  }
  g_release = true;
  // Waiting answers the sends of the thread until it is gone.
  EXPECT_EQ(GuiWaitThread(&g_self), 1);
  Pump();
  EXPECT_EQ(g_ended.size(), 1u);
}

}  // namespace
