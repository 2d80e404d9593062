// A font entry edited with the platform's font dialog.
#include "os2/dlg/fontdlg.h"
#include "palette/palwin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace palette {

// Splits an entry such as "12.Helv" at its first dot, opens the font dialog on the two halves and
// joins the result into a new entry. *font is written only after OK and a passing ValidFontText,
// so a false answer leaves it as it was.
bool EditFont(HWND owner, std::string* font) {
  const size_t dot = font->find('.');
  if (dot == std::string::npos) return false;
  const int size = std::atoi(font->substr(0, dot).c_str());
  const std::string face = font->substr(dot + 1);

  FONTDLG fd{};
  char title[] = "Edit Font", preview[] = "Velluno/2", family[FACESIZE + 1] = {};
  std::snprintf(family, sizeof family, "%s", face.c_str());
  fd.cbSize = sizeof fd;
  fd.hpsScreen = WinGetScreenPS(HWND_DESKTOP);
  fd.pszTitle = title;
  fd.pszPreview = preview;
  fd.pszFamilyname = family;
  fd.usFamilyBufLen = sizeof family;
  fd.clrFore = CLR_BLACK;
  fd.clrBack = CLR_WHITE;
  fd.fl = FNTS_CENTER;  // from the family name, whose style words ("Bold") it understands
  // Text with no leading number reads as 0, which the clamp lifts to 1 point.
  fd.fxPointSize = MAKEFIXED(std::clamp(size, 1, os2::dlg::kMaxPointSize), 0);
  const HWND ran = WinFontDlg(HWND_DESKTOP, owner, &fd);
  WinReleasePS(fd.hpsScreen);
  if (!ran || fd.lReturn != DID_OK) return false;

  // fxPointSize is 16.16 fixed point: 0x000A8000 is 10.5 points and rounds to 11.
  const int points = std::clamp(static_cast<int>(std::lround(fd.fxPointSize / 65536.0)), 1, os2::dlg::kMaxPointSize);
  std::string text = std::to_string(points) + "." + std::string(family, strnlen(family, sizeof family));
  if (fd.fAttrs.fsSelection & FATTR_SEL_BOLD) text += " Bold";
  if (fd.fAttrs.fsSelection & FATTR_SEL_ITALIC) text += " Italic";
  if (!ValidFontText(text)) return false;
  *font = text;
  return true;
}

}  // namespace palette
