// The X11 display: opening the connection, one X window per top-level window,
// presenting buffers, and carrying PM's positions, order, activation, capture
// and pointer over to the X server and the window manager.
#include "os2/display/x11_display.h"

#include "os2/display/stacking.h"
#include "os2/display/x11_shared.h"
#include "os2/dos/sound.h"
#include "os2/dos/timing.h"

#include <X11/Xatom.h>
#include <X11/XKBlib.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xrender.h>

#include <algorithm>
#include <clocale>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

namespace os2 {

std::unique_ptr<Display> CreateX11Display(std::string* error) { return x11::X11Display::Open(error); }

namespace x11 {
namespace {

// The base mask of every top-level window. XSelectInput replaces a mask instead of adding to it,
// so CreateXWindow repeats this one when the input method wants further events.
constexpr long kEventMask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | StructureNotifyMask | FocusChangeMask | PropertyChangeMask;

// Set as one of the last steps of Connect and cleared by the destructor; while it is null,
// MainDisplayName answers with an empty name.
std::atomic<X11Display*> g_main{nullptr};
// The latest error code from any connection of the process. EnsureStage clears it, makes its
// request, waits for the server and reads it back.
std::atomic<int> g_lastError{0};

int QuietErrors(::Display*, XErrorEvent* e) {
  // Requests on windows the server already dropped are harmless; the default
  // handler would end the process.
  g_lastError.store(e->error_code);
  return 0;
}

// When this returns, Xlib calls the exit handler of the connection. For the main one that is
// MainConnectionLost; a connection without a handler of its own still ends the process.
int QuietIOError(::Display*) { return 0; }

// May run on whichever thread met the dead connection, even one holding mu_, so it goes through
// MarkBroken, which takes no lock: it sets a flag and wakes the event loop.
void MainConnectionLost(::Display*, void* data) { static_cast<X11Display*>(data)->MarkBroken(); }

bool NativeLittleEndian() {
  const uint16_t v = 1;
  return *reinterpret_cast<const uint8_t*>(&v) == 1;
}

}  // namespace

// Xlib keeps these handlers per process, not per connection, so installing them once covers every
// connection.
void InstallQuietHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    XSetErrorHandler(QuietErrors);
    XSetIOErrorHandler(QuietIOError);
  });
}

std::mutex g_nameMu;

// Guarded by g_nameMu. Never destroyed: the alarm thread may ask while the process ends.
std::string& MainName() {
  static auto* name = new std::string;
  return *name;
}

std::string MainDisplayName() {
  std::lock_guard<std::mutex> g(g_nameMu);
  return g_main.load() ? MainName() : std::string();
}

std::unique_ptr<X11Display> X11Display::Open(std::string* error) {
  std::unique_ptr<X11Display> d(new X11Display);
  if (!d->Connect(error)) return nullptr;
  return d;
}

