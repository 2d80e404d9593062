// Painting: invalid regions, WM_PAINT order, clipping of overlapping windows in
// one top-level buffer (pixel-exact, untouched pixels included), the paint class
// styles, window presentation spaces, the background erase and text.
#include "os2/win/paint.h"
#include "os2/win/win_fixture.h"

#include "os2/gpi/gpi.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <thread>

namespace {

using os2::gpi::Rect;
using wintest::WinTest;

// Laid over a whole buffer before the step under test. A pixel that still holds it afterwards was
// not painted, which is how the tests tell a repaint in the same colour from no repaint at all.
constexpr uint32_t kSentinel = 0x123456;

// One WM_PAINT as the window procedure saw it. PainterProc stores the rectangle WinBeginPaint
// returned, in window coordinates; SelfInvalidatingProc leaves it zero because only the number of
// paints matters there.
struct PaintRecord {
  HWND hwnd;
  RECTL rect;
  std::thread::id thread;
};

// Guards the three containers below. One test runs PainterProc on a second thread while the test
// thread sets colours and reads the records.
std::mutex g_mu;
// Looked up with operator[], so a window that paints before its colour is stored gets 0.
std::map<HWND, uint32_t> g_colors;
std::vector<PaintRecord> g_paints;
std::vector<ULONG> g_order;  // messages of interest, in the order they came

void SetColor(HWND h, uint32_t c) {
  std::lock_guard<std::mutex> g(g_mu);
  g_colors[h] = c;
}

// Returns a copy, so a test can walk the records without holding the lock while another thread may
// still be painting.
std::vector<PaintRecord> Paints() {
  std::lock_guard<std::mutex> g(g_mu);
  return g_paints;
}

// Paints the whole window in its colour; the PS must keep it to the invalid and
// visible part.
MRESULT PainterProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_PAINT: {
      RECTL r{};
      HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
      uint32_t color;
      {
        // The lock covers only the bookkeeping. std::mutex is not recursive, so holding it across
        // window calls that led back into this procedure on the same thread would deadlock.
        std::lock_guard<std::mutex> g(g_mu);
        g_paints.push_back({hwnd, r, std::this_thread::get_id()});
        g_order.push_back(WM_PAINT);
        color = g_colors[hwnd];
      }
      // Switches the PS to RGB mode. Without it the values from g_colors would be taken as colour
      // indices.
      GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
      RECTL all;
      WinQueryWindowRect(hwnd, &all);
      WinFillRect(hps, &all, static_cast<LONG>(color));
      WinEndPaint(hps);
      return nullptr;
    }
    // These messages are only logged, so that their place relative to WM_PAINT can be compared in
    // g_order.
    case WM_TIMER:
    case WM_USER: {
      std::lock_guard<std::mutex> g(g_mu);
      g_order.push_back(msg);
      return nullptr;
    }
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

class PaintTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    {
      // The records are globals and outlive each fixture, so paints and handles of an earlier test
      // have to be dropped here.
      std::lock_guard<std::mutex> g(g_mu);
      g_colors.clear();
      g_paints.clear();
      g_order.clear();
    }
    // The four classes share one procedure and differ only in class style, so a difference in what
    // gets painted comes from the style.
    ASSERT_TRUE(WinRegisterClass(hab, "Painter", PainterProc, 0, 0));
    ASSERT_TRUE(WinRegisterClass(hab, "SizeRedraw", PainterProc, CS_SIZEREDRAW, 0));
    ASSERT_TRUE(WinRegisterClass(hab, "SyncPaint", PainterProc, CS_SYNCPAINT, 0));
    ASSERT_TRUE(WinRegisterClass(hab, "ParentClip", PainterProc, CS_PARENTCLIP, 0));
  }

  // Creates the window at HWND_TOP, so among siblings a later one lies above an earlier one. The
  // colour can be stored only once the handle exists; a window that paints inside its own creation
  // does so before that.
  HWND Make(HWND parent, const char* cls, LONG x, LONG y, LONG cx, LONG cy, uint32_t color,
            ULONG style = WS_VISIBLE) {
    HWND h = WinCreateWindow(parent, cls, "", style, x, y, cx, cy, 0, HWND_TOP, 0, nullptr, nullptr);
    EXPECT_NE(h, NULLHANDLE);
    SetColor(h, color);
    return h;
  }

  // Drops the records but keeps the colours, since the windows go on painting with them.
  void ClearPaints() {
    std::lock_guard<std::mutex> g(g_mu);
    g_paints.clear();
    g_order.clear();
  }

  // Dereferences the result unchecked, so top must be a live window on the desktop; for others
  // WindowBuffer gives null.
  static os2::FrameBuffer& Buffer(HWND top) { return *os2::win::WindowBuffer(top); }
  // Writes straight into the pixels. Nothing becomes invalid and nothing is presented, so a later
  // change in the buffer comes from the code under test.
  static void Fill(HWND top, uint32_t c) {
    for (uint32_t& p : Buffer(top).pixels) p = c;
  }
};

// The image a sequence of opaque rectangles (buffer coordinates) gives over `base`.
struct Layer {
  // Half-open: x0 and y0 belong to the rectangle, x1 and y1 do not. {2, 2, 6, 6} is 4 x 4 pixels.
  Rect r;
  uint32_t color;
};

