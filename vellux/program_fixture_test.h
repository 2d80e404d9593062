// Runs the whole notes program on the headless screen: VelluxMain on the test's
// thread, and a driver on a thread of its own that acts as the user and the
// desktop would (input, the window manager's close, the system's shutdown) and
// waits for what the program shows. Message boxes are answered from a script and
// recorded. Program state is read only once VelluxMain has returned.
#pragma once

#include "dialogs/logo.h"
#include "gui/errors.h"
#include "notewin/notes.h"
#include "os2/os2.h"
#include "os2/win/platform.h"
#include "os2/win/shutdown.h"
#include "panel/panel.h"
#include "resources/vellux_ids.h"
#include "store/datafile.h"
#include "store/table.h"
#include "store/test_support.h"
#include "vellux/monitor.h"
#include "vellux/program.h"
#include "vellux/vellux.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vxtest {

struct Box {
  std::string caption;
  std::string text;
  ULONG helpId;
  ULONG style;
  bool operator==(const Box&) const = default;
};

// The boxes the program showed and the answers it is to get (the box's default
// button once the script runs out).
struct BoxScript {
  std::mutex mu;
  std::vector<Box> shown;
  std::deque<ULONG> answers;
};

inline BoxScript& Boxes() {
  static BoxScript b;
  return b;
}

inline ULONG ScriptedBox(HWND, HWND, const char* text, const char* caption, ULONG windowId, ULONG style) {
  BoxScript& b = Boxes();
  std::lock_guard<std::mutex> g(b.mu);
  b.shown.push_back({caption ? caption : "", text ? text : "", windowId, style});
  if (b.answers.empty()) return GuiDefaultMessageBoxAnswer(style);
  const ULONG answer = b.answers.front();
  b.answers.pop_front();
  return answer;
}

inline const Box kFileError{"File Error", "Unable to open data file for writing", 3, MB_OK | MB_ERROR};
inline const Box kSaveNotes{"Save Notes", "File error resulted in any updates not being saved", 3, MB_OK | MB_ERROR};
inline const Box kAbortExit{"Save Error", "Do you wish to abort program termination?", 4, MB_YESNO | MB_ICONQUESTION};
inline const Box kCancelShutdown{"Save Error", "Do you wish to cancel system shutdown?", 4,
                                 MB_YESNO | MB_ICONQUESTION};

// What the driver thread can do while the program runs. Everything goes through
// the platform, which is safe from any thread.
class Driver {
 public:
  explicit Driver(os2::HeadlessScreen& screen) : screen_(screen) {}

