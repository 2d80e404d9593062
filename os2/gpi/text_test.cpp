// Font strings, face matching, metrics and text output. Smoothed glyphs are checked
// by metrics and ink bounding boxes, not pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "os2/gpi/font.h"
#include "os2/gpi/test_support.h"

namespace os2::gpi {
namespace {

using testing::MemoryPS;

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0;

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetState(); }
  void TearDown() override { EXPECT_EQ(QueryObjectCounts().presentationSpaces, 0u); }
};

TEST_F(TextTest, FontStringsGiveSizeFaceAndAttributes) {
  struct Case {
    const char* text;
    int size;
    const char* face;
    USHORT sel;
  };
  const Case cases[] = {
      {"8.Helv", 8, "Helv", 0},
      {"6.System VIO", 6, "System VIO", 0},
      {"10.Courier", 10, "Courier", 0},
      {"8.Helv.Underscore.Strikeout", 8, "Helv", 0x0012},
      {"12.Times New Roman", 12, "Times New Roman", 0},
      {"12", 12, "", 0},
      {"24.Tms Rmn Bold Italic", 24, "Tms Rmn Bold Italic", 0},
      {"9.WarpSans.Outlined", 9, "WarpSans", FATTR_SEL_OUTLINE},
      {"9.WarpSans.Out", 9, "WarpSans", 0},
      {"9.WarpSans.Bold.Outline", 9, "WarpSans", FATTR_SEL_OUTLINE},
      {"x.Helv", 0, "Helv", 0},
      {"", 0, "", 0},
  };
  for (const Case& c : cases) {
    FontString fs = ParseFontString(c.text);
    EXPECT_EQ(fs.pointSize, c.size) << c.text;
    EXPECT_EQ(fs.face, c.face) << c.text;
    EXPECT_EQ(fs.selection, c.sel) << c.text;
  }
  std::string longFace = "10." + std::string(40, 'A');
  EXPECT_EQ(ParseFontString(longFace.c_str()).face.size(), 32u);
  FATTRS f = FattrsFromFontString("8.Helv.Underscore");
  EXPECT_EQ(f.usRecordLength, 56);
  EXPECT_EQ(f.fsSelection, FATTR_SEL_UNDERSCORE);
  EXPECT_STREQ(f.szFacename, "Helv");
  EXPECT_EQ(f.lMaxBaselineExt, 10);  // 8 * 96 / 72
  EXPECT_EQ(f.lAveCharWidth, 10);
  EXPECT_EQ(f.fsFontUse, 0x000C);
}

TEST_F(TextTest, PmFaceNamesEndInInstalledFaces) {
  struct Case {
    const char* face;
    bool bold, italic;
    const char* fileContains;
  };
  const Case cases[] = {
      {"Helv", false, false, "LiberationSans-Regular"},
      {"Helvetica", false, false, "LiberationSans-Regular"},
      {"Tms Rmn", false, false, "LiberationSerif-Regular"},
      {"Times New Roman", false, false, "LiberationSerif-Regular"},
      {"Tms Rmn Bold Italic", false, false, "LiberationSerif-BoldItalic"},
      {"Courier", false, false, "LiberationMono-Regular"},
      {"System VIO", false, false, "DejaVuSansMono."},
      {"System Monospaced", false, false, "DejaVuSansMono."},
      {"System Proportional", false, false, "DejaVuSans."},
      {"WarpSans", false, false, "DejaVuSans."},
      {"WarpSans", true, false, "DejaVuSans-Bold."},
      {"Liberation Serif", false, true, "LiberationSerif-Italic"},
      // The closest face when the family has no italic member installed (as with
      // fonts-dejavu-core alone): the family's own upright face, slanted when drawn.
      {"DejaVu Serif", false, true, "DejaVuSerif"},
      {"DejaVu Sans Bold", false, false, "DejaVuSans-Bold."},
  };
  for (const Case& c : cases) {
    std::string file = MatchedFontFile(c.face, c.bold, c.italic);
    if (file.empty()) GTEST_SKIP() << "no fonts installed";
    EXPECT_NE(file.find(c.fileContains), std::string::npos) << c.face << " -> " << file;
  }
  // Unknown names still end in a face.
  EXPECT_FALSE(MatchedFontFile("No Such Face At All").empty());
  EXPECT_FALSE(MatchedFontFile("").empty());
}

