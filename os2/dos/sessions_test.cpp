// The launcher's scripts run by our command processor through DosStartSession:
// the right program, with the right arguments, in the right folder, in the
// right kind of session; and nothing else.
#include "os2/dos/doscalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os2/dos/spawn_test_support.h"

namespace os2::test {
namespace {

using Args = std::vector<std::string>;

// The start line as the notes program writes it for a session type and style.
std::string StartLine(int sessionType, int style, const std::string& path, const std::string& params) {
  std::string prefix;
  switch (sessionType) {
    case 1: case 3: case 5: prefix = "start /C /WIN "; break;
    case 2: case 4: case 6: prefix = "start /C /FS "; break;
    case 7: prefix = "start /PM "; break;
    default: prefix = "start /C /FS "; break;
  }
  // The prefix already ends in a blank, so type 2 with style 2 gives "start /C /FS /MIN path".
  // Style 1 adds no switch and leaves two blanks before the path, which the parser has to accept.
  if (style == 2) prefix += "/MIN";
  if (style == 3) prefix += "/MAX";
  return prefix + " " + path + " " + params;
}

// Starts "cmd.exe /C Launchvx.cmd" as the notes program does.
APIRET Launch(const std::string& script) {
  // The file is written in lower case but asked for as "Launchvx.cmd", so every launch also relies
  // on the script being found without regard to case.
  WriteFile("launchvx.cmd", script);
  char object[80] = {};
  STARTDATA sd{};
  sd.Length = sizeof sd;
  sd.Related = SSF_RELATED_INDEPENDENT;
  sd.FgBg = SSF_FGBG_FORE;
  sd.TraceOpt = SSF_TRACEOPT_NONE;
  sd.PgmTitle = "Velluno/2 Launcher";
  sd.PgmName = "cmd.exe";
  sd.PgmInputs = reinterpret_cast<const BYTE*>("/C Launchvx.cmd");
  // With the parent's folders the script is looked for where it was just written; a shell session
  // would begin at the root of C:.
  sd.InheritOpt = SSF_INHERTOPT_PARENT;
  sd.SessionType = SSF_TYPE_WINDOWABLEVIO;
  // The launcher is invisible yet asks for the foreground, so a successful start answers
  // ERROR_SMG_START_IN_BACKGROUND.
  sd.PgmControl = SSF_CONTROL_INVISIBLE;
  sd.ObjectBuffer = object;
  sd.ObjectBuffLen = sizeof object;
  ULONG session = 0;
  PID pid = 0;
  return DosStartSession(&sd, &session, &pid);
}

// Each of these tests makes the display headless itself, so even text sessions are expected to run
// the program directly, with no terminal in argv.
class SessionTest : public ScratchDrives {};

TEST_F(SessionTest, EverySessionTypeAndStyleStartsTheProgramInItsFolderWithoutDisplay) {
  EnvSetting headless("OS2_DISPLAY", "headless");
  // The file is stored as "edit" but asked for as "EDIT.EXE", so each round needs both the case
  // match and the dropped extension.
  StandIn(root_ / "c" / "UTIL" / "edit");
  for (int type = 1; type <= 7; ++type) {
    for (int style = 1; style <= 3; ++style) {
      SCOPED_TRACE("sessionType " + std::to_string(type) + " style " + std::to_string(style));
      // Without this, the starts of earlier rounds would count towards the single one expected
      // here.
      ClearRecords();
      // "C:" and "cd \UTIL" set the folder that the program must then report as its own; the
      // process itself stays in c/work.
      const APIRET rc = Launch("C:\r\ncd \\UTIL\r\n" + StartLine(type, style, "C:\\UTIL\\EDIT.EXE", "NOTES.TXT") + "\r\n");
      EXPECT_TRUE(rc == NO_ERROR || rc == ERROR_SMG_START_IN_BACKGROUND) << rc;
      const auto starts = Starts(1);
      ASSERT_EQ(starts.size(), 1u);
      EXPECT_EQ(starts[0].who, "prog");
      EXPECT_EQ(starts[0].cwd, (root_ / "c" / "UTIL").string());
      EXPECT_EQ(starts[0].argv, (Args{(root_ / "c" / "UTIL" / "edit").string(), "NOTES.TXT"}));
    }
  }
  // The script's "cd" moved the processor, not us.
  EXPECT_EQ(fs::current_path(), root_ / "c" / "work");
}

TEST_F(SessionTest, RootProgramWithEmptyCdAndBareNameFoundThroughPath) {
  EnvSetting headless("OS2_DISPLAY", "headless");
  StandIn(root_ / "d" / "Game.exe");
  // A "cd" with nothing after it must not move the processor, so the program is expected in the
  // root of D:. The /MAX switch must not turn up among its arguments.
  Launch("D:\r\ncd \r\n" + StartLine(7, 3, "D:\\GAME.EXE", "") + "\r\n");
  auto starts = Starts(1);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].cwd, (root_ / "d").string());
  EXPECT_EQ(starts[0].argv, Args{(root_ / "d" / "Game.exe").string()});

