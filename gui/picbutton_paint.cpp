// Painting of the picture button: the frame parts and the image go into a memory
// presentation space that is copied to the window in one piece, so a button that
// steps through its images does not flicker; text and focus outline follow on top.
#include <algorithm>
#include <cstdlib>

#include "gui/picbutton_internal.h"
#include "os2/gpi/gpi.h"

namespace gui::pic {
namespace {

// Rectangles are half-open, so the right column and top row lie outside. Empty or inverted ones
// are dropped here, and callers can pass computed edges untested.
void Fill(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1, LONG rgb) {
  if (x1 <= x0 || y1 <= y0) return;
  RECTL r{x0, y0, x1, y1};
  WinFillRect(hps, &r, rgb);
}

void Line(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1) {
  POINTL a{x0, y0}, b{x1, y1};
  GpiMove(hps, &a);
  GpiLine(hps, &b);
}

// A one-pixel ring just inside r in the current line type; without corners the four
// corner pixels stay as they were.
void Ring(HPS hps, const RECTL& r, LONG color, bool corners) {
  if (r.xRight - r.xLeft < 1 || r.yTop - r.yBottom < 1) return;
  GpiSetColor(hps, color);
  const LONG x0 = r.xLeft, y0 = r.yBottom, x1 = r.xRight - 1, y1 = r.yTop - 1;
  // Without corners both ends of a side pull in by one pixel. For a ring 10 wide starting at 0, x1
  // is 9 and the horizontal sides run from 1 to 8; a side too short to keep a pixel is left out by
  // the tests below.
  const LONG c = corners ? 0 : 1;
  if (x1 - c >= x0 + c) {
    Line(hps, x0 + c, y1, x1 - c, y1);
    Line(hps, x0 + c, y0, x1 - c, y0);
  }
  if (y1 - c >= y0 + c) {
    Line(hps, x0, y0 + c, x0, y1 - c);
    Line(hps, x1, y0 + c, x1, y1 - c);
  }
}

// Makes no check for a rectangle smaller than twice the margin; the result is then inverted, which
// Fill, Ring and Bevel each test for.
RECTL Shrunk(const RECTL& r, LONG by) { return RECTL{r.xLeft + by, r.yBottom + by, r.xRight - by, r.yTop - by}; }

// Paints one button in one pass: Frame lays the background, Image goes over it, TextAndFocus comes
// last. Parts with a PBP_ code are offered to the owner first and drawn here when Owner answers
// false. The style is read once at construction, so a pass keeps to one set of style bits; the
// state is borrowed, and Bevel writes effectiveBevel back into it.
class Painter {
 public:
  Painter(HWND hwnd, State& st) : hwnd_(hwnd), st_(st), style_(StyleOf(hwnd)) {}

  // Offers a part to the owner; true when the owner drew it.
  bool Owner(HPS hps, ULONG part, const RECTL& rect) const {
    if (!(style_ & PBS_OWNERDRAW)) return false;
    const ULONG flag = st_.drawFlags & ~kCaptured;
    const ULONG up = flag == kUp || flag == kJustPressed ? 1 : 0;
    GuiPicOwnerItem item{hwnd_, hps, st_.current, up, 0, 0, rect, part, 0};
    HWND owner = WinQueryWindow(hwnd_, QW_OWNER);
    // Sent rather than posted, because the owner must draw into hps before the parts above it
    // follow. Without an owner, or with a zero answer, the button draws the part itself.
    return owner && LONGFROMMR(WinSendMsg(owner, WM_DRAWITEM, MPFROMSHORT(WinQueryWindowUShort(hwnd_, QWS_ID)),
                                          MPFROMP(&item))) != 0;
  }

  bool Disabled() const { return (style_ & WS_DISABLED) != 0; }
  bool Held() const { return (st_.drawFlags & (kHeld | kJustPressed)) != 0; }

