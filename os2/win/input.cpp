#include "os2/win/input.h"

#include "os2/win/dragdrop_internal.h"
#include "os2/win/send_internal.h"
#include "os2/win/state.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string_view>

namespace os2::win {
namespace {

bool IsMouse(const InputEvent& e) {
  return e.kind == InputEvent::kMouseMove || e.kind == InputEvent::kButtonDown || e.kind == InputEvent::kButtonUp ||
         e.kind == InputEvent::kWheel;
}
bool IsKey(const InputEvent& e) { return e.kind == InputEvent::kKeyDown || e.kind == InputEvent::kKeyUp; }

ULONG ButtonMessage(int button, int kind) {  // kind 0 down, 1 up, 2 double click
  static constexpr ULONG table[3][3] = {{WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK},
                                        {WM_BUTTON2DOWN, WM_BUTTON2UP, WM_BUTTON2DBLCLK},
                                        {WM_BUTTON3DOWN, WM_BUTTON3UP, WM_BUTTON3DBLCLK}};
  return table[(button < 1 || button > 3 ? 1 : button) - 1][kind];
}

// ---- Queueing, on the display's thread --------------------------------------

bool Contains(const Window* w, LONG x, LONG y) {
  return x >= w->x && x < w->x + w->cx && y >= w->y && y < w->y + w->cy;
}

// The thread whose queue takes an input event; St().mu held. Only a choice of
// queue: where the input goes is decided when that thread reads it.
ThreadState* ReaderLocked(State& s, const InputEvent& e) {
  Window* w = nullptr;
  if (IsMouse(e)) {
    w = FindLocked(s.capture);
    if (!w) w = FindLocked(e.window);  // the window the desktop delivered it to
    if (!w)
      for (Window* c : s.desktop->children)
        if ((c->style & WS_VISIBLE) && Contains(c, e.x, e.y)) {
          w = c;
          break;
        }
  } else if (e.kind == InputEvent::kDrop) {
    // The thread of the top-level window the value landed on takes it.
    w = FindLocked(e.window);
    if (!w)
      for (Window* c : s.desktop->children)
        if ((c->style & WS_VISIBLE) && Contains(c, e.x, e.y)) {
          w = c;
          break;
        }
  } else if (IsKey(e)) {
    w = FindLocked(s.focus);
    if (!w) w = FindLocked(s.active);
    if (!w) w = FindLocked(e.window);
  } else {
    w = FindLocked(e.window);
  }
  return w && !w->destroyed ? w->thread : nullptr;
}

bool Cooking(const MsgQueue& q, ULONG id) { return std::find(q.cooking.begin(), q.cooking.end(), id) != q.cooking.end(); }

// Queues an input event for a thread; false when it has no queue.
bool PostInput(ThreadState& t, const InputEvent& e) {
  std::lock_guard<std::mutex> g(t.mu);
  auto* q = static_cast<MsgQueue*>(t.queue);
  if (!q) return false;
  // Only the latest position of a run of motion matters.
  if (e.kind == InputEvent::kMouseMove && !q->posted.empty() && q->posted.back().msg == kRawInput) {
    QMSG& last = q->posted.back();
    auto it = q->input.find(last.reserved);
    if (it != q->input.end() && it->second.kind == InputEvent::kMouseMove && !Cooking(*q, last.reserved)) {
      it->second = e;
      last.time = e.time;
      last.ptl = POINTL{e.x, e.y};
      return true;
    }
  }
  ULONG id = ++q->nextInput;
  if (id == 0) id = ++q->nextInput;
  q->input[id] = e;
  QMSG m{};
  m.msg = kRawInput;
  m.time = e.time;
  m.ptl = POINTL{e.x, e.y};
  m.reserved = id;
  q->posted.push_back(m);
  t.cv.notify_all();
  return true;
}

class Router final : public InputSink {
 public:
  explicit Router(State& s) : s_(s) {}

