// Bitmaps of every depth, memory presentation spaces, bit-block transfers,
// WinDrawBitmap and the system pointers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "os2/gpi/test_support.h"

namespace os2::gpi {
namespace {

using testing::MemoryPS;

// Checks the bitmap, blit and pointer calls end to end by drawing into small memory presentation
// spaces and comparing single pixels. Each test starts from ResetState and must give back what it
// creates, because TearDown expects the counts of bitmaps, presentation spaces and pointers to be
// zero. MemoryPS locals die at the end of the test body, before TearDown runs, so they need no
// explicit release. Info and Bih build the headers that the bitmap tests pass in. Coordinates have
// y running upward from the bottom row, and scan lines are likewise stored bottom row first.
class BitmapTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetState(); }
  void TearDown() override {
    EXPECT_EQ(QueryObjectCounts().bitmaps, 0u);
    EXPECT_EQ(QueryObjectCounts().presentationSpaces, 0u);
    EXPECT_EQ(QueryObjectCounts().pointers, 0u);
  }
};

// Leaves every field after cBitCount zero and takes cbFix as given, so a caller can announce a
// 16-byte short header or one too small to be accepted.
BITMAPINFOHEADER2 Bih(ULONG cbFix, ULONG cx, ULONG cy, USHORT planes, USHORT bits) {
  BITMAPINFOHEADER2 h{};
  h.cbFix = cbFix;
  h.cx = cx;
  h.cy = cy;
  h.cPlanes = planes;
  h.cBitCount = bits;
  return h;
}

// A header-and-palette block as GpiCreateBitmap takes it.
struct Info {
  // Header and palette share this one buffer. The pointers from Header() and Table() point into
  // it, so the Info must outlive their use.
  std::vector<uint8_t> bytes;
  Info(int cx, int cy, int bits, const std::vector<uint32_t>& pal) {
    bytes.resize(sizeof(BITMAPINFOHEADER2) + 4 * pal.size());
    BITMAPINFOHEADER2 h{};
    // The palette is looked for right after cbFix bytes, so this must match the offset at which
    // the loop below writes its entries.
    h.cbFix = sizeof(BITMAPINFOHEADER2);
    h.cx = static_cast<ULONG>(cx);
    h.cy = static_cast<ULONG>(cy);
    h.cPlanes = 1;
    h.cBitCount = static_cast<USHORT>(bits);
    std::memcpy(bytes.data(), &h, sizeof h);
    for (size_t i = 0; i < pal.size(); ++i) {
      // Palette values arrive as 0xRRGGBB, while RGB2 stores blue first. Hence the low byte goes
      // first: 0xFF0000 becomes the bytes 0, 0, 255, 0.
      RGB2 c{static_cast<BYTE>(pal[i]), static_cast<BYTE>(pal[i] >> 8), static_cast<BYTE>(pal[i] >> 16), 0};
      std::memcpy(bytes.data() + sizeof h + 4 * i, &c, 4);
    }
  }
  const BITMAPINFOHEADER2* Header() const { return reinterpret_cast<const BITMAPINFOHEADER2*>(bytes.data()); }
  const BITMAPINFO2* Table() const { return reinterpret_cast<const BITMAPINFO2*>(bytes.data()); }
};

