// The scroll bar: range and position, what the owner hears for each part of
// the bar, dragging the thumb, repeating while held, the keyboard, a disabled
// bar, the frame's scroll bar, and how it looks.
#include "os2/ctl/frame_fixture.h"
#include "os2/ctl/stdctl_fixture.h"

#include <vector>

namespace {
using namespace ctltest;

// Vertical bar 16 x 200: up arrow at the top 16 pixels, down arrow at the
// bottom 16, the thumb in between.
constexpr LONG kCx = 16, kCy = 200;

class ScrollBar : public ControlTest {
 protected:
  HWND Make(ULONG style = SBS_VERT, SHORT pos = 50, SHORT first = 0, SHORT last = 100) {
    HWND h = ControlTest::Make(WC_SCROLLBAR, "", style, 20, (kTopCy - kCy) / 2,
                               (style & SBS_VERT) ? kCx : kCy, (style & SBS_VERT) ? kCy : kCx);
    WinSendMsg(h, SBM_SETSCROLLBAR, MPFROMSHORT(static_cast<USHORT>(pos)),
               MPFROM2SHORT(static_cast<USHORT>(first), static_cast<USHORT>(last)));
    Pump();
    Log().Clear();
    return h;
  }
  struct Scroll {
    ULONG msg;
    USHORT code;
    SHORT pos;
    bool operator==(const Scroll&) const = default;
  };
  std::vector<Scroll> Scrolls() {
    std::vector<Scroll> out;
    for (const Logged& l : Log().Only({WM_VSCROLL, WM_HSCROLL})) {
      EXPECT_EQ(l.hwnd, top);
      EXPECT_EQ(SHORT1FROMMP(l.mp1), 42);
      out.push_back({l.msg, SHORT2FROMMP(l.mp2), static_cast<SHORT>(SHORT1FROMMP(l.mp2))});
    }
    return out;
  }
  // Screen point at distance `along` from the top (vertical) or left end, in the middle across.
  POINTL Along(HWND h, LONG along) {
    const bool vertical = WinQueryWindowULong(h, QWL_STYLE) & SBS_VERT;
    return vertical ? Screen(h, kCx / 2, kCy - 1 - along) : Screen(h, along, kCx / 2);
  }
  SHORT Pos(HWND h) { return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(h, SBM_QUERYPOS, nullptr, nullptr))); }
};

TEST_F(ScrollBar, RangeAndPosition) {
  HWND h = Make();
  struct Row {
    const char* what;
    ULONG msg;
    SHORT a, b, c;  // SBM_SETSCROLLBAR: pos, first, last; SBM_SETPOS: pos
    SHORT pos, first, last;
  } rows[] = {
      {"set", SBM_SETSCROLLBAR, 5, 0, 10, 5, 0, 10},
      {"position below the range", SBM_SETSCROLLBAR, -3, 0, 10, 0, 0, 10},
      {"position above the range", SBM_SETSCROLLBAR, 30, 0, 10, 10, 0, 10},
      {"negative range", SBM_SETSCROLLBAR, -20, -50, -10, -20, -50, -10},
      {"range given backwards", SBM_SETSCROLLBAR, 4, 10, 0, 4, 0, 10},
      {"full 16-bit range", SBM_SETSCROLLBAR, 32767, -32768, 32767, 32767, -32768, 32767},
      {"SETPOS", SBM_SETPOS, 7, 0, 0, 7, -32768, 32767},
      {"SETPOS clamps", SBM_SETPOS, 0, 0, 0, 0, -32768, 32767},
  };
  WinSendMsg(h, SBM_SETSCROLLBAR, MPFROMSHORT(0), MPFROM2SHORT(0, 0));
  for (const Row& r : rows) {
    if (r.msg == SBM_SETPOS)
      EXPECT_TRUE(WinSendMsg(h, SBM_SETPOS, MPFROMSHORT(static_cast<USHORT>(r.a)), nullptr)) << r.what;
    else
      EXPECT_TRUE(WinSendMsg(h, SBM_SETSCROLLBAR, MPFROMSHORT(static_cast<USHORT>(r.a)),
                             MPFROM2SHORT(static_cast<USHORT>(r.b), static_cast<USHORT>(r.c))))
          << r.what;
    const MRESULT range = WinSendMsg(h, SBM_QUERYRANGE, nullptr, nullptr);
    EXPECT_EQ(Pos(h), r.pos) << r.what;
    EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(range)), r.first) << r.what;
    EXPECT_EQ(static_cast<SHORT>(SHORT2FROMMR(range)), r.last) << r.what;
  }
  EXPECT_TRUE(Scrolls().empty()) << "setting the bar tells the owner nothing";
  EXPECT_EQ(LONGFROMMR(WinSendMsg(h, WM_QUERYDLGCODE, nullptr, nullptr)), DLGC_SCROLLBAR);
}

