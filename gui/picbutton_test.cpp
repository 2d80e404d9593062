// The picture button: clicks by mouse, space bar and BM_CLICK, radio groups, check
// box images, properties out of range, disabled drawing, the panel's transparency,
// and snapshots of its styles and states and of the three real images.
#include "gui/picbutton.h"

#include <vector>

#include "gui/picture_fixture_test.h"
#include "gui/properties.h"
#include "gui/testdata/pictures_ids.h"

namespace {
using namespace pictest;

constexpr USHORT kCentred = PIF_HCENTER | PIF_VCENTER | 0x0001;

// The tests drive buttons through messages and simulated input, then compare properties, logged
// notifications or pixels. Clearing the log before an action keeps earlier notifications out of
// the comparison.
class PicButton : public PictureTest {
 protected:
  // The About dialog's icon button: push button, text centred, pointer 1000.
  HWND IconButton(ULONG extra = 0, USHORT id = 42) {
    // The control measures 60 by 56, so the point 30, 28 used for clicks is its middle.
    PicData d;
    d.images = {{IDP_VELLUX, kCentred | PIF_STATE, 2}};
    return Pic(WS_TABSTOP | PBS_TEXTCENTER | PBS_TEXTVCENTER | extra, d, 10, 10, 60, 56, "", id);
  }
  // Pixels of a control's area in the top window's buffer.
  std::vector<uint32_t> Pixels(HWND hwnd) {
    Pump();
    SWP swp;
    WinQueryWindowPos(hwnd, &swp);
    std::vector<uint32_t> out;
    // Rows run upward from the bottom, so the pixel x, y lies at y * cx + x; the disabled drawing
    // test indexes by that.
    for (LONG y = 0; y < swp.cy; ++y)
      for (LONG x = 0; x < swp.cx; ++x) out.push_back(os2::win::WindowBuffer(top)->AtPm(swp.x + x, swp.y + y));
    return out;
  }
};

// Each row presses a fresh button by one route and names the exact notifications expected. The
// three disabled rows expect an empty list, as does a press let go outside.
TEST_F(PicButton, NotifiesOneClickPerPressByMouseSpaceBarAndBmClick) {
  enum Route { kMouse, kReleasedOutside, kSpace, kBmClick };
  struct Row {
    const char* what;
    Route route;
    bool disabled;
    std::vector<USHORT> codes;
  };
  const Row rows[] = {
      {"mouse", kMouse, false, {PBN_CLICKED}},
      {"released outside", kReleasedOutside, false, {}},
      {"space bar", kSpace, false, {PBN_CLICKED}},
      {"BM_CLICK", kBmClick, false, {PBN_CLICKED}},
      {"disabled: mouse", kMouse, true, {}},
      {"disabled: space bar", kSpace, true, {}},
      {"disabled: BM_CLICK", kBmClick, true, {}},
  };
  for (const Row& r : rows) {
    HWND b = IconButton();
    WinSetFocus(HWND_DESKTOP, b);
    if (r.disabled) WinEnableWindow(b, FALSE);
    Pump();
    // Focus and enabling come before this point, so that the list compared below holds just what
    // the press causes.
    Log().Clear();
    const POINTL p = Screen(b, 30, 28);
    switch (r.route) {
      case kMouse:
        screen->Click(p.x, p.y);
        break;
      case kReleasedOutside:
        screen->MouseMove(p.x, p.y);
        screen->ButtonDown(1);
        Pump();
        // The highlight follows the pointer while the mouse button is down: on above the control,
        // off 200 pixels to the right, well outside its width of 60. The release out there must
        // not notify.
        EXPECT_EQ(LONGFROMMR(WinSendMsg(b, BM_QUERYHILITE, nullptr, nullptr)), 1u) << r.what;
        screen->MouseMove(p.x + 200, p.y);
        Pump();
        EXPECT_EQ(LONGFROMMR(WinSendMsg(b, BM_QUERYHILITE, nullptr, nullptr)), 0u) << r.what;
        screen->ButtonUp(1);
        break;
      case kSpace:
        screen->Key(VK_SPACE);
        break;
      case kBmClick:
        WinSendMsg(b, BM_CLICK, nullptr, nullptr);
        break;
    }
    EXPECT_EQ(Codes(), r.codes) << r.what;
    EXPECT_EQ(LONGFROMMR(WinSendMsg(b, BM_QUERYHILITE, nullptr, nullptr)), 0u) << r.what;
    WinDestroyWindow(b);
  }
}

// Animated buttons report themselves as push buttons and multi-state ones as check boxes; a panel
// is static. The tilde in the title marks O as the mnemonic, matched in either case.
TEST_F(PicButton, DialogCodesAndMnemonics) {
  struct Row {
    ULONG style;
    ULONG code;
  };
  const Row rows[] = {
      {PBS_PUSHBUTTON, DLGC_BUTTON | DLGC_PUSHBUTTON},
      {PBS_PUSHBUTTON | PBS_DEFAULT, DLGC_BUTTON | DLGC_DEFAULT},
      {PBS_ANIMATE, DLGC_BUTTON | DLGC_PUSHBUTTON},
      {PBS_CHECKBOX, DLGC_BUTTON | DLGC_CHECKBOX},
      {PBS_MULTISTATE, DLGC_BUTTON | DLGC_CHECKBOX},
      {PBS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {PBS_PANEL, DLGC_STATIC},
  };
  for (const Row& r : rows) {
    HWND b = Pic(r.style, PicData{}, 10, 10, 80, 30, "~Open");
    EXPECT_EQ(LONGFROMMR(WinSendMsg(b, WM_QUERYDLGCODE, nullptr, nullptr)), r.code) << r.style;
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(b, WM_MATCHMNEMONIC, MPFROMSHORT('o'), nullptr)));
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(b, WM_MATCHMNEMONIC, MPFROMSHORT('O'), nullptr)));
    EXPECT_FALSE(LONGFROMMR(WinSendMsg(b, WM_MATCHMNEMONIC, MPFROMSHORT('p'), nullptr)));
    WinDestroyWindow(b);
  }
}

