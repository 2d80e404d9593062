/*
 * Moves text, check marks and enabled states between a dialog's controls and plain C++ values, and
 * works out where a dialog sits on the screen. The control functions bind a temporary GuiWindow to
 * the control's id for one call, so they keep no state of their own between calls. Text read from
 * a control arrives trimmed of spaces, and DecimalValue turns such text into a number that fits a
 * 16-bit record field.
 */
#include "details/details.h"
#include "gui/guistring.h"
#include "gui/properties.h"
#include "os2/os2.h"

#include <climits>
#include <cstdint>

namespace details {

// Half of the leftover space goes on each side: a 400 wide dialog on a 1024 wide screen gets an x
// of 312.
void CentreOnScreen(const GuiWindow& dialog) {
  const LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  const LONG cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  const LONG width = GuiGetProperty(&dialog, GUIP_WIDTH);
  const LONG height = GuiGetProperty(&dialog, GUIP_HEIGHT);
  GuiSetProperty(&dialog, GUIP_X, static_cast<USHORT>((cx - width) / 2));
  GuiSetProperty(&dialog, GUIP_Y, static_cast<USHORT>((cy - height) / 2));
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // An empty or all-blank text leaves here; with first at npos, substr below would throw.
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

bool HoldsNonBlank(const std::string& text) { return text.find_first_not_of(' ') != std::string::npos; }

std::string ControlText(const GuiWindow& dialog, ULONG id, const char* kind) {
  GuiWindow control{};
  GuiBindControl(&dialog, &control, id, kind);
  GuiString s;
  GuiGetTextProperty(&s, &control, GUIP_TEXT);
  const char* t = GuiStringText(&s);
  // The text is copied out before the GuiString is destroyed; a null pointer becomes an empty
  // string.
  std::string text = t ? t : "";
  GuiStringDestroy(&s);
  return Trim(text);
}

void SetControlText(const GuiWindow& dialog, ULONG id, const char* kind, const std::string& text) {
  GuiWindow control{};
  GuiBindControl(&dialog, &control, id, kind);
  GuiString s;
  GuiStringConstructText(&s, text.c_str());
  GuiSetTextProperty(&control, GUIP_TEXT, &s);
  GuiStringDestroy(&s);
}

// Parses the entry as a whole: " 7 " gives 7 and "-40000" is held at -32768. "12x", a lone "-" and
// an empty entry give 0, so callers can't tell those from a typed 0.
int16_t DecimalValue(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t digitsFrom = i;
  int64_t value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i] - '0');
    if (value > 100000) value = 100000;  // held below, no overflow for long inputs
    ++i;
  }
  // Digits must make up the rest of the entry (trailing blanks aside).
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i == digitsFrom || i != text.size()) return 0;
  if (negative) value = -value;
  if (value > INT16_MAX) return INT16_MAX;
  if (value < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(value);
}

int16_t Checked(const GuiWindow& dialog, ULONG id, const char* kind) {
  GuiWindow control{};
  GuiBindControl(&dialog, &control, id, kind);
  return GuiGetProperty(&control, GUIP_CHECKED) ? 1 : 0;
}

void SetChecked(const GuiWindow& dialog, ULONG id, const char* kind, bool on) {
  GuiWindow control{};
  GuiBindControl(&dialog, &control, id, kind);
  GuiSetProperty(&control, GUIP_CHECKED, on ? 1 : 0);
}

void SetEnabled(const GuiWindow& dialog, ULONG id, const char* kind, bool on) {
  GuiWindow control{};
  GuiBindControl(&dialog, &control, id, kind);
  GuiSetProperty(&control, GUIP_ENABLED, on ? 1 : 0);
}

}  // namespace details
