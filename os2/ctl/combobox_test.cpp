// Combination boxes: a selection made by the program or the user is told as
// CBN_EFCHANGE and shown in the field; the drop-down list opens and closes by
// every route; keys move the selection without opening it; how it looks.
#include "os2/ctl/listbox.h"
#include "os2/gpi/gpi.h"
#include "os2/win/paint.h"
#include "os2/win/win_fixture.h"

#include <cstdlib>
#include <functional>
#include <string>

namespace {
using namespace wintest;

// A dialog's grey behind the controls of a snapshot.
MRESULT PaintsGrey(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg != WM_PAINT) return LoggingProc(hwnd, msg, mp1, mp2);
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  WinFillRect(hps, &r, 0xCCCCCC);
  WinEndPaint(hps);
  return nullptr;
}

class Combo : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    top = Top("top", 100, 300, 300, 200);
    WinSetActiveWindow(HWND_DESKTOP, top);
    other = Child(top, 5, 200, 10, 60, 20, top);
  }
  // As a template gives it: the height of the field and its open list.
  HWND Make(ULONG style = CBS_DROPDOWNLIST) {
    HWND cb = WinCreateWindow(top, WC_COMBOBOX, "placeholder", WS_VISIBLE | style, 10, 20, 120, 150, top, HWND_TOP,
                              kId, nullptr, nullptr);
    for (const char* t : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
      WinSendMsg(cb, LM_INSERTITEM, MPFROMSHORT(LIT_END), const_cast<char*>(t));
    Pump();
    Log().Clear();
    return cb;
  }
  static SHORT Selection(HWND cb) {
    return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(cb, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr)));
  }
  static std::string Text(HWND w) {
    char buf[64] = "";
    WinQueryWindowText(w, sizeof buf, buf);
    return buf;
  }
  static bool Showing(HWND cb) { return WinSendMsg(cb, CBM_ISLISTSHOWING, nullptr, nullptr) != nullptr; }
  // The notifications the owner got; the list's scrolling only when asked.
  std::vector<USHORT> Codes(bool scrolling = false) {
    std::vector<USHORT> out;
    for (const Logged& e : Log().Only({WM_CONTROL}))
      if (e.hwnd == top && SHORT1FROMMP(e.mp1) == kId && (scrolling || SHORT2FROMMP(e.mp1) != CBN_LBSCROLL))
        out.push_back(SHORT2FROMMP(e.mp1));
    return out;
  }
  // Screen point of the middle of the field.
  POINTL Field(HWND cb) {
    SWP swp;
    WinQueryWindowPos(cb, &swp);
    return {100 + swp.x + swp.cx / 2, 300 + swp.y + swp.cy / 2};
  }
  // The open list: the pop-up under the field.
  HWND DropDown(HWND cb) {
    POINTL p = Field(cb);
    SWP swp;
    WinQueryWindowPos(cb, &swp);
    p.y -= swp.cy;
    return WinWindowFromPoint(HWND_DESKTOP, &p, FALSE);
  }
  static constexpr USHORT kId = 3032;
  HWND top = 0, other = 0;
};

TEST_F(Combo, TheProgramsSelectionIsToldAndShown) {
  HWND cb = Make();
  EXPECT_EQ(Text(cb), "placeholder");
  EXPECT_TRUE(WinSendMsg(cb, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE)));
  EXPECT_EQ(Codes(true), std::vector<USHORT>({CBN_LBSELECT, CBN_EFCHANGE}));
  EXPECT_EQ(Text(cb), "Mar");
  Log().Clear();
  // Out of the closed list's sight: it scrolls first, as it would when open.
  EXPECT_TRUE(WinSendMsg(cb, LM_SELECTITEM, MPFROMSHORT(9), MPFROMLONG(TRUE)));
  EXPECT_EQ(Codes(true), std::vector<USHORT>({CBN_LBSCROLL, CBN_LBSELECT, CBN_EFCHANGE}));
  EXPECT_EQ(Text(cb), "Oct");
  EXPECT_EQ(Selection(cb), 9);
  Log().Clear();
  WinSendMsg(cb, LM_SELECTITEM, MPFROMSHORT(9), MPFROMLONG(TRUE));
  EXPECT_TRUE(Codes().empty()) << "nothing changed";
  // Renaming the selected item shows the new text; the list answers for the box.
  WinSendMsg(cb, LM_SETITEMTEXT, MPFROMSHORT(9), const_cast<char*>("October"));
  EXPECT_EQ(Text(cb), "October");
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(cb, LM_QUERYITEMCOUNT, nullptr, nullptr)), 12);
  EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(cb, LM_SELECTITEM, MPFROMSHORT(12), MPFROMLONG(TRUE)))), FALSE);
  WinSendMsg(cb, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), nullptr);
  EXPECT_EQ(Selection(cb), LIT_NONE);
  EXPECT_EQ(Text(cb), "");
}