TEST_F(TextTest, SystemFontHasTheFixedCell) {
  MemoryPS m(10, 10);
  FONTMETRICS fm{};
  ASSERT_TRUE(GpiQueryFontMetrics(m.hps, sizeof fm, &fm));
  EXPECT_EQ(fm.lAveCharWidth, kSystemFontAveCharWidth);
  EXPECT_EQ(fm.lMaxBaselineExt, kSystemFontCharHeight);
  EXPECT_EQ(fm.lMaxAscender + fm.lMaxDescender, kSystemFontCharHeight);
  EXPECT_EQ(fm.sXDeviceRes, 96);
  EXPECT_STREQ(fm.szFacename, "WarpSans");
  EXPECT_EQ(GpiQueryCharSet(m.hps), 0);
}

TEST_F(TextTest, LogicalFontsBySetId) {
  MemoryPS m(10, 10);
  FATTRS f = FattrsFromFontString("24.Tms Rmn");
  f.fsSelection = FATTR_SEL_BOLD | FATTR_SEL_ITALIC;
  ASSERT_EQ(GpiCreateLogFont(m.hps, nullptr, 1, &f), FONT_MATCH);
  EXPECT_EQ(GpiCreateLogFont(m.hps, nullptr, 1, &f), GPI_ERROR);  // set id in use
  EXPECT_EQ(GpiCreateLogFont(m.hps, nullptr, 255, &f), GPI_ERROR);
  ASSERT_TRUE(GpiSetCharSet(m.hps, 1));
  FONTMETRICS fm{};
  ASSERT_TRUE(GpiQueryFontMetrics(m.hps, sizeof fm, &fm));
  EXPECT_EQ(fm.lEmHeight, 32);
  EXPECT_EQ(fm.fsSelection & (FM_SEL_BOLD | FM_SEL_ITALIC), FM_SEL_BOLD | FM_SEL_ITALIC);
  EXPECT_EQ(std::string(fm.szFamilyname), "Liberation Serif");
  EXPECT_GE(fm.lMaxBaselineExt, 32);
  EXPECT_GT(fm.lAveCharWidth, 5);
  EXPECT_EQ(fm.fsDefn & FM_DEFN_OUTLINE, FM_DEFN_OUTLINE);
  // The character box sizes an outline font.
  SIZEF box{MAKEFIXED(16, 0), MAKEFIXED(16, 0)};
  ASSERT_TRUE(GpiSetCharBox(m.hps, &box));
  GpiQueryFontMetrics(m.hps, sizeof fm, &fm);
  EXPECT_EQ(fm.lEmHeight, 16);
  EXPECT_FALSE(GpiSetCharSet(m.hps, 2));
  ASSERT_TRUE(GpiDeleteSetId(m.hps, 1));
  EXPECT_EQ(GpiQueryCharSet(m.hps), 0);
  EXPECT_FALSE(GpiDeleteSetId(m.hps, 1));
}

