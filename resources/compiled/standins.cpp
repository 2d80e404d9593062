// Each stand-in paints from its style, text, control data and presentation
// parameters alone; colours and fonts come the way the controls will take
// them (own parameters, then the owner's, then the system's).
#include "resources/compiled/standins.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "os2/ctl/ctldraw.h"
#include "os2/ctl/button.h"
#include "os2/ctl/ctlimage.h"
#include "os2/gpi/gpi.h"

namespace restpl {
namespace {

using os2::ctl::PresColor;

// The buffer has one byte more than the text for the closing zero, and the resize cuts it off
// again: "Install" needs 8 bytes and comes back with length 7.
std::string TextOf(HWND hwnd) {
  const LONG n = WinQueryWindowTextLength(hwnd);
  std::string text(static_cast<size_t>(n) + 1, '\0');
  text.resize(static_cast<size_t>(WinQueryWindowText(hwnd, n + 1, text.data())));
  return text;
}

ULONG StyleOf(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }

// x1 and y1 lie outside the filled area. An empty or inverted range draws nothing, so callers may
// pass what is left of a very small window.
void Fill(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1, LONG rgb) {
  if (x1 <= x0 || y1 <= y0) return;
  RECTL r{x0, y0, x1, y1};
  WinFillRect(hps, &r, rgb);
}

// A one-pixel ring inside r: topLeft on the top and left edges, bottomRight on the others.
void Ring(HPS hps, const RECTL& r, LONG topLeft, LONG bottomRight) {
  // The top and left strips run the full length and take the corners they touch; the other two
  // start or stop a pixel short so as not to paint over them. In a box of 10 by 10 at the origin
  // the bottom strip covers x 1 to 9 and the right one y 1 to 8.
  Fill(hps, r.xLeft, r.yTop - 1, r.xRight, r.yTop, topLeft);
  Fill(hps, r.xLeft, r.yBottom, r.xLeft + 1, r.yTop, topLeft);
  Fill(hps, r.xLeft + 1, r.yBottom, r.xRight, r.yBottom + 1, bottomRight);
  Fill(hps, r.xRight - 1, r.yBottom + 1, r.xRight, r.yTop - 1, bottomRight);
}

void Shrink(RECTL& r, LONG by) {
  r.xLeft += by;
  r.yBottom += by;
  r.xRight -= by;
  r.yTop -= by;
}

LONG Sys(LONG index) { return WinQuerySysColor(HWND_DESKTOP, index, 0); }
LONG Foreground(HWND hwnd) { return PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT); }
LONG Background(HWND hwnd, LONG fallback = SYSCLR_DIALOGBACKGROUND) {
  return PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, fallback);
}
// The window's own background, not an inherited one (fields keep their white).
LONG OwnBackground(HWND hwnd, LONG fallback) {
  return PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, fallback, false);
}

// The height of a line of the PS's font.
LONG LineHeight(HPS hps) {
  // With DT_QUERYEXTENT nothing is drawn: the rectangle is cut down to the text's extent, and the
  // large box merely gives it room.
  RECTL r{0, 0, 1000, 1000};
  WinDrawText(hps, 1, "X", &r, 0, 0, DT_LEFT | DT_TOP | DT_QUERYEXTENT);
  return r.yTop - r.yBottom;
}

// A sunken field: white (or its own colour) inside a dark-over-light bevel.
void SunkenBox(HPS hps, const RECTL& box, LONG inside) {
  RECTL r = box;
  // The fill covers the edge pixels too, so the bevel has to be drawn after it.
  WinFillRect(hps, &r, inside);
  Ring(hps, r, Sys(SYSCLR_BUTTONDARK), Sys(SYSCLR_BUTTONLIGHT));
}

MRESULT Painted(HWND hwnd, void (*paint)(HWND, HPS, const RECTL&)) {
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  os2::ctl::PreparePS(hwnd, hps);
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  paint(hwnd, hps, r);
  WinEndPaint(hps);
  return nullptr;
}

// ---- GUISTATIC ----

