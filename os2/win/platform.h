// The platform object: everything the OS/2 services keep for a process (threads,
// the display, windows, classes, queues, hooks) lives in one Platform. A test
// creates its own and drops it at the end, so nothing leaks into the next test;
// a program gets a process-lifetime one on its first call.
//
// The display comes from OS2_DISPLAY (headless when unset); tests get the
// headless screen unless they ask otherwise.
#pragma once

#include "os2/display/display.h"
#include "os2/display/headless.h"
#include "os2/dos/thread_state.h"

#include <memory>
#include <string>

namespace os2 {

namespace win {
struct State;
}

struct PlatformOptions {
  std::string display = "headless";  // "" = from the environment (OS2_DISPLAY)
  int width = 1024;
  int height = 768;
};

class Platform {
 public:
  explicit Platform(const PlatformOptions& options = {});
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // The active platform; a process-lifetime one (display from the environment)
  // is made on first use.
  static Platform& Current();
  // The active platform, or null while none has been made (nothing has used PM
  // yet); unlike Current() it never makes one.
  static Platform* IfActive();

  Display& display() { return *display_; }
  // The headless screen, or null on another display.
  HeadlessScreen* headless() { return dynamic_cast<HeadlessScreen*>(display_.get()); }
  ThreadTable& threads() { return *threads_; }
  win::State& state() { return *state_; }

 private:
  struct ProcessDefault {};
  explicit Platform(ProcessDefault);
  void Init(std::unique_ptr<Display> display);

  std::unique_ptr<ThreadTable> ownThreads_;
  ThreadTable* threads_ = nullptr;
  std::unique_ptr<Display> display_;
  std::unique_ptr<win::State> state_;
  std::unique_ptr<InputSink> input_;
  Platform* previous_ = nullptr;
};

}  // namespace os2
