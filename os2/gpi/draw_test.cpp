// Lines, line types, boxes, patterns, colours, clipping and handles on small buffers.
#include <gtest/gtest.h>

#include "os2/gpi/test_support.h"

// fontconfig keeps a few bytes of its configuration unreachable once loaded; that is
// the library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace os2::gpi {
namespace {

using testing::ExpectSnapshot;
using testing::MemoryPS;

// Draws through the GPI calls into buffers of a few pixels and compares the result with what the
// coordinates say, or with a stored picture; other tests check handles, capabilities and regions.
// Each test runs in DrawTest, which resets the shared state first and afterwards demands that no
// handle is left over. MemoryPS supplies a space that takes plain RGB values until a test loads
// another colour table. Line and box corners are inclusive, while rectangles for fills and clips
// leave out their top and right edges.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0, kRed = 0xFF0000, kBlue = 0x0000FF;

// SetUp clears what an earlier test changed, such as system colours. TearDown runs after the test
// body has returned, so a local MemoryPS is already gone; a count above zero means that a test, or
// the code under test, kept a handle.
class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetState(); }
  void TearDown() override {
    ObjectCounts c = QueryObjectCounts();
    EXPECT_EQ(c.presentationSpaces, 0u);
    EXPECT_EQ(c.bitmaps, 0u);
    EXPECT_EQ(c.deviceContexts, 0u);
    EXPECT_EQ(c.pointers, 0u);
  }
};

TEST_F(DrawTest, LineCoversBothEndPointsAndNothingElse) {
  MemoryPS m(12, 8);
  GpiSetColor(m.hps, kRed);
  POINTL a{1, 1}, b{10, 1};
  GpiMove(m.hps, &a);
  EXPECT_EQ(GpiLine(m.hps, &b), GPI_OK);
  // Exactly the ten pixels x = 1 to 10 of row 1 may be red: both end points count, and the rows
  // beside the line stay white.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) EXPECT_EQ(m.At(x, y), (y == 1 && x >= 1 && x <= 10) ? kRed : kWhite) << x << "," << y;
  POINTL cur;
  GpiQueryCurrentPosition(m.hps, &cur);
  EXPECT_EQ(cur.x, 10);
  // A diagonal: one pixel per column, ending exactly on the end point.
  m.Fill(kWhite);
  POINTL c{0, 0}, d{7, 7};
  GpiMove(m.hps, &c);
  GpiLine(m.hps, &d);
  EXPECT_EQ(m.CountNot(kWhite), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(m.At(i, i), kRed);
}

// Which pixels of a 48-pixel horizontal line each line type draws.
TEST_F(DrawTest, LineTypesDrawTheirDashesAndContinueAcrossLines) {
  struct Case {
    LONG type;
    const char* pattern;  // one period, 'X' drawn
  };
  const Case cases[] = {
      {LINETYPE_SOLID, "X"},
      {LINETYPE_DEFAULT, "X"},
      {LINETYPE_INVISIBLE, "."},
      {LINETYPE_ALTERNATE, "X."},
      {LINETYPE_DOT, "X.."},
      {LINETYPE_SHORTDASH, "XXXX...."},
      {LINETYPE_DASHDOT, "XXXXXXXX...X..."},
      {LINETYPE_DOUBLEDOT, "X..X....."},
      {LINETYPE_LONGDASH, "XXXXXXXXXXXX...."},
      {LINETYPE_DASHDOUBLEDOT, "XXXXXXXX..X..X.."},
  };
  MemoryPS m(48, 3);
  for (const Case& c : cases) {
    m.Fill(kWhite);
    ASSERT_TRUE(GpiSetLineType(m.hps, c.type));
    GpiSetColor(m.hps, kBlack);
    POINTL a{0, 1}, mid{20, 1};
    GpiMove(m.hps, &a);
    GpiLine(m.hps, &mid);
    std::string period = c.pattern;
    // The pattern starts afresh at GpiMove, so pixel x shows place x % period; for "X.." that
    // draws 0, 3, 6 and so on up to 18.
    for (int x = 0; x <= 20; ++x)
      EXPECT_EQ(m.At(x, 1) == kBlack, period[x % period.size()] == 'X') << "type " << c.type << " x " << x;
    EXPECT_EQ(m.At(0, 0), kWhite);
    EXPECT_EQ(m.At(0, 2), kWhite);
    // A polyline continues the style through its corners.
    m.Fill(kWhite);
    // The corner pixel at 23 belongs to both pieces but may use up only one place of the pattern.
    // With "X.." place 23 % 3 = 2 is a gap and 24 % 3 = 0 is drawn; counting the corner twice or
    // starting again there would shift what follows.
    POINTL pts[2] = {{23, 1}, {47, 1}};
    GpiMove(m.hps, &a);
    GpiPolyLine(m.hps, 2, pts);
    for (int x = 0; x <= 47; ++x)
      EXPECT_EQ(m.At(x, 1) == kBlack, period[x % period.size()] == 'X') << "type " << c.type << " x " << x;
    // The count covers the three rows at once, so a stray pixel above or below the line shows too:
    // 48 for solid, 16 for "X.." and none for the invisible type.
    EXPECT_EQ(m.CountNot(kWhite), [&] {
      int n = 0;
      for (int x = 0; x <= 47; ++x) n += period[x % period.size()] == 'X';
      return n;
    }());
  }
  EXPECT_FALSE(GpiSetLineType(m.hps, 10));
  EXPECT_FALSE(GpiSetLineType(m.hps, -2));
}

TEST_F(DrawTest, BoxOutlineFillAndBoth) {
  MemoryPS m(10, 10);
  GpiSetColor(m.hps, kBlue);
  POINTL a{2, 2}, b{7, 6};
  // One corner is the current position, the opposite one is the argument. The box covers 6 columns
  // by 5 rows, 30 pixels; taking away the 4 x 3 interior leaves 18 for the outline.
  for (LONG ctl : {DRO_OUTLINE, DRO_FILL, DRO_OUTLINEFILL}) {
    m.Fill(kWhite);
    GpiMove(m.hps, &b);  // corners in any order
    ASSERT_EQ(GpiBox(m.hps, ctl, &a, 0, 0), GPI_OK);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        bool inside = x >= 2 && x <= 7 && y >= 2 && y <= 6;
        bool border = inside && (x == 2 || x == 7 || y == 2 || y == 6);
        bool drawn = ctl == DRO_OUTLINE ? border : inside;
        EXPECT_EQ(m.At(x, y), drawn ? kBlue : kWhite) << ctl << ": " << x << "," << y;
      }
  }
  // Position stays where it was; bad control values are refused.
  POINTL cur;
  GpiQueryCurrentPosition(m.hps, &cur);
  EXPECT_EQ(cur.x, 7);
  EXPECT_EQ(GpiBox(m.hps, 0, &a, 0, 0), GPI_ERROR);
  EXPECT_EQ(GpiBox(m.hps, 4, &a, 0, 0), GPI_ERROR);
}

