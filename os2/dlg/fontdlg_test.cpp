// WinFontDlg: a choice made by keys and by mouse arrives as font attributes and
// a point size that a text control accepts; Cancel changes nothing; a typed
// size that is no size is refused without losing the dialog; its look.
#include "os2/dlg/fontdlg.h"

#include "os2/dlg/stddlg_fixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {
using namespace stddlgtest;
using os2::dlg::ParsePointSize;
using os2::dlg::WindowText;

// Checks the font dialog from two sides: its plain logic is called directly, and the whole dialog
// is driven by injected keys and clicks. For the latter, NoteRecord fills a FONTDLG whose pointers
// lead into the fixture's own buffers, and RunFont hands Run a list of steps together with the
// WinFontDlg call. The steps work on the open dialog and store what they see in locals of the
// test; the record, the family buffer and those locals are checked once the call has returned. The
// family filter is shared by the whole program, so a test that sets it puts null back.
TEST(FontDialogSize, TypedSizes) {
  struct Case {
    const char* text;
    std::optional<FIXED> size;
  };
  // The fraction is the low 16 bits of a FIXED, so one half is 0x8000 of 0x10000. The edges are
  // tried from both sides: 1 and 500 pass, while 0, 0.5 and 501 do not. A number far too large for
  // the 16-bit whole part must be refused, not wrapped into range.
  const Case cases[] = {
      {"10", MAKEFIXED(10, 0)},      {" 12 ", MAKEFIXED(12, 0)},   {"10.5", MAKEFIXED(10, 0x8000)},
      {"9,5", MAKEFIXED(9, 0x8000)}, {"500", MAKEFIXED(500, 0)},   {"1", MAKEFIXED(1, 0)},
      {"0", std::nullopt},           {"501", std::nullopt},        {"", std::nullopt},
      {"abc", std::nullopt},         {"12pt", std::nullopt},       {"-4", std::nullopt},
      {".5", std::nullopt},          {"99999999", std::nullopt},   {"0.5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePointSize(c.text), c.size) << '"' << c.text << '"';
  EXPECT_EQ(os2::dlg::PointSizeText(MAKEFIXED(10, 0x8000)), "10.5");
  EXPECT_EQ(os2::dlg::PointSizeText(MAKEFIXED(14, 0)), "14");
}

TEST(FontDialogFamilies, OsTwoNamesAndInstalledFamiliesThatFitAFaceName) {
  const std::vector<os2::dlg::FontFamily> families = os2::dlg::FontDialogFamilies();
  std::vector<std::string> names;
  for (const auto& f : families) {
    names.push_back(f.name);
    // Strictly less than FACESIZE, because szFacename must also hold the terminating zero.
    EXPECT_LT(f.name.size(), static_cast<size_t>(FACESIZE)) << f.name;
    // Bit 0 is Normal: every family offered must have at least that style.
    EXPECT_TRUE(f.styles & 1) << f.name;
  }
  for (const char* n : {"Helv", "Tms Rmn", "Courier", "System Proportional"})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  EXPECT_GT(names.size(), 6u);  // the installed families follow the OS/2 names
}

class FontDialog : public StdDialogTest {
 protected:
  // The owner has to exist before a dialog runs, since RunFont passes it on and the tests watch it
  // being disabled and enabled again.
  void SetUp() override {
    StdDialogTest::SetUp();
    owner = Top("owner", 100, 100, 300, 200);
    WinSetActiveWindow(HWND_DESKTOP, owner);
  }
  // The record as a note's font dialog fills it.
  FONTDLG NoteRecord(const char* face, USHORT selection, int points) {
    FONTDLG fd{};  // zero-filled
    fd.cbSize = sizeof(FONTDLG);
    // The three pointers lead to arrays of the fixture, so they stay valid when the record is
    // returned by value or copied.
    fd.pszTitle = title;
    fd.pszPreview = preview;
    fd.pszFamilyname = family;
    fd.usFamilyBufLen = sizeof family;
    fd.clrFore = CLR_BLACK;
    fd.clrBack = CLR_WHITE;
    // With this flag the dialog starts from fAttrs; the starting size is taken from fxPointSize,
    // as the attributes here hold none.
    fd.fl = FNTS_INITFROMFATTRS;
    fd.fAttrs.usRecordLength = sizeof(FATTRS);
    // Nothing checks the length here: a face passed in must be shorter than FACESIZE.
    std::strcpy(fd.fAttrs.szFacename, face);
    fd.fAttrs.fsSelection = selection;
    fd.fxPointSize = MAKEFIXED(points, 0);
    return fd;
  }
  // WinFontDlg does not return until the dialog has ended, so all input has to be handed over
  // beforehand. The record is captured by reference because the dialog writes its answer there.
  HWND RunFont(FONTDLG& fd, std::vector<Step> steps) {
    return Run(std::move(steps), [&] { return WinFontDlg(HWND_DESKTOP, owner, &fd); });
  }
  // Moves a list's selection to an item by arrow keys.
  Step ArrowTo(USHORT id, std::string text) {
    // The id and text are captured by value, as the step runs after ArrowTo has returned.
    // Positions are looked up only then, in the list as it stands at that moment.
    return [this, id, text](HWND dlg) {
      const std::vector<std::string> items = Items(dlg, id);
      const auto at = std::find(items.begin(), items.end(), text) - items.begin();
      const auto now = std::find(items.begin(), items.end(), Selected(dlg, id)) - items.begin();
      // At most one of the loops runs: from item 2 to item 5 it is three Downs, from 5 to 2 three
      // Ups. A text that is not in the list counts as one past the last item, so the keys go down
      // to the end.
      for (auto i = now; i < at; ++i) Screen().Key(VK_DOWN);
      for (auto i = now; i > at; --i) Screen().Key(VK_UP);
    };
  }
  // The font applied to a text control, as a note applies it.
  bool MleAccepts(const FATTRS& f, FATTRS* back) {
    // A throwaway control, destroyed before returning. The result tells only whether the font was
    // accepted; the font is read back in either case.
    HWND mle = WinCreateWindow(owner, WC_MLE, "", WS_VISIBLE, 0, 0, 100, 50, owner, HWND_TOP, 7, nullptr, nullptr);
    const bool ok = WinSendMsg(mle, MLM_SETFONT, MPFROMP(&f), nullptr) != nullptr;
    WinSendMsg(mle, MLM_QUERYFONT, MPFROMP(back), nullptr);
    WinDestroyWindow(mle);
    return ok;
  }
  HWND owner = 0;
  char title[32] = "Velluno/2 Font Selection";
  char preview[32] = "Velluno/2 sample text";
  // The dialog copies the chosen family here through pszFamilyname. It starts empty so that a
  // cancelled run can show that nothing was written.
  char family[80] = {};
};

TEST_F(FontDialog, StartsFromTheAttributesAndReturnsAKeyboardChoice) {
  FONTDLG fd = NoteRecord("Tms Rmn", FATTR_SEL_BOLD, 12);
  std::string start[4];
  bool ownerDisabled = false, titled = false, familyFocus = false;
  // The keys in order: arrows to Courier, Tab to the styles, End to the last one (Bold Italic),
  // Tab to the size field, End and two Backspaces to remove "12", then "14", Alt+U for underscore
  // and Enter for OK.
  HWND frame = RunFont(fd, {[&](HWND dlg) {
                              start[0] = Selected(dlg, DID_NAME);
                              start[1] = Selected(dlg, DID_STYLE);
                              start[2] = WindowText(WinWindowFromID(dlg, DID_SIZE));
                              start[3] = Selected(dlg, DID_SIZE_LIST);
                              ownerDisabled = !WinIsWindowEnabled(owner);
                              titled = WindowText(dlg) == "Velluno/2 Font Selection";
                              familyFocus = HasFocus(dlg, DID_NAME);
                            },
                            ArrowTo(DID_NAME, "Courier"), Key(VK_TAB), Key(VK_END), Key(VK_TAB),
                            Key(VK_END), Key(VK_BACKSPACE), Key(VK_BACKSPACE), Type("14"),
                            Char('u', os2::kAlt), Key(VK_ENTER)});
  EXPECT_NE(frame, NULLHANDLE);
  // The returned handle only signals success; the window itself is gone by then.
  EXPECT_FALSE(WinIsWindow(hab, frame));
  EXPECT_EQ(start[0], "Tms Rmn");
  EXPECT_EQ(start[1], "Bold");
  EXPECT_EQ(start[2], "12");
  EXPECT_EQ(start[3], "12");
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(titled);
  EXPECT_TRUE(familyFocus);
  EXPECT_TRUE(WinIsWindowEnabled(owner));

  EXPECT_EQ(fd.lReturn, DID_OK);
  EXPECT_EQ(fd.fAttrs.usRecordLength, sizeof(FATTRS));
  EXPECT_STREQ(fd.fAttrs.szFacename, "Courier");
  EXPECT_EQ(fd.fAttrs.fsSelection, FATTR_SEL_BOLD | FATTR_SEL_ITALIC | FATTR_SEL_UNDERSCORE);
  EXPECT_EQ(fd.fxPointSize, MAKEFIXED(14, 0));
  // 14 * 96 / 72 = 18.67, rounded to 19 pixels.
  EXPECT_EQ(fd.fAttrs.lMaxBaselineExt, 19);  // 14 points at 96 dpi
  EXPECT_GT(fd.fAttrs.lAveCharWidth, 0);
  EXPECT_EQ(fd.fAttrs.fsType, FATTR_TYPE_FIXED);  // Courier's face is monospaced
  // The nominal size counts tenths of a point: 14 * 10.
  EXPECT_EQ(fd.sNominalPointSize, 140);
  EXPECT_EQ(fd.usWeight, FWEIGHT_BOLD);
  EXPECT_GT(fd.lEmHeight, 0);
  EXPECT_STREQ(family, "Courier");

  FATTRS applied{};
  EXPECT_TRUE(MleAccepts(fd.fAttrs, &applied));
  EXPECT_STREQ(applied.szFacename, "Courier");
  EXPECT_EQ(applied.fsSelection, fd.fAttrs.fsSelection);
}

TEST_F(FontDialog, MouseChoice) {
  FONTDLG fd = NoteRecord("Helv", 0, 10);
  fd.fl |= FNTS_CENTER;
  std::string styleAfterFamily;
  RunFont(fd, {[&](HWND dlg) {
                 POINTL p = ListRow(dlg, DID_NAME, "Tms Rmn");
                 Screen().Click(p.x, p.y);
               },
               [&](HWND dlg) {
                 // Read one step after the click on the family, so that the click has taken
                 // effect.
                 styleAfterFamily = Selected(dlg, DID_STYLE);
                 POINTL p = ListRow(dlg, DID_STYLE, "Italic");
                 Screen().Click(p.x, p.y);
               },
               [&](HWND dlg) {
                 POINTL p = ListRow(dlg, DID_SIZE_LIST, "24");
                 Screen().Click(p.x, p.y);
               },
               Click(DID_STRIKEOUT), Click(DID_OUTLINE), Click(DID_OK)});
  EXPECT_EQ(styleAfterFamily, "Normal");
  EXPECT_EQ(fd.lReturn, DID_OK);
  EXPECT_STREQ(fd.fAttrs.szFacename, "Tms Rmn");
  EXPECT_EQ(fd.fAttrs.fsSelection, FATTR_SEL_ITALIC | FATTR_SEL_STRIKEOUT | FATTR_SEL_OUTLINE);
  EXPECT_EQ(fd.fxPointSize, MAKEFIXED(24, 0));
  // 24 * 96 / 72 = 32 exactly.
  EXPECT_EQ(fd.fAttrs.lMaxBaselineExt, 32);
  FATTRS applied{};
  EXPECT_TRUE(MleAccepts(fd.fAttrs, &applied));
}

TEST_F(FontDialog, CancelLeavesTheRecordAlone) {
  for (bool byEsc : {true, false}) {
    FONTDLG fd = NoteRecord("Courier", FATTR_SEL_ITALIC, 9);
    // A value other than DID_CANCEL, so that the check below proves the field was written.
    fd.lReturn = 77;
    const FONTDLG before = fd;
    RunFont(fd, {ArrowTo(DID_NAME, "Helv"), Click(DID_UNDERSCORE), byEsc ? Key(VK_ESC) : Click(DID_CANCEL)});
    EXPECT_EQ(fd.lReturn, DID_CANCEL);
    // lReturn is the one field Cancel may change, so it is put back before the bytes are compared.
    // The comparison covers the pointers but not what they point to, hence the separate look at
    // the family buffer.
    fd.lReturn = before.lReturn;
    EXPECT_EQ(std::memcmp(&fd, &before, sizeof fd), 0) << (byEsc ? "Esc" : "Cancel");
    EXPECT_STREQ(family, "");
  }
}

TEST_F(FontDialog, ASizeThatIsNoSizeIsRefusedAndTheDialogStays) {
  FONTDLG fd = NoteRecord("Helv", 0, 10);
  std::string boxTitle;
  bool sizeFocusAfter = false;
  // A step gets whichever window is up at its turn: first the dialog, then the message box that
  // Enter brings up over "ab", then the dialog again.
  RunFont(fd, {[&](HWND dlg) { WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, DID_SIZE)); },
               Key(VK_END), Key(VK_BACKSPACE), Key(VK_BACKSPACE), Type("ab"), Key(VK_ENTER),
               [&](HWND box) {
                 boxTitle = WindowText(box);
                 Screen().Key(VK_ENTER);
               },
               [](HWND) {},  // the box's end is taken in
               [&](HWND dlg) {
                 sizeFocusAfter = HasFocus(dlg, DID_SIZE);
                 Screen().Type("18");  // replaces the wrong text, which is selected
                 Screen().Key(VK_ENTER);
               }});
  EXPECT_EQ(boxTitle, "Velluno/2 Font Selection");
  EXPECT_TRUE(sizeFocusAfter);
  EXPECT_EQ(fd.lReturn, DID_OK);
  EXPECT_EQ(fd.fxPointSize, MAKEFIXED(18, 0));
}

