// A frame window for the end-to-end tests. It first shows a start-up logo (a
// frame painted with WinUpdateWindow) and then waits for a line on its standard
// input before it runs any message loop, so the test can see the logo on the
// desktop; then it shows a sizable standard window and logs what happens to
// it (position, client size, minimize and restore notices, system commands,
// button-2 double clicks on the border) to the file the test reads.
//
//   framedemo LOG
#include "os2/os2.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

FILE* g_log = nullptr;
PFNWP g_frameProc = nullptr;

void Log(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(g_log, fmt, ap);
  va_end(ap);
  std::fputc('\n', g_log);
  std::fflush(g_log);
}

MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_SIZE:
      Log("CLIENT-SIZE cx=%d cy=%d", SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
      return nullptr;
    case WM_MINMAXFRAME: {
      char title[64];
      WinQueryWindowText(WinQueryWindow(hwnd, QW_PARENT), sizeof title, title);
      Log("MINMAXFRAME win=%s fl=0x%04X", title, static_cast<unsigned>(static_cast<SWP*>(mp1)->fl));
      return MRFROMLONG(FALSE);
    }
    case WM_ERASEBACKGROUND:
      return MRFROMLONG(TRUE);  // the frame fills the client in the window colour
    case WM_CLOSE:
      Log("CLOSE");
      break;
    case WM_CHAR: {
      // Ctrl+M and Ctrl+S: the system menu's Move and Size, which go by the keyboard.
      USHORT fs = SHORT1FROMMP(mp1), ch = SHORT1FROMMP(mp2) | 0x20;
      if ((fs & KC_CTRL) && !(fs & KC_KEYUP) && (ch == 'm' || ch == 's')) {
        WinPostMsg(WinQueryWindow(hwnd, QW_PARENT), WM_SYSCOMMAND, MPFROMSHORT(ch == 'm' ? SC_MOVE : SC_SIZE),
                   MPFROM2SHORT(CMDSRC_MENU, FALSE));
        return MRFROMLONG(TRUE);
      }
      break;
    }
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT FrameSpy(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_WINDOWPOSCHANGED: {
      const SWP& now = static_cast<const SWP*>(mp1)[0];
      Log("FRAME-POS x=%d y=%d cx=%d cy=%d", now.x, now.y, now.cx, now.cy);
      break;
    }
    case WM_SYSCOMMAND:
      Log("SYSCOMMAND cmd=0x%04X", SHORT1FROMMP(mp1));
      break;
    case WM_BUTTON2DBLCLK:
      Log("FRAME-BUTTON2DBLCLK");
      break;
    default:
      break;
  }
  return g_frameProc(hwnd, msg, mp1, mp2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: framedemo LOG\n");
    return 2;
  }
  g_log = std::fopen(argv[1], "a");
  if (!g_log) {
    std::perror(argv[1]);
    return 2;
  }
  HAB hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  WinRegisterClass(hab, "FrameDemoClient", ClientProc, CS_SIZEREDRAW, 0);

  // The logo: shown and painted before any message loop runs.
  ULONG logoFlags = FCF_TITLEBAR | FCF_DLGBORDER;
  HWND logo = WinCreateStdWindow(HWND_DESKTOP, 0, &logoFlags, nullptr, "framedemo logo", 0, 0, 1, nullptr);
  ULONG green = 0x33AA55;
  WinSetPresParam(logo, PP_BACKGROUNDCOLOR, sizeof green, &green);
  WinSetWindowPos(logo, HWND_TOP, 300, 300, 240, 120, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ZORDER);
  WinUpdateWindow(logo);
  Log("LOGO-SHOWN");
  std::string line;
  std::getline(std::cin, line);
  WinDestroyWindow(logo);

  // A frame minimized before it is first shown, as a program that starts
  // minimized does: shown and activated, it stays an icon.
  ULONG iconicFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_TASKLIST;
  HWND iconic = WinCreateStdWindow(HWND_DESKTOP, 0, &iconicFlags, "FrameDemoClient", "framedemo iconic", 0, 0, 3, nullptr);
  WinSetWindowPos(iconic, 0, 600, 300, 200, 150, SWP_MOVE | SWP_SIZE);
  SWP swp;
  WinQueryWindowPos(iconic, &swp);
  WinSetWindowPos(iconic, 0, swp.x, swp.y, swp.cx, swp.cy, SWP_MINIMIZE | SWP_MOVE | SWP_SIZE);
  WinSetWindowPos(iconic, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);

  ULONG fl = FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_MAXBUTTON | FCF_SIZEBORDER | FCF_TASKLIST;
  HWND client = 0;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &fl, "FrameDemoClient", "framedemo sizable", 0, 0, 2, &client);
  g_frameProc = WinSubclassWindow(frame, FrameSpy);
  WinSetWindowPos(frame, HWND_TOP, 100, 200, 320, 200, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
  RECTL r{0, 0, 320, 200};
  WinCalcFrameRect(frame, &r, TRUE);
  Log("READY border=%d title=%d client=%dx%d", static_cast<int>(WinQuerySysValue(HWND_DESKTOP, SV_CXSIZEBORDER)),
      static_cast<int>(WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR)), static_cast<int>(r.xRight - r.xLeft),
      static_cast<int>(r.yTop - r.yBottom));

  QMSG qmsg;
  while (WinGetMsg(hab, &qmsg, 0, 0, 0)) WinDispatchMsg(hab, &qmsg);
  Log("QUIT");
  WinDestroyWindow(iconic);
  WinDestroyWindow(frame);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
  return 0;
}
