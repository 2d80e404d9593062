#include "os2/win/input.h"

#include "os2/win/send_internal.h"
#include "os2/win/state.h"

#include <cstdlib>
#include <set>

namespace os2::win {
namespace {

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
      s.mouse = POINTL{x, y};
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

void Post(const Target& t, ULONG msg, USHORT kc, ULONG time) {
  if (!t.thread) return;
  QMSG m{};
  m.hwnd = t.hwnd;
  m.msg = msg;
  m.mp1 = MPFROM2SHORT(static_cast<USHORT>(t.local.x), static_cast<USHORT>(t.local.y));
  m.mp2 = MPFROM2SHORT(static_cast<USHORT>(t.hit), kc);
  m.time = time;
  {
    State& s = St();
    std::lock_guard<std::mutex> g(s.mu);
    m.ptl = s.mouse;
  }
  PostToThread(*t.thread, m);
}

ULONG ButtonMessage(int button, int kind) {  // kind 0 down, 1 up, 2 double click
  static constexpr ULONG table[3][3] = {{WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK},
                                        {WM_BUTTON2DOWN, WM_BUTTON2UP, WM_BUTTON2DBLCLK},
                                        {WM_BUTTON3DOWN, WM_BUTTON3UP, WM_BUTTON3DBLCLK}};
  return table[(button < 1 || button > 3 ? 1 : button) - 1][kind];
}

class Router final : public InputSink {
 public:
  void Deliver(const InputEvent& e) override {
    switch (e.kind) {
      case InputEvent::kMouseMove:
        Mouse(e, WM_MOUSEMOVE);
        break;
      case InputEvent::kButtonDown:
        ButtonDown(e);
        break;
      case InputEvent::kButtonUp:
        Mouse(e, ButtonMessage(e.button, 1));
        break;
      case InputEvent::kKeyDown:
      case InputEvent::kKeyUp:
        Key(e);
        break;
      default:
        Desktop(e);
        break;
    }
  }

 private:
  void Mouse(const InputEvent& e, ULONG msg) {
    Target t;
    if (RouteMouse(e.x, e.y, t)) Post(t, msg, e.modifiers, e.time);
  }

  void ButtonDown(const InputEvent& e) {
    State& s = St();
    bool dbl;
    LONG dt = WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME);
    LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXDBLCLK), cy = WinQuerySysValue(HWND_DESKTOP, SV_CYDBLCLK);
    {
      std::lock_guard<std::mutex> g(s.mu);
      dbl = !s.lastWasDouble && s.lastDownButton == e.button && e.time - s.lastDownTime <= static_cast<ULONG>(dt) &&
            std::labs(e.x - s.lastDownPos.x) <= cx && std::labs(e.y - s.lastDownPos.y) <= cy;
      s.lastWasDouble = dbl;
      s.lastDownButton = e.button;
      s.lastDownTime = e.time;
      s.lastDownPos = POINTL{e.x, e.y};
    }
    Target t;
    if (!RouteMouse(e.x, e.y, t)) return;
    // A press on an inactive window activates its top-level window first.
    HWND top = 0;
    {
      std::lock_guard<std::mutex> g(s.mu);
      Window* w = FindLocked(t.hwnd);
      Window* tw = w && w->parent == s.desktop ? w : TopLevelLocked(w);
      if (tw && tw->parent == s.desktop && s.active != tw->hwnd && !FindLocked(s.capture)) top = tw->hwnd;
    }
    if (top) ActivateTop(top, 0);
    Post(t, ButtonMessage(e.button, dbl ? 2 : 0), e.modifiers, e.time);
  }

  void Key(const InputEvent& e) {
    State& s = St();
    Target t;
    {
      std::lock_guard<std::mutex> g(s.mu);
      Window* w = FindLocked(s.focus);
      if (!w) w = FindLocked(s.active);
      if (!w) return;
      t.hwnd = w->hwnd;
      t.thread = w->thread;
    }
    USHORT fs = static_cast<USHORT>(KC_SCANCODE | (e.modifiers & (KC_SHIFT | KC_CTRL | KC_ALT)) |
                                    (e.flags & (KC_PREVDOWN | KC_DEADKEY | KC_COMPOSITE | KC_INVALIDCOMP)));
    if (e.vkey) fs |= KC_VIRTUALKEY;
    if (e.ch && !(e.modifiers & (KC_CTRL | KC_ALT))) fs |= KC_CHAR;
    if (e.kind == InputEvent::kKeyUp) fs |= KC_KEYUP | KC_PREVDOWN;
    QMSG m{};
    m.hwnd = t.hwnd;
    m.msg = WM_CHAR;
    m.mp1 = MPFROMSH2CH(fs, 1, e.scan);
    m.mp2 = MPFROM2SHORT(static_cast<USHORT>(e.ch & 0xFFFF), e.vkey);
    m.time = e.time;
    if (t.thread) PostToThread(*t.thread, m);
  }

  // What the desktop's window manager did to one of our top-level windows.
  void Desktop(const InputEvent& e) {
    State& s = St();
    WindowRef w = Ref(e.window);
    if (!w || w->destroyed || !w->thread) return;
    auto onOwner = [&](ULONG fl) {
      HWND h = w->hwnd;
      RunOnThread(*w->thread, [=] { SetWindowPos(h, 0, e.x, e.y, e.cx, e.cy, fl); });
    };
    switch (e.kind) {
      case InputEvent::kWindowMoved:
        onOwner(SWP_MOVE | SWP_SIZE);
        break;
      case InputEvent::kWindowMinimized:
        onOwner(SWP_MINIMIZE);
        break;
      case InputEvent::kWindowRestored:
        onOwner(SWP_RESTORE);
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
      case InputEvent::kWindowClose:
        WinPostMsg(w->hwnd, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        break;
      case InputEvent::kWindowQuit: {
        // Ends the task as the Window List does.
        QMSG m{};
        m.hwnd = w->hwnd;
        m.msg = WM_QUIT;
        m.time = e.time ? e.time : MsgTime();
        PostToThread(*w->thread, m);
        break;
      }
      default:
        break;
    }
  }
};

}  // namespace

std::unique_ptr<InputSink> MakeInputRouter(State&) { return std::make_unique<Router>(); }

}  // namespace os2::win
