// Test fixture: fresh folders as the drives C: and D: (other letters unmapped),
// with the working directory and the settings put back afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "os2/dos/paths.h"

namespace os2::test {

// SetUp and TearDown bracket each test: the environment and working directory are recorded first,
// changed second and restored last. The variables are process-wide, so a value left behind would
// reach later tests in the same run.
class DriveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = std::filesystem::current_path();
    // Saving comes before the first assertion because GoogleTest runs TearDown even when SetUp
    // fails fatally, and TearDown can only restore what is in saved_.
    for (char l = 'A'; l <= 'Z'; ++l) Save(std::string("OS2_DRIVE_") + l);
    Save("HOME");
    Save("PATH");
    Save("PRINTER");
    Save("LPDEST");
    char tmpl[] = "/tmp/vx_drives_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    // Symbolic links are resolved here, since current_path reports a resolved path and comparisons
    // with root_ would fail if /tmp were a link.
    root_ = std::filesystem::canonical(tmpl);
    c_ = root_ / "c";
    d_ = root_ / "d";
    std::filesystem::create_directories(c_);
    std::filesystem::create_directories(d_);
    for (char l = 'A'; l <= 'Z'; ++l) ::setenv((std::string("OS2_DRIVE_") + l).c_str(), "", 1);
    ::setenv("OS2_DRIVE_C", c_.c_str(), 1);
    ::setenv("OS2_DRIVE_D", d_.c_str(), 1);
    os2::ReloadDriveMap();
    ChangeWorkingDir(c_);
  }

  void TearDown() override {
    std::filesystem::current_path(old_cwd_);
    // An empty optional means the variable was not set at all, which differs from being set to an
    // empty string.
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
    os2::ReloadDriveMap();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  void SetDrive(char letter, const std::filesystem::path& folder) {
    ::setenv((std::string("OS2_DRIVE_") + letter).c_str(), folder.c_str(), 1);
    os2::ReloadDriveMap();
  }

  static void ChangeWorkingDir(const std::filesystem::path& p) { std::filesystem::current_path(p); }

  static void Touch(const std::filesystem::path& p, const std::string& content = "") {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }

  static std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static os2::PathContext Context(char drive, const char* dir) {
    os2::PathContext ctx;
    ctx.drive = drive;
    for (auto& d : ctx.dirs) d = "\\";
    // The letter must be upper case, as it gives the index: 'D' - 'A' is 3, so dir lands in the
    // fourth entry and the others keep the root.
    ctx.dirs[drive - 'A'] = dir;
    return ctx;
  }

  static std::string QueryDir(ULONG disk) {
    BYTE buf[512];
    ULONG size = sizeof buf;
    if (DosQueryCurrentDir(disk, buf, &size) != NO_ERROR) return "<error>";
    return reinterpret_cast<char*>(buf);
  }

  std::filesystem::path root_, c_, d_;

 private:
  void Save(const std::string& name) {
    // getenv's pointer can go stale at a later setenv, so the text is copied into a string.
    const char* v = std::getenv(name.c_str());
    saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
  }
  std::filesystem::path old_cwd_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace os2::test
