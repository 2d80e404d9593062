// User buttons: the button keeps the state and does the input; its owner draws
// it, told with BN_PAINT what it looks like now and what it looked like before.
#include "os2/ctl/button.h"
#include "os2/ctl/ctldraw.h"

namespace os2::ctl {

ULONG UserButtonCode(ULONG) { return DLGC_BUTTON; }

void UserButtonClicked(HWND hwnd, ButtonState&, ULONG, bool) { NotifyOwner(hwnd, BN_CLICKED); }

void PaintUserButton(HWND hwnd, HPS hps, const ButtonState& st, ULONG style) {
  PreparePS(hwnd, hps);
  // An owner that draws nothing leaves the dialog's background, not garbage.
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  WinFillRect(hps, &r, PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_DIALOGBACKGROUND));
  USERBUTTON ub{hwnd, hps, 0, st.lastPaintState};
  if (st.pressed) ub.fsState |= BDS_HILITED;
  if (!WinIsWindowEnabled(hwnd)) ub.fsState |= BDS_DISABLED;
  if (style & BS_DEFAULT) ub.fsState |= BDS_DEFAULT;
  st.lastPaintState = ub.fsState;
  NotifyOwner(hwnd, BN_PAINT, &ub);
}

}  // namespace os2::ctl
