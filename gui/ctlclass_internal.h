// Inside the runtime's control classes: the seven kinds, what each answers in
// front of its standard control, and the creation of pictures from resources.
#pragma once

#include "os2/os2def.h"

namespace gui_ctl {

enum Kind { kStatic, kScrollBar, kMle, kListBox, kEntryField, kComboBox, kButton, kKindCount };

// The runtime area's words (byte offsets from the area's start): the picture a
// static or button loaded at creation and whether it is a bitmap, then the
// pointer image holder in the last word.
inline constexpr LONG kAreaImage = 0;
inline constexpr LONG kAreaImageIsBitmap = 4;

// True when the kind answers the property itself (instead of the shared default).
bool OwnsProperty(Kind kind, USHORT property);
MRESULT GetKindProperty(Kind kind, HWND hwnd, USHORT property);
void SetKindProperty(Kind kind, HWND hwnd, USHORT property, MPARAM value);
// The kind name a window of the class reports, or null to leave the record's as it was.
const char* KindName(Kind kind, HWND hwnd);

// WM_CREATE of statics and buttons, which may load their pictures first; base is
// the standard procedure, areaIndex the byte index of the runtime area.
MRESULT CreateStatic(PFNWP base, LONG areaIndex, HWND hwnd, MPARAM mp1, MPARAM mp2);
MRESULT CreateButton(PFNWP base, LONG areaIndex, HWND hwnd, MPARAM mp1, MPARAM mp2);
// Destroys the picture loaded at creation, if any.
void FreeLoadedImage(HWND hwnd, LONG areaIndex);

}  // namespace gui_ctl
