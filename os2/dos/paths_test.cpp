/*
 * Checks the path functions against small folder trees and tables of names. The Paths tests work
 * on real folders mapped to C: and D:, because matching letter case, finding the closest drive and
 * moving the working directory depend on what is on disk and in the environment. The SplitPath,
 * MakePath and StaysInside tests need no fixture, as those functions look only at the characters
 * of a name. The Dos calls share one context per process, so the steps within a test build on each
 * other and their order matters.
 */
#include "os2/dos/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "os2/dos/drive_fixture.h"

namespace {

namespace fs = std::filesystem;
using os2::test::DriveFixture;

class Paths : public DriveFixture {};

struct AbsoluteRow {
  const char* name;
  const char* expected;  // nullptr: the name must be refused
};

// The rows start from \UTIL on C: and \data\old on D:, so the count of ".." decides the result:
// "sub\..\.." adds one component and removes two, ending at C:\, while "..\.." finds nothing left
// to remove the second time and is refused.
TEST_F(Paths, AbsoluteNamesFromDriveAndCurrentDirectory) {
  os2::PathContext ctx;
  ctx.drive = 'C';
  for (auto& d : ctx.dirs) d = "\\";
  ctx.dirs['C' - 'A'] = "\\UTIL";
  ctx.dirs['D' - 'A'] = "\\data\\old";
  const AbsoluteRow rows[] = {
      {"EDIT.EXE", "C:\\UTIL\\EDIT.EXE"},
      {"\\A\\B", "C:\\A\\B"},
      {"C:/a/b/", "C:\\a\\b"},
      {"c:\\a//b\\\\c", "C:\\a\\b\\c"},
      {"D:x", "D:\\data\\old\\x"},
      {"d:..\\y", "D:\\data\\y"},
      {"C:", "C:\\UTIL"},
      {".", "C:\\UTIL"},
      {"..", "C:\\"},
      {"C:\\a\\..\\b\\.\\c", "C:\\b\\c"},
      {"sub\\..\\..", "C:\\"},
      {"..\\..", nullptr},
      {"C:\\..\\..", nullptr},
      {"\\..", nullptr},
      {"D:..\\..\\..", nullptr},
      {"Q:\\x", nullptr},  // not mapped
      {"1:\\x", nullptr},
      {"", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto got = ctx.Absolute(row.name);
    if (!row.expected) {
      // The streamed *got is evaluated only when the expectation fails, which is when a value is
      // there to print.
      EXPECT_FALSE(got.has_value()) << *got;
      // Both methods resolve the name in the same way first, so what one refuses the other has to
      // refuse.
      EXPECT_FALSE(ctx.ToHost(row.name).has_value());
    } else {
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(*got, row.expected);
    }
  }
  // The length is given because a plain C string would end at the NUL and pass as the name "a".
  EXPECT_FALSE(ctx.Absolute(std::string_view("a\0b", 3)).has_value());
}

// Needs a host file system that tells README from readme. Each component is first tried exactly as
// written, and only when that fails is the folder searched with ASCII case folded. "ReadMe"
// matches both entries, and README wins since 'E' (0x45) sorts before 'e' (0x65). The two bytes of
// the umlaut differ between name and file, so that name counts as missing and keeps its own
// ".TXT".
TEST_F(Paths, HostPathsMatchLetterCaseAndPreferTheExactName) {
  Touch(c_ / "Util" / "Edit.exe");
  Touch(c_ / "Util" / "README");
  Touch(c_ / "Util" / "readme");
  Touch(c_ / "Util" / "\xC3\x84rger.txt");  // "Ärger": only ASCII letters fold
  struct Row {
    const char* name;
    fs::path expected;
  } rows[] = {
      {"C:\\UTIL\\EDIT.EXE", c_ / "Util" / "Edit.exe"},
      {"c:/util/edit.exe", c_ / "Util" / "Edit.exe"},
      {"C:\\Util\\readme", c_ / "Util" / "readme"},
      {"C:\\Util\\README", c_ / "Util" / "README"},
      // Two entries differ only in case: always the first in byte order.
      {"C:\\Util\\ReadMe", c_ / "Util" / "README"},
      {"C:\\UTIL\\\xC3\xA4rger.TXT", c_ / "Util" / "\xC3\xA4rger.TXT"},
      // Missing parts are kept as written, so a file can be created there.
      {"C:\\util\\New\\Sub\\f.txt", c_ / "Util" / "New" / "Sub" / "f.txt"},
      {"C:\\", c_},
      {"D:\\", d_},
      {"D:\\Util\\..\\..\\..", fs::path()},
  };
  os2::PathContext ctx = Context('C', "\\");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto got = ctx.ToHost(row.name);
    // An empty path in the table stands for a name that must be refused.
    if (row.expected.empty()) {
      EXPECT_FALSE(got.has_value());
    } else {
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(*got, row.expected.string());
    }
  }
}

TEST_F(Paths, HostPathsBackToOs2NamesTakeTheClosestDrive) {
  // D: holds C:'s folder; a file under C:'s folder is named through C:.
  SetDrive('D', root_);
  Touch(c_ / "Util" / "Edit.exe");
  Touch(root_ / "other.txt");
  EXPECT_EQ(os2::ToOs2Path((c_ / "Util" / "Edit.exe").string()), "C:\\Util\\Edit.exe");
  EXPECT_EQ(os2::ToOs2Path(c_.string()), "C:\\");
  EXPECT_EQ(os2::ToOs2Path((root_ / "other.txt").string()), "D:\\other.txt");
  // Neither x nor y exists here, so realpath fails and the result rests on the lexical clean-up of
  // "." and "..".
  EXPECT_EQ(os2::ToOs2Path((root_ / "c" / "." / "x" / ".." / "y").string()), "C:\\y");
  EXPECT_EQ(os2::ToOs2Path("/"), std::nullopt);  // Z: is unmapped in these tests

  ChangeWorkingDir(c_ / "Util");
  EXPECT_EQ(os2::ToOs2Path("Edit.exe"), "C:\\Util\\Edit.exe");
  // From c_/Util, two steps up leave C:'s folder, and only D: still holds the file.
  EXPECT_EQ(os2::ToOs2Path("../../other.txt"), "D:\\other.txt");
}

TEST_F(Paths, DriveMapFollowsTheSettings) {
  EXPECT_EQ(os2::DriveRoot('c'), c_.string());
  EXPECT_EQ(os2::DriveRoot('Z'), std::nullopt);
  // A character that is not a letter must be turned away before it is used to index the table of
  // 26 roots.
  EXPECT_EQ(os2::DriveRoot('?'), std::nullopt);

  ::unsetenv("OS2_DRIVE_C");
  ::unsetenv("OS2_DRIVE_Z");
  ::setenv("HOME", d_.c_str(), 1);
  // The drive map is cached after its first use; without this call the changed environment would
  // go unnoticed.
  os2::ReloadDriveMap();
  EXPECT_EQ(os2::DriveRoot('C'), d_.string());
  EXPECT_EQ(os2::DriveRoot('Z'), "/");

  ::unsetenv("HOME");
  os2::ReloadDriveMap();
  EXPECT_EQ(os2::DriveRoot('C'), "/");
}

TEST_F(Paths, ProcessDriveAndDirectoryFollowTheCalls) {
  fs::create_directories(c_ / "Util" / "Sub");
  fs::create_directories(d_ / "data");
  ChangeWorkingDir(c_ / "Util");

  ULONG disk = 0, logical = 0;
  ASSERT_EQ(DosQueryCurrentDisk(&disk, &logical), NO_ERROR);
  EXPECT_EQ(disk, 3u);
  // Bit 0 stands for A:, so C: and D: are bits 2 and 3.
  EXPECT_EQ(logical, (1u << 2) | (1u << 3));  // C: and D:
  EXPECT_EQ(QueryDir(0), "Util");

  // Case-insensitive, relative, and the case found on disk is what is kept.
  ASSERT_EQ(DosSetCurrentDir("sub"), NO_ERROR);
  EXPECT_EQ(fs::current_path(), c_ / "Util" / "Sub");
  EXPECT_EQ(QueryDir(0), "Util\\Sub");
  EXPECT_EQ(QueryDir(3), "Util\\Sub");

  // Another drive's directory changes without moving the process.
  ASSERT_EQ(DosSetCurrentDir("D:\\DATA"), NO_ERROR);
  EXPECT_EQ(fs::current_path(), c_ / "Util" / "Sub");
  EXPECT_EQ(QueryDir(4), "data");

  // Enters the directory recorded for D: by the call above, not D:'s root.
  ASSERT_EQ(DosSetDefaultDisk(4), NO_ERROR);
  EXPECT_EQ(fs::current_path(), d_ / "data");
  ASSERT_EQ(DosQueryCurrentDisk(&disk, &logical), NO_ERROR);
  EXPECT_EQ(disk, 4u);
  EXPECT_EQ(QueryDir(0), "data");
  EXPECT_EQ(QueryDir(3), "Util\\Sub");  // remembered

  ASSERT_EQ(DosSetDefaultDisk(3), NO_ERROR);
  EXPECT_EQ(fs::current_path(), c_ / "Util" / "Sub");
  ASSERT_EQ(DosSetCurrentDir("\\"), NO_ERROR);
  EXPECT_EQ(fs::current_path(), c_);
  EXPECT_EQ(QueryDir(0), "");

  // The working directory moved by other means is followed.
  ChangeWorkingDir(d_);
  ASSERT_EQ(DosQueryCurrentDisk(&disk, &logical), NO_ERROR);
  // C:'s folder no longer holds the working directory, so the closest drive takes over, and its
  // recorded "\data" is replaced by the root.
  EXPECT_EQ(disk, 4u);
  EXPECT_EQ(QueryDir(0), "");
}

// A refused call must leave the working directory where it was, so the loop checks it after each
// row. An unmapped drive has its own error code; climbing above the root and an empty name both
// count as a path not found.
TEST_F(Paths, DriveAndDirectoryCallsRefuseBadNames) {
  fs::create_directories(c_ / "Util");
  ChangeWorkingDir(c_ / "Util");
  struct Row {
    const char* name;
    APIRET rc;
  } rows[] = {
      {"missing", ERROR_PATH_NOT_FOUND},
      {"C:\\..\\..", ERROR_PATH_NOT_FOUND},
      {"Q:\\", ERROR_INVALID_DRIVE},
      {"", ERROR_PATH_NOT_FOUND},
  };
  Touch(c_ / "Util" / "file.txt");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(DosSetCurrentDir(row.name), row.rc);
    EXPECT_EQ(fs::current_path(), c_ / "Util");
  }
  // The name exists but is not a folder, which gives the same error as a missing one.
  EXPECT_EQ(DosSetCurrentDir("file.txt"), ERROR_PATH_NOT_FOUND);
  // 17 is Q:, in range but unmapped; 0 and 27 lie outside 1 to 26.
  EXPECT_EQ(DosSetDefaultDisk(17), ERROR_INVALID_DRIVE);
  EXPECT_EQ(DosSetDefaultDisk(0), ERROR_INVALID_DRIVE);
  EXPECT_EQ(DosSetDefaultDisk(27), ERROR_INVALID_DRIVE);
  EXPECT_EQ(fs::current_path(), c_ / "Util");

