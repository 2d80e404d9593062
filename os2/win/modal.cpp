#include "os2/win/modal.h"

#include "os2/win/state.h"

namespace os2::win {
namespace {

// Per thread: the loops running, and the WM_QUIT an inner loop let through and
// put back for the loops outside it.
struct ModalState {
  int depth = 0;
  bool quitPassed = false;
  QMSG quit{};
};
thread_local ModalState t_modal;

struct LoopDepth {
  LoopDepth() { ++t_modal.depth; }
  ~LoopDepth() {
    if (--t_modal.depth == 0) t_modal.quitPassed = false;
  }
};

bool SameQuit(const QMSG& a, const QMSG& b) {
  return a.hwnd == b.hwnd && a.mp1 == b.mp1 && a.mp2 == b.mp2 && a.reserved == b.reserved;
}

// Puts a WM_QUIT back where it was taken from, unchanged (a shutdown's stays
// recognisable as one).
void RequeueQuit(const QMSG& quit) {
  ThreadState& self = Self();
  std::lock_guard<std::mutex> g(self.mu);
  auto* q = static_cast<MsgQueue*>(self.queue);
  if (!q) return;
  q->posted.push_front(quit);
  self.cv.notify_all();
}

}  // namespace

bool RunModalLoop(HAB hab, ULONG msgf, const std::function<bool()>& done) {
  if (!OwnQueue()) {
    SetError(PMERR_NO_MSG_QUEUE);
    return false;
  }
  LoopDepth depth;
  while (!done()) {
    QMSG q{};
    if (!WinGetMsg(hab, &q, 0, 0, 0) && q.msg != WM_QUIT) return false;  // the queue went
    if (q.msg == WM_QUIT) {
      const bool passed = t_modal.quitPassed && SameQuit(q, t_modal.quit);
      t_modal.quitPassed = false;
      if (!passed && WinCallMsgFilter(hab, &q, msgf)) continue;
      if (t_modal.depth > 1) {  // a loop outside this one reads it next, without asking the hook
        t_modal.quitPassed = true;
        t_modal.quit = q;
      }
      RequeueQuit(q);
      return false;
    }
    if (WinCallMsgFilter(hab, &q, msgf)) continue;
    WinDispatchMsg(hab, &q);
  }
  return true;
}

}  // namespace os2::win
