// Helpers shared by the note window files; not for other folders.
#pragma once

#include "gui/guistring.h"
#include "gui/window.h"
#include "notewin/notes.h"

#include <string>
#include <string_view>

namespace notewin {

inline bool ValidSlot(int slot) { return slot >= 1 && slot <= kNoteSlots; }

// A property of a window object, by value.
SHORT Get(const GuiWindow& w, USHORT property);
void Set(const GuiWindow& w, USHORT property, SHORT value);
std::string GetText(const GuiWindow& w);
void SetText(const GuiWindow& w, std::string_view text);

// The main panel's window object, or null while no panel is installed.
const GuiWindow* PanelWindow();
// Binds the panel's note list 3002; false without a panel.
bool BindNoteList(GuiWindow* list);
// The list index of the entry whose handle is the slot, or -1.
LONG ListIndexOfSlot(const GuiWindow& list, int slot);

// Shows the active text control and hides the spare, and makes the active one the
// control that takes the keys when the note is activated.
void ShowActiveText(const GuiWindow& frame, const GuiWindow& active, const GuiWindow& spare);

// Shows the error report for a failed PM call of the note code.
void Report(const char* context, const GuiWindow* window, int slot);

// The window procedure shared by all slots.
MRESULT NoteProc(int slot, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Suspends the alarm monitor for the life of the object.
class MonitorPause {
 public:
  MonitorPause();
  ~MonitorPause();
  MonitorPause(const MonitorPause&) = delete;
  MonitorPause& operator=(const MonitorPause&) = delete;
};

}  // namespace notewin
