// The ways out: Exit, the menu's Save, the quit query and the close action.
#include "gui/app.h"
#include "notewin/notes.h"
#include "os2/os2.h"
#include "store/datafile.h"
#include "vellux/program.h"
#include "vellux/vellux.h"

namespace {

constexpr ULONG kHelpSaveError = 4;

bool AnsweredYes(const char* question) {
  return PanelMessageBox("Save Error", question, kHelpSaveError, MB_YESNO | MB_ICONQUESTION) == MBID_YES;
}

}  // namespace

void ExitProgram() {
  if (!SaveDataFile() && AnsweredYes("Do you wish to abort program termination?")) return;
  exitSaved = 1;
  GuiQuit(0);
}

void SaveNotes() { SaveDataFile(); }

bool QueryShutdown() {
  if (!exitSaved && !SaveDataFile() && AnsweredYes("Do you wish to cancel system shutdown?")) return false;
  DestroyNoteAccelTable();
  return true;
}

void CloseMainPanel() {
  // Closing the panel would end the program without its notes being saved; as a
  // quit request it goes through the quit query like the Window List's close.
  GuiQuit(0);
}
