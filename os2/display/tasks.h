// The top-level windows of other programs on the desktop, as the switch list
// shows them. Callable from any thread: each thread reads over an X connection
// of its own, so the UI thread's connection is never shared.
#pragma once

#include "os2/os2def.h"

#include <string>
#include <vector>

namespace os2 {

struct DesktopTask {
  std::string title;  // UTF-8
  PID pid = 0;        // 0 when the program does not say
  unsigned long window = 0;
};

// Other programs' windows in the window manager's order (_NET_CLIENT_LIST), or
// the mapped top-level windows where no window manager keeps that list. Empty
// on the headless screen or when the X server cannot be reached.
std::vector<DesktopTask> QueryDesktopTasks();

}  // namespace os2
