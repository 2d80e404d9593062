/*
 * Checks how the process-wide application record takes its names, arguments and help file. The
 * tests write to the one record GuiGetApp returns, so values outlive a test, and those that depend
 * on names set them first. No PM start is needed here.
 */
#include "gui/app.h"
#include "os2/dos/doscalls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(App, SetAppNameFillsFileNamesAndTitle) {
  GuiApp* app = GuiGetApp();
  // Nonzero values left in the record first, so the zeros expected below prove a reset.
  app->mainWindow = 5;
  app->exitCode = 3;
  app->helpTableModule = 9;
  GuiSetAppName("Vellux", "Velluno/2");
  EXPECT_STREQ(app->title, "Velluno/2");
  EXPECT_STREQ(app->defaultMessageFile, "Vellux.msg");
  EXPECT_STREQ(app->currentMessageFile, "Vellux.msg");
  EXPECT_STREQ(app->defaultHelpLibrary, "Vellux.hlp");
  EXPECT_STREQ(app->loadedHelpLibrary, "Vellux.hlp");
  EXPECT_STREQ(app->wantedHelpLibrary, "Vellux.hlp");
  EXPECT_EQ(app->mainWindow, 0u);
  EXPECT_EQ(app->helpInstance, 0u);
  EXPECT_EQ(app->helpTableModule, 0u);
  EXPECT_EQ(app->exitCode, 0);
  PPIB pib = nullptr;
  DosGetInfoBlocks(nullptr, &pib);
  EXPECT_EQ(app->processId, pib->pib_ulpid);
}

TEST(App, OverlongNamesAreCutWholeAndKeepTheirSuffix) {
  std::string name(300, 'n');
  // 254 bytes plus a two-byte character make 256, one more than the 255 that fit before the
  // terminator; half a character must not stay.
  std::string title = std::string(254, 't') + "\xC3\xA9";  // the last character does not fit
  GuiSetAppName(name.c_str(), title.c_str());
  GuiApp* app = GuiGetApp();
  // 255 usable bytes less the 4 of the suffix leave 251 for the name.
  EXPECT_EQ(std::string(app->defaultMessageFile), std::string(251, 'n') + ".msg");
  EXPECT_EQ(std::string(app->wantedHelpLibrary), std::string(251, 'n') + ".hlp");
  EXPECT_EQ(std::string(app->title), std::string(254, 't'));
  GuiSetAppName("Vellux", "Velluno/2");
}

TEST(App, Arguments) {
  char a0[] = "C:\\VELLUX\\VELLUX.EXE", a1[] = "D:5";
  char* argv[] = {a0, a1, nullptr};
  GuiSetArgs(2, argv);
  EXPECT_EQ(GuiArgCount(), 2);
  struct Case {
    LONG index;
    const char* text;
  } cases[] = {{0, "C:\\VELLUX\\VELLUX.EXE"}, {1, "D:5"}, {2, ""}, {-1, ""}, {1000, ""}};
  for (const Case& c : cases) {
    // GuiArg constructs the string itself, so each pass needs a fresh one and destroys it.
    GuiString s;
    GuiArg(&s, c.index);
    ASSERT_NE(GuiStringText(&s), nullptr) << c.index;  // out of range is the empty string, not null
    EXPECT_STREQ(GuiStringText(&s), c.text) << c.index;
    GuiStringDestroy(&s);
  }
  GuiSetArgs(0, nullptr);
  GuiString s;
  EXPECT_STREQ(GuiStringText(GuiArg(&s, 0)), "");
  GuiStringDestroy(&s);
}

TEST(App, SetHelpFile) {
  GuiSetAppName("Vellux", "Velluno/2");
  GuiApp* app = GuiGetApp();
  GuiSetHelpFile("OTHER.HLP", 7);
  EXPECT_STREQ(app->wantedHelpLibrary, "OTHER.HLP");
  EXPECT_EQ(app->helpTableModule, 7u);
  // Only the wanted name changes here; the loaded one follows when the message filter meets
  // WM_HELP.
  EXPECT_STREQ(app->loadedHelpLibrary, "Vellux.hlp");
  // With a null name the module passed, 7, is ignored and 0 stored.
  GuiSetHelpFile(nullptr, 7);
  EXPECT_STREQ(app->wantedHelpLibrary, "Vellux.hlp");
  EXPECT_EQ(app->helpTableModule, 0u);
}

}  // namespace
