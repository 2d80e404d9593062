// A small PM program for the end-to-end tests: two top-level windows that draw
// their state (clicks as bars, the last key as a coloured square) and log every
// message of interest to a file the test script reads. A press of button 1
// takes the mouse until the release, as a push button does; with Shift it
// sounds a short tone first (which keeps the program busy while more input
// arrives, so the script sees that input read in order). Keys with Ctrl make it call PM (and
// Ctrl with mouse button 1 moves the window through the window manager): R raise
// and A activate the other window, F give it the focus (after a tone), G capture the mouse or
// release it, I minimize and O restore window B,
// C copy a text to the clipboard, V paste it into the log, L log the switch list,
// M open window M (owned by A, without a Window List entry) and run it modally,
// N end M's modality (M stays, so the desktop's state can be checked), D destroy M.
//
//   os2demo LOG [--snapshot PNG]   (--snapshot: draw once, save the headless screen, end)
#include "os2/display/display.h"
#include "os2/gpi/gpi.h"
#include "os2/os2.h"
#include "os2/shell/shell.h"
#include "os2/win/paint.h"
#include "os2/win/platform.h"
#include "os2/win/toplevel.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

FILE* g_log = nullptr;
HWND g_a = 0, g_b = 0, g_m = 0;
HAB g_hab = 0;

struct WinState {
  int clicks = 0;
  uint32_t keyColour = 0xFFFFFF;
};
WinState g_state[3];

void Log(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(g_log, fmt, ap);
  va_end(ap);
  std::fputc('\n', g_log);
  std::fflush(g_log);
}

const char* Name(HWND h) { return h == g_a ? "A" : h == g_b ? "B" : h && h == g_m ? "M" : "?"; }
WinState& StateOf(HWND h) { return g_state[h == g_a ? 0 : h == g_b ? 1 : 2]; }

std::string Utf8Of(USHORT ch) {
  std::string s;
  if (ch & 0xFF) s += static_cast<char>(ch & 0xFF);
  if (ch >> 8) s += static_cast<char>(ch >> 8);
  return s;
}

// Draws straight into the window's buffer: the scene is made of plain boxes,
// the same on every display.
void Paint(HWND hwnd) {
  os2::FrameBuffer* fb = os2::win::WindowBuffer(hwnd);
  if (!fb) return;
  const WinState& st = StateOf(hwnd);
  uint32_t base = hwnd == g_a ? 0x3366CC : hwnd == g_b ? 0xCC6633 : 0x66AA66;
  for (int y = 0; y < fb->height; ++y)
    for (int x = 0; x < fb->width; ++x) {
      bool border = x < 2 || y < 2 || x >= fb->width - 2 || y >= fb->height - 2;
      fb->Row(y)[x] = border ? 0x202020 : base;
    }
  for (int i = 0; i < st.clicks && i < 20; ++i)  // one white bar per click, at the bottom
    for (int y = 10; y < 30; ++y)
      for (int x = 10 + i * 12; x < 18 + i * 12 && x < fb->width; ++x) fb->AtPm(x, y) = 0xFFFFFF;
  for (int y = fb->height - 40; y < fb->height - 10; ++y)  // the last key's colour, top right
    for (int x = fb->width - 40; x < fb->width - 10; ++x)
      if (x >= 0 && y >= 0) fb->AtPm(x, y) = st.keyColour;
  os2::win::ValidateWindow(hwnd);
  os2::win::PresentWindow(hwnd, RECTL{0, 0, fb->width, fb->height});
  Log("PAINT win=%s", Name(hwnd));
}

void LogSwitchList() {
  ULONG n = WinQuerySwitchList(g_hab, nullptr, 0);
  std::vector<unsigned char> buf(n * sizeof(SWENTRY) + sizeof(ULONG));
  auto* block = reinterpret_cast<PSWBLOCK>(buf.data());
  ULONG got = WinQuerySwitchList(g_hab, block, static_cast<ULONG>(buf.size()));
  for (ULONG i = 0; i < got; ++i) Log("SWITCH %s", block->aswentry[i].swctl.szSwtitle);
  Log("SWITCH-END %u", static_cast<unsigned>(got));
}

