// The multi-line entry control (WC_MLE): a window around the document of
// mledoc.h. The document holds text, selection, undo and line layout; the
// control keeps the font it measures with, the colours, the scroll bars and what
// it last drew of each visible row, so that an edit repaints only the rows that
// changed.
#pragma once

#include "os2/ctl/mledoc.h"
#include "os2/gpi/pmgpi.h"
#include "os2/win/pmwin.h"

#include <optional>
#include <string>
#include <vector>

namespace os2::ctl {

// Window bytes: the application's word (QWL_USER) first, then the state pointer.
inline constexpr LONG kMleStateWord = 4;
inline constexpr ULONG kMleWindowBytes = 8;

// What a visible row showed when it was last invalidated; a row whose
// signature changes is repainted, the others are left alone.
// Only what shows counts: a row whose text moved in the document (an edit
// above it) but reads the same is left alone.
struct MleRowSig {
  bool used = false;              // a line of the text is on this row
  size_t hash = 0;                // of the row's bytes
  size_t selFrom = 0, selTo = 0;  // the selected part, from the row's start
  bool selEnd = false;            // the selection goes on past the row's line end
  int caretX = -1;                // where the caret shows on this row, or -1
  bool operator==(const MleRowSig&) const = default;
};

struct MleState {
  HWND hwnd = NULLHANDLE;
  MleDoc doc;
  ULONG style = 0;

  // Font: a record given by MLM_SETFONT wins until the font presentation
  // parameter changes; otherwise PP_FONTNAMESIZE or the system font.
  std::optional<FATTRS> fattrs;
  HPS measurePs = NULLHANDLE;  // a PS of no device, holding the font for widths
  int ascent = 12, descent = 4;
  int LineHeight() const { return ascent + descent; }

  // Colours set by message (RGB); without one the presentation parameters speak.
  std::optional<LONG> textColor, backColor;

  int xOffset = 0;  // pixels scrolled to the right
  bool focus = false;
  bool tracking = false;   // a button press selects while the mouse moves
  std::string pendingChar; // the first bytes of a character typed in pieces

  HWND vscroll = NULLHANDLE, hscroll = NULLHANDLE;
  std::vector<MleRowSig> rows;  // per visible row

  // Import and export buffer (MLM_SETIMPORTEXPORT).
  char* ieBuffer = nullptr;
  ULONG ieSize = 0;
};

MleState* MleStateOf(HWND hwnd);

// The colours in use (RGB): set by message, else presentation parameters.
LONG MleBackColor(const MleState& st);
LONG MleTextColor(const MleState& st);

// Geometry: the text area inside border and scroll bars, in window coordinates.
RECTL MleTextRect(const MleState& st);
size_t MleVisibleRows(const MleState& st);

// Font and measure (mlepaint.cpp). Answers false when no face can be had.
bool MleApplyFont(MleState& st);
void MleRelayout(MleState& st);  // width changed or font changed
// After any change: keep the caret visible (when asked), update the scroll
// bars and invalidate the rows that show something else now.
void MleRefresh(MleState& st, bool showCaret);
void MleInvalidateAll(MleState& st);
void MlePaint(MleState& st);
void MleSetupScrollBars(MleState& st);
void MleVScroll(MleState& st, USHORT code, SHORT pos);
void MleHScroll(MleState& st, USHORT code, SHORT pos);

// Input (mleinput.cpp).
MRESULT MleChar(MleState& st, MPARAM mp1, MPARAM mp2);
MRESULT MleMouse(MleState& st, ULONG msg, MPARAM mp1, MPARAM mp2);
// Clipboard; each answers whether it did anything.
bool MleCopy(MleState& st);
bool MleCut(MleState& st);
bool MlePaste(MleState& st);

// Notifications to the owner, and what an edit tells it.
void MleNotify(const MleState& st, USHORT code);
void MleAfterEdit(MleState& st, const MleEdit& e);

}  // namespace os2::ctl
