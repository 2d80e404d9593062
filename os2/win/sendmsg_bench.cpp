// WinSendMsg to a window of the same thread, and the round trip to a window of
// another thread that waits in WinGetMsg.
#include "os2/win/platform.h"
#include "os2/win/pmwin.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace {

MRESULT Answer(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_USER) return mp1;
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void SameThread(benchmark::State& state) {
  os2::Platform platform;
  HAB hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  WinRegisterClass(hab, "Bench", Answer, 0, 0);
  HWND w = WinCreateWindow(HWND_OBJECT, "Bench", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
  uintptr_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(WinSendMsg(w, WM_USER, reinterpret_cast<MPARAM>(++i), nullptr));
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
}
BENCHMARK(SameThread);

void CrossThread(benchmark::State& state) {
  os2::Platform platform;
  HAB hab = WinInitialize(0);
  WinRegisterClass(hab, "Bench", Answer, 0, 0);
  std::atomic<HWND> target{0};
  std::thread ui([&] {
    HAB h = WinInitialize(0);
    HMQ q = WinCreateMsgQueue(h, 0);
    target = WinCreateWindow(HWND_OBJECT, "Bench", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
    QMSG m;
    while (WinGetMsg(h, &m, 0, 0, 0)) WinDispatchMsg(h, &m);
    WinDestroyMsgQueue(q);
    WinTerminate(h);
  });
  while (!target.load()) std::this_thread::yield();
  uintptr_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(WinSendMsg(target.load(), WM_USER, reinterpret_cast<MPARAM>(++i), nullptr));
  WinPostMsg(target.load(), WM_QUIT, nullptr, nullptr);
  ui.join();
  WinTerminate(hab);
}
BENCHMARK(CrossThread)->UseRealTime();

}  // namespace
