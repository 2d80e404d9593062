// Presentation spaces of windows: WinGetPS and WinReleasePS outside WM_PAINT,
// WinBeginPaint and WinEndPaint inside it, and the screen PS. A window PS draws
// into the top-level window's buffer, clipped to the window's visible part (and
// while painting, to the invalid part); releasing or ending it presents what
// it could have changed.
#include "os2/win/paint.h"
#include "os2/win/state.h"

#include "os2/gpi/pmwin_draw.h"

#include <unordered_map>

namespace os2::win {
namespace {

struct WindowPs {
  HWND hwnd = 0;
  WindowRef top;          // keeps the buffer alive while the PS exists
  bool ownedByUs = true;  // destroyed at release (or at the end of the paint it was made for)
  bool painting = false;
  WindowRef paintTop;
  gpi::Rect dirty;  // buffer coordinates, presented at the end of the paint
};

// Leaf lock: nothing else is taken while it is held.
std::mutex& RegistryMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::unordered_map<HPS, WindowPs>& Registry() {
  static auto* r = new std::unordered_map<HPS, WindowPs>;
  return *r;
}

struct Target {
  WindowRef top;
  std::shared_ptr<FrameBuffer> buffer;
  int x = 0, y = 0;
  gpi::Region visible;
};

// Where a window draws. St().mu held.
Target TargetLocked(Window* w) {
  Target t;
  Window* top = BufferOwnerLocked(w);
  if (!top) return t;
  t.top = RefLocked(top->hwnd);
  t.buffer = top->buffer;
  OriginInBufferLocked(w, top, t.x, t.y);
  t.visible = VisibleRegionLocked(w, true);
  return t;
}

bool Lookup(HPS hps, WindowPs* out) {
  std::lock_guard<std::mutex> g(RegistryMutex());
  auto it = Registry().find(hps);
  if (it == Registry().end()) return false;
  *out = it->second;
  return true;
}

void Store(HPS hps, WindowPs ps) {
  std::lock_guard<std::mutex> g(RegistryMutex());
  Registry()[hps] = std::move(ps);
}

void Forget(HPS hps) {
  WindowRef keep;  // the window may go with it: outside the lock
  std::lock_guard<std::mutex> g(RegistryMutex());
  auto it = Registry().find(hps);
  if (it == Registry().end()) return;
  keep = std::move(it->second.top);
  Registry().erase(it);
}

void Present(const WindowRef& top, const gpi::Rect& dirty) {
  if (top && !dirty.Empty()) PresentWindow(top->hwnd, RECTL{dirty.x0, dirty.y0, dirty.x1, dirty.y1});
}

HPS NewScreenPS() {
  HPS hps = gpi::CreateWindowPS(nullptr, 0, 0, gpi::Region(), HWND_DESKTOP);
  if (hps) Store(hps, WindowPs{HWND_DESKTOP, nullptr, true, false, nullptr, {}});
  return hps;
}

}  // namespace

void RetargetPresentationSpaces(HWND moved) {
  std::vector<std::pair<HPS, WindowPs>> all;
  {
    std::lock_guard<std::mutex> g(RegistryMutex());
    all.assign(Registry().begin(), Registry().end());
  }
  State& s = St();
  std::vector<WindowRef> released;  // windows the PSs no longer hold: let go outside the locks
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* root = FindLocked(moved);
    if (!root) return;
    for (auto& [hps, e] : all) {
      Window* w = FindLocked(e.hwnd);
      if (!w || w == s.desktop || (w != root && !IsDescendantLocked(w, root))) continue;
      Target t = TargetLocked(w);
      gpi::SetWindowPSTarget(hps, t.buffer, t.x, t.y, e.painting ? gpi::Region() : t.visible);
      std::lock_guard<std::mutex> rg(RegistryMutex());
      auto it = Registry().find(hps);
      if (it == Registry().end()) continue;
      released.push_back(std::move(it->second.top));
      it->second.top = t.top;
    }
  }
}

