// Creating and destroying windows.
#include "os2/win/toplevel.h"
#include "os2/win/classname.h"
#include "os2/win/paint.h"
#include "os2/win/presparams_internal.h"
#include "os2/win/send_internal.h"
#include "os2/win/state.h"

#include <algorithm>
#include <unistd.h>

namespace os2::win {
namespace {

void RemoveFromQueue(ThreadState* t, HWND hwnd) {
  if (!t) return;
  std::lock_guard<std::mutex> g(t->mu);
  auto* q = static_cast<MsgQueue*>(t->queue);
  if (!q) return;
  std::erase_if(q->paint, [hwnd](const auto& p) { return p.first == hwnd; });
  std::erase_if(q->timers, [hwnd](const Timer& tm) { return tm.hwnd == hwnd; });
}

// The window gets WM_DESTROY first, then its children (each on its own
// thread), which still exist when their parent gets it; the window leaves the
// tree after its children. The caller marked w as being destroyed.
void DestroyTree(const WindowRef& w) {
  State& s = St();
  if (w->destroyed) return;
  CallProc(w, WM_DESTROY, nullptr, nullptr);
  // Children made meanwhile (by a WM_DESTROY handler) go too.
  for (;;) {
    std::vector<WindowRef> children;
    {
      std::lock_guard<std::mutex> g(s.mu);
      for (Window* c : w->children)
        if (!c->destroying) {
          c->destroying = true;
          children.push_back(RefLocked(c->hwnd));
        }
    }
    if (children.empty()) break;
    for (auto& c : children) {
      if (!c) continue;
      // A child whose thread has ended is nobody else's to destroy.
      if (c->thread == w->thread || !c->thread || !RunOnThread(*c->thread, [c] { DestroyTree(c); })) DestroyTree(c);
    }
  }
  bool top = false;
  {
    std::lock_guard<std::mutex> g(s.mu);
    if (w->destroyed) return;
    w->destroyed = true;
    top = w->buffer != nullptr;
    UnlinkLocked(w.get());
    for (Window* c : w->children) c->parent = nullptr;
    w->children.clear();
    if (s.capture == w->hwnd) s.capture = 0;
    if (s.focus == w->hwnd || s.active == w->hwnd) {
      if (s.focus == w->hwnd) s.focus = 0;
      if (s.active == w->hwnd) s.active = 0;
      ++s.focusEpoch;  // a change still sending to it stops
    }
    FreeSlotLocked(s, w->hwnd);
  }
  RemoveFromQueue(w->thread, w->hwnd);
  if (top) s.display->Forget(w->hwnd);
}

// Takes a window and everything below it out without a message.
void DropSilently(const WindowRef& w) {
  State& s = St();
  std::vector<std::pair<ThreadState*, HWND>> gone;
  std::vector<HWND> tops;
  {
    std::lock_guard<std::mutex> g(s.mu);
    if (w->destroyed) return;
    std::vector<Window*> stack{w.get()};
    std::vector<Window*> all;
    while (!stack.empty()) {
      Window* x = stack.back();
      stack.pop_back();
      all.push_back(x);
      for (Window* c : x->children) stack.push_back(c);
    }
    UnlinkLocked(w.get());
    for (Window* x : all) {
      if (x->destroyed) continue;
      x->destroying = true;
      x->destroyed = true;
      if (x->buffer) tops.push_back(x->hwnd);
      if (s.capture == x->hwnd) s.capture = 0;
      if (s.focus == x->hwnd || s.active == x->hwnd) {
        if (s.focus == x->hwnd) s.focus = 0;
        if (s.active == x->hwnd) s.active = 0;
        ++s.focusEpoch;
      }
      gone.emplace_back(x->thread, x->hwnd);
    }
    for (Window* x : all) {
      x->parent = nullptr;
      x->children.clear();
    }
    for (auto& [t, h] : gone) FreeSlotLocked(s, h);
  }
  for (auto& [t, h] : gone) RemoveFromQueue(t, h);
  for (HWND h : tops) s.display->Forget(h);
}

// On the window's own thread: hidden first, so the activation and the focus
// move on (a dialog's to its owner) and its parent repaints what it covered;
// then destroyed with its children.
void DestroyHere(const WindowRef& w) {
  State& s = St();
  HWND hwnd = w->hwnd;
  bool shown;
  {
    std::lock_guard<std::mutex> g(s.mu);
    if (w->destroying) return;
    w->destroying = true;
    shown = (w->style & WS_VISIBLE) != 0;
  }
  if (shown) SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_HIDE | SWP_NOADJUST);
  EndModality(hwnd);
  MoveFocusAwayFrom(hwnd);
  DestroyTree(w);
}

}  // namespace

void DestroyThreadWindows(ThreadState& t) {
  State& s = St();
  std::vector<WindowRef> roots;
  {
    std::lock_guard<std::mutex> g(s.mu);
    for (auto& slot : s.slots) {
      Window* w = slot.window.get();
      if (!w || w->thread != &t || w->destroyed) continue;
      if (!w->parent || w->parent->thread != &t) roots.push_back(slot.window);
    }
  }
  for (auto& w : roots) {
    bool midway;
    {
      std::lock_guard<std::mutex> g(s.mu);
      midway = w->destroying;
    }
    // A window whose destruction the thread was in the middle of when it ended
    // gets no more messages: it and what is left below it just go.
    if (midway)
      DropSilently(w);
    else
      DestroyHere(w);
  }
}

}  // namespace os2::win

