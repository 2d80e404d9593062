// Message order of position, z-order, activation and focus changes: one expected
// list per action.
#include "os2/win/toplevel.h"
#include "os2/win/win_fixture.h"

namespace {
using namespace wintest;

class Order : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    a = Top("A", 0, 0, 100, 100);
    b = Top("B", 50, 50, 100, 100);
    a1 = Child(a, 1, 0, 0, 10, 10, a);
    a2 = Child(a, 2, 20, 0, 10, 10, a);
    b1 = Child(b, 1, 0, 0, 10, 10, b);
    labels = {{a, "A"}, {b, "B"}, {a1, "a1"}, {a2, "a2"}, {b1, "b1"}};
    Log().Clear();
  }
  std::vector<Logged> Notable() {
    return Log().Only({WM_ADJUSTWINDOWPOS, WM_WINDOWPOSCHANGED, WM_SHOW, WM_SIZE, WM_MOVE, WM_ACTIVATE, WM_SETFOCUS,
                       WM_FOCUSCHANGE, WM_ENABLE});
  }
  HWND a, b, a1, a2, b1;
  std::vector<std::pair<HWND, std::string>> labels;
};

TEST_F(Order, MoveAndSize) {
  ASSERT_TRUE(WinSetWindowPos(a, 0, 5, 6, 200, 150, SWP_MOVE | SWP_SIZE));
  EXPECT_TRUE(Sequence(Notable(), {{a, WM_ADJUSTWINDOWPOS}, {a, WM_WINDOWPOSCHANGED}, {a, WM_SIZE}, {a, WM_MOVE}}, labels));
  auto size = Log().Only({WM_SIZE});
  EXPECT_EQ(SHORT1FROMMP(size[0].mp1), 100);
  EXPECT_EQ(SHORT1FROMMP(size[0].mp2), 200);
  EXPECT_EQ(SHORT2FROMMP(size[0].mp2), 150);
  SWP swp;
  ASSERT_TRUE(WinQueryWindowPos(a, &swp));
  EXPECT_EQ(swp.x, 5);
  EXPECT_EQ(swp.cx, 200);
  Log().Clear();
  // The same position again changes nothing and reports nothing changed.
  WinSetWindowPos(a, 0, 5, 6, 200, 150, SWP_MOVE | SWP_SIZE | SWP_NOADJUST);
  EXPECT_TRUE(Sequence(Notable(), {}, labels));
}

MRESULT Clamp(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_ADJUSTWINDOWPOS) {
    auto* p = static_cast<SWP*>(mp1);
    if (p->cx > 300) p->cx = 300;
  }
  return LoggingProc(hwnd, msg, mp1, mp2);
}

TEST_F(Order, AdjustWindowPosMayChangeTheNewPosition) {
  WinSubclassWindow(a, Clamp);
  WinSetWindowPos(a, 0, 0, 0, 999, 80, SWP_SIZE);
  RECTL r;
  WinQueryWindowRect(a, &r);
  EXPECT_EQ(r.xRight, 300);
  EXPECT_EQ(r.yTop, 80);
  WinSetWindowPos(a, 0, 0, 0, 999, 80, SWP_SIZE | SWP_NOADJUST);
  WinQueryWindowRect(a, &r);
  EXPECT_EQ(r.xRight, 999);
}

TEST_F(Order, ZOrderOfSiblings) {
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), b);
  ASSERT_TRUE(WinSetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER));
  EXPECT_TRUE(Sequence(Notable(), {{a, WM_ADJUSTWINDOWPOS}, {a, WM_WINDOWPOSCHANGED}}, labels));
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), a);
  EXPECT_EQ(WinQueryWindow(a, QW_NEXT), b);
  WinSetWindowPos(a2, a1, 0, 0, 0, 0, SWP_ZORDER);  // behind a1
  EXPECT_EQ(WinQueryWindow(a, QW_TOP), a1);
  EXPECT_EQ(WinQueryWindow(a1, QW_NEXT), a2);
  WinSetWindowPos(a1, HWND_BOTTOM, 0, 0, 0, 0, SWP_ZORDER);
  EXPECT_EQ(WinQueryWindow(a, QW_BOTTOM), a1);
}

