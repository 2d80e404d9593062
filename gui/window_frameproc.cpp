// The procedure that loading puts in front of every frame and dialog window.
//
// The runtime addresses a loaded window through its window object, whose window
// is the frame; what it asks (properties, whether the program may quit) is meant
// for the application's procedure, which for a standard window is the client's.
// So the frame hands these messages to its client and answers with the client's
// answer. A client passes the property messages it does not answer itself back
// to its frame (that is how frame-level properties are reached); such a message
// coming back while the frame is handing the same message to its client is
// answered for the frame by the runtime's default, never handed down again.
#include "gui/app.h"
#include "gui/frame_internal.h"
#include "gui/image.h"
#include "gui/messages.h"

#include "os2/os2.h"
#include "os2/win/pmhelp.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Per thread: the frame answers on its own thread, so the hand-downs in
// progress there are the ones that can come back to it.
thread_local std::vector<std::pair<HWND, ULONG>> t_handedDown;

bool ForClient(ULONG msg) {
  switch (msg) {
    case WM_GUIGETWINDOW:
    case WM_GUIGETPROPERTY:
    case WM_GUISETPROPERTY:
    case WM_GUIQUERYQUIT:
    case WM_GUIQUERYHELP:
      return true;
    default:
      return false;
  }
}

bool HandingDown(HWND frame, ULONG msg) {
  return std::find(t_handedDown.begin(), t_handedDown.end(), std::make_pair(frame, msg)) != t_handedDown.end();
}

MRESULT HandDown(HWND frame, HWND client, ULONG msg, MPARAM mp1, MPARAM mp2) {
  t_handedDown.emplace_back(frame, msg);
  MRESULT r = WinSendMsg(client, msg, mp1, mp2);
  // Nested hand-downs end first, so this one is the last entry again.
  t_handedDown.pop_back();
  return r;
}

MRESULT PassOn(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  auto* data = static_cast<GuiFrameData*>(WinQueryWindowPtr(hwnd, QWL_USER));
  PFNWP replaced = data && data->replacedProc ? data->replacedProc : WinDefWindowProc;
  return replaced(hwnd, msg, mp1, mp2);
}

// Help follows the active window: each window may have chosen a library of its
// own, else the application's default applies. Only with a help instance.
void TellHelp(HWND hwnd, bool active) {
  HWND help = GuiGetApp()->helpInstance;
  if (!help) return;
  if (!active) {
    WinSendMsg(help, HM_SET_ACTIVE_WINDOW, nullptr, nullptr);
    return;
  }
  WinSendMsg(help, HM_SET_ACTIVE_WINDOW, MPFROMLONG(hwnd), MPFROMLONG(hwnd));
  if (!WinSendMsg(hwnd, WM_GUIQUERYHELP, nullptr, nullptr)) GuiSetHelpFile(nullptr, NULLHANDLE);
}

// The frame's own parts keep the standard pointer, whatever the window's is.
bool OwnPart(HWND hwnd, USHORT id) {
  auto* data = static_cast<GuiFrameData*>(WinQueryWindowPtr(hwnd, QWL_USER));
  return (data && id == data->frameId) || (id >= FID_SYSMENU && id <= FID_MINMAX);
}

}  // namespace

MRESULT GuiFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_GUIDATAINDEX:
      return MRFROMLONG(static_cast<ULONG>(-1));
    case WM_CONTROLPOINTER:
      if (OwnPart(hwnd, SHORT1FROMMP(mp1))) return mp2;
      break;
    case WM_QUERYHELPINFO:
      return MRFROMLONG(GuiGetApp()->helpInstance);
    case WM_ACTIVATE:
      TellHelp(hwnd, SHORT1FROMMP(mp1) != 0);
      break;
    case WM_INITMENU:
      TellHelp(hwnd, true);
      break;
    case WM_DESTROY: {
      // The record goes with its window, however the window is destroyed.
      MRESULT r = PassOn(hwnd, msg, mp1, mp2);
      if (auto* data = static_cast<GuiFrameData*>(WinQueryWindowPtr(hwnd, QWL_USER))) {
        WinSetWindowPtr(hwnd, QWL_USER, nullptr);
        GuiImageFreeHolder(data->pointer);
        delete data;
      }
      return r;
    }
    default:
      if (!ForClient(msg)) break;
      HWND client = WinWindowFromID(hwnd, FID_CLIENT);
      if (!client || client == hwnd) break;  // a dialog: its own procedure answers
      if (HandingDown(hwnd, msg)) return GuiDefFrameProc(WinDefWindowProc, hwnd, msg, mp1, mp2);
      return HandDown(hwnd, client, msg, mp1, mp2);
  }
  return PassOn(hwnd, msg, mp1, mp2);
}
