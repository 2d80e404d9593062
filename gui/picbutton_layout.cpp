// The picture button's control data, its images and the layout of its parts.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "gui/fontcolor.h"
#include "gui/picbutton_internal.h"
#include "os2/gpi/gpi.h"

namespace gui::pic {
namespace {

// Turns a template's control data into settings and images, and computes where each part of the
// control goes. ReadControlData and LoadImages both go through Open and a bounds-checked reader;
// CountStates then needs the loaded images. Layout works inward from the window rectangle and
// leaves its rectangles, text flags and colors in the State record. AutoSize runs the same sums
// outward from the image, so the two must change together.
constexpr LONG kLineTypes[] = {LINETYPE_INVISIBLE, LINETYPE_SOLID,    LINETYPE_ALTERNATE,
                               LINETYPE_DOT,       LINETYPE_SHORTDASH, LINETYPE_DASHDOT,
                               LINETYPE_DOUBLEDOT, LINETYPE_LONGDASH,  LINETYPE_DASHDOUBLEDOT};
// Control data stores positions in these two tables, so reordering entries would change the look
// of existing templates.
constexpr LONG kPatterns[] = {PATSYM_SOLID,  PATSYM_NOSHADE, PATSYM_HALFTONE, PATSYM_HATCH,  PATSYM_DIAGHATCH,
                              PATSYM_DENSE1, PATSYM_DENSE2,  PATSYM_DENSE3,   PATSYM_DENSE4, PATSYM_DENSE5,
                              PATSYM_DENSE6, PATSYM_DENSE7,  PATSYM_DENSE8,   PATSYM_VERT,   PATSYM_HORIZ,
                              PATSYM_DIAG1,  PATSYM_DIAG2,   PATSYM_DIAG3,    PATSYM_DIAG4};

// Control data is read byte by byte: it comes from a template and is not aligned.
struct CtlData {
  const BYTE* p = nullptr;
  size_t size = 0;
  // Low byte first: 0x1E 0x00 gives 30. A field beyond the size reads as 0, so short data needs no
  // checks by the callers.
  USHORT U16(size_t at) const { return at + 2 <= size ? static_cast<USHORT>(p[at] | (p[at + 1] << 8)) : 0; }
  SHORT S16(size_t at) const { return static_cast<SHORT>(U16(at)); }
};

// The control data when it is there with the expected header, else nothing.
bool Open(const void* ctlData, CtlData* out) {
  if (!ctlData) return false;
  const auto* p = static_cast<const BYTE*>(ctlData);
  // Only the first four bytes may be read until the length among them is known.
  CtlData d{p, 4};
  const USHORT length = d.U16(0);
  if (length < 4 || d.U16(2) != PIC_CTLDATA_HEADER) return false;
  d.size = length;
  *out = d;
  return true;
}

// The entries the count asks for, as far as the data holds them.
size_t EntryCount(const CtlData& d) {
  const size_t count = d.U16(18);
  const size_t fit = d.size >= 24 ? (d.size - 24) / 6 : 0;
  // The entries start at byte 24 and take 6 bytes each. A length of 40 with a count of 5 has room
  // for (40 - 24) / 6 = 2, so 2 are used.
  return std::min(count, fit);
}

RECTL Shrunk(const RECTL& r, LONG by) {
  RECTL s{r.xLeft + by, r.yBottom + by, r.xRight - by, r.yTop - by};
  // A rectangle too small for the cut collapses to empty instead of turning inside out: 0 to 4
  // shrunk by 3 becomes 3 to 3.
  if (s.xRight < s.xLeft) s.xRight = s.xLeft;
  if (s.yTop < s.yBottom) s.yTop = s.yBottom;
  return s;
}

// A w x h rectangle placed in area by an image's alignment flags (none: left, top).
RECTL Place(const RECTL& area, LONG w, LONG h, USHORT flags) {
  // The y axis points up, so top alignment subtracts the height from yTop. Centering wins over
  // right or bottom: width 16 in 0 to 40 starts at (0 + 40 - 16) / 2 = 12.
  LONG x = area.xLeft, y = area.yTop - h;
  if (flags & PIF_HCENTER) x = (area.xLeft + area.xRight - w) / 2;
  else if (flags & PIF_RIGHT) x = area.xRight - w;
  if (flags & PIF_VCENTER) y = (area.yBottom + area.yTop - h) / 2;
  else if (flags & PIF_BOTTOM) y = area.yBottom;
  return RECTL{x, y, x + w, y + h};
}

// What is left of area beside the placed rectangle, one margin away from it.
RECTL Beside(const RECTL& area, const RECTL& placed, USHORT flags, LONG mx, LONG my) {
  RECTL r = area;
  // The horizontal flags decide first: an image at the left leaves the space to its right, one at
  // the right the space to its left. Only a horizontally centered image is judged by its vertical
  // place, and one centered both ways leaves the whole area. With area 0 to 100, a 16 wide image
  // at the left and margin 3, the rest starts at 19.
  if (!(flags & (PIF_HCENTER | PIF_RIGHT))) r.xLeft = placed.xRight + mx;
  else if (!(flags & PIF_HCENTER)) r.xRight = placed.xLeft - mx;
  else if (!(flags & (PIF_VCENTER | PIF_BOTTOM))) r.yTop = placed.yBottom - my;
  else if (!(flags & PIF_VCENTER)) r.yBottom = placed.yTop + my;
  if (r.xRight < r.xLeft) r.xRight = r.xLeft;
  if (r.yTop < r.yBottom) r.yTop = r.yBottom;
  return r;
}

RECTL Clip(const RECTL& r, const RECTL& to) {
  RECTL c{std::max(r.xLeft, to.xLeft), std::max(r.yBottom, to.yBottom), std::min(r.xRight, to.xRight),
          std::min(r.yTop, to.yTop)};
  // Rectangles that do not meet give an empty result, not a negative width.
  if (c.xRight < c.xLeft) c.xRight = c.xLeft;
  if (c.yTop < c.yBottom) c.yTop = c.yBottom;
  return c;
}

RECTL Moved(const RECTL& r, LONG dx, LONG dy) { return RECTL{r.xLeft + dx, r.yBottom + dy, r.xRight + dx, r.yTop + dy}; }

void ReadColors(HWND hwnd, State& st) {
  st.colors[kText] = GuiQueryColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT);
  st.colors[kFace] = GuiQueryColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_BUTTONMIDDLE);
  st.colors[kBevelDark] =
      GuiQueryColor(hwnd, PP_DISABLEDBACKGROUNDCOLOR, PP_DISABLEDBACKGROUNDCOLORINDEX, SYSCLR_BUTTONDARK);
  st.colors[kBevelLight] =
      GuiQueryColor(hwnd, PP_HILITEBACKGROUNDCOLOR, PP_HILITEBACKGROUNDCOLORINDEX, SYSCLR_BUTTONLIGHT);
  st.colors[kDefaultRing] = GuiQueryColor(hwnd, PP_ACTIVECOLOR, PP_ACTIVECOLORINDEX, SYSCLR_BUTTONDEFAULT);
  st.colors[kBorder] = GuiQueryColor(hwnd, PP_BORDERCOLOR, PP_BORDERCOLORINDEX, SYSCLR_BUTTONDARK);
  // Asks for the same presentation parameters as kFace; only the system color passed along
  // differs.
  st.colors[kSurroundings] = GuiQueryColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_DIALOGBACKGROUND);
  st.colors[kFocus] = GuiQueryColor(hwnd, PP_ACTIVECOLOR, PP_ACTIVECOLORINDEX, SYSCLR_BUTTONDEFAULT);
}

}  // namespace

