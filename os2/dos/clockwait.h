// A sleep on the platform clock that another thread can end early: for a thread
// that sleeps long between rounds of work (and so wakes rarely) and must still
// stop at once when asked. Counts as a blocked platform call, as DosSleep does,
// and follows the clock's settings (a virtual clock moves at once).
#pragma once

#include "os2/os2def.h"

#include <condition_variable>
#include <mutex>

namespace os2 {

// It must outlive every sleeper: a static one that a thread may still sleep in
// while the process ends is best never destroyed.
class ClockWait {
 public:
  // Sleeps as ClockSleep does, or until Cut(true); false when cut.
  bool Sleep(ULONG ms);
  // true: the current and every later Sleep ends at once, until Cut(false).
  void Cut(bool cut);

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  bool cut_ = false;
};

}  // namespace os2
