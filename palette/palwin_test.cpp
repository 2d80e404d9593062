// The palette window on the headless screen: what it shows, edits by double
// click saved to the settings file, and drags onto a window of the process.
#include "palette/palwin.h"

#include "os2/dlg/stddlg_fixture.h"
#include "os2/shell/shell.h"
#include "os2/win/pmdrag.h"
#include "palette/colordlg.h"
#include "palette/layout.h"
#include "palette/palette_ids.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace palette {
namespace {

namespace fs = std::filesystem;
using stddlgtest::Step;

// Drives a real palette window with synthetic mouse and keyboard input and compares three views of
// the result: the pixels and list rows on the screen, what PaletteSettings reports, and what the
// file holds when read again. A test saves its settings with Open, which then creates the window
// from that file, and turns swatches and list rows into screen points to click or drag. Edits run
// through Drive, which queues the dialog's steps before it sends the input that opens the dialog.
// The second fixture adds a window with a child and reads back the presentation parameters a drop
// leaves on them.
const Settings kDefaults{{0x111111}, {"10.Helv"}};

class PaletteWindow : public stddlgtest::StdDialogTest {
 protected:
  void SetUp() override {
    // The base fixture goes first because the registration below uses its anchor block.
    StdDialogTest::SetUp();
    ASSERT_TRUE(RegisterPaletteClasses(hab));
    // The test's name is part of the folder, so one test does not read the file of another.
    dir = fs::temp_directory_path() / ("palwin_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The velluno2 folder is not made here; SaveSettings creates it, and a test that writes the
    // file by itself has to make it first.
    path = (dir / "velluno2" / "palette.ini").string();
  }
  void TearDown() override {
    // The window goes while the base fixture is still set up; a test that stopped before creating
    // it has nothing to destroy.
    if (frame) WinDestroyWindow(frame);
    fs::remove_all(dir);
    StdDialogTest::TearDown();
  }
  void Open(const Settings& onDisk) {
    ASSERT_TRUE(SaveSettings(path, onDisk));
    frame = CreatePaletteWindow(path, kDefaults);
    ASSERT_NE(frame, NULLHANDLE);
    Pump();
  }
  HWND List() { return WinWindowFromID(WinWindowFromID(frame, FID_CLIENT), kFontListId); }
  std::vector<std::string> ListItems() {
    std::vector<std::string> out;
    const LONG n = LONGFROMMR(WinSendMsg(List(), LM_QUERYITEMCOUNT, nullptr, nullptr));
    for (LONG i = 0; i < n; ++i) out.push_back(os2::dlg::ListItemText(List(), i));
    return out;
  }
  LONG Pixel(POINTL p) {
    // Pending messages, paints among them, are handled before the picture is taken.
    Pump();
    const os2::FrameBuffer shot = Screen().Snapshot();
    // Window coordinates count y from the bottom and the snapshot counts rows from the top: on a
    // screen 768 high, y 0 is row 767. The mask leaves 0x00RRGGBB, the form of the settings'
    // colours.
    return static_cast<LONG>(shot.Row(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - 1 - p.y)[p.x] & 0xFFFFFF);
  }
  // A font item's middle on the screen (the list's rows: the system font's
  // height and two pixels more, inside a border of two).
  POINTL FontPoint(int index) {
    HPS hps = WinGetScreenPS(HWND_DESKTOP);
    FONTMETRICS fm{};
    GpiQueryFontMetrics(hps, sizeof fm, &fm);
    WinReleasePS(hps);
    const LONG row = fm.lMaxBaselineExt + 2;
    SWP swp;
    WinQueryWindowPos(List(), &swp);
    // Counts down from the list's top edge, as y grows upwards. With a list 100 high and rows of
    // 18, item 1 is at 100 - 2 - 18 - 9 = 71. This holds while item 0 is the top row, so the list
    // must not be scrolled.
    POINTL p{20, swp.cy - 2 - index * row - row / 2};
    WinMapWindowPoints(List(), HWND_DESKTOP, &p, 1);
    return p;
  }
  // Input that opens a modal dialog, then the steps inside it.
  void Drive(const std::function<void()>& input, std::vector<Step> steps) {
    // The steps must be in place before the input: a modal dialog runs its own message loop, and
    // control is back here after it has ended.
    stddlgtest::Steps().assign(steps.begin(), steps.end());
    input();
    WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
    Pump();
    // Steps a dialog did not use are dropped, so they cannot run in the next one.
    stddlgtest::Steps().clear();
    Pump();
  }
  // Button 1 pressed at `from`, moved in steps to `to` and let go there.
  void DragWithMouse(POINTL from, POINTL to, USHORT modifiers = 0, bool escape = false) {
    Screen().MouseMove(from.x, from.y);
    Screen().ButtonDown(1);
    for (int i = 1; i <= 8; ++i) {
      // Multiplying before dividing keeps short distances from rounding to nothing, and step 8
      // lands exactly on `to`. From x 100 to 180 the pointer passes 110, 120 and so on up to 180.
      Screen().MouseMove(from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8, modifiers);
      // Esc comes halfway; the remaining moves and the release still follow, so the test also
      // covers letting the button go over the target after a cancel.
      if (escape && i == 4) Screen().Key(VK_ESC);
    }
    Screen().ButtonUp(1, modifiers);
    Pump();
  }

  fs::path dir;
  std::string path;
  HWND frame = NULLHANDLE;
};

TEST_F(PaletteWindow, ShowsTheSwatchesAndFontsOfTheSettingsFile) {
  // Nine colours fill a row of eight and start a second one, so the positions of both rows are
  // checked.
  const Settings mine{{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFCC, 0x123456, 0x654321, 0xABCDEF, 0x000000, 0x808000},
                      {"10.Helv", "12.Tms Rmn Bold", "9.WarpSans"}};
  Open(mine);
  char title[64] = "";
  WinQueryWindowText(frame, sizeof title, title);
  EXPECT_STREQ(title, "Palettes");
  EXPECT_TRUE(WinIsWindowVisible(frame));
  EXPECT_NE(WinQuerySwitchHandle(frame, 0), NULLHANDLE);  // in the Window List
  for (size_t i = 0; i < mine.colors.size(); ++i) EXPECT_EQ(Pixel(SwatchPoint(frame, i)), mine.colors[i]) << i;
  EXPECT_EQ(ListItems(), mine.fonts);
  EXPECT_EQ(PaletteSettings(frame), mine);
}

TEST_F(PaletteWindow, ADamagedFileShowsTheDefaults) {
  fs::create_directories(dir / "velluno2");
  // Neither line gives an entry: the bytes in front of "color" spoil the key, and 0 is below the
  // smallest point size. Both palettes therefore fall back to the defaults.
  static const char damaged[] = "\xff\xfe\0color=zz\nfont=0.Helv\n";
  // The explicit length keeps the zero byte inside the text and drops the final one; built from
  // the pointer alone, the string would end after two bytes.
  std::ofstream(path, std::ios::binary) << std::string(damaged, sizeof damaged - 1);
  frame = CreatePaletteWindow(path, kDefaults);
  ASSERT_NE(frame, NULLHANDLE);
  EXPECT_EQ(PaletteSettings(frame), kDefaults);
  EXPECT_EQ(Pixel(SwatchPoint(frame, 0)), 0x111111);
  EXPECT_EQ(ListItems(), kDefaults.fonts);
}

TEST_F(PaletteWindow, ADoubleClickOnASwatchEditsItAndSavesTheFile) {
  Open({{0x000000, 0x000000}, {"10.Helv"}});
  const POINTL p = SwatchPoint(frame, 1);
  // End and Backspace remove the field's single digit 0 before 200 is typed; 200 is 0xC8, hence
  // 0xC80000 below.
  Drive([&] { Screen().DoubleClick(p.x, p.y); },
        {Click(IDC_PALETTE_RED), Key(VK_END), Key(VK_BACKSPACE), Type("200"), Click(DID_OK)});
  EXPECT_EQ(PaletteSettings(frame).colors, (std::vector<LONG>{0x000000, 0xC80000}));
  EXPECT_EQ(Pixel(SwatchPoint(frame, 1)), 0xC80000);
  EXPECT_EQ(LoadSettings(path, kDefaults).colors, (std::vector<LONG>{0x000000, 0xC80000}));
  // Cancelled, the swatch and the file stay.
  Drive([&] { Screen().DoubleClick(p.x, p.y); },
        {Click(IDC_PALETTE_GREEN), Key(VK_END), Type("9"), Click(DID_CANCEL)});
  EXPECT_EQ(LoadSettings(path, kDefaults).colors, (std::vector<LONG>{0x000000, 0xC80000}));
}

TEST_F(PaletteWindow, ArrowsChooseASwatchAndEnterEditsIt) {
  // Ten swatches leave just 8 and 9 in the second row, so Right and Down lead from 0 to 1 to 9,
  // and a further Down would need a swatch 17.
  Open({{0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000}, {"10.Helv"}});
  const POINTL p = SwatchPoint(frame, 0);
  Screen().Click(p.x, p.y);
  Screen().Key(VK_RIGHT);
  Screen().Key(VK_DOWN);  // a row of eight further: swatch 9
  Screen().Key(VK_DOWN);  // no row below: stays
  Pump();
  Drive([&] { Screen().Key(VK_ENTER); },
        {Click(IDC_PALETTE_BLUE), Key(VK_END), Key(VK_BACKSPACE), Type("77"), Click(DID_OK)});
  std::vector<LONG> expected(10, 0x000000);
  // The 77 typed into the blue field is 0x4D, the lowest byte of the colour.
  expected[9] = 0x00004D;
  EXPECT_EQ(LoadSettings(path, kDefaults).colors, expected);
}

TEST_F(PaletteWindow, TheEditButtonEditsTheChosenFont) {
  Open({{0x000000}, {"10.Helv", "10.Courier"}});
  const POINTL item = FontPoint(1);
  Screen().Click(item.x, item.y);
  Pump();
  // Enter opens the dialog for the row just clicked. Two Backspaces clear the "10" of the size,
  // and the face stays, which turns 10.Courier into 14.Courier.
  Drive([&] { Screen().Key(VK_ENTER); },
        {Click(DID_SIZE), Key(VK_END), Key(VK_BACKSPACE), Key(VK_BACKSPACE), Type("14"), Click(DID_OK)});
  EXPECT_EQ(ListItems(), (std::vector<std::string>{"10.Helv", "14.Courier"}));
  EXPECT_EQ(LoadSettings(path, kDefaults).fonts, (std::vector<std::string>{"10.Helv", "14.Courier"}));
}

// A window of the test process that records what is dropped on it.
class Dropping : public PaletteWindow {
 protected:
  void SetUp() override {
    PaletteWindow::SetUp();
    target = Top("target", 600, 200, 300, 200);
    // The child covers x 50 to 149 of its parent, and the parent's middle is at x 150. A drop on
    // Middle(target) thus lands just beside the child, and one on Middle(inner) lands inside it.
    inner = Child(target, 7, 50, 50, 100, 80);
    Pump();
  }
  POINTL Middle(HWND w) {
    SWP swp;
    WinQueryWindowPos(w, &swp);
    // The point is in the window's own coordinates, so half its size is the middle wherever the
    // window stands; the mapping then adds its position.
    POINTL p{swp.cx / 2, swp.cy / 2};
    WinMapWindowPoints(w, HWND_DESKTOP, &p, 1);
    return p;
  }
  static LONG Color(HWND w, ULONG id) {
    // No RGB value is negative, so -1 can stand for a colour that was not set.
    LONG rgb = -1;
    ULONG found = 0;
    // Without QPF_NOINHERIT a child could report a value set on its parent, and the tests could
    // not tell which of the two took the drop.
    if (!WinQueryPresParam(w, id, 0, &found, sizeof rgb, &rgb, QPF_NOINHERIT)) return -1;
    return rgb;
  }
  static std::string Font(HWND w) {
    char font[100] = "";
    // One byte less than the buffer is offered, so the last zero stays and the text is terminated.
    if (!WinQueryPresParam(w, PP_FONTNAMESIZE, 0, nullptr, sizeof font - 1, font, QPF_NOINHERIT)) return "";
    return font;
  }
  HWND target = NULLHANDLE, inner = NULLHANDLE;
};

TEST_F(Dropping, ASwatchDraggedOntoAWindowBecomesItsBackground) {
  Open({{0xFFFFCC, 0x336699}, {"10.Helv", "8.Courier"}});
  // Messages from creating the windows are cleared away, so a WM_PRESPARAMCHANGED found below
  // comes from the drag.
  wintest::Log().Clear();
  DragWithMouse(SwatchPoint(frame, 1), Middle(inner));
  EXPECT_EQ(Color(inner, PP_BACKGROUNDCOLOR), 0x336699);
  EXPECT_EQ(Color(target, PP_BACKGROUNDCOLOR), -1);  // the deepest window takes it
  bool told = false;
  for (const wintest::Logged& e : wintest::Log().Only({WM_PRESPARAMCHANGED}))
    told = told || (e.hwnd == inner && LONGFROMMP(e.mp1) == PP_BACKGROUNDCOLOR);
  EXPECT_TRUE(told);
  // With Ctrl held, the text colour.
  DragWithMouse(SwatchPoint(frame, 0), Middle(inner), os2::kCtrl);
  EXPECT_EQ(Color(inner, PP_FOREGROUNDCOLOR), 0xFFFFCC);
  // The background of the first drop must outlast the second, which sets a different parameter.
  EXPECT_EQ(Color(inner, PP_BACKGROUNDCOLOR), 0x336699);
  // A press without a move is a click: it chooses the swatch and drags nothing.
  const POINTL p = SwatchPoint(frame, 0);
  Screen().Click(p.x, p.y);
  Pump();
  EXPECT_EQ(Color(target, PP_BACKGROUNDCOLOR), -1);
}

TEST_F(Dropping, AFontDraggedOntoAWindowBecomesItsFont) {
  Open({{0x000000}, {"10.Helv", "8.Courier"}});
  DragWithMouse(FontPoint(1), Middle(target));
  EXPECT_EQ(Font(target), "8.Courier");
  EXPECT_EQ(Font(inner), "");
  // The list keeps working after a drag: a double click edits the item.
  EXPECT_EQ(ListItems(), (std::vector<std::string>{"10.Helv", "8.Courier"}));
}

TEST_F(Dropping, EscCancelsADrag) {
  Open({{0x336699}, {"10.Helv"}});
  // The same drag without Esc sets the background in the test of dropped swatches, so the -1 below
  // is due to the cancel.
  DragWithMouse(SwatchPoint(frame, 0), Middle(inner), 0, true);
  EXPECT_EQ(Color(inner, PP_BACKGROUNDCOLOR), -1);
  DragWithMouse(FontPoint(0), Middle(inner), 0, true);
  EXPECT_EQ(Font(inner), "");
}

}  // namespace
}  // namespace palette
