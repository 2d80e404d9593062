#include "os2/win/modal.h"

#include "os2/win/shutdown.h"
#include "os2/win/state.h"

namespace os2::win {
namespace {

// QMSG::reserved of a WM_QUIT that a loop's hook has seen (a shutdown's keeps
// its own mark: it stays recognisable as one).
constexpr ULONG kQuitFiltered = 0x51554954;

// Puts a WM_QUIT back where it was taken from.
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
    switch (ModalFilter(hab, q, msgf)) {
      case ModalStep::kSwallowed:
        continue;
      case ModalStep::kEndLoop:
        return false;
      case ModalStep::kDispatch:
        WinDispatchMsg(hab, &q);
        break;
    }
  }
  return true;
}

ModalStep ModalFilter(HAB hab, QMSG& qmsg, ULONG msgf) {
  if (qmsg.msg != WM_QUIT) return WinCallMsgFilter(hab, &qmsg, msgf) ? ModalStep::kSwallowed : ModalStep::kDispatch;
  const bool seen = qmsg.reserved == kQuitFiltered || qmsg.reserved == kShutdownQuitFiltered;
  if (!seen && WinCallMsgFilter(hab, &qmsg, msgf)) return ModalStep::kSwallowed;
  QMSG again = qmsg;
  if (!seen) again.reserved = qmsg.reserved == kShutdownQuitMark ? kShutdownQuitFiltered : kQuitFiltered;
  RequeueQuit(again);
  return ModalStep::kEndLoop;
}

}  // namespace os2::win
