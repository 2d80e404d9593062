// Check boxes, 3-state boxes, radio buttons and user buttons: what each way of
// pressing one does to its check state and tells its owner, radio groups,
// double clicks, the check messages, user-drawn buttons, pictures named by the
// text, and how they look.
#include "os2/ctl/button.h"
#include "os2/ctl/frame_fixture.h"
#include "os2/ctl/stdctl_fixture.h"
#include "os2/res/pmres.h"

#include <atomic>
#include <vector>

namespace {
using namespace ctltest;

// Fixture for buttons that report to their owner with WM_CONTROL. Tests build a button under top,
// clear the log, press or change the button, pump the queue, then compare its state with what the
// log holds. Clearing comes after the set-up calls so that messages caused by those do not count
// as answers to the press.
class CheckButton : public ControlTest {
 protected:
  // The defaults fit the checks below: 42 is the id expected in WM_CONTROL, and with a size of 100
  // by 20 the point (50, 10) is the middle of the button.
  HWND Make(ULONG style, const char* text = "~Check", USHORT id = 42, LONG y = 10) {
    return ControlTest::Make(WC_BUTTON, text, style, 10, y, 100, 20, id);
  }
  // WM_CONTROL other than a user button's BN_PAINT.
  std::vector<Logged> Notifications() {
    // A user button sends BN_PAINT whenever it is painted, and pressing it repaints it. Those are
    // left out so that a click can be counted as exactly one notification for that kind too.
    std::vector<Logged> out;
    for (const Logged& l : Log().Only({WM_CONTROL}))
      if (SHORT2FROMMP(l.mp1) != BN_PAINT) out.push_back(l);
    return out;
  }
  USHORT Check(HWND b) { return SHORT1FROMMR(WinSendMsg(b, BM_QUERYCHECK, nullptr, nullptr)); }
};

TEST_F(CheckButton, EveryKindAndEveryWayOfPressingIt) {
  enum Route { kClick, kReleasedOutside, kSpace, kBmClick };
  struct Row {
    const char* what;
    ULONG style;
    // State put in with BM_SETCHECK before the press. Where it equals after although the owner is
    // told, as in the 3-state row with 1 and 1, the button reports the click and leaves the change
    // to its owner.
    USHORT before;
    Route route;
    bool disabled;
    USHORT after;
    bool clicked;  // BN_CLICKED to the owner
  } rows[] = {
      {"check box: the owner decides", BS_CHECKBOX, 0, kClick, false, 0, true},
      {"auto check box checks", BS_AUTOCHECKBOX, 0, kClick, false, 1, true},
      {"auto check box unchecks", BS_AUTOCHECKBOX, 1, kSpace, false, 0, true},
      {"auto check box by BM_CLICK", BS_AUTOCHECKBOX, 0, kBmClick, false, 1, true},
      {"3-state: the owner decides", BS_3STATE, 1, kSpace, false, 1, true},
      {"auto 3-state 0 to 1", BS_AUTO3STATE, 0, kClick, false, 1, true},
      {"auto 3-state 1 to 2", BS_AUTO3STATE, 1, kClick, false, 2, true},
      {"auto 3-state 2 to 0", BS_AUTO3STATE, 2, kBmClick, false, 0, true},
      {"radio button: the owner decides", BS_RADIOBUTTON, 0, kClick, false, 0, true},
      {"auto radio button", BS_AUTORADIOBUTTON, 0, kSpace, false, 1, true},
      {"auto radio button stays checked", BS_AUTORADIOBUTTON, 1, kClick, false, 1, true},
      {"user button", BS_USERBUTTON, 0, kClick, false, 0, true},
      {"released outside: nothing", BS_AUTOCHECKBOX, 0, kReleasedOutside, false, 0, false},
      {"disabled: click", BS_AUTOCHECKBOX, 0, kClick, true, 0, false},
      {"disabled: space", BS_AUTORADIOBUTTON, 0, kSpace, true, 0, false},
      {"disabled: BM_CLICK", BS_AUTO3STATE, 0, kBmClick, true, 0, false},
  };
  for (const Row& r : rows) {
    HWND b = Make(r.style);
    WinSendMsg(b, BM_SETCHECK, MPFROMSHORT(r.before), nullptr);
    // The focus is given while the button is still enabled and taken no further part in
    // afterwards, so the disabled rows differ from the others just by the WinEnableWindow call.
    WinSetFocus(HWND_DESKTOP, b);
    if (r.disabled) WinEnableWindow(b, FALSE);
    Pump();
    // The queue is pumped first, so that messages left over from BM_SETCHECK, the focus change and
    // disabling are in the log before it is emptied.
    Log().Clear();
    const POINTL in = Screen(b, 50, 10);
    switch (r.route) {
      case kClick:
        screen->Click(in.x, in.y);
        break;
      case kReleasedOutside:
        screen->MouseMove(in.x, in.y);
        screen->ButtonDown(1);
        // Without this the press would still be waiting in the queue when BM_QUERYHILITE asks
        // whether the button is held down.
        Pump();
        EXPECT_TRUE(WinSendMsg(b, BM_QUERYHILITE, nullptr, nullptr)) << r.what;
        // 60 above the middle is y = 70 in the button, well past its height of 20. The release
        // there must neither change the check nor tell the owner.
        screen->MouseMove(in.x, in.y + 60);
        Pump();
        screen->ButtonUp(1);
        break;
      case kSpace:
        screen->Key(VK_SPACE);
        break;
      case kBmClick:
        WinSendMsg(b, BM_CLICK, nullptr, nullptr);
        break;
    }
    Pump();
    EXPECT_EQ(Check(b), r.after) << r.what;
    auto sent = Notifications();
    if (r.clicked) {
      // ASSERT, not EXPECT: the lines below index sent[0], which does not exist when nothing was
      // sent.
      ASSERT_EQ(sent.size(), 1u) << r.what;
      EXPECT_EQ(sent[0].hwnd, top) << r.what;
      EXPECT_EQ(SHORT1FROMMP(sent[0].mp1), 42) << r.what;
      EXPECT_EQ(SHORT2FROMMP(sent[0].mp1), BN_CLICKED) << r.what;
      // WM_CONTROL carries the id in the low word of mp1, the code in the high word, and here the
      // button's own handle in mp2.
      EXPECT_EQ(static_cast<HWND>(LONGFROMMP(sent[0].mp2)), b) << r.what;
    } else {
      EXPECT_TRUE(sent.empty()) << r.what;
    }
    // However the press ended, the button must be up again and the mouse released. A capture left
    // behind would draw the next row's clicks to the wrong window.
    EXPECT_FALSE(WinSendMsg(b, BM_QUERYHILITE, nullptr, nullptr)) << r.what;
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE) << r.what;
    WinDestroyWindow(b);
  }
}

