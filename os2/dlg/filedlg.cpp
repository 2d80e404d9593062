// WinFileDlg: the mapped drives, the folders and the files (those the filter
// takes) of the folder it is in, and a name field that takes a file name, a
// folder to change into or a new filter. The dialog moves through folders in a
// drive and directory context of its own: the program's current directory
// stays where it was.
#include "os2/dlg/filedlg.h"

#include "os2/dlg/pmdlg.h"
#include "os2/dlg/stddlg_parts.h"
#include "os2/dos/paths.h"
#include "os2/win/state.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace os2::dlg {
namespace {

namespace fs = std::filesystem;

struct FileDialog {
  FILEDLG* fd = nullptr;
  PathContext ctx;
  std::string filter = "*.*";
  std::string name;    // what the name field starts with
  std::string result;  // the full name chosen
  bool filling = false;
};

FileDialog* StateOf(HWND dlg) { return static_cast<FileDialog*>(WinQueryWindowPtr(dlg, QWL_USER)); }
HWND Item(HWND dlg, USHORT id) { return WinWindowFromID(dlg, id); }

int DriveIndex(char letter) { return (letter & ~0x20) - 'A'; }

// "T:\" or "T:\SUB".
std::string Folder(const PathContext& ctx) {
  const std::string& dir = ctx.dirs[static_cast<size_t>(ctx.drive - 'A')];
  return std::string{ctx.drive, ':'} + (dir.empty() ? "\\" : dir);
}

// The OS/2 name of an existing host path with its letters as they are on disk
// (a name typed in another case was found without regard to it); the name as
// it was when the path lies elsewhere.
std::string AsOnDisk(const std::string& os2Name, const std::string& host) {
  std::optional<std::string> real = ToOs2Path(host);
  if (!real || real->size() < 3 || (((*real)[0] ^ os2Name[0]) & ~0x20)) return os2Name;
  return *real;
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

void Complain(HWND dlg, const std::string& text) {
  WinMessageBox(HWND_DESKTOP, dlg, text.c_str(), WindowText(dlg).c_str(), 0, MB_OK | MB_ERROR | MB_MOVEABLE);
}

void SelectDrive(HWND dlg, FileDialog& s) {
  HWND drives = Item(dlg, DID_DRIVE_CB);
  const std::string want{s.ctx.drive, ':'};
  const LONG n = LONGFROMMR(WinSendMsg(drives, LM_QUERYITEMCOUNT, nullptr, nullptr));
  s.filling = true;
  for (LONG i = 0; i < n; ++i)
    if (ListItemText(drives, i) == want) WinSendMsg(drives, LM_SELECTITEM, MPFROMSHORT(i), MPFROMSHORT(TRUE));
  s.filling = false;
}

// Lists the folder (an absolute OS/2 name such as "T:\SUB") and makes it the
// dialog's; a folder that cannot be read is reported and the dialog stays
// where it was.
bool ShowFolder(HWND dlg, FileDialog& s, const std::string& folder) {
  if (folder.size() < 2 || folder[1] != ':') return false;
  const int drive = DriveIndex(folder[0]);
  if (drive < 0 || drive >= 26 || !DriveRoot(folder[0])) {
    Complain(dlg, "The drive " + folder.substr(0, 2) + " is not available.");
    return false;
  }
  std::string dir = folder.substr(2);
  if (dir.empty()) dir = "\\";
  while (dir.size() > 1 && dir.back() == '\\') dir.pop_back();
  std::optional<std::string> host = s.ctx.ToHost(std::string(folder.substr(0, 2)) + dir);
  if (host) dir = AsOnDisk(folder.substr(0, 2) + dir, *host).substr(2);
  std::error_code ec;
  fs::directory_iterator it;
  if (host) it = fs::directory_iterator(*host, ec);
  if (!host || ec) {
    Complain(dlg, "The folder " + folder.substr(0, 2) + dir + " cannot be read.");
    return false;
  }
  HWND dirs = Item(dlg, DID_DIRECTORY_LB), files = Item(dlg, DID_FILES_LB);
  s.filling = true;
  WinEnableWindowUpdate(dirs, FALSE);
  WinEnableWindowUpdate(files, FALSE);
  WinSendMsg(dirs, LM_DELETEALL, nullptr, nullptr);
  WinSendMsg(files, LM_DELETEALL, nullptr, nullptr);
  if (dir != "\\") WinSendMsg(dirs, LM_INSERTITEM, MPFROMSHORT(LIT_END), const_cast<char*>(".."));
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    // Hidden files stay hidden; a name with "\" has no OS/2 spelling.
    if (name.empty() || name[0] == '.' || name.find('\\') != std::string::npos) continue;
    std::error_code typeError;
    if (it->is_directory(typeError)) {
      WinSendMsg(dirs, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), const_cast<char*>(name.c_str()));
    } else if (MatchesFilter(s.filter, name)) {
      WinSendMsg(files, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), const_cast<char*>(name.c_str()));
    }
  }
  // The keyboard starts on the first row, however the sorted insertions moved the cursor.
  WinSendMsg(dirs, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(FALSE));
  WinSendMsg(files, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(FALSE));
  WinEnableWindowUpdate(dirs, TRUE);
  WinEnableWindowUpdate(files, TRUE);
  s.filling = false;
  s.ctx.drive = static_cast<char>('A' + drive);
  s.ctx.dirs[static_cast<size_t>(drive)] = dir;
  const std::string shown = "Directory: " + Folder(s.ctx) + "  Filter: " + s.filter;
  WinSetWindowText(Item(dlg, DID_DIRECTORY_TXT), shown.c_str());
  SelectDrive(dlg, s);
  return true;
}

