// What the program's dialogs share: centring on the screen, and reading and
// writing their controls by id through the property protocol.
#pragma once

#include "gui/window.h"
#include "os2/os2def.h"

#include <string>
#include <string_view>

namespace dialogs {

// x = (screen width - width) / 2, y = (screen height - height) / 2.
void CentreOnScreen(const GuiWindow* dialog);

// The check state of a check box or radio button (0 or 1), and setting it.
bool Checked(const GuiWindow* dialog, ULONG id, const char* kind = "Checkbox");
void SetChecked(const GuiWindow* dialog, ULONG id, bool on, const char* kind = "Checkbox");

// The text of a control (empty when it has none), and setting it.
std::string ControlText(const GuiWindow* dialog, ULONG id, const char* kind);
void SetControlText(const GuiWindow* dialog, ULONG id, const char* kind, std::string_view text);

// A number typed into an entry field: optional blanks, an optional sign and
// decimal digits, optional blanks; anything else reads as 0. Values beyond the
// 16-bit range of the records are held at its ends rather than wrapped.
int16_t EntryNumber(std::string_view text);

}  // namespace dialogs