TEST_F(FontDialog, HelpButtonKeepsTheDialog) {
  FONTDLG fd = NoteRecord("Helv", 0, 10);
  fd.fl |= FNTS_HELPBUTTON;
  bool stillThere = false;
  std::string label;
  RunFont(fd, {[&](HWND dlg) { label = WindowText(WinWindowFromID(dlg, DID_HELP_BUTTON)); }, Click(DID_HELP_BUTTON),
               [&](HWND dlg) {
                 stillThere = WinIsWindowVisible(dlg) && WinWindowFromID(dlg, DID_OK);
                 // Esc ends the run; the DID_CANCEL found afterwards shows that the Help press had
                 // not already ended it.
                 Screen().Key(VK_ESC);
               }});
  EXPECT_EQ(label, "Help");
  EXPECT_TRUE(stillThere);
  EXPECT_EQ(fd.lReturn, DID_CANCEL);
}

TEST_F(FontDialog, UnusableRecordIsRefused) {
  FONTDLG fd = NoteRecord("Helv", 0, 10);
  fd.cbSize = 100;
  // Called without RunFont, since no dialog may appear and steps would have no window to work on.
  EXPECT_EQ(WinFontDlg(HWND_DESKTOP, owner, &fd), NULLHANDLE);
  EXPECT_EQ(WinFontDlg(HWND_DESKTOP, owner, nullptr), NULLHANDLE);
}

