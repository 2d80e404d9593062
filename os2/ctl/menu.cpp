// The menu window class (WC_MENU): creation, destruction, painting and input
// outside menu mode; the item messages are in menuitems.cpp, menu mode in
// menutrack.cpp.
#include "os2/ctl/menu.h"

#include "os2/win/sysclasses.h"

namespace os2::ctl {
namespace {

MRESULT Create(HWND hwnd, const CREATESTRUCT* cs) {
  // A procedure put in front of the menu may send WM_CREATE again to learn about
  // it; the menu keeps its items.
  if (MenuOf(hwnd)) return nullptr;
  auto* m = new Menu;
  m->hwnd = hwnd;
  m->style = cs ? cs->flStyle : 0;
  WinSetWindowPtr(hwnd, kMenuWord, m);
  // A system menu made without a template is the standard one.
  if (cs && !cs->pCtlData && (cs->flStyle & MS_TITLEBUTTON) && cs->id == FID_SYSMENU) BuildSystemMenu(*m);
  return nullptr;
}

void Destroy(HWND hwnd) {
  Menu* m = MenuOf(hwnd);
  if (!m) return;
  if (m->tracking) EndMenuMode(hwnd);
  WinSetWindowPtr(hwnd, kMenuWord, nullptr);
  // Pull-downs are windows of their own: they go with the menu that holds them.
  std::vector<HWND> subs;
  for (const MenuItemData& it : m->items)
    if (it.sub) subs.push_back(it.sub);
  delete m;
  for (HWND sub : subs)
    if (Menu* s = MenuOf(sub); s && s->parentMenu == hwnd) WinDestroyWindow(sub);
}

MRESULT MenuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return Create(hwnd, static_cast<const CREATESTRUCT*>(mp2));
  Menu* m = MenuOf(hwnd);
  if (!m) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_DESTROY:
      Destroy(hwnd);
      return nullptr;
    case WM_PAINT:
      Paint(*m);
      return nullptr;
    case WM_SIZE:
    case WM_PRESPARAMCHANGED:
      ItemsChanged(*m);
      return nullptr;
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
      MenuButton(*m, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), msg == WM_BUTTON1DBLCLK);
      return MRFROMLONG(TRUE);
    case WM_CHAR:
      return MRFROMLONG(MenuKey(*m, mp1, mp2));
    case WM_TRANSLATEACCEL:
      return nullptr;  // keys for a menu are the menu's own
    default: {
      MRESULT r = nullptr;
      if (ItemMessage(*m, msg, mp1, mp2, &r)) return r;
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
  }
}

}  // namespace

Menu* MenuOf(HWND hwnd) {
  char cls[8];
  if (WinQueryClassName(hwnd, sizeof cls, cls) <= 0 || std::string(cls) != "#4") return nullptr;
  return static_cast<Menu*>(WinQueryWindowPtr(hwnd, kMenuWord));
}

bool IsBar(const Menu& m) { return (m.style & (MS_ACTIONBAR | MS_TITLEBUTTON)) != 0; }

bool Selectable(const MenuItemData& it) { return !(it.style & (MIS_SEPARATOR | MIS_BREAKSEPARATOR | MIS_STATIC)); }

SYSTEM_CLASS_INSTALLER(Menu) { WinRegisterClass(hab, WC_MENU, MenuProc, CS_SAVEBITS, kMenuWindowBytes); }

}  // namespace os2::ctl