// The last two arguments of GpiBox round the corners. The probes at 10 sit mid-edge, where the
// outline is still straight, while the outermost corner pixels lie outside the curve.
TEST_F(DrawTest, RoundedBoxLeavesCornersOpen) {
  MemoryPS m(20, 20);
  GpiSetColor(m.hps, kBlack);
  POINTL a{0, 0}, b{19, 19};
  GpiMove(m.hps, &a);
  GpiBox(m.hps, DRO_FILL, &b, 10, 10);
  EXPECT_EQ(m.At(0, 0), kWhite);
  EXPECT_EQ(m.At(19, 19), kWhite);
  EXPECT_EQ(m.At(10, 10), kBlack);
  EXPECT_EQ(m.At(10, 0), kBlack);
  EXPECT_EQ(m.At(0, 10), kBlack);
  m.Fill(kWhite);
  // No GpiMove is needed: GpiBox leaves the position at a, so b is still the opposite corner.
  GpiBox(m.hps, DRO_OUTLINE, &b, 10, 10);
  EXPECT_EQ(m.At(10, 10), kWhite);
  EXPECT_EQ(m.At(10, 19), kBlack);
  EXPECT_EQ(m.At(0, 0), kWhite);
}

TEST_F(DrawTest, PatternsAreEightByEightCellsOfForegroundAndBackground) {
  const LONG patterns[] = {PATSYM_SOLID,  PATSYM_NOSHADE, PATSYM_HALFTONE, PATSYM_HATCH,  PATSYM_DIAGHATCH,
                           PATSYM_DENSE1, PATSYM_DENSE2,  PATSYM_DENSE3,   PATSYM_DENSE4, PATSYM_DENSE5,
                           PATSYM_DENSE6, PATSYM_DENSE7,  PATSYM_DENSE8,   PATSYM_VERT,   PATSYM_HORIZ,
                           PATSYM_DIAG1,  PATSYM_DIAG2,   PATSYM_DIAG3,    PATSYM_DIAG4};
  ASSERT_EQ(std::size(patterns), 19u);
  MemoryPS m(20, 20);
  // Starts at a full cell, so DENSE1 must already have gaps. The DENSE check compares each step
  // with the one before it, which needs the list in falling order of density.
  int previousDense = 64;
  for (LONG p : patterns) {
    m.Fill(kWhite);
    ASSERT_TRUE(GpiSetPattern(m.hps, p));
    GpiSetColor(m.hps, kBlack);
    GpiSetBackColor(m.hps, kRed);
    // Gap bits are painted in the background colour, which makes a gap red and leaves white to
    // mean that nothing was drawn.
    GpiSetBackMix(m.hps, BM_OVERPAINT);
    POINTL a{2, 2}, b{17, 17};  // 16 x 16: two cells each way
    GpiMove(m.hps, &a);
    GpiBox(m.hps, DRO_FILL, &b, 0, 0);
    int fore = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        uint32_t c = m.At(x, y);
        bool inside = x >= 2 && x <= 17 && y >= 2 && y <= 17;
        if (!inside) {
          EXPECT_EQ(c, kWhite) << "pattern " << p << " spilled at " << x << "," << y;
          continue;
        }
        EXPECT_TRUE(c == kBlack || c == kRed) << "pattern " << p;
        fore += c == kBlack;
        if (x + 8 <= 17) {
          EXPECT_EQ(c, m.At(x + 8, y)) << "pattern " << p << " not periodic";
        }
        if (y + 8 <= 17) {
          EXPECT_EQ(c, m.At(x, y + 8)) << "pattern " << p << " not periodic";
        }
      }
    // The box holds 2 x 2 cells. It starts at 2, not at a multiple of 8, but any 16 pixels in a
    // row meet each of the 8 places twice, so the division is exact: solid gives 256 / 4 = 64.
    fore /= 4;  // per cell
    if (p == PATSYM_SOLID) {
      EXPECT_EQ(fore, 64);
    }
    if (p == PATSYM_NOSHADE) {
      EXPECT_EQ(fore, 0);
    }
    if (p == PATSYM_HALFTONE) {
      EXPECT_EQ(fore, 32);
    }
    if (p >= PATSYM_DENSE1 && p <= PATSYM_DENSE8) {
      EXPECT_LT(fore, previousDense) << "DENSE" << p << " not lighter than the one before";
      EXPECT_GT(fore, 0);
      previousDense = fore;
    }
    if (p == PATSYM_VERT || p == PATSYM_HORIZ) {
      EXPECT_EQ(fore, 16);
    }
    // With the default background mix only the foreground bits are drawn.
    m.Fill(kWhite);
    GpiSetBackMix(m.hps, BM_LEAVEALONE);
    GpiMove(m.hps, &a);
    GpiBox(m.hps, DRO_FILL, &b, 0, 0);
    EXPECT_EQ(m.CountNot(kWhite), fore * 4) << "pattern " << p;
  }
  EXPECT_FALSE(GpiSetPattern(m.hps, 20));
}

