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
  bool destroying = false;
  bool destroyed = false;
  bool isObject = false;  // below the object root: never shown, never active
  // What the desktop shows of a top-level window beyond its position (toplevel.cpp).
  bool listed = false;      // has a Window List entry, under switchTitle
  bool modal = false;       // runs modally over its owner
  std::string switchTitle;
  std::unique_ptr<FrameBuffer> buffer;  // top-level windows only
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
  // before children, lower siblings before higher ones.
  std::vector<std::pair<HWND, os2::gpi::Region>> paint;
  std::vector<Timer> timers;
  uint64_t timerEpoch = 0;
  // Waits in WinGetMsg that ended with nothing to hand out (the queue's own
  // thread only): a reader that wakes without cause shows here.
  uint64_t idleWakeups = 0;
  bool cancelShutdownAlways = false;
};

struct Hook {
  HMQ hmq;  // 0: every queue
  LONG type;
  PFN pfn;
};

struct Slot {
  uint16_t generation = 1;
  WindowRef window;
};

struct State {
  std::mutex mu;
  std::vector<Slot> slots{1};  // slot 0 is never used
  std::vector<uint32_t> freeSlots;
  std::map<std::string, WinClass> classes;
  std::unordered_map<ULONG, void*> ptrByKey;
  std::unordered_map<void*, ULONG> keyByPtr;
  ULONG nextPtrKey = 0x7FFF0001;
  Window* desktop = nullptr;
  Window* object = nullptr;
  HWND active = 0;
  HWND focus = 0;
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
  HWND lastDownWindow = 0;
  std::atomic<bool> trace{false};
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

// Positions (WinSetWindowPos without its checkpoint).
BOOL SetWindowPos(HWND hwnd, HWND behind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
HWND NextTopToActivate(HWND leaving);

// Focus and activation (sent messages, no lock held). ActivateTop(0, 0) leaves
// no window active.
void ActivateTop(HWND top, HWND focusTarget);
void MoveFocusAwayFrom(HWND hwnd);
// Destroys every window of a thread (its queue is going).
void DestroyThreadWindows(ThreadState& t);
void DestroyQueueOf(ThreadState& t);

// Platform set-up and tear-down: the desktop and object roots; dropping everything.
void CreateRoots(State& s);
void TearDown(State& s);
// Makes a window record in a free slot (St().mu held); the caller links it.
WindowRef AllocWindowLocked(State& s);
void FreeSlotLocked(State& s, HWND hwnd);

}  // namespace os2::win
