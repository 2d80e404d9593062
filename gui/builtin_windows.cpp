// The runtime's three built-in window objects.
#include "gui/window.h"

#include "os2/os2.h"

#include <cstring>

namespace {

// Keeps one static window object each for the desktop, the object window and no window at all.
// GuiInitWindowObjects must run first: until then the describing functions return pointers to
// zeroed objects.
GuiWindow desktopObject;
GuiWindow objectWindowObject;
GuiWindow emptyObject;

void Fill(GuiWindow* w, const char* kind, HWND hwnd) {
  std::memset(w, 0, sizeof *w);
  // Copies one character less than the size, so the zero left by memset ends a long kind.
  std::strncpy(w->kind, kind, GUI_KIND_SIZE - 1);
  w->window = hwnd;
  w->client = hwnd;
}

}  // namespace

void GuiInitWindowObjects() {
  HWND desktop = WinQueryDesktopWindow(0, 0);
  Fill(&desktopObject, "Desktop", desktop);
  Fill(&objectWindowObject, "Object", WinQueryObjectWindow(desktop));
  Fill(&emptyObject, "", 0);
}

GuiWindow* GuiDescribeDesktop() { return &desktopObject; }
GuiWindow* GuiDescribeObjectWindow() { return &objectWindowObject; }
GuiWindow* GuiDescribeNoWindow() { return &emptyObject; }