// The order matters: XInitThreads precedes the other Xlib calls, the locale precedes the input
// method, and the event thread starts last, when the fields set up here are ready. A failure after
// opening closes the connection and clears dpy_, so that the destructor does not use it again.
bool X11Display::Connect(std::string* error) {
  XInitThreads();
  // The input method needs a locale Xlib knows; our text is UTF-8 throughout.
  const char* ctype = std::setlocale(LC_CTYPE, nullptr);
  // A locale the program has already chosen is kept. Only the plain C or POSIX one gives way to
  // the user's environment, and to C.UTF-8 if that yields nothing better.
  if (!ctype || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0) {
    if (!std::setlocale(LC_CTYPE, "") || std::strcmp(std::setlocale(LC_CTYPE, nullptr), "C") == 0)
      std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  XSetLocaleModifiers("");
  InstallQuietHandlers();
  const char* name = std::getenv("DISPLAY");
  dpy_ = XOpenDisplay(nullptr);
  if (!dpy_) {
    if (error)
      *error = name && *name ? std::string("cannot open display \"") + name + "\""
                             : std::string("cannot open display (DISPLAY is not set)");
    return false;
  }
  XSetIOErrorExitHandler(dpy_, MainConnectionLost, this);
  {
    std::lock_guard<std::mutex> g(g_nameMu);
    MainName() = DisplayString(dpy_);
  }
  screen_ = DefaultScreen(dpy_);
  root_ = RootWindow(dpy_, screen_);
  width_ = DisplayWidth(dpy_, screen_);
  height_ = DisplayHeight(dpy_, screen_);

  XVisualInfo vi{};
  // The masks must match exactly, because frame buffer words (0x00RRGGBB) are sent as they are,
  // without converting any pixel.
  if (!XMatchVisualInfo(dpy_, screen_, 24, TrueColor, &vi) || vi.red_mask != 0xFF0000 || vi.green_mask != 0xFF00 ||
      vi.blue_mask != 0xFF) {
    if (error) *error = "the X server offers no 24-bit true-colour visual";
    XCloseDisplay(dpy_);
    dpy_ = nullptr;
    return false;
  }
  visual_ = vi.visual;
  depth_ = vi.depth;
  // The chosen visual may differ from the root window's. X then refuses a window that inherits its
  // colormap, so CreateXWindow passes this one and sets a border pixel as well.
  colormap_ = XCreateColormap(dpy_, root_, visual_, AllocNone);
  // A graphics context can only be made for a drawable of the right depth. This 1 x 1 pixmap
  // serves for that and is freed at once; the context outlives it.
  Pixmap pm = XCreatePixmap(dpy_, root_, 1, 1, depth_);
  // Copies from our pixmaps never miss pixels: no NoExpose event for each.
  XGCValues gv{};
  gv.graphics_exposures = False;
  gc_ = XCreateGC(dpy_, pm, GCGraphicsExposures, &gv);
  XFreePixmap(dpy_, pm);

  // XInternAtoms fills the struct as if it were an array, so the names must stand in the order of
  // its fields. The assertion below compares the number only: two swapped names would go
  // unnoticed.
  const char* names[] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_STATE", "WM_TRANSIENT_FOR", "WM_CLIENT_MACHINE",
                         "_NET_WM_PING", "_NET_WM_PID", "_NET_WM_NAME", "_NET_WM_STATE",
                         "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_MODAL",
                         "_NET_WM_STATE_HIDDEN", "_NET_ACTIVE_WINDOW", "_NET_WM_MOVERESIZE", "_NET_SUPPORTED",
                         "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG",
                         "_NET_WM_WINDOW_TYPE_POPUP_MENU", "_NET_WM_USER_TIME", "_NET_CLIENT_LIST",
                         "_MOTIF_WM_HINTS", "UTF8_STRING", "CLIPBOARD", "TARGETS", "TEXT", "VELLUNO_CLIP"};
  constexpr int n = sizeof names / sizeof names[0];
  static_assert(sizeof(Atoms) == n * sizeof(Atom));
  XInternAtoms(dpy_, const_cast<char**>(names), n, False, reinterpret_cast<Atom*>(&a_));

  InitDnd();

  resName_ = program_invocation_short_name ? program_invocation_short_name : "os2";
  resClass_ = resName_;
  if (!resClass_.empty()) resClass_[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(resClass_[0])));

  XSetWindowAttributes at{};
  at.event_mask = PropertyChangeMask;
  // Lies off the screen and takes no drawing. CreateXWindow names it as group leader of every
  // top-level window.
  helper_ = XCreateWindow(dpy_, root_, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask, &at);
  long pid = getpid();
  XChangeProperty(dpy_, helper_, a_.netWmPid, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&pid), 1);

  int major, minor;
  Bool pixmaps;
  // Upload copies native words straight into the segment, so shared memory is used only if the
  // server's byte order equals ours. The environment variable turns it off.
  shm_ = XShmQueryVersion(dpy_, &major, &minor, &pixmaps) && (ImageByteOrder(dpy_) == LSBFirst) == NativeLittleEndian();
  if (const char* noShm = std::getenv("OS2_X11_NOSHM"); noShm && *noShm == '1') shm_ = false;

  xim_ = XOpenIM(dpy_, nullptr, nullptr, nullptr);
  if (!xim_) {
    // Without a reachable input method server, Xlib's built-in method is tried. If that fails too,
    // xim_ stays null and windows are created without an input context.
    XSetLocaleModifiers("@im=none");
    xim_ = XOpenIM(dpy_, nullptr, nullptr, nullptr);
  }
  Bool detectable;
  // A key held down then repeats as presses alone, with no false release between them.
  XkbSetDetectableAutoRepeat(dpy_, True, &detectable);
  cursor_ = XCreateFontCursor(dpy_, XC_left_ptr);
  Flush();

  if (pipe2(wake_, O_CLOEXEC) != 0) {
    if (error) *error = std::string("cannot create a pipe: ") + std::strerror(errno);
    XCloseDisplay(dpy_);
    dpy_ = nullptr;
    return false;
  }
  // Neither end may block: Wake is called with mu_ held, and a full pipe already holds enough
  // bytes to wake the reader.
  fcntl(wake_[0], F_SETFL, O_NONBLOCK);
  fcntl(wake_[1], F_SETFL, O_NONBLOCK);
  g_main.store(this);
  thread_ = std::thread([this] { EventLoop(); });
  return true;
}

// The event thread is joined before anything it could use is freed. On a broken connection the X
// requests are left out.
X11Display::~X11Display() {
  stop_.store(true);
  Wake();
  if (thread_.joinable()) thread_.join();
  X11Display* self = this;
  g_main.compare_exchange_strong(self, nullptr);
  if (dpy_ && !Broken()) {
    for (auto& [id, w] : wins_) {
      DestroyXWindow(w);
      FreeImage(w);
    }
    FreeStage();
    for (auto& [id, c] : cursors_) XFreeCursor(dpy_, c);
    if (xim_) XCloseIM(xim_);
    XCloseDisplay(dpy_);
  }
  for (int fd : wake_)
    if (fd >= 0) close(fd);
}

