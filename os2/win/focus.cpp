// Focus, activation and capture. One change of focus or activation sends, in
// this order: WM_FOCUSCHANGE and WM_SETFOCUS (FALSE) to the window losing the
// focus, WM_ACTIVATE (FALSE) to the top-level window losing activation,
// WM_ACTIVATE (TRUE) to the one gaining it, then WM_FOCUSCHANGE and WM_SETFOCUS
// (TRUE) to the window gaining the focus. A window that becomes active comes to
// the top of the z-order first.
//
// The new state is set before the first message, so handlers see it. A handler
// may change the focus or the activation itself; the change it interrupted then
// sends nothing more, and the handler's change is the one that stands. Changes
// from different threads take turns (focuslock.cpp), and each runs on the
// thread of the window that gains the focus.
#include "os2/win/send_internal.h"
#include "os2/win/state.h"

#include <cstring>

namespace os2::win {
namespace {

bool IsFrameLocked(const Window* w) {
  return w && (w->cls.style & CS_FRAME) && w->words.size() >= static_cast<size_t>(QWL_HWNDFOCUSSAVE) + 4;
}

ULONG FocusSaveLocked(const Window* w) {
  ULONG v = 0;
  std::memcpy(&v, w->words.data() + QWL_HWNDFOCUSSAVE, 4);
  return v;
}

void SetFocusSaveLocked(Window* w, HWND h) { std::memcpy(w->words.data() + QWL_HWNDFOCUSSAVE, &h, 4); }

// One message of a change, unless a handler of an earlier one made another
// change meanwhile. False when the change stops.
bool SendIfCurrent(uint64_t epoch, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  State& s = St();
  {
    std::lock_guard<std::mutex> g(s.mu);
    if (s.focusEpoch != epoch) return false;
  }
  SendFromCore(hwnd, msg, mp1, mp2);
  return true;
}

// The focus lock is held.
void ChangeFocus(HWND newTop, HWND newFocus) {
  State& s = St();
  HWND oldTop, oldFocus;
  bool raise = false;
  uint64_t epoch;
  {
    std::lock_guard<std::mutex> g(s.mu);
    oldTop = FindLocked(s.active) ? s.active : 0;
    oldFocus = FindLocked(s.focus) ? s.focus : 0;
    if (newTop == oldTop && newFocus == oldFocus) return;
    Window* t = FindLocked(newTop);
    raise = t && t->parent && !t->parent->children.empty() && t->parent->children.front() != t;
    epoch = s.focusEpoch;
  }
  if (raise) SetWindowPos(newTop, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
  {
    std::lock_guard<std::mutex> g(s.mu);
    // A handler of the raise changed the focus itself, or took a window away.
    if (s.focusEpoch != epoch || (newTop && !FindLocked(newTop)) || (newFocus && !FindLocked(newFocus))) return;
    // A frame remembers where its focus was, to give it back when it is active again.
    Window* ot = FindLocked(oldTop);
    if (oldTop != newTop && IsFrameLocked(ot) && oldFocus && oldFocus != oldTop) SetFocusSaveLocked(ot, oldFocus);
    s.active = newTop;
    s.focus = newFocus;
    epoch = ++s.focusEpoch;
  }
  if (oldTop != newTop) s.display->Activate(newTop);  // the desktop's focus follows
  if (oldFocus) {
    if (!SendIfCurrent(epoch, oldFocus, WM_FOCUSCHANGE, MPFROMHWND(newFocus), MPFROM2SHORT(FALSE, 0))) return;
    if (!SendIfCurrent(epoch, oldFocus, WM_SETFOCUS, MPFROMHWND(newFocus), MPFROMLONG(FALSE))) return;
  }
  if (oldTop != newTop) {
    if (oldTop && !SendIfCurrent(epoch, oldTop, WM_ACTIVATE, MPFROMSHORT(FALSE), MPFROMHWND(newTop))) return;
    if (newTop && !SendIfCurrent(epoch, newTop, WM_ACTIVATE, MPFROMSHORT(TRUE), MPFROMHWND(oldTop))) return;
  }
  if (newFocus) {
    if (!SendIfCurrent(epoch, newFocus, WM_FOCUSCHANGE, MPFROMHWND(oldFocus), MPFROM2SHORT(TRUE, 0))) return;
    SendIfCurrent(epoch, newFocus, WM_SETFOCUS, MPFROMHWND(oldFocus), MPFROMLONG(TRUE));
  }
}

}  // namespace

bool ActivateTop(HWND top, HWND focusTarget) {
  State& s = St();
  ThreadState* owner = nullptr;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* t = FindLocked(focusTarget ? focusTarget : top);
    if (!t && !top) t = FindLocked(s.active);  // leaving no window active
    owner = t ? t->thread : nullptr;
  }
  if (owner && owner != &Self()) {
    bool ok = false;
    return RunOnThread(*owner, [&] { ok = ActivateTop(top, focusTarget); }) && ok;
  }
  FocusChangeScope lock;
  HWND focus = focusTarget;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* t = FindLocked(top);
    if (top && (!t || t->destroyed)) return false;  // gone before its turn came
    if (focus && !FindLocked(focus)) return false;
    if (!t) {
      focus = 0;
    } else if (!focus) {
      if (s.active == top && FindLocked(s.focus)) return true;  // already active: focus stays
      focus = top;
      if (IsFrameLocked(t)) {
        Window* saved = FindLocked(FocusSaveLocked(t));
        if (saved && IsDescendantLocked(saved, t)) focus = saved->hwnd;
      }
    }
  }
  ChangeFocus(top, focus);
  return true;
}