LONG LineTypeOf(USHORT index) { return index < std::size(kLineTypes) ? kLineTypes[index] : LINETYPE_INVISIBLE; }
LONG PatternOf(USHORT index) { return index < std::size(kPatterns) ? kPatterns[index] : PATSYM_SOLID; }

LONG LineIndexOf(LONG lineType) {
  for (size_t i = 0; i < std::size(kLineTypes); ++i)
    if (kLineTypes[i] == lineType) return static_cast<LONG>(i);
  return -1;
}

LONG PatternIndexOf(LONG pattern) {
  for (size_t i = 0; i < std::size(kPatterns); ++i)
    if (kPatterns[i] == pattern) return static_cast<LONG>(i);
  return -1;
}

void ReadControlData(State& st, const void* ctlData) {
  CtlData d;
  if (!Open(ctlData, &d)) return;  // the defaults of the record stand
  st.lineIndex = d.U16(4);
  // An index outside the table falls back to solid, the record's own default.
  if (st.lineIndex >= std::size(kLineTypes)) st.lineIndex = 1;
  st.borderWidth = d.U16(6);
  st.bevel = d.S16(8);
  st.patternIndex = d.U16(10);
  if (st.patternIndex >= std::size(kPatterns)) st.patternIndex = 0;
  st.user1 = d.S16(12);
  st.user2 = d.S16(14);
  // A negative step time counts as 0.
  st.stepTime = static_cast<USHORT>(std::max<SHORT>(d.S16(16), 0));
  st.user3 = d.U16(20);
  st.user4 = d.U16(22);
}

