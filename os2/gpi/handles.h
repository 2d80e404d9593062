// Table of objects reached through 32-bit handles. A handle holds a kind tag, a
// generation and a slot index, so a handle of the wrong kind or one whose object was
// destroyed (its slot reused or not) is recognised instead of reaching a stranger.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace os2::gpi {

template <class T>
class HandleTable {
 public:
  // kind: 1..15, distinguishes the handle kinds so they cannot be confused.
  explicit HandleTable(uint32_t kind) : kind_(kind) {}

  uint32_t Add(std::unique_ptr<T> obj) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      if (slots_.size() >= kMaxSlots) return 0;
      index = static_cast<uint32_t>(slots_.size());
      slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.obj = std::move(obj);
    return (kind_ << 28) | (static_cast<uint32_t>(s.generation) << 16) | (index + 1);
  }

  T* Get(uint32_t handle) const {
    const Slot* s = Find(handle);
    return s ? s->obj.get() : nullptr;
  }

  // Removes and returns the object; the slot's generation moves on so the old handle
  // stays invalid even after the slot is reused.
  std::unique_ptr<T> Take(uint32_t handle) {
    Slot* s = const_cast<Slot*>(Find(handle));
    if (!s) return nullptr;
    std::unique_ptr<T> obj = std::move(s->obj);
    s->generation = static_cast<uint16_t>((s->generation + 1) & 0x0FFF);
    free_.push_back((handle & 0xFFFF) - 1);
    return obj;
  }

  template <class F>
  void ForEach(F&& f) const {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].obj)
        f((kind_ << 28) | (static_cast<uint32_t>(slots_[i].generation) << 16) | static_cast<uint32_t>(i + 1),
          *slots_[i].obj);
  }

  size_t Count() const {
    size_t n = 0;
    for (const Slot& s : slots_) n += s.obj ? 1 : 0;
    return n;
  }

 private:
  static constexpr size_t kMaxSlots = 0xFFFF;
  struct Slot {
    uint16_t generation = 1;
    std::unique_ptr<T> obj;
  };
  const Slot* Find(uint32_t handle) const {
    if ((handle >> 28) != kind_) return nullptr;
    uint32_t index = handle & 0xFFFF;
    if (index == 0 || index > slots_.size()) return nullptr;
    const Slot& s = slots_[index - 1];
    if (!s.obj || s.generation != ((handle >> 16) & 0x0FFF)) return nullptr;
    return &s;
  }
  uint32_t kind_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace os2::gpi
