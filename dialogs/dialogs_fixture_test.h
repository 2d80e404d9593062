// Fixture of the dialog tests: the note windows' fixture (headless screen, real
// resources, a stand-in main panel, a store host that records the monitor's
// pauses), run in a folder of its own, with the date texts' windows recorded and
// helpers that drive a modal dialog from inside its loop.
#pragma once

#include "dates/date_display.h"
#include "dialogs/dialog_controls.h"
#include "notewin/notes_fixture_test.h"
#include "os2/dos/clock.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace dialogtest {
using namespace notetest;

class RecordingDateWindows : public DateDisplayWindows {
 public:
  bool PanelMinimized() override { return false; }
  void SetPanelTitle(const std::string& text) override { panelTitles.push_back(text); }
  bool PostDetailsActive() override { return detailsActive; }
  void SetDetailsTitle(const std::string& text) override { detailsTitles.push_back(text); }
  int PostDetailsNote() override { return 0; }
  void SetNextRepeatText(const std::string&) override {}

  bool detailsActive = false;
  std::vector<std::string> panelTitles;
  std::vector<std::string> detailsTitles;
};

class DialogTest : public NoteTest {
 protected:
  void SetUp() override {
    NoteTest::SetUp();
    oldCwd = std::filesystem::current_path();
    char tmpl[] = "/tmp/vx_dialogs_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
    std::filesystem::current_path(dir);
    SetDateDisplayWindows(&dates);
    os2::ClockSetVirtual(true);
    os2::ClockSet(2026, 10, 15, 9, 30);
  }
  void TearDown() override {
    os2::ClockReset();
    os2::ClockSetVirtual(false);
    SetDateDisplayWindows(nullptr);
    std::filesystem::current_path(oldCwd);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    NoteTest::TearDown();
  }

  static void Command(const GuiWindow& dialog, USHORT id) {
    WinPostMsg(dialog.window, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
  }
  // Runs a dialog that starts at once (a synchronous modal loop) through steps.
  void RunModal(std::vector<Step> steps, const std::function<void()>& run) {
    Drive(std::move(steps), [&] {
      WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
      run();
    });
  }
  // A key on the headless screen, which goes to the active window (the dialog).
  Step Key(USHORT vkey, USHORT modifiers = 0) {
    return [this, vkey, modifiers](HWND) { Screen().Key(vkey, modifiers); };
  }

  std::string ReadFile(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path oldCwd;
  std::filesystem::path dir;
  RecordingDateWindows dates;
};

}  // namespace dialogtest
