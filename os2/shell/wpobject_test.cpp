// Desktop program objects as freedesktop launchers: where they go, what they
// run (whatever the folder is called), the CO_* flags, and the failures.
#include "os2/shell/wpobject.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "os2/dos/paths.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kClass = "WPProgram";
constexpr const char* kDesktop = "<WP_DESKTOP>";

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Splits each line at the first "=" and leaves the value escaped as in the file; the group header
// has no "=" and is skipped.
std::map<std::string, std::string> Keys(const fs::path& p) {
  std::map<std::string, std::string> out;
  std::ifstream in(p);
  std::string line;
  while (std::getline(in, line))
    if (const size_t eq = line.find('='); eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
  return out;
}

// The arguments an Exec value stands for, decoded by the Desktop Entry rules
// (string escapes, then quoting, then %%), as a desktop would before running it.
std::vector<std::string> ExecArguments(const std::string& value) {
  // First pass, string escapes: "a\\$b" in the file becomes "a\$b". The loop below then takes off
  // the quotes and the remaining backslash, leaving a$b.
  std::string s;
  for (size_t i = 0; i < value.size(); ++i) s += (value[i] == '\\' && i + 1 < value.size()) ? value[++i] : value[i];
  std::vector<std::string> args;
  std::string cur;
  bool quoted = false, any = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      quoted = !quoted, any = true;
    } else if (quoted && c == '\\' && i + 1 < s.size()) {
      cur += s[++i];
    } else if (c == '%' && i + 1 < s.size() && s[i + 1] == '%') {
      cur += '%', ++i, any = true;
    } else if (c == ' ' && !quoted) {
      if (any) args.push_back(cur);
      cur.clear(), any = false;
    } else {
      cur += c, any = true;
    }
  }
  if (any) args.push_back(cur);
  return args;
}

// desktop-file-validate's verdict; the check is part of the tests, so a
// machine without it fails them instead of passing them unchecked.
std::string Validate(const fs::path& file) {
  if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
    return "desktop-file-validate is missing: install desktop-file-utils (./dev deps)";
  // Single quotes are enough for this path: launcher names hold only letters, digits, "-" and ".",
  // and the folders are the fixture's own.
  const std::string cmd = "desktop-file-validate '" + file.string() + "' 2>&1";
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[256];
  while (p && std::fgets(buf, sizeof buf, p)) out += buf;
  // A pipe that could not be opened counts as a failure, so the result is empty only when the
  // command returned 0.
  const int rc = p ? ::pclose(p) : -1;
  return rc == 0 ? "" : "rc " + std::to_string(rc) + ": " + out;
}

