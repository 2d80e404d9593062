// Check boxes, 3-state boxes and radio buttons: a small sunken box (a round
// one for radio buttons) at the left, the text beside it, a dotted outline
// around the text while the button has the focus. A click changes the check
// state of the automatic kinds and tells the owner (BN_CLICKED) either way.
#include "os2/ctl/button.h"
#include "os2/ctl/ctldraw.h"
#include "os2/ctl/ctlimage.h"

#include <algorithm>
#include <cmath>

namespace os2::ctl {
namespace {

constexpr LONG kBox = 13;  // the box's side, in pixels
constexpr LONG kGap = 5;   // between the box and the text

void Px(HPS hps, LONG x, LONG y, LONG rgb) {
  RECTL r{x, y, x + 1, y + 1};
  WinFillRect(hps, &r, rgb);
}

void Span(HPS hps, LONG x0, LONG x1, LONG y, LONG rgb) {
  if (x1 <= x0) return;
  RECTL r{x0, y, x1, y + 1};
  WinFillRect(hps, &r, rgb);
}

struct Colours {
  LONG light, middle, dark, frame, field, ink;
};

// A square box sunken into the dialog: a grey and white bevel outside, a black
// and grey one inside, the field in the middle (grey while held down).
void DrawBox(HPS hps, LONG x, LONG y, const Colours& c, bool pressed) {
  for (LONG i = 0; i < 2; ++i) {
    const LONG topLeft = i == 0 ? c.dark : c.frame, bottomRight = i == 0 ? c.light : c.middle;
    const LONG x0 = x + i, y0 = y + i, x1 = x + kBox - i, y1 = y + kBox - i;
    Span(hps, x0, x1, y1 - 1, topLeft);
    for (LONG yy = y0; yy < y1 - 1; ++yy) Px(hps, x0, yy, topLeft);
    Span(hps, x0 + 1, x1, y0, bottomRight);
    for (LONG yy = y0 + 1; yy < y1 - 1; ++yy) Px(hps, x1 - 1, yy, bottomRight);
  }
  RECTL inside{x + 2, y + 2, x + kBox - 2, y + kBox - 2};
  WinFillRect(hps, &inside, pressed ? c.middle : c.field);
}

// A tick two pixels thick: down from the left to the bottom third, then up
// to the top right.
void DrawTick(HPS hps, LONG x, LONG y, LONG rgb, bool halftone) {
  static const POINTL kTick[] = {{3, 6}, {4, 5}, {5, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 8}};
  for (const POINTL& p : kTick)
    for (LONG dy = 0; dy < 2; ++dy)
      if (!halftone || ((p.x + p.y + dy) & 1)) Px(hps, x + p.x, y + p.y + dy, rgb);
}

// Between the two states: the field shows a halftone of the ink.
void DrawIndeterminate(HPS hps, LONG x, LONG y, LONG rgb) {
  for (LONG yy = 3; yy < kBox - 3; ++yy)
    for (LONG xx = 3; xx < kBox - 3; ++xx)
      if ((xx + yy) & 1) Px(hps, x + xx, y + yy, rgb);
}

// A round box: its edge shaded like the square one, dark at the upper left and
// light at the lower right, a dot in the middle when checked.
void DrawRadio(HPS hps, LONG x, LONG y, const Colours& c, bool pressed, bool checked, bool halftone) {
  const double r = kBox / 2.0, cx = x + r, cy = y + r;
  for (LONG yy = y; yy < y + kBox; ++yy)
    for (LONG xx = x; xx < x + kBox; ++xx) {
      const double dx = xx + 0.5 - cx, dy = yy + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      const bool upperLeft = dy - dx > 0;  // PM's y grows upwards
      LONG rgb;
      if (d > r - 1.2) rgb = upperLeft ? c.dark : c.light;
      else if (d > r - 2.2) rgb = upperLeft ? c.frame : c.middle;
      else if (checked && d < 2.6 && (!halftone || ((xx + yy) & 1))) rgb = c.ink;
      else rgb = pressed ? c.middle : c.field;
      Px(hps, xx, yy, rgb);
    }
}

bool IsAuto(ULONG kind) { return kind == BS_AUTOCHECKBOX || kind == BS_AUTO3STATE || kind == BS_AUTORADIOBUTTON; }

}  // namespace

ULONG CheckBoxCode(ULONG) { return DLGC_BUTTON | DLGC_CHECKBOX; }
ULONG RadioButtonCode(ULONG) { return DLGC_BUTTON | DLGC_RADIOBUTTON; }

void NotifyOwner(HWND hwnd, USHORT code, MPARAM mp2) {
  if (HWND owner = WinQueryWindow(hwnd, QW_OWNER))
    WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), code), mp2 ? mp2 : MPFROMHWND(hwnd));
}

