// Sending: a message to a window of the calling thread calls its procedure
// directly; one to a window of another thread is handed to that thread, and the
// sender waits, answering messages sent to itself meanwhile, so two threads
// sending to each other never deadlock.
#include "os2/win/send_internal.h"
#include "os2/win/state.h"

#include <cstdio>

namespace os2::win {
namespace {

thread_local int t_depth = 0;
thread_local const ThreadState* t_chain = nullptr;

// Runs an incoming call as part of the chain of the thread that handed it over.
class ChainScope {
 public:
  explicit ChainScope(const ThreadState* chain) : saved_(t_chain) { t_chain = chain; }
  ~ChainScope() { t_chain = saved_; }
  ChainScope(const ChainScope&) = delete;
  ChainScope& operator=(const ChainScope&) = delete;

 private:
  const ThreadState* saved_;
};

void Trace(const Window& w, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const char* name = MessageName(msg);
  char number[16];
  if (!name) {
    std::snprintf(number, sizeof number, "0x%04X", static_cast<unsigned>(msg));
    name = number;
  }
  std::fprintf(stderr, "[%u]%*s %08X %s %s mp1=%p mp2=%p\n", static_cast<unsigned>(Self().tid), t_depth * 2, "",
               static_cast<unsigned>(w.hwnd), w.cls.name.c_str(), name, mp1, mp2);
}

// A call waiting for the target thread; lives on the caller's stack.
struct ThreadCall final : IncomingCall {
  ThreadState* caller;
  const ThreadState* chain;
  const std::function<void()>* fn;
  bool done = false;  // guarded by caller->mu
  bool ran = false;   // guarded by caller->mu
  ULONG error = 0;    // guarded by caller->mu
  void Finish(bool didRun, ULONG err) {
    std::lock_guard<std::mutex> g(caller->mu);
    ran = didRun;
    error = err;
    done = true;
    caller->cv.notify_all();
  }
  void Run() override {
    ThreadState& self = Self();
    ULONG own = self.pmError;
    self.pmError = 0;
    {
      ChainScope scope(chain);
      (*fn)();
    }
    ULONG err = self.pmError;
    self.pmError = own;
    Finish(true, err);
  }
  void Cancel() override { Finish(false, 0); }
};

struct SentMessage final : IncomingCall {
  ThreadState* sender;
  const ThreadState* chain;
  HWND hwnd;
  ULONG msg;
  MPARAM mp1;
  MPARAM mp2;
  MRESULT result = nullptr;
  bool done = false;       // guarded by sender->mu
  bool cancelled = false;  // guarded by sender->mu
  void Finish(MRESULT r, bool answered) {
    std::lock_guard<std::mutex> g(sender->mu);
    result = r;
    done = true;
    cancelled = !answered;
    sender->cv.notify_all();
  }
  void Run() override {
    WindowRef w = Ref(hwnd);
    ChainScope scope(chain);
    // The window may have gone while the message waited.
    if (!w || w->destroyed || w->thread != &Self()) {
      Finish(nullptr, false);
      return;
    }
    Finish(CallProc(w, msg, mp1, mp2), true);
  }
  void Cancel() override { Finish(nullptr, false); }
};

}  // namespace

MRESULT CallProc(const WindowRef& w, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (St().trace.load(std::memory_order_relaxed)) Trace(*w, msg, mp1, mp2);
  PFNWP proc = w->proc.load(std::memory_order_acquire);
  ++t_depth;
  MRESULT r = proc(w->hwnd, msg, mp1, mp2);
  --t_depth;
  return r;
}

bool RunOnThread(ThreadState& t, const std::function<void()>& fn) {
  ThreadState& self = Self();
  if (&t == &self) {
    fn();
    return true;
  }
  ThreadCall call;
  call.caller = &self;
  call.chain = CallChain();
  call.fn = &fn;
  if (!PostCall(t, &call)) return false;
  WaitFor(self, [&] { return call.done; });
  std::lock_guard<std::mutex> g(self.mu);
  if (call.error) self.pmError = call.error;
  return call.ran;
}

const ThreadState* CallChain() { return t_chain ? t_chain : &Self(); }

MRESULT SendFromCore(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  State& s = St();
  WindowRef w;
  {
    std::lock_guard<std::mutex> g(s.mu);
    w = RefLocked(hwnd);
  }
  if (!w || w->destroyed) {
    SetError(PMERR_INVALID_HWND);
    return nullptr;
  }
  os2::ThreadState& self = os2::Self();
  if (!w->thread || w->thread == &self) return CallProc(w, msg, mp1, mp2);
  SentMessage m;
  m.sender = &self;
  m.chain = CallChain();
  m.hwnd = w->hwnd;
  m.msg = msg;
  m.mp1 = mp1;
  m.mp2 = mp2;
  if (!os2::PostCall(*w->thread, &m)) {
    SetError(PMERR_INVALID_HWND);
    return nullptr;
  }
  os2::WaitFor(self, [&] { return m.done; });
  bool cancelled;
  {
    std::lock_guard<std::mutex> g(self.mu);
    cancelled = m.cancelled;
  }
  // The window went, or its thread ended before it could answer.
  if (cancelled) SetError(PMERR_INVALID_HWND);
  return m.result;
}

}  // namespace os2::win

using namespace os2::win;

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  os2::PlatformCall call;
  return SendFromCore(hwnd, msg, mp1, mp2);
}

BOOL WinInSendMsg(HAB) { return os2::Self().inCall > 0 ? TRUE : FALSE; }

namespace os2 {
void SetMessageTrace(bool on) { win::St().trace = on; }
}  // namespace os2
