// The cell is the system font's fixed one, not whatever face is installed, so
// a template comes out the same size on every machine.
#include "os2/dlg/units.h"

#include "os2/dlg/pmdlg.h"
#include "os2/gpi/gpi.h"
#include "os2/win/state.h"

namespace os2::dlg {

LONG DlgToPixelsX(LONG x) { return x * gpi::kSystemFontAveCharWidth / 4; }
LONG DlgToPixelsY(LONG y) { return y * gpi::kSystemFontCharHeight / 8; }
LONG PixelsToDlgX(LONG x) { return x * 4 / gpi::kSystemFontAveCharWidth; }
LONG PixelsToDlgY(LONG y) { return y * 8 / gpi::kSystemFontCharHeight; }

}  // namespace os2::dlg

BOOL WinMapDlgPoints(HWND hwndDlg, PPOINTL prgwptl, ULONG cwpt, BOOL fCalcWindowCoords) {
  if (!WinIsWindow(0, hwndDlg)) {
    os2::win::SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  if (cwpt && !prgwptl) {
    os2::win::SetError(PMERR_INVALID_PARAMETER);
    return FALSE;
  }
  for (ULONG i = 0; i < cwpt; ++i) {
    POINTL& p = prgwptl[i];
    if (fCalcWindowCoords) {
      p.x = os2::dlg::DlgToPixelsX(p.x);
      p.y = os2::dlg::DlgToPixelsY(p.y);
    } else {
      p.x = os2::dlg::PixelsToDlgX(p.x);
      p.y = os2::dlg::PixelsToDlgY(p.y);
    }
  }
  return TRUE;
}
