// The font dialog's parts that are plain logic: the families it offers, the
// point size as typed, and the font attributes of a choice.
#pragma once

#include "os2/dlg/stddlg.h"

#include <optional>
#include <string>
#include <vector>

namespace os2::dlg {

inline constexpr int kMaxPointSize = 500;

struct FontFamily {
  std::string name;
  int styles = 1;  // bit 0 Normal, 1 Bold, 2 Italic, 3 Bold Italic
};
// The OS/2 family names that map to an installed face, then every installed
// family whose name fits a face name field.
std::vector<FontFamily> FontDialogFamilies();
// Narrows the installed families the dialog lists (null: all of them). Snapshot
// tests keep only the faces every build machine installs, so that a picture does
// not depend on the fonts one machine happens to have.
using FontFamilyFilter = bool (*)(const std::string& family);
void SetFontDialogFamilyFilter(FontFamilyFilter filter);

// "10", " 10.5 ", "9,5" as a point size from 1 to 500; nullopt otherwise.
std::optional<FIXED> ParsePointSize(const std::string& text);
// The size as the dialog shows it: "10", "10.5".
std::string PointSizeText(FIXED size);

struct FontChoice {
  std::string family;
  bool bold = false, italic = false, underscore = false, strikeout = false, outline = false;
  FIXED pointSize = MAKEFIXED(10, 0);
};
struct FontMeasures {
  LONG emHeight = 0, xHeight = 0, externalLeading = 0;
};
// The attributes record of a choice; with measures, the character width and
// the measures come from the font itself.
FATTRS FattrsOfChoice(const FontChoice& choice, FontMeasures* measures);

}  // namespace os2::dlg