TEST_F(TextTest, FontListHoldsThePmNamesAndTheInstalledFaces) {
  MemoryPS m(4, 4);
  LONG want = 0;
  LONG total = GpiQueryFonts(m.hps, QF_PUBLIC, nullptr, &want, sizeof(FONTMETRICS), nullptr);
  ASSERT_GT(total, 7);
  std::vector<FONTMETRICS> list(static_cast<size_t>(total));
  want = total;
  EXPECT_EQ(GpiQueryFonts(m.hps, QF_PUBLIC | QF_PRIVATE, nullptr, &want, sizeof(FONTMETRICS), list.data()), 0);
  EXPECT_EQ(want, total);
  bool helv = false, dejavu = false;
  for (const FONTMETRICS& fm : list) {
    helv |= std::string(fm.szFacename) == "Helv";
    dejavu |= std::string(fm.szFacename) == "DejaVu Sans";
    EXPECT_EQ(fm.fsDefn & FM_DEFN_OUTLINE, FM_DEFN_OUTLINE);
    EXPECT_EQ(fm.sNominalPointSize, 120);
  }
  EXPECT_TRUE(helv);
  EXPECT_TRUE(dejavu);
  // By name, and asking for fewer than there are.
  want = 5;
  FONTMETRICS one[5];
  EXPECT_EQ(GpiQueryFonts(m.hps, QF_PUBLIC, "courier", &want, sizeof(FONTMETRICS), one), 0);
  EXPECT_EQ(want, 1);
  want = 2;
  EXPECT_EQ(GpiQueryFonts(m.hps, QF_PUBLIC, nullptr, &want, sizeof(FONTMETRICS), one), total - 2);
}

// Text in the three kinds of face: ink stays in the extent the metrics give.
TEST_F(TextTest, TextInSansSerifAndMonospaceStaysInItsBox) {
  for (const char* font : {"12.Helv", "12.Tms Rmn", "12.Courier"}) {
    MemoryPS m(200, 40);
    ASSERT_TRUE(SetPSFontString(m.hps, font));
    FONTMETRICS fm{};
    GpiQueryFontMetrics(m.hps, sizeof fm, &fm);
    EXPECT_EQ(fm.lEmHeight, 16) << font;
    POINTL box[TXTBOX_COUNT];
    const char* text = "Hxgy Quick";
    ASSERT_TRUE(GpiQueryTextBox(m.hps, static_cast<LONG>(std::strlen(text)), text, TXTBOX_COUNT, box));
    GpiSetColor(m.hps, kBlack);
    POINTL at{10, 15};
    ASSERT_EQ(GpiCharStringAt(m.hps, &at, static_cast<LONG>(std::strlen(text)), text), GPI_OK);
    Rect ink = m.InkBox(kWhite);
    ASSERT_FALSE(ink.Empty()) << font;
    EXPECT_GE(ink.x0, 10) << font;
    EXPECT_LE(ink.x1, 10 + box[TXTBOX_CONCAT].x + 1) << font;
    EXPECT_GE(ink.y0, 15 - fm.lMaxDescender) << font;
    EXPECT_LE(ink.y1, 15 + fm.lMaxAscender) << font;
    EXPECT_LT(ink.y0, 15) << font << ": descenders go below the baseline";
    POINTL cur;
    GpiQueryCurrentPosition(m.hps, &cur);
    EXPECT_EQ(cur.x, 10 + box[TXTBOX_CONCAT].x);
  }
  // Monospace: every character equally wide; proportional: i narrower than M.
  MemoryPS m(10, 10);
  POINTL a[TXTBOX_COUNT], b[TXTBOX_COUNT];
  SetPSFontString(m.hps, "12.Courier");
  GpiQueryTextBox(m.hps, 4, "iiii", TXTBOX_COUNT, a);
  GpiQueryTextBox(m.hps, 4, "MMMM", TXTBOX_COUNT, b);
  EXPECT_EQ(a[TXTBOX_CONCAT].x, b[TXTBOX_CONCAT].x);
  SetPSFontString(m.hps, "12.Helv");
  GpiQueryTextBox(m.hps, 4, "iiii", TXTBOX_COUNT, a);
  GpiQueryTextBox(m.hps, 4, "MMMM", TXTBOX_COUNT, b);
  EXPECT_LT(a[TXTBOX_CONCAT].x, b[TXTBOX_CONCAT].x);
}

