// Test fixture of the frame window: the window services' fixture, with the
// system classes of the frame spied on (each logs what it gets, then does what
// it always does) so that message sequences show the frame and its controls.
#pragma once

#include "os2/ctl/pmframe.h"
#include "os2/gpi/pmwin_draw.h"
#include "os2/win/win_fixture.h"

#include <map>
#include <string>

namespace frametest {
using namespace wintest;

// The procedure each spied-on class had, by class name ("#1").
inline std::map<std::string, PFNWP>& Originals() {
  static std::map<std::string, PFNWP> m;
  return m;
}

inline MRESULT SpyProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Log().Add(hwnd, msg, mp1, mp2, t_depth);
  char cls[32];
  WinQueryClassName(hwnd, sizeof cls, cls);
  PFNWP original = Originals()[cls];
  ++t_depth;
  MRESULT r = original ? original(hwnd, msg, mp1, mp2) : WinDefWindowProc(hwnd, msg, mp1, mp2);
  --t_depth;
  return r;
}

class FrameTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    screen = platform.headless();
    ASSERT_NE(screen, nullptr);
    Originals().clear();
    Spy(WC_FRAME);
    Spy(WC_TITLEBAR);
    Spy("SysMinMax");
    // The system menu is the menu class's; where it is missing a plain logging
    // class stands in, so the frame's part of the contract shows.
    CLASSINFO ci;
    if (WinQueryClassInfo(hab, WC_MENU, &ci))
      Spy(WC_MENU);
    else
      ASSERT_TRUE(WinRegisterClass(hab, WC_MENU, LoggingProc, 0, 8));
  }

  void Spy(PCSZ cls) {
    CLASSINFO ci;
    ASSERT_TRUE(WinQueryClassInfo(hab, cls, &ci));
    char name[16];
    auto v = reinterpret_cast<uintptr_t>(cls);
    if ((v >> 16) == 0xFFFF)
      std::snprintf(name, sizeof name, "#%u", static_cast<unsigned>(v & 0xFFFF));
    else
      std::snprintf(name, sizeof name, "%s", cls);
    Originals()[name] = ci.pfnWindowProc;
    ASSERT_TRUE(WinRegisterClass(hab, cls, SpyProc, ci.flClassStyle, ci.cbWindowData));
  }

  // A standard window with a logging client, at (x, y) with size (cx, cy).
  HWND Frame(ULONG flags, LONG x = 100, LONG y = 100, LONG cx = 300, LONG cy = 200, const char* title = "",
             ULONG style = WS_VISIBLE) {
    HWND c = 0;
    HWND f = WinCreateStdWindow(HWND_DESKTOP, style & ~WS_VISIBLE, &flags, kLogClass, title, 0, 0, 1, &c);
    EXPECT_NE(f, NULLHANDLE);
    WinSetWindowPos(f, HWND_TOP, x, y, cx, cy, SWP_MOVE | SWP_SIZE);
    if (style & WS_VISIBLE) WinSetWindowPos(f, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    client = c;
    return f;
  }
  static HWND Part(HWND frame, USHORT id) { return WinWindowFromID(frame, id); }
  static RECTL Rect(HWND hwnd) {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    return RECTL{swp.x, swp.y, swp.x + swp.cx, swp.y + swp.cy};
  }
  // Only the messages of the given numbers (all when none are given).
  std::vector<Logged> Got(const std::vector<ULONG>& msgs = {}) { return Log().Only(msgs); }
  static LONG Sys(LONG i) { return WinQuerySysValue(HWND_DESKTOP, i); }
  static uint32_t SysRgb(LONG clr) { return static_cast<uint32_t>(WinQuerySysColor(HWND_DESKTOP, clr, 0)); }

  os2::HeadlessScreen* screen = nullptr;
  HWND client = 0;
};

}  // namespace frametest
