// Positions, sizes, z-order and visibility. A change is offered to the window
// first (WM_ADJUSTWINDOWPOS, unless SWP_NOADJUST), carried out, then reported:
// WM_SHOW on a visibility change, WM_WINDOWPOSCHANGED with the new and the old
// position (whose default processing sends WM_SIZE and WM_MOVE), and finally
// activation when SWP_ACTIVATE asks for it.
#include "os2/win/paint.h"
#include "os2/win/send_internal.h"
#include "os2/win/state.h"
#include "os2/win/toplevel.h"

#include <algorithm>

namespace os2::win {
namespace {

constexpr ULONG kChangeFlags = SWP_SIZE | SWP_MOVE | SWP_ZORDER | SWP_SHOW | SWP_HIDE | SWP_MINIMIZE |
                               SWP_MAXIMIZE | SWP_RESTORE;

SWP CurrentLocked(const Window* w) {
  SWP p{};
  p.x = w->x;
  p.y = w->y;
  p.cx = w->cx;
  p.cy = w->cy;
  p.hwnd = w->hwnd;
  if (w->style & WS_MINIMIZED) p.fl |= SWP_MINIMIZE;
  if (w->style & WS_MAXIMIZED) p.fl |= SWP_MAXIMIZE;
  p.fl |= (w->style & WS_VISIBLE) ? SWP_SHOW : SWP_HIDE;
  p.hwndInsertBehind = HWND_TOP;
  if (w->parent) {
    auto& c = w->parent->children;
    auto it = std::find(c.begin(), c.end(), w);
    if (it != c.end() && it != c.begin()) p.hwndInsertBehind = (*(it - 1))->hwnd;
  }
  return p;
}

void SaveRestoreLocked(Window* w) {
  if (w->style & (WS_MINIMIZED | WS_MAXIMIZED)) return;
  w->restoreX = w->x;
  w->restoreY = w->y;
  w->restoreCx = w->cx;
  w->restoreCy = w->cy;
  w->hasRestore = true;
}

// Works out minimize, maximize and restore targets before the window sees them.
void MinMaxLocked(Window* w, SWP& swp) {
  if (swp.fl & SWP_MINIMIZE) {
    SaveRestoreLocked(w);
    swp.x = 0;
    swp.y = 0;
    swp.cx = SysValueLocked(St(), SV_CXICON);
    swp.cy = SysValueLocked(St(), SV_CYICON);
    swp.fl |= SWP_SIZE | SWP_MOVE;
  } else if (swp.fl & SWP_MAXIMIZE) {
    SaveRestoreLocked(w);
    swp.x = 0;
    swp.y = 0;
    swp.cx = w->parent ? w->parent->cx : w->cx;
    swp.cy = w->parent ? w->parent->cy : w->cy;
    swp.fl |= SWP_SIZE | SWP_MOVE;
  } else if ((swp.fl & SWP_RESTORE) && (w->style & (WS_MINIMIZED | WS_MAXIMIZED)) && w->hasRestore) {
    swp.x = w->restoreX;
    swp.y = w->restoreY;
    swp.cx = w->restoreCx;
    swp.cy = w->restoreCy;
    swp.fl |= SWP_SIZE | SWP_MOVE;
  }
}

bool ZOrderLocked(Window* w, HWND behind) {
  auto& c = w->parent->children;
  auto it = std::find(c.begin(), c.end(), w);
  if (it == c.end()) return false;
  size_t before = static_cast<size_t>(it - c.begin());
  c.erase(it);
  if (behind == HWND_TOP) {
    c.insert(c.begin(), w);
  } else if (behind == HWND_BOTTOM) {
    c.push_back(w);
  } else {
    auto s = std::find_if(c.begin(), c.end(), [behind](Window* x) { return x->hwnd == behind; });
    if (s == c.end()) {
      c.insert(c.begin() + static_cast<long>(before), w);
      return false;
    }
    c.insert(s + 1, w);
  }
  return std::find(c.begin(), c.end(), w) - c.begin() != static_cast<long>(before);
}

bool CanBeActiveLocked(const Window* w, const Window* leaving) {
  return w && w != leaving && w->parent == St().desktop && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) &&
         !w->destroying;
}

}  // namespace

HWND NextTopToActivateLocked(Window* leaving) {
  State& s = St();
  // A dialog hands the activation back to its owner (or, when that is hidden,
  // to the owner's owner), not to whatever lies on top.
  Window* o = leaving;
  for (int hops = 0; o && hops < 64; ++hops) {
    Window* owner = FindLocked(o->owner);
    Window* top = owner && owner->parent == s.desktop ? owner : TopLevelLocked(owner);
    if (!top || top->parent != s.desktop || top == o) break;
    if (CanBeActiveLocked(top, leaving)) return top->hwnd;
    o = top;
  }
  for (Window* c : s.desktop->children)
    if (CanBeActiveLocked(c, leaving)) return c->hwnd;
  return 0;
}

