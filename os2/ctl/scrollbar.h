// The scroll bar control (WC_SCROLLBAR): its state and its geometry, shared by
// the input side (scrollbar.cpp) and the painting (scrollbar_paint.cpp).
#pragma once

#include "os2/win/pmwin.h"

namespace os2::ctl {

enum class ScrollPart { kNone, kLineDec, kPageDec, kThumb, kPageInc, kLineInc };

struct ScrollState {
  SHORT first = 0, last = 0, pos = 0;
  SHORT visible = 0, total = 0;  // the thumb's share of the shaft; 0: a thumb of the default size
  ScrollPart held = ScrollPart::kNone;  // an arrow or page area held with the mouse
  bool heldInside = false;              // ... and the pointer still on it
  LONG pointer = 0;                     // the pointer along the bar, while something is held
  bool dragging = false;                // the thumb is being dragged
  LONG grab = 0;                        // where in the thumb it was taken
  SHORT trackPos = 0;                   // the position the drag shows
  bool focus = false;
};

// Lengths along the bar, counted from its decreasing end (the top of a
// vertical bar, the left of a horizontal one).
struct ScrollGeometry {
  LONG length = 0, thickness = 0;
  LONG arrow = 0;                    // each arrow's length
  LONG shaftStart = 0, shaftEnd = 0;
  bool hasThumb = false;
  LONG thumbStart = 0, thumbLength = 0;
};

// The geometry of hwnd with the thumb at position pos.
ScrollGeometry ScrollLayout(HWND hwnd, const ScrollState& st, SHORT pos);
// The coordinate along the bar of a point in window coordinates.
LONG ScrollAlong(HWND hwnd, LONG x, LONG y);
bool ScrollVertical(HWND hwnd);
void PaintScrollBar(HWND hwnd, HPS hps, const ScrollState& st);

}  // namespace os2::ctl
