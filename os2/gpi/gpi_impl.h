// Objects behind the GPI handles, shared by the files of os2/gpi. Every public call
// takes the state lock; functions here assume it is held.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "os2/gpi/gpi.h"
#include "os2/gpi/handles.h"

namespace os2::gpi {

struct Bitmap {
  FrameBuffer pixels;          // row 0 at the top
  std::vector<uint8_t> mono;   // 1-bit bitmaps: the bit of every pixel (top row first)
  int bitCount = 24;
  int planes = 1;
  HPS selectedIn = NULLHANDLE;
  bool ownedByPointer = false;  // a pointer's own copy: deleted with the pointer
};

struct DeviceContext {
  LONG type = OD_MEMORY;
  HPS ps = NULLHANDLE;
};

// What a font selection asks for; resolved against the installed faces when drawn.
struct FontRequest {
  std::string face;       // PM face name as given
  int pixelSize = 0;      // em height in pixels
  USHORT selection = 0;   // FATTR_SEL_*
  bool system = true;     // the system font (fixed character cell metrics)
};

struct PsAttributes {
  LONG color = CLR_DEFAULT;
  LONG backColor = CLR_DEFAULT;
  LONG mix = FM_OVERPAINT;
  LONG backMix = BM_LEAVEALONE;
  LONG lineType = LINETYPE_SOLID;
  LONG pattern = PATSYM_SOLID;
  POINTL patternRef{0, 0};
  POINTL position{0, 0};
  bool rgbMode = false;
  std::vector<uint32_t> colorTable;  // index mode: index -> RGB
  LONG lcid = 0;
  SIZEF charBox{0, 0};
  FontRequest font;
  bool hasAppClip = false;
  Region appClip;  // PS coordinates
};

struct PresSpace {
  HDC dc = NULLHANDLE;
  HWND hwnd = NULLHANDLE;
  HBITMAP bitmap = NULLHANDLE;
  FrameBuffer* target = nullptr;
  std::shared_ptr<FrameBuffer> sharedTarget;  // a window's buffer: kept while the PS draws on it
  int originX = 0, originY = 0;
  bool hasDeviceClip = false;
  Region deviceClip;  // buffer coordinates
  SIZEL size{0, 0};
  PsAttributes attrs;
  std::vector<PsAttributes> saved;
  std::map<LONG, FATTRS> fonts;  // logical fonts by set id
  int lineStylePos = 0;          // where the line style continues
  // Effective clip in buffer coordinates, recomputed when anything above changes
  // or the target's size is no longer the one it was made for.
  bool clipDirty = true;
  Region clip;
  int clipWidth = 0, clipHeight = 0;
};

struct Pointer {
  bool fPointer = true;
  int xHotspot = 0, yHotspot = 0;
  int width = 0, height = 0;
  std::vector<uint8_t> andMask, xorMask;  // top row first
  bool hasColor = false;
  std::vector<uint32_t> color;
  HBITMAP hbmPointer = NULLHANDLE, hbmColor = NULLHANDLE;
  bool system = false;
};

class State {
 public:
  HandleTable<PresSpace> ps{1};
  HandleTable<DeviceContext> dcs{2};
  HandleTable<Bitmap> bitmaps{3};
  HandleTable<Pointer> pointers{4};
  std::array<uint32_t, 41> sysColors{};
  std::array<HPOINTER, 32> sysPointers{};
  int screenCx = 1024, screenCy = 768;

  State();
  void Clear();
};

std::recursive_mutex& Lock();
State& St();

PresSpace* GetPS(HPS hps);
const Region& EffectiveClip(PresSpace& ps);
void InvalidateClip(PresSpace& ps);
void ResetAttributes(PsAttributes& a);

// Colours (color.cpp).
// RGB of a colour value in the PS's current mode; false when the value is invalid.
bool ResolveColor(const PresSpace& ps, LONG value, bool background, uint32_t* rgb);
uint32_t ResolveColorOr(const PresSpace& ps, LONG value, bool background, uint32_t fallback);
uint32_t SysColor(LONG index);
void InitSysColors(State& st);
std::vector<uint32_t> DefaultColorTable();

// Raster (raster.cpp). Coordinates are buffer coordinates in PM orientation.
uint32_t ApplyMix(uint32_t dst, uint32_t src, LONG mix);
void FillRectClipped(PresSpace& ps, const Rect& r, uint32_t rgb, LONG mix);
void PlotClipped(PresSpace& ps, int x, int y, uint32_t rgb, LONG mix);
// Calls f(bufferRow, x0, x1, y) for each clipped span of r (x1 exclusive).
template <class F>
void ForEachSpan(PresSpace& ps, const Rect& r, F&& f) {
  if (!ps.target) return;
  const Region& clip = EffectiveClip(ps);
  for (const Rect& c : clip.Rects()) {
    Rect i = r.Intersect(c);
    if (i.Empty()) continue;
    for (int y = i.y0; y < i.y1; ++y) f(ps.target->Row(ps.target->height - 1 - y), i.x0, i.x1, y);
  }
}

// Areas (lines.cpp).
bool PatternBit(LONG pattern, int x, int y);
// Fills r (PS coordinates, exclusive) with the current pattern, colours and mixes.
void FillArea(PresSpace& ps, const Rect& r);

// Bitmaps (bitmap.cpp).
// Decodes packed scan lines (bottom row first) of 1, 4, 8 or 24 bits, uncompressed or
// RLE4/RLE8/RLE24 into bm. false when the data is short or malformed.
bool DecodeBits(const uint8_t* data, size_t size, int cx, int cy, int bitCount, ULONG compression,
                const std::vector<uint32_t>& palette, Bitmap* bm, bool strict);
HBITMAP AddBitmap(State& st, std::unique_ptr<Bitmap> bm);
void DestroyPSLocked(HPS hps);

// Pointers (pointer.cpp, syspointers.cpp).
HPOINTER CreatePointerLocked(State& st, const POINTERINFO& info);
void CreateSystemPointers(State& st);

}  // namespace os2::gpi