TEST_F(Combo, TakesTheFieldsHeightAndKeepsTheRestForItsList) {
  HWND cb = Make();
  SWP swp;
  WinQueryWindowPos(cb, &swp);
  EXPECT_LT(swp.cy, 40);
  EXPECT_EQ(swp.y + swp.cy, 20 + 150) << "the field's top stays where the template put it";
  WinSendMsg(cb, CBM_SHOWLIST, MPFROMLONG(TRUE), nullptr);
  Pump();
  HWND list = DropDown(cb);
  ASSERT_NE(list, NULLHANDLE);
  ASSERT_NE(list, top);
  SWP l;
  WinQueryWindowPos(list, &l);
  EXPECT_EQ(l.cy, 150 - swp.cy);
  EXPECT_EQ(l.cx, 120);
  EXPECT_EQ(l.y + l.cy, 300 + swp.y) << "right under the field";
}

TEST_F(Combo, DropDownOpensAndCloses) {
  enum Open { kClick, kAltDown, kF4, kMessage };
  enum Close { kEsc, kEnter, kClickElsewhere, kClickItem, kClickField, kFocusGoes, kHideMessage };
  struct Row {
    const char* what;
    Open open;
    Close close;
    SHORT selection;  // after closing; the item clicked is row 2
  } rows[] = {
      {"click, Esc", kClick, kEsc, 0},
      {"Alt+Down, Enter", kAltDown, kEnter, 0},
      {"F4, a click elsewhere", kF4, kClickElsewhere, 0},
      {"click, an item chosen", kClick, kClickItem, 2},
      {"CBM_SHOWLIST, a click on the field", kMessage, kClickField, 0},
      {"click, the focus goes", kClick, kFocusGoes, 0},
      {"F4, CBM_SHOWLIST FALSE", kF4, kHideMessage, 0},
  };
  os2::HeadlessScreen* screen = platform.headless();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    HWND cb = Make();
    WinSendMsg(cb, LM_SELECTITEM, MPFROMSHORT(0), MPFROMLONG(TRUE));
    WinSetFocus(HWND_DESKTOP, cb);
    Pump();
    Log().Clear();
    const POINTL f = Field(cb);
    switch (r.open) {
      case kClick: screen->Click(f.x, f.y); break;
      case kAltDown: screen->Key(VK_DOWN, KC_ALT); break;
      case kF4: screen->Key(VK_F4); break;
      case kMessage: WinSendMsg(cb, CBM_SHOWLIST, MPFROMLONG(TRUE), nullptr); break;
    }
    Pump();
    EXPECT_TRUE(Showing(cb));
    EXPECT_EQ(Codes(), std::vector<USHORT>({CBN_SHOWLIST}));
    HWND list = DropDown(cb);
    ASSERT_NE(list, top);
    EXPECT_TRUE(WinIsWindowVisible(list));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), cb) << "the box keeps the focus";
    Log().Clear();
    SWP l;
    WinQueryWindowPos(list, &l);
    const LONG ih = os2::ctl::ListItemHeight(list, *os2::ctl::ListBoxOf(list));
    switch (r.close) {
      case kEsc: screen->Key(VK_ESC); break;
      case kEnter: screen->Key(VK_ENTER); break;
      case kClickElsewhere: screen->Click(500, 100); break;
      case kClickItem: screen->Click(l.x + 20, l.y + l.cy - os2::ctl::kListBorder - 2 * ih - ih / 2); break;
      case kClickField: screen->Click(f.x, f.y); break;
      case kFocusGoes: WinSetFocus(HWND_DESKTOP, other); break;
      case kHideMessage: WinSendMsg(cb, CBM_SHOWLIST, MPFROMLONG(FALSE), nullptr); break;
    }
    Pump();
    EXPECT_FALSE(Showing(cb));
    EXPECT_FALSE(WinIsWindowVisible(list));
    EXPECT_EQ(Selection(cb), r.selection);
    if (r.close == kClickItem) {
      EXPECT_EQ(Codes(), std::vector<USHORT>({CBN_LBSELECT, CBN_EFCHANGE}));
      EXPECT_EQ(Text(cb), "Mar");
    } else {
      EXPECT_TRUE(Codes().empty());
      // Esc and Enter close the list and go no further (a dialog would cancel or press its default).
      for (const Logged& e : Log().Only({WM_CHAR})) EXPECT_TRUE(SHORT1FROMMP(e.mp1) & KC_KEYUP);
    }
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
    WinDestroyWindow(cb);
    EXPECT_FALSE(WinIsWindow(hab, list)) << "the list goes with its box";
  }
}

// One gesture: pressed on the field, dragged into the list, released on an item.
// Released anywhere else, the list stays open.
TEST_F(Combo, PressDragAndReleaseChooses) {
  HWND cb = Make();
  os2::HeadlessScreen* screen = platform.headless();
  const POINTL f = Field(cb);
  screen->MouseMove(f.x, f.y);
  screen->ButtonDown(1);
  Pump();
  ASSERT_TRUE(Showing(cb));
  screen->ButtonUp(1);  // released on the field: open for a click
  Pump();
  EXPECT_TRUE(Showing(cb));
  WinSendMsg(cb, CBM_SHOWLIST, MPFROMLONG(FALSE), nullptr);
  screen->ButtonDown(1);
  Pump();
  HWND list = DropDown(cb);
  SWP l;
  WinQueryWindowPos(list, &l);
  const LONG ih = os2::ctl::ListItemHeight(list, *os2::ctl::ListBoxOf(list));
  Log().Clear();
  screen->MouseMove(l.x + 20, l.y + l.cy - os2::ctl::kListBorder - 3 * ih - ih / 2);
  Pump();
  screen->ButtonUp(1);
  Pump();
  EXPECT_FALSE(Showing(cb));
  EXPECT_EQ(Selection(cb), 3);
  EXPECT_EQ(Text(cb), "Apr");
  EXPECT_EQ(Codes(), std::vector<USHORT>({CBN_LBSELECT, CBN_EFCHANGE}));
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
}

