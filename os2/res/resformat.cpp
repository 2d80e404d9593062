/*
 * Packs typed, numbered resources into one checksummed blob and reads such a blob back.
 * BlobBuilder gathers items in any order; Finish sorts them, writes header and directory, appends
 * the data, then patches in the offsets and, last, the checksum. BlobView::Parse checks the whole
 * structure before it stores anything, and Find relies on the sorting it has verified. Both sides
 * order entries through KeyLess, so a change there changes the format.
 */
#include "os2/res/resformat.h"

#include <algorithm>
#include <array>

#include "os2/res/bytes.h"

namespace os2::res {

namespace {

// Table entry i is the effect of shifting byte i through the reflected polynomial bit by bit. For
// i = 128, seven plain shifts leave 1 and the eighth step yields 0xEDB88320.
std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

bool KeyLess(uint16_t t1, uint16_t i1, uint16_t t2, uint16_t i2) { return t1 != t2 ? t1 < t2 : i1 < i2; }

}  // namespace

// Starting from all ones makes leading zero bytes count. Empty input gives 0, because the two
// inversions cancel.
uint32_t Crc32(const uint8_t* data, size_t size) {
  static const std::array<uint32_t, 256> table = MakeCrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

bool BlobBuilder::Add(uint16_t type, uint16_t id, std::vector<uint8_t> data) {
  if (Has(type, id)) return false;
  items_.push_back(Item{type, id, std::move(data)});
  return true;
}

bool BlobBuilder::Has(uint16_t type, uint16_t id) const {
  for (const Item& i : items_)
    if (i.type == type && i.id == id) return true;
  return false;
}

std::vector<uint8_t> BlobBuilder::Finish() const {
  std::vector<const Item*> sorted;
  for (const Item& i : items_) sorted.push_back(&i);
  std::sort(sorted.begin(), sorted.end(),
            [](const Item* a, const Item* b) { return KeyLess(a->type, a->id, b->type, b->id); });
  ByteWriter w;
  w.Bytes(reinterpret_cast<const uint8_t*>("VXRS"), 4);
  w.U16(kFormatVersion);
  w.U16(static_cast<uint16_t>(kHeaderSize));
  w.U32(static_cast<uint32_t>(sorted.size()));
  w.U32(0);  // CRC, filled in below
  size_t dir = w.Size();
  for (size_t i = 0; i < sorted.size(); ++i) {
    w.U16(sorted[i]->type);
    w.U16(sorted[i]->id);
    w.U32(0);
    w.U32(static_cast<uint32_t>(sorted[i]->data.size()));
  }
  // Padding must come before the offset is taken. With two resources the directory ends at 40; if
  // the first has 5 bytes it ends at 45, and the second is recorded at 48.
  for (size_t i = 0; i < sorted.size(); ++i) {
    w.Align(4);
    w.Put32(dir + i * kDirEntrySize + 4, static_cast<uint32_t>(w.Size()));
    w.Bytes(sorted[i]->data);
  }
  std::vector<uint8_t>& b = w.Data();
  // The checksum covers the directory, so it has to wait until the offsets are patched.
  w.Put32(12, Crc32(b.data() + kHeaderSize, b.size() - kHeaderSize));
  return b;
}

bool BlobView::Parse(const uint8_t* data, size_t size, BlobView* out, std::string* error) {
  if (!data || size < kHeaderSize) return Fail(error, "resource data too short");
  ByteReader r(data, size);
  if (r.U8() != 'V' || r.U8() != 'X' || r.U8() != 'R' || r.U8() != 'S') return Fail(error, "not compiled resources");
  uint16_t version = r.U16();
  if (version != kFormatVersion)
    return Fail(error, "compiled resources of format version " + std::to_string(version) + ", expected " +
                           std::to_string(kFormatVersion));
  if (r.U16() != kHeaderSize) return Fail(error, "bad header size");
  uint32_t count = r.U32();
  uint32_t crc = r.U32();
  // Dividing avoids overflow and bounds the reserve below by the real size: a 40-byte blob can
  // hold at most (40 - 16) / 12 = 2 entries.
  if (count > (size - kHeaderSize) / kDirEntrySize) return Fail(error, "directory runs past the end");
  if (Crc32(data + kHeaderSize, size - kHeaderSize) != crc) return Fail(error, "checksum mismatch: damaged resources");
  const size_t dataStart = kHeaderSize + size_t{count} * kDirEntrySize;
  std::vector<DirEntry> entries;
  entries.reserve(count);
  size_t end = dataStart;
  for (uint32_t i = 0; i < count; ++i) {
    DirEntry e;
    e.type = r.U16();
    e.id = r.U16();
    e.offset = r.U32();
    e.size = r.U32();
    // The comparison is strict, so an equal key fails just like a smaller one.
    if (!entries.empty() && !KeyLess(entries.back().type, entries.back().id, e.type, e.id))
      return Fail(error, "directory out of order or with a resource twice");
    // The offset is compared with size first, since size - e.offset would otherwise wrap. An empty
    // resource may start exactly at the end.
    if (e.offset < dataStart || e.offset % 4 || e.offset > size || e.size > size - e.offset)
      return Fail(error, "resource " + std::to_string(e.type) + "/" + std::to_string(e.id) + " lies outside the data");
    // Tracks the furthest end seen. With no entries it stays at 16, so such a blob must be the
    // bare header.
    end = std::max(end, size_t{e.offset} + e.size);
    entries.push_back(e);
  }
  if (!r.Ok()) return Fail(error, "truncated directory");
  if (end != size) return Fail(error, "trailing bytes after the resources");
  out->data_ = data;
  out->entries_ = std::move(entries);
  return true;
}

const DirEntry* BlobView::Find(uint16_t type, uint16_t id) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), std::pair<uint16_t, uint16_t>(type, id),
                             [](const DirEntry& e, const std::pair<uint16_t, uint16_t>& k) {
                               return KeyLess(e.type, e.id, k.first, k.second);
                             });
  if (it == entries_.end() || it->type != type || it->id != id) return nullptr;
  return &*it;
}

}  // namespace os2::res
