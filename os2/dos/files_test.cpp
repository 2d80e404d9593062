/*
 * Checks file access by OS/2 names against real files in the fixture's temporary drives. What the
 * functions write is read back through host paths, and what they read was mostly put there with
 * Touch, so each side is checked on its own. The Printing tests set a PATH holding nothing but
 * small shell scripts in place of lp and lpstat; the lp script can record its arguments and input,
 * so no real printer is involved.
 */
#include "os2/dos/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "os2/dos/drive_fixture.h"

namespace {

namespace fs = std::filesystem;
using os2::test::DriveFixture;

class Files : public DriveFixture {};

std::string ReadStream(std::FILE* f) {
  std::string s;
  char buf[333];  // odd size: reads end at varied places
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  return s;
}

TEST_F(Files, TextModeWritesCrLfAndBinaryModeWritesAsIs) {
  struct Row {
    const char* mode;
    // Only "b" turns the translation off; an explicit "t" or a "+" leaves it on.
    const char* expected;
  } rows[] = {{"w", "a\r\nb\r\n"}, {"wt", "a\r\nb\r\n"}, {"wb", "a\nb\n"}, {"w+", "a\r\nb\r\n"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mode);
    std::FILE* f = os2::OpenFile("C:\\out.txt", row.mode);
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "a\n%s\n", "b");
    ASSERT_EQ(std::fclose(f), 0);
    EXPECT_EQ(ReadAll(c_ / "out.txt"), row.expected);
  }
}

TEST_F(Files, TextModeReadsCrLfAsLfAndLeavesLoneBytes) {
  // Covers CR LF, a bare LF, a CR inside a line, an empty line and a CR as the very last byte,
  // where no LF can follow.
  Touch(c_ / "in.txt", "one\r\ntwo\nthree\rx\r\n\r\nlast\r");
  std::FILE* f = os2::OpenFile("in.txt", "r");
  ASSERT_NE(f, nullptr);
  char line[64];
  std::vector<std::string> lines;
  while (std::fgets(line, sizeof line, f)) lines.push_back(line);
  EXPECT_FALSE(std::ferror(f));
  std::fclose(f);
  EXPECT_EQ(lines, (std::vector<std::string>{"one\n", "two\n", "three\rx\n", "\n", "last\r"}));

  f = os2::OpenFile("in.txt", "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(ReadStream(f), "one\r\ntwo\nthree\rx\r\n\r\nlast\r");
  std::fclose(f);
}

TEST_F(Files, TextModeReadsCrLfSplitAcrossReads) {
  // Line lengths chosen so that CR LF pairs straddle every read boundary the
  // layer below could have, including a CR as the last byte of a read.
  std::string raw, expected;
  // The lengths run 0, 13, 104, 741, 1101 and so on, staying below 4099, so line ends fall at
  // scattered offsets and the data outgrows several 4096-byte buffers.
  for (int len = 0; raw.size() < 20000; len = (len * 7 + 13) % 4099) {
    raw += std::string(size_t(len), 'x') + "\r\n";
    expected += std::string(size_t(len), 'x') + "\n";
  }
  // 4095 letters and the CR fill the 4096-byte buffer exactly, leaving the LF for the next read.
  std::string cr_at_boundary = std::string(4095, 'y') + "\r\nz\r\n";
  for (const auto& [content, want] :
       {std::pair{raw, expected}, std::pair{cr_at_boundary, std::string(4095, 'y') + "\nz\n"}}) {
    Touch(c_ / "big.txt", content);
    std::FILE* f = os2::OpenFile("C:\\big.txt", "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ReadStream(f), want);
    std::fclose(f);

    // The same through fgets with a buffer that ends lines at odd places.
    f = os2::OpenFile("C:\\big.txt", "r");
    ASSERT_NE(f, nullptr);
    std::string joined;
    char buf[97];
    while (std::fgets(buf, sizeof buf, f)) joined += buf;
    std::fclose(f);
    EXPECT_EQ(joined, want);
  }
}

TEST_F(Files, TextStreamPositionsAreFileOffsets) {
  std::FILE* f = os2::OpenFile("C:\\pos.txt", "w+");
  ASSERT_NE(f, nullptr);
  std::fputs("first\nsecond\nthird\n", f);
  // The lines take 7 + 8 + 7 bytes, each counting its letters plus CR and LF.
  EXPECT_EQ(std::ftell(f), 22);  // three CR LF line ends
  ASSERT_EQ(std::fseek(f, 0, SEEK_END), 0);
  EXPECT_EQ(std::ftell(f), 22);  // three CR LF line ends

  std::rewind(f);
  char line[32];
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "first\n");
  long second = std::ftell(f);
  // Five letters plus CR LF, although the layer has by then read ahead to the end of the file.
  EXPECT_EQ(second, 7);
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  ASSERT_EQ(std::fseek(f, second, SEEK_SET), 0);
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "second\n");

  // Writing after a seek lands where the program is, not where reading ahead was.
  ASSERT_EQ(std::fseek(f, second, SEEK_SET), 0);
  // "SECOND" is as long as the line it overwrites, so "third" behind it must stay whole.
  std::fputs("SECOND\n", f);
  ASSERT_EQ(std::fseek(f, 0, SEEK_END), 0);
  std::fputs("fourth\n", f);
  ASSERT_EQ(std::fclose(f), 0);
  EXPECT_EQ(ReadAll(c_ / "pos.txt"), "first\r\nSECOND\r\nthird\r\nfourth\r\n");
}