bool EraseClientBackground(HWND client, HPS hpsFrame, const RECTL& framePaint) {
  SWP swp{};
  if (!WinQueryWindowPos(client, &swp)) return false;
  RECTL r{std::max(framePaint.xLeft, swp.x), std::max(framePaint.yBottom, swp.y),
          std::min(framePaint.xRight, swp.x + swp.cx), std::min(framePaint.yTop, swp.y + swp.cy)};
  if (r.xLeft >= r.xRight || r.yBottom >= r.yTop) return false;
  if (!WinSendMsg(client, WM_ERASEBACKGROUND, MPFROMLONG(hpsFrame), &r)) return false;
  WinFillRect(hpsFrame, &r, SYSCLR_WINDOW);
  return true;
}

}  // namespace os2::win

using namespace os2::win;
namespace gpi = os2::gpi;

HPS WinGetPS(HWND hwnd) {
  os2::PlatformCall call;
  State& s = St();
  Target t;
  HWND h;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd ? hwnd : HWND_DESKTOP);
    if (!w || w->destroyed) {
      SetError(PMERR_INVALID_HWND);
      return NULLHANDLE;
    }
    if (w == s.desktop) return NewScreenPS();
    h = w->hwnd;
    t = TargetLocked(w);
  }
  HPS hps = gpi::CreateWindowPS(t.buffer, t.x, t.y, t.visible, h);
  if (hps) Store(hps, WindowPs{h, t.top, true, false, nullptr, {}});
  return hps;
}

HPS WinGetScreenPS(HWND) {
  // Drawing on the desktop itself shows nowhere (X11 owns the root window);
  // what programs use it for is measuring text, which works.
  os2::PlatformCall call;
  return NewScreenPS();
}

BOOL WinReleasePS(HPS hps) {
  os2::PlatformCall call;
  WindowPs e;
  if (!Lookup(hps, &e) || e.painting) {
    SetError(PMERR_INVALID_HPS);
    return FALSE;
  }
  Present(e.top, gpi::QueryPSClip(hps).Bounds());
  Forget(hps);
  GpiDestroyPS(hps);
  return TRUE;
}

HPS WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint) {
  os2::PlatformCall call;
  State& s = St();
  WindowPs e;
  if (hps && (!Lookup(hps, &e) || e.painting)) {
    SetError(PMERR_INVALID_HPS);
    return NULLHANDLE;
  }
  Target t;
  gpi::Region clip;
  HWND h;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w || w->destroyed || w == s.desktop) {
      SetError(PMERR_INVALID_HWND);
      return NULLHANDLE;
    }
    h = w->hwnd;
    t = TargetLocked(w);
    // The paint takes the whole invalid region: whatever becomes invalid while
    // the window paints asks for another WM_PAINT.
    clip = TakeInvalidLocked(w);
    clip.Offset(t.x, t.y);
    clip.Intersect(t.visible);
  }
  if (hps) {
    gpi::SetWindowPSTarget(hps, t.buffer, t.x, t.y, clip);
    e.ownedByUs = false;
  } else {
    hps = gpi::CreateWindowPS(t.buffer, t.x, t.y, clip, h);
    if (!hps) return NULLHANDLE;
    e = WindowPs{h, t.top, true, false, nullptr, {}};
  }
  e.painting = true;
  e.paintTop = t.top;
  e.dirty = clip.Bounds();
  Store(hps, e);
  if (prclPaint) {
    gpi::Rect b = clip.Bounds().Offset(-t.x, -t.y);
    *prclPaint = clip.Empty() ? RECTL{0, 0, 0, 0} : RECTL{b.x0, b.y0, b.x1, b.y1};
  }
  return hps;
}

BOOL WinEndPaint(HPS hps) {
  os2::PlatformCall call;
  WindowPs e;
  if (!Lookup(hps, &e) || !e.painting) {
    SetError(PMERR_INVALID_HPS);
    return FALSE;
  }
  Present(e.paintTop, e.dirty);
  if (e.ownedByUs) {
    Forget(hps);
    GpiDestroyPS(hps);
    return TRUE;
  }
  // A PS the caller brought goes back to drawing on its own window.
  Target t;
  {
    State& s = St();
    std::lock_guard<std::mutex> g(s.mu);
    if (Window* w = FindLocked(e.hwnd)) t = TargetLocked(w);
  }
  gpi::SetWindowPSTarget(hps, t.buffer, t.x, t.y, t.visible);
  e.painting = false;
  e.paintTop = nullptr;
  e.top = t.top;
  Store(hps, e);
  return TRUE;
}