// The name field's text (or the file chosen in the list): a filter, a folder
// to change into, or the file to answer with.
void Ok(HWND dlg, FileDialog& s) {
  HWND field = Item(dlg, DID_FILENAME_ED);
  std::string typed = Trim(WindowText(field));
  if (typed.empty()) typed = ListItemText(Item(dlg, DID_FILES_LB), ListSelection(Item(dlg, DID_FILES_LB)));
  if (typed.empty()) return;
  const std::optional<std::string> full = s.ctx.Absolute(typed);
  if (!full) {
    Complain(dlg, "\"" + typed + "\" is not a usable name: its drive is not in use, or it leads above the root.");
    return;
  }
  const size_t slash = full->rfind('\\');
  const std::string folder = full->substr(0, slash == 2 ? 3 : slash), last = full->substr(slash + 1);
  if (IsFilter(last)) {
    const std::string before = s.filter;
    s.filter = last;
    if (!ShowFolder(dlg, s, folder)) {
      s.filter = before;
      return;
    }
    WinSetWindowText(field, last.c_str());
    return;
  }
  const std::optional<std::string> host = s.ctx.ToHost(*full);
  std::error_code ec;
  if (host && fs::is_directory(*host, ec)) {
    if (ShowFolder(dlg, s, *full)) WinSetWindowText(field, "");
    return;
  }
  if (full->size() >= CCHMAXPATH) {
    Complain(dlg, "The name is too long: a full file name has at most " + std::to_string(CCHMAXPATH - 1) + " characters.");
    return;
  }
  const std::optional<std::string> hostFolder = s.ctx.ToHost(folder);
  if (!hostFolder || !fs::is_directory(*hostFolder, ec)) {
    Complain(dlg, "The folder " + folder + " does not exist.");
    return;
  }
  if (!(s.fd->fl & FDS_SAVEAS_DIALOG) && !(host && fs::exists(*host, ec))) {
    Complain(dlg, "The file " + *full + " was not found.");
    return;
  }
  if (host && fs::exists(*host, ec)) {
    s.result = AsOnDisk(*full, *host);
  } else {
    const std::string realFolder = AsOnDisk(folder, *hostFolder);
    s.result = realFolder + (realFolder.back() == '\\' ? "" : "\\") + last;
  }
  if (s.result.size() >= CCHMAXPATH) s.result = *full;
  WinDismissDlg(dlg, DID_OK);
}