// Values out of range are brought into it, not refused: a two-state box given 2 keeps 1, and the
// 3-state box given 7 keeps 1. User and push buttons have no check state, so 1 leaves them at 0.
TEST_F(CheckButton, DialogCodesAndCheckValues) {
  struct Row {
    ULONG style;
    ULONG code;
    USHORT set;  // BM_SETCHECK with this
    USHORT kept; // what BM_QUERYCHECK then answers
  } rows[] = {
      {BS_CHECKBOX, DLGC_BUTTON | DLGC_CHECKBOX, 1, 1},
      {BS_AUTOCHECKBOX, DLGC_BUTTON | DLGC_CHECKBOX, 2, 1},
      {BS_3STATE, DLGC_BUTTON | DLGC_CHECKBOX, 2, 2},
      {BS_AUTO3STATE, DLGC_BUTTON | DLGC_CHECKBOX, 7, 1},
      {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON, 1, 1},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON, 5, 1},
      {BS_USERBUTTON, DLGC_BUTTON, 1, 0},
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_PUSHBUTTON, 1, 0},
  };
  for (const Row& r : rows) {
    HWND b = Make(r.style);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(b, WM_QUERYDLGCODE, nullptr, nullptr)), r.code) << r.style;
    // The button is new, so the state before this call is 0 whatever value is being set.
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(b, BM_SETCHECK, MPFROMSHORT(r.set), nullptr)), 0) << r.style;
    EXPECT_EQ(Check(b), r.kept) << r.style;
    // The answer is the state before.
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(b, BM_SETCHECK, MPFROMSHORT(0), nullptr)), r.kept) << r.style;
    EXPECT_TRUE(Notifications().empty()) << "setting the state is no click";
    WinDestroyWindow(b);
  }
}