// A 3 x 2 bitmap of each depth holding the same picture:
//   top row:    red   green blue
//   bottom row: black white red
TEST_F(BitmapTest, EveryDepthDecodesTheSamePictureAndDrawsIt) {
  const std::vector<uint32_t> pal16 = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0, 0, 0,
                                       0,        0,        0,        0,        0,        0, 0, 0};
  // An 8-bit bitmap has a 256-entry palette. The first 16 entries repeat pal16, so the same
  // indexes give the same colours at both depths.
  std::vector<uint32_t> pal256(256, 0);
  std::copy(pal16.begin(), pal16.end(), pal256.begin());
  struct Case {
    int bits;
    std::vector<uint32_t> pal;
    std::vector<uint8_t> data;  // rows bottom first, 4-byte aligned
  };
  // At 4 bits the bottom row 0x01 0x20 splits into indexes 0, 1, 2: black, white, red. At 24 bits
  // a row is 3 * 3 = 9 bytes in blue, green, red order, padded with 3 zeros to reach 12.
  const std::vector<Case> cases = {
      {4, pal16, {0x01, 0x20, 0, 0, 0x23, 0x40, 0, 0}},
      {8, pal256, {0, 1, 2, 0, 2, 3, 4, 0}},
      {24, {}, {0, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0}},
  };
  // Listed top row first, the reverse of the stored data, so the lookup below flips y with 2 - y.
  const uint32_t expected[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0x000000, 0xFFFFFF, 0xFF0000}};
  for (const Case& c : cases) {
    Info info(3, 2, c.bits, c.pal);
    HBITMAP hbm = GpiCreateBitmap(0, info.Header(), CBM_INIT, c.data.data(), info.Table());
    ASSERT_NE(hbm, NULLHANDLE) << c.bits;
    BITMAPINFOHEADER bih{};
    ASSERT_TRUE(GpiQueryBitmapParameters(hbm, &bih));
    EXPECT_EQ(bih.cx, 3);
    EXPECT_EQ(bih.cy, 2);
    EXPECT_EQ(bih.cBitCount, c.bits);
    // The space is larger than the bitmap and filled with grey, so drawing outside the 3 x 2 area
    // at (1,1) would show up.
    MemoryPS m(5, 4, 0x808080);
    POINTL at{1, 1};
    ASSERT_TRUE(WinDrawBitmap(m.hps, hbm, nullptr, &at, 0, 0, DBM_NORMAL));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) {
        bool in = x >= 1 && x <= 3 && y >= 1 && y <= 2;
        // For example y = 2 reads expected[0], the top row, and x = 1 reads its first pixel, red.
        uint32_t want = in ? expected[2 - y][x - 1] : 0x808080;
        EXPECT_EQ(m.At(x, y), want) << c.bits << " bpp at " << x << "," << y;
      }
    // Inverted and halftoned.
    m.Fill(0x808080);
    // The pixel at (1,2) is red in the source, and 0xFF0000 inverted is 0x00FFFF.
    WinDrawBitmap(m.hps, hbm, nullptr, &at, 0, 0, DBM_INVERT);
    EXPECT_EQ(m.At(1, 2), 0x00FFFFu);
    m.Fill(0x808080);
    WinDrawBitmap(m.hps, hbm, nullptr, &at, 0, 0, DBM_HALFTONE);
    EXPECT_EQ(m.At(1, 1), 0x000000u);  // even x + y drawn
    EXPECT_EQ(m.At(2, 1), 0x808080u);  // odd left alone
    // Stretched to 6 x 4: each pixel doubled.
    m.Fill(0x808080);
    MemoryPS big(6, 4);
    RECTL dst{0, 0, 6, 4};
    // With DBM_STRETCH the point argument is read as a whole RECTL, so the pointer must have a
    // full rectangle behind it and not just one POINTL. Target (2,0) maps back to source (1,0),
    // which is white.
    WinDrawBitmap(big.hps, hbm, nullptr, reinterpret_cast<POINTL*>(&dst), 0, 0, DBM_STRETCH);
    EXPECT_EQ(big.At(0, 3), 0xFF0000u);
    EXPECT_EQ(big.At(1, 2), 0xFF0000u);
    EXPECT_EQ(big.At(5, 0), 0xFF0000u);
    EXPECT_EQ(big.At(2, 0), 0xFFFFFFu);
    EXPECT_TRUE(GpiDeleteBitmap(hbm));
  }
}