  void Frame(HPS hps) {
    const LONG* c = st_.colors;
    Fill(hps, st_.bounds.xLeft, st_.bounds.yBottom, st_.bounds.xRight, st_.bounds.yTop, c[kSurroundings]);
    const LONG baseLine = Disabled() ? LINETYPE_ALTERNATE : LINETYPE_SOLID;
    GpiSetLineType(hps, baseLine);
    const bool isDefault = style_ & PBS_DEFAULT;
    if (IsPushType(st_.type) && !Owner(hps, PBP_OUTERRING, st_.bounds))
      Ring(hps, st_.bounds, isDefault ? c[kDefaultRing] : c[kSurroundings], !isDefault);
    if (st_.borderWidth && !Owner(hps, PBP_BORDER, st_.inside)) {
      const RECTL& band = (style_ & PBS_IMAGEFRAME) ? Outer() : st_.inside;
      Fill(hps, band.xLeft, band.yBottom, band.xRight, band.yTop, c[kFace]);
      // A disabled control gets the alternate line type whatever the property says. The face fill
      // just before gives the gaps in the line their colour.
      GpiSetLineType(hps, Disabled() ? LINETYPE_ALTERNATE : LineTypeOf(st_.lineIndex));
      // With a width of 2, ring 0 runs along the edge without corners and ring 1 lies one pixel
      // further in with them, which rounds the border off. A default button keeps the outer
      // corners too.
      for (LONG i = 0; i < st_.borderWidth; ++i) Ring(hps, Shrunk(band, i), c[kBorder], i > 0 || isDefault);
      GpiSetLineType(hps, baseLine);
    }
    Bevel(hps);
    if (style_ & (PBS_IMAGEFRAME | PBS_IMAGEINSIDE)) {
      const RECTL& area = (style_ & PBS_IMAGEFRAME) ? st_.inside : st_.content;
      if (!Owner(hps, PBP_CONTENT, area)) {
        // With a frame only the frame is the face; beside it lie the surroundings.
        if (style_ & PBS_IMAGEFRAME) {
          // The lower and upper strips span the full width, the side ones just the height of the
          // face, so the border and bevel already painted on the face stay untouched.
          Fill(hps, st_.inside.xLeft, st_.inside.yBottom, st_.inside.xRight, st_.face.yBottom, c[kSurroundings]);
          Fill(hps, st_.inside.xLeft, st_.face.yTop, st_.inside.xRight, st_.inside.yTop, c[kSurroundings]);
          Fill(hps, st_.inside.xLeft, st_.face.yBottom, st_.face.xLeft, st_.face.yTop, c[kSurroundings]);
          Fill(hps, st_.face.xRight, st_.face.yBottom, st_.inside.xRight, st_.face.yTop, c[kSurroundings]);
        } else {
          Fill(hps, area.xLeft, area.yBottom, area.xRight, area.yTop, c[kFace]);
        }
      }
    }
  }

  // The rectangle the border rings are drawn on: the image frame, or the inside.
  const RECTL& Outer() const { return st_.face; }

  void Bevel(HPS hps) {
    st_.effectiveBevel = st_.bevel;
    const bool checkType = st_.type == PBS_CHECKBOX || st_.type == PBS_RADIOBUTTON;
    // Checked and held buttons look sunken: a bevel of 2 becomes -2, and one of -2 stays as it is.
    // The value is stored before the return for a zero bevel.
    if ((checkType && st_.check) || Held()) st_.effectiveBevel = static_cast<SHORT>(-std::abs(st_.bevel));
    if (st_.bevel == 0) return;
    const RECTL outer = (style_ & PBS_IMAGEFRAME) ? Shrunk(st_.face, st_.borderWidth) : Shrunk(st_.inside, st_.borderWidth);
    if (Owner(hps, PBP_BEVEL, outer)) return;
    const bool raised = st_.effectiveBevel > 0;
    const LONG topLeft = raised ? st_.colors[kBevelLight] : st_.colors[kBevelDark];
    const LONG bottomRight = raised ? st_.colors[kBevelDark] : st_.colors[kBevelLight];
    const LONG depth = std::abs(static_cast<LONG>(st_.bevel));
    for (LONG i = 0; i < depth; ++i) {
      const RECTL r = Shrunk(outer, i);
      if (r.xRight <= r.xLeft || r.yTop <= r.yBottom) break;
      // The top row and left column take their corners whole. In a 10 by 10 square the bottom row
      // covers x 1 to 9 and the right column y 1 to 8.
      Fill(hps, r.xLeft, r.yTop - 1, r.xRight, r.yTop, topLeft);          // top
      Fill(hps, r.xLeft, r.yBottom, r.xLeft + 1, r.yTop, topLeft);        // left
      Fill(hps, r.xLeft + 1, r.yBottom, r.xRight, r.yBottom + 1, bottomRight);  // bottom
      Fill(hps, r.xRight - 1, r.yBottom + 1, r.xRight, r.yTop - 1, bottomRight);  // right
    }
  }

