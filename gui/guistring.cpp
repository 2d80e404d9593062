/*
 * Implements an owning, nullable text value on top of malloc and free. Operations that yield a
 * string first build a complete new heap text from their inputs and then put it into the result,
 * which is what allows a result to be one of its own inputs. Lengths, positions and cuts count
 * bytes; GuiUtf8Fit, used when filling fixed-width fields, is the one place that respects
 * character boundaries. Running out of memory shows as a null text, except in padding, which
 * leaves the string as it was.
 */
#include "gui/guistring.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A fresh heap text of len bytes plus terminator, or null when memory runs out.
char* NewText(const char* from, size_t len) {
  // A length of 0 still allocates one byte, which keeps the empty text distinct from null. The
  // source needs no terminator, so parts of a longer text can be copied.
  char* t = static_cast<char*>(std::malloc(len + 1));
  if (!t) return nullptr;
  if (len) std::memcpy(t, from, len);
  t[len] = '\0';
  return t;
}

size_t Len(const GuiString* s) { return (s && s->text) ? std::strlen(s->text) : 0; }

// Stores a newly built text into result. result may be one of the inputs of the
// operation: its old text is released only now, after the new one was made from it.
GuiString* Store(GuiString* result, char* text, const GuiString* a, const GuiString* b = nullptr) {
  // A result that is not an input is taken to be unconstructed: its pointer may be garbage and is
  // overwritten without being freed. A live string passed as an unrelated result would therefore
  // leak.
  if (result == a || result == b) std::free(result->text);
  result->text = text;
  return result;
}

// Continuation bytes have the form 10xxxxxx: 0xA9 & 0xC0 is 0x80, while the lead byte 0xC3 gives
// 0xC0.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

void GuiStringConstruct(GuiString* s) { s->text = nullptr; }

void GuiStringConstructText(GuiString* s, const char* text) {
  s->text = text ? NewText(text, std::strlen(text)) : nullptr;
}

void GuiStringConstructCopy(GuiString* s, const GuiString* from) {
  // The text is duplicated because each record frees its own; copying just the pointer would free
  // it twice.
  GuiStringConstructText(s, from ? from->text : nullptr);
}

void GuiStringConstructChar(GuiString* s, char c) { s->text = NewText(&c, 1); }

void GuiStringConstructField(GuiString* s, const char* buffer, LONG n) {
  if (!buffer) {
    s->text = nullptr;
    return;
  }
  // The limit is tested before the byte is read, so a full field without a NUL is not overrun. A
  // zero or negative n gives an empty text, not null.
  size_t len = 0;
  while (static_cast<LONG>(len) < n && buffer[len] != '\0') ++len;
  s->text = NewText(buffer, len);
}

void GuiStringConstructFieldBlanks(GuiString* s, const char* buffer, LONG n) {
  if (!buffer) {
    s->text = nullptr;
    return;
  }
  size_t len = n > 0 ? static_cast<size_t>(n) : 0;
  s->text = NewText(buffer, len);
  if (s->text)
    for (size_t i = 0; i < len; ++i)
      if (s->text[i] == '\0') s->text[i] = ' ';
}

void GuiStringAssign(GuiString* s, const GuiString* from) {
  // The pointer comparison also covers two null strings, where nothing needs to change.
  if (s == from || (from && s->text == from->text)) return;
  char* t = (from && from->text) ? NewText(from->text, std::strlen(from->text)) : nullptr;
  std::free(s->text);
  s->text = t;
}

void GuiStringAssignText(GuiString* s, const char* text) {
  if (text == s->text) return;
  // The copy is made before the free because text may point into the string's own buffer, as in
  // dropping its first two characters.
  char* t = text ? NewText(text, std::strlen(text)) : nullptr;
  std::free(s->text);
  s->text = t;
}

void GuiStringDestroy(GuiString* s) {
  std::free(s->text);
  // Clearing the pointer makes a second destroy harmless, since free accepts null.
  s->text = nullptr;
}

LONG GuiUtf8Fit(const char* text, LONG n) {
  if (n <= 0) return 0;
  const auto* t = reinterpret_cast<const unsigned char*>(text);
  // Step back over continuation bytes to the lead byte of the last character.
  LONG lead = n - 1;
  while (lead > 0 && IsContinuation(t[lead])) --lead;
  unsigned char c = t[lead];
  // The lead byte tells how many bytes its character needs; a byte that is no valid lead counts as
  // 1. For "a\xC3\xA9" cut at 2, the lead is at 1 and needs 2 bytes but has 1, so the cut moves
  // back to 1.
  LONG need = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
  return (n - lead >= need) ? n : lead;
}

