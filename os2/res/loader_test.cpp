// The loader: module 0 linked in by the build, registered modules, damaged blobs,
// and WinLoadString, WinLoadPointer, GpiLoadBitmap and WinGetSysBitmap.
#include <gtest/gtest.h>

#include <cstring>

#include "os2/gpi/gpi_impl.h"
#include "os2/os2.h"
#include "os2/res/res_test_support.h"
#include "os2/res/resformat.h"
#include "os2/res/testdata/ids.h"
#include "os2/win/platform.h"

using namespace os2::res;

namespace {

// Every test starts from a reset graphics state and must leave no bitmap, pointer, presentation
// space or device context behind. TearDown compares the live counts with zero, so a test that gets
// a handle from a loader has to delete or destroy it itself, or it fails here even when its own
// checks passed.
class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { os2::gpi::ResetState(); }
  void TearDown() override {
    os2::gpi::ObjectCounts n = os2::gpi::QueryObjectCounts();
    EXPECT_EQ(n.bitmaps, 0u);
    EXPECT_EQ(n.pointers, 0u);
    EXPECT_EQ(n.presentationSpaces, 0u);
    EXPECT_EQ(n.deviceContexts, 0u);
  }
  // As a member it is built before SetUp runs and destroyed after TearDown, so the object counts
  // are read while the platform still exists.
  os2::Platform platform_;
};

// The check is EXPECT because ASSERT cannot be used in a function that returns a value. After a
// failed compile the test therefore goes on with whatever blob the result holds.
std::vector<uint8_t> Blob(const std::string& script) {
  os2::res::CompileResult r = restest::Compile(script);
  EXPECT_TRUE(r.ok) << r.error;
  return r.blob;
}

// Pixels of a bitmap, rows top first.
os2::FrameBuffer Pixels(HBITMAP hbm) {
  // The lock is held while the pixels are copied out. The caller gets its own copy, so it may
  // delete the bitmap straight afterwards; when the lookup finds nothing it gets a default
  // FrameBuffer.
  std::lock_guard lock(os2::gpi::Lock());
  os2::gpi::Bitmap* bm = os2::gpi::St().bitmaps.Get(hbm);
  return bm ? bm->pixels : os2::FrameBuffer{};
}

