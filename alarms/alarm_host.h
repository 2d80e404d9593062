// What the alarm monitor and the launcher need of the windows: the note frames and
// text controls, the title bars, the message boxes and the system's task list. The
// program installs the real windows (vellux/); tests install a recording fake.
// Every call comes from the monitor thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AlarmHost {
 public:
  virtual ~AlarmHost() = default;

  // GUIP_VISIBLE of the note's frame and of its active text control.
  virtual void ShowFrame(int note, bool show) = 0;
  virtual void ShowText(int note, bool show) = 0;
  // Raises the frame to the top of the z-order (no move, size or activation).
  virtual void RaiseFrame(int note) = 0;
  // The frame's own background colour (nullopt: it has none) and setting it
  // (nullopt: remove the one set).
  virtual std::optional<int32_t> FrameBackground(int note) = 0;
  virtual void SetFrameBackground(int note, std::optional<int32_t> rgb) = 0;
  // Frees the slot, removes its list entry and dismisses its window (DiscardNote).
  virtual void ExpireNote(int note) = 0;
  // The title refreshes of the main panel and of an open Post Details dialog.
  virtual void ShowPanelTitle() = 0;
  virtual void ShowDetailsTitle() = 0;
  // True while the Post Details dialog is open and not closing.
  virtual bool DetailsActive() = 0;
  // A message box: ownedByDetails selects the Post Details dialog as owner (none
  // when it is closed), else the main panel.
  virtual void ShowError(std::string_view caption, std::string_view text, uint32_t helpId, uint32_t style,
                         bool ownedByDetails) = 0;
  // The titles of the system's task list, in list order, as it has them.
  virtual std::vector<std::string> TaskTitles() = 0;
  // A tone (GuiBeep) and a wait on the platform clock (DosSleep).
  virtual void Beep(uint32_t frequency, uint32_t ms) = 0;
  virtual void Sleep(uint32_t ms) = 0;
};

// Installs the host (nullptr removes it); without one the monitor does nothing.
void SetAlarmHost(AlarmHost* host);
AlarmHost* CurrentAlarmHost();
