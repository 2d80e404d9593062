#include "panel/tiling.h"

#include <algorithm>

namespace {

// m starts this large so the first note always sets it. It is never reset within
// a run, so a new row or column steps by the smallest note placed so far.
constexpr int kNoSmallest = 9999;

// Rows from the top, filled left to right: a note reaching past the right border
// starts the next row, which lies the smallest height placed so far below.
void HorizFromTop(const TileArea& a, std::span<const TileSize> notes, std::vector<TilePoint>& out) {
  int X = a.borderX, Y = a.height - a.borderY, m = kNoSmallest;
  for (const TileSize& n : notes) {
    TilePoint p{X, Y - n.height < 0 ? a.borderY : Y - n.height};
    m = std::min(m, n.height);
    X += n.width;
    // With nothing placed yet there is no row to move below: the note keeps the
    // start of the first row.
    if (X > a.width - a.borderX && !out.empty()) {
      X = a.borderX + n.width;
      Y -= m;
      p = {a.borderX, Y - n.height < a.borderY ? a.borderY : Y - n.height};
    }
    out.push_back(p);
  }
}

// Rows from the bottom, filled left to right; a new row never rises past the top
// border.
void HorizFromBottom(const TileArea& a, std::span<const TileSize> notes, std::vector<TilePoint>& out) {
  int X = a.borderX, Y = a.borderY, m = kNoSmallest;
  for (const TileSize& n : notes) {
    if (X > a.width - a.borderX - n.width && !out.empty()) {
      X = a.borderX;
      Y += m;
      if (Y > a.height - a.borderY - m) Y = a.height - a.borderY - m;
    }
    out.push_back({X, Y});
    m = std::min(m, n.height);
    X += n.width;
  }
}

// Columns filled top to bottom, from the left (dir 1) or from the right (dir -1).
// X is the column's left edge from the left and its right edge from the right; a
// new column never passes the opposite border.
void Vertical(const TileArea& a, int dir, std::span<const TileSize> notes, std::vector<TilePoint>& out) {
  const bool fromLeft = dir > 0;
  int X = fromLeft ? a.borderX : a.width - a.borderX;
  int Y = a.height - a.borderY, m = kNoSmallest;
  for (const TileSize& n : notes) {
    if (a.borderY + n.height > Y && !out.empty()) {
      X += dir * m;
      Y = a.height - a.borderY;
      if (fromLeft && X > a.width - a.borderX - m) X = a.width - a.borderX - m;
      if (!fromLeft && X < a.borderX + m) X = a.borderX + m;
    }
    out.push_back({fromLeft ? X : X - n.width, Y - n.height});
    m = std::min(m, n.width);
    Y -= n.height;
  }
}

}  // namespace

std::vector<TilePoint> TileLayout(int style, const TileArea& area, std::span<const TileSize> notes) {
  std::vector<TilePoint> out;
  out.reserve(notes.size());
  switch (style) {
    case kTileHorizFromTop: HorizFromTop(area, notes, out); break;
    case kTileHorizFromBottom: HorizFromBottom(area, notes, out); break;
    case kTileVertFromLeft: Vertical(area, 1, notes, out); break;
    case kTileVertFromRight: Vertical(area, -1, notes, out); break;
    default: break;
  }
  return out;
}

TilePoint StackSpot(const TileArea& area, TilePoint stored, TileSize size) {
  TilePoint s = stored;
  if (s.x < 0) s.x = 0;
  if (s.x > area.width) s.x = area.width - size.width;
  if (s.y < 0) s.y = 0;
  if (s.y > area.height) s.y = area.height - size.height;
  return s;
}

TilePoint StackFramePosition(const TileArea& area, TilePoint spot, TileSize size) {
  TilePoint p = spot;
  if (p.x < 0) p.x = 0;
  if (p.x + size.width > area.width) p.x = area.width - size.width;
  if (p.y < 0) p.y = 0;
  if (p.y + size.height > area.height) p.y = area.height - size.height;
  return p;
}