// Three buttons form the group under test, with a separate group before and after it. Membership
// comes from WS_GROUP and the creation order, so a button inserted between these lines changes
// what is tested.
TEST_F(PicButton, RadioButtonCheckedByAClickUnchecksItsGroupAndIsTheOnlyTabStop) {
  HWND before = Pic(PBS_RADIOBUTTON | WS_GROUP, PicData{}, 10, 150, 80, 20, "Other group", 40);
  HWND r1 = Pic(PBS_RADIOBUTTON | WS_GROUP | WS_TABSTOP, PicData{}, 10, 120, 80, 20, "One", 41);
  HWND r2 = Pic(PBS_RADIOBUTTON, PicData{}, 10, 95, 80, 20, "Two", 42);
  HWND r3 = Pic(PBS_RADIOBUTTON, PicData{}, 10, 70, 80, 20, "Three", 43);
  HWND after = Pic(PBS_RADIOBUTTON | WS_GROUP, PicData{}, 10, 45, 80, 20, "Next group", 44);
  // Both neighbours are checked beforehand, so that clearing too far in either direction would
  // show.
  WinSendMsg(before, BM_SETCHECK, MPFROMSHORT(1), nullptr);
  WinSendMsg(after, BM_SETCHECK, MPFROMSHORT(1), nullptr);
  WinSendMsg(r1, BM_SETCHECK, MPFROMSHORT(1), nullptr);
  Log().Clear();
  Click(r2, 40, 10);
  // One notification, although two buttons change: r1 is unchecked through BM_SETCHECK, and
  // SetCheck notifies nobody.
  EXPECT_EQ(Codes(), std::vector<USHORT>{PBN_CLICKED});
  const HWND group[] = {r1, r2, r3};
  for (HWND h : group) {
    const bool chosen = h == r2;
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(h, BM_QUERYCHECK, nullptr, nullptr)), chosen ? 1 : 0);
    // r1 was created with the tab stop; SetCheck moves the bit by clearing it on the unchecked
    // button and setting it on the checked one.
    EXPECT_EQ((WinQueryWindowULong(h, QWL_STYLE) & WS_TABSTOP) != 0, chosen);
    // Any member can be asked for the checked one's position in the group, counted from 0: r2 is
    // 1.
    EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(h, BM_QUERYCHECKINDEX, nullptr, nullptr))), 1);
  }
  // The neighbouring groups keep their choice.
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(before, BM_QUERYCHECK, nullptr, nullptr)), 1);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(after, BM_QUERYCHECK, nullptr, nullptr)), 1);
  // A click on the checked one leaves it checked.
  Click(r2, 40, 10);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(r2, BM_QUERYCHECK, nullptr, nullptr)), 1);
  // Only 0 and 1 are states of a radio button.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(r3, BM_SETCHECK, MPFROMSHORT(2), nullptr)), 0u);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(r3, BM_QUERYCHECK, nullptr, nullptr)), 0);
}