TEST_F(ScrollBar, ControlDataAtCreation) {
  SBCDATA data{sizeof(SBCDATA), 0, 10, 90, 30, 0, 0};
  HWND h = ControlTest::Make(WC_SCROLLBAR, "", SBS_HORZ, 10, 10, 100, 16, 42, &data);
  EXPECT_EQ(Pos(h), 30);
  const MRESULT range = WinSendMsg(h, SBM_QUERYRANGE, nullptr, nullptr);
  EXPECT_EQ(SHORT1FROMMR(range), 10);
  EXPECT_EQ(SHORT2FROMMR(range), 90);
}

TEST_F(ScrollBar, EachPartTellsTheOwner) {
  // Thumb of the default size (16) in a shaft of 168, position 50 of 0..100:
  // it starts at 16 + 50 * 152 / 100 = 92.
  struct Row {
    const char* what;
    ULONG style;
    LONG along;
    std::vector<Scroll> expected;
  } rows[] = {
      {"up arrow", SBS_VERT, 5, {{WM_VSCROLL, SB_LINEUP, 50}, {WM_VSCROLL, SB_ENDSCROLL, 50}}},
      {"down arrow", SBS_VERT, kCy - 5, {{WM_VSCROLL, SB_LINEDOWN, 50}, {WM_VSCROLL, SB_ENDSCROLL, 50}}},
      {"page up", SBS_VERT, 40, {{WM_VSCROLL, SB_PAGEUP, 50}, {WM_VSCROLL, SB_ENDSCROLL, 50}}},
      {"page down", SBS_VERT, 150, {{WM_VSCROLL, SB_PAGEDOWN, 50}, {WM_VSCROLL, SB_ENDSCROLL, 50}}},
      {"left arrow", SBS_HORZ, 5, {{WM_HSCROLL, SB_LINELEFT, 50}, {WM_HSCROLL, SB_ENDSCROLL, 50}}},
      {"page right", SBS_HORZ, 150, {{WM_HSCROLL, SB_PAGERIGHT, 50}, {WM_HSCROLL, SB_ENDSCROLL, 50}}},
      {"a click on the thumb moves nothing", SBS_VERT, 100,
       {{WM_VSCROLL, SB_SLIDERPOSITION, 50}, {WM_VSCROLL, SB_ENDSCROLL, 50}}},
  };
  for (const Row& r : rows) {
    HWND h = Make(r.style);
    const POINTL p = Along(h, r.along);
    screen->Click(p.x, p.y);
    Pump();
    EXPECT_EQ(Scrolls(), r.expected) << r.what;
    EXPECT_EQ(Pos(h), 50) << r.what << ": the owner moves the bar, not the bar itself";
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE) << r.what;
    EXPECT_NE(WinQueryFocus(HWND_DESKTOP), h) << r.what;
    WinDestroyWindow(h);
  }
}

