// Invalid regions and WM_PAINT: invalidation with its consequences for
// overlapping windows, validation, synchronous painting (CS_SYNCPAINT,
// WinUpdateWindow) and what position changes spoil.
#include "os2/win/paint.h"

#include "os2/gpi/gpi_impl.h"
#include "os2/win/state.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace os2::win {
namespace {

// Regions grow by union; past this many rectangles they become their bounding
// box, so a window invalidated piece by piece stays cheap to clip against.
constexpr size_t kMaxInvalidRects = 16;

void AddRegion(gpi::Region& into, const gpi::Region& add) {
  for (const gpi::Rect& r : add.Rects()) into.Union(r);
  if (into.Rects().size() > kMaxInvalidRects) into = gpi::Region(into.Bounds());
}

gpi::Rect FromRectl(const RECTL& r) { return gpi::Rect{r.xLeft, r.yBottom, r.xRight, r.yTop}; }
RECTL ToRectl(const gpi::Rect& r) { return RECTL{r.x0, r.y0, r.x1, r.y1}; }

// Invalid areas found while the tree is locked, applied to the queues after.
struct Pending {
  Window* w;
  gpi::Region area;  // window coordinates
};

void AddPending(std::vector<Pending>& out, Window* w, gpi::Region area) {
  if (area.Empty()) return;
  for (Pending& p : out)
    if (p.w == w) {
      AddRegion(p.area, area);
      return;
    }
  out.push_back({w, std::move(area)});
}

// The invalidation of `area` (window coordinates) of w. St().mu held.
void InvalidateLocked(Window* w, const gpi::Region& area, bool descendants, std::vector<Pending>& out) {
  Window* top = BufferOwnerLocked(w);
  if (!top || !VisibleLocked(w)) return;
  int ox, oy;
  OriginInBufferLocked(w, top, ox, oy);
  gpi::Region inBuffer = area;
  inBuffer.Offset(ox, oy);
  inBuffer.Intersect(gpi::Rect{ox, oy, ox + w->cx, oy + w->cy});
  gpi::Region own = VisibleRegionLocked(w, true);
  own.Intersect(inBuffer);
  // The pixels that will be painted: w's own, and with descendants also theirs.
  gpi::Region damage = descendants ? VisibleRegionLocked(w, false) : own;
  if (descendants) damage.Intersect(inBuffer);
  if (damage.Empty()) return;
  gpi::Region mine = own;
  mine.Offset(-ox, -oy);
  AddPending(out, w, std::move(mine));
  // Everything that paints after w (its children, lower siblings that w does not
  // clip) and shows inside the damage must repaint there, or w would cover it.
  std::vector<Window*> order;
  PaintOrderLocked(top, order);
  auto it = std::find(order.begin(), order.end(), w);
  if (it == order.end()) return;
  gpi::Rect bounds = damage.Bounds();
  for (++it; it != order.end(); ++it) {
    Window* x = *it;
    int xx, xy;
    OriginInBufferLocked(x, top, xx, xy);
    if (gpi::Rect{xx, xy, xx + x->cx, xy + x->cy}.Intersect(bounds).Empty() &&
        !(EffectiveStyleLocked(x) & CS_PARENTCLIP))
      continue;
    gpi::Region v = VisibleRegionLocked(x, true);
    v.Intersect(damage);
    if (v.Empty()) continue;
    v.Offset(-xx, -xy);
    AddPending(out, x, std::move(v));
  }
}

// Whether an ancestor of w that paints before it, and over it, still waits in
// queue q with an area that covers part of w. Painting w at once would then be
// painted over; it waits its turn in the queue instead. An ancestor that
// paints at once, before w, does not count. St().mu and the queue's
// thread lock held.
bool UnderPendingAncestorLocked(Window* w, const MsgQueue& q, const std::unordered_set<HWND>& paintingNow) {
  Window* top = BufferOwnerLocked(w);
  if (!top) return false;
  int wx, wy;
  OriginInBufferLocked(w, top, wx, wy);
  const gpi::Rect mine{wx, wy, wx + w->cx, wy + w->cy};
  for (Window* a = w->parent; a && a != St().desktop; a = a->parent) {
    if ((EffectiveStyleLocked(a) & WS_CLIPCHILDREN) || paintingNow.count(a->hwnd)) continue;
    auto e = std::find_if(q.paint.begin(), q.paint.end(), [&](const auto& x) { return x.first == a->hwnd; });
    if (e == q.paint.end()) continue;
    int ax, ay;
    OriginInBufferLocked(a, top, ax, ay);
    gpi::Region r = e->second;
    r.Offset(ax, ay);
    r.Intersect(mine);
    if (!r.Empty()) return true;
  }
  return false;
}

// Merges pending areas into the queues and keeps each queue in paint order.
// St().mu held. Returns the windows of the calling thread that paint at once.
std::vector<HWND> ApplyLocked(std::vector<Pending>& pending) {
  std::vector<HWND> sync;
  std::map<ThreadState*, std::vector<Pending*>> byThread;
  for (Pending& p : pending)
    if (p.w->thread) byThread[p.w->thread].push_back(&p);
  ThreadState* self = &os2::Self();
  for (auto& [t, list] : byThread) {
    std::lock_guard<std::mutex> g(t->mu);
    auto* q = static_cast<MsgQueue*>(t->queue);
    if (!q) continue;
    std::vector<Window*> candidates;
    for (Pending* p : list) {
      auto e = std::find_if(q->paint.begin(), q->paint.end(), [&](const auto& x) { return x.first == p->w->hwnd; });
      if (e == q->paint.end())
        q->paint.emplace_back(p->w->hwnd, p->area);
      else
        AddRegion(e->second, p->area);
      if (t == self && (EffectiveStyleLocked(p->w) & CS_SYNCPAINT)) candidates.push_back(p->w);
    }
    std::vector<std::pair<std::vector<int>, size_t>> keys;
    for (size_t i = 0; i < q->paint.size(); ++i) {
      Window* w = FindLocked(q->paint[i].first);
      keys.emplace_back(w ? PaintKeyLocked(w) : std::vector<int>{}, i);
    }
    std::stable_sort(keys.begin(), keys.end());
    std::vector<std::pair<HWND, gpi::Region>> sorted;
    sorted.reserve(keys.size());
    for (auto& k : keys) sorted.push_back(std::move(q->paint[k.second]));
    q->paint = std::move(sorted);
    // In paint order, so that a parent painting at once lets its children do so.
    std::unordered_set<HWND> paintingNow;
    for (const auto& [hwnd, area] : q->paint) {
      Window* w = FindLocked(hwnd);
      if (!w || std::find(candidates.begin(), candidates.end(), w) == candidates.end()) continue;
      if (UnderPendingAncestorLocked(w, *q, paintingNow)) continue;
      paintingNow.insert(hwnd);
      sync.push_back(hwnd);
    }
    t->cv.notify_all();
  }
  return sync;
}

thread_local std::unordered_set<HWND>* t_syncPainting = nullptr;

// Paints windows of the calling thread now, in paint order, each once; a window
// that invalidates itself while painting waits for the queue instead of
// recursing.
void PaintNow(const std::vector<HWND>& windows) {
  std::unordered_set<HWND> local;
  bool outer = t_syncPainting == nullptr;
  if (outer) t_syncPainting = &local;
  for (HWND h : windows) {
    if (t_syncPainting->count(h) || !QueryInvalidRect(h, nullptr)) continue;
    t_syncPainting->insert(h);
    WinSendMsg(h, WM_PAINT, nullptr, nullptr);
    t_syncPainting->erase(h);
  }
  if (outer) t_syncPainting = nullptr;
}

void Commit(std::vector<Pending>& pending) {
  std::vector<HWND> sync;
  {
    std::lock_guard<std::mutex> g(St().mu);
    sync = ApplyLocked(pending);
  }
  PaintNow(sync);
}

gpi::Region WholeOrRect(const Window* w, const RECTL* rect) {
  gpi::Rect whole{0, 0, w->cx, w->cy};
  return gpi::Region(rect ? FromRectl(*rect).Intersect(whole) : whole);
}

// Removes rect (window coordinates; null: all) from the invalid region of w and,
// with descendants, of its subtree. St().mu held.
void ValidateLocked(Window* w, const gpi::Rect* rect, bool descendants) {
  if (w->thread) {
    std::lock_guard<std::mutex> g(w->thread->mu);
    if (auto* q = static_cast<MsgQueue*>(w->thread->queue)) {
      auto e = std::find_if(q->paint.begin(), q->paint.end(), [&](const auto& x) { return x.first == w->hwnd; });
      if (e != q->paint.end()) {
        if (rect) e->second.Subtract(*rect);
        if (!rect || e->second.Empty()) q->paint.erase(e);
      }
    }
  }
  if (!descendants) return;
  for (Window* c : w->children) {
    if (!rect) {
      ValidateLocked(c, nullptr, true);
      continue;
    }
    gpi::Rect cr = rect->Offset(-c->x, -c->y);
    if (!cr.Intersect(gpi::Rect{0, 0, c->cx, c->cy}).Empty()) ValidateLocked(c, &cr, true);
  }
}

}  // namespace