void X11Display::MarkBroken() {
  broken_.store(true, std::memory_order_release);
  Wake();
}

// Sending can make Xlib read events from the socket into its own queue. A thread waiting on the
// socket would then sleep on although events are there, so it is woken through the pipe.
void X11Display::Flush() {
  XFlush(dpy_);
  if (XEventsQueued(dpy_, QueuedAlready) > 0) Wake();
}

void X11Display::Wake() {
  // Connect already calls Flush before it creates the pipe; the negative descriptor covers that
  // time.
  if (wake_[1] < 0) return;
  char c = 1;
  ssize_t n = write(wake_[1], &c, 1);
  (void)n;
}

// Asks the server each time, so a window manager started or replaced later is noticed. The round
// trip may queue events, which is why the callers go on to wake the event loop.
bool X11Display::Supported(Atom a) const {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(dpy_, root_, a_.netSupported, 0, 4096, False, XA_ATOM, &type, &format, &count, &after,
                         &data) == Success &&
      data && format == 32) {
    // Xlib hands out 32-bit properties as an array of long, which has the size of Atom even where
    // long has 64 bits.
    auto* atoms = reinterpret_cast<Atom*>(data);
    found = std::find(atoms, atoms + count, a) != atoms + count;
  }
  if (data) XFree(data);
  return found;
}

Win* X11Display::FindX(::Window xid) {
  for (auto& [id, w] : wins_)
    if (w.xid == xid) return &w;
  return nullptr;
}

void X11Display::CreateXWindow(Win& w) {
  const TopLevelState& st = w.st;
  w.gx = st.x;
  // PM gives the bottom edge counted from below, X wants the top edge counted from above. On a
  // screen 768 high, y = 100 and cy = 200 give 768 - 300 = 468.
  w.gy = height_ - (st.y + st.cy);
  // X refuses windows of width or height 0, so both are at least 1.
  w.gw = std::max<int>(st.cx, 1);
  w.gh = std::max<int>(st.cy, 1);
  XSetWindowAttributes at{};
  at.colormap = colormap_;
  at.border_pixel = 0;
  // Without a background the server does not clear uncovered areas before we paint them, and the
  // gravity keeps the old pixels at the top left during a resize; both avoid flicker.
  at.background_pixmap = None;
  at.bit_gravity = NorthWestGravity;
  // The window manager does not manage such a window. Popups therefore get no position hints,
  // activation or move requests elsewhere in this class.
  at.override_redirect = st.popup ? True : False;
  at.event_mask = kEventMask;
  at.cursor = cursor_;
  w.xid = XCreateWindow(dpy_, root_, w.gx, w.gy, w.gw, w.gh, 0, depth_, InputOutput, visual_,
                        CWColormap | CWBorderPixel | CWBackPixmap | CWBitGravity | CWOverrideRedirect | CWEventMask |
                            CWCursor,
                        &at);
  Atom protocols[] = {a_.wmDeleteWindow, a_.netWmPing};
  XSetWMProtocols(dpy_, w.xid, protocols, 2);
  // Undecorated: the frame control draws its own title bar and borders.
  long motif[5] = {2, 0, 0, 0, 0};
  XChangeProperty(dpy_, w.xid, a_.motifWmHints, a_.motifWmHints, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(motif), 5);
  XClassHint cls{const_cast<char*>(resName_.c_str()), const_cast<char*>(resClass_.c_str())};
  XWMHints hints{};
  hints.flags = InputHint | StateHint | WindowGroupHint;
  hints.input = True;
  hints.initial_state = NormalState;
  hints.window_group = helper_;
  XSizeHints size{};
  XSetWMProperties(dpy_, w.xid, nullptr, nullptr, nullptr, 0, &size, &hints, &cls);
  // Must be a long: Xlib reads 32-bit property data as an array of long, whatever its size.
  long pid = getpid();
  XChangeProperty(dpy_, w.xid, a_.netWmPid, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&pid), 1);
  Atom type = st.popup ? a_.netWmWindowTypePopupMenu : (st.owner || st.modal) ? a_.netWmWindowTypeDialog
                                                                              : a_.netWmWindowTypeNormal;
  XChangeProperty(dpy_, w.xid, a_.netWmWindowType, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&type), 1);
  if (xim_) {
    w.xic = XCreateIC(xim_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, w.xid, XNFocusWindow,
                      w.xid, nullptr);
    long filter = 0;
    // XGetICValues returns null on success. The input method's events are added to our mask, or it
    // would miss keys it needs for composing.
    if (w.xic && !XGetICValues(w.xic, XNFilterEvents, &filter, nullptr))
      XSelectInput(dpy_, w.xid, kEventMask | filter);
  }
  if (!st.popup) SetDndAware(w);
  // A new X window has none of the old one's properties, so the record of what was written is
  // reset and UpdateTopLevel writes them afresh.
  w.titleSet.clear();
  w.transientSet = false;
  w.listedSet = !w.st.listed;  // forces the first state to be written
  w.modalSet = !w.st.modal;
}