TEST_F(BitmapTest, MonochromeBitmapsTakeTheGivenOrThePresentationSpaceColours) {
  // 2 x 1: bits 1 0.
  Info info(2, 1, 1, {0x000000, 0xFFFFFF});
  const uint8_t bits[4] = {0x80, 0, 0, 0};
  HBITMAP hbm = GpiCreateBitmap(0, info.Header(), CBM_INIT, bits, info.Table());
  ASSERT_NE(hbm, NULLHANDLE);
  MemoryPS m(2, 1);
  POINTL at{0, 0};
  // A set bit takes the first colour and a clear bit the second. 0x80 has only its top bit set, so
  // pixel 0 turns green and pixel 1 blue.
  WinDrawBitmap(m.hps, hbm, nullptr, &at, 0x00FF00, 0x0000FF, DBM_NORMAL);
  EXPECT_EQ(m.At(0, 0), 0x00FF00u);
  EXPECT_EQ(m.At(1, 0), 0x0000FFu);
  // 0x111111 lies beyond the largest colour table that can be built, so GpiSetColor accepts it
  // only because the space is in RGB mode.
  GpiSetColor(m.hps, 0x111111);
  GpiSetBackColor(m.hps, 0x222222);
  // DBM_IMAGEATTRS makes the call ignore the two colours passed in and use those set on the space.
  WinDrawBitmap(m.hps, hbm, nullptr, &at, 0x00FF00, 0x0000FF, DBM_IMAGEATTRS);
  EXPECT_EQ(m.At(0, 0), 0x111111u);
  EXPECT_EQ(m.At(1, 0), 0x222222u);
  // A part of the bitmap.
  m.Fill(0xFFFFFF);
  // The right and top edges are exclusive, so this selects only the second pixel, a clear bit. It
  // lands at (0,0), and (1,0) keeps its white fill.
  RECTL part{1, 0, 2, 1};
  WinDrawBitmap(m.hps, hbm, &part, &at, 0x00FF00, 0x0000FF, DBM_NORMAL);
  EXPECT_EQ(m.At(0, 0), 0x0000FFu);
  EXPECT_EQ(m.At(1, 0), 0xFFFFFFu);
  GpiDeleteBitmap(hbm);
}