void GuiStringToField(char* buffer, LONG n, const GuiString* s) {
  if (!buffer || n <= 0) return;
  LONG len = static_cast<LONG>(Len(s));
  // A length above n, which is at least 1 here, implies a text, so s can be dereferenced. The
  // bytes given up at the cut become blanks below.
  if (len > n) len = GuiUtf8Fit(s->text, n);
  if (len > 0) std::memcpy(buffer, s->text, static_cast<size_t>(len));
  std::memset(buffer + len, ' ', static_cast<size_t>(n - len));
}

const char* GuiStringText(const GuiString* s) { return s ? s->text : nullptr; }

LONG GuiStringLength(const GuiString* s) { return static_cast<LONG>(Len(s)); }

LONG GuiStringFirstChar(const GuiString* s) {
  // The cast keeps bytes from 0x80 up positive: 0xE9 gives 233 whatever the sign of char.
  return (s && s->text) ? static_cast<unsigned char>(s->text[0]) : 0;
}

GuiString* GuiStringConcat(GuiString* result, const GuiString* a, const GuiString* b) {
  size_t la = Len(a), lb = Len(b);
  // Null operands count as length 0, so joining two nulls yields an allocated empty text.
  char* t = static_cast<char*>(std::malloc(la + lb + 1));
  if (t) {
    if (la) std::memcpy(t, a->text, la);
    if (lb) std::memcpy(t + la, b->text, lb);
    t[la + lb] = '\0';
  }
  return Store(result, t, a, b);
}

