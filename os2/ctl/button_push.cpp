// Push buttons: a black frame (two pixels deep on the default button, with
// square corners), a raised bevel that sinks while the button is held, the
// text or picture in the middle, and a dotted outline around the text while
// the button has the focus.
#include "os2/ctl/button.h"
#include "os2/ctl/ctldraw.h"
#include "os2/ctl/ctlimage.h"

#include <algorithm>
#include <string>

namespace os2::ctl {
namespace {

void Fill(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1, LONG rgb) {
  if (x1 <= x0 || y1 <= y0) return;
  RECTL r{x0, y0, x1, y1};
  WinFillRect(hps, &r, rgb);
}

// A one-pixel ring just inside r.
void Ring(HPS hps, const RECTL& r, LONG rgb) {
  Fill(hps, r.xLeft, r.yTop - 1, r.xRight, r.yTop, rgb);
  Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yBottom + 1, rgb);
  Fill(hps, r.xLeft, r.yBottom, r.xLeft + 1, r.yTop, rgb);
  Fill(hps, r.xRight - 1, r.yBottom, r.xRight, r.yTop, rgb);
}

void Shrink(RECTL& r, LONG by) {
  r.xLeft += by;
  r.yBottom += by;
  r.xRight -= by;
  r.yTop -= by;
}

std::string TextOf(HWND hwnd) {
  const LONG n = WinQueryWindowTextLength(hwnd);
  std::string text(static_cast<size_t>(n) + 1, '\0');
  text.resize(static_cast<size_t>(WinQueryWindowText(hwnd, n + 1, text.data())));
  return text;
}

void DrawImage(HPS hps, const RECTL& area, LHANDLE image, ULONG style, bool disabled) {
  if (style & BS_ICON) {
    const SIZEL size = PointerSize(image);
    const LONG cx = size.cx, cy = size.cy;
    WinDrawPointer(hps, (area.xLeft + area.xRight - cx) / 2, (area.yBottom + area.yTop - cy) / 2, image,
                   disabled ? DP_HALFTONED : DP_NORMAL);
    return;
  }
  BITMAPINFOHEADER info{};
  info.cbFix = sizeof info;
  if (!GpiQueryBitmapParameters(image, &info)) return;
  POINTL at{(area.xLeft + area.xRight - info.cx) / 2, (area.yBottom + area.yTop - info.cy) / 2};
  WinDrawBitmap(hps, image, nullptr, &at, 0, 0, DBM_NORMAL | (disabled ? DBM_HALFTONE : 0));
}

}  // namespace

ULONG PushButtonCode(ULONG style) { return DLGC_BUTTON | DLGC_PUSHBUTTON | ((style & BS_DEFAULT) ? DLGC_DEFAULT : 0); }

void PushButtonClicked(HWND hwnd, ButtonState&, ULONG style, bool byPointer) {
  // Posted, as PM does: the command passes the owner's message loop (and a
  // modal loop's message filter) like any other input.
  const ULONG msg = (style & BS_HELP) ? WM_HELP : (style & BS_SYSCOMMAND) ? WM_SYSCOMMAND : WM_COMMAND;
  HWND owner = WinQueryWindow(hwnd, QW_OWNER);
  if (owner)
    WinPostMsg(owner, msg, MPFROMSHORT(WinQueryWindowUShort(hwnd, QWS_ID)),
               MPFROM2SHORT(CMDSRC_PUSHBUTTON, byPointer ? TRUE : FALSE));
}

void PaintPushButton(HWND hwnd, HPS hps, const ButtonState& st, ULONG style) {
  PreparePS(hwnd, hps);
  const bool disabled = !WinIsWindowEnabled(hwnd);
  const bool isDefault = style & BS_DEFAULT;
  const LONG face = PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_BUTTONMIDDLE, false);
  const LONG around = PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_DIALOGBACKGROUND);
  const LONG text = PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT);
  const LONG frame = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDEFAULT, 0);
  const LONG light = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0);
  const LONG dark = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0);

  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  WinFillRect(hps, &r, face);
  if (!(style & BS_NOBORDER)) {
    Ring(hps, r, frame);
    if (!isDefault) {  // rounded corners: the surroundings show through
      Fill(hps, r.xLeft, r.yBottom, r.xLeft + 1, r.yBottom + 1, around);
      Fill(hps, r.xRight - 1, r.yBottom, r.xRight, r.yBottom + 1, around);
      Fill(hps, r.xLeft, r.yTop - 1, r.xLeft + 1, r.yTop, around);
      Fill(hps, r.xRight - 1, r.yTop - 1, r.xRight, r.yTop, around);
    }
    Shrink(r, 1);
    if (isDefault) {
      Ring(hps, r, frame);
      Shrink(r, 1);
    }
  }
  // The bevel, two pixels: raised at rest, sunken while held.
  const LONG topLeft = st.pressed ? dark : light, bottomRight = st.pressed ? face : dark;
  for (int i = 0; i < 2; ++i) {
    Fill(hps, r.xLeft, r.yTop - 1, r.xRight, r.yTop, topLeft);
    Fill(hps, r.xLeft, r.yBottom, r.xLeft + 1, r.yTop, topLeft);
    Fill(hps, r.xLeft + 1, r.yBottom, r.xRight, r.yBottom + 1, bottomRight);
    Fill(hps, r.xRight - 1, r.yBottom + 1, r.xRight, r.yTop - 1, bottomRight);
    Shrink(r, 1);
  }
  if (st.pressed) {  // the face moves with the press
    r.xLeft += 1;
    r.xRight += 1;
    r.yBottom -= 1;
    r.yTop -= 1;
  }

  if ((style & (BS_ICON | BS_BITMAP)) && st.image) {
    DrawImage(hps, r, st.image, style, disabled);
    if (st.focus) {
      RECTL f = r;
      Shrink(f, 1);
      DrawFocusOutline(hps, f, text);
    }
    return;
  }
  const std::string caption = TextOf(hwnd);
  const ULONG flags = DT_CENTER | DT_VCENTER | DT_MNEMONIC | (disabled ? DT_HALFTONE : 0);
  RECTL t = r;
  WinDrawText(hps, -1, caption.c_str(), &t, text, face, flags);
  if (st.focus && !caption.empty()) {
    RECTL extent = r;
    WinDrawText(hps, -1, caption.c_str(), &extent, text, face, flags | DT_QUERYEXTENT);
    RECTL f{extent.xLeft - 2, extent.yBottom - 1, extent.xRight + 2, extent.yTop + 1};
    f.xLeft = std::max(f.xLeft, r.xLeft);
    f.yBottom = std::max(f.yBottom, r.yBottom);
    f.xRight = std::min(f.xRight, r.xRight);
    f.yTop = std::min(f.yTop, r.yTop);
    DrawFocusOutline(hps, f, text);
  }
}

}  // namespace os2::ctl