::testing::AssertionResult Image(const os2::FrameBuffer& fb, uint32_t base, const std::vector<Layer>& layers) {
  int bad = 0;
  std::string text;
  for (int y = 0; y < fb.height; ++y)
    for (int x = 0; x < fb.width; ++x) {
      uint32_t want = base;
      // The last layer containing the pixel wins, as with real painting. A final layer in
      // kSentinel therefore cuts a hole: kRectB in kB followed by the overlap in kSentinel expects
      // pixel 14,10 to be untouched.
      for (const Layer& l : layers)
        if (x >= l.r.x0 && x < l.r.x1 && y >= l.r.y0 && y < l.r.y1) want = l.color;
      uint32_t got = fb.AtPm(x, y);
      // The increment runs for each wrong pixel, so bad is the full count while only the first six
      // are written out.
      if (got != want && bad++ < 6) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "  pixel %d,%d is %06X, expected %06X\n", x, y, static_cast<unsigned>(got),
                      static_cast<unsigned>(want));
        text += buf;
      }
    }
  if (!bad) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << bad << " pixels differ:\n" << text;
}

// A scene in one top-level window T (40 x 30): B and C overlap, C above B;
// G is C's child, partly outside C (clipped by it).
constexpr uint32_t kT = 0x808080, kB = 0xFF0000, kC = 0x0000FF, kG = 0x00FF00;
// B is 20 x 14 at (4, 4) and C is 20 x 14 at (14, 10). G is 10 x 10 at (-4, 8) inside C, which
// puts it at {10, 18, 20, 28} in the buffer; cut by C it leaves {14, 18, 20, 24}.
const Rect kRectB{4, 4, 24, 18}, kRectC{14, 10, 34, 24}, kRectGShown{14, 18, 20, 24};

struct InvalidateCase {
  const char* name;
  ULONG styleT, styleB;
  char target;  // 'T', 'B', 'C', 'G'
  bool part;    // only the lower-left 5 x 5 of the target
  BOOL descendants;
  std::vector<char> paintOrder;
  // A kSentinel entry marks an area that must stay untouched although an earlier entry covers it.
  std::vector<std::pair<Rect, uint32_t>> repainted;  // buffer coordinates, in painting order
};

// Each case builds the scene anew, checks its first painting, wipes the buffer to the sentinel and
// invalidates one window. The order of the WM_PAINTs and each pixel are then compared, so both too
// much and too little painting fail.
TEST_F(PaintTest, InvalidationRepaintsExactlyTheSpoiledPixelsInOrder) {
  // Siblings paint from the top down, so where B does not clip, B (painted
  // after C) shows over C.
  const Rect overlap{14, 10, 24, 18};
  const std::vector<InvalidateCase> cases = {
      {"a lower sibling that does not clip paints over the sibling above it", 0, 0, 'B', false, FALSE, {'B'},
       {{kRectB, kB}}},
      {"a sibling that clips siblings paints only its visible part", 0, WS_CLIPSIBLINGS, 'B', false, FALSE,
       {'B'}, {{kRectB, kB}, {overlap, kSentinel}}},
      {"a parent that does not clip children repaints them too", 0, 0, 'T', false, FALSE, {'T', 'C', 'G', 'B'},
       {{Rect{0, 0, 40, 30}, kT}, {kRectC, kC}, {kRectGShown, kG}, {kRectB, kB}}},
      {"a parent that clips children leaves them alone", WS_CLIPCHILDREN, 0, 'T', false, FALSE, {'T'},
       {{Rect{0, 0, 40, 30}, kT}, {kRectB, kSentinel}, {kRectC, kSentinel}}},
      {"descendants asked for are repainted even when clipped", WS_CLIPCHILDREN, 0, 'T', false, TRUE,
       {'T', 'C', 'G', 'B'}, {{Rect{0, 0, 40, 30}, kT}, {kRectC, kC}, {kRectGShown, kG}, {kRectB, kB}}},
      {"a part of a window is followed by the lower sibling that paints over it there", 0, 0, 'C', true, FALSE,
       {'C', 'B'}, {{Rect{14, 10, 19, 15}, kC}, {Rect{14, 10, 19, 15}, kB}}},
      {"a child is cut by its parent", 0, 0, 'G', false, FALSE, {'G'}, {{kRectGShown, kG}}},
  };
  for (const InvalidateCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND t = Make(HWND_DESKTOP, "Painter", 100, 100, 40, 30, kT, WS_VISIBLE | c.styleT);
    HWND b = Make(t, "Painter", 4, 4, 20, 14, kB, WS_VISIBLE | c.styleB);
    HWND cc = Make(t, "Painter", 14, 10, 20, 14, kC);
    HWND g = Make(cc, "Painter", -4, 8, 10, 10, kG);
    Pump();
    // B is created before C and so lies below it, yet it paints later. Unless it clips its
    // siblings, its pixels end up over C's.
    const bool bOnTop = !(c.styleB & WS_CLIPSIBLINGS);
    const std::vector<Layer> full =
        bOnTop ? std::vector<Layer>{{Rect{0, 0, 40, 30}, kT}, {kRectC, kC}, {kRectGShown, kG}, {kRectB, kB}}
               : std::vector<Layer>{{Rect{0, 0, 40, 30}, kT}, {kRectB, kB}, {kRectC, kC}, {kRectGShown, kG}};
    // Stops here when the first painting is already wrong, since the comparison after the
    // invalidation would then say nothing. The base colour does not matter because T covers the
    // whole buffer.
    ASSERT_TRUE(Image(Buffer(t), 0, full));
    std::map<char, HWND> names{{'T', t}, {'B', b}, {'C', cc}, {'G', g}};
    Fill(t, kSentinel);
    // Forgets the paints caused by creating the windows; only those after the invalidation count.
    ClearPaints();
    // In the target's own coordinates. For C at (14, 10) it becomes {14, 10, 19, 15} in the
    // buffer, which lies wholly inside B, so B has to repaint the same 5 x 5 pixels after C.
    RECTL part{0, 0, 5, 5};
    ASSERT_TRUE(WinInvalidateRect(names[c.target], c.part ? &part : nullptr, c.descendants));
    Pump();
    // Turns handles into the letters of the case table, so the order can be compared with it and a
    // failure can be read.
    std::vector<char> order;
    for (const PaintRecord& p : Paints())
      for (auto& [n, h] : names)
        if (h == p.hwnd) order.push_back(n);
    EXPECT_EQ(order, c.paintOrder);
    std::vector<Layer> want;
    for (auto& [r, color] : c.repainted) want.push_back({r, color});
    EXPECT_TRUE(Image(Buffer(t), kSentinel, want));
    WinDestroyWindow(t);
  }
}

