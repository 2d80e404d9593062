/*
 * Turns one object request into the text of a launcher file and installs it in two folders under
 * the same name. The setup string becomes a map of keys, the identity (OBJECTID or title) gives
 * the file name, and for an update the old keys are read back from the launcher itself. Launcher()
 * resolves and checks the paths before anything is written; both files are then staged beside
 * their targets and renamed. One mutex covers the existence check, the writing and the handle
 * table, so calls within the process do not interleave.
 */
#include "os2/shell/wpobject.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "os2/dos/paths.h"

namespace fs = std::filesystem;

namespace os2::shell {
namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string Home() { return Env("HOME"); }

// An XDG base folder: the setting when it is an absolute path, else the default.
std::string Base(const char* name, const char* underHome) {
  const std::string v = Env(name);
  if (!v.empty() && v[0] == '/') return v;
  return Home() + "/" + underHome;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and count as
// controls.
bool HasControl(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// A value of type string: backslash escaped, and no line breaks in it.
std::optional<std::string> StringValue(std::string_view s) {
  // A line break would end the value and let the rest be read as another key.
  if (HasControl(s)) return std::nullopt;
  std::string out;
  for (char c : s) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

using Setup = std::map<std::string, std::string>;  // upper-case key -> value

// "KEY=value;..." where "^;" stands for a ";" inside a value, as the Workplace
// Shell writes it: a folder name with ";" in it must not end EXENAME early and
// start a key of its own.
Setup ParseSetup(std::string_view s) {
  Setup out;
  std::string item;
  auto flush = [&] {
    // Split at the first "=", so a value may contain more of them. Items without a key are
    // dropped, and the last of a repeated key wins.
    const size_t eq = item.find('=');
    if (eq != std::string::npos && eq > 0) out[Upper(std::string_view(item).substr(0, eq))] = item.substr(eq + 1);
    item.clear();
  };
  for (size_t i = 0; i < s.size(); ++i) {
    // "A=x^;y;b=1" gives A as "x;y" and B as "1"; a "^" before anything else is kept as it is.
    if (s[i] == '^' && i + 1 < s.size() && s[i + 1] == ';') {
      item += ';';
      ++i;
    } else if (s[i] == ';') {
      flush();
    } else {
      item += s[i];
    }
  }
  flush();
  return out;
}

std::string JoinSetup(const Setup& setup) {
  std::string out;
  for (const auto& [k, v] : setup) {
    out += k + "=";
    for (char c : v) out += c == ';' ? std::string("^;") : std::string(1, c);
    out += ";";
  }
  return out;
}

// The setup an existing launcher was made from (kept in it for CO_UPDATEIFEXISTS).
Setup ExistingSetup(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("X-OS2-Setup=", 0) != 0) continue;
    std::string raw;
    // 12 is the length of "X-OS2-Setup=". The loop below undoes StringValue: a backslash is
    // dropped and the character after it taken as it stands.
    const std::string v = line.substr(12);
    for (size_t i = 0; i < v.size(); ++i) raw += (v[i] == '\\' && i + 1 < v.size()) ? v[++i] : v[i];
    return ParseSetup(raw);
  }
  return {};
}

std::vector<std::string> SplitParameters(std::string_view s) {
  std::vector<std::string> out;
  std::string cur;
  // any tells an empty quoted argument from no argument: "" yields one empty string, while a run
  // of blanks yields nothing.
  bool quoted = false, any = false;
  for (char c : s) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (any) out.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) out.push_back(cur);
  return out;
}

bool EndsWithExe(std::string_view s) { return s.size() > 4 && Upper(s.substr(s.size() - 4)) == ".EXE"; }

std::optional<std::string> ProgramHostPath(const std::string& exename) {
  std::error_code ec;
  if (auto host = ToHostPath(exename); host && fs::is_regular_file(*host, ec)) return host;
  if (EndsWithExe(exename)) {
    if (auto host = ToHostPath(exename.substr(0, exename.size() - 4)); host && fs::is_regular_file(*host, ec))
      return host;
  }
  return std::nullopt;
}

std::optional<std::string> Launcher(const std::string& name, const Setup& setup) {
  const auto exe = setup.count("EXENAME") ? ProgramHostPath(setup.at("EXENAME")) : std::nullopt;
  if (!exe) return std::nullopt;
  std::string dir = fs::path(*exe).parent_path().string();
  // An empty STARTUPDIR counts as not given, but one that names no folder fails the whole call.
  if (auto it = setup.find("STARTUPDIR"); it != setup.end() && !it->second.empty()) {
    const auto host = ToHostPath(it->second);
    std::error_code ec;
    if (!host || !fs::is_directory(*host, ec)) return std::nullopt;
    dir = *host;
  }
  // Checked here because exec does not go through StringValue: QuoteExecArgument has already
  // escaped its backslashes, and a second pass would double them.
  if (HasControl(*exe)) return std::nullopt;
  std::string exec = QuoteExecArgument(*exe);
  if (auto it = setup.find("PARAMETERS"); it != setup.end()) {
    if (HasControl(it->second)) return std::nullopt;
    for (const std::string& p : SplitParameters(it->second)) exec += " " + QuoteExecArgument(p);
  }
  const auto path = StringValue(dir);
  const auto keep = StringValue(JoinSetup(setup));
  const auto title = StringValue(name);
  if (!path || !keep || !title) return std::nullopt;
  return "[Desktop Entry]\nVersion=1.0\nType=Application\nName=" + *title + "\nExec=" + exec + "\nPath=" + *path +
         "\nTerminal=false\nX-OS2-Setup=" + *keep + "\n";
}

// Written aside and renamed into place, so a launcher is never seen half written.
bool Stage(const fs::path& folder, const std::string& name, const std::string& text, mode_t mode, fs::path* staged) {
  // The temporary file lies in the target folder so that the rename stays within it. Its path is
  // stored before writing, which lets the caller delete it after a failure.
  std::error_code ec;
  fs::create_directories(folder, ec);
  *staged = folder / ("." + name + ".tmp" + std::to_string(::getpid()));
  {
    std::ofstream out(*staged, std::ios::binary | std::ios::trunc);
    out << text;
    // Also catches a file that could not be opened, since the stream has then failed already.
    if (!out.flush()) {
      fs::remove(*staged, ec);
      return false;
    }
  }
  return ::chmod(staged->c_str(), mode) == 0;
}

std::mutex g_mu;
std::map<std::string, HOBJECT> g_handles;

}  // namespace

