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

}  // namespace

bool RunModalLoop(HAB hab, ULONG msgf, const std::function<bool()>& done) {
  if (!OwnQueue()) {
    SetError(PMERR_NO_MSG_QUEUE);
    return false;
  }
  while (!done()) {
    QMSG q{};
    if (!WinGetMsg(hab, &q, 0, 0, 0) && q.msg != WM_QUIT) return false;  // the queue went
    if (WinCallMsgFilter(hab, &q, msgf)) continue;
    if (q.msg == WM_QUIT) {
      RequeueQuit(q);
      return false;
    }
    WinDispatchMsg(hab, &q);
  }
  return true;
}

}  // namespace os2::win
