// The system bitmaps: the pictures of the frame controls, scroll bar arrows, the
// combo box button, menu marks, the sizing grip and tree expanders, drawn here in
// the colours of the standard system colour scheme.
#include <cstdlib>
#include <vector>

#include "os2/res/pmres.h"

namespace {

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kFace = 0xCCCCCC, kShadow = 0x808080;

// A pixel buffer with its origin at the top left and rows stored top first. The drawing methods
// all end in Set, which drops points outside, so shapes may overlap the edge.
class Canvas {
 public:
  Canvas(int w, int h, uint32_t fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}
  // (x, y) from the top left.
  void Set(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y) * w_ + x] = c;
  }
  void Fill(int x, int y, int w, int h, uint32_t c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Set(i, j, c);
  }
  void Frame(int x, int y, int w, int h, uint32_t c) {
    Fill(x, y, w, 1, c), Fill(x, y + h - 1, w, 1, c), Fill(x, y, 1, h, c), Fill(x + w - 1, y, 1, h, c);
  }
  // A button face, raised or pressed.
  void Bevel(bool pressed) {
    // Repaints the whole canvas, so it must come before any glyph. The later lines win at the
    // corners: black takes the top right and bottom left pixels from the lit edges, and the dark
    // line lies one pixel inside the black one.
    Fill(0, 0, w_, h_, kFace);
    uint32_t lit = pressed ? kShadow : kWhite, dark = pressed ? kWhite : kShadow;
    Fill(0, 0, w_, 1, lit), Fill(0, 0, 1, h_, lit);
    Fill(0, h_ - 1, w_, 1, kBlack), Fill(w_ - 1, 0, 1, h_, kBlack);
    Fill(1, h_ - 2, w_ - 2, 1, dark), Fill(w_ - 2, 1, 1, h_ - 2, dark);
  }
  // A solid triangle of the given half width pointing in direction (dx, dy), centred.
  void Arrow(int dx, int dy, int half, uint32_t c, int shift) {
    // On a 16-pixel canvas without shift the centre is 7. With half 4 and an upward arrow, along
    // runs from 2 to -2, so the apex is at row 5 and the nine-pixel base, columns 3 to 11, at row
    // 9.
    int cx = w_ / 2 - 1 + shift, cy = h_ / 2 - 1 + shift;
    for (int k = 0; k <= half; ++k) {
      for (int s = -k; s <= k; ++s) {
        int along = half / 2 - k;  // the apex (k = 0) lies towards (dx, dy)
        if (dx) Set(cx + dx * along, cy + s, c);
        else Set(cx + s, cy + dy * along, c);
      }
    }
  }
  HBITMAP Make() const {
    BITMAPINFOHEADER2 h{};
    // The size 16 covers just the fields set here, 4 + 4 + 4 + 2 + 2 bytes.
    h.cbFix = 16;
    h.cx = static_cast<ULONG>(w_);
    h.cy = static_cast<ULONG>(h_);
    h.cPlanes = 1;
    h.cBitCount = 24;
    // Rows are padded to a multiple of four bytes: the 9-pixel tree boxes need 27 bytes and get
    // 28.
    size_t stride = ((static_cast<size_t>(w_) * 3 + 3) / 4) * 4;
    std::vector<BYTE> bits(stride * h_, 0);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        uint32_t c = px_[static_cast<size_t>(h_ - 1 - y) * w_ + x];  // rows bottom first
        BYTE* p = &bits[static_cast<size_t>(y) * stride + x * 3];
        // A 24-bit bitmap stores blue, green, red, so the lowest byte of the colour goes first.
        p[0] = c & 0xFF, p[1] = (c >> 8) & 0xFF, p[2] = (c >> 16) & 0xFF;
      }
    return GpiCreateBitmap(NULLHANDLE, &h, CBM_INIT, bits.data(), reinterpret_cast<const BITMAPINFO2*>(&h));
  }

 private:
  int w_, h_;
  std::vector<uint32_t> px_;
};

constexpr int kButton = 20, kArrow = 16;

// A pressed button moves its glyph one pixel right and down along with the swapped bevel. A kind
// without a case gives a blank button.
HBITMAP FrameButton(LONG kind, bool pressed) {
  Canvas c(kButton, kButton, kFace);
  c.Bevel(pressed);
  int s = pressed ? 1 : 0;
  switch (kind) {
    case SBMP_SYSMENU:
      c.Fill(4 + s, 8 + s, 12, 3, kBlack);
      c.Fill(5 + s, 9 + s, 10, 1, kWhite);
      break;
    case SBMP_CHILDSYSMENU:
      c.Fill(6 + s, 9 + s, 8, 2, kBlack);
      break;
    case SBMP_MINBUTTON:
      c.Fill(8 + s, 11 + s, 4, 3, kBlack);
      break;
    case SBMP_MAXBUTTON:
      c.Frame(4 + s, 4 + s, 12, 11, kBlack);
      // Doubles the top edge to suggest a title bar.
      c.Fill(4 + s, 5 + s, 12, 1, kBlack);
      break;
    case SBMP_RESTOREBUTTON:
      c.Frame(7 + s, 4 + s, 9, 8, kBlack);
      // Clears the part of the rear window that the front one covers; without it the rear frame's
      // left and bottom edges would show through.
      c.Fill(4 + s, 8 + s, 8, 7, kFace);
      c.Frame(4 + s, 8 + s, 8, 7, kBlack);
      break;
  }
  return c.Make();
}

