/*
 * Checks the string operations mostly through tables of inputs and expected texts, with a small
 * owner type that releases each string when its scope ends. The cases concentrate on the edges:
 * null against empty, out-of-range counts and positions, bytes above 0x7F, and results that are
 * also inputs. Since the yielding operations do not free an unrelated result, each one writes into
 * a fresh owner or one of its own inputs.
 */
#include "gui/guistring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Owns a GuiString for the length of a test.
struct S {
  GuiString s;
  S() { GuiStringConstruct(&s); }
  explicit S(const char* t) { GuiStringConstructText(&s, t); }
  ~S() { GuiStringDestroy(&s); }
  // Copying would leave two owners of one heap text and free it twice.
  S(const S&) = delete;
  S& operator=(const S&) = delete;
  // Taking the address of an S gives the GuiString inside, so owners can be passed straight to the
  // functions under test. Calls written with &r.s reach the same record.
  GuiString* operator&() { return &s; }
  bool null() const { return s.text == nullptr; }
  // The marker keeps a null string from comparing equal to an expected empty text.
  std::string str() const { return s.text ? s.text : "<null>"; }
};

TEST(GuiString, NullAndEmptyAreDifferentValues) {
  S null, empty(""), a("a");
  EXPECT_TRUE(null.null());
  EXPECT_FALSE(empty.null());
  EXPECT_EQ(GuiStringLength(&null), 0);
  EXPECT_EQ(GuiStringLength(&empty), 0);
  EXPECT_EQ(GuiStringCompare(&null, &empty), -1);
  EXPECT_EQ(GuiStringCompare(&empty, &null), 1);
  EXPECT_TRUE(GuiStringNe(&null, &empty));
  EXPECT_TRUE(GuiStringLt(&null, &empty));
  S null2;
  EXPECT_TRUE(GuiStringEq(&null, &null2));
  EXPECT_TRUE(GuiStringLt(&empty, &a));
  // Constructing from a null pointer gives the null value, not "".
  S fromNull(nullptr);
  EXPECT_TRUE(fromNull.null());
  EXPECT_EQ(GuiStringFirstChar(&null), 0);
  EXPECT_EQ(GuiStringFirstChar(&empty), 0);
}

// The rows with bytes from 0x80 up would come out reversed under signed comparison: 0x80 is 128
// and sorts after 'a' at 97, but as a signed char it would be -128.
TEST(GuiString, CompareIsBytewiseUnsigned) {
  struct Case {
    const char* a;
    const char* b;
    LONG c;
  } cases[] = {{"abc", "abc", 0}, {"abc", "abd", -1}, {"ab", "abc", -1}, {"b", "abc", 1},
               {"\x80", "a", 1},  {"a", "\xC3\xA9", -1}, {"A", "a", -1}};
  for (const Case& c : cases) {
    S a(c.a), b(c.b);
    EXPECT_EQ(GuiStringCompare(&a, &b), c.c) << c.a << " " << c.b;
    EXPECT_EQ(GuiStringEq(&a, &b), c.c == 0);
    EXPECT_EQ(GuiStringLe(&a, &b), c.c <= 0);
    EXPECT_EQ(GuiStringGt(&a, &b), c.c > 0);
    EXPECT_EQ(GuiStringGe(&a, &b), c.c >= 0);
  }
  S e("\xE9");
  EXPECT_EQ(GuiStringFirstChar(&e), 0xE9);
}

TEST(GuiString, CopyAssignAndSelfAssign) {
  S a("hello"), b;
  GuiStringAssign(&b, &a);
  EXPECT_EQ(b.str(), "hello");
  EXPECT_NE(b.s.text, a.s.text);  // copies duplicate the text
  // Writing through one copy must leave the other untouched.
  b.s.text[0] = 'j';
  EXPECT_EQ(a.str(), "hello");
  const char* before = a.s.text;
  GuiStringAssign(&a, &a);
  // An unchanged pointer shows that self-assignment returns early and does not reallocate.
  EXPECT_EQ(a.s.text, before);
  // The source lies inside the buffer being replaced, so this works because the new copy is made
  // before the old text is freed.
  GuiStringAssignText(&a, a.s.text + 2);  // from inside its own text
  EXPECT_EQ(a.str(), "llo");
  S null;
  GuiStringAssign(&a, &null);
  EXPECT_TRUE(a.null());
  GuiStringAssignText(&a, "");
  EXPECT_FALSE(a.null());
  GuiString c;
  GuiStringConstructCopy(&c, &b);
  EXPECT_STREQ(c.text, "jello");
  GuiStringDestroy(&c);
  EXPECT_EQ(c.text, nullptr);
  // A destroyed record may be constructed again, so c serves twice.
  GuiStringConstructChar(&c, 'x');
  EXPECT_STREQ(c.text, "x");
  GuiStringDestroy(&c);
}

