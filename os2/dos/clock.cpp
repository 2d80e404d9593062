/*
 * Keeps one clock for the whole process, which is either the system time plus an offset or a
 * stored virtual time. Readers and setters go through the same mutex, and the environment settings
 * are loaded under it before the state is first used. A sleep first asks SleepMicros, which moves
 * a virtual clock under the lock or returns a real duration; the waiting itself happens after the
 * lock is released. DosGetDateTime takes a single reading and splits it into calendar fields.
 */
#include "os2/dos/clock.h"
#include "os2/dos/clockwait.h"

#include "os2/dos/thread_state.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string_view>
#include <thread>

namespace os2 {
namespace {

// The lock guards all the other fields. Only one of offsetMicros and virtualMicros counts at a
// time, depending on virtualMode.
struct ClockState {
  std::mutex lock;
  bool loaded = false;
  bool virtualMode = false;
  int64_t offsetMicros = 0;   // running mode: added to the system time
  int64_t virtualMicros = 0;  // virtual mode: the time itself
  double sleepScale = 1.0;
};

ClockState& State() {
  static ClockState* s = new ClockState;  // never destroyed: threads may outlive main
  return *s;
}

int64_t SystemMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t LocalToMicros(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // -1 lets mktime work out whether daylight saving time applies on that date.
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm)) * 1000000;
}

// Reads the environment settings once; the caller holds the lock.
void LoadSettings(ClockState& s) {
  if (s.loaded) return;
  s.loaded = true;
  if (const char* scale = std::getenv("OS2_SLEEP_SCALE")) {
    double f = std::atof(scale);
    // A negative scale is ignored and leaves 1.0; zero is accepted and turns real sleeps into a
    // mere yield.
    if (f >= 0) s.sleepScale = f;
  }
  const char* mode = std::getenv("OS2_CLOCK_MODE");
  bool virt = mode && std::string_view(mode) == "virtual";
  int64_t start = SystemMicros();
  if (const char* at = std::getenv("OS2_CLOCK")) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    // Five fields are enough, since the seconds are optional: "1995-10-30 15:07" leaves sec at 0.
    if (std::sscanf(at, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &sec) >= 5 && mo >= 1 && mo <= 12 &&
        d >= 1 && d <= 31 && h >= 0 && h < 24 && mi >= 0 && mi < 60 && sec >= 0 && sec < 60) {
      start = LocalToMicros(y, mo, d, h, mi, sec);
      s.offsetMicros = start - SystemMicros();
    } else {
      std::fprintf(stderr, "OS2_CLOCK: cannot read \"%s\" (expected YYYY-MM-DD HH:MM[:SS]); using the system time\n", at);
    }
  }
  // Without OS2_CLOCK a virtual clock starts at the system time of this moment.
  if (virt) {
    s.virtualMode = true;
    s.virtualMicros = start;
  }
}

// The caller holds the lock, which is not recursive, so code already holding it must use this and
// not ClockNowMicros.
int64_t NowLocked(ClockState& s) {
  LoadSettings(s);
  return s.virtualMode ? s.virtualMicros : SystemMicros() + s.offsetMicros;
}

}  // namespace

int64_t ClockNowMicros() {
  ClockState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  return NowLocked(s);
}

void ClockSet(int year, int month, int day, int hour, int minute, int second) {
  ClockState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  LoadSettings(s);
  int64_t t = LocalToMicros(year, month, day, hour, minute, second);
  if (s.virtualMode)
    s.virtualMicros = t;
  else
    s.offsetMicros = t - SystemMicros();
}

void ClockReset() {
  ClockState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  // Marked as loaded so that a later call does not bring the environment settings back, even when
  // the reset is the first use of the clock.
  s.loaded = true;
  s.virtualMode = false;
  s.offsetMicros = 0;
  s.virtualMicros = 0;
  s.sleepScale = 1.0;
}

void ClockSetVirtual(bool on) {
  ClockState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  // The time is read in the old mode before the switch and carried over into the new one, so
  // changing modes does not make the clock jump.
  int64_t now = NowLocked(s);
  if (on == s.virtualMode) return;
  s.virtualMode = on;
  if (on)
    s.virtualMicros = now;
  else
    s.offsetMicros = now - SystemMicros();
}

bool ClockIsVirtual() {
  ClockState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  LoadSettings(s);
  return s.virtualMode;
}

void ClockSetSleepScale(double factor) {
  ClockState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  LoadSettings(s);
  s.sleepScale = factor < 0 ? 0 : factor;
}

namespace {

// How long a sleep of ms really waits, in microseconds; -1 when a virtual clock
// took the sleep at once (advanced by ms).
int64_t SleepMicros(ULONG ms) {
  ClockState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  LoadSettings(s);
  if (s.virtualMode) {
    s.virtualMicros += static_cast<int64_t>(ms) * 1000;
    return -1;
  }
  // For example, 2000 ms at a scale of 0.01 gives 20000 microseconds.
  return static_cast<int64_t>(static_cast<double>(ms) * 1000.0 * s.sleepScale);
}

}  // namespace

bool ClockWait::Sleep(ULONG ms) {
  BlockedRegion blocked;
  // The clock's lock is taken and released in here before mu_ is locked, so the two are not held
  // together.
  int64_t us = SleepMicros(ms);
  std::unique_lock<std::mutex> lk(mu_);
  if (us > 0) {
    // The predicate handles spurious wakeups and also a cut made before the wait began, which ends
    // it at once.
    cv_.wait_for(lk, std::chrono::microseconds(us), [&] { return cut_; });
  } else {
    // Nothing to wait for: the mutex is let go during the yield so that Cut can get in, then taken
    // again to read cut_.
    lk.unlock();
    std::this_thread::yield();
    lk.lock();
  }
  return !cut_;
}

void ClockWait::Cut(bool cut) {
  {
    // Changing the flag under the mutex keeps a sleeper from missing it between testing the
    // predicate and blocking.
    std::lock_guard<std::mutex> g(mu_);
    cut_ = cut;
  }
  cv_.notify_all();
}

void ClockSleep(ULONG ms) {
  int64_t us = SleepMicros(ms);
  if (us > 0)
    std::this_thread::sleep_for(std::chrono::microseconds(us));
  else
    std::this_thread::yield();
}

}  // namespace os2

APIRET DosGetDateTime(PDATETIME pdt) {
  if (!pdt) return ERROR_INVALID_PARAMETER;
  int64_t us = os2::ClockNowMicros();
  std::time_t secs = static_cast<std::time_t>(us / 1000000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  pdt->hours = static_cast<UCHAR>(tm.tm_hour);
  pdt->minutes = static_cast<UCHAR>(tm.tm_min);
  pdt->seconds = static_cast<UCHAR>(tm.tm_sec);
  // The part below a second in units of 10000 microseconds: 420000 gives 42.
  pdt->hundredths = static_cast<UCHAR>((us % 1000000) / 10000);
  pdt->day = static_cast<UCHAR>(tm.tm_mday);
  pdt->month = static_cast<UCHAR>(tm.tm_mon + 1);
  pdt->year = static_cast<USHORT>(tm.tm_year + 1900);
  // tm_gmtoff counts seconds east of UTC, so the sign is turned: 3600 becomes -60, and -18000
  // becomes 300.
  pdt->timezone = static_cast<SHORT>(-tm.tm_gmtoff / 60);
  pdt->weekday = static_cast<UCHAR>(tm.tm_wday);
  return NO_ERROR;
}