gpi::Region TakeInvalidLocked(Window* w) {
  gpi::Region r;
  if (!w->thread) return r;
  std::lock_guard<std::mutex> g(w->thread->mu);
  auto* q = static_cast<MsgQueue*>(w->thread->queue);
  if (!q) return r;
  auto e = std::find_if(q->paint.begin(), q->paint.end(), [&](const auto& x) { return x.first == w->hwnd; });
  if (e == q->paint.end()) return r;
  r = std::move(e->second);
  q->paint.erase(e);
  return r;
}

void InvalidateWindow(HWND hwnd, const RECTL* rect, bool children) {
  State& s = St();
  std::vector<Pending> pending;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w || w->destroyed || w == s.object) return;
    if (w == s.desktop) {
      // The whole screen: every top-level window, rect in screen coordinates.
      for (Window* top : w->children) {
        gpi::Region area(gpi::Rect{0, 0, top->cx, top->cy});
        if (rect) area.Intersect(FromRectl(*rect).Offset(-top->x, -top->y));
        InvalidateLocked(top, area, true, pending);
      }
    } else {
      InvalidateLocked(w, WholeOrRect(w, rect), children, pending);
    }
  }
  Commit(pending);
}

void ValidateWindow(HWND hwnd) {
  State& s = St();
  HWND top = 0;
  gpi::Rect dirty;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w) return;
    gpi::Region r = TakeInvalidLocked(w);
    Window* t = BufferOwnerLocked(w);
    if (!t || r.Empty()) return;
    int ox, oy;
    OriginInBufferLocked(w, t, ox, oy);
    r.Offset(ox, oy);
    r.Intersect(VisibleRegionLocked(w, true));
    dirty = r.Bounds();
    top = t->hwnd;
  }
  if (top && !dirty.Empty()) PresentWindow(top, ToRectl(dirty));
}