TEST_F(CheckButton, ControlDataGivesTheFirstState) {
  // The second member is the check state the button starts with, so no BM_SETCHECK is needed after
  // creation.
  BTNCDATA data{sizeof(BTNCDATA), 2, 0, 0};
  HWND b = ControlTest::Make(WC_BUTTON, "x", BS_AUTO3STATE, 10, 10, 100, 20, 42, &data);
  EXPECT_EQ(Check(b), 2);
  // The start state is limited like a BM_SETCHECK value: 9 on a box with two states becomes 1.
  BTNCDATA tooBig{sizeof(BTNCDATA), 9, 0, 0};
  HWND c = ControlTest::Make(WC_BUTTON, "x", BS_AUTOCHECKBOX, 10, 40, 100, 20, 43, &tooBig);
  EXPECT_EQ(Check(c), 1);
}

// Radio groups, with the button class spied on so that the check messages
// between the buttons show.
class RadioGroup : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The spy is set before any test makes a button, so that the BM_SETCHECK messages the buttons
    // send one another land in the log.
    Spy(WC_BUTTON);
    top = Top("top", 100, 100, 300, 200);
    WinSetActiveWindow(HWND_DESKTOP, top);
  }
  HWND Make(ULONG style, USHORT id, LONG y) {
    // HWND_BOTTOM puts each new button behind its siblings, so the sibling order is the order of
    // creation. Groups depend on it: one runs from a button with WS_GROUP up to the next button
    // that has it.
    return WinCreateWindow(top, WC_BUTTON, "r", WS_VISIBLE | style, 10, y, 100, 16, top, HWND_BOTTOM, id, nullptr,
                           nullptr);
  }
  HWND top = 0;
};

// The group under test is a, check, b and c, with one-button groups on both sides. Clicking b must
// clear a and c, while the check box between them and the neighbouring groups keep their checks.
TEST_F(RadioGroup, AnAutoRadioButtonUnchecksTheOthersOfItsGroupOnly) {
  HWND before = Make(BS_AUTORADIOBUTTON | WS_GROUP, 1, 170);  // a group of its own
  HWND a = Make(BS_AUTORADIOBUTTON | WS_GROUP, 2, 150);
  HWND check = Make(BS_AUTOCHECKBOX, 3, 130);  // in the group, but no radio button
  HWND b = Make(BS_AUTORADIOBUTTON, 4, 110);
  // Not an automatic button: it would not check itself on a click, but it is still cleared when an
  // automatic one in its group is clicked.
  HWND c = Make(BS_RADIOBUTTON, 5, 90);
  HWND after = Make(BS_AUTORADIOBUTTON | WS_GROUP, 6, 70);  // the next group
  for (HWND h : {before, a, c, after}) WinSendMsg(h, BM_SETCHECK, MPFROMSHORT(1), nullptr);
  WinSendMsg(check, BM_SETCHECK, MPFROMSHORT(1), nullptr);
  Pump();
  Log().Clear();

  WinSendMsg(b, BM_CLICK, nullptr, nullptr);
  auto got = Log().Only({BM_SETCHECK, WM_CONTROL});
  // The others are cleared before b is checked, and the owner is told last, so an owner that asks
  // for the states while handling BN_CLICKED finds the group already settled. No message to check,
  // before or after is expected.
  EXPECT_TRUE(Sequence(got, {{a, BM_SETCHECK}, {c, BM_SETCHECK}, {b, BM_SETCHECK}, {top, WM_CONTROL}},
                       {{a, "a"}, {b, "b"}, {c, "c"}, {top, "owner"}}));
  for (auto [h, want] : std::vector<std::pair<HWND, int>>{{before, 1}, {a, 0}, {check, 1}, {b, 1}, {c, 0}, {after, 1}})
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(h, BM_QUERYCHECK, nullptr, nullptr)), want) << WinQueryWindowUShort(h, QWS_ID);
  // Its index counts the radio buttons of the group only.
  EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(c, BM_QUERYCHECKINDEX, nullptr, nullptr))), 1);
  // The answer is for the group of the button asked. Here that group is one checked button, so the
  // index is 0; in the group above a is 0, b is 1 and c is 2, the check box not being counted.
  EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(before, BM_QUERYCHECKINDEX, nullptr, nullptr))), 0);
  WinSendMsg(b, BM_SETCHECK, MPFROMSHORT(0), nullptr);
  // With b cleared no radio button of the group is checked. The reply's low word is then 0xFFFF,
  // which reads as -1 only after the cast to SHORT.
  EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(a, BM_QUERYCHECKINDEX, nullptr, nullptr))), -1);
}

