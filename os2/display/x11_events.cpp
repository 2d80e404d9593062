// The event thread of the X11 display: reads the connection, repaints exposed
// parts from the window copies, follows what the window manager does to our
// windows and turns pointer and key events into PM input.
#include "os2/display/x11_display.h"
#include "os2/dos/timing.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <algorithm>
#include <poll.h>
#include <unistd.h>

namespace os2::x11 {
namespace {

// PM's key and mouse flags (the same bits as KC_* in os2/win).
constexpr USHORT kShiftFlag = 0x0008, kCtrlFlag = 0x0010, kAltFlag = 0x0020, kPrevDownFlag = 0x0080,
                 kCompositeFlag = 0x0400;

// X gives the state as it was just before the event, so the press of Shift itself comes without
// kShiftFlag and its release with it. Shift and Ctrl held together give 0x0018.
USHORT Modifiers(unsigned state) {
  USHORT m = 0;
  if (state & ShiftMask) m |= kShiftFlag;
  if (state & ControlMask) m |= kCtrlFlag;
  if (state & Mod1Mask) m |= kAltFlag;
  return m;
}

// Splits UTF-8 text into characters.
std::vector<std::string> Characters(const char* text, int n) {
  // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 14,
  // so three. A stray continuation byte counts as one character, so the loop always moves on, and
  // a sequence cut off by the end of the text is shortened to what is left.
  std::vector<std::string> out;
  for (int i = 0; i < n;) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + len > n) len = n - i;
    out.emplace_back(text + i, static_cast<size_t>(len));
    i += len;
  }
  return out;
}

}  // namespace