std::vector<HWND> RadioGroup(HWND hwnd) {
  HWND first = hwnd;
  while (!(WinQueryWindowULong(first, QWL_STYLE) & WS_GROUP)) {
    HWND prev = WinQueryWindow(first, QW_PREV);
    if (!prev) break;
    first = prev;
  }
  std::vector<HWND> group;
  for (HWND h = first; h; h = WinQueryWindow(h, QW_NEXT)) {
    if (h != first && (WinQueryWindowULong(h, QWL_STYLE) & WS_GROUP)) break;
    if (LONGFROMMR(WinSendMsg(h, WM_QUERYDLGCODE, nullptr, nullptr)) & DLGC_RADIOBUTTON) group.push_back(h);
  }
  return group;
}

void CheckButtonClicked(HWND hwnd, ButtonState& st, ULONG, bool) {
  if (IsAuto(st.kind)) {
    switch (st.kind) {
      case BS_AUTOCHECKBOX:
        WinSendMsg(hwnd, BM_SETCHECK, MPFROMSHORT(st.check ? 0 : 1), nullptr);
        break;
      case BS_AUTO3STATE:
        WinSendMsg(hwnd, BM_SETCHECK, MPFROMSHORT((st.check + 1) % 3), nullptr);
        break;
      default:  // an automatic radio button: the others of its group go out first
        for (HWND h : RadioGroup(hwnd))
          if (h != hwnd && WinSendMsg(h, BM_QUERYCHECK, nullptr, nullptr))
            WinSendMsg(h, BM_SETCHECK, MPFROMSHORT(0), nullptr);
        WinSendMsg(hwnd, BM_SETCHECK, MPFROMSHORT(1), nullptr);
        break;
    }
  }
  // The click may have destroyed the button (an owner answering BM_SETCHECK
  // in a subclass): the owner hears only of a button that still exists.
  if (WinIsWindow(WinQueryAnchorBlock(hwnd), hwnd)) NotifyOwner(hwnd, BN_CLICKED);
}

void PaintCheckButton(HWND hwnd, HPS hps, const ButtonState& st, ULONG style) {
  PreparePS(hwnd, hps);
  const bool disabled = !WinIsWindowEnabled(hwnd);
  const bool radio = st.kind == BS_RADIOBUTTON || st.kind == BS_AUTORADIOBUTTON;
  const LONG back = PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_DIALOGBACKGROUND);
  const LONG text = PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT);
  const Colours c{WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0),
                  WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONMIDDLE, 0),
                  WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0),
                  WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDEFAULT, 0),
                  WinQuerySysColor(HWND_DESKTOP, SYSCLR_ENTRYFIELD, 0),
                  text};

  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  WinFillRect(hps, &r, back);
  const LONG bx = r.xLeft, by = r.yBottom + (r.yTop - r.yBottom - kBox) / 2;
  if (radio) {
    DrawRadio(hps, bx, by, c, st.pressed, st.check != 0, disabled);
  } else {
    DrawBox(hps, bx, by, c, st.pressed);
    if (st.check == 1) DrawTick(hps, bx, by, text, disabled);
    else if (st.check == 2) DrawIndeterminate(hps, bx, by, c.dark);
  }

  const std::string caption = WindowText(hwnd);
  if (caption.empty()) return;
  RECTL t{bx + kBox + kGap, r.yBottom, r.xRight, r.yTop};
  const ULONG flags = DT_LEFT | DT_VCENTER | DT_MNEMONIC | (disabled ? DT_HALFTONE : 0);
  RECTL area = t;
  WinDrawText(hps, -1, caption.c_str(), &area, text, back, flags);
  if (st.focus) {
    RECTL extent = t;
    WinDrawText(hps, -1, caption.c_str(), &extent, text, back, flags | DT_QUERYEXTENT);
    RECTL f{extent.xLeft - 2, extent.yBottom - 1, extent.xRight + 2, extent.yTop + 1};
    f.xLeft = std::max(f.xLeft, t.xLeft - kGap + 1);
    f.yBottom = std::max(f.yBottom, r.yBottom);
    f.xRight = std::min(f.xRight, r.xRight);
    f.yTop = std::min(f.yTop, r.yTop);
    DrawFocusOutline(hps, f, text);
  }
  (void)style;
}

}  // namespace os2::ctl