TEST_F(Files, AppendAddsBehindWhatIsThere) {
  for (int i = 0; i < 2; ++i) {
    std::FILE* f = os2::OpenFile("C:\\NOTE.TXT", "a");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "run %d\n", i);
    ASSERT_EQ(std::fclose(f), 0);
  }
  EXPECT_EQ(ReadAll(c_ / "NOTE.TXT"), "run 0\r\nrun 1\r\n");
}

TEST_F(Files, NamesMatchWithoutRegardToCase) {
  Touch(c_ / "Vellun.dat", "data");
  std::FILE* f = os2::OpenFile("VELLUN.DAT", "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(ReadStream(f), "data");
  std::fclose(f);

  // Truncates the existing Vellun.dat through a differently written name; a second file beside it
  // would mean the case match failed for writing.
  f = os2::OpenFile("vellun.dat", "w+b");
  ASSERT_NE(f, nullptr);
  std::fputs("new", f);
  ASSERT_EQ(std::fclose(f), 0);
  EXPECT_EQ(ReadAll(c_ / "Vellun.dat"), "new");
  EXPECT_FALSE(fs::exists(c_ / "vellun.dat"));
  EXPECT_TRUE(os2::FileExists("c:\\VELLUN.dat"));
  EXPECT_FALSE(os2::IsDirectory("c:\\VELLUN.dat"));
  EXPECT_TRUE(os2::IsDirectory("C:\\"));
  EXPECT_FALSE(os2::FileExists("C:\\nothing"));
}

TEST_F(Files, OpenFailuresSetErrno) {
  fs::create_directories(c_ / "folder");
  struct Row {
    const char* name;
    const char* mode;
    int err;
  } rows[] = {
      {"missing.txt", "r", ENOENT},
      {"missing.txt", "rb", ENOENT},
      {"C:\\nofolder\\x.txt", "w", ENOENT},
      {"Q:\\x.txt", "w", ENOENT},       // unmapped drive
      {"C:\\..\\escape", "w", ENOENT},  // would climb above C:
      {"folder", "r", EISDIR},
      {"folder", "wb", EISDIR},
      {"x.txt", "q", EINVAL},
      {"x.txt", "rw", EINVAL},
      {"x.txt", "", EINVAL},
      {"PRN", "r", EACCES},
  };
  // The folder rows fail in two ways: for "wb" open itself refuses, while for "r" it succeeds and
  // the folder check afterwards gives EISDIR. "rw" is invalid because w is not a modifier, and ""
  // because it names no kind of access.
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " " + row.mode);
    // Cleared so that an errno left by the row before cannot satisfy the check.
    errno = 0;
    EXPECT_EQ(os2::OpenFile(row.name, row.mode), nullptr);
    EXPECT_EQ(errno, row.err);
  }
  EXPECT_FALSE(fs::exists(root_ / "escape"));
  // The mode is checked before anything is opened, so a bad one creates no file.
  EXPECT_FALSE(fs::exists(c_ / "x.txt"));
}

