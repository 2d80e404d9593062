// Runtime threads: background threads with a PM queue of their own that tell a window
// when they have ended (WM_GUITHREADENDED).
#pragma once

#include "gui/window.h"
#include "os2/os2def.h"

using GuiThreadFunction = void (*)();

struct GuiThreadRecord {
  HAB anchorBlock;
  HMQ queue;
  LONG threadId;  // -1 while no thread was started
  LONG ended;
  GuiThreadFunction function;
  HWND notify;    // 0 = none
  LONG refCount;
};

// A handle to a shared thread record; null stands for no thread. Plain record:
// construct, copy, assign and destroy in pairs (only the main thread does).
struct GuiThread {
  GuiThreadRecord* record;
};

void GuiThreadConstruct(GuiThread* thread);  // null
void GuiThreadConstructCopy(GuiThread* thread, const GuiThread* from);
void GuiThreadAssign(GuiThread* thread, const GuiThread* from);
void GuiThreadDestroy(GuiThread* thread);
// Equal when the thread ids are; a null handle counts as thread id -1.
bool GuiThreadEq(const GuiThread* a, const GuiThread* b);

// Constructs result (which must not hold a thread) and starts a thread running fn;
// stack 0 means 16384 bytes; notify's client gets WM_GUITHREADENDED. 1 when started.
LONG GuiStartThread(GuiThread* result, GuiThreadFunction fn, ULONG stackSize, const GuiWindow* notify);
LONG GuiSuspendThread(const GuiThread* thread);
LONG GuiResumeThread(const GuiThread* thread);
LONG GuiWaitThread(const GuiThread* thread);
// Ends the calling thread at once, posting WM_GUITHREADENDED with the code.
LONG GuiEndThread(const GuiThread* thread, ULONG code);
