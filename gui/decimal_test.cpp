/*
 * Checks the decimal number in two ways: fixed examples with expected texts, and generated
 * operands whose results must match a second, slow implementation kept in this code. A generated
 * operand exists twice, as text for the runtime's parser and as a reference value built from the
 * same digits. Both results are turned into normalised text and compared as strings, so
 * differences in internal scale do not matter. Most tests also check the record's invariants and
 * the number of error boxes the fixture's recorder has seen. The random generators have fixed
 * seeds, so a failing case comes back on the next run.
 */
#include "gui/decimal.h"

#include "gui/box_recorder_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// ---- An independent reference: exact decimals as (sign, magnitude, scale) with a plain
// base-10 magnitude and repeated-subtraction division. Slow and simple on purpose.

using Mag = std::vector<int>;  // digits, least significant first, no leading zeros

// Takes digits only, with no sign or point. Leading zeros go, so "007" gives {7}, and a text of
// zeros gives an empty vector, which is how zero is held throughout the reference.
Mag MagFrom(const std::string& digits) {
  Mag m;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) m.push_back(*it - '0');
  while (!m.empty() && m.back() == 0) m.pop_back();
  return m;
}

// Restores the rule that the top digit is not zero. Cmp relies on it, so the functions that can
// leave zeros at the top call this before returning.
void Trim(Mag& m) {
  while (!m.empty() && m.back() == 0) m.pop_back();
}

// The longer magnitude is the larger one, which holds only because neither side has leading zeros.
// With equal lengths the first difference from the most significant end decides.
int Cmp(const Mag& a, const Mag& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

Mag Add(const Mag& a, const Mag& b) {
  // One place more than the longer input leaves room for the last carry, as in 99 + 1 = 100. Trim
  // removes it when it stays zero.
  Mag r(std::max(a.size(), b.size()) + 1, 0);
  int carry = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    int s = (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0) + carry;
    r[i] = s % 10;
    carry = s / 10;
  }
  Trim(r);
  return r;
}

// Borrows digit by digit: 100 - 1 gives 9 with a borrow, 9 with a borrow, then 0, which Trim drops
// to leave 99. With a < b the last borrow would be lost, so callers compare first.
Mag Sub(const Mag& a, const Mag& b) {  // a >= b
  Mag r(a.size(), 0);
  int borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int s = a[i] - (i < b.size() ? b[i] : 0) - borrow;
    borrow = s < 0;
    r[i] = borrow ? s + 10 : s;
  }
  Trim(r);
  return r;
}

// Adds up the digit products of each column first and settles the carries in a second pass. The
// accumulator uses long because a column can reach 81 times the shorter length.
Mag Mul(const Mag& a, const Mag& b) {
  if (a.empty() || b.empty()) return {};
  std::vector<long> acc(a.size() + b.size() + 1, 0);
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j) acc[i + j] += a[i] * b[j];
  Mag r(acc.size(), 0);
  long carry = 0;
  for (size_t i = 0; i < acc.size(); ++i) {
    long s = acc[i] + carry;
    r[i] = static_cast<int>(s % 10);
    carry = s / 10;
  }
  Trim(r);
  return r;
}

// The digits are stored from the low end, so the new zeros go in front. Zero is returned
// unchanged, as padding it would create digits that are all zero and break Cmp. n must not be
// negative, because it becomes an unsigned count.
Mag Shift(const Mag& a, int n) {  // times 10^n
  if (a.empty()) return a;
  Mag r(static_cast<size_t>(n), 0);
  r.insert(r.end(), a.begin(), a.end());
  return r;
}

// Brings down one digit of a at a time and counts how often b fits. The remainder is below b
// before each step, so the count is at most 9. b must not be zero, or the subtraction loop would
// never end.
Mag Div(const Mag& a, const Mag& b) {  // floor(a / b)
  Mag q(a.size(), 0), rem;
  for (size_t i = a.size(); i-- > 0;) {
    rem.insert(rem.begin(), a[i]);
    // A 0 brought down into an empty remainder would leave {0}, which Cmp would take for a
    // one-digit number longer than zero.
    Trim(rem);
    int count = 0;
    while (Cmp(rem, b) >= 0) {
      rem = Sub(rem, b);
      ++count;
    }
    q[i] = count;
  }
  Trim(q);
  return q;
}

// Not necessarily normalised: 1.50 may be held as 150 with scale 2, and a zero may carry sign -1
// after RefNeg or RefMul. Code that reads the sign for a result therefore looks at an empty mag
// first.
struct Ref {
  int sign = 1;  // of a nonzero value
  Mag mag;
  int scale = 0;  // value = sign * mag / 10^scale
};

// Raises the scale without changing the value: 1.5 at scale 3 becomes 1500. The new scale must not
// be below the old one, since Shift cannot remove digits.
Ref Align(const Ref& r, int scale) { return {r.sign, Shift(r.mag, scale - r.scale), scale}; }

