// Creating a dialog from its template: the dialog window first (hidden), with
// the dialog procedure in front of its class procedure, then the items in
// template order, each one below the ones before it so that the z-order is the
// order of the template (and of tabbing), then WM_INITDLG.
#include "os2/dlg/dlgtemplate.h"

#include "os2/dlg/pmdlg.h"
#include "os2/dlg/units.h"
#include "os2/ctl/pmframe.h"

namespace os2::dlg {
namespace {

PVOID DataOrNull(const std::vector<BYTE>& v) { return v.empty() ? nullptr : const_cast<BYTE*>(v.data()); }

bool IsFrameClass(const std::string& name) { return name == "#1"; }

// Where the dialog's template position is measured from, in the parent's
// coordinates: the screen with FS_SCREENALIGN, the pointer with FS_MOUSEALIGN,
// otherwise the owner's lower-left corner (the parent's without an owner).
POINTL Origin(HWND parent, HWND owner, const DialogItem& root) {
  POINTL at{0, 0};
  const ULONG style = IsFrameClass(root.className) ? root.style : 0;
  if (style & FS_SCREENALIGN) {
    WinMapWindowPoints(HWND_DESKTOP, parent, &at, 1);
  } else if (style & FS_MOUSEALIGN) {
    WinQueryPointerPos(HWND_DESKTOP, &at);
    WinMapWindowPoints(HWND_DESKTOP, parent, &at, 1);
  } else if (owner && owner != HWND_DESKTOP && WinIsWindow(0, owner)) {
    WinMapWindowPoints(owner, parent, &at, 1);
  }
  return at;
}

HWND CreateItem(HWND parent, HWND owner, const DialogItem& item, LONG dx, LONG dy, ULONG style, HWND behind) {
  return WinCreateWindow(parent, item.className.c_str(), item.text.c_str(), style, dx + DlgToPixelsX(item.x),
                         dy + DlgToPixelsY(item.y), DlgToPixelsX(item.cx), DlgToPixelsY(item.cy), owner, behind, item.id,
                         DataOrNull(item.ctlData), DataOrNull(item.presParams));
}

// The programs' templates give a window's size as the room for its controls,
// measured up from the frame's lower-left corner: the title bar and the menu bar
// come on top of it, so that they never cover the controls of the top row.
void GrowByTitleAndMenu(HWND frame) {
  SWP swp;
  if (!WinQueryWindowPos(frame, &swp)) return;
  RECTL r{0, 0, swp.cx, swp.cy};
  if (!WinCalcFrameRect(frame, &r, TRUE)) return;
  const LONG above = swp.cy - r.yTop, below = r.yBottom;  // title and menu bar with the top border; the bottom border
  if (above > below) WinSetWindowPos(frame, NULLHANDLE, 0, 0, swp.cx, swp.cy + above - below, SWP_SIZE);
}

// Every item of the template belongs to the dialog window, however deep it sits.
bool CreateChildren(HWND parent, HWND dialog, const std::vector<DialogItem>& items) {
  for (const DialogItem& item : items) {
    HWND w = CreateItem(parent, dialog, item, 0, 0, item.style, HWND_BOTTOM);
    if (!w || !CreateChildren(w, dialog, item.children)) return false;
  }
  return true;
}

}  // namespace

HWND CreateDialog(HWND hwndParent, HWND hwndOwner, PFNWP dlgProc, const DialogItem& root, PVOID createParams) {
  if (!hwndParent) hwndParent = HWND_DESKTOP;
  const POINTL origin = Origin(hwndParent, hwndOwner, root);
  HWND dlg = CreateItem(hwndParent, hwndOwner, root, origin.x, origin.y, root.style & ~WS_VISIBLE, HWND_TOP);
  if (!dlg) return NULLHANDLE;
  if (IsFrameClass(root.className)) GrowByTitleAndMenu(dlg);
  if (dlgProc) WinSubclassWindow(dlg, dlgProc);
  if (!CreateChildren(dlg, dlg, root.children)) {
    WinDestroyWindow(dlg);
    return NULLHANDLE;
  }
  HWND first = WinEnumDlgItem(dlg, NULLHANDLE, EDI_FIRSTTABITEM);
  // TRUE: the dialog procedure placed the focus itself.
  const bool focusChosen = WinSendMsg(dlg, WM_INITDLG, MPFROMHWND(first), createParams) != nullptr;
  if (!WinIsWindow(0, dlg)) return NULLHANDLE;  // the procedure gave up on it
  if (!focusChosen && first) WinSetWindowULong(dlg, QWL_HWNDFOCUSSAVE, first);
  if (root.style & WS_VISIBLE) {
    WinSetWindowPos(dlg, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
  }
  return dlg;
}

}  // namespace os2::dlg
