// The alarm monitor's thread as start-up starts it. Until the alarm monitor's
// passes exist (alarms/), the thread is a stand-in that keeps its queue and does
// nothing else, so that everything that suspends and resumes the monitor already
// works against a real thread.
#pragma once

#include "gui/window.h"

// Starts the monitor thread with `owner` told when it ends, and keeps its handle
// in monitorThread. Returns false when the thread could not be started.
bool StartMonitorThread(const GuiWindow* owner);

// Ends the stand-in and lets go of monitorThread. The program never needs it (the
// process ends with the thread); a test that runs the program ends it before its
// platform goes.
void EndMonitorThread();