BOOL SetWindowPos(HWND hwnd, HWND behind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
  State& s = St();
  WindowRef w;
  SWP swp[2]{};
  {
    std::lock_guard<std::mutex> g(s.mu);
    w = RefLocked(hwnd);
    if (!w || w.get() == s.desktop || w.get() == s.object || w->destroyed) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
  }
  if (w->thread != &Self()) {
    BOOL ok = FALSE;
    if (!RunOnThread(*w->thread, [&] { ok = SetWindowPos(hwnd, behind, x, y, cx, cy, fl); })) {
      SetError(PMERR_INVALID_HWND);  // its thread ended first
      return FALSE;
    }
    return ok;
  }
  {
    std::lock_guard<std::mutex> g(s.mu);
    if ((fl & SWP_SHOW) && (fl & SWP_HIDE)) {
      SetError(PMERR_INVALID_FLAG);
      return FALSE;
    }
    swp[1] = CurrentLocked(w.get());
    swp[0] = swp[1];
    swp[0].fl = fl;
    swp[0].hwndInsertBehind = behind;
    if (fl & SWP_SIZE) {
      swp[0].cx = std::max<LONG>(cx, 0);
      swp[0].cy = std::max<LONG>(cy, 0);
    }
    if (fl & SWP_MOVE) {
      swp[0].x = x;
      swp[0].y = y;
    }
    MinMaxLocked(w.get(), swp[0]);
  }
  if (!(fl & SWP_NOADJUST) && (fl & kChangeFlags)) {
    WinSendMsg(hwnd, WM_ADJUSTWINDOWPOS, &swp[0], nullptr);
    swp[0].cx = std::max<LONG>(swp[0].cx, 0);
    swp[0].cy = std::max<LONG>(swp[0].cy, 0);
  }
  fl = swp[0].fl;
  bool sized = false, moved = false, zordered = false, shown = false, hidden = false, stateChanged = false;
  bool top = false;
  RECTL oldArea{};
  ULONG awp = 0;
  {
    std::lock_guard<std::mutex> g(s.mu);
    if (w->destroyed) return FALSE;
    Window* win = w.get();
    top = win->parent == s.desktop;
    oldArea = RECTL{win->x, win->y, win->x + win->cx, win->y + win->cy};
    if ((fl & SWP_SIZE) && (swp[0].cx != win->cx || swp[0].cy != win->cy)) {
      sized = true;
      win->cx = swp[0].cx;
      win->cy = swp[0].cy;
      if (win->buffer) ResizeBuffer(*win->buffer, win->cx, win->cy);
    }
    if ((fl & SWP_MOVE) && (swp[0].x != win->x || swp[0].y != win->y)) {
      moved = true;
      win->x = swp[0].x;
      win->y = swp[0].y;
    }
    ULONG oldStyle = win->style;
    if (fl & SWP_MINIMIZE) {
      win->style = (win->style | WS_MINIMIZED) & ~WS_MAXIMIZED;
      awp |= AWP_MINIMIZED;
    } else if (fl & SWP_MAXIMIZE) {
      win->style = (win->style | WS_MAXIMIZED) & ~WS_MINIMIZED;
      awp |= AWP_MAXIMIZED;
    } else if (fl & SWP_RESTORE) {
      win->style &= ~(WS_MINIMIZED | WS_MAXIMIZED);
      awp |= AWP_RESTORED;
    }
    stateChanged = (oldStyle & (WS_MINIMIZED | WS_MAXIMIZED)) != (win->style & (WS_MINIMIZED | WS_MAXIMIZED));
    if ((fl & SWP_ZORDER) && win->parent) zordered = ZOrderLocked(win, behind);
    if ((fl & SWP_SHOW) && !(win->style & WS_VISIBLE)) {
      win->style |= WS_VISIBLE;
      shown = true;
    }
    if ((fl & SWP_HIDE) && (win->style & WS_VISIBLE)) {
      win->style &= ~WS_VISIBLE;
      hidden = true;
    }
    swp[0].hwndInsertBehind = behind;
    if (fl & SWP_ACTIVATE) awp |= AWP_ACTIVATE;
    if (fl & SWP_DEACTIVATE) awp |= AWP_DEACTIVATE;
  }
  if (shown || hidden) WinSendMsg(hwnd, WM_SHOW, MPFROMLONG(shown ? TRUE : FALSE), nullptr);
  if (sized || moved || zordered || shown || hidden || stateChanged)
    WinSendMsg(hwnd, WM_WINDOWPOSCHANGED, swp, MPFROMLONG(awp));
  // The desktop follows the PM window tree.
  if (top && (sized || moved || shown || hidden || stateChanged)) SyncTopLevel(hwnd);
  if (top && (zordered || shown)) SyncZOrder();
  if (hidden) {
    EndModality(hwnd);  // so that its owner can take the activation
    MoveFocusAwayFrom(hwnd);
    if (top) s.display->Withdraw(hwnd);
  }
  WindowPosChanged(hwnd, oldArea, (shown ? kPosShown : 0) | (hidden ? kPosHidden : 0) | (moved ? kPosMoved : 0) |
                                      (sized ? kPosSized : 0) | (zordered ? kPosZOrder : 0));
  if (fl & SWP_ACTIVATE) {
    HWND t;
    {
      std::lock_guard<std::mutex> g(s.mu);
      Window* tw = TopLevelLocked(w.get());
      t = tw && tw->parent == s.desktop && VisibleLocked(tw) ? tw->hwnd : 0;
    }
    if (t) ActivateTop(t, 0);
  } else if (fl & SWP_DEACTIVATE) {
    HWND next = 0;
    bool wasActive;
    {
      std::lock_guard<std::mutex> g(s.mu);
      wasActive = s.active == w->hwnd;
      if (wasActive) next = NextTopToActivateLocked(w.get());
    }
    if (wasActive) ActivateTop(next, 0);
  }
  return TRUE;
}

