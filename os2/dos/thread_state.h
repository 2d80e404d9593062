// Per-thread state of the control program: the thread's id, its suspension
// state and the calls other threads hand to it (sent messages, window changes).
//
// Suspension is cooperative. A thread parks when it enters or leaves a platform
// call while a suspension is pending; a thread blocked inside a platform call
// counts as parked at once and parks before it returns. While parked, and while
// blocked, it still runs the calls handed to it, so a message sent to one of its
// windows is answered even when the sender is the thread that suspended it.
#pragma once

#include "os2/os2def.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace os2 {

// Work another thread hands to this one. Run() executes on the target thread;
// Cancel() is called instead when the target ends before it could run it.
struct IncomingCall {
  virtual ~IncomingCall() = default;
  virtual void Run() = 0;
  virtual void Cancel() = 0;
};

class ThreadTable;

struct ThreadState {
  TID tid = 0;
  ThreadTable* table = nullptr;

  std::mutex mu;
  std::condition_variable cv;             // only the thread itself waits on it
  std::deque<IncomingCall*> incoming;     // guarded by mu
  bool acceptsCalls = true;               // guarded by mu; false once the thread ended
  std::atomic<int> suspendCount{0};       // written under mu
  std::atomic<bool> parked{false};        // stopped at a checkpoint
  std::atomic<int> blocked{0};            // inside a blocking platform call
  std::atomic<bool> ended{false};
  int inCall = 0;                         // own thread only: running an incoming call

  // Carried for the window layer, which keeps its queue and error here.
  void* queue = nullptr;  // guarded by mu for other threads
  HAB hab = 0;
  ULONG pmError = 0;

  // Threads started by DosCreateThread.
  bool created = false;
  unsigned long handle = 0;  // pthread_t
  bool joined = false;
};

// Returns true when it took the tone's time itself (it played the tone).
using BeepSink = bool (*)(void* context, ULONG frequency, ULONG duration);
using ThreadEndHook = void (*)(ThreadState& thread);

// All threads the platform knows. One table is active at a time; a test creates
// its own (through the platform object) and drops it afterwards.
class ThreadTable {
 public:
  ThreadTable();
  ~ThreadTable();
  ThreadTable(const ThreadTable&) = delete;
  ThreadTable& operator=(const ThreadTable&) = delete;

  // The active table; a process-lifetime one is made on first use when none was set.
  static ThreadTable& Active();

  // The calling thread's state; a thread the platform did not start is adopted.
  ThreadState& Self();
  ThreadState* Find(TID tid);
  // A new state for a thread about to be started.
  ThreadState& Register();
  // Wakes every thread's wait so it looks at its condition again.
  void NotifyAll();
  std::vector<ThreadState*> Snapshot();

  // Critical section: while one thread holds it, every other thread parks at its
  // next checkpoint.
  std::atomic<TID> critOwner{0};
  int critCount = 0;  // guarded by mu

  void SetBeepSink(BeepSink sink, void* context);
  // True when the sink took the tone's time.
  bool Beep(ULONG frequency, ULONG duration);
  ThreadEndHook endHook = nullptr;

  std::mutex mu;

 private:
  friend struct TableAccess;
  std::vector<std::unique_ptr<ThreadState>> threads_;
  TID nextTid_ = 1;
  uint64_t generation_;
  ThreadTable* previous_;
  BeepSink beepSink_ = nullptr;
  void* beepContext_ = nullptr;
};

inline ThreadState& Self() { return ThreadTable::Active().Self(); }

// Parks the calling thread if a suspension or another thread's critical section
// is pending. Every platform call passes here on entry and on exit.
void Checkpoint();
void Park(ThreadState& self);
// A suspended thread answers the calls handed to it and runs nothing else: the
// calls that would run anything more (reading or dispatching its queue) park
// here while a suspension is pending, even inside an incoming call, answering
// calls meanwhile.
void ParkWhileSuspended();
// Runs the first incoming call; lk holds self.mu and holds it again afterwards.
// A thread that ends inside the call (DosExit) cancels it on the way out.
void RunOneIncoming(ThreadState& self, std::unique_lock<std::mutex>& lk);
// Gives up the critical section if the thread holds it (the thread ends).
void ReleaseCritSecOf(ThreadState& self);
// Hands a call to a thread; false when that thread can no longer take calls.
bool PostCall(ThreadState& target, IncomingCall* call);
// Marks the calling thread as inside a blocking call (counts as parked).
void EnterBlocked(ThreadState& self, std::unique_lock<std::mutex>& lk);
void LeaveBlocked(ThreadState& self, std::unique_lock<std::mutex>& lk);

// Blocks the calling thread until ready() holds (evaluated with self.mu held),
// running calls handed to it meanwhile. With a deadline, returns false when it
// passed first. Whoever changes what ready() looks at notifies self.cv under
// self.mu.
template <class Ready>
bool WaitFor(ThreadState& self, Ready ready,
             const std::chrono::steady_clock::time_point* until = nullptr) {
  bool ok = true;
  {
    std::unique_lock<std::mutex> lk(self.mu);
    EnterBlocked(self, lk);
    for (;;) {
      if (!self.incoming.empty()) {
        RunOneIncoming(self, lk);
        continue;
      }
      if (ready()) break;
      if (until) {
        if (self.cv.wait_until(lk, *until) == std::cv_status::timeout && self.incoming.empty() && !ready()) {
          ok = false;
          break;
        }
      } else {
        self.cv.wait(lk);
      }
    }
    LeaveBlocked(self, lk);
  }
  Checkpoint();
  return ok;
}

// Scope of a platform call that blocks without waiting for calls (a sleep, a
// tone): counts as parked, parks on the way out if suspended meanwhile.
class BlockedRegion {
 public:
  BlockedRegion();
  ~BlockedRegion();
  BlockedRegion(const BlockedRegion&) = delete;
  BlockedRegion& operator=(const BlockedRegion&) = delete;

 private:
  ThreadState& self_;
};

// Entry and exit checkpoint of a platform call.
struct PlatformCall {
  PlatformCall() { Checkpoint(); }
  ~PlatformCall() { Checkpoint(); }
  PlatformCall(const PlatformCall&) = delete;
  PlatformCall& operator=(const PlatformCall&) = delete;
};

}  // namespace os2