TEST_F(PaintTest, PaintRectangleIsTheInvalidPartAndInvalidationsCoalesce) {
  HWND t = Make(HWND_DESKTOP, "Painter", 0, 0, 40, 30, kT);
  Pump();
  ClearPaints();
  RECTL a{2, 2, 6, 6}, b{10, 3, 12, 8};
  WinInvalidateRect(t, &a, FALSE);
  WinInvalidateRect(t, &b, FALSE);
  RECTL update;
  // The update rectangle is the box around both parts: left and bottom 2 come from a, right 12 and
  // top 8 from b.
  ASSERT_TRUE(WinQueryUpdateRect(t, &update));
  EXPECT_EQ((std::vector<LONG>{update.xLeft, update.yBottom, update.xRight, update.yTop}),
            (std::vector<LONG>{2, 2, 12, 8}));
  Fill(t, kSentinel);
  Pump();
  auto paints = Paints();
  ASSERT_EQ(paints.size(), 1u);  // one WM_PAINT for both
  EXPECT_EQ(paints[0].rect.xLeft, 2);
  EXPECT_EQ(paints[0].rect.yTop, 8);
  // The region is kept exactly: the gap between the two is not painted.
  EXPECT_TRUE(Image(Buffer(t), kSentinel, {{Rect{2, 2, 6, 6}, kT}, {Rect{10, 3, 12, 8}, kT}}));
  EXPECT_FALSE(WinQueryUpdateRect(t, &update));

  // Validating a part leaves the rest.
  WinInvalidateRect(t, nullptr, FALSE);
  RECTL left{0, 0, 20, 30};
  // Validating columns 0 to 19 of a window 40 wide leaves 20 to 39 invalid, hence the edges 20 and
  // 40 below.
  WinValidateRect(t, &left, FALSE);
  ASSERT_TRUE(WinQueryUpdateRect(t, &update));
  EXPECT_EQ(update.xLeft, 20);
  EXPECT_EQ(update.xRight, 40);
  WinValidateRect(t, nullptr, FALSE);
  EXPECT_FALSE(WinQueryUpdateRect(t, &update));
}

TEST_F(PaintTest, PaintComesAfterPostedMessagesAndBeforeTimersParentsFirst) {
  HWND t = Make(HWND_DESKTOP, "Painter", 0, 0, 40, 30, kT);
  HWND child = Make(t, "Painter", 5, 5, 10, 10, kB);
  Pump();
  ClearPaints();
  // Started before anything is invalidated or posted, so its coming last is due to priority and
  // not to the order of the calls.
  WinStartTimer(hab, t, 1, 0);
  WinInvalidateRect(child, nullptr, FALSE);
  WinInvalidateRect(t, nullptr, TRUE);
  WinPostMsg(t, WM_USER, nullptr, nullptr);
  QMSG q;
  while (WinGetMsg(hab, &q, 0, 0, 0)) {
    WinDispatchMsg(hab, &q);
    // Tested after the dispatch, so PainterProc has already logged the timer. Leaving at the first
    // one keeps further ticks out of g_order.
    if (q.msg == WM_TIMER) break;
  }
  WinStopTimer(hab, t, 1);
  EXPECT_EQ(g_order, (std::vector<ULONG>{WM_USER, WM_PAINT, WM_PAINT, WM_TIMER}));
  auto paints = Paints();
  ASSERT_EQ(paints.size(), 2u);
  EXPECT_EQ(paints[0].hwnd, t);  // the parent first, though the child was invalid earlier
  EXPECT_EQ(paints[1].hwnd, child);
}

TEST_F(PaintTest, SizeRedrawDecidesWhatASizeChangeInvalidates) {
  for (const char* cls : {"Painter", "SizeRedraw"}) {
    SCOPED_TRACE(cls);
    const bool redraw = std::string(cls) == "SizeRedraw";
    HWND t = Make(HWND_DESKTOP, "Painter", 0, 0, 60, 40, kT);
    HWND w = Make(t, cls, 5, 5, 10, 10, kB);
    Pump();
    Fill(t, kSentinel);
    ClearPaints();
    // The window goes from {5, 5, 15, 15} to {5, 5, 25, 20} in the buffer. It covers more of the
    // parent and uncovers none of it, so a single paint, the window's own, is expected.
    WinSetWindowPos(w, 0, 0, 0, 20, 15, SWP_SIZE);  // grows right and up from its origin
    Pump();
    auto paints = Paints();
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].hwnd, w);
    if (redraw) {
      EXPECT_TRUE(Image(Buffer(t), kSentinel, {{Rect{5, 5, 25, 20}, kB}}));
    } else {
      EXPECT_EQ(paints[0].rect.xLeft, 0);  // bounding box of the uncovered L
      EXPECT_EQ(paints[0].rect.xRight, 20);
      // The sentinel layer is the old 10 x 10 area, which a class without CS_SIZEREDRAW must leave
      // as it was.
      EXPECT_TRUE(Image(Buffer(t), kSentinel, {{Rect{5, 5, 25, 20}, kB}, {Rect{5, 5, 15, 15}, kSentinel}}));
    }
    // Shrinking: the parent fills what the window gave up; the window itself
    // repaints only with CS_SIZEREDRAW.
    Fill(t, kSentinel);
    ClearPaints();
    WinSetWindowPos(w, 0, 0, 0, 10, 10, SWP_SIZE);
    Pump();
    // After shrinking to 10 x 10 the strip outside {5, 5, 15, 15} goes back to the parent. The
    // remaining corner is the window's, and turns kB only when its class redraws on a size change.
    std::vector<Layer> want{{Rect{5, 5, 25, 20}, kT}, {Rect{5, 5, 15, 15}, redraw ? kB : kSentinel}};
    EXPECT_TRUE(Image(Buffer(t), kSentinel, want));
    WinDestroyWindow(t);
  }
}

