// Window changes asked for by another thread (the alarm monitor popping up,
// raising, hiding and focusing notes while the user types) are carried out on
// the thread that owns the window, whole, as that thread's own calls would be;
// their errors are the caller's; a change waiting for a thread that ends fails
// instead of hanging; and window state is read safely by every thread.
#include "os2/win/win_fixture.h"

namespace {
using namespace wintest;

bool IncomingCalls(size_t n) {
  os2::ThreadState& self = os2::Self();
  std::lock_guard<std::mutex> g(self.mu);
  return self.incoming.size() >= n;
}

class Owner : public WinTest {
 protected:
  // A (a1, a2) over B (b1), and C hidden; A active with the focus in a1.
  void MakeWindows() {
    c = Top("C", 300, 0, 50, 50, 0);
    b = Top("B", 200, 0, 100, 100);
    b1 = Child(b, 1, 0, 0, 10, 10, b);
    a = Top("A", 0, 0, 100, 100);
    a1 = Child(a, 1, 0, 0, 10, 10, a);
    a2 = Child(a, 2, 20, 0, 10, 10, a);
    labels = {{a, "A"}, {b, "B"}, {c, "C"}, {a1, "a1"}, {a2, "a2"}, {b1, "b1"}};
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, a1));
    Pump();
  }
  HWND Named(const std::string& name) {
    for (auto& [h, n] : labels)
      if (n == name) return h;
    ADD_FAILURE() << "no window " << name;
    return 0;
  }

 public:  // for the rows of the tables
  HWND a = 0, b = 0, c = 0, a1 = 0, a2 = 0, b1 = 0;
  std::vector<std::pair<HWND, std::string>> labels;
};

using Call = std::function<BOOL(Owner&)>;

