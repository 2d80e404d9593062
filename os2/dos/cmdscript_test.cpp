/*
 * Pins down how script lines are read, mostly through tables of lines with the fields expected
 * from each. ParseScript is used where line ends, numbering or Ctrl+Z matter, and ParseLine where
 * a single line is enough. SplitArgs is checked on its own and on the parameters of a parsed start
 * line, which shows that splitting is a separate step after parsing.
 */
#include "os2/dos/cmdscript.h"

#include <gtest/gtest.h>

namespace os2::cmd {
namespace {

using Words = std::vector<std::string>;

TEST(CmdScriptTest, LauncherScriptWithCrLfReadsAsDriveCdAndStart) {
  // The two blanks before the program are deliberate: they must not end up in the program name or
  // the parameters.
  const auto cmds = ParseScript("C:\r\ncd \\UTIL\r\nstart /C /WIN  C:\\UTIL\\EDIT.EXE NOTES.TXT\r\n");
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].kind, Kind::Drive);
  EXPECT_EQ(cmds[0].drive, 'C');
  EXPECT_EQ(cmds[1].kind, Kind::Cd);
  EXPECT_EQ(cmds[1].dir, "\\UTIL");
  const Command& s = cmds[2];
  EXPECT_EQ(s.kind, Kind::Start);
  EXPECT_EQ(s.line, 3);
  EXPECT_EQ(s.keep, Keep::Close);
  EXPECT_EQ(s.session, SessionKind::Windowed);
  EXPECT_EQ(s.show, Show::Normal);
  EXPECT_EQ(s.program, "C:\\UTIL\\EDIT.EXE");
  EXPECT_EQ(s.params, "NOTES.TXT");
}

TEST(CmdScriptTest, StartLinesOfEverySessionTypeAndStyle) {
  struct Row {
    const char* line;
    Keep keep;
    SessionKind session;
    Show show;
  };
  // Unset, Default and Normal in a row mean that no switch of that group was on the line. The rows
  // also cover lower-case switches and switches joined without blanks.
  const Row rows[] = {
      {"start /C /WIN  X.EXE", Keep::Close, SessionKind::Windowed, Show::Normal},
      {"start /C /FS /MIN X.EXE", Keep::Close, SessionKind::FullScreen, Show::Minimized},
      {"start /C /WIN /MAX X.EXE", Keep::Close, SessionKind::Windowed, Show::Maximized},
      {"start /PM /MAX X.EXE", Keep::Unset, SessionKind::Pm, Show::Maximized},
      {"start /PM  X.EXE", Keep::Unset, SessionKind::Pm, Show::Normal},
      {"start /k /fs x.exe", Keep::Stay, SessionKind::FullScreen, Show::Normal},
      {"START /C/WIN/MIN X.EXE", Keep::Close, SessionKind::Windowed, Show::Minimized},
      {"start /DOS /B X.EXE", Keep::Unset, SessionKind::Dos, Show::Normal},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    const Command c = ParseLine(r.line, 1);
    ASSERT_EQ(c.kind, Kind::Start) << c.error;
    EXPECT_EQ(c.keep, r.keep);
    EXPECT_EQ(c.session, r.session);
    EXPECT_EQ(c.show, r.show);
    // X.EXE has 5 characters, so a blank or part of a switch left on the name would show.
    EXPECT_EQ(c.program.size(), 5u);
    EXPECT_EQ(c.params, "");
  }
}

TEST(CmdScriptTest, TitleAndQuotedProgramAndParametersKeptAsWritten) {
  // The first quoted word becomes the title and the second the program. The two blanks before a
  // are separators and go; the two at the end belong to the parameters and stay.
  Command c = ParseLine("start \"My Editor\" /C /WIN \"C:\\My Apps\\ed.exe\"  a  \"b c\"  ", 1);
  ASSERT_EQ(c.kind, Kind::Start) << c.error;
  EXPECT_EQ(c.title, "My Editor");
  EXPECT_EQ(c.program, "C:\\My Apps\\ed.exe");
  EXPECT_EQ(c.params, "a  \"b c\"  ");

  // Characters a Unix shell would act on must come through as plain text, both in params and as
  // separate words.
  c = ParseLine("start /PM prog.exe ; rm x && touch y | z $(id) `id` %PATH%", 1);
  ASSERT_EQ(c.kind, Kind::Start);
  EXPECT_EQ(c.params, "; rm x && touch y | z $(id) `id` %PATH%");
  EXPECT_EQ(SplitArgs(c.params), (Words{";", "rm", "x", "&&", "touch", "y", "|", "z", "$(id)", "`id`", "%PATH%"}));
}

