// A small program built on the GUI runtime alone, for the end-to-end tests: a frame
// loaded from a template with every kind of control of the runtime, a modal dialog,
// a message box, and a background thread that counts ticks into a static text of
// the frame (a property set from another thread) and is suspended and resumed from
// buttons. It logs what the test script waits for.
//
//   guidemo LOG    (commands for the test script come on standard input; see
//                   guidemo_driver.cpp)
#include "e2e/guidemo.h"

#include "e2e/guidemo_ids.h"
#include "gui/app.h"
#include "gui/errors.h"
#include "gui/fontcolor.h"
#include "gui/messages.h"
#include "gui/picbutton.h"
#include "gui/properties.h"
#include "gui/thread.h"
#include "gui/window.h"
#include "os2/os2.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

FILE* g_log = nullptr;
GuiWindow g_main;
GuiWindow g_dialog;
GuiThread g_ticker;
std::atomic<bool> g_stop{false};
std::atomic<int> g_ticks{0};

// A control of a loaded window, bound afresh for each use as the programs do.
GuiWindow Bind(const GuiWindow* parent, ULONG id, const char* kind) {
  GuiWindow w;
  GuiBindControl(parent, &w, id, kind);
  return w;
}

std::string TextOf(const GuiWindow* parent, ULONG id, const char* kind) {
  GuiWindow w = Bind(parent, id, kind);
  GuiString s;
  GuiGetTextProperty(&s, &w, GUIP_TEXT);
  std::string out = GuiStringText(&s) ? GuiStringText(&s) : "";
  GuiStringDestroy(&s);
  return out;
}

void SetText(const GuiWindow* parent, ULONG id, const char* kind, const char* text) {
  GuiWindow w = Bind(parent, id, kind);
  GuiString s;
  GuiStringConstructText(&s, text);
  GuiSetTextProperty(&w, GUIP_TEXT, &s);
  GuiStringDestroy(&s);
}

SHORT Property(ULONG id, const char* kind, USHORT property) {
  GuiWindow w = Bind(&g_main, id, kind);
  return GuiGetProperty(&w, property);
}

// The background thread: a tick every 100 ms, shown in the frame's static text
// through a property set from this thread (answered on the window's own thread).
void Ticker() {
  while (!g_stop.load()) {
    const int n = ++g_ticks;
    char text[32];
    std::snprintf(text, sizeof text, "Ticks: %d", n);
    SetText(&g_main, IDC_TICKS, "Static Text", text);
    GuiDemoLog("TICK %d", n);
    DosSleep(100);
  }
}

// ---- the dialog ----

MRESULT DialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (g_dialog.window) {
    switch (msg) {
      case WM_GUIWINDOWLOADED:
        SetText(&g_dialog, IDC_DLG_ENTRY, "Entry Field", TextOf(&g_main, IDC_ENTRY, "Entry Field").c_str());
        GuiDemoLog("DIALOG-UP");
        return nullptr;
      case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
          case DID_OK: {
            const std::string name = TextOf(&g_dialog, IDC_DLG_ENTRY, "Entry Field");
            SetText(&g_main, IDC_ENTRY, "Entry Field", name.c_str());
            GuiDemoLog("DIALOG-NAME %s", name.c_str());
            GuiDismissWindow(&g_dialog, DID_OK);
            return nullptr;
          }
          case DID_CANCEL:
            GuiDismissWindow(&g_dialog, DID_CANCEL);
            return nullptr;
        }
        break;
      case WM_CONTROL:
        if (GuiEnterEvent(mp1)) GuiLeaveEvent();
        return nullptr;
    }
  }
  return GuiDefAppWindowProc(&g_dialog, hwnd, msg, mp1, mp2);
}

// ---- the main frame's client ----