void PaintGroupBox(HWND hwnd, HPS hps, const RECTL& r) {
  const std::string text = TextOf(hwnd);
  const LONG h = LineHeight(hps);
  // The frame's top is lowered by half a line so that it runs through the middle of the caption:
  // with a line height of 16 and a top at 100, the dark line lies in row 91.
  RECTL frame{r.xLeft, r.yBottom, r.xRight, r.yTop - h / 2};
  // An etched line: dark, with light just inside.
  RECTL outer{frame.xLeft, frame.yBottom + 1, frame.xRight - 1, frame.yTop};
  // This is the outer ring moved one pixel right and down. It is drawn first, so the dark line
  // wins where the two cross.
  RECTL inner{frame.xLeft + 1, frame.yBottom, frame.xRight, frame.yTop - 1};
  Ring(hps, inner, Sys(SYSCLR_BUTTONLIGHT), Sys(SYSCLR_BUTTONLIGHT));
  Ring(hps, outer, Sys(SYSCLR_BUTTONDARK), Sys(SYSCLR_BUTTONDARK));
  if (text.empty()) return;
  RECTL t{r.xLeft + 6, r.yBottom, r.xRight - 6, r.yTop};
  RECTL extent = t;
  WinDrawText(hps, -1, text.c_str(), &extent, 0, 0, DT_LEFT | DT_TOP | DT_MNEMONIC | DT_QUERYEXTENT);
  // Clears a gap in the line already drawn, two pixels wider than the caption on each side: a
  // caption from x 6 to 46 clears 4 to 48. The gap stops at the text area's right end when the
  // caption is too long.
  Fill(hps, extent.xLeft - 2, extent.yBottom, std::min(extent.xRight + 2, t.xRight), r.yTop, Background(hwnd));
  WinDrawText(hps, -1, text.c_str(), &t, Foreground(hwnd), Background(hwnd), DT_LEFT | DT_TOP | DT_MNEMONIC);
}

void PaintStatic(HWND hwnd, HPS hps, const RECTL& r) {
  const ULONG style = StyleOf(hwnd);
  // The low four bits hold the kind of static; the text alignment shares the same style word in
  // higher bits.
  switch (style & 0xF) {
    case SS_GROUPBOX:
      PaintGroupBox(hwnd, hps, r);
      return;
    case SS_TEXT: {
      RECTL t = r;
      WinFillRect(hps, &t, Background(hwnd));
      // Only alignment and word break are passed on, since the other style bits would be taken for
      // drawing flags.
      const ULONG align = style & (DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_WORDBREAK);
      WinDrawText(hps, -1, TextOf(hwnd).c_str(), &t, Foreground(hwnd), Background(hwnd), align | DT_MNEMONIC);
      return;
    }
    default: {  // rectangles and frames: enough to see where they are
      RECTL t = r;
      WinFillRect(hps, &t, Foreground(hwnd));
    }
  }
}

// ---- GUIBUTTON ----

// The square (or round) mark of a check box or radio button, side s, lower left at (x, y).
void Mark(HPS hps, LONG x, LONG y, LONG s, bool round) {
  const LONG dark = Sys(SYSCLR_BUTTONDARK), white = Sys(SYSCLR_ENTRYFIELD);
  if (!round) {
    SunkenBox(hps, RECTL{x, y, x + s, y + s}, white);
    return;
  }
  // A disc of the dark colour with a white one inside, row by row.
  const double c = (s - 1) / 2.0;
  for (LONG row = 0; row < s; ++row) {
    const double dy = row - c;
    for (int pass = 0; pass < 2; ++pass) {
      const double radius = pass == 0 ? s / 2.0 : s / 2.0 - 1.0;
      const double w2 = radius * radius - dy * dy;
      // The row lies outside this pass's circle; going on would take the root of a negative
      // number.
      if (w2 <= 0) continue;
      const LONG half = static_cast<LONG>(std::sqrt(w2) + 0.5);
      Fill(hps, x + static_cast<LONG>(c + 0.5) - half, y + row, x + static_cast<LONG>(c + 0.5) + half + 1, y + row + 1,
           pass == 0 ? dark : white);
    }
  }
}

