// The static control: text placement and breaking, mnemonics, group boxes,
// pictures named by the text or given by handle, rectangles and frames, and
// how they look.
#include "os2/ctl/ctlimage.h"
#include "os2/ctl/stdctl_fixture.h"
#include "os2/res/pmres.h"

namespace {
using namespace ctltest;

// Each test creates real static windows through the shared fixture and judges them from outside:
// by the answers to messages, by the extent of the ink drawn, or by single pixels. The helpers
// only shorten creation and the handle query. Tests that loop over rows destroy their window in
// each round, so that no round sees the one before, while the snapshot keeps all its windows alive
// until the picture is compared.
class Static : public ControlTest {
 protected:
  // Hides the fixture's own Make, so a test that needs another class, such as the button in the
  // click test, must write ControlTest::Make. Position comes last because most tests leave it at
  // the default.
  HWND Make(ULONG style, const char* text, LONG cx = 120, LONG cy = 40, LONG x = 10, LONG y = 10) {
    return ControlTest::Make(WC_STATIC, text, style, x, y, cx, cy);
  }
  LHANDLE Handle(HWND s) { return LONGFROMMR(WinSendMsg(s, SM_QUERYHANDLE, nullptr, nullptr)); }
};

TEST_F(Static, TextIsPlacedAsTheStyleSays) {
  struct Row {
    const char* what;
    ULONG style;
    // Where the ink must lie: -1 at the start, 0 in the middle, 1 at the end.
    int horizontal, vertical;
  } rows[] = {
      {"left, top", DT_LEFT, -1, 1},
      {"centred", DT_CENTER, 0, 1},
      {"right", DT_RIGHT, 1, 1},
      {"centred vertically", DT_LEFT | DT_VCENTER, -1, 0},
      {"bottom right", DT_RIGHT | DT_BOTTOM, 1, -1},
  };
  const LONG cx = 200, cy = 60;
  for (const Row& r : rows) {
    HWND s = Make(SS_TEXT | r.style, "Note", cx, cy);
    const InkBox ink = Ink(s);
    ASSERT_GT(ink.count, 0) << r.what;
    const LONG midX = (ink.x0 + ink.x1) / 2, midY = (ink.y0 + ink.y1) / 2;
    // Splits the length into thirds: for a width of 200 a middle below 66 counts as start and one
    // above 133 as end; for a height of 60 the limits are 20 and 40. y grows upwards, so text at
    // the top gives 1.
    auto where = [](LONG mid, LONG size) { return mid < size / 3 ? -1 : mid > 2 * size / 3 ? 1 : 0; };
    EXPECT_EQ(where(midX, cx), r.horizontal) << r.what;
    EXPECT_EQ(where(midY, cy), r.vertical) << r.what;
    WinDestroyWindow(s);
  }
}

TEST_F(Static, WordBreakWrapsIntoLinesAndCentresTheBlock) {
  HWND one = Make(SS_TEXT | DT_LEFT, "alpha beta gamma delta epsilon", 80, 80);
  HWND wrapped = Make(SS_TEXT | DT_LEFT | DT_WORDBREAK, "alpha beta gamma delta epsilon", 80, 80, 100);
  const InkBox a = Ink(one), b = Ink(wrapped);
  EXPECT_GT(b.y1 - b.y0, 2 * (a.y1 - a.y0));  // three lines or more
  EXPECT_LE(b.x1, 80);
  // PaintText reads the style anew at each paint, so changing the style word is enough, but
  // nothing repaints until the window is invalidated.
  WinSetWindowULong(wrapped, QWL_STYLE, WinQueryWindowULong(wrapped, QWL_STYLE) | DT_VCENTER);
  WinInvalidateRect(wrapped, nullptr, FALSE);
  const InkBox c = Ink(wrapped);
  EXPECT_NEAR(c.y0, 80 - c.y1, 2);  // as much room below the block as above it
}

TEST_F(Static, MnemonicShownAndAnswered) {
  struct Row {
    ULONG style;
    const char* text;
    char typed;
    bool match;
  } rows[] = {
      {SS_TEXT | DT_MNEMONIC, "~Name:", 'n', true},
      {SS_TEXT | DT_MNEMONIC, "~Name:", 'a', false},
      {SS_TEXT, "~Name:", 'n', false},  // without DT_MNEMONIC the "~" is plain text
      {SS_GROUPBOX, "~Colours", 'c', true},
      {SS_ICON, "#10", '1', false},
  };
  for (const Row& r : rows) {
    HWND s = Make(r.style, r.text);
    // The icon row fails on its kind alone: StaticProc answers FALSE before it looks at the text,
    // although "1" occurs in it.
    EXPECT_EQ(WinSendMsg(s, WM_MATCHMNEMONIC, MPFROMSHORT(r.typed), nullptr) != nullptr, r.match) << r.text;
    EXPECT_EQ(LONGFROMMR(WinSendMsg(s, WM_QUERYDLGCODE, nullptr, nullptr)), DLGC_STATIC);
    WinDestroyWindow(s);
  }
  // With DT_MNEMONIC the "~" itself is not drawn: the text is narrower.
  HWND plain = Make(SS_TEXT, "~~~~W", 200, 30);
  // Both texts are left-aligned in windows of equal width, so the right end of the ink measures
  // how wide each was drawn.
  HWND mnemonic = Make(SS_TEXT | DT_MNEMONIC, "~~~~W", 200, 30, 10, 60);
  EXPECT_LT(Ink(mnemonic).x1, Ink(plain).x1);
}

TEST_F(Static, StaticsTakeNoFocusFromAClick) {
  HWND s = Make(SS_TEXT, "label");
  const POINTL p = Screen(s, 10, 10);
  screen->Click(p.x, p.y);
  Pump();
  EXPECT_NE(WinQueryFocus(HWND_DESKTOP), s);
}

// A group box drawn around its buttons lies above them (earlier items of a
// template are higher in the z-order); clicks go through statics to what lies
// beneath, as they do on OS/2.
TEST_F(Static, ClicksGoThroughToTheWindowBeneath) {
  for (ULONG style : {SS_GROUPBOX, SS_TEXT, SS_HALFTONERECT}) {
    HWND cover = Make(style, "Choices", 200, 100, 10, 10);
    // The button lies wholly within the cover and is created after it. A check state of 1
    // therefore shows that the hit test passed the static by, since HT_TRANSPARENT sends the
    // search on to the window beneath.
    HWND box = ControlTest::Make(WC_BUTTON, "~Loud", BS_AUTOCHECKBOX, 30, 40, 120, 20, 43);
    const POINTL p = Screen(box, 10, 10);
    screen->Click(p.x, p.y);
    Pump();
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(box, BM_QUERYCHECK, nullptr, nullptr)), 1) << "static style " << style;
    WinDestroyWindow(box);
    WinDestroyWindow(cover);
  }
}

