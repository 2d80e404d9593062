// Dropping a colour or a font on a window, and the drag loop of a source, on
// the headless screen.
#include "os2/gpi/pmwin_draw.h"
#include "os2/win/pmdrag.h"
#include "os2/win/win_fixture.h"

#include <cstring>
#include <deque>
#include <functional>
#include <string>

namespace {
using namespace wintest;

DRAGVALUE Color(LONG rgb) {
  DRAGVALUE v{};
  v.kind = DRAGVALUE_COLOR;
  v.rgb = rgb;
  return v;
}

DRAGVALUE Font(const char* font) {
  DRAGVALUE v{};
  v.kind = DRAGVALUE_FONT;
  std::strncpy(v.font, font, sizeof v.font - 1);
  return v;
}

// A window's own value of a parameter: a colour, or a font string.
std::string Own(HWND h, ULONG id) {
  char buf[128] = {};
  ULONG got = 0;
  ULONG n = WinQueryPresParam(h, id, 0, &got, sizeof buf, buf, QPF_NOINHERIT);
  if (!n || got != id) return "-";
  if (id == PP_FONTNAMESIZE) return std::string(buf, strnlen(buf, n));
  ULONG rgb = 0;
  std::memcpy(&rgb, buf, sizeof rgb);
  char hex[16];
  std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(rgb));
  return hex;
}

class DragDrop : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    screen = platform.headless();
    ASSERT_NE(screen, nullptr);
    // back: 0..400 x 0..300; front: 100..300 x 100..200 with a child, a
    // grandchild, a hidden and a disabled child.
    back = Top("back", 0, 0, 400, 300);
    front = Top("front", 100, 100, 200, 100);
    child = Child(front, 1, 10, 10, 80, 60, front);
    grand = Child(child, 2, 10, 10, 20, 20, child);
    hidden = Child(front, 3, 120, 10, 30, 30, front, 0);
    disabled = Child(front, 4, 160, 10, 30, 30, front, WS_VISIBLE | WS_DISABLED);
    Pump();
    Log().Clear();
  }
  os2::HeadlessScreen* screen = nullptr;
  HWND back = 0, front = 0, child = 0, grand = 0, hidden = 0, disabled = 0;
};

TEST_F(DragDrop, TheDeepestVisibleEnabledWindowAtThePointTakesTheValue) {
  struct Row {
    const char* what;
    LONG x, y;
    DRAGVALUE value;
    BOOL ctrl;
    HWND* target;  // null: nothing takes it
    ULONG id;
    const char* expect;
  } rows[] = {
      {"grandchild", 125, 125, Color(0x102030), FALSE, &grand, PP_BACKGROUNDCOLOR, "102030"},
      {"child beside the grandchild", 150, 150, Color(0x405060), FALSE, &child, PP_BACKGROUNDCOLOR, "405060"},
      {"Ctrl: text colour", 150, 150, Color(0x708090), TRUE, &child, PP_FOREGROUNDCOLOR, "708090"},
      {"high byte of a colour dropped", 105, 105, Color(0x7FA0B0C0), FALSE, &front, PP_BACKGROUNDCOLOR, "A0B0C0"},
      {"hidden child: its parent", 225, 115, Color(0x111111), FALSE, &front, PP_BACKGROUNDCOLOR, "111111"},
      {"disabled child: its parent", 265, 115, Font("12.Courier"), FALSE, &front, PP_FONTNAMESIZE, "12.Courier"},
      {"font", 125, 125, Font("10.Helv"), FALSE, &grand, PP_FONTNAMESIZE, "10.Helv"},
      {"window below", 50, 250, Color(0x222222), FALSE, &back, PP_BACKGROUNDCOLOR, "222222"},
      {"no window", 600, 600, Color(0x333333), FALSE, nullptr, 0, nullptr},
  };
  for (const Row& r : rows) {
    Log().Clear();
    BOOL ok = WinDropValue(r.x, r.y, &r.value, r.ctrl);
    Pump();
    if (!r.target) {
      EXPECT_FALSE(ok) << r.what;
      EXPECT_TRUE(Log().Only({WM_PRESPARAMCHANGED}).empty()) << r.what;
      continue;
    }
    EXPECT_TRUE(ok) << r.what;
    EXPECT_EQ(Own(*r.target, r.id), r.expect) << r.what;
    // The parameter arrives at the target first; windows that inherit it from
    // the target follow, nobody else.
    auto changed = Log().Only({WM_PRESPARAMCHANGED});
    ASSERT_FALSE(changed.empty()) << r.what;
    EXPECT_EQ(changed[0].hwnd, *r.target) << r.what;
    EXPECT_EQ(LONGFROMMP(changed[0].mp1), r.id) << r.what;
  }
  // A window never dropped on has no value of its own.
  EXPECT_EQ(Own(hidden, PP_BACKGROUNDCOLOR), "-");
  EXPECT_EQ(Own(disabled, PP_FONTNAMESIZE), "-");
}

