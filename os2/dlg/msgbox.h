// The message box's parts: its buttons by style, the measuring of its text,
// and its layout.
#pragma once

#include "os2/win/pmwin.h"

#include <string>
#include <vector>

namespace os2::dlg {

// The answers of a style's button set, in order, without Help; empty for a
// button set that does not exist.
std::vector<ULONG> MessageBoxButtons(ULONG style);
// The answer of the default button (MB_DEFBUTTON1..3; the first one when the set
// is shorter), MBID_ERROR for a button set that does not exist.
ULONG MessageBoxDefault(ULONG style);
const char* MessageBoxLabel(ULONG id);
// The system icon of the style, or 0 for none.
LONG MessageBoxIcon(ULONG style);

// Where everything goes, in pixels, relative to the box's lower-left corner.
struct MessageBoxLayout {
  LONG cx = 0, cy = 0;  // the whole box
  RECTL textArea{};     // the icon and the text
  RECTL text{};         // inside textArea's coordinates
  POINTL icon{};        // inside textArea's coordinates
  std::vector<RECTL> buttons;
};

// Lays the box out for its text wrapped at most maxTextWidth wide (DT_WORDBREAK
// in the system font), with the icon at its left, the buttons in a row
// centred below, and room for the caption in the title bar.
MessageBoxLayout LayOutMessageBox(const std::string& text, const std::string& caption, bool icon,
                                  const std::vector<std::string>& buttonLabels, LONG maxTextWidth);

// The lines of text as DT_WORDBREAK breaks them at width, in the PS's font.
std::vector<std::string> WrapText(HPS hps, const std::string& text, LONG width);

}  // namespace os2::dlg
