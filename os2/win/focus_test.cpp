// Focus and activation changed again by the handlers of a change, by several
// threads at once, and by a thread that is suspended or ends in the middle of
// one: the change made last stands, and exactly the windows the system names
// as focus and active window were last told they have the focus and are active.
#include "os2/win/win_fixture.h"

#include <map>

namespace {
using namespace wintest;

// What each window was last told by WM_SETFOCUS and WM_ACTIVATE.
std::vector<HWND> ToldTrue(ULONG msg) {
  std::map<HWND, bool> last;
  for (const Logged& e : Log().Entries()) {
    if (e.msg != msg) continue;
    last[e.hwnd] = msg == WM_SETFOCUS ? LONGFROMMP(e.mp2) != 0 : SHORT1FROMMP(e.mp1) != 0;
  }
  std::vector<HWND> out;
  for (auto& [h, on] : last)
    if (on && WinIsWindow(0, h)) out.push_back(h);
  return out;
}

::testing::AssertionResult OneFocusOneActive() {
  HWND focus = WinQueryFocus(HWND_DESKTOP), active = WinQueryActiveWindow(HWND_DESKTOP);
  std::vector<HWND> wantFocus, wantActive;
  if (focus) wantFocus.push_back(focus);
  if (active) wantActive.push_back(active);
  auto toldFocus = ToldTrue(WM_SETFOCUS), toldActive = ToldTrue(WM_ACTIVATE);
  if (toldFocus == wantFocus && toldActive == wantActive) return ::testing::AssertionSuccess();
  auto list = [](const std::vector<HWND>& v) {
    std::string s;
    for (HWND h : v) s += " " + std::to_string(h);
    return s;
  };
  return ::testing::AssertionFailure() << "focus " << focus << ", told:" << list(toldFocus) << "; active " << active
                                       << ", told:" << list(toldActive);
}

// --- Handlers that change the focus again ---------------------------------

// A reaction: when window `on` gets `msg` with `flag` (TRUE/FALSE), it moves the
// focus to `focusTo` or activates `activate`, once.
struct Reaction {
  HWND on = 0;
  ULONG msg = 0;
  bool flag = false;
  HWND focusTo = 0;
  HWND activate = 0;
  bool done = false;
};
Reaction g_reaction;

MRESULT ReactingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MRESULT r = LoggingProc(hwnd, msg, mp1, mp2);
  Reaction& x = g_reaction;
  bool flag = msg == WM_SETFOCUS ? LONGFROMMP(mp2) != 0 : msg == WM_ADJUSTWINDOWPOS ? true : SHORT1FROMMP(mp1) != 0;
  if (msg == WM_FOCUSCHANGE) flag = SHORT1FROMMP(mp2) != 0;
  if (!x.done && hwnd == x.on && msg == x.msg && flag == x.flag) {
    x.done = true;
    if (x.focusTo) WinSetFocus(HWND_DESKTOP, x.focusTo);
    if (x.activate) WinSetActiveWindow(HWND_DESKTOP, x.activate);
  }
  return r;
}

class Focus : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    ASSERT_TRUE(WinRegisterClass(hab, "ReactFrame", ReactingProc, CS_FRAME, FRAME_WINDOW_BYTES));
    ASSERT_TRUE(WinRegisterClass(hab, "React", ReactingProc, 0, 8));
  }
  HWND Frame(const char* name, LONG x) {
    HWND h = WinCreateWindow(HWND_DESKTOP, "ReactFrame", name, WS_VISIBLE, x, 0, 100, 100, 0, HWND_TOP, 0, nullptr,
                             nullptr);
    labels.push_back({h, name});
    return h;
  }
  HWND Control(HWND parent, const char* name, ULONG id) {
    HWND h = WinCreateWindow(parent, "React", "", WS_VISIBLE, 10 * static_cast<LONG>(id), 0, 10, 10, parent,
                             HWND_TOP, id, nullptr, nullptr);
    labels.push_back({h, name});
    return h;
  }
  HWND Named(const std::string& name) {
    for (auto& [h, n] : labels)
      if (n == name) return h;
    ADD_FAILURE() << "no window " << name;
    return 0;
  }
  std::vector<std::pair<HWND, std::string>> labels;
};

