/*
 * Exercises the file calls on real folders: files are set up and inspected through
 * std::filesystem, while the calls under test get OS/2 names, often in another case. Besides
 * return codes, the tests check what is left on disk, above all that a refused or failed copy
 * leaves the old target and no temporary file.
 */
#include "os2/dos/dosfiles.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "os2/dos/drive_fixture.h"

namespace {

namespace fs = std::filesystem;
using os2::test::DriveFixture;

class DosFiles : public DriveFixture {
 protected:
  // Everything in the folder but the names given: no temporary file was left.
  static std::vector<std::string> Listing(const fs::path& dir) {
    // The iterator's order is unspecified, so the names are sorted to make the result comparable.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(DosFiles, CreateDirReportsWhatTheInstallerTellsApart) {
  fs::create_directories(c_ / "Exists");
  Touch(c_ / "file");
  struct Row {
    const char* name;
    // The rows run in order and build on each other: the third finds the folder the first one
    // created. "C:\file\sub" has a file where a folder should be, which counts as a missing path.
    APIRET rc;
  } rows[] = {
      {"C:\\Vellux22", NO_ERROR},
      {"D:\\new\\", NO_ERROR},
      {"c:\\vellux22", ERROR_ACCESS_DENIED},  // exists, in another case
      {"C:\\EXISTS", ERROR_ACCESS_DENIED},
      {"C:\\file", ERROR_ACCESS_DENIED},
      {"C:\\missing\\Vellux22", ERROR_PATH_NOT_FOUND},
      {"C:\\file\\sub", ERROR_PATH_NOT_FOUND},
      {"Q:\\Vellux22", ERROR_PATH_NOT_FOUND},
      {"C:\\..\\Vellux22", ERROR_PATH_NOT_FOUND},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(DosCreateDir(row.name, nullptr), row.rc);
  }
  EXPECT_TRUE(fs::is_directory(c_ / "Vellux22"));
  EXPECT_TRUE(fs::is_directory(d_ / "new"));
  // The refused climb must not have created anything above the drive's folder either.
  EXPECT_FALSE(fs::exists(root_ / "Vellux22"));
}

TEST_F(DosFiles, CopyReplacesOnlyWhenAsked) {
  Touch(c_ / "src" / "vellux.exe", "program");
  // Mode 0740 differs from the 0600 that mkostemp gives its file, so the check below fails if the
  // permissions are not carried over.
  fs::permissions(c_ / "src" / "vellux.exe", fs::perms::owner_all | fs::perms::group_read);
  fs::create_directories(c_ / "dst");

  EXPECT_EQ(DosCopy("C:\\SRC\\VELLUX.EXE", "C:\\dst\\vellux.exe", 0), NO_ERROR);
  EXPECT_EQ(ReadAll(c_ / "dst" / "vellux.exe"), "program");
  EXPECT_EQ(fs::status(c_ / "dst" / "vellux.exe").permissions(), fs::perms::owner_all | fs::perms::group_read);
  EXPECT_EQ(fs::last_write_time(c_ / "dst" / "vellux.exe"), fs::last_write_time(c_ / "src" / "vellux.exe"));

  Touch(c_ / "src" / "vellux.exe", "program v2");
  EXPECT_EQ(DosCopy("C:\\src\\vellux.exe", "C:\\dst\\VELLUX.EXE", 0), ERROR_ACCESS_DENIED);
  EXPECT_EQ(ReadAll(c_ / "dst" / "vellux.exe"), "program");
  EXPECT_EQ(DosCopy("C:\\src\\vellux.exe", "C:\\dst\\VELLUX.EXE", DCPY_EXISTING), NO_ERROR);
  EXPECT_EQ(ReadAll(c_ / "dst" / "vellux.exe"), "program v2");
  // Replacing through an upper-case name must reuse the existing entry; a second file in another
  // case or a leftover temporary file would show here.
  EXPECT_EQ(Listing(c_ / "dst"), std::vector<std::string>{"vellux.exe"});
}

TEST_F(DosFiles, FailedCopyLeavesTheOldTargetAndNoTemporaryFile) {
  fs::create_directories(c_ / "dst");
  fs::create_directories(c_ / "folder");
  Touch(c_ / "dst" / "keep.txt", "old");
  struct Row {
    const char* from;
    const char* to;
    APIRET rc;
  } rows[] = {
      {"C:\\missing.txt", "C:\\dst\\keep.txt", ERROR_FILE_NOT_FOUND},
      {"C:\\nofolder\\x.txt", "C:\\dst\\keep.txt", ERROR_PATH_NOT_FOUND},
      {"C:\\folder", "C:\\dst\\keep.txt", ERROR_ACCESS_DENIED},
      {"C:\\dst\\keep.txt", "C:\\nofolder\\keep.txt", ERROR_PATH_NOT_FOUND},
      {"C:\\dst\\keep.txt", "C:\\dst", ERROR_ACCESS_DENIED},
      {"Q:\\x", "C:\\dst\\keep.txt", ERROR_PATH_NOT_FOUND},
      // Opens, then fails to read: the target must survive as it was.
      {"Z:\\proc\\self\\mem", "C:\\dst\\keep.txt", ERROR_READ_FAULT},
  };
  // Needed by the last row. That file opens and looks like a regular one, but reading it from
  // offset 0 fails because nothing is mapped at that address.
  SetDrive('Z', "/");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.from);
    // DCPY_EXISTING is always passed, so no row can fail merely because keep.txt exists.
    EXPECT_EQ(DosCopy(row.from, row.to, DCPY_EXISTING), row.rc);
    EXPECT_EQ(ReadAll(c_ / "dst" / "keep.txt"), "old");
    EXPECT_EQ(Listing(c_ / "dst"), std::vector<std::string>{"keep.txt"});
  }
}