  // Never waits for the thread that reads the input: exposures and pings of
  // the desktop are answered while the program is busy.
  void Deliver(const InputEvent& e) override {
    ThreadState* reader;
    QMSG m{};
    {
      std::lock_guard<std::mutex> g(s_.mu);
      if (IsMouse(e)) s_.mouse = POINTL{e.x, e.y};  // where the pointer is now, read or not
      reader = ReaderLocked(s_, e);
      if (!reader) {
        if (e.drop && e.drop->finished) e.drop->finished(false);  // nobody here takes it
        return;
      }
      m.hwnd = FindLocked(e.window) ? FindLocked(e.window)->hwnd : 0;
      m.time = e.time ? e.time : MsgTime();
      m.ptl = s_.mouse;
    }
    switch (e.kind) {
      case InputEvent::kWindowClose:  // PM's own close action
        m.msg = WM_SYSCOMMAND;
        m.mp1 = MPFROMSHORT(SC_CLOSE);
        m.mp2 = MPFROM2SHORT(CMDSRC_OTHER, FALSE);
        PostToThread(*reader, m);
        break;
      case InputEvent::kWindowQuit:  // ends the task as the Window List does
        m.msg = WM_QUIT;
        PostToThread(*reader, m);
        break;
      default:
        PostInput(*reader, e);
        break;
    }
  }

 private:
  State& s_;
};

// ---- Reading, on the thread that takes the input ----------------------------

Window* DeepestLocked(Window* w, LONG x, LONG y, const std::set<Window*>& skip) {
  for (Window* c : w->children) {
    if (!(c->style & WS_VISIBLE)) continue;
    if (x < c->x || x >= c->x + c->cx || y < c->y || y >= c->y + c->cy) continue;
    if (Window* inner = DeepestLocked(c, x - c->x, y - c->y, skip)) return inner;
    if (!skip.count(c)) return c;
  }
  return nullptr;
}

struct Target {
  HWND hwnd = 0;
  POINTL local{0, 0};
  LONG hit = HT_NORMAL;
  ThreadState* thread = nullptr;
};

// Finds the window that gets a mouse message at screen point (x, y).
bool RouteMouse(LONG x, LONG y, Target& t) {
  State& s = St();
  std::set<Window*> skip;
  for (;;) {
    Window* cand;
    {
      std::lock_guard<std::mutex> g(s.mu);
      if (Window* cap = FindLocked(s.capture)) {
        LONG ox, oy;
        ScreenOriginLocked(cap, ox, oy);
        t = Target{cap->hwnd, {x - ox, y - oy}, HT_NORMAL, cap->thread};
        return true;
      }
      cand = DeepestLocked(s.desktop, x, y, skip);
      if (!cand) return false;
      LONG ox, oy;
      ScreenOriginLocked(cand, ox, oy);
      t = Target{cand->hwnd, {x - ox, y - oy}, HT_NORMAL, cand->thread};
    }
    MRESULT r = WinSendMsg(t.hwnd, WM_HITTEST,
                           MPFROM2SHORT(static_cast<USHORT>(t.local.x), static_cast<USHORT>(t.local.y)), nullptr);
    t.hit = static_cast<SHORT>(SHORT1FROMMR(r));
    if (t.hit == HT_TRANSPARENT) {
      skip.insert(cand);
      continue;
    }
    return t.hit != HT_DISCARD && t.hit != HT_ERROR;
  }
}

// The message is the caller's when its window is; another thread's window
// gets it in that thread's queue.
bool Hand(ThreadState* thread, const QMSG& m, QMSG* out) {
  if (!thread) return false;
  if (thread == &Self()) {
    *out = m;
    return true;
  }
  PostToThread(*thread, m);
  return false;
}

bool ReadMouse(const InputEvent& e, ULONG msg, const Target& t, QMSG* out) {
  QMSG m{};
  m.hwnd = t.hwnd;
  m.msg = msg;
  m.mp1 = MPFROM2SHORT(static_cast<USHORT>(t.local.x), static_cast<USHORT>(t.local.y));
  m.mp2 = MPFROM2SHORT(static_cast<USHORT>(t.hit), e.modifiers);
  m.time = e.time;
  m.ptl = POINTL{e.x, e.y};
  return Hand(t.thread, m, out);
}

bool ReadButtonDown(const InputEvent& e, QMSG* out) {
  State& s = St();
  LONG dt = WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME);
  LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXDBLCLK), cy = WinQuerySysValue(HWND_DESKTOP, SV_CYDBLCLK);
  bool dbl;
  {
    std::lock_guard<std::mutex> g(s.mu);
    s.loneShiftKey = 0;
    dbl = !s.lastWasDouble && s.lastDownButton == e.button && e.time - s.lastDownTime <= static_cast<ULONG>(dt) &&
          std::labs(e.x - s.lastDownPos.x) <= cx && std::labs(e.y - s.lastDownPos.y) <= cy;
    s.lastWasDouble = dbl;
    s.lastDownButton = e.button;
    s.lastDownTime = e.time;
    s.lastDownPos = POINTL{e.x, e.y};
  }
  Target t;
  if (!RouteMouse(e.x, e.y, t)) return false;
  // A press on an inactive window activates its top-level window first.
  HWND top = 0;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(t.hwnd);
    Window* tw = w && w->parent == s.desktop ? w : TopLevelLocked(w);
    if (tw && tw->parent == s.desktop && s.active != tw->hwnd && !FindLocked(s.capture)) top = tw->hwnd;
  }
  if (top) ActivateTop(top, 0);
  return ReadMouse(e, ButtonMessage(e.button, dbl ? 2 : 0), t, out);
}

