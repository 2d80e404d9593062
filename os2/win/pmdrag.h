// Dragging a colour or a font between windows, as PM's colour and font palettes
// do: the palette is a drag source, every top-level window of our programs is a
// drop target. A dropped value becomes a presentation parameter of the deepest
// window under the pointer, which then gets WM_PRESPARAMCHANGED.
//
// On X11 the exchange between programs is the XDND protocol (colours as
// "application/x-color" too, so colours from other programs are accepted); on
// the headless screen a drag runs over the windows of this process.
#pragma once

#include "os2/os2def.h"

inline constexpr ULONG DRAGVALUE_COLOR = 1;  // rgb holds 0x00RRGGBB
inline constexpr ULONG DRAGVALUE_FONT = 2;   // font holds a PP_FONTNAMESIZE string ("10.Helv")

struct DRAGVALUE {
  ULONG kind;
  LONG rgb;
  CHAR font[96];
};

// Drags the value from a window of this process, starting where the pointer is
// (call it on button 1 down or WM_BEGINDRAG). Runs its own loop until the
// button is released or Esc is pressed; the pointer shows meanwhile whether the
// window under it takes the drop. TRUE when a window took the value.
BOOL WinDragValue(HWND hwndSource, const DRAGVALUE* value);

// Gives a dropped value to the window of this process at a screen point (PM
// coordinates): the deepest visible, enabled child there gets PP_BACKGROUNDCOLOR
// for a colour (PP_FOREGROUNDCOLOR when ctrl is TRUE) or PP_FONTNAMESIZE for a
// font. FALSE when no window of ours is there or the value is unusable.
BOOL WinDropValue(LONG x, LONG y, const DRAGVALUE* value, BOOL ctrl);
