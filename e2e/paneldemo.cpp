// The notes program's own windows, from its resources, for the end-to-end
// tests of menus and keys: a note window (template 3015) carrying the note's
// Alt+function-key table, and the main panel (template 3000) with its menu bar
// and its accelerator table, loaded the way the GUI runtime loads them. The
// runtime's control classes do not exist here, so plain stand-ins that paint
// their text are registered under their names.
//
// It logs what the test script needs: where the menu bar items and the items
// of an open pull-down are on the X screen, the highlight moving, and every
// command with its source.
//
//   paneldemo LOG
#include "os2/gpi/pmwin_draw.h"
#include "os2/os2.h"
#include "resources/vellux_ids.h"

#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <unistd.h>

namespace {

FILE* g_log = nullptr;
HWND g_panel = 0;
constexpr ULONG WM_PULLDOWNSHOWN = WM_USER + 1;

void Log(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(g_log, fmt, ap);
  va_end(ap);
  std::fputc('\n', g_log);
  std::fflush(g_log);
}

LONG ScreenTop() { return WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - 1; }

// X screen coordinates of the middle of a rectangle of a window.
POINTL Middle(HWND hwnd, const RECTL& r) {
  POINTL p{(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
  return {p.x, ScreenTop() - p.y};
}

// Every item of a menu with the X screen point of its middle.
void LogItems(const char* what, HWND menu) {
  const SHORT n = SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, nullptr, nullptr));
  for (SHORT i = 0; i < n; ++i) {
    const USHORT id = SHORT1FROMMR(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(i), nullptr));
    RECTL r{};
    if (!WinSendMsg(menu, MM_QUERYITEMRECT, MPFROM2SHORT(id, FALSE), MPFROMP(&r))) continue;
    const POINTL p = Middle(menu, r);
    Log("%s id=%u x=%d y=%d", what, id, static_cast<int>(p.x), static_cast<int>(p.y));
  }
}

