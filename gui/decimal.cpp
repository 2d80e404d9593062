/*
 * Signed decimal arithmetic on digit strings, with conversions from and to text, integers, reals
 * and zoned bytes. Digits are the characters '0' to '9', least significant first, and the lowest
 * decimals of them stand after the point. Operations build a fresh value from their inputs, bring
 * it to one normal form, and let Finish store it, so a result may also be an operand. Comparison
 * relies on that form: zero has no digits and a positive sign. When memory or the digit limit runs
 * out, an error is reported and arithmetic goes on with zero.
 */
#include "gui/decimal.h"

#include "gui/errors.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr LONG kMinAllocation = 10;

LONG Max(LONG a, LONG b) { return a > b ? a : b; }

void NoMemory() { GuiRuntimeError(GUI_ERR_NOMEMORY, 0, nullptr); }

// Makes room for n digits; new room holds the digit 0.
bool Reserve(GuiDecimal* d, int64_t n) {
  // Room only grows. On failure the number keeps its old buffer and digits.
  if (n <= d->allocated) return true;
  if (n > GUI_DECIMAL_MAX_DIGITS) {
    NoMemory();
    return false;
  }
  // The limit was checked above, so the cast to LONG loses nothing.
  LONG size = Max(static_cast<LONG>(n), kMinAllocation);
  char* p = static_cast<char*>(std::realloc(d->digits, static_cast<size_t>(size)));
  if (!p) {
    NoMemory();
    return false;
  }
  std::memset(p + d->allocated, '0', static_cast<size_t>(size - d->allocated));
  d->digits = p;
  d->allocated = size;
  return true;
}

// Brings a number to its normal form. Trailing fraction zeros go first: 12.50, stored as "0521"
// with 2 decimals, becomes "521" with 1. Then leading integer zeros go, but totalDigits never
// falls below decimals, so 0.05 stays "50" with 2 decimals.
void Normalise(GuiDecimal* d) {
  LONG drop = 0;
  while (drop < d->decimals && drop < d->totalDigits && d->digits[drop] == '0') ++drop;
  if (drop) {
    std::memmove(d->digits, d->digits + drop, static_cast<size_t>(d->totalDigits - drop));
    // The places given up at the top are set to '0' again, like new room from Reserve.
    std::memset(d->digits + d->totalDigits - drop, '0', static_cast<size_t>(drop));
    d->totalDigits -= drop;
    d->decimals -= drop;
  }
  while (d->totalDigits > d->decimals && d->digits[d->totalDigits - 1] == '0') --d->totalDigits;
  if (d->totalDigits == 0) {
    d->decimals = 0;
    d->sign = 1;
  }
}

bool IsZero(const GuiDecimal* d) { return d->totalDigits == 0; }
LONG IntegerDigits(const GuiDecimal* d) { return d->totalDigits - d->decimals; }

// Digit at position pos of x written with D decimals (position 0 = last fraction digit).
int DigitAt(const GuiDecimal* x, LONG pos, LONG D) {
  LONG i = pos - (D - x->decimals);
  return (i >= 0 && i < x->totalDigits) ? x->digits[i] - '0' : 0;
}

// Stores a newly built value into result; when result is one of the inputs its old
// digits go only now, after the value was computed from them.
GuiDecimal* Finish(GuiDecimal* result, const GuiDecimal& value, const GuiDecimal* a, const GuiDecimal* b = nullptr) {
  // A result that is not an operand is overwritten unread, so digits it still owns must be
  // destroyed by the caller beforehand.
  if (result == a || result == b) std::free(result->digits);
  *result = value;
  return result;
}

GuiDecimal Zero() { return GuiDecimal{1, 0, 0, 0, nullptr}; }

// Gives the copy a buffer of its own; zero needs none. If memory runs out the copy is zero.
GuiDecimal Copy(const GuiDecimal* from) {
  GuiDecimal d = Zero();
  if (from->totalDigits > 0 && Reserve(&d, from->totalDigits)) {
    std::memcpy(d.digits, from->digits, static_cast<size_t>(from->totalDigits));
    d.sign = from->sign;
    d.totalDigits = from->totalDigits;
    d.decimals = from->decimals;
  }
  return d;
}

