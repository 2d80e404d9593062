// A small PM program for the end-to-end tests of the standard controls: one
// frame holding a multi-line editor, an entry field, a drop-down list and a
// list box of fifty items. It logs what the test script needs: where each
// control is on the X screen, the controls' notifications with the state they
// change, where the drop-down list opens, and, for every line "state" read from
// its standard input, the state of all four controls.
//
//   ctldemo LOG
#include "os2/gpi/pmwin_draw.h"
#include "os2/os2.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

FILE* g_log = nullptr;
HWND g_client = 0;
HWND g_mle = 0, g_entry = 0, g_combo = 0, g_list = 0;
bool g_ready = false;  // the list's own set-up scrolls are not the test's

constexpr USHORT kMleId = 201, kEntryId = 202, kComboId = 203, kListId = 204;
constexpr LONG kItemHeight = 20;
constexpr ULONG WM_LOGSTATE = WM_USER + 1;

void Log(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(g_log, fmt, ap);
  va_end(ap);
  std::fputc('\n', g_log);
  std::fflush(g_log);
}

LONG ScreenTop() { return WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - 1; }

// A window's text on one log line: line ends written as \n.
std::string TextOf(HWND hwnd) {
  const LONG n = WinQueryWindowTextLength(hwnd);
  std::string s(static_cast<size_t>(n) + 1, '\0');
  s.resize(static_cast<size_t>(WinQueryWindowText(hwnd, n + 1, s.data())));
  std::string out;
  for (char c : s) {
    if (c == '\n') out += "\\n";
    else if (c != '\r') out += c;
  }
  return out;
}

SHORT Selection(HWND hwnd) {
  return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(hwnd, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr)));
}
SHORT TopIndex(HWND hwnd) { return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(hwnd, LM_QUERYTOPINDEX, nullptr, nullptr))); }

// As xwininfo writes an X window's geometry: WxH+X+Y from the top left.
std::string Geometry(HWND hwnd) {
  SWP swp;
  WinQueryWindowPos(hwnd, &swp);
  POINTL p{0, 0};
  WinMapWindowPoints(WinQueryWindow(hwnd, QW_PARENT), HWND_DESKTOP, &p, 1);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%dx%d+%d+%d", static_cast<int>(swp.cx), static_cast<int>(swp.cy),
                static_cast<int>(p.x + swp.x), static_cast<int>(ScreenTop() + 1 - (p.y + swp.y + swp.cy)));
  return buf;
}

// The drop-down's list: the desktop's child that the box owns.
HWND DropDownList() {
  HENUM e = WinBeginEnumWindows(HWND_DESKTOP);
  HWND found = 0;
  while (HWND w = WinGetNextWindow(e)) {
    if (WinQueryWindow(w, QW_OWNER) == g_combo) {
      found = w;
      break;
    }
  }
  WinEndEnumWindows(e);
  return found;
}

void LogState() {
  Log("STATE mle=%s", TextOf(g_mle).c_str());
  Log("STATE entry=%s", TextOf(g_entry).c_str());
  Log("STATE combo sel=%d showing=%d text=%s", Selection(g_combo),
      WinSendMsg(g_combo, CBM_ISLISTSHOWING, nullptr, nullptr) ? 1 : 0, TextOf(g_combo).c_str());
  Log("STATE list sel=%d top=%d", Selection(g_list), TopIndex(g_list));
  Log("STATE focus=%u", WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID));
}

void Control(USHORT id, USHORT code) {
  if (!g_ready) return;
  switch (id) {
    case kMleId:
      if (code == MLN_CHANGE) Log("MLE-CHANGE %s", TextOf(g_mle).c_str());
      break;
    case kEntryId:
      if (code == EN_CHANGE) Log("ENTRY-CHANGE %s", TextOf(g_entry).c_str());
      break;
    case kComboId:
      if (code == CBN_EFCHANGE) Log("COMBO-EFCHANGE sel=%d text=%s", Selection(g_combo), TextOf(g_combo).c_str());
      if (code == CBN_SHOWLIST) Log("COMBO-SHOWLIST geometry=%s", Geometry(DropDownList()).c_str());
      break;
    case kListId:
      if (code == LN_SELECT) Log("LIST-SELECT sel=%d top=%d", Selection(g_list), TopIndex(g_list));
      if (code == LN_SCROLL) Log("LIST-SCROLL top=%d sel=%d", TopIndex(g_list), Selection(g_list));
      break;
    default:
      break;
  }
}

MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CONTROL:
      Control(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      return nullptr;
    case WM_LOGSTATE:
      LogState();
      Log("STATE-END %ld", static_cast<long>(LONGFROMMP(mp1)));
      return nullptr;
    case WM_PAINT: {
      RECTL r;
      HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
      WinFillRect(hps, &r, SYSCLR_DIALOGBACKGROUND);
      WinEndPaint(hps);
      return nullptr;
    }
    case WM_ACTIVATE:
      if (SHORT1FROMMP(mp1)) Log("ACTIVE");
      return nullptr;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

// X screen coordinates of the middle of a control.
void LogControl(const char* what, HWND hwnd) {
  SWP swp;
  WinQueryWindowPos(hwnd, &swp);
  POINTL p{swp.cx / 2, swp.cy / 2};
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
  Log("CONTROL %s x=%d y=%d geometry=%s", what, static_cast<int>(p.x), static_cast<int>(ScreenTop() - p.y),
      Geometry(hwnd).c_str());
}

HWND Child(PCSZ cls, ULONG style, LONG x, LONG y, LONG cx, LONG cy, USHORT id) {
  return WinCreateWindow(g_client, cls, "", WS_VISIBLE | WS_TABSTOP | style, x, y, cx, cy, g_client, HWND_TOP, id,
                         nullptr, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: ctldemo LOG\n");
    return 2;
  }
  g_log = std::fopen(argv[1], "a");
  if (!g_log) {
    std::perror(argv[1]);
    return 2;
  }
  HAB hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  WinRegisterClass(hab, "CtlDemoClient", ClientProc, CS_SIZEREDRAW, 0);
  ULONG fl = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_TASKLIST;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &fl, "CtlDemoClient", "ctldemo", 0, 0, 1, &g_client);
  WinSetWindowPos(frame, HWND_TOP, 100, 300, 540, 460, SWP_MOVE | SWP_SIZE);
  RECTL area;
  WinQueryWindowRect(g_client, &area);
  const LONG top = area.yTop;

  g_mle = Child(WC_MLE, MLS_BORDER | MLS_VSCROLL | MLS_WORDWRAP, 10, top - 170, 300, 160, kMleId);
  g_entry = Child(WC_ENTRYFIELD, ES_MARGIN | ES_AUTOSCROLL, 12, top - 210, 296, 24, kEntryId);
  g_list = Child(WC_LISTBOX, LS_NOADJUSTPOS, 330, top - 330, 180, 320, kListId);
  WinSendMsg(g_list, LM_SETITEMHEIGHT, MPFROMLONG(kItemHeight), nullptr);
  for (int i = 0; i < 50; ++i) {
    const std::string item = "Line " + std::to_string(i);
    WinSendMsg(g_list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(item.c_str()));
  }
  // The box's height counts its open list: the field lands at the top of it.
  // Moved afterwards to the client's bottom edge, the list drops out of the
  // frame, over whatever lies beneath.
  g_combo = Child(WC_COMBOBOX, CBS_DROPDOWNLIST, 10, 10, 200, 10 + 8 * kItemHeight, kComboId);
  WinSendMsg(g_combo, LM_SETITEMHEIGHT, MPFROMLONG(kItemHeight), nullptr);
  const char* const fruit[] = {"Apple", "Banana", "Cherry", "Damson", "Elder", "Fig",
                               "Grape", "Hazel", "Kiwi", "Lemon", "Mango", "Nectarine"};
  for (const char* f : fruit) WinSendMsg(g_combo, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(f));
  WinSetWindowPos(g_combo, 0, 10, 10, 0, 0, SWP_MOVE);

  // The list's full rows: the top index it stops at when told to show its last item.
  WinSendMsg(g_list, LM_SETTOPINDEX, MPFROMSHORT(49), nullptr);
  const int rows = 50 - TopIndex(g_list);
  WinSendMsg(g_list, LM_SETTOPINDEX, MPFROMSHORT(0), nullptr);

  WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
  WinSetFocus(HWND_DESKTOP, g_mle);
  LogControl("mle", g_mle);
  LogControl("entry", g_entry);
  LogControl("combo", g_combo);
  LogControl("list", g_list);
  Log("FRAME geometry=%s", Geometry(frame).c_str());
  Log("LIST rows=%d itemheight=%d", rows, static_cast<int>(kItemHeight));
  g_ready = true;
  Log("READY pid=%d", static_cast<int>(getpid()));

  // Each line asks for the state; the answer comes from the window's own thread.
  std::thread([] {
    std::string line;
    long n = 0;
    while (std::getline(std::cin, line))
      if (line == "state") WinPostMsg(g_client, WM_LOGSTATE, MPFROMLONG(++n), nullptr);
  }).detach();

  QMSG qmsg;
  while (WinGetMsg(hab, &qmsg, 0, 0, 0)) WinDispatchMsg(hab, &qmsg);
  Log("QUIT");
  WinDestroyWindow(frame);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
  return 0;
}