TEST_F(DragDrop, TheMessagesOfADropInOrder) {
  DRAGVALUE v = Color(0x00FF00);
  ASSERT_TRUE(WinDropValue(125, 125, &v, FALSE));
  Pump();
  EXPECT_TRUE(Sequence(Log().Only({WM_PRESPARAMCHANGED}), {{grand, WM_PRESPARAMCHANGED}},
                       {{grand, "grand"}, {child, "child"}, {front, "front"}}));
  // A window owned by the target inherits the value and is told too.
  Log().Clear();
  ASSERT_TRUE(WinDropValue(150, 150, &v, TRUE));
  Pump();
  EXPECT_TRUE(Sequence(Log().Only({WM_PRESPARAMCHANGED}), {{child, WM_PRESPARAMCHANGED}, {grand, WM_PRESPARAMCHANGED}},
                       {{grand, "grand"}, {child, "child"}, {front, "front"}}));
}

TEST_F(DragDrop, AnUnusableValueIsRefusedAndChangesNothing) {
  DRAGVALUE bad[] = {Font("Helv"), Font("10."), Font(".Helv"), Font(""), Color(0)};
  bad[4].kind = 7;
  for (const DRAGVALUE& v : bad) {
    EXPECT_FALSE(WinDropValue(125, 125, &v, FALSE)) << v.font;
    EXPECT_EQ(WinGetLastError(hab) & 0xFFFF, PMERR_INVALID_PARAMETER) << v.font;
  }
  DRAGVALUE unterminated = Font("10.Helv");
  std::memset(unterminated.font, 'x', sizeof unterminated.font);
  unterminated.font[0] = '9';
  unterminated.font[1] = '.';
  EXPECT_FALSE(WinDropValue(125, 125, &unterminated, FALSE));
  EXPECT_FALSE(WinDropValue(125, 125, nullptr, FALSE));
  Pump();
  EXPECT_TRUE(Log().Only({WM_PRESPARAMCHANGED}).empty());
  EXPECT_EQ(Own(grand, PP_FONTNAMESIZE), "-");
}

TEST_F(DragDrop, ADisabledTopLevelWindowTakesNothing) {
  WinEnableWindow(front, FALSE);
  DRAGVALUE v = Color(0x445566);
  EXPECT_FALSE(WinDropValue(125, 125, &v, FALSE));
  EXPECT_EQ(Own(grand, PP_BACKGROUNDCOLOR), "-");
  EXPECT_EQ(Own(back, PP_BACKGROUNDCOLOR), "-") << "not the window below it either";
}

// A drop from another program is taken on the thread of the window it landed
// on, with Ctrl as the drop carried it, and the program learns the outcome.
TEST_F(DragDrop, ADesktopDropIsTakenOnTheWindowsThread) {
  std::atomic<HWND> other{0};
  QueueThread thread([&] {
    HWND top = WinCreateWindow(HWND_DESKTOP, kLogFrameClass, "other", WS_VISIBLE, 500, 400, 100, 100, 0, HWND_TOP, 0,
                               nullptr, nullptr);
    other = WinCreateWindow(top, kLogClass, "", WS_VISIBLE, 10, 10, 50, 50, top, HWND_TOP, 1, nullptr, nullptr);
  });
  ASSERT_TRUE(WaitUntil([&] { return other.load() != 0; }));
  std::atomic<int> outcome{-1};
  os2::DragData color{DRAGVALUE_COLOR, 0xABCDEF, {}};
  screen->Drop(520, 420, color, os2::kCtrl, [&](bool taken) { outcome = taken ? 1 : 0; });
  ASSERT_TRUE(WaitUntil([&] { return outcome.load() != -1; }));
  EXPECT_EQ(outcome.load(), 1);
  EXPECT_EQ(Own(other, PP_FOREGROUNDCOLOR), "ABCDEF");
  auto changed = Log().Only({WM_PRESPARAMCHANGED});
  ASSERT_FALSE(changed.empty());
  EXPECT_EQ(changed[0].hwnd, other.load());
  EXPECT_EQ(changed[0].tid, thread.tid);

  outcome = -1;
  screen->Drop(900, 700, color, 0, [&](bool taken) { outcome = taken ? 1 : 0; });  // no window there
  ASSERT_TRUE(WaitUntil([&] { return outcome.load() != -1; }));
  EXPECT_EQ(outcome.load(), 0);
  outcome = -1;
  os2::DragData bad{DRAGVALUE_FONT, 0, "no size"};
  screen->Drop(520, 420, bad, 0, [&](bool taken) { outcome = taken ? 1 : 0; });
  ASSERT_TRUE(WaitUntil([&] { return outcome.load() != -1; }));
  EXPECT_EQ(outcome.load(), 0);
  EXPECT_EQ(Own(other, PP_FONTNAMESIZE), "-");
}

