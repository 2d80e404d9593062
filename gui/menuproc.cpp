// The runtime's procedure in front of a window's menu bar: the menu answers the
// property messages for all its items, submenus included, which are addressed
// by their ids.
#include "gui/messages.h"
#include "gui/properties.h"
#include "os2/os2.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::atomic<PFNWP> standardMenuProc{nullptr};

PFNWP Standard(HWND hwnd) {
  PFNWP proc = standardMenuProc.load();
  if (!proc) {
    CLASSINFO info;
    if (WinQueryClassInfo(WinQueryAnchorBlock(hwnd), WC_MENU, &info)) standardMenuProc.store(proc = info.pfnWindowProc);
  }
  return proc;
}

constexpr USHORT kDeep = TRUE;  // "including submenus"

bool QueryItem(HWND menu, USHORT id, bool deep, MENUITEM* item) {
  return LONGFROMMR(WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(id, deep ? kDeep : 0), MPFROMP(item))) != 0;
}

// The menu (the bar or one of its submenus) that holds the item itself.
HWND Holder(HWND menu, USHORT id, int depth = 0) {
  MENUITEM item;
  if (QueryItem(menu, id, false, &item)) return menu;
  if (depth > 16) return 0;
  const SHORT count = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, nullptr, nullptr)));
  for (SHORT i = 0; i < count; ++i) {
    const USHORT other = SHORT1FROMMR(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(static_cast<USHORT>(i)), nullptr));
    if (QueryItem(menu, other, false, &item) && item.hwndSubMenu)
      if (HWND h = Holder(item.hwndSubMenu, id, depth + 1)) return h;
  }
  return 0;
}

char* ItemText(HWND menu, USHORT id) {
  const LONG length = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMTEXTLENGTH, MPFROMSHORT(id), nullptr)));
  const size_t size = static_cast<size_t>(length > 0 ? length : 0) + 1;
  auto* text = static_cast<char*>(std::malloc(size));
  if (!text) return nullptr;
  text[0] = 0;
  WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, static_cast<USHORT>(size)), MPFROMP(text));
  return text;
}

// A new id for an item. The menu finds the item to change by the id in the
// record it is given, so the item is taken out and put back at its place with
// the new id, keeping its text, style, attributes and submenu.
void SetItemId(HWND menu, USHORT id, USHORT newId) {
  MENUITEM item;
  if (id == newId || !QueryItem(menu, id, true, &item)) return;
  HWND holder = Holder(menu, id);
  if (!holder) return;
  char* text = ItemText(holder, id);
  const std::string kept = text ? text : "";
  std::free(text);
  WinSendMsg(holder, MM_REMOVEITEM, MPFROM2SHORT(id, 0), nullptr);
  item.id = newId;
  WinSendMsg(holder, MM_INSERTITEM, MPFROMP(&item), MPFROMP(kept.c_str()));
}

MRESULT GetItemProperty(HWND menu, USHORT id, USHORT property) {
  MENUITEM item;
  switch (property) {
    case GUIP_ID: return MRFROMSHORT(QueryItem(menu, id, true, &item) ? item.id : 0);
    case GUIP_TEXT: return MRFROMP(ItemText(menu, id));
    case GUIP_ENABLED:
      return MRFROMSHORT((SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, kDeep), MPFROMSHORT(MIA_DISABLED))) &
                          MIA_DISABLED)
                             ? 0
                             : 1);
    case GUIP_MENUCHECKED:
      return MRFROMSHORT((SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, kDeep), MPFROMSHORT(MIA_CHECKED))) &
                          MIA_CHECKED)
                             ? 1
                             : 0);
    default: return nullptr;
  }
}

void SetItemProperty(HWND menu, USHORT id, USHORT property, MPARAM mp2) {
  const USHORT value = SHORT1FROMMP(mp2);
  switch (property) {
    case GUIP_ID: SetItemId(menu, id, value); break;
    case GUIP_TEXT: WinSendMsg(menu, MM_SETITEMTEXT, MPFROMSHORT(id), mp2 ? mp2 : MPFROMP("")); break;
    case GUIP_ENABLED:
      WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(id, kDeep), MPFROM2SHORT(MIA_DISABLED, value ? 0 : MIA_DISABLED));
      break;
    case GUIP_MENUCHECKED:
      WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(id, kDeep), MPFROM2SHORT(MIA_CHECKED, value ? MIA_CHECKED : 0));
      break;
    default: break;
  }
}

}  // namespace

MRESULT GuiMenuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE: {
      // Sent by the window loader once the menu is subclassed: the menu itself
      // exists already, only its standard procedure is learnt here.
      standardMenuProc.store(nullptr);
      Standard(hwnd);
      return nullptr;
    }
    case WM_GUIDATAINDEX: return MRFROMLONG(static_cast<ULONG>(-1));
    case WM_GUIGETWINDOW: {
      auto* w = static_cast<GuiWindow*>(mp2);
      if (!w) return nullptr;
      const USHORT id = WinQueryWindowUShort(hwnd, QWS_ID);
      std::memset(w->kind, 0, sizeof w->kind);
      std::strcpy(w->kind, id == FID_MENU ? "Menu Bar" : "Sub Menu");
      w->id = id;
      w->window = hwnd;
      w->client = hwnd;
      w->parent = WinQueryWindow(hwnd, QW_PARENT);
      w->procedure = GuiMenuProc;
      return nullptr;
    }
    case WM_GUIGETPROPERTY: return GetItemProperty(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
    case WM_GUISETPROPERTY: SetItemProperty(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), mp2); return nullptr;
    default: {
      PFNWP standard = Standard(hwnd);
      return standard ? standard(hwnd, msg, mp1, mp2) : WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
  }
}
