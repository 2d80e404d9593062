// How menus look: a pull-down as the user sees it (a stored snapshot), and the
// parts of an item checked by their pixels: the highlight, halftoned disabled
// text, the mnemonic's underline, key texts at the right.
#include "os2/ctl/menu_fixture.h"
#include "os2/ctl/menudraw.h"
#include "os2/gpi/gpi.h"

#include <cstdlib>

namespace {
using namespace menutest;

// The part of a screen snapshot covered by a window.
os2::FrameBuffer Crop(const os2::FrameBuffer& screen, HWND hwnd) {
  RECTL r{};
  WinQueryWindowRect(hwnd, &r);
  POINTL at{0, 0};
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &at, 1);
  os2::FrameBuffer out;
  out.Resize(r.xRight, r.yTop);
  for (LONG y = 0; y < r.yTop; ++y)
    for (LONG x = 0; x < r.xRight; ++x) out.AtPm(x, y) = screen.AtPm(at.x + x, at.y + y);
  return out;
}

// Compares with the stored PNG; VX_UPDATE_SNAPSHOTS=1 writes it instead.
void ExpectSnapshot(const os2::FrameBuffer& fb, const std::string& name) {
  std::string path = std::string(VX_CTL_TESTDATA) + "/" + name + ".png";
  if (std::getenv("VX_UPDATE_SNAPSHOTS")) {
    ASSERT_TRUE(os2::gpi::WritePng(fb, path)) << path;
    return;
  }
  os2::FrameBuffer expected;
  ASSERT_TRUE(os2::gpi::ReadPng(path, &expected)) << "missing snapshot " << path;
  ASSERT_EQ(expected.width, fb.width);
  ASSERT_EQ(expected.height, fb.height);
  int diffs = 0;
  for (int y = 0; y < fb.height; ++y)
    for (int x = 0; x < fb.width; ++x)
      if (expected.Row(y)[x] != fb.Row(y)[x] && diffs++ < 5)
        ADD_FAILURE() << name << ": pixel " << x << "," << y << " is " << std::hex << fb.Row(y)[x] << " not "
                      << expected.Row(y)[x];
  EXPECT_EQ(diffs, 0) << name;
}

// Pixels of a rectangle (window coordinates of the cropped picture) that are not
// the background.
int Ink(const os2::FrameBuffer& fb, const RECTL& r, uint32_t background) {
  int n = 0;
  for (LONG y = r.yBottom; y < r.yTop; ++y)
    for (LONG x = r.xLeft; x < r.xRight; ++x) n += fb.AtPm(x, y) != background;
  return n;
}

LONG RightmostInk(const os2::FrameBuffer& fb, const RECTL& r, uint32_t background) {
  LONG right = -1;
  for (LONG y = r.yBottom; y < r.yTop; ++y)
    for (LONG x = r.xLeft; x < r.xRight; ++x)
      if (fb.AtPm(x, y) != background) right = std::max(right, x);
  return right;
}

RECTL ItemRect(HWND menu, USHORT id) {
  RECTL r{};
  WinSendMsg(menu, MM_QUERYITEMRECT, MPFROM2SHORT(id, FALSE), MPFROMP(&r));
  return r;
}

using MenuLook = MenuTest;

TEST_F(MenuLook, OptionsPullDownSnapshot) {
  HWND options = SubmenuOf(bar, 2006);
  WinSendMsg(bar, MM_SETITEMATTR, MPFROM2SHORT(2013, TRUE), MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED));
  screen->Char('o', os2::kAlt);  // drops Options with its first item highlighted
  SnapshotAtEnd(options);
  EndOfInput();
  Pump();
  ASSERT_TRUE(s_guardSawMenu);
  os2::FrameBuffer pic = Crop(s_snapshot, options);
  ExpectSnapshot(pic, "options_pulldown");

  const uint32_t menu = 0xCCCCCC, hilite = 0x000080;
  RECTL fresh = ItemRect(options, 2007), disabled = ItemRect(options, 2011), more = ItemRect(options, 2020),
        details = ItemRect(options, 2013);
  // The highlighted item is filled with the highlight colour, the others not.
  EXPECT_EQ(pic.AtPm(fresh.xLeft + 2, fresh.yBottom + 1), hilite);
  EXPECT_EQ(pic.AtPm(more.xLeft + 2, more.yBottom + 1), menu);
  // The pull-down hangs from the lower-left corner of its bar item.
  SWP swp;
  WinQueryWindowPos(options, &swp);
  POINTL corner = Center(bar, 2006);
  RECTL bi = ItemRect(bar, 2006);
  EXPECT_EQ(swp.x, corner.x - (bi.xRight - bi.xLeft) / 2);
  EXPECT_EQ(swp.y + swp.cy, corner.y - (bi.yTop - bi.yBottom) / 2);
  // Items fill the width; every row has ink (text, arrow, check).
  for (const RECTL& r : {disabled, more, details}) {
    EXPECT_EQ(r.xRight - r.xLeft, swp.cx - 2 * os2::ctl::kPullBorder);
    EXPECT_GT(Ink(pic, r, menu), 10);
  }
  // The check mark sits left of the text, the submenu arrow at the right.
  EXPECT_GT(Ink(pic, RECTL{details.xLeft, details.yBottom, details.xLeft + os2::ctl::kCheckArea - 2, details.yTop}, menu), 5);
  EXPECT_GT(Ink(pic, RECTL{more.xRight - os2::ctl::kArrowArea, more.yBottom, more.xRight, more.yTop}, menu), 5);
  EXPECT_EQ(Ink(pic, RECTL{fresh.xRight - os2::ctl::kArrowArea, fresh.yBottom, fresh.xRight, fresh.yTop}, hilite), 0);
}

