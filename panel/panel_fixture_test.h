// Fixture of the main panel's tests: the platform on the headless screen, the
// runtime's classes, the real main panel from template 3000 with its menu and
// keys, and real note windows opened in it, driven by injected mouse and keys.
#pragma once

#include "panel/panel.h"

#include "gui/app.h"
#include "gui/box_recorder_test.h"
#include "gui/errors.h"
#include "gui/messages.h"
#include "gui/properties.h"
#include "notewin/notes.h"
#include "os2/display/headless.h"
#include "os2/os2.h"
#include "os2/win/win_fixture.h"
#include "resources/vellux_ids.h"
#include "store/table.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace paneltest {
using namespace wintest;

// What the program's side of the panel saw.
struct ProgramCalls {
  int loaded = 0, exits = 0, saves = 0, queries = 0, closes = 0, configures = 0, abouts = 0;
  bool allowQuit = true;
  std::function<void()> openNotes;  // what start-up opens before the panel is set up
};

inline ProgramCalls& Calls() {
  static ProgramCalls c;
  return c;
}

// The part of start-up the tests stand in for: open the notes, set up the panel,
// let the notes react.
inline void TestLoaded() {
  ++Calls().loaded;
  notesReady = 0;
  if (Calls().openNotes) Calls().openNotes();
  SetUpMainPanel();
  notesReady = 1;
}

class PanelTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    Calls() = ProgramCalls{};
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
    ASSERT_TRUE(GuiRegisterRuntimeClasses(hab));
    ASSERT_TRUE(WinRegisterClass(hab, kMainPanelClass, MainPanelProc, CS_SIZEREDRAW, 0));
    std::memset(&notes, 0, sizeof notes);
    SetDefaults();
    defaultBackColor = -1;
    panelMinimized = 0;
    notesReady = 0;
    mainPanel = GuiWindow{};
    for (GuiWindow& w : noteWindows) w = GuiWindow{};
    PanelProgram program;
    program.loaded = TestLoaded;
    program.exit = [] { ++Calls().exits; };
    program.save = [] { ++Calls().saves; };
    program.configure = [] { ++Calls().configures; };
    program.productInformation = [] { ++Calls().abouts; };
    program.queryShutdown = [] {
      ++Calls().queries;
      return Calls().allowQuit;
    };
    SetPanelProgram(program);
  }

  void TearDown() override {
    for (int k = 1; k <= kNoteSlots; ++k)
      if (noteWindows[k].window && WinIsWindow(hab, noteWindows[k].window)) GuiDestroyWindow(&noteWindows[k]);
    if (mainPanel.window) GuiDestroyWindow(&mainPanel);
    DestroyNoteAccelTable();
    SetNotePanel(nullptr);
    SetPanelProgram({});
    WinTest::TearDown();
  }

  // Loads the panel as the main routine does, shows and activates it.
  void Start(std::function<void()> openNotes = nullptr) {
    Calls().openNotes = std::move(openNotes);
    GuiDefineWindow(&mainPanel, IDD_MAIN_PANEL, "Frame", MainPanelProc, 0);
    ASSERT_EQ(GuiLoadWindow(&mainPanel, GuiDescribeDesktop()), 1);
    GuiGetApp()->mainWindow = mainPanel.window;
    WinShowWindow(mainPanel.window, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, mainPanel.window);
    Pump();
  }

  os2::HeadlessScreen& Screen() { return *platform.headless(); }

  // A stored note as the data file gives it, opened as start-up opens it.
  static void Stored(int k, const char* title, int16_t visible = 1, int16_t x = 100, int16_t y = 100,
                     int16_t cx = 200, int16_t cy = 150) {
    NoteRecord& r = notes[k];
    r.createdDay = 1;
    r.createdMonth = 1;
    r.createdYear = 2024;
    SetNoteTitle(r, title);
    r.visible = visible;
    r.posX = x;
    r.posY = y;
    r.width = cx;
    r.height = cy;
    OpenStoredNote(static_cast<int16_t>(k), "");
  }

  static GuiWindow Control(ULONG id, const char* kind) {
    GuiWindow w{};
    GuiBindControl(&mainPanel, &w, id, kind);
    return w;
  }
  static HWND Item(ULONG id) { return WinWindowFromID(mainPanel.client, id); }
  static HWND List() { return Item(IDC_PANEL_NOTE_LIST); }
  static bool Enabled(ULONG id) { return WinIsWindowEnabled(Item(id)); }
  static bool MenuEnabled(USHORT id) {
    HWND bar = WinWindowFromID(mainPanel.window, FID_MENU);
    return !(SHORT1FROMMR(WinSendMsg(bar, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_DISABLED))) &
             MIA_DISABLED);
  }
  // All three delete controls agree; the state they share.
  static bool DeleteControlsEnabled() {
    const bool button = Enabled(IDC_PANEL_DELETE);
    EXPECT_EQ(MenuEnabled(IDM_OPTIONS_DELETE), button);
    EXPECT_EQ(MenuEnabled(IDM_OPTIONS_NOTE_DETAILS), button);
    return button;
  }
  static std::string Text(HWND hwnd) {
    char text[128] = "";
    WinQueryWindowText(hwnd, sizeof text, text);
    return text;
  }
  static bool Checked(ULONG id) { return SHORT1FROMMR(WinSendMsg(Item(id), BM_QUERYCHECK, nullptr, nullptr)) == 1; }

  // The list's entries as (title, slot), in list order.
  static std::vector<std::pair<std::string, int>> Entries() {
    std::vector<std::pair<std::string, int>> out;
    const SHORT n = SHORT1FROMMR(WinSendMsg(List(), LM_QUERYITEMCOUNT, nullptr, nullptr));
    for (SHORT i = 0; i < n; ++i) {
      char text[64] = "";
      WinSendMsg(List(), LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text), MPFROMP(text));
      // Titles are blank-filled fields; the list shows them as stored.
      out.emplace_back(TrimTrailingBlanks(text), static_cast<int>(LONGFROMMR(
                                 WinSendMsg(List(), LM_QUERYITEMHANDLE, MPFROMSHORT(static_cast<USHORT>(i)), nullptr))));
    }
    return out;
  }
  // An entry put in the list by hand, as damaged state would leave one.
  static void AddEntry(const char* text, ULONG handle) {
    const SHORT i = SHORT1FROMMR(WinSendMsg(List(), LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text)));
    WinSendMsg(List(), LM_SETITEMHANDLE, MPFROMSHORT(static_cast<USHORT>(i)), MPFROMLONG(handle));
  }
  // Selects an entry as a click would: the panel hears LN_SELECT.
  void Select(SHORT index) {
    WinSendMsg(List(), LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(index)), MPFROMSHORT(TRUE));
    Pump();
  }

  // Screen position of a point given in a window's coordinates.
  static POINTL OnScreen(HWND hwnd, LONG x, LONG y) {
    POINTL p{x, y};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
    return p;
  }
  static POINTL Centre(HWND hwnd) {
    SWP swp;
    WinQueryWindowPos(hwnd, &swp);
    return OnScreen(hwnd, swp.cx / 2, swp.cy / 2);
  }
  void ClickOn(HWND hwnd) {
    const POINTL p = Centre(hwnd);
    Screen().Click(p.x, p.y);
    Pump();
  }
  // The top line of the list, where its first entry is drawn.
  POINTL FirstEntry() {
    SWP swp;
    WinQueryWindowPos(List(), &swp);
    return OnScreen(List(), swp.cx / 2, swp.cy - 6);
  }
  void AltKey(char c) {
    Screen().Char(c, os2::kAlt);
    Pump();
  }
  void Command(USHORT id) {
    WinSendMsg(mainPanel.client, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    Pump();
  }

  static HWND NoteFrame(int k) { return noteWindows[k].window; }
  static bool NoteShown(int k) { return WinIsWindowVisible(NoteFrame(k)); }
  static SWP PosOf(HWND hwnd) {
    SWP swp;
    WinQueryWindowPos(hwnd, &swp);
    return swp;
  }
  static int SlotsInUse() {
    int n = 0;
    for (int k = 1; k <= kNoteSlots; ++k) n += SlotInUse(k);
    return n;
  }

  BoxRecorder boxes;
};

}  // namespace paneltest
