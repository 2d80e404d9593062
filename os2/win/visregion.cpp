// Visible regions and paint order of windows inside their top-level window's
// buffer. Every window of a top-level window draws into the same buffer, so
// which pixels a window may touch is decided here, from the tree alone.
#include "os2/win/paint.h"
#include "os2/win/state.h"

#include <algorithm>

namespace os2::win {
namespace {

gpi::Rect RectAt(int x, int y, const Window* w) { return gpi::Rect{x, y, x + w->cx, y + w->cy}; }

// Position of c among its siblings counted from the top (0 = highest).
int IndexFromTop(const Window* c) {
  const auto& sib = c->parent->children;
  return static_cast<int>(std::find(sib.begin(), sib.end(), c) - sib.begin());
}

void SubtractChildren(const Window* w, int ox, int oy, gpi::Region& r) {
  for (const Window* c : w->children)
    if (c->style & WS_VISIBLE) r.Subtract(RectAt(ox + c->x, oy + c->y, c));
}

}  // namespace

ULONG EffectiveStyleLocked(const Window* w) {
  constexpr ULONG kActingAsWindowStyle = CS_SYNCPAINT | CS_PARENTCLIP | CS_CLIPSIBLINGS | CS_CLIPCHILDREN;
  return w->style | (w->cls.style & kActingAsWindowStyle);
}

Window* BufferOwnerLocked(Window* w) {
  State& s = St();
  if (!w || w == s.desktop || w->isObject || w->destroyed) return nullptr;
  Window* top = TopLevelLocked(w);
  if (!top || top->parent != s.desktop || !top->buffer) return nullptr;
  return top;
}

void OriginInBufferLocked(const Window* w, const Window* top, int& x, int& y) {
  x = 0;
  y = 0;
  for (; w && w != top; w = w->parent) {
    x += w->x;
    y += w->y;
  }
}

gpi::Region VisibleRegionLocked(Window* w, bool clipChildren) {
  Window* top = BufferOwnerLocked(w);
  if (!top || !VisibleLocked(w)) return {};
  int ox, oy;
  OriginInBufferLocked(w, top, ox, oy);
  if (w != top && (EffectiveStyleLocked(w) & CS_PARENTCLIP)) {
    // Draws wherever its parent may (faster for the parent's controls, and
    // they are trusted to stay inside).
    gpi::Region r = VisibleRegionLocked(w->parent, false);
    if (clipChildren && (EffectiveStyleLocked(w) & WS_CLIPCHILDREN)) SubtractChildren(w, ox, oy, r);
    return r;
  }
  gpi::Region r(RectAt(ox, oy, w));
  int cx = ox, cy = oy;  // origin of c
  for (const Window* c = w; c != top; c = c->parent) {
    const Window* p = c->parent;
    int px = cx - c->x, py = cy - c->y;
    r.Intersect(RectAt(px, py, p));
    if (EffectiveStyleLocked(c) & WS_CLIPSIBLINGS)
      for (const Window* sib : p->children) {
        if (sib == c) break;  // the rest lie below c
        if (sib->style & WS_VISIBLE) r.Subtract(RectAt(px + sib->x, py + sib->y, sib));
      }
    cx = px;
    cy = py;
    if (r.Empty()) return r;
  }
  if (clipChildren && (EffectiveStyleLocked(w) & WS_CLIPCHILDREN)) SubtractChildren(w, ox, oy, r);
  return r;
}

// Siblings paint from the top of the z-order down, as PM paints them: where
// siblings that do not clip each other overlap, the lower one paints last and
// shows (a dialog's text over the picture listed before it).
void PaintOrderLocked(Window* top, std::vector<Window*>& out) {
  if (!(top->style & WS_VISIBLE)) return;
  out.push_back(top);
  for (Window* c : top->children) PaintOrderLocked(c, out);
}

std::vector<int> PaintKeyLocked(const Window* w) {
  std::vector<int> key;
  for (; w && w->parent; w = w->parent) key.push_back(IndexFromTop(w));
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace os2::win
