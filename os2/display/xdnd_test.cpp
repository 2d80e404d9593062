// Drag and drop between two programs over XDND, on an X server of the test's
// own (Xvfb): two peer programs (peer/xdnd_peer.cpp) drag to each other, the
// pointer driven with XTest; the test itself plays a third program that drags
// with Xlib alone, as GTK programs do, and a window that takes no drops.
// GoogleTest before Xlib, whose None macro it would otherwise meet.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Only a bound on waiting for an event that must come: a test that fails
// ends instead of hanging.
constexpr auto kGiveUp = std::chrono::seconds(30);

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string file = dirs.substr(start, end - start) + "/" + program;
    if (access(file.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Waits until fd is readable; false at the deadline.
bool WaitReadable(int fd, Clock::time_point until) {
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    int r = poll(&p, 1, static_cast<int>(left));
    if (r > 0) return true;
  }
}

// A started program whose stdout the test reads line by line.
struct Child {
  pid_t pid = -1;
  int out = -1;
  std::string buffered;

  // The next line it writes; empty when it ends or says nothing in time.
  std::string Line() {
    auto until = Clock::now() + kGiveUp;
    for (;;) {
      size_t nl = buffered.find('\n');
      if (nl != std::string::npos) {
        std::string line = buffered.substr(0, nl);
        buffered.erase(0, nl + 1);
        return line;
      }
      if (!WaitReadable(out, until)) return "";
      char buf[256];
      ssize_t n = read(out, buf, sizeof buf);
      if (n <= 0) return "";
      buffered.append(buf, static_cast<size_t>(n));
    }
  }
  void Stop() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (out >= 0) close(out);
    pid = -1;
    out = -1;
  }
};

Child Start(const std::vector<std::string>& args, const std::map<std::string, std::string>& env, int keepFd = -1) {
  int p[2];
  Child c;
  if (pipe2(p, O_CLOEXEC) != 0) return c;
  c.pid = fork();
  if (c.pid == 0) {
    dup2(p[1], keepFd >= 0 ? keepFd : 1);
    for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(p[1]);
  c.out = p[0];
  return c;
}

// The next event of the test's own connection that pred accepts.
template <class Pred>
bool NextEvent(::Display* d, XEvent* ev, Pred pred) {
  auto until = Clock::now() + kGiveUp;
  for (;;) {
    while (XPending(d) > 0) {
      XNextEvent(d, ev);
      if (pred(*ev)) return true;
    }
    if (!WaitReadable(ConnectionNumber(d), until)) return false;
  }
}

class Xdnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!OnPath("Xvfb")) return;
    // Xvfb names its display on fd 3 once it takes connections.
    server = Start({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, 3);
    std::string number = server.Line();
    if (number.empty()) return;
    display = ":" + number;
    dpy = XOpenDisplay(display.c_str());
    if (!dpy) return;
    int ev, err, major, minor;
    if (!XTestQueryExtension(dpy, &ev, &err, &major, &minor)) return;
    root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    const std::map<std::string, std::string> env{{"DISPLAY", display}, {"OS2_DISPLAY", "x11"}};
    a = Start({XDND_PEER, "50", "50", "color", "3366CC"}, env);
    b = Start({XDND_PEER, "400", "50", "font", "12.Courier"}, env);
    // The windows are on the screen once the server mapped them (two each).
    int mapped = 0;
    XEvent e;
    while (mapped < 4 && NextEvent(dpy, &e, [](const XEvent& x) { return x.type == MapNotify; })) ++mapped;
    ready = mapped == 4;
  }
  static void TearDownTestSuite() {
    a.Stop();
    b.Stop();
    if (dpy) XCloseDisplay(dpy);
    dpy = nullptr;
    server.Stop();
  }
  void SetUp() override {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(ready) << "the X server or the peers did not start";
  }

  // Presses button 1 at (x0, y0), moves to (x1, y1) and releases there.
  static void DragWithPointer(int x0, int y0, int x1, int y1) {
    XTestFakeMotionEvent(dpy, -1, x0, y0, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeMotionEvent(dpy, -1, (x0 + x1) / 2, (y0 + y1) / 2, CurrentTime);
    XTestFakeMotionEvent(dpy, -1, x1, y1, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XFlush(dpy);
  }
  // Holds Ctrl down (or lets it go), as the user does through a drop.
  static void Ctrl(bool down) {
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Control_L), down, CurrentTime);
    XFlush(dpy);
  }

  static inline Child server, a, b;
  static inline std::string display;
  static inline ::Display* dpy = nullptr;
  static inline ::Window root = 0;
  static inline bool ready = false;
};

// Peer a sits at 50..250 x 50..250 (a colour), b at 400..600 x 50..250 (a font);
// below each, at 300..400, a disabled window.
TEST_F(Xdnd, ColoursAndFontsGoBothWaysBetweenTwoPrograms) {
  Ctrl(true);
  DragWithPointer(150, 150, 500, 150);
  EXPECT_EQ(b.Line(), "fg 3366CC") << "Ctrl at the drop: the text colour";
  EXPECT_EQ(a.Line(), "dragged 1");
  Ctrl(false);

  DragWithPointer(500, 200, 120, 100);
  EXPECT_EQ(a.Line(), "font 12.Courier");
  EXPECT_EQ(b.Line(), "dragged 1");

  DragWithPointer(100, 200, 450, 220);
  EXPECT_EQ(b.Line(), "bg 3366CC");
  EXPECT_EQ(a.Line(), "dragged 1");
}

