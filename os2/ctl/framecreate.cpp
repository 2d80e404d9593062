// A frame's creation: the frame styles its creation flags imply, and its
// controls, made in the order PM makes them (system menu, title bar, minimize
// and maximize buttons, menu bar, scroll bars); then its accelerator table and
// icon from the resources the creation data names.
#include "os2/ctl/frame_internal.h"

#include "os2/res/pmres.h"

#include <cstddef>

namespace os2::ctl {
namespace {

struct StyleOfFlag {
  ULONG fcf;
  ULONG fs;
};
constexpr StyleOfFlag kStyles[] = {
    {FCF_SIZEBORDER, FS_SIZEBORDER},   {FCF_DLGBORDER, FS_DLGBORDER},     {FCF_BORDER, FS_BORDER},
    {FCF_NOBYTEALIGN, FS_NOBYTEALIGN}, {FCF_TASKLIST, FS_TASKLIST},       {FCF_SHELLPOSITION, FS_SHELLPOSITION},
    {FCF_ICON, FS_ICON},               {FCF_ACCELTABLE, FS_ACCELTABLE},   {FCF_SYSMODAL, FS_SYSMODAL},
    {FCF_SCREENALIGN, FS_SCREENALIGN}, {FCF_MOUSEALIGN, FS_MOUSEALIGN},   {FCF_NOMOVEWITHOWNER, FS_NOMOVEWITHOWNER},
    {FCF_AUTOICON, FS_AUTOICON},
};

HWND Control(HWND frame, PCSZ cls, PCSZ text, ULONG style, USHORT id) {
  return WinCreateWindow(frame, cls, text, style | WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP, id, nullptr, nullptr);
}

}  // namespace

ULONG FrameStylesOf(ULONG createFlags) {
  ULONG fs = 0;
  for (const StyleOfFlag& s : kStyles)
    if ((createFlags & s.fcf) == s.fcf) fs |= s.fs;
  return fs;
}

MRESULT FrameCreate(HWND frame, const FRAMECDATA* data, const CREATESTRUCT* cs) {
  auto* st = new FrameState;
  if (data && data->cb >= offsetof(FRAMECDATA, flCreateFlags) + sizeof(ULONG)) st->createFlags = data->flCreateFlags;
  if (data && data->cb >= sizeof(FRAMECDATA)) {
    st->hmodResources = data->hmodResources;
    st->idResources = data->idResources;
  }
  if (!WinSetWindowPtr(frame, QWP_FRAMESTATE, st)) {
    delete st;
    return MRFROMLONG(TRUE);  // refuses creation
  }
  const ULONG fl = st->createFlags;
  if (ULONG fs = FrameStylesOf(fl)) WinSetWindowBits(frame, QWL_STYLE, fs, fs);

  // Without the menu class the frame has no system menu; everything else still works.
  if (fl & FCF_SYSMENU) Control(frame, WC_MENU, "", MS_TITLEBUTTON, FID_SYSMENU);
  if (fl & FCF_TITLEBAR) Control(frame, WC_TITLEBAR, cs && cs->pszText ? cs->pszText : "", 0, FID_TITLEBAR);
  if (fl & (FCF_MINBUTTON | FCF_MAXBUTTON | FCF_HIDEBUTTON)) Control(frame, kMinMaxClass, "", 0, FID_MINMAX);
  if (fl & FCF_MENU) WinLoadMenu(frame, st->hmodResources, st->idResources);
  if (fl & FCF_VERTSCROLL) Control(frame, WC_SCROLLBAR, "", SBS_VERT, FID_VERTSCROLL);
  if (fl & FCF_HORZSCROLL) Control(frame, WC_SCROLLBAR, "", 0, FID_HORZSCROLL);
  if (fl & FCF_ACCELTABLE)
    if (HACCEL a = WinLoadAccelTable(WinQueryAnchorBlock(frame), st->hmodResources, st->idResources))
      WinSendMsg(frame, WM_SETACCELTABLE, MPFROMLONG(a), nullptr);
  if (fl & FCF_ICON)
    if (HPOINTER p = WinLoadPointer(HWND_DESKTOP, st->hmodResources, st->idResources))
      WinSendMsg(frame, WM_SETICON, MPFROMLONG(p), nullptr);
  return nullptr;
}

}  // namespace os2::ctl