// Removes the X side only: the entry in wins_ and its pixmap stay. The input context goes before
// the window it refers to, and a pointer grab on the window is released first.
void X11Display::DestroyXWindow(Win& w) {
  if (!w.xid) return;
  if (grab_ == w.pm) {
    XUngrabPointer(dpy_, CurrentTime);
    grab_ = 0;
  }
  if (w.xic) XDestroyIC(w.xic);
  w.xic = nullptr;
  XDestroyWindow(dpy_, w.xid);
  w.xid = 0;
  w.mapped = w.viewable = w.xIconic = false;
}

// Two ways are needed: until a window is mapped its property is ours to edit, afterwards it
// belongs to the window manager, which is asked by a message to the root window.
void X11Display::SetNetState(Win& w, Atom state, bool on) {
  if (!w.mapped) {
    // Before mapping, the window manager reads the property itself.
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = nullptr;
    std::vector<Atom> states;
    if (XGetWindowProperty(dpy_, w.xid, a_.netWmState, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success && data && format == 32)
      states.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
    if (data) XFree(data);
    // Removing first keeps the atom from being listed twice when it was already set.
    std::erase(states, state);
    if (on) states.push_back(state);
    XChangeProperty(dpy_, w.xid, a_.netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(states.data()), static_cast<int>(states.size()));
    Wake();  // the round trip may have queued events
    return;
  }
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w.xid;
  ev.xclient.message_type = a_.netWmState;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = on ? 1 : 0;
  ev.xclient.data.l[1] = static_cast<long>(state);
  ev.xclient.data.l[3] = 1;
  XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

void X11Display::SetTitle(Win& w, const std::string& title) {
  if (title == w.titleSet) return;
  w.titleSet = title;
  XChangeProperty(dpy_, w.xid, a_.netWmName, a_.utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  XTextProperty tp{};
  char* list[] = {const_cast<char*>(title.c_str())};
  // A positive result counts characters the encoding could not express but still yields a usable
  // text, so only negative results are failures. Window managers that know _NET_WM_NAME show the
  // full UTF-8 title.
  if (Xutf8TextListToTextProperty(dpy_, list, 1, XStdICCTextStyle, &tp) >= Success) {
    XSetWMName(dpy_, w.xid, &tp);
    XFree(tp.value);
  }
}

void X11Display::SetTransient(Win& w) {
  ULONG owner = w.st.owner;
  if (!owner && w.st.modal) {
    // A modal box without an owner belongs to the program's main window.
    for (auto& [id, o] : wins_)
      if (o.st.listed && o.xid && id != w.pm) {
        owner = id;
        break;
      }
  }
  if (w.transientSet && owner == w.transientFor) return;
  w.transientSet = true;
  w.transientFor = owner;
  auto it = wins_.find(owner);
  if (owner && it != wins_.end() && it->second.xid)
    XSetTransientForHint(dpy_, w.xid, it->second.xid);
  else
    XDeleteProperty(dpy_, w.xid, a_.wmTransientFor);
}

// Moves and sizes the X window to the state in w.st. With hints set, the position is also written
// for the window manager, even if nothing has changed since the last request.
void X11Display::ApplyGeometry(Win& w, bool hints) {
  int x = w.st.x, y = height_ - (w.st.y + w.st.cy);
  int cx = std::max<int>(w.st.cx, 1), cy = std::max<int>(w.st.cy, 1);
  if (hints && !w.st.popup) {
    // Every map carries the position, so the window manager never places a
    // window that was hidden and is shown again.
    XSizeHints size{};
    size.flags = USPosition | PPosition | USSize | PSize;
    size.x = x;
    size.y = y;
    size.width = cx;
    size.height = cy;
    XSetWMNormalHints(dpy_, w.xid, &size);
  }
  // The last requested geometry is remembered, so repeated updates with the same numbers send no
  // request.
  if (x == w.gx && y == w.gy && cx == w.gw && cy == w.gh) return;
  w.gx = x;
  w.gy = y;
  w.gw = cx;
  w.gh = cy;
  // Must directly precede the request whose serial number it takes. An event with a lower serial
  // was sent before the server handled this move, and so may carry an older geometry.
  w.configSerial = NextRequest(dpy_);
  XMoveResizeWindow(dpy_, w.xid, x, y, static_cast<unsigned>(cx), static_cast<unsigned>(cy));
}

// Brings the X window in line with the given state, comparing it with what was last written.
// Properties are set before mapping because the window manager reads them when it takes the window
// over.
void X11Display::UpdateTopLevel(const TopLevelState& state) {
  std::lock_guard<std::mutex> g(mu_);
  if (Broken()) return;
  Win& w = wins_[state.window];
  w.pm = state.window;
  w.st = state;
  if (!w.xid) {
    // A window that has never been visible gets no X window; its state waits in wins_ for the
    // first visible update.
    if (!state.visible) return;
    CreateXWindow(w);
  }
  SetTitle(w, state.title);
  SetTransient(w);
  if (w.listedSet != state.listed) {
    w.listedSet = state.listed;
    SetNetState(w, a_.netWmStateSkipTaskbar, !state.listed);
    SetNetState(w, a_.netWmStateSkipPager, !state.listed);
  }
  if (w.modalSet != state.modal) {
    w.modalSet = state.modal;
    SetNetState(w, a_.netWmStateModal, state.modal);
  }
  if (!state.minimized) ApplyGeometry(w, false);
  if (state.visible) {
    if (!w.mapped) {
      // The existing hints are read and changed, not replaced, so the input flag and the window
      // group survive. The initial state decides whether the window appears open or as an icon.
      XWMHints* h = XGetWMHints(dpy_, w.xid);
      if (h) {
        h->flags |= StateHint;
        h->initial_state = state.minimized ? IconicState : NormalState;
        XSetWMHints(dpy_, w.xid, h);
        XFree(h);
      }
      ApplyGeometry(w, true);
      XMapWindow(dpy_, w.xid);
      // Records that we asked for the mapping, not that the window can be seen already; viewable
      // stands for that.
      w.mapped = true;
      w.xIconic = state.minimized;
    } else if (state.minimized && !w.xIconic) {
      w.xIconic = true;  // the window manager's answer is then no news to PM
      XIconifyWindow(dpy_, w.xid, screen_);
    } else if (!state.minimized && w.xIconic) {
      w.xIconic = false;
      ApplyGeometry(w, true);
      // Mapping an iconified window is the standard request to restore it.
      XMapWindow(dpy_, w.xid);
    }
  } else if (w.mapped) {
    // Unlike a plain unmap this also notifies the window manager of an iconified window, which is
    // unmapped already and would otherwise keep its icon.
    XWithdrawWindow(dpy_, w.xid, screen_);
    w.mapped = w.viewable = w.xIconic = false;
    if (focusPm_ == w.pm) focusPm_ = 0;
  }
  Flush();
}

// The X window and its pixmap are kept, so a later visible update only has to map it again.
void X11Display::Withdraw(ULONG window) {
  std::lock_guard<std::mutex> g(mu_);
  if (Broken()) return;
  auto it = wins_.find(window);
  if (it == wins_.end()) return;
  Win& w = it->second;
  if (w.mapped) {
    XWithdrawWindow(dpy_, w.xid, screen_);
    w.mapped = w.viewable = w.xIconic = false;
    Flush();
  }
  w.st.visible = false;
}

void X11Display::Forget(ULONG window) {
  std::lock_guard<std::mutex> g(mu_);
  auto it = wins_.find(window);
  if (it == wins_.end()) return;
  if (!Broken()) {
    DestroyXWindow(it->second);
    Flush();
  }
  FreeImage(it->second);  // our own memory: freed with or without a server
  // The id must leave the focus and stacking records as well: a new window given the same number
  // would otherwise count as focused or already stacked.
  if (focusPm_ == window) focusPm_ = 0;
  std::erase(stacked_, window);
  wins_.erase(it);
}

void X11Display::FreeImage(Win& w) {
  if (w.pixmap && !Broken()) XFreePixmap(dpy_, w.pixmap);
  w.pixmap = 0;
  w.pw = w.ph = 0;
}

// A change of size discards the old pixels. With a width or height of 0 no pixmap is left, and
// Present stops there.
void X11Display::EnsureImage(Win& w, int width, int height) {
  if (w.pixmap && w.pw == width && w.ph == height) return;
  FreeImage(w);
  if (width <= 0 || height <= 0) return;
  w.pixmap = XCreatePixmap(dpy_, root_, static_cast<unsigned>(width), static_cast<unsigned>(height),
                           static_cast<unsigned>(depth_));
  w.pw = width;
  w.ph = height;
  // Black until painted, as a new buffer is.
  XFillRectangle(dpy_, w.pixmap, gc_, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
}

// The server detaches first, then the image header goes, then our own mapping; XDestroyImage does
// not release shared memory.
void X11Display::FreeStage() {
  if (!stage_) return;
  if (!Broken()) XShmDetach(dpy_, &stageShm_);
  XDestroyImage(stage_);
  shmdt(stageShm_.shmaddr);
  stageShm_ = {};
  stage_ = nullptr;
}

bool X11Display::EnsureStage(int width, int height) {
  if (stage_ && stage_->width >= width && stage_->height >= height) return true;
  if (stage_) {
    // The one stage serves all windows and only grows: with 300 x 900 present, a request for 1000
    // x 400 makes it 1000 x 900. Windows of different shapes then do not replace it in turn.
    width = std::max(width, stage_->width);
    height = std::max(height, stage_->height);
  }
  FreeStage();
  XImage* im = XShmCreateImage(dpy_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &stageShm_,
                               static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!im) return false;
  stageShm_.shmid =
      shmget(IPC_PRIVATE, static_cast<size_t>(im->bytes_per_line) * static_cast<size_t>(height), IPC_CREAT | 0600);
  bool ok = false;
  if (stageShm_.shmid >= 0) {
    stageShm_.shmaddr = im->data = static_cast<char*>(shmat(stageShm_.shmid, nullptr, 0));
    stageShm_.readOnly = False;
    // XShmAttach only queues its request, and a refusal arrives later as an error. The code is
    // cleared first, so that after the XSync any value but 0 means the server did not accept the
    // segment.
    g_lastError.store(0);
    ok = stageShm_.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(dpy_, &stageShm_);
    if (ok) {
      XSync(dpy_, False);  // a remote server refuses the segment
      Wake();
      ok = g_lastError.load() == 0;
    }
    shmctl(stageShm_.shmid, IPC_RMID, nullptr);  // goes once both sides detach
    if (!ok && stageShm_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(stageShm_.shmaddr);
  }
  if (ok) {
    stage_ = im;
    return true;
  }
  im->data = nullptr;
  XDestroyImage(im);
  stageShm_ = {};
  // One failure turns shared memory off for good, and Upload sends all later pixels within the
  // request.
  shm_ = false;
  return false;
}

// Below this many pixels the pixels travel in the request itself: no segment to
// share and no round trip before the next upload may reuse it.
constexpr long kShmMinPixels = 256 * 256;

void X11Display::Upload(Win& w, int x, int y, const FrameBuffer& area) {
  const auto width = static_cast<unsigned>(area.width), height = static_cast<unsigned>(area.height);
  // An area of 256 x 256 (65536 pixels) goes through the segment, one of 255 x 256 (65280) does
  // not. If the stage cannot be made, the code falls through to the ordinary upload.
  if (shm_ && static_cast<long>(area.width) * area.height >= kShmMinPixels && EnsureStage(area.width, area.height)) {
    // Copied row by row because the stage may be wider than the area, so its rows lie further
    // apart.
    for (int row = 0; row < area.height; ++row)
      std::memcpy(stage_->data + static_cast<size_t>(row) * static_cast<size_t>(stage_->bytes_per_line), area.Row(row),
                  static_cast<size_t>(area.width) * 4);
    XShmPutImage(dpy_, w.pixmap, gc_, stage_, 0, 0, x, y, width, height, False);
    XSync(dpy_, False);  // the server has read the segment before we write it again
    Wake();
    return;
  }
  // Xlib only reads the pixels (and copies them when the server's byte order differs).
  XImage* im = XCreateImage(dpy_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0,
                            reinterpret_cast<char*>(const_cast<uint32_t*>(area.Row(0))), width, height, 32,
                            area.width * 4);
  if (!im) return;
  // Describes our pixels, not the server's; Xlib swaps the bytes if the two differ.
  im->byte_order = NativeLittleEndian() ? LSBFirst : MSBFirst;
  XPutImage(dpy_, w.pixmap, gc_, im, 0, 0, x, y, width, height);
  im->data = nullptr;  // not ours to free
  XDestroyImage(im);
}

// Copies from the retained pixmap to the window, clipped to the pixmap. Nothing is drawn while the
// window is unmapped, but the pixmap still holds the picture.
void X11Display::PutImage(Win& w, int x, int y, int width, int height) {
  if (!w.pixmap || !w.xid || !w.mapped) return;
  x = std::max(x, 0);
  y = std::max(y, 0);
  width = std::min(width, w.pw - x);
  height = std::min(height, w.ph - y);
  if (width <= 0 || height <= 0) return;
  XCopyArea(dpy_, w.pixmap, w.xid, gc_, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), x, y);
}

void X11Display::Present(const WindowPixels& shown) {
  std::lock_guard<std::mutex> g(mu_);
  if (Broken()) return;
  Win& w = wins_[shown.window];
  w.pm = shown.window;
  // Works without an X window too: pixels presented before the first visible update are kept in
  // the pixmap.
  EnsureImage(w, shown.width, shown.height);
  if (!w.pixmap || shown.Empty()) return;
  const RECTL& d = shown.dirty;
  // For a window 40 high with a dirty rectangle reaching up to yTop = 10, the upload starts at row
  // 30 from the top.
  int top = shown.height - static_cast<int>(d.yTop);  // rows, top first
  Upload(w, static_cast<int>(d.xLeft), top, shown.area);
  PutImage(w, static_cast<int>(d.xLeft), top, shown.area.width, shown.area.height);
  Flush();
  if (timing::KeyPending()) {
    XSync(dpy_, False);  // drawn by the server, not only sent
    Wake();
    timing::Presented();
  }
}

bool X11Display::Tone(ULONG frequency, ULONG duration) { return PlaySquareWave(frequency, duration); }

void X11Display::Restack(const std::vector<ULONG>& topFirst) {
  std::lock_guard<std::mutex> g(mu_);
  if (Broken()) return;
  std::vector<ULONG> now;
  for (ULONG id : topFirst) {
    // Hidden and iconified windows are left out. When one is shown again it is therefore new to
    // WindowsToRaise, which has it raised with everything above it.
    auto it = wins_.find(id);
    if (it != wins_.end() && it->second.xid && it->second.mapped && !it->second.xIconic) now.push_back(id);
  }
  for (ULONG id : WindowsToRaise(stacked_, now)) {
    Win& w = wins_[id];
    XRaiseWindow(dpy_, w.xid);
    // Not shown yet: the window manager stacks it when it manages it, maybe under
    // the active window, so the raise is given again once it is shown.
    if (!w.viewable) w.raisePending = true;
  }
  stacked_ = now;
  Flush();
}

void X11Display::RaiseAgain(Win& w) {
  w.raisePending = false;
  auto it = std::find(stacked_.begin(), stacked_.end(), w.pm);
  if (it == stacked_.end()) return;
  // The window and every window PM has above it, bottom first.
  for (auto j = it + 1; j != stacked_.begin();) {
    --j;
    auto found = wins_.find(*j);
    if (found != wins_.end() && found->second.xid) XRaiseWindow(dpy_, found->second.xid);
  }
  XFlush(dpy_);
}

// Asks the window manager if it supports such requests, and sets the input focus directly if not.
// The time of the last event goes along, so that a request older than the user's latest action can
// be turned down.
void X11Display::RequestActivate(Win& w) {
  w.activatePending = false;
  if (focusPm_ == w.pm || w.st.popup) return;
  if (Supported(a_.netActiveWindow)) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w.xid;
    ev.xclient.message_type = a_.netActiveWindow;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = 1;  // from an application
    ev.xclient.data.l[1] = static_cast<long>(lastTime_);
    auto cur = wins_.find(focusPm_);
    ev.xclient.data.l[2] = cur != wins_.end() ? static_cast<long>(cur->second.xid) : 0;
    XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  } else {
    XSetInputFocus(dpy_, w.xid, RevertToParent, lastTime_);
  }
  Wake();
}

void X11Display::Activate(ULONG window) {
  std::lock_guard<std::mutex> g(mu_);
  if (Broken() || !window) return;
  auto it = wins_.find(window);
  if (it == wins_.end() || !it->second.xid || !it->second.mapped) return;
  // X refuses the focus to a window that is not viewable, so the wish is only noted until the
  // window is shown.
  if (!it->second.viewable) {
    it->second.activatePending = true;
    return;
  }
  RequestActivate(it->second);
  Flush();
}

// Any grab held is released first, so window 0 simply ends the capture. A window that is not
// viewable cannot be grabbed, and grab_ is set only if the server agrees.
void X11Display::SetCapture(ULONG window) {
  std::lock_guard<std::mutex> g(mu_);
  if (Broken()) return;
  if (grab_) {
    XUngrabPointer(dpy_, lastTime_);
    grab_ = 0;
  }
  auto it = wins_.find(window);
  if (window && it != wins_.end() && it->second.viewable) {
    int r = XGrabPointer(dpy_, it->second.xid, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                         GrabModeAsync, GrabModeAsync, None, None, lastTime_);
    if (r == GrabSuccess) grab_ = window;
    Wake();
  }
  Flush();
}

// Hands a move or resize over to the window manager. False means that nothing was started: the
// window is unknown, not viewable or a popup, or the window manager does not offer this.
bool X11Display::BeginMoveResize(ULONG window, LONG x, LONG y, MoveResize how) {
  std::lock_guard<std::mutex> g(mu_);
  if (Broken()) return false;
  auto it = wins_.find(window);
  if (it == wins_.end() || !it->second.viewable || it->second.st.popup || !Supported(a_.netWmMoveResize)) return false;
  // The window manager takes the pointer; our capture would keep it.
  XUngrabPointer(dpy_, lastTime_);
  grab_ = 0;
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = it->second.xid;
  ev.xclient.message_type = a_.netWmMoveResize;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = x;
  // A point, unlike an edge, needs the extra 1: on a screen 768 high, PM row 0 is X row 767.
  ev.xclient.data.l[1] = height_ - 1 - y;
  ev.xclient.data.l[2] = static_cast<long>(how);
  bool keys = how == MoveResize::kSizeKeyboard || how == MoveResize::kMoveKeyboard;
  ev.xclient.data.l[3] = keys ? 0 : 1;  // the button that drags
  ev.xclient.data.l[4] = 1;
  XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  Flush();
  return true;
}

// Gives the X cursor for a picture, or the standard arrow for null, from a cache that lives until
// the destructor. The key is a hash over the size, the hotspot and the pixels.
Cursor X11Display::CursorFor(const PointerPicture* picture) {
  // Keyed by the picture, not the handle: a handle can be destroyed and reused.
  uint64_t key = 0;
  if (picture) {
    key = 1469598103934665603ull;
    auto mix = [&](uint64_t v) { key = (key ^ v) * 1099511628211ull; };
    mix(static_cast<uint64_t>(picture->width));
    mix(static_cast<uint64_t>(picture->height));
    mix(static_cast<uint64_t>(picture->xHotspot));
    mix(static_cast<uint64_t>(picture->yHotspot));
    // The colour is shifted up by 8 bits to leave the low byte to the pixel's kind, so an opaque
    // black pixel and an inverting one hash differently.
    for (size_t i = 0; i < picture->ops.size(); ++i) mix(picture->ops[i] | (uint64_t{picture->colors[i]} << 8));
    key |= 1;  // 0 stays the standard arrow
  }
  if (auto it = cursors_.find(key); it != cursors_.end()) return it->second;
  Cursor c = 0;
  const PointerPicture& img = picture ? *picture : PointerPicture{};
  if (picture && img.width > 0 && img.height > 0 && img.width <= 256 && img.height <= 256 &&
      img.ops.size() == static_cast<size_t>(img.width) * static_cast<size_t>(img.height) &&
      img.colors.size() == img.ops.size()) {
    XRenderPictFormat* fmt = XRenderFindStandardFormat(dpy_, PictStandardARGB32);
    if (fmt) {
      // Starts as all zeros, which is fully transparent, so pixels that are neither opaque nor
      // inverting need no case below.
      std::vector<uint32_t> argb(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
      for (size_t i = 0; i < argb.size(); ++i) {
        // Inverting pixels have no ARGB form; black shows on the usual light backgrounds.
        if (img.ops[i] == PointerPicture::kOpaque) argb[i] = 0xFF000000u | img.colors[i];
        else if (img.ops[i] == PointerPicture::kInvert) argb[i] = 0xFF000000u;
      }
      Pixmap pm = XCreatePixmap(dpy_, root_, static_cast<unsigned>(img.width), static_cast<unsigned>(img.height), 32);
      GC gc = XCreateGC(dpy_, pm, 0, nullptr);
      XImage* im = XCreateImage(dpy_, visual_, 32, ZPixmap, 0, reinterpret_cast<char*>(argb.data()),
                                static_cast<unsigned>(img.width), static_cast<unsigned>(img.height), 32, img.width * 4);
      if (im) {
        im->byte_order = NativeLittleEndian() ? LSBFirst : MSBFirst;
        XPutImage(dpy_, pm, gc, im, 0, 0, 0, 0, static_cast<unsigned>(img.width), static_cast<unsigned>(img.height));
        im->data = nullptr;
        XDestroyImage(im);
        Picture pic = XRenderCreatePicture(dpy_, pm, fmt, 0, nullptr);
        int hx = std::clamp(img.xHotspot, 0, img.width - 1);
        // PM counts the hotspot from the bottom: in a picture 32 high, yHotspot 31 becomes row 0.
        // The clamp keeps it inside, as X requires.
        int hy = std::clamp(img.height - 1 - img.yHotspot, 0, img.height - 1);
        c = XRenderCreateCursor(dpy_, pic, static_cast<unsigned>(hx), static_cast<unsigned>(hy));
        XRenderFreePicture(dpy_, pic);
      }
      XFreeGC(dpy_, gc);
      XFreePixmap(dpy_, pm);
    }
  }
  if (!c) c = XCreateFontCursor(dpy_, XC_left_ptr);
  // The fallback arrow is stored under the picture's key too, so a picture that cannot be
  // converted is not tried again at every change of pointer.
  cursors_[key] = c;
  return c;
}

void X11Display::SetPointer(ULONG pointer) {
  Display::SetPointer(pointer);
  // The picture comes from the drawing layer, whose locks are never taken
  // inside ours (it presents windows while holding them).
  PointerPicture picture;
  PointerPictureSource source = GetPointerPictureSource();
  bool have = pointer && source && source(pointer, &picture);
  std::lock_guard<std::mutex> g(mu_);
  if (Broken()) return;
  Cursor c = CursorFor(have ? &picture : nullptr);
  if (c == cursor_) return;
  // Windows created later take their cursor from this field, so the loop below need only reach
  // those that exist now.
  cursor_ = c;
  for (auto& [id, w] : wins_)
    if (w.xid) XDefineCursor(dpy_, w.xid, c);
  // While we hold the pointer (a drag) it shows the same over other programs' windows.
  if (grab_) XChangeActivePointerGrab(dpy_, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, c, CurrentTime);
  Flush();
}

}  // namespace x11
}  // namespace os2