TEST(GuiString, LeftRightMiddle) {
  S abc("abc"), null;
  struct Case {
    const char* op;
    LONG start, n;
    const char* want;  // null: a null string
  } cases[] = {
      {"left", 0, 10, "abc"}, {"left", 0, 2, "ab"},   {"left", 0, 0, ""},     {"left", 0, -1, nullptr},
      {"right", 0, 2, "bc"},  {"right", 0, 10, "abc"}, {"right", 0, 0, ""},   {"right", 0, -1, nullptr},
      {"mid", 1, 1, "b"},     {"mid", 1, 10, "bc"},    {"mid", 0, 3, "abc"},  {"mid", 3, 1, ""},
      {"mid", 4, 1, nullptr}, {"mid", -1, 1, nullptr}, {"mid", 1, -1, nullptr}, {"mid", 2, 0, ""},
  };
  for (const Case& c : cases) {
    // A new owner for every row, because the operation overwrites the result's pointer without
    // releasing it.
    S r;
    std::string op = c.op;
    if (op == "left") GuiStringLeft(&r, &abc, c.n);
    if (op == "right") GuiStringRight(&r, &abc, c.n);
    if (op == "mid") GuiStringMiddle(&r, &abc, c.start, c.n);
    SCOPED_TRACE(op + " " + std::to_string(c.start) + " " + std::to_string(c.n));
    // A null want stands for a null string, which is checked apart from the empty text expected
    // for n = 0.
    if (c.want) {
      EXPECT_EQ(r.str(), c.want);
    } else {
      EXPECT_TRUE(r.null());
    }
  }
  S r1, r2, r3;
  // Returning result lets the call and the check share one expression.
  EXPECT_TRUE(GuiStringLeft(&r1, &null, 3)->text == nullptr);
  EXPECT_TRUE(GuiStringRight(&r2, &null, 3)->text == nullptr);
  EXPECT_TRUE(GuiStringMiddle(&r3, &null, 0, 3)->text == nullptr);
}

TEST(GuiString, Trim) {
  struct Case {
    const char* in;
    const char* both;
    const char* left;
    const char* right;
  } cases[] = {
      {"  a b  ", "a b", "a b  ", "  a b"},
      {"   ", "", "", ""},
      {"", "", "", ""},
      {"\tx\t", "\tx\t", "\tx\t", "\tx\t"},  // only the blank is trimmed
      {"abc", "abc", "abc", "abc"},
  };
  // The all-blank row matters most: trimming from both ends must meet in an empty text and not run
  // past it.
  for (const Case& c : cases) {
    S in(c.in), both, left, right;
    GuiStringTrim(&both, &in);
    GuiStringTrimLeft(&left, &in);
    GuiStringTrimRight(&right, &in);
    EXPECT_EQ(both.str(), c.both) << '"' << c.in << '"';
    EXPECT_EQ(left.str(), c.left);
    EXPECT_EQ(right.str(), c.right);
  }
  S null, r;
  EXPECT_TRUE(GuiStringTrim(&r, &null)->text == nullptr);
}

TEST(GuiString, ResultMayBeAnInput) {
  S s("  padded  "), t("ab");
  GuiStringTrim(&s, &s);
  EXPECT_EQ(s.str(), "padded");
  GuiStringConcat(&s, &s, &t);
  EXPECT_EQ(s.str(), "paddedab");
  // Here the result is the second operand, so its old text must survive until it has been copied
  // behind the first.
  GuiStringConcat(&t, &s, &t);
  EXPECT_EQ(t.str(), "paddedabab");
  GuiStringMiddle(&s, &s, 2, 3);
  EXPECT_EQ(s.str(), "dde");
  GuiStringUpper(&s, &s);
  EXPECT_EQ(s.str(), "DDE");
}

