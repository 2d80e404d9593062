#pragma once

#include "os2/os2def.h"

#include <string>

namespace os2::win {
// The table key of a class name: the text itself, or "#n" for WinClassNumber(n).
std::string ClassKey(PCSZ name);
}  // namespace os2::win
