// Install (button 3004): create the target directory, copy the listed files, create
// the desktop object. A failure shows its box and no later step runs; the window
// then stays open for another attempt after the status box.
#include <cstdio>
#include <string>

#include "gui/app.h"
#include "gui/errors.h"
#include "gui/properties.h"
#include "install/installer.h"
#include "install/listfile.h"
#include "install/samefolder.h"
#include "os2/dos/dosfiles.h"
#include "os2/dos/files.h"
#include "os2/os2.h"
#include "os2/shell/shell.h"
#include "resources/install_ids.h"

namespace {

// Every box of the installer is owned by its window; the help id is the box's
// window id.
void Box(const char* caption, const std::string& text, ULONG helpId, ULONG style) {
  GuiSetHelpFile(nullptr, 0);
  GuiMessageBoxSpec spec;
  GuiMakeMessageBoxSpec(&spec, helpId, style);
  GuiString c, t;
  GuiStringConstructText(&c, caption);
  GuiStringConstructText(&t, text.c_str());
  GuiMessageBox(&installWindow, &spec, &c, &t);
  GuiStringDestroy(&c);
  GuiStringDestroy(&t);
}

std::string FieldText(ULONG id) {
  GuiWindow field;
  GuiBindControl(&installWindow, &field, id, "Entry Field");
  GuiString s;
  GuiGetTextProperty(&s, &field, GUIP_TEXT);
  std::string out = GuiStringText(&s) ? GuiStringText(&s) : "";
  GuiStringDestroy(&s);
  return out;
}

bool IconWanted() {
  GuiWindow check;
  GuiBindControl(&installWindow, &check, IDC_INST_CREATE_ICON, "Checkbox");
  return GuiGetProperty(&check, GUIP_CHECKED) != 0;
}

// Copies every listed file; false after the "Copy Error" box of the first that
// failed (later files are not copied, earlier ones stay).
bool CopyListed(std::FILE* list, const std::string& source, const std::string& target) {
  std::string line;
  for (ListRead r; (r = ReadListLine(list, &line)) != ListRead::kEnd;) {
    if (r == ListRead::kLine && line.empty()) continue;  // a blank line names no file
    // A name that would reach outside the two folders, or a line too long to be
    // read whole, is refused rather than copied somewhere else.
    const bool copied = r == ListRead::kLine && ListNameAllowed(line) &&
                        DosCopy((source + "\\" + line).c_str(), (target + "\\" + line).c_str(), DCPY_EXISTING) ==
                            NO_ERROR;
    if (!copied) {
      Box("Copy Error", "Unable to copy file " + line, 3, MB_OK | MB_ERROR);
      return false;
    }
  }
  return true;
}

// A ";" in the folder would end EXENAME early and start a key of its own.
std::string SetupValue(const std::string& value) {
  std::string out;
  for (char c : value) out += c == ';' ? std::string("^;") : std::string(1, c);
  return out;
}

}  // namespace

void Install() {
  const std::string source = FieldText(IDC_INST_SOURCE);
  const std::string target = FieldText(IDC_INST_TARGET);
  bool ok = true;

  // The same folder, however it is written, would have each file copied onto
  // itself.
  if (SameFolder(source.c_str(), target.c_str())) {
    Box("Directory Error", "Target directory cannot be the same as Source directory", 2, MB_OK | MB_WARNING);
    ok = false;
  }
  // An existing directory is fine: its files are replaced.
  if (ok && DosCreateDir(target.c_str(), nullptr) == ERROR_PATH_NOT_FOUND) {
    Box("Directory Error", "Unable to create target directory. Please check name.", 3, MB_OK | MB_ERROR);
    ok = false;
  }
  std::FILE* list = nullptr;
  if (ok) {
    list = os2::OpenFile("installf.lst", "r");
    if (!list) {
      Box("File Error", "Unable to open file installf.lst", 3, MB_OK | MB_ERROR);
      ok = false;
    }
  }
  if (ok) ok = CopyListed(list, source, target);
  if (list) std::fclose(list);

  if (ok && IconWanted()) {
    const std::string setup = "EXENAME=" + SetupValue(target) + "\\vellux.exe";
    if (!WinCreateObject("WPProgram", "Velluno/2 v2.2", setup.c_str(), "<WP_DESKTOP>", CO_REPLACEIFEXISTS)) {
      Box("Object Error", "Failure tring to create program icon object.", 3, MB_OK | MB_ERROR);
      ok = false;
    }
  }

  if (ok) {
    GuiQuit(0);
  } else {
    Box("Installation Status", "Installation did not complete properly", 1, MB_OK | MB_INFORMATION);
  }
}
