// A dialog template as the dialog manager creates windows from it: one item per
// window, each with its children. Positions and sizes are dialog units, the
// class a name or "#n" for the system's classes.
#pragma once

#include "os2/win/pmwin.h"

#include <string>
#include <vector>

namespace os2::dlg {

struct DialogItem {
  std::string className;
  std::string text;
  ULONG style = 0;
  USHORT id = 0;
  SHORT x = 0, y = 0, cx = 0, cy = 0;
  std::vector<BYTE> presParams;  // a PRESPARAMS block, or empty
  std::vector<BYTE> ctlData;     // or empty
  std::vector<DialogItem> children;
};

// Creates the dialog window (hidden), its items in template order below it
// and their children, every item owned by the dialog window; installs the
// dialog procedure (when given) and sends WM_INITDLG with createParams. A
// template with WS_VISIBLE is then shown and activated. On failure nothing of
// the dialog is left and the error of the failing creation is the thread's.
HWND CreateDialog(HWND hwndParent, HWND hwndOwner, PFNWP dlgProc, const DialogItem& root, PVOID createParams);

// WinProcessDlg with the code its loop calls the message filter with.
ULONG ProcessDialog(HWND hwndDlg, ULONG msgf);

}  // namespace os2::dlg
