// Fixture of the window-object tests: the platform on the headless screen, the
// application record the runtime reads, the runtime's control classes, and the
// tests' own window procedures, which follow the contract of an application
// window procedure as the programs' windows do, logging what they get.
#pragma once

#include "gui/app.h"
#include "gui/box_recorder_test.h"
#include "gui/errors.h"
#include "gui/messages.h"
#include "gui/properties.h"
#include "gui/window.h"
#include "gui/testdata/window_ids.h"

#include "os2/os2.h"
#include "os2/win/win_fixture.h"

#include <cstring>
#include <functional>
#include <vector>

namespace wintests {
using namespace wintest;

inline constexpr const char* kClientClass = "WinTestClient";
// Posted by tests to a running window: it dismisses itself with mp1.
inline constexpr ULONG WM_TEST_DISMISS = WM_USER + 50;

// What the windows' procedures saw, beyond the message log.
struct Seen {
  std::vector<USHORT> commands;          // WM_COMMAND ids
  std::vector<USHORT> controls;          // WM_CONTROL ids, handled inside the event guard
  int loaded = 0;                        // WM_GUIWINDOWLOADED handled
  bool loadedComplete = false;           // at that time: client set, record attached, controls owned
  int resized = 0;                       // the resize handler ran
  HWND focusWhenDismissed = NULLHANDLE;  // focus when WM_TEST_DISMISS arrived
};

inline Seen& Saw() {
  static Seen s;
  return s;
}

// Step 1 of the contract: the application's optional pre-processing routine.
// It claims a message by returning true and setting the result.
using Before = std::function<bool(HWND, ULONG, MPARAM, MPARAM, MRESULT*)>;
inline Before& BeforeRoutine() {
  static Before b;
  return b;
}

inline GuiWindow& FrameObject() {
  static GuiWindow w;
  return w;
}
inline GuiWindow& DialogObject() {
  static GuiWindow w;
  return w;
}

inline bool ControlsOwnedByClient(const GuiWindow* self) {
  if (std::strcmp(self->kind, "Frame") != 0) return true;
  bool owned = true;
  HENUM e = WinBeginEnumWindows(self->client);
  while (HWND child = WinGetNextWindow(e)) owned = owned && WinQueryWindow(child, QW_OWNER) == self->client;
  WinEndEnumWindows(e);
  return owned;
}

// The contract of an application window procedure, in its order.
inline MRESULT ContractProc(GuiWindow* self, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Log().Add(hwnd, msg, mp1, mp2, t_depth);
  struct Depth {
    Depth() { ++t_depth; }
    ~Depth() { --t_depth; }
  } depth;
  MRESULT result = nullptr;
  if (BeforeRoutine() && BeforeRoutine()(hwnd, msg, mp1, mp2, &result)) return result;  // 1
  if (self->window) {                                                                     // 3
    switch (msg) {
      case WM_CONTROL:
        if (GuiEnterEvent(mp1)) {
          Saw().controls.push_back(SHORT1FROMMP(mp1));
          GuiLeaveEvent();
        }
        return nullptr;
      case WM_COMMAND:
        Saw().commands.push_back(SHORT1FROMMP(mp1));
        if (SHORT1FROMMP(mp1) == IDC_WT_DONE) GuiDismissWindow(self, 1);
        if (SHORT1FROMMP(mp1) == IDC_WT_CANCEL) GuiDismissWindow(self, 2);
        return nullptr;
      case WM_TEST_DISMISS:
        Saw().focusWhenDismissed = WinQueryFocus(HWND_DESKTOP);
        GuiDismissWindow(self, static_cast<SHORT>(LONGFROMMP(mp1)));
        return nullptr;
      case WM_WINDOWPOSCHANGED:
        if (mp1 && (static_cast<const SWP*>(mp1)->fl & SWP_SIZE)) {
          GuiBroadcast(hwnd, WM_GUIPARENTRESIZED, nullptr, nullptr);
          ++Saw().resized;
        }
        break;
      case WM_GUIWINDOWLOADED:
        ++Saw().loaded;
        Saw().loadedComplete = self->client == hwnd && GuiQueryFrameData(self->window) != nullptr &&
                               ControlsOwnedByClient(self);
        return nullptr;
      default:
        break;
    }
  }
  return GuiDefAppWindowProc(self, hwnd, msg, mp1, mp2);  // 2, 4, 5
}

inline MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return ContractProc(&FrameObject(), hwnd, msg, mp1, mp2);
}
inline MRESULT DialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return ContractProc(&DialogObject(), hwnd, msg, mp1, mp2);
}

class WindowTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    Saw() = Seen{};
    BeforeRoutine() = nullptr;
    GuiApp* app = GuiGetApp();
    app->anchorBlock = hab;
    app->queue = hmq;
    PTIB tib = nullptr;
    PPIB pib = nullptr;
    DosGetInfoBlocks(&tib, &pib);
    app->processId = pib ? pib->pib_ulpid : 0;
    app->helpInstance = NULLHANDLE;
    GuiInitWindowObjects();
    GuiResetEventDepth();
    ASSERT_TRUE(GuiRegisterControlClasses(hab));
    ASSERT_TRUE(WinRegisterClass(hab, kClientClass, ClientProc, 0, 4));
    GuiDefineWindow(&FrameObject(), IDD_WT_FRAME, "Frame", ClientProc, NULLHANDLE);
    GuiDefineWindow(&DialogObject(), IDD_WT_DIALOG, "Dialog", DialogProc, NULLHANDLE);
  }
  void TearDown() override {
    BeforeRoutine() = nullptr;
    for (GuiWindow* w : {&FrameObject(), &DialogObject()})
      if (w->window) GuiDestroyWindow(w);
    WinTest::TearDown();
  }

  // Loads the standard window (hidden) and empties the log.
  void LoadFrame() {
    ASSERT_EQ(GuiLoadWindow(&FrameObject(), GuiDescribeDesktop()), 1);
    Log().Clear();
  }
  void LoadDialog() {
    ASSERT_EQ(GuiLoadWindow(&DialogObject(), GuiDescribeDesktop()), 1);
    Log().Clear();
  }
  static HWND Item(const GuiWindow& w, ULONG id) { return WinWindowFromID(w.client, id); }
  // What the log holds for one window.
  static std::vector<Logged> Of(HWND hwnd, const std::vector<ULONG>& msgs = {}) {
    std::vector<Logged> out;
    for (const Logged& l : Log().Only(msgs))
      if (l.hwnd == hwnd) out.push_back(l);
    return out;
  }

  BoxRecorder boxes;
};

}  // namespace wintests
