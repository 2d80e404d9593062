// What a frame passes on to its client. The client's procedure usually ends in
// the default window procedure, which sends some of these back up to the
// owner, the frame; and clients may send a message to their frame on purpose.
// Either way the message must not go round for ever: while a frame passes a
// message to its client (on the frame's thread, where the client's answer is
// awaited), the same message coming back to that frame is given to the default
// window procedure instead.
#include "os2/ctl/frame_internal.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace os2::ctl {
namespace {

thread_local std::vector<std::pair<HWND, ULONG>> t_forwarding;

}  // namespace

bool ForwardsToClient(HWND, ULONG msg) {
  switch (msg) {
    case WM_COMMAND:
    case WM_CONTROL:
    case WM_CLOSE:
    case WM_ACTIVATE:
    case WM_ERASEBACKGROUND:
    case WM_MINMAXFRAME:
    case WM_CHAR:
    case WM_HELP:
    case WM_INITMENU:
    case WM_MENUSELECT:
    case WM_MENUEND:
    case WM_NEXTMENU:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_VSCROLL:
    case WM_HSCROLL:
      return true;
    default:
      return msg >= WM_USER;  // the program's own messages
  }
}

bool Forwarding(HWND frame, ULONG msg) {
  return std::find(t_forwarding.begin(), t_forwarding.end(), std::make_pair(frame, msg)) != t_forwarding.end();
}

MRESULT PassOn(HWND frame, HWND to, ULONG msg, MPARAM mp1, MPARAM mp2) {
  t_forwarding.emplace_back(frame, msg);
  MRESULT r = WinSendMsg(to, msg, mp1, mp2);
  // Nested forwards end first, so this one is the last entry again.
  t_forwarding.pop_back();
  return r;
}

}  // namespace os2::ctl