std::string DesktopFolder() {
  const std::string home = Home();
  std::ifstream in(ConfigFolder() + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_DESKTOP_DIR=\"";
    if (line.rfind(key, 0) != 0) continue;
    std::string v = line.substr(key.size());
    const size_t end = v.rfind('"');
    if (end == std::string::npos) break;
    v.resize(end);
    // "$HOME" is 5 characters: "$HOME/Schreibtisch" becomes the home folder plus "/Schreibtisch".
    // A value that is neither this nor absolute falls back to the default.
    if (v.rfind("$HOME", 0) == 0) return home + v.substr(5);
    if (!v.empty() && v[0] == '/') return v;
    break;
  }
  return home + "/Desktop";
}

std::string ApplicationsFolder() { return Base("XDG_DATA_HOME", ".local/share") + "/applications"; }

std::string ConfigFolder() { return Base("XDG_CONFIG_HOME", ".config"); }

std::string LauncherFileName(std::string_view identity) {
  std::string readable;
  // Letters are lowered and each run of other characters becomes one "-", with none at the start:
  // "<VX_APP>" reads "vx-app".
  for (char c : identity) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (keep) {
      readable += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    } else if (!readable.empty() && readable.back() != '-') {
      readable += '-';
    }
    if (readable.size() >= 48) break;
  }
  while (!readable.empty() && readable.back() == '-') readable.pop_back();
  // Identities that read the same ("a/b", "a b") still name different files.
  uint32_t h = 2166136261u;
  // Runs over the whole identity, so letter case and text beyond the 48 readable characters still
  // count. A change to this calculation would rename every object, and existing launchers would no
  // longer be found.
  for (char c : identity) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  char tail[16];
  std::snprintf(tail, sizeof tail, "%08x", h);
  return "os2-" + (readable.empty() ? std::string() : readable + "-") + tail + ".desktop";
}

