// Runtime threads: a PM queue of their own, a shared reference-counted record, and a
// WM_GUITHREADENDED to the notify window when they end.
//
// Handles are copied and released only by the main thread, but the running thread holds
// a reference of its own and drops it at its end, and the main thread reads the ended
// flag; these two fields are therefore touched atomically. Everything else in the record
// is written before the thread runs (function, notify window, thread id) or only by the
// thread itself (its anchor block and queue).
#include "gui/thread.h"

#include "gui/errors.h"
#include "gui/messages.h"
#include "os2/os2.h"

#include <atomic>
#include <new>

namespace {

constexpr ULONG kDefaultStack = 16384;

LONG Ended(GuiThreadRecord* r) { return std::atomic_ref<LONG>(r->ended).load(std::memory_order_acquire); }

void AddRef(GuiThreadRecord* r) { std::atomic_ref<LONG>(r->refCount).fetch_add(1, std::memory_order_relaxed); }

void Release(GuiThreadRecord* r) {
  if (std::atomic_ref<LONG>(r->refCount).fetch_sub(1, std::memory_order_acq_rel) == 1) delete r;
}

TID CurrentThread() {
  PTIB tib = nullptr;
  DosGetInfoBlocks(&tib, nullptr);
  return tib ? tib->tib_ptib2->tib2_ultid : 0;
}

// The end of a runtime thread. Inside the critical section nothing else of the process
// runs, so the ended flag, the notification and the reference drop are seen together;
// the section ends with the thread.
[[noreturn]] void FinishThread(GuiThreadRecord* r, ULONG code) {
  DosEnterCritSec();
  std::atomic_ref<LONG>(r->ended).store(1, std::memory_order_release);
  if (r->notify && WinIsWindow(r->anchorBlock, r->notify))
    WinPostMsg(r->notify, WM_GUITHREADENDED, MPFROMP(r), MPFROMLONG(code));
  WinDestroyMsgQueue(r->queue);
  WinTerminate(r->anchorBlock);
  Release(r);  // the record may be gone from here on
  DosExit(EXIT_THREAD, code);
}

void ThreadMain(void* arg) {
  auto* r = static_cast<GuiThreadRecord*>(arg);
  r->anchorBlock = WinInitialize(0);
  r->queue = WinCreateMsgQueue(r->anchorBlock, 0);
  // A system shutdown must not end this thread's queue: the main window decides.
  WinCancelShutdown(r->queue, TRUE);
  r->function();
  FinishThread(r, 0);
}

bool NotStarted(const GuiThread* t) { return !t || !t->record || t->record->threadId == -1; }

}  // namespace

void GuiThreadConstruct(GuiThread* thread) { thread->record = nullptr; }

void GuiThreadConstructCopy(GuiThread* thread, const GuiThread* from) {
  thread->record = from->record;
  if (thread->record) AddRef(thread->record);
}

void GuiThreadAssign(GuiThread* thread, const GuiThread* from) {
  if (thread->record == from->record) return;
  GuiThreadRecord* old = thread->record;
  thread->record = from->record;
  if (thread->record) AddRef(thread->record);
  if (old) Release(old);
}

void GuiThreadDestroy(GuiThread* thread) {
  if (thread->record) Release(thread->record);
  thread->record = nullptr;
}

bool GuiThreadEq(const GuiThread* a, const GuiThread* b) {
  LONG ida = a && a->record ? a->record->threadId : -1;
  LONG idb = b && b->record ? b->record->threadId : -1;
  return ida == idb;
}

LONG GuiStartThread(GuiThread* result, GuiThreadFunction fn, ULONG stackSize, const GuiWindow* notify) {
  result->record = nullptr;
  auto* r = new (std::nothrow) GuiThreadRecord{};
  if (!r) return 0;
  r->threadId = -1;
  r->refCount = 1;
  r->function = fn;
  r->notify = notify ? notify->client : 0;
  result->record = r;
  if (!fn) return 0;
  // Started held, so that its thread id and the caller's handle are in place before the
  // function runs: the function may end itself through that handle at once.
  TID tid = 0;
  if (DosCreateThread(&tid, &ThreadMain, r, CREATE_SUSPENDED, stackSize ? stackSize : kDefaultStack) != NO_ERROR)
    return 0;
  r->threadId = static_cast<LONG>(tid);
  AddRef(r);  // the running thread's
  DosResumeThread(tid);
  return 1;
}

LONG GuiSuspendThread(const GuiThread* thread) {
  if (NotStarted(thread) || Ended(thread->record)) return GuiRuntimeError(GUI_ERR_THREADNOTSTARTED, 0, nullptr);
  return DosSuspendThread(static_cast<TID>(thread->record->threadId)) == NO_ERROR ? 1 : 0;
}

LONG GuiResumeThread(const GuiThread* thread) {
  if (NotStarted(thread) || Ended(thread->record)) return GuiRuntimeError(GUI_ERR_THREADNOTSTARTED, 0, nullptr);
  return DosResumeThread(static_cast<TID>(thread->record->threadId)) == NO_ERROR ? 1 : 0;
}

LONG GuiWaitThread(const GuiThread* thread) {
  if (!thread || !thread->record) return GuiRuntimeError(GUI_ERR_THREADNOTSTARTED, 0, nullptr);
  if (thread->record->threadId == -1) return 1;
  // Also for a thread whose ended flag is set: the wait returns once it is really gone,
  // so its WM_GUITHREADENDED is in the notify window's queue by then.
  TID tid = static_cast<TID>(thread->record->threadId);
  return DosWaitThread(&tid, DCWW_WAIT) == NO_ERROR ? 1 : 0;
}

LONG GuiEndThread(const GuiThread* thread, ULONG code) {
  if (NotStarted(thread)) return GuiRuntimeError(GUI_ERR_THREADNOTSTARTED, 0, nullptr);
  // Only the thread itself may end through its handle: ending the caller with another
  // thread's record would mark that one ended and drop a reference it still needs.
  if (static_cast<TID>(thread->record->threadId) != CurrentThread())
    return GuiRuntimeError(GUI_ERR_THREADNOTSTARTED, 0, nullptr);
  FinishThread(thread->record, code);
}
