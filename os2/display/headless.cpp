/*
 * Keeps its own copy of every presented window's pixels and rebuilds screen rectangles from those
 * copies, so a snapshot can be taken at any moment. Presenting, withdrawing, minimizing and
 * restacking all end in ComposeLocked, which expects mu_ to be held already. Injected input takes
 * the other way: a method builds an event, stamps it with a clock that only rises, and hands it to
 * Deliver without holding mu_, so a handler may call back into the screen. The pointer position
 * and the clock therefore lie outside the lock.
 */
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

// Sizes below 1 become 1. The window copies are dropped, so the screen stays blank until each
// window is presented again; the z-order and the recorded states survive.
void HeadlessScreen::SetSize(int width, int height) {
  std::lock_guard<std::mutex> g(mu_);
  screen_.Resize(std::max(width, 1), std::max(height, 1));
  placed_.clear();
}

void HeadlessScreen::SetPresentHook(std::function<void(ULONG window)> hook) {
  std::lock_guard<std::mutex> g(mu_);
  presentHook_ = std::move(hook);
}

void HeadlessScreen::Present(const WindowPixels& shown) {
  std::function<void(ULONG)> hook;
  {
    std::lock_guard<std::mutex> g(mu_);
    // The hook is copied under the lock and called outside it: mu_ is not recursive, and a hook
    // that stalls must not block the other threads that query the screen.
    hook = presentHook_;
  }
  if (hook) hook(shown.window);
  std::lock_guard<std::mutex> g(mu_);
  auto [it, added] = placed_.try_emplace(shown.window);
  Placed& p = it->second;
  // Only a first presentation takes a number, so a repaint never changes how unnamed windows
  // stack. A withdrawn window loses its number and gets a new, higher one when it comes back.
  if (added) p.sequence = ++sequence_;
  // Must be read before the size and position change below: it is the area the window may uncover.
  RECTL old{p.x, p.y, p.x + p.pixels.width, p.y + p.pixels.height};
  bool resized = p.pixels.width != shown.width || p.pixels.height != shown.height;
  bool whole = added || resized || p.x != shown.x || p.y != shown.y;
  // Resize blanks the copy, so after a change of size only the dirty part holds real pixels until
  // the rest is presented.
  if (resized) p.pixels.Resize(shown.width, shown.height);
  const RECTL& d = shown.dirty;
  // Row 0 of the area is the top row of the dirty rectangle. With yTop = 40 it lands on PM row 39,
  // the next one on 38. Nothing is clipped here, so the dirty rectangle must lie inside the
  // window.
  for (int row = 0; row < shown.area.height; ++row)
    std::copy_n(shown.area.Row(row), shown.area.width,
                &p.pixels.AtPm(static_cast<int>(d.xLeft), static_cast<int>(d.yTop) - 1 - row));
  p.x = shown.x;
  p.y = shown.y;
  // The new position is already stored, so composing the old rectangle no longer draws the window
  // there and shows what lies below it.
  if (whole && !added) ComposeLocked(old);
  if (whole)
    ComposeLocked(RECTL{p.x, p.y, p.x + p.pixels.width, p.y + p.pixels.height});
  else if (!shown.Empty())
    ComposeLocked(RECTL{p.x + d.xLeft, p.y + d.yBottom, p.x + d.xRight, p.y + d.yTop});
}

// The lock is given up before Withdraw, which takes the same non-recursive mutex itself.
void HeadlessScreen::Forget(ULONG window) {
  {
    std::lock_guard<std::mutex> g(mu_);
    states_.erase(window);
  }
  Withdraw(window);
}

void HeadlessScreen::Activate(ULONG window) {
  std::lock_guard<std::mutex> g(mu_);
  active_ = window;
}

void HeadlessScreen::SetCapture(ULONG window) {
  std::lock_guard<std::mutex> g(mu_);
  capture_ = window;
}

std::optional<TopLevelState> HeadlessScreen::TopLevelOf(ULONG window) const {
  std::lock_guard<std::mutex> g(mu_);
  auto it = states_.find(window);
  if (it == states_.end()) return std::nullopt;
  return it->second;
}

std::vector<ULONG> HeadlessScreen::Order() const {
  std::lock_guard<std::mutex> g(mu_);
  return order_;
}

ULONG HeadlessScreen::Active() const {
  std::lock_guard<std::mutex> g(mu_);
  return active_;
}

ULONG HeadlessScreen::Capture() const {
  std::lock_guard<std::mutex> g(mu_);
  return capture_;
}

void HeadlessScreen::Withdraw(ULONG window) {
  std::lock_guard<std::mutex> g(mu_);
  auto it = placed_.find(window);
  if (it == placed_.end()) return;
  RECTL old{it->second.x, it->second.y, it->second.x + it->second.pixels.width,
            it->second.y + it->second.pixels.height};
  placed_.erase(it);
  ComposeLocked(old);
}

