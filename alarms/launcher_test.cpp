/*
 * Checks the script text by itself, then whole launches against scratch drives and a recording
 * host. The text tests need no fixture, since LaunchScriptText depends only on the record it is
 * given. The launch tests put a note in slot 1, call LaunchProgram, and look at the started
 * processes, the script file and the host's log.
 */
#include "alarms/launcher.h"

#include "alarms/fake_host_test.h"
#include "os2/dos/spawn_test_support.h"
#include "store/table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

using namespace os2::test;
using Args = std::vector<std::string>;

// Starts from an all-zero record, so only the four launch fields can affect the script.
NoteRecord Launch(std::string_view path, std::string_view params, int type, int style) {
  NoteRecord r{};
  SetTextField(r.launchPath, kLaunchPathWidth, path);
  SetTextField(r.launchParams, kLaunchParamsWidth, params);
  r.sessionType = static_cast<int16_t>(type);
  r.startupStyle = static_cast<int16_t>(style);
  return r;
}

// Type 9 and style 0 are not among the listed values and show the defaults: full screen, and
// neither /MIN nor /MAX.
TEST(LaunchScript, LinesForPathsSessionsAndStyles) {
  struct Case {
    const char* path;
    const char* params;
    int type, style;
    const char* script;
  } cases[] = {
      {"C:\\UTIL\\EDIT.EXE", "NOTES.TXT", 5, 2, "C:\r\ncd \\UTIL\r\nstart /C /WIN /MIN C:\\UTIL\\EDIT.EXE NOTES.TXT\r\n"},
      {"C:\\UTIL\\EDIT.EXE", "NOTES.TXT", 5, 1, "C:\r\ncd \\UTIL\r\nstart /C /WIN  C:\\UTIL\\EDIT.EXE NOTES.TXT\r\n"},
      {"D:\\GAME.EXE", "", 2, 1, "D:\r\ncd \r\nstart /C /FS  D:\\GAME.EXE \r\n"},
      {"EDIT.EXE", "", 1, 1, "start /C /WIN  EDIT.EXE \r\n"},
      {"EDIT.EXE", "x", 7, 3, "start /PM /MAX EDIT.EXE x\r\n"},
      {"EDIT.EXE", "", 9, 0, "start /C /FS  EDIT.EXE \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(LaunchScriptText(Launch(c.path, c.params, c.type, c.style)), c.script);
  }
}

TEST(LaunchScript, ControlCharactersAreRefused) {
  // Each string is tried as path and as parameters, because both end up on the start line.
  for (const char* bad : {"EDIT.EXE\r\nstart /PM evil", "EDIT\nX", "A\tB", "A\x1b"}) {
    EXPECT_FALSE(LaunchScriptText(Launch(bad, "", 5, 1)));
    EXPECT_FALSE(LaunchScriptText(Launch("EDIT.EXE", bad, 5, 1)));
  }
}

// The scratch drives are set up before the host is installed and go after it is removed.
class LaunchTest : public ScratchDrives {
 protected:
  FakeHost host;
  void SetUp() override {
    ScratchDrives::SetUp();
    std::memset(&notes, 0, sizeof notes);
    SetAlarmHost(&host);
  }
  void TearDown() override {
    SetAlarmHost(nullptr);
    std::memset(&notes, 0, sizeof notes);
    ScratchDrives::TearDown();
  }
  void Set(std::string_view path, std::string_view params) {
    notes[1] = Launch(path, params, 5, 1);
    notes[1].createdDay = 1;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(LaunchTest, ProgramStartsThroughTheCommandProcessorWithItsParametersAsTyped) {
  EnvSetting headless("OS2_DISPLAY", "headless");
  StandIn(root_ / "c" / "UTIL" / "edit");
  const std::string mark = (root_ / "mark").string();
  // The parameters hold characters that a Unix shell would act on. They have to arrive as plain
  // words, so the file named by mark must not appear.
  Set("C:\\UTIL\\EDIT.EXE", "a ; touch " + mark + " && b");
  LaunchProgram(1);
  const auto starts = Starts(1);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].cwd, (root_ / "c" / "UTIL").string());
  EXPECT_EQ(starts[0].argv, (Args{(root_ / "c" / "UTIL" / "edit").string(), "a", ";", "touch", mark, "&&", "b"}));
  EXPECT_FALSE(fs::exists(mark));
  EXPECT_TRUE(host.log.empty());
  // The record keeps its values, the trailing blanks now zero bytes.
  EXPECT_EQ(ReadTextField(notes[1].launchPath, kLaunchPathWidth), "C:\\UTIL\\EDIT.EXE");
  // The path has 16 characters, so byte 79 lies in the field's padding.
  EXPECT_EQ(notes[1].launchPath[79], 0);
}

TEST_F(LaunchTest, BlankPathStartsNothing) {
  // Parameters without a path are not enough to start anything.
  Set("", "x");
  LaunchProgram(1);
  EXPECT_FALSE(fs::exists("launchvx.cmd"));
  EXPECT_TRUE(host.log.empty());
}

TEST_F(LaunchTest, ControlCharacterShowsLaunchErrorAndWritesNothing) {
  Set("EDIT.EXE", "x\r\nstart /PM evil");
  LaunchProgram(1);
  EXPECT_FALSE(fs::exists("launchvx.cmd"));
  ASSERT_EQ(host.log.size(), 1u);
  // rfind from position 0 tests for a prefix, which leaves the error number open.
  EXPECT_EQ(host.log[0].rfind("Launch Error:Unable to start application. Error accessing drive. ERC:", 0), 0u);
}

TEST_F(LaunchTest, PlantedLinkIsReplacedNotWrittenThrough) {
  WriteFile(root_ / "victim", "keep");
  fs::create_symlink(root_ / "victim", "launchvx.cmd");
  Set("EDIT.EXE", "");
  LaunchProgram(1);
  EXPECT_EQ(Read(root_ / "victim"), "keep");
  EXPECT_FALSE(fs::is_symlink("launchvx.cmd"));
  EXPECT_EQ(Read("launchvx.cmd"), "start /C /WIN  EDIT.EXE \r\n");
}

TEST_F(LaunchTest, ScriptThatCannotBeWrittenShowsLaunchError) {
  // A directory is not a link, so it is not unlinked, and opening it for writing fails with
  // EISDIR.
  fs::create_directory("launchvx.cmd");
  Set("EDIT.EXE", "");
  LaunchProgram(1);
  ASSERT_EQ(host.log.size(), 1u);
  EXPECT_EQ(host.log[0], "Launch Error:Unable to start application. Error accessing drive. ERC:" +
                             std::to_string(EISDIR));
}

}  // namespace
