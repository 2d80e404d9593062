// The picture button's state record and the pieces its procedure is made of.
#pragma once

#include <string>
#include <vector>

#include "gui/image.h"
#include "gui/picbutton.h"
#include "os2/ctl/button.h"
#include "os2/os2.h"

namespace gui::pic {

// Window words: 24 bytes; the state record at byte 4, the runtime area from byte 8.
inline constexpr ULONG kWindowBytes = 24;
inline constexpr LONG kStateWord = 4;
inline constexpr LONG kAreaIndex = 8;
inline constexpr ULONG kAnimationTimer = 1;

// Drawing flags.
inline constexpr ULONG kUp = 0x0002;
inline constexpr ULONG kHeld = 0x0004;
inline constexpr ULONG kClicked = 0x0008;
inline constexpr ULONG kJustPressed = 0x0010;
inline constexpr ULONG kReleasedOutside = 0x0020;
inline constexpr ULONG kCaptured = 0x1000;

enum Color { kText, kFace, kBevelDark, kBevelLight, kDefaultRing, kBorder, kSurroundings, kFocus, kColorCount };

struct ImageEntry {
  USHORT flags = 0;
  GuiImage* holder = nullptr;  // null: no image
  ULONG drawFlags = 0;         // DP_* for pointers, DBM_* for bitmaps
  LONG cx = 0, cy = 0;
};

struct State {
  ULONG type = 0;
  std::string text;
  USHORT lineIndex = 1;
  USHORT borderWidth = 1;
  SHORT bevel = 1;
  USHORT patternIndex = 0;
  SHORT user1 = 0, user2 = 0;
  USHORT user3 = 0, user4 = 0;
  USHORT stepTime = 0;
  std::vector<ImageEntry> images;
  USHORT stateCount = 0;
  USHORT baseIndex = 0;
  ULONG drawFlags = kUp;
  USHORT check = 0;
  USHORT current = 0;
  bool focus = false;
  bool spaceDown = false;
  bool timer = false;
  SHORT effectiveBevel = 1;
  ULONG textFlags = DT_MNEMONIC;
  LONG scrollX = 0, scrollY = 0;
  LONG marginX = 0, marginY = 0;
  RECTL bounds{}, inside{}, face{}, content{}, imageArea{}, image{}, textRect{}, focusRect{};
  RECTL imagePressed{}, textPressed{};
  LONG colors[kColorCount] = {};
};

State* StateOf(HWND hwnd);
ULONG StyleOf(HWND hwnd);
bool IsPushType(ULONG type);
bool Interactive(const State& st);  // not a panel

// Control data, images and layout (picbutton_layout.cpp).
void ReadControlData(State& st, const void* ctlData);
void LoadImages(State& st, const void* ctlData);
void MeasureImage(ImageEntry& e);
void CountStates(State& st, ULONG style);
void Layout(HWND hwnd, State& st);
void AutoSize(const State& st, PSWP swp);
void FillParent(HWND hwnd);
LONG LineTypeOf(USHORT index);  // LINETYPE_INVISIBLE when out of the table
LONG PatternOf(USHORT index);
LONG LineIndexOf(LONG lineType);  // -1 when not in the table
LONG PatternIndexOf(LONG pattern);

// Painting (picbutton_paint.cpp).
void Paint(HWND hwnd, State& st);
// Draws the current image alone into the window (a step of a state change).
void DrawImageOnly(HWND hwnd, State& st);

// States and steps (picbutton_state.cpp).
void StateChangeStep(HWND hwnd, State& st);
USHORT StateStart(const State& st, USHORT check);
bool SetCheck(HWND hwnd, State& st, LONG value);
// The radio buttons of a group: the platform button control's own rule, so that
// picture buttons and standard radio buttons in one group behave as one.
using os2::ctl::RadioGroup;
void Notify(HWND hwnd, USHORT code);
void StartAnimation(HWND hwnd, State& st);
void StopAnimation(HWND hwnd, State& st);
void AnimationStep(HWND hwnd, State& st);

// Properties and image messages (picbutton_props.cpp); handled is false for the
// properties the control leaves to the shared default.
MRESULT GetProperty(HWND hwnd, State& st, USHORT id, bool* handled);
MRESULT SetProperty(HWND hwnd, State& st, USHORT id, MPARAM mp2, bool* handled);
MRESULT ImageMessage(HWND hwnd, State& st, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace gui::pic
