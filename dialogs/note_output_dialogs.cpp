/*
 * Runs the print and save dialogs of a note, which share one window procedure, one set of opening
 * defaults and one layout step. Each run function stores the slot and the note's window handle in
 * globals before the modal loop starts, and the button handlers read them back. On the go button
 * the handler confirms that the note is still the same, lays out its text from the fields, then
 * opens the target and writes. A lost note dismisses the dialog, while success or an output error
 * leaves it open for another try.
 */
#include "dialogs/note_output_dialogs.h"

#include "dates/clock_reading.h"
#include "dates/date_display.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/note_output.h"
#include "gui/app.h"
#include "gui/errors.h"
#include "gui/messages.h"
#include "gui/properties.h"
#include "notewin/notes.h"
#include "os2/dos/files.h"
#include "os2/dos/paths.h"
#include "os2/os2.h"
#include "resources/vellux_ids.h"
#include "store/datafile.h"
#include "store/records.h"
#include "store/table.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

int16_t printNote = 0;
int16_t saveNote = 0;
GuiWindow printNoteDialog;
GuiWindow saveNoteDialog;

namespace {

// The window the dialog's note had when the dialog opened. The slot alone does
// not name the note: the main panel's Delete or the note's expiry may free it
// while the dialog stands, and New may give it to another note. Window handles
// are never reused, so a different or dead handle means the note is gone.
HWND printNoteFrame = NULLHANDLE;
HWND saveNoteFrame = NULLHANDLE;

// The range test comes first because the slot then indexes noteWindows. A slot reused by another
// note fails the handle comparison, and a stored handle whose window has been destroyed fails
// WinIsWindow.
bool SameNote(int16_t slot, HWND frame) {
  if (slot < 1 || slot > kNoteSlots || !SlotInUse(slot) || !frame) return false;
  return noteWindows[slot].window == frame && WinIsWindow(GuiGetApp()->anchorBlock, frame);
}

void ErrorBox(const GuiWindow* owner, const char* caption, const char* text) {
  GuiMessageBoxSpec spec;
  GuiMakeMessageBoxSpec(&spec, 3, MB_OK | MB_ERROR);
  GuiString c, t;
  GuiStringConstructText(&c, caption);
  GuiStringConstructText(&t, text);
  GuiMessageBox(owner, &spec, &c, &t);
  // The strings are passed by address, so they are destroyed only after the message box returns.
  GuiStringDestroy(&c);
  GuiStringDestroy(&t);
}

// The main panel owns the file boxes; without one, the dialog does.
const GuiWindow* FileBoxOwner(const GuiWindow* dialog) {
  NotePanel* panel = CurrentNotePanel();
  return panel ? panel->PanelWindow() : dialog;
}

// Puts the starting values into the controls each time the dialog loads, so edits from an earlier
// run do not carry over. Saving starts with append selected and the title left out; printing
// starts with the title included. A slot out of range gives an empty title instead of indexing
// notes.
void Opening(GuiWindow* dialog, int16_t slot, bool saving) {
  dialogs::CentreOnScreen(dialog);
  const std::string title = (slot >= 1 && slot <= kNoteSlots) ? ReadTextField(notes[slot].title, 25) : "";
  dialogs::SetControlText(dialog, IDC_OUT_TITLE, "Entry Field", title);
  dialogs::SetControlText(dialog, IDC_OUT_TOP_MARGIN, "Entry Field", "3");
  dialogs::SetControlText(dialog, IDC_OUT_LEFT_MARGIN, "Entry Field", "10");
  dialogs::SetControlText(dialog, IDC_OUT_LINE_WIDTH, "Entry Field", "60");
  if (saving) {
    dialogs::SetControlText(dialog, IDC_OUT_FILE_NAME, "Entry Field", "Vellun.nte");
    dialogs::SetChecked(dialog, IDC_OUT_APPEND, true, "Radio Button");
    dialogs::SetChecked(dialog, IDC_OUT_INCLUDE_TITLE, false);
  } else {
    dialogs::SetChecked(dialog, IDC_OUT_INCLUDE_TITLE, true);
  }
  dialogs::SetChecked(dialog, IDC_OUT_INCLUDE_DATE, false);
}

// The laid-out output of the note as the dialog's fields ask for it.
std::string LayOut(const GuiWindow* dialog, int16_t slot, NoteOutputTarget target) {
  // Unreadable input becomes 0 here, and the layout step copes with that: a top margin of 0 adds
  // no lines, and a line width of 0 wraps as 1.
  auto number = [dialog](ULONG id) {
    return dialogs::EntryNumber(dialogs::ControlText(dialog, id, "Entry Field"));
  };
  NoteOutputLayout layout;
  layout.topMargin = number(IDC_OUT_TOP_MARGIN);
  layout.leftMargin = number(IDC_OUT_LEFT_MARGIN);
  layout.lineWidth = number(IDC_OUT_LINE_WIDTH);
  layout.includeTitle = dialogs::Checked(dialog, IDC_OUT_INCLUDE_TITLE);
  layout.title = dialogs::ControlText(dialog, IDC_OUT_TITLE, "Entry Field");
  layout.includeDate = dialogs::Checked(dialog, IDC_OUT_INCLUDE_DATE);
  if (layout.includeDate) {
    // The clock is read when the button is pressed, so a dialog left open past midnight gives the
    // new date.
    const ClockReading clock = ReadClock();
    const int year = target == NoteOutputTarget::Printer ? clock.year : clock.shortYear;
    layout.dateText = DateText(DATE_STYLE_EUROPEAN, clock.month, clock.day, year);
  }
  std::ostringstream out;
  // A slot without text still produces the margins and any heading, followed by one line holding
  // only the left margin.
  WriteNoteOutput(out, layout, target, NoteText(slot).value_or(std::string()));
  return out.str();
}

// Writes the whole output and closes the stream; false when any of it failed.
bool WriteAndClose(std::FILE* f, const std::string& text) {
  // fwrite may only fill a buffer, so a full disk can first show up in fflush or fclose. Each step
  // runs before the results are combined, which also closes the stream after a failed write.
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const bool flushed = std::fflush(f) == 0 && !std::ferror(f);
  const bool closed = std::fclose(f) == 0;
  return written && flushed && closed;
}

// Sends the laid-out note to the PRN device. The note is checked on each press because the main
// panel can change the slots while this dialog is open.
void Print() {
  if (!SameNote(printNote, printNoteFrame)) {
    GuiDismissWindow(&printNoteDialog, DID_CANCEL);
    return;
  }
  const std::string text = LayOut(&printNoteDialog, printNote, NoteOutputTarget::Printer);
  std::FILE* f = os2::OpenFile("PRN", "w");
  if (!f) {
    ErrorBox(&printNoteDialog, "Printer Error", "Unable to open PRINTER device");
    return;
  }
  if (!WriteAndClose(f, text)) ErrorBox(&printNoteDialog, "Printer Error", "Unable to open PRINTER device");
}

void Save() {
  if (!SameNote(saveNote, saveNoteFrame)) {
    GuiDismissWindow(&saveNoteDialog, DID_CANCEL);
    return;
  }
  std::string name = dialogs::ControlText(&saveNoteDialog, IDC_OUT_FILE_NAME, "Entry Field");
  const size_t first = name.find_first_not_of(' ');
  // Trims blanks at both ends but keeps inner ones, so "  my note.txt " becomes "my note.txt"; a
  // name of blanks alone becomes empty and is refused below.
  name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
  const GuiWindow* owner = FileBoxOwner(&saveNoteDialog);
  // This has to precede the open: mode "w" would empty the program's own data file at once, and
  // "a" would add note text to its end.
  if (name.empty() || IsProgramDataFile(name)) {
    ErrorBox(owner, "File Error", "Unable to open note file");
    return;
  }
  const bool overwrite = dialogs::Checked(&saveNoteDialog, IDC_OUT_OVERWRITE, "Radio Button");
  const std::string text = LayOut(&saveNoteDialog, saveNote, NoteOutputTarget::File);
  // Anything but a checked overwrite button means append, which keeps what the file already holds.
  std::FILE* f = os2::OpenFile(name.c_str(), overwrite ? "w" : "a");
  if (!f) {
    ErrorBox(owner, "File Error", "Unable to open note file");
    return;
  }
  if (!WriteAndClose(f, text)) ErrorBox(owner, "File Error", "Unable to open note file");
}

// Serves both dialogs; `go` is the action behind the go button, and `slot` is used only when the
// window has loaded. Unlike the two buttons, other commands fall through to the default procedure.
MRESULT OutputProc(GuiWindow* dialog, void (*go)(), int16_t slot, bool saving, HWND hwnd, ULONG msg, MPARAM mp1,
                   MPARAM mp2) {
  if (dialog->window) {
    switch (msg) {
      case WM_GUIWINDOWLOADED:
        Opening(dialog, slot, saving);
        return nullptr;
      case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
          case IDC_OUT_GO: go(); return nullptr;
          case IDC_OUT_CANCEL: GuiDismissWindow(dialog, DID_CANCEL); return nullptr;
        }
        break;
      case WM_WINDOWPOSCHANGED:
        if (mp1 && (static_cast<const SWP*>(PVOIDFROMMP(mp1))->fl & SWP_SIZE))
          GuiBroadcast(hwnd, WM_GUIPARENTRESIZED, nullptr, nullptr);
        break;
    }
  }
  return GuiDefAppWindowProc(dialog, hwnd, msg, mp1, mp2);
}

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters stay as they are.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

