// Test fixture of the window services: a platform of its own with the headless
// screen, an anchor block and queue for the test thread, and a logging window
// class whose procedure records every message it gets (message-sequence tests).
#pragma once

#include "os2/dos/doscalls.h"
#include "os2/win/platform.h"
#include "os2/win/pmwin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace wintest {

struct Logged {
  HWND hwnd;
  ULONG msg;
  MPARAM mp1;
  MPARAM mp2;
  int depth;
  TID tid;  // the thread the message was handled on
};

struct Expected {
  HWND hwnd;
  ULONG msg;
};

class MessageLog {
 public:
  void Add(HWND h, ULONG m, MPARAM mp1, MPARAM mp2, int depth) {
    std::lock_guard<std::mutex> g(mu_);
    entries_.push_back({h, m, mp1, mp2, depth, os2::Self().tid});
  }
  void Clear() {
    std::lock_guard<std::mutex> g(mu_);
    entries_.clear();
  }
  std::vector<Logged> Entries() const {
    std::lock_guard<std::mutex> g(mu_);
    return entries_;
  }
  size_t Size() const {
    std::lock_guard<std::mutex> g(mu_);
    return entries_.size();
  }
  // Messages of the given numbers only (or all when none are given), from the
  // entry numbered `from` on.
  std::vector<Logged> Only(const std::vector<ULONG>& msgs, size_t from = 0) const {
    std::vector<Logged> out;
    std::vector<Logged> all = Entries();
    for (size_t i = from; i < all.size(); ++i) {
      const Logged& e = all[i];
      if (msgs.empty()) {
        out.push_back(e);
        continue;
      }
      for (ULONG m : msgs)
        if (e.msg == m) out.push_back(e);
    }
    return out;
  }

 private:
  mutable std::mutex mu_;
  std::vector<Logged> entries_;
};

inline MessageLog& Log() {
  static MessageLog log;
  return log;
}

inline std::string Name(ULONG msg) {
  const char* n = os2::MessageName(msg);
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(msg));
  return n ? n : buf;
}

// Compares the logged sequence with the expected one; on a mismatch prints the
// whole actual sequence by message name, with window labels.
inline ::testing::AssertionResult Sequence(const std::vector<Logged>& actual, const std::vector<Expected>& expected,
                                           const std::vector<std::pair<HWND, std::string>>& labels = {}) {
  auto label = [&](HWND h) {
    for (auto& l : labels)
      if (l.first == h) return l.second;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(h));
    return std::string(buf);
  };
  bool same = actual.size() == expected.size();
  for (size_t i = 0; same && i < actual.size(); ++i)
    same = actual[i].hwnd == expected[i].hwnd && actual[i].msg == expected[i].msg;
  if (same) return ::testing::AssertionSuccess();
  std::string text = "expected:\n";
  for (auto& e : expected) text += "  " + label(e.hwnd) + " " + Name(e.msg) + "\n";
  text += "actual:\n";
  for (auto& a : actual) text += std::string(static_cast<size_t>(a.depth) * 2 + 2, ' ') + label(a.hwnd) + " " + Name(a.msg) + "\n";
  return ::testing::AssertionFailure() << text;
}

inline thread_local int t_depth = 0;

// Logs, then does what the default procedure does.
inline MRESULT LoggingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Log().Add(hwnd, msg, mp1, mp2, t_depth);
  ++t_depth;
  MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
  --t_depth;
  return r;
}

// Waits (polling) until cond holds; false after 20 s.
template <class F>
bool WaitUntil(F cond) {
  for (int i = 0; i < 20000; ++i) {
    if (cond()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// A thread started by DosCreateThread with a message queue of its own: runs
// body, then reads its queue until WM_QUIT. Its windows go with its queue (or
// with the thread, when body ends it). The destructor quits and waits for it.
class QueueThread {
 public:
  explicit QueueThread(std::function<void()> body) : body_(std::move(body)) {
    EXPECT_EQ(DosCreateThread(&tid, &QueueThread::Main, this, 0, 0), NO_ERROR);
  }
  ~QueueThread() {
    Quit();
    Join();
  }
  QueueThread(const QueueThread&) = delete;
  QueueThread& operator=(const QueueThread&) = delete;

  void Quit() {
    if (!WaitUntil([&] { return hmq_.load() != 0 || Ended(); })) return;
    if (HMQ q = hmq_.load()) WinPostQueueMsg(q, WM_QUIT, nullptr, nullptr);
  }
  // Waits for its end, answering what it sends meanwhile.
  void Join() {
    if (joined_) return;
    TID t = tid;
    DosWaitThread(&t, DCWW_WAIT);
    joined_ = true;
  }
  bool Ended() {
    TID t = tid;
    return DosWaitThread(&t, DCWW_NOWAIT) == NO_ERROR;
  }

  TID tid = 0;

 private:
  static void Main(void* p) {
    auto* self = static_cast<QueueThread*>(p);
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    self->hmq_ = hmq;
    self->body_();
    QMSG q;
    while (WinGetMsg(hab, &q, 0, 0, 0)) WinDispatchMsg(hab, &q);
    self->hmq_ = 0;
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
  }

  std::function<void()> body_;
  std::atomic<HMQ> hmq_{0};
  bool joined_ = false;
};

inline constexpr const char* kLogClass = "LogWindow";
inline constexpr const char* kLogFrameClass = "LogFrame";

class WinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log().Clear();
    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 0);
    ASSERT_NE(hmq, NULLHANDLE);
    ASSERT_TRUE(WinRegisterClass(hab, kLogClass, LoggingProc, 0, 8));
    ASSERT_TRUE(WinRegisterClass(hab, kLogFrameClass, LoggingProc, CS_FRAME, FRAME_WINDOW_BYTES));
  }
  void TearDown() override {
    if (hmq) WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
  }

  HWND Top(const char* text, LONG x, LONG y, LONG cx, LONG cy, ULONG style = WS_VISIBLE) {
    return WinCreateWindow(HWND_DESKTOP, kLogFrameClass, text, style, x, y, cx, cy, 0, HWND_TOP, 0, nullptr, nullptr);
  }
  HWND Child(HWND parent, ULONG id, LONG x, LONG y, LONG cx, LONG cy, HWND owner = 0, ULONG style = WS_VISIBLE) {
    return WinCreateWindow(parent, kLogClass, "", style, x, y, cx, cy, owner, HWND_TOP, id, nullptr, nullptr);
  }
  // Dispatches whatever is waiting (paint included) until the queue is empty.
  void Pump() {
    QMSG q;
    for (int i = 0; i < 1000 && WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE); ++i) WinDispatchMsg(hab, &q);
  }

  os2::Platform platform;
  HAB hab = 0;
  HMQ hmq = 0;
};

}  // namespace wintest
