// Bitmaps, memory presentation spaces drawing into them, bit-block transfers and
// WinDrawBitmap.
#include <algorithm>
#include <cstring>

#include "os2/gpi/gpi_impl.h"

namespace os2::gpi {

namespace {

constexpr long kMaxSide = 16384;
constexpr long kMaxPixels = 1L << 24;

bool SizeOk(long cx, long cy) { return cx > 0 && cy > 0 && cx <= kMaxSide && cy <= kMaxSide && cx * cy <= kMaxPixels; }

struct Writer {
  Bitmap* bm;
  const std::vector<uint32_t>& palette;
  int cx, cy;
  void Index(int x, int y, uint32_t index) {
    if (x < 0 || x >= cx || y < 0 || y >= cy) return;
    int row = cy - 1 - y;
    bm->pixels.Row(row)[x] = index < palette.size() ? palette[index] : 0;
    if (!bm->mono.empty()) bm->mono[static_cast<size_t>(row) * cx + x] = static_cast<uint8_t>(index & 1);
  }
  void Rgb(int x, int y, uint32_t rgb) {
    if (x < 0 || x >= cx || y < 0 || y >= cy) return;
    bm->pixels.Row(cy - 1 - y)[x] = rgb & 0xFFFFFF;
  }
};

uint32_t Bgr(const uint8_t* p) { return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0]; }

bool DecodeUncompressed(const uint8_t* data, size_t size, int bitCount, Writer& w, bool strict) {
  size_t stride = ((static_cast<size_t>(w.cx) * bitCount + 31) / 32) * 4;
  size_t rows = std::min<size_t>(w.cy, stride ? size / stride : 0);
  if (rows < static_cast<size_t>(w.cy) && strict) return false;
  for (size_t y = 0; y < rows; ++y) {
    const uint8_t* row = data + y * stride;
    int yy = static_cast<int>(y);
    for (int x = 0; x < w.cx; ++x) {
      switch (bitCount) {
        case 1: w.Index(x, yy, (row[x >> 3] >> (7 - (x & 7))) & 1); break;
        case 4: w.Index(x, yy, (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15); break;
        case 8: w.Index(x, yy, row[x]); break;
        case 24: w.Rgb(x, yy, Bgr(row + 3 * x)); break;
        case 32: w.Rgb(x, yy, Bgr(row + 4 * x)); break;
        default: return false;
      }
    }
  }
  return true;
}

// Run-length encoded bits: pairs of count and value, escapes 0 0 (end of line),
// 0 1 (end), 0 2 dx dy (skip), 0 n (n literal values, padded to a 16-bit boundary).
bool DecodeRle(const uint8_t* data, size_t size, int bitCount, Writer& w) {
  size_t i = 0;
  int x = 0, y = 0;
  auto put = [&](uint32_t v) {
    if (bitCount == 24) w.Rgb(x, y, v);
    else w.Index(x, y, v);
    ++x;
  };
  while (i + 1 < size) {
    uint8_t count = data[i], value = data[i + 1];
    i += 2;
    if (count > 0) {
      if (bitCount == 8) {
        for (int k = 0; k < count; ++k) put(value);
      } else if (bitCount == 4) {
        for (int k = 0; k < count; ++k) put((k & 1) ? (value & 15) : (value >> 4));
      } else {
        // RLE24: the value is three bytes, the second pair byte is the first of them.
        if (i + 2 > size) return false;
        uint32_t rgb = (uint32_t(data[i + 1]) << 16) | (uint32_t(data[i]) << 8) | value;
        i += 2;
        for (int k = 0; k < count; ++k) put(rgb);
      }
      continue;
    }
    switch (value) {
      case 0:
        x = 0;
        ++y;
        break;
      case 1:
        return true;
      case 2:
        if (i + 2 > size) return false;
        x += data[i];
        y += data[i + 1];
        i += 2;
        break;
      default: {
        size_t bytes = bitCount == 8 ? value : bitCount == 4 ? (value + 1u) / 2 : 3u * value;
        if (i + bytes > size) return false;
        for (int k = 0; k < value; ++k) {
          if (bitCount == 8) put(data[i + k]);
          else if (bitCount == 4) put((k & 1) ? (data[i + k / 2] & 15) : (data[i + k / 2] >> 4));
          else put(Bgr(data + i + 3 * k));
        }
        i += bytes + (bytes & 1);
        break;
      }
    }
    if (y > w.cy) return false;
  }
  // Data that ends without the end mark still gives what it drew.
  return true;
}

}  // namespace

bool DecodeBits(const uint8_t* data, size_t size, int cx, int cy, int bitCount, ULONG compression,
                const std::vector<uint32_t>& palette, Bitmap* bm, bool strict) {
  if (!SizeOk(cx, cy)) return false;
  bm->pixels.Resize(cx, cy, (bitCount <= 8 && !palette.empty()) ? palette[0] : 0);
  bm->bitCount = bitCount;
  bm->mono.clear();
  if (bitCount == 1) bm->mono.assign(static_cast<size_t>(cx) * cy, 0);
  Writer w{bm, palette, cx, cy};
  switch (compression) {
    case BCA_UNCOMP:
      if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) return false;
      return DecodeUncompressed(data, size, bitCount, w, strict);
    case BCA_RLE8:
      return bitCount == 8 && DecodeRle(data, size, 8, w);
    case BCA_RLE4:
      return bitCount == 4 && DecodeRle(data, size, 4, w);
    case BCA_RLE24:
      return bitCount == 24 && DecodeRle(data, size, 24, w);
    default:
      return false;
  }
}

