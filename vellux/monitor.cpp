#include "vellux/monitor.h"

#include "alarms/monitor.h"
#include "os2/os2.h"
#include "vellux/alarm_windows.h"
#include "vellux/vellux.h"

GuiThread monitorThread{nullptr};

namespace {

// The thread id is in place before the thread runs; the monitor never ends on
// its own.
bool MonitorStarted() { return monitorThread.record && monitorThread.record->threadId != -1; }

}  // namespace

bool StartMonitorThread(const GuiWindow* owner) {
  GuiThreadDestroy(&monitorThread);
  RequestMonitorStop(false);
  InstallAlarmWindows(owner && owner->window ? WinQueryAnchorBlock(owner->window) : 0);
  return GuiStartThread(&monitorThread, AlarmMonitor, 0, owner) == 1;
}

void EndMonitorThread() {
  RequestMonitorStop(true);
  if (MonitorStarted()) GuiWaitThread(&monitorThread);
  GuiThreadDestroy(&monitorThread);
  RemoveAlarmWindows();
}

void SuspendMonitorThread() {
  if (MonitorStarted()) GuiSuspendThread(&monitorThread);
}

void ResumeMonitorThread() {
  if (MonitorStarted()) GuiResumeThread(&monitorThread);
}
