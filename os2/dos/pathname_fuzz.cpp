// File names from outside (a list file, a script, a stored launch path): whatever
// the name, its host path stays inside its drive's folder, and a name that
// StaysInside accepts stays inside the current directory.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "os2/dos/paths.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Within(const std::string& root, const std::string& path) {
  if (root == "/") return !path.empty() && path[0] == '/';
  return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

std::string MakeDrive(const char* name) {
  // Kept for the whole run (never destroyed), so the removal at exit can use it.
  static const std::string* base = [] {
    char tmpl[] = "/tmp/vx_pathfuzz_XXXXXX";
    Check(::mkdtemp(tmpl) != nullptr);
    auto* dir = new std::string(std::filesystem::canonical(tmpl));
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(*base, ec);
    });
    return dir;
  }();
  std::string dir = *base + "/" + name;
  std::filesystem::create_directories(dir + "/Util/Sub");
  std::filesystem::create_directories(dir + "/a/B");
  std::ofstream(dir + "/Util/Edit.exe") << "x";
  std::ofstream(dir + "/Util/edit.EXE") << "x";
  return dir;
}

struct Setup {
  std::string c, d;
  Setup() : c(MakeDrive("c")), d(MakeDrive("c/a")) {
    for (char l = 'A'; l <= 'Z'; ++l) ::setenv((std::string("OS2_DRIVE_") + l).c_str(), "", 1);
    ::setenv("OS2_DRIVE_C", c.c_str(), 1);
    ::setenv("OS2_DRIVE_D", d.c_str(), 1);  // one drive inside another
    os2::ReloadDriveMap();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  const std::string_view name(reinterpret_cast<const char*>(data), size);

  os2::PathContext ctx;
  ctx.drive = 'C';
  for (auto& dir : ctx.dirs) dir = "\\";
  ctx.dirs['C' - 'A'] = "\\Util\\Sub";
  ctx.dirs['D' - 'A'] = "\\B";

  auto abs = ctx.Absolute(name);
  auto host = ctx.ToHost(name);
  Check(abs.has_value() == host.has_value());
  if (host) {
    char drive = (*abs)[0];
    Check(drive == 'C' || drive == 'D');
    Check(Within(drive == 'C' ? setup.c : setup.d, *host));
    Check(host->find("/../") == std::string::npos && host->find("/./") == std::string::npos);
    for (size_t i = 3, j; i < abs->size(); i = j + 1) {
      j = abs->find('\\', i);
      if (j == std::string::npos) j = abs->size();
      std::string_view comp = std::string_view(*abs).substr(i, j - i);
      Check(!comp.empty() && comp != "." && comp != "..");
    }
    // The name again from the absolute one: the same host path.
    auto again = ctx.ToHost(*abs);
    Check(again && *again == *host);
  }
  if (os2::StaysInside(name)) {
    Check(abs.has_value());
    Check(abs->rfind("C:\\Util\\Sub", 0) == 0);
    Check(Within(setup.c + "/Util/Sub", *host));
  }
  return 0;
}
