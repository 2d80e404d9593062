// The standard window: a frame with the controls its creation flags ask for
// and a client of the program's class, shown only once it is complete.
#include "os2/ctl/frame_internal.h"
#include "os2/shell/shell.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <unistd.h>

namespace os2::ctl {
namespace {

// Where the shell puts a new window: cascaded down from the top left, each a
// title bar's height further, starting over before one would leave the screen.
RECTL ShellPosition() {
  static std::atomic<int> next{0};
  const LONG sx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), sy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  const LONG cx = sx * 5 / 8, cy = sy * 5 / 8, step = TitleHeight();
  const int fit = static_cast<int>(std::max<LONG>(1, std::min(sx - cx, sy - cy) / std::max<LONG>(step, 1)));
  const LONG k = next++ % fit;
  const LONG x = step + k * step, top = sy - step - k * step;
  return RECTL{x, top - cy, x + cx, top};
}

void AddTaskListEntry(HWND frame, PCSZ title) {
  SWCNTRL sw{};
  sw.hwnd = frame;
  sw.idProcess = static_cast<PID>(getpid());
  sw.uchVisibility = SWL_VISIBLE;
  sw.fbJump = SWL_JUMPABLE;
  std::strncpy(sw.szSwtitle, title ? title : "", MAXNAMEL);
  if (FrameState* st = StateOf(frame)) st->hswitch = WinAddSwitchEntry(&sw);
}

}  // namespace
}  // namespace os2::ctl

using namespace os2::ctl;

HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags, PCSZ pszClientClass, PCSZ pszTitle,
                        ULONG flClientStyle, HMODULE hmod, ULONG idResources, HWND* phwndClient) {
  if (phwndClient) *phwndClient = NULLHANDLE;
  const ULONG fl = pflCreateFlags ? *pflCreateFlags : 0;
  FRAMECDATA data{sizeof(FRAMECDATA), fl, hmod, static_cast<USHORT>(idResources)};
  RECTL pos{0, 0, 0, 0};
  const bool onDesktop = hwndParent == HWND_DESKTOP || hwndParent == WinQueryDesktopWindow(0, 0);
  if ((fl & FCF_SHELLPOSITION) && onDesktop) pos = ShellPosition();
  // Shown at the end, when its controls and client are in place.
  const ULONG style = (flStyle & ~WS_VISIBLE) | FrameStylesOf(fl);
  HWND frame = WinCreateWindow(hwndParent, WC_FRAME, pszTitle ? pszTitle : "", style, pos.xLeft, pos.yBottom,
                               pos.xRight - pos.xLeft, pos.yTop - pos.yBottom, NULLHANDLE, HWND_TOP, idResources, &data,
                               nullptr);
  if (!frame) return NULLHANDLE;
  HWND client = NULLHANDLE;
  if (pszClientClass && (reinterpret_cast<uintptr_t>(pszClientClass) >> 16 == 0xFFFF || *pszClientClass)) {
    // The client shows with its frame whatever style it was given: programs
    // pass 0 and expect to see it.
    client = WinCreateWindow(frame, pszClientClass, nullptr, flClientStyle | WS_VISIBLE, 0, 0, 0, 0, frame, HWND_BOTTOM,
                             FID_CLIENT, nullptr, nullptr);
    if (!client) {
      WinDestroyWindow(frame);
      return NULLHANDLE;
    }
  }
  if ((fl & FCF_TASKLIST) && onDesktop) AddTaskListEntry(frame, pszTitle);
  WinSendMsg(frame, WM_UPDATEFRAME, MPFROMLONG(fl), nullptr);
  if (flStyle & WS_VISIBLE) WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
  if (phwndClient) *phwndClient = client;
  return frame;
}
