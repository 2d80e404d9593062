/*
 * Opens, removes, renames and queries files under their OS/2 names. Opening, removing and renaming
 * look for a device name before ToHostPath maps the name to a host path. Binary streams sit
 * directly on a descriptor, while text streams go through fopencookie to the Text functions, which
 * share one TextFile holding the descriptor and the read-ahead. While bytes are unread, the
 * descriptor stands at base + len and the program's own position is base + pos; reads, writes and
 * seeks all have to respect that difference.
 */
#include "os2/dos/files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "os2/dos/paths.h"
#include "os2/dos/printer.h"

namespace os2 {
namespace {

enum class Device { None, Null, Printer };

Device DeviceOf(std::string_view name) {
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  auto is = [name](std::string_view dev) {
    if (name.size() != dev.size()) return false;
    // Clearing bit 0x20 folds 'p' to 'P' but would also change '1', so the plain comparison is
    // needed for "LPT1".
    for (size_t i = 0; i < name.size(); ++i)
      if ((name[i] & ~0x20) != dev[i] && name[i] != dev[i]) return false;
    return true;
  };
  if (is("NUL")) return Device::Null;
  if (is("PRN") || is("LPT1")) return Device::Printer;
  return Device::None;
}

struct Mode {
  int flags = 0;
  bool binary = false;
  std::string stdioMode;  // what fopen/fopencookie accept
};

std::optional<Mode> ParseMode(const char* mode) {
  Mode m;
  bool plus = false, excl = false;
  char kind = mode[0];
  if (kind != 'r' && kind != 'w' && kind != 'a') return std::nullopt;
  for (const char* p = mode + 1; *p; ++p) {
    switch (*p) {
      case '+': plus = true; break;
      case 'b': m.binary = true; break;
      case 't': break;
      case 'x': excl = true; break;
      default: return std::nullopt;
    }
  }
  int access = plus ? O_RDWR : (kind == 'r' ? O_RDONLY : O_WRONLY);
  m.flags = access | O_CLOEXEC;
  if (kind == 'w') m.flags |= O_CREAT | O_TRUNC;
  if (kind == 'a') m.flags |= O_CREAT | O_APPEND;
  if (excl && kind != 'r') m.flags |= O_EXCL;
  // b, t and x are left out, since flags and binary already carry what they ask for: "w+b" gives
  // O_RDWR with O_CREAT and O_TRUNC, binary set, and "w+" here.
  m.stdioMode = std::string(1, kind) + (plus ? "+" : "");
  return m;
}

// A text stream: CR LF in the file is LF to the program. The cookie reads ahead
// itself and stdio keeps no buffer above it, so that the position stdio asks for
// is always the file offset of the next byte the program gets.
struct TextFile {
  int fd = -1;
  char buf[4096];
  size_t pos = 0, len = 0;  // unread bytes are buf[pos, len)
  off_t base = 0;           // file offset of buf[0]