// The first click goes from state 0 to 1 and image 1. On the second the count reaches 2,
// StateStart finds no such state and gives the last image, then SettleCheck sets state 0 and image
// 0. So odd clicks leave 1, even ones 0.
TEST_F(PicButton, CheckBoxWithTwoStateImagesAlternatesOnEachClick) {
  PicData d;
  d.images = {{IDP_VELLUX, kCentred | PIF_STATE, 2}, {IDB_PANEL_PICTURE, kCentred | PIF_STATE, 3}};
  HWND box = Pic(PBS_CHECKBOX | WS_TABSTOP, d, 10, 10, 160, 170);
  EXPECT_EQ(Prop(box, GUIP_STATECOUNT), 2);
  EXPECT_EQ(Prop(box, GUIP_IMAGECOUNT), 2);
  for (int click = 1; click <= 4; ++click) {
    Click(box, 80, 80);
    const LONG expected = click % 2;
    EXPECT_EQ(Prop(box, GUIP_STATE), expected) << click;
    EXPECT_EQ(Prop(box, GUIP_FRAME), expected) << click;
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(box, BM_QUERYCHECK, nullptr, nullptr)), expected) << click;
  }
  EXPECT_EQ(Codes(), std::vector<USHORT>(4, PBN_CLICKED));
}

