// The one seam between the notes store and the windows. The store's logic (the
// data file, the defaults) is complete on its own; whatever it needs from a note
// window, a message box or the system goes through the installed StoreHost, which
// the note window code provides and tests replace with a fake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Message box styles the store uses, in PM's numbers: MB_OK | MB_ERROR and
// MB_OK | MB_WARNING.
inline constexpr uint32_t kStoreBoxError = 0x0040;
inline constexpr uint32_t kStoreBoxWarning = 0x0020;

// The six PM border sizes recorded at start-up for the sizing code.
struct SystemBorderSizes {
  int32_t cxBorder;      // SV_CXBORDER
  int32_t cyBorder;      // SV_CYBORDER
  int32_t cxDlgFrame;    // SV_CXDLGFRAME
  int32_t cyDlgFrame;    // SV_CYDLGFRAME
  int32_t cxSizeBorder;  // SV_CXSIZEBORDER
  int32_t cySizeBorder;  // SV_CYSIZEBORDER
};

struct FrameSize {
  int16_t width;
  int16_t height;
};

class StoreHost {
 public:
  virtual ~StoreHost() = default;

  // The alarm monitor must not touch the table while it is written in bulk.
  virtual void SuspendMonitor() = 0;
  virtual void ResumeMonitor() = 0;

  // Live state of the window of slot k (1-20, in use), read when the file is written.
  // MLM_QUERYBACKCOLOR of the note's active text control.
  virtual int32_t NoteBackColor(int k) = 0;
  // GUIP_WIDTH and GUIP_HEIGHT of the note's frame.
  virtual FrameSize NoteFrameSize(int k) = 0;
  // GUIP_TEXT of the active text control; nullopt when the text cannot be had
  // (no memory), which stores the note with an empty text.
  virtual std::optional<std::string> NoteText(int k) = 0;

  // Opens the window of slot k, whose record has just been read from the data
  // file (OpenNote with fromFile 1), and gives its text control `text`.
  virtual void OpenNoteFromFile(int k, std::string_view text) = 0;

  // A message box owned by the main panel; returns the MBID_ of the answer.
  virtual uint32_t ShowMessageBox(std::string_view caption, std::string_view text, uint32_t helpId,
                                  uint32_t style) = 0;

  // The start-up logo (template 3073), shown while the notes are opened.
  virtual void ShowStartupLogo() = 0;

  // Sleeps ms milliseconds on the platform clock.
  virtual void Sleep(uint32_t ms) = 0;

  // WinQuerySysValue of the six border sizes.
  virtual SystemBorderSizes BorderSizes() = 0;
};

// Installs the host (nullptr: back to the windowless one, which keeps the
// records as they are, stores empty texts, answers boxes with OK and opens nothing).
void SetStoreHost(StoreHost* host);
StoreHost& CurrentStoreHost();