// One picture of every line type and pattern, compared with the stored snapshot.
TEST_F(DrawTest, LineTypesAndPatternsSnapshot) {
  MemoryPS m(200, 120, 0xCCCCCC);
  GpiSetColor(m.hps, kBlack);
  for (LONG t = LINETYPE_DOT; t <= LINETYPE_ALTERNATE; ++t) {
    GpiSetLineType(m.hps, t);
    POINTL a{4, 116 - 4 * static_cast<int>(t)}, b{92, 116 - 4 * static_cast<int>(t)};
    GpiMove(m.hps, &a);
    GpiLine(m.hps, &b);
  }
  // Back to solid, since the boxes below draw their outlines with the current line type.
  GpiSetLineType(m.hps, LINETYPE_SOLID);
  GpiSetBackColor(m.hps, kWhite);
  GpiSetBackMix(m.hps, BM_OVERPAINT);
  const LONG order[] = {PATSYM_SOLID,  PATSYM_NOSHADE, PATSYM_HALFTONE, PATSYM_HATCH,  PATSYM_DIAGHATCH,
                        PATSYM_DENSE1, PATSYM_DENSE2,  PATSYM_DENSE3,   PATSYM_DENSE4, PATSYM_DENSE5,
                        PATSYM_DENSE6, PATSYM_DENSE7,  PATSYM_DENSE8,   PATSYM_VERT,   PATSYM_HORIZ,
                        PATSYM_DIAG1,  PATSYM_DIAG2,   PATSYM_DIAG3,    PATSYM_DIAG4};
  for (size_t i = 0; i < std::size(order); ++i) {
    GpiSetPattern(m.hps, order[i]);
    // Ten boxes to a row. Box 10 has col 0 and row 1, hence corners (4, 4) and (20, 35); boxes are
    // 17 x 32, with gaps of 2 and 4 pixels between them.
    int col = static_cast<int>(i % 10), row = static_cast<int>(i / 10);
    POINTL a{4 + col * 19, 40 - row * 36}, b{4 + col * 19 + 16, 40 - row * 36 + 31};
    GpiMove(m.hps, &a);
    GpiBox(m.hps, DRO_OUTLINEFILL, &b, 0, 0);
  }
  GpiSetPattern(m.hps, PATSYM_SOLID);
  GpiSetColor(m.hps, kBlue);
  POINTL r1{100, 80}, r2{190, 115};
  GpiMove(m.hps, &r1);
  GpiBox(m.hps, DRO_OUTLINEFILL, &r2, 16, 16);
  ExpectSnapshot(m.Buffer(), "linetypes_patterns");
}