// Rows run in order on one panel and build on each other: the third selects the logo, whose size
// then bounds the scroll offsets, and a refused value must leave what an earlier row had set.
// Reordering rows changes the expected answers.
TEST_F(PicButton, PropertiesOutOfRangeAreIgnored) {
  PicData d;
  d.images = {{IDB_PANEL_PICTURE, kCentred, 3}, {IDB_LOGO, kCentred, 3}};
  HWND panel = Pic(PBS_PANEL, d, 10, 10, 150, 170);
  struct Row {
    USHORT id;
    USHORT value;
    LONG answer;  // of the set
    LONG after;   // the property read afterwards
  };
  // The frame 0xFFFF is read as -1 and refused. 40000 is stored in full but comes back through a
  // signed short as -25536. The state count is 0 since neither image has PIF_STATE.
  const Row rows[] = {
      {GUIP_FRAME, 2, 0, 0},  // the image count
      {GUIP_FRAME, 0xFFFF, 0, 0},
      {GUIP_FRAME, 1, 1, 1},
      {GUIP_SCROLLX, 325, 0, 0},  // the logo's width
      {GUIP_SCROLLX, 324, 1, 324},
      {GUIP_SCROLLY, 196, 0, 0},
      {GUIP_LINETYPE, static_cast<USHORT>(LINETYPE_DOT), 1, LINETYPE_DOT},
      {GUIP_LINETYPE, 99, 0, LINETYPE_DOT},
      {GUIP_PATTERN, static_cast<USHORT>(PATSYM_DIAG2), 1, PATSYM_DIAG2},
      {GUIP_PATTERN, static_cast<USHORT>(PATSYM_BLANK), 0, PATSYM_DIAG2},
      {GUIP_BEVEL, static_cast<USHORT>(-2), 1, -2},
      {GUIP_USER1, static_cast<USHORT>(-5), 1, -5},
      {GUIP_USER3, 40000, 1, static_cast<SHORT>(40000)},
      {GUIP_IMAGECOUNT, 7, 0, 2},
      {GUIP_STATECOUNT, 7, 0, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(SetProp(panel, r.id, r.value), static_cast<ULONG>(r.answer)) << r.id << "=" << r.value;
    EXPECT_EQ(Prop(panel, r.id), r.after) << r.id << "=" << r.value;
  }
  // Properties it does not know are the common ones.
  EXPECT_EQ(Prop(panel, GUIP_WIDTH), 150);
  EXPECT_EQ(Prop(panel, GUIP_ID), 42);
}

TEST_F(PicButton, DisabledShowsTheBaseImageInFullColourOrTheImageHalftoned) {
  PicData d;
  d.images = {{IDB_PANEL_PICTURE, kCentred, 3}, {IDB_PANEL_PICTURE, kCentred | PIF_STATE, 3}};
  for (bool base : {true, false}) {
    HWND b = Pic(PBS_PUSHBUTTON | (base ? PBS_BASEIMAGE : 0), d, 10, 10, 150, 170);
    // With PBS_BASEIMAGE an enabled button rests on image 1, otherwise on image 0.
    EXPECT_EQ(Prop(b, GUIP_FRAME), base ? 1 : 0) << base;
    // Image 0 is selected in both cases, so the two pixel sets differ by the disabled drawing and
    // not by the image.
    WinSendMsg(b, WM_GUISETPROPERTY, MPFROM2SHORT(42, GUIP_FRAME), MPFROMSHORT(0));
    const std::vector<uint32_t> shown = Pixels(b);
    WinEnableWindow(b, FALSE);
    EXPECT_EQ(Prop(b, GUIP_FRAME), 0) << base;
    const std::vector<uint32_t> disabled = Pixels(b);
    // Count differing pixels inside the picture only (the border turns dotted).
    SWP swp;
    WinQueryWindowPos(b, &swp);
    // The region is 110 by 130, or 14300 pixels. A full-colour image must match in all of them;
    // halftoning has to change more than 1000.
    int differ = 0;
    for (LONG y = 20; y < 150; ++y)
      for (LONG x = 20; x < 130; ++x) differ += shown[y * swp.cx + x] != disabled[y * swp.cx + x];
    if (base) EXPECT_EQ(differ, 0);
    else EXPECT_GT(differ, 1000);
    WinEnableWindow(b, TRUE);
    EXPECT_EQ(Prop(b, GUIP_FRAME), base ? 1 : 0) << base;
    WinDestroyWindow(b);
  }
}

// The main panel's picture: a double click on it reaches the window beneath, and it
// never takes the focus.
TEST_F(PicButton, PanelLetsADoubleClickFallThroughAndNeverTakesTheFocus) {
  // The panel becomes a child of this logging window instead of being made through Pic, so a click
  // it lets through has a window beneath to land on.
  HWND below = Make(kLogClass, "", 0, 10, 10, 200, 180, 50);
  PicData d;
  d.images = {{IDB_PANEL_PICTURE, kCentred | PIF_STATE, 3}};
  words_ = d.Words();
  HWND panel = WinCreateWindow(below, GUIPICBUTTON, "", WS_VISIBLE | PBS_PANEL, 20, 10, 150, 165, top, HWND_TOP,
                               42, words_.data(), nullptr);
  WinSetFocus(HWND_DESKTOP, top);
  Pump();
  Log().Clear();
  const POINTL p = Screen(panel, 70, 80);
  screen->DoubleClick(p.x, p.y);
  Pump();
  // Exactly one double click, logged by the window beneath: the panel answers WM_HITTEST with
  // HT_TRANSPARENT.
  const std::vector<Logged> clicks = Log().Only({WM_BUTTON1DBLCLK});
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].hwnd, below);
  EXPECT_NE(WinQueryFocus(HWND_DESKTOP), panel);
  EXPECT_TRUE(Codes(42, true).empty());
  EXPECT_EQ(LONGFROMMR(WinSendMsg(panel, WM_HITTEST, nullptr, nullptr)), static_cast<ULONG>(HT_TRANSPARENT));
}

