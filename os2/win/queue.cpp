// Posting and reading messages. A queue hands out, in this order: messages sent
// by other threads (answered inside the call, never returned), posted messages
// and input in the order they came (input becomes its message as it is taken,
// see input.h), WM_PAINT for windows with an invalid region, and WM_TIMER for
// timers that are due.
#include "os2/dos/timing.h"
#include "os2/win/accel_internal.h"
#include "os2/win/input.h"
#include "os2/win/state.h"

#include <algorithm>
#include <unordered_set>

namespace os2::win {
namespace {

struct Filter {
  bool any = true;
  std::unordered_set<HWND> windows;  // the filter window and its descendants
  ULONG first = 0;
  ULONG last = 0;
  bool InRange(ULONG msg) const {
    if (first == 0 && last == 0) return true;
    if (first <= last) return msg >= first && msg <= last;
    return msg >= first || msg <= last;  // a wrapped range excludes the middle
  }
  bool Matches(HWND hwnd, ULONG msg) const { return (any || windows.count(hwnd)) && InRange(msg); }
  // Whether input may become a message the filter takes; its window is known
  // only once it is read.
  bool MayBecome(const InputEvent& e) const {
    ULONG msgs[2];
    int n = InputMessages(e, msgs);
    if (n == 0) return true;  // the window manager's actions are carried out whatever the filter
    for (int i = 0; i < n; ++i)
      if (InRange(msgs[i])) return true;
    return false;
  }
};

void AddTree(const Window* w, std::unordered_set<HWND>& out) {
  out.insert(w->hwnd);
  for (const Window* c : w->children) AddTree(c, out);
}

bool MakeFilter(HWND hwnd, ULONG first, ULONG last, Filter& f) {
  f.first = first;
  f.last = last;
  if (!hwnd) return true;
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  if (!w) return false;
  f.any = false;
  AddTree(w, f.windows);
  return true;
}

enum class Found { kNothing, kMessage, kInput };

// Takes the next message for the filter; self.mu is held. Input comes out as
// kInput with its key in *input: the caller reads it (decides its window, which
// may send messages) with no lock held, and looks again.
Found Take(MsgQueue& q, const Filter& f, bool remove, QMSG& out, ULONG* input) {
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (it->msg == kRawInput) {
      if (std::find(q.cooking.begin(), q.cooking.end(), it->reserved) != q.cooking.end()) continue;
      auto e = q.input.find(it->reserved);
      if (e == q.input.end() || f.MayBecome(e->second)) {
        *input = it->reserved;
        return Found::kInput;
      }
      continue;
    }
    if (!f.Matches(it->hwnd, it->msg)) continue;
    out = *it;
    if (remove) q.posted.erase(it);
    return Found::kMessage;
  }
  for (auto& p : q.paint) {
    if (!f.Matches(p.first, WM_PAINT)) continue;
    out = QMSG{p.first, WM_PAINT, nullptr, nullptr, MsgTime(), {}, 0};
    return Found::kMessage;  // stays until the window is validated
  }
  auto now = std::chrono::steady_clock::now();
  for (Timer& t : q.timers) {
    if (t.due > now || !f.Matches(t.hwnd, WM_TIMER)) continue;
    out = QMSG{t.hwnd, WM_TIMER, MPFROMLONG(t.id), nullptr, MsgTime(), {}, 0};
    if (remove) t.due = now + std::chrono::milliseconds(t.interval);
    return Found::kMessage;
  }
  return Found::kNothing;
}

// When the wait must end for a timer; only timers the filter lets through count,
// or a due timer the filter excludes would end every wait at once.
bool NextDue(const MsgQueue& q, const Filter& f, std::chrono::steady_clock::time_point& due) {
  bool any = false;
  for (const Timer& t : q.timers)
    if (f.Matches(t.hwnd, WM_TIMER) && (!any || t.due < due)) {
      due = t.due;
      any = true;
    }
  return any;
}

}  // namespace
}  // namespace os2::win

using namespace os2::win;

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  os2::PlatformCall call;
  State& s = St();
  QMSG m{hwnd, msg, mp1, mp2, MsgTime(), {}, 0};
  os2::ThreadState* target = &os2::Self();
  {
    std::lock_guard<std::mutex> g(s.mu);
    m.ptl = s.mouse;
    if (hwnd) {
      Window* w = FindLocked(hwnd);
      if (!w || w->destroyed || !w->thread) {
        SetError(PMERR_INVALID_HWND);
        return FALSE;
      }
      m.hwnd = w->hwnd;
      target = w->thread;
    }
  }
  if (!PostToThread(*target, m)) {
    SetError(PMERR_NO_MSG_QUEUE);
    return FALSE;
  }
  return TRUE;
}

