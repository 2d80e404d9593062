// Image handles: sharing and reference counts, destruction of the PM object with the
// last reference, loading from resources and files, copies of bitmaps and pointers.
#include "gui/image.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gui/picture_fixture_test.h"
#include "gui/testdata/pictures_ids.h"

namespace {
using namespace pictest;

// Tests share these helpers. Existence is asked of the platform and not of a record, so a test can
// still check a handle after its record has been deleted.
class Images : public PictureTest {
 protected:
  // The 16 bytes in cbFix cover the header up to cBitCount (4 + 4 + 4 + 2 + 2). No bits are
  // passed, so only the size and the existence of the bitmap mean anything. The caller owns the
  // handle until an image shares it.
  HBITMAP NewBitmap(LONG cx, LONG cy) {
    BITMAPINFOHEADER2 h{};
    h.cbFix = 16;
    h.cx = static_cast<ULONG>(cx);
    h.cy = static_cast<ULONG>(cy);
    h.cPlanes = 1;
    h.cBitCount = 24;
    return GpiCreateBitmap(NULLHANDLE, &h, 0, nullptr, nullptr);
  }
  static bool BitmapExists(HBITMAP h) {
    BITMAPINFOHEADER2 info{};
    info.cbFix = 16;
    return GpiQueryBitmapInfoHeader(h, &info) != FALSE;
  }
  // GuiImageSize writes both values even when there is no image, so starting from -1 tells a
  // written 0 from an untouched variable.
  static std::pair<LONG, LONG> Size(const GuiImage* image) {
    LONG cx = -1, cy = -1;
    GuiImageSize(image, &cx, &cy);
    return {cx, cy};
  }
  // A braced pair cannot stand in an EXPECT_EQ argument, because the preprocessor would split it
  // at the comma.
  static std::pair<LONG, LONG> P(LONG cx, LONG cy) { return {cx, cy}; }
};

TEST_F(Images, SharedRecordsCountReferencesAndTheLastReleaseDestroysTheBitmap) {
  HBITMAP bm = NewBitmap(8, 4);
  ASSERT_NE(bm, NULLHANDLE);
  // a, b and c may stay unset, since GuiImageShare and GuiImageConstructCopy write the record
  // without reading it. none is read as a source later and so has to be constructed.
  GuiImage a, b, c, none;
  GuiImageConstruct(&none);
  GuiImageShare(&a, GUI_IMAGE_BITMAP, bm);
  GuiImageShare(&b, GUI_IMAGE_BITMAP, bm);  // the same record, not a second one
  EXPECT_EQ(a.record, b.record);
  EXPECT_EQ(a.record->refCount, 2);
  GuiImageConstructCopy(&c, &a);
  EXPECT_EQ(a.record->refCount, 3);
  GuiImageAssign(&c, &c);  // self-assignment changes nothing
  EXPECT_EQ(a.record->refCount, 3);
  // The calls by handle find the record through the list and return the new count. As a pair they
  // leave the 3 references of a, b and c as they were.
  EXPECT_EQ(GuiImageAddRef(bm), 4);
  EXPECT_EQ(GuiImageRelease(bm), 3);
  EXPECT_EQ(Size(&a), P(8, 4));
  EXPECT_EQ(GuiImageType(&a), GUI_IMAGE_BITMAP);

  GuiImage* holder = GuiImageNewHolder(&a);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(a.record->refCount, 4);
  // The count falls from 4 to 3 with c, to 2 with b and to 1 with the holder, which leaves a as
  // the last owner.
  GuiImageAssign(&c, &none);
  GuiImageDestroy(&b);
  GuiImageFreeHolder(holder);
  EXPECT_EQ(a.record->refCount, 1);
  EXPECT_TRUE(BitmapExists(bm));
  GuiImageDestroy(&a);
  EXPECT_EQ(a.record, nullptr);
  EXPECT_FALSE(BitmapExists(bm));
  // The record is gone from the list: the handle is no one's any more.
  EXPECT_EQ(GuiImageAddRef(bm), 0);
  // GuiImageRelease also returns 0 when it drops a last reference, so it is the GuiImageAddRef
  // result before it that shows the record is gone.
  EXPECT_EQ(GuiImageRelease(bm), 0);
  GuiImageFreeHolder(nullptr);
  EXPECT_EQ(GuiImageHandle(&none), NULLHANDLE);
  EXPECT_EQ(Size(&none), P(0, 0));
}

TEST_F(Images, ReleaseByHandleOfTheLastReferenceDestroysThePointer) {
  GuiImage p;
  GuiImageFromResource(&p, GUI_IMAGE_POINTER, IDP_VELLUX, 0);
  const HPOINTER h = GuiImageHandle(&p);
  ASSERT_NE(h, NULLHANDLE);
  POINTERINFO info{};
  EXPECT_TRUE(WinQueryPointerInfo(h, &info));
  p.record = nullptr;  // the reference now belongs to whoever holds the handle
  // The count is still 1, so this call unlinks the record and destroys the pointer. An unknown
  // handle would give 0 as well, hence the query that follows.
  EXPECT_EQ(GuiImageRelease(h), 0);
  EXPECT_FALSE(WinQueryPointerInfo(h, &info));
}

TEST_F(Images, FromResourceByTypeAndScreenSize) {
  struct Row {
    ULONG type, id;
    int screenCx, screenCy;
    // -1 asks for an image of whatever size the system has: only its width is checked to be above
    // 0.
    LONG cx, cy;  // 0: no image
  };
  const Row rows[] = {
      {GUI_IMAGE_POINTER, IDP_VELLUX, 1024, 768, 40, 40},  // the array's entry for the system pointer size
      {GUI_IMAGE_ICON, IDP_VELLUX, 800, 600, 32, 32},
      {GUI_IMAGE_BITMAP, IDB_PANEL_PICTURE, 1024, 768, 138, 157},
      {GUI_IMAGE_BITMAP, IDB_LOGO, 1024, 768, 325, 196},
      {GUI_IMAGE_SYSPOINTER, static_cast<ULONG>(SPTR_ARROW), 1024, 768, 32, 32},
      {GUI_IMAGE_SYSBITMAP, static_cast<ULONG>(SBMP_MENUCHECK), 1024, 768, -1, -1},
      {GUI_IMAGE_BITMAP, 399, 1024, 768, 0, 0},       // no such resource
      {GUI_IMAGE_BITMAP, IDP_VELLUX, 1024, 768, 0, 0},  // a pointer is not a bitmap
      {7, IDB_LOGO, 1024, 768, 0, 0},                  // no such type
  };
  for (const Row& r : rows) {
    // The size has to be set before loading, because it decides the entry taken from a pointer
    // array: the same id gives 40 x 40 at 1024 x 768 and 32 x 32 at 800 x 600.
    screen->SetSize(r.screenCx, r.screenCy);
    GuiImage image;
    GuiImageFromResource(&image, r.type, r.id, 0);
    const auto size = Size(&image);
    if (r.cx == 0) {
      EXPECT_EQ(GuiImageHandle(&image), NULLHANDLE) << r.type << "/" << r.id;
    } else {
      EXPECT_NE(GuiImageHandle(&image), NULLHANDLE) << r.type << "/" << r.id;
      EXPECT_EQ(GuiImageType(&image), r.type);
      if (r.cx > 0) EXPECT_EQ(size, P(r.cx, r.cy)) << r.type << "/" << r.id;
      else EXPECT_GT(size.first, 0);
    }
    GuiImageDestroy(&image);
  }
  // Every copy went with its last reference: a system pointer loaded as an image
  // is a copy of its own, the shared system pointer stays.
  EXPECT_NE(WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE), NULLHANDLE);
}

