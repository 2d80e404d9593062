#include "os2/win/platform.h"

#include "os2/win/input.h"
#include "os2/win/state.h"

#include <cstdlib>
#include <mutex>

namespace os2 {
namespace {
std::atomic<Platform*> g_current{nullptr};
std::mutex g_defaultLock;

void ToneToDisplay(void* ctx, ULONG frequency, ULONG duration) {
  static_cast<Display*>(ctx)->Tone(frequency, duration);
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
    d = CreateDisplay(name);
  Init(std::move(d));
}

Platform::Platform(ProcessDefault) {
  threads_ = &ThreadTable::Active();
  Init(CreateDisplay(DisplayNameFromEnvironment()));
}

void Platform::Init(std::unique_ptr<Display> display) {
  display_ = std::move(display);
  state_ = std::make_unique<win::State>();
  state_->display = display_.get();
  state_->threads = threads_;
  if (const char* t = std::getenv("OS2_TRACE")) state_->trace = *t && *t != '0';
  threads_->SetBeepSink(ToneToDisplay, display_.get());
  threads_->endHook = ThreadEnded;
  input_ = win::MakeInputRouter(*state_);
  display_->SetInputSink(input_.get());
  previous_ = g_current.exchange(this);
  win::CreateRoots(*state_);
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

namespace win {
State& St() { return Platform::Current().state(); }
}  // namespace win

}  // namespace os2
