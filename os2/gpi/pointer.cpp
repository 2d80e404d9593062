// Pointers and icons: AND/XOR masks with an optional colour image.
#include <algorithm>

#include "os2/gpi/gpi_impl.h"

namespace os2::gpi {

namespace {

// The pointer gets bitmaps of its own, so the caller's originals can go away without affecting it.
// The copied selection is cleared because only the source bitmap may be selected in a presentation
// space.
HBITMAP CopyBitmapOwned(State& st, const Bitmap& src) {
  auto bm = std::make_unique<Bitmap>(src);
  bm->selectedIn = NULLHANDLE;
  bm->ownedByPointer = true;
  return AddBitmap(st, std::move(bm));
}

bool MaskBit(const Bitmap& bm, int x, int row) {
  if (!bm.mono.empty()) return bm.mono[static_cast<size_t>(row) * bm.pixels.width + x] != 0;
  uint32_t c = bm.pixels.Row(row)[x];
  // For a colour bitmap the bit is set when the three channels add up to at least 384 of 765: grey
  // 128 gives 384 and counts as set, grey 127 gives 381 and does not.
  return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) >= 384;
}

// Expects the caller to hold the lock. The pointer leaves its table first, then its two bitmap
// copies are released; a handle that finds no bitmap is skipped.
void DestroyPointerLocked(HPOINTER hptr) {
  State& st = St();
  std::unique_ptr<Pointer> p = st.pointers.Take(hptr);
  if (!p) return;
  for (HBITMAP h : {p->hbmPointer, p->hbmColor}) {
    if (Bitmap* bm = st.bitmaps.Get(h)) {
      bm->ownedByPointer = false;
      bm->selectedIn = NULLHANDLE;
      st.bitmaps.Take(h);
    }
  }
}

}  // namespace

// Builds a pointer from its masks (and colour image); the caller holds the lock.
HPOINTER CreatePointerLocked(State& st, const POINTERINFO& info) {
  Bitmap* mask = st.bitmaps.Get(info.hbmPointer);
  // Height 1 is refused because halving it would give a pointer without rows.
  if (!mask || mask->pixels.width <= 0 || mask->pixels.height < 2) return NULLHANDLE;
  Bitmap* color = info.hbmColor ? st.bitmaps.Get(info.hbmColor) : nullptr;
  // An unknown colour handle fails the whole call instead of quietly producing a pointer drawn
  // from its masks.
  if (info.hbmColor && !color) return NULLHANDLE;
  auto p = std::make_unique<Pointer>();
  p->fPointer = info.fPointer != 0;
  p->xHotspot = info.xHotspot;
  p->yHotspot = info.yHotspot;
  p->width = mask->pixels.width;
  // A mask 64 rows high gives a pointer of 32. With an odd height the last row is never read.
  p->height = mask->pixels.height / 2;
  size_t n = static_cast<size_t>(p->width) * p->height;
  p->andMask.resize(n);
  p->xorMask.resize(n);
  // Top half of the mask bitmap is the AND mask, bottom half the XOR mask.
  for (int row = 0; row < p->height; ++row)
    for (int x = 0; x < p->width; ++x) {
      p->andMask[static_cast<size_t>(row) * p->width + x] = MaskBit(*mask, x, row);
      p->xorMask[static_cast<size_t>(row) * p->width + x] = MaskBit(*mask, x, row + p->height);
    }
  if (color) {
    p->hasColor = true;
    p->color.resize(n);
    // The colour image may differ in size from the mask and is sampled to fit. With 16 colour
    // columns for a pointer 32 wide, column 5 reads 5 * 16 / 32 = 2.
    const int cw = color->pixels.width, ch = color->pixels.height;
    for (int row = 0; row < p->height; ++row)
      for (int x = 0; x < p->width; ++x)
        p->color[static_cast<size_t>(row) * p->width + x] =
            color->pixels.Row(row * ch / p->height)[x * cw / p->width];
  }
  p->hbmPointer = CopyBitmapOwned(st, *mask);
  if (color) p->hbmColor = CopyBitmapOwned(st, *color);
  return st.pointers.Add(std::move(p));
}

