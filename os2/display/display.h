// The surface interface every display implements (headless screen, X11): present
// a dirty rectangle of a top-level window's buffer, and deliver input. Everything
// else (window tree, hit testing, messages) is shared code in os2/win.
#pragma once

#include "os2/display/framebuffer.h"
#include "os2/os2def.h"

#include <memory>
#include <string>

namespace os2 {

// Raw input as a display sees it, in screen pixels with PM's origin at the bottom left.
struct InputEvent {
  enum Kind { kMouseMove, kButtonDown, kButtonUp, kKeyDown, kKeyUp };
  Kind kind = kMouseMove;
  LONG x = 0;
  LONG y = 0;
  int button = 0;       // 1, 2 or 3
  USHORT modifiers = 0; // KC_SHIFT, KC_CTRL, KC_ALT
  USHORT vkey = 0;      // VK_* or 0
  ULONG ch = 0;         // character (UTF-8 bytes, first in the low byte) or 0
  UCHAR scan = 0;
  ULONG time = 0;       // milliseconds, for double clicks
};

// Where a display delivers input; the window manager implements it.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void Deliver(const InputEvent& e) = 0;
};

class Display {
 public:
  virtual ~Display() = default;
  virtual const char* Name() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Shows the dirty rectangle (PM coordinates of the window, exclusive right and
  // top) of a top-level window's buffer; the window's bottom-left corner lies at
  // (x, y) on the screen.
  virtual void Present(ULONG window, const FrameBuffer& buffer, LONG x, LONG y, const RECTL& dirty) = 0;
  // The window is hidden or gone: its pixels leave the screen.
  virtual void Withdraw(ULONG window) = 0;
  // Records or plays a tone (DosBeep).
  virtual void Tone(ULONG frequency, ULONG duration) = 0;
  // The mouse pointer shape to show (a pointer handle).
  virtual void SetPointer(ULONG pointer) { pointer_ = pointer; }
  ULONG Pointer() const { return pointer_; }

  void SetInputSink(InputSink* sink) { sink_ = sink; }

 protected:
  void Deliver(const InputEvent& e) {
    if (sink_) sink_->Deliver(e);
  }

 private:
  InputSink* sink_ = nullptr;
  ULONG pointer_ = 0;
};

// The display the environment asks for: OS2_DISPLAY=headless (the default when
// nothing else is available) or x11. An unknown name falls back to headless
// with a message on standard error.
std::unique_ptr<Display> CreateDisplay(const std::string& name);
// The name OS2_DISPLAY gives, or "headless".
std::string DisplayNameFromEnvironment();

}  // namespace os2
