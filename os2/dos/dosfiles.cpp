/*
 * Carries out file and folder calls given OS/2 names by translating each name with ToHostPath,
 * making POSIX calls and turning errno into an OS/2 code. A name that cannot be translated ends as
 * ERROR_PATH_NOT_FOUND before the disk is touched. Helpers report failure through errno, so
 * callers have to read or save it before the next system call. DosCopy builds the new file under a
 * temporary name and shares the no-replace rename with DosMove.
 */
#include "os2/dos/dosfiles.h"
#include "os2/dos/timing.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "os2/dos/paths.h"

namespace {

// ENOENT alone cannot say whether the file or a folder on the way is missing; callers that need
// the difference go through FromErrnoFor or test for it themselves.
APIRET FromErrno(int err) {
  switch (err) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST:
    case ENOTEMPTY:
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EBUSY: return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_ACCESS_DENIED;
  }
}

std::string ParentOf(const std::string& host) {
  auto slash = host.find_last_of('/');
  // "/a/b" gives "/a"; "/a" gives "/", since cutting at position 0 would leave an empty path.
  return slash == 0 || slash == std::string::npos ? "/" : host.substr(0, slash);
}

bool IsDir(const std::string& host) {
  struct stat st;
  return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A missing file in an existing folder is ERROR_FILE_NOT_FOUND, a missing folder
// on the way ERROR_PATH_NOT_FOUND, as OS/2 tells them apart.
APIRET Missing(const std::string& host) {
  return IsDir(ParentOf(host)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

APIRET FromErrnoFor(const std::string& host, int err) {
  return err == ENOENT ? Missing(host) : FromErrno(err);
}

// Loops because write may take only part of the data; a signal before any byte is written just
// repeats the call.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes does not set errno, yet callers read it to choose their return code.
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

// Copies everything from `in` to `out`; errno tells why when it fails.
bool CopyData(int in, int out, bool& readFailed) {
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Lets the caller tell a bad source from a bad target, which errno alone would not.
      readFailed = true;
      return false;
    }
    if (n == 0) return true;
    if (!WriteAll(out, buf, size_t(n))) return false;
  }
}

// Renames without replacing; where the file system cannot do that atomically, a
// check just before the rename is the best there is.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two mean the file system or kernel lacks the no-replace rename; any other error is a
  // real answer and is passed on.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  struct stat st;
  // lstat does not follow links, so a link that points nowhere still counts as an existing target.
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

}  // namespace

APIRET DosCreateDir(PCSZ name, PVOID) {
  if (!name) return ERROR_INVALID_PARAMETER;
  auto host = os2::ToHostPath(name);
  if (!host) return ERROR_PATH_NOT_FOUND;
  if (::mkdir(host->c_str(), 0777) == 0) return NO_ERROR;
  int err = errno;
  if (err == ENOENT || err == ENOTDIR) return ERROR_PATH_NOT_FOUND;
  return FromErrno(err);
}

APIRET DosDelete(PCSZ name) {
  if (!name) return ERROR_INVALID_PARAMETER;
  auto host = os2::ToHostPath(name);
  if (!host) return ERROR_PATH_NOT_FOUND;
  if (::unlink(host->c_str()) == 0) return NO_ERROR;
  return FromErrnoFor(*host, errno);
}

APIRET DosMove(PCSZ from, PCSZ to) {
  if (!from || !to) return ERROR_INVALID_PARAMETER;
  auto src = os2::ToHostPath(from);
  auto dst = os2::ToHostPath(to);
  if (!src || !dst) return ERROR_PATH_NOT_FOUND;
  if (RenameNoReplace(*src, *dst) == 0) return NO_ERROR;
  int err = errno;
  // rename gives ENOENT both for a missing source and for a missing target folder; looking for the
  // source tells which. err was saved because lstat may overwrite errno.
  if (err == ENOENT) {
    struct stat st;
    return ::lstat(src->c_str(), &st) != 0 ? Missing(*src) : ERROR_PATH_NOT_FOUND;
  }
  return FromErrno(err);
}

APIRET DosCopy(PCSZ from, PCSZ to, ULONG option) {
  if (!from || !to) return ERROR_INVALID_PARAMETER;
  auto src = os2::ToHostPath(from);
  if (!src) return ERROR_PATH_NOT_FOUND;
  auto dst = os2::ToHostPath(to);
  if (!dst) return ERROR_PATH_NOT_FOUND;

  int in = ::open(src->c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return FromErrnoFor(*src, errno);
  struct stat st;
  // Opening a folder read-only succeeds, so folders and other special files are turned away here.
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return ERROR_ACCESS_DENIED;
  }
  struct stat target;
  if (::stat(dst->c_str(), &target) == 0) {
    // An early refusal that saves copying the data. The target may still appear later, so the
    // final rename checks again.
    if (S_ISDIR(target.st_mode) || !(option & DCPY_EXISTING)) {
      ::close(in);
      return ERROR_ACCESS_DENIED;
    }
  }

  std::string dir = ParentOf(*dst);
  // The temporary file sits in the target's folder so that the rename stays within one file
  // system, where it replaces the name in one step.
  std::string temp = dir + "/.vxcopy-XXXXXX";
  // mkostemp writes the name it chose back into temp, which the rename and the cleanup rely on.
  int out = ::mkostemp(temp.data(), O_CLOEXEC);
  if (out < 0) {
    int err = errno;
    ::close(in);
    return err == ENOENT || err == ENOTDIR ? ERROR_PATH_NOT_FOUND : FromErrno(err);
  }
  bool readFailed = false;
  bool ok = CopyData(in, out, readFailed);
  APIRET rc = NO_ERROR;
  // Has to come before the close calls, which could change errno.
  if (!ok) rc = readFailed ? ERROR_READ_FAULT : (errno == ENOSPC || errno == EDQUOT) ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
  ::close(in);
  if (ok) {
    // The copy keeps the source's permissions (a program stays runnable) and time.
    ::fchmod(out, st.st_mode & 07777);
    // Set after the last write, since writing would move the modification time again.
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out, times);
    os2::timing::FlushClock clock;
    // Flushed before the rename, so that after a crash the target name does not stand for data
    // that never reached the disk.
    if (::fsync(out) != 0) {
      ok = false;
      rc = ERROR_WRITE_FAULT;
    }
  }
  // close runs whatever ok says, so the descriptor is released on failure too; its error counts
  // only when nothing failed earlier.
  if (::close(out) != 0 && ok) {
    ok = false;
    rc = ERROR_WRITE_FAULT;
  }
  if (ok) {
    int moved = (option & DCPY_EXISTING) ? ::rename(temp.c_str(), dst->c_str()) : RenameNoReplace(temp, *dst);
    if (moved != 0) {
      ok = false;
      rc = FromErrno(errno);
    }
  }
  // After a successful rename the temporary name is gone, so only failures have something to
  // remove.
  if (!ok) ::unlink(temp.c_str());
  return rc;
}
