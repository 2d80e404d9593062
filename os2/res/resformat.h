// The compiled resources of a program: one blob, written by the resource compiler
// and linked into the program, read back by the loader.
//
// Blob layout (little-endian, offsets from the start of the blob):
//
//   0   4  magic "VXRS"
//   4   2  format version (kFormatVersion)
//   6   2  header size (16)
//   8   4  number of directory entries
//   12  4  CRC-32 (IEEE) of every byte after the header
//   16     directory: one 12-byte entry per resource, sorted by type then id,
//          no (type, id) twice:
//            0  2  resource type (RT_*)
//            2  2  resource id
//            4  4  offset of its data
//            8  4  size of its data
//   ...    the data of the resources, each starting on a 4-byte boundary, wholly
//          after the directory and inside the blob
//
// The blob ends after the last resource's data (no trailing bytes). The data of each
// resource type has its own layout, documented in templates.h; bitmaps and pointers
// are OS/2 image files byte for byte, strings their text without a terminator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace os2::res {

inline constexpr uint16_t kFormatVersion = 1;
inline constexpr size_t kHeaderSize = 16;
inline constexpr size_t kDirEntrySize = 12;

uint32_t Crc32(const uint8_t* data, size_t size);

struct DirEntry {
  uint16_t type = 0;
  uint16_t id = 0;
  uint32_t offset = 0;
  uint32_t size = 0;
};

// Collects resources and lays them out as a blob.
class BlobBuilder {
 public:
  // false when (type, id) is already there.
  bool Add(uint16_t type, uint16_t id, std::vector<uint8_t> data);
  bool Has(uint16_t type, uint16_t id) const;
  std::vector<uint8_t> Finish() const;

 private:
  struct Item {
    uint16_t type, id;
    std::vector<uint8_t> data;
  };
  std::vector<Item> items_;
};

// A checked view of a blob: header, CRC and directory are valid and every entry's
// data lies inside it. The bytes stay the caller's.
class BlobView {
 public:
  static bool Parse(const uint8_t* data, size_t size, BlobView* out, std::string* error);
  // The entry of (type, id), or null.
  const DirEntry* Find(uint16_t type, uint16_t id) const;
  const std::vector<DirEntry>& Entries() const { return entries_; }
  const uint8_t* DataOf(const DirEntry& e) const { return data_ + e.offset; }

 private:
  const uint8_t* data_ = nullptr;
  std::vector<DirEntry> entries_;
};

}  // namespace os2::res
