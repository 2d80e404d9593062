#include "vellux/monitor.h"

#include "os2/os2.h"
#include "vellux/vellux.h"

#include <atomic>

GuiThread monitorThread{nullptr};

namespace {

// The stand-in's queue, once it waits on it.
std::atomic<HMQ> standInQueue{0};

// The stand-in's whole work: wait on its own queue. Blocked there it counts as
// parked at once for a suspension, and it never wakes by itself.
void MonitorStandIn() {
  // The thread's own anchor block and queue, made before this function runs.
  const HAB hab = monitorThread.record->anchorBlock;
  standInQueue.store(monitorThread.record->queue);
  QMSG q;
  while (WinGetMsg(hab, &q, 0, 0, 0)) WinDispatchMsg(hab, &q);
}

// The thread id is in place before the thread runs; the monitor never ends on
// its own.
bool MonitorStarted() { return monitorThread.record && monitorThread.record->threadId != -1; }

}  // namespace

bool StartMonitorThread(const GuiWindow* owner) {
  GuiThreadDestroy(&monitorThread);
  standInQueue.store(0);
  return GuiStartThread(&monitorThread, MonitorStandIn, 0, owner) == 1;
}

void EndMonitorThread() {
  if (MonitorStarted()) {
    // The quit can only be posted once the thread waits on its queue.
    HMQ queue;
    while (!(queue = standInQueue.load())) DosSleep(1);
    WinPostQueueMsg(queue, WM_QUIT, nullptr, nullptr);
    GuiWaitThread(&monitorThread);
  }
  standInQueue.store(0);
  GuiThreadDestroy(&monitorThread);
}

void SuspendMonitorThread() {
  if (MonitorStarted()) GuiSuspendThread(&monitorThread);
}

void ResumeMonitorThread() {
  if (MonitorStarted()) GuiResumeThread(&monitorThread);
}
