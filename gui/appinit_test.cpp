// The application's start and its message filter: WM_QUIT asks the main window once,
// however many modal loops it ends, and never again from inside the query's own box.
#include "gui/app.h"
#include "gui/box_recorder_test.h"
#include "gui/errors.h"
#include "gui/messages.h"
#include "gui/testdata/app_ids.h"
#include "gui/window.h"
#include "os2/os2.h"
#include "os2/win/platform.h"
#include "os2/win/shutdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the main window's client saw and how it answers.
struct ClientState {
  int queries = 0;
  ULONG answer = 1;      // to WM_GUIQUERYQUIT
  bool askUser = false;  // answer with a Yes/No box instead: Yes quits
  char boxKey = 0;       // the key that answers that box
  int boxes = 0;
  std::vector<ULONG> seen;  // WM_USER.. and WM_HELP, in order
  std::vector<std::string> ends;
  SHORT exitCodeSeen = -1;
  bool quitLaterInInner = false;  // the inner dialog also posts kQuitLater behind its WM_QUIT
};
ClientState g;
HWND g_frame = 0;
HAB g_hab = 0;

constexpr ULONG kDismiss = WM_USER;       // ends the main window's loop with 42
constexpr ULONG kQuitLater = WM_USER + 1;  // a later WM_QUIT, now answered with 1
constexpr ULONG kOpenDialogs = WM_USER + 2;

MRESULT InnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_INITDLG) {
    WinPostQueueMsg(GuiGetApp()->queue, WM_QUIT, nullptr, nullptr);
    if (g.quitLaterInInner) WinPostMsg(WinWindowFromID(g_frame, FID_CLIENT), WM_USER + 1, nullptr, nullptr);
  }
  if (msg == WM_DESTROY) g.ends.push_back("inner");
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

MRESULT OuterProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_INITDLG) WinPostMsg(hwnd, WM_USER, nullptr, nullptr);
  if (msg == WM_USER) {
    WinDlgBox(HWND_DESKTOP, hwnd, InnerProc, 0, IDD_APP_INNER, nullptr);
    g.ends.push_back("inner loop");
  }
  if (msg == WM_DESTROY) g.ends.push_back("outer");
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_GUIQUERYQUIT: {
      ++g.queries;
      if (!g.askUser) return MRFROMLONG(g.answer);
      if (g.queries > 1) return MRFROMLONG(0);  // asked again from inside the box: counted, no second box
      // A second WM_QUIT arrives while the box is up; the key answers the box after it.
      WinPostQueueMsg(GuiGetApp()->queue, WM_QUIT, nullptr, nullptr);
      WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
      GuiWindow main{};
      main.window = g_frame;
      main.client = hwnd;
      GuiString caption, text;
      GuiStringConstructText(&caption, "Save Notes");
      GuiStringConstructText(&text, "Saving failed. Quit anyway?");
      GuiMessageBoxSpec spec;
      SHORT chosen = GuiMessageBox(&main, GuiMakeMessageBoxSpec(&spec, 4, 0x14), &caption, &text);
      GuiStringDestroy(&caption);
      GuiStringDestroy(&text);
      WinPostMsg(hwnd, kDismiss, nullptr, nullptr);  // ends the loop if it goes on
      return MRFROMLONG(chosen == 6 ? 1 : 0);  // MBID_YES
    }
    case WM_HELP:
      g.seen.push_back(msg);
      return nullptr;
    case kDismiss:
      g.seen.push_back(msg);
      WinDismissDlg(g_frame, 42);
      return nullptr;
    case kQuitLater:
      g.seen.push_back(msg);
      g.exitCodeSeen = GuiGetApp()->exitCode;
      g.answer = 1;
      WinPostQueueMsg(GuiGetApp()->queue, WM_QUIT, nullptr, nullptr);
      return nullptr;
    case kOpenDialogs:
      g.seen.push_back(msg);
      WinDlgBox(HWND_DESKTOP, g_frame, OuterProc, 0, IDD_APP_OUTER, nullptr);
      g.ends.push_back("outer loop");
      return nullptr;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

// The frame hands the query to its client, as the runtime's frame procedure does.
PFNWP g_frameProc = nullptr;
MRESULT FrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_GUIQUERYQUIT) return WinSendMsg(WinWindowFromID(hwnd, FID_CLIENT), msg, mp1, mp2);
  return g_frameProc(hwnd, msg, mp1, mp2);
}

// Answers the query's box when the marker posted behind the second WM_QUIT comes.
BOOL AnswerBox(HAB, PQMSG q, ULONG msgf) {
  if (msgf != MSGF_MESSAGEBOX || q->msg != WM_NULL || q->hwnd) return FALSE;
  ++g.boxes;
  os2::Platform::Current().headless()->Char(g.boxKey);
  return TRUE;
}

class AppLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    g = ClientState{};
    app = GuiGetApp();
    GuiAppInit(app);
    GuiSetAppName("Vellux", "Velluno/2");
    g_hab = app->anchorBlock;
    ASSERT_NE(app->queue, 0u);
    ASSERT_TRUE(WinRegisterClass(app->anchorBlock, "AppTestClient", ClientProc, 0, 0));
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    HWND client = 0;
    g_frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "AppTestClient", "Main", 0, 0, 0, &client);
    ASSERT_NE(g_frame, 0u);
    WinSetWindowPos(g_frame, HWND_TOP, 100, 100, 300, 200, SWP_MOVE | SWP_SIZE);
    g_frameProc = WinSubclassWindow(g_frame, FrameProc);
    clientWindow = client;
    app->mainWindow = g_frame;
    WinSetHook(app->anchorBlock, app->queue, HK_MSGFILTER, reinterpret_cast<PFN>(AnswerBox), 0);
  }
  void TearDown() override {
    WinReleaseHook(app->anchorBlock, app->queue, HK_MSGFILTER, reinterpret_cast<PFN>(AnswerBox), 0);
    Pump();
    WinDestroyWindow(g_frame);
    GuiAppTerm();
  }
  // Dispatches what is left (paint included).
  void Pump() {
    QMSG q;
    for (int i = 0; i < 1000 && WinPeekMsg(app->anchorBlock, &q, 0, 0, 0, PM_REMOVE); ++i)
      WinDispatchMsg(app->anchorBlock, &q);
  }
  // The program's message loop: the main window's modal loop.
  ULONG Run() { return WinProcessDlg(g_frame); }
  // A WM_QUIT that ended the loops is back at the head of the queue.
  bool QuitWaiting() {
    QMSG q;
    return WinPeekMsg(app->anchorBlock, &q, 0, WM_QUIT, WM_QUIT, PM_REMOVE);
  }

  os2::Platform platform;
  GuiApp* app = nullptr;
  HWND clientWindow = 0;
};

TEST_F(AppLoop, RefusedQuitKeepsRunningAndTheExitCode) {
  g.answer = 0;
  GuiQuit(3);
  WinPostMsg(clientWindow, kQuitLater, nullptr, nullptr);
  EXPECT_EQ(Run(), DID_ERROR);  // ended by the later WM_QUIT
  EXPECT_EQ(g.queries, 2);
  EXPECT_EQ(g.seen, (std::vector<ULONG>{kQuitLater}));  // still running after the refusal
  EXPECT_EQ(g.exitCodeSeen, 3);
  EXPECT_EQ(app->exitCode, 3);
  EXPECT_TRUE(QuitWaiting());
}

TEST_F(AppLoop, RefusedShutdownIsCancelledAndTheProgramGoesOn) {
  g.answer = 0;
  os2::win::PostShutdown();
  WinPostMsg(clientWindow, kDismiss, nullptr, nullptr);
  EXPECT_EQ(Run(), 42u);
  EXPECT_EQ(g.queries, 1);
  EXPECT_FALSE(QuitWaiting());
}

TEST_F(AppLoop, QuitWithMp1IsNotAQuery) {
  WinPostQueueMsg(app->queue, WM_QUIT, MPFROMLONG(1), nullptr);
  EXPECT_EQ(Run(), DID_ERROR);
  EXPECT_EQ(g.queries, 0);
  EXPECT_TRUE(QuitWaiting());
}

TEST_F(AppLoop, QuitInsideNestedModalWindowsAsksOnceAndEndsThemAll) {
  WinPostMsg(clientWindow, kOpenDialogs, nullptr, nullptr);
  EXPECT_EQ(Run(), DID_ERROR);
  EXPECT_EQ(g.queries, 1);
  EXPECT_EQ(g.ends, (std::vector<std::string>{"inner", "inner loop", "outer", "outer loop"}));
  EXPECT_TRUE(QuitWaiting());
}

TEST_F(AppLoop, QuitInsideNestedModalWindowsRefusedLeavesThemRunning) {
  g.answer = 0;
  g.quitLaterInInner = true;  // read by the inner loop after the refusal
  WinPostMsg(clientWindow, kOpenDialogs, nullptr, nullptr);
  EXPECT_EQ(Run(), DID_ERROR);
  EXPECT_EQ(g.queries, 2);  // the refused one, then the later one that ended everything
  EXPECT_EQ(g.ends, (std::vector<std::string>{"inner", "inner loop", "outer", "outer loop"}));
}

