// Where a frame puts its controls: the border by the frame's current style, the
// title row (system menu, title bar, minimize and maximize buttons) at the top,
// the menu bar below it, scroll bars at the right and bottom, and the client in
// what remains. The frame style is read each time, so a border changed through
// QWL_STYLE shows in the next calculation, formatting and paint.
#include "os2/ctl/frame_internal.h"

#include <algorithm>
#include <vector>

namespace os2::ctl {
namespace {

LONG Sys(LONG index) { return WinQuerySysValue(HWND_DESKTOP, index); }

struct Parts {
  HWND sysmenu = 0, titlebar = 0, minmax = 0, menu = 0, vscroll = 0, hscroll = 0, client = 0;
};

Parts PartsOf(HWND frame) {
  Parts p;
  p.sysmenu = WinWindowFromID(frame, FID_SYSMENU);
  p.titlebar = WinWindowFromID(frame, FID_TITLEBAR);
  p.minmax = WinWindowFromID(frame, FID_MINMAX);
  p.menu = WinWindowFromID(frame, FID_MENU);
  p.vscroll = WinWindowFromID(frame, FID_VERTSCROLL);
  p.hscroll = WinWindowFromID(frame, FID_HORZSCROLL);
  p.client = WinWindowFromID(frame, FID_CLIENT);
  return p;
}

LONG MinMaxWidth(HWND frame) {
  const FrameState* st = StateOf(frame);
  ULONG fl = st ? st->createFlags : 0;
  int buttons = ((fl & (FCF_MINBUTTON | FCF_HIDEBUTTON)) ? 1 : 0) + ((fl & FCF_MAXBUTTON) ? 1 : 0);
  return std::max(buttons, 1) * Sys(SV_CXMINMAXBUTTON);
}

// The room the frame's parts take on each side of the client.
struct Margins {
  LONG left = 0, bottom = 0, right = 0, top = 0;
};

Margins MarginsOf(HWND frame, const Parts& p) {
  ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
  Margins m;
  m.left = m.right = BorderWidth(style, false);
  m.bottom = m.top = BorderWidth(style, true);
  if (p.sysmenu || p.titlebar || p.minmax) m.top += TitleHeight();
  if (p.menu) m.top += Sys(SV_CYMENU);
  if (p.vscroll) m.right += Sys(SV_CXVSCROLL);
  if (p.hscroll) m.bottom += Sys(SV_CYHSCROLL);
  return m;
}

struct Placed {
  HWND hwnd;
  RECTL r;
};

// Every part's rectangle for a frame of the given size; the client gets the rest.
std::vector<Placed> Layout(HWND frame, const Parts& p, LONG cx, LONG cy, RECTL* client) {
  ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
  const LONG bx = BorderWidth(style, false), by = BorderWidth(style, true);
  RECTL in{bx, by, cx - bx, cy - by};
  std::vector<Placed> out;
  if (p.sysmenu || p.titlebar || p.minmax) {
    const LONG th = TitleHeight(), top = in.yTop, bottom = in.yTop - th;
    LONG left = in.xLeft, right = in.xRight;
    if (p.sysmenu) {
      out.push_back({p.sysmenu, {left, bottom, left + th, top}});
      left += th;
    }
    if (p.minmax) {
      LONG w = MinMaxWidth(frame);
      out.push_back({p.minmax, {right - w, bottom, right, top}});
      right -= w;
    }
    if (p.titlebar) out.push_back({p.titlebar, {left, bottom, std::max(left, right), top}});
    in.yTop = bottom;
  }
  if (p.menu) {
    LONG h = Sys(SV_CYMENU);
    out.push_back({p.menu, {in.xLeft, in.yTop - h, in.xRight, in.yTop}});
    in.yTop -= h;
  }
  if (p.vscroll) {
    LONG w = Sys(SV_CXVSCROLL);
    out.push_back({p.vscroll, {in.xRight - w, in.yBottom, in.xRight, in.yTop}});
    in.xRight -= w;
  }
  if (p.hscroll) {
    LONG h = Sys(SV_CYHSCROLL);
    out.push_back({p.hscroll, {in.xLeft, in.yBottom, in.xRight, in.yBottom + h}});
    in.yBottom += h;
  }
  in.xRight = std::max(in.xRight, in.xLeft);
  in.yTop = std::max(in.yTop, in.yBottom);
  if (p.client) out.push_back({p.client, in});
  if (client) *client = in;
  return out;
}

}  // namespace

LONG TitleHeight() { return Sys(SV_CYTITLEBAR); }

LONG BorderWidth(ULONG style, bool vertical) {
  if (style & FS_SIZEBORDER) return Sys(vertical ? SV_CYSIZEBORDER : SV_CXSIZEBORDER);
  if (style & FS_DLGBORDER) return Sys(vertical ? SV_CYDLGFRAME : SV_CXDLGFRAME);
  if (style & FS_BORDER) return Sys(vertical ? SV_CYBORDER : SV_CXBORDER);
  return 0;
}

MRESULT CalcFrameRect(HWND frame, RECTL* r, bool frameGiven) {
  if (!r) return MRFROMLONG(FALSE);
  Margins m = MarginsOf(frame, PartsOf(frame));
  if (frameGiven) {
    r->xLeft += m.left;
    r->yBottom += m.bottom;
    r->xRight = std::max(r->xRight - m.right, r->xLeft);
    r->yTop = std::max(r->yTop - m.top, r->yBottom);
  } else {
    r->xLeft -= m.left;
    r->yBottom -= m.bottom;
    r->xRight += m.right;
    r->yTop += m.top;
  }
  return MRFROMLONG(r->xRight > r->xLeft && r->yTop > r->yBottom ? TRUE : FALSE);
}

ULONG FrameControlCount(HWND frame) {
  Parts p = PartsOf(frame);
  ULONG n = 0;
  for (HWND h : {p.sysmenu, p.titlebar, p.minmax, p.menu, p.vscroll, p.hscroll, p.client}) n += h ? 1 : 0;
  return n;
}

ULONG FormatFrameControls(HWND frame, SWP* swp, RECTL* client) {
  RECTL r;
  WinQueryWindowRect(frame, &r);
  std::vector<Placed> parts = Layout(frame, PartsOf(frame), r.xRight, r.yTop, client);
  if (!swp) return 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    const RECTL& pr = parts[i].r;
    swp[i] = SWP{};
    swp[i].fl = SWP_MOVE | SWP_SIZE;
    swp[i].hwnd = parts[i].hwnd;
    swp[i].x = pr.xLeft;
    swp[i].y = pr.yBottom;
    swp[i].cx = pr.xRight - pr.xLeft;
    swp[i].cy = pr.yTop - pr.yBottom;
  }
  return static_cast<ULONG>(parts.size());
}

void FormatFrame(HWND frame) {
  // A minimized frame shows as an icon: its parts keep their places until it is restored.
  if (WinQueryWindowULong(frame, QWL_STYLE) & WS_MINIMIZED) return;
  // A subclass may add controls of its own; room for ours in any case.
  ULONG n = std::max(LONGFROMMR(WinSendMsg(frame, WM_QUERYFRAMECTLCOUNT, nullptr, nullptr)), FrameControlCount(frame));
  std::vector<SWP> swp(n);
  RECTL client{};
  ULONG got = LONGFROMMR(WinSendMsg(frame, WM_FORMATFRAME, swp.data(), &client));
  WinSetMultWindowPos(WinQueryAnchorBlock(frame), swp.data(), std::min<ULONG>(got, n));
}

}  // namespace os2::ctl