HBITMAP AddBitmap(State& st, std::unique_ptr<Bitmap> bm) { return st.bitmaps.Add(std::move(bm)); }

namespace {

// Header fields of a BITMAPINFOHEADER (12 bytes, 16-bit sizes) or BITMAPINFOHEADER2.
struct Header {
  long cx = 0, cy = 0;
  int planes = 1, bitCount = 0;
  ULONG compression = 0, cbImage = 0, clrUsed = 0;
  ULONG cbFix = 0;
};

Header ReadHeader(const void* p) {
  Header h;
  ULONG cbFix;
  std::memcpy(&cbFix, p, 4);
  h.cbFix = cbFix;
  if (cbFix == 12) {
    BITMAPINFOHEADER o;
    std::memcpy(&o, p, sizeof o);
    h.cx = o.cx;
    h.cy = o.cy;
    h.planes = o.cPlanes;
    h.bitCount = o.cBitCount;
    return h;
  }
  BITMAPINFOHEADER2 n{};
  std::memcpy(&n, p, std::min<size_t>(std::max<ULONG>(cbFix, 16), sizeof n));
  h.cx = n.cx;
  h.cy = n.cy;
  h.planes = n.cPlanes;
  h.bitCount = n.cBitCount;
  if (cbFix >= 20) h.compression = n.ulCompression;
  if (cbFix >= 24) h.cbImage = n.cbImage;
  if (cbFix >= 36) h.clrUsed = n.cclrUsed;
  return h;
}

std::vector<uint32_t> ReadPalette(const void* info, const Header& h) {
  std::vector<uint32_t> pal;
  if (!info || h.bitCount > 8) return pal;
  size_t n = h.clrUsed ? std::min<size_t>(h.clrUsed, 256) : (size_t{1} << h.bitCount);
  const uint8_t* p = static_cast<const uint8_t*>(info) + h.cbFix;
  size_t entry = h.cbFix == 12 ? 3 : 4;
  for (size_t i = 0; i < n; ++i) pal.push_back(Bgr(p + i * entry));
  return pal;
}

std::vector<uint32_t> GreyPalette(int bitCount) {
  std::vector<uint32_t> pal;
  if (bitCount > 8) return pal;
  int n = 1 << bitCount;
  for (int i = 0; i < n; ++i) {
    uint32_t v = static_cast<uint32_t>(i * 255 / (n - 1));
    pal.push_back((v << 16) | (v << 8) | v);
  }
  return pal;
}

size_t PackedSize(long cx, long cy, int bitCount) { return ((static_cast<size_t>(cx) * bitCount + 31) / 32) * 4 * cy; }

// Copies from a source (given as a function of buffer pixel) into the target PS's
// rectangle, scaling by nearest neighbour.
template <class Src>
void Blit(PresSpace& dst, const Rect& target, const Rect& source, Src&& src) {
  int tw = target.x1 - target.x0, th = target.y1 - target.y0;
  int sw = source.x1 - source.x0, sh = source.y1 - source.y0;
  if (tw <= 0 || th <= 0 || sw <= 0 || sh <= 0) return;
  Rect dev = target.Offset(dst.originX, dst.originY);
  ForEachSpan(dst, dev, [&](uint32_t* row, int x0, int x1, int y) {
    int ty = y - dev.y0;
    int sy = source.y0 + static_cast<int>((static_cast<long long>(ty) * sh) / th);
    for (int x = x0; x < x1; ++x) {
      int tx = x - dev.x0;
      int sx = source.x0 + static_cast<int>((static_cast<long long>(tx) * sw) / tw);
      src(row[x], sx, sy, x, y);
    }
  });
}

uint32_t Rop3(LONG rop, uint32_t p, uint32_t s, uint32_t d) {
  switch (rop) {
    case ROP_SRCCOPY: return s;
    case ROP_NOTSRCCOPY: return ~s & 0xFFFFFF;
    case ROP_SRCAND: return s & d;
    case ROP_SRCPAINT: return s | d;
    case ROP_SRCINVERT: return s ^ d;
    case ROP_PATCOPY: return p;
    case ROP_DSTINVERT: return ~d & 0xFFFFFF;
    case ROP_ZERO: return 0;
    case ROP_ONE: return 0xFFFFFF;
    default: break;
  }
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!((rop >> i) & 1)) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r & 0xFFFFFF;
}

