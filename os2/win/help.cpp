#include "os2/win/pmhelp.h"
#include "os2/win/state.h"

HWND WinCreateHelpInstance(HAB /*hab*/, PHELPINIT phinit) {
  if (!phinit) {
    os2::win::SetError(PMERR_INVALID_PARAMETER);
    return NULLHANDLE;
  }
  phinit->ulReturnCode = HMERR_LOAD_DLL;
  return NULLHANDLE;
}

BOOL WinDestroyHelpInstance(HWND /*hwndHelpInstance*/) {
  os2::win::SetError(PMERR_INVALID_HWND);
  return FALSE;
}

BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp) {
  if (hwndHelpInstance != NULLHANDLE || !WinIsWindow(NULLHANDLE, hwndApp)) {
    os2::win::SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  return TRUE;
}

HWND WinQueryHelpInstance(HWND hwndApp) {
  if (!WinIsWindow(NULLHANDLE, hwndApp)) os2::win::SetError(PMERR_INVALID_HWND);
  return NULLHANDLE;
}
