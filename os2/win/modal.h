// The modal loop: what a dialog, a message box, a menu or a window being moved
// runs on its thread until it is done. Every message passes the message filter
// hook first (WinCallMsgFilter; a hook that answers TRUE swallows it). A
// WM_QUIT that gets through ends the loop and goes back to the head of the
// queue, so that the loop outside sees it as well and the program ends; it is
// marked as seen, so that the hook sees it once however many loops it ends.
#pragma once

#include "os2/win/pmwin.h"

#include <functional>

namespace os2::win {

// Runs until done() holds (asked before each message). msgf tells the hook
// which kind of loop it is (MSGF_DIALOGBOX, ...). False when a WM_QUIT ended it
// or the thread has no queue.
bool RunModalLoop(HAB hab, ULONG msgf, const std::function<bool()>& done);

// The same step for a loop that handles some messages itself (a menu reads the
// mouse and the keyboard): what to do with a message just read.
enum class ModalStep {
  kDispatch,   // handle or dispatch it as usual
  kSwallowed,  // the filter hook took it: read the next one
  kEndLoop,    // WM_QUIT: end the loop; it is back at the head of the queue
};
ModalStep ModalFilter(HAB hab, QMSG& qmsg, ULONG msgf);

}  // namespace os2::win
