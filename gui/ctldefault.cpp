// The shared default of every runtime window: the common properties, the
// description of a window without a kind of its own, and the mouse pointer of
// windows and their controls.
#include "gui/image.h"
#include "gui/messages.h"
#include "gui/properties.h"
#include "os2/os2.h"

#include <cstdlib>
#include <cstring>

namespace {

// A window without a procedure behind it gets a null answer.
MRESULT PassOn(PFNWP passOn, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return passOn ? passOn(hwnd, msg, mp1, mp2) : nullptr;
}

// The byte index of the runtime area, asked from the window itself. The shared default answers 0,
// so callers take anything below 1 as having no area.
LONG DataIndex(HWND hwnd) { return static_cast<LONG>(LONGFROMMR(WinSendMsg(hwnd, WM_GUIDATAINDEX, nullptr, nullptr))); }

// What a window answers for its own GUIP_POINTER: a frame client passes the
// question on to its frame, a control answers from its runtime area.
GuiImage* OwnPointer(HWND hwnd) {
  return static_cast<GuiImage*>(PVOIDFROMMR(GuiSendProperty(
      hwnd, WM_GUIGETPROPERTY, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), GUIP_POINTER), nullptr)));
}

LHANDLE HandleOf(const GuiImage* holder) { return holder ? GuiImageHandle(holder) : 0; }

// Shows a new pointer at once when the mouse is already over the window or one of its descendants;
// otherwise it appears with a later mouse move. A handle of 0 changes nothing.
void SetPointerIfOver(HWND hwnd, LHANDLE pointer) {
  if (!pointer) return;
  POINTL pt;
  if (!WinQueryPointerPos(HWND_DESKTOP, &pt)) return;
  HWND under = WinWindowFromPoint(HWND_DESKTOP, &pt, TRUE);
  if (under == hwnd || (under && WinIsChild(under, hwnd))) WinSetPointer(HWND_DESKTOP, pointer);
}

// Changes one coordinate or extent and keeps the rest. The system takes x and y, or width and
// height, together, so the current values fill in the other half: setting GUIP_X to 40 on a window
// at (10, 20) moves it to (40, 20).
void Move(HWND hwnd, USHORT property, SHORT value) {
  SWP swp;
  if (!WinQueryWindowPos(hwnd, &swp)) return;
  LONG x = swp.x, y = swp.y, cx = swp.cx, cy = swp.cy;
  ULONG fl = SWP_NOADJUST;
  switch (property) {
    case GUIP_X: x = value; fl |= SWP_MOVE; break;
    case GUIP_Y: y = value; fl |= SWP_MOVE; break;
    case GUIP_WIDTH: cx = value; fl |= SWP_SIZE; break;
    default: cy = value; fl |= SWP_SIZE; break;
  }
  WinSetWindowPos(hwnd, 0, x, y, cx, cy, fl);
  WinInvalidateRect(hwnd, nullptr, TRUE);
}

LONG PositionPart(HWND hwnd, USHORT property) {
  SWP swp;
  if (!WinQueryWindowPos(hwnd, &swp)) return 0;
  switch (property) {
    case GUIP_X: return swp.x;
    case GUIP_Y: return swp.y;
    case GUIP_WIDTH: return swp.cx;
    default: return swp.cy;
  }
}

// The buffer is allocated here and not kept, so freeing it falls to whoever asked for the text.
char* TextCopy(HWND hwnd) {
  const LONG length = WinQueryWindowTextLength(hwnd);
  auto* text = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
  if (!text) return nullptr;
  // Leaves a valid empty string should the query write nothing.
  text[0] = 0;
  WinQueryWindowText(hwnd, length + 1, text);
  return text;
}

MRESULT GetCommon(HWND hwnd, USHORT property, MPARAM mp2) {
  switch (property) {
    case GUIP_ID: return MRFROMSHORT(WinQueryWindowUShort(hwnd, QWS_ID));
    case GUIP_PARENT:
      GuiQueryWindow(static_cast<GuiWindow*>(mp2), WinQueryWindow(hwnd, QW_PARENT));
      return nullptr;
    case GUIP_OWNER:
      GuiQueryWindow(static_cast<GuiWindow*>(mp2), WinQueryWindow(hwnd, QW_OWNER));
      return nullptr;
    case GUIP_X:
    case GUIP_Y:
    case GUIP_WIDTH:
    // Only 16 bits travel back. A position of -5 arrives as 0xFFFB and has to be read as signed,
    // just as the setter casts its value to SHORT.
    case GUIP_HEIGHT: return MRFROMSHORT(static_cast<USHORT>(PositionPart(hwnd, property)));
    case GUIP_TEXT: return MRFROMP(TextCopy(hwnd));
    // This also depends on the parents being visible, so it can answer 0 right after the property
    // was set to 1.
    case GUIP_VISIBLE: return MRFROMSHORT(WinIsWindowVisible(hwnd) ? 1 : 0);
    case GUIP_ENABLED: return MRFROMSHORT(WinIsWindowEnabled(hwnd) ? 1 : 0);
    case GUIP_POINTER: return MRFROMP(GuiQueryAreaPointer(hwnd));
    default: return nullptr;  // GUIP_UPDATE and ids nobody knows
  }
}

