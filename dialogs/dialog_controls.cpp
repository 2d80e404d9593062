/*
 * Reads and writes a dialog's controls by binding a short-lived GuiWindow to one control and then
 * getting or setting a single property. Text crosses in a GuiString that is destroyed within the
 * same call, so callers handle standard strings alone. A separate parser turns typed text into a
 * bounded 16-bit number.
 */
#include "dialogs/dialog_controls.h"

#include "gui/guistring.h"
#include "gui/properties.h"
#include "os2/os2.h"

#include <cstdint>

namespace dialogs {

void CentreOnScreen(const GuiWindow* dialog) {
  const LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  const LONG cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  const LONG width = GuiGetProperty(dialog, GUIP_WIDTH);
  const LONG height = GuiGetProperty(dialog, GUIP_HEIGHT);
  GuiSetProperty(dialog, GUIP_X, static_cast<USHORT>((cx - width) / 2));
  GuiSetProperty(dialog, GUIP_Y, static_cast<USHORT>((cy - height) / 2));
}

bool Checked(const GuiWindow* dialog, ULONG id, const char* kind) {
  GuiWindow control;
  GuiBindControl(dialog, &control, id, kind);
  return GuiGetProperty(&control, GUIP_CHECKED) != 0;
}

void SetChecked(const GuiWindow* dialog, ULONG id, bool on, const char* kind) {
  GuiWindow control;
  GuiBindControl(dialog, &control, id, kind);
  GuiSetProperty(&control, GUIP_CHECKED, on ? 1 : 0);
}

std::string ControlText(const GuiWindow* dialog, ULONG id, const char* kind) {
  GuiWindow control;
  GuiBindControl(dialog, &control, id, kind);
  GuiString s;
  GuiGetTextProperty(&s, &control, GUIP_TEXT);
  // Copied before the GuiString is destroyed; a null text pointer becomes "" because std::string
  // cannot be built from null.
  std::string text = GuiStringText(&s) ? GuiStringText(&s) : "";
  GuiStringDestroy(&s);
  return text;
}

void SetControlText(const GuiWindow* dialog, ULONG id, const char* kind, std::string_view text) {
  GuiWindow control;
  GuiBindControl(dialog, &control, id, kind);
  GuiString s;
  // A string_view need not end in a zero byte, so a temporary std::string supplies one.
  GuiStringConstructText(&s, std::string(text).c_str());
  GuiSetTextProperty(&control, GUIP_TEXT, &s);
  GuiStringDestroy(&s);
}

int16_t EntryNumber(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return 0;
  int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    // Growth stops at six digits, so "99999999" holds at 999999 and ends as 32767 without
    // overflowing. The loop still runs on, because a later non-digit must turn the result into 0.
    if (value < 100000) value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value > INT16_MAX) return INT16_MAX;
  if (value < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(value);
}

}  // namespace dialogs