TEST_F(DrawTest, WinFillRectExcludesTopAndRight) {
  MemoryPS m(8, 8);
  RECTL r{1, 2, 5, 4};
  ASSERT_TRUE(WinFillRect(m.hps, &r, kRed));
  EXPECT_EQ(m.CountNot(kWhite), 4 * 2);
  EXPECT_EQ(m.At(1, 2), kRed);
  EXPECT_EQ(m.At(4, 3), kRed);
  EXPECT_EQ(m.At(5, 3), kWhite);
  EXPECT_EQ(m.At(4, 4), kWhite);
  // One above 0xFFFFFF: a value that needs more than 24 bits and is no system colour is refused,
  // although system colour indexes are accepted in the same argument.
  EXPECT_FALSE(WinFillRect(m.hps, &r, 0x1000000));  // not a colour
  EXPECT_TRUE(WinFillRect(m.hps, &r, SYSCLR_WINDOWTEXT));
  EXPECT_EQ(m.At(1, 2), static_cast<uint32_t>(WinQuerySysColor(0, SYSCLR_WINDOWTEXT, 0)));
}

TEST_F(DrawTest, ColourIndexesRgbModeAndSystemColours) {
  MemoryPS m(4, 4);
  // Index mode: the default table.
  ASSERT_TRUE(GpiCreateLogColorTable(m.hps, LCOL_RESET, LCOLF_DEFAULT, 0, 0, nullptr));
  const std::pair<LONG, LONG> table[] = {{CLR_BACKGROUND, 0xFFFFFF}, {CLR_BLUE, 0x0000FF}, {CLR_RED, 0xFF0000},
                                         {CLR_PINK, 0xFF00FF},       {CLR_GREEN, 0x00FF00}, {CLR_CYAN, 0x00FFFF},
                                         {CLR_YELLOW, 0xFFFF00},     {CLR_NEUTRAL, 0},      {CLR_DARKGRAY, 0x808080},
                                         {CLR_DARKBLUE, 0x000080},   {CLR_DARKRED, 0x800000},
                                         {CLR_DARKPINK, 0x800080},   {CLR_DARKGREEN, 0x008000},
                                         {CLR_DARKCYAN, 0x008080},   {CLR_BROWN, 0x808000},
                                         {CLR_PALEGRAY, 0xCCCCCC},   {CLR_WHITE, 0xFFFFFF},
                                         {CLR_BLACK, 0}};
  for (auto [index, rgb] : table) EXPECT_EQ(GpiQueryRGBColor(m.hps, 0, index), rgb) << index;
  // An index without a table entry: setting it fails, and asking for its RGB value gives
  // GPI_ALTERROR.
  EXPECT_FALSE(GpiSetColor(m.hps, 16));
  EXPECT_EQ(GpiQueryRGBColor(m.hps, 0, 99), GPI_ALTERROR);
  ASSERT_TRUE(GpiSetColor(m.hps, CLR_RED));
  EXPECT_EQ(GpiQueryColor(m.hps), CLR_RED);
  POINTL p{1, 1};
  GpiSetPel(m.hps, &p);
  EXPECT_EQ(m.At(1, 1), kRed);
  // In index mode the pixel reads back as an index; after the switch to RGB mode below the same
  // pixel reads as 0xFF0000.
  EXPECT_EQ(GpiQueryPel(m.hps, &p), CLR_RED);
  // A table of our own.
  const LONG mine[] = {0x123456, 0x654321};
  // The two entries start at index 20, so 20 is 0x123456 and 21 is 0x654321.
  ASSERT_TRUE(GpiCreateLogColorTable(m.hps, 0, LCOLF_CONSECRGB, 20, 2, mine));
  EXPECT_EQ(GpiQueryRGBColor(m.hps, 0, 21), 0x654321);
  // RGB mode: every value is a colour; indexes stay reachable with LCOLOPT_INDEX.
  ASSERT_TRUE(GpiCreateLogColorTable(m.hps, 0, LCOLF_RGB, 0, 0, nullptr));
  EXPECT_TRUE(GpiSetColor(m.hps, 0x00ABCDEF));
  EXPECT_EQ(GpiQueryRGBColor(m.hps, 0, 0x00ABCDEF), 0x00ABCDEF);
  EXPECT_EQ(GpiQueryRGBColor(m.hps, LCOLOPT_INDEX, CLR_RED), 0xFF0000);
  EXPECT_EQ(GpiQueryNearestColor(m.hps, 0, 0x00FEDCBA), 0x00FEDCBA);
  EXPECT_EQ(GpiQueryPel(m.hps, &p), 0xFF0000);
  // System colours: every index has a value, usable as a colour in any mode.
  for (LONG i = SYSCLR_SHADOWHILITEBGND; i <= SYSCLR_HELPHILITE; ++i) {
    LONG v = WinQuerySysColor(0, i, 0);
    EXPECT_GE(v, 0) << i;
    EXPECT_LE(v, 0xFFFFFF) << i;
    EXPECT_EQ(GpiQueryRGBColor(m.hps, 0, i), v);
  }
  EXPECT_EQ(WinQuerySysColor(0, SYSCLR_DIALOGBACKGROUND, 0), WinQuerySysColor(0, SYSCLR_BUTTONMIDDLE, 0));
  EXPECT_EQ(WinQuerySysColor(0, SYSCLR_WINDOW, 0), 0xFFFFFF);
  EXPECT_EQ(WinQuerySysColor(0, SYSCLR_WINDOWTEXT, 0), 0);
  // One pair of index and colour; the count passed is of numbers, hence 2.
  const LONG change[] = {SYSCLR_WINDOW, 0x00FFFFE0};
  ASSERT_TRUE(WinSetSysColors(0, 0, LCOLF_INDRGB, 0, 2, change));
  EXPECT_EQ(WinQuerySysColor(0, SYSCLR_WINDOW, 0), 0x00FFFFE0);
  ResetState();  // restores the default scheme
  EXPECT_EQ(WinQuerySysColor(0, SYSCLR_WINDOW, 0), 0xFFFFFF);
}

