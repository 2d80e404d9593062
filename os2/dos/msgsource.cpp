/*
 * Compiles message source text in one pass over its lines, collecting messages and errors side by
 * side. Once the component id is known, a line opens an entry, is refused, or joins the open
 * entry, which Finish turns into a message at the next header or at the end of the input. A bad
 * component id ends the pass at once; other errors let it go on, so messages can be present beside
 * errors.
 */
#include "os2/dos/msgsource.h"

#include <optional>

namespace os2::msg {
namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<uint8_t>(s[i]);
    size_t more = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      more = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      more = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      more = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // i + more is the index of the sequence's last byte; this test keeps the loop below inside the
    // string when the line ends in the middle of a character.
    if (i + more >= s.size()) return false;
    for (size_t k = 1; k <= more; ++k) {
      const auto d = static_cast<uint8_t>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = cp << 6 | (d & 0x3F);
    }
    // Indexed by the number of continuation bytes: the smallest code point that needs that length.
    // C0 80 decodes to 0, below 0x80, so the overlong form is refused.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += more + 1;
  }
  return true;
}

// "ABC1234X:" at the start of a line.
bool LooksLikeHeader(std::string_view line) {
  if (line.size() < 9) return false;
  for (size_t i = 0; i < 3; ++i)
    if (!IsUpper(line[i])) return false;
  for (size_t i = 3; i < 7; ++i)
    if (!IsDigit(line[i])) return false;
  // The type letter at index 7 is not checked here, so the caller can report a wrong one with its
  // own error.
  return line[8] == ':';
}

struct Entry {
  Message message;
  std::vector<std::string> lines;
};

// Does nothing without an open entry, so it can be called at each header and again at the end.
void Finish(std::optional<Entry>& entry, CompiledSource& out) {
  if (!entry) return;
  auto& lines = entry->lines;
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (entry->message.type != '?') {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
      text += lines[i];
      if (i + 1 < lines.size() || entry->message.type != 'P') text += "\r\n";
    }
    entry->message.text = std::move(text);
    out.messages.push_back(std::move(entry->message));
  }
  entry.reset();
}

}  // namespace

CompiledSource CompileMessageSource(std::string_view source) {
  CompiledSource out;
  auto error = [&](int line, std::string text) { out.errors.push_back({line, std::move(text)}); };
  std::optional<Entry> entry;
  // After a faulty entry line its text is skipped, so that one mistake is one error.
  bool skipping = false;
  long lastNumber = -1;
  int lineNo = 0;
  size_t pos = 0;
  while (pos < source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!ValidUtf8(line)) {
      error(lineNo, "text is not UTF-8");
      continue;
    }
    if (line.find('\0') != std::string_view::npos) {
      error(lineNo, "a NUL character cannot be part of a message");
      continue;
    }
    if (out.component.empty()) {
      std::string_view id = line;
      while (!id.empty() && (id.back() == ' ' || id.back() == '\t')) id.remove_suffix(1);
      if (id.empty() || id.front() == ';') continue;
      if (id.size() == 3 && IsUpper(id[0]) && IsUpper(id[1]) && IsUpper(id[2])) {
        out.component = id;
      } else {
        error(lineNo, "expected the component id (three capital letters) before the first message");
        return out;
      }
      continue;
    }
    // The digit after the id marks a line as a header: "VLX is busy" stays text, while "VLX12E:"
    // is reported as malformed.
    const bool ours = line.substr(0, 3) == out.component && line.size() > 3 && IsDigit(line[3]);
    if (LooksLikeHeader(line) && !ours) {
      Finish(entry, out);
      skipping = true;
      error(lineNo, "message of component " + std::string(line.substr(0, 3)) + " in a file of " + out.component);
      continue;
    }
    if (ours) {
      Finish(entry, out);
      // Set before the checks and cleared only when the header is accepted, so each early continue
      // below leaves the following text skipped.
      skipping = true;
      if (!LooksLikeHeader(line)) {
        error(lineNo, "expected " + out.component + "nnnnT: (four digits, a type letter and a colon)");
        continue;
      }
      const char type = line[7];
      if (type != 'E' && type != 'W' && type != 'I' && type != 'H' && type != 'P' && type != '?') {
        error(lineNo, std::string("unknown message type '") + type + "' (E, W, I, H, P or ?)");
        continue;
      }
      // LooksLikeHeader has found four digits here, so the value is 0 to 9999 and stol cannot
      // throw.
      const long number = std::stol(std::string(line.substr(3, 4)));
      // A repeated number is refused too. lastNumber keeps its value then: after 0005 a refused
      // 0003 still lets 0006 pass.
      if (number <= lastNumber) {
        error(lineNo, "message " + std::string(line.substr(0, 7)) + " does not follow the number before it");
        continue;
      }
      lastNumber = number;
      std::string_view text = line.substr(9);
      if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
      skipping = false;
      entry.emplace();
      entry->message.number = static_cast<uint32_t>(number);
      entry->message.type = type;
      entry->lines.emplace_back(text);
      continue;
    }
    if (entry) {
      entry->lines.emplace_back(line);
    } else if (!line.empty() && !skipping) {
      error(lineNo, "text outside a message; a message starts with " + out.component + "nnnnT:");
    }
  }
  Finish(entry, out);
  // Input that is empty or holds only comments and blank lines ends here without an id.
  if (out.component.empty() && out.errors.empty()) error(lineNo == 0 ? 1 : lineNo, "no component id");
  return out;
}

}  // namespace os2::msg