TEST_F(DosFiles, CopyThatCannotBeWrittenCompletelyKeepsTheOldTarget) {
  // 64 KiB fills the copy buffer exactly once, so the source is read in full and the failure comes
  // from writing.
  Touch(c_ / "big.bin", std::string(64 * 1024, 'b'));
  Touch(c_ / "dst" / "big.bin", "old");
  // A file size limit makes the write fail part way, as a full disk would.
  struct sigaction ignore {}, old {};
  // Going over the limit raises SIGXFSZ, which by default ends the process; ignored, it lets write
  // fail with EFBIG instead.
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &old);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // The first write stores 10000 bytes and the next one fails. EFBIG is not one of the disk-full
  // errors, hence ERROR_WRITE_FAULT below. Only the soft limit is lowered, so it can be raised
  // again without privileges.
  small.rlim_cur = 10000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is checked only after the limit and the signal handler are restored, so a failing
  // check is not reported under the limit.
  APIRET rc = DosCopy("C:\\big.bin", "C:\\dst\\big.bin", DCPY_EXISTING);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::sigaction(SIGXFSZ, &old, nullptr);
  EXPECT_EQ(rc, ERROR_WRITE_FAULT);
  EXPECT_EQ(ReadAll(c_ / "dst" / "big.bin"), "old");
  EXPECT_EQ(Listing(c_ / "dst"), std::vector<std::string>{"big.bin"});
}

TEST_F(DosFiles, DeleteAndMove) {
  Touch(c_ / "a.txt", "a");
  Touch(c_ / "b.txt", "b");
  fs::create_directories(c_ / "dir");
  EXPECT_EQ(DosDelete("C:\\A.TXT"), NO_ERROR);
  EXPECT_FALSE(fs::exists(c_ / "a.txt"));
  EXPECT_EQ(DosDelete("C:\\a.txt"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(DosDelete("C:\\nofolder\\a.txt"), ERROR_PATH_NOT_FOUND);
  // unlink refuses a folder with EISDIR, which maps to access denied.
  EXPECT_EQ(DosDelete("C:\\dir"), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(fs::exists(c_ / "dir"));

  // rename cannot cross file systems, so this passes only while the folders behind both drives
  // share one.
  EXPECT_EQ(DosMove("b.TXT", "D:\\moved.txt"), NO_ERROR);
  EXPECT_EQ(ReadAll(d_ / "moved.txt"), "b");
  Touch(c_ / "c.txt", "c");
  EXPECT_EQ(DosMove("c.txt", "D:\\MOVED.TXT"), ERROR_ACCESS_DENIED);  // exists
  EXPECT_EQ(ReadAll(d_ / "moved.txt"), "b");
  // This call and the next both get ENOENT from the system and must still be told apart. c.txt is
  // there for the second because the refused move left it in place.
  EXPECT_EQ(DosMove("missing", "x"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(DosMove("c.txt", "C:\\nofolder\\c.txt"), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(DosMove("dir", "Dir2"), NO_ERROR);
  EXPECT_TRUE(fs::is_directory(c_ / "Dir2"));
}

}  // namespace