bool QueryInvalidRect(HWND hwnd, RECTL* rect) {
  WindowRef w = Ref(hwnd);
  if (!w || !w->thread) return false;
  std::lock_guard<std::mutex> g(w->thread->mu);
  auto* q = static_cast<MsgQueue*>(w->thread->queue);
  if (!q) return false;
  for (auto& p : q->paint)
    if (p.first == w->hwnd && !p.second.Empty()) {
      if (rect) *rect = ToRectl(p.second.Bounds());
      return true;
    }
  return false;
}

FrameBuffer* WindowBuffer(HWND hwnd) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  if (w && w->parent != s.desktop) w = TopLevelLocked(w);
  return w && w->buffer ? w->buffer.get() : nullptr;
}

bool BufferOffset(HWND hwnd, LONG* dx, LONG* dy) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  Window* top = BufferOwnerLocked(w);
  if (!top) return false;
  int x, y;
  OriginInBufferLocked(w, top, x, y);
  if (dx) *dx = x;
  if (dy) *dy = y;
  return true;
}

void PresentWindow(HWND top, const RECTL& dirty) {
  State& s = St();
  WindowPixels shown;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(top);
    if (!w || !w->buffer || !VisibleLocked(w)) return;
    // The buffer is read while no other thread draws into it.
    std::lock_guard gl(os2::gpi::Lock());
    shown = WindowPixels::Cut(w->hwnd, *w->buffer, w->x, w->y, dirty);
  }
  // Showing it may wait for the X server; no window or drawing waits with it.
  s.display->Present(shown);
}

void ResizeBuffer(FrameBuffer& buffer, int cx, int cy) {
  std::lock_guard gl(os2::gpi::Lock());
  FrameBuffer old = std::move(buffer);
  buffer.Resize(cx, cy);
  int w = std::min(old.width, buffer.width), h = std::min(old.height, buffer.height);
  if (w <= 0) return;  // nothing to keep, and no row to point into
  for (int y = 0; y < h; ++y) std::copy_n(&old.AtPm(0, y), w, &buffer.AtPm(0, y));
}

