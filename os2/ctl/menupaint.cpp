// Drawing a menu: the highlighted item in the menu highlight colours, disabled
// items halftoned, mnemonics underlined, key texts right-aligned, check marks,
// submenu arrows, and the system menu button.
#include "os2/ctl/menu.h"
#include "os2/ctl/menudraw.h"

#include "os2/gpi/gpi.h"

namespace os2::ctl {
namespace {

// The fields hold either an RGB value or a SYSCLR_ index. Both fit because system colour indexes
// are negative and RGB values are not.
struct Colors {
  LONG back, fore, hiliteBack, hiliteFore, light, dark, frame;
};

// Accepts the presentation parameter only when all four bytes came back. The mask clears the top
// byte, so the result cannot be mistaken for a negative system colour index.
LONG PresColor(HWND hwnd, ULONG id, LONG fallback) {
  ULONG rgb = 0;
  if (WinQueryPresParam(hwnd, id, 0, nullptr, sizeof rgb, &rgb, 0) == sizeof rgb) return static_cast<LONG>(rgb & 0xFFFFFF);
  return fallback;
}

// Only the plain background and text colours can be changed per window; the rest are system
// colours.
Colors ColorsOf(HWND hwnd) {
  Colors c;
  c.back = PresColor(hwnd, PP_MENUBACKGROUNDCOLOR, SYSCLR_MENU);
  c.fore = PresColor(hwnd, PP_MENUFOREGROUNDCOLOR, SYSCLR_MENUTEXT);
  c.hiliteBack = SYSCLR_MENUHILITEBGND;
  c.hiliteFore = SYSCLR_MENUHILITE;
  c.light = SYSCLR_BUTTONLIGHT;
  c.dark = SYSCLR_BUTTONDARK;
  c.frame = SYSCLR_WINDOWFRAME;
  return c;
}

// The left and bottom edges are filled, the right and top are not, so x to x + 1 is one pixel
// wide. The drawing helpers below count on this.
void Fill(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1, LONG color) {
  RECTL r{x0, y0, x1, y1};
  WinFillRect(hps, &r, color);
}

// A raised (or, pressed, sunken) one-pixel bevel inside r.
void Bevel(HPS hps, const RECTL& r, const Colors& c, bool pressed) {
  // The bottom and right edges are drawn last and so own the two corners they share with the left
  // and top edges.
  LONG topLeft = pressed ? c.dark : c.light, bottomRight = pressed ? c.light : c.dark;
  Fill(hps, r.xLeft, r.yTop - 1, r.xRight, r.yTop, topLeft);
  Fill(hps, r.xLeft, r.yBottom, r.xLeft + 1, r.yTop, topLeft);
  Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yBottom + 1, bottomRight);
  Fill(hps, r.xRight - 1, r.yBottom, r.xRight, r.yTop, bottomRight);
}

void CheckMark(HPS hps, LONG x, LONG midY, LONG color) {
  // A tick two pixels thick: down to the right, then up twice as far.
  for (LONG i = 0; i < 3; ++i) Fill(hps, x + i, midY - i, x + i + 1, midY - i + 2, color);
  // Starts at the height where the first stroke ended, midY - 2, and climbs for six columns, which
  // makes the tick nine pixels wide.
  for (LONG i = 0; i < 6; ++i) Fill(hps, x + 3 + i, midY - 2 + i, x + 4 + i, midY + i, color);
}

// Four columns of 7, 5, 3 and 1 pixels, centred on midY, form a triangle pointing right.
void Arrow(HPS hps, LONG x, LONG midY, LONG color) {
  for (LONG i = 0; i < 4; ++i) Fill(hps, x + i, midY - 3 + i, x + i + 1, midY + 4 - i, color);
}

// An icon shrunk into r (nearest pixels; what is transparent stays the button).
bool SmallIcon(HPS hps, HPOINTER icon, const RECTL& r) {
  os2::gpi::PointerImage img;
  // Returning false lets TitleButton fall back to its drawn bar.
  if (!os2::gpi::QueryPointerImage(icon, &img) || img.width <= 0 || img.height <= 0) return false;
  const LONG w = r.xRight - r.xLeft, h = r.yTop - r.yBottom;
  for (LONG y = 0; y < h; ++y)
    for (LONG x = 0; x < w; ++x) {
      // Image rows run from the top while window rows run from the bottom, hence h - 1 - y. With a
      // 32 by 32 icon in a 16 by 16 space, x = 5 reads column 10 and y = 0 reads row 30.
      size_t sx = static_cast<size_t>(x * img.width / w), sy = static_cast<size_t>((h - 1 - y) * img.height / h);
      size_t i = sy * static_cast<size_t>(img.width) + sx;
      if (i >= img.ops.size() || img.ops[i] != os2::gpi::PointerImage::kOpaque) continue;
      Fill(hps, r.xLeft + x, r.yBottom + y, r.xLeft + x + 1, r.yBottom + y + 1, static_cast<LONG>(img.colors[i] & 0xFFFFFF));
    }
  return true;
}

// Tries three pictures in turn: the first item's bitmap, the owner's icon, and a drawn bar. The
// face and bevel are painted first because an icon's transparent pixels let them show through.
void TitleButton(HPS hps, const Menu& m, const Colors& c) {
  RECTL r{};
  WinQueryWindowRect(m.hwnd, &r);
  bool pressed = !m.items.empty() && (m.items[0].attr & MIA_HILITED);
  Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yTop, SYSCLR_BUTTONMIDDLE);
  Bevel(hps, r, c, pressed);
  ULONG picture = m.items.empty() ? 0 : m.items[0].hItem;
  // Without a picture of its own the button shows its window's icon, small.
  if (!picture) picture = LONGFROMMR(WinSendMsg(WinQueryWindow(m.hwnd, QW_OWNER), WM_QUERYICON, nullptr, nullptr));
  // Two pixels in from each edge, which keeps the picture off the one-pixel bevel.
  RECTL inner{r.xLeft + 2, r.yBottom + 2, r.xRight - 2, r.yTop - 2};
  BITMAPINFOHEADER h{};
  h.cbFix = sizeof h;
  // The handle may be a bitmap or an icon; this query succeeds only for a bitmap, and anything
  // else goes on to SmallIcon.
  if (picture && GpiQueryBitmapParameters(picture, &h)) {
    // With DBM_STRETCH the target is read as a whole rectangle, which is why a RECTL is passed
    // where a POINTL is declared.
    WinDrawBitmap(hps, picture, nullptr, reinterpret_cast<const POINTL*>(&inner), 0, 0, DBM_STRETCH);
    return;
  }
  if (picture && SmallIcon(hps, picture, inner)) return;
  // OS/2's own picture: a bar across the middle of the button.
  LONG w = r.xRight - r.xLeft, mid = (r.yBottom + r.yTop) / 2 + (pressed ? -1 : 0), shift = pressed ? 1 : 0;
  // On a button 20 pixels wide the bar is 12 wide and 4 high. Pressed, it moves one pixel right
  // and one down.
  RECTL bar{r.xLeft + w / 5 + shift, mid - 2, r.xRight - w / 5 + shift, mid + 2};
  Fill(hps, bar.xLeft, bar.yBottom, bar.xRight, bar.yTop, c.frame);
  Fill(hps, bar.xLeft + 1, bar.yBottom + 1, bar.xRight - 1, bar.yTop - 1, RGB_WHITE);
}