TEST_F(Images, FromFileGoodAndBad) {
  const std::string bmp = VX_BMP_TESTDATA, res = VX_RESOURCES;
  // Damaged copies of a good file: cut to 25 bytes, cut inside its bits, and with
  // its bits said to start past the end.
  std::ifstream in(bmp + "/good/pal8os2.bmp", std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::vector<char> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Guards the cuts below, which take the first 25 bytes and drop the last 100; a file that failed
  // to open would give an empty vector.
  ASSERT_GT(good.size(), 200u);
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  // The stream is a temporary, so the file is flushed and closed before its path is returned.
  auto write = [&](const char* name, std::vector<char> bytes) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  };
  // One byte short of the 26 that GuiImageFromFile requires, so it is refused before the
  // platform's reader is called.
  const std::string tiny = write("vx_gui_tiny.bmp", std::vector<char>(good.begin(), good.begin() + 25));
  // Still long enough for that length check, so the refusal has to come from the reader.
  const std::string cut = write("vx_gui_cut.bmp", std::vector<char>(good.begin(), good.end() - 100));
  std::vector<char> far = good;
  const uint32_t past = static_cast<uint32_t>(good.size()) + 10;
  // Bytes 10 to 13 of a bitmap file hold the offset of its bits. In a file of 1000 bytes they
  // would now say 1010.
  std::memcpy(far.data() + 10, &past, 4);
  const std::string offset = write("vx_gui_offset.bmp", far);
  struct Row {
    std::string file;
    int screenCx;
    ULONG type;  // GUI_IMAGE_NONE: refused
    LONG cx, cy;
  };
  const Row rows[] = {
      {bmp + "/good/pal8os2.bmp", 1024, GUI_IMAGE_BITMAP, 127, 64},
      {bmp + "/good/pal1.bmp", 1024, GUI_IMAGE_BITMAP, 127, 64},
      {bmp + "/good/rgb24.bmp", 1024, GUI_IMAGE_BITMAP, 127, 64},
      {res + "/panel.bmp", 1024, GUI_IMAGE_BITMAP, 138, 157},
      {res + "/logo.bmp", 1024, GUI_IMAGE_BITMAP, 325, 196},
      {res + "/vellux.ico", 1024, GUI_IMAGE_ICON, 40, 40},  // the entry made for 1024 x 768
      {res + "/vellux.ico", 800, GUI_IMAGE_ICON, 32, 32},   // none for 800 x 600: the last
      {bmp + "/bad/shortfile.bmp", 1024, GUI_IMAGE_NONE, 0, 0},
      {cut, 1024, GUI_IMAGE_NONE, 0, 0},
      {offset, 1024, GUI_IMAGE_NONE, 0, 0},
      {bmp + "/bad/badheadersize.bmp", 1024, GUI_IMAGE_NONE, 0, 0},
      {bmp + "/bad/badwidth.bmp", 1024, GUI_IMAGE_NONE, 0, 0},
      {tiny, 1024, GUI_IMAGE_NONE, 0, 0},
      {bmp + "/no such file.bmp", 1024, GUI_IMAGE_NONE, 0, 0},
      {bmp, 1024, GUI_IMAGE_NONE, 0, 0},  // a folder
      {"", 1024, GUI_IMAGE_NONE, 0, 0},
  };
  // Taken before the first load, so the comparison at the end also catches a bitmap left over from
  // a refused file.
  const size_t bitmapsBefore = os2::gpi::QueryObjectCounts().bitmaps;
  for (const Row& r : rows) {
    // The height follows from the width at 4:3: 1024 gives 768 and 800 gives 600.
    screen->SetSize(r.screenCx, r.screenCx * 3 / 4);
    GuiImage image;
    GuiImageFromFile(&image, r.file.c_str());
    EXPECT_EQ(GuiImageType(&image), r.type) << r.file;
    EXPECT_EQ(GuiImageHandle(&image) != NULLHANDLE, r.type != GUI_IMAGE_NONE) << r.file;
    EXPECT_EQ(Size(&image), P(r.cx, r.cy)) << r.file;
    GuiImageDestroy(&image);
  }
  // Tested apart from the rows, as c_str() cannot give a null pointer.
  GuiImage null;
  GuiImageFromFile(&null, nullptr);
  EXPECT_EQ(null.record, nullptr);
  EXPECT_EQ(os2::gpi::QueryObjectCounts().bitmaps, bitmapsBefore);  // nothing loaded stays behind
  // The one ASSERT comes before the files are written, and a failed EXPECT does not end the test,
  // so this cleanup is still reached.
  for (const std::string& f : {tiny, cut, offset}) std::remove(f.c_str());
}

