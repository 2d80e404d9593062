// The X11 desktop: each visible top-level PM window is one undecorated X window
// whose pixels come from the window's buffer; input, the window manager's
// actions, the CLIPBOARD selection and the pointer shape go through it.
#pragma once

#include "os2/display/display.h"

#include <memory>
#include <string>

namespace os2 {

// Opens the display DISPLAY names; null with the reason when it cannot.
std::unique_ptr<Display> CreateX11Display(std::string* error);

// What a key press means to PM: its virtual key (VK_*, 0 for none) and whether
// the key's character, if any, goes with it.
struct KeyMeaning {
  USHORT vkey = 0;
  ULONG ch = 0;  // character the key itself stands for (Tab, Enter, Backspace, Space), or 0
};
// Translation of an X key symbol; shift tells Tab from Backtab.
KeyMeaning TranslateKeysym(unsigned long keysym, bool shift);
// A character as WM_CHAR carries it: its UTF-8 bytes, the first in the low byte.
ULONG PackUtf8(const char* text, int length);
// The UTF-8 text of the character a key symbol stands for (Latin-1 and Unicode
// key symbols), empty when it stands for none.
std::string KeysymText(unsigned long keysym);

}  // namespace os2