LONG CompareMagnitude(const GuiDecimal* a, const GuiDecimal* b) {
  LONG ia = IntegerDigits(a), ib = IntegerDigits(b);
  // Normal form has no leading integer zeros, so the number with more integer digits is larger.
  if (ia != ib) return ia < ib ? -1 : 1;
  LONG D = Max(a->decimals, b->decimals);
  // From the highest digit down, the first difference decides: 2.5 against 2.45 is read as 2.50
  // and differs at the tenths, 5 against 4.
  for (LONG pos = ia + D - 1; pos >= 0; --pos) {
    int x = DigitAt(a, pos, D), y = DigitAt(b, pos, D);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Adds a and b under the signs given, not their own, so that subtraction can pass b's sign
// reversed without a copy.
GuiDecimal AddSigned(const GuiDecimal* a, LONG sa, const GuiDecimal* b, LONG sb) {
  GuiDecimal r = Zero();
  LONG D = Max(a->decimals, b->decimals);
  LONG ints = Max(IntegerDigits(a), IntegerDigits(b));
  // A zero operand takes this path too, because its stored sign says nothing about the sum.
  if (IsZero(a) || IsZero(b) || sa == sb) {
    // One more digit for the last carry: 9.5 + 0.75 gives 5, 2, 0 and then the carried 1, which is
    // 10.25.
    LONG len = ints + D + 1;
    if (!Reserve(&r, len)) return r;
    int carry = 0;
    for (LONG pos = 0; pos < len; ++pos) {
      int s = DigitAt(a, pos, D) + DigitAt(b, pos, D) + carry;
      r.digits[pos] = static_cast<char>('0' + s % 10);
      carry = s / 10;
    }
    r.totalDigits = len;
    r.decimals = D;
    r.sign = IsZero(a) ? sb : sa;
  } else {
    LONG c = CompareMagnitude(a, b);
    // Equal amounts of opposite sign cancel to the positive zero r already is.
    if (c == 0) return r;
    // Taking the smaller from the larger leaves no borrow at the top. 10 - 0.5 gives 5, 9, 0 from
    // the low end, and normalising drops the leading 0.
    const GuiDecimal* big = c > 0 ? a : b;
    const GuiDecimal* small = c > 0 ? b : a;
    LONG len = ints + D;
    if (!Reserve(&r, len)) return r;
    int borrow = 0;
    for (LONG pos = 0; pos < len; ++pos) {
      int s = DigitAt(big, pos, D) - DigitAt(small, pos, D) - borrow;
      borrow = s < 0;
      r.digits[pos] = static_cast<char>('0' + (borrow ? s + 10 : s));
    }
    r.totalDigits = len;
    r.decimals = D;
    r.sign = c > 0 ? sa : sb;
  }
  Normalise(&r);
  return r;
}

GuiDecimal Multiply(const GuiDecimal* a, const GuiDecimal* b) {
  GuiDecimal r = Zero();
  if (IsZero(a) || IsZero(b)) return r;
  // A product never has more digits than both factors together. The sum is made in 64 bits so that
  // Reserve can check it against the limit.
  int64_t len = static_cast<int64_t>(a->totalDigits) + b->totalDigits;
  if (!Reserve(&r, len)) return r;
  for (LONG i = 0; i < a->totalDigits; ++i) {
    int ai = a->digits[i] - '0';
    if (ai == 0) continue;
    int carry = 0;
    for (LONG j = 0; j < b->totalDigits; ++j) {
      // Adds to what earlier rows left; the first row relies on the '0' digits Reserve put there.
      // At most 9 + 81 + 9 = 99, so the carry stays a single digit.
      int cur = (r.digits[i + j] - '0') + ai * (b->digits[j] - '0') + carry;
      r.digits[i + j] = static_cast<char>('0' + cur % 10);
      carry = cur / 10;
    }
    for (LONG k = i + b->totalDigits; carry; ++k) {
      int cur = (r.digits[k] - '0') + carry;
      r.digits[k] = static_cast<char>('0' + cur % 10);
      carry = cur / 10;
    }
  }
  r.totalDigits = static_cast<LONG>(len);
  // Decimals add up: 0.5 * 0.5 gives the digits of 25 with 2 decimals, 0.25.
  r.decimals = a->decimals + b->decimals;
  r.sign = a->sign * b->sign;
  Normalise(&r);
  return r;
}

// Long division in base 10. Both operands are brought to the same number of decimals,
// so that the quotient of the two digit strings is the quotient of the values; the
// divisor's trailing zeros are set aside. With na and nb the significant digits of
// dividend and divisor, the quotient gets m + 1 digits, m = max(max(na - nb, 0) + 11, na):
// its full integer part and at least eleven decimals. The rest is cut off.
GuiDecimal Divide(const GuiDecimal* a, const GuiDecimal* b) {
  GuiDecimal r = Zero();
  if (IsZero(b)) {
    GuiRuntimeError(GUI_ERR_DIVIDE, 0, nullptr);
    return r;
  }
  if (IsZero(a)) return r;
  LONG D = Max(a->decimals, b->decimals);

  // A fraction keeps zeros above its first significant digit, as 0.05 does; they must not count in
  // na.
  LONG aTop = a->totalDigits;
  while (aTop > 0 && a->digits[aTop - 1] == '0') --aTop;
  int64_t na = aTop + static_cast<int64_t>(D - a->decimals);
  // Zero was turned away above, so this search and the one for bTop meet a nonzero digit before
  // they leave the buffer.
  LONG bLow = 0;
  while (b->digits[bLow] == '0') ++bLow;
  LONG bTop = b->totalDigits;
  while (b->digits[bTop - 1] == '0') --bTop;
  LONG nb = bTop - bLow;
  int64_t z = bLow + static_cast<int64_t>(D - b->decimals);

  int64_t m = na - nb > 0 ? na - nb : 0;
  m = m + 11 > na ? m + 11 : na;
  // The number of zeros appended to the dividend. Each is one decimal of the quotient, and the z
  // zeros set aside from the divisor add theirs: 1 / 200 is worked out as 1 / 2 and gets 13
  // decimals instead of 11.
  int64_t k = m - na + nb;
  int64_t decimals = k + z;
  if (m + nb + 1 > GUI_DECIMAL_MAX_DIGITS || decimals > GUI_DECIMAL_MAX_DIGITS) {
    NoMemory();
    return r;
  }
  size_t ulen = static_cast<size_t>(m + nb + 1);
  std::unique_ptr<unsigned char[]> u(new (std::nothrow) unsigned char[ulen]());
  std::unique_ptr<unsigned char[]> v(new (std::nothrow) unsigned char[static_cast<size_t>(nb)]());
  std::unique_ptr<unsigned char[]> q(new (std::nothrow) unsigned char[static_cast<size_t>(m + 1)]());
  if (!u || !v || !q) {
    NoMemory();
    return r;
  }
  // u: a leading 0, the dividend's digits most significant first, then zeros.
  for (LONG i = 0; i < aTop; ++i) u[1 + i] = static_cast<unsigned char>(a->digits[aTop - 1 - i] - '0');
  for (LONG i = 0; i < nb; ++i) v[i] = static_cast<unsigned char>(b->digits[bTop - 1 - i] - '0');

  // A single-digit divisor needs no estimate, and the general way below reads v[1], which it
  // lacks. 1 / 8 gives 0, then 10 / 8 = 1, 20 / 8 = 2, 40 / 8 = 5, so 0.125.
  if (nb == 1) {
    int rem = 0;
    for (int64_t i = 0; i <= m; ++i) {
      int cur = rem * 10 + u[1 + i];
      q[i] = static_cast<unsigned char>(cur / v[0]);
      rem = cur % v[0];
    }
  } else {
    // Scale both so that the divisor's leading digit is at least 5; the quotient is
    // unchanged and each estimate is at most two too large.
    int f = 10 / (v[0] + 1);
    if (f > 1) {
      int carry = 0;
      for (int64_t i = static_cast<int64_t>(ulen) - 1; i >= 0; --i) {
        int cur = u[i] * f + carry;
        u[i] = static_cast<unsigned char>(cur % 10);
        carry = cur / 10;
      }
      // The scaled divisor still has nb digits, so no carry is left over: 39 gets f = 2 and
      // becomes 78.
      carry = 0;
      for (LONG i = nb - 1; i >= 0; --i) {
        int cur = v[i] * f + carry;
        v[i] = static_cast<unsigned char>(cur % 10);
        carry = cur / 10;
      }
    }
    // Each round estimates one quotient digit from the top of the remainder and takes that
    // multiple of the divisor away. For 1 / 12, f = 5 makes it 5 / 60: the first digit is 0, the
    // second 50 / 6 = 8, and 500 - 480 leaves 20 for the next, giving 0.0833...
    for (int64_t j = 0; j <= m; ++j) {
      int num = u[j] * 10 + u[j + 1];
      int qhat = num / v[0];
      int rhat = num % v[0];
      // The divisor's second digit corrects the estimate. Once rhat reaches 10 the right side is
      // at least 100, more than qhat * v[1] can be, so the loop may stop.
      while (qhat >= 10 || qhat * v[1] > rhat * 10 + u[j + 2]) {
        --qhat;
        rhat += v[0];
        if (rhat >= 10) break;
      }
      int borrow = 0, carry = 0;
      for (LONG i = nb - 1; i >= 0; --i) {
        int p = qhat * v[i] + carry;
        carry = p / 10;
        int t = u[j + 1 + i] - p % 10 - borrow;
        borrow = t < 0;
        u[j + 1 + i] = static_cast<unsigned char>(borrow ? t + 10 : t);
      }
      // The window's top digit takes the last carry and borrow; a borrow left here means the
      // multiple was too large.
      int t = u[j] - carry - borrow;
      borrow = t < 0;
      u[j] = static_cast<unsigned char>(borrow ? t + 10 : t);
      if (borrow) {  // the estimate was one too large: add the divisor back
        --qhat;
        carry = 0;
        for (LONG i = nb - 1; i >= 0; --i) {
          int s = u[j + 1 + i] + v[i] + carry;
          u[j + 1 + i] = static_cast<unsigned char>(s % 10);
          carry = s / 10;
        }
        u[j] = static_cast<unsigned char>((u[j] + carry) % 10);
      }
      q[j] = static_cast<unsigned char>(qhat);
    }
  }

  // There can be more decimals than computed digits: 1 / 200 has 12 digits but 13 decimals. The
  // extra place on top keeps the '0' from Reserve.
  int64_t total = m + 1 > decimals ? m + 1 : decimals;
  if (!Reserve(&r, total)) return r;
  for (int64_t i = 0; i <= m; ++i) r.digits[i] = static_cast<char>('0' + q[m - i]);
  r.totalDigits = static_cast<LONG>(total);
  r.decimals = static_cast<LONG>(decimals);
  r.sign = a->sign * b->sign;
  Normalise(&r);
  return r;
}

// Cuts towards zero, so -2.7 becomes -2 and -0.5 becomes plain zero.
GuiDecimal Truncate(const GuiDecimal* a) {
  GuiDecimal r = Copy(a);
  if (r.decimals > 0) {
    LONG ints = r.totalDigits - r.decimals;
    std::memmove(r.digits, r.digits + r.decimals, static_cast<size_t>(ints));
    std::memset(r.digits + ints, '0', static_cast<size_t>(r.decimals));
    r.totalDigits = ints;
    r.decimals = 0;
    Normalise(&r);
  }
  return r;
}

// The integer one, for floor and ceiling.
const GuiDecimal* One() {
  // The digit is static storage, not from malloc, so this number may be read but never resized or
  // destroyed.
  static char digit = '1';
  static const GuiDecimal one{1, 1, 0, 0, &digit};
  return &one;
}

// Rounds halves away from zero, as only the digits are looked at: -2.5 becomes -3. A negative n
// counts as 0, and a number with no more than n decimals is just copied.
GuiDecimal Round(const GuiDecimal* a, LONG n) {
  if (n < 0) n = 0;
  if (a->decimals <= n) return Copy(a);
  LONG drop = a->decimals - n;
  // The highest dropped digit alone decides.
  bool up = a->digits[drop - 1] >= '5';
  LONG kept = a->totalDigits - drop;
  GuiDecimal r = Zero();
  // One digit more than is kept, for a carry out of the top.
  if (!Reserve(&r, static_cast<int64_t>(kept) + 1)) return r;
  std::memcpy(r.digits, a->digits + drop, static_cast<size_t>(kept));
  r.totalDigits = kept;
  r.decimals = n;
  r.sign = a->sign;
  if (up) {
    // Adds one unit in the last kept place. 9.96 to one decimal keeps 99, both nines turn to 0 and
    // a new 1 goes on top: 10.0. With nothing kept, 0.5 to no decimals becomes 1 the same way.
    LONG i = 0;
    while (i < kept && r.digits[i] == '9') r.digits[i++] = '0';
    if (i < kept) {
      ++r.digits[i];
    } else {
      r.digits[kept] = '1';
      r.totalDigits = kept + 1;
    }
  }
  Normalise(&r);
  return r;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads leading spaces, a sign, digits with at most one point, and an exponent, and stops quietly
// at the first character that does not fit. Null or a text without digits gives zero. What d held
// before is overwritten, not freed.
void Parse(GuiDecimal* d, const char* text) {
  *d = Zero();
  if (!text) return;
  const char* p = text;
  while (*p == ' ') ++p;
  LONG sign = 1;
  if (*p == '+') {
    ++p;
  } else if (*p == '-') {
    sign = -1;
    ++p;
  }
  // First pass counts the digits to keep, the second stores them least significant first.
  int64_t count = 0, decimals = 0;
  bool point = false;
  const char* end = p;
  for (;; ++end) {
    if (*end == '.') {
      if (point) break;
      point = true;
      continue;
    }
    if (!IsDigit(*end)) break;
    // Zeros ahead of the number are skipped, but after the point they count: "007.5" keeps 2
    // digits and "0.05" keeps 2, both of them decimals.
    if (*end == '0' && count == 0 && !point) continue;
    ++count;
    if (point) ++decimals;
  }
  if (count > 0) {
    if (!Reserve(d, count)) return;
    int64_t i = count;
    bool seenPoint = false, started = false;
    for (const char* c = p; c < end; ++c) {
      if (*c == '.') {
        seenPoint = true;
        continue;
      }
      // Must skip the same zeros as the first pass, or i would not end at 0.
      if (*c == '0' && !started && !seenPoint) continue;
      started = true;
      d->digits[--i] = *c;
    }
    d->totalDigits = static_cast<LONG>(count);
    d->decimals = static_cast<LONG>(decimals);
    d->sign = sign;
  }
  if ((*end == 'e' || *end == 'E') && count > 0) {
    const char* e = end + 1;
    bool negative = *e == '-';
    if (negative) ++e;
    // Stops growing once past the digit limit, so a long exponent cannot overflow; a result that
    // needs too much room is then refused by Reserve.
    int64_t exponent = 0;
    for (; IsDigit(*e); ++e)
      if (exponent <= GUI_DECIMAL_MAX_DIGITS) exponent = exponent * 10 + (*e - '0');
    if (negative) {
      int64_t newDecimals = d->decimals + exponent;
      // Zeros are put above the digits when the point moves past them: 5e-3 turns "5" into "500"
      // with 3 decimals, 0.005.
      if (newDecimals > d->totalDigits) {
        if (!Reserve(d, newDecimals)) {
          Normalise(d);
          return;
        }
        std::memset(d->digits + d->totalDigits, '0', static_cast<size_t>(newDecimals - d->totalDigits));
        d->totalDigits = static_cast<LONG>(newDecimals);
      }
      d->decimals = static_cast<LONG>(newDecimals);
    } else {
      // A positive exponent uses up the decimals first and only then appends zeros: 1.25e4 loses
      // its 2 decimals and gains 2 zeros, 12500.
      int64_t fromDecimals = exponent < d->decimals ? exponent : d->decimals;
      d->decimals -= static_cast<LONG>(fromDecimals);
      exponent -= fromDecimals;
      if (exponent > 0) {
        int64_t total = d->totalDigits + exponent;
        if (Reserve(d, total)) {
          std::memmove(d->digits + exponent, d->digits, static_cast<size_t>(d->totalDigits));
          std::memset(d->digits, '0', static_cast<size_t>(exponent));
          d->totalDigits = static_cast<LONG>(total);
        }
      }
    }
  }
  Normalise(d);
}

}  // namespace

// Like the other constructors, treats d as raw storage: digits it already owns would not be freed.
void GuiDecimalConstruct(GuiDecimal* d) { *d = Zero(); }

void GuiDecimalConstructText(GuiDecimal* d, const char* text) { Parse(d, text); }

void GuiDecimalConstructString(GuiDecimal* d, const GuiString* text) { Parse(d, GuiStringText(text)); }

void GuiDecimalConstructShort(GuiDecimal* d, SHORT value) { GuiDecimalConstructLong(d, value); }

void GuiDecimalConstructLong(GuiDecimal* d, LONG value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(value));
  Parse(d, buf);
}

// Takes the binary value nearly in full, so 0.1 keeps a long tail of digits after 0.1 and does not
// equal the text "0.1". Infinity and NaN print without digits and become zero.
void GuiDecimalConstructReal(GuiDecimal* d, double value) {
  char buf[160];  // sign, 95 digits, point, up to four leading zeros or an exponent
  std::snprintf(buf, sizeof buf, "%.95g", value);
  // printf writes large exponents as "e+100", and the parser ends an exponent at a plus
  // sign (so 1e100 would read as 1): leave the plus out.
  if (char* plus = std::strstr(buf, "e+")) std::memmove(plus + 1, plus + 2, std::strlen(plus + 2) + 1);
  Parse(d, buf);
}

void GuiDecimalConstructCopy(GuiDecimal* d, const GuiDecimal* from) { *d = Copy(from); }

// Unlike the constructors, needs a constructed d, whose old digits are freed once the copy exists.
void GuiDecimalAssign(GuiDecimal* d, const GuiDecimal* from) {
  if (d == from) return;
  GuiDecimal value = Copy(from);
  std::free(d->digits);
  *d = value;
}

// Leaves a valid zero, so destroying twice does no harm and the number can be used again.
void GuiDecimalDestroy(GuiDecimal* d) {
  std::free(d->digits);
  *d = Zero();
}

GuiDecimal* GuiDecimalAdd(GuiDecimal* result, const GuiDecimal* a, const GuiDecimal* b) {
  return Finish(result, AddSigned(a, a->sign, b, b->sign), a, b);
}

GuiDecimal* GuiDecimalSubtract(GuiDecimal* result, const GuiDecimal* a, const GuiDecimal* b) {
  return Finish(result, AddSigned(a, a->sign, b, -b->sign), a, b);
}

GuiDecimal* GuiDecimalMultiply(GuiDecimal* result, const GuiDecimal* a, const GuiDecimal* b) {
  return Finish(result, Multiply(a, b), a, b);
}

GuiDecimal* GuiDecimalDivide(GuiDecimal* result, const GuiDecimal* a, const GuiDecimal* b) {
  return Finish(result, Divide(a, b), a, b);
}

// a - truncate(a / b) * b, so the remainder has the sign of a: for -7 and 3 the quotient is cut to
// -2 and -7 + 6 leaves -1. The digits Divide cuts off lie behind the point and do not matter. If b
// is zero, the division reports it and the result is a.
GuiDecimal* GuiDecimalRemainder(GuiDecimal* result, const GuiDecimal* a, const GuiDecimal* b) {
  GuiDecimal q = Divide(a, b);
  GuiDecimal t = Truncate(&q);
  GuiDecimal p = Multiply(&t, b);
  GuiDecimal r = AddSigned(a, a->sign, &p, -p.sign);
  GuiDecimalDestroy(&q);
  GuiDecimalDestroy(&t);
  GuiDecimalDestroy(&p);
  return Finish(result, r, a, b);
}

GuiDecimal* GuiDecimalNegate(GuiDecimal* result, const GuiDecimal* a) {
  GuiDecimal r = Copy(a);
  // Zero must keep its positive sign, because GuiDecimalCompare looks at signs first.
  if (!IsZero(&r)) r.sign = -r.sign;
  return Finish(result, r, a);
}

GuiDecimal* GuiDecimalAbs(GuiDecimal* result, const GuiDecimal* a) {
  GuiDecimal r = Copy(a);
  r.sign = 1;
  return Finish(result, r, a);
}

GuiDecimal* GuiDecimalTruncate(GuiDecimal* result, const GuiDecimal* a) { return Finish(result, Truncate(a), a); }

GuiDecimal* GuiDecimalFloor(GuiDecimal* result, const GuiDecimal* a) {
  GuiDecimal t = Truncate(a);
  // In normal form any decimals mean a nonzero fraction. Cutting already rounds positive numbers
  // down; negative ones need one less: -2.5 is cut to -2 and becomes -3.
  if (a->sign < 0 && a->decimals > 0) {
    GuiDecimal lower = AddSigned(&t, t.sign, One(), -1);
    GuiDecimalDestroy(&t);
    t = lower;
  }
  return Finish(result, t, a);
}

GuiDecimal* GuiDecimalCeiling(GuiDecimal* result, const GuiDecimal* a) {
  GuiDecimal t = Truncate(a);
  // The mirror of floor: 2.1 is cut to 2 and becomes 3, while -2.5 is done at -2.
  if (a->sign > 0 && a->decimals > 0) {
    GuiDecimal higher = AddSigned(&t, t.sign, One(), 1);
    GuiDecimalDestroy(&t);
    t = higher;
  }
  return Finish(result, t, a);
}

GuiDecimal* GuiDecimalRound(GuiDecimal* result, const GuiDecimal* a, LONG n) { return Finish(result, Round(a, n), a); }

LONG GuiDecimalCompare(const GuiDecimal* a, const GuiDecimal* b) {
  if (a->sign != b->sign) return a->sign < b->sign ? -1 : 1;
  LONG c = CompareMagnitude(a, b);
  // Among negatives the larger amount is the smaller number, so -3 against -2 gives -1.
  return a->sign < 0 ? -c : c;
}

bool GuiDecimalEq(const GuiDecimal* a, const GuiDecimal* b) { return GuiDecimalCompare(a, b) == 0; }
bool GuiDecimalNe(const GuiDecimal* a, const GuiDecimal* b) { return GuiDecimalCompare(a, b) != 0; }
bool GuiDecimalLt(const GuiDecimal* a, const GuiDecimal* b) { return GuiDecimalCompare(a, b) < 0; }
bool GuiDecimalLe(const GuiDecimal* a, const GuiDecimal* b) { return GuiDecimalCompare(a, b) <= 0; }
bool GuiDecimalGt(const GuiDecimal* a, const GuiDecimal* b) { return GuiDecimalCompare(a, b) > 0; }
bool GuiDecimalGe(const GuiDecimal* a, const GuiDecimal* b) { return GuiDecimalCompare(a, b) >= 0; }

// Returns a malloc buffer the caller frees, or null when memory ran out. A number below 1 gets a 0
// before the point: -0.05 takes 1 + 1 + 1 + 2 = 5 characters and the terminator.
char* GuiDecimalToText(const GuiDecimal* a) {
  bool negative = a->sign < 0 && !IsZero(a);
  LONG ints = IntegerDigits(a);
  size_t len = (negative ? 1 : 0) + static_cast<size_t>(ints > 0 ? ints : 1) +
               (a->decimals > 0 ? 1 + static_cast<size_t>(a->decimals) : 0);
  char* text = static_cast<char*>(std::malloc(len + 1));
  if (!text) {
    NoMemory();
    return nullptr;
  }
  char* p = text;
  if (negative) *p++ = '-';
  if (ints <= 0) *p++ = '0';
  for (LONG i = a->totalDigits - 1; i >= a->decimals; --i) *p++ = a->digits[i];
  if (a->decimals > 0) {
    *p++ = '.';
    for (LONG i = a->decimals - 1; i >= 0; --i) *p++ = a->digits[i];
  }
  *p = '\0';
  return text;
}

GuiString* GuiDecimalToString(GuiString* result, const GuiDecimal* a) {
  char* text = GuiDecimalToText(a);
  GuiStringConstructText(result, text);
  std::free(text);
  return result;
}

// Drops the fraction and holds values beyond the range at the nearest limit.
LONG GuiDecimalToLong(const GuiDecimal* a) {
  int64_t value = 0;
  for (LONG i = a->totalDigits - 1; i >= a->decimals; --i) {
    value = value * 10 + (a->digits[i] - '0');
    // 2147483648 itself must get through, since it is valid with a minus sign.
    if (value > static_cast<int64_t>(INT32_MAX) + 1) break;  // already beyond either limit
  }
  if (a->sign < 0) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<LONG>(value);
}

// Keeps the low 16 bits and does not limit the value: 70000 gives 4464.
SHORT GuiDecimalToShort(const GuiDecimal* a) {
  return static_cast<SHORT>(static_cast<USHORT>(static_cast<ULONG>(GuiDecimalToLong(a)) & 0xFFFF));
}

double GuiDecimalToReal(const GuiDecimal* a) {
  char* text = GuiDecimalToText(a);
  if (!text) return 0.0;
  double value = std::strtod(text, nullptr);
  std::free(text);
  return value;
}

// Writes n digits, one per byte, the last d of them decimals, after rounding to d. The sign sits
// in the upper half of the last byte: -12.3 with n = 4 and d = 1 gives F0 F1 F2 D3. Digits that do
// not fit are lost at the top, so 1234.5 gives 2345 there.
void GuiDecimalToZoned(BYTE* buffer, LONG n, LONG d, const GuiDecimal* a) {
  if (!buffer || n <= 0) return;
  if (d < 0) d = 0;
  GuiDecimal r = Round(a, d);
  for (LONG i = 0; i < n; ++i) buffer[n - 1 - i] = static_cast<BYTE>(0xF0 + DigitAt(&r, i, d));
  if (r.sign < 0 && !IsZero(&r)) buffer[n - 1] = static_cast<BYTE>((buffer[n - 1] & 0x0F) | 0xD0);
  GuiDecimalDestroy(&r);
}

GuiDecimal* GuiDecimalFromZoned(GuiDecimal* result, const BYTE* buffer, LONG n, LONG d) {
  GuiDecimal r = Zero();
  if (buffer && n > 0) {
    if (d < 0) d = 0;
    // A number must have at least as many digits as decimals. Two bytes F1 F2 with d = 4 get two
    // '0' digits on top from Reserve and read as 0.0012.
    LONG total = Max(n, d);
    if (Reserve(&r, total)) {
      for (LONG i = 0; i < n; ++i) {
        int digit = buffer[n - 1 - i] & 0x0F;
        r.digits[i] = static_cast<char>('0' + (digit <= 9 ? digit : 0));  // not a digit: read as 0
      }
      r.totalDigits = total;
      r.decimals = d;
      // Only D in the upper half of the last byte makes the number negative; other values there
      // count as positive.
      r.sign = (buffer[n - 1] & 0xF0) == 0xD0 ? -1 : 1;
      Normalise(&r);
    }
  }
  *result = r;
  return result;
}

// One shared zero for all callers, built at the first call; it owns no digits.
const GuiDecimal* GuiZeroDecimal() {
  static const GuiDecimal zero = Zero();
  return &zero;
}