TEST_F(Focus, AChangeInterruptedByAHandlersChangeSendsNothingMore) {
  using Steps = std::vector<std::pair<const char*, ULONG>>;
  struct Row {
    const char* name;
    const char* on;  // the window whose handler changes the focus again
    ULONG msg;
    bool flag;
    const char* focusTo;
    const char* activate;
    const char* call;  // what the test does: focus or activate this window
    bool callFocus;
    Steps expected;
    const char* focus;  // where the focus ends
  };
  const Row rows[] = {
      // An entry field that refuses to lose the focus.
      {"the losing window takes the focus back", "a1", WM_SETFOCUS, false, "a1", nullptr, "a2", true,
       {{"a1", WM_FOCUSCHANGE}, {"a1", WM_SETFOCUS},
        {"a2", WM_FOCUSCHANGE}, {"a2", WM_SETFOCUS}, {"a1", WM_FOCUSCHANGE}, {"a1", WM_SETFOCUS}},
       "a1"},
      {"the window losing activation activates a third", "A", WM_ACTIVATE, false, nullptr, "C", "B", false,
       {{"B", WM_ADJUSTWINDOWPOS}, {"B", WM_WINDOWPOSCHANGED}, {"a1", WM_FOCUSCHANGE}, {"a1", WM_SETFOCUS},
        {"A", WM_ACTIVATE},
        {"C", WM_ADJUSTWINDOWPOS}, {"C", WM_WINDOWPOSCHANGED}, {"B", WM_FOCUSCHANGE}, {"B", WM_SETFOCUS},
        {"B", WM_ACTIVATE}, {"C", WM_ACTIVATE}, {"C", WM_FOCUSCHANGE}, {"C", WM_SETFOCUS}},
       "C"},
      {"the window gaining the focus passes it back", "b1", WM_FOCUSCHANGE, true, "a2", nullptr, "b1", true,
       {{"B", WM_ADJUSTWINDOWPOS}, {"B", WM_WINDOWPOSCHANGED}, {"a1", WM_FOCUSCHANGE}, {"a1", WM_SETFOCUS},
        {"A", WM_ACTIVATE}, {"B", WM_ACTIVATE}, {"b1", WM_FOCUSCHANGE},
        {"A", WM_ADJUSTWINDOWPOS}, {"A", WM_WINDOWPOSCHANGED}, {"b1", WM_FOCUSCHANGE}, {"b1", WM_SETFOCUS},
        {"B", WM_ACTIVATE}, {"A", WM_ACTIVATE}, {"a2", WM_FOCUSCHANGE}, {"a2", WM_SETFOCUS}},
       "a2"},
      {"a window raised for activation activates another", "B", WM_ADJUSTWINDOWPOS, true, nullptr, "C", "B", false,
       {{"B", WM_ADJUSTWINDOWPOS},
        {"C", WM_ADJUSTWINDOWPOS}, {"C", WM_WINDOWPOSCHANGED}, {"a1", WM_FOCUSCHANGE}, {"a1", WM_SETFOCUS},
        {"A", WM_ACTIVATE}, {"C", WM_ACTIVATE}, {"C", WM_FOCUSCHANGE}, {"C", WM_SETFOCUS},
        {"B", WM_WINDOWPOSCHANGED}},
       "C"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    labels.clear();
    HWND c = Frame("C", 300);
    HWND b = Frame("B", 200);
    Control(b, "b1", 1);
    HWND a = Frame("A", 0);
    HWND a1 = Control(a, "a1", 1);
    Control(a, "a2", 2);
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, a1));
    g_reaction = Reaction{Named(row.on), row.msg, row.flag, row.focusTo ? Named(row.focusTo) : 0,
                          row.activate ? Named(row.activate) : 0};
    std::vector<Expected> expected;
    for (auto& [name, msg] : row.expected) expected.push_back({Named(name), msg});
    size_t mark = Log().Size();  // what came before still counts for what each window was told
    if (row.callFocus)
      ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, Named(row.call)));
    else
      ASSERT_TRUE(WinSetActiveWindow(HWND_DESKTOP, Named(row.call)));
    EXPECT_TRUE(g_reaction.done);
    EXPECT_TRUE(Sequence(
        Log().Only({WM_ADJUSTWINDOWPOS, WM_WINDOWPOSCHANGED, WM_ACTIVATE, WM_SETFOCUS, WM_FOCUSCHANGE}, mark), expected,
        labels));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Named(row.focus));
    EXPECT_TRUE(OneFocusOneActive());
    g_reaction = Reaction{};
    for (HWND h : {a, b, c}) WinDestroyWindow(h);
  }
}

