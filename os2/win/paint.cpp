#include "os2/win/paint.h"

#include "os2/win/state.h"

#include <algorithm>

namespace os2::win {
namespace {

void AddInvalid(ThreadState* t, HWND hwnd, const RECTL& r) {
  if (!t || r.xLeft >= r.xRight || r.yBottom >= r.yTop) return;
  std::lock_guard<std::mutex> g(t->mu);
  auto* q = static_cast<MsgQueue*>(t->queue);
  if (!q) return;
  for (auto& p : q->paint)
    if (p.first == hwnd) {
      p.second.xLeft = std::min(p.second.xLeft, r.xLeft);
      p.second.yBottom = std::min(p.second.yBottom, r.yBottom);
      p.second.xRight = std::max(p.second.xRight, r.xRight);
      p.second.yTop = std::max(p.second.yTop, r.yTop);
      return;
    }
  q->paint.emplace_back(hwnd, r);
  t->cv.notify_all();
}

void CollectLocked(Window* w, const RECTL* rect, bool children, std::vector<std::tuple<ThreadState*, HWND, RECTL>>& out) {
  if (!VisibleLocked(w) || w->isObject) return;
  RECTL whole{0, 0, w->cx, w->cy};
  RECTL r = whole;
  if (rect) {
    r.xLeft = std::max(rect->xLeft, 0);
    r.yBottom = std::max(rect->yBottom, 0);
    r.xRight = std::min(rect->xRight, w->cx);
    r.yTop = std::min(rect->yTop, w->cy);
  }
  out.emplace_back(w->thread, w->hwnd, r);
  if (!children) return;
  for (Window* c : w->children) {
    if (!rect) {
      CollectLocked(c, nullptr, true, out);
      continue;
    }
    RECTL cr{r.xLeft - c->x, r.yBottom - c->y, r.xRight - c->x, r.yTop - c->y};
    if (cr.xRight > 0 && cr.yTop > 0 && cr.xLeft < c->cx && cr.yBottom < c->cy) CollectLocked(c, &cr, true, out);
  }
}

}  // namespace

void InvalidateWindow(HWND hwnd, const RECTL* rect, bool children) {
  State& s = St();
  std::vector<std::tuple<ThreadState*, HWND, RECTL>> todo;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w || w == s.desktop || w->destroyed) return;
    CollectLocked(w, rect, children, todo);
  }
  for (auto& [t, h, r] : todo) AddInvalid(t, h, r);
}

void ValidateWindow(HWND hwnd) {
  WindowRef w = Ref(hwnd);
  if (!w || !w->thread) return;
  std::lock_guard<std::mutex> g(w->thread->mu);
  auto* q = static_cast<MsgQueue*>(w->thread->queue);
  if (q) std::erase_if(q->paint, [hwnd](const auto& p) { return p.first == hwnd; });
}

bool QueryInvalidRect(HWND hwnd, RECTL* rect) {
  WindowRef w = Ref(hwnd);
  if (!w || !w->thread) return false;
  std::lock_guard<std::mutex> g(w->thread->mu);
  auto* q = static_cast<MsgQueue*>(w->thread->queue);
  if (!q) return false;
  for (auto& p : q->paint)
    if (p.first == w->hwnd) {
      if (rect) *rect = p.second;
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
  Window* top = w && w->parent == s.desktop ? w : TopLevelLocked(w);
  if (!top || !top->buffer) return false;
  LONG x = 0, y = 0;
  for (Window* p = w; p && p != top; p = p->parent) {
    x += p->x;
    y += p->y;
  }
  if (dx) *dx = x;
  if (dy) *dy = y;
  return true;
}

void PresentWindow(HWND top, const RECTL& dirty) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(top);
  if (!w || !w->buffer || !VisibleLocked(w)) return;
  s.display->Present(w->hwnd, *w->buffer, w->x, w->y, dirty);
}

}  // namespace os2::win
