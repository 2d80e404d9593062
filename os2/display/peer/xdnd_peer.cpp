// A second program for the drag and drop tests: one top-level window that
// drags its value (a colour or a font) when button 1 goes down on it and, like
// every window of ours, takes values dropped on it; below it a disabled window
// that takes nothing. It reports on stdout:
//   dragged 1|0        a drag of its value ended, taken or not
//   bg|fg RRGGBB       a colour was dropped on it (fg: with Ctrl)
//   font TEXT          a font was dropped on it
//
//   xdnd_peer X Y color RRGGBB | font TEXT    (X, Y: the window's top left on the screen)
#include "os2/win/pmdrag.h"
#include "os2/win/pmwin.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

DRAGVALUE g_value{};

void Say(const char* text) {
  std::fputs(text, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

MRESULT PeerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_BUTTON1DOWN:
      Say(WinDragValue(hwnd, &g_value) ? "dragged 1" : "dragged 0");
      return MRFROMLONG(TRUE);
    case WM_PRESPARAMCHANGED: {
      const ULONG id = LONGFROMMP(mp1);
      char buf[128] = {};
      ULONG got = 0;
      if (!WinQueryPresParam(hwnd, id, 0, &got, sizeof buf - 1, buf, QPF_NOINHERIT)) break;
      char line[160];
      if (id == PP_FONTNAMESIZE) {
        std::snprintf(line, sizeof line, "font %s", buf);
      } else if (id == PP_BACKGROUNDCOLOR || id == PP_FOREGROUNDCOLOR) {
        ULONG rgb = 0;
        std::memcpy(&rgb, buf, sizeof rgb);
        std::snprintf(line, sizeof line, "%s %06X", id == PP_BACKGROUNDCOLOR ? "bg" : "fg", static_cast<unsigned>(rgb));
      } else {
        break;
      }
      Say(line);
      break;
    }
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: xdnd_peer X Y color RRGGBB | font TEXT\n");
    return 2;
  }
  if (std::strcmp(argv[3], "color") == 0) {
    g_value.kind = DRAGVALUE_COLOR;
    g_value.rgb = static_cast<LONG>(std::strtoul(argv[4], nullptr, 16));
  } else {
    g_value.kind = DRAGVALUE_FONT;
    std::snprintf(g_value.font, sizeof g_value.font, "%s", argv[4]);
  }
  HAB hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  if (!WinRegisterClass(hab, "XdndPeer", PeerProc, 0, 0)) return 1;
  const LONG size = 200;
  const LONG y = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - (std::atol(argv[2]) + size);
  HWND w = WinCreateWindow(HWND_DESKTOP, "XdndPeer", "peer", WS_VISIBLE, std::atol(argv[1]), y, size, size, 0,
                           HWND_TOP, 1, nullptr, nullptr);
  // Below it, a window that takes nothing, as one under a modal dialog.
  HWND off = WinCreateWindow(HWND_DESKTOP, "XdndPeer", "disabled", WS_VISIBLE | WS_DISABLED, std::atol(argv[1]),
                             y - 150, size, 100, 0, HWND_TOP, 2, nullptr, nullptr);
  if (!w || !off) return 1;
  QMSG q;
  while (WinGetMsg(hab, &q, 0, 0, 0)) WinDispatchMsg(hab, &q);
  WinDestroyWindow(w);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
  return 0;
}
