// The installer driven through its window on the headless screen: the proposed
// paths, a whole installation with the desktop object, and every failure with its
// boxes, the files it leaves and the window staying open for another attempt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gui/window.h"
#include "install/install_fixture_test.h"
#include "install/installer.h"
#include "os2/os2.h"
#include "resources/install_ids.h"

namespace installtest {
namespace {

const std::vector<std::string> kStatusOnly = {"Installation Status"};
const std::string kProgram = "#!/bin/sh\necho notes\n";

class Install : public InstallerTest {
 protected:
  void SetUp() override {
    InstallerTest::SetUp();
    AddFile("vellux", kProgram);
    fs::permissions(dist_ / "vellux", fs::perms(0755));
    AddFile("readme.txt", "Velluno/2\n");
    WriteList("vellux\nreadme.txt\n");
  }
  fs::path target() const { return c_ / "Vellux22"; }
  static bool Exists(const fs::path& p) { return fs::exists(p); }
  // Files of a folder whose names begin with "." (copies written aside).
  static int Hidden(const fs::path& dir) {
    int n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) n += e.path().filename().string()[0] == '.';
    return n;
  }
};

// Started as C:\dist\install: the window stands centred with C:\dist and
// C:\Vellux22 proposed and the desktop object asked for; Install copies the
// listed files, program bits kept, makes the launcher of the installed program
// and ends the installer with 0 and no box.
TEST_F(Install, ProposesItsPathsInstallsAndEnds) {
  std::string source, targetText;
  bool checked = false;
  SWP swp{};
  Outcome out = Run({Check([&] {
                       source = FieldText(IDC_INST_SOURCE);
                       targetText = FieldText(IDC_INST_TARGET);
                       checked = Checked(IDC_INST_CREATE_ICON);
                       WinQueryWindowPos(installWindow.window, &swp);
                     }),
                     Click(IDC_INST_INSTALL)});
  EXPECT_EQ(source, "C:\\dist");
  EXPECT_EQ(targetText, "C:\\Vellux22");
  EXPECT_TRUE(checked);
  EXPECT_EQ(swp.x, (1024 - swp.cx) / 2);
  EXPECT_EQ(swp.y, (768 - swp.cy) / 2);

  EXPECT_TRUE(out.quit);
  EXPECT_EQ(out.exitCode, 0);
  EXPECT_TRUE(out.boxes.empty()) << out.boxes[0].caption;
  EXPECT_EQ(ReadAll(target() / "vellux"), kProgram);
  EXPECT_EQ(ReadAll(target() / "readme.txt"), "Velluno/2\n");
  EXPECT_EQ(fs::status(target() / "vellux").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  EXPECT_EQ(Hidden(target()), 0);
  const auto launchers = Launchers();
  ASSERT_EQ(launchers.size(), 1u);
  const std::string entry = ReadAll(launchers[0]);
  EXPECT_NE(entry.find("Name=Velluno/2 v2.2\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Exec=" + (target() / "vellux").string() + "\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Path=" + target().string() + "\n"), std::string::npos) << entry;
}

// An existing target directory is no error; its files are replaced.
TEST_F(Install, ExistingTargetIsCopiedOver) {
  Touch(target() / "vellux", "old");
  Touch(target() / "notes.dat", "kept");
  Outcome out = Run({Click(IDC_INST_INSTALL)});
  EXPECT_TRUE(out.quit);
  EXPECT_TRUE(out.boxes.empty());
  EXPECT_EQ(ReadAll(target() / "vellux"), kProgram);
  EXPECT_EQ(ReadAll(target() / "notes.dat"), "kept");
}

// Unchecked, no desktop object is made and the copy ends the installer at once.
TEST_F(Install, WithoutTheIconNoObject) {
  Outcome out = Run({Click(IDC_INST_CREATE_ICON), Click(IDC_INST_INSTALL)});
  EXPECT_TRUE(out.quit);
  EXPECT_TRUE(out.boxes.empty());
  EXPECT_EQ(ReadAll(target() / "vellux"), kProgram);
  EXPECT_TRUE(Launchers().empty());
  EXPECT_FALSE(Exists(apps_));
}

// An empty list copies nothing and still makes the desktop object (of the
// program already in the target directory).
TEST_F(Install, EmptyListStillMakesTheObject) {
  WriteList("");
  Touch(target() / "vellux", kProgram);
  fs::permissions(target() / "vellux", fs::perms(0755));
  Outcome out = Run({Click(IDC_INST_INSTALL)});
  EXPECT_TRUE(out.quit);
  EXPECT_TRUE(out.boxes.empty());
  EXPECT_FALSE(Exists(target() / "readme.txt"));
  EXPECT_EQ(Launchers().size(), 1u);
}

// Without the program in the target the object cannot be made.
TEST_F(Install, ObjectNotMade) {
  WriteList("readme.txt\n");
  Outcome out = Run({Click(IDC_INST_INSTALL), Click(IDC_INST_CANCEL)});
  EXPECT_EQ(out.captions(), (std::vector<std::string>{"Object Error", "Installation Status"}));
  EXPECT_EQ(out.boxes[0].text, "Failure tring to create program icon object.");
  EXPECT_EQ(out.boxes[0].windowId, 3u);
  EXPECT_EQ(out.boxes[0].style, ULONG(MB_OK | MB_ERROR));
  EXPECT_EQ(ReadAll(target() / "readme.txt"), "Velluno/2\n");
  EXPECT_TRUE(Launchers().empty());
}

// Every box is owned by the installer's window; the status box is information
// with help id 1; the window stays for another attempt, which can succeed.
TEST_F(Install, MissingParentThenAnotherAttempt) {
  HWND client = NULLHANDLE;
  Outcome out = Run({Check([&] { client = installWindow.client; }),
                     SetField(IDC_INST_TARGET, "C:\\nowhere\\Vellux22"), Click(IDC_INST_INSTALL),
                     SetField(IDC_INST_TARGET, "C:\\Apps"), Click(IDC_INST_INSTALL)});
  ASSERT_EQ(out.captions(), (std::vector<std::string>{"Directory Error", "Installation Status"}));
  EXPECT_EQ(out.boxes[0].text, "Unable to create target directory. Please check name.");
  EXPECT_EQ(out.boxes[0].windowId, 3u);
  EXPECT_EQ(out.boxes[0].style, ULONG(MB_OK | MB_ERROR));
  EXPECT_EQ(out.boxes[1].text, "Installation did not complete properly");
  EXPECT_EQ(out.boxes[1].windowId, 1u);
  EXPECT_EQ(out.boxes[1].style, ULONG(MB_OK | MB_INFORMATION));
  for (const Box& b : out.boxes) EXPECT_EQ(b.owner, client);
  EXPECT_FALSE(Exists(c_ / "nowhere"));
  EXPECT_TRUE(out.quit);
  EXPECT_EQ(ReadAll(c_ / "Apps" / "vellux"), kProgram);
}

TEST_F(Install, MissingList) {
  fs::remove(dist_ / "installf.lst");
  Outcome out = Run({Click(IDC_INST_INSTALL), Click(IDC_INST_CANCEL)});
  ASSERT_EQ(out.captions(), (std::vector<std::string>{"File Error", "Installation Status"}));
  EXPECT_EQ(out.boxes[0].text, "Unable to open file installf.lst");
  EXPECT_EQ(out.boxes[0].windowId, 3u);
  EXPECT_TRUE(fs::is_directory(target())) << "the directory is made before the list is read";
  EXPECT_TRUE(Launchers().empty());
  EXPECT_TRUE(out.quit);
  EXPECT_EQ(out.exitCode, 0);
}

// The third file fails: the first two stay copied, the ones after it are not
// copied, a file of the failed name in the target keeps its old content, and no
// part-written copy is left.
TEST_F(Install, ThirdFileFails) {
  AddFile("one", "1");
  AddFile("two", "2");
  AddFile("four", "4");
  Touch(target() / "three", "old three");
  WriteList("one\ntwo\nthree\nfour\n");
  Outcome out = Run({Click(IDC_INST_INSTALL), Click(IDC_INST_CANCEL)});
  ASSERT_EQ(out.captions(), (std::vector<std::string>{"Copy Error", "Installation Status"}));
  EXPECT_EQ(out.boxes[0].text, "Unable to copy file three");
  EXPECT_EQ(out.boxes[0].windowId, 3u);
  EXPECT_EQ(out.boxes[0].style, ULONG(MB_OK | MB_ERROR));
  EXPECT_EQ(ReadAll(target() / "one"), "1");
  EXPECT_EQ(ReadAll(target() / "two"), "2");
  EXPECT_EQ(ReadAll(target() / "three"), "old three");
  EXPECT_FALSE(Exists(target() / "four"));
  EXPECT_EQ(Hidden(target()), 0);
  EXPECT_TRUE(Launchers().empty());
}

// Lines end in CR LF or LF, the last may lack one, blank lines name nothing; a
// line of exactly 79 characters is one name, used whole.
TEST_F(Install, LineEndsAndTheLongestName) {
  const std::string longest(79, 'n');
  AddFile(longest, "long");
  AddFile("sub/inner.txt", "inner");
  fs::create_directories(target() / "sub");
  WriteList("vellux\r\n\r\n" + longest + "\r\nsub\\inner.txt\n\nreadme.txt");
  Outcome out = Run({Click(IDC_INST_INSTALL)});
  EXPECT_TRUE(out.boxes.empty()) << out.boxes[0].text;
  EXPECT_TRUE(out.quit);
  EXPECT_EQ(ReadAll(target() / longest), "long");
  EXPECT_EQ(ReadAll(target() / "sub" / "inner.txt"), "inner");
  EXPECT_EQ(ReadAll(target() / "readme.txt"), "Velluno/2\n");
}

// A line over the read limit is refused as a whole, not split into two names.
TEST_F(Install, LineOverTheLimitIsRefused) {
  const std::string name(85, 'x');
  // The two halves a split would make exist too.
  AddFile(name, "too long");
  AddFile(std::string(79, 'x'), "head");
  AddFile(std::string(6, 'x'), "tail");
  WriteList("vellux\n" + name + "\nreadme.txt\n");
  Outcome out = Run({Click(IDC_INST_INSTALL), Click(IDC_INST_CANCEL)});
  ASSERT_EQ(out.captions(), (std::vector<std::string>{"Copy Error", "Installation Status"}));
  EXPECT_EQ(out.boxes[0].text, "Unable to copy file " + std::string(79, 'x'));
  EXPECT_EQ(ReadAll(target() / "vellux"), kProgram);
  EXPECT_FALSE(Exists(target() / std::string(79, 'x')));
  EXPECT_FALSE(Exists(target() / std::string(6, 'x')));
  EXPECT_FALSE(Exists(target() / "readme.txt"));
}

// A list name that would read or write outside the two folders is refused with
// the copy box, and nothing is written outside the target.
TEST_F(Install, NamesOutsideTheFoldersAreRefused) {
  Touch(c_ / "secret", "secret");
  Touch(d_ / "other", "other");
  for (const std::string& line :
       {std::string("..\\secret"), std::string("../secret"), std::string("C:\\secret"), std::string("\\secret"),
        std::string("/secret"), std::string("D:other"), std::string("sub\\..\\..\\secret"),
        std::string("sub\\..\\vellux")}) {
    SCOPED_TRACE(line);
    fs::remove_all(target());
    WriteList("readme.txt\n" + line + "\nvellux\n");
    Outcome out = Run({Click(IDC_INST_INSTALL), Click(IDC_INST_CANCEL)});
    ASSERT_EQ(out.captions(), (std::vector<std::string>{"Copy Error", "Installation Status"}));
    EXPECT_EQ(out.boxes[0].text, "Unable to copy file " + line);
    EXPECT_EQ(ReadAll(target() / "readme.txt"), "Velluno/2\n");
    EXPECT_FALSE(Exists(target() / "vellux"));
    EXPECT_FALSE(Exists(target() / "secret"));
    EXPECT_FALSE(Exists(root_ / "secret"));
    EXPECT_EQ(ReadAll(c_ / "secret"), "secret");
  }
}

// Source and target that are one folder, however typed, are refused before
// anything is made or copied, so no file is copied onto itself.
TEST_F(Install, SameFolderIsRefused) {
  fs::create_directories(c_ / "pkg");
  Touch(c_ / "pkg" / "vellux", kProgram);
  Touch(c_ / "pkg" / "readme.txt", "pkg readme");
  struct Case {
    const char* source;
    const char* target;
  } const cases[] = {
      {"c:\\pkg", "C:\\PKG"},        {"C:\\pkg", "C:\\pkg\\"},   {"C:\\pkg", "..\\pkg"},
      {"C:\\pkg", "C:/pkg/."},       {"C:\\dist", "."},          {"C:\\pkg", "D:\\pkg"},
      {"C:\\pkg", "C:\\link"},
  };
  SetDrive('D', c_);
  fs::create_directory_symlink(c_ / "pkg", c_ / "link");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " | " + c.target);
    Outcome out = Run({SetField(IDC_INST_SOURCE, c.source), SetField(IDC_INST_TARGET, c.target),
                       Click(IDC_INST_INSTALL), Click(IDC_INST_CANCEL)});
    ASSERT_EQ(out.captions(), (std::vector<std::string>{"Directory Error", "Installation Status"}));
    EXPECT_EQ(out.boxes[0].text, "Target directory cannot be the same as Source directory");
    EXPECT_EQ(out.boxes[0].windowId, 2u);
    EXPECT_EQ(out.boxes[0].style, ULONG(MB_OK | MB_WARNING));
    EXPECT_EQ(ReadAll(c_ / "pkg" / "vellux"), kProgram);
    EXPECT_EQ(ReadAll(c_ / "pkg" / "readme.txt"), "pkg readme");
    EXPECT_EQ(ReadAll(dist_ / "readme.txt"), "Velluno/2\n");
    EXPECT_TRUE(Launchers().empty());
  }
}

