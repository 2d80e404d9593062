#include "os2/win/platform.h"
#include "os2/win/sysclasses.h"

#include "os2/gpi/font.h"
#include "os2/gpi/gpi.h"
#include "os2/display/drop_target.h"
#include "os2/win/dragdrop_internal.h"
#include "os2/win/input.h"
#include "os2/win/shutdown.h"
#include "os2/win/state.h"
#include "os2/win/toplevel.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace os2 {
namespace {
std::atomic<Platform*> g_current{nullptr};
std::mutex g_defaultLock;

bool ToneToDisplay(void* ctx, ULONG frequency, ULONG duration) {
  return static_cast<Display*>(ctx)->Tone(frequency, duration);
}

// A program without the display it asked for cannot do anything useful: it
// says so and ends with a documented code.
std::unique_ptr<Display> OpenOrExit(const std::string& name) {
  std::string error;
  std::unique_ptr<Display> d = CreateDisplay(name, &error);
  if (d) return d;
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.c_str());
  std::exit(kExitNoDisplay);
}

void ThreadEnded(ThreadState& t) { win::DestroyQueueOf(t); }
}  // namespace

Platform::Platform(const PlatformOptions& options) : ownThreads_(std::make_unique<ThreadTable>()) {
  threads_ = ownThreads_.get();
  std::string name = options.display.empty() ? DisplayNameFromEnvironment() : options.display;
  std::unique_ptr<Display> d;
  if (name == "headless")
    d = std::make_unique<HeadlessScreen>(options.width, options.height);
  else
    d = OpenOrExit(name);
  Init(std::move(d));
}

Platform::Platform(ProcessDefault) {
  threads_ = &ThreadTable::Active();
  // The installed faces (fontconfig reads its configuration and caches) are
  // listed on a thread of their own while the display connects and loads its
  // input method; the first font asked for waits for the list if needed.
  std::thread([] { gpi::FaceCatalogue(); }).detach();
  Init(OpenOrExit(DisplayNameFromEnvironment()));
  // The system's shutdown: SIGTERM, SIGHUP and SIGINT post WM_QUIT to every queue.
  WatchShutdownSignals([] { win::PostShutdown(); });
}

void Platform::Init(std::unique_ptr<Display> display) {
  display_ = std::move(display);
  state_ = std::make_unique<win::State>();
  state_->display = display_.get();
  state_->threads = threads_;
  // Device capabilities and the choice among a bitmap array's entries follow the screen.
  gpi::SetScreenSize(display_->Width(), display_->Height());
  if (const char* t = std::getenv("OS2_TRACE")) state_->trace = *t && *t != '0';
  threads_->SetBeepSink(ToneToDisplay, display_.get());
  threads_->endHook = ThreadEnded;
  input_ = win::MakeInputRouter(*state_);
  display_->SetInputSink(input_.get());
  // The end of the X session is a shutdown too; the programs still save.
  display_->SetLostHandler([] { win::PostShutdown(); });
  SetPointerPictureSource(win::PointerPictureFromGpi);  // PM pointers as desktop cursors
  SetDropTargetTest(win::TakesDropAt);
  previous_ = g_current.exchange(this);
  win::CreateRoots(*state_);
  win::InstallSystemClasses();
}

Platform::~Platform() {
  win::TearDown(*state_);
  display_->SetInputSink(nullptr);
  threads_->SetBeepSink(nullptr, nullptr);
  threads_->endHook = nullptr;
  Platform* expected = this;
  g_current.compare_exchange_strong(expected, previous_);
  state_.reset();
  input_.reset();
  display_.reset();
  ownThreads_.reset();
}

Platform& Platform::Current() {
  Platform* p = g_current.load(std::memory_order_acquire);
  if (p) return *p;
  std::lock_guard<std::mutex> g(g_defaultLock);
  p = g_current.load();
  if (!p) p = new Platform(ProcessDefault{});  // process lifetime: threads may outlive main
  return *p;
}

Platform* Platform::IfActive() { return g_current.load(std::memory_order_acquire); }

namespace win {
State& St() { return Platform::Current().state(); }
}  // namespace win

}  // namespace os2
