// Defining, loading and destroying the windows of window objects.
#include "gui/app.h"
#include "gui/errors.h"
#include "gui/frame_internal.h"
#include "gui/image.h"
#include "gui/messages.h"
#include "gui/properties.h"

#include "os2/os2.h"

#include <cstring>
#include <new>

namespace {

bool IsKind(const GuiWindow* w, const char* kind) { return std::strcmp(w->kind, kind) == 0; }

void SetKind(GuiWindow* w, const char* kind) {
  std::memset(w->kind, 0, sizeof w->kind);
  if (kind) std::strncpy(w->kind, kind, GUI_KIND_SIZE - 1);
}

// Controls of a frame client report to the client, not to the frame that the
// template made their owner.
void OwnChildren(HWND client) {
  HENUM e = WinBeginEnumWindows(client);
  while (HWND child = WinGetNextWindow(e)) WinSetOwner(child, client);
  WinEndEnumWindows(e);
}

// The menu bar, keys and icon that share the template's id; each is optional.
void LoadFrameResources(const GuiWindow* w, HAB hab) {
  if (WinLoadMenu(w->window, w->module, w->id)) {
    if (HWND menu = WinWindowFromID(w->window, FID_MENU)) {
      WinSubclassWindow(menu, GuiMenuProc);
      WinSendMsg(menu, WM_CREATE, nullptr, nullptr);
    }
  }
  if (HACCEL accel = WinLoadAccelTable(hab, w->module, w->id)) WinSetAccelTable(hab, accel, w->window);
  if (HPOINTER icon = WinLoadPointer(HWND_DESKTOP, w->module, w->id))
    WinSendMsg(w->window, WM_SETICON, MPFROMLONG(icon), nullptr);
  // A missing resource leaves an error code behind that nobody asked for.
  WinGetLastError(hab);
}

}  // namespace

bool GuiWindowCreated(const GuiWindow* window) {
  if (window && window->window) return true;
  GuiRuntimeError(GUI_ERR_NOTCREATED, 0, nullptr);
  return false;
}

GuiWindow* GuiDefineWindow(GuiWindow* window, ULONG templateId, const char* kind, PFNWP procedure, HMODULE module) {
  if (!window) return window;
  SetKind(window, kind);
  window->id = templateId;
  window->procedure = procedure;
  window->module = module;
  window->parent = WinQueryDesktopWindow(0, 0);
  window->client = window->window && IsKind(window, "Frame") ? WinWindowFromID(window->window, FID_CLIENT)
                                                              : window->window;
  return window;
}

GuiFrameData* GuiQueryFrameData(HWND hwnd) {
  if (!hwnd || !WinIsWindow(0, hwnd)) return nullptr;
  // Only frame windows (dialogs are frames too) keep the record in their first
  // word; any other window's first word is its own business.
  char cls[8];
  if (WinQueryClassName(hwnd, sizeof cls, cls) <= 0 || std::strcmp(cls, "#1") != 0) return nullptr;
  return static_cast<GuiFrameData*>(WinQueryWindowPtr(hwnd, QWL_USER));
}

LONG GuiLoadWindow(GuiWindow* window, const GuiWindow* owner) {
  if (!window) return GuiRuntimeError(GUI_ERR_LOADFAILED, 0, nullptr);
  HAB hab = GuiGetApp()->anchorBlock;
  const bool frame = IsKind(window, "Frame");
  HWND ownerClient = owner ? owner->client : NULLHANDLE;
  window->window = WinLoadDlg(window->parent, ownerClient, frame ? nullptr : window->procedure, window->module,
                              window->id, window);
  if (!window->window) {
    window->client = NULLHANDLE;
    return GuiRuntimeError(GUI_ERR_LOADFAILED, WinGetLastError(hab), nullptr);
  }
  auto* data = new (std::nothrow) GuiFrameData{};
  if (!data) return GuiRuntimeError(GUI_ERR_LOADFAILED, 0, nullptr);

  data->frameId = WinQueryWindowUShort(window->window, QWS_ID);
  WinSetWindowPtr(window->window, QWL_USER, data);
  data->replacedProc = WinSubclassWindow(window->window, GuiFrameProc);

  window->client = frame ? WinWindowFromID(window->window, FID_CLIENT) : window->window;
  if (frame && window->client) OwnChildren(window->client);
  LoadFrameResources(window, hab);
  WinSendMsg(window->window, WM_UPDATEFRAME, nullptr, nullptr);

  if (frame || IsKind(window, "Dialog")) {
    HWND focus = window->client ? WinEnumDlgItem(window->client, NULLHANDLE, EDI_FIRSTTABITEM) : NULLHANDLE;
    WinSetWindowULong(window->window, QWL_HWNDFOCUSSAVE, focus ? focus : window->client);
  }
  if (window->client) WinSendMsg(window->client, WM_GUIWINDOWLOADED, nullptr, nullptr);
  return 1;
}

LONG GuiDestroyWindow(GuiWindow* window) {
  if (!GuiWindowCreated(window)) return 0;
  // The runtime's frame procedure frees the frame data record with the
  // window's last message.
  WinDestroyWindow(window->window);
  window->window = NULLHANDLE;
  window->client = NULLHANDLE;
  return 1;
}