TEST_F(Xdnd, NoDropWhereNothingTakesIt) {
  // A window that does not speak XDND, and the bare screen.
  XSetWindowAttributes at{};
  ::Window plain = XCreateWindow(dpy, root, 300, 400, 200, 200, 0, CopyFromParent, InputOutput, CopyFromParent, 0, &at);
  XMapWindow(dpy, plain);
  XEvent e;
  ASSERT_TRUE(NextEvent(dpy, &e, [&](const XEvent& x) { return x.type == MapNotify && x.xmap.window == plain; }));
  DragWithPointer(150, 150, 400, 500);
  EXPECT_EQ(a.Line(), "dragged 0");
  DragWithPointer(100, 100, 900, 700);  // pressed elsewhere: not a double click
  EXPECT_EQ(a.Line(), "dragged 0");
  // Nothing reached b meanwhile: its next report is of the next drop.
  DragWithPointer(150, 150, 450, 100);
  EXPECT_EQ(b.Line(), "bg 3366CC");
  EXPECT_EQ(a.Line(), "dragged 1");
  XDestroyWindow(dpy, plain);
  XFlush(dpy);
}

// The test as another program's drag source, speaking XDND with Xlib alone.
class ForeignSource {
 public:
  explicit ForeignSource(::Display* d) : d_(d) {
    self_ = XCreateWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, nullptr);
    selection_ = XInternAtom(d, "XdndSelection", False);
    XSetSelectionOwner(d, selection_, self_, CurrentTime);
  }
  ~ForeignSource() { XDestroyWindow(d_, self_); }

  Atom A(const char* name) { return XInternAtom(d_, name, False); }
  void Send(::Window to, const char* type, long l1, long l2, long l3, long l4) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = to;
    ev.xclient.message_type = A(type);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(self_);
    ev.xclient.data.l[1] = l1;
    ev.xclient.data.l[2] = l2;
    ev.xclient.data.l[3] = l3;
    ev.xclient.data.l[4] = l4;
    XSendEvent(d_, to, False, NoEventMask, &ev);
    XFlush(d_);
  }
  // XdndStatus or XdndFinished from the target; false when none came.
  bool Answer(const char* type, XClientMessageEvent* out) {
    XEvent ev;
    Atom want = A(type);
    if (!NextEvent(d_, &ev, [&](const XEvent& e) {
          if (e.type == SelectionRequest) Serve(e.xselectionrequest);
          return e.type == ClientMessage && e.xclient.message_type == want;
        }))
      return false;
    *out = ev.xclient;
    return true;
  }
  // Enter with one type and a position at a root point; the status answered.
  bool Offer(::Window target, const char* type, int x, int y, XClientMessageEvent* status) {
    Send(target, "XdndEnter", 5L << 24, static_cast<long>(A(type)), 0, 0);
    Send(target, "XdndPosition", 0, (static_cast<long>(x) << 16) | y, CurrentTime,
         static_cast<long>(A("XdndActionCopy")));
    return Answer("XdndStatus", status);
  }

  std::vector<unsigned short> rgba;  // what a request for the colour gets

 private:
  void Serve(const XSelectionRequestEvent& req) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = req.requestor;
    reply.xselection.selection = req.selection;
    reply.xselection.target = req.target;
    reply.xselection.time = req.time;
    reply.xselection.property = None;
    if (req.target == A("application/x-color")) {
      std::vector<short> v(rgba.begin(), rgba.end());
      XChangeProperty(d_, req.requestor, req.property, req.target, 16, PropModeReplace,
                      reinterpret_cast<unsigned char*>(v.data()), static_cast<int>(v.size()));
      reply.xselection.property = req.property;
    }
    XSendEvent(d_, req.requestor, False, NoEventMask, &reply);
    XFlush(d_);
  }

  ::Display* d_;
  ::Window self_ = 0;
  Atom selection_ = 0;
};

// The X window of peer b (the one under a root point).
::Window WindowAt(::Display* d, int x, int y) {
  ::Window child = 0;
  int tx, ty;
  XTranslateCoordinates(d, DefaultRootWindow(d), DefaultRootWindow(d), x, y, &tx, &ty, &child);
  return child;
}

TEST_F(Xdnd, AColourFromAnotherProgramIsTakenAndAnUnknownTypeIsNot) {
  ForeignSource source(dpy);
  const ::Window target = WindowAt(dpy, 500, 150);
  ASSERT_NE(target, 0u);
  XClientMessageEvent status{};
  ASSERT_TRUE(source.Offer(target, "text/uri-list", 500, 150, &status));
  EXPECT_EQ(status.data.l[1] & 1, 0) << "a type we do not take is refused";
  source.Send(target, "XdndLeave", 0, 0, 0, 0);

  ASSERT_TRUE(source.Offer(target, "application/x-color", 500, 150, &status));
  EXPECT_EQ(status.data.l[1] & 1, 1);
  EXPECT_EQ(static_cast<::Window>(status.data.l[0]), target);
  source.rgba = {0x1234, 0xABCD, 0x5678, 0xFFFF};
  source.Send(target, "XdndDrop", 0, CurrentTime, 0, 0);
  XClientMessageEvent finished{};
  ASSERT_TRUE(source.Answer("XdndFinished", &finished));
  EXPECT_EQ(finished.data.l[1] & 1, 1) << "taken";
  EXPECT_EQ(b.Line(), "bg 12AB56");

  // A window that is disabled takes nothing.
  const ::Window disabled = WindowAt(dpy, 500, 350);
  ASSERT_NE(disabled, 0u);
  ASSERT_NE(disabled, target);
  ASSERT_TRUE(source.Offer(disabled, "application/x-color", 500, 350, &status));
  EXPECT_EQ(status.data.l[1] & 1, 0);
  source.Send(disabled, "XdndLeave", 0, 0, 0, 0);
}

}  // namespace
