// What the file and font dialogs share: their frame, where they open, and the
// list and field reading they both do.
#pragma once

#include "os2/dlg/dlgtemplate.h"

#include <string>

namespace os2::dlg {

// A dialog's frame item: title bar, system menu (whose Close is Cancel) and a
// dialog border, sized cx by cy dialog units for its controls.
DialogItem StdDialogFrame(const std::string& title, USHORT id, SHORT cx, SHORT cy);
// One control of a standard dialog, in dialog units.
DialogItem StdControl(PCSZ cls, const std::string& text, ULONG style, USHORT id, SHORT x, SHORT y, SHORT cx, SHORT cy);

// Moves the (hidden) dialog to where it opens: centred on the screen when asked
// to centre, at x, y (screen coordinates) when the program gave a position,
// otherwise centred over the owner or, without one, on the screen; always whole
// on the screen.
void PlaceStdDialog(HWND dlg, HWND owner, bool center, SHORT x, SHORT y);
// The owner a standard dialog takes: none for the desktop or a stale handle.
HWND StdDialogOwner(HWND owner);

// The text of a list box's item and of its (first) selected item; empty for none.
std::string ListItemText(HWND list, LONG index);
LONG ListSelection(HWND list);
std::string WindowText(HWND hwnd);

// Copies text into a fixed field of size bytes with its terminator, never
// cutting a UTF-8 character in two; false when it had to be shortened.
bool CopyToField(char* field, size_t size, const std::string& text);

}  // namespace os2::dlg
