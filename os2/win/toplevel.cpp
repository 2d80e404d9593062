#include "os2/win/toplevel.h"

#include "os2/gpi/gpi.h"
#include "os2/win/state.h"

namespace os2::win {
namespace {

// The state of a top-level window; null when hwnd is not one. St().mu held.
bool StateLocked(State& s, HWND hwnd, TopLevelState* out) {
  Window* w = FindLocked(hwnd);
  if (!w || w->destroyed || w->parent != s.desktop || !w->buffer) return false;
  out->window = w->hwnd;
  out->x = w->x;
  out->y = w->y;
  out->cx = w->cx;
  out->cy = w->cy;
  out->visible = (w->style & WS_VISIBLE) != 0;
  out->minimized = (w->style & WS_MINIMIZED) != 0;
  out->popup = (w->style & WS_POPUP) != 0;
  out->listed = w->listed;
  out->modal = w->modal;
  out->title = w->listed ? w->switchTitle : w->text;
  out->owner = 0;
  if (Window* o = FindLocked(w->owner)) {
    Window* ot = o->parent == s.desktop ? o : TopLevelLocked(o);
    if (ot && ot->parent == s.desktop && ot != w) out->owner = ot->hwnd;
  }
  return true;
}

}  // namespace

void SyncTopLevel(HWND hwnd) {
  State& s = St();
  TopLevelState st;
  {
    std::lock_guard<std::mutex> g(s.mu);
    if (!StateLocked(s, hwnd, &st)) return;
  }
  s.display->UpdateTopLevel(st);
}

void SyncZOrder() {
  State& s = St();
  std::vector<ULONG> order;
  {
    std::lock_guard<std::mutex> g(s.mu);
    for (Window* c : s.desktop->children)
      if (c->buffer && (c->style & WS_VISIBLE)) order.push_back(c->hwnd);
  }
  s.display->Restack(order);
}

void SetWindowListed(HWND hwnd, bool listed, const std::string& title) {
  State& s = St();
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w) return;
    w->listed = listed;
    w->switchTitle = listed ? title : std::string();
  }
  SyncTopLevel(hwnd);
}

void SetWindowModal(HWND hwnd, bool modal) {
  State& s = St();
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w) return;
    w->modal = modal;
  }
  SyncTopLevel(hwnd);
}

void EndModality(HWND hwnd) {
  State& s = St();
  HWND owner = 0;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w || !w->modal) return;
    w->modal = false;
    if (Window* o = FindLocked(w->owner)) owner = o->hwnd;
  }
  if (owner) WinEnableWindow(owner, TRUE);
  SyncTopLevel(hwnd);
}

bool BeginDesktopMoveResize(HWND hwnd, MoveResize how, const POINTL* from) {
  State& s = St();
  HWND top;
  POINTL at;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    Window* t = w && w->parent == s.desktop ? w : TopLevelLocked(w);
    if (!t || t->parent != s.desktop) return false;
    top = t->hwnd;
    at = from ? *from : s.mouse;
  }
  return s.display->BeginMoveResize(top, at.x, at.y, how);
}

bool PointerPictureFromGpi(ULONG pointer, PointerPicture* out) {
  gpi::PointerImage img;
  if (!gpi::QueryPointerImage(pointer, &img)) return false;
  out->width = img.width;
  out->height = img.height;
  out->xHotspot = img.xHotspot;
  out->yHotspot = img.yHotspot;
  out->ops.assign(img.ops.begin(), img.ops.end());
  out->colors = img.colors;
  return true;
}

}  // namespace os2::win