// Events are collected under mu_ and delivered after it is released, because mu_ is not recursive
// and the drag calls, among others, take it themselves. Loss of the connection is noted under the
// lock too, but reported once, after the last events have gone out.
void X11Display::EventLoop() {
  for (;;) {
    std::vector<InputEvent> out;
    bool lostNow = false;
    {
      std::lock_guard<std::mutex> g(mu_);
      if (stop_.load()) return;
      if (!Broken()) {
        bool focusIn = false, focusOut = false;
        // Kept from before the batch, since FocusOut clears focusPm_. A move between two of our
        // windows sets both flags when its events fall in one batch, and then no deactivation is
        // reported.
        ULONG lostFocus = focusPm_;
        while (!Broken() && XPending(dpy_) > 0) {
          XEvent ev;
          XNextEvent(dpy_, &ev);
          if (XFilterEvent(&ev, None)) continue;  // the input method's (dead keys, compose)
          Handle(ev, out, focusIn, focusOut);
        }
        // Focus left all of our windows for another program's.
        if (focusOut && !focusIn && focusPm_ == 0 && lostFocus) {
          InputEvent e;
          e.kind = InputEvent::kWindowDeactivated;
          e.window = lostFocus;
          out.push_back(e);
        }
        if (!Broken()) XFlush(dpy_);
      }
      if (Broken() && !lostReported_) {
        lostReported_ = true;
        lostNow = true;
      }
    }
    for (const InputEvent& e : out) Deliver(e);
    if (lostNow) {
      SetDisplayLost(true);
      ReportLost();
    }
    // While the lock was free another thread's round trip may have moved events from the socket
    // into Xlib's queue, where poll does not see them. So the queue is checked again before
    // sleeping.
    if (!out.empty()) continue;
    // poll ignores a negative descriptor, so once the connection is broken only the wake pipe can
    // end the wait.
    pollfd fds[2] = {{wake_[0], POLLIN, 0}, {Broken() ? -1 : ConnectionNumber(dpy_), POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    char buf[64];
    // Empties the pipe, so that several wake-ups cost one pass. This needs a non-blocking read
    // end; otherwise the last read would hang the thread.
    while (read(wake_[0], buf, sizeof buf) > 0) {
    }
  }
}

// Runs with mu_ held, so it only appends to out and never delivers. The first switch takes what
// needs no window lookup here, and offers client messages to the drag code before the window
// manager's protocols are looked at.
void X11Display::Handle(XEvent& ev, std::vector<InputEvent>& out, bool& focusIn, bool& focusOut) {
  switch (ev.type) {
    case SelectionRequest:
      HandleSelectionRequest(ev.xselectionrequest);
      return;
    case SelectionClear:
      if (ev.xselectionclear.selection == a_.clipboard) {
        ownsClipboard_ = false;
        clipOwned_.clear();
      }
      return;
    case MappingNotify:
      XRefreshKeyboardMapping(&ev.xmapping);
      return;
    case SelectionNotify:
      HandleDndSelection(ev.xselection, out);
      return;
    case ClientMessage:
      if (HandleDndMessage(ev.xclient, out)) return;
      break;
    default:
      break;
  }
  Win* w = FindX(ev.xany.window);
  // Events may still be queued for a window that is already gone.
  if (!w) return;
  switch (ev.type) {
    case Expose:
      PutImage(*w, ev.xexpose.x, ev.xexpose.y, ev.xexpose.width, ev.xexpose.height);
      break;
    case ConfigureNotify:
      HandleConfigure(*w, ev.xconfigure, out);
      break;
    case ReparentNotify:
      // HandleConfigure needs this to know whether positions are relative to a frame or to the
      // root.
      w->reparented = ev.xreparent.parent != root_;
      break;
    case MapNotify:
      w->viewable = true;
      if (w->raisePending) RaiseAgain(*w);
      if (w->activatePending) RequestActivate(*w);
      break;
    case UnmapNotify:
      w->viewable = false;
      break;
    case PropertyNotify:
      if (ev.xproperty.atom == a_.wmState) HandleWmState(*w, out);
      break;
    case FocusIn:
      // Focus moves caused by grabs (a menu of the window manager, a drag) are not activation.
      if (ev.xfocus.mode == NotifyGrab || ev.xfocus.mode == NotifyUngrab || ev.xfocus.detail == NotifyPointer) break;
      focusIn = true;
      focusPm_ = w->pm;
      if (w->xic) XSetICFocus(w->xic);
      {
        InputEvent e;
        e.kind = InputEvent::kWindowActivated;
        e.window = w->pm;
        out.push_back(e);
      }
      break;
    case FocusOut:
      if (ev.xfocus.mode == NotifyGrab || ev.xfocus.mode == NotifyUngrab || ev.xfocus.detail == NotifyInferior ||
          ev.xfocus.detail == NotifyPointer)
        break;
      focusOut = true;
      // Cleared only if it still names this window; a focus already recorded for another of our
      // windows must stay.
      if (focusPm_ == w->pm) focusPm_ = 0;
      if (w->xic) XUnsetICFocus(w->xic);
      break;
    case ButtonPress:
    case ButtonRelease: {
      // The drag code passes this server time on when it claims the selection and sends positions
      // and drops.
      lastTime_ = ev.xbutton.time;
      const bool wheel = ev.xbutton.button == 4 || ev.xbutton.button == 5;  // a notch per press
      if (ev.xbutton.button < 1 || ev.xbutton.button > 5 || (wheel && ev.type == ButtonRelease)) break;
      InputEvent e;
      e.kind = wheel                        ? InputEvent::kWheel
               : ev.type == ButtonPress ? InputEvent::kButtonDown
                                        : InputEvent::kButtonUp;
      e.button = static_cast<int>(ev.xbutton.button);
      e.x = ev.xbutton.x_root;
      // X counts rows from the top and PM from the bottom: with a height of 768, row 0 becomes
      // 767.
      e.y = height_ - 1 - ev.xbutton.y_root;
      e.modifiers = Modifiers(ev.xbutton.state);
      e.time = static_cast<ULONG>(ev.xbutton.time);
      e.window = w->pm;
      out.push_back(e);
      break;
    }
    case MotionNotify: {
      // Only the latest position of a run of motion counts.
      XEvent next;
      // Only the very next event is looked at, so a motion followed by a button press is still
      // reported before the press. The count comes first because XPeekEvent blocks on an empty
      // queue.
      if (XEventsQueued(dpy_, QueuedAfterReading) > 0) {
        XPeekEvent(dpy_, &next);
        if (next.type == MotionNotify && next.xmotion.window == ev.xmotion.window) break;
      }
      InputEvent e;
      e.kind = InputEvent::kMouseMove;
      e.x = ev.xmotion.x_root;
      e.y = height_ - 1 - ev.xmotion.y_root;
      e.modifiers = Modifiers(ev.xmotion.state);
      e.time = static_cast<ULONG>(ev.xmotion.time);
      e.window = w->pm;
      out.push_back(e);
      break;
    }
    case KeyPress:
    case KeyRelease:
      HandleKey(*w, ev.xkey, out);
      break;
    case ClientMessage:
      if (ev.xclient.message_type == a_.wmProtocols) {
        Atom what = static_cast<Atom>(ev.xclient.data.l[0]);
        if (what == a_.wmDeleteWindow) {
          InputEvent e;
          // Nothing is destroyed here; the window's owner decides what to do with the request.
          e.kind = w->st.listed ? InputEvent::kWindowQuit : InputEvent::kWindowClose;
          e.window = w->pm;
          out.push_back(e);
        } else if (what == a_.netWmPing) {
          XEvent reply = ev;
          reply.xclient.window = root_;
          XSendEvent(dpy_, root_, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
        }
      }
      break;
    default:
      break;
  }
}

// The serials are compared by their signed difference, which stays right when the counter wraps
// around.
void X11Display::HandleConfigure(Win& w, XConfigureEvent& ev, std::vector<InputEvent>& out) {
  // An answer to a request older than our latest one would move the window back.
  if (static_cast<long>(ev.serial - w.configSerial) < 0) return;
  int x = ev.x, y = ev.y;
  // A configure event sent by the window manager already has root coordinates. A real one for a
  // reparented window is relative to its frame, so the server is asked for the root position.
  if (!ev.send_event && w.reparented) {
    ::Window child;
    XTranslateCoordinates(dpy_, w.xid, root_, 0, 0, &x, &y, &child);
  }
  if (x == w.gx && y == w.gy && ev.width == w.gw && ev.height == w.gh) return;
  w.gx = x;
  w.gy = y;
  w.gw = ev.width;
  w.gh = ev.height;
  // The X geometry is recorded above even when nothing is reported, while w.st keeps the last
  // normal position of a minimized window.
  if (w.st.popup || !w.mapped || w.xIconic || w.st.minimized) return;
  InputEvent e;
  e.kind = InputEvent::kWindowMoved;
  e.window = w.pm;
  e.x = x;
  // PM wants the bottom edge: with a screen height of 768, a window at y 100 that is 200 high gets
  // 468.
  e.y = height_ - (y + ev.height);
  e.cx = ev.width;
  e.cy = ev.height;
  w.st.x = e.x;
  w.st.y = e.y;
  w.st.cx = e.cx;
  w.st.cy = e.cy;
  out.push_back(e);
}

void X11Display::HandleWmState(Win& w, std::vector<InputEvent>& out) {
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char* data = nullptr;
  // A missing property or a failed read leaves this value, and then nothing changes.
  long state = WithdrawnState;
  if (XGetWindowProperty(dpy_, w.xid, a_.wmState, 0, 2, False, a_.wmState, &type, &format, &count, &after, &data) ==
          Success && data && format == 32 && count >= 1)
    state = reinterpret_cast<long*>(data)[0];
  if (data) XFree(data);
  if (state == WithdrawnState) return;
  bool iconic = state == IconicState;
  if (iconic == w.xIconic) return;
  // xIconic follows the X side and st.minimized what PM knows. When PM minimized the window
  // itself, only xIconic changes here.
  w.xIconic = iconic;
  // Reported once, and only when PM does not already know.
  if (iconic == w.st.minimized) return;
  w.st.minimized = iconic;
  InputEvent e;
  e.kind = iconic ? InputEvent::kWindowMinimized : InputEvent::kWindowRestored;
  e.window = w.pm;
  out.push_back(e);
}

void X11Display::HandleKey(Win& w, XKeyEvent& ev, std::vector<InputEvent>& out) {
  if (ev.type == KeyPress) timing::KeyArrived();
  lastTime_ = ev.time;
  InputEvent e;
  e.kind = ev.type == KeyPress ? InputEvent::kKeyDown : InputEvent::kKeyUp;
  e.modifiers = Modifiers(ev.state);
  // X key codes are the evdev codes plus 8, so key code 38 gives scan code 30.
  e.scan = static_cast<UCHAR>(ev.keycode >= 8 ? ev.keycode - 8 : 0);  // evdev key codes are PC scan codes
  e.time = static_cast<ULONG>(ev.time);
  e.x = ev.x_root;
  e.y = height_ - 1 - ev.y_root;
  e.window = w.pm;
  // The server repeats a held key as presses only (detectable auto-repeat); PM
  // marks a repeat as a key that was down already.
  if (ev.keycode != 0) {
    // A press of a key already in the list is a repeat; only a release takes it out.
    auto down = std::find(keysDown_.begin(), keysDown_.end(), ev.keycode);
    if (ev.type == KeyRelease) {
      if (down != keysDown_.end()) keysDown_.erase(down);
    } else if (down != keysDown_.end()) {
      e.flags |= kPrevDownFlag;
    } else {
      keysDown_.push_back(ev.keycode);
    }
  }
  char buf[64];
  KeySym ks = NoSymbol;
  int n = 0;
  // Xutf8LookupString is defined for presses only, so releases take the other branch, as do
  // windows without an input context.
  if (ev.type == KeyPress && w.xic) {
    Status status = XLookupNone;
    n = Xutf8LookupString(w.xic, &ev, buf, sizeof buf - 1, &ks, &status);
    // On overflow n is the size needed, not the bytes in buf, so using it could read past the end.
    // With XLookupChars no key symbol is returned, so ks is reset.
    if (status == XBufferOverflow || status == XLookupNone || status == XLookupKeySym) n = 0;
    if (status == XLookupChars) ks = NoSymbol;
  } else {
    // XLookupString writes Latin-1, so its text is replaced by UTF-8 made from the key symbol.
    XLookupString(&ev, buf, sizeof buf - 1, &ks, nullptr);
    std::string t = KeysymText(ks);
    n = static_cast<int>(std::min(t.size(), sizeof buf - 1));
    t.copy(buf, static_cast<size_t>(n));
  }
  KeyMeaning km = TranslateKeysym(ks, (ev.state & ShiftMask) != 0);
  if (ev.keycode == 0) e.flags |= kCompositeFlag;  // composed by the input method
  // This comes before the text, so Enter or Tab goes out once, with its virtual key and character
  // together.
  if (km.vkey) {
    e.vkey = km.vkey;
    e.ch = km.ch;
    out.push_back(e);
    return;
  }
  if (e.modifiers & (kCtrlFlag | kAltFlag)) {
    // With Ctrl or Alt PM reports the key's own character, not a control code.
    std::string t = KeysymText(ks);
    // Ctrl+C puts 0x03 in buf, but its key symbol still gives "c". A symbol without text is not
    // reported.
    if (t.empty()) return;
    e.ch = PackUtf8(t.data(), static_cast<int>(t.size()));
    out.push_back(e);
    return;
  }
  // An input method can commit several characters with one press; each becomes its own event with
  // the same scan code, time and flags.
  for (const std::string& c : Characters(buf, n)) {
    if (static_cast<unsigned char>(c[0]) < 0x20 || c[0] == 0x7F) continue;
    e.ch = PackUtf8(c.data(), static_cast<int>(c.size()));
    out.push_back(e);
  }
}

}  // namespace os2::x11