TEST_F(ScrollBar, DraggingTheThumb) {
  for (ULONG style : {static_cast<ULONG>(SBS_VERT), SBS_VERT | SBS_AUTOTRACK}) {
    HWND h = Make(style);
    POINTL p = Along(h, 100);  // inside the thumb (92..108)
    screen->MouseMove(p.x, p.y);
    screen->ButtonDown(1);
    Pump();
    EXPECT_TRUE(Scrolls().empty());
    // 76 pixels further down is half the travel of 152: position 100 (the end).
    p = Along(h, 176);
    screen->MouseMove(p.x, p.y);
    Pump();
    // With SBS_AUTOTRACK the thumb follows the pointer; without, it stays
    // until the owner sets the position.
    const uint32_t face = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONMIDDLE, 0);
    EXPECT_EQ(At(h, kCx / 2, kCy - 1 - 100) == face, !(style & SBS_AUTOTRACK)) << style;
    EXPECT_EQ(At(h, kCx / 2, kCy - 1 - 176) == face, (style & SBS_AUTOTRACK) != 0) << style;
    p = Along(h, 100 + 38);  // a quarter: 75
    screen->MouseMove(p.x, p.y);
    Pump();
    screen->ButtonUp(1);
    Pump();
    EXPECT_EQ(Scrolls(), (std::vector<Scroll>{{WM_VSCROLL, SB_SLIDERTRACK, 100},
                                              {WM_VSCROLL, SB_SLIDERTRACK, 75},
                                              {WM_VSCROLL, SB_SLIDERPOSITION, 75},
                                              {WM_VSCROLL, SB_ENDSCROLL, 75}}))
        << style;
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
    WinDestroyWindow(h);
  }
}

// Holding the down arrow repeats SB_LINEDOWN on the bar's timer; the test
// waits for the timer's messages (no sleeping), then lets go.
TEST_F(ScrollBar, HoldingAnArrowRepeatsUntilReleased) {
  HWND h = Make();
  const POINTL p = Along(h, kCy - 5);
  screen->MouseMove(p.x, p.y);
  screen->ButtonDown(1);
  auto lineDowns = [&] {
    int n = 0;
    for (const Scroll& s : Scrolls()) n += s.code == SB_LINEDOWN;
    return n;
  };
  QMSG q;
  while (lineDowns() < 3 && WinGetMsg(hab, &q, 0, 0, 0)) WinDispatchMsg(hab, &q);
  EXPECT_EQ(lineDowns(), 3);
  // Moved off the arrow, the repeat pauses: a timer tick does nothing.
  const POINTL off = Along(h, 100);
  screen->MouseMove(off.x, off.y);
  Pump();
  WinSendMsg(h, WM_TIMER, MPFROMLONG(TID_USERMAX), nullptr);
  EXPECT_EQ(lineDowns(), 3);
  screen->ButtonUp(1);
  Pump();
  const std::vector<Scroll> got = Scrolls();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back().code, SB_ENDSCROLL);
  Log().Clear();
  WinSendMsg(h, WM_TIMER, MPFROMLONG(TID_USERMAX), nullptr);  // a tick after the release
  EXPECT_TRUE(Scrolls().empty());
}

TEST_F(ScrollBar, APageAreaStopsRepeatingWhenTheThumbReachesThePointer) {
  HWND h = Make();
  const POINTL p = Along(h, 150);  // below the thumb (92..108)
  screen->MouseMove(p.x, p.y);
  screen->ButtonDown(1);
  Pump();
  // The owner follows each page down with a new position; at 100 the thumb
  // (at 168..184) has passed the pointer at 150.
  for (SHORT pos : {70, 100}) {
    WinSendMsg(h, SBM_SETPOS, MPFROMSHORT(static_cast<USHORT>(pos)), nullptr);
    WinSendMsg(h, WM_TIMER, MPFROMLONG(TID_USERMAX), nullptr);
  }
  screen->ButtonUp(1);
  Pump();
  EXPECT_EQ(Scrolls(), (std::vector<Scroll>{{WM_VSCROLL, SB_PAGEDOWN, 50},
                                            {WM_VSCROLL, SB_PAGEDOWN, 70},
                                            {WM_VSCROLL, SB_ENDSCROLL, 100}}));
}