TEST_F(PaintTest, TopLevelBufferFollowsTheWindowSizeKeepingItsPixels) {
  HWND t = Make(HWND_DESKTOP, "Painter", 0, 0, 20, 10, kT);
  Pump();
  // Written past the window procedure in a colour it does not use, so a repaint of the old area
  // would overwrite it and show.
  Buffer(t).AtPm(3, 2) = 0xABCDEF;  // something painted earlier
  ClearPaints();
  WinSetWindowPos(t, 0, 0, 0, 30, 16, SWP_SIZE);
  // Checked before Pump: the buffer must have its new size when WinSetWindowPos returns, not only
  // after painting.
  EXPECT_EQ(Buffer(t).width, 30);
  EXPECT_EQ(Buffer(t).height, 16);
  Pump();
  EXPECT_EQ(Buffer(t).AtPm(3, 2), 0xABCDEFu);  // kept at its place from the bottom left
  EXPECT_TRUE(Image(Buffer(t), kT, {{Rect{3, 2, 4, 3}, 0xABCDEF}}));
  ASSERT_EQ(Paints().size(), 1u);
  EXPECT_EQ(Paints()[0].rect.xRight, 30);
}

TEST_F(PaintTest, MovingAndHidingAChildRepaintsBothPlaces) {
  HWND t = Make(HWND_DESKTOP, "Painter", 0, 0, 40, 30, kT);
  HWND w = Make(t, "Painter", 2, 2, 8, 8, kB);
  Pump();
  Fill(t, kSentinel);
  // The old place {2, 2, 10, 10} and the new one {20, 12, 28, 20} do not touch. The buffer held
  // only the sentinel before the move, so kB at the new place means the child painted there and
  // its old pixels were not just carried over.
  WinSetWindowPos(w, 0, 20, 12, 0, 0, SWP_MOVE);
  Pump();
  EXPECT_TRUE(Image(Buffer(t), kSentinel, {{Rect{2, 2, 10, 10}, kT}, {Rect{20, 12, 28, 20}, kB}}));
  Fill(t, kSentinel);
  WinShowWindow(w, FALSE);
  Pump();
  EXPECT_TRUE(Image(Buffer(t), kSentinel, {{Rect{20, 12, 28, 20}, kT}}));
  // Invalid windows that are hidden are not painted.
  ClearPaints();
  WinInvalidateRect(w, nullptr, FALSE);
  Pump();
  EXPECT_TRUE(Paints().empty());
}

TEST_F(PaintTest, DestroyingAChildRepaintsWhatItCovered) {
  HWND t = Make(HWND_DESKTOP, "Painter", 0, 0, 40, 30, kT);
  HWND b = Make(t, "Painter", 4, 4, 20, 14, kB);
  Make(t, "Painter", 14, 10, 20, 14, kC);
  Pump();
  Fill(t, kSentinel);
  ASSERT_TRUE(WinDestroyWindow(b));
  Pump();
  // The parent fills the hole; C, which does not clip, repaints over it where it overlaps.
  EXPECT_TRUE(Image(Buffer(t), kSentinel, {{kRectB, kT}, {Rect{14, 10, 24, 18}, kC}}));
}

TEST_F(PaintTest, RaisingASiblingRepaintsTheOverlap) {
  HWND t = Make(HWND_DESKTOP, "Painter", 0, 0, 40, 30, kT);
  HWND b = Make(t, "Painter", 4, 4, 20, 14, kB);
  HWND c = Make(t, "Painter", 14, 10, 20, 14, kC);
  Pump();
  Fill(t, kSentinel);
  // Neither clips its siblings, so the lower one paints last and shows where they overlap.
  WinSetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
  Pump();
  EXPECT_TRUE(Image(Buffer(t), kSentinel, {{kRectB, kB}, {Rect{14, 10, 24, 18}, kC}}));
  // The buffer is not wiped in between. B is below again and paints last, so the overlap turns
  // from kC to kB, while the rest of C still shows the sentinel from the first step.
  WinSetWindowPos(b, HWND_BOTTOM, 0, 0, 0, 0, SWP_ZORDER);
  Pump();
  EXPECT_TRUE(Image(Buffer(t), kSentinel, {{kRectB, kB}}));
  (void)c;
}

TEST_F(PaintTest, SyncPaintWindowsPaintInsideTheInvalidation) {
  HWND t = Make(HWND_DESKTOP, "Painter", 0, 0, 40, 30, kT);
  HWND sync = Make(t, "SyncPaint", 2, 2, 8, 8, kB);
  HWND plain = Make(t, "Painter", 20, 2, 8, 8, kC);
  Pump();
  ClearPaints();
  WinInvalidateRect(sync, nullptr, FALSE);
  ASSERT_EQ(Paints().size(), 1u);  // before any message was read
  EXPECT_EQ(Paints()[0].hwnd, sync);
  // Without CS_SYNCPAINT the window is only marked invalid, so the count stays at one until the
  // queue is pumped.
  WinInvalidateRect(plain, nullptr, FALSE);
  EXPECT_EQ(Paints().size(), 1u);
  Pump();
  EXPECT_EQ(Paints().size(), 2u);
}

