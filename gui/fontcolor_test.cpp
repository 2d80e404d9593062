// Font strings, colour queries with inheritance and system colours, the -1 round
// trip, background painting, and the fonts of windows.
#include "gui/fontcolor.h"

#include <cstring>
#include <string>

#include "gui/picture_fixture_test.h"

namespace {
using namespace pictest;

// Each row is parsed into a fresh, uninitialised spec, so a field the parser failed to write would
// be likely to show up as a mismatch.
TEST(FontStrings, ReadApartAsTheSystemWritesThem) {
  struct Row {
    const char* text;
    LONG size;
    const char* face;
    ULONG selection;
  };
  const Row rows[] = {
      {"8.Helv.Underscore.Strikeout", 8, "Helv", 0x0012},
      {"12.Times New Roman", 12, "Times New Roman", 0},
      {"12", 12, "", 0},
      {"10.Courier", 10, "Courier", 0},
      {"6.System VIO", 6, "System VIO", 0},
      {"10.Courier.Outline", 10, "Courier", 0x0008},
      {"10.Courier.Outlined", 10, "Courier", 0x0008},  // the whole word begins the part
      {"10.Courier.Out", 10, "Courier", 0},
      {"10.Courier.Bold", 10, "Courier", 0},  // other parts are ignored
      {"x.Helv", 0, "Helv", 0},
      {"", 0, "", 0},
      {"9.ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 9, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 0},  // 32 at most
  };
  for (const Row& r : rows) {
    GuiFontSpec spec;
    GuiParseFontString(&spec, r.text);
    EXPECT_EQ(spec.size, r.size) << r.text;
    EXPECT_STREQ(spec.face, r.face) << r.text;
    EXPECT_EQ(spec.selection, r.selection) << r.text;
  }
}

TEST(FontStrings, AttributesRecordAtTheDisplayResolution) {
  os2::Platform platform;
  FATTRS a;
  // The non-zero fill proves that the call clears the record itself: the fields expected to be 0
  // below would otherwise still hold 0xEE bytes.
  std::memset(&a, 0xEE, sizeof a);
  GuiFontAttrsFromString(&a, "8.Helv.Underscore.Strikeout");
  EXPECT_EQ(a.usRecordLength, 56);
  EXPECT_EQ(a.fsSelection, 0x0012);
  EXPECT_EQ(a.lMatch, 0);
  EXPECT_STREQ(a.szFacename, "Helv");
  EXPECT_EQ(a.szFacename[31], 0);  // zero-filled
  EXPECT_EQ(a.idRegistry, 0);
  EXPECT_EQ(a.usCodePage, 0);
  // Integer division makes this 10, not 10.67. The width uses the horizontal resolution and comes
  // out the same because both resolutions are 96 here.
  EXPECT_EQ(a.lMaxBaselineExt, 8 * 96 / 72);
  EXPECT_EQ(a.lAveCharWidth, 8 * 96 / 72);
  EXPECT_EQ(a.fsType, 0);
  // The outline and transformable bits combined.
  EXPECT_EQ(a.fsFontUse, 0x000C);
}

// Two windows with an owner link between them, each wrapped in a bare GuiWindow, so that a value
// set on one can be looked for on the other both with and without inheritance.
class Colors : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    parent = Make(kLogClass, "", 0, 10, 10, 100, 80);
    child = Make(kLogClass, "", 0, 5, 5, 20, 20, 43, nullptr, parent);
    // Presentation parameters are inherited from the owner, so being a child window is not enough;
    // the link is set explicitly.
    WinSetOwner(child, parent);
    Bind(&parentObject, parent);
    Bind(&childObject, child);
  }
  static void Bind(GuiWindow* w, HWND hwnd) {
    std::memset(w, 0, sizeof *w);
    // Any kind other than the multi-line entry's sends the font calls through presentation
    // parameters.
    std::strcpy(w->kind, "Unknown");
    w->window = w->client = hwnd;
  }
  HWND parent = 0, child = 0;
  GuiWindow parentObject{}, childObject{};
};