void Command(HWND hwnd, char c) {
  HWND other = hwnd == g_a ? g_b : g_a;
  switch (c) {
    case 'r':
      WinSetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
      Log("RAISED win=%s", Name(other));
      break;
    case 'a':
      WinSetActiveWindow(HWND_DESKTOP, other);
      Log("ACTIVATED win=%s", Name(other));
      break;
    case 'f':
      DosBeep(660, 100);
      WinSetFocus(HWND_DESKTOP, other);
      Log("FOCUS win=%s", Name(other));
      break;
    case 'i':
      WinSetWindowPos(g_b, 0, 0, 0, 0, 0, SWP_MINIMIZE);
      break;
    case 'o':
      WinSetWindowPos(g_b, 0, 0, 0, 0, 0, SWP_RESTORE);
      break;
    case 'c': {
      static const char text[] = "Gr\xC3\xBC\xC3\x9F" "e from os2demo";
      WinOpenClipbrd(g_hab);
      WinEmptyClipbrd(g_hab);
      WinSetClipbrdData(g_hab, reinterpret_cast<uintptr_t>(text), CF_TEXT, CFI_POINTER);
      WinCloseClipbrd(g_hab);
      Log("CLIP-SET");
      break;
    }
    case 'v': {
      WinOpenClipbrd(g_hab);
      uintptr_t p = WinQueryClipbrdData(g_hab, CF_TEXT);
      Log("CLIP-GET %s", p ? reinterpret_cast<const char*>(p) : "(none)");
      WinCloseClipbrd(g_hab);
      break;
    }
    case 'l':
      LogSwitchList();
      break;
    case 'm':
      if (g_m) break;
      g_m = WinCreateWindow(HWND_DESKTOP, "DemoWindow", "os2demo modal", 0, 160, 260, 200, 100, g_a, HWND_TOP, 3, nullptr,
                            nullptr);
      WinSetWindowPos(g_m, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
      os2::win::SetWindowModal(g_m, true);  // as a dialog does once it shows and runs its loop
      Log("MODAL-ON win=M owner=A");
      break;
    case 'n':
      if (!g_m) break;
      os2::win::SetWindowModal(g_m, false);
      Log("MODAL-OFF win=M");
      break;
    case 'd':
      if (!g_m) break;
      WinDestroyWindow(g_m);
      g_m = 0;
      Log("DESTROYED win=M");
      break;
    case 'g': {
      bool release = WinQueryCapture(HWND_DESKTOP) == hwnd;
      WinSetCapture(HWND_DESKTOP, release ? 0 : hwnd);
      Log(release ? "CAPTURE-OFF win=%s" : "CAPTURE-ON win=%s", Name(hwnd));
      break;
    }
    default:
      break;
  }
}

MRESULT DemoProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd);
      return nullptr;
    case WM_BUTTON1DOWN:
    case WM_BUTTON2DOWN:
    case WM_BUTTON3DOWN:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON2DBLCLK:
    case WM_BUTTON3DBLCLK:
    case WM_BUTTON1UP: {
      static const char* names[] = {"BUTTON1DOWN", "BUTTON1UP", "BUTTON1DBLCLK", "BUTTON2DOWN", "BUTTON2UP",
                                    "BUTTON2DBLCLK", "BUTTON3DOWN", "BUTTON3UP", "BUTTON3DBLCLK"};
      Log("%s win=%s x=%d y=%d", names[msg - WM_BUTTON1DOWN], Name(hwnd), static_cast<SHORT>(SHORT1FROMMP(mp1)),
          static_cast<SHORT>(SHORT2FROMMP(mp1)));
      if (msg == WM_BUTTON1DOWN && (SHORT2FROMMP(mp2) & KC_CTRL)) {
        // Ctrl and button 1 move the window as a title bar would: through the window manager.
        Log("MOVE-BY-DESKTOP %d", os2::win::BeginDesktopMoveResize(hwnd, os2::MoveResize::kMove) ? 1 : 0);
        return reinterpret_cast<MRESULT>(TRUE);
      }
      if (msg == WM_BUTTON1DOWN) {
        ++StateOf(hwnd).clicks;
        os2::win::InvalidateWindow(hwnd, nullptr, false);
        if (SHORT2FROMMP(mp2) & KC_SHIFT) DosBeep(880, 100);
        WinSetCapture(HWND_DESKTOP, hwnd);
        Log("DRAG-CAPTURE win=%s", Name(hwnd));
      }
      if (msg == WM_BUTTON1UP && WinQueryCapture(HWND_DESKTOP) == hwnd) {
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        Log("DRAG-RELEASE win=%s capture=%s", Name(hwnd), WinQueryCapture(HWND_DESKTOP) ? "kept" : "none");
      }
      return reinterpret_cast<MRESULT>(TRUE);
    }
    case WM_CHAR: {
      USHORT fs = SHORT1FROMMP(mp1);
      if (fs & KC_KEYUP) return reinterpret_cast<MRESULT>(TRUE);
      USHORT ch = SHORT1FROMMP(mp2), vk = SHORT2FROMMP(mp2);
      Log("CHAR win=%s fs=0x%04X ch=%s vk=0x%02X", Name(hwnd), fs, (fs & KC_CHAR) || (fs & (KC_CTRL | KC_ALT)) ? Utf8Of(ch).c_str() : "",
          vk);
      if ((fs & KC_CTRL) && !(fs & KC_ALT) && ch < 0x80) Command(hwnd, static_cast<char>(ch | 0x20));
      if (!WinIsWindow(g_hab, hwnd)) return reinterpret_cast<MRESULT>(TRUE);  // Ctrl+D in M destroyed it
      StateOf(hwnd).keyColour = 0x00FF00u ^ (static_cast<uint32_t>(ch) * 2654435761u >> 8);
      os2::win::InvalidateWindow(hwnd, nullptr, false);
      return reinterpret_cast<MRESULT>(TRUE);
    }
    case WM_MOUSEMOVE:
      if (WinQueryCapture(HWND_DESKTOP) == hwnd)
        Log("CAPTURE-MOVE win=%s x=%d y=%d", Name(hwnd), static_cast<SHORT>(SHORT1FROMMP(mp1)),
            static_cast<SHORT>(SHORT2FROMMP(mp1)));
      if (hwnd == g_b) {  // B shows the wait pointer: a PM pointer turned into an X cursor
        WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
        return reinterpret_cast<MRESULT>(TRUE);
      }
      break;
    case WM_SYSCOMMAND:
      Log("SYSCOMMAND win=%s cmd=0x%04X", Name(hwnd), SHORT1FROMMP(mp1));
      return nullptr;
    case WM_ACTIVATE:
      Log("ACTIVATE win=%s %d", Name(hwnd), SHORT1FROMMP(mp1));
      return nullptr;
    case WM_WINDOWPOSCHANGED: {
      auto* swp = static_cast<PSWP>(mp1);
      if (swp[0].fl & SWP_MINIMIZE) Log("MINIMIZED win=%s", Name(hwnd));
      else if (swp[0].fl & SWP_RESTORE) Log("RESTORED win=%s", Name(hwnd));
      else if (swp[0].fl & (SWP_MOVE | SWP_SIZE))
        Log("MOVED win=%s x=%d y=%d cx=%d cy=%d", Name(hwnd), swp[0].x, swp[0].y, swp[0].cx, swp[0].cy);
      break;
    }
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: os2demo LOG [--snapshot PNG]\n");
    return 2;
  }
  const char* snapshot = argc >= 4 && std::strcmp(argv[2], "--snapshot") == 0 ? argv[3] : nullptr;
  g_log = std::fopen(argv[1], "a");
  if (!g_log) {
    std::perror(argv[1]);
    return 2;
  }
  g_hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(g_hab, 0);
  WinRegisterClass(g_hab, "DemoWindow", DemoProc, CS_SIZEREDRAW, 0);
  g_a = WinCreateWindow(HWND_DESKTOP, "DemoWindow", "os2demo A", 0, 100, 200, 320, 200, 0, HWND_TOP, 1, nullptr, nullptr);
  g_b = WinCreateWindow(HWND_DESKTOP, "DemoWindow", "os2demo B", 0, 350, 300, 240, 160, 0, HWND_TOP, 2, nullptr, nullptr);
  SWCNTRL sw{};
  sw.hwnd = g_a;
  sw.idProcess = static_cast<PID>(getpid());
  sw.uchVisibility = SWL_VISIBLE;
  sw.fbJump = SWL_JUMPABLE;
  std::strcpy(sw.szSwtitle, "os2demo main");
  WinAddSwitchEntry(&sw);
  WinSetWindowPos(g_b, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER);
  WinSetWindowPos(g_a, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
  Log("READY pid=%d screen=%dx%d", static_cast<int>(getpid()), static_cast<int>(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN)),
      static_cast<int>(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)));

  QMSG qmsg;
  if (snapshot) {
    while (WinPeekMsg(g_hab, &qmsg, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(g_hab, &qmsg);
    os2::HeadlessScreen* screen = os2::Platform::Current().headless();
    bool ok = screen && os2::gpi::WritePng(screen->Snapshot(), snapshot);
    Log(ok ? "SNAPSHOT %s" : "SNAPSHOT-FAILED %s", snapshot);
    return ok ? 0 : 1;
  }
  while (WinGetMsg(g_hab, &qmsg, 0, 0, 0)) WinDispatchMsg(g_hab, &qmsg);
  // The quit handling: what a program saves before it ends.
  Log("QUIT hwnd=%s mp1=%ld", Name(qmsg.hwnd), static_cast<long>(reinterpret_cast<intptr_t>(qmsg.mp1)));
  Log("QUIT-HANDLING display-lost=%d", os2::DisplayLost() ? 1 : 0);
  if (g_m) WinDestroyWindow(g_m);
  WinDestroyWindow(g_b);
  WinDestroyWindow(g_a);
  WinDestroyMsgQueue(hmq);
  WinTerminate(g_hab);
  return 0;
}