  // The image area: its face pattern and the current image, clipped to the content.
  void Image(HPS hps) {
    // The area is repainted in full before the image, since DrawImageOnly calls this alone and the
    // previous step's image must vanish.
    const RECTL& area = st_.imageArea;
    if (Owner(hps, PBP_IMAGE, area)) return;
    const LONG* c = st_.colors;
    if (st_.patternIndex == 0) {
      Fill(hps, area.xLeft, area.yBottom, area.xRight, area.yTop, c[kFace]);
    } else {
      Fill(hps, area.xLeft, area.yBottom, area.xRight, area.yTop, c[kFace]);
      GpiSetPattern(hps, PatternOf(st_.patternIndex));
      GpiSetColor(hps, c[kText]);
      GpiSetBackMix(hps, BM_LEAVEALONE);
      POINTL a{area.xLeft, area.yBottom}, b{area.xRight - 1, area.yTop - 1};
      if (area.xRight > area.xLeft && area.yTop > area.yBottom) {
        GpiMove(hps, &a);
        GpiBox(hps, DRO_FILL, &b, 0, 0);
      }
      GpiSetPattern(hps, PATSYM_SOLID);
    }
    if (st_.current >= st_.images.size()) return;
    const ImageEntry& e = st_.images[st_.current];
    const LHANDLE handle = GuiImageHandle(e.holder);
    // An entry without a picture or a measured size leaves the bare area. The size test also keeps
    // the remainders and loop steps for tiles below from working with zero.
    if (!handle || e.cx <= 0 || e.cy <= 0) return;
    RECTL clip = st_.content;
    GpiIntersectClipRectangle(hps, &clip);
    const bool pressedLook = Held();
    const RECTL& at = pressedLook ? st_.imagePressed : st_.image;
    const bool halftone = Disabled() && !(style_ & PBS_BASEIMAGE);
    const ULONG type = GuiImageType(e.holder);
    const bool bitmap = type == GUI_IMAGE_BITMAP || type == GUI_IMAGE_SYSBITMAP;
    auto draw = [&](LONG x, LONG y) {
      if (bitmap) {
        ULONG fl = e.drawFlags | (halftone ? DBM_HALFTONE : 0);
        if (fl & DBM_STRETCH) {
          // For DBM_STRETCH the destination pointer is read as a rectangle, so the corner passed
          // to draw plays no part and the image fills the placement rectangle.
          RECTL dst = at;
          WinDrawBitmap(hps, handle, nullptr, reinterpret_cast<const POINTL*>(&dst), c[kText], c[kFace], fl);
        } else {
          POINTL pt{x, y};
          WinDrawBitmap(hps, handle, nullptr, &pt, c[kText], c[kFace], fl);
        }
      } else {
        WinDrawPointer(hps, x, y, handle, e.drawFlags | (halftone ? DP_HALFTONED : 0));
      }
    };
    if (e.flags & PIF_TILE) {
      // Tiles start at the scroll offsets and cover the whole area.
      const LONG x0 = area.xLeft - (st_.scrollX % e.cx);
      const LONG yTop = area.yTop + (st_.scrollY % e.cy);
      // Rows go downward from the top, y being the lower edge of a tile. For an area from 0 to
      // 100, tiles 40 high and a remainder of 10, yTop is 110 and y takes 70, 30 and -10; the
      // next, -50, would end below the area.
      for (LONG y = yTop - e.cy; y + e.cy > area.yBottom; y -= e.cy)
        for (LONG x = x0; x < area.xRight; x += e.cx) draw(x, y);
    } else {
      draw(at.xLeft - st_.scrollX, at.yBottom + st_.scrollY);
    }
  }

