/*
 * Both functions come down to one fsync whose success is the return value, with a
 * timing::FlushClock alive around that call.
 */
#include "os2/dos/filesync.h"

#include "os2/dos/timing.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace os2 {

bool SyncStream(std::FILE* file) {
  if (!file || std::fflush(file) != 0) return false;
  timing::FlushClock clock;
  return ::fsync(::fileno(file)) == 0;
}

bool SyncDirectoryOf(const char* path) {
  std::string dir = path ? path : "";
  auto slash = dir.find_last_of('/');
  // "a/b" gives "a", "/b" gives "/", and a bare, empty or null name gives ".".
  dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : dir.substr(0, slash));
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok;
  {
    timing::FlushClock clock;
    ok = ::fsync(fd) == 0;
  }
  ::close(fd);
  return ok;
}

}  // namespace os2