TEST_F(BitmapTest, MemoryPresentationSpaceAndBitBlt) {
  MemoryPS src(4, 3, 0x000000);
  POINTL p{1, 1};
  GpiSetColor(src.hps, 0xFF0000);
  GpiSetPel(src.hps, &p);
  MemoryPS dst(6, 5, 0xFFFFFF);
  // Target corners inclusive; source lower left.
  POINTL pts[3] = {{2, 1}, {5, 3}, {0, 0}};
  ASSERT_EQ(GpiBitBlt(dst.hps, src.hps, 3, pts, ROP_SRCCOPY, BBO_IGNORE), GPI_OK);
  EXPECT_EQ(dst.At(3, 2), 0xFF0000u);
  EXPECT_EQ(dst.CountNot(0xFFFFFF), 12);
  EXPECT_EQ(dst.At(1, 1), 0xFFFFFFu);
  EXPECT_EQ(dst.At(2, 4), 0xFFFFFFu);
  // Stretch: 4 points, the source rectangle exclusive.
  dst.Fill(0xFFFFFF);
  // The target is the full 6 x 5 area and the source is just the red pel at (1,1), so every target
  // pixel must turn red.
  POINTL st[4] = {{0, 0}, {5, 4}, {1, 1}, {2, 2}};
  GpiBitBlt(dst.hps, src.hps, 4, st, ROP_SRCCOPY, BBO_IGNORE);
  EXPECT_EQ(dst.CountNot(0xFF0000), 0);
  // Pattern only, and a raster operation with the destination.
  dst.Fill(0x0F0F0F);
  POINTL two[2] = {{0, 0}, {0, 0}};
  // ROP_DSTINVERT reads no source, so a null source handle is allowed. Equal inclusive corners
  // cover exactly one pixel.
  GpiBitBlt(dst.hps, NULLHANDLE, 2, two, ROP_DSTINVERT, BBO_IGNORE);
  EXPECT_EQ(dst.At(0, 0), 0xF0F0F0u);
  EXPECT_EQ(dst.At(1, 0), 0x0F0F0Fu);
  // A selected bitmap cannot be deleted nor selected twice.
  EXPECT_FALSE(GpiDeleteBitmap(src.hbm));
  HDC dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
  SIZEL size{0, 0};
  HPS other = GpiCreatePS(0, dc, &size, PU_PELS | GPIA_ASSOC);
  EXPECT_EQ(GpiSetBitmap(other, src.hbm), HBM_ERROR);
  // Read back as 24-bit scan lines and written into another bitmap.
  std::vector<uint8_t> info(sizeof(BITMAPINFO2) + 8, 0);
  auto* bmi = reinterpret_cast<BITMAPINFO2*>(info.data());
  // Selects the short 16-byte header form. Only the depth is asked for here; the query fills in
  // the width, as the check on cx shows.
  bmi->cbFix = 16;
  bmi->cBitCount = 24;
  // Four pixels of 3 bytes make 12 per row, already a multiple of 4, so the rows need no padding.
  std::vector<uint8_t> bits(12 * 3);
  ASSERT_EQ(GpiQueryBitmapBits(src.hps, 0, 3, bits.data(), bmi), 3);
  EXPECT_EQ(bmi->cx, 4u);
  EXPECT_EQ(bits[12 + 3 + 2], 0xFF);  // row 1, pixel 1, red
  BITMAPINFOHEADER2 bih = Bih(16, 4, 3, 1, 24);
  HBITMAP copy = GpiCreateBitmap(other, &bih, CBM_INIT, bits.data(), bmi);
  ASSERT_NE(copy, NULLHANDLE);
  // Selecting returns the previously selected bitmap, and NULLHANDLE here means there was none.
  ASSERT_EQ(GpiSetBitmap(other, copy), NULLHANDLE);
  POINTL q{1, 1};
  // Puts the space in RGB mode, so that the pel read next comes back as an RGB value and not as a
  // table index.
  GpiCreateLogColorTable(other, 0, LCOLF_RGB, 0, 0, nullptr);
  EXPECT_EQ(GpiQueryPel(other, &q), 0xFF0000);
  // The copy must be deselected first, since a selected bitmap refuses deletion and TearDown would
  // then count it.
  EXPECT_EQ(GpiSetBitmap(other, NULLHANDLE), copy);
  GpiDeleteBitmap(copy);
  GpiDestroyPS(other);
  DevCloseDC(dc);
}

TEST_F(BitmapTest, CreateBitmapRefusesBadHeaders) {
  // One field is wrong at a time: here the width is zero, next a depth of 7 bits, then 100000 x
  // 100000 pixels, about 30 GB at 3 bytes each, and last a cbFix of 8, too short to hold the
  // fields.
  BITMAPINFOHEADER2 h = Bih(16, 0, 4, 1, 24);
  EXPECT_EQ(GpiCreateBitmap(0, &h, 0, nullptr, nullptr), NULLHANDLE);
  h = Bih(16, 4, 4, 1, 7);
  EXPECT_EQ(GpiCreateBitmap(0, &h, 0, nullptr, nullptr), NULLHANDLE);
  h = Bih(16, 100000, 100000, 1, 24);
  EXPECT_EQ(GpiCreateBitmap(0, &h, 0, nullptr, nullptr), NULLHANDLE);
  h = Bih(8, 4, 4, 1, 24);
  EXPECT_EQ(GpiCreateBitmap(0, &h, 0, nullptr, nullptr), NULLHANDLE);
}