// Each change is made by another thread while a message the owner's thread will
// read waits in its queue (WM_USER to A). The owner carries the change out in
// one piece: every message of it comes before WM_USER, all on the owner's thread.
TEST_F(Owner, AChangeFromAnotherThreadIsCarriedOutWholeOnTheOwnersThread) {
  struct Row {
    const char* name;
    Call call;
    std::vector<std::pair<const char*, ULONG>> expected;
    std::function<void(Owner&)> check;
  };
  const Row rows[] = {
      {"show, raise and activate a hidden window",
       [](Owner& t) { return WinSetWindowPos(t.c, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE); },
       {{"C", WM_ADJUSTWINDOWPOS}, {"C", WM_SHOW}, {"C", WM_WINDOWPOSCHANGED}, {"a1", WM_FOCUSCHANGE},
        {"a1", WM_SETFOCUS}, {"A", WM_ACTIVATE}, {"C", WM_ACTIVATE}, {"C", WM_FOCUSCHANGE}, {"C", WM_SETFOCUS}},
       [](Owner& t) { EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), t.c); }},
      {"hide the active window", [](Owner& t) { return WinShowWindow(t.a, FALSE); },
       {{"A", WM_ADJUSTWINDOWPOS}, {"A", WM_SHOW}, {"A", WM_WINDOWPOSCHANGED}, {"B", WM_ADJUSTWINDOWPOS},
        {"B", WM_WINDOWPOSCHANGED}, {"a1", WM_FOCUSCHANGE}, {"a1", WM_SETFOCUS}, {"A", WM_ACTIVATE},
        {"B", WM_ACTIVATE}, {"B", WM_FOCUSCHANGE}, {"B", WM_SETFOCUS}},
       [](Owner& t) { EXPECT_FALSE(WinIsWindowVisible(t.a)); }},
      {"move the focus", [](Owner& t) { return WinSetFocus(HWND_DESKTOP, t.a2); },
       {{"a1", WM_FOCUSCHANGE}, {"a1", WM_SETFOCUS}, {"a2", WM_FOCUSCHANGE}, {"a2", WM_SETFOCUS}},
       [](Owner& t) { EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), t.a2); }},
      {"activate another window", [](Owner& t) { return WinSetActiveWindow(HWND_DESKTOP, t.b); },
       {{"B", WM_ADJUSTWINDOWPOS}, {"B", WM_WINDOWPOSCHANGED}, {"a1", WM_FOCUSCHANGE}, {"a1", WM_SETFOCUS},
        {"A", WM_ACTIVATE}, {"B", WM_ACTIVATE}, {"B", WM_FOCUSCHANGE}, {"B", WM_SETFOCUS}},
       [](Owner& t) { EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), t.b); }},
      {"move and size", [](Owner& t) { return WinSetWindowPos(t.b, 0, 5, 6, 70, 80, SWP_MOVE | SWP_SIZE); },
       {{"B", WM_ADJUSTWINDOWPOS}, {"B", WM_WINDOWPOSCHANGED}, {"B", WM_SIZE}, {"B", WM_MOVE}},
       [](Owner& t) {
         SWP swp;
         WinQueryWindowPos(t.b, &swp);
         EXPECT_EQ(swp.x, 5);
         EXPECT_EQ(swp.cy, 80);
       }},
      {"disable", [](Owner& t) { return WinEnableWindow(t.b1, FALSE); }, {{"b1", WM_ENABLE}},
       [](Owner& t) { EXPECT_FALSE(WinIsWindowEnabled(t.b1)); }},
      {"destroy a child", [](Owner& t) { return WinDestroyWindow(t.a2); },
       {{"a2", WM_SHOW}, {"a2", WM_WINDOWPOSCHANGED}, {"a2", WM_DESTROY}},
       [](Owner& t) { EXPECT_FALSE(WinIsWindow(0, t.a2)); }},
      {"give a child another parent", [](Owner& t) { return WinSetParent(t.b1, t.a, FALSE); }, {},
       [](Owner& t) { EXPECT_EQ(WinQueryWindow(t.b1, QW_PARENT), t.a); }},
  };
  const TID ui = os2::Self().tid;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MakeWindows();
    std::vector<Expected> expected;
    for (auto& [name, msg] : row.expected) expected.push_back({Named(name), msg});
    expected.push_back({a, WM_USER});
    size_t mark = Log().Size();
    ASSERT_TRUE(WinPostMsg(a, WM_USER, nullptr, nullptr));
    BOOL result = FALSE;
    std::thread alarm([&] {
      HAB h = WinInitialize(0);
      result = row.call(*this);
      WinPostMsg(a, WM_USER + 1, nullptr, nullptr);  // done
      WinTerminate(h);
    });
    EXPECT_TRUE(WaitUntil([] { return IncomingCalls(1); }));  // the thread is joined below either way
    QMSG q;
    while (WinGetMsg(hab, &q, 0, 0, 0)) {
      WinDispatchMsg(hab, &q);
      if (q.msg == WM_USER + 1) break;
    }
    alarm.join();
    EXPECT_TRUE(result);
    auto seen = Log().Only({WM_ADJUSTWINDOWPOS, WM_WINDOWPOSCHANGED, WM_SHOW, WM_SIZE, WM_MOVE, WM_ACTIVATE,
                            WM_SETFOCUS, WM_FOCUSCHANGE, WM_ENABLE, WM_DESTROY, WM_USER},
                           mark);
    EXPECT_TRUE(Sequence(seen, expected, labels));
    for (const Logged& e : seen) EXPECT_EQ(e.tid, ui) << Name(e.msg);
    row.check(*this);
    for (HWND h : {a, b, c}) WinDestroyWindow(h);
  }
}

struct CallRow {
  const char* name;
  std::function<BOOL(HWND)> call;
};

const std::vector<CallRow>& Calls() {
  static const std::vector<CallRow> rows = {
      {"WinSetWindowPos", [](HWND w) { return WinSetWindowPos(w, HWND_TOP, 1, 2, 0, 0, SWP_MOVE | SWP_ZORDER); }},
      {"WinShowWindow", [](HWND w) { return WinShowWindow(w, TRUE); }},
      {"WinEnableWindow", [](HWND w) { return WinEnableWindow(w, FALSE); }},
      {"WinSetParent", [](HWND w) { return WinSetParent(w, HWND_OBJECT, FALSE); }},
      {"WinSetFocus", [](HWND w) { return WinSetFocus(HWND_DESKTOP, w); }},
      {"WinSetActiveWindow", [](HWND w) { return WinSetActiveWindow(HWND_DESKTOP, w); }},
      {"WinDestroyWindow", [](HWND w) { return WinDestroyWindow(w); }},
  };
  return rows;
}