TEST_F(Order, ActivationAndFocusAcrossTopLevelWindows) {
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, a1));
  EXPECT_TRUE(Sequence(Notable(),
                       {{a, WM_ADJUSTWINDOWPOS},
                        {a, WM_WINDOWPOSCHANGED},
                        {a, WM_ACTIVATE},
                        {a1, WM_FOCUSCHANGE},
                        {a1, WM_SETFOCUS}},
                       labels));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a1);
  Log().Clear();

  // Within the same window only the focus moves.
  WinSetFocus(HWND_DESKTOP, a2);
  EXPECT_TRUE(Sequence(Notable(), {{a1, WM_FOCUSCHANGE}, {a1, WM_SETFOCUS}, {a2, WM_FOCUSCHANGE}, {a2, WM_SETFOCUS}},
                       labels));
  auto lost = Log().Only({WM_SETFOCUS});
  EXPECT_EQ(HWNDFROMMP(lost[0].mp1), a2);
  EXPECT_EQ(LONGFROMMP(lost[0].mp2), FALSE);
  Log().Clear();

  // Activating B: B comes to the top, A loses focus and activation, B gains both.
  ASSERT_TRUE(WinSetActiveWindow(HWND_DESKTOP, b));
  EXPECT_TRUE(Sequence(Notable(),
                       {{b, WM_ADJUSTWINDOWPOS},
                        {b, WM_WINDOWPOSCHANGED},
                        {a2, WM_FOCUSCHANGE},
                        {a2, WM_SETFOCUS},
                        {a, WM_ACTIVATE},
                        {b, WM_ACTIVATE},
                        {b, WM_FOCUSCHANGE},
                        {b, WM_SETFOCUS}},
                       labels));
  auto act = Log().Only({WM_ACTIVATE});
  EXPECT_EQ(SHORT1FROMMP(act[0].mp1), FALSE);
  EXPECT_EQ(HWNDFROMMP(act[0].mp2), b);
  EXPECT_EQ(SHORT1FROMMP(act[1].mp1), TRUE);
  Log().Clear();

  // Back to A: the frame gives the focus back to the window that had it.
  WinSetActiveWindow(HWND_DESKTOP, a);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a2);
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), a);
}

TEST_F(Order, HidingOrDestroyingTheActiveWindowActivatesTheNext) {
  WinSetActiveWindow(HWND_DESKTOP, a);
  Log().Clear();
  ASSERT_TRUE(WinShowWindow(a, FALSE));
  EXPECT_TRUE(Sequence(Notable(),
                       {{a, WM_ADJUSTWINDOWPOS},
                        {a, WM_SHOW},
                        {a, WM_WINDOWPOSCHANGED},
                        {b, WM_ADJUSTWINDOWPOS},  // B comes to the top as it becomes active
                        {b, WM_WINDOWPOSCHANGED},
                        {a, WM_FOCUSCHANGE},
                        {a, WM_SETFOCUS},
                        {a, WM_ACTIVATE},
                        {b, WM_ACTIVATE},
                        {b, WM_FOCUSCHANGE},
                        {b, WM_SETFOCUS}},
                       labels));
  EXPECT_FALSE(WinIsWindowVisible(a1));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), b);
  WinDestroyWindow(b);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), NULLHANDLE);  // A is hidden: nobody is active
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), NULLHANDLE);
}

