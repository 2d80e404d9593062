// Drag and drop between programs, the XDND protocol (version 5). As a source we
// own XdndSelection through the helper window, find the window under the
// pointer that speaks XDND (through the window manager's frames), and follow
// Enter / Position / Status / Drop / Finished. As a target every top-level
// window of ours is XdndAware; the value goes, as a kDrop event, to the thread
// of the window it landed on, which answers XdndFinished when it has taken it.
//
// Colours travel as "application/x-color" (red, green, blue, alpha as four
// 16-bit values, as GTK sends them), fonts as our own type with the
// presentation parameter's text ("10.Helv"), and as plain text for others.
#include "os2/display/x11_display.h"

#include "os2/display/drop_target.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace os2::x11 {
namespace {

constexpr long kVersion = 5;
constexpr ULONG kColor = 1, kFont = 2;  // DRAGVALUE_COLOR, DRAGVALUE_FONT
constexpr USHORT kCtrlFlag = 0x0010;    // KC_CTRL
constexpr size_t kMaxFont = 95;         // what a DRAGVALUE holds
// How long a source waits for another program's answer before it gives up
// the drop: long enough for a program on a busy machine, short enough that a
// target that hangs does not hang us for good.
constexpr auto kStatusWait = std::chrono::seconds(10);
constexpr auto kFinishWait = std::chrono::seconds(10);

}  // namespace

void X11Display::InitDnd() {
  const char* names[] = {"XdndAware",      "XdndProxy",      "XdndSelection",
                         "XdndEnter",      "XdndPosition",   "XdndStatus",
                         "XdndLeave",      "XdndDrop",       "XdndFinished",
                         "XdndActionCopy", "XdndTypeList",   "application/x-color",
                         "application/x-os2-fontnamesize", "text/plain;charset=utf-8", "VELLUNO_DROP"};
  constexpr int n = sizeof names / sizeof names[0];
  static_assert(sizeof(DndAtoms) == n * sizeof(Atom));
  XInternAtoms(dpy_, const_cast<char**>(names), n, False, reinterpret_cast<Atom*>(&dnd_));
}

void X11Display::SetDndAware(Win& w) {
  Atom version = kVersion;
  XChangeProperty(dpy_, w.xid, dnd_.aware, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&version), 1);
}

void X11Display::SendDnd(::Window to, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.display = dpy_;
  ev.xclient.window = to;
  ev.xclient.message_type = type;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = l0;
  ev.xclient.data.l[1] = l1;
  ev.xclient.data.l[2] = l2;
  ev.xclient.data.l[3] = l3;
  ev.xclient.data.l[4] = l4;
  XSendEvent(dpy_, to, False, NoEventMask, &ev);
}

// ---- Source ------------------------------------------------------------------

void X11Display::BeginDrag(const DragData& value) {
  std::lock_guard<std::mutex> g(mu_);
  if (Broken()) return;
  drag_ = DragOut{};
  drag_.active = true;
  drag_.value = value;
  if (value.kind == kColor)
    drag_.types = {dnd_.color};
  else
    drag_.types = {dnd_.font, dnd_.textUtf8};
  XChangeProperty(dpy_, helper_, dnd_.typeList, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(drag_.types.data()), static_cast<int>(drag_.types.size()));
  XSetSelectionOwner(dpy_, dnd_.selection, helper_, lastTime_);
  Flush();
}