void PaintButton(HWND hwnd, HPS hps, const RECTL& r) {
  const ULONG style = StyleOf(hwnd);
  const ULONG kind = style & BS_PRIMARYSTYLES;
  if (kind == BS_PUSHBUTTON) {
    os2::ctl::PaintPushButton(hwnd, hps, os2::ctl::ButtonState{}, style);
    return;
  }
  RECTL all = r;
  WinFillRect(hps, &all, Background(hwnd));
  // The mark is two pixels lower than a line of text, but no higher than the window. With a line
  // height of 16 in a window 20 high, s is 14, the mark starts at y 3 and the text at x 18.
  const LONG s = std::min<LONG>(LineHeight(hps) - 2, r.yTop - r.yBottom);
  const LONG y = (r.yBottom + r.yTop - s) / 2;
  Mark(hps, r.xLeft, y, s, kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
  RECTL t{r.xLeft + s + 4, r.yBottom, r.xRight, r.yTop};
  WinDrawText(hps, -1, TextOf(hwnd).c_str(), &t, Foreground(hwnd), Background(hwnd), DT_LEFT | DT_VCENTER | DT_MNEMONIC);
}

// ---- GUIENTRYFIELD, GUILISTBOX, GUICOMBOBOX, GUIMLE ----

void PaintEntry(HWND hwnd, HPS hps, const RECTL& r) {
  const LONG inside = OwnBackground(hwnd, SYSCLR_ENTRYFIELD);
  SunkenBox(hps, r, inside);
  RECTL t = r;
  // One pixel for the bevel and one to keep the text clear of it.
  Shrink(t, 2);
  WinDrawText(hps, -1, TextOf(hwnd).c_str(), &t, Foreground(hwnd), inside, DT_LEFT | DT_VCENTER);
}

void PaintList(HWND hwnd, HPS hps, const RECTL& r) { SunkenBox(hps, r, OwnBackground(hwnd, SYSCLR_ENTRYFIELD)); }

// Only the field and its button at the top: the rest of the window is where
// the list drops down, and shows what lies behind it.
void PaintCombo(HWND hwnd, HPS hps, const RECTL& r) {
  // h is both the field's height and the button's width, which makes the button square. In a
  // window 100 by 80 with a line height of 16, h is 20: the field covers x 0 to 80 and the button
  // x 80 to 100, both from y 60 up.
  const LONG h = std::min(LineHeight(hps) + 4, r.yTop - r.yBottom);
  RECTL field{r.xLeft, r.yTop - h, r.xRight - h, r.yTop};
  PaintEntry(hwnd, hps, field);
  RECTL button{r.xRight - h, r.yTop - h, r.xRight, r.yTop};
  WinFillRect(hps, &button, Sys(SYSCLR_BUTTONMIDDLE));
  Ring(hps, button, Sys(SYSCLR_BUTTONLIGHT), Sys(SYSCLR_BUTTONDARK));
  // A small arrow pointing down.
  const LONG cx = (button.xLeft + button.xRight) / 2, top = (button.yBottom + button.yTop) / 2 + 2;
  // Each row is one lower and two pixels narrower than the last: 7, 5, 3, then 1 wide.
  for (LONG i = 0; i < 4; ++i) Fill(hps, cx - 3 + i, top - i, cx + 4 - i, top - i + 1, Foreground(hwnd));
}

void PaintMle(HWND hwnd, HPS hps, const RECTL& r) {
  const LONG inside = OwnBackground(hwnd, SYSCLR_ENTRYFIELD);
  RECTL all = r;
  WinFillRect(hps, &all, inside);
  if (StyleOf(hwnd) & MLS_VSCROLL) {
    const LONG w = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
    RECTL bar{r.xRight - w, r.yBottom, r.xRight, r.yTop};
    WinFillRect(hps, &bar, Sys(SYSCLR_SCROLLBAR));
    Ring(hps, bar, Sys(SYSCLR_BUTTONLIGHT), Sys(SYSCLR_BUTTONDARK));
  }
}

// ---- GUIPICBUTTON ----

struct PicData {
  // These defaults hold when the control data is missing or not recognised: a one-pixel border, a
  // raised bevel of one pixel and no image.
  USHORT lineType = 1, borderWidth = 1;
  SHORT bevel = 1;
  USHORT count = 0;
  // Points into the copy that PictureProc keeps for the window, so it is not owned here and is
  // valid only until WM_DESTROY.
  const BYTE* entries = nullptr;  // 6 bytes each: id, flags, type
};

// Reads low byte first and a byte at a time, so the data needs no alignment: F2 03 gives 0x03F2,
// 1010.
USHORT U16(const BYTE* p) { return static_cast<USHORT>(p[0] | p[1] << 8); }

// The control data, as the picture button reads it; kept in window word 0.
PicData ReadPicData(const BYTE* data) {
  PicData d;
  // The first word is the data's length. It is tested before anything further in is read, because
  // the copy may be as short as 4 bytes.
  if (!data || U16(data) < 24 || U16(data + 2) != 30) return d;
  const USHORT length = U16(data);
  d.lineType = U16(data + 4);
  d.borderWidth = U16(data + 6);
  d.bevel = static_cast<SHORT>(U16(data + 8));
  // The stated count is cut to the entries that fit: 30 bytes leave (30 - 24) / 6 = 1, whatever
  // the data claims.
  d.count = std::min<USHORT>(U16(data + 18), static_cast<USHORT>((length - 24) / 6));
  d.entries = data + 24;
  return d;
}

HMODULE g_imageModule = NULLHANDLE;

void DrawPicImage(HPS hps, const RECTL& area, USHORT id, USHORT flags, USHORT type) {
  if (id == 0xFFFF) return;
  const LONG ax = area.xRight - area.xLeft, ay = area.yTop - area.yBottom;
  // Answers the image's lower left corner. Without flags it goes to the top left; the centring
  // flags win over right and bottom. An image 32 wide centred in an area 40 wide starts 4 pixels
  // in.
  auto place = [&](LONG cx, LONG cy) {
    POINTL at{area.xLeft, area.yTop - cy};
    if (flags & 0x0100) at.x = area.xLeft + (ax - cx) / 2;
    else if (flags & 0x0200) at.x = area.xRight - cx;
    if (flags & 0x0400) at.y = area.yBottom + (ay - cy) / 2;
    else if (flags & 0x0800) at.y = area.yBottom;
    return at;
  };
  if (type == 1 || type == 2) {
    HPOINTER p = WinLoadPointer(HWND_DESKTOP, g_imageModule, id);
    if (!p) return;
    const SIZEL size = os2::ctl::PointerSize(p);
    const POINTL at = place(size.cx, size.cy);
    WinDrawPointer(hps, at.x, at.y, p, DP_NORMAL);
    // Images are loaded afresh for each paint, so each one is released here or, for a bitmap,
    // below.
    WinDestroyPointer(p);
  } else if (type == 3) {
    HBITMAP b = GpiLoadBitmap(hps, g_imageModule, id, 0, 0);
    if (!b) return;
    if (flags & 0x0010) {
      // With DBM_STRETCH the target is read as a whole rectangle, although the parameter is
      // declared as a point; hence the cast.
      WinDrawBitmap(hps, b, nullptr, reinterpret_cast<const POINTL*>(&area), 0, 0, DBM_STRETCH);
    } else {
      BITMAPINFOHEADER info{};
      // The size field must be set before the query, which uses it to tell how much of the
      // structure to fill.
      info.cbFix = sizeof info;
      GpiQueryBitmapParameters(b, &info);
      const POINTL at = place(info.cx, info.cy);
      WinDrawBitmap(hps, b, nullptr, &at, 0, 0, DBM_NORMAL);
    }
    GpiDeleteBitmap(b);
  }
}

void PaintPicture(HWND hwnd, HPS hps, const RECTL& whole) {
  const PicData d = ReadPicData(static_cast<const BYTE*>(WinQueryWindowPtr(hwnd, 0)));
  RECTL r = whole;
  WinFillRect(hps, &r, OwnBackground(hwnd, SYSCLR_BUTTONMIDDLE));
  // Border and bevel each shrink r as they are drawn, so the image and text below get only the
  // space left inside.
  if (d.lineType != 0)
    for (USHORT i = 0; i < d.borderWidth; ++i, Shrink(r, 1)) Ring(hps, r, Sys(SYSCLR_BUTTONDARK), Sys(SYSCLR_BUTTONDARK));
  const LONG light = Sys(SYSCLR_BUTTONLIGHT), dark = Sys(SYSCLR_BUTTONDARK);
  // The size of the bevel is its thickness and the sign its direction: -2 draws two rings with the
  // dark colour at top and left, which looks sunken.
  for (SHORT i = 0; i < std::abs(d.bevel); ++i, Shrink(r, 1))
    Ring(hps, r, d.bevel > 0 ? light : dark, d.bevel > 0 ? dark : light);
  if (d.count > 0) DrawPicImage(hps, r, U16(d.entries), U16(d.entries + 2), U16(d.entries + 4));
  // Drawn last so that it lies over the image. The style bits kept are the DT_ alignment bits;
  // with no DT_ERASERECT, the background colour of 0 goes unused.
  const std::string text = TextOf(hwnd);
  if (!text.empty())
    WinDrawText(hps, -1, text.c_str(), &r, Foreground(hwnd), 0, (StyleOf(hwnd) & 0x0F00) | DT_MNEMONIC);
}

// ---- Window procedures ----

template <void (*Paint)(HWND, HPS, const RECTL&)>
MRESULT ControlProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // The painter is a template argument, so each class gets a window procedure of its own without
  // having to store which painter it uses.
  if (msg == WM_PAINT) return Painted(hwnd, Paint);
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT PictureProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE: {  // the control data lives only as long as the call
      const auto* data = static_cast<const BYTE*>(PVOIDFROMMP(mp1));
      // The leading length word counts itself and tells how many bytes to copy. Without usable
      // data window word 0 is left unset, and ReadPicData falls back on its defaults.
      if (data && U16(data) >= 4) {
        auto* copy = new BYTE[U16(data)];
        std::memcpy(copy, data, U16(data));
        WinSetWindowPtr(hwnd, 0, copy);
      }
      break;
    }
    case WM_DESTROY:
      // Frees the copy made in WM_CREATE; for a window without data this deletes a null pointer,
      // which does nothing. Clearing the word keeps a later message from finding the freed copy.
      delete[] static_cast<BYTE*>(WinQueryWindowPtr(hwnd, 0));
      WinSetWindowPtr(hwnd, 0, nullptr);
      break;
    case WM_PAINT:
      return Painted(hwnd, PaintPicture);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void PaintClient(HWND hwnd, HPS hps, const RECTL& r) {
  RECTL all = r;
  WinFillRect(hps, &all, Background(hwnd));
}

}  // namespace

// Stays in force until the next call, so a test that switches between programs has to set it
// before each load.
void SetStandInModule(HMODULE module) { g_imageModule = module; }

bool RegisterStandIns(HAB hab) {
  struct Row {
    const char* name;
    PFNWP proc;
    // Extra window storage; the GUIPICBUTTON row needs room for the pointer that PictureProc keeps
    // at offset 0.
    ULONG bytes;
  };
  const Row rows[] = {
      {"GUISTATIC", ControlProc<PaintStatic>, 4},
      {"GUIBUTTON", ControlProc<PaintButton>, 4},
      {"GUIENTRYFIELD", ControlProc<PaintEntry>, 4},
      {"GUILISTBOX", ControlProc<PaintList>, 4},
      {"GUICOMBOBOX", ControlProc<PaintCombo>, 4},
      {"GUIMLE", ControlProc<PaintMle>, 4},
      {"GUIPICBUTTON", PictureProc, 24},
      {"Frame1", ControlProc<PaintClient>, 4},
  };
  // Stops at the first class that can't be registered; those before it stay registered.
  for (const Row& r : rows)
    if (!WinRegisterClass(hab, r.name, r.proc, CS_SIZEREDRAW, r.bytes)) return false;
  return true;
}

}  // namespace restpl
