// Anchor blocks and message queues. A thread's anchor block is its thread id;
// its queue hangs off its thread state.
#include "os2/win/shutdown.h"
#include "os2/win/state.h"

namespace os2::win {

// Ties each message queue to the thread that created it, posts into it, and takes it apart again.
// The map in State owns the queue objects under s.mu, while the thread state holds a plain pointer
// to the same object under its own mutex. Code that needs both locks takes s.mu first. Posting
// takes the thread's mutex alone, so that pointer has to be cleared before the queue is freed.
MsgQueue* QueueOf(ThreadState& t) {
  std::lock_guard<std::mutex> g(t.mu);
  return static_cast<MsgQueue*>(t.queue);
}

MsgQueue* OwnQueue() { return QueueOf(Self()); }

void WakeThread(ThreadState& t) {
  std::lock_guard<std::mutex> g(t.mu);
  t.cv.notify_all();
}

// Returns false when the thread has no queue. Adding and notifying under one lock keeps a waiting
// thread from missing the message.
bool PostToThread(ThreadState& t, const QMSG& m) {
  std::lock_guard<std::mutex> g(t.mu);
  auto* q = static_cast<MsgQueue*>(t.queue);
  if (!q) return false;
  q->posted.push_back(m);
  t.cv.notify_all();
  return true;
}

void DestroyQueueOf(ThreadState& t) {
  State& s = St();
  MsgQueue* q = QueueOf(t);
  if (!q) return;
  // Runs while the queue is still attached and before s.mu is taken.
  DestroyThreadWindows(t);
  std::lock_guard<std::mutex> g(s.mu);
  for (auto it = s.hooks.begin(); it != s.hooks.end();)
    it = it->hmq == q->hmq ? s.hooks.erase(it) : it + 1;
  {
    // Cleared before the erase below frees the queue, so a later PostToThread sees null instead of
    // a dangling pointer.
    std::lock_guard<std::mutex> tg(t.mu);
    t.queue = nullptr;
  }
  s.queues.erase(q->hmq);
}

void PostShutdown() {
  State& s = St();
  std::vector<ThreadState*> targets;
  {
    // Only collects the threads; posting follows once s.mu is released.
    std::lock_guard<std::mutex> g(s.mu);
    for (auto& q : s.queues)
      if (!q.second->cancelShutdownAlways) targets.push_back(q.second->thread);
  }
  QMSG m{};
  m.msg = WM_QUIT;
  m.time = MsgTime();
  // The mark lets WinCancelShutdown tell this WM_QUIT from one the program posted itself.
  m.reserved = kShutdownQuitMark;
  for (ThreadState* t : targets) PostToThread(*t, m);
}

}  // namespace os2::win

using namespace os2::win;

HAB WinInitialize(ULONG) {
  os2::PlatformCall call;
  os2::ThreadState& self = os2::Self();
  self.hab = self.tid;
  return self.hab;
}

BOOL WinTerminate(HAB hab) {
  os2::ThreadState& self = os2::Self();
  // After WinTerminate the stored handle is 0, so without the zero test a second call with 0 would
  // succeed.
  if (hab != self.hab || hab == 0) {
    SetError(PMERR_INVALID_HAB);
    return FALSE;
  }
  self.hab = 0;
  return TRUE;
}

HMQ WinCreateMsgQueue(HAB, LONG) {
  os2::PlatformCall call;
  State& s = St();
  os2::ThreadState& self = os2::Self();
  if (OwnQueue()) {
    SetError(PMERR_MSG_QUEUE_ALREADY_EXISTS);
    return NULLHANDLE;
  }
  std::lock_guard<std::mutex> g(s.mu);
  auto q = std::make_unique<MsgQueue>();
  q->hmq = s.nextHmq++;
  q->thread = &self;
  MsgQueue* raw = q.get();
  s.queues[raw->hmq] = std::move(q);
  std::lock_guard<std::mutex> tg(self.mu);
  self.queue = raw;
  return raw->hmq;
}

BOOL WinDestroyMsgQueue(HMQ hmq) {
  os2::PlatformCall call;
  MsgQueue* q = OwnQueue();
  if (!q || q->hmq != hmq) {
    SetError(PMERR_INVALID_HMQ);
    return FALSE;
  }
  DestroyQueueOf(os2::Self());
  return TRUE;
}

HAB WinQueryAnchorBlock(HWND hwnd) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return NULLHANDLE;
  }
  return w->thread ? w->thread->tid : os2::Self().tid;
}

BOOL WinCancelShutdown(HMQ hmq, BOOL fCancelAlways) {
  State& s = St();
  MsgQueue* q = nullptr;
  {
    std::lock_guard<std::mutex> g(s.mu);
    auto it = s.queues.find(hmq == HMQ_CURRENT ? (OwnQueue() ? OwnQueue()->hmq : 0) : hmq);
    if (it != s.queues.end()) q = it->second.get();
    // Under the platform's lock, which PostShutdown reads it under (from the
    // thread that watches the signals).
    if (q && fCancelAlways) q->cancelShutdownAlways = true;
  }
  if (!q) {
    SetError(PMERR_INVALID_HMQ);
    return FALSE;
  }
  std::lock_guard<std::mutex> g(q->thread->mu);
  if (!fCancelAlways) {
    // Drops the shutdown's WM_QUIT still waiting in the queue.
    for (auto it = q->posted.begin(); it != q->posted.end(); ++it)
      if (it->msg == WM_QUIT && it->reserved == kShutdownQuitMark) {
        // The erase invalidates the iterator, so the loop has to end here.
        q->posted.erase(it);
        break;
      }
  }
  return TRUE;
}
