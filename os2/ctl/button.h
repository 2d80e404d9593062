// The button control (WC_BUTTON): what every kind of button shares, and the
// table of kinds. A button's state is one ButtonState reached through the
// pointer in its window words; what differs between kinds (the dialog code,
// painting, what a click does) is a row of the kind table.
#pragma once

#include "os2/win/pmwin.h"

#include <vector>

namespace os2::ctl {

// Window bytes of a button: the application's word (QWL_USER) first, then the
// state pointer.
inline constexpr LONG kButtonStateWord = 4;
inline constexpr ULONG kButtonWindowBytes = 8;

struct ButtonState {
  ULONG kind = BS_PUSHBUTTON;
  LHANDLE image = 0;      // with BS_ICON a pointer, with BS_BITMAP a bitmap
  bool ownsImage = false; // loaded from the "#n" text, freed with the button
  bool pressed = false;   // drawn down: the mouse held inside, or the space bar held
  bool tracking = false;  // a press captured the mouse
  bool keyDown = false;   // the space bar went down on this button
  bool focus = false;
  bool doubleClicked = false;  // the press began with a double click
  USHORT check = 0;
  mutable ULONG lastPaintState = 0;  // user buttons: the BDS_* state last painted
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

// Check boxes, radio buttons and 3-state boxes (button_check.cpp).
ULONG CheckBoxCode(ULONG style);
ULONG RadioButtonCode(ULONG style);
void PaintCheckButton(HWND hwnd, HPS hps, const ButtonState& state, ULONG style);
void CheckButtonClicked(HWND hwnd, ButtonState& state, ULONG style, bool byPointer);
// The radio buttons of hwnd's group, in order: its siblings from the one
// that starts the group (WS_GROUP) up to the next group, that answer
// DLGC_RADIOBUTTON.
std::vector<HWND> RadioGroup(HWND hwnd);
// Sends WM_CONTROL with code to the owner of a button.
void NotifyOwner(HWND hwnd, USHORT code, MPARAM mp2 = nullptr);

// User buttons (button_user.cpp): the owner draws them, on BN_PAINT.
ULONG UserButtonCode(ULONG style);
void PaintUserButton(HWND hwnd, HPS hps, const ButtonState& state, ULONG style);
void UserButtonClicked(HWND hwnd, ButtonState& state, ULONG style, bool byPointer);

// Push buttons.
ULONG PushButtonCode(ULONG style);
void PaintPushButton(HWND hwnd, HPS hps, const ButtonState& state, ULONG style);
void PushButtonClicked(HWND hwnd, ButtonState& state, ULONG style, bool byPointer);

// Whether the character after the first "~" of text is the typed character
// (UTF-8 bytes, first in the low byte), letters in either case.
bool MatchesMnemonic(const char* text, ULONG typed);

}  // namespace os2::ctl
