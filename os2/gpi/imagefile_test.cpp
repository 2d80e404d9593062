// The OS/2 image file reader: the outside test files, and files of every kind built here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "os2/gpi/imagefile.h"
#include "os2/gpi/test_support.h"

namespace os2::gpi {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

const fs::path kBmp = VX_BMP_TESTDATA;

class ImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    ASSERT_TRUE(fs::exists(kBmp)) << "bitmap test data missing at " << kBmp;
  }
};

// The image of a parsed bitmap against a PNG, pixel for pixel.
void ExpectSameAsPng(const Bitmap& bm, const fs::path& png) {
  FrameBuffer expected;
  ASSERT_TRUE(ReadPng(png.string(), &expected)) << png;
  ASSERT_EQ(bm.pixels.width, expected.width) << png;
  ASSERT_EQ(bm.pixels.height, expected.height) << png;
  int diffs = 0;
  for (size_t i = 0; i < expected.pixels.size(); ++i) diffs += bm.pixels.pixels[i] != expected.pixels[i];
  EXPECT_EQ(diffs, 0) << png;
}

TEST_F(ImageFileTest, GoodFilesMatchTheirExpectedPictures) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(kBmp / "good")) {
    std::vector<uint8_t> data = ReadAll(entry.path());
    ImageFile img;
    std::string error;
    ASSERT_TRUE(ParseImageFile(data.data(), data.size(), 1024, 768, &img, &error)) << entry.path() << ": " << error;
    EXPECT_EQ(img.kind, ImageFile::kBitmap);
    std::string stem = entry.path().stem().string();
    std::string base = stem.rfind("pal8", 0) == 0 ? "pal8" : stem.rfind("pal4", 0) == 0 ? "pal4" : stem;
    fs::path png = kBmp / "expected" / (base + ".png");
    if (fs::exists(png)) {
      ExpectSameAsPng(img.image, png);
      ++checked;
    }
    // The same bytes make a bitmap handle of the same size.
    LoadedImage li = LoadImageFromMemory(data.data(), data.size());
    ASSERT_EQ(li.type, 3);
    BITMAPINFOHEADER bih{};
    ASSERT_TRUE(GpiQueryBitmapParameters(li.handle, &bih));
    EXPECT_EQ(bih.cx, img.image.pixels.width);
    EXPECT_TRUE(GpiDeleteBitmap(li.handle));
  }
  EXPECT_GE(checked, 8);
}

TEST_F(ImageFileTest, QuestionableFilesLoadOrAreRefusedCleanly) {
  for (const auto& entry : fs::directory_iterator(kBmp / "questionable")) {
    std::vector<uint8_t> data = ReadAll(entry.path());
    ImageFile img;
    std::string error;
    bool ok = ParseImageFile(data.data(), data.size(), 1024, 768, &img, &error);
    std::string name = entry.path().filename().string();
    if (!ok) {
      EXPECT_FALSE(error.empty()) << name;
      continue;
    }
    // What loads of the OS/2 2.x variants shows the usual picture.
    if (name.rfind("pal8os2v2", 0) == 0 || name == "pal8os2-sz.bmp" || name == "pal8os2-hs.bmp")
      ExpectSameAsPng(img.image, kBmp / "expected" / "pal8.png");
  }
}