// Points HOME, the XDG folders and drive C: at a fresh temporary folder, so launchers land there
// and not on the user's desktop. Each test starts without a desktop folder; creating an object
// makes it.
class DesktopObject : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* n : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "OS2_DRIVE_C"}) {
      const char* v = std::getenv(n);
      // An unset variable is kept as nullopt, since restoring it as an empty string would leave it
      // set.
      saved_.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
    }
    char tmpl[] = "/tmp/vx_wpobject_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    // Resolves symbolic links on the way to the folder, since the tests compare paths as text.
    root_ = fs::canonical(tmpl);
    home_ = root_ / "home";
    drive_ = root_ / "c";
    fs::create_directories(home_);
    ::setenv("HOME", home_.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    ::setenv("OS2_DRIVE_C", drive_.c_str(), 1);
    // Comes after OS2_DRIVE_C is set, so that C: leads to this test's drive_.
    os2::ReloadDriveMap();
  }
  void TearDown() override {
    for (const auto& [n, v] : saved_) v ? (void)::setenv(n.c_str(), v->c_str(), 1) : (void)::unsetenv(n.c_str());
    // Comes after the variables are restored, so the map no longer rests on the folder deleted
    // below.
    os2::ReloadDriveMap();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // A program file as the installer leaves it: the host file without ".exe".
  fs::path Program(const std::string& folder, const std::string& name = "vellux") {
    fs::create_directories(drive_ / folder);
    std::ofstream(drive_ / folder / name) << "#!/bin/sh\n";
    return drive_ / folder / name;
  }
  fs::path OnDesktop(const std::string& identity) { return home_ / "Desktop" / os2::shell::LauncherFileName(identity); }
  fs::path InMenus(const std::string& identity) {
    return root_ / "data" / "applications" / os2::shell::LauncherFileName(identity);
  }

  fs::path root_, home_, drive_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DesktopObject, TheInstallersObjectIsALauncherOnTheDesktopAndInTheMenus) {
  const fs::path exe = Program("vellux22");  // typed as "Vellux22": found in any letter case
  // The setup names vellux.exe while the file on disk is vellux, so the lookup must tolerate the
  // missing ending.
  const HOBJECT h =
      WinCreateObject(kClass, "Velluno/2 v2.2", "EXENAME=C:\\Vellux22\\vellux.exe", kDesktop, CO_REPLACEIFEXISTS);
  EXPECT_NE(h, 0u);
  for (const fs::path& f : {OnDesktop("Velluno/2 v2.2"), InMenus("Velluno/2 v2.2")}) {
    ASSERT_TRUE(fs::is_regular_file(f)) << f;
    auto k = Keys(f);
    EXPECT_EQ(ReadAll(f).rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_EQ(k["Type"], "Application");
    EXPECT_EQ(k["Name"], "Velluno/2 v2.2");
    // The list must have exactly one element: a path split in two or an extra argument would fail
    // here.
    EXPECT_EQ(ExecArguments(k["Exec"]), std::vector<std::string>{exe.string()});
    EXPECT_EQ(k["Path"], exe.parent_path().string());  // the notes are kept in the working directory
    EXPECT_EQ(k["Terminal"], "false");
    EXPECT_EQ(Validate(f), "") << ReadAll(f);
  }
  struct stat st {};
  ASSERT_EQ(::stat(OnDesktop("Velluno/2 v2.2").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);  // desktops run only executable launchers
  EXPECT_EQ(os2::shell::LauncherFileName("Velluno/2 v2.2").find('/'), std::string::npos);
}

TEST_F(DesktopObject, FolderNamesCannotChangeWhatTheLauncherRuns) {
  // The names cover blanks, both quotes, "%" codes, shell characters, a control character and the
  // setup separator. All but the one with the tab must come back from the Exec line as one
  // unchanged path.
  const char* folders[] = {
      "My Notes",
      "say \"hi\" 'there'",
      "100% %f %U",
      "$(touch pwned) `id` & ~x | y > z < w * ? # =",  // no ";": it ends a setup key
      "tab\there",
      "semi;colon",  // written "semi^;colon" in the setup string
  };
  int n = 0;
  for (const char* folder : folders) {
    const fs::path exe = Program(folder, "vellux");
    // The number gives every folder an object, and so a launcher, of its own.
    const std::string title = "Object " + std::to_string(++n) + " ^second line";
    std::string typed;
    for (const char* c = folder; *c; ++c) typed += *c == ';' ? std::string("^;") : std::string(1, *c);
    // Quoted blanks and a lone "%" test the arguments as well as the path: three are expected,
    // D:5, a b and 50%.
    const std::string setup = "EXENAME=C:\\" + typed + "\\vellux.exe;PARAMETERS=D:5 \"a b\" 50%;";
    const bool control = std::string(folder).find('\t') != std::string::npos;
    const HOBJECT h = WinCreateObject(kClass, title.c_str(), setup.c_str(), kDesktop, CO_REPLACEIFEXISTS);
    if (control) {  // a control character cannot stand in a launcher: refused, nothing written
      EXPECT_EQ(h, 0u) << folder;
      // The file is looked up by the raw title, "^" included, because the identity is taken before
      // the title is cleaned.
      EXPECT_FALSE(fs::exists(OnDesktop(title))) << folder;
      continue;
    }
    ASSERT_NE(h, 0u) << folder;
    auto k = Keys(OnDesktop(title));
    EXPECT_EQ(ExecArguments(k["Exec"]), (std::vector<std::string>{exe.string(), "D:5", "a b", "50%"})) << k["Exec"];
    // Two blanks: one was typed before the "^", and the "^" itself becomes the other.
    EXPECT_EQ(k["Name"], "Object " + std::to_string(n) + "  second line");
    EXPECT_EQ(Validate(OnDesktop(title)), "") << ReadAll(OnDesktop(title));
    EXPECT_EQ(Validate(InMenus(title)), "");
  }
  EXPECT_FALSE(fs::exists(home_ / "pwned"));
}

TEST_F(DesktopObject, ExistingObjectsFollowTheFlag) {
  Program("App");
  // A STARTUPDIR that is not a folder fails the call, so both must exist for the flag alone to
  // decide.
  fs::create_directories(drive_ / "Other");
  fs::create_directories(drive_ / "Data");
  // The fixed identity ties all calls to one launcher file name while the title changes.
  const char* id = "OBJECTID=<VX_APP>;";
  ASSERT_NE(WinCreateObject(kClass, "App", (std::string(id) + "EXENAME=C:\\App\\vellux;PARAMETERS=-x").c_str(),
                            kDesktop, CO_FAILIFEXISTS),
            0u);
  // The cases run in order on the same object, each starting from what the last one left. The
  // refused call leaves App with -x. The update gives a title and a folder, and still finds
  // EXENAME and -x in the launcher. The replacement gives only EXENAME, so the arguments vanish
  // and the folder is the program's again.
  struct Case {
    const char* what;
    ULONG flag;
    const char* title;
    const char* setup;
    bool created;
    const char* name;
    std::vector<std::string> exec;  // after the host path of the program
    const char* path;
  } cases[] = {
      {"fail if it exists", CO_FAILIFEXISTS, "New", "STARTUPDIR=C:\\Other", false, "App", {"-x"}, "App"},
      {"update keeps the other keys", CO_UPDATEIFEXISTS, "Updated", "STARTUPDIR=C:\\Data", true, "Updated", {"-x"},
       "Data"},
      {"replace starts afresh", CO_REPLACEIFEXISTS, "Replaced", "EXENAME=C:\\App\\vellux.exe", true, "Replaced", {},
       "App"},
  };
  HOBJECT first = 0;
  for (const auto& c : cases) {
    const HOBJECT h = WinCreateObject(kClass, c.title, (std::string(id) + c.setup).c_str(), kDesktop, c.flag);
    EXPECT_EQ(h != 0, c.created) << c.what;
    // The first handle the loop gets is the update's, because the first case is refused.
    if (h && !first) first = h;
    if (h) {
      EXPECT_EQ(h, first) << "the same object, the same handle";
    }
    for (const fs::path& f : {OnDesktop("<VX_APP>"), InMenus("<VX_APP>")}) {
      auto k = Keys(f);
      EXPECT_EQ(k["Name"], c.name) << c.what;
      std::vector<std::string> exec{(drive_ / "App" / "vellux").string()};
      exec.insert(exec.end(), c.exec.begin(), c.exec.end());
      EXPECT_EQ(ExecArguments(k["Exec"]), exec) << c.what;
      EXPECT_EQ(k["Path"], (drive_ / c.path).string()) << c.what;
    }
  }
  // Only the two launchers of the one object exist.
  EXPECT_EQ(std::distance(fs::directory_iterator(home_ / "Desktop"), fs::directory_iterator()), 1);
}

TEST_F(DesktopObject, TheDesktopFolderIsTheUsersOwn) {
  Program("App");
  fs::create_directories(root_ / "config");
  // The comment and the download line must be passed over before the desktop line is found.
  std::ofstream(root_ / "config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                        "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                                                        "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";
  ASSERT_NE(WinCreateObject(kClass, "App", "EXENAME=C:\\App\\vellux", kDesktop, CO_FAILIFEXISTS), 0u);
  EXPECT_TRUE(fs::exists(home_ / "Schreibtisch" / os2::shell::LauncherFileName("App")));
  EXPECT_FALSE(fs::exists(home_ / "Desktop"));
  // Without settings of their own the defaults under HOME are used.
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_DATA_HOME");
  // ~/.config has no user-dirs.dirs here, and the variables are read at each call, so unsetting
  // them takes effect at once.
  EXPECT_EQ(os2::shell::DesktopFolder(), (home_ / "Desktop").string());
  EXPECT_EQ(os2::shell::ApplicationsFolder(), (home_ / ".local/share/applications").string());
}

TEST_F(DesktopObject, FailuresCreateNothing) {
  // With a valid program in place, each case below is wrong in one respect only.
  Program("App");
  // Stands where the last case needs a folder: "applications" cannot be created under a regular
  // file.
  std::ofstream(root_ / "afile") << "x";
  struct Case {
    const char* what;
    const char* cls;
    const char* title;
    const char* setup;
    const char* location;
    ULONG flag;
    const char* dataHome;  // XDG_DATA_HOME, or null for the fixture's
  } cases[] = {
      {"another class", "WPFolder", "App", "EXENAME=C:\\App\\vellux", kDesktop, CO_REPLACEIFEXISTS, nullptr},
      {"another location", kClass, "App", "EXENAME=C:\\App\\vellux", "<WP_START>", CO_REPLACEIFEXISTS, nullptr},
      {"no program", kClass, "App", "PARAMETERS=x", kDesktop, CO_REPLACEIFEXISTS, nullptr},
      {"a missing program", kClass, "App", "EXENAME=C:\\App\\other.exe", kDesktop, CO_REPLACEIFEXISTS, nullptr},
      {"an unmapped drive", kClass, "App", "EXENAME=Q:\\App\\vellux", kDesktop, CO_REPLACEIFEXISTS, nullptr},
      {"a missing start folder", kClass, "App", "EXENAME=C:\\App\\vellux;STARTUPDIR=C:\\None", kDesktop,
       CO_REPLACEIFEXISTS, nullptr},
      {"no title or id", kClass, "", "EXENAME=C:\\App\\vellux", kDesktop, CO_REPLACEIFEXISTS, nullptr},
      {"an unknown flag", kClass, "App", "EXENAME=C:\\App\\vellux", kDesktop, 7, nullptr},
      {"a folder that cannot be made", kClass, "App", "EXENAME=C:\\App\\vellux", kDesktop, CO_REPLACEIFEXISTS,
       "afile"},
  };
  for (const auto& c : cases) {
    if (c.dataHome) ::setenv("XDG_DATA_HOME", (root_ / c.dataHome).c_str(), 1);
    EXPECT_EQ(WinCreateObject(c.cls, c.title, c.setup, c.location, c.flag), 0u) << c.what;
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    std::error_code ec;
    // The folder itself may exist: in the last case the desktop copy is staged first, then removed
    // when the menu copy fails. is_empty would also notice a hidden temporary file.
    EXPECT_TRUE(!fs::exists(home_ / "Desktop") || fs::is_empty(home_ / "Desktop", ec)) << c.what;
    EXPECT_FALSE(fs::exists(root_ / "data" / "applications" / os2::shell::LauncherFileName("App"))) << c.what;
  }
  EXPECT_EQ(WinCreateObject(nullptr, "App", "EXENAME=C:\\App\\vellux", kDesktop, 0), 0u);
  // Null strings count as empty, which leaves the object without a title or an OBJECTID, and so
  // without an identity.
  EXPECT_EQ(WinCreateObject(kClass, nullptr, nullptr, kDesktop, 0), 0u);
}

}  // namespace