BOOL WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2) {
  os2::PlatformCall call;
  State& s = St();
  os2::ThreadState* target = nullptr;
  QMSG m{0, msg, mp1, mp2, MsgTime(), {}, 0};
  {
    std::lock_guard<std::mutex> g(s.mu);
    auto it = s.queues.find(hmq);
    if (it != s.queues.end()) target = it->second->thread;
    m.ptl = s.mouse;
  }
  if (!target || !PostToThread(*target, m)) {
    SetError(PMERR_INVALID_HMQ);
    return FALSE;
  }
  return TRUE;
}

BOOL WinGetMsg(HAB, PQMSG pqmsg, HWND hwndFilter, ULONG first, ULONG last) {
  os2::PlatformCall call;
  MsgQueue* q = OwnQueue();
  Filter f;
  if (!q || !pqmsg) {
    SetError(q ? PMERR_INVALID_PARAMETER : PMERR_NO_MSG_QUEUE);
    return FALSE;
  }
  if (!MakeFilter(hwndFilter, first, last, f)) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  os2::ParkWhileSuspended();
  os2::ThreadState& self = os2::Self();
  QMSG m{};
  for (;;) {
    std::chrono::steady_clock::time_point due;
    bool timed;
    bool suspended;
    uint64_t epoch;
    {
      std::lock_guard<std::mutex> g(self.mu);
      // Suspended (while answering a call): nothing is taken and no timer is
      // due until the resume, which wakes this wait.
      suspended = self.suspendCount.load() > 0;
      timed = !suspended && NextDue(*q, f, due);
      epoch = q->timerEpoch;
    }
    Found found = Found::kNothing;
    ULONG input = 0;
    os2::WaitFor(
        self,
        [&] {
          if ((self.suspendCount.load() > 0) != suspended) return true;  // look again
          if (suspended) return false;
          // Asked again after it answered yes: what it took is taken.
          if (found == Found::kNothing) found = Take(*q, f, true, m, &input);
          if (found != Found::kNothing) return true;
          os2::timing::Idle();
          return q->timerEpoch != epoch;  // a timer changed: look at the deadlines again
        },
        timed ? &due : nullptr);
    if (found == Found::kMessage) break;
    if (found == Found::kInput) {
      os2::timing::InputTaken();
      ReadInput(*q, self, input);
      continue;
    }
    ++q->idleWakeups;  // own thread only
  }
  TranslateAccelOnTake(m);
  *pqmsg = m;
  return m.msg == WM_QUIT ? FALSE : TRUE;
}

BOOL WinPeekMsg(HAB, PQMSG pqmsg, HWND hwndFilter, ULONG first, ULONG last, ULONG fl) {
  os2::PlatformCall call;
  MsgQueue* q = OwnQueue();
  Filter f;
  if (!q || !pqmsg || !MakeFilter(hwndFilter, first, last, f)) {
    SetError(!q ? PMERR_NO_MSG_QUEUE : !pqmsg ? PMERR_INVALID_PARAMETER : PMERR_INVALID_HWND);
    return FALSE;
  }
  os2::ParkWhileSuspended();
  os2::ThreadState& self = os2::Self();
  QMSG m{};
  for (;;) {
    ULONG input = 0;
    {
      std::unique_lock<std::mutex> lk(self.mu);
      while (!self.incoming.empty()) os2::RunOneIncoming(self, lk);
      Found found = Take(*q, f, (fl & PM_REMOVE) != 0, m, &input);
      if (found == Found::kNothing) return FALSE;
      if (found == Found::kMessage) break;
    }
    ReadInput(*q, self, input);
  }
  if (fl & PM_REMOVE) TranslateAccelOnTake(m);
  *pqmsg = m;
  return TRUE;
}

MRESULT WinDispatchMsg(HAB, const QMSG* pqmsg) {
  os2::PlatformCall call;
  os2::ParkWhileSuspended();
  if (!pqmsg || !pqmsg->hwnd) return nullptr;
  WindowRef w = Ref(pqmsg->hwnd);
  if (!w || w->destroyed) {
    SetError(PMERR_INVALID_HWND);
    return nullptr;
  }
  if (w->thread != &os2::Self()) return WinSendMsg(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
  return CallProc(w, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
}

BOOL WinBroadcastMsg(HWND hwndParent, ULONG msg, MPARAM mp1, MPARAM mp2, ULONG rgf) {
  os2::PlatformCall call;
  State& s = St();
  std::vector<HWND> targets;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* p = FindLocked(hwndParent);
    if (!p) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    std::vector<Window*> stack(p->children.rbegin(), p->children.rend());
    while (!stack.empty()) {
      Window* w = stack.back();
      stack.pop_back();
      if (!(rgf & BMSG_FRAMEONLY) || (w->cls.style & CS_FRAME)) targets.push_back(w->hwnd);
      if (rgf & BMSG_DESCENDANTS) stack.insert(stack.end(), w->children.rbegin(), w->children.rend());
    }
  }
  for (HWND h : targets) {
    if (rgf & BMSG_SEND)
      WinSendMsg(h, msg, mp1, mp2);
    else
      WinPostMsg(h, msg, mp1, mp2);
  }
  return TRUE;
}
