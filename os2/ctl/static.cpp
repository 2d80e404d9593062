// The static control (WC_STATIC): text, group boxes, pictures, and plain
// rectangles and frames. It never takes the focus; a text with a mnemonic
// answers WM_MATCHMNEMONIC so that the dialog manager moves the focus on to
// the item after it (the field the text labels).
#include "os2/ctl/button.h"
#include "os2/ctl/ctldraw.h"
#include "os2/ctl/ctlimage.h"
#include "os2/win/sysclasses.h"

#include <algorithm>
#include <string>
#include <vector>

namespace os2::ctl {
namespace {

// Window bytes: the application's word (QWL_USER) first, then the state.
constexpr LONG kStaticStateWord = 4;
constexpr ULONG kStaticWindowBytes = 8;
// The DT_* bits a text static takes from its style.
constexpr ULONG kTextFlags = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_HALFTONE | DT_MNEMONIC | DT_WORDBREAK;

struct StaticState {
  LHANDLE handle = 0;  // SS_ICON, SS_SYSICON: a pointer; SS_BITMAP: a bitmap
  bool ownsHandle = false;
};

StaticState* StateOf(HWND hwnd) { return static_cast<StaticState*>(WinQueryWindowPtr(hwnd, kStaticStateWord)); }
ULONG StyleOf(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }
ULONG KindOf(ULONG style) { return style & 0x000F; }
bool IsPicture(ULONG kind) { return kind == SS_ICON || kind == SS_BITMAP || kind == SS_SYSICON; }

void DropHandle(StaticState& st, ULONG kind) {
  if (st.ownsHandle) FreeImage(st.handle, kind == SS_BITMAP);
  st.handle = 0;
  st.ownsHandle = false;
}

// The picture the text names: a resource of module 0, or a system pointer.
void LoadPicture(HWND hwnd, StaticState& st, ULONG kind, const char* text) {
  DropHandle(st, kind);
  if (kind == SS_SYSICON) {
    if (ULONG id = ImageIdOfText(text)) st.handle = WinQuerySysPointer(HWND_DESKTOP, static_cast<LONG>(id), FALSE);
  } else {
    st.handle = LoadImageOfText(text, kind == SS_BITMAP);
    st.ownsHandle = st.handle != 0;
  }
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

void Outline(HPS hps, const RECTL& r, LONG rgb) {
  if (r.xRight - r.xLeft < 1 || r.yTop - r.yBottom < 1) return;
  RECTL e[] = {{r.xLeft, r.yTop - 1, r.xRight, r.yTop},
               {r.xLeft, r.yBottom, r.xRight, r.yBottom + 1},
               {r.xLeft, r.yBottom, r.xLeft + 1, r.yTop},
               {r.xRight - 1, r.yBottom, r.xRight, r.yTop}};
  for (const RECTL& x : e) WinFillRect(hps, &x, rgb);
}

// Every other pixel in rgb, the rest left as it is.
void Halftone(HPS hps, const RECTL& r, LONG rgb, bool outlineOnly) {
  for (LONG y = r.yBottom; y < r.yTop; ++y)
    for (LONG x = r.xLeft; x < r.xRight; ++x) {
      const bool edge = x == r.xLeft || x == r.xRight - 1 || y == r.yBottom || y == r.yTop - 1;
      if (((x + y) & 1) == 0 && (edge || !outlineOnly)) {
        RECTL p{x, y, x + 1, y + 1};
        WinFillRect(hps, &p, rgb);
      }
    }
}

// Text, line by line when it breaks at words, aligned as the style says.
void PaintText(HWND hwnd, HPS hps, const RECTL& r, ULONG style, LONG fore, LONG back) {
  const std::string text = WindowText(hwnd);
  ULONG flags = style & kTextFlags;
  if (!WinIsWindowEnabled(hwnd)) flags |= DT_HALFTONE;
  if (!(flags & DT_WORDBREAK)) {
    RECTL box = r;
    WinDrawText(hps, -1, text.c_str(), &box, fore, back, flags);
    return;
  }
  // The lines first, to place the block as a whole when it is centred or at the bottom.
  struct Line {
    size_t at;
    LONG len;
  };
  std::vector<Line> lines;
  LONG lineHeight = 0;
  for (size_t at = 0; at < text.size() && lines.size() < 1000;) {
    RECTL probe = r;
    const LONG n = WinDrawText(hps, static_cast<LONG>(text.size() - at), text.c_str() + at, &probe, fore, back,
                               (flags & ~(DT_VCENTER | DT_BOTTOM)) | DT_QUERYEXTENT);
    if (n <= 0) break;
    lineHeight = probe.yTop - probe.yBottom;
    lines.push_back({at, n});
    at += static_cast<size_t>(n);
  }
  if (lines.empty()) return;
  const LONG block = lineHeight * static_cast<LONG>(lines.size());
  LONG top = r.yTop;
  if (flags & DT_VCENTER) top = r.yTop - (r.yTop - r.yBottom - block) / 2;
  else if (flags & DT_BOTTOM) top = r.yBottom + block;
  for (const Line& l : lines) {
    if (top <= r.yBottom) break;
    RECTL box{r.xLeft, top - lineHeight, r.xRight, top};
    WinDrawText(hps, l.len, text.c_str() + l.at, &box, fore, back, flags & ~(DT_VCENTER | DT_BOTTOM));
    top -= lineHeight;
  }
}

// An etched frame (a dark line with a light one beside it) whose top edge runs
// through the middle of the text, the text cut into it near the left.
void PaintGroupBox(HWND hwnd, HPS hps, const RECTL& r, LONG fore, LONG back) {
  const LONG light = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0);
  const LONG dark = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0);
  const std::string text = WindowText(hwnd);
  const ULONG flags = DT_LEFT | DT_TOP | DT_MNEMONIC | (WinIsWindowEnabled(hwnd) ? 0 : DT_HALFTONE);
  RECTL extent{r.xLeft + 8, r.yBottom, r.xRight - 8, r.yTop};
  LONG frameTop = r.yTop;
  if (!text.empty()) {
    WinDrawText(hps, -1, text.c_str(), &extent, fore, back, flags | DT_QUERYEXTENT);
    frameTop = r.yTop - (extent.yTop - extent.yBottom) / 2;
  }
  RECTL d{r.xLeft, r.yBottom + 1, r.xRight - 1, frameTop};
  RECTL l{r.xLeft + 1, r.yBottom, r.xRight, frameTop - 1};
  Outline(hps, l, light);
  Outline(hps, d, dark);
  if (text.empty()) return;
  RECTL gap{extent.xLeft - 2, extent.yBottom, std::min(extent.xRight + 2, r.xRight - 2), r.yTop};
  WinFillRect(hps, &gap, back);
  RECTL box{r.xLeft + 8, r.yBottom, r.xRight - 8, r.yTop};
  WinDrawText(hps, -1, text.c_str(), &box, fore, back, flags);
}

void Paint(HWND hwnd, HPS hps, const StaticState& st) {
  PreparePS(hwnd, hps);
  const ULONG style = StyleOf(hwnd);
  const ULONG kind = KindOf(style);
  const bool disabled = !WinIsWindowEnabled(hwnd);
  const LONG back = PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_DIALOGBACKGROUND);
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  // Inside a frame the parent's background shows, as if the frame were drawn on it.
  const bool frame = kind == SS_FGNDFRAME || kind == SS_HALFTONEFRAME || kind == SS_BKGNDFRAME;
  WinFillRect(hps, &r,
              frame ? PresColor(WinQueryWindow(hwnd, QW_PARENT), PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX,
                                SYSCLR_DIALOGBACKGROUND)
                    : back);
  switch (kind) {
    case SS_TEXT:
      PaintText(hwnd, hps, r, style,
                PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWSTATICTEXT), back);
      break;
    case SS_GROUPBOX:
      PaintGroupBox(hwnd, hps, r, PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWSTATICTEXT),
                    back);
      break;
    case SS_ICON:
    case SS_SYSICON:
    case SS_BITMAP: {
      // A picture sits at the upper left corner, as PM places it.
      const bool bitmap = kind == SS_BITMAP;
      const SIZEL size = ImageSize(st.handle, bitmap);
      DrawImage(hps, r.xLeft, r.yTop - size.cy, st.handle, bitmap, disabled);
      break;
    }
    case SS_FGNDRECT:
    case SS_FGNDFRAME: {
      const LONG fore = PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWFRAME);
      if (kind == SS_FGNDRECT) WinFillRect(hps, &r, fore);
      else Outline(hps, r, fore);
      break;
    }
    case SS_HALFTONERECT:
    case SS_HALFTONEFRAME:
      Halftone(hps, r, PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWFRAME),
               kind == SS_HALFTONEFRAME);
      break;
    case SS_BKGNDRECT:
    case SS_BKGNDFRAME: {
      // The window's own background colour, not the dialog's.
      const LONG own = PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_WINDOW, false);
      if (kind == SS_BKGNDRECT) WinFillRect(hps, &r, own);
      else Outline(hps, r, own);
      break;
    }
    default:
      break;
  }
}

