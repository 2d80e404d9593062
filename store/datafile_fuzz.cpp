// The data file reader on arbitrary bytes: it must load without reading or
// allocating beyond the file, open at most twenty notes in slot order with texts
// the file can hold, and the next save must keep the file it read (as the backup,
// or set aside when its version is refused).
#include "store/datafile.h"
#include "store/host.h"
#include "store/table.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

class FuzzHost final : public StoreHost {
 public:
  size_t fileSize = 0;
  int opened = 0;

  void SuspendMonitor() override {}
  void ResumeMonitor() override {}
  int32_t NoteBackColor(int k) override { return notes[k].backColor; }
  FrameSize NoteFrameSize(int k) override { return {notes[k].width, notes[k].height}; }
  std::optional<std::string> NoteText(int k) override { return std::string(static_cast<size_t>(k), 'x'); }
  void OpenNoteFromFile(int k, std::string_view text) override {
    if (k != ++opened || k > kNoteSlots || text.size() > fileSize) std::abort();
    if (notes[k].detailsOpen != 0 || notes[k].createdDay < 0) std::abort();
  }
  uint32_t ShowMessageBox(std::string_view, std::string_view, uint32_t, uint32_t) override { return 1; }
  void ShowStartupLogo() override {}
  void Sleep(uint32_t) override {}
  SystemBorderSizes BorderSizes() override { return {}; }
};

std::filesystem::path workDir;

void EnterWorkDir() {
  if (!workDir.empty()) return;
  std::random_device rd;
  do {
    workDir = std::filesystem::temp_directory_path() / ("vx-datafile-fuzz-" + std::to_string(rd()));
  } while (!std::filesystem::create_directory(workDir));
  std::filesystem::current_path(workDir);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(workDir, ec);
  });
}

std::vector<char> Contents(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterWorkDir();
  std::filesystem::remove(kBackupFileName);
  std::filesystem::remove(kVersionBackupName);
  {
    std::ofstream out(kDataFileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  FuzzHost host;
  host.fileSize = size;
  SetStoreHost(&host);
  notes = NotesTable{};
  options = OptionsRecord{};
  defaultBackColor = -1;
  openDelay = 0;
  SetDefaults();
  options.version = DATA_FILE_VERSION;
  ReadDataFile();

  // Whatever was loaded, the file it read is kept: as the backup of the save, or,
  // when the version check refused it, copied aside before anything touched it.
  if (!SaveDataFile()) std::abort();
  const bool refused = std::filesystem::exists(kVersionBackupName);
  if (refused && std::filesystem::exists(kBackupFileName)) std::abort();  // no backup existed to keep
  const std::vector<char> backup = Contents(refused ? kVersionBackupName : kBackupFileName);
  if (backup.size() != size || !std::equal(backup.begin(), backup.end(), reinterpret_cast<const char*>(data)))
    std::abort();
  SetStoreHost(nullptr);
  return 0;
}
