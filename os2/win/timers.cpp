// Timers: a due timer yields one WM_TIMER when the queue has nothing else to
// hand out; it does not pile up while the thread is busy.
#include "os2/win/state.h"

using namespace os2::win;

namespace {
constexpr ULONG kFirstSystemTimer = TID_USERMAX + 1;
}

ULONG WinStartTimer(HAB, HWND hwnd, ULONG idTimer, ULONG dtTimeout) {
  os2::PlatformCall call;
  os2::ThreadState* t = &os2::Self();
  if (hwnd) {
    WindowRef w = Ref(hwnd);
    if (!w || w->destroyed || !w->thread) {
      SetError(PMERR_INVALID_HWND);
      return 0;
    }
    t = w->thread;
    hwnd = w->hwnd;
  }
  std::lock_guard<std::mutex> g(t->mu);
  auto* q = static_cast<MsgQueue*>(t->queue);
  if (!q) {
    SetError(PMERR_NO_MSG_QUEUE);
    return 0;
  }
  if (!hwnd) {
    // Timers without a window get an id of the system's choosing.
    ULONG id = kFirstSystemTimer;
    for (bool used = true; used;) {
      used = false;
      for (const Timer& tm : q->timers)
        if (tm.hwnd == 0 && tm.id == id) {
          used = true;
          ++id;
        }
    }
    idTimer = id;
  } else if (idTimer == 0 || idTimer > TID_USERMAX) {
    SetError(PMERR_PARAMETER_OUT_OF_RANGE);
    return 0;
  }
  auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(dtTimeout);
  bool found = false;
  for (Timer& tm : q->timers)
    if (tm.hwnd == hwnd && tm.id == idTimer) {
      tm.interval = dtTimeout;
      tm.due = due;
      found = true;
    }
  if (!found) q->timers.push_back(Timer{hwnd, idTimer, dtTimeout, due});
  ++q->timerEpoch;
  t->cv.notify_all();
  return idTimer;
}

BOOL WinStopTimer(HAB, HWND hwnd, ULONG idTimer) {
  os2::PlatformCall call;
  os2::ThreadState* t = &os2::Self();
  if (hwnd) {
    WindowRef w = Ref(hwnd);
    if (!w || !w->thread) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    t = w->thread;
    hwnd = w->hwnd;
  }
  std::lock_guard<std::mutex> g(t->mu);
  auto* q = static_cast<MsgQueue*>(t->queue);
  if (q)
    for (auto it = q->timers.begin(); it != q->timers.end(); ++it)
      if (it->hwnd == hwnd && it->id == idTimer) {
        q->timers.erase(it);
        ++q->timerEpoch;
        return TRUE;
      }
  SetError(PMERR_TIMER_NOT_FOUND);
  return FALSE;
}
