// The button control (WC_BUTTON): what every kind of button shares, and the
// table of kinds. A button's state is one ButtonState reached through the
// pointer in its window words; what differs between kinds (the dialog code,
// painting, what a click does) is a row of the kind table.
#pragma once

#include "os2/win/pmwin.h"

namespace os2::ctl {

// Window bytes of a button: the application's word (QWL_USER) first, then the
// state pointer.
inline constexpr LONG kButtonStateWord = 4;
inline constexpr ULONG kButtonWindowBytes = 8;

struct ButtonState {
  ULONG kind = BS_PUSHBUTTON;
  LHANDLE image = 0;      // with BS_ICON a pointer, with BS_BITMAP a bitmap
  bool pressed = false;   // drawn down: the mouse held inside, or the space bar held
  bool tracking = false;  // a press captured the mouse
  bool keyDown = false;   // the space bar went down on this button
  bool focus = false;
  USHORT check = 0;
};

struct ButtonKind {
  ULONG primaryStyle;
  // The WM_QUERYDLGCODE answer for a button of this kind with this style.
  ULONG (*dialogCode)(ULONG style);
  void (*paint)(HWND hwnd, HPS hps, const ButtonState& state, ULONG style);
  // What a completed press does (a click, the space bar released, BM_CLICK).
  void (*clicked)(HWND hwnd, ButtonState& state, ULONG style, bool byPointer);
};

// The row of a style's primary kind; null for kinds not built.
const ButtonKind* FindButtonKind(ULONG style);

// Push buttons.
ULONG PushButtonCode(ULONG style);
void PaintPushButton(HWND hwnd, HPS hps, const ButtonState& state, ULONG style);
void PushButtonClicked(HWND hwnd, ButtonState& state, ULONG style, bool byPointer);

// Whether the character after the first "~" of text is the typed character
// (UTF-8 bytes, first in the low byte), letters in either case.
bool MatchesMnemonic(const char* text, ULONG typed);

}  // namespace os2::ctl
