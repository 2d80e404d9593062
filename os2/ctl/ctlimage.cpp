/*
 * Turns a window text such as "#12" into a loaded picture, then measures, draws and frees it. A
 * handle does not say which kind it is, so the same bitmap flag must go with it from loading to
 * freeing.
 */
#include "os2/ctl/ctlimage.h"

#include "os2/gpi/pmwin_draw.h"
#include "os2/res/pmres.h"

namespace os2::ctl {

std::string WindowText(HWND hwnd) {
  const LONG n = WinQueryWindowTextLength(hwnd);
  // The extra byte is room for the terminating zero; the resize below then cuts the string to the
  // characters really copied.
  std::string text(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
  text.resize(static_cast<size_t>(WinQueryWindowText(hwnd, n + 1, text.data())));
  return text;
}

ULONG ImageIdOfText(const char* text) {
  if (!text || text[0] != '#' || !text[1]) return 0;
  ULONG id = 0;
  for (const char* p = text + 1; *p; ++p) {
    if (*p < '0' || *p > '9') return 0;
    id = id * 10 + static_cast<ULONG>(*p - '0');
    // Tested after each digit, so a long number cannot overflow: id is at most 65535 before a step
    // and 655359 after it. "#0" ends as 0, the same answer as no id.
    if (id > 0xFFFF) return 0;
  }
  return id;
}

LHANDLE LoadImageOfText(const char* text, bool bitmap) {
  const ULONG id = ImageIdOfText(text);
  if (!id) return NULLHANDLE;
  if (!bitmap) return WinLoadPointer(HWND_DESKTOP, NULLHANDLE, id);
  HPS hps = WinGetPS(HWND_DESKTOP);
  HBITMAP hbm = GpiLoadBitmap(hps, NULLHANDLE, id, 0, 0);
  WinReleasePS(hps);
  return hbm;
}

void FreeImage(LHANDLE image, bool bitmap) {
  if (!image) return;
  if (bitmap) GpiDeleteBitmap(image);
  else WinDestroyPointer(image);
}

SIZEL PointerSize(HPOINTER pointer) {
  POINTERINFO info{};
  if (!pointer || !WinQueryPointerInfo(pointer, &info))
    return SIZEL{WinQuerySysValue(HWND_DESKTOP, SV_CXICON), WinQuerySysValue(HWND_DESKTOP, SV_CYICON)};
  BITMAPINFOHEADER2 h{};
  // 16 bytes take the header only as far as the bit count, which includes the cx and cy needed
  // here.
  h.cbFix = 16;
  if (info.hbmColor && GpiQueryBitmapInfoHeader(info.hbmColor, &h))
    return SIZEL{static_cast<LONG>(h.cx), static_cast<LONG>(h.cy)};
  // The mask holds the AND and XOR masks one above the other.
  if (GpiQueryBitmapInfoHeader(info.hbmPointer, &h)) return SIZEL{static_cast<LONG>(h.cx), static_cast<LONG>(h.cy / 2)};
  return SIZEL{WinQuerySysValue(HWND_DESKTOP, SV_CXICON), WinQuerySysValue(HWND_DESKTOP, SV_CYICON)};
}

SIZEL ImageSize(LHANDLE image, bool bitmap) {
  if (!bitmap) return PointerSize(image);
  BITMAPINFOHEADER info{};
  info.cbFix = sizeof info;
  if (!image || !GpiQueryBitmapParameters(image, &info)) return SIZEL{0, 0};
  return SIZEL{static_cast<LONG>(info.cx), static_cast<LONG>(info.cy)};
}

void DrawImage(HPS hps, LONG x, LONG y, LHANDLE image, bool bitmap, bool disabled) {
  if (!image) return;
  if (!bitmap) {
    WinDrawPointer(hps, x, y, image, disabled ? DP_HALFTONED : DP_NORMAL);
    return;
  }
  POINTL at{x, y};
  WinDrawBitmap(hps, image, nullptr, &at, 0, 0, DBM_NORMAL | (disabled ? DBM_HALFTONE : 0));
}

}  // namespace os2::ctl