TEST_F(DrawTest, MixesCombineWithWhatIsThere) {
  MemoryPS m(4, 1, 0x0F0F0F);
  POINTL p{0, 0};
  struct Case {
    LONG mix;
    uint32_t expected;
  };
  // With source F0F000 on 0F0F0F: OR and XOR agree because no bits overlap, AND gives 0 for the
  // same reason, NOTCOPYSRC is the inverted source in 24 bits, and SUBTRACT clears source bits
  // that were not set, leaving the old colour.
  const Case cases[] = {{FM_OVERPAINT, 0xF0F000}, {FM_OR, 0xFFFF0F}, {FM_XOR, 0xFFFF0F}, {FM_AND, 0x000000},
                        {FM_LEAVEALONE, 0x0F0F0F}, {FM_INVERT, 0xF0F0F0}, {FM_ZERO, 0}, {FM_ONE, 0xFFFFFF},
                        {FM_NOTCOPYSRC, 0x0F0FFF}, {FM_SUBTRACT, 0x0F0F0F}};
  for (const Case& c : cases) {
    m.Fill(0x0F0F0F);
    ASSERT_TRUE(GpiSetMix(m.hps, c.mix));
    GpiSetColor(m.hps, 0xF0F000);
    GpiSetPel(m.hps, &p);
    EXPECT_EQ(m.At(0, 0), c.expected) << "mix " << c.mix;
  }
  // XOR twice restores the picture.
  GpiSetMix(m.hps, FM_XOR);
  POINTL a{0, 0}, b{3, 0};
  GpiMove(m.hps, &a);
  GpiLine(m.hps, &b);
  GpiMove(m.hps, &a);
  GpiLine(m.hps, &b);
  EXPECT_EQ(m.CountNot(0x0F0F0F), 0);
  EXPECT_FALSE(GpiSetMix(m.hps, 18));
}