TEST_F(TextTest, DrawTextAlignsInItsRectangleAndClipsToIt) {
  MemoryPS m(120, 40);
  SetPSFontString(m.hps, "10.Helv");
  const char* text = "Abc";
  RECTL ext{10, 5, 110, 35};
  ASSERT_EQ(WinDrawText(m.hps, -1, text, &ext, 0, 0, DT_QUERYEXTENT | DT_LEFT | DT_TOP), 3);
  EXPECT_EQ(ext.xLeft, 10);
  EXPECT_EQ(ext.yTop, 35);
  int width = ext.xRight - ext.xLeft, height = ext.yTop - ext.yBottom;
  POINTL box[TXTBOX_COUNT];
  GpiQueryTextBox(m.hps, 3, text, TXTBOX_COUNT, box);
  EXPECT_EQ(width, box[TXTBOX_CONCAT].x);
  struct Case {
    ULONG flags;
    int x0, y0;  // expected extent's lower left
  };
  const Case cases[] = {
      {DT_LEFT | DT_TOP, 10, 35 - height},
      {DT_RIGHT | DT_BOTTOM, 110 - width, 5},
      {DT_CENTER | DT_VCENTER, 10 + (100 - width) / 2, 5 + (30 - height) / 2},
  };
  for (const Case& c : cases) {
    RECTL r{10, 5, 110, 35};
    WinDrawText(m.hps, -1, text, &r, 0, 0, c.flags | DT_QUERYEXTENT);
    EXPECT_EQ(r.xLeft, c.x0) << c.flags;
    EXPECT_EQ(r.yBottom, c.y0) << c.flags;
    m.Fill(kWhite);
    RECTL draw{10, 5, 110, 35};
    EXPECT_EQ(WinDrawText(m.hps, -1, text, &draw, 0x000000, 0xFFFFFF, c.flags), 3);
    Rect ink = m.InkBox(kWhite);
    EXPECT_EQ(ink.Intersect(Rect{r.xLeft - 1, r.yBottom, r.xRight + 1, r.yTop}), ink) << c.flags;
  }
  // DT_ERASERECT paints exactly the rectangle; text is clipped to it.
  m.Fill(kWhite);
  RECTL small{20, 10, 30, 14};
  WinDrawText(m.hps, -1, "Wide text", &small, 0x000000, 0xFF0000, DT_ERASERECT);
  Rect ink = m.InkBox(kWhite);
  EXPECT_EQ(ink, (Rect{20, 10, 30, 14}));
  // Colours in the PS's mode; an invalid one draws nothing.
  m.Fill(kWhite);
  RECTL r{0, 0, 120, 40};
  EXPECT_EQ(WinDrawText(m.hps, -1, text, &r, -100, 0, 0), 0);
  EXPECT_EQ(m.CountNot(kWhite), 0);
}

TEST_F(TextTest, MnemonicUnderlinesTheCharacterAfterTheTilde) {
  for (const char* font : {"10.Helv", "10.Tms Rmn", "10.Courier"}) {
    MemoryPS m(100, 30);
    SetPSFontString(m.hps, font);
    FONTMETRICS fm{};
    GpiQueryFontMetrics(m.hps, sizeof fm, &fm);
    RECTL r{0, 0, 100, 30};
    ASSERT_EQ(WinDrawText(m.hps, -1, "Ca~ncel", &r, 0, 0, DT_MNEMONIC | DT_BOTTOM), 7);
    // The underline row: ink there only under the "n".
    POINTL pre[TXTBOX_COUNT], upto[TXTBOX_COUNT], all[TXTBOX_COUNT];
    GpiQueryTextBox(m.hps, 2, "Ca", TXTBOX_COUNT, pre);
    GpiQueryTextBox(m.hps, 3, "Can", TXTBOX_COUNT, upto);
    GpiQueryTextBox(m.hps, 6, "Cancel", TXTBOX_COUNT, all);
    int baseline = fm.lMaxDescender;
    int row = baseline - fm.lUnderscorePosition;
    int first = -1, last = -1;
    for (int x = 0; x < 100; ++x)
      if (m.At(x, row) == kBlack) {
        if (first < 0) first = x;
        last = x;
      }
    EXPECT_EQ(first, pre[TXTBOX_CONCAT].x) << font;
    EXPECT_EQ(last, upto[TXTBOX_CONCAT].x - 1) << font;
    // The tilde itself is not drawn: the text is as wide as "Cancel".
    Rect ink = m.InkBox(kWhite);
    EXPECT_LE(ink.x1, all[TXTBOX_CONCAT].x + 1) << font;
    // Without DT_MNEMONIC the tilde shows and nothing is underlined in that row.
    m.Fill(kWhite);
    WinDrawText(m.hps, -1, "Ca~ncel", &r, 0, 0, DT_BOTTOM);
    Rect plain = m.InkBox(kWhite);
    EXPECT_GT(plain.x1, ink.x1) << font;
  }
}

