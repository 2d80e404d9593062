// A recording stand-in for the windows behind the alarm monitor and the launcher.
#pragma once

#include "alarms/alarm_host.h"
#include "os2/dos/clock.h"
#include "store/table.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Records what the monitor does to the windows, in order.
class FakeHost : public AlarmHost {
 public:
  // Entries join an action and the note number, with "+" for shown and "-" for hidden, as in
  // "frame3-". Tones, waits and reads of the task list are counted below, not logged.
  std::vector<std::string> log;
  std::vector<std::string> tasks;
  int beeps = 0;
  int sleeps = 0;
  int taskReads = 0;
  // SetFrameBackground only logs and leaves this value alone, so it stays the colour a sequence
  // has to put back.
  std::optional<int32_t> background = 0xCCCCCC;
  bool detailsActive = false;
  // Run during the sequence, after the first tone: what the other thread does.
  std::function<void()> duringSequence;

  void ShowFrame(int n, bool s) override { log.push_back("frame" + std::to_string(n) + (s ? "+" : "-")); }
  void ShowText(int n, bool s) override { log.push_back("text" + std::to_string(n) + (s ? "+" : "-")); }
  void RaiseFrame(int n) override { log.push_back("raise" + std::to_string(n)); }
  std::optional<int32_t> FrameBackground(int) override { return background; }
  void SetFrameBackground(int, std::optional<int32_t> rgb) override {
    log.push_back(rgb ? "bg" + std::to_string(*rgb) : "bg-none");
  }
  // Frees the slot as the interface requires, so that SlotInUse turns false for the rest of the
  // pass.
  void ExpireNote(int n) override {
    log.push_back("expire" + std::to_string(n));
    FreeNoteSlot(n);
  }
  void ShowPanelTitle() override { log.push_back("panelTitle"); }
  void ShowDetailsTitle() override { log.push_back("detailsTitle"); }
  bool DetailsActive() override { return detailsActive; }
  void ShowError(std::string_view caption, std::string_view text, uint32_t, uint32_t, bool) override {
    log.push_back(std::string(caption) + ":" + std::string(text));
  }
  std::vector<std::string> TaskTitles() override {
    ++taskReads;
    return tasks;
  }
  // The hook is taken out before it is called, so it runs once however many tones follow.
  void Beep(uint32_t, uint32_t ms) override {
    ++beeps;
    os2::ClockSleep(ms);
    if (duringSequence) std::exchange(duringSequence, nullptr)();
  }
  // A sequence that only flashes gives no tones, so the hook has to run from the wait as well.
  void Sleep(uint32_t ms) override {
    ++sleeps;
    os2::ClockSleep(ms);
    if (duringSequence) std::exchange(duringSequence, nullptr)();
  }
  int Count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }
};

