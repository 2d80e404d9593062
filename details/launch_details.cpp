// Launch Details: the program a note starts when it alarms, its parameters, its
// session type and startup style, edited into PendingLaunch while Post Details
// is open. Esc and the close command act as Cancel.
#include "details/details.h"
#include "gui/errors.h"
#include "gui/messages.h"
#include "gui/properties.h"
#include "os2/dlg/stddlg.h"
#include "os2/os2.h"
#include "resources/vellux_ids.h"
#include "store/table.h"

#include <cstring>

// Holds a window only while the dialog runs; LaunchDetailsProc handles messages itself only while
// the window field is set.
GuiWindow launchDetailsWindow;

namespace {

using details::ControlText;
using details::SetChecked;
using details::SetControlText;

constexpr const char* kEntry = "Entry Field";
constexpr const char* kRadio = "Radio Button";
constexpr size_t kLongFieldWidth = 80;

// Session types 1-7 in order.
constexpr ULONG kSessionButtons[7] = {IDC_LD_DOS_WIN, IDC_LD_DOS_FS, IDC_LD_WINOS2_WIN, IDC_LD_WINOS2_FS,
                                      IDC_LD_OS2_WIN, IDC_LD_OS2_FS, IDC_LD_PM};
// Startup styles 1-3 in order.
constexpr ULONG kStyleButtons[3] = {IDC_LD_NORMAL, IDC_LD_MINIMIZED, IDC_LD_MAXIMIZED};

bool IsChecked(ULONG id) { return details::Checked(launchDetailsWindow, id, kRadio) != 0; }

// Pending values win over the record, so a second opening shows what an earlier Done chose. A
// blank pending text falls back to the record's, and so does a style or session of 0 or less.
void Opening() {
  details::CentreOnScreen(launchDetailsWindow);
  const NoteRecord& r = notes[postDetailsNote.load()];
  const std::string path = details::HoldsNonBlank(PendingLaunch.path)
                               ? PendingLaunch.path
                               : ReadTextField(r.launchPath, kLongFieldWidth);
  const std::string params = details::HoldsNonBlank(PendingLaunch.params)
                                 ? PendingLaunch.params
                                 : ReadTextField(r.launchParams, kLongFieldWidth);
  SetControlText(launchDetailsWindow, IDC_LD_PATH, kEntry, details::Trim(path));
  SetControlText(launchDetailsWindow, IDC_LD_PARAMETERS, kEntry, details::Trim(params));
  const int style = PendingLaunch.startupStyle > 0 ? PendingLaunch.startupStyle : r.startupStyle;
  // The range check guards the table index: style 2 checks kStyleButtons[1], while a value outside
  // 1 to 3 leaves the row unchecked.
  if (style >= 1 && style <= 3) SetChecked(launchDetailsWindow, kStyleButtons[style - 1], kRadio, true);
  const int session = PendingLaunch.sessionType > 0 ? PendingLaunch.sessionType : r.sessionType;
  if (session >= 1 && session <= 7) SetChecked(launchDetailsWindow, kSessionButtons[session - 1], kRadio, true);
}

// Moves the controls into PendingLaunch only; the note's record changes when Post Details' own
// Done runs. The controls are read before the window is dismissed.
void Done() {
  PendingLaunch.path = ControlText(launchDetailsWindow, IDC_LD_PATH, kEntry);
  PendingLaunch.params = ControlText(launchDetailsWindow, IDC_LD_PARAMETERS, kEntry);
  // Anything but minimized or normal counts as 3, even a row with nothing checked. The session
  // loop below differs: with no button checked, the earlier session type stays.
  PendingLaunch.startupStyle = IsChecked(IDC_LD_MINIMIZED) ? 2 : IsChecked(IDC_LD_NORMAL) ? 1 : 3;
  for (int i = 0; i < 7; ++i)
    if (IsChecked(kSessionButtons[i])) PendingLaunch.sessionType = static_cast<int16_t>(i + 1);
  GuiDismissWindow(&launchDetailsWindow, DID_OK);
}

// The emptied path is the signal to Post Details to leave its launch path entry as it is.
// Parameters, style and session keep their pending values.
void Cancel() {
  PendingLaunch.path.clear();
  GuiDismissWindow(&launchDetailsWindow, DID_CANCEL);
}

void Browse() {
  FILEDLG fd{};
  fd.cbSize = sizeof fd;
  fd.fl = FDS_OPEN_DIALOG | FDS_CENTER | FDS_HELPBUTTON;
  // A writable array, because pszTitle isn't a pointer to const.
  static char title[] = "Velluno/2 File Dialog";
  fd.pszTitle = title;
  std::strcpy(fd.szFullFile, "*.*");
  // A dialog that fails or is cancelled leaves the path entry untouched. A chosen name goes only
  // into the entry and becomes pending with Done.
  if (!WinFileDlg(HWND_DESKTOP, NULLHANDLE, &fd) || fd.lReturn != DID_OK) return;
  // The whole name as chosen; the entry takes the 80 characters a path is stored in.
  SetControlText(launchDetailsWindow, IDC_LD_PATH, kEntry, details::Trim(fd.szFullFile));
}

}  // namespace

// Returns only after the dialog has closed, so the caller can read PendingLaunch straight away.
// Resetting the GuiWindow sends late messages to the default procedure and readies it for the next
// opening.
void RunLaunchDetails() {
  GuiDefineWindow(&launchDetailsWindow, IDD_LAUNCH_DETAILS, "Dialog", LaunchDetailsProc, NULLHANDLE);
  GuiRunModal(&launchDetailsWindow, &postDetailsWindow);
  launchDetailsWindow = GuiWindow{};
}

MRESULT LaunchDetailsProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (launchDetailsWindow.window) {
    switch (msg) {
      case WM_GUIWINDOWLOADED:
        Opening();
        return nullptr;
      case WM_COMMAND:
        // Commands not listed here are swallowed and the dialog stays open, unlike in Post
        // Details, where they cancel.
        switch (SHORT1FROMMP(mp1)) {
          case IDC_LD_BROWSE: Browse(); break;
          case IDC_LD_DONE: Done(); break;
          case IDC_LD_CANCEL:
          case DID_CANCEL: Cancel(); break;
        }
        return nullptr;
      case WM_CLOSE:
        Cancel();
        return nullptr;
      case WM_WINDOWPOSCHANGED:
        // Only a change of size is passed on to the children; a plain move isn't. The message
        // still goes on to the default procedure.
        if (mp1 && (static_cast<const SWP*>(PVOIDFROMMP(mp1))->fl & SWP_SIZE))
          GuiBroadcast(hwnd, WM_GUIPARENTRESIZED, nullptr, nullptr);
        break;
    }
  }
  return GuiDefAppWindowProc(&launchDetailsWindow, hwnd, msg, mp1, mp2);
}
