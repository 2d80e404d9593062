// Dragging a colour or a font onto a window: the drop (a presentation parameter
// of the deepest window under the point) and the drag loop of the source, which
// hands drops over other programs' windows to the display.
#include "os2/win/dragdrop_internal.h"

#include "os2/gpi/pmwin_draw.h"
#include "os2/win/modal.h"
#include "os2/win/platform.h"
#include "os2/win/pmdrag.h"
#include "os2/win/state.h"

#include <cctype>
#include <cstring>
#include <string>

namespace os2::win {
namespace {

bool Inside(const Window* w, LONG x, LONG y) { return x >= w->x && x < w->x + w->cx && y >= w->y && y < w->y + w->cy; }

// The deepest visible, enabled window at (x, y) in w's coordinates, w itself
// when no child of it takes the point. A disabled child keeps the drop from
// what lies under it: its parent takes it, as a click on it goes nowhere else.
Window* DeepestEnabledLocked(Window* w, LONG x, LONG y) {
  for (Window* c : w->children) {
    if (!(c->style & WS_VISIBLE) || !Inside(c, x, y)) continue;
    if (c->style & WS_DISABLED) return w;
    return DeepestEnabledLocked(c, x - c->x, y - c->y);
  }
  return w;
}

// The window that takes a drop at a screen point; null over no window of ours
// or over a disabled top-level window (one under a modal dialog).
Window* DropTargetLocked(State& s, LONG x, LONG y) {
  for (Window* top : s.desktop->children) {
    if (!(top->style & WS_VISIBLE) || (top->style & WS_MINIMIZED) || !Inside(top, x, y)) continue;
    if (top->style & WS_DISABLED) return nullptr;
    return DeepestEnabledLocked(top, x - top->x, y - top->y);
  }
  return nullptr;
}

// A PP_FONTNAMESIZE string: a point size, a dot and a face name.
bool FontNameSize(const char* text, size_t room) {
  size_t n = strnlen(text, room);
  if (n == room) return false;  // not terminated
  size_t i = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  return i > 0 && i < n && text[i] == '.' && i + 1 < n;
}

bool Usable(const DRAGVALUE& v) {
  if (v.kind == DRAGVALUE_COLOR) return true;
  if (v.kind == DRAGVALUE_FONT) return FontNameSize(v.font, sizeof v.font);
  return false;
}

HWND DropTarget(LONG x, LONG y) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = DropTargetLocked(s, x, y);
  return w ? w->hwnd : 0;
}

DragData ToDragData(const DRAGVALUE& v) {
  DragData d;
  d.kind = v.kind;
  d.rgb = v.rgb & 0xFFFFFF;
  if (v.kind == DRAGVALUE_FONT) d.font.assign(v.font, strnlen(v.font, sizeof v.font));
  return d;
}

bool FromDragData(const DragData& d, DRAGVALUE* v) {
  *v = DRAGVALUE{};
  v->kind = d.kind;
  v->rgb = d.rgb & 0xFFFFFF;
  if (d.kind == DRAGVALUE_FONT) {
    if (d.font.size() >= sizeof v->font) return false;
    d.font.copy(v->font, d.font.size());
  }
  return Usable(*v);
}

void ShowPointer(bool accept) {
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, accept ? SPTR_ARROW : SPTR_ILLEGAL, FALSE));
}

}  // namespace

bool TakesDropAt(LONG x, LONG y) {
  os2::Platform* p = os2::Platform::IfActive();
  if (!p) return false;
  State& s = p->state();
  std::lock_guard<std::mutex> g(s.mu);
  return DropTargetLocked(s, x, y) != nullptr;
}

void TakeDrop(const InputEvent& e) {
  bool taken = false;
  DRAGVALUE v;
  if (e.drop && FromDragData(e.drop->value, &v))
    taken = WinDropValue(e.x, e.y, &v, (e.modifiers & KC_CTRL) ? TRUE : FALSE);
  if (e.drop && e.drop->finished) e.drop->finished(taken);
}

}  // namespace os2::win

using namespace os2::win;

