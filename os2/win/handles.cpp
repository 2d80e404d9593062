// The window table: handles are a slot index in the low word and a generation in
// the high word, so a handle of a destroyed window is recognised as stale.
#include "os2/win/state.h"

namespace os2::win {

namespace {
constexpr uint32_t kMaxSlots = 0xFFFF;
}

WindowRef AllocWindowLocked(State& s) {
  uint32_t index;
  if (!s.freeSlots.empty()) {
    index = s.freeSlots.front();
    s.freeSlots.pop_front();
  } else {
    if (s.slots.size() > kMaxSlots) return nullptr;
    index = static_cast<uint32_t>(s.slots.size());
    s.slots.emplace_back();
  }
  auto w = std::make_shared<Window>();
  w->hwnd = (static_cast<HWND>(s.slots[index].generation) << 16) | index;
  s.slots[index].window = w;
  return w;
}

void FreeSlotLocked(State& s, HWND hwnd) {
  uint32_t index = hwnd & 0xFFFF;
  if (index == 0 || index >= s.slots.size()) return;
  Slot& slot = s.slots[index];
  slot.window.reset();
  slot.generation = static_cast<uint16_t>(slot.generation == 0xFFFF ? 1 : slot.generation + 1);
  s.freeSlots.push_back(index);
}

Window* FindLocked(HWND hwnd) {
  State& s = St();
  if (hwnd == HWND_DESKTOP) return s.desktop;
  if (hwnd == HWND_OBJECT) return s.object;
  uint32_t index = hwnd & 0xFFFF;
  if (index == 0 || index >= s.slots.size()) return nullptr;
  const Slot& slot = s.slots[index];
  if (!slot.window || slot.generation != (hwnd >> 16)) return nullptr;
  return slot.window.get();
}

WindowRef RefLocked(HWND hwnd) {
  Window* w = FindLocked(hwnd);
  if (!w) return nullptr;
  return St().slots[w->hwnd & 0xFFFF].window;
}

WindowRef Ref(HWND hwnd) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  return RefLocked(hwnd);
}

void SetError(ULONG code, ULONG severity) { Self().pmError = MAKEERRORID(severity, code); }

ULONG MsgTime() {
  return static_cast<ULONG>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - St().start)
                                .count());
}

bool IsDescendantLocked(const Window* w, const Window* ancestor) {
  for (const Window* p = w ? w->parent : nullptr; p; p = p->parent)
    if (p == ancestor) return true;
  return false;
}

Window* TopLevelLocked(Window* w) {
  State& s = St();
  while (w && w->parent && w->parent != s.desktop && w->parent != s.object) w = w->parent;
  if (!w || !w->parent) return nullptr;
  return w;
}

void ScreenOriginLocked(const Window* w, LONG& x, LONG& y) {
  x = 0;
  y = 0;
  for (; w && w->parent; w = w->parent) {
    x += w->x;
    y += w->y;
  }
}

bool VisibleLocked(const Window* w) {
  State& s = St();
  for (; w; w = w->parent) {
    if (w == s.desktop) return true;
    if (w == s.object || !(w->style & WS_VISIBLE)) return false;
  }
  return false;
}

void UnlinkLocked(Window* w) {
  if (!w->parent) return;
  auto& c = w->parent->children;
  for (auto it = c.begin(); it != c.end(); ++it)
    if (*it == w) {
      c.erase(it);
      break;
    }
  w->parent = nullptr;
}

void LinkLocked(Window* w, Window* parent, HWND insertBehind) {
  w->parent = parent;
  auto& c = parent->children;
  if (insertBehind == HWND_BOTTOM) {
    c.push_back(w);
    return;
  }
  if (insertBehind != HWND_TOP) {
    for (auto it = c.begin(); it != c.end(); ++it)
      if ((*it)->hwnd == insertBehind) {
        c.insert(it + 1, w);
        return;
      }
  }
  c.insert(c.begin(), w);
}

void CreateRoots(State& s) {
  std::lock_guard<std::mutex> g(s.mu);
  WindowRef d = AllocWindowLocked(s);
  d->cls.name = "#32766";
  d->proc = WinDefWindowProc;
  d->style = WS_VISIBLE;
  d->cx = s.display->Width();
  d->cy = s.display->Height();
  s.desktop = d.get();
  WindowRef o = AllocWindowLocked(s);
  o->cls.name = "#32767";
  o->proc = WinDefWindowProc;
  o->isObject = true;
  s.object = o.get();
  CreateSystemAccelTableLocked(s);
}

void TearDown(State& s) {
  // Windows go without messages: the test or program that made them is over.
  std::lock_guard<std::mutex> g(s.mu);
  for (auto& q : s.queues) {
    std::lock_guard<std::mutex> tg(q.second->thread->mu);
    q.second->thread->queue = nullptr;
  }
  s.queues.clear();
  for (auto& slot : s.slots) {
    if (slot.window) slot.window->children.clear();
    slot.window.reset();
  }
  s.desktop = nullptr;
  s.object = nullptr;
}

}  // namespace os2::win