// Tells whether a name stands for the data file or its backup. The part after the last slash,
// backslash or colon is compared first, ignoring case, so a matching name is refused in any
// folder.
bool IsProgramDataFile(std::string_view name) {
  const size_t cut = name.find_last_of("/\\:");
  const std::string base = Lower(std::string(cut == std::string_view::npos ? name : name.substr(cut + 1)));
  if (base == Lower(kDataFileName) || base == Lower(kBackupFileName)) return true;
  // Another name of the same file: a link, or a path that reaches it another way.
  const auto target = os2::ToHostPath(name);
  if (!target) return false;
  for (const char* own : {kDataFileName, kBackupFileName}) {
    const auto path = os2::ToHostPath(own);
    std::error_code ec;
    // With an error code, a file that does not exist counts as no match instead of throwing.
    if (path && std::filesystem::equivalent(*target, *path, ec) && !ec) return true;
  }
  return false;
}

MRESULT PrintNoteProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return OutputProc(&printNoteDialog, Print, printNote, false, hwnd, msg, mp1, mp2);
}

MRESULT SaveNoteProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return OutputProc(&saveNoteDialog, Save, saveNote, true, hwnd, msg, mp1, mp2);
}

// The slot indexes noteWindows unchecked, so the caller must pass a valid one. Slot and handle are
// stored before the modal run because the opening step and Print read them during it.
void RunPrintNote(int16_t slot) {
  printNote = slot;
  printNoteFrame = noteWindows[slot].window;
  GuiDefineWindow(&printNoteDialog, IDD_PRINT_NOTE, "Dialog", PrintNoteProc, 0);
  GuiRunModal(&printNoteDialog, &noteWindows[slot]);
}

// Keeps its own slot, handle and dialog object, apart from those of the print dialog.
void RunSaveNote(int16_t slot) {
  saveNote = slot;
  saveNoteFrame = noteWindows[slot].window;
  GuiDefineWindow(&saveNoteDialog, IDD_SAVE_NOTE, "Dialog", SaveNoteProc, 0);
  GuiRunModal(&saveNoteDialog, &noteWindows[slot]);
}
