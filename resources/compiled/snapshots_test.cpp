// Every window template of both programs loaded with WinLoadDlg on the
// headless screen, with stand-ins for the runtime's controls, shown and
// photographed. A few pictures are kept in testdata and compared pixel for
// pixel (VX_UPDATE_SNAPSHOTS=1 rewrites them); with VX_SNAPSHOT_DIR set, the
// picture of every template is written there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "os2/dlg/units.h"
#include "os2/display/display.h"
#include "os2/gpi/gpi.h"
#include "os2/res/compiler.h"
#include "os2/res/module.h"
#include "os2/win/win_fixture.h"
#include "resources/compiled/standins.h"
#include "resources/install_ids.h"
#include "resources/vellux_ids.h"

namespace restpl {
namespace {

// The installer's resources, compiled from its script by the build's compiler
// (module 0 of this test is the notes program's).
class InstallerModule {
 public:
  // A constructor can't use gtest's ASSERT macros, since they return from the function. A failure
  // is kept in error_ instead, module_ stays NULLHANDLE, and the test that needs the module checks
  // for that.
  InstallerModule() {
    const std::string root = VX_SOURCE_DIR;
    os2::res::CompileOptions options;
    options.includeDirs = {root + "/resources", root, root + "/os2"};
    options.preludes = {root + "/os2/os2.h"};
    os2::res::DiskReader reader;
    os2::res::CompileResult r = os2::res::CompileResources(root + "/resources/install.rc", options, reader);
    error_ = r.error;
    if (!r.ok) return;
    blob_ = r.blob;
    module_ = os2::res::RegisterModule(blob_.data(), blob_.size(), &error_);
  }
  // Members are destroyed after this body, so blob_ still holds the module's bytes while it is
  // unregistered.
  ~InstallerModule() {
    if (module_) os2::res::UnregisterModule(module_);
  }
  HMODULE module() const { return module_; }
  const std::string& error() const { return error_; }

 private:
  std::vector<uint8_t> blob_;
  HMODULE module_ = NULLHANDLE;
  std::string error_;
};

struct Template {
  // Also the test's name in gtest and the stem of the .png file, so it must be unique and made of
  // letters, digits and underscores.
  const char* name;  // of its picture
  USHORT id;
  // True loads from InstallerModule's handle; false loads from NULLHANDLE, the test's own
  // resources.
  bool installer;
  bool kept;  // compared with the picture in testdata
  std::vector<USHORT> controls;  // ids the window must hold
};

// Found through the namespace of Template; gtest uses it to print the parameter in messages
// instead of dumping its bytes.
std::ostream& operator<<(std::ostream& os, const Template& t) { return os << t.name; }

// Rows that are not kept still have their loading, controls and place on the screen checked; they
// just have no picture to be compared with.
const Template kTemplates[] = {
    {"main_panel", IDD_MAIN_PANEL, false, true,
     {FID_TITLEBAR, FID_MENU, FID_MINMAX, FID_CLIENT, IDC_PANEL_PICTURE, IDC_PANEL_NOTE_LIST, IDC_PANEL_TILE_NONE,
      IDC_PANEL_EXIT}},
    {"note_1", IDD_NOTE_1, false, true, {FID_TITLEBAR, FID_SYSMENU, IDC_NOTE_TEXT, IDC_NOTE_TEXT_VSCROLL}},
    {"note_20", IDD_NOTE_20, false, false, {FID_TITLEBAR, FID_SYSMENU, IDC_NOTE_TEXT, IDC_NOTE_TEXT_VSCROLL}},
    {"post_details", IDD_POST_DETAILS, false, true,
     {FID_TITLEBAR, FID_SYSMENU, IDC_PD_TITLE, IDC_PD_ALARM_MINUTE, IDC_PD_BORDER_SIZEABLE, IDC_PD_CANCEL}},
    {"configuration", IDD_CONFIGURATION, false, false,
     {FID_TITLEBAR, FID_SYSMENU, IDC_CFG_PANEL_DATE, IDC_CFG_DEFAULT_BORDER, IDC_CFG_DEFAULT_VSCROLL}},
    {"print_note", IDD_PRINT_NOTE, false, false, {FID_TITLEBAR, FID_SYSMENU, IDC_OUT_GO, IDC_OUT_INCLUDE_DATE}},
    {"save_note", IDD_SAVE_NOTE, false, false, {FID_TITLEBAR, FID_SYSMENU, IDC_OUT_FILE_NAME, IDC_OUT_APPEND}},
    {"about", IDD_ABOUT, false, false, {FID_TITLEBAR, FID_SYSMENU, IDC_ABOUT_VERSION, IDC_ABOUT_PICTURE}},
    {"logo", IDD_LOGO, false, false, {IDC_LOGO_PANEL, IDC_LOGO_PICTURE, IDC_LOGO_OK, IDC_LOGO_VERSION}},
    {"launch_details", IDD_LAUNCH_DETAILS, false, false, {FID_TITLEBAR, FID_SYSMENU, IDC_LD_PATH, IDC_LD_PM}},
    {"association", IDD_ASSOCIATION, false, false, {FID_TITLEBAR, FID_SYSMENU, IDC_ASSOC_LIST, IDC_ASSOC_CANCEL}},
    {"installer", IDD_INSTALL, true, true,
     {FID_TITLEBAR, FID_SYSMENU, FID_MINMAX, FID_CLIENT, IDC_INST_PICTURE, IDC_INST_SOURCE, IDC_INST_CANCEL}},
};

class Snapshots : public wintest::WinTest {
 protected:
  void SetUp() override {
    // The base comes first because hab is set up there. The classes must then be registered before
    // WinLoadDlg creates controls of them.
    WinTest::SetUp();
    ASSERT_TRUE(RegisterStandIns(hab));
  }

