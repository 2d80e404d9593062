#include "vellux/vellux.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(OpenDelayFromArgs, OnlyDColonArgumentsSetTheDelay) {
  struct Case {
    std::vector<const char*> args;  // after the program name
    int16_t delay;
  } cases[] = {
      {{}, 0},
      {{"D:10"}, 100},
      {{"d:25"}, 250},
      {{"  D:7  "}, 70},
      {{"X"}, 0},
      {{"-v", "D:3", "file.txt"}, 30},
      {{"D:10", "D:20"}, 200},      // a later one overrides
      {{"D:10", "D:"}, 100},        // "D:" alone changes nothing
      {{"D:10", "D:abc"}, 0},       // not a number: no delay
      {{"D:12x"}, 0},
      {{"D:-5"}, 0},
      {{"D:+4"}, 40},
      {{"D: 9"}, 90},
      {{"XD:5"}, 50},               // found anywhere in the argument
      {{"D:99999999999999999999"}, INT16_MAX},  // held at the largest delay
      {{"D:3276"}, 32760},
      {{"D:3277"}, INT16_MAX},
      {{""}, 0},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"vellux"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(OpenDelayFromArgs(static_cast<int>(argv.size()), argv.data()), c.delay);
  }
}

}  // namespace
