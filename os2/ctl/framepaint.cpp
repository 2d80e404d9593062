// A frame's own pixels: its border (by the style it has now, in the colours
// of its activation state) and its interior, in its background colour. The
// client's part is offered to the client first (WM_ERASEBACKGROUND).
#include "os2/ctl/frame_internal.h"
#include "os2/gpi/pmwin_draw.h"
#include "os2/win/paint.h"

namespace os2::ctl {
namespace {

// A one-pixel ring just inside r, inset by (ix, iy).
void Ring(HPS hps, const RECTL& r, LONG ix, LONG iy, LONG color) {
  RECTL o{r.xLeft + ix, r.yBottom + iy, r.xRight - ix, r.yTop - iy};
  if (o.xRight <= o.xLeft || o.yTop <= o.yBottom) return;
  const RECTL sides[] = {{o.xLeft, o.yBottom, o.xRight, o.yBottom + 1},
                         {o.xLeft, o.yTop - 1, o.xRight, o.yTop},
                         {o.xLeft, o.yBottom, o.xLeft + 1, o.yTop},
                         {o.xRight - 1, o.yBottom, o.xRight, o.yTop}};
  for (const RECTL& s : sides) WinFillRect(hps, &s, color);
}

// Sizing border: a dark outline, the border colour, a shadow line inside.
// Dialog border: a dark outline, a highlight, the dialog colour.
// Thin border: the outline alone.
void DrawBorder(HPS hps, const RECTL& r, ULONG style, bool active) {
  const LONG bx = BorderWidth(style, false), by = BorderWidth(style, true);
  if (bx <= 0 && by <= 0) return;
  LONG fill = SYSCLR_DIALOGBACKGROUND;
  if (style & FS_SIZEBORDER) fill = active ? SYSCLR_ACTIVEBORDER : SYSCLR_INACTIVEBORDER;
  const RECTL strips[] = {{r.xLeft, r.yBottom, r.xLeft + bx, r.yTop},
                          {r.xRight - bx, r.yBottom, r.xRight, r.yTop},
                          {r.xLeft, r.yBottom, r.xRight, r.yBottom + by},
                          {r.xLeft, r.yTop - by, r.xRight, r.yTop}};
  for (const RECTL& s : strips) WinFillRect(hps, &s, fill);
  Ring(hps, r, 0, 0, SYSCLR_WINDOWFRAME);
  if ((style & FS_SIZEBORDER) && bx > 2 && by > 2) Ring(hps, r, bx - 1, by - 1, SYSCLR_BUTTONDARK);
  else if (!(style & FS_SIZEBORDER) && (style & FS_DLGBORDER) && bx > 1 && by > 1) Ring(hps, r, 1, 1, SYSCLR_BUTTONLIGHT);
}

}  // namespace

LONG PresColor(HWND hwnd, ULONG id, ULONG idIndex, LONG fallback) {
  ULONG found = 0, rgb = 0;
  if (WinQueryPresParam(hwnd, id, idIndex, &found, sizeof rgb, &rgb, QPF_ID2COLORINDEX) == sizeof rgb && found)
    return static_cast<LONG>(rgb & 0xFFFFFF);
  return fallback;
}

void FramePaint(HWND frame) {
  RECTL paint;
  HPS hps = WinBeginPaint(frame, NULLHANDLE, &paint);
  if (!hps) return;
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  RECTL r;
  WinQueryWindowRect(frame, &r);
  const ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
  const bool active = (WinQueryWindowUShort(frame, QWS_FLAGS) & FF_ACTIVE) != 0;
  DrawBorder(hps, r, style, active);
  const LONG bx = BorderWidth(style, false), by = BorderWidth(style, true);
  RECTL inside{r.xLeft + bx, r.yBottom + by, r.xRight - bx, r.yTop - by};
  if (inside.xRight > inside.xLeft && inside.yTop > inside.yBottom)
    WinFillRect(hps, &inside, PresColor(frame, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_DIALOGBACKGROUND));
  if (HWND client = WinWindowFromID(frame, FID_CLIENT)) os2::win::EraseClientBackground(client, hps, paint);
  WinEndPaint(hps);
}

}  // namespace os2::ctl