TEST_F(LoaderTest, ModuleZeroIsTheProgramsOwnResources) {
  char buf[64];
  // 17 counts the two quotation marks and the space but not the terminating zero.
  EXPECT_EQ(WinLoadString(0, NULLHANDLE, IDS_GREETING, sizeof buf, buf), 17);
  EXPECT_STREQ(buf, "Hello, \"module 0\"");
  DialogTemplate t;
  ASSERT_TRUE(LoadDialogTemplate(NULLHANDLE, IDD_MAIN, &t));
  EXPECT_EQ(t.root.text, "Main");
  EXPECT_EQ(t.root.frameFlags, FCF_TITLEBAR | FCF_SYSMENU);
  ASSERT_EQ(t.root.children.size(), 1u);
  EXPECT_EQ(t.root.children[0].id, DID_OK);
  std::vector<std::pair<USHORT, USHORT>> all = ListResources(NULLHANDLE);
  // The comparison depends on order: the directory is sorted by type number (pointer 1, bitmap 2,
  // dialog 4, string 5) and by id within a type, whatever order the script used.
  std::vector<std::pair<USHORT, USHORT>> expected = {
      {RT_POINTER, IDP_ARROW}, {RT_POINTER, IDP_GREEN}, {RT_BITMAP, IDB_PICTURE}, {RT_DIALOG, IDD_MAIN},
      {RT_STRING, IDS_GREETING}};
  EXPECT_EQ(all, expected);
  // The program's resources cannot be replaced.
  testing::internal::CaptureStderr();
  std::vector<uint8_t> other = Blob("STRINGTABLE { 1 \"x\" }");
  // The blob itself is valid, so the refusal can only come from module 0 being taken, which the
  // captured message confirms.
  EXPECT_FALSE(SetProgramResources(other.data(), other.size(), "test"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("already"), std::string::npos);
}

TEST_F(LoaderTest, RegisteredModulesAreFoundUntilUnregistered) {
  std::vector<uint8_t> blob = Blob("STRINGTABLE { 5 \"five\" }");
  HMODULE h = RegisterModule(blob.data(), blob.size());
  ASSERT_NE(h, NULLHANDLE);
  blob.assign(blob.size(), 0);  // the module keeps a copy
  char buf[16];
  EXPECT_EQ(WinLoadString(0, h, 5, sizeof buf, buf), 4);
  EXPECT_STREQ(buf, "five");
  EXPECT_EQ(WinLoadString(0, NULLHANDLE, 5, sizeof buf, buf), 0);  // not in module 0
  EXPECT_TRUE(UnregisterModule(h));
  // The first call erased the handle, so the second finds nothing to erase.
  EXPECT_FALSE(UnregisterModule(h));
  EXPECT_EQ(WinLoadString(0, h, 5, sizeof buf, buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(0)), PMERR_RESOURCE_NOT_FOUND);
  std::vector<uint8_t> again = Blob("STRINGTABLE { 5 \"five\" }");
  ScopedModule next(again);
  // The registry's counter only moves on, so the stale h cannot come to name the new module
  // although both hold the same blob.
  EXPECT_NE(next.get(), h);  // handles are not reused
}

TEST_F(LoaderTest, WinLoadStringCutsToTheBufferWithoutSplittingACharacter) {
  ScopedModule m(Blob("STRINGTABLE { 1 \"Grüße\"\n 2 \"\" }"));  // G r ü(2) ß(2) e: 7 bytes
  struct Case {
    ULONG id;
    LONG cchMax;
    LONG length;
    const char* text;
  };
  // One byte goes to the terminator. With cchMax 7, six bytes remain and hold G, r, ü and ß
  // exactly. With 6, five remain, which would end inside ß, so the cut goes back to 4. With 4,
  // three remain, which would end inside ü, so it goes back to 2. Id 2 is an empty string and id 3
  // does not exist; both return 0.
  const Case cases[] = {{1, 64, 7, "Grüße"}, {1, 8, 7, "Grüße"}, {1, 7, 6, "Grüß"}, {1, 6, 4, "Grü"},
                        {1, 4, 2, "Gr"},     {1, 1, 0, ""},      {2, 8, 0, ""},     {3, 8, 0, ""}};
  for (const Case& c : cases) {
    char buf[64];
    // The filler holds no zero byte, so a terminator that was not written would show up in the
    // string comparison.
    std::memset(buf, 'X', sizeof buf);
    EXPECT_EQ(WinLoadString(0, m.get(), c.id, c.cchMax, buf), c.length) << c.id << "/" << c.cchMax;
    EXPECT_STREQ(buf, c.text) << c.id << "/" << c.cchMax;
  }
  char buf[4] = "abc";
  EXPECT_EQ(WinLoadString(0, m.get(), 1, 0, buf), 0);
  EXPECT_STREQ(buf, "abc");  // no room: nothing written
  EXPECT_EQ(WinLoadString(0, m.get(), 1, 4, nullptr), 0);
}

TEST_F(LoaderTest, WinLoadPointerTakesTheEntryOfTheSystemPointerSize) {
  // Module 0's pointer array has a red 32 x 32 and a blue 40 x 40 entry; the
  // headless screen is 1024 x 768, which the 40 x 40 one was made for.
  struct Case {
    LONG pointerSize;
    int width;
    uint32_t color;
  };
  // Sizes 32 and 40 each match an entry exactly. 20 matches neither, and the choice then falls to
  // the entry made for the screen, the blue 40 x 40 one.
  for (const Case& c : {Case{32, 32, 0xFF0000}, Case{40, 40, 0x0000FF}, Case{20, 40, 0x0000FF}}) {
    ASSERT_TRUE(WinSetSysValue(HWND_DESKTOP, SV_CXPOINTER, c.pointerSize));
    HPOINTER p = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, IDP_ARROW);
    ASSERT_NE(p, NULLHANDLE);
    os2::gpi::PointerImage img;
    ASSERT_TRUE(os2::gpi::QueryPointerImage(p, &img));
    EXPECT_EQ(img.width, c.width) << c.pointerSize;
    EXPECT_EQ(img.height, c.width);
    // Both entries have their hotspot in the middle, 16 or 20, so this also shows that the hotspot
    // comes from the chosen entry and not from the other.
    EXPECT_EQ(img.xHotspot, c.width / 2);
    EXPECT_EQ(img.ops[0], os2::gpi::PointerImage::kOpaque);
    EXPECT_EQ(img.colors[0], c.color) << c.pointerSize;
    POINTERINFO info;
    ASSERT_TRUE(WinQueryPointerInfo(p, &info));
    EXPECT_TRUE(info.fPointer);
    EXPECT_TRUE(WinDestroyPointer(p));
  }
  HPOINTER icon = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, IDP_GREEN);
  ASSERT_NE(icon, NULLHANDLE);
  POINTERINFO info;
  ASSERT_TRUE(WinQueryPointerInfo(icon, &info));
  // Pointers and icons share RT_POINTER; fPointer is what tells them apart after loading.
  EXPECT_FALSE(info.fPointer);
  EXPECT_TRUE(WinDestroyPointer(icon));
  // Reading the last error also resets it, so the code checked below must come from the failed
  // load that follows.
  WinGetLastError(0);
  EXPECT_EQ(WinLoadPointer(HWND_DESKTOP, NULLHANDLE, IDB_PICTURE), NULLHANDLE);  // a bitmap id
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(0)), PMERR_RESOURCE_NOT_FOUND);
}

