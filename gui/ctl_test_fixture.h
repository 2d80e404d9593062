// Test fixture of the runtime's control classes: the platform of the window
// services' fixture, the runtime's classes and built-in objects, the test
// template's dialog with every control kind, and a plain window class that has
// nothing but the shared default.
#pragma once

#include "gui/app.h"
#include "gui/messages.h"
#include "gui/properties.h"
#include "gui/testdata/controls_ids.h"
#include "os2/os2.h"
#include "os2/win/win_fixture.h"

#include <cstring>
#include <string>

namespace ctltest {
using namespace wintest;

inline constexpr const char* kDefClass = "GuiDefTest";

// Logs, then ends in the shared default.
inline MRESULT DefTestProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Log().Add(hwnd, msg, mp1, mp2, t_depth);
  return GuiDefControlProc(WinDefWindowProc, hwnd, msg, mp1, mp2);
}

// What the test dialog answers to WM_GUIGETWINDOW: its window object.
inline GuiWindow& DialogObject() {
  static GuiWindow w;
  return w;
}

inline MRESULT TestDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_GUIGETWINDOW) {
    *static_cast<GuiWindow*>(mp2) = DialogObject();
    return nullptr;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

inline GuiWindow Object(const char* kind, ULONG id, HWND window, HWND client = 0) {
  GuiWindow w;
  std::memset(&w, 0, sizeof w);
  std::strncpy(w.kind, kind, sizeof w.kind - 1);
  w.id = id;
  w.window = window;
  w.client = client ? client : window;
  return w;
}

class GuiCtlTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    ASSERT_TRUE(GuiRegisterControlClasses(hab));
    ASSERT_TRUE(WinRegisterClass(hab, kDefClass, DefTestProc, 0, 8));
    GuiInitWindowObjects();
    savedPid = GuiGetApp()->processId;
    TID tid;
    WinQueryWindowProcess(WinQueryDesktopWindow(hab, 0), &GuiGetApp()->processId, &tid);
  }
  void TearDown() override {
    GuiGetApp()->processId = savedPid;
    WinTest::TearDown();
  }
  // The dialog with every control kind; its window object names the given module.
  HWND LoadControls(HMODULE module = 0) {
    DialogObject() = Object("Dialog", IDD_CONTROLS, 0);
    DialogObject().module = module;
    HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, TestDialogProc, 0, IDD_CONTROLS, nullptr);
    DialogObject().window = DialogObject().client = dlg;
    WinShowWindow(dlg, TRUE);
    return dlg;
  }
  GuiWindow Bind(HWND parent, ULONG id, const char* kind) { return Object(kind, id, WinWindowFromID(parent, id)); }
  std::string Text(const GuiWindow& w, USHORT property = GUIP_TEXT) {
    GuiString s;
    GuiGetTextProperty(&s, &w, property);
    std::string out = GuiStringText(&s) ? GuiStringText(&s) : "<null>";
    GuiStringDestroy(&s);
    return out;
  }
  LONG SetText(const GuiWindow& w, const char* text, USHORT property = GUIP_TEXT) {
    GuiString s;
    GuiStringConstructText(&s, text);
    LONG r = GuiSetTextProperty(&w, property, &s);
    GuiStringDestroy(&s);
    return r;
  }

  PID savedPid = 0;
};

}  // namespace ctltest
