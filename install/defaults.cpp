#include "install/installer.h"

void InstallDefaultPaths(const GuiString* programPath, GuiString* source, GuiString* target) {
  // The last "\" ends the folder: an installer started as A:\INSTALL.EXE
  // proposes A: and A:\Vellux22.
  const char* path = GuiStringText(programPath) ? GuiStringText(programPath) : "";
  LONG cut = -1;
  for (LONG i = 0; path[i]; ++i)
    if (path[i] == '\\') cut = i;
  GuiStringLeft(source, programPath, cut < 0 ? 0 : cut);
  if (!GuiStringText(source)) GuiStringConstructText(source, "");
  GuiString drive, tail;
  GuiStringLeft(&drive, source, 2);
  GuiStringConstructText(&tail, "\\Vellux22");
  GuiStringConcat(target, &drive, &tail);
  GuiStringDestroy(&drive);
  GuiStringDestroy(&tail);
}
