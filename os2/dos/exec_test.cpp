// DosExecPgm and DosWaitChild: how a child ended, kept until it is asked for,
// and no child ever left a zombie.
#include "os2/dos/doscalls.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "os2/dos/spawn_test_support.h"

namespace os2::test {
namespace {

using Args = std::vector<std::string>;

class ExecTest : public ScratchDrives {
 protected:
  // A program that runs `body` (a shell line) and exits.
  void Program(const std::string& name, const std::string& body) {
    // The last argument makes the file executable; the #! line lets the kernel run it through sh,
    // since the program is started without a shell.
    WriteFile(root_ / "bin" / name, "#!/bin/sh\n" + body + "\n", true);
  }
};

TEST_F(ExecTest, SyncRunGivesHowTheProgramEnded) {
  Program("seven", "exit 7");
  Program("killed", "kill -TERM $$");
  Program("faulted", "kill -SEGV $$");
  struct Row {
    const char* name;
    ULONG terminate;
    ULONG result;
  };
  // Two of the names differ from their files in case and ".exe", so those rows also exercise the
  // tolerant program search. A child ended by a signal has no exit code and reports 0 as its
  // result.
  const Row rows[] = {{"SEVEN.EXE", TC_EXIT, 7}, {"killed", TC_KILLPROCESS, 0}, {"Faulted.exe", TC_TRAP, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // 99 is none of the expected values, so a field left unwritten shows up as a failure.
    RESULTCODES res{99, 99};
    char obj[32] = {};
    ASSERT_EQ(DosExecPgm(obj, sizeof obj, EXEC_SYNC, nullptr, nullptr, &res, r.name), NO_ERROR);
    EXPECT_EQ(res.codeTerminate, r.terminate);
    EXPECT_EQ(res.codeResult, r.result);
  }
  // The end of a synchronous child was taken: nothing is left to wait for.
  RESULTCODES res{};
  PID pid = 0;
  EXPECT_EQ(DosWaitChild(DCWA_PROCESS, DCWW_NOWAIT, &res, &pid, 0), ERROR_WAIT_NO_CHILDREN);
}

TEST_F(ExecTest, ArgumentsAreSplitNeverInterpretedAndRunInOurFolder) {
  StandIn(root_ / "bin" / "edit");
  const std::string mark = (root_ / "MARK").string();
  // The NULs are appended as single characters because a literal added to a std::string stops at
  // its first NUL. The argument text holds a ";" and a "$(...)" that would create MARK if a shell
  // saw them.
  const std::string block = std::string("EDIT.EXE") + '\0' + "a \"b c\" ;touch " + mark + " $(touch " + mark + ")" + '\0' + '\0';
  RESULTCODES res{};
  ASSERT_EQ(DosExecPgm(nullptr, 0, EXEC_SYNC, block.data(), nullptr, &res, "edit.exe"), NO_ERROR);
  EXPECT_EQ(res.codeTerminate, TC_EXIT);
  const auto starts = Starts(1);
  ASSERT_EQ(starts.size(), 1u);
  // The quotes group "b c" into one word and vanish, while ";touch" and "$(touch" arrive as plain
  // words. argv[0] is the host path of the file found, not the "edit.exe" asked for.
  EXPECT_EQ(starts[0].argv, (Args{(root_ / "bin" / "edit").string(), "a", "b c", ";touch", mark, "$(touch", mark + ")"}));
  EXPECT_EQ(starts[0].cwd, (root_ / "c" / "work").string());
  EXPECT_FALSE(fs::exists(mark));
}

TEST_F(ExecTest, AsyncResultIsKeptUntilWaitedFor) {
  const fs::path fifo = root_ / "go";
  // The child stays blocked on this pipe until the test writes to it, so the "not complete"
  // answers below do not depend on timing.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Program("waiter", "read x < '" + fifo.string() + "'; exit 5");
  RESULTCODES res{};
  ASSERT_EQ(DosExecPgm(nullptr, 0, EXEC_ASYNCRESULT, nullptr, nullptr, &res, "waiter"), NO_ERROR);
  const PID child = res.codeTerminate;
  ASSERT_NE(child, 0u);

  PID which = 0;
  EXPECT_EQ(DosWaitChild(DCWA_PROCESS, DCWW_NOWAIT, &res, &which, child), ERROR_CHILD_NOT_COMPLETE);
  EXPECT_EQ(DosWaitChild(DCWA_PROCESS, DCWW_NOWAIT, &res, &which, 0), ERROR_CHILD_NOT_COMPLETE);

  // Let it go: open the pipe for writing and close it.
  const int fd = open(fifo.c_str(), O_WRONLY);
  // The open above returns only once the child has the pipe open for reading, so the newline has a
  // reader.
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "\n", 1), 1);
  close(fd);
  // Pid 0 takes any kept end, and this child's is the only one, so which must name it.
  EXPECT_EQ(DosWaitChild(DCWA_PROCESSTREE, DCWW_WAIT, &res, &which, 0), NO_ERROR);
  EXPECT_EQ(which, child);
  EXPECT_EQ(res.codeTerminate, TC_EXIT);
  EXPECT_EQ(res.codeResult, 5u);
  EXPECT_TRUE(Reaped(static_cast<pid_t>(child)));
  // Handed out once.
  EXPECT_EQ(DosWaitChild(DCWA_PROCESS, DCWW_WAIT, &res, &which, child), ERROR_INVALID_PROCID);
}

TEST_F(ExecTest, DetachedChildrenAreReapedAndCannotBeWaitedFor) {
  Program("quick", "exit 0");
  for (ULONG flag : {EXEC_ASYNC, EXEC_BACKGROUND}) {
    SCOPED_TRACE(flag);
    RESULTCODES res{};
    ASSERT_EQ(DosExecPgm(nullptr, 0, flag, nullptr, nullptr, &res, "quick"), NO_ERROR);
    const pid_t pid = static_cast<pid_t>(res.codeTerminate);
    // Once the child is known to be reaped, the next check concerns an end that was not kept, not
    // a child still running.
    EXPECT_TRUE(Reaped(pid));
    PID which = 0;
    EXPECT_EQ(DosWaitChild(DCWA_PROCESS, DCWW_NOWAIT, &res, &which, static_cast<PID>(pid)), ERROR_INVALID_PROCID);
  }
}

TEST_F(ExecTest, FailuresNameWhatCouldNotStart) {
  WriteFile(root_ / "bin" / "notexec", "#!/bin/sh\n");  // not executable
  // Eight bytes hold "missing" and its NUL, so the copied name is cut before ".exe".
  char obj[8] = {};
  RESULTCODES res{};
  EXPECT_EQ(DosExecPgm(obj, sizeof obj, EXEC_SYNC, nullptr, nullptr, &res, "missing.exe"), ERROR_FILE_NOT_FOUND);
  EXPECT_STREQ(obj, "missing");
  EXPECT_EQ(DosExecPgm(obj, sizeof obj, EXEC_SYNC, nullptr, nullptr, &res, "notexec"), ERROR_FILE_NOT_FOUND);
  // No program named quick exists in this test; flag 3 is refused before the search, which would
  // otherwise give ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(DosExecPgm(obj, sizeof obj, 3, nullptr, nullptr, &res, "quick"), ERROR_INVALID_FUNCTION);
  EXPECT_EQ(DosExecPgm(obj, sizeof obj, EXEC_SYNC, nullptr, nullptr, nullptr, "quick"), ERROR_INVALID_PARAMETER);
  PID which = 0;
  EXPECT_EQ(DosWaitChild(7, DCWW_WAIT, &res, &which, 0), ERROR_INVALID_PARAMETER);
}

TEST_F(ExecTest, EnvironmentBlockReplacesOurs) {
  // echo is built into the shell, so the script works although the block carries no PATH; envdump
  // itself is found through the test's own PATH.
  Program("envdump", "echo \"$VX_VALUE\" > \"$VX_OUT\"");
  const std::string out = (root_ / "env.out").string();
  const std::string env = "VX_VALUE=from block" + std::string(1, '\0') + "VX_OUT=" + out + '\0' + '\0';
  RESULTCODES res{};
  ASSERT_EQ(DosExecPgm(nullptr, 0, EXEC_SYNC, nullptr, env.data(), &res, "envdump"), NO_ERROR);
  EXPECT_EQ(ReadFile(out), "from block\n");
}

}  // namespace
}  // namespace os2::test
