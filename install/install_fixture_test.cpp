// The installer's test fixture (install_fixture_test.h).
#include "install/install_fixture_test.h"

#include <cstdlib>

#include "gui/app.h"
#include "gui/properties.h"
#include "install/installer.h"
#include "os2/os2.h"

namespace installtest {
namespace {

std::vector<Box> g_boxes;

// Stands in for the real message box: it notes what would be shown and answers OK at once, so no
// box waits for input during a run. Null texts are recorded as empty.
ULONG RecordBox(HWND, HWND owner, const char* text, const char* caption, ULONG windowId, ULONG style) {
  g_boxes.push_back({caption ? caption : "", text ? text : "", windowId, style, owner});
  return MBID_OK;
}

// The steps run from the loop's message filter when a marker message (WM_NULL
// to no window, tagged) comes up. A marker first goes round the queue a few
// times, so that what the last step's input posted (a button's WM_COMMAND) is
// handled before the next step.
std::vector<Step> g_steps;
size_t g_next = 0;
bool g_forced = false;
// Only its address matters: it tells the markers from other WM_NULL messages.
int g_tag;
// A marker posted with 4 is posted again with 3, 2, 1 and 0, so the next step runs when it comes
// up for the fifth time.
constexpr LONG kHops = 4;

void PostMarker(LONG hops) { WinPostMsg(NULLHANDLE, WM_NULL, MPFROMLONG(hops), &g_tag); }

// TRUE keeps a marker from being processed further; every other message gets FALSE and takes its
// normal way.
BOOL StepFilter(HAB, PQMSG q, ULONG) {
  if (q->msg != WM_NULL || q->hwnd || q->mp2 != &g_tag) return FALSE;
  const LONG hops = LONGFROMMP(q->mp1);
  if (hops > 0) {
    PostMarker(hops - 1);
  } else if (g_next < g_steps.size()) {
    g_steps[g_next++]();
    // Posted only after the step has returned, and after the last step too, so that the following
    // round can find the window still open.
    PostMarker(kHops);
  } else {
    // Every step has run and the window is still open.
    g_forced = true;
    GuiDismissWindow(&installWindow, 99);
  }
  return TRUE;
}

// Injected clicks need desktop coordinates: a control 80 wide and 24 high gives 40, 12 in its own
// window, which is then mapped to the desktop.
POINTL Centre(HWND hwnd) {
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  POINTL p{(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
  return p;
}

}  // namespace

void InstallerTest::SetUp() {
  DriveFixture::SetUp();
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME"}) {
    const char* v = std::getenv(name);
    // An unset variable is kept as nullopt, apart from an empty one, so that TearDown can unset it
    // again.
    savedEnv_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
  }
  home_ = root_ / "home";
  desktop_ = home_ / "Desktop";
  apps_ = root_ / "data" / "applications";
  // Only the home folder is made; the desktop and applications folders are left for the installer,
  // and a test checks that the latter stays absent.
  fs::create_directories(home_);
  ::setenv("HOME", home_.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  dist_ = c_ / "dist";
  fs::create_directories(dist_);
  // The installer opens installf.lst by its bare name, so the list must lie in the current
  // directory.
  ChangeWorkingDir(dist_);
  g_boxes.clear();
  previousPresenter_ = GuiSetMessageBoxPresenter(&RecordBox);
}

void InstallerTest::TearDown() {
  GuiSetMessageBoxPresenter(previousPresenter_);
  for (const auto& [name, value] : savedEnv_) {
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
  DriveFixture::TearDown();
}

Outcome InstallerTest::Run(const std::vector<Step>& steps, const std::string& argv0) {
  Outcome out;
  std::string arg0 = argv0;
  char* argv[] = {arg0.data(), nullptr};
  g_steps = steps;
  g_next = 0;
  g_forced = false;
  g_boxes.clear();
  GuiApp* app = GuiGetApp();
  if (!InstallOpen(1, argv)) {
    ADD_FAILURE() << "the installer's window did not load";
    GuiAppTerm();
    return out;
  }
  // The hook needs the queue that exists once the window is open, and the first marker must be
  // waiting before InstallRun enters the loop.
  WinSetHook(app->anchorBlock, app->queue, HK_MSGFILTER, reinterpret_cast<PFN>(&StepFilter), 0);
  PostMarker(kHops);
  const SHORT result = InstallRun();
  WinReleaseHook(app->anchorBlock, app->queue, HK_MSGFILTER, reinterpret_cast<PFN>(&StepFilter), 0);
  QMSG q;
  // Looks for a WM_QUIT left in the queue after the loop and takes it out; this must come before
  // the queue is emptied below.
  out.quit = WinPeekMsg(app->anchorBlock, &q, 0, WM_QUIT, WM_QUIT, PM_REMOVE);
  out.forced = g_forced;
  out.dismissed = !out.quit && !out.forced && result == 0;
  EXPECT_EQ(g_next, steps.size()) << "the installer ended before its last step";
  out.exitCode = app->exitCode;
  out.boxes = g_boxes;
  GuiDestroyWindow(&installWindow);
  // A marker can still be queued here, because StepFilter posts one after each step, even the one
  // that ended the window.
  while (WinPeekMsg(app->anchorBlock, &q, 0, 0, 0, PM_REMOVE)) {
  }
  GuiAppTerm();
  return out;
}

Step InstallerTest::Click(USHORT id) {
  // The control is looked up when the step runs, since the steps are built before Run opens the
  // window.
  return [this, id] {
    const HWND hwnd = WinWindowFromID(installWindow.client, id);
    ASSERT_NE(hwnd, NULLHANDLE) << "no control " << id;
    const POINTL p = Centre(hwnd);
    screen()->Click(p.x, p.y);
  };
}

// Clicks into the field, selects all its text and types over it.
Step InstallerTest::SetField(USHORT id, const std::string& text) {
  Step click = Click(id);
  return [this, click, text] {
    click();
    // Home and then Shift+End select the whole text, so typing replaces it. Typing nothing would
    // leave the old text, hence the Delete for an empty one.
    screen()->Key(VK_HOME);
    screen()->Key(VK_END, os2::kShift);
    if (text.empty())
      screen()->Key(VK_DELETE);
    else
      screen()->Type(text.c_str());
  };
}

Step InstallerTest::Close() {
  return [] { WinPostMsg(installWindow.window, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE)); };
}

std::vector<fs::path> InstallerTest::Launchers() const {
  std::vector<fs::path> out;
  std::error_code ec;
  // With the error code, a desktop folder that does not exist gives an empty list instead of an
  // exception.
  for (const auto& e : fs::directory_iterator(desktop_, ec))
    if (e.path().extension() == ".desktop") out.push_back(e.path());
  return out;
}

std::string FieldText(USHORT id) {
  GuiWindow w;
  GuiBindControl(&installWindow, &w, id, "Entry Field");
  GuiString s;
  GuiGetTextProperty(&s, &w, GUIP_TEXT);
  std::string out = GuiStringText(&s) ? GuiStringText(&s) : "";
  GuiStringDestroy(&s);
  return out;
}

bool Checked(USHORT id) {
  GuiWindow w;
  GuiBindControl(&installWindow, &w, id, "Checkbox");
  return GuiGetProperty(&w, GUIP_CHECKED) != 0;
}

}  // namespace installtest