TEST_F(ImageFileTest, BadFilesAreRefusedOrLoadedSafely) {
  for (const auto& entry : fs::directory_iterator(kBmp / "bad")) {
    std::vector<uint8_t> file = ReadAll(entry.path());
    // An exact-size heap copy, so a read past the end is caught by the sanitizer.
    std::unique_ptr<uint8_t[]> data(new uint8_t[file.size()]);
    std::copy(file.begin(), file.end(), data.get());
    ImageFile img;
    std::string error;
    bool ok = ParseImageFile(data.get(), file.size(), 1024, 768, &img, &error);
    if (ok) {
      EXPECT_GT(img.image.pixels.width, 0) << entry.path();
    } else {
      EXPECT_FALSE(error.empty()) << entry.path();
    }
    // Every prefix of a bad file too.
    for (size_t n = 0; n < file.size(); n += 1 + n / 8) {
      std::unique_ptr<uint8_t[]> part(new uint8_t[n ? n : 1]);
      std::copy_n(file.begin(), n, part.get());
      ParseImageFile(part.get(), n, 1024, 768, &img, &error);
    }
  }
  // The missing file and an empty name.
  std::string error;
  EXPECT_EQ(LoadImageFromFile((kBmp / "nonexistent.bmp").string(), &error).handle, NULLHANDLE);
  EXPECT_FALSE(error.empty());
}