BOOL WinDropValue(LONG x, LONG y, const DRAGVALUE* value, BOOL ctrl) {
  if (!value || !Usable(*value)) {
    SetError(PMERR_INVALID_PARAMETER);
    return FALSE;
  }
  HWND target = DropTarget(x, y);
  if (!target) return FALSE;
  if (value->kind == DRAGVALUE_COLOR) {
    ULONG rgb = static_cast<ULONG>(value->rgb) & 0xFFFFFF;
    return WinSetPresParam(target, ctrl ? PP_FOREGROUNDCOLOR : PP_BACKGROUNDCOLOR, sizeof rgb, &rgb);
  }
  // The string goes with its terminating zero, as PM keeps it.
  return WinSetPresParam(target, PP_FONTNAMESIZE, static_cast<ULONG>(std::strlen(value->font) + 1),
                         const_cast<CHAR*>(value->font));
}

BOOL WinDragValue(HWND hwndSource, const DRAGVALUE* value) {
  if (!value || !Usable(*value)) {
    SetError(PMERR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!WinIsWindow(0, hwndSource)) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  if (!OwnQueue()) {
    SetError(PMERR_NO_MSG_QUEUE);
    return FALSE;
  }
  os2::Display& display = *St().display;
  const HAB hab = WinQueryAnchorBlock(hwndSource);
  const HPOINTER before = WinQueryPointer(HWND_DESKTOP);
  WinSetCapture(HWND_DESKTOP, hwndSource);
  display.BeginDrag(ToDragData(*value));

  // Whether the window under the pointer takes the value: one of ours (not
  // the source itself, so a click on a swatch changes nothing), or another
  // program's window as the display reports it.
  auto over = [&](const POINTL& at, bool* ours) {
    os2::DragOver o = display.DragMove(at.x, at.y);
    *ours = o == os2::DragOver::kOurs;
    if (!*ours) return o == os2::DragOver::kAccepted;
    HWND target = DropTarget(at.x, at.y);
    return target != 0 && target != hwndSource;
  };
  POINTL at{};
  WinQueryPointerPos(HWND_DESKTOP, &at);
  bool ours = true;
  ShowPointer(over(at, &ours));

  BOOL dropped = FALSE;
  for (;;) {
    QMSG q{};
    if (!WinGetMsg(hab, &q, 0, 0, 0) && q.msg != WM_QUIT) break;  // the queue went
    ModalStep step = ModalFilter(hab, q, MSGF_DRAG);
    if (step == ModalStep::kEndLoop) break;
    if (step == ModalStep::kSwallowed) continue;
    if (WinQueryCapture(HWND_DESKTOP) != hwndSource) break;  // the capture was taken away: no drop
    if (q.msg == WM_MOUSEMOVE) {
      ShowPointer(over(q.ptl, &ours));
      continue;
    }
    if (q.msg == WM_BUTTON1UP) {
      const bool accept = over(q.ptl, &ours);
      if (ours && accept) {
        BOOL ctrl = (SHORT2FROMMP(q.mp2) & KC_CTRL) ? TRUE : FALSE;
        WinSetCapture(HWND_DESKTOP, 0);
        dropped = WinDropValue(q.ptl.x, q.ptl.y, value, ctrl);
      } else if (!ours) {
        // Another program's window: it may not have answered the last move
        // yet; the display waits for its answer before it drops.
        dropped = display.DragDrop(q.ptl.x, q.ptl.y) ? TRUE : FALSE;
      }
      break;
    }
    if (q.msg == WM_CHAR) {
      USHORT fs = SHORT1FROMMP(q.mp1);
      if ((fs & KC_VIRTUALKEY) && !(fs & KC_KEYUP) && SHORT2FROMMP(q.mp2) == VK_ESC) break;
      continue;  // keys do nothing else while dragging
    }
    if (q.msg >= WM_MOUSEFIRST && q.msg <= WM_MOUSELAST) continue;  // other buttons
    WinDispatchMsg(hab, &q);
  }
  display.EndDrag();
  if (WinQueryCapture(HWND_DESKTOP) == hwndSource) WinSetCapture(HWND_DESKTOP, 0);
  WinSetPointer(HWND_DESKTOP, before ? before : WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
  return dropped;
}
