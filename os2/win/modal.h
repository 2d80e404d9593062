// The modal loop: what a dialog, a message box, a menu or a window being moved
// runs on its thread until it is done. Every message passes the message filter
// hook first (WinCallMsgFilter; a hook that answers TRUE swallows it). A
// WM_QUIT that gets through ends the loop and goes back to the head of the
// queue, so that the loop outside sees it as well and the program ends.
//
// Loops nest (a message box over a dialog over the main window). A WM_QUIT the
// hook let through in an inner loop is not offered to it again by the loops
// outside: the hook sees it once, however many loops it ends on its way to the
// thread's own WinGetMsg. Once the outermost loop has ended, a WM_QUIT still in
// the queue is a new one for the next loop's hook.
#pragma once

#include "os2/win/pmwin.h"

#include <functional>

namespace os2::win {

// Runs until done() holds (asked before each message). msgf tells the hook
// which kind of loop it is (MSGF_DIALOGBOX, ...). False when a WM_QUIT ended it
// or the thread has no queue.
bool RunModalLoop(HAB hab, ULONG msgf, const std::function<bool()>& done);

}  // namespace os2::win
