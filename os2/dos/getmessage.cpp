/*
 * Answers a message request in one pass: the name becomes an ordered list of host paths, the first
 * that is not missing is read whole into memory, and that buffer is parsed, searched and composed
 * into text cut to the caller's size. The parsed file is a view into the buffer, so the buffer
 * must stay alive and unchanged until the text is composed. Nothing is kept between calls.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "os2/dos/dosmsg.h"
#include "os2/dos/msgfile.h"
#include "os2/dos/paths.h"

namespace {

// Far beyond any real message file; a bigger file is not one of ours.
constexpr off_t kMaxFileSize = 16 << 20;

// kMissing alone lets the search go on to the next candidate; any other value ends it.
enum class Read { kOk, kMissing, kUnreadable, kTooBig };

Read ReadFile(const std::string& host, std::vector<uint8_t>* out) {
  const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Read::kMissing : Read::kUnreadable;
  struct stat st {};
  Read result = Read::kOk;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // A directory of that name counts as missing, so it does not hide a file further along the
    // search. After a failed fstat the zeroed st is no directory either, which gives kUnreadable.
    result = S_ISDIR(st.st_mode) ? Read::kMissing : Read::kUnreadable;
  } else if (st.st_size > kMaxFileSize) {
    result = Read::kTooBig;
  } else {
    out->resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out->size()) {
      const ssize_t n = ::read(fd, out->data() + got, out->size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    // A file that shrank while it was read is taken as far as it went; the
    // format checks then decide whether that is still a message file.
    out->resize(got);
  }
  ::close(fd);
  return result;
}

std::string ProgramFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

// Host paths to try, in OS/2's order of search.
std::vector<std::string> Candidates(const std::string& name) {
  std::vector<std::string> out;
  auto add = [&](std::optional<std::string> host) {
    if (host) out.push_back(std::move(*host));
  };
  // A drive, a folder or a relative path in the name leaves a single candidate, with no fallback
  // to the other places.
  if (name.find_first_of(":\\/") != std::string::npos) {
    add(os2::ToHostPath(name));
    return out;
  }
  add(os2::ToHostPath(name));
  if (const std::string dir = ProgramFolder(); !dir.empty()) {
    if (auto os2dir = os2::ToOs2Path(dir)) {
      add(os2::ToHostPath(*os2dir + "\\" + name));
    } else {
      out.push_back(dir + "/" + name);
    }
  }
  if (const char* dpath = std::getenv("DPATH")) {
    std::string_view rest = dpath;
    while (!rest.empty()) {
      const size_t semi = rest.find(';');
      std::string folder(rest.substr(0, semi));
      // Without a semicolon the substr above has already taken all that was left, so the rest
      // becomes empty and ends the loop.
      rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
      if (folder.empty()) continue;
      if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
      add(os2::ToHostPath(folder + name));
    }
  }
  return out;
}

}  // namespace

APIRET DosGetMessage(PCHAR* pTable, ULONG cTable, PCHAR pBuf, ULONG cbBuf, ULONG msgnumber, PCSZ pszFile,
                     PULONG pcbMsg) {
  if (!pcbMsg || !pszFile || (!pBuf && cbBuf > 0)) return ERROR_MR_UN_PERFORM;
  *pcbMsg = 0;
  if (cTable > 9) return ERROR_MR_INV_IVCOUNT;
  if (cTable > 0 && !pTable) return ERROR_MR_UN_PERFORM;

  std::vector<uint8_t> bytes;
  Read found = Read::kMissing;
  for (const std::string& host : Candidates(pszFile)) {
    found = ReadFile(host, &bytes);
    // If every candidate is missing, found keeps kMissing and the caller gets
    // ERROR_MR_UN_ACC_MSGF.
    if (found != Read::kMissing) break;
  }
  if (found == Read::kMissing || found == Read::kUnreadable) return ERROR_MR_UN_ACC_MSGF;
  if (found == Read::kTooBig) return ERROR_MR_INV_MSGF_FORMAT;

  const auto file = os2::msg::MessageFile::Parse(bytes);
  if (!file) return ERROR_MR_INV_MSGF_FORMAT;
  const auto message = file->Find(msgnumber);
  if (!message) return ERROR_MR_MID_NOT_FOUND;
  const std::string text = os2::msg::Compose(file->Component(), *message, pTable, cTable);
  const size_t n = os2::msg::FitUtf8(text, cbBuf);
  // With n of 0 pBuf may be null, so the copy is skipped. No NUL is added; the caller has to go by
  // *pcbMsg.
  if (n > 0) std::memcpy(pBuf, text.data(), n);
  *pcbMsg = static_cast<ULONG>(n);
  return n < text.size() ? ERROR_MR_MSG_TOO_LONG : 0;
}

APIRET DosTrueGetMessage(PVOID /*msgSeg*/, PCHAR* pTable, ULONG cTable, PCHAR pBuf, ULONG cbBuf, ULONG msgnumber,
                         PCSZ pszFile, PULONG pcbMsg) {
  return DosGetMessage(pTable, cTable, pBuf, cbBuf, msgnumber, pszFile, pcbMsg);
}