// A window shown with its children: a synchronous child under a parent that
// paints over its children waits for the parent's paint, and shows in the end.
TEST_F(PaintTest, SyncPaintChildWaitsForAParentThatPaintsOverIt) {
  struct Case {
    const char* name;
    const char* parentClass;
    ULONG parentStyle;
    // Whether the child must have painted by the time WinShowWindow returns, before any message is
    // read.
    bool childAtOnce;
  } cases[] = {
      {"queued parent, no WS_CLIPCHILDREN", "Painter", 0, false},
      {"queued parent with WS_CLIPCHILDREN", "Painter", WS_CLIPCHILDREN, true},
      {"parent painting at once itself", "SyncPaint", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // T clips its children, so its own queued paint cannot cover p or the child; only the relation
    // between those two varies in the cases.
    HWND t = Make(HWND_DESKTOP, "Painter", 0, 0, 40, 30, kT, WS_CLIPCHILDREN);
    HWND p = Make(t, c.parentClass, 0, 0, 40, 30, kC, WS_VISIBLE | c.parentStyle);
    HWND child = Make(p, "SyncPaint", 2, 2, 8, 8, kB);
    Pump();
    ClearPaints();
    // T is already visible; the case relies on this call spoiling the whole tree again.
    WinShowWindow(t, TRUE);
    // Taken before Pump, so it holds just the paints made inside WinShowWindow.
    const auto now = Paints();
    EXPECT_EQ(std::any_of(now.begin(), now.end(), [&](const PaintRecord& r) { return r.hwnd == child; }),
              c.childAtOnce);
    Pump();
    // The parent p fills all of T, so its colour is the base. The child must show on top in each
    // case, whichever of the two painted first.
    EXPECT_TRUE(Image(Buffer(t), kC, {{Rect{2, 2, 10, 10}, kB}}));
    WinDestroyWindow(t);
  }
}

// Invalidates itself while painting: must not recurse.
MRESULT SelfInvalidatingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_PAINT) {
    {
      // Recorded before anything else, so a nested paint would raise the count as well.
      std::lock_guard<std::mutex> g(g_mu);
      g_paints.push_back({hwnd, {}, std::this_thread::get_id()});
    }
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    // Comes after WinBeginPaint has taken the invalid region, so it creates a new one that
    // WinEndPaint must not discard.
    WinInvalidateRect(hwnd, nullptr, FALSE);
    WinEndPaint(hps);
    return nullptr;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(PaintTest, SyncPaintWindowInvalidatingItselfWaitsForTheQueue) {
  ASSERT_TRUE(WinRegisterClass(hab, "SelfInvalidating", SelfInvalidatingProc, CS_SYNCPAINT, 0));
  HWND t = Make(HWND_DESKTOP, "Painter", 0, 0, 40, 30, kT);
  Pump();
  ClearPaints();
  HWND w = Make(t, "SelfInvalidating", 2, 2, 8, 8, kB);
  EXPECT_EQ(Paints().size(), 1u);
  EXPECT_TRUE(WinQueryUpdateRect(w, nullptr));  // the second paint waits in the queue
  QMSG q;
  // Takes one WM_PAINT and does not dispatch it. Each paint invalidates the window again, so a
  // loop that dispatches until the queue is empty might not end.
  ASSERT_TRUE(WinPeekMsg(hab, &q, 0, WM_PAINT, WM_PAINT, PM_REMOVE));
  EXPECT_EQ(q.hwnd, w);
}

TEST_F(PaintTest, ParentClipWindowsDrawOverTheirParent) {
  HWND t = Make(HWND_DESKTOP, "Painter", 0, 0, 40, 30, kT);
  HWND clipped = Make(t, "Painter", 2, 2, 8, 8, kB);
  HWND unclipped = Make(t, "ParentClip", 20, 2, 8, 8, kC);
  Pump();
  Fill(t, kSentinel);
  // Both draw a square reaching 4 pixels outside themselves.
  for (HWND h : {clipped, unclipped}) {
    HPS hps = WinGetPS(h);
    ASSERT_NE(hps, NULLHANDLE);
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
    // For the window at (2, 2) this is {-2, 0, 14, 10} in the buffer and is cut to the window, {2,
    // 2, 10, 10}. For the CS_PARENTCLIP window at (20, 2) it is {16, 0, 32, 10}, which lies inside
    // the parent and so appears whole.
    RECTL r{-4, -2, 12, 8};
    WinFillRect(hps, &r, 0x00FFFF);
    EXPECT_TRUE(WinReleasePS(hps));
  }
  EXPECT_TRUE(Image(Buffer(t), kSentinel, {{Rect{2, 2, 10, 10}, 0x00FFFF}, {Rect{16, 0, 32, 10}, 0x00FFFF}}));
}

TEST_F(PaintTest, GetPSDrawsOutsidePaintClippedAndReachesTheScreen) {
  HWND t = Make(HWND_DESKTOP, "Painter", 100, 50, 40, 30, kT);
  // B clips its siblings, so the fill below must leave out the part covered by C, which is created
  // later and lies above it.
  HWND b = Make(t, "Painter", 4, 4, 20, 14, kB, WS_VISIBLE | WS_CLIPSIBLINGS);
  Make(t, "Painter", 14, 10, 20, 14, kC);
  Pump();
  HPS hps = WinGetPS(b);
  ASSERT_NE(hps, NULLHANDLE);
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  RECTL all{0, 0, 20, 14};
  WinFillRect(hps, &all, 0xFFFF00);
  // WinEndPaint is not for this PS; WinReleasePS is.
  EXPECT_FALSE(WinEndPaint(hps));
  EXPECT_TRUE(WinReleasePS(hps));
  EXPECT_FALSE(WinReleasePS(hps));
  EXPECT_TRUE(Image(Buffer(t), kT, {{kRectB, 0xFFFF00}, {kRectC, kC}}));
  // Released: the headless screen shows it at the window's place.
  os2::FrameBuffer screen = platform.headless()->Snapshot();
  // The screen position is the window's position plus the buffer position. (5, 5) lies in B alone,
  // (20, 15) where C covers B, and (1, 1) in T alone.
  EXPECT_EQ(screen.AtPm(100 + 5, 50 + 5), 0xFFFF00u);
  EXPECT_EQ(screen.AtPm(100 + 20, 50 + 15), kC);
  EXPECT_EQ(screen.AtPm(100 + 1, 50 + 1), kT);
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceDescendantsIncluded) {
  HWND t = Make(HWND_DESKTOP, "Painter", 0, 0, 40, 30, kT);
  HWND w = Make(t, "Painter", 2, 2, 20, 20, kB);
  HWND inner = Make(w, "Painter", 2, 2, 5, 5, kC);
  HWND other = Make(t, "Painter", 25, 2, 5, 5, kG);
  Pump();
  ClearPaints();
  // Makes all four windows invalid, so the update of w has something to leave alone: its parent
  // and its sibling must still be waiting afterwards.
  WinInvalidateRect(t, nullptr, TRUE);
  ASSERT_TRUE(WinUpdateWindow(w));
  auto paints = Paints();
  ASSERT_EQ(paints.size(), 2u);
  EXPECT_EQ(paints[0].hwnd, w);
  EXPECT_EQ(paints[1].hwnd, inner);
  EXPECT_TRUE(WinQueryUpdateRect(t, nullptr));  // outside w: still waiting
  EXPECT_TRUE(WinQueryUpdateRect(other, nullptr));
  EXPECT_FALSE(WinQueryUpdateRect(w, nullptr));
  EXPECT_FALSE(WinUpdateWindow(0x7777));
}

TEST_F(PaintTest, PaintingHappensOnTheOwnerThread) {
  std::mutex mu;
  std::condition_variable cv;
  HWND top = 0;
  std::thread::id workerId;
  // The worker creates the queue and the window itself, which makes it the thread the window's
  // messages belong to.
  std::thread worker([&] {
    HAB h = WinInitialize(0);
    HMQ q = WinCreateMsgQueue(h, 0);
    HWND w = WinCreateWindow(HWND_DESKTOP, "Painter", "", WS_VISIBLE, 0, 0, 20, 20, 0, HWND_TOP, 0, nullptr, nullptr);
    SetColor(w, kB);
    QMSG m;
    while (WinPeekMsg(h, &m, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(h, &m);
    {
      std::lock_guard<std::mutex> g(mu);
      // Published only after the worker has handled its first messages, so the paints from
      // creation are already recorded when the test thread clears them.
      top = w;
      workerId = std::this_thread::get_id();
    }
    cv.notify_all();
    while (WinGetMsg(h, &m, 0, 0, 0)) WinDispatchMsg(h, &m);
    WinDestroyWindow(w);
    WinDestroyMsgQueue(q);
    WinTerminate(h);
  });
  {
    std::unique_lock<std::mutex> lk(mu);
    cv.wait(lk, [&] { return top != 0; });
  }
  ClearPaints();
  SetColor(top, kC);
  WinInvalidateRect(top, nullptr, FALSE);
  ASSERT_TRUE(WinUpdateWindow(top));  // sends WM_PAINT to the owner and waits
  // The owner's own loop may take the queued WM_PAINT before the sent one arrives,
  // so there can be two paints; every one of them runs on the owner thread.
  auto paints = Paints();
  ASSERT_GE(paints.size(), 1u);
  for (const auto& p : paints) EXPECT_EQ(p.thread, workerId);
  EXPECT_TRUE(Image(Buffer(top), 0, {{Rect{0, 0, 20, 20}, kC}}));
  // Ends the worker's WinGetMsg loop, after which the worker destroys its window. The buffer must
  // therefore be compared before this line.
  WinPostMsg(top, WM_QUIT, nullptr, nullptr);
  worker.join();
}

MRESULT FrameLikeProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_PAINT) {
    RECTL r;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
    // Fills the client's area too, since the frame does not clip its children. The client's part
    // is then coloured over only if the client asks for it.
    WinFillRect(hps, &r, static_cast<LONG>(kT));
    os2::win::EraseClientBackground(WinWindowFromID(hwnd, 1), hps, r);
    WinEndPaint(hps);
    return nullptr;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT ErasingClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Answers TRUE and draws nothing, so any SYSCLR_WINDOW pixels in the client come from the frame.
  if (msg == WM_ERASEBACKGROUND) return MRFROMLONG(TRUE);
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(PaintTest, EraseBackgroundFillsTheClientOnlyWhenItAsks) {
  ASSERT_TRUE(WinRegisterClass(hab, "FrameLike", FrameLikeProc, 0, 0));
  ASSERT_TRUE(WinRegisterClass(hab, "Erasing", ErasingClientProc, 0, 0));
  ASSERT_TRUE(WinRegisterClass(hab, "Plain", WinDefWindowProc, 0, 0));
  const uint32_t window = static_cast<uint32_t>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOW, 0));
  for (const char* cls : {"Erasing", "Plain"}) {
    SCOPED_TRACE(cls);
    HWND f = WinCreateWindow(HWND_DESKTOP, "FrameLike", "", WS_VISIBLE, 0, 0, 30, 20, 0, HWND_TOP, 0, nullptr, nullptr);
    // The identifier 1 is what FrameLikeProc looks up to find its client. The client takes {5, 4,
    // 25, 16} of the frame.
    WinCreateWindow(f, cls, "", WS_VISIBLE, 5, 4, 20, 12, 0, HWND_TOP, 1, nullptr, nullptr);
    Pump();
    bool erased = std::string(cls) == "Erasing";
    EXPECT_TRUE(Image(Buffer(f), kT, {{Rect{5, 4, 25, 16}, erased ? window : kT}}));
    WinDestroyWindow(f);
  }
  // The default answer is zero, meaning no erase, which is why the "Plain" client keeps the
  // frame's colour.
  EXPECT_EQ(WinDefWindowProc(0, WM_ERASEBACKGROUND, nullptr, nullptr), nullptr);
}

// Draws its text through WinBeginPaint.
MRESULT TextProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_PAINT) {
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    // This PS is not switched to RGB mode, so the CLR_ values are colour indices; CLR_WHITE
    // arrives in the buffer as 0xFFFFFF.
    WinFillRect(hps, &r, CLR_WHITE);
    WinDrawText(hps, -1, "Painted text", &r, CLR_BLACK, CLR_WHITE, DT_LEFT | DT_VCENTER);
    WinEndPaint(hps);
    return nullptr;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

Rect InkBox(const os2::FrameBuffer& fb, Rect within, uint32_t background) {
  // Starts inside out, so the first pixel found sets all four edges. A single pixel at (5, 7)
  // gives {5, 7, 6, 8}; if none is found the box stays inverted and an all-zero one is returned.
  Rect r{within.x1, within.y1, within.x0, within.y0};
  for (int y = within.y0; y < within.y1; ++y)
    for (int x = within.x0; x < within.x1; ++x)
      if (fb.AtPm(x, y) != background) {
        r.x0 = std::min(r.x0, x);
        r.y0 = std::min(r.y0, y);
        r.x1 = std::max(r.x1, x + 1);
        r.y1 = std::max(r.y1, y + 1);
      }
  return r.Empty() ? Rect{} : r;
}

TEST_F(PaintTest, TextDrawnWhilePaintingStaysInsideItsWindowAndTheUpdateArea) {
  ASSERT_TRUE(WinRegisterClass(hab, "Text", TextProc, 0, 0));
  HWND t = Make(HWND_DESKTOP, "Painter", 0, 0, 200, 60, kT);
  HWND w = WinCreateWindow(t, "Text", "", WS_VISIBLE, 10, 10, 150, 40, 0, HWND_TOP, 0, nullptr, nullptr);
  Pump();
  const os2::FrameBuffer& fb = Buffer(t);
  Rect ink = InkBox(fb, Rect{10, 10, 160, 50}, 0xFFFFFF);
  ASSERT_FALSE(ink.Empty());
  EXPECT_NEAR(ink.x0, 10, 2);  // left aligned: at the window's edge, give or take a bearing
  EXPECT_LT(ink.x1, 160);
  EXPECT_GT(ink.x1 - ink.x0, 40);  // twelve characters of the system font
  int height = ink.y1 - ink.y0;
  EXPECT_GE(height, 8);
  EXPECT_LE(height, os2::gpi::kSystemFontCharHeight);
  int middle = (ink.y0 + ink.y1) / 2;  // vertically centred
  EXPECT_NEAR(middle, 30, 3);
  // Outside the window nothing but the top-level's own colour.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      if (x < 10 || x >= 160 || y < 10 || y >= 50) {
        ASSERT_EQ(fb.AtPm(x, y), kT) << x << "," << y;
      }
  // Repainting only the left half leaves the right half's pixels as they are.
  Fill(t, kSentinel);
  // Becomes {10, 10, 40, 50} in the buffer. The text starts near column 10 and is more than 40
  // pixels wide, so it would pass column 40 if it were not clipped to the update area.
  RECTL left{0, 0, 30, 40};
  WinInvalidateRect(w, &left, FALSE);
  Pump();
  Rect changed = InkBox(fb, Rect{0, 0, 200, 60}, kSentinel);
  EXPECT_EQ(changed, (Rect{10, 10, 40, 50}));
}

