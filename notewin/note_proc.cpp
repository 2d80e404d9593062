// The window procedure of a note, the same code for every slot.
#include "gui/messages.h"
#include "gui/properties.h"
#include "notewin/notes_internal.h"
#include "os2/os2.h"

#include <cstring>

namespace notewin {
namespace {

// The note's "before" routine: what the note itself does for the user. Only
// while notes may react (not while notes are being opened), and only for the
// slot's current window: a deleted note's window, hidden until its slot is
// opened again, acts for nobody.
bool Before(int k, ULONG msg, MPARAM mp1, MRESULT* result) {
  *result = nullptr;
  switch (msg) {
    case WM_SYSCOMMAND: {
      const USHORT command = SHORT1FROMMP(mp1);
      return (command == SC_MAXIMIZE || command == SC_CLOSE) && NoteCommand(static_cast<int16_t>(k), command);
    }
    case WM_MOVE:
      StoreNotePosition(static_cast<int16_t>(k));
      return true;
    case WM_COMMAND:
      return NoteCommand(static_cast<int16_t>(k), SHORT1FROMMP(mp1)) != 0;
    case WM_BUTTON2DBLCLK:
      CycleNoteBorder(static_cast<int16_t>(k));
      return true;
    default:
      return false;
  }
}

}  // namespace

MRESULT NoteProc(int k, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  GuiWindow& self = noteWindows[k];
  MRESULT result = nullptr;
  if (notesReady == 1 && self.window == hwnd && Before(k, msg, mp1, &result)) return result;

  if (msg == WM_GUIGETWINDOW) {
    if (mp2) std::memcpy(PVOIDFROMMP(mp2), &self, sizeof self);
    return nullptr;
  }
  if (self.window) {
    switch (msg) {
      case WM_COMMAND:
        // Never the default: Esc or Enter must not end the note's dialog.
        return nullptr;
      case WM_WINDOWPOSCHANGED:
        if (mp1 && (static_cast<const SWP*>(PVOIDFROMMP(mp1))->fl & SWP_SIZE)) {
          GuiBroadcast(hwnd, WM_GUIPARENTRESIZED, nullptr, nullptr);
          if (self.window == hwnd) SizeMLEForNote(static_cast<int16_t>(k));
        }
        break;
      case WM_GUIWINDOWLOADED:
        Set(self, GUIP_VISIBLE, 0);
        return nullptr;
      default:
        break;
    }
  }
  return GuiDefFrameProc(WinDefDlgProc, hwnd, msg, mp1, mp2);
}

}  // namespace notewin
