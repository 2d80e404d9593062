// The picture button's states: the steps through its images after a press, release
// or click, the check state, radio groups and the animation timer.
#include <algorithm>

#include "gui/picbutton_internal.h"

namespace gui::pic {
namespace {

USHORT LastIndex(const State& st) { return st.images.empty() ? 0 : static_cast<USHORT>(st.images.size() - 1); }

void Redraw(HWND hwnd, State& st) {
  Layout(hwnd, st);
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

// The image the step runs to, by drawing flag and type.
USHORT Target(const State& st) {
  const ULONG flag = st.drawFlags & ~kCaptured;
  const USHORT cur = st.current;
  if (st.type == PBS_ANIMATE) return cur;
  if (flag == kJustPressed) {
    // A press runs halfway and the click does the rest: with base 0 and last image 6 the press
    // ends at 3.
    if (st.type == PBS_PUSHBUTTON) return static_cast<USHORT>(st.baseIndex + (LastIndex(st) - st.baseIndex) / 2);
    const USHORT next = StateStart(st, static_cast<USHORT>(st.check + 1));
    // A radio button whose next state starts at the last image goes all the way on the press.
    if (st.type == PBS_RADIOBUTTON && next == LastIndex(st)) return next;
    return static_cast<USHORT>(cur + (next - cur) / 2);
  }
  if (flag == kReleasedOutside) return st.type == PBS_PUSHBUTTON ? st.baseIndex : StateStart(st, st.check);
  if (flag == kClicked) {
    if (st.type == PBS_PUSHBUTTON) return LastIndex(st);
    if (st.type == PBS_RADIOBUTTON && st.check) return StateStart(st, st.check);
    // Past the last state StateStart gives the last image, so the steps run to the end before
    // SettleCheck wraps the state to 0.
    return StateStart(st, static_cast<USHORT>(st.check + 1));
  }
  return cur;
}

// The check state after a click (the count has gone up by one already).
void SettleCheck(HWND hwnd, State& st, USHORT before) {
  switch (st.type) {
    case PBS_CHECKBOX:
      if (st.check > 1 || st.stateCount <= 1) st.check = 0;
      break;
    case PBS_MULTISTATE:
      if (st.check >= st.stateCount) st.check = 0;
      break;
    case PBS_RADIOBUTTON: {
      const USHORT want = st.stateCount == 0 ? 0 : std::min<USHORT>(st.check, 1);
      // The old state is put back because SetCheck returns early when the value is already set; a
      // button going from 0 to 1 needs its layout and tab stop work. The rest of the group is
      // cleared first.
      st.check = before;
      if (want == 1) {
        for (HWND h : RadioGroup(hwnd))
          if (h != hwnd) WinSendMsg(h, BM_SETCHECK, MPFROMSHORT(0), nullptr);
        SetCheck(hwnd, st, 1);
      }
      break;
    }
    default:
      st.check = 0;
      break;
  }
  st.current = StateStart(st, st.check);
}

}  // namespace

USHORT StateStart(const State& st, USHORT check) {
  if (check == 0 || st.images.empty()) return st.baseIndex;
  // The base image's own PIF_STATE is not counted. With base 0 and the flag on images 0, 3 and 5,
  // state 1 starts at 3 and state 2 at 5; a higher one yields the last image.
  USHORT seen = 0;
  // State 0 starts at the base image; the others at the images after it that begin a state.
  for (size_t i = st.baseIndex + 1u; i < st.images.size(); ++i)
    if ((st.images[i].flags & PIF_STATE) && ++seen == check) return static_cast<USHORT>(i);
  return LastIndex(st);
}

void Notify(HWND hwnd, USHORT code) {
  HWND owner = WinQueryWindow(hwnd, QW_OWNER);
  // Posted, so the owner acts on it after the current message has been dealt with.
  if (owner)
    WinPostMsg(owner, WM_CONTROL, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), code), nullptr);
}

// Runs through the images within the call, so the thread handles no messages until the target is
// reached; DrawImageOnly is needed because no paint message gets through meanwhile. Four steps at
// 50 ms hold the thread for at least 200 ms.
void StateChangeStep(HWND hwnd, State& st) {
  const ULONG flag = st.drawFlags & ~kCaptured;
  const USHORT before = st.check;
  // Taken before the count goes up, as Target itself looks at check + 1.
  const USHORT target = Target(st);
  if (flag == kClicked) ++st.check;
  if (st.type != PBS_ANIMATE && !st.images.empty()) {
    while (st.current != target) {
      st.current = static_cast<USHORT>(st.current < target ? st.current + 1 : st.current - 1);
      Layout(hwnd, st);
      DrawImageOnly(hwnd, st);
      if (st.stepTime) DosSleep(st.stepTime);
    }
  }
  if (flag == kClicked) SettleCheck(hwnd, st, before);
  if (flag == kJustPressed) st.drawFlags = (st.drawFlags & kCaptured) | kHeld;
  else if (flag == kClicked || flag == kReleasedOutside) st.drawFlags = (st.drawFlags & kCaptured) | kUp;
  Layout(hwnd, st);
}

bool SetCheck(HWND hwnd, State& st, LONG value) {
  switch (st.type) {
    case PBS_CHECKBOX:
    case PBS_RADIOBUTTON:
      if (value != 0 && value != 1) return false;
      break;
    case PBS_MULTISTATE:
      if (value < 0 || value >= st.stateCount) return false;
      break;
    default:
      return false;
  }
  if (value == st.check) return true;
  st.check = static_cast<USHORT>(value);
  st.current = StateStart(st, st.check);
  st.drawFlags = (st.drawFlags & kCaptured) | kUp;
  if (st.type != PBS_MULTISTATE) WinSetWindowBits(hwnd, QWL_STYLE, value ? WS_TABSTOP : 0, WS_TABSTOP);
  Redraw(hwnd, st);
  return true;
}

void StartAnimation(HWND hwnd, State& st) {
  if ((st.type != PBS_PANEL && st.type != PBS_ANIMATE) || st.images.size() < 2 || st.stepTime == 0) return;
  // A failed start leaves timer false, so StopAnimation then has nothing to stop.
  st.timer = WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, kAnimationTimer, st.stepTime) != 0;
}

void StopAnimation(HWND hwnd, State& st) {
  if (!st.timer) return;
  WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, kAnimationTimer);
  st.timer = false;
}

void AnimationStep(HWND hwnd, State& st) {
  if (st.images.size() < 2) return;
  bool stateReached = false;
  // With base 1 and three images the sequence is 1, 2, 1. Going back to the base counts as
  // reaching state 0 and is reported as well.
  if (st.current + 1u >= st.images.size()) {
    st.current = st.baseIndex;
    st.check = 0;
    stateReached = true;
  } else {
    ++st.current;
    if (st.images[st.current].flags & PIF_STATE) {
      ++st.check;
      stateReached = true;
    }
  }
  Redraw(hwnd, st);
  if (st.type == PBS_PANEL) Notify(hwnd, PBN_TICK);
  if (stateReached) Notify(hwnd, PBN_STATE);
}

}  // namespace gui::pic
