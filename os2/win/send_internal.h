#pragma once

#include "os2/dos/thread_state.h"
#include "os2/win/pmwin.h"

#include <functional>

namespace os2::win {
// Runs fn on thread t and waits for it, answering calls handed to the caller
// meanwhile. An error fn records (SetError) is the caller's afterwards, and t's
// own last error is left as it was. False when fn did not run: t can no longer
// take calls, or it ended before it got to it.
bool RunOnThread(ThreadState& t, const std::function<void()>& fn);

// The chain of synchronous calls the calling thread is working for: the thread
// that began it. A thread answering a sent message or running a call handed to
// it works for the sender's chain; otherwise for itself. The sender waits while
// its chain runs elsewhere, so a chain acts as one thread of control.
const ThreadState* CallChain();

// WinSendMsg without its entry checkpoint: nothing parks the caller between
// its own last look at the window state and the delivery.
MRESULT SendFromCore(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
}  // namespace os2::win
