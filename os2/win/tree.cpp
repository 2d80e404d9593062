// The window tree: parents and children in z-order, owners, enumeration.
#include "os2/win/paint.h"
#include "os2/win/send_internal.h"
#include "os2/win/state.h"
#include "os2/win/toplevel.h"

#include <algorithm>

using namespace os2::win;

namespace {

HWND Sibling(Window* w, int step) {
  if (!w->parent) return 0;
  auto& c = w->parent->children;
  auto it = std::find(c.begin(), c.end(), w);
  if (it == c.end()) return 0;
  if (step > 0) return it + 1 != c.end() ? (*(it + 1))->hwnd : 0;
  return it != c.begin() ? (*(it - 1))->hwnd : 0;
}

Window* FromPointLocked(Window* w, LONG x, LONG y, bool children) {
  for (Window* c : w->children) {
    if (!(c->style & WS_VISIBLE)) continue;
    if (x >= c->x && x < c->x + c->cx && y >= c->y && y < c->y + c->cy) {
      if (!children) return c;
      Window* inner = FromPointLocked(c, x - c->x, y - c->y, true);
      return inner ? inner : c;
    }
  }
  return nullptr;
}

}  // namespace

HWND WinQueryDesktopWindow(HAB, HDC) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  return s.desktop->hwnd;
}

HWND WinQueryObjectWindow(HWND) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  return s.object->hwnd;
}

HWND WinQueryWindow(HWND hwnd, LONG cmd) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return 0;
  }
  switch (cmd) {
    case QW_NEXT:
      return Sibling(w, 1);
    case QW_PREV:
      return Sibling(w, -1);
    case QW_TOP:
      return w->children.empty() ? 0 : w->children.front()->hwnd;
    case QW_BOTTOM:
      return w->children.empty() ? 0 : w->children.back()->hwnd;
    case QW_OWNER:
      return FindLocked(w->owner) ? w->owner : 0;
    case QW_PARENT:
      return w->parent ? w->parent->hwnd : 0;
    case QW_FRAMEOWNER: {
      Window* o = FindLocked(w->owner);
      return o && o->parent == w->parent ? o->hwnd : 0;
    }
    case QW_NEXTTOP:
    case QW_PREVTOP: {
      Window* top = TopLevelLocked(w);
      if (!top || top->parent != s.desktop) return 0;
      auto& c = s.desktop->children;
      auto it = std::find(c.begin(), c.end(), top);
      size_t n = c.size(), i = static_cast<size_t>(it - c.begin());
      for (size_t k = 1; k < n; ++k) {
        size_t j = cmd == QW_NEXTTOP ? (i + k) % n : (i + n - k) % n;
        if (c[j]->style & WS_VISIBLE) return c[j]->hwnd;
      }
      return 0;
    }
    default:
      SetError(PMERR_PARAMETER_OUT_OF_RANGE);
      return 0;
  }
}

BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw) {
  os2::PlatformCall call;
  State& s = St();
  WindowRef ref = Ref(hwnd);
  if (ref && ref->thread && ref->thread != &os2::Self()) {
    // Carried out on the thread that owns the window.
    BOOL ok = FALSE;
    if (!RunOnThread(*ref->thread, [&] { ok = WinSetParent(hwnd, hwndNewParent, fRedraw); })) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    return ok;
  }
  bool withdraw = false;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    Window* p = FindLocked(hwndNewParent);
    if (!w || !p || w == s.desktop || w == s.object || p == w || IsDescendantLocked(p, w)) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    UnlinkLocked(w);
    LinkLocked(w, p, HWND_TOP);
    w->isObject = p == s.object || p->isObject;
    if (p == s.desktop && !w->buffer) {
      w->buffer = std::make_unique<os2::FrameBuffer>();
      w->buffer->Resize(w->cx, w->cy);
    } else if (p != s.desktop && w->buffer) {
      w->buffer.reset();
      withdraw = true;
      hwnd = w->hwnd;
    }
  }
  if (withdraw) s.display->Withdraw(hwnd);  // may wait for the X server: no lock held
  RetargetPresentationSpaces(hwnd);
  if (fRedraw) InvalidateWindow(hwnd, nullptr, true);
  return TRUE;
}

BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner) {
  State& s = St();
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    Window* o = hwndNewOwner ? FindLocked(hwndNewOwner) : nullptr;
    if (!w || (hwndNewOwner && !o) || o == w) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    w->owner = o ? o->hwnd : 0;
  }
  SyncTopLevel(hwnd);  // a desktop makes an owned window transient for its owner
  return TRUE;
}

BOOL WinIsChild(HWND hwnd, HWND hwndParent) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  Window* p = FindLocked(hwndParent);
  return w && p && (w == p || IsDescendantLocked(w, p)) ? TRUE : FALSE;
}

HWND WinWindowFromID(HWND hwndParent, ULONG id) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* p = FindLocked(hwndParent);
  if (!p) {
    SetError(PMERR_INVALID_HWND);
    return 0;
  }
  for (Window* c : p->children)
    if (c->id == static_cast<USHORT>(id)) return c->hwnd;
  return 0;
}

HWND WinWindowFromPoint(HWND hwnd, const POINTL* pptl, BOOL fChildren) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  if (!w || !pptl) {
    SetError(w ? PMERR_INVALID_PARAMETER : PMERR_INVALID_HWND);
    return 0;
  }
  Window* hit = FromPointLocked(w, pptl->x, pptl->y, fChildren != FALSE);
  return hit ? hit->hwnd : 0;
}

HENUM WinBeginEnumWindows(HWND hwnd) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return 0;
  }
  HENUM h = s.nextEnum++;
  auto& list = s.enums[h];
  for (Window* c : w->children) list.push_back(c->hwnd);
  std::reverse(list.begin(), list.end());  // taken from the back: topmost first
  return h;
}

HWND WinGetNextWindow(HENUM henum) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  auto it = s.enums.find(henum);
  if (it == s.enums.end()) {
    SetError(PMERR_INVALID_PARAMETER);
    return 0;
  }
  // Windows destroyed since the enumeration began are skipped.
  while (!it->second.empty()) {
    HWND h = it->second.back();
    it->second.pop_back();
    if (FindLocked(h)) return h;
  }
  return 0;
}

BOOL WinEndEnumWindows(HENUM henum) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  if (!s.enums.erase(henum)) {
    SetError(PMERR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}