// A handler on another thread changes the focus while the thread that began
// the change waits for its answer: the nested change goes ahead at once (it
// does not wait for the change it interrupted) and stands.
TEST_F(Focus, AHandlerOnAnotherThreadMayChangeTheFocusTooWithoutDeadlock) {
  HWND a = Frame("A", 0);
  HWND a1 = Control(a, "a1", 1);
  HWND a2 = Control(a, "a2", 2);
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, a1));
  std::atomic<HWND> other{0};
  QueueThread t([&] {
    HWND o = WinCreateWindow(HWND_DESKTOP, "ReactFrame", "O", WS_VISIBLE, 200, 0, 50, 50, 0, HWND_TOP, 0, nullptr,
                             nullptr);
    // Its frame, on becoming active, sends the focus back to a2 of this thread.
    g_reaction = Reaction{o, WM_ACTIVATE, true, a2, 0};
    other = o;
  });
  ASSERT_TRUE(WaitUntil([&] { return other.load() != 0; }));
  ASSERT_TRUE(WinSetActiveWindow(HWND_DESKTOP, other));
  EXPECT_TRUE(g_reaction.done);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a2);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a);
  EXPECT_TRUE(OneFocusOneActive());
  g_reaction = Reaction{};
}

// --- Several threads ---------------------------------------------------------

TEST_F(Focus, TwoThreadsChangingActivationAtOnceLeaveOneActiveWindow) {
  struct Side {
    std::atomic<HWND> frame{0};
    std::atomic<HWND> child{0};
  } side[2];
  std::atomic<int> ready{0}, done{0};
  auto body = [&](int me) {
    return [&, me] {
      HWND f = WinCreateWindow(HWND_DESKTOP, kLogFrameClass, "", WS_VISIBLE, 100 * me, 0, 90, 90, 0, HWND_TOP, 0,
                               nullptr, nullptr);
      side[me].child = WinCreateWindow(f, kLogClass, "", WS_VISIBLE, 0, 0, 10, 10, f, HWND_TOP, 1, nullptr, nullptr);
      side[me].frame = f;
      ++ready;
      // Answers the other side's messages while waiting for it.
      QMSG q;
      while (ready.load() < 2) WinPeekMsg(0, &q, 0, 0, 0, PM_NOREMOVE);
      HWND theirs = side[1 - me].frame;
      for (int i = 0; i < 150; ++i) {
        if (i % 3 == 0)
          WinSetActiveWindow(HWND_DESKTOP, theirs);  // carried out on their thread
        else if (i % 3 == 1)
          WinSetFocus(HWND_DESKTOP, side[me].child);
        else
          WinSetActiveWindow(HWND_DESKTOP, f);
      }
      ++done;
    };
  };
  QueueThread x(body(0)), y(body(1));
  ASSERT_TRUE(WaitUntil([&] { return done.load() == 2; }));
  EXPECT_TRUE(OneFocusOneActive());
  HWND active = WinQueryActiveWindow(HWND_DESKTOP);
  EXPECT_TRUE(active == side[0].frame || active == side[1].frame);
}

