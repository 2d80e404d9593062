// Repainting a 640 x 480 top-level window holding 60 child windows (a large
// dialog): invalidation with its clipping work, then every WM_PAINT through
// WinBeginPaint, a fill and WinEndPaint (which presents on the headless screen).
#include "os2/win/platform.h"
#include "os2/win/pmwin.h"

#include "os2/gpi/pmwin_draw.h"

#include <benchmark/benchmark.h>

namespace {

MRESULT Fill(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_PAINT) {
    RECTL r;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
    WinFillRect(hps, &r, CLR_PALEGRAY);
    WinEndPaint(hps);
    return nullptr;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void Repaint60Children(benchmark::State& state) {
  os2::Platform platform;
  HAB hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  WinRegisterClass(hab, "Bench", Fill, 0, 0);
  HWND top = WinCreateWindow(HWND_DESKTOP, "Bench", "", WS_VISIBLE | static_cast<ULONG>(state.range(0)), 0, 0, 640,
                             480, 0, HWND_TOP, 0, nullptr, nullptr);
  for (int i = 0; i < 60; ++i)
    WinCreateWindow(top, "Bench", "", WS_VISIBLE | WS_CLIPSIBLINGS, 10 + (i % 6) * 100, 10 + (i / 6) * 45, 90, 40, 0,
                    HWND_TOP, 0, nullptr, nullptr);
  QMSG q;
  while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &q);
  for (auto _ : state) {
    WinInvalidateRect(top, nullptr, TRUE);
    while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &q);
  }
  WinDestroyWindow(top);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
}
BENCHMARK(Repaint60Children)->Arg(0)->Arg(WS_CLIPCHILDREN)->Unit(benchmark::kMicrosecond);

}  // namespace
