// Helpers of the os2/gpi tests: a memory PS on a small bitmap, reading its pixels,
// and PNG snapshots.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "os2/gpi/gpi.h"
#include "os2/gpi/gpi_impl.h"

namespace os2::gpi::testing {

// A memory PS with a 24-bit bitmap of w x h selected, cleared to `fill`.
class MemoryPS {
 public:
  MemoryPS(int w, int h, uint32_t fill = 0xFFFFFF) {
    dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
    SIZEL size{w, h};
    hps = GpiCreatePS(0, dc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
    BITMAPINFOHEADER2 bih{};
    bih.cbFix = 16;
    bih.cx = static_cast<ULONG>(w);
    bih.cy = static_cast<ULONG>(h);
    bih.cPlanes = 1;
    bih.cBitCount = 24;
    hbm = GpiCreateBitmap(hps, &bih, 0, nullptr, nullptr);
    GpiSetBitmap(hps, hbm);
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
    Fill(fill);
  }
  ~MemoryPS() {
    GpiSetBitmap(hps, NULLHANDLE);
    GpiDeleteBitmap(hbm);
    GpiDestroyPS(hps);
    DevCloseDC(dc);
  }
  void Fill(uint32_t rgb) {
    std::lock_guard lock(Lock());
    for (uint32_t& p : Buffer().pixels) p = rgb;
  }
  // The bitmap's pixels (row 0 at the top).
  FrameBuffer& Buffer() { return St().bitmaps.Get(hbm)->pixels; }
  uint32_t At(int x, int y) { return Buffer().AtPm(x, y); }
  // Number of pixels different from `background`.
  int CountNot(uint32_t background) {
    int n = 0;
    for (uint32_t p : Buffer().pixels) n += p != background;
    return n;
  }
  // Bounding box (PM orientation, exclusive) of pixels different from background.
  Rect InkBox(uint32_t background) {
    FrameBuffer& b = Buffer();
    Rect r{b.width, b.height, -1, -1};
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x)
        if (b.AtPm(x, y) != background) {
          r.x0 = std::min(r.x0, x);
          r.y0 = std::min(r.y0, y);
          r.x1 = std::max(r.x1, x + 1);
          r.y1 = std::max(r.y1, y + 1);
        }
    if (r.x1 < 0) return {};
    return r;
  }

  HDC dc = NULLHANDLE;
  HPS hps = NULLHANDLE;
  HBITMAP hbm = NULLHANDLE;
};

inline std::string SnapshotPath(const std::string& name) { return std::string(VX_GPI_TESTDATA) + "/" + name + ".png"; }

// Compares a buffer with its stored PNG; VX_UPDATE_SNAPSHOTS=1 writes it instead.
inline void ExpectSnapshot(const FrameBuffer& fb, const std::string& name) {
  std::string path = SnapshotPath(name);
  if (std::getenv("VX_UPDATE_SNAPSHOTS")) {
    ASSERT_TRUE(WritePng(fb, path)) << path;
    return;
  }
  FrameBuffer expected;
  ASSERT_TRUE(ReadPng(path, &expected)) << "missing snapshot " << path;
  ASSERT_EQ(expected.width, fb.width);
  ASSERT_EQ(expected.height, fb.height);
  int diffs = 0;
  for (int y = 0; y < fb.height; ++y)
    for (int x = 0; x < fb.width; ++x)
      if (expected.Row(y)[x] != fb.Row(y)[x] && diffs++ < 5)
        ADD_FAILURE() << name << ": pixel " << x << "," << y << " is " << std::hex << fb.Row(y)[x] << " not "
                      << expected.Row(y)[x];
  EXPECT_EQ(diffs, 0) << name;
}

}  // namespace os2::gpi::testing
