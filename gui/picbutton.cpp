// The picture button's window procedure: creation and destruction, input, the button
// messages and the class registration.
#include "gui/picbutton.h"

#include <cstring>
#include <new>

#include "gui/messages.h"
#include "gui/picbutton_internal.h"
#include "gui/properties.h"
#include "gui/window.h"

namespace gui::pic {

// Runs the picture button as a window class whose data is a heap State record, kept in the window
// words. Create builds and stores the record and Destroy clears the word and frees it; outside
// that span PicButtonProc hands messages to the default. Input and button messages share one
// pattern: set drawFlags, let StateChangeStep act on them, then Redraw to recompute the layout and
// invalidate. Properties the control does not handle itself, and messages it does not know, go on
// to GuiDefControlProc.
State* StateOf(HWND hwnd) { return static_cast<State*>(WinQueryWindowPtr(hwnd, kStateWord)); }
ULONG StyleOf(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }
bool IsPushType(ULONG type) { return type == PBS_PUSHBUTTON || type == PBS_ANIMATE; }
bool Interactive(const State& st) { return st.type != PBS_PANEL; }

namespace {

// Asked by text input services; the control has no text position to convert.
constexpr ULONG WM_QUERYCONVERTPOS = 0x00B0;

MRESULT Default(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return GuiDefControlProc(WinDefWindowProc, hwnd, msg, mp1, mp2);
}

void Redraw(HWND hwnd, State& st) {
  // The layout depends on the current image, the text and the style, so it is renewed before the
  // repaint is asked for.
  Layout(hwnd, st);
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

bool Inside(const State& st, MPARAM mp1) {
  // The casts keep the sign: with the pointer captured, 0xFFFF means -1, just left of the window,
  // not 65535. Right and top edges are exclusive, so a width of 40 takes x from 0 to 39.
  const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
  return x >= st.bounds.xLeft && x < st.bounds.xRight && y >= st.bounds.yBottom && y < st.bounds.yTop;
}

bool Enabled(HWND hwnd) { return !(StyleOf(hwnd) & WS_DISABLED); }

MRESULT Create(HWND hwnd, const void* ctlData, const CREATESTRUCT* cs) {
  auto* st = new (std::nothrow) State;
  // A nonzero answer to WM_CREATE makes the window creation fail.
  if (!st) return MRFROMLONG(1);
  const ULONG style = cs ? cs->flStyle : StyleOf(hwnd);
  st->type = style & PBS_TYPEMASK;
  // The mask lets 6 and 7 through, which name no type.
  if (st->type > PBS_ANIMATE) st->type = PBS_PUSHBUTTON;
  try {
    if (cs && cs->pszText) st->text = cs->pszText;
    ReadControlData(*st, ctlData);
    LoadImages(*st, ctlData);
  } catch (const std::bad_alloc&) {
    // Deleting the record would not free the holders, because the entries keep plain pointers.
    for (ImageEntry& e : st->images) GuiImageFreeHolder(e.holder);
    delete st;
    return MRFROMLONG(1);
  }
  CountStates(*st, style);
  st->drawFlags = kUp;
  st->check = 0;
  // With PBS_BASEIMAGE and three images baseIndex is 1, so a disabled button shows image 0 and an
  // enabled one starts at image 1. Without that style both use image 0.
  st->current = (style & WS_DISABLED) ? 0 : st->baseIndex;
  // The margin between image and text: 2 x 2 dialog units.
  POINTL margin{2, 2};
  HWND parent = cs ? cs->hwndParent : WinQueryWindow(hwnd, QW_PARENT);
  if (WinMapDlgPoints(parent, &margin, 1, TRUE)) st->marginX = margin.x, st->marginY = margin.y;
  else st->marginX = st->marginY = 3;
  // The record must be stored before the message sent below, which would otherwise find no state
  // and go to the default.
  WinSetWindowPtr(hwnd, kStateWord, st);
  Layout(hwnd, *st);
  StartAnimation(hwnd, *st);
  Default(hwnd, WM_CREATE, const_cast<void*>(ctlData), const_cast<CREATESTRUCT*>(cs));
  // Applies PBS_FILLPARENT and PBS_AUTOSIZE once at creation, by the same path as a later resize
  // of the parent.
  WinSendMsg(hwnd, WM_GUIPARENTRESIZED, nullptr, nullptr);
  return nullptr;
}

void Destroy(HWND hwnd, State* st) {
  StopAnimation(hwnd, *st);
  if (st->drawFlags & kCaptured && WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
  // Cleared before the delete, so that the default handling of WM_DESTROY and whatever follows
  // cannot reach a freed record.
  WinSetWindowPtr(hwnd, kStateWord, nullptr);
  for (ImageEntry& e : st->images) GuiImageFreeHolder(e.holder);
  delete st;
}

void ParentResized(HWND hwnd) {
  const ULONG style = StyleOf(hwnd);
  if (style & PBS_FILLPARENT) FillParent(hwnd);
  if (style & PBS_AUTOSIZE) {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    // The unchanged size is given on purpose: the call brings WM_ADJUSTWINDOWPOS, where AutoSize
    // puts in the size the image needs.
    WinSetWindowPos(hwnd, NULLHANDLE, swp.x, swp.y, swp.cx, swp.cy, SWP_MOVE | SWP_SIZE);
  }
}

// The top-level window the control lives in.
HWND FrameOf(HWND hwnd) {
  HWND desktop = WinQueryDesktopWindow(WinQueryAnchorBlock(hwnd), NULLHANDLE);
  HWND w = hwnd;
  // Climbs until the next parent is the desktop or null; a control directly on the desktop yields
  // itself.
  for (HWND p = WinQueryWindow(w, QW_PARENT); p && p != desktop; p = WinQueryWindow(w, QW_PARENT)) w = p;
  return w;
}

MRESULT ButtonDown(HWND hwnd, State& st, MPARAM mp1) {
  if (Interactive(st) && Enabled(hwnd) && Inside(st, mp1)) {
    st.drawFlags = kCaptured | kJustPressed;
    WinSetCapture(HWND_DESKTOP, hwnd);
    StateChangeStep(hwnd, st);
    Redraw(hwnd, st);
  }
  // Done whether or not the press was taken, so a click on a disabled button still activates its
  // window.
  HWND frame = FrameOf(hwnd);
  if (frame != hwnd && WinQueryActiveWindow(HWND_DESKTOP) != frame) WinSetActiveWindow(HWND_DESKTOP, frame);
  return MRFROMLONG(TRUE);
}

MRESULT ButtonUp(HWND hwnd, State& st, MPARAM mp1) {
  if (!(st.drawFlags & kCaptured)) return MRFROMLONG(TRUE);
  // The space bar sets kCaptured too without capturing the pointer, so the flag alone does not
  // prove that this window holds the capture.
  if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
  st.drawFlags &= ~kCaptured;
  if (!Enabled(hwnd)) {
    st.drawFlags = kUp;
    return MRFROMLONG(TRUE);
  }
  if (Inside(st, mp1)) {
    st.drawFlags = kClicked;
    Notify(hwnd, PBN_CLICKED);
    StateChangeStep(hwnd, st);
    Redraw(hwnd, st);
    // The focus moves after the click is handled, and PBS_NOPOINTERFOCUS leaves it where it was.
    if (!(StyleOf(hwnd) & PBS_NOPOINTERFOCUS) && WinIsWindow(0, hwnd)) WinSetFocus(HWND_DESKTOP, hwnd);
  } else {
    st.drawFlags = kUp;
    Redraw(hwnd, st);
  }
  return MRFROMLONG(TRUE);
}

MRESULT MouseMove(HWND hwnd, State& st, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (Interactive(st)) {
    Notify(hwnd, PBN_MOUSEMOVE);
    if (st.drawFlags & kCaptured) {
      // Only crossing the edge matters: kUp inside starts the press again, kHeld outside lifts it.
      // A move that finds kJustPressed or kReleasedOutside matches neither test and changes
      // nothing.
      const ULONG flag = st.drawFlags & ~kCaptured;
      const bool inside = Inside(st, mp1);
      if (inside && flag == kUp) {
        st.drawFlags = kCaptured | kJustPressed;
        StateChangeStep(hwnd, st);
        Redraw(hwnd, st);
      } else if (!inside && flag == kHeld) {
        st.drawFlags = kCaptured | kReleasedOutside;
        StateChangeStep(hwnd, st);
        Redraw(hwnd, st);
      }
    }
  }
  return Default(hwnd, msg, mp1, mp2);
}

MRESULT Char(HWND hwnd, State& st, MPARAM mp1, MPARAM mp2) {
  const USHORT fs = SHORT1FROMMP(mp1);
  const bool space = (fs & KC_VIRTUALKEY) && SHORT2FROMMP(mp2) == VK_SPACE && !(fs & (KC_ALT | KC_CTRL));
  if (!space || !Interactive(st)) return Default(hwnd, WM_CHAR, mp1, mp2);
  if (!(fs & KC_KEYUP)) {
    // KC_PREVDOWN filters out auto-repeat, and the kCaptured test keeps the key from starting a
    // second press during one by the mouse.
    if (!(fs & KC_PREVDOWN) && !st.spaceDown && Enabled(hwnd) && !(st.drawFlags & kCaptured)) {
      st.spaceDown = true;
      st.drawFlags = kCaptured | kJustPressed;
      StateChangeStep(hwnd, st);
      Redraw(hwnd, st);
    }
  } else if (st.spaceDown) {
    // Only a release whose press was seen here clicks; a stray one is swallowed without effect.
    st.spaceDown = false;
    st.drawFlags = kClicked;
    Notify(hwnd, PBN_CLICKED);
    StateChangeStep(hwnd, st);
    Redraw(hwnd, st);
  }
  return MRFROMLONG(TRUE);
}

// The character after the first tilde against the typed one, letters in either case.
bool MatchesMnemonic(const State& st, ULONG typed) {
  const size_t tilde = st.text.find('~');
  // A tilde at the very end marks no character. For "Save ~As" the tilde is at 5, so 'A' is
  // compared, and a typed 'a' matches after upper-casing.
  if (tilde == std::string::npos || tilde + 1 >= st.text.size()) return false;
  auto upper = [](unsigned c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
  const unsigned mine = static_cast<unsigned char>(st.text[tilde + 1]);
  const unsigned key = typed & 0xFF;
  return key != 0 && upper(mine) == upper(key);
}

ULONG DialogCode(const State& st, ULONG style) {
  switch (st.type) {
    case PBS_PUSHBUTTON:
    case PBS_ANIMATE:
      return DLGC_BUTTON | ((style & PBS_DEFAULT) ? DLGC_DEFAULT : DLGC_PUSHBUTTON);
    case PBS_RADIOBUTTON:
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case PBS_PANEL:
      return DLGC_STATIC;
    default:
      return DLGC_BUTTON | DLGC_CHECKBOX;
  }
}

MRESULT Enable(HWND hwnd, State& st, bool enable) {
  // The style bit changes first because the layout run by Redraw reads WS_DISABLED to choose
  // halftone text.
  WinSetWindowBits(hwnd, QWL_STYLE, enable ? 0 : WS_DISABLED, WS_DISABLED);
  if (!enable) {
    if ((st.drawFlags & kCaptured) && WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    st.spaceDown = false;
  }
  st.drawFlags = kUp;
  st.current = enable ? st.baseIndex : 0;
  // Enabling and disabling both return the control to rest, so a check mark does not survive
  // either.
  st.check = 0;
  Redraw(hwnd, st);
  return nullptr;
}

MRESULT WindowParams(HWND hwnd, State& st, ULONG msg, PWNDPARAMS wp) {
  if (!wp) return MRFROMLONG(FALSE);
  if (msg == WM_SETWINDOWPARAMS) {
    if (!(wp->fsStatus & WPM_TEXT)) return Default(hwnd, msg, wp, nullptr);
    try {
      // A null text becomes empty whatever length came with it. If memory runs out, the old text
      // stays.
      st.text.assign(wp->pszText ? wp->pszText : "", wp->pszText ? wp->cchText : 0);
    } catch (const std::bad_alloc&) {
      return MRFROMLONG(FALSE);
    }
    Redraw(hwnd, st);
    return MRFROMLONG(TRUE);
  }
  if (wp->fsStatus & WPM_TEXT) {
    if (wp->pszText && wp->cchText > 0) {
      // On input cchText is the buffer size, terminator included: "Open" into 3 bytes gives "Op"
      // and a null.
      const size_t n = std::min<size_t>(st.text.size(), wp->cchText - 1);
      std::memcpy(wp->pszText, st.text.data(), n);
      wp->pszText[n] = '\0';
    }
  }
  // Must follow the copy, since it overwrites the buffer size with the full text length.
  if (wp->fsStatus & WPM_CCHTEXT) wp->cchText = static_cast<ULONG>(st.text.size());
  return MRFROMLONG(TRUE);
}

MRESULT PicButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Handled before the state lookup, because no record exists yet.
  if (msg == WM_CREATE) return Create(hwnd, PVOIDFROMMP(mp1), static_cast<const CREATESTRUCT*>(PVOIDFROMMP(mp2)));
  State* st = StateOf(hwnd);
  if (!st) return Default(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_DESTROY:
      Destroy(hwnd, st);
      return Default(hwnd, msg, mp1, mp2);
    case WM_PAINT:
      Paint(hwnd, *st);
      return nullptr;
    case WM_ERASEBACKGROUND:
      return MRFROMLONG(TRUE);
    case WM_QUERYCONVERTPOS:
      return nullptr;
    case WM_GUIDATAINDEX:
      return MRFROMLONG(kAreaIndex);
    case WM_GUIGETWINDOW: {
      // The default goes first to fill in the record; the kind is then replaced by the control's
      // own.
      MRESULT r = Default(hwnd, msg, mp1, mp2);
      if (auto* w = static_cast<GuiWindow*>(PVOIDFROMMP(mp2))) {
        std::memset(w->kind, 0, sizeof w->kind);
        std::strncpy(w->kind, st->type == PBS_PANEL ? "Picture Panel" : "Picture Button", GUI_KIND_SIZE - 1);
      }
      return r;
    }
    case WM_GUIGETPROPERTY: {
      bool handled;
      MRESULT r = GetProperty(hwnd, *st, SHORT2FROMMP(mp1), &handled);
      return handled ? r : Default(hwnd, msg, mp1, mp2);
    }
    case WM_GUISETPROPERTY: {
      bool handled;
      MRESULT r = SetProperty(hwnd, *st, SHORT2FROMMP(mp1), mp2, &handled);
      return handled ? r : Default(hwnd, msg, mp1, mp2);
    }
    case WM_GUIPICSETIMAGE:
    case WM_GUIPICGETIMAGE:
    case WM_GUIPICSETIMAGEFLAGS:
    case WM_GUIPICGETIMAGEFLAGS:
      return ImageMessage(hwnd, *st, msg, mp1, mp2);
    case WM_SIZE:
    case WM_SHOW:
    case WM_PRESPARAMCHANGED:
      // Rectangles and colors are cached in the record, so a change of size or presentation
      // parameters has to renew them.
      Redraw(hwnd, *st);
      return Default(hwnd, msg, mp1, mp2);
    case WM_ADJUSTWINDOWPOS: {
      auto* swp = static_cast<PSWP>(PVOIDFROMMP(mp1));
      // AutoSize edits the proposed size in place, before the default sees it.
      if (swp && (swp->fl & SWP_SIZE) && (StyleOf(hwnd) & PBS_AUTOSIZE)) AutoSize(*st, swp);
      return Default(hwnd, msg, mp1, mp2);
    }
    case WM_GUIPARENTRESIZED:
      ParentResized(hwnd);
      return nullptr;
    case WM_HITTEST:
      // A panel is transparent to the pointer, so mouse messages go to what lies beneath.
      if (!Interactive(*st)) return MRFROMLONG(static_cast<ULONG>(HT_TRANSPARENT));
      return Default(hwnd, msg, mp1, mp2);
    case WM_TIMER:
      // A tick still queued after the timer flag is cleared goes to the default.
      if (SHORT1FROMMP(mp1) == kAnimationTimer && st->timer) {
        AnimationStep(hwnd, *st);
        return nullptr;
      }
      return Default(hwnd, msg, mp1, mp2);
    case WM_BUTTON1DOWN:
    // The second press of a double click counts as a press, so fast clicking loses none.
    case WM_BUTTON1DBLCLK:
      if (!Interactive(*st)) return Default(hwnd, msg, mp1, mp2);
      return ButtonDown(hwnd, *st, mp1);
    case WM_BUTTON1UP:
      if (!Interactive(*st)) return Default(hwnd, msg, mp1, mp2);
      return ButtonUp(hwnd, *st, mp1);
    case WM_MOUSEMOVE:
      return MouseMove(hwnd, *st, msg, mp1, mp2);
    case WM_CHAR:
      return Char(hwnd, *st, mp1, mp2);
    case WM_MATCHMNEMONIC:
      return MRFROMLONG(MatchesMnemonic(*st, LONGFROMMP(mp1)) ? TRUE : FALSE);
    case WM_QUERYDLGCODE:
      return MRFROMLONG(DialogCode(*st, StyleOf(hwnd)));
    case WM_SETFOCUS:
    case WM_SETSELECTION: {
      if (!Interactive(*st) || !Enabled(hwnd)) return Default(hwnd, msg, mp1, mp2);
      // The two messages carry their on/off flag in different parameters.
      const bool on = msg == WM_SETFOCUS ? LONGFROMMP(mp2) != 0 : LONGFROMMP(mp1) != 0;
      st->focus = on;
      if (!on && st->spaceDown) {  // a press of the space bar does not follow the focus away
        st->spaceDown = false;
        st->drawFlags = kUp;
        st->current = StateStart(*st, st->check);
        Layout(hwnd, *st);
      }
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return nullptr;
    }
    case WM_ENABLE:
      return Enable(hwnd, *st, LONGFROMMP(mp1) != 0);
    case WM_ACTIVATE: {
      if (!Interactive(*st)) return Default(hwnd, msg, mp1, mp2);
      if (HWND help = WinQueryHelpInstance(hwnd))
        WinSendMsg(help, HM_SET_ACTIVE_WINDOW, MPFROMHWND(SHORT1FROMMP(mp1) ? WinQueryWindow(hwnd, QW_PARENT) : 0),
                   MPFROMHWND(SHORT1FROMMP(mp1) ? WinQueryWindow(hwnd, QW_PARENT) : 0));
      return nullptr;
    }
    case WM_SETWINDOWPARAMS:
    case WM_QUERYWINDOWPARAMS:
      return WindowParams(hwnd, *st, msg, static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1)));
    case BM_CLICK:
      if (!Interactive(*st) || !Enabled(hwnd)) return nullptr;
      // Press and release without the steps drawn in between.
      st->drawFlags = kJustPressed;
      {
        const USHORT stepTime = st->stepTime;
        // Zeroed only for these two steps and put back afterwards, so later clicks keep their step
        // time.
        st->stepTime = 0;
        StateChangeStep(hwnd, *st);
        st->drawFlags = kClicked;
        StateChangeStep(hwnd, *st);
        st->stepTime = stepTime;
      }
      Notify(hwnd, PBN_CLICKED);
      Redraw(hwnd, *st);
      return nullptr;
    case BM_QUERYCHECKINDEX: {
      SHORT index = 0;
      for (HWND h : RadioGroup(hwnd)) {
        // Each member is asked by message, so standard radio buttons count too. The index is
        // zero-based: if the third is the first one checked, the answer is 2; with none checked it
        // is -1.
        if (WinSendMsg(h, BM_QUERYCHECK, nullptr, nullptr)) return MRFROMSHORT(static_cast<USHORT>(index));
        ++index;
      }
      return MRFROMSHORT(static_cast<USHORT>(-1));
    }
    case BM_QUERYHILITE:
      return MRFROMLONG(IsPushType(st->type) && (st->drawFlags & (kHeld | kJustPressed)) ? 1 : 0);
    case BM_SETHILITE: {
      if (!Interactive(*st)) return nullptr;
      const bool before = (st->drawFlags & (kHeld | kJustPressed)) != 0;
      const bool on = SHORT1FROMMP(mp1) != 0;
      if (on != before) {
        // kCaptured is carried over so that a mouse press in progress can still end in ButtonUp.
        st->drawFlags = (st->drawFlags & kCaptured) | (on ? kJustPressed : kReleasedOutside);
        StateChangeStep(hwnd, *st);
        Redraw(hwnd, *st);
      }
      return MRFROMLONG(before ? 1 : 0);
    }
    case BM_QUERYCHECK:
      return MRFROMSHORT(st->check);
    case BM_SETCHECK:
      return MRFROMLONG(SetCheck(hwnd, *st, static_cast<SHORT>(SHORT1FROMMP(mp1))) ? 1 : 0);
    case BM_SETDEFAULT:
      if (!IsPushType(st->type)) return nullptr;
      // Becoming or ceasing to be the default also drops a press in progress, as the resets below
      // show.
      WinSetWindowBits(hwnd, QWL_STYLE, SHORT1FROMMP(mp1) ? PBS_DEFAULT : 0, PBS_DEFAULT);
      st->drawFlags = kUp;
      st->current = st->baseIndex;
      st->check = 0;
      Redraw(hwnd, *st);
      return MRFROMLONG(1);
    default:
      return Default(hwnd, msg, mp1, mp2);
  }
}

}  // namespace
}  // namespace gui::pic

BOOL GuiRegisterPicButtonClass(HAB hab) {
  // CS_HITTEST is what brings the WM_HITTEST a panel answers, and kWindowBytes reserves the words
  // that hold the state pointer and the runtime area.
  return WinRegisterClass(hab, GUIPICBUTTON, gui::pic::PicButtonProc, CS_PARENTCLIP | CS_SYNCPAINT | CS_HITTEST |
                                                                          CS_SIZEREDRAW,
                          gui::pic::kWindowBytes);
}