TEST_F(PaintTest, BadHandlesAreRefused) {
  RECTL r;
  EXPECT_EQ(WinBeginPaint(0x7777, NULLHANDLE, &r), NULLHANDLE);
  // The low 16 bits hold the error code; the high ones carry the severity.
  EXPECT_EQ(WinGetLastError(hab) & 0xFFFF, PMERR_INVALID_HWND);
  EXPECT_FALSE(WinEndPaint(0x1234));
  EXPECT_FALSE(WinReleasePS(0x1234));
  EXPECT_FALSE(WinInvalidateRect(0x7777, nullptr, FALSE));
  EXPECT_FALSE(WinValidateRect(0x7777, nullptr, FALSE));
  EXPECT_EQ(WinGetPS(0x7777), NULLHANDLE);
  HWND t = Make(HWND_DESKTOP, "Painter", 0, 0, 10, 10, kT);
  Pump();
  // A paint PS cannot be released as if it came from WinGetPS, nor begun twice.
  HPS hps = WinBeginPaint(t, NULLHANDLE, &r);
  ASSERT_NE(hps, NULLHANDLE);
  // After Pump nothing is invalid. WinBeginPaint still returns a PS, with an empty rectangle.
  EXPECT_EQ((std::vector<LONG>{r.xLeft, r.yBottom, r.xRight, r.yTop}), (std::vector<LONG>{0, 0, 0, 0}));
  EXPECT_FALSE(WinReleasePS(hps));
  EXPECT_EQ(WinBeginPaint(t, hps, &r), NULLHANDLE);
  EXPECT_TRUE(WinEndPaint(hps));
  EXPECT_FALSE(WinEndPaint(hps));
}