  // Moves the descriptor back over bytes read but not yet handed out. With nothing unread it
  // already stands at the program's position, so no seek is needed.
  void DropReadAhead() {
    if (pos < len) ::lseek(fd, base + off_t(pos), SEEK_SET);
    pos = len = 0;
  }
  // Reads more behind the unread bytes; false at the end of the file or on error.
  bool Fill(bool& error) {
    // Unread bytes move to the front to make room behind them, and base moves by the same amount,
    // so base + pos is unchanged. The buffer must not be full of unread bytes, or read would be
    // asked for 0 bytes and seem to be at the end of the file.
    if (pos > 0) {
      std::memmove(buf, buf + pos, len - pos);
      base += off_t(pos);
      len -= pos;
      pos = 0;
    }
    if (len == 0) {
      off_t at = ::lseek(fd, 0, SEEK_CUR);
      base = at < 0 ? 0 : at;
    }
    for (;;) {
      ssize_t n = ::read(fd, buf + len, sizeof buf - len);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error = true;
      if (n <= 0) return false;
      len += size_t(n);
      return true;
    }
  }
};

ssize_t TextRead(void* cookie, char* out, size_t size) {
  auto* f = static_cast<TextFile*>(cookie);
  size_t n = 0;
  bool error = false;
  while (n < size) {
    if (f->pos == f->len) {
      if (n > 0 || !f->Fill(error)) break;
    }
    // Copied because Fill may move the buffer. With 4095 letters and a CR filling it, Fill puts
    // the CR at buf[0], sets base to 4095 and reads the LF behind it. At the end of the file the
    // CR is passed on alone.
    char c = f->buf[f->pos];
    if (c == '\r') {
      // A CR at the end of what was read: its LF may be in the next read.
      if (f->pos + 1 == f->len && !f->Fill(error) && error) break;
      if (f->pos + 1 < f->len && f->buf[f->pos + 1] == '\n') {
        out[n++] = '\n';
        f->pos += 2;
        continue;
      }
    }
    out[n++] = c;
    ++f->pos;
  }
  if (n == 0 && error) return -1;
  return ssize_t(n);
}

ssize_t TextWrite(void* cookie, const char* data, size_t size) {
  auto* f = static_cast<TextFile*>(cookie);
  // After a read the descriptor may be ahead of the program, and without this the bytes would land
  // behind the read-ahead.
  f->DropReadAhead();
  std::string out;
  out.reserve(size + size / 8);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') out += '\r';
    out += data[i];
  }
  for (size_t off = 0; off < out.size();) {
    ssize_t n = ::write(f->fd, out.data() + off, out.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    off += size_t(n);
  }
  // Counts the caller's bytes, not those in the file: "a\n" writes three bytes and returns 2,
  // because stdio compares the result with what it handed over.
  return ssize_t(size);
}

int TextSeek(void* cookie, off64_t* offset, int whence) {
  auto* f = static_cast<TextFile*>(cookie);
  off_t target;
  if (whence == SEEK_CUR) {
    // After "first\r\n" is read from a 22-byte file the descriptor is at 22, but base 0 + pos 7
    // gives the program's position 7. It must be worked out before the buffer is dropped on the
    // next lines.
    off_t cur = f->pos < f->len ? f->base + off_t(f->pos) : ::lseek(f->fd, 0, SEEK_CUR);
    if (cur < 0) return -1;
    f->pos = f->len = 0;
    target = ::lseek(f->fd, cur + *offset, SEEK_SET);
  } else {
    f->pos = f->len = 0;
    target = ::lseek(f->fd, *offset, whence);
  }
  if (target < 0) return -1;
  *offset = target;
  return 0;
}

int TextClose(void* cookie) {
  auto* f = static_cast<TextFile*>(cookie);
  int rc = ::close(f->fd);
  delete f;
  return rc;
}

std::FILE* OpenText(const std::string& host, const Mode& m) {
  int fd = ::open(host.c_str(), m.flags, 0666);
  if (fd < 0) return nullptr;
  struct stat st;
  // open succeeds on a folder for reading, so folders are turned away here.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return nullptr;
  }
  auto* tf = new TextFile;
  tf->fd = fd;
  cookie_io_functions_t io{TextRead, TextWrite, TextSeek, TextClose};
  // On success the stream owns tf and the descriptor, and fclose releases both through TextClose;
  // after a failure they are still ours to free.
  std::FILE* f = ::fopencookie(tf, m.stdioMode.c_str(), io);
  if (!f) {
    int err = errno;
    ::close(fd);
    delete tf;
    errno = err;
    return nullptr;
  }
  std::setvbuf(f, nullptr, _IONBF, 0);
  return f;
}

std::optional<std::string> Host(const char* name) {
  if (!name) {
    errno = EINVAL;
    return std::nullopt;
  }
  auto host = ToHostPath(name);
  if (!host) errno = ENOENT;
  return host;
}

}  // namespace

std::FILE* OpenFile(const char* name, const char* mode) {
  if (!name || !mode) {
    errno = EINVAL;
    return nullptr;
  }
  auto m = ParseMode(mode);
  if (!m) {
    errno = EINVAL;
    return nullptr;
  }
  // Devices are handled before path mapping, so no file called NUL or PRN is created in the
  // current folder.
  switch (DeviceOf(name)) {
    case Device::Null:
      return std::fopen("/dev/null", (m->stdioMode + "e").c_str());
    case Device::Printer:
      // Only write-only modes pass: "w+" and "a+" ask for O_RDWR and are refused like "r".
      if ((m->flags & O_ACCMODE) != O_WRONLY) {
        errno = EACCES;
        return nullptr;
      }
      return OpenPrinter(!m->binary);
    case Device::None:
      break;
  }
  auto host = Host(name);
  if (!host) return nullptr;
  if (!m->binary) return OpenText(*host, *m);
  int fd = ::open(host->c_str(), m->flags, 0666);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, m->stdioMode.c_str());
  if (!f) {
    int err = errno;
    ::close(fd);
    errno = err;
  }
  return f;
}

int RemoveFile(const char* name) {
  if (name && DeviceOf(name) != Device::None) {
    errno = EACCES;
    return -1;
  }
  auto host = Host(name);
  if (!host) return -1;
  return ::unlink(host->c_str());
}

int RenameFile(const char* from, const char* to) {
  if ((from && DeviceOf(from) != Device::None) || (to && DeviceOf(to) != Device::None)) {
    errno = EACCES;
    return -1;
  }
  auto src = Host(from);
  if (!src) return -1;
  auto dst = Host(to);
  if (!dst) return -1;
  return std::rename(src->c_str(), dst->c_str());
}

bool FileExists(const char* name) {
  if (!name) return false;
  auto host = ToHostPath(name);
  struct stat st;
  return host && ::stat(host->c_str(), &st) == 0;
}

bool IsDirectory(const char* name) {
  if (!name) return false;
  auto host = ToHostPath(name);
  struct stat st;
  return host && ::stat(host->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ProgramFullName() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  // readlink adds no NUL, so the length it returns is what bounds the name below.
  if (n <= 0) return {};
  return ToOs2Path(std::string_view(buf, size_t(n))).value_or(std::string());
}

}  // namespace os2
