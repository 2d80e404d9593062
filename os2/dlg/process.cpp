// The modal loop of a dialog and its dismissal.
//
// While a dialog runs modally its owner's top-level window is disabled; it is
// enabled again before the dialog is hidden, so that activation goes back to
// it. The loops of one thread nest (a message box over a dialog over the main
// window); each keeps its own record, so a dialog dismissed while a loop nested
// inside its own runs ends as soon as control comes back to its loop.
#include "os2/dlg/pmdlg.h"

#include "os2/dlg/dlgtemplate.h"
#include "os2/win/modal.h"
#include "os2/win/send_internal.h"
#include "os2/win/state.h"
#include "os2/win/toplevel.h"

#include <algorithm>
#include <vector>

namespace os2::dlg {
namespace {

struct RunningDialog {
  HWND hwnd = 0;
  HWND disabledOwner = 0;  // the top-level window this loop disabled
  bool dismissed = false;
  USHORT result = DID_ERROR;
};

// The modal dialogs of the calling thread, innermost last. Dismissals made by
// other threads are carried out on the dialog's own thread, so only that thread
// touches its list.
thread_local std::vector<RunningDialog*> t_running;

RunningDialog* FindRunning(HWND hwnd) {
  for (auto it = t_running.rbegin(); it != t_running.rend(); ++it)
    if ((*it)->hwnd == hwnd) return *it;
  return nullptr;
}

// The top-level window (a child of the desktop) that contains hwnd.
HWND TopLevelOf(HWND hwnd) {
  HWND desktop = WinQueryDesktopWindow(0, NULLHANDLE);
  for (HWND h = hwnd; h && h != desktop; h = WinQueryWindow(h, QW_PARENT))
    if (WinQueryWindow(h, QW_PARENT) == desktop) return h;
  return NULLHANDLE;
}

void BeginModality(RunningDialog& r) {
  HWND owner = TopLevelOf(WinQueryWindow(r.hwnd, QW_OWNER));
  if (owner && owner != r.hwnd && WinIsWindowEnabled(owner)) {
    WinEnableWindow(owner, FALSE);
    r.disabledOwner = owner;
  }
  os2::win::SetWindowModal(r.hwnd, true);
}

void EndModality(RunningDialog& r) {
  if (r.disabledOwner) {
    if (WinIsWindow(0, r.disabledOwner)) WinEnableWindow(r.disabledOwner, TRUE);
    r.disabledOwner = 0;
  }
  os2::win::SetWindowModal(r.hwnd, false);
}

// The window that gets the focus when the dialog starts: the one its
// focus-save word named, else one inside it that has the focus already, else
// its first tab item, else the dialog itself.
HWND StartFocus(HWND dlg, HWND saved) {
  if (saved && saved != dlg && WinIsChild(saved, dlg) && WinIsWindowEnabled(saved)) return saved;
  HWND focus = WinQueryFocus(HWND_DESKTOP);
  if (focus && WinIsChild(focus, dlg)) return focus;
  HWND first = WinEnumDlgItem(dlg, NULLHANDLE, EDI_FIRSTTABITEM);
  return first ? first : dlg;
}

// Whether the window has a frame's words (flags, result, focus-save word).
bool HasFrameWords(HWND hwnd) {
  char name[64];
  CLASSINFO info{};
  return WinQueryClassName(hwnd, sizeof name, name) > 0 && WinQueryClassInfo(0, name, &info) &&
         info.cbWindowData >= FRAME_WINDOW_BYTES;
}

bool OnWindowThread(HWND hwnd) {
  os2::win::WindowRef w = os2::win::Ref(hwnd);
  return w && w->thread == &os2::Self();
}

// Runs fn on the thread that owns hwnd; false when that thread is gone.
bool RunOnWindowThread(HWND hwnd, const std::function<void()>& fn) {
  os2::win::WindowRef w = os2::win::Ref(hwnd);
  return w && w->thread && os2::win::RunOnThread(*w->thread, fn);
}

}  // namespace

ULONG ProcessDialog(HWND hwndDlg, ULONG msgf) {
  if (!WinIsWindow(0, hwndDlg)) {
    os2::win::SetError(PMERR_INVALID_HWND);
    return DID_ERROR;
  }
  if (!OnWindowThread(hwndDlg)) {
    os2::win::SetError(PMERR_WINDOW_NOT_OWNED);
    return DID_ERROR;
  }
  HAB hab = WinQueryAnchorBlock(hwndDlg);
  RunningDialog run;
  run.hwnd = hwndDlg;
  const bool frameWords = HasFrameWords(hwndDlg);
  HWND saved = NULLHANDLE;
  if (frameWords) {
    WinSetWindowBits(hwndDlg, QWS_FLAGS, 0, FF_DLGDISMISSED);  // a dialog may run again after a dismissal
    // Emptied before the dialog becomes active, so activation itself does not
    // move the focus; the saved window gets it with the activation instead.
    saved = WinQueryWindowULong(hwndDlg, QWL_HWNDFOCUSSAVE);
    WinSetWindowULong(hwndDlg, QWL_HWNDFOCUSSAVE, 0);
  }
  t_running.push_back(&run);
  BeginModality(run);
  if (!WinIsWindowVisible(hwndDlg)) WinSetWindowPos(hwndDlg, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER);
  if (WinIsWindow(0, hwndDlg) && !run.dismissed) WinSetFocus(HWND_DESKTOP, StartFocus(hwndDlg, saved));
  // Ends on the dismissal, on a WM_QUIT (which ends every modal loop), or when
  // a message dispatched inside has destroyed the dialog.
  os2::win::RunModalLoop(hab, msgf, [&] { return run.dismissed || !WinIsWindow(0, hwndDlg); });
  t_running.erase(std::find(t_running.begin(), t_running.end(), &run));
  EndModality(run);
  return run.dismissed ? run.result : DID_ERROR;
}

}  // namespace os2::dlg

using namespace os2::dlg;

ULONG WinProcessDlg(HWND hwndDlg) { return ProcessDialog(hwndDlg, MSGF_DIALOGBOX); }

BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult) {
  if (!WinIsWindow(0, hwndDlg)) {
    os2::win::SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  if (!OnWindowThread(hwndDlg)) {
    BOOL ok = FALSE;
    if (!RunOnWindowThread(hwndDlg, [&] { ok = WinDismissDlg(hwndDlg, usResult); })) {
      os2::win::SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    return ok;
  }
  const USHORT result = static_cast<USHORT>(usResult);
  if (HasFrameWords(hwndDlg)) {
    WinSetWindowUShort(hwndDlg, QWS_RESULT, result);
    WinSetWindowBits(hwndDlg, QWS_FLAGS, FF_DLGDISMISSED, FF_DLGDISMISSED);
  }
  RunningDialog* run = FindRunning(hwndDlg);
  if (run) {
    run->dismissed = true;
    run->result = result;
    EndModality(*run);  // before hiding: activation returns to the owner
  }
  WinShowWindow(hwndDlg, FALSE);
  // Dismissed from inside a message sent while the loop waits for input: the
  // loop must wake up to see it.
  if (run && WinInSendMsg(0)) WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
  return TRUE;
}
