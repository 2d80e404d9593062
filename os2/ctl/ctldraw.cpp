/*
 * Looks up a window's colour and font presentation parameters for painting, and draws the dotted
 * focus box.
 */
#include "os2/ctl/ctldraw.h"

#include "os2/gpi/gpi.h"

namespace os2::ctl {

LONG PresColor(HWND hwnd, ULONG id, ULONG indexId, LONG fallback, bool inherit) {
  ULONG rgb = 0, found = 0;
  if (WinQueryPresParam(hwnd, id, indexId, &found, sizeof rgb, &rgb, QPF_ID2COLORINDEX | (inherit ? 0 : QPF_NOINHERIT)) ==
      sizeof rgb)
    return static_cast<LONG>(rgb & 0xFFFFFF);
  // SYSCLR_* indexes are negative and RGB values are not, so the sign tells which kind of fallback
  // was given.
  return fallback < 0 ? WinQuerySysColor(HWND_DESKTOP, fallback, 0) : fallback;
}

void PreparePS(HWND hwnd, HPS hps) {
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  char font[FACESIZE + 16] = "";
  ULONG n = WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, nullptr, sizeof font - 1, font, 0);
  font[n] = 0;
  gpi::SetPSFontString(hps, font);  // an empty string selects the system font
}

void DrawFocusOutline(HPS hps, const RECTL& r, LONG rgb) {
  if (r.xRight - r.xLeft < 1 || r.yTop - r.yBottom < 1) return;
  GpiSavePS(hps);
  GpiSetLineType(hps, LINETYPE_DOT);
  GpiSetColor(hps, rgb);
  // GpiBox draws both corners, so an exclusive right edge of 10 becomes pixel 9.
  POINTL from{r.xLeft, r.yBottom}, to{r.xRight - 1, r.yTop - 1};
  GpiMove(hps, &from);
  GpiBox(hps, DRO_OUTLINE, &to, 0, 0);
  GpiRestorePS(hps, -1);
}

}  // namespace os2::ctl