TEST_F(PaintTest, ScreenPSMeasuresText) {
  HPS hps = WinGetScreenPS(HWND_DESKTOP);
  ASSERT_NE(hps, NULLHANDLE);
  FONTMETRICS fm{};
  EXPECT_TRUE(GpiQueryFontMetrics(hps, sizeof fm, &fm));
  EXPECT_GT(fm.lMaxBaselineExt, 0);
  EXPECT_TRUE(WinReleasePS(hps));
}

TEST_F(PaintTest, PaintWithTheCallersPSRestoresItAfterwards) {
  HWND t = Make(HWND_DESKTOP, "Painter", 0, 0, 20, 20, kT);
  Pump();
  HPS mine = WinGetPS(t);
  Fill(t, kSentinel);
  RECTL part{0, 0, 5, 5};
  WinInvalidateRect(t, &part, FALSE);
  RECTL r;
  ASSERT_EQ(WinBeginPaint(t, mine, &r), mine);
  // The RGB mode set here outlasts WinEndPaint, since the last fill below passes an RGB value
  // without setting it again.
  GpiCreateLogColorTable(mine, 0, LCOLF_RGB, 0, 0, nullptr);
  RECTL all{0, 0, 20, 20};
  WinFillRect(mine, &all, 0xFF00FF);
  EXPECT_TRUE(WinEndPaint(mine));
  // During the paint the caller's PS is narrowed to the invalid 5 x 5 corner, although the fill
  // asks for the whole window.
  EXPECT_TRUE(Image(Buffer(t), kSentinel, {{Rect{0, 0, 5, 5}, 0xFF00FF}}));
  WinFillRect(mine, &all, 0x00FF00);  // the whole window again
  EXPECT_TRUE(Image(Buffer(t), 0x00FF00, {}));
  EXPECT_TRUE(WinReleasePS(mine));
}

}  // namespace

