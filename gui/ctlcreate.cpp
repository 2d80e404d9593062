// Creation of icon and bitmap statics and of buttons: their pictures come from
// the resources of the module their owner's window object names, so that a
// dialog kept in another module shows its own pictures.
#include "gui/ctlclass_internal.h"
#include "gui/messages.h"
#include "gui/properties.h"
#include "os2/gpi/pmgpi.h"
#include "os2/os2.h"

#include <cstring>

namespace gui_ctl {
namespace {

// The resource id a picture control's text names: a decimal number after the
// first character ("#12"); 0 when there is none or it is out of range.
ULONG ImageId(const char* text) {
  if (!text || !text[0] || !text[1]) return 0;
  ULONG id = 0;
  for (const char* p = text + 1; *p; ++p) {
    if (*p < '0' || *p > '9') return 0;
    id = id * 10 + static_cast<ULONG>(*p - '0');
    if (id > 0xFFFF) return 0;
  }
  return id;
}

// The module of the owner's window object; 0 (the program) when the owner does
// not describe itself.
HMODULE OwnerModule(HWND hwnd, const CREATESTRUCT* cs) {
  HWND owner = cs ? cs->hwndOwner : WinQueryWindow(hwnd, QW_OWNER);
  if (!owner) return 0;
  GuiWindow w;
  std::memset(&w, 0, sizeof w);
  WinSendMsg(owner, WM_GUIGETWINDOW, nullptr, MPFROMP(&w));
  return w.module;
}

LHANDLE Load(HMODULE module, ULONG id, bool bitmap) {
  if (!id) return 0;
  if (!bitmap) return WinLoadPointer(HWND_DESKTOP, module, id);
  HPS hps = WinGetPS(HWND_DESKTOP);
  HBITMAP hbm = GpiLoadBitmap(hps, module, id, 0, 0);
  if (hps) WinReleasePS(hps);
  return hbm;
}

void Keep(HWND hwnd, LONG areaIndex, LHANDLE image, bool bitmap) {
  WinSetWindowULong(hwnd, areaIndex + kAreaImage, image);
  WinSetWindowULong(hwnd, areaIndex + kAreaImageIsBitmap, bitmap ? 1 : 0);
}

}  // namespace

MRESULT CreateStatic(PFNWP base, LONG areaIndex, HWND hwnd, MPARAM mp1, MPARAM mp2) {
  const auto* cs = static_cast<const CREATESTRUCT*>(mp2);
  const ULONG style = cs ? cs->flStyle : WinQueryWindowULong(hwnd, QWL_STYLE);
  const ULONG type = style & 0xF;
  LHANDLE image = 0;
  if (cs && (type == SS_ICON || type == SS_BITMAP))
    image = Load(OwnerModule(hwnd, cs), ImageId(cs->pszText), type == SS_BITMAP);
  if (!image) return GuiDefControlProc(base, hwnd, WM_CREATE, mp1, mp2);

  // The standard static is made a plain one without text, so that it does not
  // look for the picture itself; the picture is given to it afterwards.
  Keep(hwnd, areaIndex, image, type == SS_BITMAP);
  CREATESTRUCT plain = *cs;
  plain.pszText = "";
  plain.flStyle = style & ~0xFu;
  WinSetWindowULong(hwnd, QWL_STYLE, plain.flStyle);
  WinSetWindowText(hwnd, "");
  MRESULT r = GuiDefControlProc(base, hwnd, WM_CREATE, mp1, &plain);
  WinSetWindowULong(hwnd, QWL_STYLE, style);
  WinSendMsg(hwnd, SM_SETHANDLE, MPFROMLONG(image), nullptr);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  return r;
}

MRESULT CreateButton(PFNWP base, LONG areaIndex, HWND hwnd, MPARAM, MPARAM mp2) {
  const auto* cs = static_cast<const CREATESTRUCT*>(mp2);
  const ULONG style = cs ? cs->flStyle : WinQueryWindowULong(hwnd, QWL_STYLE);
  // Control data of the template are not the standard button's: it always
  // starts unchecked, not highlighted, with the picture loaded here.
  BTNCDATA data{sizeof(BTNCDATA), 0, 0, 0};
  if (!cs || !(style & (BS_ICON | BS_BITMAP))) return GuiDefControlProc(base, hwnd, WM_CREATE, &data, mp2);

  const bool bitmap = !(style & BS_ICON);
  data.hImage = Load(OwnerModule(hwnd, cs), ImageId(cs->pszText), bitmap);
  if (!data.hImage) return GuiDefControlProc(base, hwnd, WM_CREATE, &data, mp2);
  Keep(hwnd, areaIndex, data.hImage, bitmap);
  CREATESTRUCT noText = *cs;
  noText.pszText = "";
  WinSetWindowText(hwnd, "");
  return GuiDefControlProc(base, hwnd, WM_CREATE, &data, &noText);
}

void FreeLoadedImage(HWND hwnd, LONG areaIndex) {
  const LHANDLE image = WinQueryWindowULong(hwnd, areaIndex + kAreaImage);
  if (!image) return;
  if (WinQueryWindowULong(hwnd, areaIndex + kAreaImageIsBitmap))
    GpiDeleteBitmap(image);
  else
    WinDestroyPointer(image);
  WinSetWindowULong(hwnd, areaIndex + kAreaImage, 0);
}

}  // namespace gui_ctl
