#pragma once

#include "os2/dos/thread_state.h"

#include <functional>

namespace os2::win {
// Runs fn on thread t and waits for it, answering calls handed to the caller
// meanwhile. False when t can no longer take calls (it ended).
bool RunOnThread(ThreadState& t, const std::function<void()>& fn);
}  // namespace os2::win