HWND NextTopToActivate(HWND leaving) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  return NextTopToActivateLocked(FindLocked(leaving));
}

}  // namespace os2::win

using namespace os2::win;

BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
  os2::PlatformCall call;
  return SetWindowPos(hwnd, hwndInsertBehind, x, y, cx, cy, fl);
}

BOOL WinSetMultWindowPos(HAB, const SWP* pswp, ULONG cswp) {
  os2::PlatformCall call;
  if (!pswp && cswp) {
    SetError(PMERR_INVALID_SWP);
    return FALSE;
  }
  BOOL ok = TRUE;
  for (ULONG i = 0; i < cswp; ++i) {
    const SWP& p = pswp[i];
    if (!SetWindowPos(p.hwnd, p.hwndInsertBehind, p.x, p.y, p.cx, p.cy, p.fl)) ok = FALSE;
  }
  return ok;
}

BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  if (!w || !pswp) {
    SetError(w ? PMERR_INVALID_PARAMETER : PMERR_INVALID_HWND);
    return FALSE;
  }
  *pswp = CurrentLocked(w);
  return TRUE;
}

BOOL WinQueryWindowRect(HWND hwnd, PRECTL prcl) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  if (!w || !prcl) {
    SetError(w ? PMERR_INVALID_PARAMETER : PMERR_INVALID_HWND);
    return FALSE;
  }
  *prcl = RECTL{0, 0, w->cx, w->cy};
  return TRUE;
}

BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl, LONG cwpt) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* from = hwndFrom ? FindLocked(hwndFrom) : s.desktop;
  Window* to = hwndTo ? FindLocked(hwndTo) : s.desktop;
  if (!from || !to || (cwpt > 0 && !prgptl) || cwpt < 0) {
    SetError(from && to ? PMERR_INVALID_PARAMETER : PMERR_INVALID_HWND);
    return FALSE;
  }
  LONG fx, fy, tx, ty;
  ScreenOriginLocked(from, fx, fy);
  ScreenOriginLocked(to, tx, ty);
  for (LONG i = 0; i < cwpt; ++i) {
    prgptl[i].x += fx - tx;
    prgptl[i].y += fy - ty;
  }
  return TRUE;
}

BOOL WinShowWindow(HWND hwnd, BOOL fShow) {
  os2::PlatformCall call;
  return SetWindowPos(hwnd, 0, 0, 0, 0, 0, fShow ? SWP_SHOW : SWP_HIDE);
}

BOOL WinIsWindowVisible(HWND hwnd) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  return w && VisibleLocked(w) ? TRUE : FALSE;
}

BOOL WinIsWindowShowing(HWND hwnd) { return WinIsWindowVisible(hwnd); }

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable) {
  os2::PlatformCall call;
  State& s = St();
  WindowRef ref = Ref(hwnd);
  if (!ref || ref->destroyed) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  if (ref->thread && ref->thread != &os2::Self()) {
    BOOL ok = FALSE;
    if (!RunOnThread(*ref->thread, [&] { ok = WinEnableWindow(hwnd, fEnable); })) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    return ok;
  }
  bool changed;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w || w->destroyed) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    ULONG before = w->style;
    if (fEnable)
      w->style &= ~WS_DISABLED;
    else
      w->style |= WS_DISABLED;
    changed = before != w->style;
  }
  if (changed) WinSendMsg(hwnd, WM_ENABLE, MPFROMLONG(fEnable ? TRUE : FALSE), nullptr);
  return TRUE;
}

BOOL WinIsWindowEnabled(HWND hwnd) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL WinEnableWindowUpdate(HWND hwnd, BOOL fEnable) {
  // Changes visibility without messages or repainting; enabling repaints once.
  State& s = St();
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    if (fEnable)
      w->style |= WS_VISIBLE;
    else
      w->style &= ~WS_VISIBLE;
  }
  if (fEnable) InvalidateWindow(hwnd, nullptr, true);
  return TRUE;
}
