// Timing of the platform's response to a key, for measuring the programs
// (OS2_TIMING=1; off otherwise, and then every call here is a flag test).
//
// A key press that reaches the display starts a measurement. The display says
// when the first changed pixels after it were handed to the window system and
// drawn; the thread that read the key says when it has nothing left to do.
// Each line goes to standard error:
//   os2-timing: key to screen 0.812 ms
//   os2-timing: key handled in 3.104 ms (disk flush 1.920 ms)
// "handled" runs until the reading thread waits for messages again; "disk
// flush" is the part of it spent waiting for files to reach the disk.
#pragma once

#include <chrono>

namespace os2::timing {

bool Enabled();
// The display read a key press from the window system.
void KeyArrived();
// The display has shown pixels (the window system drew them).
void Presented();
// True while a key's pixels have not been shown yet.
bool KeyPending();
// The calling thread takes the key's input from its queue.
void InputTaken();
// The calling thread found no message and is about to wait.
void Idle();
// Time spent waiting for the disk (file and directory flushes).
void AddFlush(std::chrono::steady_clock::duration d);

// Measures a flush from construction to destruction.
class FlushClock {
 public:
  FlushClock() : on_(Enabled()) {
    if (on_) t0_ = std::chrono::steady_clock::now();
  }
  ~FlushClock() {
    if (on_) AddFlush(std::chrono::steady_clock::now() - t0_);
  }
  FlushClock(const FlushClock&) = delete;
  FlushClock& operator=(const FlushClock&) = delete;

 private:
  bool on_;
  std::chrono::steady_clock::time_point t0_{};
};

}  // namespace os2::timing
