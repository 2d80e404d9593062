// WinLoadMenu and WinLoadAccelTable: menus and accelerator tables from a
// module's resources.
#include "os2/ctl/menu.h"
#include "os2/res/module.h"
#include "os2/res/pmres.h"
#include "os2/win/state.h"

#include <vector>

namespace os2::ctl {
namespace {

// The returned pointer leads into *block, so the caller's vector must live until WinCreateWindow
// has returned.
PVOID PresParamsOrNull(const std::vector<os2::res::PresParam>& params, std::vector<uint8_t>* block) {
  if (params.empty()) return nullptr;
  *block = os2::res::PresParamsBlock(params);
  return block->data();
}

// Puts the items of one level into menu, making a hidden pop-up menu for each
// submenu (owned by the menu that holds it, as the system menu's is).
bool Fill(HWND menu, const std::vector<os2::res::MenuItem>& items) {
  for (const os2::res::MenuItem& item : items) {
    HWND sub = NULLHANDLE;
    if (item.style & MIS_SUBMENU) {
      std::vector<uint8_t> pp;
      sub = WinCreateWindow(HWND_DESKTOP, WC_MENU, "", WS_POPUP, 0, 0, 0, 0, menu, HWND_TOP, item.id, nullptr,
                            PresParamsOrNull(item.presParams, &pp));
      if (!sub) return false;
      // A submenu is filled completely before it is inserted into its parent, so the recursion
      // works from the deepest level outwards.
      if (!Fill(sub, item.submenu)) {
        // The submenu is not yet an item of menu, so it has to be destroyed here.
        WinDestroyWindow(sub);
        return false;
      }
    }
    // MIT_END appends each item, which keeps the order of the resource.
    MENUITEM mi{MIT_END, item.style, item.attribute, item.id, sub, 0};
    // The message is sent, not posted, so the local mi is still valid while the menu reads it. The
    // answer is a signed index or one of the two error values.
    const SHORT at = SHORT1FROMMR(WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&mi), MPFROMP(item.text.c_str())));
    if (at == MIT_ERROR || at == MIT_MEMERROR) {
      if (sub) WinDestroyWindow(sub);
      return false;
    }
  }
  return true;
}

// With one of these handles there is no frame to attach to, and WinLoadMenu makes a menu under
// HWND_OBJECT with the resource's id instead of a bar.
bool IsSystemParent(HWND hwnd) { return !hwnd || hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT; }

}  // namespace
}  // namespace os2::ctl

using namespace os2::ctl;

// Returns the new menu, or NULLHANDLE.
HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu) {
  if (!IsSystemParent(hwndFrame) && !WinIsWindow(0, hwndFrame)) {
    os2::win::SetError(PMERR_INVALID_HWND);
    return NULLHANDLE;
  }
  os2::res::MenuTemplate t;
  // Loaded before the old bar is destroyed, so a resource that cannot be found leaves the frame
  // with the menu it has.
  if (!os2::res::LoadMenuTemplate(hmod, idMenu, &t)) {
    os2::win::SetError(PMERR_RESOURCE_NOT_FOUND);
    return NULLHANDLE;
  }
  const bool bar = !IsSystemParent(hwndFrame);
  if (bar) {  // a frame keeps one menu bar: the one loaded last
    while (HWND old = WinWindowFromID(hwndFrame, FID_MENU)) WinDestroyWindow(old);
  }
  std::vector<uint8_t> pp;
  HWND menu = bar ? WinCreateWindow(hwndFrame, WC_MENU, "", WS_VISIBLE | MS_ACTIONBAR, 0, 0, 0, 0, hwndFrame, HWND_TOP,
                                    FID_MENU, nullptr, PresParamsOrNull(t.presParams, &pp))
                  : WinCreateWindow(HWND_OBJECT, WC_MENU, "", 0, 0, 0, 0, 0, NULLHANDLE, HWND_TOP, idMenu, nullptr,
                                    PresParamsOrNull(t.presParams, &pp));
  if (!menu) return NULLHANDLE;
  // A half-filled menu is never returned: when one item at any depth fails, the whole menu is
  // destroyed.
  if (!Fill(menu, t.items)) {
    WinDestroyWindow(menu);
    os2::win::SetError(PMERR_RESOURCE_NOT_FOUND);
    return NULLHANDLE;
  }
  return menu;
}

HACCEL WinLoadAccelTable(HAB hab, HMODULE hmod, ULONG idAccelTable) {
  os2::res::AccelTable t;
  if (!os2::res::LoadAccelTable(hmod, idAccelTable, &t)) {
    os2::win::SetError(PMERR_RESOURCE_NOT_FOUND);
    return NULLHANDLE;
  }
  // WinCreateAccelTable takes a single contiguous table, so the loaded entries are first flattened
  // into one block.
  std::vector<uint8_t> block = os2::res::AccelTableBlock(t);
  return WinCreateAccelTable(hab, reinterpret_cast<PACCELTABLE>(block.data()));
}
