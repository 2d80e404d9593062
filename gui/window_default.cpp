// The default processing that every application window procedure ends in, and
// the steps of the window procedure contract that are the same for every window.
#include "gui/frame_internal.h"
#include "gui/image.h"
#include "gui/messages.h"
#include "gui/properties.h"

#include "os2/os2.h"

#include <cstring>

namespace {

// The window under the mouse may be hwnd or any descendant, so a control inside a dialog counts as
// over the dialog, while another window covering it does not.
bool MouseOver(HWND hwnd) {
  POINTL pt;
  if (!WinQueryPointerPos(HWND_DESKTOP, &pt)) return false;
  HWND under = WinWindowFromPoint(HWND_DESKTOP, &pt, TRUE);
  return under && (under == hwnd || WinIsChild(under, hwnd));
}

void SetFramePointer(HWND hwnd, const GuiImage* image) {
  GuiFrameData* data = GuiQueryFrameData(hwnd);
  if (!data) return;
  // The frame data owns its holder, so the old one is freed before it is replaced; a null image
  // leaves no pointer set.
  GuiImageFreeHolder(data->pointer);
  data->pointer = image ? GuiImageNewHolder(image) : nullptr;
  // The shown pointer changes at once only with the mouse over this window; elsewhere it belongs
  // to another.
  if (LHANDLE handle = GuiImageHandle(data->pointer); handle && MouseOver(hwnd))
    WinSetPointer(HWND_DESKTOP, static_cast<HPOINTER>(handle));
}

// Over the border, title bar or menu of a dialog the frame's own pointers
// (sizing arrows) apply, not the dialog's.
bool OutsideClient(HWND hwnd, MPARAM mp1) {
  RECTL r;
  // TRUE turns the frame rectangle into its client rectangle. If either call fails, the point
  // counts as inside.
  if (!WinQueryWindowRect(hwnd, &r) || !WinCalcFrameRect(hwnd, &r, TRUE)) return false;
  // The coordinates are signed 16-bit values: 0xFFFE must become -2, left of the window, not
  // 65534.
  const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
  return x < r.xLeft || x >= r.xRight || y < r.yBottom || y >= r.yTop;
}

}  // namespace

MRESULT GuiDefFrameProc(PFNWP defaultProc, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (!defaultProc) defaultProc = WinDefWindowProc;
  switch (msg) {
    // PM takes 0 as leave to go on; another answer would abandon the creation.
    case WM_CREATE:
      return MRFROMLONG(0);
    case WM_INITDLG:
    case WM_GUIQUERYQUIT:
      return MRFROMLONG(1);
    case WM_GUIDATAINDEX:
      return MRFROMLONG(static_cast<ULONG>(-1));
    case WM_GUIGETPROPERTY:
      if (SHORT2FROMMP(mp1) != GUIP_POINTER) break;
      // The holder stays owned by the frame data, and the next set of this property frees it.
      if (GuiFrameData* data = GuiQueryFrameData(hwnd)) return static_cast<MRESULT>(data->pointer);
      return MRFROMLONG(0);
    case WM_GUISETPROPERTY:
      if (SHORT2FROMMP(mp1) != GUIP_POINTER) break;
      SetFramePointer(hwnd, static_cast<const GuiImage*>(PVOIDFROMMP(mp2)));
      return MRFROMLONG(0);
    case WM_MOUSEMOVE:
      if (defaultProc == WinDefDlgProc && OutsideClient(hwnd, mp1)) return defaultProc(hwnd, msg, mp1, mp2);
      break;
    default:
      break;
  }
  return GuiDefControlProc(defaultProc, hwnd, msg, mp1, mp2);
}

MRESULT GuiDefAppWindowProc(const GuiWindow* self, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Without a self record the window is treated as a dialog.
  const bool frameClient = self && std::strcmp(self->kind, "Frame") == 0;
  switch (msg) {
    case WM_GUIGETWINDOW:
      if (!self || !mp2) break;
      std::memcpy(PVOIDFROMMP(mp2), self, sizeof *self);
      return MRFROMLONG(0);
    case WM_GUIGETPROPERTY:
    case WM_GUISETPROPERTY: {
      if (!frameClient) break;
      // The parent stands in while self has no window handle.
      HWND frame = self->window ? self->window : WinQueryWindow(hwnd, QW_PARENT);
      // Sending to hwnd itself would come straight back here and recurse without end.
      if (frame && frame != hwnd) return WinSendMsg(frame, msg, mp1, mp2);
      break;
    }
    case WM_CHAR:
      if (frameClient && GuiDialogKeys(hwnd, msg, mp1, mp2)) return MRFROMLONG(1);
      break;
    default:
      break;
  }
  return GuiDefFrameProc(frameClient ? WinDefWindowProc : WinDefDlgProc, hwnd, msg, mp1, mp2);
}