// The runtime's controls, stood in for by windows that paint their text.
MRESULT StandInProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_PAINT) {
    RECTL r;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    WinQueryWindowRect(hwnd, &r);
    WinFillRect(hps, &r, SYSCLR_WINDOW);
    char text[128] = "";
    WinQueryWindowText(hwnd, sizeof text, text);
    WinDrawText(hps, -1, text, &r, SYSCLR_WINDOWTEXT, SYSCLR_WINDOW, DT_LEFT | DT_VCENTER);
    WinEndPaint(hps);
    return nullptr;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// What the main panel's client hears of its menu and keys.
MRESULT PanelClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_COMMAND:
      Log("PANEL-COMMAND id=%u src=%u mouse=%u", SHORT1FROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
      return nullptr;
    case WM_INITMENU: {
      // The pull-down is placed and shown once this returns; the posted
      // message comes back through the menu's loop when it is on the screen.
      HWND menu = HWNDFROMMP(mp2);
      if (!(WinQueryWindowULong(menu, QWL_STYLE) & MS_ACTIONBAR))
        WinPostMsg(hwnd, WM_PULLDOWNSHOWN, MPFROMHWND(menu), mp1);
      return nullptr;
    }
    case WM_PULLDOWNSHOWN: {
      HWND menu = HWNDFROMMP(mp1);
      if (!WinIsWindowVisible(menu)) return nullptr;
      SWP swp;
      WinQueryWindowPos(menu, &swp);
      LogItems("PULLDOWN-ITEM", menu);
      // As xwininfo writes an X window's geometry: WxH+X+Y from the top left.
      Log("PULLDOWN id=%u geometry=%dx%d+%d+%d", SHORT1FROMMP(mp2), static_cast<int>(swp.cx),
          static_cast<int>(swp.cy), static_cast<int>(swp.x), static_cast<int>(ScreenTop() + 1 - swp.y - swp.cy));
      return nullptr;
    }
    case WM_MENUSELECT:
      if (!SHORT2FROMMP(mp1)) Log("MENUSELECT id=%u", SHORT1FROMMP(mp1));
      break;
    case WM_ACTIVATE:
      if (SHORT1FROMMP(mp1)) Log("PANEL-ACTIVE");
      return nullptr;
    case WM_PAINT: {
      RECTL r;
      HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
      WinFillRect(hps, &r, SYSCLR_DIALOGBACKGROUND);
      WinEndPaint(hps);
      return nullptr;
    }
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The note is a dialog: its procedure gets the commands itself.
MRESULT NoteProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_COMMAND:
      Log("NOTE-COMMAND id=%u src=%u", SHORT1FROMMP(mp1), SHORT1FROMMP(mp2));
      return nullptr;  // not the dialog's end
    case WM_ACTIVATE:
      if (SHORT1FROMMP(mp1)) Log("NOTE-ACTIVE");
      break;
    default:
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// The note's Alt+F2 to Alt+F12, built in memory as the notes program builds
// it when a note opens.
HACCEL NoteAccelTable(HAB hab) {
  static const struct {
    USHORT key, cmd;
  } keys[] = {{VK_F2, 100},  {VK_F3, 101},  {VK_F4, 102},  {VK_F5, 103},  {VK_F6, 107}, {VK_F7, 106},
              {VK_F8, 104},  {VK_F9, 105},  {VK_F10, 110}, {VK_F11, 108}, {VK_F12, 109}};
  constexpr size_t n = sizeof keys / sizeof keys[0];
  alignas(ACCELTABLE) unsigned char buf[sizeof(ACCELTABLE) + n * sizeof(ACCEL)] = {};
  auto* t = reinterpret_cast<PACCELTABLE>(buf);
  t->cAccel = n;
  t->codepage = 0;
  for (size_t i = 0; i < n; ++i) t->aaccel[i] = {static_cast<USHORT>(AF_VIRTUALKEY | AF_ALT), keys[i].key, keys[i].cmd};
  return WinCreateAccelTable(hab, t);
}

// The main panel as the runtime loads a frame template: no dialog procedure,
// the client owns its controls, then the menu and keys with the template's id,
// and the focus kept for the first tab item.
HWND LoadPanel(HAB hab) {
  HWND frame = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, IDD_MAIN_PANEL, nullptr);
  if (!frame) return 0;
  HWND client = WinWindowFromID(frame, FID_CLIENT);
  HENUM e = WinBeginEnumWindows(client);
  while (HWND child = WinGetNextWindow(e)) WinSetOwner(child, client);
  WinEndEnumWindows(e);
  WinLoadMenu(frame, NULLHANDLE, IDD_MAIN_PANEL);
  if (HACCEL a = WinLoadAccelTable(hab, NULLHANDLE, IDD_MAIN_PANEL)) WinSetAccelTable(hab, a, frame);
  WinSendMsg(frame, WM_UPDATEFRAME, nullptr, nullptr);
  HWND first = WinEnumDlgItem(client, NULLHANDLE, EDI_FIRSTTABITEM);
  WinSetWindowULong(frame, QWL_HWNDFOCUSSAVE, first ? first : client);
  return frame;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: paneldemo LOG\n");
    return 2;
  }
  g_log = std::fopen(argv[1], "a");
  if (!g_log) {
    std::perror(argv[1]);
    return 2;
  }
  HAB hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  for (const char* cls : {"GUISTATIC", "GUIBUTTON", "GUILISTBOX", "GUIMLE", "GUIPICBUTTON", "GUIENTRYFIELD",
                          "GUICOMBOBOX"})
    WinRegisterClass(hab, cls, StandInProc, CS_SIZEREDRAW, 0);
  WinRegisterClass(hab, "Frame1", PanelClientProc, CS_SIZEREDRAW, 0);

  g_panel = LoadPanel(hab);
  if (!g_panel) {
    Log("PANEL-LOAD-FAILED error=0x%lx", static_cast<unsigned long>(WinGetLastError(hab)));
    return 1;
  }
  HWND note = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, NoteProc, NULLHANDLE, IDD_NOTE_1, nullptr);
  if (!note) {
    Log("NOTE-LOAD-FAILED error=0x%lx", static_cast<unsigned long>(WinGetLastError(hab)));
    return 1;
  }
  WinSetWindowText(note, "paneldemo note");
  WinShowWindow(WinWindowFromID(note, IDC_NOTE_TEXT_VSCROLL), FALSE);
  WinSetAccelTable(hab, NULLHANDLE, note);
  WinSetAccelTable(hab, NoteAccelTable(hab), note);

  // Both on the screen; the test activates the one it types into.
  WinSetWindowPos(g_panel, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER);
  WinSetWindowPos(note, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(note, IDC_NOTE_TEXT));
  LogItems("BAR-ITEM", WinWindowFromID(g_panel, FID_MENU));
  Log("READY pid=%d", static_cast<int>(getpid()));

  QMSG qmsg;
  while (WinGetMsg(hab, &qmsg, 0, 0, 0)) WinDispatchMsg(hab, &qmsg);
  Log("QUIT");
  WinDestroyWindow(note);
  WinDestroyWindow(g_panel);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
  return 0;
}
