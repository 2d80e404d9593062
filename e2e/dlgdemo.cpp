// A small PM program for the end-to-end tests of dialogs and message boxes: one
// window; Ctrl+Y asks a yes/no question in a message box, Ctrl+T runs a dialog
// of three push buttons. It logs what the test script needs to know: where the
// box's buttons are on the X screen, which dialog item has the focus, and the
// answers.
//
//   dlgdemo LOG
#include "os2/dlg/dlgtemplate.h"
#include "os2/gpi/pmwin_draw.h"
#include "os2/os2.h"

#include <cstdarg>
#include <cstdio>
#include <unistd.h>

namespace {

FILE* g_log = nullptr;
HAB g_hab = 0;
HWND g_main = 0;
PFNWP g_buttonProc = nullptr;

void Log(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(g_log, fmt, ap);
  va_end(ap);
  std::fputc('\n', g_log);
  std::fflush(g_log);
}

// X screen coordinates of the middle of a window (X counts y from the top).
void LogMiddle(const char* what, HWND hwnd, ULONG id) {
  SWP swp;
  WinQueryWindowPos(hwnd, &swp);
  POINTL p{swp.cx / 2, swp.cy / 2};
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
  Log("%s id=%u x=%d y=%d", what, static_cast<unsigned>(id), static_cast<int>(p.x),
      static_cast<int>(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - 1 - p.y));
}

// Sees the message box's loop start (the WM_NULL posted just before it) and
// says where its buttons are.
BOOL Filter(HAB, PQMSG q, ULONG msgf) {
  if (msgf == MSGF_MESSAGEBOX && q->msg == WM_NULL && !q->hwnd) {
    HWND box = WinQueryActiveWindow(HWND_DESKTOP);
    for (ULONG id : {MBID_YES, MBID_NO}) LogMiddle("BOX-BUTTON", WinWindowFromID(box, id), id);
    Log("BOX-UP");
    return TRUE;
  }
  return FALSE;
}

MRESULT ItemProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_SETFOCUS && LONGFROMMP(mp2)) Log("FOCUS %u", WinQueryWindowUShort(hwnd, QWS_ID));
  return g_buttonProc(hwnd, msg, mp1, mp2);
}

MRESULT DialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_INITDLG) {
    for (ULONG id : {101u, 102u, 103u}) g_buttonProc = WinSubclassWindow(WinWindowFromID(hwnd, id), ItemProc);
    return MRFROMLONG(FALSE);
  }
  if (msg == WM_COMMAND) Log("COMMAND %u", SHORT1FROMMP(mp1));
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// A plain dialog frame for a system that has no WC_FRAME yet.
MRESULT PlainFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_PAINT) {
    RECTL r;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
    WinFillRect(hps, &r, SYSCLR_DIALOGBACKGROUND);
    WinEndPaint(hps);
    return nullptr;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void RunDialog() {
  // A template as the resource loader hands it over (dialog units): a dialog
  // frame with three push buttons.
  os2::dlg::DialogItem root{"#1", "dlgdemo dialog", FS_DLGBORDER | FS_SCREENALIGN, 0, 170, 150, 150, 40, {}, {}, {}};
  const struct {
    USHORT id;
    const char* text;
    SHORT x;
  } items[] = {{101, "~One", 6}, {102, "~Two", 52}, {103, "T~hree", 98}};
  for (const auto& i : items) {
    const ULONG style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | (i.id == 101 ? WS_GROUP | BS_DEFAULT : 0);
    root.children.push_back({"#3", i.text, style, i.id, i.x, 10, 40, 13, {}, {}, {}});
  }
  HWND dlg = os2::dlg::CreateDialog(HWND_DESKTOP, g_main, DialogProc, root, nullptr);
  Log("DIALOG-RESULT %u", static_cast<unsigned>(WinProcessDlg(dlg)));
  WinDestroyWindow(dlg);
}

MRESULT MainProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_PAINT: {
      RECTL r;
      HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
      WinFillRect(hps, &r, SYSCLR_APPWORKSPACE);
      WinEndPaint(hps);
      return nullptr;
    }
    case WM_CHAR: {
      const USHORT fs = SHORT1FROMMP(mp1), ch = SHORT1FROMMP(mp2);
      if ((fs & KC_KEYUP) || !(fs & KC_CTRL)) return MRFROMLONG(TRUE);
      if ((ch | 0x20) == 'y') {
        WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
        ULONG answer = WinMessageBox(HWND_DESKTOP, hwnd, "Please verify.  You wish to delete this note?",
                                     "dlgdemo box", 4, MB_YESNO | MB_QUERY);
        Log("ANSWER %u", static_cast<unsigned>(answer));
      } else if ((ch | 0x20) == 't') {
        RunDialog();
      }
      return MRFROMLONG(TRUE);
    }
    case WM_ACTIVATE:
      if (SHORT1FROMMP(mp1)) Log("MAIN-ACTIVE");
      return nullptr;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: dlgdemo LOG\n");
    return 2;
  }
  g_log = std::fopen(argv[1], "a");
  if (!g_log) {
    std::perror(argv[1]);
    return 2;
  }
  g_hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(g_hab, 0);
  CLASSINFO info;
  if (!WinQueryClassInfo(g_hab, WC_FRAME, &info))
    WinRegisterClass(g_hab, WC_FRAME, PlainFrameProc, CS_FRAME, FRAME_WINDOW_BYTES);
  WinRegisterClass(g_hab, "DlgDemo", MainProc, CS_SIZEREDRAW, 0);
  WinSetHook(g_hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(Filter), 0);
  g_main = WinCreateWindow(HWND_DESKTOP, "DlgDemo", "dlgdemo main", 0, 100, 100, 400, 300, 0, HWND_TOP, 1, nullptr,
                           nullptr);
  WinSetWindowPos(g_main, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
  Log("READY pid=%d", static_cast<int>(getpid()));
  QMSG qmsg;
  while (WinGetMsg(g_hab, &qmsg, 0, 0, 0)) WinDispatchMsg(g_hab, &qmsg);
  Log("QUIT");
  WinDestroyWindow(g_main);
  WinDestroyMsgQueue(hmq);
  WinTerminate(g_hab);
  return 0;
}