void Init(HWND dlg, FileDialog& s) {
  WinSetWindowPtr(dlg, QWL_USER, &s);
  HWND drives = Item(dlg, DID_DRIVE_CB);
  s.filling = true;
  for (char d = 'A'; d <= 'Z'; ++d) {
    if (!DriveRoot(d)) continue;
    const std::string item{d, ':'};
    WinSendMsg(drives, LM_INSERTITEM, MPFROMSHORT(LIT_END), const_cast<char*>(item.c_str()));
  }
  s.filling = false;
  WinSendMsg(Item(dlg, DID_FILENAME_ED), EM_SETTEXTLIMIT, MPFROMSHORT(CCHMAXPATH - 1), nullptr);

  // The starting name: a folder, a filter or a file, each with or without a folder before it.
  std::string start = Trim(std::string(s.fd->szFullFile, strnlen(s.fd->szFullFile, CCHMAXPATH)));
  std::string folder = Folder(s.ctx);
  if (!start.empty()) {
    if (std::optional<std::string> full = s.ctx.Absolute(start)) {
      std::optional<std::string> host = s.ctx.ToHost(*full);
      std::error_code ec;
      const size_t slash = full->rfind('\\');
      if (host && fs::is_directory(*host, ec)) {
        folder = *full;
      } else {
        folder = full->substr(0, slash == 2 ? 3 : slash);
        const std::string last = full->substr(slash + 1);
        if (IsFilter(last)) s.filter = last;
        s.name = last;
      }
    }
  }
  if (!ShowFolder(dlg, s, folder)) ShowFolder(dlg, s, Folder(s.ctx));
  WinSetWindowText(Item(dlg, DID_FILENAME_ED), s.name.c_str());
  // Selected, so that what the user types replaces it.
  WinSendMsg(Item(dlg, DID_FILENAME_ED), EM_SETSEL, MPFROM2SHORT(0, 0x7FFF), nullptr);
}

MRESULT FileDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_INITDLG) {
    Init(dlg, *static_cast<FileDialog*>(mp2));
    return MRFROMLONG(FALSE);
  }
  FileDialog* s = StateOf(dlg);
  if (!s) return WinDefDlgProc(dlg, msg, mp1, mp2);
  switch (msg) {
    case WM_CONTROL: {
      const USHORT id = SHORT1FROMMP(mp1), code = SHORT2FROMMP(mp1);
      if (s->filling) return nullptr;
      if (id == DID_DIRECTORY_LB && code == LN_ENTER) {
        const std::string name = ListItemText(Item(dlg, id), ListSelection(Item(dlg, id)));
        if (name.empty()) return nullptr;
        std::string folder = Folder(s->ctx);
        if (name == "..") {
          const size_t slash = folder.rfind('\\');
          folder = folder.substr(0, slash == 2 ? 3 : slash);
        } else {
          folder += (folder.back() == '\\' ? "" : "\\") + name;
        }
        ShowFolder(dlg, *s, folder);
      } else if (id == DID_FILES_LB && (code == LN_SELECT || code == LN_ENTER)) {
        const std::string name = ListItemText(Item(dlg, id), ListSelection(Item(dlg, id)));
        if (!name.empty()) WinSetWindowText(Item(dlg, DID_FILENAME_ED), name.c_str());
        if (code == LN_ENTER && !name.empty()) Ok(dlg, *s);
      } else if (id == DID_DRIVE_CB && code == CBN_LBSELECT) {
        const std::string drive = ListItemText(Item(dlg, id), ListSelection(Item(dlg, id)));
        if (drive.size() == 2 && drive[0] != s->ctx.drive) {
          const std::string& dir = s->ctx.dirs[static_cast<size_t>(DriveIndex(drive[0]))];
          if (!ShowFolder(dlg, *s, drive + (dir.empty() ? "\\" : dir))) SelectDrive(dlg, *s);
        }
      }
      return nullptr;
    }
    case WM_COMMAND:
      switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
          Ok(dlg, *s);
          return nullptr;
        case DID_CANCEL:
          WinDismissDlg(dlg, DID_CANCEL);
          return nullptr;
        default:
          return nullptr;
      }
    case WM_HELP:
      return nullptr;  // no help of its own; the program's help hook has seen it in the loop
    default:
      return WinDefDlgProc(dlg, msg, mp1, mp2);
  }
}

