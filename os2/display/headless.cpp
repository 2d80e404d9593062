#include "os2/display/headless.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace os2 {

namespace {
constexpr USHORT kVkTab = 0x06;
constexpr USHORT kVkNewline = 0x08;
constexpr USHORT kVkSpace = 0x10;
constexpr USHORT kVkBackspace = 0x05;
}  // namespace

HeadlessScreen::HeadlessScreen(int width, int height) { screen_.Resize(width, height); }

int HeadlessScreen::Width() const {
  std::lock_guard<std::mutex> g(mu_);
  return screen_.width;
}

int HeadlessScreen::Height() const {
  std::lock_guard<std::mutex> g(mu_);
  return screen_.height;
}

void HeadlessScreen::SetSize(int width, int height) {
  std::lock_guard<std::mutex> g(mu_);
  screen_.Resize(std::max(width, 1), std::max(height, 1));
  placed_.clear();
}

void HeadlessScreen::Present(ULONG window, const FrameBuffer& buffer, LONG x, LONG y, const RECTL& dirty) {
  std::lock_guard<std::mutex> g(mu_);
  placed_[window] = RECTL{x, y, x + buffer.width, y + buffer.height};
  LONG x0 = std::max<LONG>(dirty.xLeft, 0), x1 = std::min<LONG>(dirty.xRight, buffer.width);
  LONG y0 = std::max<LONG>(dirty.yBottom, 0), y1 = std::min<LONG>(dirty.yTop, buffer.height);
  for (LONG wy = y0; wy < y1; ++wy) {
    LONG sy = y + wy;
    if (sy < 0 || sy >= screen_.height) continue;
    for (LONG wx = x0; wx < x1; ++wx) {
      LONG sx = x + wx;
      if (sx < 0 || sx >= screen_.width) continue;
      screen_.AtPm(sx, sy) = buffer.AtPm(wx, wy);
    }
  }
}

void HeadlessScreen::Withdraw(ULONG window) {
  std::lock_guard<std::mutex> g(mu_);
  placed_.erase(window);
}

void HeadlessScreen::Tone(ULONG frequency, ULONG duration) {
  std::lock_guard<std::mutex> g(mu_);
  tones_.push_back({frequency, duration});
}

FrameBuffer HeadlessScreen::Snapshot() const {
  std::lock_guard<std::mutex> g(mu_);
  return screen_;
}

std::vector<os2::Tone> HeadlessScreen::Tones() const {
  std::lock_guard<std::mutex> g(mu_);
  return tones_;
}

void HeadlessScreen::ClearTones() {
  std::lock_guard<std::mutex> g(mu_);
  tones_.clear();
}

InputEvent HeadlessScreen::Event(InputEvent::Kind kind, USHORT modifiers) {
  InputEvent e;
  e.kind = kind;
  e.x = mouseX_;
  e.y = mouseY_;
  e.modifiers = modifiers;
  e.time = ++time_;
  return e;
}

void HeadlessScreen::MouseMove(LONG x, LONG y, USHORT modifiers) {
  mouseX_ = x;
  mouseY_ = y;
  Deliver(Event(InputEvent::kMouseMove, modifiers));
}

void HeadlessScreen::ButtonDown(int button, USHORT modifiers) {
  InputEvent e = Event(InputEvent::kButtonDown, modifiers);
  e.button = button;
  Deliver(e);
}

void HeadlessScreen::ButtonUp(int button, USHORT modifiers) {
  InputEvent e = Event(InputEvent::kButtonUp, modifiers);
  e.button = button;
  Deliver(e);
}

void HeadlessScreen::Click(LONG x, LONG y, int button, USHORT modifiers) {
  time_ += 5000;  // well past any double-click time
  MouseMove(x, y, modifiers);
  ButtonDown(button, modifiers);
  ButtonUp(button, modifiers);
}

void HeadlessScreen::DoubleClick(LONG x, LONG y, int button, USHORT modifiers) {
  Click(x, y, button, modifiers);
  ButtonDown(button, modifiers);
  ButtonUp(button, modifiers);
}

void HeadlessScreen::Key(USHORT vkey, USHORT modifiers) {
  InputEvent e = Event(InputEvent::kKeyDown, modifiers);
  e.vkey = vkey;
  e.scan = static_cast<UCHAR>(vkey);
  if (vkey == kVkSpace) e.ch = ' ';
  if (vkey == kVkTab) e.ch = '\t';
  if (vkey == kVkNewline) e.ch = '\r';
  if (vkey == kVkBackspace) e.ch = '\b';
  Deliver(e);
  e.kind = InputEvent::kKeyUp;
  e.time = ++time_;
  Deliver(e);
}

void HeadlessScreen::Char(char c, USHORT modifiers) {
  InputEvent e = Event(InputEvent::kKeyDown, modifiers);
  e.ch = static_cast<UCHAR>(c);
  e.scan = static_cast<UCHAR>(c);
  if (c == ' ') e.vkey = kVkSpace;
  if (c == '\r' || c == '\n') {
    e.vkey = kVkNewline;
    e.ch = '\r';
  }
  if (c == '\t') e.vkey = kVkTab;
  Deliver(e);
  e.kind = InputEvent::kKeyUp;
  e.time = ++time_;
  Deliver(e);
}

void HeadlessScreen::Type(const char* text) {
  for (const char* p = text; p && *p; ++p) {
    bool upper = *p >= 'A' && *p <= 'Z';
    Char(*p, upper ? kShift : 0);
  }
}

std::string DisplayNameFromEnvironment() {
  const char* v = std::getenv("OS2_DISPLAY");
  return v && *v ? std::string(v) : std::string("headless");
}

std::unique_ptr<Display> CreateDisplay(const std::string& name) {
  if (name != "headless")
    std::fprintf(stderr, "OS2_DISPLAY=%s is not available; using the headless screen\n", name.c_str());
  int w = 1024, h = 768;
  if (const char* size = std::getenv("OS2_SCREEN_SIZE")) {
    int a = 0, b = 0;
    if (std::sscanf(size, "%dx%d", &a, &b) == 2 && a > 0 && b > 0 && a <= 16384 && b <= 16384) {
      w = a;
      h = b;
    }
  }
  return std::make_unique<HeadlessScreen>(w, h);
}

}  // namespace os2
