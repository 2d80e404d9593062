// The printer device behind "PRN": text collected while the device is open and
// handed to the CUPS client `lp` when it is closed.
#pragma once

#include <cstdio>

namespace os2 {

// A write-only stream on the printer; `text` turns each LF into CR LF. nullptr
// with errno ENODEV when no printer is configured (see os2/dos/files.h).
std::FILE* OpenPrinter(bool text);

}  // namespace os2