// Two pull-downs side by side differ only in one thing each; the ink shows it.
TEST_F(MenuLook, DisabledHalftoneMnemonicUnderlineKeyTextRight) {
  HWND m = WinCreateWindow(HWND_DESKTOP, WC_MENU, "", WS_POPUP, 0, 0, 0, 0, frame, HWND_TOP, 7, nullptr, nullptr);
  Fill(m, {{1, "Paste"}, {2, "Paste", MIA_DISABLED}, {3, "~Paste"}, {4, "Paste\tShift+Ins"}, {5, "Paste\tIns"}});
  RECTL none{};
  os2::ctl::ShowPullDown(m, 600, 400, none, false);
  WinUpdateWindow(m);
  os2::FrameBuffer pic = Crop(screen->Snapshot(), m);
  const uint32_t menu = 0xCCCCCC;
  RECTL plain = ItemRect(m, 1), gray = ItemRect(m, 2), mnemonic = ItemRect(m, 3), keys = ItemRect(m, 4),
        shortKeys = ItemRect(m, 5);
  int plainInk = Ink(pic, plain, menu);
  ASSERT_GT(plainInk, 20);
  // Halftoned: about half the text's pixels are left.
  int grayInk = Ink(pic, gray, menu);
  EXPECT_GT(grayInk, plainInk / 4);
  EXPECT_LT(grayInk, plainInk * 3 / 4);
  // "~Paste" draws the same letters plus the underline of P, not the tilde.
  int mnemonicInk = Ink(pic, mnemonic, menu);
  EXPECT_GT(mnemonicInk, plainInk);
  EXPECT_LT(mnemonicInk, plainInk + 20);
  // Key texts end at the same right edge, left of the arrow's room.
  LONG right = RightmostInk(pic, keys, menu), shortRight = RightmostInk(pic, shortKeys, menu);
  EXPECT_EQ(right, shortRight);
  EXPECT_LE(right, keys.xRight - os2::ctl::kArrowArea);
  EXPECT_GE(right, keys.xRight - os2::ctl::kArrowArea - 3);
  EXPECT_LT(RightmostInk(pic, plain, menu), right - 20);
  WinDestroyWindow(m);
}

// A pull-down that would leave the screen at the bottom opens above its item,
// and one at the right edge moves left.
TEST_F(MenuLook, PullDownsStayOnTheScreen) {
  HWND m = WinCreateWindow(HWND_DESKTOP, WC_MENU, "", WS_POPUP, 0, 0, 0, 0, frame, HWND_TOP, 7, nullptr, nullptr);
  Fill(m, {{1, "One"}, {2, "Two"}, {3, "Three"}});
  LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  RECTL item{1000, 10, 1020, 30};
  os2::ctl::ShowPullDown(m, item.xLeft, item.yBottom, item, false);
  SWP swp;
  WinQueryWindowPos(m, &swp);
  EXPECT_EQ(swp.y, item.yTop);
  EXPECT_EQ(swp.x + swp.cx, cx);
  EXPECT_TRUE(WinIsWindowVisible(m));
  WinDestroyWindow(m);
}

MRESULT WithIcon(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_QUERYICON) return MRFROMLONG(WinQuerySysPointer(HWND_DESKTOP, SPTR_ICONINFORMATION, FALSE));
  return LoggingProc(hwnd, msg, mp1, mp2);
}

// The system menu button: OS/2's bar picture, or the window's icon when it has one.
TEST_F(MenuLook, SystemMenuButtonShowsTheWindowIcon) {
  auto picture = [&] {
    WinInvalidateRect(sysmenu, nullptr, FALSE);
    WinUpdateWindow(sysmenu);
    return Crop(screen->Snapshot(), sysmenu);
  };
  os2::FrameBuffer plain = picture();
  LONG mid = plain.height / 2;
  EXPECT_EQ(plain.AtPm(plain.width / 2, mid), 0xFFFFFFu);      // the bar's white inside
  EXPECT_EQ(plain.AtPm(plain.width / 2, mid + 3), 0xCCCCCCu);  // the button above it
  WinSubclassWindow(frame, WithIcon);
  os2::FrameBuffer icon = picture();
  int changed = 0;
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x) changed += icon.AtPm(x, y) != plain.AtPm(x, y);
  EXPECT_GT(changed, 30);
  EXPECT_EQ(icon.AtPm(0, icon.height - 1), plain.AtPm(0, plain.height - 1));  // the bevel stays
}

}  // namespace