TEST_F(Combo, KeysMoveTheSelectionWithoutOpening) {
  HWND cb = Make();
  WinSetFocus(HWND_DESKTOP, cb);
  Pump();
  Log().Clear();
  struct Row {
    USHORT vkey;
    char ch;
    SHORT selection;
  } rows[] = {{VK_DOWN, 0, 0}, {VK_DOWN, 0, 1}, {VK_END, 0, 11}, {VK_UP, 0, 10}, {VK_HOME, 0, 0}, {0, 'j', 5}, {0, 'j', 6}};
  for (const Row& r : rows) {
    Log().Clear();
    if (r.vkey) platform.headless()->Key(r.vkey);
    else platform.headless()->Char(r.ch);
    Pump();
    EXPECT_EQ(Selection(cb), r.selection) << r.vkey << r.ch;
    EXPECT_EQ(Codes(), std::vector<USHORT>({CBN_LBSELECT, CBN_EFCHANGE})) << r.vkey << r.ch;
    EXPECT_FALSE(Showing(cb));
  }
  EXPECT_EQ(Text(cb), "Jul");
  // Enter and Tab with the list closed are the dialog's.
  Log().Clear();
  platform.headless()->Key(VK_ENTER);
  platform.headless()->Key(VK_TAB);
  Pump();
  size_t toOwner = 0;
  for (const Logged& e : Log().Only({WM_CHAR}))
    toOwner += e.hwnd == top && !(SHORT1FROMMP(e.mp1) & KC_KEYUP);
  EXPECT_EQ(toOwner, 2u);
}

TEST_F(Combo, DisabledDoesNotOpen) {
  HWND cb = Make();
  WinEnableWindow(cb, FALSE);
  platform.headless()->Click(Field(cb).x, Field(cb).y);
  Pump();
  EXPECT_FALSE(Showing(cb));
  WinSendMsg(cb, CBM_SHOWLIST, MPFROMLONG(TRUE), nullptr);
  EXPECT_FALSE(Showing(cb));
}

// Three boxes in the dialog's grey: one closed with a selection, one with the
// focus, one disabled; and the second again with its list open under it.
TEST_F(Combo, Snapshot) {
  WinSetWindowBits(top, QWL_STYLE, WS_CLIPCHILDREN, WS_CLIPCHILDREN);
  WinSubclassWindow(top, PaintsGrey);
  WinDestroyWindow(other);
  HWND boxes[3];
  for (int i = 0; i < 3; ++i) {
    boxes[i] = WinCreateWindow(top, WC_COMBOBOX, "", WS_VISIBLE | CBS_DROPDOWNLIST, 6 + 98 * i, 60, 92, 120, top,
                               HWND_TOP, 10 + i, nullptr, nullptr);
    for (const char* t : {"Month Day Year", "Full", "European"})
      WinSendMsg(boxes[i], LM_INSERTITEM, MPFROMSHORT(LIT_END), const_cast<char*>(t));
    WinSendMsg(boxes[i], LM_SELECTITEM, MPFROMSHORT(i), MPFROMLONG(TRUE));
  }
  WinSetFocus(HWND_DESKTOP, boxes[1]);
  WinEnableWindow(boxes[2], FALSE);
  Pump();
  auto grab = [&](os2::FrameBuffer& out, LONG yOffset) {
    os2::FrameBuffer screen = platform.headless()->Snapshot();
    for (LONG y = 0; y < 200; ++y)
      for (LONG x = 0; x < 300; ++x) out.Row(yOffset + y)[x] = screen.Row(768 - (300 + 200) + y)[100 + x];
  };
  os2::FrameBuffer shot;
  shot.Resize(300, 400);
  grab(shot, 0);
  WinSendMsg(boxes[1], CBM_SHOWLIST, MPFROMLONG(TRUE), nullptr);
  Pump();
  grab(shot, 200);
  const std::string path = std::string(VX_CTL_TESTDATA) + "/combobox.png";
  if (std::getenv("VX_UPDATE_SNAPSHOTS")) {
    ASSERT_TRUE(os2::gpi::WritePng(shot, path));
    return;
  }
  os2::FrameBuffer expected;
  ASSERT_TRUE(os2::gpi::ReadPng(path, &expected)) << "missing snapshot " << path;
  ASSERT_EQ(expected.width, shot.width);
  ASSERT_EQ(expected.height, shot.height);
  EXPECT_TRUE(expected.pixels == shot.pixels) << "the boxes look different from " << path;
}

}  // namespace
