// The CLIPBOARD selection: the main connection owns it and answers requests;
// reading another program's text happens over a connection of its own, so the
// reading thread never waits on the event thread.
#include "os2/display/x11_display.h"
#include "os2/display/x11_shared.h"

#include <X11/Xatom.h>

#include <chrono>
#include <poll.h>

namespace os2::x11 {
namespace {

// Xlib runs this in place of its default exit handler, which would end the process; the flag then
// stops further calls on that connection.
void Lost(::Display*, void* flag) { *static_cast<bool*>(flag) = true; }

// Waits for an event matching pred on a private connection, up to the deadline.
template <class Pred>
bool WaitEvent(::Display* d, XEvent* ev, const bool& broken, std::chrono::steady_clock::time_point until, Pred pred) {
  // Xlib's own queue is emptied before sleeping, because an event already read from the socket
  // would not wake poll. Events that pred rejects are dropped, not kept for a later wait.
  for (;;) {
    while (!broken && XPending(d) > 0) {
      XNextEvent(d, ev);
      if (pred(*ev)) return true;
    }
    if (broken) return false;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    // The result isn't needed: after a timeout, a signal or new data, the loop checks the queue
    // and the deadline again.
    poll(&p, 1, static_cast<int>(left));
  }
}

std::string Latin1ToUtf8(const unsigned char* s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    if (s[i] < 0x80) {
      out += static_cast<char>(s[i]);
    } else {
      // Two bytes hold every value from 0x80 to 0xFF: 0xE9 becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80
      // | 0x29).
      out += static_cast<char>(0xC0 | (s[i] >> 6));
      out += static_cast<char>(0x80 | (s[i] & 0x3F));
    }
  }
  return out;
}

std::string Utf8ToLatin1(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else if ((c >> 5) == 6 && i + 1 < s.size()) {
      // 0xC3 0xA9 gives 3 << 6 | 0x29 = 0xE9 and is kept; 0xC4 0x80 gives 0x100, beyond Latin-1,
      // and becomes '?'.
      unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
      out += cp <= 0xFF ? static_cast<char>(cp) : '?';
      i += 2;
    } else {
      // One '?' stands for the whole character: for 0xE2 0x82 0xAC the loop below skips the two
      // continuation bytes.
      out += '?';
      ++i;
      while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
  }
  return out;
}

}  // namespace

// Leaves *text untouched when it returns false. The calling thread can block for about three
// seconds waiting for the owner.
bool ReadClipboard(const std::string& name, std::string* text) {
  InstallQuietHandlers();
  ::Display* d = XOpenDisplay(name.c_str());
  if (!d) return false;
  bool broken = false;
  XSetIOErrorExitHandler(d, Lost, &broken);
  Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom incr = XInternAtom(d, "INCR", False);
  Atom prop = XInternAtom(d, "VELLUNO_CLIP", False);
  bool ok = false;
  if (XGetSelectionOwner(d, clipboard) != None) {
    XSetWindowAttributes at{};
    at.event_mask = PropertyChangeMask;
    ::Window w = XCreateWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask, &at);
    // One deadline covers both targets and all pieces, so a slow owner can't restart the clock
    // with each piece.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // UTF-8 is asked for first because Latin-1 loses characters. Only a refusal moves on to the
    // second form; a timeout ends the attempt.
    for (Atom target : {utf8, static_cast<Atom>(XA_STRING)}) {
      XConvertSelection(d, clipboard, target, prop, w, CurrentTime);
      XEvent ev;
      if (!WaitEvent(d, &ev, broken, until, [](const XEvent& e) { return e.type == SelectionNotify; })) break;
      if (ev.xselection.property == None) continue;  // this form is not offered
      Atom type;
      int format;
      unsigned long count, after;
      unsigned char* data = nullptr;
      std::string got;
      // The length counts 32-bit units, so up to 64 MiB is read at once. Deleting the property
      // (True) also tells an owner that sends in pieces to go on.
      if (XGetWindowProperty(d, w, prop, 0, 0x1000000, True, AnyPropertyType, &type, &format, &count, &after, &data) !=
          Success)
        break;
      if (type == incr) {
        // Sent in pieces: each new value is the next piece, an empty one ends it.
        if (data) XFree(data);
        bool done = false;
        while (!done) {
          // The notice for the INCR value itself came before SelectionNotify and was dropped by
          // the earlier wait, so it isn't mistaken for the first piece.
          if (!WaitEvent(d, &ev, broken, until, [&](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.atom == prop && e.xproperty.state == PropertyNewValue;
              }))
            break;
          data = nullptr;
          if (XGetWindowProperty(d, w, prop, 0, 0x1000000, True, AnyPropertyType, &type, &format, &count, &after,
                                 &data) != Success)
            break;
          if (count == 0) done = true;
          if (data) got.append(reinterpret_cast<char*>(data), count);
          if (data) XFree(data);
        }
        // Pieces gathered before a timeout or failure are discarded rather than returned as
        // cut-off text.
        if (!done) break;
      } else {
        if (data && format == 8) got.assign(reinterpret_cast<char*>(data), count);
        if (data) XFree(data);
      }
      *text = target == utf8 ? got : Latin1ToUtf8(reinterpret_cast<const unsigned char*>(got.data()), got.size());
      ok = true;
      break;
    }
    if (!broken) XDestroyWindow(d, w);
  }
  if (!broken) XCloseDisplay(d);  // a broken connection is left alone: Xlib cannot close it safely
  return ok;
}