TEST_F(RadioGroup, DoubleClickingARadioButton) {
  HWND a = Make(BS_AUTORADIOBUTTON | WS_GROUP, 2, 150);
  Pump();
  Log().Clear();
  // The middle of a button of 100 by 16, turned into a screen point below because the simulated
  // mouse works in screen coordinates.
  POINTL p{50, 8};
  WinMapWindowPoints(a, HWND_DESKTOP, &p, 1);
  screen->DoubleClick(p.x, p.y);
  Pump();
  auto got = Log().Only({WM_CONTROL});
  // The first press gives BN_CLICKED and the second BN_DBLCLICKED in its place, so there are two
  // notifications and not three.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(SHORT2FROMMP(got[0].mp1), BN_CLICKED);
  EXPECT_EQ(SHORT2FROMMP(got[1].mp1), BN_DBLCLICKED);
}

TEST_F(CheckButton, KeysItDoesNotUseGoToItsOwner) {
  HWND b = Make(BS_AUTOCHECKBOX);
  WinSetFocus(HWND_DESKTOP, b);
  Pump();
  Log().Clear();
  screen->Key(VK_DOWN);
  screen->Key(VK_ENTER);
  screen->Char('x');
  Pump();
  auto chars = Log().Only({WM_CHAR});
  int downs = 0;
  for (const Logged& l : chars) {
    EXPECT_EQ(l.hwnd, top);
    // A key may also bring a key-up message, so the count takes just those without KC_KEYUP: one
    // each for Down, Enter and x.
    downs += !(SHORT1FROMMP(l.mp1) & KC_KEYUP);
  }
  EXPECT_EQ(downs, 3);
  EXPECT_EQ(Check(b), 0);  // Enter is not a click of a check box
}

TEST_F(CheckButton, MnemonicAnswer) {
  HWND b = Make(BS_AUTORADIOBUTTON, "~Red");
  EXPECT_TRUE(WinSendMsg(b, WM_MATCHMNEMONIC, MPFROMSHORT('r'), nullptr));
  // The letter e occurs in the text but does not follow the tilde, so it is no match.
  EXPECT_FALSE(WinSendMsg(b, WM_MATCHMNEMONIC, MPFROMSHORT('e'), nullptr));
}

// A user button's owner draws it: BN_PAINT brings the state now and before.
struct Painted {
  HWND hwnd;
  // Whether a presentation space came with the message. The handle itself is not kept, since it
  // belongs to the paint in progress.
  bool hps;
  ULONG state, old;
};
// A window procedure has no access to the fixture, so the records sit in a static that outlives a
// test. The test that uses it empties it at its start and end.
std::vector<Painted>& PaintLog() {
  static std::vector<Painted> v;
  return v;
}
MRESULT UserOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == BN_PAINT) {
    const auto* ub = static_cast<const USERBUTTON*>(mp2);
    // The values are copied because the USERBUTTON is a local of the button's paint function and
    // is gone once this message returns.
    PaintLog().push_back({ub->hwnd, ub->hps != 0, ub->fsState, ub->fsStateOld});
    RECTL r;
    WinQueryWindowRect(ub->hwnd, &r);
    WinFillRect(ub->hps, &r, 0x0000FF);
    // BN_PAINT stops here and does not reach LoggingProc, while all other messages are logged as
    // usual.
    return nullptr;
  }
  return LoggingProc(hwnd, msg, mp1, mp2);
}

