#include "os2/win/modal.h"

#include "os2/win/state.h"

namespace os2::win {
namespace {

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

// Modal loops nest on a thread (a menu inside a dialog inside the main
// window's loop). A WM_QUIT the hook let through in an inner loop has been
// judged: the loops outside it pass it on without asking again, until the
// outermost one has ended.
thread_local int t_nesting = 0;
thread_local bool t_quitJudged = false;

struct Nesting {
  Nesting() { ++t_nesting; }
  ~Nesting() {
    if (--t_nesting == 0) t_quitJudged = false;
  }
};

}  // namespace

bool RunModalLoop(HAB hab, ULONG msgf, const std::function<bool()>& done,
                  const std::function<bool(const QMSG&)>& take) {
  if (!OwnQueue()) {
    SetError(PMERR_NO_MSG_QUEUE);
    return false;
  }
  Nesting nesting;
  while (!done()) {
    QMSG q{};
    if (!WinGetMsg(hab, &q, 0, 0, 0) && q.msg != WM_QUIT) return false;  // the queue went
    if (q.msg == WM_QUIT) {
      if (!t_quitJudged && WinCallMsgFilter(hab, &q, msgf)) continue;
      t_quitJudged = true;
      RequeueQuit(q);
      return false;
    }
    if (WinCallMsgFilter(hab, &q, msgf)) continue;
    if (take && take(q)) continue;
    WinDispatchMsg(hab, &q);
  }
  return true;
}

}  // namespace os2::win