DialogItem FileDialogTemplate(const FILEDLG& fd) {
  const bool save = fd.fl & FDS_SAVEAS_DIALOG;
  const std::string title = fd.pszTitle && *fd.pszTitle ? fd.pszTitle.get() : save ? "Save As" : "Open";
  const std::string ok = fd.pszOKButton && *fd.pszOKButton ? fd.pszOKButton.get() : "OK";
  DialogItem root = StdDialogFrame(title, fd.usDlgId ? fd.usDlgId : DID_FILE_DIALOG, 280, 182);
  auto add = [&](PCSZ cls, const std::string& text, ULONG style, USHORT id, SHORT x, SHORT y, SHORT cx, SHORT cy) {
    root.children.push_back(StdControl(cls, text, style, id, x, y, cx, cy));
  };
  const ULONG label = SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC;
  add(WC_STATIC, "~Filename:", label | WS_GROUP, DID_FILENAME_TXT, 8, 168, 120, 9);
  add(WC_ENTRYFIELD, "", ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP | WS_GROUP, DID_FILENAME_ED, 10, 157, 260, 9);
  add(WC_STATIC, "", SS_TEXT | DT_LEFT | DT_VCENTER | WS_GROUP, DID_DIRECTORY_TXT, 8, 142, 264, 9);
  add(WC_STATIC, "Dri~ve:", label | WS_GROUP, DID_DRIVE_TXT, 8, 128, 30, 9);
  add(WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_TABSTOP | WS_GROUP, DID_DRIVE_CB, 40, 56, 80, 82);
  add(WC_STATIC, "~Directory:", label | WS_GROUP, DID_FILTER_TXT, 8, 114, 128, 9);
  add(WC_LISTBOX, "", WS_TABSTOP | WS_GROUP, DID_DIRECTORY_LB, 8, 24, 128, 90);
  add(WC_STATIC, "F~ile:", label | WS_GROUP, DID_FILES_TXT, 144, 114, 128, 9);
  add(WC_LISTBOX, "", WS_TABSTOP | WS_GROUP, DID_FILES_LB, 144, 24, 128, 90);
  add(WC_BUTTON, ok, BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_GROUP, DID_OK, 8, 4, 50, 14);
  add(WC_BUTTON, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, DID_CANCEL, 62, 4, 50, 14);
  if (fd.fl & FDS_HELPBUTTON)
    add(WC_BUTTON, "Help", BS_PUSHBUTTON | BS_HELP | BS_NOPOINTERFOCUS | WS_TABSTOP, DID_HELP_BUTTON, 116, 4, 50, 14);
  return root;
}

}  // namespace
}  // namespace os2::dlg

using namespace os2::dlg;

HWND WinFileDlg(HWND hwndParent, HWND hwndOwner, PFILEDLG pfild) {
  (void)hwndParent;  // always a window of the desktop, as the message box is
  if (!pfild || pfild->cbSize != sizeof(FILEDLG)) {
    os2::win::SetError(PMERR_INVALID_PARAMETER);
    return NULLHANDLE;
  }
  FileDialog s;
  s.fd = pfild;
  s.ctx = os2::PathContext::OfProcess();
  const HWND owner = StdDialogOwner(hwndOwner);
  HWND dlg = CreateDialog(HWND_DESKTOP, owner, FileDlgProc, FileDialogTemplate(*pfild), &s);
  if (!dlg) return NULLHANDLE;
  PlaceStdDialog(dlg, owner, pfild->fl & FDS_CENTER, pfild->x, pfild->y);
  const ULONG answer = WinProcessDlg(dlg);
  WinSetWindowPtr(dlg, QWL_USER, nullptr);
  WinDestroyWindow(dlg);
  if (answer != DID_OK) {
    pfild->lReturn = DID_CANCEL;
    return dlg;
  }
  CopyToField(pfild->szFullFile, CCHMAXPATH, s.result);
  pfild->lReturn = DID_OK;
  pfild->lSRC = 0;
  pfild->ulFQFCount = 1;
  return dlg;
}