void WindowPosChanged(HWND hwnd, const RECTL& oldArea, unsigned changes) {
  if (!changes) return;
  State& s = St();
  std::vector<Pending> pending;
  HWND presentTop = 0;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w || w->destroyed || !w->parent) return;
    const bool redraw = (w->cls.style & CS_SIZEREDRAW) != 0;
    gpi::Rect whole{0, 0, w->cx, w->cy};
    gpi::Rect before{0, 0, oldArea.xRight - oldArea.xLeft, oldArea.yTop - oldArea.yBottom};
    // Only the part a size change uncovered, unless the class asks for all.
    gpi::Region uncovered(whole);
    if (!redraw) uncovered.Subtract(before);
    if (changes & kPosHidden) ValidateLocked(w, nullptr, true);
    if (w->parent == s.desktop) {
      // A top-level window has its own buffer: moving or restacking it spoils nothing.
      if (changes & kPosShown)
        InvalidateLocked(w, gpi::Region(whole), true, pending);
      else if (changes & kPosSized)
        InvalidateLocked(w, uncovered, true, pending);
      if ((changes & kPosSized) && !(changes & kPosShown) && VisibleLocked(w)) presentTop = w->hwnd;
    } else {
      Window* p = w->parent;
      gpi::Rect old = FromRectl(oldArea);
      if (changes & (kPosHidden | kPosMoved)) {
        InvalidateLocked(p, gpi::Region(old), true, pending);
      } else if (changes & kPosSized) {
        gpi::Region shrunk(old);
        shrunk.Subtract(gpi::Rect{w->x, w->y, w->x + w->cx, w->y + w->cy});
        InvalidateLocked(p, shrunk, true, pending);
      }
      if (changes & (kPosShown | kPosMoved | kPosZOrder))
        InvalidateLocked(w, gpi::Region(whole), true, pending);
      else if (changes & kPosSized)
        InvalidateLocked(w, uncovered, true, pending);
      if (changes & kPosZOrder) {
        // Siblings now above w show where w was painted before.
        gpi::Rect mine{w->x, w->y, w->x + w->cx, w->y + w->cy};
        for (Window* sib : p->children) {
          if (sib == w) break;
          gpi::Rect o = mine.Intersect(gpi::Rect{sib->x, sib->y, sib->x + sib->cx, sib->y + sib->cy});
          if (!o.Empty()) InvalidateLocked(sib, gpi::Region(o.Offset(-sib->x, -sib->y)), true, pending);
        }
      }
    }
  }
  if (presentTop) {
    LONG cx = 0, cy = 0;
    if (FrameBuffer* b = WindowBuffer(presentTop)) {
      std::lock_guard gl(os2::gpi::Lock());
      cx = b->width;
      cy = b->height;
    }
    PresentWindow(presentTop, RECTL{0, 0, cx, cy});
  }
  Commit(pending);
}

}  // namespace os2::win

using namespace os2::win;

BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeDescendants) {
  os2::PlatformCall call;
  if (!hwnd) hwnd = HWND_DESKTOP;
  if (!Ref(hwnd)) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  InvalidateWindow(hwnd, prcl, fIncludeDescendants != FALSE);
  return TRUE;
}

BOOL WinValidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeDescendants) {
  os2::PlatformCall call;
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  if (!w || w->destroyed) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  os2::gpi::Rect r = prcl ? os2::gpi::Rect{prcl->xLeft, prcl->yBottom, prcl->xRight, prcl->yTop} : os2::gpi::Rect{};
  ValidateLocked(w, prcl ? &r : nullptr, fIncludeDescendants != FALSE);
  return TRUE;
}

BOOL WinQueryUpdateRect(HWND hwnd, PRECTL prcl) {
  if (!Ref(hwnd)) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  RECTL r{0, 0, 0, 0};
  bool any = QueryInvalidRect(hwnd, &r);
  if (prcl) *prcl = any ? r : RECTL{0, 0, 0, 0};
  return any ? TRUE : FALSE;
}

BOOL WinUpdateWindow(HWND hwnd) {
  os2::PlatformCall call;
  State& s = St();
  std::vector<HWND> todo;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w || w->destroyed) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    std::vector<Window*> order;
    if (w == s.desktop) {
      for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) PaintOrderLocked(*it, order);
    } else if (Window* top = BufferOwnerLocked(w)) {
      PaintOrderLocked(top, order);
      // The window and its descendants, which follow it in paint order.
      auto first = std::find(order.begin(), order.end(), w);
      auto last = first;
      while (last != order.end() && (*last == w || IsDescendantLocked(*last, w))) ++last;
      order = std::vector<Window*>(first, last);
    }
    for (Window* x : order) todo.push_back(x->hwnd);
  }
  for (HWND h : todo)
    if (QueryInvalidRect(h, nullptr)) WinSendMsg(h, WM_PAINT, nullptr, nullptr);
  return TRUE;
}
