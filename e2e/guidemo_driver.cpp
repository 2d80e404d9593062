// guidemo's driver: the test script's commands, one per line on standard input,
// carried out on the window's own thread.
//
//   where ID         logs "WHERE ID x y": the centre of the control or box button
//                    with that id in the active window (or the main frame), in X
//                    screen coordinates (origin at the top left)
//   active           logs "ACTIVE TITLE", the title of the active window
//   state            logs "STATE ticks=N entry=TEXT check=N red=N green=N list=N"
// On the headless screen, where no outside tool can give input, also:
//   click ID         a mouse click on the centre of that control
//   key NAME         Return, Escape, Tab, space, Down or Up
//   char C [ctrl|alt]  a character key
//   snapshot FILE    saves the screen as PNG and logs "SNAPSHOT FILE"
#include "e2e/guidemo.h"

#include "e2e/guidemo_ids.h"
#include "gui/errors.h"
#include "gui/properties.h"
#include "os2/display/headless.h"
#include "os2/gpi/gpi.h"
#include "os2/os2.h"
#include "os2/win/platform.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

namespace {

os2::HeadlessScreen* Headless() {
  os2::Platform* p = os2::Platform::IfActive();
  return p ? p->headless() : nullptr;
}

// The window with that id: in the active window (a dialog or a box), its client,
// or the main frame's client.
HWND Find(USHORT id) {
  const HWND active = WinQueryActiveWindow(HWND_DESKTOP);
  for (HWND w : {active, WinWindowFromID(active, FID_CLIENT), GuiDemoMain()->client}) {
    if (!w) continue;
    if (HWND found = WinWindowFromID(w, id)) return found;
  }
  return 0;
}

// The centre of a window in PM screen coordinates (origin at the bottom left).
POINTL Centre(HWND hwnd) {
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  POINTL p{(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
  return p;
}

SHORT Property(ULONG id, const char* kind, USHORT property) {
  GuiWindow w;
  GuiBindControl(GuiDemoMain(), &w, id, kind);
  return GuiGetProperty(&w, property);
}

std::string EntryText() {
  GuiWindow w;
  GuiBindControl(GuiDemoMain(), &w, IDC_ENTRY, "Entry Field");
  GuiString s;
  GuiGetTextProperty(&s, &w, GUIP_TEXT);
  std::string out = GuiStringText(&s) ? GuiStringText(&s) : "";
  GuiStringDestroy(&s);
  return out;
}

USHORT KeyNamed(const std::string& name) {
  if (name == "Return") return VK_NEWLINE;
  if (name == "Escape") return VK_ESC;
  if (name == "Tab") return VK_TAB;
  if (name == "space") return VK_SPACE;
  if (name == "Down") return VK_DOWN;
  if (name == "Up") return VK_UP;
  return 0;
}

void Run(const std::string& line) {
  std::istringstream in(line);
  std::string cmd, arg, mod;
  in >> cmd >> arg >> mod;
  os2::HeadlessScreen* screen = Headless();
  if (cmd == "where" || cmd == "click") {
    const HWND hwnd = Find(static_cast<USHORT>(std::atoi(arg.c_str())));
    if (!hwnd) {
      GuiDemoLog("NO-WINDOW %s", arg.c_str());
      return;
    }
    const POINTL p = Centre(hwnd);
    if (cmd == "where") {
      const LONG top = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - 1;
      GuiDemoLog("WHERE %s %ld %ld", arg.c_str(), static_cast<long>(p.x), static_cast<long>(top - p.y));
    } else if (screen) {
      screen->Click(p.x, p.y);
    }
  } else if (cmd == "active") {
    char title[128] = "";
    WinQueryWindowText(WinQueryActiveWindow(HWND_DESKTOP), sizeof title, title);
    GuiDemoLog("ACTIVE %s", title);
  } else if (cmd == "state") {
    GuiDemoLog("STATE ticks=%d entry=%s check=%d red=%d green=%d list=%d", GuiDemoTicks(), EntryText().c_str(),
               Property(IDC_CHECK, "Checkbox", GUIP_CHECKED), Property(IDC_RED, "Radio Button", GUIP_CHECKED),
               Property(IDC_GREEN, "Radio Button", GUIP_CHECKED), Property(IDC_LIST, "Listbox", GUIP_SELECTION));
  } else if (!screen) {
    GuiDemoLog("NOT-HEADLESS %s", cmd.c_str());
  } else if (cmd == "key") {
    if (USHORT vk = KeyNamed(arg)) screen->Key(vk);
  } else if (cmd == "char" && !arg.empty()) {
    const USHORT modifiers = mod == "ctrl" ? os2::kCtrl : mod == "alt" ? os2::kAlt : 0;
    screen->Char(arg[0], modifiers);
  } else if (cmd == "snapshot") {
    const bool ok = os2::gpi::WritePng(screen->Snapshot(), arg);
    GuiDemoLog(ok ? "SNAPSHOT %s" : "SNAPSHOT-FAILED %s", arg.c_str());
  }
}

}  // namespace

void GuiDemoStartDriver() {
  // On the headless screen the boxes are real windows the script answers.
  if (Headless()) GuiSetMessageBoxPresenter(GuiSystemMessageBox);
  const HWND client = GuiDemoMain()->client;
  std::thread([client] {
    std::string line;
    while (std::getline(std::cin, line)) {
      char* copy = strdup(line.c_str());
      if (copy && !WinPostMsg(client, WM_GUIDEMO_DRIVE, MPFROMP(copy), nullptr)) std::free(copy);
    }
  }).detach();
}

void GuiDemoDrive(char* line) {
  Run(line);
  std::free(line);
}
