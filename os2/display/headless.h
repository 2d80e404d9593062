// The headless screen: a virtual screen (default 1024 x 768) for tests. It keeps
// the presented pixels of every top-level window and composes them in z-order,
// so a snapshot shows what an X screen shows for the same windows; it records
// tones and lets a test inject mouse and keyboard input as a user would make it.
#pragma once

#include "os2/display/display.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace os2 {

// Modifier flags of injected input (the same bits as KC_SHIFT, KC_CTRL, KC_ALT).
inline constexpr USHORT kShift = 0x0008;
inline constexpr USHORT kCtrl = 0x0010;
inline constexpr USHORT kAlt = 0x0020;

struct Tone {
  ULONG frequency;
  ULONG duration;
  bool operator==(const Tone&) const = default;
};

class HeadlessScreen : public Display {
 public:
  explicit HeadlessScreen(int width = 1024, int height = 768);

  const char* Name() const override { return "headless"; }
  int Width() const override;
  int Height() const override;
  void SetSize(int width, int height);

  using Display::Present;
  void Present(const WindowPixels& shown) override;
  void Withdraw(ULONG window) override;
  void Forget(ULONG window) override;
  bool Tone(ULONG frequency, ULONG duration) override;
  void UpdateTopLevel(const TopLevelState& state) override;
  void Restack(const std::vector<ULONG>& topFirst) override;
  void Activate(ULONG window) override;
  void SetCapture(ULONG window) override;

  // What the window manager told the screen, as a desktop would see it.
  std::optional<TopLevelState> TopLevelOf(ULONG window) const;
  std::vector<ULONG> Order() const;  // topmost first
  ULONG Active() const;
  ULONG Capture() const;
  // Acts as a desktop's window manager would (moves, iconifies, closes a
  // window; InputEvent::kWindow* events).
  void WindowManager(const InputEvent& e) { Deliver(e); }
  // Acts as the end of the X session does.
  void LoseDisplay() { ReportLost(); }
  // Called on the presenting thread before each picture is taken in, with no
  // lock of the screen held: a test stalls presenting with it, as an X server
  // that stops reading stalls a real desktop.
  void SetPresentHook(std::function<void(ULONG window)> hook);

  // What is on the screen (row 0 at the top).
  FrameBuffer Snapshot() const;
  std::vector<os2::Tone> Tones() const;
  void ClearTones();

  // Input, in screen coordinates with the origin at the bottom left.
  void MouseMove(LONG x, LONG y, USHORT modifiers = 0);
  void ButtonDown(int button, USHORT modifiers = 0);
  void ButtonUp(int button, USHORT modifiers = 0);
  // One notch of the mouse wheel where the pointer is: up (away from the user) or down.
  void Wheel(bool up, USHORT modifiers = 0);
  // Move there, press and release. Separate clicks are far enough apart in time
  // never to count as a double click.
  void Click(LONG x, LONG y, int button = 1, USHORT modifiers = 0);
  void DoubleClick(LONG x, LONG y, int button = 1, USHORT modifiers = 0);
  // A virtual key (VK_*) pressed and released with modifiers.
  void Key(USHORT vkey, USHORT modifiers = 0);
  // A character key (a letter, digit, sign) pressed and released with modifiers.
  void Char(char c, USHORT modifiers = 0);
  // Types a text, character by character (UTF-8: a character beyond ASCII comes
  // whole, as the input method hands over a composed one).
  void Type(const char* text);

  // Another program drops a value at (x, y), with Ctrl when modifiers hold
  // kCtrl; done (if given) learns whether a window took it.
  void Drop(LONG x, LONG y, const DragData& value, USHORT modifiers = 0, std::function<void(bool)> done = {});

  LONG MouseX() const { return mouseX_; }
  LONG MouseY() const { return mouseY_; }

 private:
  InputEvent Event(InputEvent::Kind kind, USHORT modifiers);

  struct Placed {
    FrameBuffer pixels;  // the window's own copy
    LONG x = 0, y = 0;
    bool hidden = false;    // minimized
    uint64_t sequence = 0;  // presentation order, for windows the z-order does not name
  };
  // Redraws a screen rectangle (PM coordinates) from the windows, bottom first.
  void ComposeLocked(const RECTL& area);

  mutable std::mutex mu_;
  std::function<void(ULONG)> presentHook_;
  FrameBuffer screen_;
  std::vector<os2::Tone> tones_;
  std::map<ULONG, Placed> placed_;
  std::vector<ULONG> order_;  // topmost first
  std::map<ULONG, TopLevelState> states_;
  ULONG active_ = 0;
  ULONG capture_ = 0;
  uint64_t sequence_ = 0;
  LONG mouseX_ = 0;
  LONG mouseY_ = 0;
  ULONG time_ = 1000;
};

}  // namespace os2