std::atomic<TID> g_suspendOnDeactivate{0};
std::atomic<bool> g_suspended{false};

MRESULT SuspendingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MRESULT r = LoggingProc(hwnd, msg, mp1, mp2);
  if (msg == WM_ACTIVATE && !SHORT1FROMMP(mp1)) {
    if (TID t = g_suspendOnDeactivate.exchange(0)) {
      // The thread that is changing the activation waits for this answer.
      EXPECT_EQ(DosSuspendThread(t), NO_ERROR);
      g_suspended = true;
    }
  }
  return r;
}

// The alarm thread is suspended in the middle of activating its window; the
// thread that suspended it then activates one of its own: it does not wait for
// the parked thread, and the parked change gives way when resumed.
TEST_F(Focus, AChangeOfASuspendedThreadGivesWay) {
  ASSERT_TRUE(WinRegisterClass(hab, "Suspending", SuspendingProc, CS_FRAME, FRAME_WINDOW_BYTES));
  HWND a = WinCreateWindow(HWND_DESKTOP, "Suspending", "A", WS_VISIBLE, 0, 0, 100, 100, 0, HWND_TOP, 0, nullptr,
                           nullptr);
  HWND a1 = Child(a, 1, 0, 0, 10, 10, a);
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, a1));
  std::atomic<HWND> box{0};
  std::atomic<bool> returned{false};
  std::atomic<TID> tid{0};
  QueueThread alarm([&] {
    HWND m = Top("box", 200, 0, 50, 50);
    tid = os2::Self().tid;
    g_suspendOnDeactivate = tid.load();
    box = m;
    WinSetActiveWindow(HWND_DESKTOP, m);
    returned = true;
  });
  QMSG q;
  ASSERT_TRUE(WaitUntil([&] {
    WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE);  // answers the alarm thread
    return g_suspended.load();
  }));
  ASSERT_TRUE(WinSetActiveWindow(HWND_DESKTOP, a));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a1);
  ASSERT_EQ(DosResumeThread(tid), NO_ERROR);
  ASSERT_TRUE(WaitUntil([&] {
    WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE);
    return returned.load();
  }));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a);
  EXPECT_TRUE(OneFocusOneActive());
  g_suspended = false;
}

MRESULT ExitOnLosingFocus(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_SETFOCUS && !LONGFROMMP(mp2)) DosExit(EXIT_THREAD, 0);
  return LoggingProc(hwnd, msg, mp1, mp2);
}

// A thread ends (DosExit) inside a handler of its own focus change: its windows
// go, and other threads change the focus as before.
TEST_F(Focus, AThreadEndingInsideAFocusChangeLeavesTheFocusToOthers) {
  ASSERT_TRUE(WinRegisterClass(hab, "Exiting", ExitOnLosingFocus, 0, 0));
  HWND a = Top("A", 0, 0, 100, 100);
  HWND a1 = Child(a, 1, 0, 0, 10, 10, a);
  HWND a2 = Child(a, 2, 20, 0, 10, 10, a);
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, a1));
  std::atomic<HWND> g{0};
  QueueThread t([&] {
    HWND f = Top("G", 200, 0, 100, 100);
    HWND g1 = WinCreateWindow(f, "Exiting", "", WS_VISIBLE, 0, 0, 10, 10, f, HWND_TOP, 1, nullptr, nullptr);
    HWND g2 = WinCreateWindow(f, kLogClass, "", WS_VISIBLE, 20, 0, 10, 10, f, HWND_TOP, 2, nullptr, nullptr);
    g = f;
    WinSetFocus(HWND_DESKTOP, g1);
    WinSetFocus(HWND_DESKTOP, g2);  // g1 ends the thread while losing the focus
    ADD_FAILURE() << "the thread went on after DosExit";
  });
  t.Join();
  EXPECT_FALSE(WinIsWindow(hab, g));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a);
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, a2));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a2);
  EXPECT_TRUE(OneFocusOneActive());
}

}  // namespace