bool RopUsesSource(LONG rop) { return ((rop >> 2) & 0x33) != (rop & 0x33); }

}  // namespace

}  // namespace os2::gpi

using namespace os2::gpi;

HBITMAP GpiCreateBitmap(HPS, const BITMAPINFOHEADER2* pbmpNew, ULONG flOptions, const BYTE* pbInitData,
                        const BITMAPINFO2* pbmiInfoTable) {
  std::lock_guard lock(Lock());
  if (!pbmpNew) return GPI_ERROR;
  Header h = ReadHeader(pbmpNew);
  if (h.cbFix != 12 && (h.cbFix < 16 || h.cbFix > 64)) return GPI_ERROR;
  if (!SizeOk(h.cx, h.cy) || h.planes != 1) return GPI_ERROR;
  if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24 && h.bitCount != 32)
    return GPI_ERROR;
  auto bm = std::make_unique<Bitmap>();
  if ((flOptions & CBM_INIT) && pbInitData) {
    Header info = pbmiInfoTable ? ReadHeader(pbmiInfoTable) : h;
    if (info.cbFix != 12 && (info.cbFix < 16 || info.cbFix > 64)) return GPI_ERROR;
    if (info.cx != h.cx || info.cy != h.cy) info.cx = h.cx, info.cy = h.cy;
    std::vector<uint32_t> pal = pbmiInfoTable ? ReadPalette(pbmiInfoTable, info) : GreyPalette(info.bitCount);
    size_t size = info.compression == BCA_UNCOMP ? PackedSize(h.cx, h.cy, info.bitCount) : info.cbImage;
    if (!DecodeBits(pbInitData, size, static_cast<int>(h.cx), static_cast<int>(h.cy), info.bitCount,
                    info.compression, pal, bm.get(), true))
      return GPI_ERROR;
    bm->bitCount = h.bitCount;
    if (h.bitCount == 1 && bm->mono.empty()) {
      // A colour image made monochrome: light pixels are 1.
      bm->mono.resize(static_cast<size_t>(h.cx) * h.cy);
      for (size_t i = 0; i < bm->mono.size(); ++i) {
        uint32_t c = bm->pixels.pixels[i];
        bm->mono[i] = ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) >= 384 ? 1 : 0;
      }
    }
  } else {
    bm->pixels.Resize(static_cast<int>(h.cx), static_cast<int>(h.cy), 0);
    bm->bitCount = h.bitCount;
    if (h.bitCount == 1) bm->mono.assign(static_cast<size_t>(h.cx) * h.cy, 0);
  }
  return AddBitmap(St(), std::move(bm));
}

