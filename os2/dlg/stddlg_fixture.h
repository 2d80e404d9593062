// Test fixture of the standard dialogs: they run modally in the test's own
// thread, so the test drives them from the message filter, one step at a time.
// Each step runs once everything the step before it caused has been
// dispatched (a marker posted after its input comes after the input); the
// first runs when the dialog's loop starts. A step gets the active window: the
// dialog, or a message box over it.
#pragma once

#include "os2/dlg/pmdlg.h"
#include "os2/dlg/stddlg_parts.h"
#include "os2/display/display.h"
#include "os2/gpi/gpi.h"
#include "os2/win/win_fixture.h"

#include <deque>
#include <functional>
#include <string>

namespace stddlgtest {
using namespace wintest;

using Step = std::function<void(HWND active)>;

inline std::deque<Step>& Steps() {
  static std::deque<Step> steps;
  return steps;
}

inline BOOL StepFilter(HAB, PQMSG q, ULONG msgf) {
  if (msgf != MSGF_DIALOGBOX && msgf != MSGF_MESSAGEBOX) return FALSE;
  if (q->msg == WM_NULL && !q->hwnd && !Steps().empty()) {
    Step step = std::move(Steps().front());
    Steps().pop_front();
    step(WinQueryActiveWindow(HWND_DESKTOP));
    if (!Steps().empty()) WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
    return TRUE;
  }
  return FALSE;
}

class StdDialogTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    ASSERT_TRUE(WinSetHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(StepFilter), 0));
  }
  void TearDown() override {
    WinReleaseHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(StepFilter), 0);
    Steps().clear();
    WinTest::TearDown();
  }
  // Runs the dialog with the steps; steps left over when it ends are dropped.
  template <class Fn>
  HWND Run(std::vector<Step> steps, Fn&& runDialog) {
    Steps().assign(steps.begin(), steps.end());
    WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
    HWND answer = runDialog();
    Steps().clear();
    QMSG q;
    while (WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE) && q.msg != WM_QUIT && WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE))
      WinDispatchMsg(hab, &q);
    return answer;
  }

  os2::HeadlessScreen& Screen() { return *platform.headless(); }
  Step Key(USHORT vk, USHORT modifiers = 0) {
    return [this, vk, modifiers](HWND) { Screen().Key(vk, modifiers); };
  }
  Step Type(std::string text) {
    return [this, text](HWND) { Screen().Type(text.c_str()); };
  }
  Step Char(char c, USHORT modifiers = 0) {
    return [this, c, modifiers](HWND) { Screen().Char(c, modifiers); };
  }
  // The middle of a dialog's control on the screen.
  static POINTL Middle(HWND dlg, USHORT id) {
    SWP swp;
    WinQueryWindowPos(WinWindowFromID(dlg, id), &swp);
    POINTL p{swp.x + swp.cx / 2, swp.y + swp.cy / 2};
    WinMapWindowPoints(dlg, HWND_DESKTOP, &p, 1);
    return p;
  }
  Step Click(USHORT id) {
    return [this, id](HWND dlg) {
      POINTL p = Middle(dlg, id);
      Screen().Click(p.x, p.y);
    };
  }
  // The screen point of a list box's item, scrolled into view: the list's rows
  // are the system font's line height and two pixels more, inside its border.
  static POINTL ListRow(HWND dlg, USHORT id, const std::string& text) {
    HWND list = WinWindowFromID(dlg, id);
    const LONG n = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, nullptr, nullptr));
    LONG index = 0;
    for (LONG i = 0; i < n; ++i)
      if (os2::dlg::ListItemText(list, i) == text) index = i;
    WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(index), nullptr);
    const LONG top = LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, nullptr, nullptr));
    HPS hps = WinGetScreenPS(HWND_DESKTOP);
    FONTMETRICS fm{};
    GpiQueryFontMetrics(hps, sizeof fm, &fm);
    WinReleasePS(hps);
    const LONG rowHeight = fm.lMaxBaselineExt + 2;
    SWP swp;
    WinQueryWindowPos(list, &swp);
    POINTL p{swp.x + 12, swp.y + swp.cy - 2 - (index - top) * rowHeight - rowHeight / 2};
    WinMapWindowPoints(dlg, HWND_DESKTOP, &p, 1);
    return p;
  }
  static std::string Selected(HWND dlg, USHORT id) {
    HWND list = WinWindowFromID(dlg, id);
    return os2::dlg::ListItemText(list, os2::dlg::ListSelection(list));
  }
  static std::vector<std::string> Items(HWND dlg, USHORT id) {
    HWND list = WinWindowFromID(dlg, id);
    std::vector<std::string> out;
    const LONG n = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, nullptr, nullptr));
    for (LONG i = 0; i < n; ++i) out.push_back(os2::dlg::ListItemText(list, i));
    return out;
  }
  static bool HasFocus(HWND dlg, USHORT id) { return WinQueryFocus(HWND_DESKTOP) == WinWindowFromID(dlg, id); }

  // The dialog's pixels compared with (or, with VX_UPDATE_SNAPSHOTS, written to) a PNG.
  void CheckSnapshot(HWND dlg, const std::string& path) {
    Pump();
    SWP swp;
    WinQueryWindowPos(dlg, &swp);
    os2::FrameBuffer screen = Screen().Snapshot();
    os2::FrameBuffer shot;
    shot.Resize(swp.cx, swp.cy);
    const LONG screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    for (LONG y = 0; y < swp.cy; ++y)
      for (LONG x = 0; x < swp.cx; ++x) shot.Row(y)[x] = screen.Row(screenCy - (swp.y + swp.cy) + y)[swp.x + x];
    if (std::getenv("VX_UPDATE_SNAPSHOTS")) {
      ASSERT_TRUE(os2::gpi::WritePng(shot, path));
      return;
    }
    os2::FrameBuffer expected;
    ASSERT_TRUE(os2::gpi::ReadPng(path, &expected)) << "missing snapshot " << path;
    ASSERT_EQ(expected.width, shot.width);
    ASSERT_EQ(expected.height, shot.height);
    EXPECT_TRUE(expected.pixels == shot.pixels) << "the dialog looks different from " << path;
  }
};

}  // namespace stddlgtest