bool ReadKey(const InputEvent& e, QMSG* out) {
  State& s = St();
  HWND target;
  ThreadState* thread;
  bool lone = false;
  {
    std::lock_guard<std::mutex> g(s.mu);
    // A shift key released with no other key or button pressed since it went
    // down is a key of its own (Alt alone enters the menu bar).
    bool shiftKey = e.vkey == VK_SHIFT || e.vkey == VK_CTRL || e.vkey == VK_ALT || e.vkey == VK_ALTGRAF;
    if (e.kind == InputEvent::kKeyUp) {
      lone = shiftKey && s.loneShiftKey == e.vkey;
      if (s.loneShiftKey == e.vkey) s.loneShiftKey = 0;
    } else if (!(e.flags & KC_PREVDOWN) || !shiftKey) {
      s.loneShiftKey = shiftKey ? e.vkey : 0;
    }
    Window* w = FindLocked(s.focus);
    if (!w) w = FindLocked(s.active);
    if (!w) return false;
    target = w->hwnd;
    thread = w->thread;
  }
  USHORT fs = static_cast<USHORT>(KC_SCANCODE | (e.modifiers & (KC_SHIFT | KC_CTRL | KC_ALT)) |
                                  (e.flags & (KC_PREVDOWN | KC_DEADKEY | KC_COMPOSITE | KC_INVALIDCOMP)));
  if (e.vkey) fs |= KC_VIRTUALKEY;
  if (e.ch && !(e.modifiers & (KC_CTRL | KC_ALT))) fs |= KC_CHAR;
  if (e.kind == InputEvent::kKeyUp) fs |= KC_KEYUP | KC_PREVDOWN;
  if (lone) fs |= KC_LONEKEY;
  QMSG m{};
  m.hwnd = target;
  m.msg = WM_CHAR;
  m.mp1 = MPFROMSH2CH(fs, 1, e.scan);
  m.mp2 = MPFROM2SHORT(static_cast<USHORT>(e.ch & 0xFFFF), e.vkey);
  if (e.ch >> 16)  // the rest of a long character (CharFromMP2)
    m.mp2 = reinterpret_cast<MPARAM>(reinterpret_cast<uintptr_t>(m.mp2) | (static_cast<uintptr_t>(e.ch >> 16) << 32));
  m.time = e.time;
  m.ptl = POINTL{e.x, e.y};
  return Hand(thread, m, out);
}

// What the desktop's window manager did to one of our top-level windows,
// carried out on the thread that owns it.
void DesktopAction(const InputEvent& e) {
  State& s = St();
  WindowRef w = Ref(e.window);
  if (!w || w->destroyed || !w->thread) return;
  switch (e.kind) {
    case InputEvent::kWindowMoved:
      SetWindowPos(w->hwnd, 0, e.x, e.y, e.cx, e.cy, SWP_MOVE | SWP_SIZE);
      break;
    case InputEvent::kWindowMinimized:
      SetWindowPos(w->hwnd, 0, 0, 0, 0, 0, SWP_MINIMIZE);
      break;
    case InputEvent::kWindowRestored:
      SetWindowPos(w->hwnd, 0, 0, 0, 0, 0, SWP_RESTORE);
      break;
    case InputEvent::kWindowActivated: {
      HWND target = 0;
      {
        std::lock_guard<std::mutex> g(s.mu);
        if (!(w->style & WS_VISIBLE) || s.active == w->hwnd) break;
        target = w->hwnd;
        if (w->style & WS_DISABLED) {
          // Disabled under a modal window: that window is the one to activate.
          target = 0;
          for (Window* c : s.desktop->children)
            if (c->owner == w->hwnd && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED)) {
              target = c->hwnd;
              break;
            }
        }
      }
      if (target) ActivateTop(target, 0);
      break;
    }
    case InputEvent::kWindowDeactivated: {
      bool active;
      {
        std::lock_guard<std::mutex> g(s.mu);
        active = s.active == w->hwnd;
      }
      if (active) ActivateTop(0, 0);
      break;
    }
    default:
      break;
  }
}

