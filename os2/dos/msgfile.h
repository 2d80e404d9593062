// Message files: numbered texts that a program shows without having them built
// in (DosGetMessage). They are written as text and compiled at build time by
// vxmsgc (os2/dos/msgc) into the binary form read here.
//
// Binary form, all numbers little-endian:
//   header, 16 bytes: "VXMF", version (u16, 1), reserved (u16, 0),
//                     component id (3 letters and a NUL), entry count (u32)
//   index, 16 bytes per entry in ascending number order:
//                     number (u32), offset of the text from the start of the
//                     file (u32), length of the text (u32), type letter (u8),
//                     3 bytes of 0
//   the texts, UTF-8, one after another.
// A reader trusts nothing of it: every count, offset and length is checked
// against the size of the file before it is used.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "os2/os2def.h"

namespace os2::msg {

inline constexpr char kMagic[4] = {'V', 'X', 'M', 'F'};
inline constexpr uint16_t kVersion = 1;
inline constexpr size_t kHeaderSize = 16;
inline constexpr size_t kIndexEntrySize = 16;
// Numbers as the OS/2 tools write them: four digits after the component id.
inline constexpr uint32_t kMaxNumber = 9999;

struct Message {
  uint32_t number = 0;
  char type = 'I';  // E error, W warning, I information, H help, P prompt
  std::string text;
};

// The compiled form of a component's messages (numbers ascending, no repeats).
std::vector<uint8_t> WriteMessageFile(std::string_view component, const std::vector<Message>& messages);

// A checked view of a compiled file; the bytes must outlive it.
class MessageFile {
 public:
  // nullopt when the bytes are not a well-formed message file.
  static std::optional<MessageFile> Parse(std::span<const uint8_t> bytes);

  std::string_view Component() const { return component_; }
  uint32_t Count() const { return count_; }
  // The message with this number, nullopt when the file has none.
  std::optional<Message> Find(uint32_t number) const;

 private:
  std::span<const uint8_t> bytes_;
  std::string component_;
  uint32_t count_ = 0;
};

// The text as DosGetMessage returns it: error and warning messages are headed
// by their id ("VLX0012: "), as OS/2 shows them; %1..%9 are replaced by the
// table's entries (a missing or null entry leaves the %n as written).
std::string Compose(std::string_view component, const Message& m, const char* const* table, size_t count);

// The longest prefix of `text` of at most `limit` bytes that ends on a whole
// UTF-8 character.
size_t FitUtf8(std::string_view text, size_t limit);

}  // namespace os2::msg