  // Loads a template as the programs do, shows it active and on top, and
  // answers its picture; the window is destroyed afterwards.
  os2::FrameBuffer Load(HMODULE module, USHORT id, const std::vector<USHORT>& controls) {
    os2::FrameBuffer shot;
    SetStandInModule(module);
    HWND frame = WinLoadDlg(HWND_DESKTOP, NULLHANDLE, WinDefDlgProc, module, id, nullptr);
    EXPECT_NE(frame, NULLHANDLE) << "template " << id;
    // The function answers a value, so ASSERT can't be used; the empty picture makes the caller's
    // width check fail.
    if (!frame) return shot;
    EXPECT_FALSE(WinIsWindowVisible(frame)) << "every window is created hidden";
    // The id alone is not enough, as the installer's module has ids of its own. WM_UPDATEFRAME
    // then makes the frame take in the menu that was added after its creation.
    if (id == IDD_MAIN_PANEL && !module) {  // the runtime puts the panel's menu on itself
      EXPECT_NE(WinLoadMenu(frame, NULLHANDLE, IDD_MAIN_PANEL), NULLHANDLE);
      WinSendMsg(frame, WM_UPDATEFRAME, MPFROMLONG(FCF_MENU), nullptr);
    }
    HWND client = WinWindowFromID(frame, FID_CLIENT);
    if (client) {  // as the runtime does: a frame client's controls report to it
      HENUM e = WinBeginEnumWindows(client);
      while (HWND c = WinGetNextWindow(e)) WinSetOwner(c, client);
      WinEndEnumWindows(e);
    }
    // WinWindowFromID looks at immediate children only, so a control may be found on the frame or,
    // where there is one, on the client.
    for (USHORT c : controls)
      EXPECT_TRUE(WinWindowFromID(frame, c) || (client && WinWindowFromID(client, c))) << "control " << c;
    // Without SWP_MOVE and SWP_SIZE the four zeros are ignored, and the window keeps the place and
    // size its template gave it.
    WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    // The paints that showing the window calls for must be handled before the screen is read
    // below.
    Pump();

    SWP swp;
    WinQueryWindowPos(frame, &swp);
    const LONG screenCx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    EXPECT_TRUE(swp.x >= 0 && swp.y >= 0 && swp.x + swp.cx <= screenCx && swp.y + swp.cy <= screenCy)
        << "off the screen: " << swp.x << "," << swp.y << " " << swp.cx << "x" << swp.cy;
    const os2::FrameBuffer screen = platform.headless()->Snapshot();
    // A window partly off the screen has already failed the check above; clipping keeps the copy
    // inside the screen buffer all the same.
    const LONG x0 = std::max<LONG>(swp.x, 0), x1 = std::min(swp.x + swp.cx, screenCx);
    const LONG y0 = std::max<LONG>(swp.y, 0), y1 = std::min(swp.y + swp.cy, screenCy);
    shot.Resize(x1 - x0, y1 - y0);
    // Window coordinates count up from the bottom, buffer rows down from the top. On a screen 480
    // high, a window at y 100 and 200 high has y1 = 300, so its row 0 comes from screen row 180
    // and its row 199 from row 379.
    for (LONG y = 0; y < y1 - y0; ++y)
      for (LONG x = 0; x < x1 - x0; ++x) shot.Row(y)[x] = screen.Row(screenCy - y1 + y)[x0 + x];
    WinDestroyWindow(frame);
    return shot;
  }
};

class EveryTemplate : public Snapshots, public ::testing::WithParamInterface<Template> {};

TEST_P(EveryTemplate, LoadsShowsAndLooksAsKept) {
  const Template& t = GetParam();
  // Declared before the window is loaded, so the module stays registered until Load has destroyed
  // the window. It is built for every template, but only the installer's row requires that it
  // succeeded.
  InstallerModule installer;
  HMODULE module = NULLHANDLE;
  if (t.installer) {
    ASSERT_NE(installer.module(), NULLHANDLE) << installer.error();
    module = installer.module();
  }
  const os2::FrameBuffer shot = Load(module, t.id, t.controls);
  ASSERT_GT(shot.width, 0);
  const std::string file = std::string(t.name) + ".png";
  // Written before the comparison, so the picture is there to look at even when the test then
  // fails.
  if (const char* dir = std::getenv("VX_SNAPSHOT_DIR")) {
    EXPECT_TRUE(os2::gpi::WritePng(shot, std::string(dir) + "/" + file)) << dir;
  }
  if (!t.kept) return;
  const std::string path = std::string(VX_SOURCE_DIR) + "/resources/compiled/testdata/" + file;
  // Only the variable's presence counts, not its value. The kept picture is then rewritten and the
  // test ends without comparing.
  if (std::getenv("VX_UPDATE_SNAPSHOTS")) {
    ASSERT_TRUE(os2::gpi::WritePng(shot, path));
    return;
  }
  os2::FrameBuffer expected;
  ASSERT_TRUE(os2::gpi::ReadPng(path, &expected)) << "missing snapshot " << path;
  // The sizes come first so that a difference shows as numbers; the pixel check then just names
  // the file.
  ASSERT_EQ(expected.width, shot.width);
  ASSERT_EQ(expected.height, shot.height);
  EXPECT_TRUE(expected.pixels == shot.pixels) << "the window looks different from " << path;
}

// The suffix from each row's name gives tests such as
// Templates/EveryTemplate.LoadsShowsAndLooksAsKept/main_panel, which a gtest filter can pick out.
INSTANTIATE_TEST_SUITE_P(Templates, EveryTemplate, ::testing::ValuesIn(kTemplates),
                         [](const auto& info) { return std::string(info.param.name); });

// The twenty note windows load alike, each where its slot's note first appears.
TEST_F(Snapshots, EveryNoteTemplateLoads) {
  const USHORT ids[] = {IDD_NOTE_1,  IDD_NOTE_2,  IDD_NOTE_3,  IDD_NOTE_4,  IDD_NOTE_5,  IDD_NOTE_6,  IDD_NOTE_7,
                        IDD_NOTE_8,  IDD_NOTE_9,  IDD_NOTE_10, IDD_NOTE_11, IDD_NOTE_12, IDD_NOTE_13, IDD_NOTE_14,
                        IDD_NOTE_15, IDD_NOTE_16, IDD_NOTE_17, IDD_NOTE_18, IDD_NOTE_19, IDD_NOTE_20};
  for (USHORT id : ids) {
    SCOPED_TRACE(testing::Message() << "template " << id);
    os2::res::DialogTemplate t;
    // The template is also read raw for its position in dialog units. Converted to pixels, this
    // must equal the place of the loaded window, whose parent is the desktop.
    ASSERT_TRUE(os2::res::LoadDialogTemplate(NULLHANDLE, id, &t));
    HWND note = WinLoadDlg(HWND_DESKTOP, NULLHANDLE, WinDefDlgProc, NULLHANDLE, id, nullptr);
    ASSERT_NE(note, NULLHANDLE);
    SWP swp;
    WinQueryWindowPos(note, &swp);
    EXPECT_EQ(swp.x, os2::dlg::DlgToPixelsX(t.root.x));
    EXPECT_EQ(swp.y, os2::dlg::DlgToPixelsY(t.root.y));
    EXPECT_NE(WinWindowFromID(note, IDC_NOTE_TEXT), NULLHANDLE);
    EXPECT_NE(WinWindowFromID(note, IDC_NOTE_TEXT_VSCROLL), NULLHANDLE);
    WinDestroyWindow(note);
  }
}

}  // namespace
}  // namespace restpl
