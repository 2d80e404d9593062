// Dialog units and pixels: one conversion for templates, WinMapDlgPoints and
// everything else that measures in dialog units.
#pragma once

#include "os2/os2def.h"

namespace os2::dlg {

LONG DlgToPixelsX(LONG x);
LONG DlgToPixelsY(LONG y);
LONG PixelsToDlgX(LONG x);
LONG PixelsToDlgY(LONG y);

}  // namespace os2::dlg
