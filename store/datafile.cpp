#include "store/datafile.h"

#include "store/host.h"
#include "store/table.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

using store::File;
using store::FileExists;
using store::RemoveFile;
using store::RenameFile;

int16_t openDelay = 0;

namespace {

constexpr uint32_t kHelpFileError = 3;
constexpr uint32_t kHelpVersion = 2;

// Set for the whole of a save, so that a save asked for from one of its own
// message boxes (a quit arriving meanwhile) cannot work on the files it is moving.
bool saveRunning = false;

class SaveGuard {
 public:
  SaveGuard() { saveRunning = true; }
  ~SaveGuard() { saveRunning = false; }
  SaveGuard(const SaveGuard&) = delete;
  SaveGuard& operator=(const SaveGuard&) = delete;
};

class MonitorSuspension {
 public:
  explicit MonitorSuspension(StoreHost& host) : host_(host) { host_.SuspendMonitor(); }
  ~MonitorSuspension() { host_.ResumeMonitor(); }
  MonitorSuspension(const MonitorSuspension&) = delete;
  MonitorSuspension& operator=(const MonitorSuspension&) = delete;

 private:
  StoreHost& host_;
};

void PutI32(unsigned char* out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(u >> (8 * i));
}

int32_t GetI32(const unsigned char* in) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

// One note entry: the record, refreshed from its window, then the text length and text.
bool WriteNoteEntry(File& file, StoreHost& host, int k) {
  NoteRecord& r = notes[k];
  const int32_t color = host.NoteBackColor(k);
  if (color != defaultBackColor) r.backColor = color;
  const FrameSize size = host.NoteFrameSize(k);
  r.width = size.width;
  r.height = size.height;
  if (!file.Write(&r, sizeof r)) return false;

  const std::optional<std::string> text = host.NoteText(k);
  if (text && text->size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  const auto n = static_cast<int32_t>(text ? text->size() : 0);
  unsigned char length[4];
  PutI32(length, n);
  if (!file.Write(length, sizeof length)) return false;
  return n == 0 || file.Write(text->data(), static_cast<size_t>(n));
}

bool WriteGeneration() {
  StoreHost& host = CurrentStoreHost();
  MonitorSuspension suspended(host);

  File file = File::Open(kDataTempName, "w+b");
  if (!file.IsOpen()) {
    host.ShowMessageBox("File Error", "Unable to open data file for writing", kHelpFileError,
                        kStoreBoxError);
    return false;
  }
  if (!file.Write(&options, sizeof options)) return false;
  for (int k = 1; k <= kNoteSlots; ++k) {
    if (SlotInUse(k) && !WriteNoteEntry(file, host, k)) return false;
  }
  return file.Sync() && file.Close();
}

// Copies the current data file byte for byte to the backup's temporary name.
bool CopyToBackupTemp() {
  File in = File::Open(kDataFileName, "rb");
  if (!in.IsOpen()) return false;
  File out = File::Open(kBackupTempName, "wb");
  if (!out.IsOpen()) return false;
  char buffer[16384];
  for (;;) {
    const size_t n = in.Read(buffer, sizeof buffer);
    if (n > 0 && !out.Write(buffer, n)) return false;
    if (n < sizeof buffer) break;
  }
  // A short read that was not the end of the file must not pass for a copy.
  if (in.HadError() || in.Remaining() != 0) return false;
  return out.Sync() && out.Close();
}

}  // namespace

bool WriteDataFile() {
  if (saveRunning) return false;
  SaveGuard guard;
  return WriteGeneration();
}

bool SaveDataFile() {
  if (saveRunning) return false;
  SaveGuard guard;

  // The data file is replaced only by a complete, durable new generation, and the
  // backup only by a complete copy, so a crash at any step leaves the old or the
  // new generation under "Vellun.dat".
  bool backupReady = false;
  bool backupTried = false;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!WriteGeneration()) {
      RemoveFile(kDataTempName);
      continue;
    }
    if (!backupTried) {
      backupTried = true;
      // Without a current file there is nothing to keep, and any older backup stays.
      if (FileExists(kDataFileName)) {
        backupReady = CopyToBackupTemp();
        if (!backupReady) RemoveFile(kBackupTempName);
      }
    }
    if (RenameFile(kDataTempName, kDataFileName)) {
      if (backupReady) RenameFile(kBackupTempName, kBackupFileName);
      return true;
    }
    RemoveFile(kDataTempName);
  }

  if (backupReady) RemoveFile(kBackupTempName);
  CurrentStoreHost().ShowMessageBox("Save Notes", "File error resulted in any updates not being saved",
                                    kHelpFileError, kStoreBoxError);
  return false;
}

bool CheckDataFileVersion(File& file) {
  unsigned char marker[2] = {0, 0};
  if (file.Read(marker, sizeof marker) < sizeof marker) marker[0] = marker[1] = 0;
  file.SeekStart();
  const auto version = static_cast<int16_t>(marker[0] | (marker[1] << 8));
  return version == DATA_FILE_VERSION;
}

void ReadDataFile() {
  StoreHost& host = CurrentStoreHost();
  File file = File::Open(kDataFileName, "rb");
  if (!file.IsOpen()) return;

  if (!CheckDataFileVersion(file)) {
    host.ShowMessageBox("Version Control",
                        "The data file present is invalid for this version of Velluno/2. It will be "
                        "copied to Vellux.Bak.",
                        kHelpVersion, kStoreBoxWarning);
    return;
  }

  // A file that ends inside the options keeps the defaults for the rest.
  OptionsRecord read = options;
  const size_t got = file.Read(&read, sizeof read);
  std::memcpy(&options, &read, got);
  const bool wholeOptions = got == sizeof read;

  const bool noLogo = (options.startFlags & START_NO_LOGO) != 0;
  ResetNoteSlots();
  if (!noLogo) host.ShowStartupLogo();
  if (!wholeOptions) return;

  for (int k = 1; k <= kNoteSlots; ++k) {
    NoteRecord record;
    if (file.Read(&record, sizeof record) != sizeof record) break;
    // No details dialog is open at start-up; a stored 1 would silence the note for good.
    record.detailsOpen = 0;
    // Only 0 and positive days are meaningful; a negative one would make a slot
    // neither free nor in use. It opens as a note without a creation date.
    if (record.createdDay < 0) record.createdDay = 0;
    notes[k] = record;

    std::string text;
    unsigned char length[4];
    if (file.Read(length, sizeof length) == sizeof length) {
      const int32_t n = GetI32(length);
      if (n > 0) {
        // Never trust the length beyond what the file holds.
        const uint64_t available = file.Remaining();
        const size_t take = static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(n), available));
        text.resize(take);
        text.resize(file.Read(text.data(), take));
        // The editor takes the text as a C string.
        const size_t nul = text.find('\0');
        if (nul != std::string::npos) text.resize(nul);
      }
    }
    host.OpenNoteFromFile(k, text);
    if (openDelay > 0) host.Sleep(static_cast<uint32_t>(openDelay));
  }
}