// A notch of the wheel scrolls the window under the pointer by a line, as its
// scroll bar's arrow would: WM_VSCROLL to it, or from a scroll bar to the
// scroll bar's owner. Disabled windows take none.
bool ReadWheel(const InputEvent& e, QMSG* out) {
  Target t;
  if (!RouteMouse(e.x, e.y, t) || t.hit == HT_ERROR || !WinIsWindowEnabled(t.hwnd)) return false;
  HWND to = t.hwnd;
  USHORT id = 0;
  char cls[16] = "";
  if (WinQueryClassName(t.hwnd, sizeof cls, cls) > 0 && std::string_view(cls) == "#8") {  // WC_SCROLLBAR
    id = WinQueryWindowUShort(t.hwnd, QWS_ID);
    to = WinQueryWindow(t.hwnd, QW_OWNER);
    if (!to) return false;
  }
  *out = QMSG{to, WM_VSCROLL, MPFROMSHORT(id), MPFROM2SHORT(0, e.button == 4 ? 1 /* SB_LINEUP */ : 2 /* SB_LINEDOWN */),
              e.time, {e.x, e.y}, 0};
  return true;
}

bool Read(const InputEvent& e, QMSG* out) {
  switch (e.kind) {
    case InputEvent::kMouseMove:
    case InputEvent::kButtonUp: {
      Target t;
      if (!RouteMouse(e.x, e.y, t)) return false;
      return ReadMouse(e, e.kind == InputEvent::kMouseMove ? WM_MOUSEMOVE : ButtonMessage(e.button, 1), t, out);
    }
    case InputEvent::kButtonDown:
      return ReadButtonDown(e, out);
    case InputEvent::kWheel:
      return ReadWheel(e, out);
    case InputEvent::kKeyDown:
    case InputEvent::kKeyUp:
      return ReadKey(e, out);
    case InputEvent::kDrop:
      TakeDrop(e);
      return false;
    default:
      DesktopAction(e);
      return false;
  }
}

}  // namespace

std::unique_ptr<InputSink> MakeInputRouter(State& state) { return std::make_unique<Router>(state); }

int InputMessages(const InputEvent& e, ULONG out[2]) {
  switch (e.kind) {
    case InputEvent::kMouseMove:
      out[0] = WM_MOUSEMOVE;
      return 1;
    case InputEvent::kButtonDown:
      out[0] = ButtonMessage(e.button, 0);
      out[1] = ButtonMessage(e.button, 2);
      return 2;
    case InputEvent::kButtonUp:
      out[0] = ButtonMessage(e.button, 1);
      return 1;
    case InputEvent::kWheel:
      out[0] = WM_VSCROLL;
      return 1;
    case InputEvent::kKeyDown:
    case InputEvent::kKeyUp:
      out[0] = WM_CHAR;
      return 1;
    default:
      return 0;
  }
}

void ReadInput(MsgQueue& q, ThreadState& self, ULONG id) {
  InputEvent e;
  {
    std::lock_guard<std::mutex> g(self.mu);
    auto it = q.input.find(id);
    if (it == q.input.end()) return;
    e = it->second;
    q.cooking.push_back(id);  // a loop nested in the reading leaves it alone
  }
  QMSG m{};
  bool keep = Read(e, &m);
  std::lock_guard<std::mutex> g(self.mu);
  if (self.queue != &q) return;  // the queue went while its input was read
  std::erase(q.cooking, id);
  q.input.erase(id);
  auto pos = std::find_if(q.posted.begin(), q.posted.end(),
                          [id](const QMSG& x) { return x.msg == kRawInput && x.reserved == id; });
  if (pos == q.posted.end()) return;
  if (keep)
    *pos = m;  // in its place: after what came before it, before what came after
  else
    q.posted.erase(pos);
}

}  // namespace os2::win
