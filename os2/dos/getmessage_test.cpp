// DosGetMessage and DosTrueGetMessage on compiled message files: where the file
// is looked for, what comes back, and the error codes for everything else.
#include <gtest/gtest.h>

#include "os2/dos/dosmsg.h"
#include "os2/dos/drive_fixture.h"

namespace {

// Starts each test with DPATH unset, so that the environment of the test run cannot supply a
// message file, and puts the old value back afterwards. A variable that was unset is told apart
// from an empty one. Tests place copies of compiled_ wherever they want a file to be found.
class GetMessage : public os2::test::DriveFixture {
 protected:
  void SetUp() override {
    DriveFixture::SetUp();
    const char* d = std::getenv("DPATH");
    oldDpath_ = d ? std::optional<std::string>(d) : std::nullopt;
    ::unsetenv("DPATH");
    compiled_ = ReadAll(VX_COMPILED_MSG);
    ASSERT_FALSE(compiled_.empty());
  }
  void TearDown() override {
    if (oldDpath_)
      ::setenv("DPATH", oldDpath_->c_str(), 1);
    else
      ::unsetenv("DPATH");
    DriveFixture::TearDown();
  }

  struct Result {
    APIRET rc;
    std::string text;
  };
  // Calls through DosTrueGetMessage, which covers the forwarding as well. The buffer is eight
  // bytes longer than the call is told and filled with '#', so a write just past cb shows up. The
  // text is built from the returned length, because the result has no terminating NUL.
  static Result Get(ULONG number, const char* file, std::vector<const char*> table = {}, ULONG cb = 1024) {
    std::vector<char> buf(cb + 8, '#');
    ULONG got = 12345;
    const APIRET rc = DosTrueGetMessage(nullptr, const_cast<PCHAR*>(table.data()), static_cast<ULONG>(table.size()),
                                        buf.data(), cb, number, file, &got);
    EXPECT_LE(got, cb);
    EXPECT_EQ(buf[cb], '#') << "wrote past the buffer";
    return {rc, std::string(buf.data(), got)};
  }

