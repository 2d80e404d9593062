#include "os2/dos/paths.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>


namespace os2 {
namespace {

bool IsSep(char c) { return c == '\\' || c == '/'; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool FoldEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

std::string CurrentWorkingDir() {
  std::vector<char> buf(PATH_MAX);
  while (!::getcwd(buf.data(), buf.size())) {
    if (errno != ERANGE) return {};
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

// "/a//b/./c/../d/" -> "/a/b/d"; an absolute host path in, lexical only (the
// folder may not exist yet). ".." at the top stays at "/", as the kernel does.
std::string NormalizeHost(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && path[i] == '/') ++i;
    size_t j = i;
    while (j < path.size() && path[j] != '/') ++j;
    std::string_view comp = path.substr(i, j - i);
    if (comp.empty() || comp == ".") {
    } else if (comp == "..") {
      if (!parts.empty()) parts.pop_back();
    } else {
      parts.push_back(comp);
    }
    i = j;
  }
  std::string out;
  for (auto p : parts) {
    out += '/';
    out += p;
  }
  return out.empty() ? "/" : out;
}

std::string AbsoluteHost(std::string_view path) {
  if (!path.empty() && path[0] == '/') return NormalizeHost(path);
  return NormalizeHost(CurrentWorkingDir() + "/" + std::string(path));
}

// Roots are kept canonical, so that they compare with what getcwd reports even
// when the configured folder is reached through a symbolic link.
std::string CanonicalRoot(std::string_view value) {
  std::string abs = AbsoluteHost(value);
  char resolved[PATH_MAX];
  if (::realpath(abs.c_str(), resolved)) return resolved;
  return abs;
}

// True when `path` is `root` or lies below it (both normalised host paths).
bool Holds(const std::string& root, const std::string& path) {
  if (root == "/") return true;
  return path.size() >= root.size() && path.compare(0, root.size(), root) == 0 &&
         (path.size() == root.size() || path[root.size()] == '/');
}

struct ProcessState {
  bool loaded = false;
  std::array<std::optional<std::string>, 26> roots;
  bool synced = false;
  PathContext ctx;
};

std::mutex& StateMutex() {
  static std::mutex m;
  return m;
}
ProcessState& State() {
  static ProcessState s;
  return s;
}

void LoadLocked(ProcessState& s) {
  for (int i = 0; i < 26; ++i) {
    char letter = char('A' + i);
    std::string var = std::string("OS2_DRIVE_") + letter;
    const char* v = std::getenv(var.c_str());
    std::optional<std::string> root;
    if (v) {
      if (*v) root = CanonicalRoot(v);
    } else if (letter == 'C') {
      const char* home = std::getenv("HOME");
      root = CanonicalRoot(home && home[0] == '/' ? home : "/");
    } else if (letter == 'Z') {
      root = "/";
    }
    s.roots[i] = root;
  }
  s.loaded = true;
}

ProcessState& LoadedLocked() {
  ProcessState& s = State();
  if (!s.loaded) LoadLocked(s);
  return s;
}

// The drive whose folder holds `host` most closely; a tie goes to the earlier letter.
std::optional<int> ClosestDriveLocked(const ProcessState& s, const std::string& host) {
  std::optional<int> best;
  for (int i = 0; i < 26; ++i) {
    if (!s.roots[i] || !Holds(*s.roots[i], host)) continue;
    if (!best || s.roots[i]->size() > s.roots[*best]->size()) best = i;
  }
  return best;
}

std::string Os2DirOf(const std::string& root, const std::string& host) {
  std::string rest = root == "/" ? host : host.substr(root.size());
  if (rest.empty()) return "\\";
  for (char& c : rest)
    if (c == '/') c = '\\';
  return rest;
}

// Brings the process's context in step with the working directory: the current
// drive stays while its folder still holds the working directory (a drive chosen
// with DosSetDefaultDisk keeps being current), otherwise the drive that holds it
// most closely becomes current.
PathContext& SyncedLocked() {
  ProcessState& s = LoadedLocked();
  if (!s.synced) {
    for (auto& d : s.ctx.dirs) d = "\\";
    s.ctx.drive = 'C';
    s.synced = true;
    auto first = ClosestDriveLocked(s, CurrentWorkingDir());
    if (first) s.ctx.drive = char('A' + *first);
  }
  std::string cwd = CurrentWorkingDir();
  if (cwd.empty()) return s.ctx;
  int cur = s.ctx.drive - 'A';
  if (!(s.roots[cur] && Holds(*s.roots[cur], cwd))) {
    auto d = ClosestDriveLocked(s, cwd);
    if (!d) return s.ctx;
    cur = *d;
    s.ctx.drive = char('A' + cur);
  }
  s.ctx.dirs[cur] = Os2DirOf(*s.roots[cur], cwd);
  return s.ctx;
}

struct Resolved {
  int drive;
  std::vector<std::string> comps;
};

std::optional<Resolved> Resolve(const PathContext& ctx, std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
  Resolved r;
  r.drive = Upper(ctx.drive) - 'A';
  if (name.size() >= 2 && name[1] == ':') {
    if (!IsLetter(name[0])) return std::nullopt;
    r.drive = Upper(name[0]) - 'A';
    name.remove_prefix(2);
  }
  if (r.drive < 0 || r.drive >= 26 || !DriveRoot(char('A' + r.drive))) return std::nullopt;

  auto push = [&r](std::string_view path) {
    size_t i = 0;
    while (i < path.size()) {
      while (i < path.size() && IsSep(path[i])) ++i;
      size_t j = i;
      while (j < path.size() && !IsSep(path[j])) ++j;
      std::string_view comp = path.substr(i, j - i);
      i = j;
      if (comp.empty() || comp == ".") continue;
      if (comp == "..") {
        if (r.comps.empty()) return false;
        r.comps.pop_back();
        continue;
      }
      r.comps.emplace_back(comp);
    }
    return true;
  };
  if (name.empty() || !IsSep(name[0])) {
    if (!push(ctx.dirs[r.drive])) return std::nullopt;
  }
  if (!push(name)) return std::nullopt;
  return r;
}

// The entry of `dir` equal to `name` without regard to ASCII letter case. When
// several are, the one first in byte order, so the choice does not depend on
// the order the directory happens to list them in.
std::optional<std::string> FindFolded(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* e = ::readdir(d)) {
    std::string_view entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    if (FoldEqual(entry, name) && (!best || entry < *best)) best = std::string(entry);
  }
  ::closedir(d);
  return best;
}

}  // namespace

std::optional<std::string> DriveRoot(char letter) {
  if (!IsLetter(letter)) return std::nullopt;
  std::lock_guard lock(StateMutex());
  return LoadedLocked().roots[Upper(letter) - 'A'];
}

void ReloadDriveMap() {
  std::lock_guard lock(StateMutex());
  ProcessState& s = State();
  LoadLocked(s);
  s.synced = false;
}

PathParts SplitPath(std::string_view name) {
  PathParts p;
  if (name.size() >= 2 && name[1] == ':') {
    p.drive = std::string(name.substr(0, 2));
    name.remove_prefix(2);
  }
  size_t sep = name.find_last_of("\\/");
  if (sep != std::string_view::npos) {
    p.dir = std::string(name.substr(0, sep + 1));
    name.remove_prefix(sep + 1);
  }
  size_t dot = name.find_last_of('.');
  if (dot != std::string_view::npos) {
    p.ext = std::string(name.substr(dot));
    name = name.substr(0, dot);
  }
  p.fname = std::string(name);
  return p;
}

std::string MakePath(const PathParts& parts) {
  std::string out;
  if (!parts.drive.empty()) {
    out += parts.drive;
    if (parts.drive.back() != ':') out += ':';
  }
  if (!parts.dir.empty()) {
    out += parts.dir;
    if (!IsSep(parts.dir.back())) out += '\\';
  }
  out += parts.fname;
  if (!parts.ext.empty()) {
    if (parts.ext[0] != '.') out += '.';
    out += parts.ext;
  }
  return out;
}

PathContext PathContext::OfProcess() {
  std::lock_guard lock(StateMutex());
  return SyncedLocked();
}

std::optional<std::string> PathContext::Absolute(std::string_view name) const {
  auto r = Resolve(*this, name);
  if (!r) return std::nullopt;
  std::string out{char('A' + r->drive), ':'};
  if (r->comps.empty()) out += '\\';
  for (const auto& c : r->comps) {
    out += '\\';
    out += c;
  }
  return out;
}

std::optional<std::string> PathContext::ToHost(std::string_view name) const {
  auto r = Resolve(*this, name);
  if (!r) return std::nullopt;
  auto root = DriveRoot(char('A' + r->drive));
  if (!root) return std::nullopt;
  std::string host = *root;
  bool missing = false;
  for (const auto& c : r->comps) {
    std::string exact = (host == "/" ? "" : host) + "/" + c;
    if (!missing) {
      struct stat st;
      if (::lstat(exact.c_str(), &st) != 0) {
        if (auto found = FindFolded(host, c)) {
          host = (host == "/" ? "" : host) + "/" + *found;
          continue;
        }
        // Nothing below a missing folder can exist: later components are kept
        // as written without looking for them.
        missing = true;
      }
    }
    host = std::move(exact);
  }
  return host;
}

APIRET PathContext::ChangeDir(std::string_view name) {
  auto r = Resolve(*this, name);
  if (!r) {
    if (name.size() >= 2 && name[1] == ':' && !DriveRoot(name[0])) return ERROR_INVALID_DRIVE;
    return ERROR_PATH_NOT_FOUND;
  }
  auto host = ToHost(name);
  struct stat st;
  if (!host || ::stat(host->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
  // Kept with the letter case found on disk, so that later lookups match exactly.
  dirs[r->drive] = Os2DirOf(*DriveRoot(char('A' + r->drive)), *host);
  return NO_ERROR;
}

APIRET PathContext::ChangeDrive(char letter) {
  if (!IsLetter(letter) || !DriveRoot(letter)) return ERROR_INVALID_DRIVE;
  drive = Upper(letter);
  return NO_ERROR;
}

std::optional<std::string> ToHostPath(std::string_view name) {
  return PathContext::OfProcess().ToHost(name);
}

std::optional<std::string> ToOs2Path(std::string_view hostPath) {
  if (hostPath.empty() || hostPath.find('\0') != std::string_view::npos) return std::nullopt;
  std::string abs = AbsoluteHost(hostPath);
  char resolved[PATH_MAX];
  if (::realpath(abs.c_str(), resolved)) abs = resolved;
  std::lock_guard lock(StateMutex());
  ProcessState& s = LoadedLocked();
  auto d = ClosestDriveLocked(s, abs);
  if (!d) return std::nullopt;
  return std::string{char('A' + *d), ':'} + Os2DirOf(*s.roots[*d], abs);
}

bool StaysInside(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  if (IsSep(name[0]) || name.find(':') != std::string_view::npos) return false;
  int depth = 0;
  size_t i = 0;
  while (i < name.size()) {
    while (i < name.size() && IsSep(name[i])) ++i;
    size_t j = i;
    while (j < name.size() && !IsSep(name[j])) ++j;
    std::string_view comp = name.substr(i, j - i);
    i = j;
    if (comp.empty() || comp == ".") continue;
    if (comp == "..") {
      if (--depth < 0) return false;
    } else {
      ++depth;
    }
  }
  return true;
}

namespace {

// Stores a changed context as the process's own.
void StoreProcessContext(const PathContext& ctx) {
  std::lock_guard lock(StateMutex());
  SyncedLocked();
  State().ctx = ctx;
}

// Moves the working directory to the current directory of the context's current
// drive; falls back to the drive's root when that folder has gone.
APIRET EnterCurrent(PathContext& ctx) {
  auto host = ctx.ToHost(std::string{ctx.drive, ':'});
  if (host && ::chdir(host->c_str()) == 0) return NO_ERROR;
  auto root = ctx.ToHost(std::string{ctx.drive, ':', '\\'});
  if (root && ::chdir(root->c_str()) == 0) {
    ctx.dirs[ctx.drive - 'A'] = "\\";
    return NO_ERROR;
  }
  return ERROR_PATH_NOT_FOUND;
}

}  // namespace

}  // namespace os2

APIRET DosQueryCurrentDisk(PULONG pdisknum, PULONG plogical) {
  if (!pdisknum) return ERROR_INVALID_PARAMETER;
  auto ctx = os2::PathContext::OfProcess();
  *pdisknum = ULONG(ctx.drive - 'A' + 1);
  if (plogical) {
    ULONG map = 0;
    for (int i = 0; i < 26; ++i)
      if (os2::DriveRoot(char('A' + i))) map |= ULONG(1) << i;
    *plogical = map;
  }
  return NO_ERROR;
}

APIRET DosSetDefaultDisk(ULONG disknum) {
  if (disknum < 1 || disknum > 26) return ERROR_INVALID_DRIVE;
  auto ctx = os2::PathContext::OfProcess();
  if (APIRET rc = ctx.ChangeDrive(char('A' + disknum - 1))) return rc;
  if (os2::EnterCurrent(ctx) != NO_ERROR) return ERROR_INVALID_DRIVE;
  // The chosen drive stays current even where another drive's folder holds the
  // new working directory more closely.
  os2::StoreProcessContext(ctx);
  return NO_ERROR;
}

APIRET DosQueryCurrentDir(ULONG disknum, PBYTE pBuf, PULONG pcbBuf) {
  if (!pcbBuf || disknum > 26) return disknum > 26 ? ERROR_INVALID_DRIVE : ERROR_INVALID_PARAMETER;
  auto ctx = os2::PathContext::OfProcess();
  char letter = disknum == 0 ? ctx.drive : char('A' + disknum - 1);
  if (!os2::DriveRoot(letter)) return ERROR_INVALID_DRIVE;
  const std::string& dir = ctx.dirs[letter - 'A'];
  std::string_view text = dir;
  while (!text.empty() && (text[0] == '\\' || text[0] == '/')) text.remove_prefix(1);
  ULONG need = ULONG(text.size() + 1);
  if (*pcbBuf < need || !pBuf) {
    *pcbBuf = need;
    return ERROR_BUFFER_OVERFLOW;
  }
  std::memcpy(pBuf, text.data(), text.size());
  pBuf[text.size()] = 0;
  return NO_ERROR;
}

APIRET DosSetCurrentDir(PCSZ name) {
  if (!name) return ERROR_INVALID_PARAMETER;
  std::string_view n = name;
  auto ctx = os2::PathContext::OfProcess();
  if (APIRET rc = ctx.ChangeDir(n)) return rc;
  // Another drive's directory only changes the record; the working directory
  // follows the current drive.
  char target = (n.size() >= 2 && n[1] == ':') ? char(n[0] & ~0x20) : ctx.drive;
  if (target == ctx.drive && os2::EnterCurrent(ctx) != NO_ERROR) return ERROR_PATH_NOT_FOUND;
  os2::StoreProcessContext(ctx);
  return NO_ERROR;
}
