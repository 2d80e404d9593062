#include "os2/win/modalloop.h"

#include "os2/win/state.h"

namespace os2::win {
namespace {
// QMSG.reserved of a WM_QUIT that a modal loop put back after its filter hook saw it.
constexpr ULONG kQuitFiltered = 0x51554954;  // "QUIT"
}  // namespace

ModalStep ModalFilter(HAB hab, QMSG& qmsg, ULONG msgf) {
  if (qmsg.msg != WM_QUIT) return WinCallMsgFilter(hab, &qmsg, msgf) ? ModalStep::kSwallowed : ModalStep::kDispatch;
  if (qmsg.reserved != kQuitFiltered && WinCallMsgFilter(hab, &qmsg, msgf)) return ModalStep::kSwallowed;
  QMSG again = qmsg;
  again.reserved = kQuitFiltered;
  PostToThread(os2::Self(), again);
  return ModalStep::kEndLoop;
}

}  // namespace os2::win