void OnLoad() {
  GuiWindow list = Bind(&g_main, IDC_LIST, "Listbox");
  GuiWindow combo = Bind(&g_main, IDC_COMBO, "Combobox");
  const char* const items[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
  for (const char* item : items) {
    WinSendMsg(list.window, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(item));
    WinSendMsg(combo.window, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(item));
  }
  SetText(&g_main, IDC_MLE, "Multi-Line Entry", "A multi-line entry\nof the runtime.");
  GuiWindow vs = Bind(&g_main, IDC_VSCROLL, "Vert. Scrollbar");
  WinSendMsg(vs.window, SBM_SETSCROLLBAR, MPFROMSHORT(3), MPFROM2SHORT(0, 10));
  GuiWindow hs = Bind(&g_main, IDC_HSCROLL, "Horz. Scrollbar");
  WinSendMsg(hs.window, SBM_SETSCROLLBAR, MPFROMSHORT(7), MPFROM2SHORT(0, 10));
  GuiWindow red = Bind(&g_main, IDC_RED, "Radio Button");
  GuiSetProperty(&red, GUIP_CHECKED, 1);
}

void OnCommand(USHORT id) {
  switch (id) {
    case IDC_DIALOG: {
      GuiDefineWindow(&g_dialog, IDD_GUIDEMO_DIALOG, "Dialog", DialogProc, 0);
      const SHORT result = GuiRunModal(&g_dialog, &g_main);
      GuiDemoLog("DIALOG-RESULT %d", result);
      break;
    }
    case IDC_BOX: {
      GuiMessageBoxSpec spec;
      GuiMakeMessageBoxSpec(&spec, 4, MB_YESNO | MB_QUERY);
      GuiString caption, text;
      GuiStringConstructText(&caption, "guidemo box");
      GuiStringConstructText(&text, "Do you like this box?");
      GuiDemoLog("BOX-UP");
      const SHORT answer = GuiMessageBox(&g_main, &spec, &caption, &text);
      GuiDemoLog("ANSWER %d", answer);
      GuiStringDestroy(&caption);
      GuiStringDestroy(&text);
      break;
    }
    case IDC_SUSPEND: {
      const LONG ok = GuiSuspendThread(&g_ticker);
      GuiDemoLog("SUSPENDED ok=%ld ticks=%d", static_cast<long>(ok), g_ticks.load());
      break;
    }
    case IDC_RESUME: {
      const LONG ok = GuiResumeThread(&g_ticker);
      GuiDemoLog("RESUMED ok=%ld ticks=%d", static_cast<long>(ok), g_ticks.load());
      break;
    }
    case IDM_STOP:
      g_stop = true;
      break;
    case IDC_EXIT:
      GuiQuit(0);
      break;
  }
}

void OnControl(USHORT id, USHORT code) {
  switch (id) {
    case IDC_CHECK:
      if (code == BN_CLICKED) GuiDemoLog("CHECK %d", Property(IDC_CHECK, "Checkbox", GUIP_CHECKED));
      break;
    case IDC_RED:
    case IDC_GREEN:
      if (code == BN_CLICKED)
        GuiDemoLog("RADIO red=%d green=%d", Property(IDC_RED, "Radio Button", GUIP_CHECKED),
                   Property(IDC_GREEN, "Radio Button", GUIP_CHECKED));
      break;
    case IDC_LIST:
      if (code == LN_SELECT) GuiDemoLog("LIST sel=%d", Property(IDC_LIST, "Listbox", GUIP_SELECTION));
      break;
    case IDC_COMBO:
      if (code == CBN_EFCHANGE) GuiDemoLog("COMBO text=%s", TextOf(&g_main, IDC_COMBO, "Combobox").c_str());
      break;
    case IDC_PICBUTTON:
      if (code == PBN_CLICKED) GuiDemoLog("PICTURE-CLICKED");
      break;
    case IDC_DIALOG:
    case IDC_BOX:
    case IDC_SUSPEND:
    case IDC_RESUME:
    case IDC_EXIT:
      break;
  }
}

MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (g_main.window) {
    switch (msg) {
      case WM_GUIWINDOWLOADED:
        OnLoad();
        return nullptr;
      case WM_COMMAND:
        OnCommand(SHORT1FROMMP(mp1));
        return nullptr;
      case WM_CONTROL:
        if (GuiEnterEvent(mp1)) {
          OnControl(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
          GuiLeaveEvent();
        }
        return nullptr;
      case WM_GUIQUERYQUIT:
        GuiDemoLog("QUERYQUIT");
        return MRFROMLONG(1);
      case WM_GUITHREADENDED:
        GuiDemoLog("THREAD-ENDED code=%lu", static_cast<unsigned long>(LONGFROMMP(mp2)));
        return nullptr;
      case WM_PAINT: {
        RECTL r;
        HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
        GuiPaintBackground(hwnd, hps);
        WinEndPaint(hps);
        return nullptr;
      }
      case WM_WINDOWPOSCHANGED:
        if (static_cast<const SWP*>(PVOIDFROMMP(mp1))->fl & SWP_SIZE)
          GuiBroadcast(hwnd, WM_GUIPARENTRESIZED, nullptr, nullptr);
        break;
      case WM_GUIDEMO_DRIVE:
        GuiDemoDrive(static_cast<char*>(PVOIDFROMMP(mp1)));
        return nullptr;
    }
  }
  return GuiDefAppWindowProc(&g_main, hwnd, msg, mp1, mp2);
}

}  // namespace

void GuiDemoLog(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(g_log, fmt, ap);
  va_end(ap);
  std::fputc('\n', g_log);
  std::fflush(g_log);
}

const GuiWindow* GuiDemoMain() { return &g_main; }
int GuiDemoTicks() { return g_ticks.load(); }

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: guidemo LOG\n");
    return 2;
  }
  g_log = std::fopen(argv[1], "a");
  if (!g_log) {
    std::perror(argv[1]);
    return 2;
  }
  GuiApp* app = GuiGetApp();
  GuiAppInit(app);
  GuiSetAppName("GuiDemo", "guidemo");
  GuiSetArgs(argc, argv);
  GuiRegisterRuntimeClasses(app->anchorBlock);
  WinRegisterClass(app->anchorBlock, "GuiDemoClient", ClientProc, CS_SIZEREDRAW, 0);

  GuiDefineWindow(&g_main, IDD_GUIDEMO, "Frame", ClientProc, 0);
  if (!GuiLoadWindow(&g_main, GuiDescribeDesktop())) {
    GuiDemoLog("LOAD-FAILED");
    GuiAppTerm();
    return 1;
  }
  app->mainWindow = g_main.window;
  GuiThreadConstruct(&g_ticker);
  GuiStartThread(&g_ticker, Ticker, 0, &g_main);
  GuiDemoStartDriver();
  GuiDemoLog("READY");

  const SHORT result = GuiProcessWindow(&g_main);
  GuiDemoLog("QUIT result=%d exit=%d", result, app->exitCode);
  // The ticker may be on its way to the frame: the window stays, and the process
  // ends without waiting for the thread.
  g_stop = true;
  GuiAppTerm();
  return app->exitCode;
}