// Works at the larger of the two scales. For 1.5 + -0.25 the magnitudes become 150 and 25; the
// signs differ, so the smaller is taken from the larger, and 125 at scale 2 with the sign of the
// larger gives 1.25.
Ref RefAdd(Ref a, Ref b) {
  int s = std::max(a.scale, b.scale);
  a = Align(a, s);
  b = Align(b, s);
  if (a.mag.empty()) return b;
  if (b.mag.empty()) return a;
  if (a.sign == b.sign) return {a.sign, Add(a.mag, b.mag), s};
  int c = Cmp(a.mag, b.mag);
  if (c == 0) return {1, {}, 0};
  return c > 0 ? Ref{a.sign, Sub(a.mag, b.mag), s} : Ref{b.sign, Sub(b.mag, a.mag), s};
}

Ref RefNeg(Ref a) {
  a.sign = -a.sign;
  return a;
}

// The scales add up: 1.5 * 0.25 is 15 * 25 = 375 at scale 3, so 0.375.
Ref RefMul(const Ref& a, const Ref& b) { return {a.sign * b.sign, Mul(a.mag, b.mag), a.scale + b.scale}; }

// Takes the sign of a - b, so it does not depend on how either operand is scaled.
int RefCmp(const Ref& a, const Ref& b) {
  Ref d = RefAdd(a, RefNeg(b));
  return d.mag.empty() ? 0 : d.sign;
}

// The normalised text the runtime must produce for a value.
std::string RefText(const Ref& r) {
  // Zero leaves before its sign or scale is looked at, so neither "-0" nor "0.00" can come out.
  if (r.mag.empty()) return "0";
  std::string digits;
  for (auto it = r.mag.rbegin(); it != r.mag.rend(); ++it) digits += static_cast<char>('0' + *it);
  int scale = r.scale;
  // Only fraction zeros go: 150 at scale 2 becomes "1.5", while 100 at scale 0 keeps its zeros.
  // The nonzero leading digit stops the loop before the text is empty.
  while (scale > 0 && digits.back() == '0') {
    digits.pop_back();
    --scale;
  }
  // Pads so that one integer digit is left: 5 at scale 2 has one digit, gets 2 - 1 + 1 = 2 zeros,
  // and "005" is then split into "0.05".
  if (static_cast<int>(digits.size()) <= scale) digits.insert(0, static_cast<size_t>(scale) - digits.size() + 1, '0');
  std::string text = r.sign < 0 ? "-" : "";
  text += digits.substr(0, digits.size() - static_cast<size_t>(scale));
  if (scale > 0) text += "." + digits.substr(digits.size() - static_cast<size_t>(scale));
  return text;
}

// Number of digits of a magnitude.
int Len(const Mag& m) { return static_cast<int>(m.size()); }

// The quotient as the division rule defines it: both operands brought to the same
// scale, the divisor's trailing zeros set aside, m + 1 quotient digits, the rest cut off.
Ref Normal(Ref r) {
  // Turns 1.50 (150, scale 2) into 15 at scale 1. RefDiv derives its number of quotient digits
  // from the operand lengths, so it must start from the same normalised form the runtime's
  // operands have. Zeros of the integer part stay.
  while (r.scale > 0 && !r.mag.empty() && r.mag[0] == 0) {
    r.mag.erase(r.mag.begin());
    --r.scale;
  }
  return r;
}

// The divisor must not be zero, or the search for its first nonzero digit would run past the end.
// For 1 / 3, na = nb = 1, so m = 11 and k = 11, and 10^11 / 3 cut off is 33333333333 at scale 11.
// For 5 / 200, z = 2 and B is 2, so 5 * 10^11 / 2 is read at scale 13, which is 0.025.
Ref RefDiv(const Ref& an, const Ref& bn, int* decimalsOut) {
  Ref a = Normal(an), b = Normal(bn);
  int s = std::max(a.scale, b.scale);
  Mag A = Shift(a.mag, s - a.scale), B = Shift(b.mag, s - b.scale);
  int z = 0;
  while (B[static_cast<size_t>(z)] == 0) ++z;
  B.erase(B.begin(), B.begin() + z);
  int na = Len(A), nb = Len(B);
  int m = std::max(std::max(na - nb, 0) + 11, na);
  // m is at least na - nb + 11, so k is never below 11. That is where the eleven decimals promised
  // for a quotient come from.
  int k = m - na + nb;
  *decimalsOut = k + z;
  Ref q{a.sign * b.sign, Div(Shift(A, k), B), k + z};
  if (q.mag.empty()) q.sign = 1;
  return q;
}

Ref RefTrunc(const Ref& a) {
  Ref r{a.sign, a.mag, 0};
  // A value such as 0.05 has fewer digits (one) than decimals (two), so the count is limited to
  // the digits there are and the result is zero.
  r.mag.erase(r.mag.begin(), r.mag.begin() + std::min<size_t>(r.mag.size(), static_cast<size_t>(a.scale)));
  if (r.mag.empty()) r.sign = 1;
  return r;
}