TEST_F(DrawTest, WindowPresentationSpaceDrawsAtItsOriginInsideItsClip) {
  FrameBuffer fb;
  fb.Resize(20, 10, kWhite);
  // A child window at (5,2) of size 8x6 whose right part (x >= 10) is covered.
  Region clip(Rect{5, 2, 10, 8});
  // The region is in buffer coordinates, while drawing is relative to the origin (5, 2).
  HPS hps = CreateWindowPS(&fb, 5, 2, clip, 77);
  ASSERT_NE(hps, NULLHANDLE);
  EXPECT_EQ(QueryPSWindow(hps), 77u);
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  RECTL all{-100, -100, 100, 100};
  WinFillRect(hps, &all, kRed);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x)
      EXPECT_EQ(fb.AtPm(x, y), (x >= 5 && x < 10 && y >= 2 && y < 8) ? kRed : kWhite) << x << "," << y;
  // The application narrows the clip further; PS coordinates are the window's.
  RECTL box{0, 0, 2, 2};
  // In window coordinates: 0 to 2 is 5 to 7 in the buffer, so (5, 2) and (6, 3) turn blue and (7,
  // 2) stays red.
  GpiIntersectClipRectangle(hps, &box);
  RECTL bound;
  EXPECT_EQ(GpiQueryClipBox(hps, &bound), RGN_RECT);
  EXPECT_EQ(bound.xLeft, 0);
  EXPECT_EQ(bound.xRight, 2);
  WinFillRect(hps, &all, kBlue);
  EXPECT_EQ(fb.AtPm(5, 2), kBlue);
  EXPECT_EQ(fb.AtPm(6, 3), kBlue);
  EXPECT_EQ(fb.AtPm(7, 2), kRed);
  // A moved window: same PS, new place and visible region.
  ASSERT_TRUE(SetWindowPSTarget(hps, &fb, 0, 0, Region(Rect{0, 0, 3, 3})));
  // The reset must drop the narrowed clip: with box still in force (2, 2) would not turn black.
  ASSERT_TRUE(ResetPSAttributes(hps));
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  WinFillRect(hps, &all, kBlack);
  EXPECT_EQ(fb.AtPm(0, 0), kBlack);
  EXPECT_EQ(fb.AtPm(2, 2), kBlack);
  EXPECT_EQ(fb.AtPm(3, 2), kWhite);
  // Made without MemoryPS, so it has to be destroyed by hand for the count in TearDown.
  EXPECT_TRUE(GpiDestroyPS(hps));
}

TEST_F(DrawTest, ExcludedClipRectanglesStayUntouched) {
  MemoryPS m(10, 10);
  RECTL hole{3, 3, 6, 6};
  EXPECT_EQ(GpiExcludeClipRectangle(m.hps, &hole), RGN_COMPLEX);
  RECTL all{0, 0, 10, 10};
  WinFillRect(m.hps, &all, kBlack);
  EXPECT_EQ(m.CountNot(kBlack), 9);
  EXPECT_EQ(m.At(4, 4), kWhite);
  // Save and restore bring the clip back.
  m.Fill(kWhite);
  // The saved state already contains the hole. After the restore the fill must leave the same 9
  // pixels; with the corner clip still in force it would leave 99.
  ASSERT_EQ(GpiSavePS(m.hps), 1u);
  RECTL corner{0, 0, 1, 1};
  GpiIntersectClipRectangle(m.hps, &corner);
  ASSERT_TRUE(GpiRestorePS(m.hps, -1));
  WinFillRect(m.hps, &all, kBlack);
  EXPECT_EQ(m.CountNot(kBlack), 9);
}