  ClearRecords();
  StandIn(root_ / "bin" / "edit");
  // The drive chosen by the first script does not carry over: this launch begins in c/work again.
  // "edit" is not there, so the bare name has to be found through PATH.
  Launch(StartLine(5, 1, "EDIT.EXE", "a b") + "\r\n");
  starts = Starts(1);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].cwd, (root_ / "c" / "work").string());
  EXPECT_EQ(starts[0].argv, (Args{(root_ / "bin" / "edit").string(), "a", "b"}));
}

TEST_F(SessionTest, NamesInOtherCaseOrWithoutExeAreFound) {
  EnvSetting headless("OS2_DISPLAY", "headless");
  StandIn(root_ / "c" / "Util" / "Tool.EXE");
  StandIn(root_ / "c" / "work" / "local");
  // The first two lines reach "Util/Tool.EXE" by its full path, without an extension and in other
  // case; the last two are bare names that must match "local" in the current folder.
  const char* lines[] = {"start /PM c:\\util\\tool", "start /PM C:\\UTIL\\TOOL.exe", "start /PM LOCAL.EXE", "start /PM Local"};
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    ClearRecords();
    Launch(std::string(line) + "\r\n");
    const auto starts = Starts(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].who, "prog");
  }
}

TEST_F(SessionTest, ParametersReachTheProgramUnchangedAndStartNothingElse) {
  EnvSetting headless("OS2_DISPLAY", "headless");
  StandIn(root_ / "bin" / "edit");
  // A file that appears only if some part of the parameters is run as a command.
  const std::string mark = (root_ / "MARK").string();
  // Covers a shell's usual ways to start a second command: ";", "&&", "|", "$( )" and backquotes.
  const std::string params = "; touch " + mark + " && touch " + mark + " | touch " + mark + " $(touch " + mark +
                             ") `touch " + mark + "` %PATH% \"two words\"";
  Launch(StartLine(5, 1, "EDIT.EXE", params) + "\r\n");
  const auto starts = Starts(1);
  ASSERT_EQ(starts.size(), 1u);
  // Only blanks split the text. Double quotes hold "two words" together and are dropped, while
  // "%PATH%" stays unexpanded.
  EXPECT_EQ(starts[0].argv, (Args{(root_ / "bin" / "edit").string(), ";", "touch", mark, "&&", "touch", mark, "|",
                                  "touch", mark, "$(touch", mark + ")", "`touch", mark + "`", "%PATH%", "two words"}));
  EXPECT_FALSE(fs::exists(mark));
}

