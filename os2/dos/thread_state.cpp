#include "os2/dos/thread_state.h"

#include <pthread.h>

namespace os2 {
namespace {

std::atomic<ThreadTable*> g_active{nullptr};
std::atomic<uint64_t> g_generation{0};
std::mutex g_defaultLock;

struct SelfCache {
  ThreadTable* table = nullptr;
  uint64_t generation = 0;
  ThreadState* state = nullptr;
};
thread_local SelfCache t_self;

bool CritBlocks(const ThreadState& s) {
  TID owner = s.table->critOwner.load(std::memory_order_acquire);
  return owner != 0 && owner != s.tid;
}

}  // namespace

struct TableAccess {
  static uint64_t Generation(const ThreadTable& t) { return t.generation_; }
  static void Bind(ThreadTable& t, ThreadState& s) {
    t_self.table = &t;
    t_self.generation = t.generation_;
    t_self.state = &s;
  }
};

void BindCurrentThread(ThreadTable& table, ThreadState& state) { TableAccess::Bind(table, state); }

ThreadTable::ThreadTable() : generation_(++g_generation) {
  previous_ = g_active.exchange(this);
}

ThreadTable::~ThreadTable() {
  // Threads that ended are joined; one still running is left alone and keeps its
  // state, since it may still touch it (the process can end under it).
  for (auto& t : threads_) {
    if (!t->created) continue;
    if (t->ended.load()) {
      if (!t->joined) pthread_join(static_cast<pthread_t>(t->handle), nullptr);
    } else {
      pthread_detach(static_cast<pthread_t>(t->handle));
      (void)t.release();
    }
  }
  ThreadTable* expected = this;
  g_active.compare_exchange_strong(expected, previous_);
}

ThreadTable& ThreadTable::Active() {
  ThreadTable* t = g_active.load(std::memory_order_acquire);
  if (t) return *t;
  std::lock_guard<std::mutex> g(g_defaultLock);
  t = g_active.load();
  if (!t) t = new ThreadTable;  // process lifetime: threads may outlive main
  return *t;
}

ThreadState& ThreadTable::Self() {
  if (t_self.table == this && t_self.generation == generation_) return *t_self.state;
  ThreadState& s = Register();
  TableAccess::Bind(*this, s);
  return s;
}

ThreadState& ThreadTable::Register() {
  std::lock_guard<std::mutex> g(mu);
  auto s = std::make_unique<ThreadState>();
  s->tid = nextTid_++;
  s->table = this;
  threads_.push_back(std::move(s));
  return *threads_.back();
}

ThreadState* ThreadTable::Find(TID tid) {
  std::lock_guard<std::mutex> g(mu);
  for (auto& t : threads_)
    if (t && t->tid == tid) return t.get();
  return nullptr;
}

std::vector<ThreadState*> ThreadTable::Snapshot() {
  std::lock_guard<std::mutex> g(mu);
  std::vector<ThreadState*> out;
  for (auto& t : threads_)
    if (t) out.push_back(t.get());
  return out;
}

void ThreadTable::NotifyAll() {
  for (ThreadState* t : Snapshot()) {
    std::lock_guard<std::mutex> g(t->mu);
    t->cv.notify_all();
  }
}

void ThreadTable::SetBeepSink(BeepSink sink, void* context) {
  std::lock_guard<std::mutex> g(mu);
  beepSink_ = sink;
  beepContext_ = context;
}

bool ThreadTable::Beep(ULONG frequency, ULONG duration) {
  BeepSink sink;
  void* ctx;
  {
    std::lock_guard<std::mutex> g(mu);
    sink = beepSink_;
    ctx = beepContext_;
  }
  return sink && sink(ctx, frequency, duration);
}

void Checkpoint() {
  ThreadState& s = Self();
  if (s.inCall > 0) return;  // answering a call while parked: runs to its end
  if (s.suspendCount.load(std::memory_order_acquire) == 0 && !CritBlocks(s)) return;
  Park(s);
}

namespace {

// Waits until blocks() no longer holds, answering incoming calls. A park can
// nest (a call answered while parked parks again in a loop of its own): the
// outer one stays announced as parked.
template <class Blocks>
void ParkUntil(ThreadState& s, Blocks blocks) {
  std::unique_lock<std::mutex> lk(s.mu);
  const bool wasParked = s.parked.load(std::memory_order_acquire);
  bool announced = wasParked;
  while (blocks()) {
    if (!announced) {
      s.parked.store(true, std::memory_order_release);
      announced = true;
      lk.unlock();
      s.table->NotifyAll();  // a suspender waits for this
      lk.lock();
      continue;
    }
    if (!s.incoming.empty()) {
      RunOneIncoming(s, lk);
      continue;
    }
    s.cv.wait(lk);
  }
  s.parked.store(wasParked, std::memory_order_release);
}

}  // namespace

void Park(ThreadState& s) {
  ParkUntil(s, [&] { return s.suspendCount.load() > 0 || CritBlocks(s); });
}

void ParkWhileSuspended() {
  ThreadState& s = Self();
  if (s.suspendCount.load(std::memory_order_acquire) == 0) return;
  if (s.inCall == 0) {
    Park(s);
    return;
  }
  // Inside a call another thread waits for: only the suspension holds it here.
  // Another thread's critical section does not, since its holder may be the
  // very thread waiting for this answer.
  ParkUntil(s, [&] { return s.suspendCount.load() > 0; });
}

void RunOneIncoming(ThreadState& s, std::unique_lock<std::mutex>& lk) {
  IncomingCall* call = s.incoming.front();
  s.incoming.pop_front();
  lk.unlock();
  // DosExit inside the call unwinds through here: its caller then learns the
  // call was cancelled instead of waiting for an answer that never comes.
  struct Running {
    ThreadState& s;
    IncomingCall* call;
    ~Running() {
      --s.inCall;
      if (call) call->Cancel();
    }
  } running{s, call};
  ++s.inCall;
  call->Run();
  running.call = nullptr;
  lk.lock();
}

void ReleaseCritSecOf(ThreadState& s) {
  {
    std::lock_guard<std::mutex> g(s.table->mu);
    if (s.table->critOwner.load() != s.tid) return;
    s.table->critCount = 0;
    s.table->critOwner.store(0, std::memory_order_release);
  }
  s.table->NotifyAll();
}

bool PostCall(ThreadState& target, IncomingCall* call) {
  std::lock_guard<std::mutex> g(target.mu);
  if (!target.acceptsCalls) return false;
  target.incoming.push_back(call);
  target.cv.notify_all();
  return true;
}

void EnterBlocked(ThreadState& s, std::unique_lock<std::mutex>& lk) {
  s.blocked.fetch_add(1, std::memory_order_acq_rel);
  if (s.suspendCount.load() > 0) {
    lk.unlock();
    s.table->NotifyAll();
    lk.lock();
  }
}

void LeaveBlocked(ThreadState& s, std::unique_lock<std::mutex>&) { s.blocked.fetch_sub(1, std::memory_order_acq_rel); }

BlockedRegion::BlockedRegion() : self_(Self()) {
  Checkpoint();
  std::unique_lock<std::mutex> lk(self_.mu);
  EnterBlocked(self_, lk);
}

BlockedRegion::~BlockedRegion() {
  {
    std::unique_lock<std::mutex> lk(self_.mu);
    LeaveBlocked(self_, lk);
  }
  Checkpoint();
}

}  // namespace os2