std::string QuoteExecArgument(std::string_view arg) {
  static constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#`()";
  // An empty argument must be quoted or it would vanish from the line.
  const bool quote = arg.empty() || arg.find_first_of(kReserved) != std::string_view::npos;
  std::string out;
  if (quote) out += '"';
  for (char c : arg) {
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
    // "%" begins a field code in Exec, so a literal one is doubled, quoted or not.
    if (c == '%') out += '%';
    out += c;
  }
  if (quote) out += '"';
  // Exec is itself a string value: its backslashes are escaped once more.
  std::string file;
  // The argument a$b is first quoted as "a\$b" and then stands in the file as "a\\$b".
  for (char c : out) {
    if (c == '\\') file += '\\';
    file += c;
  }
  return file;
}

}  // namespace os2::shell

HOBJECT WinCreateObject(PCSZ pszClassName, PCSZ pszTitle, PCSZ pszSetupString, PCSZ pszLocation, ULONG ulFlags) {
  using namespace os2::shell;
  if (!pszClassName || !pszLocation || std::string_view(pszClassName) != "WPProgram" ||
      std::string_view(pszLocation) != "<WP_DESKTOP>" || ulFlags > CO_UPDATEIFEXISTS)
    return 0;
  const std::string given = pszTitle ? pszTitle : "";
  std::string title = given;
  for (char& c : title)
    if (c == '^' || c == '\r' || c == '\n' || c == '\t') c = ' ';  // a launcher's name is one line
  Setup setup = ParseSetup(pszSetupString ? pszSetupString : "");
  // The title counts here as it was given, before "^" and line breaks are replaced.
  const std::string identity = setup.count("OBJECTID") && !setup["OBJECTID"].empty() ? setup["OBJECTID"] : given;
  if (identity.empty() || Home().empty()) return 0;

  std::lock_guard<std::mutex> lock(g_mu);
  const std::string name = LauncherFileName(identity);
  const fs::path places[] = {DesktopFolder(), ApplicationsFolder()};
  std::error_code ec;
  // An object still exists when only one of its two launchers is left.
  const bool exists = fs::exists(places[0] / name, ec) || fs::exists(places[1] / name, ec);
  if (exists && ulFlags == CO_FAILIFEXISTS) return 0;
  if (exists && ulFlags == CO_UPDATEIFEXISTS) {
    Setup old = ExistingSetup(fs::exists(places[0] / name, ec) ? places[0] / name : places[1] / name);
    // New keys overwrite old ones, the others stay, and the merged set is what the new launcher
    // keeps.
    for (auto& [k, v] : setup) old[k] = v;
    setup = std::move(old);
  }
  if (title.empty()) title = identity;
  // Built before any file is touched, so a bad setup leaves an existing launcher as it was.
  const auto text = Launcher(title, setup);
  if (!text) return 0;

  // Desktops run a launcher on the desktop only when it is executable.
  fs::path staged[2];
  // Both texts are staged before either rename, so a folder that cannot be made leaves the old
  // launchers in place.
  const bool ok = Stage(places[0], name, *text, 0755, &staged[0]) && Stage(places[1], name, *text, 0644, &staged[1]);
  if (!ok || std::rename(staged[0].c_str(), (places[0] / name).c_str()) != 0 ||
      std::rename(staged[1].c_str(), (places[1] / name).c_str()) != 0) {
    for (const auto& s : staged)
      if (!s.empty()) fs::remove(s, ec);
    return 0;
  }
  // emplace keeps an existing entry, so an identity has the same handle for the life of the
  // process; new ones count up from 1.
  return g_handles.emplace(identity, static_cast<HOBJECT>(g_handles.size() + 1)).first->second;
}
