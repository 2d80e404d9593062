// Fixture of the note window tests: the platform on the headless screen, the
// application record, the runtime's classes, the program's real resources, a
// stand-in main panel loaded from its real template 3000 (its list, buttons and
// menu are the real ones; only its procedure is the test's), and a store host
// that records the pauses of the alarm monitor.
#pragma once

#include "gui/app.h"
#include "gui/box_recorder_test.h"
#include "gui/errors.h"
#include "gui/messages.h"
#include "gui/properties.h"
#include "gui/window.h"
#include "notewin/notes.h"
#include "os2/dlg/units.h"
#include "os2/os2.h"
#include "os2/win/win_fixture.h"
#include "resources/vellux_ids.h"
#include "store/table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace notetest {
using namespace wintest;

// What the alarm monitor would have seen: every pause, and the state of the
// notes table's use at each change of it.
class TestStoreHost : public StoreHost {
 public:
  void SuspendMonitor() override {
    ++suspended;
    events.push_back("suspend");
  }
  void ResumeMonitor() override {
    ++resumed;
    events.push_back("resume");
  }
  int32_t NoteBackColor(int k) override { return ::NoteBackColor(static_cast<int16_t>(k)); }
  FrameSize NoteFrameSize(int k) override { return ::NoteFrameSize(static_cast<int16_t>(k)); }
  std::optional<std::string> NoteText(int k) override { return ::NoteText(static_cast<int16_t>(k)); }
  void OpenNoteFromFile(int k, std::string_view text) override { OpenStoredNote(static_cast<int16_t>(k), text); }
  uint32_t ShowMessageBox(std::string_view, std::string_view, uint32_t, uint32_t) override { return 1; }
  void ShowStartupLogo() override {}
  void Sleep(uint32_t) override {}
  SystemBorderSizes BorderSizes() override {
    auto v = [](LONG id) { return static_cast<int32_t>(WinQuerySysValue(HWND_DESKTOP, id)); };
    return {v(SV_CXBORDER), v(SV_CYBORDER), v(SV_CXDLGFRAME), v(SV_CYDLGFRAME), v(SV_CXSIZEBORDER), v(SV_CYSIZEBORDER)};
  }

  int suspended = 0;
  int resumed = 0;
  std::vector<std::string> events;
};

inline GuiWindow& PanelObject() {
  static GuiWindow w;
  return w;
}

inline MRESULT PanelClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CONTROL) return nullptr;
  return GuiDefAppWindowProc(&PanelObject(), hwnd, msg, mp1, mp2);
}

class TestPanel : public NotePanel {
 public:
  const GuiWindow* PanelWindow() override { return &PanelObject(); }
  void HideShowAll() override { ++hideShowAll; }
  void TileNotes() override { ++tiles; }
  int hideShowAll = 0;
  int tiles = 0;
};

// Steps run from the message filter inside a modal loop (the font dialog, a
// message box), each after what the step before it caused was dispatched.
using Step = std::function<void(HWND active)>;
inline std::deque<Step>& Steps() {
  static std::deque<Step> steps;
  return steps;
}
inline BOOL StepFilter(HAB, PQMSG q, ULONG msgf) {
  if (msgf != MSGF_DIALOGBOX && msgf != MSGF_MESSAGEBOX) return FALSE;
  if (q->msg != WM_NULL || q->hwnd || Steps().empty()) return FALSE;
  Step step = std::move(Steps().front());
  Steps().pop_front();
  step(WinQueryActiveWindow(HWND_DESKTOP));
  if (!Steps().empty()) WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
  return TRUE;
}

class NoteTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    GuiApp* app = GuiGetApp();
    app->anchorBlock = hab;
    app->queue = hmq;
    GuiInitWindowObjects();
    GuiResetEventDepth();
    ASSERT_TRUE(GuiRegisterRuntimeClasses(hab));
    ASSERT_TRUE(WinRegisterClass(hab, "Frame1", PanelClientProc, CS_SIZEREDRAW, 0));
    ASSERT_TRUE(WinSetHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(StepFilter), 0));

    for (GuiWindow& w : noteWindows) w = GuiWindow{};
    notes = NotesTable{};
    options = OptionsRecord{};
    defaultBackColor = -1;
    noteAccelTable = 0;
    SetStoreHost(&host);
    SetDefaults();
    options.version = DATA_FILE_VERSION;
    options.helpTip = 0;

    GuiDefineWindow(&PanelObject(), IDD_MAIN_PANEL, "Frame", PanelClientProc, NULLHANDLE);
    ASSERT_EQ(GuiLoadWindow(&PanelObject(), GuiDescribeDesktop()), 1);
    WinShowWindow(PanelObject().window, TRUE);
    SetNotePanel(&panel);
    notesReady = 1;
  }

  void TearDown() override {
    Steps().clear();
    WinReleaseHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(StepFilter), 0);
    SetNotePanel(nullptr);
    for (int k = 1; k <= kNoteSlots; ++k)
      if (noteWindows[k].window && WinIsWindow(hab, noteWindows[k].window)) GuiDestroyWindow(&noteWindows[k]);
    DestroyNoteAccelTable();
    if (PanelObject().window) GuiDestroyWindow(&PanelObject());
    SetStoreHost(nullptr);
    notesReady = 0;
    WinTest::TearDown();
  }

  os2::HeadlessScreen& Screen() { return *platform.headless(); }

  // Runs `trigger` with steps that drive the modal loop it starts.
  void Drive(std::vector<Step> steps, const std::function<void()>& trigger) {
    Steps().assign(steps.begin(), steps.end());
    trigger();
    WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
    Pump();
    Steps().clear();
  }

  // A note as the data file would bring it.
  void Store(int k, const char* title, int16_t x, int16_t y, int16_t cx, int16_t cy) {
    NoteRecord& r = notes[k];
    r.createdDay = 3;
    r.createdMonth = 4;
    r.createdYear = 2024;
    // As a default title is held: NUL-terminated (a dialog pads with blanks).
    std::memset(r.title, 0, sizeof r.title);
    std::strncpy(r.title, title, 25);
    r.posX = x;
    r.posY = y;
    r.width = cx;
    r.height = cy;
  }
  void Restore(int k, std::string_view text = {}) {
    notesReady = 0;
    OpenStoredNote(static_cast<int16_t>(k), text);
    notesReady = 1;
  }

  // The note's frame made active with the focus in its text, so keys reach it.
  void Focus(int k) {
    WinSetActiveWindow(HWND_DESKTOP, noteWindows[k].window);
    GuiWindow text;
    GetNoteText(static_cast<int16_t>(k), &text);
    WinSetFocus(HWND_DESKTOP, text.window);
    Pump();
  }
  void AltKey(int k, USHORT vkey) {
    Focus(k);
    Screen().Key(vkey, os2::kAlt);
    Pump();
  }

  static GuiWindow Text(int k) {
    GuiWindow w;
    GetNoteText(static_cast<int16_t>(k), &w);
    return w;
  }
  static GuiWindow Spare(int k) {
    GuiWindow w;
    GetSpareText(static_cast<int16_t>(k), &w);
    return w;
  }
  static SHORT Prop(const GuiWindow& w, USHORT p) { return GuiGetProperty(&w, p); }
  static SHORT Prop(int k, USHORT p) { return GuiGetProperty(&noteWindows[k], p); }
  static std::string TextOf(const GuiWindow& w) {
    GuiString s;
    GuiGetTextProperty(&s, &w, GUIP_TEXT);
    std::string out = GuiStringText(&s) ? GuiStringText(&s) : "";
    GuiStringDestroy(&s);
    return out;
  }
  static void SetTextOf(const GuiWindow& w, const char* text) {
    GuiString s;
    GuiStringConstructText(&s, text);
    GuiSetTextProperty(&w, GUIP_TEXT, &s);
    GuiStringDestroy(&s);
  }
  static bool Shown(HWND w) { return WinIsWindowVisible(w) != FALSE; }

  static HWND List() { return WinWindowFromID(PanelObject().client, IDC_PANEL_NOTE_LIST); }
  // The main panel's list: (text, handle) per entry.
  static std::vector<std::pair<std::string, LONG>> ListEntries() {
    std::vector<std::pair<std::string, LONG>> out;
    HWND list = List();
    const LONG n = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, nullptr, nullptr));
    for (LONG i = 0; i < n; ++i) {
      char text[64] = {};
      WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text), MPFROMP(text));
      out.emplace_back(text, LONGFROMMR(WinSendMsg(list, LM_QUERYITEMHANDLE, MPFROMSHORT(i), nullptr)));
    }
    return out;
  }

  TestStoreHost host;
  TestPanel panel;
  BoxRecorder boxes;
};

}  // namespace notetest