// Adds a 5 in the first place to be dropped and then cuts. For 2.345 to 2 places, 2345 + 5 = 2350
// loses one digit and leaves 235 at scale 2. The sign plays no part, so -2.345 gives -2.35.
Ref RefRound(const Ref& a, int n) {
  if (a.scale <= n) return a;
  Mag added = Add(a.mag, Shift(Mag{5}, a.scale - n - 1));
  size_t drop = static_cast<size_t>(a.scale - n);
  Mag kept(added.begin() + static_cast<long>(std::min(drop, added.size())), added.end());
  return {kept.empty() ? 1 : a.sign, kept, n};
}

// ---- Helpers around the runtime's value.

struct Dec {
  // Owns one record for the length of a scope. The default form is zero without a buffer, so it
  // can be passed as the result of an operation, which constructs over it without releasing
  // anything.
  GuiDecimal d;
  Dec() { GuiDecimalConstruct(&d); }
  explicit Dec(const char* text) { GuiDecimalConstructText(&d, text); }
  ~Dec() { GuiDecimalDestroy(&d); }
  // A copy made member by member would share the digit buffer, and both destructors would release
  // it.
  Dec(const Dec&) = delete;
  Dec& operator=(const Dec&) = delete;
};

std::string Text(const GuiDecimal* d) {
  char* t = GuiDecimalToText(d);
  // A null text becomes a visible marker, so the comparison fails with a message instead of
  // building a string from null.
  std::string s = t ? t : "<null>";
  std::free(t);
  return s;
}

// The record's invariants after every operation.
::testing::AssertionResult Normalised(const GuiDecimal* d) {
  if (d->sign != 1 && d->sign != -1) return ::testing::AssertionFailure() << "sign " << d->sign;
  if (d->totalDigits < d->decimals || d->decimals < 0) return ::testing::AssertionFailure() << "counts";
  // Comes before the digit checks below, so that they do not read beyond the buffer when the
  // counts are wrong.
  if (d->totalDigits > d->allocated) return ::testing::AssertionFailure() << "beyond the buffer";
  if (d->allocated != 0 && d->allocated < 10) return ::testing::AssertionFailure() << "allocation below 10";
  for (LONG i = 0; i < d->totalDigits; ++i)
    if (d->digits[i] < '0' || d->digits[i] > '9') return ::testing::AssertionFailure() << "not a digit";
  if (d->decimals > 0 && d->digits[0] == '0') return ::testing::AssertionFailure() << "trailing fraction zero";
  // Applies only when there are integer digits. 0.05 is held as the two fraction digits "50", and
  // the zero at its most significant end is needed.
  if (d->totalDigits > d->decimals && d->digits[d->totalDigits - 1] == '0')
    return ::testing::AssertionFailure() << "leading integer zero";
  if (d->totalDigits == 0 && (d->sign != 1 || d->decimals != 0)) return ::testing::AssertionFailure() << "zero";
  return ::testing::AssertionSuccess();
}

// Random operand: up to 30 digits with 0 to 12 decimals, both as text and as reference.
struct Operand {
  std::string text;
  Ref ref;
};

// Builds the text and the reference from the same digit string, so the reference never depends on
// the runtime's parser. Blanks, signs, a bare point and trailing letters vary the text without
// changing the value.
Operand RandomOperand(std::mt19937_64& rng) {
  std::uniform_int_distribution<int> len(0, 30), dec(0, 12), digit(0, 9), coin(0, 3);
  int n = len(rng);
  std::string digits;
  for (int i = 0; i < n; ++i) digits += static_cast<char>('0' + digit(rng));
  if (coin(rng) == 0) digits += "000";  // trailing zeros, which normalising drops or keeps
  // Limited to the digits present, so that the split into integer and fraction part below cannot
  // go under zero.
  int scale = std::min(dec(rng), static_cast<int>(digits.size()));
  bool negative = coin(rng) < 2;
  Operand o;
  std::string intPart = digits.substr(0, digits.size() - static_cast<size_t>(scale));
  std::string fracPart = digits.substr(digits.size() - static_cast<size_t>(scale));
  if (coin(rng) == 0) o.text += "  ";
  if (negative) o.text += "-";
  else if (coin(rng) == 0) o.text += "+";
  o.text += intPart;
  if (!fracPart.empty() || coin(rng) == 0) o.text += "." + fracPart;
  if (coin(rng) == 0) o.text += "xyz";  // anything else ends the number
  o.ref = {negative ? -1 : 1, MagFrom(digits), scale};
  if (o.ref.mag.empty()) o.ref.sign = 1;
  return o;
}

class DecimalTest : public ::testing::Test {
 protected:
  // GoogleTest creates a new fixture object for each test, so every test has a recorder of its
  // own.
  BoxRecorder boxes;
};