TEST_F(SessionTest, BadLinesAndMissingProgramsAreSkippedAndLaterLinesRun) {
  EnvSetting headless("OS2_DISPLAY", "headless");
  StandIn(root_ / "bin" / "edit");
  // The first line would start the script again without end if the processor did not refuse it;
  // the second shows that the rest of the script still runs.
  WriteFile(root_ / "c" / "work" / "self.cmd", "start /C /WIN self.cmd\r\nstart /PM edit from-inner\r\n");
  // Five lines must fail without stopping the script: an unknown switch, a missing program, a
  // missing drive, a missing folder and an unclosed quote.
  const APIRET rc = Launch(
      "@echo off\r\nrem a note\r\nstart /X edit\r\nstart /PM missing.exe\r\nQ:\r\ncd \\nowhere\r\n"
      "start \"unclosed\r\nstart /C /WIN self.cmd\r\n\r\nstart /PM edit last\r\n");
  EXPECT_TRUE(rc == NO_ERROR || rc == ERROR_SMG_START_IN_BACKGROUND) << rc;
  const auto starts = Starts(2);
  std::vector<std::string> seen;
  for (const auto& s : starts) seen.push_back(s.argv.size() > 1 ? s.argv[1] : "");
  // The two programs run independently, so their records can come in either order.
  std::sort(seen.begin(), seen.end());
  // The script that starts itself ran once: its second line started once.
  EXPECT_EQ(seen, (Args{"from-inner", "last"}));
}