TEST_F(PicButton, ImagesAddedAtRunTime) {
  HWND b = Pic(PBS_PUSHBUTTON, PicData{}, 10, 10, 80, 80);
  GuiImage icon;
  GuiImageFromResource(&icon, GUI_IMAGE_POINTER, IDP_VELLUX, 0);
  // Index 2 on an empty button also creates entries 0 and 1, which carry PIF_ADDED; three images
  // are counted though one has a picture.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(b, WM_GUIPICSETIMAGE, MPFROMSHORT(2), &icon)), 1u);
  EXPECT_EQ(Prop(b, GUIP_IMAGECOUNT), 3);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(b, WM_GUIPICGETIMAGEFLAGS, MPFROMSHORT(0), nullptr)), PIF_ADDED);
  EXPECT_EQ(icon.record->refCount, 2);  // the control shares it
  auto* got = static_cast<GuiImage*>(PVOIDFROMMR(WinSendMsg(b, WM_GUIPICGETIMAGE, MPFROMSHORT(2), nullptr)));
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->record, icon.record);
  // The holder handed out is the test's to free; otherwise the count could not fall back to 1 when
  // the window is destroyed.
  GuiImageFreeHolder(got);
  EXPECT_EQ(PVOIDFROMMR(WinSendMsg(b, WM_GUIPICGETIMAGE, MPFROMSHORT(3), nullptr)), nullptr);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(b, WM_GUIPICSETIMAGEFLAGS, MPFROMSHORT(2), MPFROMSHORT(PIF_STATE))), 1u);
  // Index 3 is outside the three entries, so flags set there are refused; the flag at index 2
  // gives the state count of 1 below.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(b, WM_GUIPICSETIMAGEFLAGS, MPFROMSHORT(3), MPFROMSHORT(PIF_STATE))), 0u);
  EXPECT_EQ(Prop(b, GUIP_STATECOUNT), 1);
  WinDestroyWindow(b);  // releases its share
  EXPECT_EQ(icon.record->refCount, 1);
  GuiImageDestroy(&icon);
}

// Six buttons in one picture: normal, highlighted, checked, disabled, focused default and framed
// radio button.
TEST_F(PicButton, SnapshotOfStylesAndStates) {
  PicData raised;
  raised.images = {{IDP_VELLUX, kCentred | PIF_STATE, 2}};
  PicData box = raised;
  box.bevel = 2;
  Pic(PBS_PUSHBUTTON | PBS_TEXTCENTER | PBS_TEXTBOTTOM, raised, 10, 120, 70, 70, "Normal", 1);
  HWND pressed = Pic(PBS_PUSHBUTTON, raised, 90, 120, 60, 60, "", 2);
  WinSendMsg(pressed, BM_SETHILITE, MPFROMSHORT(1), nullptr);
  HWND checked = Pic(PBS_CHECKBOX, box, 160, 120, 60, 60, "", 3);
  WinSendMsg(checked, BM_SETCHECK, MPFROMSHORT(1), nullptr);
  HWND disabled = Pic(PBS_PUSHBUTTON, raised, 230, 120, 60, 60, "", 4);
  WinEnableWindow(disabled, FALSE);
  HWND focus = Pic(PBS_PUSHBUTTON | PBS_DEFAULT | PBS_IMAGEINSIDE | PBS_TEXTVCENTER, raised, 10, 40, 140, 60,
                   "~Focus", 5);
  WinSetFocus(HWND_DESKTOP, focus);
  PicData framed = raised;
  framed.width = 2;
  framed.line = 3;  // dotted
  framed.pattern = 4;
  framed.images[0].flags = PIF_VCENTER | PIF_STATE;
  Pic(PBS_RADIOBUTTON | PBS_IMAGEFRAME | PBS_TEXTVCENTER, framed, 160, 40, 150, 60, "Framed", 6);
  Pump();
  EXPECT_EQ(LONGFROMMR(WinSendMsg(pressed, BM_QUERYHILITE, nullptr, nullptr)), 1u);
  ExpectSnapshot("pictures_buttons");
}

TEST_F(PicButton, SnapshotOfThePictureControlsWithTheRealImages) {
  // The window must hold the rightmost control, which ends at 495 + 50 = 545, and the logo panel,
  // whose upper edge is at 205.
  WinSetWindowPos(top, 0, 0, 0, 560, 230, SWP_SIZE);
  PicData panel;
  // No border and no bevel, so the panel shows the bare picture; the logo copies these settings.
  panel.width = 0;
  panel.bevel = 0;
  panel.images = {{IDB_PANEL_PICTURE, 0x0521, 3}};
  Pic(PBS_PANEL | PBS_TEXTCENTER | PBS_TEXTVCENTER, panel, 5, 30, 150, 170, "", 1);
  PicData logo = panel;
  logo.images = {{IDB_LOGO, 0x0531, 3}};
  Pic(PBS_PANEL | PBS_TEXTCENTER | PBS_TEXTBOTTOM, logo, 160, 5, 330, 200, "", 2);
  PicData icon;
  icon.images = {{IDP_VELLUX, 0x0521, 1}};
  Pic(WS_GROUP | WS_TABSTOP | PBS_TEXTCENTER | PBS_TEXTVCENTER, icon, 495, 140, 50, 50, "", 3);
  ExpectSnapshot("pictures_panel");
}

}  // namespace
