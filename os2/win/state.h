// Internal state of the window manager: the window table, classes, queues and
// the desktop-wide focus, activation and capture. Shared by the files of os2/win;
// not part of the API.
//
// Locking: State::mu guards the tree and every window's fields; a thread's mutex
// (ThreadState::mu) guards its queue. When both are needed, State::mu comes
// first. No window procedure is ever called with either held.
#pragma once

#include "os2/display/display.h"
#include "os2/dos/thread_state.h"
#include "os2/gpi/gpi.h"
#include "os2/win/pmwin.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace os2::win {

struct WinClass {
  std::string name;
  PFNWP proc = nullptr;
  ULONG style = 0;
  ULONG cbWindowData = 0;
};

struct PresParam {
  ULONG id;
  std::vector<BYTE> value;
};

struct Window {
  HWND hwnd = 0;
  WinClass cls;
  std::atomic<PFNWP> proc{nullptr};
  ThreadState* thread = nullptr;  // null for the desktop and the object root
  // Guarded by State::mu.
  Window* parent = nullptr;
  HWND owner = 0;
  std::vector<Window*> children;  // z-order, topmost first
  ULONG style = 0;
  USHORT id = 0;
  LONG x = 0, y = 0, cx = 0, cy = 0;
  LONG restoreX = 0, restoreY = 0, restoreCx = 0, restoreCy = 0;
  bool hasRestore = false;
  std::string text;
  std::vector<BYTE> words;
  std::vector<PresParam> presParams;
  // Read without the lock by whoever holds a WindowRef; written under it.
  std::atomic<bool> destroying{false};
  std::atomic<bool> destroyed{false};
  bool isObject = false;  // below the object root: never shown, never active
  // What the desktop shows of a top-level window beyond its position (toplevel.cpp).
  bool listed = false;      // has a Window List entry, under switchTitle
  bool modal = false;       // runs modally over its owner
  std::string switchTitle;
  // Top-level windows only. Presentation spaces share it, so one that outlives
  // the window's hold on it (the window became a child) never draws into freed memory.
  std::shared_ptr<FrameBuffer> buffer;
  HACCEL accel = 0;  // a frame's accelerator table (WM_SETACCELTABLE)
};
using WindowRef = std::shared_ptr<Window>;

struct Timer {
  HWND hwnd;
  ULONG id;
  ULONG interval;
  std::chrono::steady_clock::time_point due;
};

struct MsgQueue {
  HMQ hmq = 0;
  ThreadState* thread = nullptr;
  // Guarded by thread->mu.
  std::deque<QMSG> posted;
  // Input from the display not yet read: each event waits in `posted` as an
  // entry of kRawInput (input.h) whose `reserved` is its key here.
  std::map<ULONG, InputEvent> input;
  ULONG nextInput = 0;
  std::vector<ULONG> cooking;  // input the thread is reading (turning into its message)
  // Windows with an invalid region (window coordinates), in paint order: parents
  // before children, higher siblings before lower ones.
  std::vector<std::pair<HWND, os2::gpi::Region>> paint;
  std::vector<Timer> timers;
  uint64_t timerEpoch = 0;
  // Waits in WinGetMsg that ended with nothing to hand out (the queue's own
  // thread only): a reader that wakes without cause shows here.
  uint64_t idleWakeups = 0;
  bool cancelShutdownAlways = false;
  HACCEL accel = 0;  // the queue's accelerator table; guarded by State::mu
};

struct Hook {
  HMQ hmq;  // 0: every queue
  LONG type;
  PFN pfn;
};

// Serialises changes of focus and activation across threads (focuslock.cpp).
struct FocusLock {
  std::mutex mu;                        // a leaf: nothing is locked while it is held
  const ThreadState* chain = nullptr;   // the call chain holding it
  int depth = 0;
  uint64_t generation = 0;              // one per taking over, so a stale release is ignored
  int waiting = 0;                      // threads waiting for it
};

struct Slot {
  uint16_t generation = 1;
  WindowRef window;
};