  BYTE buf[5];
  ULONG size = sizeof buf;
  EXPECT_EQ(DosQueryCurrentDir(17, buf, &size), ERROR_INVALID_DRIVE);
  size = 4;  // "Util" needs 5 with its terminator
  EXPECT_EQ(DosQueryCurrentDir(0, buf, &size), ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(size, 5u);
  // Succeeds because the failed call left the needed size, 5, in size.
  EXPECT_EQ(DosQueryCurrentDir(0, buf, &size), NO_ERROR);
  EXPECT_STREQ(reinterpret_cast<char*>(buf), "Util");
}

TEST_F(Paths, OwnContextChangesWithoutMovingTheProcess) {
  fs::create_directories(c_ / "Util");
  fs::create_directories(d_ / "x");
  ChangeWorkingDir(c_);
  os2::PathContext ctx = os2::PathContext::OfProcess();
  EXPECT_EQ(ctx.drive, 'C');
  EXPECT_EQ(ctx.ChangeDir("util"), NO_ERROR);
  EXPECT_EQ(ctx.ChangeDrive('d'), NO_ERROR);
  EXPECT_EQ(ctx.ChangeDir("X"), NO_ERROR);
  EXPECT_EQ(ctx.ChangeDrive('q'), ERROR_INVALID_DRIVE);
  EXPECT_EQ(ctx.drive, 'D');
  EXPECT_EQ(ctx.Absolute("f"), "D:\\x\\f");
  // A drive without a separator uses that drive's own recorded directory, even while D: is
  // current.
  EXPECT_EQ(ctx.Absolute("C:f"), "C:\\Util\\f");
  EXPECT_EQ(fs::current_path(), c_);
  EXPECT_EQ(QueryDir(0), "");
}

struct SplitRow {
  const char* name;
  const char* drive;
  const char* dir;
  const char* fname;
  const char* ext;
};

TEST(SplitPath, PartsAsTheCLibrarySplitsThem) {
  const SplitRow rows[] = {
      {"C:\\UTIL\\EDIT.EXE", "C:", "\\UTIL\\", "EDIT", ".EXE"},
      {"D:\\GAME.EXE", "D:", "\\", "GAME", ".EXE"},
      {"EDIT.EXE", "", "", "EDIT", ".EXE"},
      {"C:EDIT", "C:", "", "EDIT", ""},
      {"C:/a/b.c/file", "C:", "/a/b.c/", "file", ""},
      {"archive.tar.gz", "", "", "archive.tar", ".gz"},
      {"\\dir\\", "", "\\dir\\", "", ""},
      {".profile", "", "", "", ".profile"},
      {"", "", "", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto p = os2::SplitPath(row.name);
    EXPECT_EQ(p.drive, row.drive);
    EXPECT_EQ(p.dir, row.dir);
    EXPECT_EQ(p.fname, row.fname);
    EXPECT_EQ(p.ext, row.ext);
    // Joining has to give back the exact name, since the parts keep their separators, colon and
    // dot as written.
    EXPECT_EQ(os2::MakePath(p), row.name);
  }
}

TEST(MakePath, AddsTheSeparatorsThatAreMissing) {
  EXPECT_EQ(os2::MakePath({"C:", "\\UTIL", "EDIT", ".EXE"}), "C:\\UTIL\\EDIT.EXE");
  // The colon and the dot are added, but "UTIL/" already ends in a separator and stays as it is.
  // Nothing is put between drive and directory, so the result remains relative to the drive's
  // current directory.
  EXPECT_EQ(os2::MakePath({"C", "UTIL/", "EDIT", "EXE"}), "C:UTIL/EDIT.EXE");
  EXPECT_EQ(os2::MakePath({"", "", "EDIT", ""}), "EDIT");
}

// What counts is the depth after each component: "a\.." goes 1, 0 and is accepted, while
// "sub\..\..\x" goes 1, 0, -1 and is refused although a further name follows.
TEST(StaysInside, OnlyNamesBelowTheFolder) {
  struct Row {
    const char* name;
    bool inside;
  } rows[] = {
      {"vellux.exe", true},
      {"sub\\file.txt", true},
      {"sub/../file.txt", true},
      {"./a/./b", true},
      {"a\\..", true},
      {"..", false},
      {"..\\vellux.exe", false},
      {"sub\\..\\..\\x", false},
      {"a/b/../../../x", false},
      {"\\etc\\passwd", false},
      {"/etc/passwd", false},
      {"C:\\x", false},
      {"C:x", false},
      {"", false},
  };
  for (const auto& row : rows) EXPECT_EQ(os2::StaysInside(row.name), row.inside) << row.name;
  EXPECT_FALSE(os2::StaysInside(std::string_view("a\0/../..", 8)));
}

}  // namespace