BOOL GpiDeleteBitmap(HBITMAP hbm) {
  std::lock_guard lock(Lock());
  Bitmap* bm = St().bitmaps.Get(hbm);
  if (!bm || bm->selectedIn != NULLHANDLE || bm->ownedByPointer) return FALSE;
  St().bitmaps.Take(hbm);
  return TRUE;
}

HBITMAP GpiSetBitmap(HPS hps, HBITMAP hbm) {
  std::lock_guard lock(Lock());
  State& st = St();
  PresSpace* ps = GetPS(hps);
  if (!ps || ps->hwnd) return HBM_ERROR;
  DeviceContext* dc = st.dcs.Get(ps->dc);
  if (!dc || dc->type != OD_MEMORY) return HBM_ERROR;
  Bitmap* bm = nullptr;
  if (hbm != NULLHANDLE) {
    bm = st.bitmaps.Get(hbm);
    if (!bm || (bm->selectedIn != NULLHANDLE && bm->selectedIn != hps)) return HBM_ERROR;
  }
  HBITMAP previous = ps->bitmap;
  if (Bitmap* old = st.bitmaps.Get(previous)) old->selectedIn = NULLHANDLE;
  ps->bitmap = hbm;
  ps->target = bm ? &bm->pixels : nullptr;
  if (bm) bm->selectedIn = hps;
  ps->originX = ps->originY = 0;
  ps->hasDeviceClip = false;
  InvalidateClip(*ps);
  return previous;
}

BOOL GpiQueryBitmapParameters(HBITMAP hbm, BITMAPINFOHEADER* p) {
  std::lock_guard lock(Lock());
  Bitmap* bm = St().bitmaps.Get(hbm);
  if (!bm || !p) return FALSE;
  p->cbFix = 12;
  p->cx = static_cast<USHORT>(bm->pixels.width);
  p->cy = static_cast<USHORT>(bm->pixels.height);
  p->cPlanes = static_cast<USHORT>(bm->planes);
  p->cBitCount = static_cast<USHORT>(bm->bitCount);
  return TRUE;
}

BOOL GpiQueryBitmapInfoHeader(HBITMAP hbm, BITMAPINFOHEADER2* p) {
  std::lock_guard lock(Lock());
  Bitmap* bm = St().bitmaps.Get(hbm);
  if (!bm || !p || p->cbFix < 16 || p->cbFix > 64) return FALSE;
  ULONG cbFix = p->cbFix;
  BITMAPINFOHEADER2 h{};
  h.cbFix = cbFix;
  h.cx = static_cast<ULONG>(bm->pixels.width);
  h.cy = static_cast<ULONG>(bm->pixels.height);
  h.cPlanes = static_cast<USHORT>(bm->planes);
  h.cBitCount = static_cast<USHORT>(bm->bitCount);
  std::memcpy(p, &h, cbFix);
  return TRUE;
}