TEST_F(BitmapTest, SystemPointersAndIconsExistAndAreShared) {
  for (LONG id : {SPTR_ARROW, SPTR_TEXT, SPTR_WAIT, SPTR_SIZE, SPTR_MOVE, SPTR_SIZENWSE, SPTR_SIZENESW, SPTR_SIZEWE,
                  SPTR_SIZENS, SPTR_APPICON, SPTR_ICONINFORMATION, SPTR_ICONQUESTION, SPTR_ICONERROR,
                  SPTR_ICONWARNING, SPTR_ILLEGAL, SPTR_FILE, SPTR_FOLDER, SPTR_MULTFILE, SPTR_PROGRAM}) {
    // FALSE asks for the shared handle, so a second query must return the same one. Destroying it
    // fails, and TearDown still expects zero pointers, so shared ones are not counted.
    HPOINTER h = WinQuerySysPointer(0, id, FALSE);
    ASSERT_NE(h, NULLHANDLE) << id;
    EXPECT_EQ(WinQuerySysPointer(0, id, FALSE), h);
    EXPECT_FALSE(WinDestroyPointer(h)) << "system pointers stay";
    PointerImage pi;
    ASSERT_TRUE(QueryPointerImage(h, &pi));
    EXPECT_EQ(pi.width, 32);
    EXPECT_EQ(pi.height, 32);
    int opaque = 0;
    for (auto op : pi.ops) opaque += op == PointerImage::kOpaque;
    EXPECT_GT(opaque, 10) << id;
  }
  // The arrow's hot spot is its tip, top left.
  PointerImage arrow;
  QueryPointerImage(WinQuerySysPointer(0, SPTR_ARROW, FALSE), &arrow);
  EXPECT_EQ(arrow.xHotspot, 0);
  // With y running upward, 31 is the top row of a 32-pixel-high image.
  EXPECT_EQ(arrow.yHotspot, 31);
  EXPECT_EQ(arrow.ops[0], PointerImage::kOpaque);
  // A loaded copy is the caller's.
  HPOINTER copy = WinQuerySysPointer(0, SPTR_ICONERROR, TRUE);
  ASSERT_NE(copy, NULLHANDLE);
  MemoryPS m(40, 40, 0x808080);
  ASSERT_TRUE(WinDrawPointer(m.hps, 4, 4, copy, DP_NORMAL));
  // The image spans 4 to 35 on both axes, so 4 + 16 is its middle.
  EXPECT_EQ(m.At(4 + 16, 4 + 16), 0xFFFFFFu) << "white cross on the red disc";
  EXPECT_EQ(m.At(4 + 16, 4 + 5), 0xD01010u);
  EXPECT_EQ(m.At(0, 0), 0x808080u);
  Rect ink = m.InkBox(0x808080);
  // An intersection equal to the ink box itself means nothing was drawn outside the 32 x 32 square
  // at (4,4).
  EXPECT_EQ(ink.Intersect(Rect{4, 4, 36, 36}), ink);
  EXPECT_GT(ink.x1 - ink.x0, 24);
  EXPECT_TRUE(WinDestroyPointer(copy));
}

TEST_F(BitmapTest, PointerFromMasksAndColour) {
  // 2 x 1 pointer: AND mask row "01", XOR row "11": opaque white?, inverted.
  Info mono(2, 2, 1, {0, 0xFFFFFF});
  const uint8_t mask[8] = {0xC0, 0, 0, 0, 0x40, 0, 0, 0};  // bottom (XOR) row first, then AND
  HBITMAP hbm = GpiCreateBitmap(0, mono.Header(), CBM_INIT, mask, mono.Table());
  HPOINTER ptr = WinCreatePointer(0, hbm, TRUE, 0, 0);
  ASSERT_NE(ptr, NULLHANDLE);
  GpiDeleteBitmap(hbm);  // the pointer keeps its own copy
  MemoryPS m(2, 1, 0x123456);
  // Pixel 0 has AND 0 and XOR 1, giving white. Pixel 1 has AND 1 and XOR 1, which inverts the
  // screen: 0x123456 becomes 0xEDCBA9.
  WinDrawPointer(m.hps, 0, 0, ptr, DP_NORMAL);
  EXPECT_EQ(m.At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(m.At(1, 0), 0xEDCBA9u);
  EXPECT_TRUE(WinDestroyPointer(ptr));
  // A handle that names no bitmap must yield no pointer.
  EXPECT_EQ(WinCreatePointer(0, 12345, TRUE, 0, 0), NULLHANDLE);
}

}  // namespace
}  // namespace os2::gpi
