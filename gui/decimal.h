// GuiDecimal: the runtime's exact decimal number, used where the application turns text
// into numbers and compares numbers given as text. A plain record with explicit
// construct, copy, assign and destroy; every operation that yields a value constructs it
// into *result, which must not hold a value (when result is also an input, the input's
// old digits are released after the new value was built).
//
// The value is sign * (digits read from the most significant end) / 10^decimals. After
// every operation it is normalised: no zeros at the end of the fraction, none at the
// front of the integer part, and zero (no digits) has sign +1.
//
// Memory failures (and values beyond GUI_DECIMAL_MAX_DIGITS digits) report
// GUI_ERR_NOMEMORY; division by zero reports GUI_ERR_DIVIDE and gives 0.
#pragma once

#include "gui/guistring.h"
#include "os2/os2def.h"

struct GuiDecimal {
  LONG sign;         // +1 or -1
  LONG totalDigits;  // digits held, integer and fraction together
  LONG decimals;     // how many of them are after the decimal point
  LONG allocated;    // bytes of the digit buffer (0 = none, else at least 10)
  char* digits;      // ASCII '0'..'9', least significant first
};

// The most digits a value may hold; more counts as running out of memory, so that a
// text such as "1e2000000000" cannot demand gigabytes.
inline constexpr LONG GUI_DECIMAL_MAX_DIGITS = 100000;

void GuiDecimalConstruct(GuiDecimal* d);  // zero, no buffer
// Parses: leading blanks, an optional sign, digits with at most one point, an optional
// exponent (E or e, an optional minus, digits). Anything else ends the number; null or
// empty text gives 0.
void GuiDecimalConstructText(GuiDecimal* d, const char* text);
void GuiDecimalConstructString(GuiDecimal* d, const GuiString* text);
void GuiDecimalConstructShort(GuiDecimal* d, SHORT value);
void GuiDecimalConstructLong(GuiDecimal* d, LONG value);
// The real written with 95 significant digits ("%.95g"), then parsed.
void GuiDecimalConstructReal(GuiDecimal* d, double value);
void GuiDecimalConstructCopy(GuiDecimal* d, const GuiDecimal* from);
void GuiDecimalAssign(GuiDecimal* d, const GuiDecimal* from);
void GuiDecimalDestroy(GuiDecimal* d);

GuiDecimal* GuiDecimalAdd(GuiDecimal* result, const GuiDecimal* a, const GuiDecimal* b);
GuiDecimal* GuiDecimalSubtract(GuiDecimal* result, const GuiDecimal* a, const GuiDecimal* b);
GuiDecimal* GuiDecimalMultiply(GuiDecimal* result, const GuiDecimal* a, const GuiDecimal* b);
// Long division, cut off (not rounded) after the quotient's digit count: at least eleven
// digits beyond what the integer quotient needs.
GuiDecimal* GuiDecimalDivide(GuiDecimal* result, const GuiDecimal* a, const GuiDecimal* b);
// a - trunc(a / b) * b
GuiDecimal* GuiDecimalRemainder(GuiDecimal* result, const GuiDecimal* a, const GuiDecimal* b);
GuiDecimal* GuiDecimalNegate(GuiDecimal* result, const GuiDecimal* a);
GuiDecimal* GuiDecimalAbs(GuiDecimal* result, const GuiDecimal* a);
GuiDecimal* GuiDecimalTruncate(GuiDecimal* result, const GuiDecimal* a);  // towards zero
GuiDecimal* GuiDecimalFloor(GuiDecimal* result, const GuiDecimal* a);     // down
GuiDecimal* GuiDecimalCeiling(GuiDecimal* result, const GuiDecimal* a);   // up
// Half up on the magnitude to n decimals (n < 0 counts as 0).
GuiDecimal* GuiDecimalRound(GuiDecimal* result, const GuiDecimal* a, LONG n);

LONG GuiDecimalCompare(const GuiDecimal* a, const GuiDecimal* b);  // -1, 0, +1
bool GuiDecimalEq(const GuiDecimal* a, const GuiDecimal* b);
bool GuiDecimalNe(const GuiDecimal* a, const GuiDecimal* b);
bool GuiDecimalLt(const GuiDecimal* a, const GuiDecimal* b);
bool GuiDecimalLe(const GuiDecimal* a, const GuiDecimal* b);
bool GuiDecimalGt(const GuiDecimal* a, const GuiDecimal* b);
bool GuiDecimalGe(const GuiDecimal* a, const GuiDecimal* b);

// "-" when negative, the integer digits ("0" when none), "." and the fraction when there
// are decimals. A new heap text that the caller frees with free(); null when memory runs out.
char* GuiDecimalToText(const GuiDecimal* a);
GuiString* GuiDecimalToString(GuiString* result, const GuiDecimal* a);
// The text read as a base-10 integer: the fraction is cut off; beyond the 32-bit range
// the result stops at its limit; the 16-bit form keeps the low 16 bits of the 32-bit one.
SHORT GuiDecimalToShort(const GuiDecimal* a);
LONG GuiDecimalToLong(const GuiDecimal* a);
double GuiDecimalToReal(const GuiDecimal* a);

// Zoned decimal of n bytes with d implied decimals: each digit 0xF0 + digit, most
// significant first, leading zeros; a negative value has its last byte's zone 0xD0.
// Writing rounds to d decimals and keeps the low n digits.
void GuiDecimalToZoned(BYTE* buffer, LONG n, LONG d, const GuiDecimal* a);
GuiDecimal* GuiDecimalFromZoned(GuiDecimal* result, const BYTE* buffer, LONG n, LONG d);

// The runtime's constant zero.
const GuiDecimal* GuiZeroDecimal();