TEST_F(AppLoop, QueryWithABoxIsNotEnteredAgainFromTheBox) {
  struct Case {
    char key;
    ULONG result;   // of the main loop
    bool running;   // after the query
  } cases[] = {{'y', DID_ERROR, false}, {'n', 42, true}};
  GuiMessageBoxPresenter before = GuiSetMessageBoxPresenter(&GuiSystemMessageBox);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    g = ClientState{};
    g.askUser = true;
    g.boxKey = c.key;
    GuiQuit(0);
    EXPECT_EQ(Run(), c.result);
    EXPECT_EQ(g.queries, 1);
    EXPECT_EQ(g.boxes, 1);
    EXPECT_EQ(g.seen.size(), c.running ? 1u : 0u);
    QuitWaiting();
    Pump();
  }
  GuiSetMessageBoxPresenter(before);
}

TEST_F(AppLoop, WithoutMainWindowQuitIsSwallowed) {
  app->mainWindow = 0;
  GuiQuit(5);
  WinPostMsg(clientWindow, kDismiss, nullptr, nullptr);
  EXPECT_EQ(Run(), 42u);
  EXPECT_EQ(g.queries, 0);
  EXPECT_EQ(app->exitCode, 5);
  EXPECT_FALSE(QuitWaiting());
}

// Records what a help instance would be told.
std::vector<std::pair<ULONG, ULONG>> g_help;
std::string g_helpLibrary;
MRESULT HelpProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg >= HM_DISMISS_WINDOW && msg <= HM_INFORM) {
    bool named = msg == HM_SET_HELP_LIBRARY_NAME;
    if (named) g_helpLibrary = static_cast<const char*>(PVOIDFROMMP(mp1));
    g_help.push_back({msg, named ? 0 : LONGFROMMP(mp1)});
    return MRFROMLONG(7);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(AppLoop, HelpStepsWithAndWithoutHelpInstance) {
  // Without one (always, in this system): nothing is asked, the libraries are just noted.
  EXPECT_EQ(GuiShowHelp(12), 0);
  EXPECT_EQ(GuiHelpIndex(), 0);
  EXPECT_EQ(GuiHelpContents(), 0);
  GuiSetHelpFile("Other.hlp", 0);
  WinPostMsg(clientWindow, WM_HELP, nullptr, nullptr);
  WinPostMsg(clientWindow, kDismiss, nullptr, nullptr);
  EXPECT_EQ(Run(), 42u);
  EXPECT_EQ(g.seen, (std::vector<ULONG>{WM_HELP, kDismiss}));  // WM_HELP goes on to the window
  EXPECT_STREQ(app->loadedHelpLibrary, "Other.hlp");

  // With one, a changed library is passed on before the help message goes on.
  g_help.clear();
  ASSERT_TRUE(WinRegisterClass(app->anchorBlock, "AppTestHelp", HelpProc, 0, 0));
  HWND help = WinCreateWindow(HWND_OBJECT, "AppTestHelp", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
  app->helpInstance = help;
  GuiSetHelpFile(nullptr, 0);
  WinPostMsg(clientWindow, WM_HELP, nullptr, nullptr);
  WinPostMsg(clientWindow, WM_HELP, nullptr, nullptr);  // unchanged: nothing more to tell
  WinPostMsg(clientWindow, kDismiss, nullptr, nullptr);
  EXPECT_EQ(Run(), 42u);
  EXPECT_STREQ(app->loadedHelpLibrary, "Vellux.hlp");
  EXPECT_EQ(GuiShowHelp(12), 7);
  EXPECT_EQ(GuiHelpIndex(), 7);
  EXPECT_EQ(GuiHelpContents(), 7);
  EXPECT_EQ(g_help, (std::vector<std::pair<ULONG, ULONG>>{{HM_SET_HELP_LIBRARY_NAME, 0},
                                                          {HM_LOAD_HELP_TABLE, 0xFFFF0FA0u},
                                                          {HM_DISPLAY_HELP, 12},
                                                          {HM_HELP_INDEX, 0},
                                                          {HM_HELP_CONTENTS, 0}}));
  EXPECT_EQ(g_helpLibrary, "Vellux.hlp");
  app->helpInstance = 0;
  WinDestroyWindow(help);
}

TEST(AppInit, StartsPmForTheMainThread) {
  os2::Platform platform;
  GuiApp* app = GuiGetApp();
  GuiEnterEvent(MPFROMLONG(1));
  GuiAppInit(app);
  EXPECT_NE(app->anchorBlock, 0u);
  EXPECT_NE(app->queue, 0u);
  EXPECT_EQ(GuiEventDepth(), 0);
  EXPECT_TRUE(GuiIsMainThread());
  EXPECT_EQ(GuiDescribeDesktop()->window, WinQueryDesktopWindow(0, 0));
  EXPECT_EQ(GuiDescribeObjectWindow()->client, WinQueryObjectWindow(HWND_DESKTOP));
  GuiAppTerm();
  EXPECT_EQ(app->queue, 0u);
}

}  // namespace