TEST_F(Files, NulSwallowsWritesAndReadsEmpty) {
  for (const char* name : {"NUL", "nul", "Nul:"}) {
    SCOPED_TRACE(name);
    std::FILE* f = os2::OpenFile(name, "w");
    ASSERT_NE(f, nullptr);
    EXPECT_GT(std::fprintf(f, "text\n"), 0);
    EXPECT_EQ(std::fclose(f), 0);
    f = os2::OpenFile(name, "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fgetc(f), EOF);
    std::fclose(f);
  }
  // A name not recognised as a device would have left a file on C:, the current folder.
  EXPECT_TRUE(fs::is_empty(c_));
}

TEST_F(Files, RemoveAndRenameByOs2Names) {
  Touch(c_ / "Vellun.dat", "new");
  Touch(c_ / "Vellun.bak", "old");
  fs::create_directories(c_ / "dir");
  EXPECT_EQ(os2::RemoveFile("VELLUN.BAK"), 0);
  EXPECT_FALSE(fs::exists(c_ / "Vellun.bak"));
  errno = 0;
  EXPECT_EQ(os2::RemoveFile("VELLUN.BAK"), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(os2::RemoveFile("dir"), -1);
  EXPECT_TRUE(fs::exists(c_ / "dir"));
  EXPECT_EQ(os2::RemoveFile("C:\\..\\c\\dir"), -1);

  Touch(c_ / "other", "other");
  EXPECT_EQ(os2::RenameFile("vellun.DAT", "Vellun.bak"), 0);
  EXPECT_EQ(ReadAll(c_ / "Vellun.bak"), "new");
  EXPECT_EQ(os2::RenameFile("OTHER", "vellun.bak"), 0);  // replaces, keeping the name on disk
  EXPECT_EQ(ReadAll(c_ / "Vellun.bak"), "other");
  errno = 0;
  EXPECT_EQ(os2::RenameFile("missing", "x"), -1);
  EXPECT_EQ(errno, ENOENT);
  // The target cannot be mapped, so rename is not called and the source stays.
  EXPECT_EQ(os2::RenameFile("Vellun.bak", "Q:\\x"), -1);
  EXPECT_TRUE(fs::exists(c_ / "Vellun.bak"));
}

TEST_F(Files, ProgramFullNameIsAnOs2NameOfThisProgram) {
  fs::path exe = fs::read_symlink("/proc/self/exe");
  // The test program lies outside the fresh C: and D: folders, so its own folder is made a drive
  // first.
  SetDrive('E', exe.parent_path());
  EXPECT_EQ(os2::ProgramFullName(), "E:\\" + exe.filename().string());
  std::string name = os2::ProgramFullName();
  EXPECT_EQ(os2::ToHostPath(name), exe.string());
  auto parts = os2::SplitPath(name);
  EXPECT_EQ(parts.drive + parts.dir, "E:\\");

  SetDrive('E', "");
  SetDrive('Z', "");
  EXPECT_EQ(os2::ProgramFullName(), "");  // outside every drive
}

// A stand-in for the CUPS client: records its arguments and standard input.
class Printing : public DriveFixture {
 protected:
  void SetUp() override {
    // The base has to run first: it saves PATH, PRINTER and LPDEST for TearDown and creates root_.
    DriveFixture::SetUp();
    bin_ = root_ / "bin";
    fs::create_directories(bin_);
    ::setenv("PATH", bin_.c_str(), 1);
    ::unsetenv("PRINTER");
    ::unsetenv("LPDEST");
  }
  void Script(const char* name, const std::string& body) {
    fs::path p = bin_ / name;
    // The script sets its own PATH because the inherited one holds only bin_, where cat would not
    // be found.
    Touch(p, "#!/bin/sh\nPATH=/usr/bin:/bin\n" + body);
    fs::permissions(p, fs::perms::owner_all);
  }
  void FakeLp(int exitCode = 0) {
    // Arguments go one per line into lp_args, and cat copies standard input to its end, so lp
    // finishes only after its input is closed.
    Script("lp", "printf '%s\\n' \"$@\" > '" + (root_ / "lp_args").string() + "'\ncat > '" +
                     (root_ / "lp_stdin").string() + "'\nexit " + std::to_string(exitCode) + "\n");
  }
  void FakeLpstat(bool hasDefault) {
    Script("lpstat", hasDefault ? "echo 'system default destination: office'\n"
                                : "echo 'no system default destination'\n");
  }
  fs::path bin_;
};

TEST_F(Printing, PrnTextReachesLpWithCrLf) {
  FakeLp();
  FakeLpstat(true);
  for (const char* name : {"PRN", "prn:", "LPT1", "lpt1:"}) {
    SCOPED_TRACE(name);
    // Removed so that text from the previous name cannot pass for this one's.
    fs::remove(root_ / "lp_stdin");
    std::FILE* f = os2::OpenFile(name, "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "Title %d%%\n", 100);
    std::fputs("line two\n", f);
    ASSERT_EQ(std::fclose(f), 0);
    EXPECT_EQ(ReadAll(root_ / "lp_stdin"), "Title 100%\r\nline two\r\n");
    // The only argument is -s: no destination is passed, which leaves the choice to lp.
    EXPECT_EQ(ReadAll(root_ / "lp_args"), "-s\n");
  }

  std::FILE* f = os2::OpenFile("PRN", "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("raw\n", f);
  ASSERT_EQ(std::fclose(f), 0);
  EXPECT_EQ(ReadAll(root_ / "lp_stdin"), "raw\n");
}

TEST_F(Printing, DestinationFromTheEnvironmentWithoutLpstat) {
  // With no lpstat in bin_, a successful open shows that either variable alone is enough.
  FakeLp();
  for (const char* var : {"PRINTER", "LPDEST"}) {
    SCOPED_TRACE(var);
    ::setenv(var, "office", 1);
    std::FILE* f = os2::OpenFile("PRN", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("x\n", f);
    EXPECT_EQ(std::fclose(f), 0);
    EXPECT_EQ(ReadAll(root_ / "lp_stdin"), "x\r\n");
    ::unsetenv(var);
  }
}

TEST_F(Printing, NoPrinterMeansTheOpenFails) {
  // No lp at all.
  FakeLpstat(true);
  errno = 0;
  EXPECT_EQ(os2::OpenFile("PRN", "w"), nullptr);
  EXPECT_EQ(errno, ENODEV);

  // lp, but no destination anywhere.
  FakeLp();
  FakeLpstat(false);
  errno = 0;
  EXPECT_EQ(os2::OpenFile("PRN", "w"), nullptr);
  EXPECT_EQ(errno, ENODEV);
  // With lpstat gone nothing can report a default, which also counts as having no destination.
  fs::remove(bin_ / "lpstat");
  EXPECT_EQ(os2::OpenFile("PRN", "w"), nullptr);
  // A missing lp_stdin shows that lp was not started, as its script would create the file.
  EXPECT_FALSE(fs::exists(root_ / "lp_stdin"));
  EXPECT_TRUE(fs::is_empty(c_));  // no file named PRN either
}

TEST_F(Printing, FailingLpMakesTheCloseFail) {
  // This lp reads all its input and then exits with 1, so its exit code is what has to make fclose
  // fail.
  FakeLp(1);
  FakeLpstat(true);
  std::FILE* f = os2::OpenFile("PRN", "w");
  ASSERT_NE(f, nullptr);
  std::fputs(std::string(200000, 'p').c_str(), f);  // more than a socket holds at once
  EXPECT_EQ(std::fclose(f), EOF);

  // An lp that ends without reading gives a failure, not a SIGPIPE.
  Script("lp", "exit 0\n");
  f = os2::OpenFile("PRN", "w");
  ASSERT_NE(f, nullptr);
  // Meant to be far more than can be buffered with no reader, so some text is still unsent when lp
  // ends. Its exit code is 0, so the failure has to come from the lost text.
  std::fputs(std::string(2000000, 'p').c_str(), f);
  EXPECT_EQ(std::fclose(f), EOF);
}

}  // namespace