// State 0 is raised, 1 pressed with the arrow shifted, 2 raised with a grey arrow.
HBITMAP ScrollArrow(int dx, int dy, int state) {
  Canvas c(kArrow, kArrow, kFace);
  c.Bevel(state == 1);
  c.Arrow(dx, dy, 4, state == 2 ? kShadow : kBlack, state == 1 ? 1 : 0);
  return c.Make();
}

HBITMAP Picture(LONG ibm) {
  switch (ibm) {
    case SBMP_COMBODOWN: {
      Canvas c(kArrow, kArrow, kFace);
      c.Bevel(false);
      c.Arrow(0, 1, 4, kBlack, -1);
      c.Fill(4, 11, 7, 1, kBlack);
      return c.Make();
    }
    case SBMP_MENUCHECK: {
      Canvas c(12, 12, kWhite);
      // The short stroke falls over columns 2 to 4, the long one rises over columns 5 to 9. Their
      // three-pixel columns start at rows 5, 6, 7 and then 6, 5, 4, 3, 2.
      for (int i = 0; i < 3; ++i) c.Fill(2 + i, 5 + i, 1, 3, kBlack);
      for (int i = 0; i < 5; ++i) c.Fill(5 + i, 6 - i, 1, 3, kBlack);
      return c.Make();
    }
    case SBMP_MENUATTACHED: {
      Canvas c(8, 8, kWhite);
      // Columns of 8, 6, 4 and 2 pixels form a triangle pointing right.
      for (int x = 0; x < 4; ++x) c.Fill(2 + x, x, 1, 8 - 2 * x, kBlack);
      return c.Make();
    }
    case SBMP_SIZEBOX: {
      Canvas c(kArrow, kArrow, kFace);
      // Three diagonals of 12, 8 and 4 pixels run from the right edge down to the bottom, each
      // white with a shadow line directly beneath. The first goes from (15, 3) to (4, 14).
      for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 12 - 4 * k; ++i) {
          c.Set(15 - i, 3 + 4 * k + i, kWhite);
          c.Set(15 - i, 4 + 4 * k + i, kShadow);
        }
      return c.Make();
    }
    case SBMP_TREEPLUS:
    case SBMP_TREEMINUS: {
      Canvas c(9, 9, kWhite);
      c.Frame(0, 0, 9, 9, kShadow);
      c.Fill(2, 4, 5, 1, kBlack);
      if (ibm == SBMP_TREEPLUS) c.Fill(4, 2, 1, 5, kBlack);
      return c.Make();
    }
  }
  return NULLHANDLE;
}

}  // namespace

// Old numbers are first mapped to the current ones, so the range tests below need to know just one
// set. The window handle is ignored, each successful call creates a new bitmap, and a number
// without a picture gives NULLHANDLE.
HBITMAP WinGetSysBitmap(HWND, ULONG ibm) {
  LONG b = static_cast<LONG>(ibm);
  switch (b) {
    case SBMP_OLD_SYSMENU: b = SBMP_SYSMENU; break;
    case SBMP_OLD_SBUPARROW: b = SBMP_SBUPARROW; break;
    case SBMP_OLD_SBDNARROW: b = SBMP_SBDNARROW; break;
    case SBMP_OLD_SBRGARROW: b = SBMP_SBRGARROW; break;
    case SBMP_OLD_SBLFARROW: b = SBMP_SBLFARROW; break;
    case SBMP_OLD_MINBUTTON: b = SBMP_MINBUTTON; break;
    case SBMP_OLD_MAXBUTTON: b = SBMP_MAXBUTTON; break;
    case SBMP_OLD_RESTOREBUTTON: b = SBMP_RESTOREBUTTON; break;
    case SBMP_OLD_CHILDSYSMENU: b = SBMP_CHILDSYSMENU; break;
    default: break;
  }
  if (b >= SBMP_SYSMENU && b <= SBMP_CHILDSYSMENU) return FrameButton(b, false);
  // Subtracting the distance between the two ranges needs the pressed constants to run in the same
  // order as the raised ones.
  if (b >= SBMP_SYSMENUDEP && b <= SBMP_CHILDSYSMENUDEP) return FrameButton(b - (SBMP_SYSMENUDEP - SBMP_SYSMENU), true);
  if (b >= SBMP_SBUPARROW && b <= SBMP_SBRGARROWDIS) {
    // Relies on the arrow constants being consecutive, four directions per state. Offset 6 gives
    // which 2 and state 1, a pressed left arrow.
    int which = (b - SBMP_SBUPARROW) % 4, state = (b - SBMP_SBUPARROW) / 4;  // up, down, left, right
    static const int dirs[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    return ScrollArrow(dirs[which][0], dirs[which][1], state);
  }
  return Picture(b);
}