// An id must fit 16 bits and 0 means "no picture", so "#0" gives the same answer as malformed
// text. The last row guards against a long number wrapping round into a valid id.
TEST(StaticImageId, Table) {
  struct Row {
    const char* text;
    ULONG id;
  } rows[] = {{"#12", 12}, {"#65535", 65535}, {"#65536", 0}, {"#", 0}, {"12", 0},
              {"#1x", 0},  {"", 0},           {nullptr, 0},  {"#0", 0}, {"#99999999999999999999", 0}};
  for (const Row& r : rows) EXPECT_EQ(os2::ctl::ImageIdOfText(r.text), r.id) << (r.text ? r.text : "null");
}

TEST_F(Static, PicturesFromTheTextAndByHandle) {
  HWND icon = Make(SS_ICON, "#10", 40, 40);
  HWND bitmap = Make(SS_BITMAP, "#20", 140, 70, 60);
  HWND sys = Make(SS_SYSICON, "#11", 40, 40, 210);
  HWND missing = Make(SS_ICON, "#999", 40, 40, 260);
  EXPECT_NE(Handle(icon), 0u);
  // A system pointer is shared, not copied, so the control holds the same handle this query
  // returns and must not free it.
  EXPECT_EQ(Handle(sys), WinQuerySysPointer(HWND_DESKTOP, SPTR_ICONINFORMATION, FALSE));
  EXPECT_EQ(Handle(missing), 0u);
  // Kept beyond its replacement, to ask later whether the bitmap still exists.
  const HBITMAP loaded = Handle(bitmap);
  BITMAPINFOHEADER info{};
  info.cbFix = sizeof info;
  ASSERT_TRUE(GpiQueryBitmapParameters(loaded, &info));
  EXPECT_EQ(info.cx, 127u);
  EXPECT_GT(Ink(bitmap).count, 100);
  EXPECT_GT(Ink(sys).count, 20);

  // A handle given replaces (and frees) the loaded one, but stays its giver's.
  HPS hps = WinGetPS(HWND_DESKTOP);
  // Loaded at 16 by 16, so its width cannot be confused with the 127 of the control's own copy.
  HBITMAP given = GpiLoadBitmap(hps, NULLHANDLE, 20, 16, 16);
  WinReleasePS(hps);
  ASSERT_NE(given, 0u);
  WinSendMsg(bitmap, SM_SETHANDLE, MPFROMLONG(given), nullptr);
  EXPECT_EQ(Handle(bitmap), given);
  // The query fails because SM_SETHANDLE went through DropHandle, which freed the image the
  // control had loaded itself.
  EXPECT_FALSE(GpiQueryBitmapParameters(loaded, &info));
  WinSetWindowText(bitmap, "");  // a text naming nothing leaves the picture
  EXPECT_EQ(Handle(bitmap), given);
  WinDestroyWindow(bitmap);
  // WM_DESTROY drops the handle too, but ownsHandle is false for a given one, so the bitmap
  // outlives the window and the test deletes it.
  EXPECT_TRUE(GpiQueryBitmapParameters(given, &info));
  EXPECT_EQ(info.cx, 16u);
  GpiDeleteBitmap(given);
}

