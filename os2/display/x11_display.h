// Internal to the X11 display: the display object shared by x11*.cpp.
//
// Threads: an event thread of the display reads the X connection (one poll on
// its descriptor and a wake-up pipe) and delivers input to the window manager;
// the threads that paint call Present directly. Every Xlib call is made with
// mu_ held, so a broken connection found by one thread never leaves another
// blocked inside Xlib, and once the connection is lost no Xlib call is made.
#pragma once

#include "os2/display/x11.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace os2::x11 {

struct Atoms {
  Atom wmProtocols, wmDeleteWindow, wmState, wmTransientFor, wmClientMachine;
  Atom netWmPing, netWmPid, netWmName, netWmState, netWmStateSkipTaskbar, netWmStateSkipPager, netWmStateModal,
      netWmStateHidden, netActiveWindow, netWmMoveResize, netSupported, netWmWindowType, netWmWindowTypeNormal,
      netWmWindowTypeDialog, netWmWindowTypePopupMenu, netWmUserTime, netClientList, motifWmHints, utf8String;
  Atom clipboard, targets, text, clipData;
};

// The XDND protocol's atoms and the value types we speak.
struct DndAtoms {
  Atom aware, proxy, selection, enter, position, status, leave, drop, finished, actionCopy, typeList;
  Atom color, font, textUtf8, data;
};

// A drag of ours over other programs' windows (guarded by mu_).
struct DragOut {
  bool active = false;
  DragData value;
  std::vector<Atom> types;
  ::Window target = 0;  // another program's window that speaks XDND
  int version = 0;
  bool statusPending = false;    // a position went out and its status has not come back
  bool positionWaiting = false;  // the pointer moved meanwhile: send it with the status
  bool accepted = false;
  bool dropSent = false, finished = false, taken = false;
  int rx = 0, ry = 0;  // root coordinates of the pointer
};

// Another program's drag over one of our windows (guarded by mu_).
struct DragIn {
  ::Window source = 0;
  ::Window xid = 0;  // our window under it
  ULONG window = 0;
  int version = 0;
  Atom type = None;  // the type we take from what it offers, or None
  bool accepted = false;
  bool converting = false;
  int rx = 0, ry = 0;
  USHORT modifiers = 0;
};

struct Win {
  ULONG pm = 0;
  ::Window xid = 0;
  XIC xic = nullptr;
  TopLevelState st;             // what PM said last
  int gx = 0, gy = 0, gw = 0, gh = 0;  // X geometry we asked for or were told (root coordinates)
  unsigned long configSerial = 0;      // configure events before this request are stale
  bool mapped = false;          // we asked for it to be shown
  bool viewable = false;        // MapNotify seen
  bool xIconic = false;         // the window manager shows it as an icon
  bool activatePending = false; // activate once it is viewable
  bool raisePending = false;    // raise again once the window manager has shown it
  bool reparented = false;
  bool transientSet = false;
  bool listedSet = false, modalSet = false;
  ULONG transientFor = 0;
  std::string titleSet;
  // The window's pixels, kept by the server: exposures are copied from it
  // without a round trip to us, and our memory holds no second copy.
  Pixmap pixmap = 0;
  int pw = 0, ph = 0;
};

class X11Display final : public os2::Display {
 public:
  static std::unique_ptr<X11Display> Open(std::string* error);
  ~X11Display() override;