void MeasureImage(ImageEntry& e) {
  e.cx = e.cy = 0;
  const ULONG type = GuiImageType(e.holder);
  // Everything that is not a bitmap, an empty holder included, takes the pointer flags below.
  const bool bitmap = type == GUI_IMAGE_BITMAP || type == GUI_IMAGE_SYSBITMAP;
  e.drawFlags = 0;
  if (bitmap) {
    e.drawFlags = DBM_IMAGEATTRS | ((e.flags & PIF_INVERT) ? DBM_INVERT : 0) |
                  ((e.flags & PIF_HALFTONE) ? DBM_HALFTONE : 0) | ((e.flags & PIF_STRETCH) ? DBM_STRETCH : 0);
  } else {
    e.drawFlags = ((e.flags & PIF_INVERT) ? DP_INVERTED : 0) | ((e.flags & PIF_HALFTONE) ? DP_HALFTONED : 0);
  }
  // Without an image the size stays 0 x 0, while the drawing flags are already set.
  if (type == GUI_IMAGE_NONE || !GuiImageHandle(e.holder)) return;
  // Pointers are placed by their own size (the entry of the array that was
  // chosen), which is the system pointer size for every resource we load.
  GuiImageSize(e.holder, &e.cx, &e.cy);
  if (!bitmap && (e.cx == 0 || e.cy == 0)) {
    e.cx = WinQuerySysValue(HWND_DESKTOP, SV_CXPOINTER);
    e.cy = WinQuerySysValue(HWND_DESKTOP, SV_CYPOINTER);
  }
}

void LoadImages(State& st, const void* ctlData) {
  CtlData d;
  if (!Open(ctlData, &d)) return;
  const size_t n = EntryCount(d);
  // Sized first, so that if memory runs out midway the holders made so far are in the list for
  // Create to free.
  st.images.resize(n);
  // The id of the first entry alone decides this for the whole list; the flags are still read and
  // each entry still gets a holder.
  const bool none = n > 0 && d.U16(24) == 0xFFFF;  // the entries only count
  for (size_t i = 0; i < n; ++i) {
    ImageEntry& e = st.images[i];
    const size_t at = 24 + 6 * i;
    e.flags = d.U16(at + 2);
    GuiImage loaded;
    GuiImageConstruct(&loaded);
    if (!none) GuiImageFromResource(&loaded, d.U16(at + 4), d.U16(at), 0);
    e.holder = GuiImageNewHolder(&loaded);
    GuiImageDestroy(&loaded);
    // Needs both the flags and the holder set above.
    MeasureImage(e);
  }
}

// Counts the images flagged PIF_STATE from the base image on. With five images, PBS_BASEIMAGE and
// the flag on images 1 and 3, baseIndex is 1 and stateCount 2. A check box or radio button without
// images still gets two states.
void CountStates(State& st, ULONG style) {
  st.baseIndex = (style & PBS_BASEIMAGE) && st.images.size() > 1 ? 1 : 0;
  USHORT n = 0;
  for (size_t i = st.baseIndex; i < st.images.size(); ++i)
    if (st.images[i].flags & PIF_STATE) ++n;
  if (n == 0 && st.images.empty() && (st.type == PBS_CHECKBOX || st.type == PBS_RADIOBUTTON)) n = 2;
  st.stateCount = n;
}