// How the runtime makes its picture statics: created without a type and
// text, then given the type and a handle of its own.
TEST_F(Static, TypeGivenAfterCreationWithAHandle) {
  HWND s = Make(0, "", 40, 40);
  HPOINTER icon = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 10);
  ASSERT_NE(icon, 0u);
  // Or-ing the type in works only because the kind bits were 0 at creation. The control stores no
  // kind of its own and takes it from the style whenever it needs it.
  WinSetWindowULong(s, QWL_STYLE, WinQueryWindowULong(s, QWL_STYLE) | SS_ICON);
  WinSendMsg(s, SM_SETHANDLE, MPFROMLONG(icon), nullptr);
  HWND same = Make(SS_ICON, "#10", 40, 40, 60);
  // Every third pixel each way, 14 by 14 points, compared with an icon the control loaded from its
  // text.
  for (LONG y = 0; y < 40; y += 3)
    for (LONG x = 0; x < 40; x += 3) ASSERT_EQ(At(s, x, y), At(same, x, y)) << x << "," << y;
  WinDestroyWindow(s);
  WinDestroyPointer(icon);
}

TEST_F(Static, RectanglesAndFrames) {
  const ULONG fg = 0x0000FF, bg = 0x00FF00, around = 0xFF0000;
  // The inside of a frame is filled with the parent's background, so the parent gets a colour that
  // differs from both of the control's own.
  WinSetPresParam(top, PP_BACKGROUNDCOLOR, sizeof around, const_cast<ULONG*>(&around));
  struct Row {
    ULONG style;
    uint32_t edge, inside;
  } rows[] = {
      {SS_FGNDRECT, fg, fg},   {SS_FGNDFRAME, fg, around}, {SS_BKGNDRECT, bg, bg},
      {SS_BKGNDFRAME, bg, around},
  };
  for (const Row& r : rows) {
    HWND s = Make(r.style, "", 20, 20);
    WinSetPresParam(s, PP_FOREGROUNDCOLOR, sizeof fg, const_cast<ULONG*>(&fg));
    WinSetPresParam(s, PP_BACKGROUNDCOLOR, sizeof bg, const_cast<ULONG*>(&bg));
    EXPECT_EQ(At(s, 0, 10), r.edge) << r.style;
    EXPECT_EQ(At(s, 10, 10), r.inside) << r.style;
    WinDestroyWindow(s);
  }
  HWND half = Make(SS_HALFTONERECT, "", 20, 20);
  WinSetPresParam(half, PP_FOREGROUNDCOLOR, sizeof fg, const_cast<ULONG*>(&fg));
  // Halftone paints where x + y is even: 10 + 10 is painted, 11 + 10 keeps the background.
  EXPECT_NE(At(half, 10, 10), At(half, 11, 10));  // every other pixel
}

TEST_F(Static, DisabledTextIsHalftoned) {
  HWND s = Make(SS_TEXT | DT_LEFT, "MMMMMM");
  const int before = Ink(s).count;
  // No invalidation is needed here: the control does it on WM_ENABLE, and PaintText then adds
  // DT_HALFTONE.
  WinEnableWindow(s, FALSE);
  const int after = Ink(s).count;
  EXPECT_GT(after, 0);
  EXPECT_LT(after, before);
}

TEST_F(Static, Snapshot) {
  Make(SS_TEXT | DT_LEFT | DT_MNEMONIC, "~Left text", 100, 16, 4, kTopCy - 20);
  Make(SS_TEXT | DT_CENTER, "Centred", 100, 16, 4, kTopCy - 38);
  Make(SS_TEXT | DT_RIGHT, "Right", 100, 16, 4, kTopCy - 56);
  Make(SS_TEXT | DT_WORDBREAK | DT_VCENTER, "Broken at the words to fit", 100, 44, 4, kTopCy - 102);
  Make(SS_TEXT | WS_DISABLED, "Disabled", 100, 16, 4, kTopCy - 120);
  Make(SS_GROUPBOX, "~Group", 96, 60, 110, kTopCy - 64);
  // Without text the frame's top edge stays at the window's top and no gap is cut into it.
  Make(SS_GROUPBOX, "", 96, 50, 110, kTopCy - 120);
  Make(SS_ICON, "#10", 36, 36, 212, kTopCy - 40);
  Make(SS_SYSICON, "#13", 36, 36, 252, kTopCy - 40);
  Make(SS_BITMAP, "#20", 127, 64, 4, 4);
  Make(SS_FGNDRECT, "", 20, 20, 212, kTopCy - 70);
  Make(SS_HALFTONERECT, "", 20, 20, 236, kTopCy - 70);
  Make(SS_BKGNDRECT, "", 20, 20, 260, kTopCy - 70);
  Make(SS_FGNDFRAME, "", 20, 20, 212, kTopCy - 94);
  Make(SS_HALFTONEFRAME, "", 20, 20, 236, kTopCy - 94);
  Make(SS_BKGNDFRAME, "", 20, 20, 260, kTopCy - 94);
  ExpectSnapshot("statics");
}

}  // namespace
