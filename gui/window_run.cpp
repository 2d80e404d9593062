// Running, showing and arranging loaded windows, and binding their controls.
#include "gui/frame_internal.h"

#include "os2/os2.h"

#include <cstring>

namespace {

// The current position and size go back in with the minimize or maximize flag, since SWP_MOVE and
// SWP_SIZE make the call use those numbers. If they cannot be read, the window stays as it is.
void Place(const GuiWindow* window, ULONG how) {
  SWP swp;
  if (!WinQueryWindowPos(window->window, &swp)) return;
  WinSetWindowPos(window->window, NULLHANDLE, swp.x, swp.y, swp.cx, swp.cy, how | SWP_MOVE | SWP_SIZE);
}

}  // namespace

SHORT GuiProcessWindow(GuiWindow* window) {
  if (!GuiWindowCreated(window)) return 0;
  HWND hwnd = window->window;
  // A window dismissed before runs again.
  WinSetWindowBits(hwnd, QWS_FLAGS, 0, FF_DLGDISMISSED);
  WinShowWindow(hwnd, TRUE);
  // Activation would move the focus by itself; the window's saved focus wins.
  const HWND saved = WinQueryWindowULong(hwnd, QWL_HWNDFOCUSSAVE);
  // The slot is read before it is cleared; once it is empty, activation finds no saved item to
  // return to, and the focus is set explicitly afterwards.
  WinSetWindowULong(hwnd, QWL_HWNDFOCUSSAVE, 0);
  WinSetActiveWindow(HWND_DESKTOP, hwnd);
  if (saved) WinSetFocus(HWND_DESKTOP, saved);
  // The result travels through 16 bits: GuiDismissWindow with -6 passes 65530, and the cast here
  // makes it -6 again.
  return static_cast<SHORT>(WinProcessDlg(hwnd));
}

// Returns -1 when loading fails, otherwise the result the window was dismissed with.
SHORT GuiRunModal(GuiWindow* window, const GuiWindow* owner) {
  if (!GuiLoadWindow(window, owner)) {
    // A window that exists without its record would stay behind hidden.
    if (window && window->window) {
      WinDestroyWindow(window->window);
      window->window = window->client = NULLHANDLE;
    }
    return -1;
  }
  const SHORT result = GuiProcessWindow(window);
  GuiDestroyWindow(window);
  return result;
}

void GuiDismissWindow(GuiWindow* window, SHORT result) {
  if (!GuiWindowCreated(window)) return;
  WinDismissDlg(window->window, static_cast<USHORT>(result));
}

void GuiShowWindow(GuiWindow* window) {
  if (!GuiWindowCreated(window)) return;
  if (!WinIsWindowVisible(window->window)) WinShowWindow(window->window, TRUE);
  WinSetActiveWindow(HWND_DESKTOP, window->window);
}

void GuiSetFocus(GuiWindow* window) {
  if (!GuiWindowCreated(window)) return;
  WinSetFocus(HWND_DESKTOP, window->window);
}

void GuiRestoreWindow(GuiWindow* window) {
  if (!GuiWindowCreated(window)) return;
  // Without SWP_MOVE and SWP_SIZE the zeros for position and size are ignored.
  WinSetWindowPos(window->window, NULLHANDLE, 0, 0, 0, 0, SWP_RESTORE);
}

void GuiMinimizeWindow(GuiWindow* window) {
  if (GuiWindowCreated(window)) Place(window, SWP_MINIMIZE);
}

void GuiMaximizeWindow(GuiWindow* window) {
  if (GuiWindowCreated(window)) Place(window, SWP_MAXIMIZE);
}

// Fills in the child's record and looks up an existing control; no window is created. The child is
// returned even when nothing was found, with window left at NULLHANDLE.
GuiWindow* GuiBindControl(const GuiWindow* parent, GuiWindow* child, ULONG id, const char* kind) {
  if (!child) return child;
  child->window = NULLHANDLE;
  child->client = NULLHANDLE;
  child->id = id;
  child->parent = parent ? parent->window : NULLHANDLE;
  child->procedure = nullptr;
  child->module = parent ? parent->module : NULLHANDLE;
  std::memset(child->kind, 0, sizeof child->kind);
  // The memset leaves the last byte zero, so a longer kind is cut but still terminated.
  if (kind) std::strncpy(child->kind, kind, GUI_KIND_SIZE - 1);
  if (!GuiWindowCreated(parent)) return child;

  if (std::strcmp(child->kind, "Menu Bar") == 0) {
    child->window = WinWindowFromID(parent->window, FID_MENU);
  } else if (std::strcmp(child->kind, "Sub Menu") == 0 || std::strcmp(child->kind, "Menu Item") == 0) {
    // The menu answers for all its items, which are addressed by id.
    child->window = parent->window;
  } else if (parent->client) {
    child->window = WinWindowFromID(parent->client, id);
  }
  // With client equal to window, a bound control can itself be the parent in a further
  // GuiBindControl.
  child->client = child->window;
  return child;
}

void GuiBroadcast(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WinBroadcastMsg(hwnd, msg, mp1, mp2, BMSG_SEND | BMSG_DESCENDANTS);
}
