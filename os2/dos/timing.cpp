#include "os2/dos/timing.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace os2::timing {
namespace {

using Clock = std::chrono::steady_clock;

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// One measurement at a time: a key typed before the last one was handled
// starts over (the figures are for single keys).
std::atomic<int64_t> keyAt{0};       // 0: no key being measured
std::atomic<bool> shown{true};       // its pixels were reported
std::atomic<bool> taken{false};      // a thread took its input
std::atomic<std::thread::id> taker{};
std::atomic<int64_t> flushNs{0};

double Ms(int64_t ns) { return static_cast<double>(ns) / 1e6; }

}  // namespace

bool Enabled() {
  static const bool on = [] {
    const char* v = std::getenv("OS2_TIMING");
    return v && std::strcmp(v, "1") == 0;
  }();
  return on;
}

void KeyArrived() {
  if (!Enabled()) return;
  flushNs.store(0);
  taken.store(false);
  shown.store(false);
  keyAt.store(Now());
}

bool KeyPending() { return Enabled() && keyAt.load() != 0 && !shown.load(); }

void Presented() {
  if (!Enabled()) return;
  int64_t t = keyAt.load();
  if (!t || shown.exchange(true)) return;
  std::fprintf(stderr, "os2-timing: key to screen %.3f ms\n", Ms(Now() - t));
}

void InputTaken() {
  if (!Enabled() || !keyAt.load()) return;
  taker.store(std::this_thread::get_id());
  taken.store(true);
}

void Idle() {
  if (!Enabled() || !taken.load() || taker.load() != std::this_thread::get_id()) return;
  int64_t t = keyAt.exchange(0);
  if (!t || !taken.exchange(false)) return;
  std::fprintf(stderr, "os2-timing: key handled in %.3f ms (disk flush %.3f ms)\n", Ms(Now() - t),
               Ms(flushNs.load()));
}

void AddFlush(Clock::duration d) {
  if (!Enabled()) return;
  flushNs.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
}

}  // namespace os2::timing
