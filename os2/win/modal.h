// The modal loop: what a dialog, a message box, a menu or a window being moved
// runs on its thread until it is done. Every message passes the message filter
// hook first (WinCallMsgFilter; a hook that answers TRUE swallows it). A
// WM_QUIT that gets through ends the loop and goes back to the head of the
// queue, so that the loop outside sees it as well and the program ends; the
// hook sees it once, in the innermost loop, not again in each loop it ends.
#pragma once

#include "os2/win/pmwin.h"

#include <functional>

namespace os2::win {

// Runs until done() holds (asked before each message). msgf tells the hook
// which kind of loop it is (MSGF_DIALOGBOX, ...). take, when given, sees each
// message the hook let through (WM_QUIT aside) before it is dispatched, and
// answers true for one the loop's owner handled itself (a window being moved
// takes the mouse and the keys). False when a WM_QUIT ended it or the thread
// has no queue.
bool RunModalLoop(HAB hab, ULONG msgf, const std::function<bool()>& done,
                  const std::function<bool(const QMSG&)>& take = {});

}  // namespace os2::win