TEST(CmdScriptTest, SplitArgsGroupsQuotesAndNothingElse) {
  EXPECT_EQ(SplitArgs(""), Words{});
  EXPECT_EQ(SplitArgs("  a\tb  "), (Words{"a", "b"}));
  EXPECT_EQ(SplitArgs("\"two words\" x\"y z\"w"), (Words{"two words", "xy zw"}));
  EXPECT_EQ(SplitArgs("\"\" a"), (Words{"", "a"}));
  // A backslash does not escape a quote: in a\"b the quote opens a group that runs to the end,
  // which leaves a\b.
  EXPECT_EQ(SplitArgs("C:\\dir\\ a\\\"b"), (Words{"C:\\dir\\", "a\\b"}));
  EXPECT_EQ(SplitArgs("\"open to the end"), (Words{"open to the end"}));
}

TEST(CmdScriptTest, CdFormsAndDriveLines) {
  struct Row {
    const char* line;
    Kind kind;
    const char* dir;
  };
  // The dir column is compared only for Cd rows; elsewhere it is a filler. "cdrom.exe" and "C:
  // extra" guard against taking a program line for a cd or a drive.
  const Row rows[] = {
      {"cd ", Kind::Cd, ""},          {"cd", Kind::Cd, ""},
      {"CD \\UTIL\\SUB", Kind::Cd, "\\UTIL\\SUB"}, {"cd\\util", Kind::Cd, "\\util"},
      {"cd..", Kind::Cd, ".."},       {"chdir \"\\My Apps\"", Kind::Cd, "\\My Apps"},
      {"cdrom.exe", Kind::Run, ""},   {"d:", Kind::Drive, ""},
      {"  @echo off", Kind::Nothing, ""}, {"rem start /PM evil.exe", Kind::Nothing, ""},
      {":label", Kind::Nothing, ""},  {"", Kind::Nothing, ""},
      {"1:", Kind::Error, ""},        {"C: extra", Kind::Run, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    const Command c = ParseLine(r.line, 1);
    EXPECT_EQ(c.kind, r.kind) << c.error;
    if (r.kind == Kind::Cd) {
      EXPECT_EQ(c.dir, r.dir);
    }
  }
  EXPECT_EQ(ParseLine("d:", 1).drive, 'D');
}

TEST(CmdScriptTest, MalformedLinesAreErrorsAndLaterLinesStillRead) {
  // Each line fails for its own reason: no program, an unknown or empty switch, two switches of
  // one group that disagree, an open quote, or a control character.
  const char* bad[] = {"start", "start /C /WIN", "start /X prog", "start /C /K prog", "start /WIN /PM prog",
                       "start /MIN /MAX prog", "start \"unclosed title", "start \"t\" \"unclosed prog",
                       "start / prog", "prog\x01name"};
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    // An arbitrary line number, to show that a failed parse still reports the number it was given.
    const Command c = ParseLine(line, 7);
    EXPECT_EQ(c.kind, Kind::Error);
    EXPECT_FALSE(c.error.empty());
    EXPECT_EQ(c.line, 7);
  }
  // The Ctrl+Z stands in the middle of the second line: what comes before it is still parsed, and
  // the start after it must not appear as a third command.
  const auto cmds = ParseScript("start /X a\nstart /PM b\x1a" "start /PM after_eof\n");
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].kind, Kind::Error);
  EXPECT_EQ(cmds[1].kind, Kind::Start);
  EXPECT_EQ(cmds[1].program, "b");
}

TEST(CmdScriptTest, BareProgramLineNamesProgramWithItsParameters) {
  // A program line drops the separating blanks just as a start line does.
  const Command c = ParseLine("EDIT.EXE  notes.txt", 1);
  ASSERT_EQ(c.kind, Kind::Run);
  EXPECT_EQ(c.program, "EDIT.EXE");
  EXPECT_EQ(c.params, "notes.txt");
}

}  // namespace
}  // namespace os2::cmd
