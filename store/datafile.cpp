#include "store/datafile.h"

#include "os2/dos/clock.h"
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

void DateToday(NoteRecord& record) {
  DATETIME now{};
  DosGetDateTime(&now);
  record.createdDay = static_cast<int16_t>(now.day);
  record.createdMonth = static_cast<int16_t>(now.month);
  record.createdYear = static_cast<int16_t>(now.year);
}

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

// Copies `from` byte for byte to `to`, durable on return true.
bool CopyFile(const char* from, const char* to) {
  File in = File::Open(from, "rb");
  if (!in.IsOpen()) return false;
  File out = File::Open(to, "wb");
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

// The copy goes to a temporary name first, so `to` never holds a part of it.
bool CopyFileSafely(const char* from, const char* to, const char* temp) {
  if (CopyFile(from, temp) && RenameFile(temp, to)) return true;
  RemoveFile(temp);
  return false;
}

bool SameBytes(const char* a, const char* b) {
  File fa = File::Open(a, "rb");
  File fb = File::Open(b, "rb");
  if (!fa.IsOpen() || !fb.IsOpen() || fa.Remaining() != fb.Remaining()) return false;
  char ba[16384], bb[16384];
  for (;;) {
    const size_t na = fa.Read(ba, sizeof ba);
    const size_t nb = fb.Read(bb, sizeof bb);
    if (na != nb || std::memcmp(ba, bb, na) != 0) return false;
    if (na < sizeof ba) return !fa.HadError() && !fb.HadError();
  }
}

// Set when a file of another version was kept as kVersionBackupName at start-up:
// the run's first save then keeps the "Vellun.bak" that was there before.
bool keepBackupOnce = false;

// The current data file becomes "Vellun.bak": a second name for it under the
// temporary name, which then replaces the backup. Nothing is copied, so a disk too
// full for a copy still gets its backup; a file system without second names gets
// a copy. Without a current file there is nothing to keep and an older backup stays.
bool MakeBackup() {
  if (!FileExists(kDataFileName)) return true;
  // An earlier attempt of this save already made it. (Renaming a second name over
  // the first would succeed without doing anything.)
  if (store::SameFile(kDataFileName, kBackupFileName)) return true;
  if (!RemoveFile(kBackupTempName)) return false;
  switch (store::LinkFile(kDataFileName, kBackupTempName)) {
    case store::LinkResult::Linked:
      break;
    case store::LinkResult::Unsupported:
      if (!CopyFile(kDataFileName, kBackupTempName)) return false;
      break;
    case store::LinkResult::Failed:
      return false;
  }
  return RenameFile(kBackupTempName, kBackupFileName);
}

}  // namespace

bool WriteNewGeneration() {
  if (saveRunning) return false;
  SaveGuard guard;
  return WriteGeneration();
}

bool SaveDataFile() {
  if (saveRunning) return false;
  SaveGuard guard;

  // The data file is replaced only by a complete, durable new generation, and the
  // backup only by the complete current file, so a crash at any step leaves the
  // old or the new generation under "Vellun.dat" (RecoverInterruptedSave tidies
  // the rest at the next start).
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!WriteGeneration()) {
      RemoveFile(kDataTempName);
      continue;
    }
    if (!keepBackupOnce && !MakeBackup()) {
      RemoveFile(kBackupTempName);
      RemoveFile(kDataTempName);
      continue;
    }
    if (!RenameFile(kDataTempName, kDataFileName)) {
      RemoveFile(kDataTempName);
      continue;
    }
    keepBackupOnce = false;
    return true;
  }

  CurrentStoreHost().ShowMessageBox("Save Notes", "File error resulted in any updates not being saved",
                                    kHelpFileError, kStoreBoxError);
  return false;
}

void RecoverInterruptedSave() {
  // A new generation under its temporary name never became the data file: the
  // save that wrote it did not finish, and it may be partial.
  RemoveFile(kDataTempName);
  RemoveFile(kVersionBackupTempName);
  if (!FileExists(kBackupTempName)) return;
  // The save was cut off between making the backup and renaming it. It is complete
  // when it is the current file (or a full copy of it); a partial copy goes.
  const bool complete = !FileExists(kDataFileName) || store::SameFile(kBackupTempName, kDataFileName) ||
                        SameBytes(kBackupTempName, kDataFileName);
  if (complete) {
    RenameFile(kBackupTempName, kBackupFileName);
  } else {
    RemoveFile(kBackupTempName);
  }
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
  keepBackupOnce = false;
  RecoverInterruptedSave();
  File file = File::Open(kDataFileName, "rb");
  if (!file.IsOpen()) return;

  if (!CheckDataFileVersion(file)) {
    // The box promises the copy, so it is made before the box is shown: the user
    // may quit from the box, and the quit saves over the file.
    file.Close();
    if (CopyFileSafely(kDataFileName, kVersionBackupName, kVersionBackupTempName)) keepBackupOnce = true;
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
    // Only notes in use are written, so a record without a creation day is damaged.
    // It still holds a note the user may want: it is given today's date, so that
    // it is listed, tiled and saved like every other note instead of being a slot
    // that is neither free nor in use.
    if (record.createdDay <= 0) DateToday(record);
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
