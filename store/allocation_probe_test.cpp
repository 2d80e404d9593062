// Replaces the global allocation functions of the store's test program so tests
// can see how large a buffer the reader asked for: it must never size one by a
// length the file cannot back.
#include "store/test_support.h"

#include <cstdlib>
#include <new>

namespace storetest {
std::atomic<bool> trackAllocations{false};
std::atomic<size_t> largestAllocation{0};
}  // namespace storetest

void* operator new(size_t n) {
  if (storetest::trackAllocations && n > storetest::largestAllocation) storetest::largestAllocation = n;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
