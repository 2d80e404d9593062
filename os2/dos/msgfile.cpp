/*
 * Converts messages to the binary file form and back, and prepares their text for display. Parse
 * walks the whole index once and checks bounds, types and strict number order; Find then runs a
 * binary search without checking again, so it depends on everything Parse has established. Compose
 * and FitUtf8 know nothing of the file: the first builds the full text, the second tells how much
 * of it fits a buffer.
 */
#include "os2/dos/msgfile.h"

#include <cstdio>
#include <cstring>

namespace os2::msg {
namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The caller must have made sure that at + 3 lies inside b. Each byte is widened to unsigned
// before the shift, so a top byte of 0x80 or more is well defined.
uint32_t Get32(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

bool KnownType(uint8_t t) { return t == 'E' || t == 'W' || t == 'I' || t == 'H' || t == 'P'; }

}  // namespace

// Messages are written in the order given, without sorting, and Parse refuses the result unless
// the numbers ascend. With two messages the texts start at 16 + 2 * 16 = 48; if the first has 5
// bytes, the second gets offset 53.
std::vector<uint8_t> WriteMessageFile(std::string_view component, const std::vector<Message>& messages) {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  Put16(out, kVersion);
  Put16(out, 0);
  for (size_t i = 0; i < 3; ++i) out.push_back(i < component.size() ? static_cast<uint8_t>(component[i]) : 0);
  out.push_back(0);
  Put32(out, static_cast<uint32_t>(messages.size()));
  uint32_t offset = static_cast<uint32_t>(kHeaderSize + kIndexEntrySize * messages.size());
  for (const Message& m : messages) {
    Put32(out, m.number);
    Put32(out, offset);
    Put32(out, static_cast<uint32_t>(m.text.size()));
    out.push_back(static_cast<uint8_t>(m.type));
    out.insert(out.end(), 3, 0);
    offset += static_cast<uint32_t>(m.text.size());
  }
  for (const Message& m : messages) out.insert(out.end(), m.text.begin(), m.text.end());
  return out;
}

std::optional<MessageFile> MessageFile::Parse(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0) return std::nullopt;
  if ((bytes[4] | bytes[5] << 8) != kVersion) return std::nullopt;
  MessageFile f;
  for (size_t i = 8; i < 11; ++i) {
    if (bytes[i] < 'A' || bytes[i] > 'Z') return std::nullopt;
    f.component_ += static_cast<char>(bytes[i]);
  }
  f.count_ = Get32(bytes, 12);
  // Counted in 64 bits: a count near 2^32 must not wrap into a small index.
  const uint64_t indexEnd = kHeaderSize + uint64_t{kIndexEntrySize} * f.count_;
  if (indexEnd > bytes.size()) return std::nullopt;
  uint64_t previous = 0;
  for (uint32_t i = 0; i < f.count_; ++i) {
    const size_t at = kHeaderSize + kIndexEntrySize * i;
    const uint32_t number = Get32(bytes, at);
    const uint64_t offset = Get32(bytes, at + 4);
    const uint64_t length = Get32(bytes, at + 8);
    // The first entry has no predecessor, so number 0 is allowed there. Equal numbers are refused
    // along with descending ones.
    if (number > kMaxNumber || (i > 0 && number <= previous)) return std::nullopt;
    // Both values are 64 bits wide, so an offset near 2^32 plus a length cannot wrap to a small
    // sum.
    if (offset < indexEnd || offset + length > bytes.size()) return std::nullopt;
    if (!KnownType(bytes[at + 12])) return std::nullopt;
    previous = number;
  }
  f.bytes_ = bytes;
  return f;
}

std::optional<Message> MessageFile::Find(uint32_t number) const {
  uint32_t lo = 0, hi = count_;
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    const size_t at = kHeaderSize + kIndexEntrySize * mid;
    const uint32_t n = Get32(bytes_, at);
    if (n == number) {
      Message m;
      m.number = n;
      m.type = static_cast<char>(bytes_[at + 12]);
      // The text is copied, so the message stays valid after the file's bytes are gone.
      m.text.assign(reinterpret_cast<const char*>(bytes_.data()) + Get32(bytes_, at + 4), Get32(bytes_, at + 8));
      return m;
    }
    if (n < number) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return std::nullopt;
}

std::string Compose(std::string_view component, const Message& m, const char* const* table, size_t count) {
  std::string out;
  if (m.type == 'E' || m.type == 'W') {
    char id[16];
    std::snprintf(id, sizeof id, "%04u: ", static_cast<unsigned>(m.number));
    out.append(component).append(id);
  }
  const std::string_view t = m.text;
  for (size_t i = 0; i < t.size(); ++i) {
    // Only one digit is read: "%12" is insertion 1 followed by a "2". "%0" and a final "%" are
    // copied as they stand.
    if (t[i] == '%' && i + 1 < t.size() && t[i + 1] >= '1' && t[i + 1] <= '9') {
      const size_t n = static_cast<size_t>(t[i + 1] - '1');
      if (table && n < count && table[n]) {
        out += table[n];
        // Skips the digit; the loop's own step skips the '%'.
        ++i;
        continue;
      }
    }
    out += t[i];
  }
  return out;
}

size_t FitUtf8(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text.size();
  size_t n = limit;
  // Back off to the lead byte of a character the limit would split; a character
  // has at most three continuation bytes, so text that is not UTF-8 loses no more.
  for (int i = 0; i < 3 && n > 0 && (static_cast<uint8_t>(text[n]) & 0xC0) == 0x80; ++i) --n;
  return (static_cast<uint8_t>(text[n]) & 0xC0) == 0x80 ? limit : n;
}

}  // namespace os2::msg
