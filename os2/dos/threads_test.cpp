#include "os2/dos/doscalls.h"
#include "os2/dos/thread_state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Each test gets its own thread table, so no thread state leaks between tests.
class DosThreads : public ::testing::Test {
 protected:
  void SetUp() override { os2::ClockReset(); }
  void TearDown() override { os2::ClockReset(); }
  os2::ThreadTable table;
};

// Spins until cond holds; a generous bound keeps a broken build from hanging.
template <class F>
bool Eventually(F cond) {
  for (int i = 0; i < 20000; ++i) {
    if (cond()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

// Checks that a counter does not move for a while (the thread is parked).
bool Holds(const std::atomic<int>& counter, int value) {
  for (int i = 0; i < 30; ++i) {
    if (counter.load() != value) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

struct Worker {
  std::atomic<int> steps{0};
  std::atomic<bool> stop{false};
  enum Kind { kCompute, kSleep, kBeep } kind = kCompute;
};

void WorkerBody(void* p) {
  auto* w = static_cast<Worker*>(p);
  while (!w->stop.load()) {
    switch (w->kind) {
      case Worker::kCompute: {
        volatile unsigned x = 0;  // pure computation, no platform call inside
        for (int i = 0; i < 20000; ++i) x = x + static_cast<unsigned>(i);
        DosSleep(0);  // the next platform call
        break;
      }
      case Worker::kSleep:
        DosSleep(20);
        break;
      case Worker::kBeep:
        DosBeep(400, 20);
        break;
    }
    w->steps.fetch_add(1);
  }
}

TEST_F(DosThreads, SuspendParksTheThreadAndResumeLetsItGoOn) {
  for (Worker::Kind kind : {Worker::kCompute, Worker::kSleep, Worker::kBeep}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Worker w;
    w.kind = kind;
    TID tid = 0;
    ASSERT_EQ(DosCreateThread(&tid, WorkerBody, &w, CREATE_READY, 16384), NO_ERROR);
    ASSERT_TRUE(Eventually([&] { return w.steps.load() > 2; }));
    ASSERT_EQ(DosSuspendThread(tid), NO_ERROR);
    // A thread blocked in a sleep or a tone counts as parked at once and parks
    // before the call returns, so at most the step in progress completes.
    int atSuspend = w.steps.load();
    std::this_thread::sleep_for(60ms);
    int parkedAt = w.steps.load();
    EXPECT_LE(parkedAt, atSuspend + 1);
    EXPECT_TRUE(Holds(w.steps, parkedAt));
    ASSERT_EQ(DosResumeThread(tid), NO_ERROR);
    EXPECT_TRUE(Eventually([&] { return w.steps.load() > parkedAt + 1; }));
    w.stop = true;
    EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
  }
}

TEST_F(DosThreads, SuspensionsNest) {
  Worker w;
  TID tid = 0;
  ASSERT_EQ(DosCreateThread(&tid, WorkerBody, &w, CREATE_READY, 0), NO_ERROR);
  ASSERT_TRUE(Eventually([&] { return w.steps.load() > 0; }));
  ASSERT_EQ(DosSuspendThread(tid), NO_ERROR);
  ASSERT_EQ(DosSuspendThread(tid), NO_ERROR);
  int parkedAt = w.steps.load();
  ASSERT_EQ(DosResumeThread(tid), NO_ERROR);
  EXPECT_TRUE(Holds(w.steps, parkedAt));  // still suspended once
  ASSERT_EQ(DosResumeThread(tid), NO_ERROR);
  EXPECT_TRUE(Eventually([&] { return w.steps.load() > parkedAt; }));
  EXPECT_EQ(DosResumeThread(tid), ERROR_NOT_FROZEN);
  w.stop = true;
  EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
}

TEST_F(DosThreads, CreatedSuspendedRunsOnlyAfterResume) {
  Worker w;
  TID tid = 0;
  ASSERT_EQ(DosCreateThread(&tid, WorkerBody, &w, CREATE_SUSPENDED, 0), NO_ERROR);
  EXPECT_TRUE(Holds(w.steps, 0));
  EXPECT_EQ(DosWaitThread(&tid, DCWW_NOWAIT), ERROR_THREAD_NOT_TERMINATED);
  ASSERT_EQ(DosResumeThread(tid), NO_ERROR);
  EXPECT_TRUE(Eventually([&] { return w.steps.load() > 0; }));
  w.stop = true;
  EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
  EXPECT_EQ(DosWaitThread(&tid, DCWW_NOWAIT), NO_ERROR);
  EXPECT_EQ(DosSuspendThread(tid), ERROR_INVALID_THREADID);
}

TEST_F(DosThreads, BadThreadIdsAreRefused) {
  TID none = 4711;
  EXPECT_EQ(DosSuspendThread(none), ERROR_INVALID_THREADID);
  EXPECT_EQ(DosResumeThread(none), ERROR_INVALID_THREADID);
  EXPECT_EQ(DosWaitThread(&none, DCWW_WAIT), ERROR_INVALID_THREADID);
  EXPECT_EQ(DosWaitThread(nullptr, DCWW_WAIT), ERROR_INVALID_PARAMETER);
  TID tid;
  EXPECT_EQ(DosCreateThread(&tid, nullptr, nullptr, 0, 0), ERROR_INVALID_PARAMETER);
}

void ExitEarly(void* p) {
  static_cast<std::atomic<int>*>(p)->store(1);
  DosExit(EXIT_THREAD, 7);
}

TEST_F(DosThreads, DosExitEndsOnlyTheThread) {
  std::atomic<int> ran{0};
  TID tid = 0;
  ASSERT_EQ(DosCreateThread(&tid, ExitEarly, &ran, 0, 0), NO_ERROR);
  EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
  EXPECT_EQ(ran.load(), 1);
}

struct CritShared {
  std::atomic<bool> inside{false};
  std::atomic<int> steps{0};
  std::atomic<bool> stop{false};
};

void CritWorker(void* p) {
  auto* s = static_cast<CritShared*>(p);
  while (!s->stop.load()) {
    DosSleep(0);
    s->steps.fetch_add(1);
  }
}

TEST_F(DosThreads, CriticalSectionStopsOtherThreadsAtTheirNextCall) {
  CritShared s;
  TID tid = 0;
  ASSERT_EQ(DosCreateThread(&tid, CritWorker, &s, 0, 0), NO_ERROR);
  ASSERT_TRUE(Eventually([&] { return s.steps.load() > 0; }));
  ASSERT_EQ(DosEnterCritSec(), NO_ERROR);
  ASSERT_EQ(DosEnterCritSec(), NO_ERROR);  // nests
  std::this_thread::sleep_for(10ms);
  int held = s.steps.load();
  EXPECT_TRUE(Holds(s.steps, held));
  EXPECT_EQ(DosExitCritSec(), NO_ERROR);
  EXPECT_TRUE(Holds(s.steps, held));
  EXPECT_EQ(DosExitCritSec(), NO_ERROR);
  EXPECT_TRUE(Eventually([&] { return s.steps.load() > held; }));
  EXPECT_EQ(DosExitCritSec(), ERROR_CRITSEC_UNDERFLOW);
  s.stop = true;
  EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
}

struct CritEnder {
  bool byDosExit = false;
  std::atomic<bool> inside{false};
};

void EndInsideCritSec(void* p) {
  auto* e = static_cast<CritEnder*>(p);
  DosEnterCritSec();
  DosEnterCritSec();  // nested: it ends all the same
  e->inside = true;
  if (e->byDosExit) DosExit(EXIT_THREAD, 0);
}

// A thread may end inside a critical section on purpose (the runtime's threads
// post their last message that way): the section ends with the thread.
TEST_F(DosThreads, CriticalSectionEndsWithItsThread) {
  for (bool byDosExit : {false, true}) {
    SCOPED_TRACE(byDosExit ? "DosExit" : "return");
    CritShared s;
    TID worker = 0;
    ASSERT_EQ(DosCreateThread(&worker, CritWorker, &s, 0, 0), NO_ERROR);
    ASSERT_TRUE(Eventually([&] { return s.steps.load() > 0; }));
    CritEnder e;
    e.byDosExit = byDosExit;
    TID tid = 0;
    ASSERT_EQ(DosCreateThread(&tid, EndInsideCritSec, &e, 0, 0), NO_ERROR);
    // No platform call of ours until it ended: we would park behind its section.
    os2::ThreadState* t = table.Find(tid);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(Eventually([&] { return t->ended.load(); }));
    EXPECT_TRUE(e.inside.load());
    ASSERT_EQ(table.critOwner.load(), 0u) << "the section outlived its thread";
    int at = s.steps.load();
    EXPECT_TRUE(Eventually([&] { return s.steps.load() > at; })) << "the other thread runs again";
    EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
    EXPECT_EQ(DosExitCritSec(), ERROR_CRITSEC_UNDERFLOW);
    ASSERT_EQ(DosEnterCritSec(), NO_ERROR);  // free to take again
    ASSERT_EQ(DosExitCritSec(), NO_ERROR);
    s.stop = true;
    EXPECT_EQ(DosWaitThread(&worker, DCWW_WAIT), NO_ERROR);
  }
}

struct Tones {
  std::vector<std::pair<ULONG, ULONG>> played;
  bool sounds = false;  // true: the sink plays the tone and so takes its time
  static bool Sink(void* ctx, ULONG f, ULONG d) {
    auto* t = static_cast<Tones*>(ctx);
    t->played.emplace_back(f, d);
    return t->sounds;
  }
};

TEST_F(DosThreads, BeepSoundsThroughTheSinkAndWaitsOnTheClock) {
  Tones tones;
  table.SetBeepSink(Tones::Sink, &tones);
  os2::ClockSetVirtual(true);
  int64_t before = os2::ClockNowMicros();
  EXPECT_EQ(DosBeep(400, 1500), NO_ERROR);
  EXPECT_EQ(os2::ClockNowMicros() - before, 1500 * 1000);
  EXPECT_EQ(DosBeep(10, 100), ERROR_INVALID_FREQUENCY);
  ASSERT_EQ(tones.played.size(), 1u);
  EXPECT_EQ(tones.played[0], std::make_pair(ULONG{400}, ULONG{1500}));
}

TEST_F(DosThreads, BeepThatSoundedDoesNotWaitAgain) {
  Tones tones;
  tones.sounds = true;
  table.SetBeepSink(Tones::Sink, &tones);
  os2::ClockSetVirtual(true);
  int64_t before = os2::ClockNowMicros();
  EXPECT_EQ(DosBeep(880, 700), NO_ERROR);
  EXPECT_EQ(os2::ClockNowMicros(), before);
  EXPECT_EQ(tones.played.size(), 1u);
}

TEST_F(DosThreads, InfoBlocksGiveProcessAndThreadIds) {
  PTIB tib = nullptr;
  PPIB pib = nullptr;
  ASSERT_EQ(DosGetInfoBlocks(&tib, &pib), NO_ERROR);
  EXPECT_EQ(pib->pib_ulpid, static_cast<ULONG>(getpid()));
  EXPECT_EQ(tib->tib_ptib2->tib2_ultid, os2::Self().tid);
}

}  // namespace
