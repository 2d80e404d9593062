// The surface interface every display implements (headless screen, X11): present
// a dirty rectangle of a top-level window's buffer, and deliver input. Everything
// else (window tree, hit testing, messages) is shared code in os2/win, which
// tells the display what it needs to know about top-level windows (where they
// are, their order, which one is active) through the notifications below.
#pragma once

#include "os2/display/framebuffer.h"
#include "os2/os2def.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace os2 {

// Raw input as a display sees it, in screen pixels with PM's origin at the bottom
// left, and what the desktop's window manager did to our windows.
struct InputEvent {
  enum Kind {
    kMouseMove,
    kButtonDown,
    kButtonUp,
    kWheel,  // the mouse wheel turned a notch: button 4 up, 5 down
    kKeyDown,
    kKeyUp,
    // The window manager's actions on a top-level window (`window`):
    kWindowMoved,        // now at x, y with size cx, cy
    kWindowMinimized,    // iconified
    kWindowRestored,     // de-iconified
    kWindowActivated,    // got the keyboard focus
    kWindowDeactivated,  // lost it to another program
    kWindowClose,        // close action on a window without a Window List entry: SC_CLOSE
    kWindowQuit,         // close action on a window with one: WM_QUIT to its queue
    // Another program dropped a value (`drop`) at x, y on the top-level window
    // `window`; KC_CTRL in modifiers when Ctrl was held.
    kDrop,
  };
  Kind kind = kMouseMove;
  LONG x = 0;
  LONG y = 0;
  int button = 0;       // 1, 2 or 3 (4 or 5 for the wheel)
  USHORT modifiers = 0; // KC_SHIFT, KC_CTRL, KC_ALT
  USHORT vkey = 0;      // VK_* or 0
  ULONG ch = 0;         // character (UTF-8 bytes, first in the low byte) or 0
  UCHAR scan = 0;
  ULONG time = 0;       // milliseconds, for double clicks
  ULONG window = 0;     // window events: the top-level window
  LONG cx = 0;
  LONG cy = 0;
  USHORT flags = 0;     // extra KC_* flags of a key (KC_DEADKEY, KC_COMPOSITE)
  std::shared_ptr<const struct DropData> drop;  // kDrop only
};

// A colour or a font carried by a drag (the kinds are DRAGVALUE_COLOR and
// DRAGVALUE_FONT of the drag API).
struct DragData {
  ULONG kind = 0;
  LONG rgb = 0;      // 0x00RRGGBB
  std::string font;  // "10.Helv"
};

// A value another program dropped on one of our windows. The thread that takes
// it calls finished with whether a window took it, so the other program learns
// the outcome.
struct DropData {
  DragData value;
  std::function<void(bool)> finished;
};

// Where a drag of ours is over, as a display sees it.
enum class DragOver {
  kOurs,      // a window of this process, or no other program's window: the caller decides
  kAccepted,  // another program's window that takes the value
  kRefused,   // another program's window (or the desktop) that does not
};

// Where a display delivers input; the window manager implements it.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void Deliver(const InputEvent& e) = 0;
};

// What a display is told about one top-level window.
struct TopLevelState {
  ULONG window = 0;
  LONG x = 0, y = 0, cx = 0, cy = 0;  // PM screen coordinates
  bool visible = false;
  bool minimized = false;
  ULONG owner = 0;      // the top-level window it belongs to (a dialog's owner), or 0
  bool popup = false;   // a menu or drop-down list: placed by us alone, no window manager
  bool listed = false;  // has a Window List entry: taskbar presence under its title
  bool modal = false;   // runs modally over its owner
  std::string title;
};

// Directions of an interactive move or size (the window manager's numbering).
enum class MoveResize { kSizeTopLeft = 0, kSizeTop, kSizeTopRight, kSizeRight, kSizeBottomRight,
                        kSizeBottom, kSizeBottomLeft, kSizeLeft, kMove,
                        kSizeKeyboard, kMoveKeyboard };  // with the arrow keys

// A dirty rectangle of a top-level window's buffer, copied out while the window
// system held its locks: a display may then take its time showing it (a round
// trip to an X server that stopped reading) without holding anyone up.
struct WindowPixels {
  ULONG window = 0;
  int width = 0, height = 0;  // the whole buffer
  LONG x = 0, y = 0;          // the window's bottom-left corner on the screen
  RECTL dirty{};              // PM coordinates of the window, inside the buffer
  FrameBuffer area;           // the dirty rectangle's pixels, top row first

  // Cuts the dirty rectangle (exclusive right and top, clipped to the buffer)
  // out of a whole buffer.
  static WindowPixels Cut(ULONG window, const FrameBuffer& buffer, LONG x, LONG y, const RECTL& dirty);
  bool Empty() const { return area.width == 0 || area.height == 0; }
};