TEST_F(DrawTest, StaleAndForeignHandlesAreRefused) {
  HDC dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
  SIZEL size{0, 0};
  HPS hps = GpiCreatePS(0, dc, &size, PU_PELS | GPIA_ASSOC);
  ASSERT_NE(hps, NULLHANDLE);
  EXPECT_EQ(GpiQueryDevice(hps), dc);
  ASSERT_TRUE(GpiDestroyPS(hps));
  EXPECT_FALSE(GpiSetColor(hps, CLR_RED));
  EXPECT_FALSE(GpiDestroyPS(hps));
  // A new PS in the same slot gets a new handle; the old one stays dead.
  HPS again = GpiCreatePS(0, dc, &size, PU_PELS | GPIA_ASSOC);
  // If the numbers were equal, the stale hps would silently reach the new space.
  EXPECT_NE(again, hps);
  EXPECT_FALSE(GpiSetColor(hps, CLR_RED));
  EXPECT_TRUE(GpiSetColor(again, CLR_RED));
  // A DC handle is no PS, a PS handle no bitmap.
  EXPECT_FALSE(GpiSetColor(dc, CLR_RED));
  EXPECT_FALSE(GpiDeleteBitmap(again));
  EXPECT_FALSE(WinDestroyPointer(again));
  GpiDestroyPS(again);
  // DevCloseDC answers NULLHANDLE on success and the handle itself on failure, as the second close
  // shows.
  EXPECT_EQ(DevCloseDC(dc), NULLHANDLE);
  EXPECT_EQ(DevCloseDC(dc), dc);
}

TEST_F(DrawTest, DeviceCapabilitiesReportTheFontResolution) {
  LONG caps[CAPS_COUNT] = {};
  ASSERT_TRUE(DevQueryCaps(1, 0, CAPS_COUNT, caps));
  EXPECT_EQ(caps[CAPS_HORIZONTAL_FONT_RES], 96);
  EXPECT_EQ(caps[CAPS_VERTICAL_FONT_RES], 96);
  EXPECT_EQ(caps[CAPS_WIDTH], 1024);
  EXPECT_EQ(caps[CAPS_HEIGHT], 768);
  EXPECT_EQ(caps[CAPS_CHAR_WIDTH], kSystemFontAveCharWidth);
  EXPECT_EQ(caps[CAPS_CHAR_HEIGHT], kSystemFontCharHeight);
  SetScreenSize(800, 600);
  LONG w = 0;
  DevQueryCaps(1, CAPS_WIDTH, 1, &w);
  EXPECT_EQ(w, 800);
  // Puts back the size that the checks above expect, since another test may run later in the same
  // process.
  SetScreenSize(1024, 768);
  EXPECT_FALSE(DevQueryCaps(1, 30, 10, caps));
}

TEST_F(DrawTest, RegionSubtractAndUnionKeepRectanglesDisjoint) {
  Region r(Rect{0, 0, 10, 10});
  // The square has 100 pixels. The first cut removes 4, the second the columns 8 and 9, 20 pixels
  // that do not touch the hole: 76 remain.
  r.Subtract(Rect{2, 2, 4, 4});
  r.Subtract(Rect{8, -5, 20, 20});
  EXPECT_EQ(r.Area(), 80 - 4);
  EXPECT_FALSE(r.Contains(3, 3));
  EXPECT_FALSE(r.Contains(9, 0));
  EXPECT_TRUE(r.Contains(0, 0));
  // A strip of 12 pixels, of which x = 0 to 7 is already there, adds 4: 80 in all.
  r.Union(Rect{0, 0, 12, 1});
  EXPECT_EQ(r.Area(), 76 + 4);
  EXPECT_EQ(r.Bounds(), (Rect{0, 0, 12, 10}));
  // Rectangles that overlapped would count shared pixels twice and give a sum above 80.
  long sum = 0;
  for (const Rect& a : r.Rects()) sum += long(a.x1 - a.x0) * (a.y1 - a.y0);
  EXPECT_EQ(sum, r.Area());
}

}  // namespace
}  // namespace os2::gpi
