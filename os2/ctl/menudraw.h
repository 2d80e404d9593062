// Sizes and helpers shared by the layout and the drawing of menus.
#pragma once

#include "os2/win/pmwin.h"

#include <string>
#include <utility>

namespace os2::ctl {

// Menu bar: space before the first item, around each item's text, and for a
// separator.
inline constexpr LONG kBarIndent = 2;
inline constexpr LONG kBarPadX = 7;
inline constexpr LONG kBarSeparator = 8;
// Pull-down: its border, room for the check mark on the left and the submenu
// arrow on the right of each item, space between the text and the key text,
// above and below each text, and the height of a separator.
inline constexpr LONG kPullBorder = 2;
inline constexpr LONG kCheckArea = 18;
inline constexpr LONG kArrowArea = 18;
inline constexpr LONG kKeyGap = 20;
inline constexpr LONG kRowPadY = 2;
inline constexpr LONG kSeparatorHeight = 8;

// "text\tkeys" as the text and the key text shown right-aligned.
std::pair<std::string, std::string> SplitText(const std::string& text);
// The menu's font string (PP_FONTNAMESIZE, inherited); empty for the system font.
std::string MenuFont(HWND menu);

}  // namespace os2::ctl