void Layout(HWND hwnd, State& st) {
  const ULONG style = StyleOf(hwnd);
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  st.bounds = r;
  // Push types keep one pixel free all round. At 100 wide with border 1 and bevel -2, inside is
  // 98, face 96 and content 92; the sign of the bevel does not affect the depth.
  st.inside = IsPushType(st.type) ? Shrunk(st.bounds, 1) : st.bounds;
  const LONG depth = std::abs(static_cast<LONG>(st.bevel));
  st.face = Shrunk(st.inside, st.borderWidth);
  st.content = Shrunk(st.face, depth);

  const ImageEntry* cur = st.current < st.images.size() ? &st.images[st.current] : nullptr;
  const bool hasImage = cur && GuiImageHandle(cur->holder);
  const USHORT flags = cur ? cur->flags : 0;
  RECTL textArea = st.content;
  if (hasImage && (style & PBS_IMAGEFRAME)) {
    const LONG fw = cur->cx + 2 * st.borderWidth + 2 * depth, fh = cur->cy + 2 * st.borderWidth + 2 * depth;
    // Here border and bevel hug the image, and the face includes the border. An image 32 wide with
    // border 1 and bevel 2 gets a frame of 38, which shrinks by 3 on each side to 32 again.
    st.face = Place(st.inside, fw, fh, flags);
    st.content = Shrunk(st.face, st.borderWidth + depth);
    st.imageArea = st.content;
    textArea = Beside(st.inside, st.face, flags, st.marginX, st.marginY);
  } else if (hasImage && (style & PBS_IMAGEINSIDE)) {
    st.imageArea = Place(st.content, cur->cx, cur->cy, flags);
    textArea = Beside(st.content, st.imageArea, flags, st.marginX, st.marginY);
  } else {
    st.imageArea = st.content;
  }
  // Stretched and tiled images fill their whole area instead of keeping their own size.
  if (hasImage && !(flags & (PIF_STRETCH | PIF_TILE))) st.image = Place(st.imageArea, cur->cx, cur->cy, flags);
  else st.image = st.imageArea;
  // A flat or self-sizing button does not shift when pressed; others move one pixel right and
  // down.
  const bool moves = !(style & PBS_AUTOSIZE) && st.bevel != 0;
  st.imagePressed = moves ? Moved(st.image, 1, -1) : st.image;

  st.textFlags = DT_MNEMONIC | (style & (PBS_TEXTCENTER | PBS_TEXTVCENTER));
  // The style bits equal the DT_ bits and are copied as they are, but right and bottom are dropped
  // where centering is set.
  if (!(style & PBS_TEXTCENTER)) st.textFlags |= style & PBS_TEXTRIGHT;
  if (!(style & PBS_TEXTVCENTER)) st.textFlags |= style & PBS_TEXTBOTTOM;
  if (style & WS_DISABLED) st.textFlags |= DT_HALFTONE;
  st.textRect = textArea;
  if (!st.text.empty()) {
    // DT_QUERYEXTENT shrinks the rectangle it is given to the text, so a copy is measured and
    // textRect keeps the full area. The font has to be selected before that.
    RECTL extent = textArea;
    HPS hps = WinGetPS(hwnd);
    if (hps) {
      char font[101] = {};
      WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, nullptr, sizeof font - 1, font, 0);
      os2::gpi::SetPSFontString(hps, font);
      WinDrawText(hps, -1, st.text.c_str(), &extent, 0, 0, st.textFlags | DT_QUERYEXTENT);
      WinReleasePS(hps);
    }
    st.focusRect = Clip(RECTL{extent.xLeft - 1, extent.yBottom - 1, extent.xRight + 1, extent.yTop + 1}, st.content);
  } else {
    st.focusRect = Clip(RECTL{st.image.xLeft - 1, st.image.yBottom - 1, st.image.xRight + 1, st.image.yTop + 1},
                        st.content);
  }
  st.textPressed = moves ? Moved(st.textRect, 1, -1) : st.textRect;
  ReadColors(hwnd, st);
}

void AutoSize(const State& st, PSWP swp) {
  // With no image to measure, the proposed size stands.
  if (st.current >= st.images.size()) return;
  const ImageEntry& e = st.images[st.current];
  if (!GuiImageHandle(e.holder)) return;
  const LONG depth = std::abs(static_cast<LONG>(st.bevel));
  const LONG extra = IsPushType(st.type) ? 2 : 0;
  // An image 32 wide with border 1 and bevel 2 on a push type needs 2 + 4 + 32 + 2 = 40. The text
  // is not counted.
  swp->cx = 2 * st.borderWidth + 2 * depth + e.cx + extra;
  swp->cy = 2 * st.borderWidth + 2 * depth + e.cy + extra;
}

void FillParent(HWND hwnd) {
  HWND parent = WinQueryWindow(hwnd, QW_PARENT);
  RECTL r;
  if (!parent || !WinQueryWindowRect(parent, &r)) return;
  RECTL client = r;
  // When the parent yields a client rectangle the control fills that, otherwise the parent's whole
  // area.
  if (WinCalcFrameRect(parent, &client, TRUE)) r = client;
  WinSetWindowPos(hwnd, NULLHANDLE, r.xLeft, r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom,
                  SWP_MOVE | SWP_SIZE);
}

}  // namespace gui::pic