// Reads clipOwned_ without locking, so the caller must hold mu_. The reply starts as a refusal
// (property None) and names a property only once a branch has stored the value.
void X11Display::HandleSelectionRequest(XSelectionRequestEvent& req) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = req.display;
  reply.xselection.requestor = req.requestor;
  reply.xselection.selection = req.selection;
  reply.xselection.target = req.target;
  reply.xselection.time = req.time;
  reply.xselection.property = None;
  Atom prop = req.property != None ? req.property : req.target;  // obsolete clients name no property
  // Request sizes are in 4-byte units, and 256 bytes are left for the request's header: 65535
  // units give 261884 bytes. The extended size is 0 when the server lacks big requests. Text that
  // reaches the limit is refused, as nothing here sends in pieces.
  size_t limit = static_cast<size_t>(XExtendedMaxRequestSize(dpy_) ? XExtendedMaxRequestSize(dpy_)
                                                                     : XMaxRequestSize(dpy_)) * 4 - 256;
  if (req.selection == dnd_.selection) {
    if (AnswerDndRequest(req, prop)) reply.xselection.property = prop;
  } else if (req.selection == a_.clipboard && ownsClipboard_) {
    if (req.target == a_.targets) {
      Atom targets[] = {a_.targets, a_.utf8String, XA_STRING, a_.text};
      XChangeProperty(dpy_, req.requestor, prop, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(targets), 4);
      reply.xselection.property = prop;
    } else if ((req.target == a_.utf8String || req.target == a_.text) && clipOwned_.size() < limit) {
      // A request for TEXT leaves the encoding to the owner, so the property's type says UTF-8.
      XChangeProperty(dpy_, req.requestor, prop, a_.utf8String, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(clipOwned_.data()), static_cast<int>(clipOwned_.size()));
      reply.xselection.property = prop;
    } else if (req.target == XA_STRING && clipOwned_.size() < limit) {
      std::string l1 = Utf8ToLatin1(clipOwned_);
      XChangeProperty(dpy_, req.requestor, prop, XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(l1.data()), static_cast<int>(l1.size()));
      reply.xselection.property = prop;
    }
  }
  // Sent for refusals too, so the requestor needn't wait for its own timeout.
  XSendEvent(dpy_, req.requestor, False, NoEventMask, &reply);
}

void X11Display::SetClipboardText(const std::string& utf8) {
  std::lock_guard<std::mutex> g(mu_);
  if (Broken()) return;
  clipOwned_ = utf8;
  XSetSelectionOwner(dpy_, a_.clipboard, helper_, lastTime_);
  // The server ignores a claim with a time older than the present owner's, so ownership is read
  // back rather than assumed.
  ownsClipboard_ = XGetSelectionOwner(dpy_, a_.clipboard) == helper_;
  // That round trip may have moved events into Xlib's queue, where the event thread's poll can't
  // see them.
  Wake();
}

bool X11Display::QueryClipboardText(std::string* utf8) {
  {
    std::lock_guard<std::mutex> g(mu_);
    if (Broken()) return false;
    if (ownsClipboard_) {
      *utf8 = clipOwned_;
      return true;
    }
  }
  // Called after mu_ is released, so a slow owner doesn't hold up painting or the event thread.
  return ReadClipboard(MainDisplayName(), utf8);
}

void X11Display::ClearClipboard() {
  std::lock_guard<std::mutex> g(mu_);
  if (Broken()) return;
  // Giving up a selection we no longer own could clear another program's clipboard.
  if (ownsClipboard_) XSetSelectionOwner(dpy_, a_.clipboard, None, lastTime_);
  ownsClipboard_ = false;
  clipOwned_.clear();
  Flush();
}

}  // namespace os2::x11
