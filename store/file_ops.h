// The file system steps of the data file. Each one asks the fault hook first, so
// tests can make any single step fail, or stop a save dead at that step (the hook
// throws) the way a crash or kill would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace store {

enum class FileStep { Open, Read, Seek, Write, Sync, Close, Rename, Remove, Link };

const char* FileStepName(FileStep step);

// Returns true to make the step fail. Empty hook: nothing fails.
using FileFaultHook = std::function<bool(FileStep step, const std::string& name)>;
void SetFileFaultHook(FileFaultHook hook);

// Makes the data written to an open file durable before it is renamed into place.
// The default is the platform's flush to disk; tests may put a cheaper one here.
using FileSyncFn = bool (*)(std::FILE* file);
void SetFileSync(FileSyncFn sync);

// One open file, closed when it goes (a close that the caller did not check).
class File {
 public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File();

  // mode as fopen takes it ("rb", "w+b").
  static File Open(const std::string& name, const char* mode);

  bool IsOpen() const { return file_ != nullptr; }
  // Bytes read, at most n; fewer at the end of the file or on an error.
  size_t Read(void* data, size_t n);
  // True when all n bytes were written.
  bool Write(const void* data, size_t n);
  bool SeekStart();
  // True once a read or write of this file met an error (not the end of the file).
  bool HadError() const { return file_ && std::ferror(file_) != 0; }
  // Bytes between the position and the end of the file.
  uint64_t Remaining();
  // Pushes everything written to the system and, through the sync function, to disk.
  bool Sync();
  // True when the file was closed without an error.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
  std::string name_;
};

// Atomically puts `from` in the place of `to`, replacing it.
bool RenameFile(const std::string& from, const std::string& to);
// Removes a file; a missing file is no error.
bool RemoveFile(const std::string& name);
bool FileExists(const std::string& name);

enum class LinkResult { Linked, Unsupported, Failed };
// Gives the file `from` the second name `to` (which must not exist), without
// copying. Unsupported: the file system keeps no second names for a file.
LinkResult LinkFile(const std::string& from, const std::string& to);
// True when both names exist and are the same file.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace store