// The source of a drag: a window that starts the drag when button 1 goes
// down, with what the drag answered.
struct Source {
  static inline DRAGVALUE value{};
  static inline BOOL result = -1;
  static MRESULT Proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_BUTTON1DOWN) {
      result = WinDragValue(hwnd, &value);
      return MRFROMLONG(TRUE);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
};

// The drag loop's message filter hook: as each message of the loop arrives it
// records the pointer the messages before it left shown, then makes the
// user's next move. So every step waits for the loop to have read the last.
struct Probe {
  static inline std::vector<HPOINTER> pointers;
  static inline std::deque<std::function<void()>> script;
  static BOOL Hook(HAB, PQMSG q, ULONG msgf) {
    if (msgf != MSGF_DRAG || (q->msg != WM_MOUSEMOVE && q->msg != WM_BUTTON1UP && q->msg != WM_CHAR)) return FALSE;
    pointers.push_back(WinQueryPointer(HWND_DESKTOP));
    if (!script.empty()) {
      auto next = std::move(script.front());
      script.pop_front();
      next();
    }
    return FALSE;
  }
};

class Drag : public DragDrop {
 protected:
  void SetUp() override {
    DragDrop::SetUp();
    ASSERT_TRUE(WinRegisterClass(hab, "DragSource", Source::Proc, 0, 0));
    source = WinCreateWindow(HWND_DESKTOP, "DragSource", "", WS_VISIBLE, 600, 500, 100, 100, 0, HWND_TOP, 0, nullptr,
                             nullptr);
    Source::result = -1;
    Probe::pointers.clear();
    Probe::script.clear();
    ASSERT_TRUE(WinSetHook(hab, HMQ_CURRENT, HK_MSGFILTER, reinterpret_cast<PFN>(Probe::Hook), 0));
    Pump();
    Log().Clear();
  }
  void TearDown() override {
    WinReleaseHook(hab, HMQ_CURRENT, HK_MSGFILTER, reinterpret_cast<PFN>(Probe::Hook), 0);
    DragDrop::TearDown();
  }
  HWND source = 0;
};

// Starts a drag on the source; the loop reads one move there first.
void Start(os2::HeadlessScreen* screen, LONG x, LONG y) {
  screen->MouseMove(x, y);
  screen->ButtonDown(1);
  screen->MouseMove(x + 1, y + 1);
}

TEST_F(Drag, ReleasedOverAWindowDropsThereAndThePointerShowsWhereItWould) {
  Source::value = Color(0x0000FF);
  Probe::script = {[&] { screen->MouseMove(800, 700); },  // no window
                   [&] { screen->MouseMove(125, 125); },  // the grandchild
                   [&] { screen->ButtonUp(1, os2::kCtrl); }};
  Start(screen, 650, 550);
  Pump();
  EXPECT_EQ(Source::result, TRUE);
  EXPECT_EQ(Own(grand, PP_FOREGROUNDCOLOR), "0000FF") << "Ctrl held at the release";
  const HPOINTER arrow = WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE);
  const HPOINTER illegal = WinQuerySysPointer(HWND_DESKTOP, SPTR_ILLEGAL, FALSE);
  // Shown at the start over the source, then over the source, no window and
  // the grandchild.
  EXPECT_EQ(Probe::pointers, (std::vector<HPOINTER>{illegal, illegal, illegal, arrow}));
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
  EXPECT_NE(WinQueryPointer(HWND_DESKTOP), illegal);
}

TEST_F(Drag, EscOrAReleaseWhereNothingTakesItDropsNothing) {
  Source::value = Font("8.Tms Rmn");
  // Esc over a window that would take the value; the release comes after it.
  Probe::script = {[&] { screen->MouseMove(125, 125); }, [&] { screen->Key(VK_ESC); },
                   [&] { screen->ButtonUp(1); }};
  Start(screen, 650, 550);
  Pump();
  EXPECT_EQ(Source::result, FALSE);
  EXPECT_EQ(Own(grand, PP_FONTNAMESIZE), "-");
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);

  Source::result = -1;
  Probe::script = {[&] { screen->MouseMove(900, 700); }, [&] { screen->ButtonUp(1); }};
  Start(screen, 690, 590);  // far enough from the last press not to be a double click
  Pump();
  EXPECT_EQ(Source::result, FALSE);
  EXPECT_TRUE(Log().Only({WM_PRESPARAMCHANGED}).empty());
}

}  // namespace