// The faces of fonts-dejavu-core and fonts-liberation, which every build machine
// installs; other installed fonts would change the family list in the picture.
bool BuildMachineFamily(const std::string& family) {
  static const char* const kKept[] = {"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif",
                                      "Liberation Mono", "Liberation Sans", "Liberation Serif"};
  // Whole names are compared, so a longer name that merely begins like a kept one is left out.
  for (const char* k : kKept)
    if (family == k) return true;
  return false;
}

TEST_F(FontDialog, Snapshot) {
  // Must be set before the dialog opens, because the dialog takes its family list from the
  // filtered fonts.
  os2::dlg::SetFontDialogFamilyFilter(BuildMachineFamily);
  FONTDLG fd = NoteRecord("Tms Rmn", FATTR_SEL_ITALIC, 18);
  fd.fl |= FNTS_HELPBUTTON | FNTS_CENTER;
  RunFont(fd, {[&](HWND dlg) {
    CheckSnapshot(dlg, std::string(VX_DLG_TESTDATA) + "/fontdlg.png");
    Screen().Key(VK_ESC);
  }});
  os2::dlg::SetFontDialogFamilyFilter(nullptr);
}

TEST_F(FontDialog, FamilyListOffersOs2NamesFirstThenInstalledFaces) {
  os2::dlg::SetFontDialogFamilyFilter(BuildMachineFamily);
  const auto families = os2::dlg::FontDialogFamilies();
  // Reset before the first ASSERT, which could leave the test early and keep the filter on for
  // later tests.
  os2::dlg::SetFontDialogFamilyFilter(nullptr);
  std::vector<std::string> names;
  for (const auto& f : families) names.push_back(f.name);
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "Courier");
  EXPECT_EQ(names[1], "Helv");
  EXPECT_NE(std::find(names.begin(), names.end(), "Liberation Serif"), names.end());
  for (const auto& n : names) EXPECT_FALSE(n == "DejaVu Math TeX Gyre") << "filtered face listed";
}

}  // namespace