// Only a change of the minimized flag alters the picture here; the position on the screen comes
// with Present, not with the state.
void HeadlessScreen::UpdateTopLevel(const TopLevelState& state) {
  std::lock_guard<std::mutex> g(mu_);
  states_[state.window] = state;
  auto it = placed_.find(state.window);
  if (it == placed_.end() || it->second.hidden == state.minimized) return;
  it->second.hidden = state.minimized;
  const Placed& p = it->second;
  ComposeLocked(RECTL{p.x, p.y, p.x + p.pixels.width, p.y + p.pixels.height});
}

void HeadlessScreen::Restack(const std::vector<ULONG>& topFirst) {
  std::lock_guard<std::mutex> g(mu_);
  if (topFirst == order_) return;
  order_ = topFirst;
  ComposeLocked(RECTL{0, 0, screen_.width, screen_.height});
}

void HeadlessScreen::ComposeLocked(const RECTL& area) {
  // Clips to the screen; upper bounds are exclusive. On a 100 x 80 screen a window spanning x
  // 80..130 and y -20..30 leaves 80..100 and 0..30.
  LONG x0 = std::max<LONG>(area.xLeft, 0), x1 = std::min<LONG>(area.xRight, screen_.width);
  LONG y0 = std::max<LONG>(area.yBottom, 0), y1 = std::min<LONG>(area.yTop, screen_.height);
  if (x0 >= x1 || y0 >= y1) return;
  // Bottom first: windows in the z-order from its bottom, then the ones it does
  // not name in the order they were first presented.
  std::vector<const Placed*> stack;
  // The order is topmost first, so it is walked backwards: for {1, 2} window 2 is painted first
  // and window 1 over it. Ids without presented pixels are skipped.
  for (auto it = order_.rbegin(); it != order_.rend(); ++it)
    if (auto p = placed_.find(*it); p != placed_.end()) stack.push_back(&p->second);
  std::vector<const Placed*> rest;
  for (auto& [id, p] : placed_)
    if (std::find(order_.begin(), order_.end(), id) == order_.end()) rest.push_back(&p);
  std::sort(rest.begin(), rest.end(), [](const Placed* a, const Placed* b) { return a->sequence < b->sequence; });
  // Windows the z-order does not name are painted last and so lie above all named ones.
  stack.insert(stack.end(), rest.begin(), rest.end());
  for (LONG sy = y0; sy < y1; ++sy) std::fill(&screen_.AtPm(x0, sy), &screen_.AtPm(x0, sy) + (x1 - x0), 0u);
  for (const Placed* p : stack) {
    if (p->hidden) continue;
    LONG wx0 = std::max(x0, p->x), wx1 = std::min(x1, p->x + p->pixels.width);
    LONG wy0 = std::max(y0, p->y), wy1 = std::min(y1, p->y + p->pixels.height);
    for (LONG sy = wy0; sy < wy1; ++sy)
      for (LONG sx = wx0; sx < wx1; ++sx) screen_.AtPm(sx, sy) = p->pixels.AtPm(sx - p->x, sy - p->y);
  }
}

// False tells the caller that no time was spent playing, so the waiting is left to it.
bool HeadlessScreen::Tone(ULONG frequency, ULONG duration) {
  std::lock_guard<std::mutex> g(mu_);
  tones_.push_back({frequency, duration});
  return false;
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

void HeadlessScreen::Wheel(bool up, USHORT modifiers) {
  InputEvent e = Event(InputEvent::kWheel, modifiers);
  e.button = up ? 4 : 5;
  Deliver(e);
}

// Built without Event(), because a drop brings its own point and must leave the remembered pointer
// position alone.
void HeadlessScreen::Drop(LONG x, LONG y, const DragData& value, USHORT modifiers, std::function<void(bool)> done) {
  InputEvent e;
  e.kind = InputEvent::kDrop;
  e.x = x;
  e.y = y;
  e.modifiers = modifiers;
  e.time = ++time_;
  e.drop = std::make_shared<DropData>(DropData{value, std::move(done)});
  Deliver(e);  // the window manager finds the window at the point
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

// The second press follows the first by two ticks. From a clock of 1000: move 6001, down 6002, up
// 6003, down 6004, up 6005.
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
    const auto lead = static_cast<unsigned char>(*p);
    if (lead >= 0xC0) {  // a character beyond ASCII arrives whole, as the input method composes it
      size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      ULONG ch = 0;
      size_t i = 0;
      // The bytes are packed with the first one lowest: C3 A9 gives 0xA9C3. A text that ends
      // inside a character stops the loop at the terminator.
      for (; i < len && p[i]; ++i) ch |= static_cast<ULONG>(static_cast<unsigned char>(p[i])) << (8 * i);
      InputEvent e = Event(InputEvent::kKeyDown, 0);
      e.ch = ch;
      e.flags |= 0x0400;  // KC_COMPOSITE
      Deliver(e);
      // The loop's own ++p takes the last step, hence one less than the bytes read.
      p += i - 1;
      continue;
    }
    bool upper = *p >= 'A' && *p <= 'Z';
    // Only capital letters carry Shift; signs that need Shift on a real keyboard come without it.
    Char(*p, upper ? kShift : 0);
  }
}

}  // namespace os2