TEST(GuiString, Find) {
  S abcb("abcb"), b("b"), empty(""), null, cb("cb"), x("x");
  struct Case {
    GuiString* what;
    // The text has length 4, so start 4 is still valid: "b" is not found there but the empty text
    // is, at 4. Start 5 and -1 are outside and give -1.
    LONG start, want;
  } cases[] = {
      {&b, 0, 1}, {&b, 2, 3}, {&b, 4, -1}, {&b, 5, -1}, {&b, -1, -1}, {&cb, 0, 2},
      {&x, 0, -1}, {&empty, 2, 2}, {&empty, 4, 4}, {&null, 0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(GuiStringFind(&abcb, c.what, c.start), c.want) << c.start;
  EXPECT_EQ(GuiStringFind(&null, &b, 0), -1);
  // The overload taking a plain C string; the position counts from the beginning of the text, not
  // from start.
  EXPECT_EQ(GuiStringFind(&abcb, "cb", 1), 2);
}

TEST(GuiString, FixedFields) {
  // The NUL in the middle separates the two readings of a field: one stops there with "ab", the
  // other turns it into a blank and keeps all 5 bytes.
  const char field[] = {'a', 'b', '\0', 'c', 'd'};
  S r1, r2, r3, r4;
  GuiStringConstructField(&r1.s, field, 5);
  EXPECT_EQ(r1.str(), "ab");
  GuiStringConstructField(&r2.s, "abcdef", 3);
  EXPECT_EQ(r2.str(), "abc");
  GuiStringConstructFieldBlanks(&r3.s, field, 5);
  EXPECT_EQ(r3.str(), "ab cd");
  // A field of width 0 is an empty text, not null.
  GuiStringConstructField(&r4.s, "abc", 0);
  EXPECT_EQ(r4.str(), "");

  char out[6];
  S ab("ab"), null, utf("a\xC3\xA9"), longer("abcdefgh");
  struct Case {
    GuiString* s;
    LONG n;
    const char* want;
  } cases[] = {
      {&ab, 6, "ab    "}, {&null, 6, "      "}, {&longer, 6, "abcdef"},
      {&utf, 2, "a "},    // never cut inside a character
      {&utf, 3, "a\xC3\xA9"},
  };
  for (const Case& c : cases) {
    // The filler shows which bytes the call wrote, so a stray terminator after a field shorter
    // than the buffer would be noticed.
    std::memset(out, '#', sizeof out);
    GuiStringToField(out, c.n, c.s);
    EXPECT_EQ(std::string(out, static_cast<size_t>(c.n)), c.want);
    if (c.n < 6) {
      EXPECT_EQ(out[c.n], '#');  // nothing written past the field, no NUL
    }
  }
}

TEST(GuiString, RepeatPadCaseAndNumbers) {
  S xyz("xyz"), empty(""), null, r1, r2, r3, r4;
  EXPECT_EQ(GuiStringRepeat(&r1.s, 4, &xyz)->text, std::string("xxxx"));
  EXPECT_STREQ(GuiStringRepeat(&r2.s, 0, &xyz)->text, "");
  // The empty text has no first character to repeat, so a positive count still gives "".
  EXPECT_STREQ(GuiStringRepeat(&r3.s, 3, &empty)->text, "");
  EXPECT_STREQ(GuiStringRepeat(&r4.s, -2, &xyz)->text, "");

  S p("ab");
  GuiStringPadTo(&p, 5);
  EXPECT_EQ(p.str(), "ab   ");
  GuiStringPadTo(&p, 2);
  EXPECT_EQ(p.str(), "ab   ");
  // Padding is the one change here that turns a null string into an allocated one.
  GuiStringPadTo(&null, 2);
  EXPECT_EQ(null.str(), "  ");

  S mixed("Hello, W\xC3\xB6rld 1"), up, low;
  // The two bytes of the accented letter pass through unchanged in the default "C" locale, where
  // case mapping covers ASCII letters alone.
  EXPECT_STREQ(GuiStringUpper(&up.s, &mixed)->text, "HELLO, W\xC3\xB6RLD 1");
  EXPECT_STREQ(GuiStringLower(&low.s, &mixed)->text, "hello, w\xC3\xB6rld 1");

  struct Case {
    LONG n;
    const char* text;
  } longs[] = {{0, "0"}, {-42, "-42"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"}};
  for (const Case& c : longs) {
    S r;
    EXPECT_STREQ(GuiStringFromLong(&r.s, c.n)->text, c.text);
  }
  S d1, d2, d3, d4;
  EXPECT_STREQ(GuiStringFromReal(&d1.s, 3.14159)->text, "3.14");
  // The double nearest to 0.005 lies slightly above it, so rounding to two places moves away from
  // zero.
  EXPECT_STREQ(GuiStringFromReal(&d2.s, -0.005)->text, "-0.01");
  EXPECT_STREQ(GuiStringFromLongReal(&d3.s, 2.5L)->text, "2.50");
  // 1e300 prints 301 integer digits, and the point with two decimals makes 304, well inside the
  // function's fixed buffer.
  EXPECT_EQ(std::strlen(GuiStringFromReal(&d4.s, 1e300)->text), 304u);
}

TEST(GuiString, ConcatAndConstants) {
  S a("ab"), b("cd"), null, r1, r2, r3;
  EXPECT_STREQ(GuiStringConcat(&r1.s, &a, &b)->text, "abcd");
  EXPECT_STREQ(GuiStringConcat(&r2.s, &null, &b)->text, "cd");
  // Two nulls join to an allocated empty text, so concatenation yields null just when memory runs
  // out.
  EXPECT_STREQ(GuiStringConcat(&r3.s, &null, &null)->text, "");
  ASSERT_NE(GuiEmptyString()->text, nullptr);
  EXPECT_STREQ(GuiEmptyString()->text, "");
  // The same address each time shows that one shared constant is returned and not a new string per
  // call.
  EXPECT_EQ(GuiEmptyString(), GuiEmptyString());
}

TEST(GuiString, Utf8Fit) {
  const char* t = "a\xC3\xA9\xE2\x82\xAC";  // a, e acute, euro sign
  // Indexed by n. The characters end at 1, 3 and 6, so a limit inside one falls back to the end
  // before it: 2 gives 1, and both 4 and 5 give 3.
  LONG want[] = {0, 1, 1, 3, 3, 3, 6};
  for (LONG n = 0; n <= 6; ++n) EXPECT_EQ(GuiUtf8Fit(t, n), want[n]) << n;
}

}  // namespace
