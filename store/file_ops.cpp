/*
 * Performs stream and file name operations and reports failure through return values. A File
 * carries one stdio stream from Open through Read and Write to Sync and Close, and moving it hands
 * the stream on. Sync has to come before Close, since it needs the open stream. Operations with a
 * FileStep value ask the hook before the real call; Remaining, FileExists and SameFile do not.
 */
#include "store/file_ops.h"

#include "os2/dos/filesync.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace store {

namespace {

FileFaultHook& Hook() {
  static FileFaultHook hook;
  return hook;
}

FileSyncFn syncFn = os2::SyncStream;

// The hook is tested first because calling an empty std::function throws. An exception from the
// hook itself passes through to the caller.
bool Fails(FileStep step, const std::string& name) {
  const FileFaultHook& hook = Hook();
  return hook && hook(step, name);
}

}  // namespace

const char* FileStepName(FileStep step) {
  switch (step) {
    case FileStep::Open: return "open";
    case FileStep::Read: return "read";
    case FileStep::Seek: return "seek";
    case FileStep::Write: return "write";
    case FileStep::Sync: return "sync";
    case FileStep::Close: return "close";
    case FileStep::Rename: return "rename";
    case FileStep::Remove: return "remove";
    case FileStep::Link: return "link";
  }
  return "?";
}

void SetFileFaultHook(FileFaultHook hook) { Hook() = std::move(hook); }

void SetFileSync(FileSyncFn sync) { syncFn = sync; }

File::File(File&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), name_(std::move(other.name_)) {}

File& File::operator=(File&& other) noexcept {
  // Without this test a self-move would close the stream and then keep the dead pointer.
  if (this != &other) {
    if (file_) std::fclose(file_);
    file_ = std::exchange(other.file_, nullptr);
    name_ = std::move(other.name_);
  }
  return *this;
}

File::~File() {
  if (file_) std::fclose(file_);
}

File File::Open(const std::string& name, const char* mode) {
  File f;
  if (Fails(FileStep::Open, name)) return f;
  f.file_ = std::fopen(name.c_str(), mode);
  if (f.file_) f.name_ = name;
  return f;
}

size_t File::Read(void* data, size_t n) {
  // A zero-byte read returns before the hook is asked, while a zero-byte Write on an open file
  // does ask it.
  if (!file_ || n == 0 || Fails(FileStep::Read, name_)) return 0;
  return std::fread(data, 1, n, file_);
}

bool File::Write(const void* data, size_t n) {
  if (!file_ || Fails(FileStep::Write, name_)) return false;
  return n == 0 || std::fwrite(data, 1, n, file_) == n;
}

bool File::SeekStart() {
  if (!file_ || Fails(FileStep::Seek, name_)) return false;
  return std::fseek(file_, 0, SEEK_SET) == 0;
}

uint64_t File::Remaining() {
  if (!file_) return 0;
  const long here = std::ftell(file_);
  if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(file_);
  // The position is put back before the result is judged. With here at 200 and end at 160 the
  // unsigned result would wrap to a huge number, so it becomes 0.
  if (std::fseek(file_, here, SEEK_SET) != 0 || end < here) return 0;
  return static_cast<uint64_t>(end - here);
}

bool File::Sync() {
  if (!file_ || Fails(FileStep::Sync, name_)) return false;
  // The stdio buffer has to reach the system first, or the disk flush would miss the bytes still
  // held in it.
  if (std::fflush(file_) != 0) return false;
  return syncFn == nullptr || syncFn(file_);
}

bool File::Close() {
  if (!file_) return false;
  // Asked while file_ still owns the stream, so that if the hook throws, the destructor can close
  // it.
  const bool failed = Fails(FileStep::Close, name_);
  std::FILE* f = std::exchange(file_, nullptr);
  // The stream is released either way; only the verdict can be forced.
  return std::fclose(f) == 0 && !failed;
}

bool RenameFile(const std::string& from, const std::string& to) {
  if (Fails(FileStep::Rename, from)) return false;
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (ec) return false;
  // The rename itself is only durable once the directory is on disk; a failure to
  // flush it does not undo the rename, so it is not reported.
  os2::SyncDirectoryOf(to.c_str());
  return true;
}

bool RemoveFile(const std::string& name) {
  if (Fails(FileStep::Remove, name)) return false;
  std::error_code ec;
  // For a missing file remove returns false but leaves ec clear, so only ec decides.
  std::filesystem::remove(name, ec);
  return !ec;
}

bool FileExists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(name, ec);
}

LinkResult LinkFile(const std::string& from, const std::string& to) {
  if (Fails(FileStep::Link, from)) return LinkResult::Failed;
  std::error_code ec;
  std::filesystem::create_hard_link(from, to, ec);
  if (!ec) {
    os2::SyncDirectoryOf(to.c_str());
    return LinkResult::Linked;
  }
  // FAT and some network file systems refuse second names outright.
  if (ec == std::errc::operation_not_permitted || ec == std::errc::operation_not_supported ||
      ec == std::errc::function_not_supported || ec == std::errc::too_many_links)
    return LinkResult::Unsupported;
  return LinkResult::Failed;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  const bool same = std::filesystem::equivalent(a, b, ec);
  return !ec && same;
}

}  // namespace store