TEST_F(Colors, OwnValueInheritedValueAndDefaults) {
  EXPECT_EQ(GuiGetColor(&childObject, PP_FOREGROUNDCOLOR), -1);
  EXPECT_EQ(GuiSetColor(&parentObject, PP_FOREGROUNDCOLOR, 0x123456), 1);
  // Read as set on the window itself: the child has none of its own...
  EXPECT_EQ(GuiGetColor(&parentObject, PP_FOREGROUNDCOLOR), 0x123456);
  // GuiGetColor asks without inheritance, while GuiQueryColor below follows the owner link made in
  // SetUp.
  EXPECT_EQ(GuiGetColor(&childObject, PP_FOREGROUNDCOLOR), -1);
  // ...but shows its owner's.
  EXPECT_EQ(GuiQueryColor(child, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT), 0x123456);
  // Nothing set anywhere: a system colour index, or an RGB value as realised.
  EXPECT_EQ(GuiQueryColor(child, PP_BORDERCOLOR, PP_BORDERCOLORINDEX, SYSCLR_BUTTONDARK),
            WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0));
  // This default lies outside the system colour range, so it passes through the presentation
  // space, which gives it back unchanged.
  EXPECT_EQ(GuiQueryColor(child, PP_BORDERCOLOR, PP_BORDERCOLORINDEX, 0x00FF8000), 0x00FF8000);
  // An index parameter is answered as its RGB colour.
  const LONG blue = CLR_BLUE;
  // The parameter is stored under the index id alone; the query names both ids and converts what
  // it finds, so CLR_BLUE comes back as 0x000000FF and the default is not used.
  ASSERT_TRUE(WinSetPresParam(child, PP_BORDERCOLORINDEX, sizeof blue, const_cast<LONG*>(&blue)));
  EXPECT_EQ(GuiQueryColor(child, PP_BORDERCOLOR, PP_BORDERCOLORINDEX, SYSCLR_BUTTONDARK), 0x000000FF);
}

// The value read before a change can be handed back afterwards without knowing whether the window
// had a colour of its own, because -1 means "not set" in both directions.
TEST_F(Colors, MinusOneRemovesSoAReadModifyRestoreLeavesTheWindowAsItWas) {
  const LONG before = GuiGetColor(&childObject, PP_BACKGROUNDCOLOR);
  EXPECT_EQ(before, -1);
  GuiSetColor(&childObject, PP_BACKGROUNDCOLOR, before);  // on a window that never had it
  EXPECT_EQ(GuiGetColor(&childObject, PP_BACKGROUNDCOLOR), -1);
  ULONG found = 0;
  LONG value = 0;
  // GuiGetColor would answer -1 for a stored -1 too. Asking the system directly and getting 0
  // bytes shows that no parameter exists.
  EXPECT_EQ(WinQueryPresParam(child, PP_BACKGROUNDCOLOR, 0, &found, 4, &value, QPF_NOINHERIT), 0u);

  GuiSetColor(&childObject, PP_BACKGROUNDCOLOR, 0x000000);  // an alarm flashes the note black
  EXPECT_EQ(GuiGetColor(&childObject, PP_BACKGROUNDCOLOR), 0x000000);
  GuiSetColor(&childObject, PP_BACKGROUNDCOLOR, before);
  EXPECT_EQ(GuiGetColor(&childObject, PP_BACKGROUNDCOLOR), -1);
  // A zeroed object has no client window, which reads as "not set".
  GuiWindow none{};
  EXPECT_EQ(GuiGetColor(&none, PP_BACKGROUNDCOLOR), -1);
}