struct State {
  std::mutex mu;
  std::vector<Slot> slots{1};  // slot 0 is never used
  std::deque<uint32_t> freeSlots;  // oldest first: a stale handle stays stale longest
  std::map<std::string, WinClass> classes;
  std::unordered_map<ULONG, void*> ptrByKey;
  std::unordered_map<void*, ULONG> keyByPtr;
  ULONG nextPtrKey = 0x7FFF0001;
  Window* desktop = nullptr;
  Window* object = nullptr;
  HWND active = 0;
  HWND focus = 0;
  // Counts changes of focus or activation: a change in progress stops once a
  // handler of one of its messages has made another.
  uint64_t focusEpoch = 0;
  FocusLock focusLock;
  HWND capture = 0;
  HPOINTER pointer = 0;
  POINTL mouse{0, 0};
  std::map<HMQ, std::unique_ptr<MsgQueue>> queues;
  HMQ nextHmq = 0x00010001;
  std::vector<Hook> hooks;
  std::map<HENUM, std::vector<HWND>> enums;
  HENUM nextEnum = 1;
  std::map<LONG, LONG> sysValues;
  Display* display = nullptr;
  ThreadTable* threads = nullptr;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  // Double-click detection.
  int lastDownButton = 0;
  ULONG lastDownTime = 0;
  POINTL lastDownPos{0, 0};
  bool lastWasDouble = false;
  USHORT loneShiftKey = 0;  // the shift key pressed last, while no other key or button followed
  HWND lastDownWindow = 0;
  std::atomic<bool> trace{false};
  // Accelerator tables by handle; the system table is made with the roots.
  std::map<HACCEL, std::vector<ACCEL>> accelTables;
  HACCEL nextAccel = 1;
  HACCEL systemAccel = 0;
};

// The active platform's window state (a process-lifetime platform is made on
// first use when a test did not create one).
State& St();

// Looking up handles; the caller holds St().mu. HWND_DESKTOP and HWND_OBJECT
// name the two roots.
Window* FindLocked(HWND hwnd);
WindowRef RefLocked(HWND hwnd);
WindowRef Ref(HWND hwnd);

// Records an error for the calling thread (left alone by calls that succeed).
void SetError(ULONG code, ULONG severity = SEVERITY_ERROR);
// The calling thread's queue, or null.
MsgQueue* OwnQueue();
MsgQueue* QueueOf(ThreadState& t);

// Calls a window's procedure on the calling thread (which must own it).
MRESULT CallProc(const WindowRef& w, ULONG msg, MPARAM mp1, MPARAM mp2);
// Puts a message into a thread's queue; false when it has none.
bool PostToThread(ThreadState& t, const QMSG& m);
void WakeThread(ThreadState& t);
ULONG MsgTime();

// Tree helpers (St().mu held).
bool IsDescendantLocked(const Window* w, const Window* ancestor);
Window* TopLevelLocked(Window* w);  // the ancestor that is a child of the desktop
void ScreenOriginLocked(const Window* w, LONG& x, LONG& y);
bool VisibleLocked(const Window* w);
void UnlinkLocked(Window* w);
void LinkLocked(Window* w, Window* parent, HWND insertBehind);

// A system value; St().mu held.
LONG SysValueLocked(State& s, LONG index);

// Positions (WinSetWindowPos without its checkpoint); carried out on the
// window's own thread.
BOOL SetWindowPos(HWND hwnd, HWND behind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
// The top-level window that becomes active when leaving stops being so: its
// owner's when that can take it, else the topmost other one; 0 for none.
HWND NextTopToActivate(HWND leaving);
HWND NextTopToActivateLocked(Window* leaving);

// Focus and activation (sent messages, no lock held), carried out on the
// thread of the window that gains them. ActivateTop(0, 0) leaves no window
// active. False when the window went before it could be activated.
bool ActivateTop(HWND top, HWND focusTarget);
void MoveFocusAwayFrom(HWND hwnd);
// A window that ran modally over its owner stops doing so (it is hidden or
// going): the owner is enabled again before anything else is activated.
void EndModality(HWND hwnd);

// Holds the focus lock for the calling chain of calls (re-entrant along it, and
// lent to a call nested on the holder's own thread). Taken over from a holder
// that is parked (suspended), which then finds the focus epoch changed and stops.
class FocusChangeScope {
 public:
  FocusChangeScope();
  ~FocusChangeScope();
  FocusChangeScope(const FocusChangeScope&) = delete;
  FocusChangeScope& operator=(const FocusChangeScope&) = delete;

 private:
  uint64_t generation_ = 0;
  const ThreadState* lentFrom_ = nullptr;  // the chain it was lent from
  int lentDepth_ = 0;
};
// Destroys every window of a thread (its queue is going).
void DestroyThreadWindows(ThreadState& t);
void DestroyQueueOf(ThreadState& t);

// Platform set-up and tear-down: the desktop and object roots; dropping everything.
void CreateRoots(State& s);
// The system accelerator table (St().mu held; accel.cpp).
void CreateSystemAccelTableLocked(State& s);
void TearDown(State& s);
// Makes a window record in a free slot (St().mu held); the caller links it.
WindowRef AllocWindowLocked(State& s);
void FreeSlotLocked(State& s, HWND hwnd);

}  // namespace os2::win