TEST_F(Images, CopiesAreNewObjectsWithTheSamePictures) {
  GuiImage logo;
  GuiImageFromResource(&logo, GUI_IMAGE_BITMAP, IDB_LOGO, 0);
  const HBITMAP original = GuiImageHandle(&logo);
  // The copy comes back as a bare handle without a record, so it is deleted by hand below.
  const HBITMAP copy = GuiCopyBitmap(original);
  ASSERT_NE(copy, NULLHANDLE);
  EXPECT_NE(copy, original);
  BITMAPINFOHEADER2 a{}, b{};
  a.cbFix = b.cbFix = 16;
  ASSERT_TRUE(GpiQueryBitmapInfoHeader(original, &a));
  ASSERT_TRUE(GpiQueryBitmapInfoHeader(copy, &b));
  EXPECT_EQ(std::make_pair(a.cx, a.cy), std::make_pair(b.cx, b.cy));
  // GuiCopyBitmap may fetch the bits as 24-bit colour, but it creates the copy with the original's
  // header, so the depth must match.
  EXPECT_EQ(a.cBitCount, b.cBitCount);
  // Both drawn into a window give the same pixels.
  HPS hps = WinGetPS(top);
  POINTL at{0, 0};
  WinDrawBitmap(hps, original, nullptr, &at, 0, 0, DBM_NORMAL);
  // The point lies inside the 325 x 196 logo drawn from 0, 0.
  const uint32_t p1 = os2::win::WindowBuffer(top)->AtPm(160, 100);
  // Drawing inverted first changes the pixel the original left there. Without it, a copy that drew
  // nothing would still pass.
  WinDrawBitmap(hps, copy, nullptr, &at, 0, 0, DBM_INVERT);
  WinDrawBitmap(hps, copy, nullptr, &at, 0, 0, DBM_NORMAL);
  WinReleasePS(hps);
  EXPECT_EQ(os2::win::WindowBuffer(top)->AtPm(160, 100), p1);
  GpiDeleteBitmap(copy);
  EXPECT_EQ(GuiCopyBitmap(NULLHANDLE), NULLHANDLE);

  GuiImage icon;
  GuiImageFromResource(&icon, GUI_IMAGE_POINTER, IDP_VELLUX, 0);
  const HPOINTER pcopy = GuiCopyPointer(GuiImageHandle(&icon));
  ASSERT_NE(pcopy, NULLHANDLE);
  EXPECT_NE(pcopy, GuiImageHandle(&icon));
  POINTERINFO pi{}, ci{};
  ASSERT_TRUE(WinQueryPointerInfo(GuiImageHandle(&icon), &pi));
  ASSERT_TRUE(WinQueryPointerInfo(pcopy, &ci));
  EXPECT_EQ(std::make_pair(pi.xHotspot, pi.yHotspot), std::make_pair(ci.xHotspot, ci.yHotspot));
  GuiImage shared;
  // No record holds this handle yet, so sharing makes one with a single reference, and the image
  // becomes the owner of the copy.
  GuiImageShare(&shared, GUI_IMAGE_POINTER, pcopy);
  EXPECT_EQ(Size(&shared), Size(&icon));
  GuiImageDestroy(&shared);  // destroys the copy only
  EXPECT_TRUE(WinQueryPointerInfo(GuiImageHandle(&icon), &pi));
  EXPECT_EQ(GuiCopyPointer(NULLHANDLE), NULLHANDLE);
  GuiImageDestroy(&icon);
  GuiImageDestroy(&logo);
}

}  // namespace
