/*
 * Holds the pointer to the current StoreHost and a fallback that works without a window system.
 * The pointer starts at the fallback and goes back to it on null, so CurrentStoreHost has an
 * object to return.
 */
#include "store/host.h"

#include "os2/dos/clock.h"
#include "store/records.h"

namespace {

// Without windows: every record stays as it is, texts are empty, boxes answer OK.
class WindowlessHost final : public StoreHost {
 public:
  void SuspendMonitor() override {}
  void ResumeMonitor() override {}
  int32_t NoteBackColor(int k) override { return notes[k].backColor; }
  FrameSize NoteFrameSize(int k) override { return {notes[k].width, notes[k].height}; }
  std::optional<std::string> NoteText(int) override { return std::string(); }
  void OpenNoteFromFile(int, std::string_view) override {}
  uint32_t ShowMessageBox(std::string_view, std::string_view, uint32_t, uint32_t) override {
    return 1;  // MBID_OK
  }
  void ShowStartupLogo() override {}
  void Sleep(uint32_t ms) override { os2::ClockSleep(ms); }
  SystemBorderSizes BorderSizes() override { return {}; }
};

WindowlessHost windowless;
StoreHost* current = &windowless;

}  // namespace

// The pointer is borrowed: a host must stay alive until another is installed.
void SetStoreHost(StoreHost* host) { current = host ? host : &windowless; }

StoreHost& CurrentStoreHost() { return *current; }
