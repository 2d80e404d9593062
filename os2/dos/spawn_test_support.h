// Test support for starting programs: a scratch folder mapped to drives C: and
// D:, stand-in programs that record how they were started, and bounded waits
// for their records.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "os2/dos/paths.h"

namespace os2::test {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object.
class EnvSetting {
 public:
  EnvSetting(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvSetting() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvSetting(const EnvSetting&) = delete;
  EnvSetting& operator=(const EnvSetting&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Polls for a condition for up to ten seconds; the machine may be busy.
template <class Cond>
bool WaitFor(Cond cond) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const fs::path& p, const std::string& text, bool executable = false) {
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
  if (executable) chmod(p.c_str(), 0755);
}

// What one start of a stand-in recorded: its working directory, then its
// argv[0] and arguments.
struct Start {
  std::string who;  // "prog" or the terminal's name
  std::string cwd;
  std::vector<std::string> argv;
};

class ScratchDrives : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vx_sess_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = fs::canonical(tmpl);
    fs::create_directories(root_ / "c" / "work");
    fs::create_directories(root_ / "d");
    fs::create_directories(root_ / "bin");
    record_ = root_ / "record";
    driveC_.emplace("OS2_DRIVE_C", (root_ / "c").c_str());
    driveD_.emplace("OS2_DRIVE_D", (root_ / "d").c_str());
    recordVar_.emplace("VX_RECORD", record_.c_str());
    // Only our stand-ins are found: a real terminal on the machine must not be.
    path_.emplace("PATH", (root_ / "bin").c_str());
    ReloadDriveMap();
    oldCwd_ = fs::current_path();
    fs::current_path(root_ / "c" / "work");
  }
  void TearDown() override {
    fs::current_path(oldCwd_);
    path_.reset();
    recordVar_.reset();
    driveD_.reset();
    driveC_.reset();
    ReloadDriveMap();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // A program that records its start and ends (with `code`).
  void StandIn(const fs::path& p, const std::string& who = "prog", int code = 0) {
    WriteFile(p,
              "#!/bin/sh\n"
              "{ echo \"who=" + who + "\"; echo \"cwd=$(pwd -P)\"; for a in \"$0\" \"$@\"; do echo \"arg=$a\"; done; "
              "echo end; } >> \"$VX_RECORD.tmp$$\"\n"
              "/bin/mv \"$VX_RECORD.tmp$$\" \"$VX_RECORD.$$\"\n"
              "exit " + std::to_string(code) + "\n",
              true);
  }

  // The records of the starts so far, once `count` of them are there.
  std::vector<Start> Starts(size_t count) {
    std::vector<Start> out;
    const bool ok = WaitFor([&] { return Records().size() >= count; });
    EXPECT_TRUE(ok) << "waited in vain for " << count << " start(s)";
    for (const auto& f : Records()) {
      std::istringstream in(ReadFile(f));
      Start s;
      for (std::string line; std::getline(in, line);) {
        if (line.rfind("who=", 0) == 0) s.who = line.substr(4);
        if (line.rfind("cwd=", 0) == 0) s.cwd = line.substr(4);
        if (line.rfind("arg=", 0) == 0) s.argv.push_back(line.substr(4));
      }
      out.push_back(std::move(s));
    }
    return out;
  }

  std::vector<fs::path> Records() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(root_))
      if (e.path().filename().string().rfind("record.", 0) == 0 &&
          e.path().filename().string().find("tmp") == std::string::npos)
        out.push_back(e.path());
    return out;
  }

  void ClearRecords() {
    for (const auto& f : Records()) fs::remove(f);
  }

  fs::path root_;
  fs::path record_;
  fs::path oldCwd_;
  std::optional<EnvSetting> driveC_, driveD_, recordVar_, path_;
};

// True once the process is gone and no zombie of it is left.
inline bool Reaped(pid_t pid) {
  return WaitFor([&] { return waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD && !fs::exists("/proc/" + std::to_string(pid)); });
}

}  // namespace os2::test
