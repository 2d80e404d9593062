// Opening a dialog with 60 controls of the standard classes: creating it from
// its template, laying it out, and its first paint (every WM_PAINT dispatched
// and presented on the headless screen).
#include "os2/dlg/dlgtemplate.h"
#include "os2/dlg/pmdlg.h"
#include "os2/win/platform.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using os2::dlg::DialogItem;

DialogItem Item(PCSZ cls, const char* text, ULONG style, USHORT id, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  DialogItem i;
  // The class constants are small numbers cast to pointers, so only the low 16 bits are kept:
  // WC_FRAME becomes "#1". A null class gives an empty name.
  i.className = cls ? std::string("#") + std::to_string(reinterpret_cast<uintptr_t>(cls) & 0xFFFF) : "";
  i.text = text;
  i.style = style | WS_VISIBLE;
  i.id = id;
  i.x = x, i.y = y, i.cx = cx, i.cy = cy;
  return i;
}

DialogItem SixtyControls() {
  DialogItem root = Item(WC_FRAME, "Sixty", FS_DLGBORDER | FS_SCREENALIGN, 1, 10, 10, 400, 250);
  USHORT id = 100;
  for (int i = 0; i < 60; ++i) {
    // Six columns by ten rows: item 8 lands in column 2, row 1, at (135, 29). The last, item 59,
    // ends at (390, 243), inside the 400 by 250 frame. The tallest controls are 22 high, so rows
    // 24 apart don't overlap.
    const SHORT x = static_cast<SHORT>(5 + (i % 6) * 65), y = static_cast<SHORT>(5 + (i / 6) * 24);
    // The column picks the class, which gives ten controls of each kind, with ids 100 to 159.
    switch (i % 6) {
      case 0: root.children.push_back(Item(WC_STATIC, "Label text:", SS_TEXT | DT_RIGHT, id++, x, y, 60, 8)); break;
      case 1: root.children.push_back(Item(WC_ENTRYFIELD, "Entry", ES_MARGIN | WS_TABSTOP, id++, x, y, 60, 8)); break;
      case 2: root.children.push_back(Item(WC_BUTTON, "~Button", BS_PUSHBUTTON | WS_TABSTOP, id++, x, y, 60, 14)); break;
      case 3: root.children.push_back(Item(WC_BUTTON, "Check", BS_AUTOCHECKBOX | WS_TABSTOP, id++, x, y, 60, 10)); break;
      case 4: root.children.push_back(Item(WC_LISTBOX, "", WS_TABSTOP, id++, x, y, 60, 22)); break;
      default: root.children.push_back(Item(WC_MLE, "Some text", MLS_BORDER | MLS_WORDWRAP, id++, x, y, 60, 22)); break;
    }
  }
  return root;
}

void OpenDialogWith60Controls(benchmark::State& state) {
  os2::Platform platform;
  HAB hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  // Built once outside the loop, so assembling the template isn't timed.
  const DialogItem t = SixtyControls();
  QMSG q;
  for (auto _ : state) {
    HWND dlg = os2::dlg::CreateDialog(HWND_DESKTOP, NULLHANDLE, nullptr, t, nullptr);
    // Without SWP_MOVE and SWP_SIZE the zeros are ignored and the dialog keeps its place and size.
    WinSetWindowPos(dlg, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
    while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &q);
    // Destruction is untimed, and its messages are drained here so that they don't count towards
    // the next iteration.
    state.PauseTiming();
    WinDestroyWindow(dlg);
    while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &q);
    state.ResumeTiming();
  }
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
}
BENCHMARK(OpenDialogWith60Controls)->Unit(benchmark::kMillisecond);

}  // namespace
