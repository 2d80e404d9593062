#include "os2/dos/ptr32.h"

#include <mutex>
#include <unordered_map>

namespace os2 {
namespace {

// Never destroyed: a record may be read by a thread still running at exit.
struct Table {
  std::mutex mu;
  std::unordered_map<const void*, ULONG> keyOf;
  std::unordered_map<ULONG, void*> ptrOf;
  ULONG next = 1;
};

Table& T() {
  static Table* t = new Table;
  return *t;
}

}  // namespace

ULONG KeyOfPointer(const void* p) {
  if (!p) return 0;
  Table& t = T();
  std::lock_guard<std::mutex> g(t.mu);
  auto it = t.keyOf.find(p);
  if (it != t.keyOf.end()) return it->second;
  ULONG key = t.next++;
  t.keyOf.emplace(p, key);
  t.ptrOf.emplace(key, const_cast<void*>(p));
  return key;
}

void* PointerOfKey(ULONG key) {
  if (!key) return nullptr;
  Table& t = T();
  std::lock_guard<std::mutex> g(t.mu);
  auto it = t.ptrOf.find(key);
  return it != t.ptrOf.end() ? it->second : nullptr;
}

}  // namespace os2
