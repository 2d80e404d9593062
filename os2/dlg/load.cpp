// Dialogs from templates held as resources: WinLoadDlg and WinDlgBox read a
// module's dialog resource, WinCreateDlg takes the same bytes from memory. A
// frame item's creation flags reach the frame as its control data (FRAMECDATA),
// naming the module and the item's id for its menu, accelerator table and icon.
#include "os2/ctl/pmframe.h"
#include "os2/dlg/dlgtemplate.h"
#include "os2/dlg/pmdlg.h"
#include "os2/res/module.h"
#include "os2/res/pmres.h"
#include "os2/win/state.h"

#include <cstring>
#include <string>

namespace os2::dlg {
namespace {

DialogItem Convert(const os2::res::DialogItem& in, HMODULE hmod) {
  DialogItem out;
  out.className = in.classNumber ? "#" + std::to_string(in.classNumber) : in.className;
  out.text = in.text;
  out.style = in.style;
  out.id = in.id;
  out.x = in.x, out.y = in.y, out.cx = in.cx, out.cy = in.cy;
  if (!in.presParams.empty()) {
    std::vector<uint8_t> block = os2::res::PresParamsBlock(in.presParams);
    out.presParams.assign(block.begin(), block.end());
  }
  if (in.hasFrameFlags) {
    FRAMECDATA fcd{sizeof(FRAMECDATA), in.frameFlags, hmod, in.id};
    const auto* p = reinterpret_cast<const BYTE*>(&fcd);
    out.ctlData.assign(p, p + sizeof fcd);
  } else if (!in.ctlDataIsMenu) {  // a menu in a dialog is not made from its template
    out.ctlData.assign(in.ctlData.begin(), in.ctlData.end());
  }
  out.children.reserve(in.children.size());
  for (const os2::res::DialogItem& child : in.children) out.children.push_back(Convert(child, hmod));
  return out;
}

HWND Create(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, const os2::res::DialogTemplate& t, HMODULE hmod,
            PVOID pCreateParams) {
  if (hwndOwner && hwndOwner != HWND_DESKTOP && !WinIsWindow(0, hwndOwner)) {
    os2::win::SetError(PMERR_INVALID_HWND);
    return NULLHANDLE;
  }
  return CreateDialog(hwndParent, hwndOwner, pfnDlgProc, Convert(t.root, hmod), pCreateParams);
}

}  // namespace
}  // namespace os2::dlg

using namespace os2::dlg;

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg, PVOID pCreateParams) {
  os2::res::DialogTemplate t;
  if (!os2::res::LoadDialogTemplate(hmod, idDlg, &t)) {
    os2::win::SetError(PMERR_RESOURCE_NOT_FOUND);
    return NULLHANDLE;
  }
  return Create(hwndParent, hwndOwner, pfnDlgProc, t, hmod, pCreateParams);
}

HWND WinCreateDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, PDLGTEMPLATE pdlgt, PVOID pCreateParams) {
  os2::res::DialogTemplate t;
  std::string why;
  if (!pdlgt || pdlgt->cbTemplate < sizeof(USHORT) ||
      !os2::res::DecodeDialog(reinterpret_cast<const uint8_t*>(pdlgt) + sizeof(USHORT),
                              pdlgt->cbTemplate - sizeof(USHORT), &t, &why)) {
    os2::win::SetError(PMERR_INVALID_PARAMETER);
    return NULLHANDLE;
  }
  return Create(hwndParent, hwndOwner, pfnDlgProc, t, NULLHANDLE, pCreateParams);
}

ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg, PVOID pCreateParams) {
  HWND dlg = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
  if (!dlg) return DID_ERROR;
  const ULONG result = WinProcessDlg(dlg);
  WinDestroyWindow(dlg);
  return result;
}