LONG GpiQueryBitmapBits(HPS hps, LONG lScanStart, LONG lScans, PBYTE pbBuffer, BITMAPINFO2* pbmi) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  Bitmap* bm = ps ? St().bitmaps.Get(ps->bitmap) : nullptr;
  if (!bm || !pbmi || pbmi->cbFix < 16 || pbmi->cbFix > 64 || lScanStart < 0 || lScans < 0) return GPI_ALTERROR;
  int bits = pbmi->cBitCount ? pbmi->cBitCount : 24;
  if (bits != 1 && bits != 24 && bits != 32) return GPI_ALTERROR;
  const int cx = bm->pixels.width, cy = bm->pixels.height;
  pbmi->cx = static_cast<ULONG>(cx);
  pbmi->cy = static_cast<ULONG>(cy);
  pbmi->cPlanes = 1;
  pbmi->cBitCount = static_cast<USHORT>(bits);
  if (pbmi->cbFix >= 20) pbmi->ulCompression = BCA_UNCOMP;
  if (bits == 1) {
    RGB2* pal = reinterpret_cast<RGB2*>(reinterpret_cast<BYTE*>(pbmi) + pbmi->cbFix);
    pal[0] = RGB2{0, 0, 0, 0};
    pal[1] = RGB2{255, 255, 255, 0};
  }
  if (!pbBuffer) return 0;
  size_t stride = ((static_cast<size_t>(cx) * bits + 31) / 32) * 4;
  LONG n = 0;
  for (LONG s = lScanStart; s < lScanStart + lScans && s < cy; ++s, ++n) {
    BYTE* out = pbBuffer + static_cast<size_t>(n) * stride;
    std::memset(out, 0, stride);
    int row = cy - 1 - static_cast<int>(s);
    const uint32_t* px = bm->pixels.Row(row);
    for (int x = 0; x < cx; ++x) {
      uint32_t c = px[x];
      if (bits == 1) {
        bool one = bm->mono.empty() ? ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) >= 384
                                    : bm->mono[static_cast<size_t>(row) * cx + x] != 0;
        if (one) out[x >> 3] = static_cast<BYTE>(out[x >> 3] | (0x80 >> (x & 7)));
      } else {
        BYTE* p = out + x * (bits / 8);
        p[0] = static_cast<BYTE>(c);
        p[1] = static_cast<BYTE>(c >> 8);
        p[2] = static_cast<BYTE>(c >> 16);
      }
    }
  }
  return n;
}

LONG GpiSetBitmapBits(HPS hps, LONG lScanStart, LONG lScans, const BYTE* pbBuffer, const BITMAPINFO2* pbmi) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  Bitmap* bm = ps ? St().bitmaps.Get(ps->bitmap) : nullptr;
  if (!bm || !pbmi || !pbBuffer || lScanStart < 0 || lScans <= 0) return GPI_ALTERROR;
  Header h = ReadHeader(pbmi);
  if (h.cbFix != 12 && (h.cbFix < 16 || h.cbFix > 64)) return GPI_ALTERROR;
  const int cx = bm->pixels.width, cy = bm->pixels.height;
  LONG scans = std::min<LONG>(lScans, cy - lScanStart);
  if (scans <= 0) return 0;
  Bitmap tmp;
  std::vector<uint32_t> pal = ReadPalette(pbmi, h);
  if (!DecodeBits(pbBuffer, PackedSize(cx, scans, h.bitCount), cx, scans, h.bitCount, BCA_UNCOMP, pal, &tmp, true))
    return GPI_ALTERROR;
  for (LONG s = 0; s < scans; ++s) {
    int dstRow = cy - 1 - static_cast<int>(lScanStart + s), srcRow = static_cast<int>(scans - 1 - s);
    std::copy_n(tmp.pixels.Row(srcRow), cx, bm->pixels.Row(dstRow));
    if (!bm->mono.empty()) {
      for (int x = 0; x < cx; ++x) {
        uint32_t c = tmp.pixels.Row(srcRow)[x];
        bm->mono[static_cast<size_t>(dstRow) * cx + x] =
            !tmp.mono.empty() ? tmp.mono[static_cast<size_t>(srcRow) * cx + x]
                              : (((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) >= 384);
      }
    }
  }
  return scans;
}