TEST_F(DecimalTest, ParsingExamples) {
  // Pairs that show where parsing stops: an exponent takes no plus, so "1.5e+2" is 1.5; an
  // exponent without digits is ignored; a second point ends the number; and only blanks are
  // skipped in front, so a tab gives 0.
  struct Case {
    const char* text;
    const char* value;
  } cases[] = {
      {" -12.50abc", "-12.5"},  {"007", "7"},           {"1.5e2", "150"},       {"1.5e+2", "1.5"},
      {"", "0"},                {"-0", "0"},            {"-0.000", "0"},        {"12.9", "12.9"},
      {"1.2.3", "1.2"},         {".5", "0.5"},          {"-.05", "-0.05"},      {"0.050", "0.05"},
      {"1.5e-2", "0.015"},      {"15E-1", "1.5"},       {"1.25e1", "12.5"},     {"2e", "2"},
      {"2e-", "2"},             {"3e2x", "300"},        {"0e5", "0"},           {"  +7", "7"},
      {"- 7", "0"},             {"\t7", "0"},           {"abc", "0"},           {"100", "100"},
      {"1e-3", "0.001"},        {"-1.5e2.5", "-150"},   {"00.00100", "0.001"},  {"+", "0"},
      {"123456789012345678901234567890.123456789", "123456789012345678901234567890.123456789"},
  };
  for (const Case& c : cases) {
    Dec d(c.text);
    EXPECT_EQ(Text(&d.d), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(Normalised(&d.d)) << c.text;
  }
  GuiDecimal n;
  GuiDecimalConstructText(&n, nullptr);
  EXPECT_EQ(Text(&n), "0");
  GuiDecimalDestroy(&n);
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(DecimalTest, MinusZeroHasSignPlusAndNoDigits) {
  Dec d("-0");
  EXPECT_EQ(d.d.sign, 1);
  EXPECT_EQ(d.d.totalDigits, 0);
  EXPECT_EQ(d.d.decimals, 0);
  Dec z;
  EXPECT_EQ(z.d.allocated, 0);
  EXPECT_EQ(z.d.digits, nullptr);
  EXPECT_EQ(GuiDecimalCompare(&d.d, GuiZeroDecimal()), 0);
}

TEST_F(DecimalTest, DataModelHoldsDigitsLeastSignificantFirst) {
  Dec d("-123.45");
  EXPECT_EQ(d.d.sign, -1);
  EXPECT_EQ(d.d.totalDigits, 5);
  EXPECT_EQ(d.d.decimals, 2);
  EXPECT_GE(d.d.allocated, 10);
  EXPECT_EQ(std::string(d.d.digits, 5), "54321");
  Dec f("0.05");  // a fraction keeps its leading zero digit
  EXPECT_EQ(f.d.totalDigits, 2);
  EXPECT_EQ(std::string(f.d.digits, 2), "50");
}

TEST_F(DecimalTest, EdgeCases) {
  Dec a("2.2");
  // In binary floating point 2.2 * 100 comes out slightly above 220. Here the product is exact,
  // and its fraction zero is normalised away.
  GuiDecimal hundred, product;
  GuiDecimalConstructLong(&hundred, 100);
  GuiDecimalMultiply(&product, &a.d, &hundred);
  EXPECT_EQ(GuiDecimalToLong(&product), 220);
  EXPECT_EQ(Text(&product), "220");
  GuiDecimalDestroy(&hundred);
  GuiDecimalDestroy(&product);

  Dec b("12.9");
  EXPECT_EQ(GuiDecimalToLong(&b.d), 12);
  Dec c("-12.9");
  EXPECT_EQ(GuiDecimalToLong(&c.d), -12);

  Dec one("1"), three("3"), q;
  GuiDecimalDivide(&q.d, &one.d, &three.d);
  EXPECT_EQ(Text(&q.d), "0.33333333333");

  Dec two("2"), q2;
  GuiDecimalDivide(&q2.d, &two.d, &three.d);
  EXPECT_EQ(Text(&q2.d), "0.66666666666");  // cut off, not rounded

  // In 9.99 to 1 place, 9.99 + 0.05 = 10.04 is cut to 10.0 and shown as "10", so the carry adds an
  // integer digit. -0.04 rounds to zero and must lose its minus.
  struct RoundCase {
    const char* in;
    LONG n;
    const char* out;
  } rounds[] = {{"2.345", 2, "2.35"}, {"9.99", 1, "10"},     {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"},
                {"0.5", 0, "1"},       {"0.49", 0, "0"},     {"-0.04", 1, "0"},      {"1.5", 5, "1.5"},
                {"99.95", 1, "100"},   {"0.05", 1, "0.1"},   {"7.5", -1, "8"},       {"123", 0, "123"}};
  for (const RoundCase& r : rounds) {
    Dec in(r.in), out;
    GuiDecimalRound(&out.d, &in.d, r.n);
    EXPECT_EQ(Text(&out.d), r.out) << r.in << " to " << r.n;
    EXPECT_TRUE(Normalised(&out.d));
  }
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(DecimalTest, DivisionByZeroReportsAndGivesZero) {
  Dec a("5.5"), zero("0"), q, r;
  GuiDecimalDivide(&q.d, &a.d, &zero.d);
  EXPECT_EQ(Text(&q.d), "0");
  // An assertion rather than an expectation, because the next lines index the first box.
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, "ErrCode: 00000002\nSubCode: 00000000 \nCause: Divide by zero.");
  EXPECT_EQ(boxes.boxes()[0].caption, "Runtime Error");
  // The remainder goes through the same division: reported, and a - 0 * b is a.
  GuiDecimalRemainder(&r.d, &a.d, &zero.d);
  EXPECT_EQ(Text(&r.d), "5.5");
  EXPECT_EQ(boxes.boxes().size(), 2u);
}

TEST_F(DecimalTest, CompareOrders) {
  // Must stay strictly ascending, since the expected result of each pair comes from the two
  // positions alone. -1.55 before -1.5 checks that the order of magnitudes turns round for
  // negative values, and 1.55 before 2 that the digit count does not decide.
  const char* ordered[] = {"-100", "-1.55", "-1.5", "-0.05", "0", "0.05", "0.5", "1.5", "1.55", "2", "10", "10.01"};
  size_t n = sizeof ordered / sizeof ordered[0];
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) {
      Dec a(ordered[i]), b(ordered[j]);
      LONG want = i < j ? -1 : i > j ? 1 : 0;
      EXPECT_EQ(GuiDecimalCompare(&a.d, &b.d), want) << ordered[i] << " vs " << ordered[j];
      EXPECT_EQ(GuiDecimalEq(&a.d, &b.d), want == 0);
      EXPECT_EQ(GuiDecimalNe(&a.d, &b.d), want != 0);
      EXPECT_EQ(GuiDecimalLt(&a.d, &b.d), want < 0);
      EXPECT_EQ(GuiDecimalLe(&a.d, &b.d), want <= 0);
      EXPECT_EQ(GuiDecimalGt(&a.d, &b.d), want > 0);
      EXPECT_EQ(GuiDecimalGe(&a.d, &b.d), want >= 0);
    }
}

TEST_F(DecimalTest, NegateAbsTruncFloorCeiling) {
  struct Case {
    const char* in;
    const char* neg;
    const char* abs;
    const char* trunc;
    const char* floor;
    const char* ceil;
  } cases[] = {
      {"2.5", "-2.5", "2.5", "2", "2", "3"},       {"-2.5", "2.5", "2.5", "-2", "-3", "-2"},
      {"0.5", "-0.5", "0.5", "0", "0", "1"},       {"-0.5", "0.5", "0.5", "0", "-1", "0"},
      {"7", "-7", "7", "7", "7", "7"},             {"-7", "7", "7", "-7", "-7", "-7"},
      {"0", "0", "0", "0", "0", "0"},              {"99.9", "-99.9", "99.9", "99", "99", "100"},
      {"-99.9", "99.9", "99.9", "-99", "-100", "-99"},
  };
  for (const Case& c : cases) {
    Dec in(c.in), n, a, t, f, ce;
    GuiDecimalNegate(&n.d, &in.d);
    GuiDecimalAbs(&a.d, &in.d);
    GuiDecimalTruncate(&t.d, &in.d);
    GuiDecimalFloor(&f.d, &in.d);
    GuiDecimalCeiling(&ce.d, &in.d);
    EXPECT_EQ(Text(&n.d), c.neg) << c.in;
    EXPECT_EQ(Text(&a.d), c.abs) << c.in;
    EXPECT_EQ(Text(&t.d), c.trunc) << c.in;
    EXPECT_EQ(Text(&f.d), c.floor) << c.in;
    EXPECT_EQ(Text(&ce.d), c.ceil) << c.in;
    for (GuiDecimal* d : {&n.d, &a.d, &t.d, &f.d, &ce.d}) EXPECT_TRUE(Normalised(d)) << c.in;
  }
}

TEST_F(DecimalTest, IntegerConversions) {
  // The short column is the low 16 bits of the long one, read as signed: 40000 - 65536 = -25536
  // and 70000 - 65536 = 4464. At the limits, 0x7FFFFFFF leaves 0xFFFF, which is -1, and 0x80000000
  // leaves 0.
  struct Case {
    const char* text;
    LONG l;
    SHORT s;
  } cases[] = {
      {"0", 0, 0},
      {"-1", -1, -1},
      {"32767", 32767, 32767},
      {"32768", 32768, -32768},
      {"40000", 40000, -25536},
      {"70000.9", 70000, 4464},
      {"-70000", -70000, -4464},
      {"2147483647", 2147483647, -1},
      {"-2147483648", -2147483647 - 1, 0},
      {"99999999999", 2147483647, -1},  // beyond the range: stops at the limit
      {"-99999999999", -2147483647 - 1, 0},
  };
  for (const Case& c : cases) {
    Dec d(c.text);
    EXPECT_EQ(GuiDecimalToLong(&d.d), c.l) << c.text;
    EXPECT_EQ(GuiDecimalToShort(&d.d), c.s) << c.text;
  }
  // The smallest LONG is written as a difference because 2147483648 is itself beyond a 32-bit
  // literal. It matters here, as its magnitude has no positive LONG.
  LONG longs[] = {0, 1, -1, 12345, -2147483647 - 1, 2147483647};
  for (LONG v : longs) {
    Dec d;
    GuiDecimalConstructLong(&d.d, v);
    EXPECT_EQ(GuiDecimalToLong(&d.d), v);
    EXPECT_TRUE(Normalised(&d.d));
  }
  Dec s;
  GuiDecimalConstructShort(&s.d, -32768);
  EXPECT_EQ(Text(&s.d), "-32768");
}

TEST_F(DecimalTest, RealConversions) {
  Dec tenth;
  GuiDecimalConstructReal(&tenth.d, 0.1);
  // 95 significant digits show the double's exact binary value.
  EXPECT_EQ(Text(&tenth.d), "0.1000000000000000055511151231257827021181583404541015625");
  Dec small;
  GuiDecimalConstructReal(&small.d, 1.5e-7);  // written in exponent notation first
  EXPECT_EQ(Text(&small.d).substr(0, 20), "0.000000149999999999");
  Dec big;
  // The text parser stops at "e+", as "1.5e+2" shows, so this checks that the exponent of a large
  // real is not lost that way.
  GuiDecimalConstructReal(&big.d, 1e100);  // "1.0...e+100": the exponent counts
  EXPECT_EQ(Text(&big.d), "10000000000000000159028911097599180468360808563945281389781327557747838772170381060813469985857000000");
  Dec inf;
  GuiDecimalConstructReal(&inf.d, std::numeric_limits<double>::infinity());
  EXPECT_EQ(Text(&inf.d), "0");

  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mant(-1.0, 1.0);
  std::uniform_int_distribution<int> ex(-1070, 1023);  // subnormals to the largest doubles
  for (int i = 0; i < 500; ++i) {
    // The factor is at most 1 in magnitude, so the largest exponent cannot overflow to infinity.
    // 95 significant digits are far more than the 17 that identify a double, so the way back must
    // give exactly the same value.
    double v = std::ldexp(mant(rng), ex(rng));
    Dec d;
    GuiDecimalConstructReal(&d.d, v);
    EXPECT_TRUE(Normalised(&d.d));
    EXPECT_EQ(GuiDecimalToReal(&d.d), v) << v;
  }
  Dec text("-12.25");
  EXPECT_EQ(GuiDecimalToReal(&text.d), -12.25);
}

TEST_F(DecimalTest, ZonedBothWays) {
  struct Case {
    const char* value;
    LONG n, d;
    std::vector<BYTE> zoned;
    const char* back;
  } cases[] = {
      {"123.45", 7, 2, {0xF0, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5}, "123.45"},
      {"-123.456", 6, 2, {0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xD6}, "-123.46"},
      {"0", 3, 0, {0xF0, 0xF0, 0xF0}, "0"},
      {"-0.001", 3, 2, {0xF0, 0xF0, 0xF0}, "0"},  // rounds to zero: no minus zone
      {"98765", 3, 0, {0xF7, 0xF6, 0xF5}, "765"},  // keeps the low digits
      {"7", 2, 3, {0xF0, 0xF0}, "0"},              // 7000 in 2 digits
      {"0.5", 1, 0, {0xF1}, "1"},
      {"-5", 1, 0, {0xD5}, "-5"},
  };
  for (const Case& c : cases) {
    Dec v(c.value), back;
    // The extra byte with a marker value shows whether the writer goes past the n bytes of the
    // field.
    std::vector<BYTE> buf(static_cast<size_t>(c.n) + 1, 0xAA);
    GuiDecimalToZoned(buf.data(), c.n, c.d, &v.d);
    EXPECT_EQ(std::vector<BYTE>(buf.begin(), buf.begin() + c.n), c.zoned) << c.value;
    EXPECT_EQ(buf[static_cast<size_t>(c.n)], 0xAA);
    GuiDecimalFromZoned(&back.d, buf.data(), c.n, c.d);
    EXPECT_EQ(Text(&back.d), c.back) << c.value;
    EXPECT_TRUE(Normalised(&back.d));
  }
  // The low nibbles are 1, 10 and 2. The 10 counts as 0, giving 102, and with one implied decimal
  // 10.2; a last zone of 0xC0 does not make it negative.
  const BYTE odd[] = {0xF1, 0x3A, 0xC2};  // other zones and a non-digit nibble
  Dec o;
  GuiDecimalFromZoned(&o.d, odd, 3, 1);
  EXPECT_EQ(Text(&o.d), "10.2");
}

TEST_F(DecimalTest, CopyAssignAndAliasing) {
  Dec a("12.5"), b("-0.25");
  GuiDecimal c;
  GuiDecimalConstructCopy(&c, &a.d);
  EXPECT_NE(c.digits, a.d.digits);
  // Changes the least significant digit of the copy, so a shared buffer would turn the original
  // into 12.7.
  c.digits[0] = '7';
  EXPECT_EQ(Text(&a.d), "12.5");
  GuiDecimalAssign(&c, &b.d);
  EXPECT_EQ(Text(&c), "-0.25");
  GuiDecimalAssign(&c, &c);
  EXPECT_EQ(Text(&c), "-0.25");
  // From here each result is the next input: 12.5 - 0.25 = 12.25, squared 150.0625, divided by
  // -0.25 is -600.25, rounded -600, negated 600. Releasing the old digits before the new value is
  // complete would spoil these.
  GuiDecimalAdd(&c, &c, &a.d);  // result is also an input
  EXPECT_EQ(Text(&c), "12.25");
  GuiDecimalMultiply(&c, &c, &c);
  EXPECT_EQ(Text(&c), "150.0625");
  GuiDecimalDivide(&c, &c, &b.d);
  EXPECT_EQ(Text(&c), "-600.25");
  GuiDecimalRound(&c, &c, 0);
  EXPECT_EQ(Text(&c), "-600");
  GuiDecimalNegate(&c, &c);
  EXPECT_EQ(Text(&c), "600");
  GuiDecimalDestroy(&c);
  GuiDecimalDestroy(&c);  // destroying twice is harmless
  EXPECT_EQ(c.digits, nullptr);

  GuiString s;
  GuiDecimalToString(&s, &b.d);
  EXPECT_STREQ(GuiStringText(&s), "-0.25");
  GuiStringDestroy(&s);
  GuiString t;
  GuiStringConstructText(&t, "  42.10");
  Dec fromString;
  // Constructing does not release what a record holds, so a record in use has to be destroyed
  // before it is constructed again.
  GuiDecimalDestroy(&fromString.d);
  GuiDecimalConstructString(&fromString.d, &t);
  EXPECT_EQ(Text(&fromString.d), "42.1");
  GuiStringDestroy(&t);
}

TEST_F(DecimalTest, HugeValuesReportOutOfMemoryInsteadOfAllocating) {
  Dec a("1e2000000000");
  EXPECT_EQ(boxes.boxes().size(), 1u);
  ASSERT_FALSE(boxes.boxes().empty());
  EXPECT_EQ(boxes.boxes()[0].text, "ErrCode: 00000001\nSubCode: 00000000 \nCause: Out of memory.");
  EXPECT_TRUE(Normalised(&a.d));
  // An exponent of twenty digits does not fit into 32 bits, so this also covers overflow while the
  // exponent itself is read.
  Dec b("1e-99999999999999999999");
  EXPECT_EQ(boxes.boxes().size(), 2u);
  EXPECT_TRUE(Normalised(&b.d));

  // The largest value the type holds still works.
  std::string text = "1e" + std::to_string(GUI_DECIMAL_MAX_DIGITS - 1);
  // A 1 with 99999 zeros is exactly 100000 digits. The box count is cumulative, so finding 3 after
  // the multiplication also shows that this construction reported nothing.
  Dec c(text.c_str());
  EXPECT_EQ(c.d.totalDigits, GUI_DECIMAL_MAX_DIGITS);
  Dec d, e;
  GuiDecimalMultiply(&d.d, &c.d, &c.d);  // twice as many digits: refused
  EXPECT_EQ(boxes.boxes().size(), 3u);
  EXPECT_EQ(Text(&d.d), "0");
  // The quotient is 1e100049, whose integer part alone needs more digits than the limit allows.
  Dec tiny("1e-50"), q;
  GuiDecimalDivide(&q.d, &c.d, &tiny.d);
  EXPECT_EQ(boxes.boxes().size(), 4u);
}

// ---- Generated cases against the reference.

TEST_F(DecimalTest, ParseMatchesReference) {
  std::mt19937_64 rng(1);
  for (int i = 0; i < 3000; ++i) {
    Operand o = RandomOperand(rng);
    Dec d(o.text.c_str());
    ASSERT_EQ(Text(&d.d), RefText(o.ref)) << '"' << o.text << '"';
    ASSERT_TRUE(Normalised(&d.d)) << o.text;
  }
  // Exponents on top.
  std::uniform_int_distribution<int> ex(-40, 40);
  for (int i = 0; i < 1000; ++i) {
    Operand o = RandomOperand(rng);
    // Letters before the exponent end the number, so the exponent would not be read and the
    // expected value below would not apply.
    if (o.text.find("xyz") != std::string::npos) continue;
    if (o.text.find('.') == std::string::npos && o.text.find_first_of("123456789") == std::string::npos) continue;
    int e = ex(rng);
    std::string text = o.text + (i % 2 ? "e" : "E") + std::to_string(e);
    // A positive exponent adds zeros to the magnitude, while a negative one raises the scale
    // instead, because Shift takes no negative count.
    Ref want = e >= 0 ? Ref{o.ref.sign, Shift(o.ref.mag, e), o.ref.scale} : Ref{o.ref.sign, o.ref.mag, o.ref.scale - e};
    Dec d(text.c_str());
    ASSERT_EQ(Text(&d.d), RefText(want)) << '"' << text << '"';
  }
}

TEST_F(DecimalTest, ArithmeticMatchesReference) {
  std::mt19937_64 rng(2);
  for (int i = 0; i < 3000; ++i) {
    Operand x = RandomOperand(rng), y = RandomOperand(rng);
    Dec a(x.text.c_str()), b(y.text.c_str()), sum, diff, prod;
    GuiDecimalAdd(&sum.d, &a.d, &b.d);
    GuiDecimalSubtract(&diff.d, &a.d, &b.d);
    GuiDecimalMultiply(&prod.d, &a.d, &b.d);
    SCOPED_TRACE(x.text + " and " + y.text);
    ASSERT_EQ(Text(&sum.d), RefText(RefAdd(x.ref, y.ref)));
    ASSERT_EQ(Text(&diff.d), RefText(RefAdd(x.ref, RefNeg(y.ref))));
    ASSERT_EQ(Text(&prod.d), RefText(RefMul(x.ref, y.ref)));
    ASSERT_EQ(GuiDecimalCompare(&a.d, &b.d), RefCmp(x.ref, y.ref));
    ASSERT_TRUE(Normalised(&sum.d));
    ASSERT_TRUE(Normalised(&diff.d));
    ASSERT_TRUE(Normalised(&prod.d));
  }
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(DecimalTest, DivisionMatchesTheTruncationRule) {
  std::mt19937_64 rng(3);
  int checked = 0;
  for (int i = 0; i < 2000; ++i) {
    Operand x = RandomOperand(rng), y = RandomOperand(rng);
    // The reference cannot divide by zero, and the runtime would report it, which would break the
    // check for no boxes at the end.
    if (y.ref.mag.empty()) continue;
    Dec a(x.text.c_str()), b(y.text.c_str()), q, r;
    GuiDecimalDivide(&q.d, &a.d, &b.d);
    GuiDecimalRemainder(&r.d, &a.d, &b.d);
    SCOPED_TRACE(x.text + " / " + y.text);
    int decimals = 0;
    Ref want = RefDiv(x.ref, y.ref, &decimals);
    ASSERT_EQ(Text(&q.d), RefText(want));
    ASSERT_TRUE(Normalised(&q.d));
    // The quotient carries at least eleven decimals, and is within one unit of the last
    // of them below the true quotient in magnitude: |a| - |q * b| lies in [0, |b| * 10^-decimals).
    ASSERT_GE(decimals, 11);
    // Signs are left out so that the gap can be judged on magnitudes. For 1 / 3, q * b is
    // 0.99999999999 and the gap is 10^-11, below the bound of 3 * 10^-11.
    Ref qb = RefMul({1, want.mag, want.scale}, {1, y.ref.mag, y.ref.scale});
    Ref gap = RefAdd({1, x.ref.mag, x.ref.scale}, RefNeg(qb));
    ASSERT_GE(RefCmp(gap, {1, {}, 0}), 0);
    ASSERT_LT(RefCmp(gap, {1, y.ref.mag, y.ref.scale + decimals}), 0);
    // Remainder: a - trunc(a / b) * b, with the exact integer quotient.
    Ref t = RefTrunc(want);
    ASSERT_EQ(Text(&r.d), RefText(RefAdd(x.ref, RefNeg(RefMul(t, y.ref)))));
    ++checked;
  }
  // Guards against a generator change that makes nearly every case skip while the test still
  // passes.
  EXPECT_GT(checked, 1500);  // the generator mostly gives nonzero divisors
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(DecimalTest, RoundingMatchesReference) {
  std::mt19937_64 rng(4);
  // Goes beyond the twelve decimals an operand can have, so rounding with nothing to cut off is
  // covered as well.
  std::uniform_int_distribution<int> places(0, 14);
  for (int i = 0; i < 3000; ++i) {
    Operand x = RandomOperand(rng);
    int n = places(rng);
    Dec a(x.text.c_str()), r;
    GuiDecimalRound(&r.d, &a.d, n);
    ASSERT_EQ(Text(&r.d), RefText(RefRound(x.ref, n))) << x.text << " to " << n;
    ASSERT_TRUE(Normalised(&r.d));
  }
}

}  // namespace
