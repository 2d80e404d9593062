#include "gui/app.h"

#include "os2/dos/doscalls.h"

#include <cstring>

namespace {

GuiApp app;

// Fills a fixed name field; a text too long for it is cut before a whole character.
void SetField(char (&field)[GUI_APP_NAME_SIZE], const char* text) {
  LONG len = static_cast<LONG>(std::strlen(text));
  if (len > static_cast<LONG>(GUI_APP_NAME_SIZE) - 1) len = GuiUtf8Fit(text, GUI_APP_NAME_SIZE - 1);
  std::memcpy(field, text, static_cast<size_t>(len));
  field[len] = '\0';
}

void SetNamed(char (&field)[GUI_APP_NAME_SIZE], const char* name, const char* suffix) {
  // Keep the suffix whole: a name too long for the field is cut, not ".msg".
  LONG room = static_cast<LONG>(GUI_APP_NAME_SIZE - 1 - std::strlen(suffix));
  LONG keep = static_cast<LONG>(std::strlen(name));
  if (keep > room) keep = GuiUtf8Fit(name, room);
  std::memcpy(field, name, static_cast<size_t>(keep));
  std::strcpy(field + keep, suffix);
}

}  // namespace

GuiApp* GuiGetApp() { return &app; }

void GuiSetAppName(const char* name, const char* title) {
  if (!name) name = "";
  if (!title) title = "";
  // Tells the program's own windows from those of other processes.
  PPIB pib = nullptr;
  if (DosGetInfoBlocks(nullptr, &pib) == NO_ERROR && pib) app.processId = pib->pib_ulpid;
  SetNamed(app.defaultMessageFile, name, ".msg");
  SetField(app.currentMessageFile, app.defaultMessageFile);
  SetNamed(app.defaultHelpLibrary, name, ".hlp");
  SetField(app.loadedHelpLibrary, app.defaultHelpLibrary);
  SetField(app.wantedHelpLibrary, app.defaultHelpLibrary);
  app.helpTableModule = 0;
  SetField(app.title, title);
  app.mainWindow = 0;
  app.helpInstance = 0;
  app.exitCode = 0;
}

void GuiSetArgs(LONG argc, char** argv) {
  app.argCount = argc;
  app.argVector = argv;
}

SHORT GuiArgCount() { return static_cast<SHORT>(app.argCount); }

GuiString* GuiArg(GuiString* result, LONG index) {
  const char* arg = nullptr;
  if (index >= 0 && index < app.argCount && app.argVector) arg = app.argVector[index];
  GuiStringConstructText(result, arg ? arg : "");
  return result;
}

void GuiSetHelpFile(const char* name, HMODULE module) {
  if (name) {
    SetField(app.wantedHelpLibrary, name);
    app.helpTableModule = module;
  } else {
    SetField(app.wantedHelpLibrary, app.defaultHelpLibrary);
    app.helpTableModule = 0;
  }
}