// The window at a root point that speaks XDND, found from the top through the
// window manager's frames down to the program's window; 0 when there is none
// or the point is on a window of ours (*ours).
::Window X11Display::DndTargetAt(int rx, int ry, bool* ours, int* version) {
  *ours = false;
  ::Window child = 0;
  int tx, ty;
  if (!XTranslateCoordinates(dpy_, root_, root_, rx, ry, &tx, &ty, &child)) return 0;
  for (int depth = 0; child && depth < 32; ++depth) {
    if (FindX(child)) {
      *ours = true;
      return 0;
    }
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = nullptr;
    long v = 0;
    if (XGetWindowProperty(dpy_, child, dnd_.aware, 0, 1, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success && data && format == 32 && count == 1)
      v = static_cast<long>(reinterpret_cast<Atom*>(data)[0]);
    if (data) XFree(data);
    if (v >= 3) {
      *version = static_cast<int>(std::min(v, kVersion));
      return child;
    }
    ::Window next = 0;
    if (!XTranslateCoordinates(dpy_, root_, child, rx, ry, &tx, &ty, &next)) return 0;
    child = next;
  }
  return 0;
}

void X11Display::SendPosition() {
  SendDnd(drag_.target, dnd_.position, static_cast<long>(helper_), 0,
          (static_cast<long>(drag_.rx) << 16) | (drag_.ry & 0xFFFF), static_cast<long>(lastTime_),
          static_cast<long>(dnd_.actionCopy));
  drag_.statusPending = true;
  drag_.positionWaiting = false;
}

void X11Display::LeaveTarget() {
  if (drag_.target && !drag_.dropSent) SendDnd(drag_.target, dnd_.leave, static_cast<long>(helper_), 0, 0, 0, 0);
  drag_.target = 0;
  drag_.accepted = drag_.statusPending = drag_.positionWaiting = false;
}

DragOver X11Display::DragMove(LONG x, LONG y) {
  std::lock_guard<std::mutex> g(mu_);
  if (Broken() || !drag_.active) return DragOver::kOurs;
  drag_.rx = static_cast<int>(x);
  drag_.ry = height_ - 1 - static_cast<int>(y);
  bool ours = false;
  int version = 0;
  ::Window target = DndTargetAt(drag_.rx, drag_.ry, &ours, &version);
  if (target != drag_.target) {
    LeaveTarget();
    if (target) {
      drag_.target = target;
      drag_.version = version;
      long more = drag_.types.size() > 3 ? 1 : 0;
      long t[3] = {0, 0, 0};
      for (size_t i = 0; i < drag_.types.size() && i < 3; ++i) t[i] = static_cast<long>(drag_.types[i]);
      SendDnd(target, dnd_.enter, static_cast<long>(helper_), (static_cast<long>(version) << 24) | more, t[0], t[1], t[2]);
    }
  }
  if (drag_.target) {
    // One position at a time: the next goes when the target has answered.
    if (drag_.statusPending)
      drag_.positionWaiting = true;
    else
      SendPosition();
  }
  Flush();
  if (ours) return DragOver::kOurs;
  return drag_.target && drag_.accepted ? DragOver::kAccepted : DragOver::kRefused;
}

bool X11Display::DragDrop(LONG, LONG) {
  std::unique_lock<std::mutex> lock(mu_);
  if (Broken() || !drag_.active || !drag_.target) return false;
  // The target answers the latest position before the drop is decided.
  dndCv_.wait_for(lock, kStatusWait, [&] { return Broken() || !drag_.statusPending; });
  if (Broken() || !drag_.target) return false;
  if (drag_.statusPending || !drag_.accepted) {
    LeaveTarget();
    Flush();
    return false;
  }
  SendDnd(drag_.target, dnd_.drop, static_cast<long>(helper_), 0, static_cast<long>(lastTime_), 0, 0);
  drag_.dropSent = true;
  Flush();
  // The target asks for the value meanwhile; the event thread answers.
  dndCv_.wait_for(lock, kFinishWait, [&] { return Broken() || drag_.finished; });
  return drag_.finished && drag_.taken;
}

void X11Display::EndDrag() {
  std::lock_guard<std::mutex> g(mu_);
  if (Broken() || !drag_.active) return;
  LeaveTarget();
  drag_.active = false;  // the value stays, for a target still reading it
  Flush();
}

bool X11Display::AnswerDndRequest(XSelectionRequestEvent& req, Atom prop) {
  const DragData& v = drag_.value;
  if (req.target == a_.targets) {
    std::vector<Atom> targets = drag_.types;
    targets.push_back(a_.targets);
    XChangeProperty(dpy_, req.requestor, prop, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(targets.data()), static_cast<int>(targets.size()));
    return true;
  }
  if (v.kind == kColor && req.target == dnd_.color) {
    // Xlib takes 16-bit items as shorts.
    auto channel = [&](int shift) { return static_cast<short>(((v.rgb >> shift) & 0xFF) * 0x101); };
    short rgba[4] = {channel(16), channel(8), channel(0), static_cast<short>(0xFFFF)};
    XChangeProperty(dpy_, req.requestor, prop, dnd_.color, 16, PropModeReplace, reinterpret_cast<unsigned char*>(rgba),
                    4);
    return true;
  }
  if (v.kind == kFont && (req.target == dnd_.font || req.target == dnd_.textUtf8)) {
    XChangeProperty(dpy_, req.requestor, prop, req.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(v.font.data()), static_cast<int>(v.font.size()));
    return true;
  }
  return false;
}

// ---- Both sides: the protocol's messages ------------------------------------

bool X11Display::HandleDndMessage(XClientMessageEvent& ev, std::vector<InputEvent>& out) {
  const Atom type = ev.message_type;
  const ::Window from = static_cast<::Window>(ev.data.l[0]);
  // Answers to a drag of ours.
  if (type == dnd_.status) {
    if (drag_.active && from == drag_.target && drag_.statusPending) {
      const bool was = drag_.accepted;
      drag_.accepted = (ev.data.l[1] & 1) != 0;
      drag_.statusPending = false;
      if (drag_.positionWaiting && !drag_.dropSent) SendPosition();
      dndCv_.notify_all();
      if (was != drag_.accepted && grab_) {
        // The drag loop shows the news at once, as a move of the pointer.
        InputEvent e;
        e.kind = InputEvent::kMouseMove;
        e.x = drag_.rx;
        e.y = height_ - 1 - drag_.ry;
        e.window = grab_;
        out.push_back(e);
      }
    }
    return true;
  }
  if (type == dnd_.finished) {
    if (drag_.dropSent && from == drag_.target && !drag_.finished) {
      drag_.finished = true;
      drag_.taken = drag_.version < 5 || (ev.data.l[1] & 1) != 0;
      dndCv_.notify_all();
    }
    return true;
  }
  if (type != dnd_.enter && type != dnd_.position && type != dnd_.leave && type != dnd_.drop) return false;

  // Another program's drag over one of our windows.
  Win* w = FindX(ev.window);
  if (!w) return true;
  if (type == dnd_.enter) {
    dropIn_ = DragIn{};
    dropIn_.source = from;
    dropIn_.xid = w->xid;
    dropIn_.window = w->pm;
    dropIn_.version = static_cast<int>((static_cast<unsigned long>(ev.data.l[1]) >> 24) & 0xFF);
    std::vector<Atom> offered;
    if (ev.data.l[1] & 1) {
      Atom t;
      int format;
      unsigned long count = 0, after;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(dpy_, from, dnd_.typeList, 0, 64, False, XA_ATOM, &t, &format, &count, &after, &data) ==
              Success && data && format == 32)
        offered.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
      if (data) XFree(data);
    } else {
      for (int i = 2; i < 5; ++i)
        if (ev.data.l[i]) offered.push_back(static_cast<Atom>(ev.data.l[i]));
    }
    for (Atom want : {dnd_.color, dnd_.font})
      if (std::find(offered.begin(), offered.end(), want) != offered.end()) {
        dropIn_.type = want;
        break;
      }
    return true;
  }
  if (from != dropIn_.source) return true;  // a drag we were never told about
  if (type == dnd_.leave) {
    dropIn_ = DragIn{};
    return true;
  }
  if (type == dnd_.position) {
    dropIn_.xid = w->xid;
    dropIn_.window = w->pm;
    dropIn_.rx = static_cast<int>((ev.data.l[2] >> 16) & 0xFFFF);
    dropIn_.ry = static_cast<int>(ev.data.l[2] & 0xFFFF);
    DropTargetTest takes = GetDropTargetTest();
    dropIn_.accepted = dropIn_.type != None && w->viewable && !w->st.popup && !dropIn_.converting &&
                       (!takes || takes(dropIn_.rx, height_ - 1 - dropIn_.ry));
    // An empty rectangle: a position for every move.
    SendDnd(from, dnd_.status, static_cast<long>(w->xid), (dropIn_.accepted ? 1 : 0) | 2, 0, 0,
            dropIn_.accepted ? static_cast<long>(dnd_.actionCopy) : None);
    return true;
  }
  // The drop: ask for the value, then hand it on when it comes.
  if (!dropIn_.accepted) {
    SendDnd(from, dnd_.finished, static_cast<long>(w->xid), 0, None, 0, 0);
    dropIn_ = DragIn{};
    return true;
  }
  ::Window r, c;
  int rx, ry, wx, wy;
  unsigned mask = 0;
  if (XQueryPointer(dpy_, root_, &r, &c, &rx, &ry, &wx, &wy, &mask) && (mask & ControlMask))
    dropIn_.modifiers = kCtrlFlag;
  Time when = dropIn_.version >= 1 ? static_cast<Time>(ev.data.l[2]) : CurrentTime;
  XDeleteProperty(dpy_, w->xid, dnd_.data);
  XConvertSelection(dpy_, dnd_.selection, dropIn_.type, dnd_.data, w->xid, when);
  dropIn_.converting = true;
  return true;
}