class Display {
 public:
  virtual ~Display() = default;
  virtual const char* Name() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Shows a copied dirty rectangle of a top-level window's buffer.
  virtual void Present(const WindowPixels& shown) = 0;
  // Shows the dirty rectangle (PM coordinates of the window, exclusive right and
  // top) of a top-level window's buffer; the window's bottom-left corner lies at
  // (x, y) on the screen.
  void Present(ULONG window, const FrameBuffer& buffer, LONG x, LONG y, const RECTL& dirty) {
    Present(WindowPixels::Cut(window, buffer, x, y, dirty));
  }
  // The window is hidden or gone: its pixels leave the screen.
  virtual void Withdraw(ULONG window) = 0;
  // The window is destroyed: nothing of it is kept.
  virtual void Forget(ULONG window) { Withdraw(window); }
  // Records or plays a tone (DosBeep). True when the call took the tone's time
  // itself; otherwise the caller waits.
  virtual bool Tone(ULONG frequency, ULONG duration) = 0;
  // The mouse pointer shape to show (a pointer handle).
  virtual void SetPointer(ULONG pointer) { pointer_ = pointer; }
  ULONG Pointer() const { return pointer_; }

  // Notifications from the window manager (default: nothing to do).
  // Position, size, visibility, owner, kind or title of a top-level window changed.
  virtual void UpdateTopLevel(const TopLevelState&) {}
  // The z-order of the top-level windows, topmost first.
  virtual void Restack(const std::vector<ULONG>&) {}
  // PM made this top-level window active (0: none of ours).
  virtual void Activate(ULONG) {}
  // Mouse capture went to a window inside this top-level window (0: released).
  virtual void SetCapture(ULONG) {}
  // Lets the user move or size the window with the mouse, starting at screen
  // point (x, y); false when the desktop does not offer it (the caller tracks).
  virtual bool BeginMoveResize(ULONG, LONG, LONG, MoveResize) { return false; }

  // A drag of a value out of one of our windows to other programs' windows
  // (XDND on X11). BeginDrag offers the value; DragMove follows the pointer
  // (screen point); DragDrop drops on another program's window that accepted
  // (true when it took the value); EndDrag leaves whatever target is left. A
  // display without other programs keeps these: every point is ours.
  virtual void BeginDrag(const DragData&) {}
  virtual DragOver DragMove(LONG, LONG) { return DragOver::kOurs; }
  virtual bool DragDrop(LONG, LONG) { return false; }
  virtual void EndDrag() {}

  // Text on the clipboard: ours until another program takes it.
  virtual void SetClipboardText(const std::string& utf8) { clipboard_ = utf8; }
  virtual bool QueryClipboardText(std::string* utf8) {
    *utf8 = clipboard_;
    return !clipboard_.empty();
  }
  virtual void ClearClipboard() { clipboard_.clear(); }

  void SetInputSink(InputSink* sink) { sink_ = sink; }
  // Called when the display goes away under the programs (the X server ended).
  void SetLostHandler(std::function<void()> handler) { lost_ = std::move(handler); }

 protected:
  void Deliver(const InputEvent& e) {
    if (sink_) sink_->Deliver(e);
  }
  void ReportLost() {
    if (lost_) lost_();
  }

 private:
  InputSink* sink_ = nullptr;
  std::function<void()> lost_;
  ULONG pointer_ = 0;
  std::string clipboard_;
};

// A pointer's picture as a desktop shows it: per pixel a colour, transparency
// or inversion of the screen; rows top first, hot spot from the bottom left.
struct PointerPicture {
  enum Op : uint8_t { kTransparent, kOpaque, kInvert };
  int width = 0, height = 0;
  int xHotspot = 0, yHotspot = 0;
  std::vector<uint8_t> ops;
  std::vector<uint32_t> colors;  // 0x00RRGGBB
};
// Where a display gets the picture of a pointer handle: the drawing layer,
// which owns pointers, registers it (the display does not depend on it).
// Without a source, or for a handle it does not know, the desktop's standard
// arrow is shown.
using PointerPictureSource = bool (*)(ULONG pointer, PointerPicture* out);
void SetPointerPictureSource(PointerPictureSource source);
PointerPictureSource GetPointerPictureSource();

// The process exit code when the chosen display cannot be opened.
inline constexpr int kExitNoDisplay = 69;

// The display the environment asks for: OS2_DISPLAY=headless or x11; when
// OS2_DISPLAY is not set, x11 if DISPLAY is set and headless otherwise. Null
// when it cannot be opened, with the reason in *error.
std::unique_ptr<Display> CreateDisplay(const std::string& name, std::string* error = nullptr);
// The name the environment gives (see CreateDisplay).
std::string DisplayNameFromEnvironment();

// True once the display has gone away under the running programs (the X
// server ended): nothing more can be shown, and message boxes answer at once
// with their default button.
bool DisplayLost();
void SetDisplayLost(bool lost);

// SIGTERM, SIGHUP and SIGINT call handler() on a thread of its own (the signal
// handler only writes to a pipe). Installed once per process; a later call
// replaces the handler. The third signal ends the process at once, so a
// program that hangs (or keeps refusing to end) can still be stopped.
void WatchShutdownSignals(std::function<void()> handler);

}  // namespace os2