// Draws within the rectangle LayOut assigned and uses the same padding constants, so a change to
// the spacing must be made in both places. Paint has already filled the background.
void Item(HPS hps, const Menu& m, const MenuItemData& it, const Colors& c) {
  const RECTL& r = it.rect;
  const bool bar = IsBar(m);
  if (it.style & MIS_SEPARATOR) {
    // On a bar a separator is only a gap; in a pull-down it is a dark line directly above a light
    // one, which looks engraved.
    if (!bar) {
      LONG mid = (r.yBottom + r.yTop) / 2;
      Fill(hps, r.xLeft + 2, mid, r.xRight - 2, mid + 1, c.dark);
      Fill(hps, r.xLeft + 2, mid - 1, r.xRight - 2, mid, c.light);
    }
    return;
  }
  const bool hilite = (it.attr & MIA_HILITED) != 0;
  const LONG fore = hilite ? c.hiliteFore : c.fore;
  // Filled before the frame, text and marks, which would otherwise be covered.
  if (hilite) Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yTop, c.hiliteBack);
  if (it.attr & MIA_FRAMED) {
    Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yBottom + 1, c.frame);
    Fill(hps, r.xLeft, r.yTop - 1, r.xRight, r.yTop, c.frame);
    Fill(hps, r.xLeft, r.yBottom, r.xLeft + 1, r.yTop, c.frame);
    Fill(hps, r.xRight - 1, r.yBottom, r.xRight, r.yTop, c.frame);
  }
  const LONG mid = (r.yBottom + r.yTop) / 2;
  const LONG textLeft = bar ? r.xLeft + kBarPadX : r.xLeft + kCheckArea;
  if (it.style & MIS_BITMAP) {
    POINTL at{textLeft, r.yBottom + kRowPadY};
    // An item without a bitmap draws nothing here, although BitmapSize kept room for one.
    if (it.hItem) WinDrawBitmap(hps, it.hItem, nullptr, &at, 0, 0, (it.attr & MIA_DISABLED) ? DBM_HALFTONE : DBM_NORMAL);
  } else {
    const ULONG fl = DT_MNEMONIC | DT_VCENTER | ((it.attr & MIA_DISABLED) ? DT_HALFTONE : 0);
    auto parts = SplitText(it.text);
    RECTL left{textLeft, r.yBottom, r.xRight, r.yTop};
    WinDrawText(hps, static_cast<LONG>(parts.first.size()), parts.first.c_str(), &left, fore, 0, fl);
    if (!parts.second.empty()) {
      // Stops short of the arrow's room in every row, so key texts in a column line up whether or
      // not a row has an arrow.
      RECTL right{textLeft, r.yBottom, r.xRight - kArrowArea, r.yTop};
      WinDrawText(hps, static_cast<LONG>(parts.second.size()), parts.second.c_str(), &right, fore, 0, fl | DT_RIGHT);
    }
  }
  if (it.attr & MIA_CHECKED) CheckMark(hps, r.xLeft + (bar ? 1 : 5), mid, fore);
  if (!bar && (it.style & MIS_SUBMENU)) Arrow(hps, r.xRight - kArrowArea + 7, mid, fore);
}

}  // namespace

