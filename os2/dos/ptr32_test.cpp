/*
 * Checks that P32 fields keep a record at its 32-bit layout and still give back the pointers
 * stored in them, with null and an unknown key as the edge cases.
 */
#include "os2/dos/ptr32.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

struct Record {
  USHORT length;
  USHORT related;
  P32<const char> title;
  P32<BYTE> buffer;
  ULONG bufferLength;
};

TEST(Ptr32Test, FieldsKeepThirtyTwoBitLayoutAndGiveBackTheirPointers) {
  static_assert(sizeof(Record) == 16);
  // Two 2-byte fields and one 4-byte key put buffer at 8; native pointers would move it.
  static_assert(offsetof(Record, buffer) == 8);
  const char* title = "Launcher";
  BYTE buf[80];
  Record r{};
  r.title = title;
  r.buffer = buf;
  EXPECT_EQ(static_cast<const char*>(r.title), title);
  EXPECT_EQ(static_cast<BYTE*>(r.buffer), buf);
  EXPECT_EQ(r.title.key, os2::KeyOfPointer(title));  // same address, same key
  EXPECT_NE(r.title.key, r.buffer.key);
  r.title = nullptr;
  EXPECT_EQ(r.title.key, 0u);
  EXPECT_EQ(r.title.get(), nullptr);
  EXPECT_EQ(os2::PointerOfKey(0xFFFFFFF0u), nullptr);  // never handed out
}

}  // namespace