void SetCommon(HWND hwnd, USHORT property, MPARAM mp2) {
  const USHORT value = SHORT1FROMMP(mp2);
  switch (property) {
    case GUIP_ID: WinSetWindowUShort(hwnd, QWS_ID, value); break;
    case GUIP_PARENT: {
      const auto* to = static_cast<const GuiWindow*>(mp2);
      if (!to || !to->client) break;
      // The owner follows into the new parent: it becomes the ancestor of the
      // current owner that is a direct child of the new parent.
      if (HWND owner = WinQueryWindow(hwnd, QW_OWNER)) WinSetOwner(hwnd, GuiChildAncestor(owner, to->client));
      // The move is made without redrawing; the call after it places the window on top of its new
      // siblings. With SWP_ZORDER alone the zero position and size are ignored.
      WinSetParent(hwnd, to->client, FALSE);
      WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
      break;
    }
    case GUIP_OWNER: {
      const auto* to = static_cast<const GuiWindow*>(mp2);
      if (!to) break;
      // The window given may lie deeper in the tree, so its ancestor directly below this window's
      // parent is looked up, as for a new parent.
      WinSetOwner(hwnd, GuiChildAncestor(to->client, WinQueryWindow(hwnd, QW_PARENT)));
      break;
    }
    case GUIP_X:
    case GUIP_Y:
    case GUIP_WIDTH:
    case GUIP_HEIGHT: Move(hwnd, property, static_cast<SHORT>(value)); break;
    case GUIP_TEXT: WinSetWindowText(hwnd, mp2 ? static_cast<const char*>(mp2) : ""); break;
    case GUIP_VISIBLE: WinShowWindow(hwnd, value != 0); break;
    case GUIP_ENABLED: WinEnableWindow(hwnd, value != 0); break;
    case GUIP_UPDATE: WinEnableWindowUpdate(hwnd, value != 0); break;
    case GUIP_POINTER: {
      if (DataIndex(hwnd) < 1) break;  // nowhere to keep it
      const auto* image = static_cast<const GuiImage*>(mp2);
      // The area gets a holder of its own, not the caller's image. A null image stores null and so
      // removes the pointer.
      GuiImage* holder = image ? GuiImageNewHolder(image) : nullptr;  // null when memory ran out
      GuiSetAreaPointer(hwnd, holder);
      SetPointerIfOver(hwnd, HandleOf(holder));
      break;
    }
    default: break;
  }
}

// The area's pointer word, written without releasing what it held: at creation
// the word holds nothing yet.
void ClearAreaPointer(HWND hwnd) {
  const LONG index = DataIndex(hwnd);
  // The pointer word is the last four bytes of the area; kAreaImage and kAreaImageIsBitmap lie at
  // its start.
  if (index >= 1) WinSetWindowPtr(hwnd, index + static_cast<LONG>(GUI_AREA_SIZE) - 4, nullptr);
}

}  // namespace

// The end of the chain for runtime messages: these are answered here, while other messages go to
// passOn. Creation and destruction do both, as the pointer word has to be emptied or released
// around the standard handling.
MRESULT GuiDefControlProc(PFNWP passOn, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      // Must come before anything sets a pointer, since a later set would take leftover bits in
      // the word for a holder.
      ClearAreaPointer(hwnd);
      return PassOn(passOn, hwnd, msg, mp1, mp2);
    case WM_DESTROY:
      // The pointer image shared with the window goes with it.
      GuiSetAreaPointer(hwnd, nullptr);
      return PassOn(passOn, hwnd, msg, mp1, mp2);
    // Index 0 stands for no runtime area. Control classes that have one answer this message before
    // it gets here.
    case WM_GUIDATAINDEX: return nullptr;
    case WM_GUIGETWINDOW: {
      auto* w = static_cast<GuiWindow*>(mp2);
      if (!w) return nullptr;
      std::memset(w->kind, 0, sizeof w->kind);
      std::strcpy(w->kind, "Unknown");
      w->id = WinQueryWindowUShort(hwnd, QWS_ID);
      w->window = hwnd;
      w->client = hwnd;
      w->parent = WinQueryWindow(hwnd, QW_PARENT);
      // Reports the procedure behind this default, whereas the control classes report their own.
      // The members not written here, module among them, keep the caller's values.
      w->procedure = passOn;
      return nullptr;
    }
    case WM_GUIGETPROPERTY: return GetCommon(hwnd, SHORT2FROMMP(mp1), mp2);
    case WM_GUISETPROPERTY: SetCommon(hwnd, SHORT2FROMMP(mp1), mp2); return nullptr;
    case WM_CONTROLPOINTER: {
      // The window's own pointer wins over that of the control the mouse is on; the standard
      // answer comes last.
      if (LHANDLE own = HandleOf(OwnPointer(hwnd))) return MRFROMLONG(own);
      HWND child = WinWindowFromID(hwnd, SHORT1FROMMP(mp1));
      // The control may be of a class without a runtime area, so it is asked for its index before
      // its pointer word is read.
      if (child && DataIndex(child) >= 1)
        if (LHANDLE h = HandleOf(GuiQueryAreaPointer(child))) return MRFROMLONG(h);
      return PassOn(passOn, hwnd, msg, mp1, mp2);
    }
    case WM_MOUSEMOVE: {
      // Here the parent's pointer goes before the window's own.
      LHANDLE pointer = HandleOf(OwnPointer(WinQueryWindow(hwnd, QW_PARENT)));
      if (!pointer) pointer = HandleOf(OwnPointer(hwnd));
      if (pointer) {
        WinSetPointer(HWND_DESKTOP, pointer);
        // The message ends here: passed on, the standard procedure could set its own pointer over
        // this one.
        return MRFROMLONG(1);
      }
      return PassOn(passOn, hwnd, msg, mp1, mp2);
    }
    default: return PassOn(passOn, hwnd, msg, mp1, mp2);
  }
}
