// WinLoadString, WinLoadPointer and GpiLoadBitmap: PM objects from a module's
// resources.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "os2/gpi/gpi.h"
#include "os2/res/module.h"
#include "os2/res/pmres.h"
#include "os2/win/state.h"

using namespace os2::res;

namespace {

// A missing module and a missing resource end in the same error code, so callers need only return
// their null handle.
bool Find(HMODULE hmod, USHORT type, ULONG id, std::vector<uint8_t>* bytes) {
  if (QueryResource(hmod, type, id, bytes)) return true;
  os2::win::SetError(PMERR_RESOURCE_NOT_FOUND);
  return false;
}

// Cut at most max bytes of UTF-8 text without splitting a character.
size_t CutUtf8(const std::string& s, size_t max) {
  if (s.size() <= max) return s.size();
  // s[n] is the first byte left out. If it is a continuation byte (10xxxxxx), the cut falls inside
  // a character, and n goes back to that character's first byte. "Grüße" cut at 5 points at the
  // second byte of ß and ends at 4.
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return n;
}

// A copy of bm stretched to cx x cy, through two memory presentation spaces.
HBITMAP Stretch(HBITMAP bm, LONG cx, LONG cy) {
  BITMAPINFOHEADER2 src{};
  // 16 bytes cover the header up to and including cBitCount, the only fields used here.
  src.cbFix = 16;
  if (!GpiQueryBitmapInfoHeader(bm, &src)) return NULLHANDLE;
  BITMAPINFOHEADER2 h{};
  h.cbFix = 16;
  h.cx = static_cast<ULONG>(cx);
  h.cy = static_cast<ULONG>(cy);
  h.cPlanes = 1;
  h.cBitCount = src.cBitCount;
  SIZEL page{0, 0};
  HDC dcSrc = DevOpenDC(NULLHANDLE, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
  HDC dcDst = DevOpenDC(NULLHANDLE, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
  // Each step runs only if the one before it gave a handle, so a failure passes down as NULLHANDLE
  // to the shared cleanup.
  HPS psSrc = dcSrc ? GpiCreatePS(NULLHANDLE, dcSrc, &page, PU_PELS | GPIA_ASSOC) : NULLHANDLE;
  HPS psDst = dcDst ? GpiCreatePS(NULLHANDLE, dcDst, &page, PU_PELS | GPIA_ASSOC) : NULLHANDLE;
  HBITMAP out = psSrc && psDst ? GpiCreateBitmap(psDst, &h, 0, nullptr, nullptr) : NULLHANDLE;
  bool ok = out && GpiSetBitmap(psSrc, bm) != HBM_ERROR && GpiSetBitmap(psDst, out) != HBM_ERROR;
  if (ok) {
    // The target corner is the last pixel, the source corner one past the last: doubling 10 x 8
    // passes (19, 15) and (10, 8).
    POINTL pts[4] = {{0, 0}, {cx - 1, cy - 1}, {0, 0}, {static_cast<LONG>(src.cx), static_cast<LONG>(src.cy)}};
    ok = GpiBitBlt(psDst, psSrc, 4, pts, ROP_SRCCOPY, BBO_IGNORE) == GPI_OK;
  }
  // The bitmaps are deselected first, because a selected bitmap cannot be deleted, and the caller
  // still has to delete bm. Each presentation space goes before the device context it is
  // associated with.
  if (psSrc) GpiSetBitmap(psSrc, NULLHANDLE), GpiDestroyPS(psSrc);
  if (psDst) GpiSetBitmap(psDst, NULLHANDLE), GpiDestroyPS(psDst);
  if (dcSrc) DevCloseDC(dcSrc);
  if (dcDst) DevCloseDC(dcDst);
  if (!ok && out) {
    GpiDeleteBitmap(out);
    out = NULLHANDLE;
  }
  return out;
}

}  // namespace

LONG WinLoadString(HAB, HMODULE hmod, ULONG id, LONG cchMax, PSZ pchBuffer) {
  if (!pchBuffer || cchMax <= 0) {
    os2::win::SetError(PMERR_INVALID_PARAMETER);
    return 0;
  }
  // Emptied before the lookup, so a missing id leaves an empty string. Zero is also the length of
  // an empty resource; only a missing one sets the error.
  pchBuffer[0] = '\0';
  std::string text;
  if (!LoadStringResource(hmod, id, &text)) {
    os2::win::SetError(PMERR_RESOURCE_NOT_FOUND);
    return 0;
  }
  size_t n = CutUtf8(text, static_cast<size_t>(cchMax) - 1);
  std::memcpy(pchBuffer, text.data(), n);
  pchBuffer[n] = '\0';
  return static_cast<LONG>(n);
}

HPOINTER WinLoadPointer(HWND hwndDesktop, HMODULE hmod, ULONG idres) {
  std::vector<uint8_t> bytes;
  if (!Find(hmod, RT_POINTER, idres, &bytes)) return NULLHANDLE;
  int size = static_cast<int>(WinQuerySysValue(hwndDesktop, SV_CXPOINTER));
  os2::gpi::LoadedImage li = os2::gpi::LoadImageFromMemory(bytes.data(), bytes.size(), nullptr, size);
  if (li.type == 1 || li.type == 2) return li.handle;
  // The data turned out to be a bitmap; it is deleted here since the caller never sees its handle.
  if (li.type == 3) GpiDeleteBitmap(li.handle);
  os2::win::SetError(PMERR_RESOURCE_NOT_FOUND);
  return NULLHANDLE;
}

HBITMAP GpiLoadBitmap(HPS, HMODULE hmod, ULONG id, LONG cx, LONG cy) {
  std::vector<uint8_t> bytes;
  if (!Find(hmod, RT_BITMAP, id, &bytes)) return NULLHANDLE;
  os2::gpi::LoadedImage li = os2::gpi::LoadImageFromMemory(bytes.data(), bytes.size());
  if (li.type != 3) {
    if (li.handle) WinDestroyPointer(li.handle);
    os2::win::SetError(PMERR_RESOURCE_NOT_FOUND);
    return NULLHANDLE;
  }
  if (cx <= 0 || cy <= 0) return li.handle;
  BITMAPINFOHEADER2 h{};
  h.cbFix = 16;
  GpiQueryBitmapInfoHeader(li.handle, &h);
  // If the query failed, cx and cy are still 0 and cannot match, so the stretch decides the
  // outcome.
  if (static_cast<LONG>(h.cx) == cx && static_cast<LONG>(h.cy) == cy) return li.handle;
  HBITMAP stretched = Stretch(li.handle, cx, cy);
  // The original is deleted whether or not the stretch worked; the caller owns only what is
  // returned.
  GpiDeleteBitmap(li.handle);
  if (!stretched) os2::win::SetError(PMERR_INVALID_PARAMETER);
  return stretched;
}
