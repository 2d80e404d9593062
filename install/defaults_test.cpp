// The paths proposed from the installer's own program path.
#include <gtest/gtest.h>

#include <string>

#include "install/installer.h"

namespace {

struct PathCase {
  const char* program;
  const char* source;
  const char* target;
};

TEST(DefaultPaths, FromTheProgramPath) {
  const PathCase cases[] = {
      {"A:\\INSTALL.EXE", "A:", "A:\\Vellux22"},
      {"C:\\dist\\install", "C:\\dist", "C:\\Vellux22"},
      {"D:\\a\\b\\c\\install", "D:\\a\\b\\c", "D:\\Vellux22"},
      {"INSTALL.EXE", "", "\\Vellux22"},  // no "\": nothing proposed but the folder name
      {"", "", "\\Vellux22"},
      {"Z:\\usr/bin/install", "Z:", "Z:\\Vellux22"},  // only "\" ends the folder
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.program);
    GuiString program, source, target;
    GuiStringConstructText(&program, c.program);
    InstallDefaultPaths(&program, &source, &target);
    EXPECT_STREQ(GuiStringText(&source), c.source);
    EXPECT_STREQ(GuiStringText(&target), c.target);
    GuiStringDestroy(&program);
    GuiStringDestroy(&source);
    GuiStringDestroy(&target);
  }
}

}  // namespace