// Typed paths with a trailing "\" and a ";" in the target's name: the copies
// land in the folder, and the launcher's program keeps the ";".
TEST_F(Install, TypedPaths) {
  Outcome out = Run({SetField(IDC_INST_SOURCE, "C:\\DIST\\"), SetField(IDC_INST_TARGET, "C:\\My;Notes"),
                     Click(IDC_INST_INSTALL)});
  EXPECT_TRUE(out.boxes.empty()) << out.boxes[0].caption << ": " << out.boxes[0].text;
  EXPECT_TRUE(out.quit);
  EXPECT_EQ(ReadAll(c_ / "My;Notes" / "vellux"), kProgram);
  const auto launchers = Launchers();
  ASSERT_EQ(launchers.size(), 1u);
  EXPECT_NE(ReadAll(launchers[0]).find("My;Notes/vellux"), std::string::npos) << ReadAll(launchers[0]);
}

// Cancel and the window's Close end the installer without installing.
TEST_F(Install, CancelAndCloseEndWithoutInstalling) {
  Outcome cancelled = Run({Click(IDC_INST_CANCEL)});
  EXPECT_TRUE(cancelled.quit);
  EXPECT_EQ(cancelled.exitCode, 0);
  Outcome closed = Run({Close()});
  EXPECT_TRUE(closed.dismissed);
  EXPECT_EQ(closed.exitCode, 0);
  EXPECT_FALSE(Exists(target()));
  EXPECT_TRUE(cancelled.boxes.empty() && closed.boxes.empty());
}

}  // namespace
}  // namespace installtest
