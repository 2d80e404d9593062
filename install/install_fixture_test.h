// Fixture of the installer's integration tests: fresh folders as drives C: and D:
// (a distribution folder C:\dist as the current directory, holding the list), the
// desktop's folders, the platform on the headless screen, a recorder of the message
// boxes, and a run of the real installer whose window is driven by injected mouse
// and keyboard input, one step at a time.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/errors.h"
#include "os2/display/headless.h"
#include "os2/dos/drive_fixture.h"
#include "os2/win/platform.h"

namespace installtest {

namespace fs = std::filesystem;

struct Box {
  std::string caption;
  std::string text;
  ULONG windowId;
  ULONG style;
  HWND owner;
};

// What a run of the installer left behind.
struct Outcome {
  bool quit = false;      // a WM_QUIT ended the window's loop (Cancel, success)
  bool dismissed = false; // the window ended its loop itself (WM_CLOSE)
  bool forced = false;    // the test had to end a window that stayed open
  int exitCode = -1;
  std::vector<Box> boxes;
  std::vector<std::string> captions() const {
    std::vector<std::string> out;
    for (const Box& b : boxes) out.push_back(b.caption);
    return out;
  }
};

using Step = std::function<void()>;

class InstallerTest : public os2::test::DriveFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the installer started as argv0; each step runs once everything the
  // steps before it caused has been handled. A window still open after the last
  // step is ended by the test (Outcome::forced).
  Outcome Run(const std::vector<Step>& steps, const std::string& argv0 = "C:\\dist\\install");

  // Steps.
  Step Click(USHORT id);
  Step SetField(USHORT id, const std::string& text);
  Step Close();  // the system menu's Close (WM_CLOSE to the client)
  // Looks at the window; runs within the loop, like a step.
  Step Check(std::function<void()> check) { return check; }

  void WriteList(const std::string& text) { Touch(dist_ / "installf.lst", text); }
  void AddFile(const std::string& name, const std::string& content) { Touch(dist_ / name, content); }
  // The launcher files of the desktop object, in the desktop folder.
  std::vector<fs::path> Launchers() const;

  os2::HeadlessScreen* screen() { return platform_.headless(); }

  fs::path dist_;     // C:\dist, the current directory
  fs::path home_;
  fs::path desktop_;  // the desktop folder of the launchers
  fs::path apps_;     // the applications folder

 private:
  os2::Platform platform_;
  GuiMessageBoxPresenter previousPresenter_ = nullptr;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
};

// The text of a control of the installer's window, and its check state.
std::string FieldText(USHORT id);
bool Checked(USHORT id);

}  // namespace installtest
