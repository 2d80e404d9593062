// The system shutdown: every queue that did not opt out (WinCancelShutdown with
// TRUE) receives WM_QUIT with mp1 0.
#pragma once

namespace os2::win {
void PostShutdown();
}