  void TextAndFocus(HPS hps) {
    const LONG* c = st_.colors;
    if (!st_.text.empty()) {
      RECTL r = Held() ? st_.textPressed : st_.textRect;
      if (!Owner(hps, PBP_TEXT, r)) {
        char font[101] = {};
        WinQueryPresParam(hwnd_, PP_FONTNAMESIZE, 0, nullptr, sizeof font - 1, font, 0);
        os2::gpi::SetPSFontString(hps, font);
        const LONG back = (style_ & PBS_IMAGEFRAME) ? c[kSurroundings] : c[kFace];
        WinDrawText(hps, -1, st_.text.c_str(), &r, c[kText], back, st_.textFlags);
      }
    }
    if (st_.focus && !(st_.drawFlags & kCaptured) && Interactive(st_) && !Disabled() &&
        !Owner(hps, PBP_FOCUS, st_.focusRect)) {
      GpiSetLineType(hps, LINETYPE_DOT);
      Ring(hps, st_.focusRect, c[kFocus], true);
      GpiSetLineType(hps, LINETYPE_SOLID);
    }
  }

 private:
  HWND hwnd_;
  State& st_;
  ULONG style_;
};

// A memory presentation space with a bitmap of the control's size.
struct MemoryPS {
  HDC dc = NULLHANDLE;
  HPS ps = NULLHANDLE;
  HBITMAP bitmap = NULLHANDLE;
  MemoryPS(LONG cx, LONG cy) {
    SIZEL page{0, 0};
    dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
    ps = dc ? GpiCreatePS(0, dc, &page, PU_PELS | GPIT_MICRO | GPIA_ASSOC) : NULLHANDLE;
    // On any failure bitmap stays null and Ok answers false; Paint then draws straight into the
    // window.
    if (!ps || cx <= 0 || cy <= 0) return;
    BITMAPINFOHEADER2 h{};
    h.cbFix = 16;
    h.cx = static_cast<ULONG>(cx);
    h.cy = static_cast<ULONG>(cy);
    h.cPlanes = 1;
    h.cBitCount = 24;
    bitmap = GpiCreateBitmap(ps, &h, 0, nullptr, nullptr);
    if (bitmap && GpiSetBitmap(ps, bitmap) == HBM_ERROR) {
      GpiDeleteBitmap(bitmap);
      bitmap = NULLHANDLE;
    }
    if (bitmap) GpiCreateLogColorTable(ps, 0, LCOLF_RGB, 0, 0, nullptr);
  }
  ~MemoryPS() {
    // The bitmap is deselected before it is deleted, and the presentation space goes before the
    // device context it is associated with.
    if (ps) GpiSetBitmap(ps, NULLHANDLE), GpiDestroyPS(ps);
    if (bitmap) GpiDeleteBitmap(bitmap);
    if (dc) DevCloseDC(dc);
  }
  bool Ok() const { return bitmap != NULLHANDLE; }
};

void CopyToWindow(HPS target, const MemoryPS& mem, const RECTL& bounds) {
  // Target corners are both inclusive.
  POINTL pts[3] = {{bounds.xLeft, bounds.yBottom}, {bounds.xRight - 1, bounds.yTop - 1}, {0, 0}};
  // With three points nothing is scaled: the size comes from the target corners, and the third
  // point is the lower left corner of the source.
  GpiBitBlt(target, mem.ps, 3, pts, ROP_SRCCOPY, BBO_IGNORE);
}

}  // namespace

void Paint(HWND hwnd, State& st) {
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  if (!hps) return;
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  Painter painter(hwnd, st);
  MemoryPS mem(st.bounds.xRight - st.bounds.xLeft, st.bounds.yTop - st.bounds.yBottom);
  HPS target = mem.Ok() ? mem.ps : hps;
  painter.Frame(target);
  painter.Image(target);
  // Text and focus must wait for this copy, which overwrites the whole bounds.
  if (mem.Ok()) CopyToWindow(hps, mem, st.bounds);
  painter.TextAndFocus(hps);
  WinEndPaint(hps);
}

// Shows one step at once, without waiting for a paint message; StateChangeStep calls it in a loop
// that may sleep between images. Frame, bevel and text stay as last painted.
void DrawImageOnly(HWND hwnd, State& st) {
  HPS hps = WinGetPS(hwnd);
  if (!hps) return;
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  Painter painter(hwnd, st);
  painter.Image(hps);
  WinReleasePS(hps);
}

}  // namespace gui::pic
