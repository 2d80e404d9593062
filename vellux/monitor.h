// The alarm monitor's thread (alarms/monitor.h) as start-up starts it, with the
// real windows behind it.
#pragma once

#include "gui/window.h"

// Starts the monitor thread with `owner` told when it ends, and keeps its handle
// in monitorThread. Returns false when the thread could not be started.
bool StartMonitorThread(const GuiWindow* owner);

// Stops the monitor, waits for it and lets go of monitorThread. The program never needs it (the
// process ends with the thread); a test that runs the program ends it before its
// platform goes.
void EndMonitorThread();
