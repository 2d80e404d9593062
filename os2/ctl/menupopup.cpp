// WinPopupMenu: a menu shown where the program asks (a context menu) and
// chosen from at once.
#include "os2/ctl/menu.h"

using namespace os2::ctl;

BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem, ULONG fs) {
  Menu* m = MenuOf(hwndMenu);
  if (!m || m->tracking || IsBar(*m) || !WinIsWindow(0, hwndParent) || (hwndOwner && !WinIsWindow(0, hwndOwner))) {
    return FALSE;
  }
  m->parentMenu = 0;
  WinSetOwner(hwndMenu, hwndOwner);
  LayOut(*m);
  int select = -1;
  for (size_t i = 0; i < m->items.size(); ++i)
    if (m->items[i].id == static_cast<USHORT>(idItem)) select = static_cast<int>(i);
  POINTL at{x, y};
  WinMapWindowPoints(hwndParent, HWND_DESKTOP, &at, 1);
  if ((fs & PU_POSITIONONITEM) && select >= 0) {
    // The item comes to lie under the given point.
    const RECTL& r = m->items[static_cast<size_t>(select)].rect;
    at.x -= (r.xLeft + r.xRight) / 2;
    at.y -= (r.yBottom + r.yTop) / 2;
  }
  // Kept on the screen whatever the constraint flags say: a menu off the screen
  // cannot be used.
  RECTL none{at.x, at.y, at.x, at.y};
  ShowPullDown(hwndMenu, at.x, at.y + m->cy, none, true);
  StartOptions o;
  o.popup = true;
  o.byMouse = (fs & (PU_MOUSEBUTTON1DOWN | PU_MOUSEBUTTON2DOWN | PU_MOUSEBUTTON3DOWN)) != 0;
  o.select = (fs & (PU_SELECTITEM | PU_POSITIONONITEM)) ? select : -1;
  RunMenuMode(hwndMenu, o);
  return TRUE;
}
