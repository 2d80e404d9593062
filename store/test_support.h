// Test helpers for the store: a fresh working directory per test and a fake host
// that records what the store asked of the windows.
#pragma once

#include "store/host.h"
#include "store/records.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace storetest {

// The largest single allocation of the test program while tracking is on
// (allocation_probe_test.cpp replaces operator new).
extern std::atomic<bool> trackAllocations;
extern std::atomic<size_t> largestAllocation;

// Runs the test inside a new empty directory and goes back afterwards.
class TempDir {
 public:
  TempDir() : previous_(std::filesystem::current_path()) {
    std::random_device rd;
    for (;;) {
      path_ = std::filesystem::temp_directory_path() / ("vx-store-" + std::to_string(rd()));
      if (std::filesystem::create_directory(path_)) break;
    }
    std::filesystem::current_path(path_);
  }
  ~TempDir() {
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

using Bytes = std::vector<uint8_t>;

inline std::optional<Bytes> ReadBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A new file, never written through an existing one: the data file and its
// backup may be two names of one file.
inline void WriteBytes(const std::string& name, const Bytes& bytes) {
  std::error_code ec;
  std::filesystem::remove(name, ec);
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct MessageBoxCall {
  std::string caption;
  std::string text;
  uint32_t helpId;
  uint32_t style;
  bool operator==(const MessageBoxCall&) const = default;
};

class FakeHost : public StoreHost {
 public:
  // What the note windows report.
  std::map<int, int32_t> backColor;
  std::map<int, FrameSize> frameSize;
  std::map<int, std::optional<std::string>> text;
  SystemBorderSizes borders{1, 2, 3, 4, 5, 6};
  std::function<void()> onMessageBox;

  // What the store did.
  std::vector<MessageBoxCall> boxes;
  std::vector<std::pair<int, std::string>> opened;
  std::vector<uint32_t> sleeps;
  int logos = 0;
  int suspended = 0;     // current depth
  int maxSuspended = 0;
  int suspensions = 0;

  void SuspendMonitor() override {
    ++suspensions;
    if (++suspended > maxSuspended) maxSuspended = suspended;
  }
  void ResumeMonitor() override { --suspended; }
  int32_t NoteBackColor(int k) override {
    auto it = backColor.find(k);
    return it == backColor.end() ? -1 : it->second;
  }
  FrameSize NoteFrameSize(int k) override {
    auto it = frameSize.find(k);
    return it == frameSize.end() ? FrameSize{notes[k].width, notes[k].height} : it->second;
  }
  std::optional<std::string> NoteText(int k) override {
    auto it = text.find(k);
    return it == text.end() ? std::optional<std::string>(std::string()) : it->second;
  }
  void OpenNoteFromFile(int k, std::string_view t) override { opened.emplace_back(k, std::string(t)); }
  uint32_t ShowMessageBox(std::string_view caption, std::string_view t, uint32_t helpId,
                          uint32_t style) override {
    boxes.push_back({std::string(caption), std::string(t), helpId, style});
    if (onMessageBox) onMessageBox();
    return 1;
  }
  void ShowStartupLogo() override { ++logos; }
  void Sleep(uint32_t ms) override { sleeps.push_back(ms); }
  SystemBorderSizes BorderSizes() override { return borders; }
};

}  // namespace storetest
