// Choosing and opening the display, the "display lost" state and the
// shutdown signals.
#include "os2/display/display.h"
#include "os2/display/drop_target.h"

#include "os2/display/headless.h"
#include "os2/display/x11.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace os2 {
namespace {

// Opens a display chosen by name and keeps the process-wide state around it: the lost flag and the
// registered pointer-picture and drop-test functions. It also cuts dirty rectangles out of window
// buffers. A shutdown signal goes from OnSignal through a pipe to a detached thread, which runs
// the registered function as ordinary code. WatchShutdownSignals sets up that path, pipe and
// thread first, signal handlers last.
std::atomic<bool> g_lost{false};

std::mutex g_signalMu;
// Read end, then write end. A read end of 0 or more marks the pipe as already made.
int g_signalPipe[2] = {-1, -1};

// Guarded by g_signalMu. Never destroyed: the signal thread runs while the process ends.
std::function<void()>& SignalHandler() {
  static auto* h = new std::function<void()>;
  return *h;
}

// Counts all three signals together, so SIGTERM, SIGHUP, SIGTERM reaches the limit too.
std::atomic<int> g_signals{0};

void OnSignal(int sig) {
  // A program still running after two shutdowns does not answer, or will not
  // end: the third signal ends it the system's way.
  if (g_signals.fetch_add(1) >= 2) {
    signal(sig, SIG_DFL);
    // The signal is blocked while its handler runs, so this one is delivered on return and meets
    // the default action.
    raise(sig);
    return;
  }
  // write may change errno under the interrupted code, which could be about to read it.
  int saved = errno;
  char c = 1;
  // Nothing else is safe here; a full pipe already holds a wake-up.
  ssize_t n = write(g_signalPipe[1], &c, 1);
  (void)n;
  errno = saved;
}

void SignalThread() {
  for (;;) {
    // One read can take several wake-up bytes, so signals in quick succession may share one
    // handler call.
    char buf[16];
    ssize_t n = read(g_signalPipe[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    std::function<void()> h;
    {
      std::lock_guard<std::mutex> g(g_signalMu);
      // Copied under the lock but called outside it, so a handler may itself call
      // WatchShutdownSignals without deadlock.
      h = SignalHandler();
    }
    if (h) h();
  }
}

}  // namespace

namespace {
std::atomic<PointerPictureSource> g_pointerSource{nullptr};
}

void SetPointerPictureSource(PointerPictureSource source) { g_pointerSource.store(source); }
PointerPictureSource GetPointerPictureSource() { return g_pointerSource.load(); }

namespace {
std::atomic<DropTargetTest> g_dropTest{nullptr};
}  // namespace

void SetDropTargetTest(DropTargetTest test) { g_dropTest.store(test); }
DropTargetTest GetDropTargetTest() { return g_dropTest.load(); }

WindowPixels WindowPixels::Cut(ULONG window, const FrameBuffer& buffer, LONG x, LONG y, const RECTL& dirty) {
  WindowPixels p;
  p.window = window;
  p.width = buffer.width;
  p.height = buffer.height;
  p.x = x;
  p.y = y;
  LONG x0 = std::max<LONG>(dirty.xLeft, 0), x1 = std::min<LONG>(dirty.xRight, buffer.width);
  LONG y0 = std::max<LONG>(dirty.yBottom, 0), y1 = std::min<LONG>(dirty.yTop, buffer.height);
  // Nothing of the rectangle lies inside the buffer: area keeps its zero size and Empty() is true.
  if (x0 >= x1 || y0 >= y1) return p;
  p.dirty = RECTL{x0, y0, x1, y1};
  p.area.width = static_cast<int>(x1 - x0);
  p.area.height = static_cast<int>(y1 - y0);
  p.area.pixels.resize(static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0));
  // With a buffer 100 high and y from 10 to 30, top is 70 and rows 70 to 89 are copied.
  int top = buffer.height - static_cast<int>(y1);  // buffer rows are top first
  for (int row = 0; row < p.area.height; ++row)
    std::copy_n(buffer.Row(top + row) + x0, x1 - x0, p.area.Row(row));
  return p;
}

bool DisplayLost() { return g_lost.load(std::memory_order_acquire); }
void SetDisplayLost(bool lost) { g_lost.store(lost, std::memory_order_release); }

void WatchShutdownSignals(std::function<void()> handler) {
  std::lock_guard<std::mutex> g(g_signalMu);
  SignalHandler() = std::move(handler);
  if (g_signalPipe[0] >= 0) return;
  if (pipe2(g_signalPipe, O_CLOEXEC) != 0) return;
  // Only the write end is non-blocking: OnSignal must not wait, while the thread sleeps in read.
  fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
  std::thread(SignalThread).detach();  // lives as long as the process
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &sa, nullptr);
}

std::string DisplayNameFromEnvironment() {
  const char* v = std::getenv("OS2_DISPLAY");
  if (v && *v) return v;
  const char* d = std::getenv("DISPLAY");
  return d && *d ? "x11" : "headless";
}

std::unique_ptr<Display> CreateDisplay(const std::string& name, std::string* error) {
  if (name == "x11") return CreateX11Display(error);
  if (name != "headless") {
    if (error) *error = "unknown display \"" + name + "\" (OS2_DISPLAY is headless or x11)";
    return nullptr;
  }
  int w = 1024, h = 768;
  if (const char* size = std::getenv("OS2_SCREEN_SIZE")) {
    int a = 0, b = 0;
    // Both numbers must be from 1 to 16384, otherwise the default size stays whole.
    if (std::sscanf(size, "%dx%d", &a, &b) == 2 && a > 0 && b > 0 && a <= 16384 && b <= 16384) {
      w = a;
      h = b;
    }
  }
  return std::make_unique<HeadlessScreen>(w, h);
}

}  // namespace os2
