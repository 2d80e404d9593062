#pragma once

#include "os2/win/state.h"

namespace os2::win {
// Reads a PRESPARAMS block (as given to WinCreateWindow); bad sizes end the list.
std::vector<PresParam> ParsePresParams(const void* block);
// RGB of an index of the default colour table (CLR_*); other values unchanged.
ULONG IndexToRgb(LONG index);
}  // namespace os2::win