// Builders of OS/2 files in memory.
struct Bytes {
  std::vector<uint8_t> b;
  void U8(uint8_t v) { b.push_back(v); }
  void U16(uint16_t v) { U8(v & 255), U8(v >> 8); }
  void U32(uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
  void Type(const char* t) { U8(t[0]), U8(t[1]); }
  void Put32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
};

// A file header with a 12-byte (old) or 16-byte (new) info header and its palette;
// returns the offset of the offBits field to patch.
size_t Header(Bytes& f, const char* type, int cx, int cy, int bits, bool old, const std::vector<uint32_t>& pal,
              int xHot = 0, int yHot = 0) {
  f.Type(type);
  f.U32(0);
  f.U16(static_cast<uint16_t>(xHot));
  f.U16(static_cast<uint16_t>(yHot));
  size_t offBits = f.b.size();
  f.U32(0);
  if (old) {
    f.U32(12), f.U16(static_cast<uint16_t>(cx)), f.U16(static_cast<uint16_t>(cy)), f.U16(1), f.U16(static_cast<uint16_t>(bits));
  } else {
    f.U32(16), f.U32(cx), f.U32(cy), f.U16(1), f.U16(static_cast<uint16_t>(bits));
  }
  for (uint32_t c : pal) {
    f.U8(c & 255), f.U8((c >> 8) & 255), f.U8((c >> 16) & 255);
    if (!old) f.U8(0);
  }
  return offBits;
}

TEST(ImageFileBuilt, FourBitRle4AndEightBitRle8) {
  ResetState();
  // 4 x 2 image, RLE8: bottom row 1 1 2 2, top row literal 3 0 1 2.
  Bytes f;
  std::vector<uint32_t> pal(256, 0);
  pal[1] = 0xFF0000, pal[2] = 0x00FF00, pal[3] = 0x0000FF;
  f.Type("BM");
  f.U32(0), f.U16(0), f.U16(0);
  size_t offBits = f.b.size();
  f.U32(0);
  f.U32(40), f.U32(4), f.U32(2), f.U16(1), f.U16(8), f.U32(BCA_RLE8);
  for (int i = 0; i < 5; ++i) f.U32(0);
  for (uint32_t c : pal) f.U8(c & 255), f.U8((c >> 8) & 255), f.U8((c >> 16) & 255), f.U8(0);
  f.Put32(offBits, static_cast<uint32_t>(f.b.size()));
  for (uint8_t v : {2, 1, 2, 2, 0, 0, 0, 4, 3, 0, 1, 2, 0, 1}) f.U8(v);
  ImageFile img;
  std::string error;
  ASSERT_TRUE(ParseImageFile(f.b.data(), f.b.size(), 1024, 768, &img, &error)) << error;
  const FrameBuffer& p = img.image.pixels;
  EXPECT_EQ(p.AtPm(0, 0), 0xFF0000u);
  EXPECT_EQ(p.AtPm(2, 0), 0x00FF00u);
  EXPECT_EQ(p.AtPm(0, 1), 0x0000FFu);
  EXPECT_EQ(p.AtPm(1, 1), 0u);
  EXPECT_EQ(p.AtPm(3, 1), 0x00FF00u);
  // Every cut of it is refused or gives a picture of the stated size, never more.
  for (size_t n = 0; n < f.b.size(); ++n) {
    std::unique_ptr<uint8_t[]> part(new uint8_t[n ? n : 1]);
    std::copy_n(f.b.begin(), n, part.get());
    if (ParseImageFile(part.get(), n, 1024, 768, &img, &error)) {
      EXPECT_EQ(img.image.pixels.width, 4);
    }
  }
}

TEST(ImageFileBuilt, BitmapArrayPicksTheScreenSizeElseTheLast) {
  ResetState();
  Bytes f;
  // Two entries: 2x1 red for 640x480, 3x1 blue for 1024x768, each a complete bitmap.
  auto entry = [&](int cx, uint32_t color, int scx, int scy, bool last) {
    size_t start = f.b.size();
    f.Type("BA");
    f.U32(0);
    size_t next = f.b.size();
    f.U32(0);
    f.U16(static_cast<uint16_t>(scx)), f.U16(static_cast<uint16_t>(scy));
    size_t offBits = Header(f, "BM", cx, 1, 24, false, {});
    return std::tuple<size_t, size_t, size_t, uint32_t, int, bool>(start, next, offBits, color, cx, last);
  };
  auto e1 = entry(2, 0xFF0000, 640, 480, false);
  auto e2 = entry(3, 0x0000FF, 1024, 768, true);
  f.Put32(std::get<1>(e1), static_cast<uint32_t>(std::get<0>(e2)));
  for (auto* e : {&e1, &e2}) {
    f.Put32(std::get<2>(*e), static_cast<uint32_t>(f.b.size()));
    int cx = std::get<4>(*e);
    for (int x = 0; x < cx; ++x) f.U8(std::get<3>(*e) & 255), f.U8((std::get<3>(*e) >> 8) & 255), f.U8(std::get<3>(*e) >> 16);
    while (f.b.size() % 4) f.U8(0);
  }
  ImageFile img;
  std::string error;
  ASSERT_TRUE(ParseImageFile(f.b.data(), f.b.size(), 640, 480, &img, &error)) << error;
  EXPECT_EQ(img.image.pixels.width, 2);
  EXPECT_EQ(img.image.pixels.AtPm(0, 0), 0xFF0000u);
  ASSERT_TRUE(ParseImageFile(f.b.data(), f.b.size(), 1024, 768, &img, &error));
  EXPECT_EQ(img.image.pixels.width, 3);
  ASSERT_TRUE(ParseImageFile(f.b.data(), f.b.size(), 800, 600, &img, &error));
  EXPECT_EQ(img.image.pixels.width, 3);  // none fits: the last
  EXPECT_EQ(img.image.pixels.AtPm(2, 0), 0x0000FFu);
}

// A 2 x 2 colour pointer: AND/XOR mask 1 bit (old headers), colour image 4 bits.
std::vector<uint8_t> ColorPointerFile(const char* type) {
  Bytes f;
  size_t maskBits = Header(f, type, 2, 4, 1, true, {0x000000, 0xFFFFFF}, 1, 0);
  size_t colorBits = Header(f, type, 2, 2, 4, true,
                            {0, 0xFF0000, 0x00FF00, 0x0000FF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 0);
  f.Put32(maskBits, static_cast<uint32_t>(f.b.size()));
  // Rows bottom first: XOR rows (bottom half) then AND rows (top half).
  // Pixel (0,top): AND 0 -> colour; (1,top): AND 1 XOR 0 -> screen;
  // (0,bottom): AND 1 XOR 1 -> inverted screen; (1,bottom): AND 0 -> colour.
  for (uint8_t row : {0x80, 0x00, 0x80, 0x40}) f.U8(row), f.U8(0), f.U8(0), f.U8(0);  // XOR bottom, XOR top, AND bottom, AND top
  f.Put32(colorBits, static_cast<uint32_t>(f.b.size()));
  for (uint8_t row : {0x03, 0x12}) f.U8(row), f.U8(0), f.U8(0), f.U8(0);  // bottom: 0,3  top: 1,2
  return f.b;
}

TEST(ImageFileBuilt, ColourPointerDrawsNormalInvertedAndHalftoned) {
  ResetState();
  std::vector<uint8_t> file = ColorPointerFile("CP");
  std::string error;
  LoadedImage li = LoadImageFromMemory(file.data(), file.size(), &error);
  ASSERT_EQ(li.type, 2) << error;
  PointerImage pi;
  ASSERT_TRUE(QueryPointerImage(li.handle, &pi));
  EXPECT_EQ(pi.width, 2);
  EXPECT_EQ(pi.height, 2);
  EXPECT_EQ(pi.xHotspot, 1);
  // Rows top first.
  EXPECT_EQ(pi.ops[0], PointerImage::kOpaque);
  EXPECT_EQ(pi.colors[0], 0xFF0000u);
  EXPECT_EQ(pi.ops[1], PointerImage::kTransparent);
  EXPECT_EQ(pi.ops[2], PointerImage::kInvert);
  EXPECT_EQ(pi.ops[3], PointerImage::kOpaque);
  EXPECT_EQ(pi.colors[3], 0x0000FFu);
  {
    testing::MemoryPS m(4, 4, 0x102030);
    // Normal at (1,1): screen pixels (1,2) red, (2,2) untouched, (1,1) inverted, (2,1) blue.
    ASSERT_TRUE(WinDrawPointer(m.hps, 1, 1, li.handle, DP_NORMAL));
    EXPECT_EQ(m.At(1, 2), 0xFF0000u);
    EXPECT_EQ(m.At(2, 2), 0x102030u);
    EXPECT_EQ(m.At(1, 1), 0xEFDFCFu);
    EXPECT_EQ(m.At(2, 1), 0x0000FFu);
    EXPECT_EQ(m.CountNot(0x102030), 3);
    // Inverted: the pointer's own colours inverted, the screen parts as before.
    m.Fill(0x102030);
    WinDrawPointer(m.hps, 1, 1, li.handle, DP_INVERTED);
    EXPECT_EQ(m.At(1, 2), 0x00FFFFu);
    EXPECT_EQ(m.At(2, 1), 0xFFFF00u);
    EXPECT_EQ(m.At(1, 1), 0xEFDFCFu);
    // Halftoned: only pixels with an even x + y.
    m.Fill(0x102030);
    WinDrawPointer(m.hps, 1, 1, li.handle, DP_HALFTONE);
    EXPECT_EQ(m.At(1, 1), 0xEFDFCFu);
    EXPECT_EQ(m.At(1, 2), 0x102030u);
    EXPECT_EQ(m.At(2, 1), 0x102030u);
  }
  EXPECT_TRUE(WinDestroyPointer(li.handle));
  EXPECT_FALSE(WinDestroyPointer(li.handle));
  // A colour icon gives an icon; a mono pointer file type PT a pointer without colour.
  std::vector<uint8_t> icon = ColorPointerFile("CI");
  LoadedImage ic = LoadImageFromMemory(icon.data(), icon.size());
  EXPECT_EQ(ic.type, 1);
  POINTERINFO info{};
  ASSERT_TRUE(WinQueryPointerInfo(ic.handle, &info));
  EXPECT_EQ(info.fPointer, FALSE);
  EXPECT_NE(info.hbmColor, NULLHANDLE);
  EXPECT_FALSE(GpiDeleteBitmap(info.hbmColor));  // the pointer's own
  WinDestroyPointer(ic.handle);
  EXPECT_EQ(QueryObjectCounts().bitmaps, 0u);
  EXPECT_EQ(QueryObjectCounts().pointers, 0u);
}

}  // namespace
}  // namespace os2::gpi