  const char* Name() const override { return "x11"; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  using Display::Present;
  void Present(const WindowPixels& shown) override;
  void Withdraw(ULONG window) override;
  void Forget(ULONG window) override;
  bool Tone(ULONG frequency, ULONG duration) override;
  void SetPointer(ULONG pointer) override;
  void UpdateTopLevel(const TopLevelState& state) override;
  void Restack(const std::vector<ULONG>& topFirst) override;
  void Activate(ULONG window) override;
  void SetCapture(ULONG window) override;
  bool BeginMoveResize(ULONG window, LONG x, LONG y, MoveResize how) override;
  void SetClipboardText(const std::string& utf8) override;
  bool QueryClipboardText(std::string* utf8) override;
  void ClearClipboard() override;
  void BeginDrag(const DragData& value) override;
  DragOver DragMove(LONG x, LONG y) override;
  bool DragDrop(LONG x, LONG y) override;
  void EndDrag() override;

  // Set from Xlib's I/O error path (any thread, possibly inside a call holding mu_).
  void MarkBroken();

 private:
  X11Display() = default;
  bool Connect(std::string* error);
  void CreateXWindow(Win& w);
  void DestroyXWindow(Win& w);
  void EnsureImage(Win& w, int width, int height);
  void FreeImage(Win& w);
  // Copies a rectangle of the window's pixmap to the window (x, y from the top left).
  void PutImage(Win& w, int x, int y, int width, int height);
  // Sends pixels (rows top first) to the rectangle at x, y of the window's pixmap.
  void Upload(Win& w, int x, int y, const FrameBuffer& area);
  bool EnsureStage(int width, int height);
  void FreeStage();
  void SetNetState(Win& w, Atom state, bool on);
  void SetTitle(Win& w, const std::string& title);
  void SetTransient(Win& w);
  void ApplyGeometry(Win& w, bool hints);
  void RequestActivate(Win& w);
  // The window manager has shown a window raised before: raise it again, with
  // the windows PM has above it. mu_ held.
  void RaiseAgain(Win& w);
  Cursor CursorFor(const PointerPicture* picture);
  bool Supported(Atom a) const;
  Win* FindX(::Window xid);
  void Wake();
  // Sends what is buffered; events that a round trip of this thread read into
  // Xlib's queue are the event thread's, which sleeps on the socket: wake it.
  void Flush();
  bool Broken() const { return broken_.load(std::memory_order_acquire); }

  // Event thread (x11_events.cpp).
  void EventLoop();
  void Handle(XEvent& ev, std::vector<InputEvent>& out, bool& focusIn, bool& focusOut);
  void HandleKey(Win& w, XKeyEvent& ev, std::vector<InputEvent>& out);
  void HandleConfigure(Win& w, XConfigureEvent& ev, std::vector<InputEvent>& out);
  void HandleWmState(Win& w, std::vector<InputEvent>& out);
  // Clipboard (x11_clipboard.cpp).
  void HandleSelectionRequest(XSelectionRequestEvent& ev);
  // Drag and drop between programs (x11_dnd.cpp); mu_ held unless said.
  void InitDnd();
  void SetDndAware(Win& w);
  bool HandleDndMessage(XClientMessageEvent& ev, std::vector<InputEvent>& out);  // false: not XDND
  void HandleDndSelection(XSelectionEvent& ev, std::vector<InputEvent>& out);
  bool AnswerDndRequest(XSelectionRequestEvent& req, Atom prop);
  void SendDnd(::Window to, Atom type, long l0, long l1, long l2, long l3, long l4);
  ::Window DndTargetAt(int rx, int ry, bool* ours, int* version);
  void SendPosition();
  void LeaveTarget();
  void FinishDrop(::Window source, ::Window xid, bool taken);  // mu_ not held

  ::Display* dpy_ = nullptr;
  int screen_ = 0;
  ::Window root_ = 0;
  ::Window helper_ = 0;  // owns the selection, carries the program's identity
  Visual* visual_ = nullptr;
  int depth_ = 24;
  Colormap colormap_ = 0;
  GC gc_ = nullptr;
  int width_ = 0, height_ = 0;
  bool shm_ = false;
  // One shared-memory image for large uploads, shared by every window.
  XImage* stage_ = nullptr;
  XShmSegmentInfo stageShm_{};
  XIM xim_ = nullptr;
  Atoms a_{};
  std::vector<Atom> supported_;
  std::string resName_, resClass_;
  Time lastTime_ = CurrentTime;
  ULONG focusPm_ = 0;  // our window that has the X focus, or 0

  std::mutex mu_;
  std::map<ULONG, Win> wins_;
  std::vector<ULONG> stacked_;  // the last order we gave, topmost first
  std::map<uint64_t, Cursor> cursors_;  // by picture
  std::vector<unsigned> keysDown_;      // key codes pressed and not yet released (repeats)
  Cursor cursor_ = 0;
  ULONG grab_ = 0;

  // Clipboard (guarded by mu_): the text while we own the selection.
  std::string clipOwned_;
  bool ownsClipboard_ = false;

  // Drag and drop (guarded by mu_).
  DndAtoms dnd_{};
  DragOut drag_;
  DragIn dropIn_;
  std::condition_variable dndCv_;  // a status or the end of a drop of ours came back

  int wake_[2] = {-1, -1};
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> broken_{false};
  bool lostReported_ = false;
};

}  // namespace os2::x11