void MoveFocusAwayFrom(HWND hwnd) {
  State& s = St();
  // Looks first without the focus lock: most windows hidden or destroyed hold
  // neither focus nor activation, and need not wait for another thread's change.
  auto decide = [&](HWND& newTop, HWND& newFocus) {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w) return false;
    if (Window* c = FindLocked(s.capture); c && (c == w || IsDescendantLocked(c, w))) s.capture = 0;
    Window* active = FindLocked(s.active);
    Window* focus = FindLocked(s.focus);
    if (active && (active == w || IsDescendantLocked(active, w))) {
      newTop = NextTopToActivateLocked(active);
      newFocus = 0;
      return true;
    }
    if (focus && (focus == w || IsDescendantLocked(focus, w))) {
      newTop = active ? active->hwnd : 0;
      Window* p = w->parent;
      newFocus = p && p != s.desktop && p != s.object ? p->hwnd : newTop;
      return true;
    }
    return false;
  };
  HWND newTop = 0, newFocus = 0;
  if (!decide(newTop, newFocus)) return;
  FocusChangeScope lock;
  if (!decide(newTop, newFocus)) return;
  if (newFocus)
    ChangeFocus(newTop, newFocus);
  else
    ActivateTop(newTop, 0);
}

}  // namespace os2::win

using namespace os2::win;

BOOL WinSetFocus(HWND, HWND hwnd) {
  os2::PlatformCall call;
  State& s = St();
  if (hwnd == 0 || hwnd == HWND_DESKTOP) {
    ActivateTop(0, 0);
    return TRUE;
  }
  HWND top;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w || w == s.desktop || w->isObject || w->destroyed) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    hwnd = w->hwnd;
    Window* t = w->parent == s.desktop ? w : TopLevelLocked(w);
    top = t ? t->hwnd : 0;
  }
  if (!ActivateTop(top, hwnd)) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  return TRUE;
}

HWND WinQueryFocus(HWND) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  return FindLocked(s.focus) ? s.focus : 0;
}

BOOL WinSetActiveWindow(HWND, HWND hwnd) {
  os2::PlatformCall call;
  State& s = St();
  HWND top;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    Window* t = w && w->parent == s.desktop ? w : TopLevelLocked(w);
    if (!t || t->parent != s.desktop) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    top = t->hwnd;
  }
  if (!ActivateTop(top, 0)) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  return TRUE;
}

HWND WinQueryActiveWindow(HWND) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  return FindLocked(s.active) ? s.active : 0;
}

BOOL WinSetCapture(HWND, HWND hwnd) {
  State& s = St();
  HWND grab = 0;
  {
    std::lock_guard<std::mutex> g(s.mu);
    if (hwnd == 0 || hwnd == HWND_DESKTOP) {
      s.capture = 0;
    } else {
      Window* w = FindLocked(hwnd);
      if (!w || w->isObject) {
        SetError(PMERR_INVALID_HWND);
        return FALSE;
      }
      s.capture = w->hwnd;
      Window* t = w->parent == s.desktop ? w : TopLevelLocked(w);
      grab = t && t->parent == s.desktop ? t->hwnd : 0;
    }
  }
  s.display->SetCapture(grab);  // a pointer grab on a desktop
  return TRUE;
}

HWND WinQueryCapture(HWND) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  return FindLocked(s.capture) ? s.capture : 0;
}

BOOL WinQueryPointerPos(HWND, PPOINTL pptl) {
  if (!pptl) return FALSE;
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  *pptl = s.mouse;
  return TRUE;
}

BOOL WinSetPointer(HWND, HPOINTER hptrNew) {
  State& s = St();
  {
    std::lock_guard<std::mutex> g(s.mu);
    s.pointer = hptrNew;
  }
  s.display->SetPointer(hptrNew);
  return TRUE;
}

HPOINTER WinQueryPointer(HWND) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  return s.pointer;
}