  // Waits until pred holds; false (and a test failure) after ten seconds.
  bool WaitFor(const std::function<bool()>& pred, const char* what) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > end) {
        ADD_FAILURE() << "timed out waiting for " << what;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // The main panel's frame: the one window with a Window List entry, which the
  // program adds once start-up is done. 0 when it has none (yet).
  HWND Panel() {
    for (ULONG w : screen_.Order()) {
      const auto s = screen_.TopLevelOf(w);
      if (s && s->listed) return static_cast<HWND>(w);
    }
    return 0;
  }
  // Waits for the panel to be up and running its loop.
  HWND WaitForPanel() {
    HWND panel = 0;
    WaitFor([&] { return (panel = Panel()) != 0 && WinIsWindowVisible(panel); }, "the main panel");
    return panel;
  }
  HWND Client() { return WinWindowFromID(Panel(), FID_CLIENT); }
  HWND Control(ULONG id) { return WinWindowFromID(Client(), id); }

  // A push button or menu command of the main panel, as its click sends it.
  void Command(USHORT id) {
    WinPostMsg(Client(), WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
  }
  // The desktop's close action on the panel (its close button or the Window List).
  void CloseFromDesktop() {
    os2::InputEvent e;
    e.kind = os2::InputEvent::kWindowQuit;
    e.window = Panel();
    screen_.WindowManager(e);
  }
  // SIGTERM, SIGHUP or the end of the session.
  void Shutdown() { os2::win::PostShutdown(); }

  size_t BoxCount() {
    std::lock_guard<std::mutex> g(Boxes().mu);
    return Boxes().shown.size();
  }
  // The visible top-level windows without a title and without a Window List
  // entry: the logo while it stands.
  bool LogoVisible() {
    for (ULONG w : screen_.Order()) {
      const auto s = screen_.TopLevelOf(w);
      if (s && s->visible && !s->listed && s->title.empty() && !s->popup) return true;
    }
    return false;
  }

  os2::HeadlessScreen& screen() { return screen_; }

 private:
  os2::HeadlessScreen& screen_;
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    notes = NotesTable{};
    options = OptionsRecord{};
    openDelay = 0;
    // Window objects of an earlier run name windows of a platform that is gone.
    mainPanel = GuiWindow{};
    logoWindow = GuiWindow{};
    for (GuiWindow& w : noteWindows) w = GuiWindow{};
    noteAccelTable = 0;
    {
      std::lock_guard<std::mutex> g(Boxes().mu);
      Boxes().shown.clear();
      Boxes().answers.clear();
    }
    GuiSetMessageBoxPresenter(ScriptedBox);
  }
  void TearDown() override {
    GuiSetMessageBoxPresenter(nullptr);
    store::SetFileFaultHook(nullptr);
  }

  // A data file written by the store from the table as the test left it, with
  // `texts` as the notes' texts; the table is zero again afterwards.
  void WriteDataFile(const std::map<int, std::string>& texts = {}) {
    storetest::FakeHost host;
    for (const auto& [k, t] : texts) host.text[k] = t;
    SetStoreHost(&host);
    ASSERT_TRUE(SaveDataFile());
    SetStoreHost(nullptr);
    notes = NotesTable{};
    options = OptionsRecord{};
  }
  // Defaults and a note in each of the given slots, titled and positioned.
  void StoredNotes(std::initializer_list<int> slots) {
    SetDefaults();
    options.version = DATA_FILE_VERSION;
    for (int k : slots) {
      NoteRecord& r = notes[k];
      r.createdDay = 3;
      r.createdMonth = 4;
      r.createdYear = 2024;
      r.posX = static_cast<int16_t>(40 * k);
      r.posY = static_cast<int16_t>(300 + 10 * k);
      r.width = 150;
      r.height = 110;
    }
  }

  // Runs the program with the arguments while `drive` acts on it from a thread of
  // its own; returns the exit code once both are done.
  int Run(const std::function<void(Driver&)>& drive, std::vector<std::string> args = {}) {
    std::vector<char*> argv;
    std::string self = "vellux";
    argv.push_back(self.data());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    Driver driver(*platform.headless());
    std::atomic<bool> ended{false};
    std::thread thread([&] {
      drive(driver);
      // A test that went wrong must not leave the program running for ever.
      for (int i = 0; !ended; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (i == 1000) {
          ADD_FAILURE() << "the program did not end; shutting it down";
          GuiSetMessageBoxPresenter(nullptr);
        }
        if (i >= 1000 && i % 100 == 0) driver.Shutdown();
      }
    });
    const int code = VelluxMain(static_cast<int>(argv.size() - 1), argv.data());
    ended = true;
    thread.join();
    EndMonitorThread();
    // The program leaves its windows to the end of the process; a test ends
    // long before, so it gives their window objects' records back itself.
    for (GuiWindow* w : {&mainPanel, &logoWindow})
      if (w->window && WinIsWindow(0, w->window)) GuiDestroyWindow(w);
    for (GuiWindow& w : noteWindows)
      if (w.window && WinIsWindow(0, w.window)) GuiDestroyWindow(&w);
    RemoveProgramSeams();
    return code;
  }

  std::vector<Box> Shown() {
    std::lock_guard<std::mutex> g(Boxes().mu);
    return Boxes().shown;
  }
  void Answer(std::initializer_list<ULONG> answers) {
    std::lock_guard<std::mutex> g(Boxes().mu);
    Boxes().answers.insert(Boxes().answers.end(), answers);
  }

  storetest::TempDir dir;
  os2::Platform platform;
};

}  // namespace vxtest