MRESULT StaticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) {
    auto* st = new StaticState;
    if (!WinSetWindowPtr(hwnd, kStaticStateWord, st)) {
      delete st;
      return MRFROMLONG(TRUE);
    }
    const auto* cs = static_cast<const CREATESTRUCT*>(mp2);
    const ULONG kind = KindOf(cs ? cs->flStyle : StyleOf(hwnd));
    if (IsPicture(kind) && cs) LoadPicture(hwnd, *st, kind, cs->pszText);
    return nullptr;
  }
  StaticState* st = StateOf(hwnd);
  if (!st) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_DESTROY:
      DropHandle(*st, KindOf(StyleOf(hwnd)));
      WinSetWindowPtr(hwnd, kStaticStateWord, nullptr);
      delete st;
      return nullptr;
    case WM_PAINT: {
      HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
      Paint(hwnd, hps, *st);
      WinEndPaint(hps);
      return nullptr;
    }
    case WM_SETWINDOWPARAMS: {
      MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
      const auto* wp = static_cast<const WNDPARAMS*>(mp1);
      const ULONG kind = KindOf(StyleOf(hwnd));
      // Only a text that names a picture replaces it: a handle given with
      // SM_SETHANDLE survives any other text.
      if (wp && (wp->fsStatus & WPM_TEXT) && IsPicture(kind) && ImageIdOfText(wp->pszText))
        LoadPicture(hwnd, *st, kind, wp->pszText);
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
    case SM_SETHANDLE: {
      // A handle given to the control stays its giver's: it is not freed here.
      DropHandle(*st, KindOf(StyleOf(hwnd)));
      st->handle = LONGFROMMP(mp1);
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return MRFROMLONG(st->handle);
    }
    case SM_QUERYHANDLE:
      return MRFROMLONG(st->handle);
    case WM_HITTEST:
      // A group box lies over the buttons it frames: clicks belong to what is beneath.
      return MRFROMLONG(static_cast<ULONG>(static_cast<USHORT>(HT_TRANSPARENT)));
    case WM_QUERYDLGCODE:
      return MRFROMLONG(DLGC_STATIC);
    case WM_MATCHMNEMONIC: {
      const ULONG style = StyleOf(hwnd);
      const ULONG kind = KindOf(style);
      // Group boxes always show their "~"; a text static only with DT_MNEMONIC.
      if (!(kind == SS_GROUPBOX || (kind == SS_TEXT && (style & DT_MNEMONIC)))) return MRFROMLONG(FALSE);
      return MRFROMLONG(MatchesMnemonic(WindowText(hwnd).c_str(), LONGFROMMP(mp1)) ? TRUE : FALSE);
    }
    case WM_ENABLE:
    case WM_SIZE:
    case WM_PRESPARAMCHANGED:
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return nullptr;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

SYSTEM_CLASS_INSTALLER(Static) {
  WinRegisterClass(hab, WC_STATIC, StaticProc, CS_SIZEREDRAW, kStaticWindowBytes);
}

}  // namespace os2::ctl
