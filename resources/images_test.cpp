// The programs' picture files, read by the platform's image reader as the
// resource loader reads them: sizes, kinds, the icon entry chosen per display,
// hot spots, masks, and the parts of the pictures the windows rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "os2/gpi/imagefile.h"

namespace {

namespace fs = std::filesystem;
using os2::gpi::ImageFile;

const fs::path kDir = VX_RESOURCES_DIR;

std::vector<uint8_t> ReadAll(const std::string& name) {
  std::ifstream f(kDir / name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

ImageFile Parse(const std::string& name, int screenCx, int screenCy) {
  std::vector<uint8_t> data = ReadAll(name);
  ImageFile img;
  std::string error;
  EXPECT_TRUE(os2::gpi::ParseImageFile(data.data(), data.size(), screenCx, screenCy, &img, &error))
      << name << ": " << error;
  return img;
}

bool MaskBit(const ImageFile& img, int x, int rowFromTop) {
  return img.mask.mono.at(static_cast<size_t>(rowFromTop) * img.mask.pixels.width + x) != 0;
}

struct ImageCase {
  const char* file;
  int screenCx, screenCy;
  ImageFile::Kind kind;
  int cx, cy;
  int bitCount;  // of the picture (the colour image of an icon)
  int xHot, yHot;
};

class PictureFiles : public ::testing::TestWithParam<ImageCase> {};

TEST_P(PictureFiles, ReadAsTheirResources) {
  const ImageCase& c = GetParam();
  ImageFile img = Parse(c.file, c.screenCx, c.screenCy);
  EXPECT_EQ(img.kind, c.kind);
  EXPECT_EQ(img.image.pixels.width, c.cx);
  EXPECT_EQ(img.image.pixels.height, c.cy);
  EXPECT_EQ(img.image.bitCount, c.bitCount);
  EXPECT_EQ(img.xHotspot, c.xHot);
  EXPECT_EQ(img.yHotspot, c.yHot);
  if (img.IsPointerKind()) {
    // AND mask above XOR mask, each the size of the picture.
    EXPECT_EQ(img.mask.pixels.width, c.cx);
    EXPECT_EQ(img.mask.pixels.height, 2 * c.cy);
    EXPECT_EQ(img.mask.bitCount, 1);
  }
}

// The icon holds 40 x 40 for a 1024 x 768 screen and 32 x 32, its last entry,
// for every other screen; the hot spot is at the centre.
INSTANTIATE_TEST_SUITE_P(
    Resources, PictureFiles,
    ::testing::Values(ImageCase{"vellux.ico", 1024, 768, ImageFile::kColorIcon, 40, 40, 4, 20, 20},
                      ImageCase{"vellux.ico", 640, 480, ImageFile::kColorIcon, 32, 32, 4, 16, 16},
                      ImageCase{"vellux.ico", 1280, 1024, ImageFile::kColorIcon, 32, 32, 4, 16, 16},
                      ImageCase{"vellux.ico", 768, 1024, ImageFile::kColorIcon, 32, 32, 4, 16, 16},
                      ImageCase{"panel.bmp", 1024, 768, ImageFile::kBitmap, 138, 157, 8, 0, 0},
                      ImageCase{"logo.bmp", 1024, 768, ImageFile::kBitmap, 325, 196, 8, 0, 0},
                      ImageCase{"install.bmp", 1024, 768, ImageFile::kBitmap, 78, 50, 8, 0, 0},
                      ImageCase{"install.bmp", 640, 480, ImageFile::kBitmap, 78, 50, 8, 0, 0}));

// Outside the note the icon lets the background through (AND 1, XOR 0); the
// note itself is drawn from the colour image (AND 0, XOR 0).
TEST(IconFile, TransparentAroundTheNoteOpaqueOnIt) {
  for (auto [cx, cy] : {std::pair{1024, 768}, std::pair{640, 480}}) {
    ImageFile img = Parse("vellux.ico", cx, cy);
    const int size = img.image.pixels.width;
    ASSERT_GT(size, 0);
    SCOPED_TRACE(size);
    // Corner pixel: transparent.
    EXPECT_TRUE(MaskBit(img, 0, 0));
    EXPECT_FALSE(MaskBit(img, 0, size));
    // Centre: opaque.
    const int mid = size / 2;
    EXPECT_FALSE(MaskBit(img, mid, mid));
    EXPECT_FALSE(MaskBit(img, mid, size + mid));
    // Most of what is drawn is the note's yellow.
    int opaque = 0, yellow = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        if (MaskBit(img, x, y)) continue;
        ++opaque;
        yellow += img.image.pixels.Row(y)[x] == 0xFFFF65u;
      }
    EXPECT_GT(opaque, size * size / 2);
    EXPECT_GT(yellow, opaque / 2);
  }
}

// The logo window writes its version line black on white over the top left of
// the logo, so the logo leaves that part white; the rest is the picture.
TEST(LogoFile, VersionBandIsBlank) {
  ImageFile img = Parse("logo.bmp", 1024, 768);
  ASSERT_EQ(img.image.pixels.width, 325);
  for (int y = 4; y < 22; y += 3)
    for (int x = 4; x < 210; x += 7) EXPECT_EQ(img.image.pixels.Row(y)[x], 0xFFFFFFu) << x << "," << y;
  int white = 0;
  for (uint32_t p : img.image.pixels.pixels) white += p == 0xFFFFFFu;
  EXPECT_LT(white, 325 * 196 / 8) << "the logo is more than a white sheet";
}

// The main panel's picture stands on the panel's light grey, so its edge is
// that grey and the picture blends into the panel.
TEST(PanelFile, EdgeIsThePanelGrey) {
  ImageFile img = Parse("panel.bmp", 1024, 768);
  const auto& px = img.image.pixels;
  ASSERT_EQ(px.width, 138);
  EXPECT_EQ(px.Row(0)[0], 0xCCCCCCu);
  EXPECT_EQ(px.Row(px.height - 1)[0], 0xCCCCCCu);
  EXPECT_EQ(px.Row(0)[px.width - 1], 0xCCCCCCu);
  int yellow = 0;
  for (uint32_t p : px.pixels) yellow += p == 0xFFFF65u;
  EXPECT_GT(yellow, 138 * 157 / 4) << "the picture shows notes";
}

// The installer's picture fills its 45 x 25 dialog-unit panel on the window's
// light grey, so its edge is that grey; it shows the note it installs.
TEST(InstallFile, EdgeIsTheWindowGreyAndItShowsANote) {
  ImageFile img = Parse("install.bmp", 1024, 768);
  const auto& px = img.image.pixels;
  ASSERT_EQ(px.width, 78);
  ASSERT_EQ(px.height, 50);
  for (int x = 0; x < px.width; ++x) {
    EXPECT_EQ(px.Row(0)[x], 0xCCCCCCu) << x;
    EXPECT_EQ(px.Row(px.height - 1)[x], 0xCCCCCCu) << x;
  }
  int yellow = 0, grey = 0;
  for (uint32_t p : px.pixels) {
    yellow += p == 0xFFFF65u;
    grey += p == 0xCCCCCCu;
  }
  EXPECT_GT(yellow, 78 * 50 / 10);
  EXPECT_LT(grey, 78 * 50 * 3 / 4) << "the picture is more than the background";
}

// The icon of the desktop menus: a 48 x 48 RGBA PNG whose image data is kept in
// stored deflate blocks; transparent around the note, opaque on it.
TEST(IconPng, RgbaTransparentAroundTheNote) {
  const std::vector<uint8_t> f = ReadAll("vellux.png");
  ASSERT_GT(f.size(), 33u);
  ASSERT_EQ(std::string(f.begin() + 1, f.begin() + 4), "PNG");
  auto be32 = [&](size_t at) { return uint32_t(f[at]) << 24 | uint32_t(f[at + 1]) << 16 | f[at + 2] << 8 | f[at + 3]; };
  ASSERT_EQ(std::string(f.begin() + 12, f.begin() + 16), "IHDR");
  EXPECT_EQ(be32(16), 48u);
  EXPECT_EQ(be32(20), 48u);
  EXPECT_EQ(f[24], 8);  // bits per channel
  EXPECT_EQ(f[25], 6);  // RGBA
  // The IDAT chunk follows IHDR; after the two zlib bytes come stored blocks
  // (a header byte, LEN and NLEN, then the bytes).
  const size_t idat = 8 + 25;
  ASSERT_EQ(std::string(f.begin() + idat + 4, f.begin() + idat + 8), "IDAT");
  std::vector<uint8_t> raw;
  size_t at = idat + 8 + 2;
  for (bool last = false; !last;) {
    ASSERT_LT(at + 5, f.size());
    last = f[at] & 1;
    ASSERT_EQ(f[at] & 6, 0) << "stored block";
    const size_t len = f[at + 1] | f[at + 2] << 8;
    raw.insert(raw.end(), f.begin() + at + 5, f.begin() + at + 5 + len);
    at += 5 + len;
  }
  ASSERT_EQ(raw.size(), 48u * (1 + 48 * 4));
  auto alpha = [&](int x, int y) { return raw[size_t(y) * (1 + 48 * 4) + 1 + size_t(x) * 4 + 3]; };
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(47, 47), 0);
  EXPECT_EQ(alpha(24, 24), 255);
}

}  // namespace