TEST_F(LoaderTest, GpiLoadBitmapAtItsOwnSizeAndStretched) {
  // A zero size asks for the picture as stored. It is then compared with the same picture loaded
  // straight from its file.
  HBITMAP own = GpiLoadBitmap(NULLHANDLE, NULLHANDLE, IDB_PICTURE, 0, 0);
  ASSERT_NE(own, NULLHANDLE);
  os2::gpi::LoadedImage file = os2::gpi::LoadImageFromFile(VX_BMP_TESTDATA "/good/pal4.bmp");
  ASSERT_EQ(file.type, 3);
  os2::FrameBuffer a = Pixels(own), b = Pixels(file.handle);
  // Pixels gives an empty buffer for a handle it cannot find. Without this check the comparisons
  // below could pass on two empty buffers.
  ASSERT_GT(a.width, 0);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.pixels, b.pixels);
  HBITMAP twice = GpiLoadBitmap(NULLHANDLE, NULLHANDLE, IDB_PICTURE, 2 * a.width, 2 * a.height);
  ASSERT_NE(twice, NULLHANDLE);
  os2::FrameBuffer s = Pixels(twice);
  ASSERT_EQ(s.width, 2 * a.width);
  ASSERT_EQ(s.height, 2 * a.height);
  // At exactly twice the size each source pixel must fill a 2 x 2 block: target (5, 3) comes from
  // source (2, 1). Mismatches are counted rather than reported one by one.
  int wrong = 0;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) wrong += s.AtPm(x, y) != a.AtPm(x / 2, y / 2);
  EXPECT_EQ(wrong, 0);
  // Asking for the size the picture already has returns the loaded bitmap without going through
  // the stretch.
  HBITMAP same = GpiLoadBitmap(NULLHANDLE, NULLHANDLE, IDB_PICTURE, a.width, a.height);
  EXPECT_EQ(Pixels(same).pixels, a.pixels);
  EXPECT_EQ(GpiLoadBitmap(NULLHANDLE, NULLHANDLE, IDP_ARROW, 0, 0), NULLHANDLE);  // a pointer id
  // The handle loaded from the file belongs to the test as well, and TearDown would count any that
  // was left.
  for (HBITMAP h : {own, file.handle, twice, same}) EXPECT_TRUE(GpiDeleteBitmap(h));
}