namespace {

class PresentTest : public WinTest {};

// A desktop that stops taking pictures (an X server that no longer reads) holds
// up the thread presenting, and nothing else: the shutdown still reaches every
// queue and other threads still use the window tree.
TEST_F(PresentTest, APresentThatHangsHoldsUpOnlyThePresentingThread) {
  os2::HeadlessScreen* screen = platform.headless();
  ASSERT_NE(screen, nullptr);
  std::mutex mu;
  std::condition_variable cv;
  bool stalled = false, release = false;
  // Matches no running thread until the worker stores its own id, so presents made before that
  // pass through the hook.
  std::thread::id painter;
  screen->SetPresentHook([&](ULONG) {
    std::unique_lock<std::mutex> lk(mu);
    // Presents by other threads return at once; otherwise the test thread would block on its own
    // drawing below.
    if (std::this_thread::get_id() != painter) return;
    stalled = true;
    cv.notify_all();
    // Waiting gives up mu, so the test thread can see stalled and later set release while this
    // thread stays inside the present.
    cv.wait(lk, [&] { return release; });
  });
  bool quitThere = false;
  std::thread t([&] {
    {
      std::lock_guard<std::mutex> g(mu);
      // Stored before the window exists, since its first paint is the present that has to stall.
      painter = std::this_thread::get_id();
    }
    HAB h = WinInitialize(0);
    HMQ q = WinCreateMsgQueue(h, 0);
    HWND w = WinCreateWindow(HWND_DESKTOP, wintest::kLogClass, "", WS_VISIBLE, 0, 0, 50, 50, 0, HWND_TOP, 0, nullptr,
                             nullptr);
    QMSG m;
    while (WinGetMsg(h, &m, 0, 0, 0)) WinDispatchMsg(h, &m);  // its first paint presents
    quitThere = m.msg == WM_QUIT;
    WinDestroyWindow(w);
    WinDestroyMsgQueue(q);
    WinTerminate(h);
  });
  {
    std::unique_lock<std::mutex> lk(mu);
    cv.wait(lk, [&] { return stalled; });
  }
  screen->LoseDisplay();  // the shutdown
  QMSG m;
  // From here until release is set the checks are EXPECTs. An ASSERT would leave the test with the
  // worker still joinable, and destroying a joinable std::thread ends the program.
  EXPECT_TRUE(WinPeekMsg(hab, &m, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
  HWND mine = Top("mine", 100, 100, 20, 20);
  EXPECT_TRUE(WinSetWindowPos(mine, 0, 110, 100, 0, 0, SWP_MOVE));
  HPS hps = WinGetPS(mine);
  RECTL r{0, 0, 20, 20};
  EXPECT_TRUE(WinFillRect(hps, &r, CLR_RED));
  WinReleasePS(hps);
  {
    std::lock_guard<std::mutex> g(mu);
    release = true;
  }
  cv.notify_all();
  t.join();
  // Read after join, which makes the worker's write visible here without a lock.
  EXPECT_TRUE(quitThere);
  // The hook refers to locals of this test by reference, so it is removed before they go out of
  // scope.
  screen->SetPresentHook(nullptr);
}

// A window made narrower than one pixel keeps its height and loses its
// pixels; made wide again it paints as before.
TEST_F(PaintTest, AWindowOfNoWidthKeepsWorking) {
  HWND w = Top("w", 100, 100, 40, 30);
  EXPECT_TRUE(WinSetWindowPos(w, 0, 0, 0, 0, 30, SWP_SIZE));
  EXPECT_EQ(Buffer(w).width, 0);
  EXPECT_TRUE(WinSetWindowPos(w, 0, 0, 0, 40, 30, SWP_SIZE));
  HPS hps = WinGetPS(w);
  RECTL r{0, 0, 40, 30};
  EXPECT_TRUE(WinFillRect(hps, &r, CLR_RED));
  WinReleasePS(hps);
  EXPECT_EQ(Buffer(w).width, 40);
  // Compares the top right pixel of the 40 x 30 buffer with the bottom left one, so the fill must
  // have reached the full new width.
  EXPECT_EQ(Buffer(w).AtPm(39, 29), Buffer(w).AtPm(0, 0));
}

}  // namespace
