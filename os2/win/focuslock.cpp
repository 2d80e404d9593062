// The focus lock: one change of focus or activation at a time, across threads.
// A change sends messages whose handlers may change the focus again; such a
// nested change runs along the same chain of synchronous calls while the
// sender waits, so the lock is re-entrant along a chain rather than a thread
// (a thread waiting for a chain's answer cannot be asked to wait for the lock
// the chain holds).
//
// A call of another chain can also run nested on the holder's own thread, while
// the holder waits there for an answer; the holder cannot go on before it
// returns, so the lock is lent to that call's chain and handed back after it.
//
// A holder parked by a suspension would stop every other thread's change until
// it is resumed, and the suspending thread is often the one that wants to
// change the focus next. So a parked holder loses the lock; when it runs again
// it finds the focus epoch moved and stops its change, as after any nested one.
#include "os2/win/send_internal.h"
#include "os2/win/state.h"

#include <algorithm>
#include <vector>

namespace os2::win {
namespace {

// The generations of the scopes open on this thread's stack.
thread_local std::vector<uint64_t> t_open;

bool HeldBelowLocked(const FocusLock& l) {
  return l.chain && std::find(t_open.begin(), t_open.end(), l.generation) != t_open.end();
}

bool FreeLocked(const FocusLock& l) {
  return !l.chain || l.chain->parked.load(std::memory_order_acquire) || l.chain->ended.load(std::memory_order_acquire);
}

bool AvailableLocked(const FocusLock& l, const ThreadState* me) {
  return FreeLocked(l) || l.chain == me || HeldBelowLocked(l);
}

}  // namespace

FocusChangeScope::FocusChangeScope() {
  State& s = St();
  FocusLock& l = s.focusLock;
  ThreadState& self = Self();
  const ThreadState* me = CallChain();
  for (;;) {
    {
      std::lock_guard<std::mutex> g(l.mu);
      if (AvailableLocked(l, me)) {
        if (l.chain == me) {
          ++l.depth;
        } else if (!FreeLocked(l)) {
          lentFrom_ = l.chain;
          lentDepth_ = l.depth;
          l.chain = me;
          l.depth = 1;
        } else {
          l.chain = me;
          l.depth = 1;
          ++l.generation;
        }
        generation_ = l.generation;
        t_open.push_back(generation_);
        return;
      }
      ++l.waiting;
    }
    // Answers the holder's messages meanwhile; it may be waiting for one of ours.
    WaitFor(self, [&] {
      std::lock_guard<std::mutex> g(l.mu);
      return AvailableLocked(l, me);
    });
    std::lock_guard<std::mutex> g(l.mu);
    --l.waiting;
  }
}

FocusChangeScope::~FocusChangeScope() {
  State& s = St();
  FocusLock& l = s.focusLock;
  bool wake = false;
  t_open.pop_back();
  {
    std::lock_guard<std::mutex> g(l.mu);
    if (l.generation != generation_ || l.depth == 0) return;  // taken over meanwhile
    if (lentFrom_) {
      // Back to its holder; a call of the holder's chain may be waiting for it.
      l.chain = lentFrom_;
      l.depth = lentDepth_;
      wake = l.waiting > 0;
    } else if (--l.depth == 0) {
      l.chain = nullptr;
      wake = l.waiting > 0;
    }
  }
  if (wake) s.threads->NotifyAll();
}

}  // namespace os2::win