TEST_F(TextTest, WordBreakDrawsOneLineOfWholeWordsAndCountsWhatItUsed) {
  MemoryPS m(200, 200);
  SetPSFontString(m.hps, "10.Helv");
  const char* text = "alpha beta gamma delta\nepsilon";
  POINTL box[TXTBOX_COUNT];
  GpiQueryTextBox(m.hps, 10, "alpha beta", TXTBOX_COUNT, box);
  RECTL r{0, 0, box[TXTBOX_CONCAT].x + 3, 200};
  LONG used = WinDrawText(m.hps, -1, text, &r, 0, 0, DT_WORDBREAK | DT_QUERYEXTENT);
  EXPECT_EQ(used, 11);  // "alpha beta " with its trailing blank
  EXPECT_EQ(r.xRight - r.xLeft, box[TXTBOX_CONCAT].x);
  // Drawing the whole text line by line consumes all of it.
  std::vector<LONG> lines;
  const char* p = text;
  LONG left = static_cast<LONG>(std::strlen(text));
  int top = 200;
  while (left > 0) {
    RECTL line{0, 0, box[TXTBOX_CONCAT].x + 3, top};
    LONG n = WinDrawText(m.hps, left, p, &line, 0, 0, DT_WORDBREAK);
    ASSERT_GT(n, 0);
    lines.push_back(n);
    p += n;
    left -= n;
    top -= 16;
  }
  // "gamma delta" is wider than "alpha beta": one word each, the line end goes with "delta".
  EXPECT_EQ(lines, (std::vector<LONG>{11, 6, 6, 7}));
  // A word wider than the line is cut rather than never drawn.
  RECTL narrow{0, 0, 5, 20};
  EXPECT_GE(WinDrawText(m.hps, -1, "Incomprehensible", &narrow, 0, 0, DT_WORDBREAK | DT_QUERYEXTENT), 1);
}

TEST_F(TextTest, HalftoneUnderscoreAndStrikeout) {
  MemoryPS m(100, 30);
  SetPSFontString(m.hps, "14.Helv");
  RECTL r{0, 0, 100, 30};
  WinDrawText(m.hps, -1, "MMM", &r, 0, 0, DT_HALFTONE);
  FrameBuffer& b = m.Buffer();
  int ink = 0;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (b.AtPm(x, y) != kWhite) {
        ++ink;
        EXPECT_EQ((x + y) & 1, 0) << "halftoned text only on every other pixel";
      }
  EXPECT_GT(ink, 10);
  // An underscored font string draws a bar the width of the text.
  m.Fill(kWhite);
  SetPSFontString(m.hps, "14.Helv.Underscore.Strikeout");
  FONTMETRICS fm{};
  GpiQueryFontMetrics(m.hps, sizeof fm, &fm);
  EXPECT_EQ(fm.fsSelection & (FM_SEL_UNDERSCORE | FM_SEL_STRIKEOUT), FM_SEL_UNDERSCORE | FM_SEL_STRIKEOUT);
  POINTL at{5, 10};
  GpiSetColor(m.hps, kBlack);
  GpiCharStringAt(m.hps, &at, 5, "i i i");
  POINTL box[TXTBOX_COUNT];
  GpiQueryTextBox(m.hps, 5, "i i i", TXTBOX_COUNT, box);
  for (int x = 5; x < 5 + box[TXTBOX_CONCAT].x; ++x) {
    EXPECT_EQ(m.At(x, 10 - fm.lUnderscorePosition), kBlack) << x;
    EXPECT_EQ(m.At(x, 10 + fm.lStrikeoutPosition), kBlack) << x;
  }
}