TEST_F(ScrollBar, Keyboard) {
  struct Row {
    ULONG style;
    USHORT vk;
    std::vector<Scroll> expected;  // empty: the key goes to the owner
  } rows[] = {
      {SBS_VERT, VK_UP, {{WM_VSCROLL, SB_LINEUP, 50}, {WM_VSCROLL, SB_ENDSCROLL, 50}}},
      {SBS_VERT, VK_DOWN, {{WM_VSCROLL, SB_LINEDOWN, 50}, {WM_VSCROLL, SB_ENDSCROLL, 50}}},
      {SBS_VERT, VK_PAGEUP, {{WM_VSCROLL, SB_PAGEUP, 50}, {WM_VSCROLL, SB_ENDSCROLL, 50}}},
      {SBS_VERT, VK_PAGEDOWN, {{WM_VSCROLL, SB_PAGEDOWN, 50}, {WM_VSCROLL, SB_ENDSCROLL, 50}}},
      {SBS_VERT, VK_HOME, {{WM_VSCROLL, SB_SLIDERPOSITION, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}},
      {SBS_VERT, VK_END, {{WM_VSCROLL, SB_SLIDERPOSITION, 100}, {WM_VSCROLL, SB_ENDSCROLL, 100}}},
      {SBS_HORZ, VK_RIGHT, {{WM_HSCROLL, SB_LINERIGHT, 50}, {WM_HSCROLL, SB_ENDSCROLL, 50}}},
      {SBS_VERT, VK_LEFT, {}},
      {SBS_HORZ, VK_UP, {}},
      {SBS_VERT, VK_TAB, {}},
  };
  for (const Row& r : rows) {
    HWND h = Make(r.style);
    WinSetFocus(HWND_DESKTOP, h);
    Pump();
    Log().Clear();
    screen->Key(r.vk);
    Pump();
    EXPECT_EQ(Scrolls(), r.expected) << r.vk;
    const bool toOwner = !Log().Only({WM_CHAR}).empty();
    EXPECT_EQ(toOwner, r.expected.empty()) << r.vk;
    WinDestroyWindow(h);
  }
}

TEST_F(ScrollBar, DisabledHasNoThumbAndTakesNoInput) {
  HWND h = Make();
  const uint32_t thumb = At(h, kCx / 2, kCy - 100);
  WinEnableWindow(h, FALSE);
  const uint32_t shaft = At(h, kCx / 2, kCy - 40);
  EXPECT_NE(thumb, shaft);
  EXPECT_EQ(At(h, kCx / 2, kCy - 100), shaft);
  for (LONG along : {LONG{5}, LONG{40}, LONG{100}, kCy - 5}) {
    const POINTL p = Along(h, along);
    screen->Click(p.x, p.y);
  }
  Pump();
  EXPECT_TRUE(Scrolls().empty());
}

TEST_F(ScrollBar, AnEmptyRangeHasNoThumb) {
  HWND h = Make(SBS_VERT, 0, 0, 0);
  const POINTL p = Along(h, 100);
  screen->Click(p.x, p.y);
  Pump();
  EXPECT_TRUE(Scrolls().empty());
}

TEST_F(ScrollBar, ThumbSizeFollowsTheVisiblePart) {
  HWND h = Make();
  auto thumbLength = [&] {
    int n = 0;
    const uint32_t shaft = At(h, kCx / 2, kCy - 17);  // just below the up arrow, at position 0 it would be thumb
    for (LONG y = 16; y < kCy - 16; ++y) n += At(h, kCx / 2, y) != shaft;
    return n;
  };
  WinSendMsg(h, SBM_SETPOS, MPFROMSHORT(100), nullptr);
  const int plain = thumbLength();
  WinSendMsg(h, SBM_SETTHUMBSIZE, MPFROM2SHORT(50, 100), nullptr);
  const int half = thumbLength();
  EXPECT_NEAR(half, 168 / 2, 1);
  EXPECT_LT(plain, half);
}

TEST_F(ScrollBar, Snapshot) {
  HWND v = ControlTest::Make(WC_SCROLLBAR, "", SBS_VERT, 4, 4, 16, 180, 1);
  WinSendMsg(v, SBM_SETSCROLLBAR, MPFROMSHORT(30), MPFROM2SHORT(0, 100));
  WinSendMsg(v, SBM_SETTHUMBSIZE, MPFROM2SHORT(20, 100), nullptr);
  HWND focused = ControlTest::Make(WC_SCROLLBAR, "", SBS_VERT, 28, 4, 16, 180, 2);
  WinSendMsg(focused, SBM_SETSCROLLBAR, MPFROMSHORT(0), MPFROM2SHORT(0, 10));
  WinSetFocus(HWND_DESKTOP, focused);
  HWND disabled = ControlTest::Make(WC_SCROLLBAR, "", SBS_VERT | WS_DISABLED, 52, 4, 16, 180, 3);
  WinSendMsg(disabled, SBM_SETSCROLLBAR, MPFROMSHORT(5), MPFROM2SHORT(0, 10));
  HWND h = ControlTest::Make(WC_SCROLLBAR, "", SBS_HORZ, 80, 150, 200, 16, 4);
  WinSendMsg(h, SBM_SETSCROLLBAR, MPFROMSHORT(100), MPFROM2SHORT(0, 100));
  HWND pressed = ControlTest::Make(WC_SCROLLBAR, "", SBS_HORZ, 80, 120, 200, 16, 5);
  WinSendMsg(pressed, SBM_SETSCROLLBAR, MPFROMSHORT(50), MPFROM2SHORT(0, 100));
  ExpectSnapshot("scrollbars");
  // Held: the right arrow sinks (after the comparison, which shows the bars at rest).
  const POINTL p = Screen(pressed, 195, 8);
  screen->MouseMove(p.x, p.y);
  screen->ButtonDown(1);
  Pump();
  EXPECT_NE(At(pressed, 184, 14), At(h, 184, 14));  // the bevel's light edge turned dark
  screen->ButtonUp(1);
  Pump();
  EXPECT_EQ(At(pressed, 184, 14), At(h, 184, 14));
}

// The frame's FCF_VERTSCROLL makes one of these bars; its owner, the frame,
// passes what it hears on to the client.
class FrameScroll : public frametest::FrameTest {};

TEST_F(FrameScroll, TheFramesBarReachesTheClient) {
  HWND f = Frame(FCF_TITLEBAR | FCF_VERTSCROLL | FCF_SIZEBORDER);
  HWND bar = Part(f, FID_VERTSCROLL);
  ASSERT_NE(bar, NULLHANDLE);
  char cls[16];
  WinQueryClassName(bar, sizeof cls, cls);
  EXPECT_STREQ(cls, "#8");
  EXPECT_TRUE(WinQueryWindowULong(bar, QWL_STYLE) & SBS_VERT);
  WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(3), MPFROM2SHORT(0, 10));
  Pump();
  Log().Clear();
  RECTL r = Rect(bar);
  POINTL p{r.xLeft + 4, r.yBottom + 4};  // the down arrow
  WinMapWindowPoints(f, HWND_DESKTOP, &p, 1);
  screen->Click(p.x, p.y);
  Pump();
  auto got = Got({WM_VSCROLL});
  std::vector<std::pair<HWND, USHORT>> seen;
  for (const Logged& l : got)
    if (l.hwnd == client) seen.emplace_back(l.hwnd, SHORT2FROMMP(l.mp2));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].second, SB_LINEDOWN);
  EXPECT_EQ(seen[1].second, SB_ENDSCROLL);
  EXPECT_EQ(SHORT1FROMMP(got.back().mp1), FID_VERTSCROLL);
}

}  // namespace