// A dialog D owned by A, active, with B lying between them in the z-order.
// When D is hidden or destroyed, A (enabled first, when D ran modally over it)
// takes the activation and gives the focus back to a1; B stays inactive.
TEST_F(Order, AHiddenOrDestroyedDialogHandsTheActivationToItsOwner) {
  struct Row {
    const char* name;
    bool modal;
    bool destroy;
    std::vector<std::pair<const char*, ULONG>> expected;
  };
  const std::vector<std::pair<const char*, ULONG>> handBack = {
      {"A", WM_ADJUSTWINDOWPOS}, {"A", WM_WINDOWPOSCHANGED}, {"D", WM_FOCUSCHANGE}, {"D", WM_SETFOCUS},
      {"D", WM_ACTIVATE},        {"A", WM_ACTIVATE},         {"a1", WM_FOCUSCHANGE}, {"a1", WM_SETFOCUS}};
  auto with = [&](std::vector<std::pair<const char*, ULONG>> before, std::vector<std::pair<const char*, ULONG>> after) {
    before.insert(before.end(), handBack.begin(), handBack.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
  };
  const Row rows[] = {
      {"hidden", false, false, with({{"D", WM_ADJUSTWINDOWPOS}, {"D", WM_SHOW}, {"D", WM_WINDOWPOSCHANGED}}, {})},
      {"destroyed", false, true, with({{"D", WM_SHOW}, {"D", WM_WINDOWPOSCHANGED}}, {{"D", WM_DESTROY}})},
      {"modal, hidden", true, false,
       with({{"D", WM_ADJUSTWINDOWPOS}, {"D", WM_SHOW}, {"D", WM_WINDOWPOSCHANGED}, {"A", WM_ENABLE}}, {})},
      {"modal, destroyed", true, true,
       with({{"D", WM_SHOW}, {"D", WM_WINDOWPOSCHANGED}, {"A", WM_ENABLE}}, {{"D", WM_DESTROY}})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WinSetFocus(HWND_DESKTOP, a1);
    WinSetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
    HWND d = WinCreateWindow(HWND_DESKTOP, kLogFrameClass, "D", WS_VISIBLE, 10, 10, 40, 40, a, HWND_TOP, 0, nullptr,
                             nullptr);
    if (row.modal) {
      WinEnableWindow(a, FALSE);  // as the modal loop does
      os2::win::SetWindowModal(d, true);
    }
    WinSetActiveWindow(HWND_DESKTOP, d);
    ASSERT_EQ(WinQueryWindow(d, QW_NEXT), b);
    auto names = labels;
    names.push_back({d, "D"});
    std::vector<Expected> expected;
    for (auto& [name, msg] : row.expected)
      for (auto& [h, label] : names)
        if (label == name) expected.push_back({h, msg});
    Log().Clear();
    if (row.destroy)
      ASSERT_TRUE(WinDestroyWindow(d));
    else
      ASSERT_TRUE(WinShowWindow(d, FALSE));
    auto seen = Log().Only({WM_ADJUSTWINDOWPOS, WM_WINDOWPOSCHANGED, WM_SHOW, WM_ACTIVATE, WM_SETFOCUS, WM_FOCUSCHANGE,
                            WM_ENABLE, WM_DESTROY});
    EXPECT_TRUE(Sequence(seen, expected, names));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a1);
    EXPECT_TRUE(WinIsWindowEnabled(a));
    WinDestroyWindow(d);
  }
}

TEST_F(Order, ShowActivateAndEnable) {
  HWND c = Top("C", 0, 0, 30, 30, 0);
  Log().Clear();
  WinSetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
  labels.push_back({c, "C"});
  EXPECT_TRUE(Sequence(Notable(),
                       {{c, WM_ADJUSTWINDOWPOS},
                        {c, WM_SHOW},
                        {c, WM_WINDOWPOSCHANGED},
                        {c, WM_ACTIVATE},
                        {c, WM_FOCUSCHANGE},
                        {c, WM_SETFOCUS}},
                       labels));
  Log().Clear();
  EXPECT_TRUE(WinEnableWindow(c, FALSE));
  EXPECT_TRUE(WinEnableWindow(c, FALSE));  // no change, no message
  EXPECT_FALSE(WinIsWindowEnabled(c));
  EXPECT_TRUE(WinEnableWindow(c, TRUE));
  EXPECT_TRUE(Sequence(Notable(), {{c, WM_ENABLE}, {c, WM_ENABLE}}, labels));
  WinEnableWindowUpdate(c, FALSE);
  EXPECT_FALSE(WinIsWindowVisible(c));
  WinEnableWindowUpdate(c, TRUE);
  EXPECT_TRUE(WinIsWindowVisible(c));
}

TEST_F(Order, MinimizeMaximizeRestore) {
  WinSetWindowPos(a, 0, 0, 0, 0, 0, SWP_MAXIMIZE);
  SWP swp;
  WinQueryWindowPos(a, &swp);
  EXPECT_TRUE(swp.fl & SWP_MAXIMIZE);
  EXPECT_EQ(swp.cx, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN));
  WinSetWindowPos(a, 0, 0, 0, 0, 0, SWP_MINIMIZE);
  WinQueryWindowPos(a, &swp);
  EXPECT_TRUE(swp.fl & SWP_MINIMIZE);
  EXPECT_FALSE(swp.fl & SWP_MAXIMIZE);
  WinSetWindowPos(a, 0, 0, 0, 0, 0, SWP_RESTORE);
  WinQueryWindowPos(a, &swp);
  EXPECT_EQ(swp.cx, 100);  // back to where it was before maximizing
  EXPECT_EQ(swp.x, 0);
  EXPECT_FALSE(swp.fl & (SWP_MINIMIZE | SWP_MAXIMIZE));
  auto changed = Log().Only({WM_WINDOWPOSCHANGED});
  ASSERT_EQ(changed.size(), 3u);
}

TEST_F(Order, MapWindowPoints) {
  WinSetWindowPos(a, 0, 100, 200, 0, 0, SWP_MOVE);
  POINTL p[2] = {{1, 2}, {3, 4}};
  ASSERT_TRUE(WinMapWindowPoints(a2, HWND_DESKTOP, p, 2));
  EXPECT_EQ(p[0].x, 121);
  EXPECT_EQ(p[0].y, 202);
  ASSERT_TRUE(WinMapWindowPoints(HWND_DESKTOP, b1, p, 1));
  EXPECT_EQ(p[0].x, 71);
  EXPECT_EQ(p[0].y, 152);
}

}  // namespace
