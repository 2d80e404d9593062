// The picture button: a button or panel showing one image out of a list, with optional
// text, a bevelled face and a border, acting as push button, check box, multi-state
// button, radio button, animated button or plain picture panel.
#pragma once

#include "os2/os2def.h"

inline constexpr const char* GUIPICBUTTON = "GUIPICBUTTON";

BOOL GuiRegisterPicButtonClass(HAB hab);
