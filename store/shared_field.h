// Single 16-bit fields of the notes table that the user-interface thread changes
// while the alarm monitor runs (detailsOpen, visible): both threads read and write
// them as atomic stores and loads, so that neither ever sees a torn or stale value
// and the program has no data race on them.
#pragma once

#include <atomic>
#include <cstdint>

inline int16_t LoadShared(const int16_t& field) {
  return std::atomic_ref<int16_t>(const_cast<int16_t&>(field)).load();
}

inline void StoreShared(int16_t& field, int16_t value) { std::atomic_ref<int16_t>(field).store(value); }