TEST_F(LoaderTest, WinGetSysBitmapGivesNewCopiesOfTheSystemPictures) {
  struct Case {
    ULONG id;
    int size;
  };
  const Case cases[] = {{SBMP_SYSMENU, 20},       {SBMP_MINBUTTON, 20},    {SBMP_MAXBUTTON, 20},
                        {SBMP_RESTOREBUTTON, 20}, {SBMP_CHILDSYSMENU, 20}, {SBMP_MINBUTTONDEP, 20},
                        {SBMP_OLD_SYSMENU, 20},   {SBMP_SBUPARROW, 16},    {SBMP_SBRGARROWDIS, 16},
                        {SBMP_COMBODOWN, 16},     {SBMP_SIZEBOX, 16},      {SBMP_MENUCHECK, 12},
                        {SBMP_MENUATTACHED, 8},   {SBMP_TREEPLUS, 9},      {SBMP_TREEMINUS, 9}};
  for (const Case& c : cases) {
    HBITMAP h = WinGetSysBitmap(HWND_DESKTOP, c.id);
    ASSERT_NE(h, NULLHANDLE) << c.id;
    os2::FrameBuffer p = Pixels(h);
    EXPECT_EQ(p.width, c.size) << c.id;
    EXPECT_EQ(p.height, c.size) << c.id;
    EXPECT_TRUE(GpiDeleteBitmap(h)) << c.id;  // the caller's own copy
  }
  // None of these ids has an SBMP_ constant: 0 lies before the first, 7 and 13 fall in gaps, and
  // 48 is one past SBMP_COMBODOWN.
  for (ULONG id : {0u, 7u, 13u, 48u, 1000u}) EXPECT_EQ(WinGetSysBitmap(HWND_DESKTOP, id), NULLHANDLE) << id;
  // The pressed and the plain button differ, and an old id gives today's picture.
  auto pixels = [](ULONG id) {
    // The pixels are copied before the bitmap is deleted, so two pictures can be compared without
    // keeping either handle.
    HBITMAP h = WinGetSysBitmap(HWND_DESKTOP, id);
    os2::FrameBuffer p = Pixels(h);
    GpiDeleteBitmap(h);
    return p.pixels;
  };
  EXPECT_NE(pixels(SBMP_MAXBUTTON), pixels(SBMP_MAXBUTTONDEP));
  EXPECT_NE(pixels(SBMP_MAXBUTTON), pixels(SBMP_RESTOREBUTTON));
  EXPECT_EQ(pixels(SBMP_OLD_MAXBUTTON), pixels(SBMP_MAXBUTTON));
}

TEST_F(LoaderTest, ScrollBarArrowsPointTheirWay) {
  // The tip of an arrow (its narrowest line of black) lies towards where it points.
  struct Case {
    ULONG id;
    int dx, dy;  // PM orientation: up is +y
  };
  for (const Case& c : {Case{SBMP_SBUPARROW, 0, 1}, Case{SBMP_SBDNARROW, 0, -1}, Case{SBMP_SBLFARROW, -1, 0},
                        Case{SBMP_SBRGARROW, 1, 0}, Case{SBMP_SBUPARROWDEP, 0, 1}}) {
    HBITMAP h = WinGetSysBitmap(HWND_DESKTOP, c.id);
    os2::FrameBuffer p = Pixels(h);
    GpiDeleteBitmap(h);
    // Black pixels per line across the direction, inside the bevel.
    int tip = -1, base = -1, tipCount = 1 << 20, baseCount = 0;
    for (int line = 2; line < 14; ++line) {
      int n = 0;
      // For a vertical arrow a line is a row and k runs along x; for a horizontal one a line is a
      // column and k runs along y. A pixel value of 0 is black.
      for (int k = 2; k < 14; ++k) n += (c.dy ? p.AtPm(k, line) : p.AtPm(line, k)) == 0;
      // Lines without black are skipped, or an empty line beside the arrow would count as its tip.
      // The start value 1 << 20 is far above the 12 pixels a line can have, so the first line with
      // black replaces it.
      if (n && n < tipCount) tipCount = n, tip = line;
      if (n > baseCount) baseCount = n, base = line;
    }
    ASSERT_GE(tip, 0) << c.id;
    int towards = c.dy ? c.dy : c.dx;
    EXPECT_GT((tip - base) * towards, 0) << c.id << ": tip " << tip << " base " << base;
  }
}

