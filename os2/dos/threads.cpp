#include "os2/dos/doscalls.h"
#include "os2/dos/thread_state.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace os2 {
void BindCurrentThread(ThreadTable& table, ThreadState& state);

namespace {

struct StartBlock {
  ThreadTable* table;
  ThreadState* state;
  PFNTHREAD pfn;
  void* arg;
};

// Marks the thread ended however it leaves (return or DosExit): calls still
// queued for it are cancelled so their senders do not wait forever, and a
// critical section it still holds ends with it (a thread may end inside one on
// purpose, so that nothing runs between its last act and its end).
struct EndGuard {
  ThreadTable* table;
  ThreadState* state;
  ~EndGuard() {
    if (table->endHook) table->endHook(*state);
    std::deque<IncomingCall*> left;
    {
      std::lock_guard<std::mutex> g(state->mu);
      state->acceptsCalls = false;
      left.swap(state->incoming);
    }
    for (IncomingCall* c : left) c->Cancel();
    ReleaseCritSecOf(*state);
    state->ended.store(true, std::memory_order_release);
    table->NotifyAll();
  }
};

void* ThreadBody(void* p) {
  StartBlock b = *static_cast<StartBlock*>(p);
  delete static_cast<StartBlock*>(p);
  BindCurrentThread(*b.table, *b.state);
  EndGuard guard{b.table, b.state};
  Checkpoint();  // created suspended: wait here for the resume
  b.pfn(b.arg);
  return nullptr;
}

}  // namespace
}  // namespace os2

APIRET DosCreateThread(PTID ptid, PFNTHREAD pfn, void* arg, ULONG flags, ULONG cbStack) {
  os2::PlatformCall call;
  if (!ptid || !pfn || (flags & ~(CREATE_SUSPENDED | STACK_COMMITTED)) != 0) return ERROR_INVALID_PARAMETER;
  os2::ThreadTable& table = os2::ThreadTable::Active();
  os2::ThreadState& st = table.Register();
  st.created = true;
  if (flags & CREATE_SUSPENDED) st.suspendCount.store(1);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  size_t stack = cbStack;
  const size_t minimum = 1u << 20;
  if (stack < minimum) stack = minimum;
  pthread_attr_setstacksize(&attr, stack);
  auto* block = new os2::StartBlock{&table, &st, pfn, arg};
  pthread_t th;
  int rc = pthread_create(&th, &attr, os2::ThreadBody, block);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete block;
    st.created = false;
    st.acceptsCalls = false;
    st.ended.store(true);
    return ERROR_MAX_THRDS_REACHED;
  }
  st.handle = static_cast<unsigned long>(th);
  *ptid = st.tid;
  return NO_ERROR;
}

APIRET DosSuspendThread(TID tid) {
  os2::PlatformCall call;
  os2::ThreadTable& table = os2::ThreadTable::Active();
  os2::ThreadState& self = table.Self();
  os2::ThreadState* t = table.Find(tid);
  if (!t || t->ended.load()) return ERROR_INVALID_THREADID;
  {
    std::lock_guard<std::mutex> g(t->mu);
    t->suspendCount.fetch_add(1);
  }
  if (t == &self) return NO_ERROR;  // parks at the exit checkpoint
  os2::WaitFor(self, [t] { return t->parked.load() || t->blocked.load() > 0 || t->ended.load(); });
  return NO_ERROR;
}

APIRET DosResumeThread(TID tid) {
  os2::PlatformCall call;
  os2::ThreadState* t = os2::ThreadTable::Active().Find(tid);
  if (!t) return ERROR_INVALID_THREADID;
  std::lock_guard<std::mutex> g(t->mu);
  if (t->suspendCount.load() == 0) return t->ended.load() ? ERROR_INVALID_THREADID : ERROR_NOT_FROZEN;
  t->suspendCount.fetch_sub(1);
  t->cv.notify_all();
  return NO_ERROR;
}

APIRET DosWaitThread(PTID ptid, ULONG option) {
  os2::PlatformCall call;
  if (!ptid || option > DCWW_NOWAIT) return ERROR_INVALID_PARAMETER;
  os2::ThreadTable& table = os2::ThreadTable::Active();
  os2::ThreadState* t = table.Find(*ptid);
  if (!t || !t->created || t == &table.Self()) return ERROR_INVALID_THREADID;
  if (option == DCWW_NOWAIT) return t->ended.load() ? NO_ERROR : ERROR_THREAD_NOT_TERMINATED;
  os2::WaitFor(table.Self(), [t] { return t->ended.load(); });
  return NO_ERROR;
}

void DosExit(ULONG action, ULONG result) {
  if (action == EXIT_PROCESS) {
    std::fflush(nullptr);
    _exit(static_cast<int>(result & 0xFF));
  }
  os2::ThreadState& self = os2::Self();
  if (self.created) pthread_exit(nullptr);  // unwinds through the thread's end guard
  // A thread the platform did not start ends the process when it exits, as
  // thread 1 does on OS/2.
  std::fflush(nullptr);
  _exit(static_cast<int>(result & 0xFF));
}

APIRET DosEnterCritSec() {
  os2::ThreadTable& table = os2::ThreadTable::Active();
  os2::ThreadState& self = table.Self();
  os2::Checkpoint();
  for (;;) {
    {
      std::lock_guard<std::mutex> g(table.mu);
      TID owner = table.critOwner.load();
      if (owner == 0 || owner == self.tid) {
        table.critOwner.store(self.tid, std::memory_order_release);
        ++table.critCount;
        return NO_ERROR;
      }
    }
    // Another thread holds it. Waiting here, rather than at the checkpoint,
    // also covers a thread answering a call (whose checkpoints let it run on):
    // it blocks like any waiting thread and answers calls handed to it.
    os2::WaitFor(self, [&] { return table.critOwner.load(std::memory_order_acquire) == 0; });
  }
}

APIRET DosExitCritSec() {
  os2::ThreadTable& table = os2::ThreadTable::Active();
  os2::ThreadState& self = table.Self();
  {
    std::lock_guard<std::mutex> g(table.mu);
    if (table.critOwner.load() != self.tid || table.critCount == 0) return ERROR_CRITSEC_UNDERFLOW;
    if (--table.critCount > 0) return NO_ERROR;
    table.critOwner.store(0, std::memory_order_release);
  }
  table.NotifyAll();
  return NO_ERROR;
}

APIRET DosGetInfoBlocks(PTIB* pptib, PPIB* pppib) {
  thread_local TIB2 tib2{};
  thread_local TIB tib{};
  static PIB pib = [] {
    PIB p{};
    p.pib_ulpid = static_cast<ULONG>(getpid());
    p.pib_ulppid = static_cast<ULONG>(getppid());
    return p;
  }();
  os2::ThreadState& self = os2::Self();
  tib2.tib2_ultid = self.tid;
  tib.tib_ptib2 = &tib2;
  tib.tib_ordinal = self.tid;
  if (pptib) *pptib = &tib;
  if (pppib) *pppib = &pib;
  return NO_ERROR;
}