bool QueryPointerImage(HPOINTER hptr, PointerImage* out) {
  std::lock_guard lock(Lock());
  Pointer* p = St().pointers.Get(hptr);
  if (!p || !out) return false;
  out->width = p->width;
  out->height = p->height;
  out->xHotspot = p->xHotspot;
  out->yHotspot = p->yHotspot;
  size_t n = static_cast<size_t>(p->width) * p->height;
  out->ops.assign(n, PointerImage::kTransparent);
  out->colors.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    // A set AND bit keeps the screen, or inverts it if the XOR bit is set too. A clear AND bit
    // makes the pixel opaque. WinDrawPointer follows the same table.
    if (p->andMask[i]) {
      out->ops[i] = p->xorMask[i] ? PointerImage::kInvert : PointerImage::kTransparent;
    } else {
      out->ops[i] = PointerImage::kOpaque;
      out->colors[i] = p->hasColor ? p->color[i] : (p->xorMask[i] ? 0xFFFFFF : 0);
    }
  }
  return true;
}

}  // namespace os2::gpi

using namespace os2::gpi;

HPOINTER WinCreatePointerIndirect(HWND, const POINTERINFO* pptri) {
  std::lock_guard lock(Lock());
  if (!pptri) return NULLHANDLE;
  return CreatePointerLocked(St(), *pptri);
}

// Takes no lock itself, as WinCreatePointerIndirect does so.
HPOINTER WinCreatePointer(HWND hwndDesktop, HBITMAP hbmPointer, BOOL fPointer, LONG xHotspot, LONG yHotspot) {
  POINTERINFO info{fPointer, xHotspot, yHotspot, hbmPointer, NULLHANDLE, NULLHANDLE, NULLHANDLE};
  return WinCreatePointerIndirect(hwndDesktop, &info);
}

// The bitmap handles returned are the pointer's own copies; they disappear when it is destroyed.
BOOL WinQueryPointerInfo(HPOINTER hptr, PPOINTERINFO pptri) {
  std::lock_guard lock(Lock());
  Pointer* p = St().pointers.Get(hptr);
  if (!p || !pptri) return FALSE;
  *pptri = POINTERINFO{p->fPointer, p->xHotspot, p->yHotspot, p->hbmPointer, p->hbmColor, NULLHANDLE, NULLHANDLE};
  return TRUE;
}

BOOL WinDestroyPointer(HPOINTER hptr) {
  std::lock_guard lock(Lock());
  Pointer* p = St().pointers.Get(hptr);
  // System pointers are shared by handle, so they can't be destroyed here.
  if (!p || p->system) return FALSE;
  DestroyPointerLocked(hptr);
  return TRUE;
}

BOOL WinDrawPointer(HPS hps, LONG x, LONG y, HPOINTER hptr, ULONG fs) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  Pointer* p = St().pointers.Get(hptr);
  if (!ps || !p) return FALSE;
  const bool inverted = fs & DP_INVERTED, halftone = fs & DP_HALFTONED;
  Rect dev = Rect{x, y, x + p->width, y + p->height}.Offset(ps->originX, ps->originY);
  ForEachSpan(*ps, dev, [&](uint32_t* row, int x0, int x1, int by) {
    // With y 100 and height 32 at origin 0, dev.y1 is 132: buffer row 131 reads pointer row 0 and
    // row 100 reads row 31.
    int prow = dev.y1 - 1 - by;  // pointer rows are top first
    for (int bx = x0; bx < x1; ++bx) {
      // Skips every other pixel in a checkerboard, based on buffer coordinates and not on the
      // pointer's corner.
      if (halftone && ((bx + by) & 1)) continue;
      size_t i = static_cast<size_t>(prow) * p->width + (bx - dev.x0);
      if (p->andMask[i]) {
        // The mask keeps the top byte zero after the inversion.
        if (p->xorMask[i]) row[bx] = ~row[bx] & 0xFFFFFF;
        continue;
      }
      uint32_t c = p->hasColor ? p->color[i] : (p->xorMask[i] ? 0xFFFFFF : 0);
      row[bx] = inverted ? (~c & 0xFFFFFF) : c;
    }
  });
  return TRUE;
}

HPOINTER WinQuerySysPointer(HWND, LONG iptr, BOOL fLoad) {
  std::lock_guard lock(Lock());
  State& st = St();
  // The index is used directly as the position in sysPointers, so entry 0 is never returned.
  if (iptr < 1 || iptr >= static_cast<LONG>(st.sysPointers.size())) return NULLHANDLE;
  HPOINTER h = st.sysPointers[static_cast<size_t>(iptr)];
  Pointer* p = st.pointers.Get(h);
  if (!p) return NULLHANDLE;
  if (!fLoad) return h;
  POINTERINFO info{p->fPointer, p->xHotspot, p->yHotspot, p->hbmPointer, p->hbmColor, NULLHANDLE, NULLHANDLE};
  // Calls the locked form because the lock is already held. The new pointer copies the bitmaps
  // again and shares nothing with the system one.
  return CreatePointerLocked(st, info);
}
