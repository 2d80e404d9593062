/*
 * Turns a program name as OS/2 code writes it into a host file that can be started. FindProgram
 * gets the possible spellings from Candidates, tries them through the path context and, for a bare
 * name, goes on through the folders of pathVar with InFolder. Usable decides whether a file
 * counts, and the first one it accepts wins, so the order of spellings and folders matters.
 */
#include "os2/dos/progsearch.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <memory>
#include <vector>

namespace os2 {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, which a plain char above 127 can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Only s is lowered, so tail must be given in lower case.
bool EndsWithNoCase(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && Lower(s.substr(s.size() - tail.size())) == tail;
}

// The names a program may be stored under, in the order they are tried.
std::vector<std::string> Candidates(std::string_view name) {
  std::vector<std::string> out{std::string(name)};
  const size_t slash = name.find_last_of("\\/:");
  // Only the last part is searched for a dot: "C:\A.B\EDIT" still gets ".exe" and ".cmd".
  const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  // The length check keeps a bare ".exe" from yielding an empty name.
  if (EndsWithNoCase(last, ".exe") && last.size() > 4) {
    out.emplace_back(name.substr(0, name.size() - 4));
  } else if (last.find('.') == std::string_view::npos) {
    out.push_back(std::string(name) + ".exe");
    out.push_back(std::string(name) + ".cmd");
  }
  return out;
}

std::optional<FoundProgram> Usable(const std::string& host, bool allowScripts) {
  struct stat st{};
  if (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // A script needs only read permission, since the command processor reads it; other files need
  // the execute bit.
  if (EndsWithNoCase(host, ".cmd")) {
    if (!allowScripts || access(host.c_str(), R_OK) != 0) return std::nullopt;
    return FoundProgram{host, true};
  }
  if (access(host.c_str(), X_OK) != 0) return std::nullopt;
  return FoundProgram{host, false};
}

// A file of a host folder, its name matched exactly first and then without
// regard to case.
std::optional<FoundProgram> InFolder(const std::string& folder, const std::string& file, bool allowScripts) {
  const std::string exact = folder + "/" + file;
  if (auto f = Usable(exact, allowScripts)) return f;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return std::nullopt;
  const std::string want = Lower(file);
  while (const dirent* e = readdir(dir.get())) {
    // An unusable match does not end the search: a folder "Edit" cannot hide a program "EDIT".
    if (Lower(e->d_name) != want) continue;
    if (auto f = Usable(folder + "/" + e->d_name, allowScripts)) return f;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FoundProgram> FindProgram(std::string_view name, const PathContext& ctx, std::string_view pathVar,
                                        bool allowScripts) {
  // A NUL inside the name would cut it short in the C calls.
  if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
  const std::vector<std::string> names = Candidates(name);
  for (const auto& n : names)
    if (auto host = ctx.ToHost(n))
      if (auto f = Usable(*host, allowScripts)) return f;
  if (name.find_first_of("\\/:") != std::string_view::npos) return std::nullopt;
  while (!pathVar.empty()) {
    const size_t colon = pathVar.find(':');
    const std::string folder(pathVar.substr(0, colon));
    pathVar.remove_prefix(colon == std::string_view::npos ? pathVar.size() : colon + 1);
    if (folder.empty() || folder.front() != '/') continue;  // relative entries would depend on our own directory
    // Folders outrank spellings: "edit.cmd" in an earlier folder beats "edit" in a later one.
    for (const auto& n : names)
      if (auto f = InFolder(folder, n, allowScripts)) return f;
  }
  return std::nullopt;
}

// The first matching entry wins, and case counts. A missing name and "NAME=" both give an empty
// view; otherwise the view points into env, which must outlive it.
std::string_view EnvValue(const std::vector<std::string>& env, std::string_view name) {
  for (const auto& e : env)
    if (e.size() > name.size() && e[name.size()] == '=' && std::string_view(e).substr(0, name.size()) == name)
      return std::string_view(e).substr(name.size() + 1);
  return {};
}

}  // namespace os2