TEST_F(CheckButton, UserButtonsAreDrawnByTheirOwner) {
  PaintLog().clear();
  // The owner must be subclassed before the button exists, or its first BN_PAINT would go to the
  // old procedure and the log would still be empty at the ASSERT below.
  WinSubclassWindow(top, UserOwnerProc);
  HWND b = Make(BS_USERBUTTON | BS_DEFAULT);
  ASSERT_FALSE(PaintLog().empty());
  EXPECT_EQ(PaintLog().back().hwnd, b);
  EXPECT_TRUE(PaintLog().back().hps);
  EXPECT_EQ(PaintLog().back().state, BDS_DEFAULT);
  EXPECT_EQ(At(b, 50, 10), 0x0000FFu);  // what the owner drew is what shows
  WinSendMsg(b, BM_SETHILITE, MPFROMLONG(TRUE), nullptr);
  Pump();
  EXPECT_EQ(PaintLog().back().state, BDS_DEFAULT | BDS_HILITED);
  // The old state is what the previous paint reported, which the button remembers from one
  // BN_PAINT to the next.
  EXPECT_EQ(PaintLog().back().old, BDS_DEFAULT);
  WinSendMsg(b, BM_SETHILITE, MPFROMLONG(FALSE), nullptr);
  WinEnableWindow(b, FALSE);
  Pump();
  // Two changes were made, but only the last paint is looked at, so it does not matter how many
  // repaints came between. BDS_HILITED must be gone and BDS_DEFAULT still there.
  EXPECT_EQ(PaintLog().back().state, BDS_DEFAULT | BDS_DISABLED);
  PaintLog().clear();
}

TEST_F(CheckButton, PicturesNamedByTheText) {
  // Each button is drawn alone at the same place, and its pixels kept.
  auto look = [&](ULONG style, const char* text, LHANDLE given = 0) {
    BTNCDATA data{sizeof(BTNCDATA), 0, 0, given};
    // Control data is passed only when a handle is given. Otherwise the button has to find the
    // picture from its text.
    HWND b = ControlTest::Make(WC_BUTTON, text, style, 10, 10, 150, 80, 42, given ? &data : nullptr);
    std::vector<uint32_t> px;
    for (LONG y = 0; y < 80; ++y)
      for (LONG x = 0; x < 150; ++x) px.push_back(At(b, x, y));
    WinDestroyWindow(b);
    return px;
  };
  HPS hps = WinGetPS(HWND_DESKTOP);
  HBITMAP bitmap = GpiLoadBitmap(hps, NULLHANDLE, 20, 0, 0);
  WinReleasePS(hps);
  HPOINTER icon = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 10);
  ASSERT_NE(bitmap, 0u);
  ASSERT_NE(icon, 0u);
  // Two buttons that both failed to draw their picture would also look equal, so each picture is
  // compared with this empty button as well.
  const auto blank = look(BS_PUSHBUTTON, "");
  EXPECT_EQ(look(BS_PUSHBUTTON | BS_ICON, "#10"), look(BS_PUSHBUTTON | BS_ICON, "", icon));
  EXPECT_NE(look(BS_PUSHBUTTON | BS_ICON, "#10"), blank);
  EXPECT_EQ(look(BS_PUSHBUTTON | BS_BITMAP, "#20"), look(BS_PUSHBUTTON | BS_BITMAP, "", bitmap));
  EXPECT_NE(look(BS_PUSHBUTTON | BS_BITMAP, "#20"), blank);
  // Without such a resource the button shows its text; nothing fails.
  EXPECT_EQ(look(BS_PUSHBUTTON | BS_ICON, "#999"), look(BS_PUSHBUTTON, "#999"));
  EXPECT_EQ(look(BS_PUSHBUTTON | BS_BITMAP, "#x"), look(BS_PUSHBUTTON, "#x"));
  // A picture given in the control data stays its giver's.
  BITMAPINFOHEADER info{};
  // cbFix tells the query how large the structure is and must be set before the call. The buttons
  // that showed the bitmap are destroyed by now, so success means they did not delete it.
  info.cbFix = sizeof info;
  EXPECT_TRUE(GpiQueryBitmapParameters(bitmap, &info));
  GpiDeleteBitmap(bitmap);
  WinDestroyPointer(icon);
}