LONG GuiStringCompare(const GuiString* a, const GuiString* b) {
  const char* ta = a ? a->text : nullptr;
  const char* tb = b ? b->text : nullptr;
  // With at least one side null the difference gives the order directly: both null 0, a alone null
  // -1, b alone null 1.
  if (!ta || !tb) return (ta ? 1 : 0) - (tb ? 1 : 0);
  int c = std::strcmp(ta, tb);  // compares as unsigned char
  // strcmp promises no more than a sign, so the result is reduced to the -1, 0 or 1 that callers
  // may compare against.
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool GuiStringEq(const GuiString* a, const GuiString* b) { return GuiStringCompare(a, b) == 0; }
bool GuiStringNe(const GuiString* a, const GuiString* b) { return GuiStringCompare(a, b) != 0; }
bool GuiStringLt(const GuiString* a, const GuiString* b) { return GuiStringCompare(a, b) < 0; }
bool GuiStringLe(const GuiString* a, const GuiString* b) { return GuiStringCompare(a, b) <= 0; }
bool GuiStringGt(const GuiString* a, const GuiString* b) { return GuiStringCompare(a, b) > 0; }
bool GuiStringGe(const GuiString* a, const GuiString* b) { return GuiStringCompare(a, b) >= 0; }

LONG GuiStringFind(const GuiString* s, const char* what, LONG start) {
  if (!s || !s->text || !what) return -1;
  LONG len = static_cast<LONG>(std::strlen(s->text));
  // A start equal to the length is allowed: it points at the terminator, where an empty text is
  // still found.
  if (start < 0 || start > len) return -1;
  const char* hit = std::strstr(s->text + start, what);
  return hit ? static_cast<LONG>(hit - s->text) : -1;
}

LONG GuiStringFind(const GuiString* s, const GuiString* what, LONG start) {
  return GuiStringFind(s, what ? what->text : nullptr, start);
}

GuiString* GuiStringLeft(GuiString* result, const GuiString* s, LONG n) {
  char* t = nullptr;
  if (s && s->text && n >= 0) {
    size_t len = Len(s);
    t = NewText(s->text, static_cast<size_t>(n) < len ? static_cast<size_t>(n) : len);
  }
  return Store(result, t, s);
}

GuiString* GuiStringRight(GuiString* result, const GuiString* s, LONG n) {
  char* t = nullptr;
  if (s && s->text && n >= 0) {
    size_t len = Len(s);
    size_t take = static_cast<size_t>(n) < len ? static_cast<size_t>(n) : len;
    // For "abc" and n = 2, take is 2 and the copy starts at 3 - 2 = 1, giving "bc". A larger n is
    // cut to the length, so the start cannot go below 0.
    t = NewText(s->text + (len - take), take);
  }
  return Store(result, t, s);
}

GuiString* GuiStringMiddle(GuiString* result, const GuiString* s, LONG start, LONG n) {
  char* t = nullptr;
  if (s && s->text && start >= 0 && n >= 0) {
    size_t len = Len(s);
    if (static_cast<size_t>(start) <= len) {
      // Limiting n to what remains avoids adding start and n, which could overflow: "abc" from 1
      // with n = 10 has a rest of 2 and gives "bc".
      size_t rest = len - static_cast<size_t>(start);
      t = NewText(s->text + start, static_cast<size_t>(n) < rest ? static_cast<size_t>(n) : rest);
    }
  }
  return Store(result, t, s);
}

namespace {

GuiString* TrimSides(GuiString* result, const GuiString* s, bool left, bool right) {
  char* t = nullptr;
  if (s && s->text) {
    const char* b = s->text;
    const char* e = b + std::strlen(b);
    if (left)
      while (b < e && *b == ' ') ++b;
    // The right side stops at b, so a text of blanks already consumed from the left ends as an
    // empty range and yields "".
    if (right)
      while (e > b && e[-1] == ' ') --e;
    t = NewText(b, static_cast<size_t>(e - b));
  }
  return Store(result, t, s);
}

GuiString* MapCase(GuiString* result, const GuiString* s, int (*map)(int)) {
  char* t = nullptr;
  if (s && s->text) {
    t = NewText(s->text, std::strlen(s->text));
    // The mapping works byte by byte. The unsigned cast is required because toupper and tolower
    // are undefined for negative values other than EOF.
    if (t)
      for (char* p = t; *p; ++p) *p = static_cast<char>(map(static_cast<unsigned char>(*p)));
  }
  return Store(result, t, s);
}

GuiString* Formatted(GuiString* result, const char* text) {
  // There is no input string to share storage with, so the old value of result is never freed
  // here.
  result->text = NewText(text, std::strlen(text));
  return result;
}

}  // namespace

GuiString* GuiStringTrim(GuiString* result, const GuiString* s) { return TrimSides(result, s, true, true); }
GuiString* GuiStringTrimLeft(GuiString* result, const GuiString* s) { return TrimSides(result, s, true, false); }
GuiString* GuiStringTrimRight(GuiString* result, const GuiString* s) { return TrimSides(result, s, false, true); }

GuiString* GuiStringRepeat(GuiString* result, LONG n, const GuiString* s) {
  char c = static_cast<char>(GuiStringFirstChar(s));
  // Without a first character the count drops to 0, so no NUL bytes are written as content.
  size_t count = (n > 0 && c != '\0') ? static_cast<size_t>(n) : 0;
  char* t = static_cast<char*>(std::malloc(count + 1));
  if (t) {
    std::memset(t, c, count);
    t[count] = '\0';
  }
  return Store(result, t, s);
}

void GuiStringPadTo(GuiString* s, LONG n) {
  size_t len = Len(s);
  if (n <= 0 || static_cast<size_t>(n) <= len) return;
  // realloc of a null text acts as malloc, so a null string becomes n blanks. On failure the old
  // block stays valid, hence the separate pointer.
  char* t = static_cast<char*>(std::realloc(s->text, static_cast<size_t>(n) + 1));
  if (!t) return;  // the string keeps its text
  std::memset(t + len, ' ', static_cast<size_t>(n) - len);
  t[n] = '\0';
  s->text = t;
}

GuiString* GuiStringUpper(GuiString* result, const GuiString* s) { return MapCase(result, s, std::toupper); }
GuiString* GuiStringLower(GuiString* result, const GuiString* s) { return MapCase(result, s, std::tolower); }

GuiString* GuiStringFromLong(GuiString* result, LONG value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(value));
  return Formatted(result, buf);
}

GuiString* GuiStringFromReal(GuiString* result, double value) {
  char buf[400];  // the largest double has 309 integer digits
  std::snprintf(buf, sizeof buf, "%.2f", value);
  return Formatted(result, buf);
}

GuiString* GuiStringFromLongReal(GuiString* result, long double value) {
  // The first call only measures, so the buffer fits whatever range long double has; a negative
  // answer leaves the result null.
  int need = std::snprintf(nullptr, 0, "%.2Lf", value);
  char* t = need >= 0 ? static_cast<char*>(std::malloc(static_cast<size_t>(need) + 1)) : nullptr;
  if (t) std::snprintf(t, static_cast<size_t>(need) + 1, "%.2Lf", value);
  result->text = t;
  return result;
}

const GuiString* GuiEmptyString() {
  // Built once on first use and shared by every caller, so it must not be destroyed or modified.
  static const GuiString empty = [] {
    GuiString s;
    GuiStringConstructText(&s, "");
    return s;
  }();
  return &empty;
}