TEST_F(TextTest, Utf8TextAndBadBytes) {
  MemoryPS m(100, 30);
  SetPSFontString(m.hps, "12.Helv");
  POINTL a[TXTBOX_COUNT], b[TXTBOX_COUNT];
  GpiQueryTextBox(m.hps, 2, "\xC3\xA9", TXTBOX_COUNT, a);  // one character
  GpiQueryTextBox(m.hps, 1, "e", TXTBOX_COUNT, b);
  EXPECT_EQ(a[TXTBOX_CONCAT].x, b[TXTBOX_CONCAT].x);
  RECTL r{0, 0, 100, 30};
  // Broken sequences draw a replacement character and never read past the count.
  EXPECT_EQ(WinDrawText(m.hps, 3, "\xE2\x82\xFF", &r, 0, 0, 0), 3);
  EXPECT_EQ(WinDrawText(m.hps, 1, "\xF0", &r, 0, 0, 0), 1);
}

TEST_F(TextTest, AFontInUseOutlivesTheCacheMakingRoom) {
  std::lock_guard lock(Lock());
  FontRequest r;
  r.face = "Helv";
  r.pixelSize = 13;
  r.system = false;
  auto held = GetFont(r);
  ASSERT_TRUE(held);
  const int advance = held->Advance('W');
  // More fonts than the cache keeps: it makes room while ours is held.
  for (int size = 20; size < 120; ++size) {
    FontRequest other = r;
    other.pixelSize = size;
    ASSERT_TRUE(GetFont(other));
  }
  EXPECT_EQ(held->Metrics().emHeight, 13);
  EXPECT_EQ(held->Advance('W'), advance);
  EXPECT_GT(held->GetGlyph(0x00E9).advance, 0);  // not drawn before: renders now
}

// Drawing after every static object made since it was registered was destroyed,
// as a thread that still draws while the process ends does.
void DrawAfterStaticObjectsWent() {
  bool ok = false;
  {
    MemoryPS m(60, 20);
    SetPSFontString(m.hps, "10.Tms Rmn");
    POINTL at{1, 5};
    LONG wanted = 0;
    ok = GpiCharStringAt(m.hps, &at, 3, "\xC3\xA9t") == GPI_OK && m.CountNot(kWhite) > 0 &&
         GpiQueryFonts(m.hps, QF_PUBLIC, nullptr, &wanted, sizeof(FONTMETRICS), nullptr) > 0;
  }
  if (!ok) std::_Exit(3);
}

// Draws (the fonts and their caches come into being now, after the exit
// handler) and ends the process.
[[noreturn]] void DrawAndExit() {
  std::atexit(DrawAfterStaticObjectsWent);
  {
    MemoryPS m(60, 20);
    SetPSFontString(m.hps, "10.Helv");
    POINTL at{1, 5};
    GpiCharStringAt(m.hps, &at, 2, "Hi");
    LONG wanted = 0;
    GpiQueryFonts(m.hps, QF_PUBLIC, nullptr, &wanted, sizeof(FONTMETRICS), nullptr);
  }
  std::exit(0);
}

TEST_F(TextTest, FontsOutliveTheEndOfTheProcess) {
  // A fresh process, so that no font was used before the exit handler was set.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(DrawAndExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace os2::gpi