LONG GpiBitBlt(HPS hpsTarget, HPS hpsSource, LONG lCount, const POINTL* aptl, LONG lRop, ULONG) {
  std::lock_guard lock(Lock());
  PresSpace* dst = GetPS(hpsTarget);
  if (!dst || !aptl || lCount < 2 || lCount > 4 || lRop < 0 || lRop > 0xFF) return GPI_ERROR;
  // The target corners are both inclusive; a source rectangle's top right is exclusive.
  Rect target{std::min(aptl[0].x, aptl[1].x), std::min(aptl[0].y, aptl[1].y), std::max(aptl[0].x, aptl[1].x) + 1,
              std::max(aptl[0].y, aptl[1].y) + 1};
  const PsAttributes& a = dst->attrs;
  uint32_t fore = ResolveColorOr(*dst, a.color, false, 0), back = ResolveColorOr(*dst, a.backColor, true, 0xFFFFFF);
  LONG pattern = a.pattern;
  int prx = dst->originX + a.patternRef.x, pry = dst->originY + a.patternRef.y;
  auto pat = [&](int x, int y) { return PatternBit(pattern, x - prx, y - pry) ? fore : back; };
  if (!RopUsesSource(lRop)) {
    Blit(*dst, target, target, [&](uint32_t& d, int, int, int x, int y) { d = Rop3(lRop, pat(x, y), 0, d); });
    return GPI_OK;
  }
  if (lCount < 3) return GPI_ERROR;
  PresSpace* src = GetPS(hpsSource);
  if (!src) return GPI_ERROR;
  if (!src->target) return GPI_OK;
  Rect source{aptl[2].x, aptl[2].y, aptl[2].x + (target.x1 - target.x0), aptl[2].y + (target.y1 - target.y0)};
  if (lCount == 4)
    source = Rect{std::min(aptl[2].x, aptl[3].x), std::min(aptl[2].y, aptl[3].y), std::max(aptl[2].x, aptl[3].x),
                  std::max(aptl[2].y, aptl[3].y)};
  const os2::FrameBuffer* sb = src->target;
  int sox = src->originX, soy = src->originY;
  // Copying within one buffer reads from a snapshot so overlapping moves stay right.
  os2::FrameBuffer copy;
  if (sb == dst->target) {
    copy = *sb;
    sb = &copy;
  }
  Blit(*dst, target, source, [&](uint32_t& d, int sx, int sy, int x, int y) {
    int bx = sx + sox, by = sy + soy;
    if (bx < 0 || by < 0 || bx >= sb->width || by >= sb->height) return;
    uint32_t s = sb->AtPm(bx, by);
    d = lRop == ROP_SRCCOPY ? s : Rop3(lRop, pat(x, y), s, d);
  });
  return GPI_OK;
}

BOOL WinDrawBitmap(HPS hpsDst, HBITMAP hbm, const RECTL* pwrcSrc, const POINTL* pptlDst, LONG clrFore, LONG clrBack,
                   ULONG fl) {
  std::lock_guard lock(Lock());
  PresSpace* dst = GetPS(hpsDst);
  Bitmap* bm = St().bitmaps.Get(hbm);
  if (!dst || !bm || !pptlDst) return FALSE;
  const int cx = bm->pixels.width, cy = bm->pixels.height;
  Rect source{0, 0, cx, cy};
  if (pwrcSrc) source = Rect{pwrcSrc->xLeft, pwrcSrc->yBottom, pwrcSrc->xRight, pwrcSrc->yTop}.Intersect(source);
  if (source.Empty()) return TRUE;
  Rect target;
  if (fl & DBM_STRETCH) {
    const RECTL* r = reinterpret_cast<const RECTL*>(pptlDst);
    target = Rect{r->xLeft, r->yBottom, r->xRight, r->yTop};
  } else {
    target = Rect{pptlDst->x, pptlDst->y, pptlDst->x + (source.x1 - source.x0), pptlDst->y + (source.y1 - source.y0)};
  }
  uint32_t fore = 0, back = 0xFFFFFF;
  if (!bm->mono.empty()) {
    if (fl & DBM_IMAGEATTRS) {
      fore = ResolveColorOr(*dst, dst->attrs.color, false, 0);
      back = ResolveColorOr(*dst, dst->attrs.backColor, true, 0xFFFFFF);
    } else if (!ResolveColor(*dst, clrFore, false, &fore) || !ResolveColor(*dst, clrBack, true, &back)) {
      return FALSE;
    }
  }
  const bool invert = fl & DBM_INVERT, halftone = fl & DBM_HALFTONE;
  Blit(*dst, target, source, [&](uint32_t& d, int sx, int sy, int x, int y) {
    if (halftone && ((x + y) & 1)) return;
    int row = cy - 1 - sy;
    uint32_t s = bm->mono.empty() ? bm->pixels.Row(row)[sx] : (bm->mono[static_cast<size_t>(row) * cx + sx] ? fore : back);
    d = invert ? (~s & 0xFFFFFF) : s;
  });
  return TRUE;
}