TEST_F(CheckButton, Snapshot) {
  const char* names[] = {"~Plain", "Focused", "Pressed", "Checked", "Disabled"};
  struct Kind {
    ULONG style;
    // The columns start 104 apart for buttons 100 wide, which leaves 4 pixels between them.
    LONG x;
  } kinds[] = {{BS_AUTOCHECKBOX, 4}, {BS_AUTORADIOBUTTON | WS_GROUP, 108}, {BS_AUTO3STATE, 212}};
  for (const Kind& k : kinds)
    for (int i = 0; i < 5; ++i) {
      // WS_GROUP stays on the first button of a column and is masked out for the other four, so
      // the radio buttons form one group. Rows are 22 apart for a height of 20.
      HWND b = ControlTest::Make(WC_BUTTON, names[i], k.style & ~(i ? WS_GROUP : 0), k.x, kTopCy - 24 - 22 * i, 100,
                                 20, static_cast<USHORT>(10 + i));
      // One window has the focus at a time, so in the finished picture it is the button in the
      // last column.
      if (i == 1) WinSetFocus(HWND_DESKTOP, b);
      if (i == 2) WinSendMsg(b, BM_SETHILITE, MPFROMLONG(TRUE), nullptr);
      // The plain comparison works because the 3-state entry has no WS_GROUP in its style. It gets
      // 2 to show its third state, the others 1.
      if (i == 3) WinSendMsg(b, BM_SETCHECK, MPFROMSHORT(k.style == BS_AUTO3STATE ? 2 : 1), nullptr);
      if (i == 4) {
        WinSendMsg(b, BM_SETCHECK, MPFROMSHORT(1), nullptr);
        WinEnableWindow(b, FALSE);
      }
    }
  ControlTest::Make(WC_BUTTON, "Default", BS_PUSHBUTTON | BS_DEFAULT, 4, 40, 70, 26, 30);
  ControlTest::Make(WC_BUTTON, "#10", BS_PUSHBUTTON | BS_ICON, 80, 4, 44, 44, 31);
  ControlTest::Make(WC_BUTTON, "#10", BS_PUSHBUTTON | BS_ICON | WS_DISABLED, 130, 4, 44, 44, 32);
  ExpectSnapshot("buttons");
}

}  // namespace

namespace {

// Another thread clicks a radio button of this thread's group: the group
// changes on this thread, and the owner hears of it here.
TEST_F(RadioGroup, ClickedFromAnotherThread) {
  HWND a = Make(BS_AUTORADIOBUTTON | WS_GROUP, 2, 150);
  HWND b = Make(BS_AUTORADIOBUTTON, 3, 130);
  // Checked beforehand so that the click on b has something to clear.
  WinSendMsg(a, BM_SETCHECK, MPFROMSHORT(1), nullptr);
  Pump();
  Log().Clear();
  constexpr ULONG kDone = WM_USER + 7;
  wintest::QueueThread other([&] {
    // The send does not return until this thread has handled the click, so kDone is posted after
    // the group has changed and the owner has been told. The loop can therefore stop at kDone.
    WinSendMsg(b, BM_CLICK, nullptr, nullptr);
    WinPostMsg(top, kDone, nullptr, nullptr);
  });
  // Waiting for a message answers the other thread's send meanwhile.
  QMSG q;
  while (WinGetMsg(hab, &q, 0, 0, 0) && !(q.hwnd == top && q.msg == kDone)) WinDispatchMsg(hab, &q);
  other.Quit();
  other.Join();
  auto got = Log().Only({WM_CONTROL});
  ASSERT_EQ(got.size(), 1u);
  // The log holds the thread that ran the owner's procedure, which must be this one although the
  // click came from the other.
  EXPECT_EQ(got[0].tid, os2::Self().tid);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(a, BM_QUERYCHECK, nullptr, nullptr)), 0);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(b, BM_QUERYCHECK, nullptr, nullptr)), 1);
}

}  // namespace