// ---- Target: the value arrives -----------------------------------------------

void X11Display::HandleDndSelection(XSelectionEvent& ev, std::vector<InputEvent>& out) {
  if (ev.selection != dnd_.selection || !dropIn_.converting || ev.requestor != dropIn_.xid) return;
  DragIn in = dropIn_;
  dropIn_ = DragIn{};
  DragData value;
  bool ok = false;
  if (ev.property != None) {
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy_, in.xid, ev.property, 0, 1024, True, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success && data) {
      if (in.type == dnd_.color && format == 16 && count >= 3) {
        // Xlib hands 16-bit items over as shorts.
        auto* c = reinterpret_cast<unsigned short*>(data);
        value.kind = kColor;
        value.rgb = static_cast<LONG>(((c[0] >> 8) << 16) | ((c[1] >> 8) << 8) | (c[2] >> 8));
        ok = true;
      } else if (in.type == dnd_.font && format == 8 && count <= kMaxFont && after == 0) {
        value.kind = kFont;
        value.font.assign(reinterpret_cast<char*>(data), count);
        ok = value.font.find('\0') == std::string::npos;
      }
    }
    if (data) XFree(data);
  }
  if (!ok) {
    SendDnd(in.source, dnd_.finished, static_cast<long>(in.xid), 0, None, 0, 0);
    return;
  }
  InputEvent e;
  e.kind = InputEvent::kDrop;
  e.x = in.rx;
  e.y = height_ - 1 - in.ry;
  e.window = in.window;
  e.modifiers = in.modifiers;
  const ::Window source = in.source, xid = in.xid;
  e.drop = std::make_shared<DropData>(DropData{value, [this, source, xid](bool taken) { FinishDrop(source, xid, taken); }});
  out.push_back(e);
}

void X11Display::FinishDrop(::Window source, ::Window xid, bool taken) {
  std::lock_guard<std::mutex> g(mu_);
  if (Broken()) return;
  SendDnd(source, dnd_.finished, static_cast<long>(xid), taken ? 1 : 0, taken ? static_cast<long>(dnd_.actionCopy) : None,
          0, 0);
  Flush();
}

}  // namespace os2::x11