// Repaints the whole menu each time; the presentation space from WinBeginPaint clips the output to
// the part that needs it.
void Paint(Menu& m) {
  RECTL update{};
  HPS hps = WinBeginPaint(m.hwnd, NULLHANDLE, &update);
  if (!hps) return;
  // Item relies on the rectangles, so a layout still outstanding is done before any drawing.
  if (!m.laidOut) LayOut(m);
  // Switches the presentation space to RGB colours, needed because presentation parameters and
  // icon pixels are passed as RGB values.
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  // The same font that MeasurePS measured with; another one would not fit the rectangles.
  os2::gpi::SetPSFontString(hps, MenuFont(m.hwnd).c_str());
  Colors c = ColorsOf(m.hwnd);
  RECTL all{};
  WinQueryWindowRect(m.hwnd, &all);
  if (m.style & MS_TITLEBUTTON) {
    TitleButton(hps, m, c);
  } else {
    WinFillRect(hps, &all, c.back);
    if (!IsBar(m)) {
      // A pull-down's edge: a dark line around a raised bevel.
      Fill(hps, all.xLeft, all.yBottom, all.xRight, all.yBottom + 1, c.frame);
      Fill(hps, all.xLeft, all.yTop - 1, all.xRight, all.yTop, c.frame);
      Fill(hps, all.xLeft, all.yBottom, all.xLeft + 1, all.yTop, c.frame);
      Fill(hps, all.xRight - 1, all.yBottom, all.xRight, all.yTop, c.frame);
      Bevel(hps, RECTL{all.xLeft + 1, all.yBottom + 1, all.xRight - 1, all.yTop - 1}, c, false);
    }
    // Items come last, on top of the filled background.
    for (const MenuItemData& it : m.items) Item(hps, m, it, c);
  }
  // Every path past the null check reaches this call, which must pair with WinBeginPaint.
  WinEndPaint(hps);
}

}  // namespace os2::ctl