// The main panel paints its client this way; with only the index parameter set the
// RGB colour of that index fills it.
TEST_F(Colors, BackgroundWithOnlyTheIndexParameter) {
  struct Paints {
    static MRESULT Proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
      if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
      HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
      // The helper switches the presentation space to RGB itself, so the procedure needs no
      // preparation between begin and end of painting.
      GuiPaintBackground(hwnd, hps);
      WinEndPaint(hps);
      return nullptr;
    }
  };
  ASSERT_TRUE(WinRegisterClass(hab, "PaintsBackground", Paints::Proc, 0, 0));
  HWND w = Make("PaintsBackground", "", 0, 150, 10, 40, 40, 44);
  // The mask drops the top byte of the pixel so that it compares with a plain RGB value. No
  // parameter is set yet, so the dialog background default applies.
  EXPECT_EQ(At(w, 20, 20) & 0xFFFFFF, static_cast<uint32_t>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0)));
  const LONG red = CLR_RED;
  ASSERT_TRUE(WinSetPresParam(w, PP_BACKGROUNDCOLORINDEX, sizeof red, const_cast<LONG*>(&red)));
  // The whole window is marked for repainting so that the procedure runs again with the new
  // parameter.
  WinInvalidateRect(w, nullptr, FALSE);
  // Opposite corners of the 40 by 40 window show that the fill reaches every edge.
  EXPECT_EQ(At(w, 0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(At(w, 39, 39) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(Colors, FontOfAWindowAndTheUsableFonts) {
  GuiString font, read;
  GuiStringConstructText(&font, "8.Helv");
  GuiSetFont(&childObject, &font);
  GuiGetFont(&read, &childObject);
  EXPECT_STREQ(GuiStringText(&read), "8.Helv");
  // GuiGetFont constructs into its result without releasing what is there, so read must be
  // destroyed before each reuse.
  GuiStringDestroy(&read);
  GuiGetFont(&read, &parentObject);  // not inherited
  EXPECT_EQ(GuiStringLength(&read), 0);
  GuiStringDestroy(&read);
  // font already holds a text, so it is assigned to and not constructed again, which would leak
  // the old copy.
  GuiStringAssignText(&font, "");
  GuiSetFont(&childObject, &font);  // removes it
  GuiGetFont(&read, &childObject);
  EXPECT_EQ(GuiStringLength(&read), 0);
  GuiStringDestroy(&read);
  GuiStringDestroy(&font);

  const LONG count = GuiFontCount();
  ASSERT_GT(count, 0);
  // The first and last index cover both ends of the list. Each name must parse back into a size
  // and a face, so it can be passed to GuiSetFont as it stands.
  for (LONG i : {LONG{0}, count - 1}) {
    GuiString name;
    GuiFontName(&name, i);
    GuiFontSpec spec;
    GuiParseFontString(&spec, GuiStringText(&name));
    EXPECT_GT(spec.size, 0) << GuiStringText(&name);
    EXPECT_GT(std::strlen(spec.face), 0u) << GuiStringText(&name);
    GuiStringDestroy(&name);
  }
  GuiString past;
  // The count itself is the first index past the end and gives an empty text.
  GuiFontName(&past, count);
  EXPECT_EQ(GuiStringLength(&past), 0);
  GuiStringDestroy(&past);
}

// The font makes a round trip through the pixel record: 12 points at 96 dots per inch are stored
// as 16 pixels, and (16 * 72 + 48) / 96 gives 12 again.
TEST_F(Colors, FontOfAMultiLineEntry) {
  HWND mle = Make(WC_MLE, "", 0, 150, 60, 100, 60, 45);
  GuiWindow object;
  Bind(&object, mle);
  // This replaces the neutral kind that Bind wrote; creating the window with class WC_MLE does not
  // by itself choose the message route.
  std::strcpy(object.kind, "Multi-Line Entry");
  GuiString font, read;
  GuiStringConstructText(&font, "12.Helv");
  GuiSetFont(&object, &font);
  GuiGetFont(&read, &object);
  EXPECT_STREQ(GuiStringText(&read), "12.Helv");
  GuiStringDestroy(&read);
  GuiStringDestroy(&font);
}

}  // namespace
