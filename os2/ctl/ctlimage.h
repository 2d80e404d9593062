// Pictures that a control's window text names: "#12" is resource 12 of the
// program's own resources (module 0). Icon statics, bitmap statics and picture
// buttons are written that way in dialog templates.
#pragma once

#include "os2/win/pmwin.h"

#include <string>

namespace os2::ctl {

// The whole window text of hwnd.
std::string WindowText(HWND hwnd);
// The resource id that text names ("#" and 1 to 65535 in decimal), or 0 when
// it names none (no "#", no digits, anything after them, out of range).
ULONG ImageIdOfText(const char* text);
// A new pointer (bitmap = false) or bitmap loaded from module 0 for the id
// that text names; NULLHANDLE when it names none or there is no such resource.
// The caller frees it.
LHANDLE LoadImageOfText(const char* text, bool bitmap);
void FreeImage(LHANDLE image, bool bitmap);
// Width and height of a pointer or of a bitmap. A pointer counts by its own
// size (the entry of its array that was loaded), which need not be the system's.
SIZEL ImageSize(LHANDLE image, bool bitmap);
SIZEL PointerSize(HPOINTER pointer);
// Draws a pointer or bitmap with its lower left corner at (x, y), halftoned
// when disabled.
void DrawImage(HPS hps, LONG x, LONG y, LHANDLE image, bool bitmap, bool disabled);

}  // namespace os2::ctl
