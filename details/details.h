// The Post Details dialog (template 3018), which edits everything about one note
// but its text, and the two small dialogs it opens: Launch Details (3093), which
// picks the program a note starts when it alarms, and the association dialog
// (3092), which picks a title from the task list.
//
// All dialogs run on the user-interface thread. The alarm monitor reaches the
// open Post Details dialog only through PostDetailsTitleFromMonitor.
#pragma once

#include "gui/window.h"
#include "os2/os2def.h"

#include <atomic>
#include <cstdint>
#include <string>

// The launch choice being edited while Post Details is open.
struct PendingLaunchChoice {
  std::string path;
  std::string params;
  int16_t sessionType = 0;
  int16_t startupStyle = 0;
};

// Slot 1-20 of the note being edited (0 before the first dialog).
extern std::atomic<int16_t> postDetailsNote;
// True from the end of opening until the dialog is dismissed, however it ends.
extern std::atomic<bool> postDetailsActive;
extern PendingLaunchChoice PendingLaunch;
// Set by a border or size radio button, cleared on opening.
extern bool borderChanged;
extern bool sizeChanged;
// The dialogs' window objects.
extern GuiWindow postDetailsWindow;
extern GuiWindow launchDetailsWindow;
extern GuiWindow associationWindow;

// Opens Post Details for the note, owned by its frame, and returns when it is
// closed; a second request while one is open gives two short 200 Hz tones.
void OpenPostDetails(int16_t note);

// The note of slot k was freed (Delete, Delete All, its expiry): an open Post
// Details dialog for it closes without writing anything back. Any thread.
void PostDetailsNoteDiscarded(int16_t slot);

// The title text of the open dialog, from any thread: carried out by the dialog's
// own thread, and dropped once the dialog is closing.
void PostDetailsTitleFromMonitor(const std::string& text);
// Text 3020, the next repeat, while the dialog is open (user-interface thread).
void PostDetailsNextRepeat(const std::string& text);

// Runs Launch Details with Post Details as owner; the result is in PendingLaunch.
void RunLaunchDetails();
// Runs the association dialog with Post Details as owner; the chosen title, or
// empty when nothing was chosen.
std::string SelectTaskTitle();
extern std::string chosenTaskTitle;

// The window procedures, as loaded with their templates.
MRESULT PostDetailsProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT LaunchDetailsProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT AssociationProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// ---- helpers shared by the three dialogs ----------------------------------------

namespace details {
// Centres a loaded dialog on the screen.
void CentreOnScreen(const GuiWindow& dialog);
// The text of a control without leading and trailing blanks.
std::string ControlText(const GuiWindow& dialog, ULONG id, const char* kind);
void SetControlText(const GuiWindow& dialog, ULONG id, const char* kind, const std::string& text);
// Optional blanks, an optional sign and decimal digits; anything else reads as 0.
// Values beyond the 16-bit range are held at its ends.
int16_t DecimalValue(const std::string& text);
int16_t Checked(const GuiWindow& dialog, ULONG id, const char* kind);
void SetChecked(const GuiWindow& dialog, ULONG id, const char* kind, bool on);
void SetEnabled(const GuiWindow& dialog, ULONG id, const char* kind, bool on);
// The text without its leading and trailing blanks.
std::string Trim(const std::string& text);
bool HoldsNonBlank(const std::string& text);
}  // namespace details
