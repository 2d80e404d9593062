// Internal to the X11 display: what the connections of other threads (task
// list, clipboard reads) share with the main one.
#pragma once

#include <string>

namespace os2::x11 {

// Xlib's default error handlers end the process; ours do not (once per process).
void InstallQuietHandlers();
// The DISPLAY the main connection was opened on; empty when X is not in use.
std::string MainDisplayName();
// Reads the CLIPBOARD selection as UTF-8 text over a connection of its own;
// false when nobody owns it or the owner offers no text within a few seconds.
bool ReadClipboard(const std::string& display, std::string* text);

}  // namespace os2::x11
