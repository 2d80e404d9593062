// Character steps through the editor's text. The text is UTF-8 as the user gave
// it, which need not be valid: every byte that does not start a well-formed
// sequence (a stray continuation byte, an overlong form, a surrogate, a cut-off
// sequence) is one character of its own, shown as U+FFFD. So any byte string has
// exactly one division into characters, and a position is a character boundary
// or it is not, judged from at most three bytes before it.
#pragma once

#include <cstddef>
#include <string_view>

namespace os2::ctl::mleutf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct Char {
  char32_t cp;   // the code point, or kReplacement for a byte that is not valid UTF-8
  size_t len;    // bytes it takes, 1 to 4
  bool valid;
};

inline bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The character that starts at p (p < text.size()).
inline Char Decode(std::string_view text, size_t p) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  unsigned char b = s[p];
  if (b < 0x80) return {b, 1, true};
  size_t len;
  char32_t cp;
  char32_t min;
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2, cp = b & 0x1F, min = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3, cp = b & 0x0F, min = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4, cp = b & 0x07, min = 0x10000;
  } else {
    return {kReplacement, 1, false};
  }
  if (p + len > n) return {kReplacement, 1, false};
  for (size_t i = 1; i < len; ++i) {
    if (!IsContinuation(s[p + i])) return {kReplacement, 1, false};
    cp = (cp << 6) | (s[p + i] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {kReplacement, 1, false};
  return {cp, len, true};
}

// Whether p (0..size) lies between two characters. Only the nearest byte before p
// that is not a continuation byte can start a sequence reaching over p.
inline bool IsBoundary(std::string_view text, size_t p) {
  if (p == 0 || p >= text.size()) return p <= text.size();
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  if (!IsContinuation(s[p])) return true;
  for (size_t q = p; q > 0 && p - q < 3;) {
    --q;
    if (!IsContinuation(s[q])) {
      Char c = Decode(text, q);
      return !(c.valid && q + c.len > p);
    }
  }
  return true;
}

// The boundary at or before p (p clamped to the text).
inline size_t Floor(std::string_view text, size_t p) {
  if (p >= text.size()) return text.size();
  while (p > 0 && !IsBoundary(text, p)) --p;
  return p;
}

inline size_t Next(std::string_view text, size_t p) {
  return p >= text.size() ? text.size() : p + Decode(text, p).len;
}

inline size_t Prev(std::string_view text, size_t p) {
  if (p == 0) return 0;
  return Floor(text, p - 1);
}

}  // namespace os2::ctl::mleutf8