// Two threads change the same window of this thread; the first destroys it, so
// the second call, carried out here afterwards, fails: the caller learns why
// from its own WinGetLastError, and this thread's last error stays its own.
TEST_F(Owner, AFailedChangeFromAnotherThreadReportsItsErrorToTheCaller) {
  for (const CallRow& row : Calls()) {
    SCOPED_TRACE(row.name);
    HWND w = Top("W", 0, 0, 50, 50, 0);
    EXPECT_FALSE(WinSetWindowPos(w, 0, 0, 0, 0, 0, SWP_SHOW | SWP_HIDE));  // this thread's own error
    std::thread first([&] {
      HAB h = WinInitialize(0);
      EXPECT_TRUE(WinDestroyWindow(w));
      WinTerminate(h);
    });
    EXPECT_TRUE(WaitUntil([] { return IncomingCalls(1); }));
    BOOL result = TRUE;
    ERRORID error = 0;
    std::thread second([&] {
      HAB h = WinInitialize(0);
      result = row.call(w);
      error = WinGetLastError(h);
      WinTerminate(h);
    });
    EXPECT_TRUE(WaitUntil([] { return IncomingCalls(2); }));
    QMSG q;
    WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE);  // carries both out, in order
    first.join();
    second.join();
    EXPECT_FALSE(result);
    EXPECT_EQ(ERRORIDERROR(error), PMERR_INVALID_HWND);
    EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_FLAG);
  }
}

// The thread owning the window ends (DosExit) while another thread's change of
// that window waits for it: the change fails with an invalid window instead of
// waiting for good or reporting success.
TEST_F(Owner, AChangeWaitingForAThreadThatEndsFails) {
  for (const CallRow& row : Calls()) {
    SCOPED_TRACE(row.name);
    std::atomic<HWND> w{0};
    QueueThread owner([&] {
      w = WinCreateWindow(HWND_DESKTOP, kLogFrameClass, "", 0, 0, 0, 50, 50, 0, HWND_TOP, 0, nullptr, nullptr);
      WaitUntil([] { return IncomingCalls(1); });
      DosExit(EXIT_THREAD, 0);
    });
    ASSERT_TRUE(WaitUntil([&] { return w.load() != 0; }));
    EXPECT_FALSE(row.call(w));
    EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_HWND);
    owner.Join();
    EXPECT_FALSE(WinIsWindow(hab, w));
  }
}

std::atomic<HWND> g_current{0};

MRESULT Answer(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_USER) return MRFROMLONG(1);
  if (msg == WM_USER + 2) {
    // Replaced by a new window, while the other threads' sends wait for it.
    g_current = WinCreateWindow(HWND_DESKTOP, "Answer", "", WS_VISIBLE, 0, 0, 20, 20, 0, HWND_TOP, 0, nullptr, nullptr);
    WinDestroyWindow(hwnd);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Two threads send to, post to and look at a window of a third, which destroys
// it (and puts up the next one) while their sends wait for it: every call sees
// the window either whole or gone (ThreadSanitizer checks that its state is
// read under the rules, which takes many rounds to show).
TEST_F(Owner, OtherThreadsSeeAWindowWholeOrGoneWhileItIsDestroyed) {
  ASSERT_TRUE(WinRegisterClass(hab, "Answer", Answer, 0, 0));
  g_current = 0;
  QueueThread owner([&] {
    g_current = WinCreateWindow(HWND_DESKTOP, "Answer", "", WS_VISIBLE, 0, 0, 20, 20, 0, HWND_TOP, 0, nullptr, nullptr);
  });
  ASSERT_TRUE(WaitUntil([&] { return g_current.load() != 0; }));
  std::atomic<int> rounds{0};
  std::atomic<bool> consistent{true}, stop{false};
  auto hammer = [&] {
    HAB h = WinInitialize(0);
    while (!stop) {
      HWND w = g_current;
      MRESULT r = WinSendMsg(w, WM_USER, nullptr, nullptr);
      SWP swp;
      bool whole = WinQueryWindowPos(w, &swp) && swp.cx == 20;
      WinPostMsg(w, WM_USER + 1, nullptr, nullptr);
      // A window that did not answer, or not as itself, is gone.
      if ((r != MRFROMLONG(1) || !whole) && WinIsWindow(h, w)) consistent = false;
      ++rounds;
    }
    WinTerminate(h);
  };
  std::thread x(hammer), y(hammer);
  for (int i = 0; i < 200; ++i) {
    int before = rounds.load();
    EXPECT_TRUE(WaitUntil([&] { return rounds.load() > before + 2; }));
    HWND w = g_current;
    WinPostMsg(w, WM_USER + 2, nullptr, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return !WinIsWindow(hab, w); }));
  }
  stop = true;
  x.join();
  y.join();
  EXPECT_TRUE(consistent.load());
}

}  // namespace
