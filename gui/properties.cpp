// The property operations of window objects, the routing of property messages,
// the description of any window, owner chains and the runtime area of controls.
#include "gui/properties.h"

#include "gui/app.h"
#include "gui/errors.h"
#include "gui/image.h"
#include "gui/messages.h"
#include "os2/os2.h"

#include <cstdlib>
#include <cstring>

namespace {

bool IsDesktop(HWND hwnd) { return hwnd == HWND_DESKTOP || hwnd == WinQueryDesktopWindow(0, 0); }
bool IsObjectRoot(HWND hwnd) { return hwnd == HWND_OBJECT || hwnd == WinQueryObjectWindow(HWND_DESKTOP); }

bool NotCreated(const GuiWindow* window) {
  if (window && window->window) return false;
  GuiRuntimeError(GUI_ERR_NOTCREATED, 0, nullptr);
  return true;
}

// The area's last 32-bit word holds the pointer image holder.
constexpr LONG kAreaPointerOffset = static_cast<LONG>(GUI_AREA_SIZE) - 4;

LONG AreaIndex(HWND hwnd) {
  if (!hwnd || IsDesktop(hwnd) || IsObjectRoot(hwnd)) return 0;
  return static_cast<LONG>(LONGFROMMR(WinSendMsg(hwnd, WM_GUIDATAINDEX, nullptr, nullptr)));
}

bool IsFrameClass(HWND hwnd) {
  char cls[16];
  return WinQueryClassName(hwnd, sizeof cls, cls) > 0 && std::strcmp(cls, "#1") == 0;
}

}  // namespace

MRESULT GuiSendProperty(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // The desktop and the object window have no runtime procedure; the shared
  // default answers for them without anything behind it.
  if (IsDesktop(hwnd) || IsObjectRoot(hwnd)) return GuiDefControlProc(nullptr, hwnd, msg, mp1, mp2);
  return WinSendMsg(hwnd, msg, mp1, mp2);
}

LONG GuiSetProperty(const GuiWindow* window, USHORT property, USHORT value) {
  if (NotCreated(window)) return 0;
  return static_cast<LONG>(
      LONGFROMMR(GuiSendProperty(window->window, WM_GUISETPROPERTY, GuiPropertyMp1(window, property), MPFROMSHORT(value))));
}

SHORT GuiGetProperty(const GuiWindow* window, USHORT property) {
  if (NotCreated(window)) return 0;
  return static_cast<SHORT>(
      SHORT1FROMMR(GuiSendProperty(window->window, WM_GUIGETPROPERTY, GuiPropertyMp1(window, property), nullptr)));
}

LONG GuiSetTextProperty(const GuiWindow* window, USHORT property, const GuiString* text) {
  if (NotCreated(window)) return 0;
  const char* t = text ? GuiStringText(text) : nullptr;
  return static_cast<LONG>(
      LONGFROMMR(GuiSendProperty(window->window, WM_GUISETPROPERTY, GuiPropertyMp1(window, property), MPFROMP(t))));
}

GuiString* GuiGetTextProperty(GuiString* result, const GuiWindow* window, USHORT property) {
  if (NotCreated(window)) {
    GuiStringConstructText(result, "");
    return result;
  }
  MRESULT r = GuiSendProperty(window->window, WM_GUIGETPROPERTY, GuiPropertyMp1(window, property), nullptr);
  // Only the text property answers a buffer; any other answer is a number,
  // which must not be read or freed as one.
  char* answer = property == GUIP_TEXT ? static_cast<char*>(PVOIDFROMMR(r)) : nullptr;
  GuiStringConstructText(result, answer ? answer : "");
  std::free(answer);
  return result;
}

void GuiQueryWindow(GuiWindow* result, HWND hwnd) {
  if (!result) return;
  if (IsDesktop(hwnd)) {
    *result = *GuiDescribeDesktop();
    return;
  }
  if (IsObjectRoot(hwnd)) {
    *result = *GuiDescribeObjectWindow();
    return;
  }
  PID pid = 0;
  TID tid = 0;
  // A handle that names no window is described like a window of another
  // program: there is nothing of ours to ask.
  if (!hwnd || !WinQueryWindowProcess(hwnd, &pid, &tid) || pid != GuiGetApp()->processId) {
    *result = *GuiDescribeNoWindow();
    return;
  }
  if (IsFrameClass(hwnd))
    if (HWND client = WinWindowFromID(hwnd, FID_CLIENT)) hwnd = client;
  GuiSendProperty(hwnd, WM_GUIGETWINDOW, nullptr, MPFROMP(result));
}

HWND GuiChildAncestor(HWND w, HWND p) {
  if (!w || IsDesktop(w)) return w;
  HWND cur = w;
  for (;;) {
    HWND parent = WinQueryWindow(cur, QW_PARENT);
    if (parent == p) return cur;
    // The top of the chain: the desktop (or the object root) ends the walk.
    if (!parent) return cur;
    if (IsDesktop(parent)) return parent;
    cur = parent;
  }
}

GuiImage* GuiQueryAreaPointer(HWND hwnd) {
  const LONG index = AreaIndex(hwnd);
  if (index < 1) return nullptr;
  return static_cast<GuiImage*>(WinQueryWindowPtr(hwnd, index + kAreaPointerOffset));
}

void GuiSetAreaPointer(HWND hwnd, GuiImage* holder) {
  const LONG index = AreaIndex(hwnd);
  if (index < 1) {
    GuiImageFreeHolder(holder);  // nowhere to keep it
    return;
  }
  auto* old = static_cast<GuiImage*>(WinQueryWindowPtr(hwnd, index + kAreaPointerOffset));
  WinSetWindowPtr(hwnd, index + kAreaPointerOffset, holder);
  if (old != holder) GuiImageFreeHolder(old);
}
