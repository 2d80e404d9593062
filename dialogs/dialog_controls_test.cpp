/*
 * Checks EntryNumber against a table of typed texts, covering blanks, signs, stray characters and
 * both ends of the 16-bit range.
 */
#include "dialogs/dialog_controls.h"

#include <gtest/gtest.h>

namespace {

TEST(EntryNumberTest, ReadsBlanksSignAndDigitsAndNothingElse) {
  const struct {
    const char* text;
    int16_t value;
  } cases[] = {
      {"10", 10},         {"  -5 ", -5},     {"+7", 7},         {"\t3", 3},       {"", 0},
      {"-", 0},           {"12abc", 0},      {"abc", 0},        {"1 2", 0},       {"0x10", 0},
      {"99999999", 32767}, {"-99999999", -32768}, {"32767", 32767}, {"-32768", -32768}, {"--1", 0},
  };
  // Quoting the text makes blanks and the empty case visible in a failure.
  for (const auto& c : cases) EXPECT_EQ(dialogs::EntryNumber(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