TEST_F(LoaderTest, DamagedBlobsAreRefusedWhole) {
  const std::string dir = VX_RES_TESTDATA;
  // The directory is sorted by type, not in script order: entry 0 is the icon 1/1, entry 1 the
  // menu 3/3, entry 2 the dialog 4/7. The damage cases below rely on these positions, so a
  // resource added here can shift them.
  std::vector<uint8_t> good = Blob("ICON 1 \"" + dir + "/green.ico\"\nSTRINGTABLE { 2 \"two\" }\n" +
                                   "MENU 3 { MENUITEM \"m\", 4 }\nACCELTABLE 5 { \"a\", 6 }\n" +
                                   "DLGTEMPLATE 7 { DIALOG \"d\", 7, 0, 0, 9, 9 { LTEXT \"t\", 8, 0, 0, 1, 1 } }\n");
  std::string error;
  ASSERT_TRUE(ValidateResources(good.data(), good.size(), &error)) << error;
  // Cut anywhere: refused.
  for (size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(ValidateResources(good.data(), n, &error)) << "cut at " << n;
  // Any byte changed: refused, by the checksum where nothing else catches it.
  for (size_t i = 0; i < good.size(); ++i) {
    std::vector<uint8_t> bad = good;
    // Flipping one bit changes the byte whatever its value was, so no round tests an undamaged
    // blob.
    bad[i] ^= 0x20;
    EXPECT_EQ(RegisterModule(bad.data(), bad.size(), &error), NULLHANDLE) << "byte " << i;
  }
  // Damage that keeps the checksum right is caught by the layout checks.
  auto fixCrc = [](std::vector<uint8_t>& b) {
    // The checksum covers everything after the header and is stored at byte 12, low byte first:
    // 0x11223344 becomes 44 33 22 11.
    uint32_t crc = Crc32(b.data() + kHeaderSize, b.size() - kHeaderSize);
    for (int i = 0; i < 4; ++i) b[12 + i] = static_cast<uint8_t>(crc >> (8 * i));
  };
  // Within an entry the cases use the type at byte 0, the id at 2, the data offset from 4 and the
  // size from 8, low byte first. Setting byte 6 to 0x7F thus makes the offset at least 0x7F0000,
  // far past this small blob.
  auto dirEntry = [](size_t i) { return kHeaderSize + i * kDirEntrySize; };
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* message;
  };
  const Case cases[] = {
      {"magic", [](auto& b) { b[0] = 'W'; }, "not compiled resources"},
      {"version", [](auto& b) { b[4] = 2; }, "format version 2"},
      {"count", [](auto& b) { b[8] = 0xFF, b[9] = 0xFF; }, "directory runs past the end"},
      {"offset past the end", [&](auto& b) { b[dirEntry(1) + 6] = 0x7F; }, "lies outside the data"},
      {"misaligned offset", [&](auto& b) { b[dirEntry(1) + 4] += 1; }, "lies outside the data"},
      {"size past the end", [&](auto& b) { b[dirEntry(0) + 10] = 0x7F; }, "lies outside the data"},
      {"order", [&](auto& b) { std::swap_ranges(b.begin() + dirEntry(0), b.begin() + dirEntry(1), b.begin() + dirEntry(1)); },
       "out of order"},
      {"duplicate", [&](auto& b) { b[dirEntry(1)] = b[dirEntry(0)], b[dirEntry(1) + 2] = b[dirEntry(0) + 2]; },
       "out of order"},
      {"trailing bytes", [](auto& b) { b.push_back(0); }, "trailing bytes"},
      {"dialog item flags", [&](auto& b) {
         // Two bytes of the offset are enough while the dialog's data starts below 64 KB.
         uint32_t off = b[dirEntry(2) + 4] | (b[dirEntry(2) + 5] << 8);  // RT_DIALOG sorts after RT_POINTER, RT_MENU
         b[off + 2 + 14] = 0x80;
       }, "unknown dialog item flags"},
      {"icon bits", [&](auto& b) {
         // Spoiling the icon's first byte leaves the directory intact, so the fault is found only
         // when the resource itself is checked, and the message names it by type and id.
         uint32_t off = b[dirEntry(0) + 4] | (b[dirEntry(0) + 5] << 8);
         b[off] = 'Z';
       }, "resource 1/1"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    c.damage(bad);
    // Without a matching checksum a case could be refused for that alone and never reach the check
    // it is meant for. The message comparison below makes sure the expected check was the one that
    // refused.
    fixCrc(bad);
    EXPECT_EQ(RegisterModule(bad.data(), bad.size(), &error), NULLHANDLE) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
  EXPECT_FALSE(ValidateResources(nullptr, 0, &error));
}

TEST(TemplateDecoders, RefuseWhatDoesNotFit) {
  DialogTemplate d;
  d.root.classNumber = 1;
  d.root.text = "x";
  // The root is given by class number and its parameter by id, while the child has a class name,
  // so the round trip covers both ways of naming a class.
  d.root.presParams.push_back(PresParam{PP_FOREGROUNDCOLOR, "", {1, 2, 3, 4}});
  DialogItem child;
  child.className = "GUIBUTTON";
  d.root.children.push_back(child);
  std::vector<uint8_t> enc = EncodeDialog(d);
  DialogTemplate back;
  std::string why;
  ASSERT_TRUE(DecodeDialog(enc.data(), enc.size(), &back, &why)) << why;
  EXPECT_EQ(back, d);
  std::vector<uint8_t> longer = enc;
  // The decoder must use up its input exactly: one byte too many is refused here, and below every
  // shorter length is too.
  longer.push_back(0);
  EXPECT_FALSE(DecodeDialog(longer.data(), longer.size(), &back, &why));
  EXPECT_NE(why.find("bytes left"), std::string::npos);
  for (size_t n = 0; n < enc.size(); ++n) EXPECT_FALSE(DecodeDialog(enc.data(), n, &back, &why)) << n;

  DialogTemplate nameless = d;
  nameless.root.children[0].className.clear();
  enc = EncodeDialog(nameless);
  EXPECT_FALSE(DecodeDialog(enc.data(), enc.size(), &back, &why));
  DialogTemplate both = d;
  // A presentation parameter goes by an id or by a name; this one has both.
  both.root.presParams[0].name = "also named";
  enc = EncodeDialog(both);
  EXPECT_FALSE(DecodeDialog(enc.data(), enc.size(), &back, &why));

  AccelTable a;
  a.entries.push_back(AccelEntry{AF_CHAR, 'a', 1});
  enc = EncodeAccelTable(a);
  AccelTable ab;
  ASSERT_TRUE(DecodeAccelTable(enc.data(), enc.size(), &ab, &why));
  // Bytes 4 and 5 hold the first entry's flags, low byte first, so they now read 0x8000.
  enc[4] = 0x00, enc[5] = 0x80;  // an unknown flag
  EXPECT_FALSE(DecodeAccelTable(enc.data(), enc.size(), &ab, &why));
  enc = EncodeAccelTable(a);
  enc[0] = 2;  // more entries than there are
  EXPECT_FALSE(DecodeAccelTable(enc.data(), enc.size(), &ab, &why));
}

}  // namespace
