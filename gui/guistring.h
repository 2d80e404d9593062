// GuiString: the runtime's owning text value. A string is either null (no text at all)
// or owns a heap copy of a NUL-terminated text; null and the empty text both have
// length 0 but are different values. Strings are plain records: the caller constructs,
// copies, assigns and destroys them explicitly, in pairs.
//
// Every operation that yields a string constructs it into *result: result must not hold
// a value (a fresh record or one already destroyed). When result is also one of the
// inputs, its old text is released after the new value was built, so
// GuiStringTrim(&s, &s) replaces s in place. The yielding operations return result.
// A failed allocation leaves the result null; there is no message.
#pragma once

#include "os2/os2def.h"

struct GuiString {
  char* text;  // heap copy owned by this string, or null
};

// Construction, assignment, destruction.
void GuiStringConstruct(GuiString* s);                               // null
void GuiStringConstructText(GuiString* s, const char* text);         // null text gives null
void GuiStringConstructCopy(GuiString* s, const GuiString* from);
void GuiStringConstructChar(GuiString* s, char c);
// Up to n bytes of a fixed-width field, stopping at a NUL.
void GuiStringConstructField(GuiString* s, const char* buffer, LONG n);
// Exactly n bytes of a fixed-width field, each NUL read as a blank.
void GuiStringConstructFieldBlanks(GuiString* s, const char* buffer, LONG n);
void GuiStringAssign(GuiString* s, const GuiString* from);           // self-assignment is a no-op
void GuiStringAssignText(GuiString* s, const char* text);
void GuiStringDestroy(GuiString* s);                                 // back to null

// Writes the text into a fixed-width field of n bytes, padded with blanks, without NUL.
// A longer text is cut to the field, never inside a UTF-8 character.
void GuiStringToField(char* buffer, LONG n, const GuiString* s);

const char* GuiStringText(const GuiString* s);  // null for a null string
LONG GuiStringLength(const GuiString* s);        // 0 for null
LONG GuiStringFirstChar(const GuiString* s);     // code of the first byte, 0 when empty

GuiString* GuiStringConcat(GuiString* result, const GuiString* a, const GuiString* b);

// Byte-wise comparison (unsigned); null equals null and is less than any text, even "".
LONG GuiStringCompare(const GuiString* a, const GuiString* b);  // -1, 0, +1
bool GuiStringEq(const GuiString* a, const GuiString* b);
bool GuiStringNe(const GuiString* a, const GuiString* b);
bool GuiStringLt(const GuiString* a, const GuiString* b);
bool GuiStringLe(const GuiString* a, const GuiString* b);
bool GuiStringGt(const GuiString* a, const GuiString* b);
bool GuiStringGe(const GuiString* a, const GuiString* b);

// 0-based position of the first occurrence of what at or after start; -1 when either
// is null, start is outside the text, or it does not occur. An empty what is found at start.
LONG GuiStringFind(const GuiString* s, const GuiString* what, LONG start);
LONG GuiStringFind(const GuiString* s, const char* what, LONG start);

// Left: first n characters (null for a null s or n < 0). Right: last n characters
// (same rules). Middle: n characters from start; empty when start is the length, null
// when start lies beyond it, is negative, or n < 0.
GuiString* GuiStringLeft(GuiString* result, const GuiString* s, LONG n);
GuiString* GuiStringRight(GuiString* result, const GuiString* s, LONG n);
GuiString* GuiStringMiddle(GuiString* result, const GuiString* s, LONG start, LONG n);

// Removes blanks (character 32 only).
GuiString* GuiStringTrim(GuiString* result, const GuiString* s);
GuiString* GuiStringTrimLeft(GuiString* result, const GuiString* s);
GuiString* GuiStringTrimRight(GuiString* result, const GuiString* s);

// n copies of the first character of s (empty when n <= 0 or s is empty).
GuiString* GuiStringRepeat(GuiString* result, LONG n, const GuiString* s);
// Lengthens s in place with blanks to n characters; never shortens.
void GuiStringPadTo(GuiString* s, LONG n);

GuiString* GuiStringUpper(GuiString* result, const GuiString* s);
GuiString* GuiStringLower(GuiString* result, const GuiString* s);

GuiString* GuiStringFromLong(GuiString* result, LONG value);              // "%ld"
GuiString* GuiStringFromReal(GuiString* result, double value);            // "%.2f"
GuiString* GuiStringFromLongReal(GuiString* result, long double value);   // "%.2Lf"

// The runtime's constant empty (allocated, "") string.
const GuiString* GuiEmptyString();

// Length of the longest prefix of text[0, n) that does not end inside a UTF-8 character.
LONG GuiUtf8Fit(const char* text, LONG n);