TEST_F(SessionTest, DirectProgramStartsAreReapedAndMissingOnesNamed) {
  EnvSetting headless("OS2_DISPLAY", "headless");
  StandIn(root_ / "bin" / "quick", "prog", 3);
  char object[16] = {};
  STARTDATA sd{};
  sd.Length = sizeof sd;
  sd.PgmName = "Quick.exe";
  sd.PgmInputs = reinterpret_cast<const BYTE*>("x");
  sd.InheritOpt = SSF_INHERTOPT_PARENT;
  sd.SessionType = SSF_TYPE_PM;
  sd.ObjectBuffer = object;
  // Sixteen bytes are too few for the missing program's full name used below, which forces the
  // cut.
  sd.ObjectBuffLen = sizeof object;
  ULONG session = 0;
  PID pid = 0;
  EXPECT_EQ(DosStartSession(&sd, &session, &pid), ERROR_SMG_START_IN_BACKGROUND);  // no display to come to
  EXPECT_NE(session, 0u);
  // A program started directly has a process to report; for "cmd.exe" the pid would be 0.
  ASSERT_NE(pid, 0u);
  EXPECT_EQ(Starts(1).size(), 1u);
  // The caller never waits for the program, so the runtime has to collect the ended child.
  EXPECT_TRUE(Reaped(static_cast<pid_t>(pid)));

  sd.PgmName = "C:\\NO\\SUCH\\PROGRAM.EXE";
  EXPECT_EQ(DosStartSession(&sd, &session, &pid), ERROR_FILE_NOT_FOUND);
  // Fifteen characters and the closing NUL fill the 16 bytes.
  EXPECT_STREQ(object, "C:\\NO\\SUCH\\PROG");  // cut to the buffer

  // Below the 24 bytes that a record must at least have.
  sd.Length = 10;
  EXPECT_EQ(DosStartSession(&sd, &session, &pid), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(DosStartSession(nullptr, &session, &pid), ERROR_INVALID_PARAMETER);
}

// Text sessions open a terminal when there is a display; its stand-ins record
// how they were asked.
class TerminalTest : public ScratchDrives {
 protected:
  void SetUp() override {
    // The base comes first because root_ is used below.
    ScratchDrives::SetUp();
    osDisplay_.emplace("OS2_DISPLAY", nullptr);
    display_.emplace("DISPLAY", ":99");
    StandIn(root_ / "bin" / "edit");
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, before the base takes its own setup down.
    display_.reset();
    osDisplay_.reset();
    ScratchDrives::TearDown();
  }
  // Optional, so that the settings begin in SetUp and end in TearDown rather than with the fixture
  // object.
  std::optional<EnvSetting> osDisplay_, display_;
};

TEST_F(TerminalTest, SwitchesBecomeTerminalOptions) {
  StandIn(root_ / "bin" / "x-terminal-emulator", "x-terminal-emulator");
  StandIn(root_ / "bin" / "xterm", "xterm");
  const std::string edit = (root_ / "bin" / "edit").string();
  const std::string xte = (root_ / "bin" / "x-terminal-emulator").string();
  const std::string xterm = (root_ / "bin" / "xterm").string();
  struct Row {
    std::string line;
    std::string who;
    Args argv;
  };
  // With both terminals installed, text sessions with /C go to x-terminal-emulator, which gets no
  // option for /FS or /MIN. Those with /K go to xterm, where -hold keeps the window open and /MIN
  // and /FS become -iconic and -maximized. The /PM line runs without a terminal. The title is the
  // program name as typed unless a quoted one comes first.
  const Row rows[] = {
      {StartLine(5, 1, "EDIT.EXE", "a"), "x-terminal-emulator", {xte, "-T", "EDIT.EXE", "-e", edit, "a"}},
      {StartLine(2, 2, "EDIT.EXE", ""), "x-terminal-emulator", {xte, "-T", "EDIT.EXE", "-e", edit}},
      {"start \"Notes editor\" /K /WIN /MIN edit x", "xterm", {xterm, "-T", "Notes editor", "-hold", "-iconic", "-e", edit, "x"}},
      {"start /K /FS edit", "xterm", {xterm, "-T", "edit", "-hold", "-maximized", "-e", edit}},
      {StartLine(7, 3, "EDIT.EXE", "p"), "prog", {edit, "p"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    ClearRecords();
    EXPECT_EQ(Launch(r.line + "\r\n"), ERROR_SMG_START_IN_BACKGROUND);  // the launcher's session is invisible
    const auto starts = Starts(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].who, r.who);
    EXPECT_EQ(starts[0].argv, r.argv);
    EXPECT_EQ(starts[0].cwd, (root_ / "c" / "work").string());
  }
}

TEST_F(TerminalTest, XtermAloneTakesEveryTextSessionWithItsOwnOptions) {
  StandIn(root_ / "bin" / "xterm", "xterm");
  const std::string edit = (root_ / "bin" / "edit").string();
  const std::string xterm = (root_ / "bin" / "xterm").string();
  // This is "start /C /FS /MIN": xterm now has to take a /C session too. It gets -maximized and
  // -iconic together, but no -hold, since /C lets the window close.
  Launch(StartLine(6, 2, "EDIT.EXE", "n") + "\r\n");
  auto starts = Starts(1);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].argv, (Args{xterm, "-T", "EDIT.EXE", "-maximized", "-iconic", "-e", edit, "n"}));

  // A windowed session asked for directly, with its own title.
  ClearRecords();
  STARTDATA sd{};
  sd.Length = sizeof sd;
  sd.PgmTitle = "Editing";
  sd.PgmName = "edit";
  sd.InheritOpt = SSF_INHERTOPT_PARENT;
  sd.SessionType = SSF_TYPE_WINDOWABLEVIO;
  // NOAUTOCLOSE becomes -hold and MAXIMIZE becomes -maximized. PgmInputs stays null, so nothing
  // follows the program in argv.
  sd.PgmControl = SSF_CONTROL_NOAUTOCLOSE | SSF_CONTROL_MAXIMIZE;
  // Both result pointers may be null. The session is visible and a display is set, so the
  // foreground request gives plain NO_ERROR.
  EXPECT_EQ(DosStartSession(&sd, nullptr, nullptr), NO_ERROR);
  starts = Starts(1);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].argv, (Args{xterm, "-T", "Editing", "-hold", "-maximized", "-e", edit}));
}

}  // namespace
}  // namespace os2::test
