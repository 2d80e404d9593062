#include <algorithm>

#include "os2/gpi/gpi.h"

namespace os2::gpi {

Rect Rect::Intersect(const Rect& o) const {
  Rect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  if (r.Empty()) return {};
  return r;
}

void Region::Intersect(const Rect& r) {
  std::vector<Rect> out;
  for (const Rect& a : rects_) {
    Rect i = a.Intersect(r);
    if (!i.Empty()) out.push_back(i);
  }
  rects_ = std::move(out);
}

void Region::Intersect(const Region& other) {
  std::vector<Rect> out;
  for (const Rect& a : rects_)
    for (const Rect& b : other.rects_) {
      Rect i = a.Intersect(b);
      if (!i.Empty()) out.push_back(i);
    }
  rects_ = std::move(out);
}

void Region::Subtract(const Rect& r) {
  if (r.Empty()) return;
  std::vector<Rect> out;
  for (const Rect& a : rects_) {
    Rect i = a.Intersect(r);
    if (i.Empty()) {
      out.push_back(a);
      continue;
    }
    // Up to four pieces: the bands above and below, then left and right of the hole.
    if (a.y1 > i.y1) out.push_back({a.x0, i.y1, a.x1, a.y1});
    if (i.y0 > a.y0) out.push_back({a.x0, a.y0, a.x1, i.y0});
    if (i.x0 > a.x0) out.push_back({a.x0, i.y0, i.x0, i.y1});
    if (a.x1 > i.x1) out.push_back({i.x1, i.y0, a.x1, i.y1});
  }
  rects_ = std::move(out);
}

void Region::Union(const Rect& r) {
  if (r.Empty()) return;
  Region add(r);
  for (const Rect& a : rects_) add.Subtract(a);
  rects_.insert(rects_.end(), add.rects_.begin(), add.rects_.end());
}

void Region::Offset(int dx, int dy) {
  for (Rect& a : rects_) a = a.Offset(dx, dy);
}

Rect Region::Bounds() const {
  if (rects_.empty()) return {};
  Rect b = rects_.front();
  for (const Rect& a : rects_) {
    b.x0 = std::min(b.x0, a.x0);
    b.y0 = std::min(b.y0, a.y0);
    b.x1 = std::max(b.x1, a.x1);
    b.y1 = std::max(b.y1, a.y1);
  }
  return b;
}

long Region::Area() const {
  long n = 0;
  for (const Rect& a : rects_) n += static_cast<long>(a.x1 - a.x0) * (a.y1 - a.y0);
  return n;
}

bool Region::Contains(int x, int y) const {
  for (const Rect& a : rects_)
    if (x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1) return true;
  return false;
}

}  // namespace os2::gpi
