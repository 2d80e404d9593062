#include "os2/dos/doscalls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ToneLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tonelog_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    log_ = dir_ / "tones.log";
    ::setenv("OS2_TONE_LOG", log_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("OS2_TONE_LOG");
    fs::remove_all(dir_);
  }
  std::string Logged() const {
    std::ifstream in(log_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_, log_;
};

TEST_F(ToneLogTest, EachToneIsAppendedAsFrequencyAndDuration) {
  ASSERT_EQ(DosBeep(400, 1), NO_ERROR);
  ASSERT_EQ(DosBeep(300, 2), NO_ERROR);
  // Out of range: refused, and nothing was sounded, so nothing is logged.
  EXPECT_EQ(DosBeep(0x24, 5), ERROR_INVALID_FREQUENCY);
  EXPECT_EQ(DosBeep(0x8000, 5), ERROR_INVALID_FREQUENCY);
  ASSERT_EQ(DosBeep(0x7FFF, 0), NO_ERROR);
  EXPECT_EQ(Logged(), "400 1\n300 2\n32767 0\n");
}

TEST_F(ToneLogTest, UnsetOrEmptyLogsNothing) {
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    if (value)
      ::setenv("OS2_TONE_LOG", value, 1);
    else
      ::unsetenv("OS2_TONE_LOG");
    ASSERT_EQ(DosBeep(440, 1), NO_ERROR);
  }
  EXPECT_FALSE(fs::exists(log_));
}

TEST_F(ToneLogTest, AFileThatCannotBeWrittenDoesNotStopTheTone) {
  ::setenv("OS2_TONE_LOG", (dir_ / "missing" / "tones.log").c_str(), 1);
  EXPECT_EQ(DosBeep(440, 1), NO_ERROR);
  EXPECT_EQ(DosBeep(440, 1), NO_ERROR);
}

TEST_F(ToneLogTest, LinesFromSeveralThreadsNeverMix) {
  constexpr int kThreads = 4, kTones = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kTones; ++i) DosBeep(1000 + static_cast<ULONG>(t), 0);
    });
  }
  for (auto& th : threads) th.join();
  std::istringstream lines(Logged());
  std::map<std::string, int> seen;
  for (std::string line; std::getline(lines, line);) ++seen[line];
  std::map<std::string, int> expected;
  for (int t = 0; t < kThreads; ++t) expected[std::to_string(1000 + t) + " 0"] = kTones;
  EXPECT_EQ(seen, expected);
}

}  // namespace