  std::string compiled_;
  std::optional<std::string> oldDpath_;
};

TEST_F(GetMessage, TextsWithInsertionsAndTruncation) {
  Touch(c_ / "Vellux.msg", compiled_);
  // The cuts around message 5 count bytes: "VLX0005: Gr" takes 11 and the two-byte letter after it
  // ends at 13. A limit of 13 therefore keeps the letter, while 12 would split it and falls back
  // to 11.
  struct Case {
    const char* what;
    ULONG number;
    std::vector<const char*> table;
    ULONG cb;
    APIRET rc;
    std::string text;
  } cases[] = {
      {"insertions", 2, {"3", "7", "noon"}, 1024, 0, "Note 3 of 7\r\nis due at noon.\r\n"},
      {"a %n beyond the table stays", 1023, {"a", "b"}, 1024, 0, "b, a, %9 and 100%\r\n"},
      {"error id", 1, {"x.dat"}, 1024, 0, "VLX0001: Unable to open x.dat.\r\n"},
      {"prompt", 3, {"it"}, 1024, 0, "Replace it (Y/N)?"},
      {"cut to the buffer", 2, {"3", "7", "noon"}, 6, ERROR_MR_MSG_TOO_LONG, "Note 3"},
      {"cut before a character", 5, {}, 13, ERROR_MR_MSG_TOO_LONG, "VLX0005: Gr\xC3\xB6"},
      {"not inside one", 5, {}, 12, ERROR_MR_MSG_TOO_LONG, "VLX0005: Gr"},
      {"no room at all", 2, {}, 0, ERROR_MR_MSG_TOO_LONG, ""},
      {"number kept free", 4, {}, 1024, ERROR_MR_MID_NOT_FOUND, ""},
      {"number not in the file", 6, {}, 1024, ERROR_MR_MID_NOT_FOUND, ""},
      {"ten insertions", 2, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 1024, ERROR_MR_INV_IVCOUNT, ""},
  };
  for (const auto& c : cases) {
    const Result r = Get(c.number, "VELLUX.MSG", c.table, c.cb);  // any letter case finds the file
    EXPECT_EQ(r.rc, c.rc) << c.what;
    EXPECT_EQ(r.text, c.text) << c.what;
  }
}

TEST_F(GetMessage, LookedForInTheCurrentDirectoryThenTheProgramsFolderThenDpath) {
  auto variant = [&](const char* text) {
    // The same file with message 1 changed, to tell the copies apart.
    std::string s = compiled_;
    // "Unable to open" has 14 characters and so must each replacement: the index holds fixed
    // offsets and lengths, and a different size would shift the texts behind this one away from
    // them.
    const size_t at = s.find("Unable to open");
    s.replace(at, 14, text);
    return s;
  };
  std::filesystem::create_directories(c_ / "work");
  // Moves away from the root of C: into a folder that has no message file yet, so the first lookup
  // has to get as far as DPATH.
  ChangeWorkingDir(c_ / "work");
  Touch(d_ / "msgs" / "Vellux.msg", variant("From DPATH...."));
  // This copy is in the last DPATH folder and must lose to the one in msgs. The list set below
  // also begins with an empty entry and a folder that does not exist; both have to be passed over.
  Touch(d_ / "other" / "Vellux.msg", variant("From other...."));
  ::setenv("DPATH", ";D:\\nothing;d:\\MSGS;D:\\other\\", 1);
  EXPECT_EQ(Get(1, "Vellux.msg").text, "VLX0001: From DPATH.... %1.\r\n");

  // The same call as before now finds this copy, which shows that the current directory is tried
  // ahead of DPATH. The %1 stays in the text because no table is given.
  Touch(c_ / "work" / "vellux.msg", variant("Current dir..."));
  EXPECT_EQ(Get(1, "Vellux.msg").text, "VLX0001: Current dir... %1.\r\n");
  // A name with a folder is looked for there only.
  EXPECT_EQ(Get(1, "D:\\other\\VELLUX.msg").text, "VLX0001: From other.... %1.\r\n");
  // Copies in the current directory and along DPATH would match the bare name, yet the call fails.
  EXPECT_EQ(Get(1, "D:\\none\\Vellux.msg").rc, ERROR_MR_UN_ACC_MSGF);
  EXPECT_EQ(Get(1, "..\\work\\Vellux.msg").text, "VLX0001: Current dir... %1.\r\n");

  // The test program's own folder holds the file the build compiled.
  EXPECT_EQ(Get(2, "sample.msg", {"1", "2", "3"}).text, "Note 1 of 2\r\nis due at 3.\r\n");
}

TEST_F(GetMessage, UnusableFilesAndCallsAreErrorsNotCrashes) {
  // One byte short: the index still records the full lengths, so a text reaches past the end.
  Touch(c_ / "cut.msg", compiled_.substr(0, compiled_.size() - 1));
  Touch(c_ / "text.msg", "VLX\nVLX0001E: not compiled\n");
  // An empty file exists, so it is a format error and not an inaccessible file; it is too short
  // for the header.
  Touch(c_ / "empty.msg", "");
  std::filesystem::create_directories(c_ / "folder.msg");
  struct Case {
    const char* file;
    APIRET rc;
  } cases[] = {
      {"missing.msg", ERROR_MR_UN_ACC_MSGF},
      {"folder.msg", ERROR_MR_UN_ACC_MSGF},
      {"Q:\\unmapped.msg", ERROR_MR_UN_ACC_MSGF},
      {"cut.msg", ERROR_MR_INV_MSGF_FORMAT},
      {"text.msg", ERROR_MR_INV_MSGF_FORMAT},
      {"empty.msg", ERROR_MR_INV_MSGF_FORMAT},
  };
  for (const auto& c : cases) {
    const Result r = Get(1, c.file);
    EXPECT_EQ(r.rc, c.rc) << c.file;
    // An empty text here means the length was set to 0 even though the call failed.
    EXPECT_EQ(r.text, "") << c.file;
  }
  Touch(c_ / "ok.msg", compiled_);
  char buf[32];
  ULONG got = 0;
  // Each of these four calls breaks one precondition: no length pointer, no buffer despite a size,
  // no file name, and a table count of 2 without a table.
  EXPECT_EQ(DosGetMessage(nullptr, 0, buf, sizeof buf, 1, "ok.msg", nullptr), ERROR_MR_UN_PERFORM);
  EXPECT_EQ(DosGetMessage(nullptr, 0, nullptr, sizeof buf, 1, "ok.msg", &got), ERROR_MR_UN_PERFORM);
  EXPECT_EQ(DosGetMessage(nullptr, 0, buf, sizeof buf, 1, nullptr, &got), ERROR_MR_UN_PERFORM);
  EXPECT_EQ(DosGetMessage(nullptr, 2, buf, sizeof buf, 1, "ok.msg", &got), ERROR_MR_UN_PERFORM);
  // A null table is fine as long as the count is 0. The text has 17 bytes and fits the 32 of buf.
  EXPECT_EQ(DosGetMessage(nullptr, 0, buf, sizeof buf, 3, "ok.msg", &got), NO_ERROR);
  EXPECT_EQ(std::string(buf, got), "Replace %1 (Y/N)?");
}

}  // namespace
