// A small PM program for the end-to-end tests of the standard dialogs: one
// window; Ctrl+O runs the file dialog as the launcher's Browse button does
// (open, centred, help button, no owner, "*.*" or the name given as the second
// argument), Ctrl+F the font dialog as a note's Font command does (from
// "Helv" 10, owned by the window). It logs where the test script can click
// (rows of the dialogs' lists and their buttons, in X screen coordinates) and
// what each dialog returned, the font applied to a text control as a note
// applies it.
//
//   stddlgdemo LOG [START-NAME]
#include "os2/os2.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

FILE* g_log = nullptr;
HAB g_hab = 0;
HWND g_main = 0;
const char* g_start = "*.*";

void Log(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(g_log, fmt, ap);
  va_end(ap);
  std::fputc('\n', g_log);
  std::fflush(g_log);
}

LONG XScreenY(LONG pmY) { return WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - 1 - pmY; }

void LogMiddle(const char* what, HWND dlg, USHORT id) {
  HWND w = WinWindowFromID(dlg, id);
  SWP swp;
  if (!w || !WinQueryWindowPos(w, &swp)) return;
  POINTL p{swp.cx / 2, swp.cy / 2};
  WinMapWindowPoints(w, HWND_DESKTOP, &p, 1);
  Log("%s id=%u x=%d y=%d", what, id, static_cast<int>(p.x), static_cast<int>(XScreenY(p.y)));
}

std::string ItemText(HWND list, LONG i) {
  char buf[300] = "";
  WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(i), sizeof buf), buf);
  return buf;
}

// The rows of a list box now in view, each as "ROW <list id> x= y= <text>";
// with a wanted item, that item is scrolled to the top first. The rows are the
// system font's line height and two pixels more, inside a border of two.
void LogRows(HWND dlg, USHORT id, const char* wanted = nullptr) {
  HWND list = WinWindowFromID(dlg, id);
  const LONG n = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, nullptr, nullptr));
  if (wanted)
    for (LONG i = 0; i < n; ++i)
      if (ItemText(list, i) == wanted) WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(i), nullptr);
  const LONG top = LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, nullptr, nullptr));
  HPS hps = WinGetScreenPS(HWND_DESKTOP);
  FONTMETRICS fm{};
  GpiQueryFontMetrics(hps, sizeof fm, &fm);
  WinReleasePS(hps);
  const LONG row = fm.lMaxBaselineExt + 2;
  SWP swp;
  WinQueryWindowPos(list, &swp);
  for (LONG i = top; i < n; ++i) {
    POINTL p{12, swp.cy - 2 - (i - top) * row - row / 2};
    if (p.y - row / 2 < 2) break;
    WinMapWindowPoints(list, HWND_DESKTOP, &p, 1);
    Log("ROW %u x=%d y=%d %s", id, static_cast<int>(p.x), static_cast<int>(XScreenY(p.y)), ItemText(list, i).c_str());
  }
}

// Sees a dialog's loop start (the WM_NULL posted just before it) and says
// where things are.
BOOL Filter(HAB, PQMSG q, ULONG msgf) {
  if (msgf != MSGF_DIALOGBOX || q->msg != WM_NULL || q->hwnd) return FALSE;
  HWND dlg = WinQueryActiveWindow(HWND_DESKTOP);
  if (WinWindowFromID(dlg, DID_FILES_LB)) {
    LogRows(dlg, DID_FILES_LB);
    LogRows(dlg, DID_DIRECTORY_LB);
    LogMiddle("BUTTON", dlg, DID_OK);
    Log("FILE-UP");
  } else if (WinWindowFromID(dlg, DID_NAME)) {
    LogRows(dlg, DID_NAME, "Tms Rmn");
    LogRows(dlg, DID_SIZE_LIST, "24");
    LogMiddle("BUTTON", dlg, DID_OK);
    LogMiddle("BUTTON", dlg, DID_STRIKEOUT);
    Log("FONT-UP");
  }
  return TRUE;
}

void RunFileDialog() {
  FILEDLG fd{};
  fd.cbSize = sizeof fd;
  fd.fl = FDS_OPEN_DIALOG | FDS_CENTER | FDS_HELPBUTTON;
  char title[] = "Velluno/2 File Dialog";
  fd.pszTitle = title;
  std::snprintf(fd.szFullFile, sizeof fd.szFullFile, "%s", g_start);
  WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
  if (!WinFileDlg(HWND_DESKTOP, NULLHANDLE, &fd)) {
    Log("FILE-FAILED");
    return;
  }
  Log("FILE-RESULT %d %s", static_cast<int>(fd.lReturn), fd.lReturn == DID_OK ? fd.szFullFile : "");
}

void RunFontDialog() {
  FONTDLG fd{};
  char title[] = "Velluno/2 Font Selection", preview[] = "Velluno/2 sample text", family[80] = {};
  fd.cbSize = sizeof fd;
  fd.hpsScreen = WinGetScreenPS(HWND_DESKTOP);
  fd.pszTitle = title;
  fd.pszPreview = preview;
  fd.pszFamilyname = family;
  fd.usFamilyBufLen = sizeof family;
  fd.clrFore = CLR_BLACK;
  fd.clrBack = CLR_WHITE;
  fd.fl = FNTS_INITFROMFATTRS;
  fd.fAttrs.usRecordLength = sizeof(FATTRS);
  std::strcpy(fd.fAttrs.szFacename, "Helv");
  fd.fxPointSize = MAKEFIXED(10, 0);
  WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
  HWND frame = WinFontDlg(HWND_DESKTOP, g_main, &fd);
  WinReleasePS(fd.hpsScreen);
  if (!frame) {
    Log("FONT-FAILED");
    return;
  }
  if (fd.lReturn != DID_OK) {
    Log("FONT-RESULT %d", static_cast<int>(fd.lReturn));
    return;
  }
  HWND mle = WinCreateWindow(g_main, WC_MLE, "", 0, 0, 0, 100, 50, g_main, HWND_TOP, 9, nullptr, nullptr);
  const bool accepted = WinSendMsg(mle, MLM_SETFONT, MPFROMP(&fd.fAttrs), nullptr) != nullptr;
  WinDestroyWindow(mle);
  Log("FONT-RESULT %d face=%s sel=0x%x size=%d.%04x record=%u baseline=%d family=%s mle=%d", static_cast<int>(fd.lReturn),
      fd.fAttrs.szFacename, fd.fAttrs.fsSelection, FIXEDINT(fd.fxPointSize), FIXEDFRAC(fd.fxPointSize),
      fd.fAttrs.usRecordLength, static_cast<int>(fd.fAttrs.lMaxBaselineExt), family, accepted ? 1 : 0);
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
      if ((ch | 0x20) == 'o') RunFileDialog();
      else if ((ch | 0x20) == 'f') RunFontDialog();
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
    std::fprintf(stderr, "usage: stddlgdemo LOG [START-NAME]\n");
    return 2;
  }
  g_log = std::fopen(argv[1], "a");
  if (!g_log) {
    std::perror(argv[1]);
    return 2;
  }
  if (argc > 2) g_start = argv[2];
  g_hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(g_hab, 0);
  WinRegisterClass(g_hab, "StdDlgDemo", MainProc, CS_SIZEREDRAW, 0);
  WinSetHook(g_hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(Filter), 0);
  g_main = WinCreateWindow(HWND_DESKTOP, "StdDlgDemo", "stddlgdemo main", 0, 100, 100, 400, 300, 0, HWND_TOP, 1,
                           nullptr, nullptr);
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
