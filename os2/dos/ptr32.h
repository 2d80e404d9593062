// Pointers inside records whose layout is fixed at 32 bits (STARTDATA, FILEDLG,
// FONTDLG): a pointer field holds a 32-bit key that a per-process table turns back
// into the address, so the records keep their sizes and offsets on this 64-bit build
// while the programs assign and read the fields as pointers.
#pragma once

#include <cstdint>

#include "os2/os2def.h"

namespace os2 {

// The key of an address (0 for null). The same address always gets the same key;
// keys are never reused, so a stale key can only find the address it was made for.
ULONG KeyOfPointer(const void* p);
// The address of a key; null for 0 or a key never handed out.
void* PointerOfKey(ULONG key);

}  // namespace os2

// A 4-byte field that is assigned and read as a T*.
template <class T>
struct P32 {
  ULONG key = 0;

  P32() = default;
  P32(T* p) : key(os2::KeyOfPointer(p)) {}  // NOLINT: the programs assign pointers
  P32& operator=(T* p) {
    key = os2::KeyOfPointer(p);
    return *this;
  }
  T* get() const { return static_cast<T*>(os2::PointerOfKey(key)); }
  operator T*() const { return get(); }  // NOLINT
  explicit operator bool() const { return key != 0; }
};
static_assert(sizeof(P32<char>) == 4);
