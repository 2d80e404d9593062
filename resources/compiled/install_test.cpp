// The installer's resources, compiled here from its script with the compiler
// the build uses (this test's module 0 holds the notes program's): its window
// with the client and controls, and its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "os2/res/compiler.h"
#include "os2/res/pmres.h"
#include "resources/install_ids.h"
#include "resources/compiled/template_checks.h"

namespace restpl {
namespace {

// Order matters here: ExpectControls compares row i with child i, and the test below also takes
// rows 0 and 1 as the red headings and row 2 as the picture button, so an inserted row shifts
// those too. A text limit of 259 is 0x103, which EntryData turns into the bytes 8, 0, 3, 1 and
// four zeros.
const ControlRow kInstallControls[] = {
    {kNoId, "GUISTATIC", "Velluno/2 Installation", 13, 119, 222, 10, kText | G, "14.Courier", 0},
    {kNoId, "GUISTATIC", "Velluno/2 version 2.2", 13, 107, 174, 10, kText | G, "14.Courier", 0},
    {3002, "GUIPICBUTTON", "", 198, 94, 45, 25, 0x80000504, nullptr, 0},
    {kNoId, "GUISTATIC", "Install Details", 7, 34, 234, 61, kGroupBox | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Source path:", 13, 73, 54, 8, kText | G, nullptr, 0},
    {3006, "GUIENTRYFIELD", "", 72, 73, 148, 8, kEntry | T, nullptr, 259},
    {kNoId, "GUISTATIC", "Target path:", 13, 60, 54, 8, kText | G, nullptr, 0},
    {3001, "GUIENTRYFIELD", "", 72, 60, 148, 8, kEntry | T, nullptr, 259},
    {3003, "GUIBUTTON", "Create icon on desktop", 13, 41, 112, 10, kCheck | G | T, nullptr, 0},
    {3004, "GUIBUTTON", "Install", 60, 5, 40, 14, kPush | G | T, nullptr, 0},
    {3005, "GUIBUTTON", "Cancel", 160, 5, 40, 14, kPush | T, nullptr, 0},
};

class Installer : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string root = VX_SOURCE_DIR;
    os2::res::CompileOptions options;
    options.includeDirs = {root + "/resources", root, root + "/os2"};
    options.preludes = {root + "/os2/os2.h"};
    os2::res::DiskReader reader;
    os2::res::CompileResult r = os2::res::CompileResources(root + "/resources/install.rc", options, reader);
    ASSERT_TRUE(r.ok) << r.error;
    blob_ = r.blob;
    std::string error;
    // RegisterModule gets a pointer into blob_, a member, so the bytes outlast the module:
    // TearDown unregisters it before the fixture is destroyed.
    module_ = os2::res::RegisterModule(blob_.data(), blob_.size(), &error);
    ASSERT_NE(module_, NULLHANDLE) << error;
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp has failed; module_ is then still NULLHANDLE,
    // and there is nothing to unregister.
    if (module_) os2::res::UnregisterModule(module_);
  }
  std::vector<uint8_t> blob_;
  HMODULE module_ = NULLHANDLE;
};

TEST_F(Installer, WindowAndControls) {
  DialogTemplate t;
  ASSERT_TRUE(os2::res::LoadDialogTemplate(module_, IDD_INSTALL, &t));
  const DialogItem& f = t.root;
  EXPECT_EQ(f.classNumber, 1u);
  EXPECT_EQ(f.id, IDD_INSTALL);
  EXPECT_EQ(f.text, "Software Installation");
  EXPECT_EQ(f.x, 138);
  EXPECT_EQ(f.y, 73);
  EXPECT_EQ(f.cx, 262);
  EXPECT_EQ(f.cy, 135);
  EXPECT_EQ(f.style, FS_NOBYTEALIGN | FS_DLGBORDER);
  EXPECT_TRUE(f.hasFrameFlags);
  EXPECT_EQ(f.frameFlags, FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_MAXBUTTON);
  ASSERT_EQ(f.children.size(), 1u);
  const DialogItem& client = f.children[0];
  EXPECT_EQ(client.id, FID_CLIENT);
  EXPECT_EQ(client.className, "Frame1");
  // Colour joins the four parameter bytes low byte first, so 00 0C FF 00 reads as 0xFF0C00. A
  // missing parameter gives nullopt, which equals no colour.
  EXPECT_EQ(Colour(client, PP_FOREGROUNDCOLOR), kBlack);
  EXPECT_EQ(Colour(client, PP_BACKGROUNDCOLOR), kLightGrey);
  ExpectControls(client, kInstallControls);
  // The two heading lines are red.
  for (size_t i = 0; i < client.children.size(); ++i)
    EXPECT_EQ(Colour(client.children[i], PP_FOREGROUNDCOLOR), i < 2 ? std::optional<ULONG>(0xFF0C00) : std::nullopt)
        << i;
  // ExpectControls leaves a GUIPICBUTTON's control data unchecked, so it is compared here. Read as
  // ReadPicData in standins.cpp does, it is 30 bytes long with no border or bevel and one entry:
  // id 0x03F2 (1010), flags 0x0521, type 3, a bitmap centred both ways.
  EXPECT_EQ(client.children[2].ctlData, Hex("1e001e000100000000000000000000000000010000000000f20321050300"));
}

TEST_F(Installer, OnlyItsWindowAndPicture) {
  auto got = os2::res::ListResources(module_);
  // Pairs sort by type, then id, so the listing's own order doesn't matter, but the expected list
  // has to be written in sorted order.
  std::sort(got.begin(), got.end());
  std::vector<std::pair<USHORT, USHORT>> expected = {{RT_BITMAP, IDB_INSTALL_PICTURE},
                                                      {RT_DIALOG, IDD_INSTALL}};
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace restpl
