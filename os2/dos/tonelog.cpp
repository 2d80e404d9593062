#include "os2/dos/tonelog.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace os2 {

void LogTone(ULONG frequency, ULONG duration) {
  // Read at every tone, so a test can point it elsewhere; tones are rare.
  const char* path = std::getenv("OS2_TONE_LOG");
  if (!path || !*path) return;
  char line[32];
  const int n = std::snprintf(line, sizeof line, "%lu %lu\n", static_cast<unsigned long>(frequency),
                              static_cast<unsigned long>(duration));
  // One write of a whole line to a file opened for appending: lines of tones from
  // several threads or processes never mix.
  const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  bool written = false;
  int err = errno;
  if (fd >= 0) {
    ssize_t w;
    do {
      w = write(fd, line, static_cast<size_t>(n));
    } while (w < 0 && errno == EINTR);
    written = w == n;
    err = w < 0 ? errno : EIO;
    close(fd);
  }
  static std::atomic<bool> reported{false};
  if (!written && !reported.exchange(true)) {
    std::fprintf(stderr, "OS2_TONE_LOG: cannot append to \"%s\": %s\n", path, std::strerror(err));
  }
}

}  // namespace os2
