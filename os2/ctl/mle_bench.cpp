// The multi-line entry with a 64 KiB note wrapped to a note's width, on the
// headless screen:
//   TypeKeyAndRepaint: a character typed in the middle of the visible text and
//     taken back with Backspace (two keys per round), each followed by its
//     WM_PAINT, so the figure is twice a key's cost.
//   SetText: WinSetWindowText with the whole text, and the repaint.
#include "os2/ctl/mle.h"
#include "os2/win/platform.h"
#include "os2/win/pmwin.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Words() {
  static const char* words[] = {"note", "the", "meeting", "is", "at", "ten", "o'clock", "remember",
                                "milk", "and", "bread", "call", "Martin", "about", "the", "invoice"};
  std::string s;
  for (size_t i = 0; s.size() < 65536; ++i) {
    s += words[(i * 7 + i / 3) % 16];
    s += i % 100 == 99 ? '\n' : ' ';
  }
  s.resize(65536);
  return s;
}

void Drain(HAB hab) {
  QMSG q;
  while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &q);
}

struct Editor {
  os2::Platform platform;
  HAB hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  HWND top = 0, mle = 0;
  Editor() {
    WinRegisterClass(hab, "BenchTop", WinDefWindowProc, 0, 0);
    top = WinCreateWindow(HWND_DESKTOP, "BenchTop", "", WS_VISIBLE, 0, 0, 320, 420, 0, HWND_TOP, 0, nullptr, nullptr);
    mle = WinCreateWindow(top, WC_MLE, "", WS_VISIBLE | MLS_WORDWRAP | MLS_VSCROLL | MLS_BORDER, 10, 10, 300, 400,
                          top, HWND_TOP, 1, nullptr, nullptr);
    WinSetFocus(HWND_DESKTOP, mle);
    Drain(hab);
  }
  ~Editor() {
    WinDestroyWindow(top);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
  }
};

void TypeKeyAndRepaint(benchmark::State& state) {
  Editor e;
  const std::string text = Words();
  WinSetWindowText(e.mle, text.c_str());
  WinSendMsg(e.mle, MLM_SETSEL, MPFROMLONG(32000), MPFROMLONG(32000));
  Drain(e.hab);
  for (auto _ : state) {
    WinSendMsg(e.mle, WM_CHAR, MPFROMSH2CH(KC_CHAR, 1, 0), MPFROM2SHORT('x', 0));
    Drain(e.hab);
    WinSendMsg(e.mle, WM_CHAR, MPFROMSH2CH(KC_VIRTUALKEY, 1, 0), MPFROM2SHORT(0, VK_BACKSPACE));
    Drain(e.hab);
  }
}
BENCHMARK(TypeKeyAndRepaint)->Unit(benchmark::kMicrosecond);

void SetText(benchmark::State& state) {
  Editor e;
  const std::string text = Words();
  for (auto _ : state) {
    WinSetWindowText(e.mle, text.c_str());
    Drain(e.hab);
  }
}
BENCHMARK(SetText)->Unit(benchmark::kMicrosecond);

}  // namespace