using namespace os2::win;

HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y, LONG cx, LONG cy,
                     HWND hwndOwner, HWND hwndInsertBehind, ULONG id, PVOID pCtlData, PVOID pPresParams) {
  os2::PlatformCall call;
  State& s = St();
  os2::ThreadState& self = os2::Self();
  if (!OwnQueue()) {
    SetError(PMERR_NO_MSG_QUEUE);
    return NULLHANDLE;
  }
  WindowRef w;
  CREATESTRUCT cs{};
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* parent = FindLocked(hwndParent);
    if (!parent || (hwndOwner && !FindLocked(hwndOwner))) {
      SetError(PMERR_INVALID_HWND);
      return NULLHANDLE;
    }
    auto it = s.classes.find(ClassKey(pszClass));
    if (it == s.classes.end()) {
      SetError(PMERR_INVALID_CLASS);
      return NULLHANDLE;
    }
    w = AllocWindowLocked(s);
    if (!w) {
      SetError(PMERR_NOT_ENOUGH_MEMORY);
      return NULLHANDLE;
    }
    w->cls = it->second;
    w->proc = it->second.proc;
    w->thread = &self;
    w->style = flStyle;
    w->id = static_cast<USHORT>(id);
    w->x = x;
    w->y = y;
    w->cx = std::max<LONG>(cx, 0);
    w->cy = std::max<LONG>(cy, 0);
    w->text = pszName ? pszName : "";
    w->words.assign(it->second.cbWindowData, 0);
    w->owner = hwndOwner ? FindLocked(hwndOwner)->hwnd : 0;
    w->isObject = parent == s.object || parent->isObject;
    LinkLocked(w.get(), parent, hwndInsertBehind == HWND_BOTTOM ? HWND_BOTTOM : HWND_TOP);
    if (parent == s.desktop) {
      w->buffer = std::make_unique<os2::FrameBuffer>();
      w->buffer->Resize(w->cx, w->cy);
    }
    w->presParams = ParsePresParams(pPresParams);
    cs.pPresParams = pPresParams;
    cs.pCtlData = pCtlData;
    cs.id = id;
    cs.hwndInsertBehind = hwndInsertBehind;
    cs.hwndOwner = w->owner;
    cs.cy = w->cy;
    cs.cx = w->cx;
    cs.y = y;
    cs.x = x;
    cs.flStyle = flStyle;
    cs.pszText = pszName;
    cs.pszClass = pszClass;
    cs.hwndParent = parent->hwnd;
  }
  if (CallProc(w, WM_CREATE, pCtlData, &cs) != nullptr) {
    WinDestroyWindow(w->hwnd);
    SetError(PMERR_CREATE_REFUSED);
    return NULLHANDLE;
  }
  if (w->destroyed) {
    SetError(PMERR_CREATE_REFUSED);
    return NULLHANDLE;
  }
  LONG width, height;
  bool shownOnDesktop;
  {
    std::lock_guard<std::mutex> g(s.mu);
    width = w->cx;
    height = w->cy;
    shownOnDesktop = w->buffer && (w->style & WS_VISIBLE);
  }
  if (width || height)
    CallProc(w, WM_SIZE, MPFROM2SHORT(0, 0), MPFROM2SHORT(static_cast<USHORT>(width), static_cast<USHORT>(height)));
  InvalidateWindow(w->hwnd, nullptr, true);
  if (shownOnDesktop) {  // created visible: it is on the desktop at once
    SyncTopLevel(w->hwnd);
    SyncZOrder();
  }
  return w->hwnd;
}

BOOL WinDestroyWindow(HWND hwnd) {
  os2::PlatformCall call;
  State& s = St();
  WindowRef w;
  {
    std::lock_guard<std::mutex> g(s.mu);
    w = RefLocked(hwnd);
    if (!w || w.get() == s.desktop || w.get() == s.object) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    if (w->destroying) return TRUE;
  }
  if (w->thread != &os2::Self()) {
    // Carried out on the thread that owns the window.
    bool ok = false;
    if (!RunOnThread(*w->thread, [&] { ok = WinDestroyWindow(hwnd) != FALSE; })) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    return ok;
  }
  DestroyHere(w);
  return TRUE;
}

BOOL WinIsWindow(HAB, HWND hwnd) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  return w && !w->destroyed ? TRUE : FALSE;
}

PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
  WindowRef w = Ref(hwnd);
  if (!w || !pfnwp) {
    SetError(w ? PMERR_INVALID_PARAMETER : PMERR_INVALID_HWND);
    return nullptr;
  }
  return w->proc.exchange(pfnwp);
}

BOOL WinQueryWindowProcess(HWND hwnd, PPID ppid, PTID ptid) {
  WindowRef w = Ref(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  if (ppid) *ppid = static_cast<PID>(getpid());
  if (ptid) *ptid = w->thread ? w->thread->tid : 0;
  return TRUE;
}
