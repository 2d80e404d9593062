/*
 * Keeps this process's Window List entries in one mutex-guarded vector and merges them with the
 * desktop's other tasks when the list is read. Adding, changing or removing an entry edits the
 * vector under the lock; once the lock is released, the window layer is told whether the window is
 * listed and under which title. Entries of destroyed windows are dropped lazily, on the next add,
 * handle lookup or list query.
 */
#include "os2/shell/shell.h"

#include "os2/display/tasks.h"
#include "os2/win/pmwin.h"
#include "os2/win/toplevel.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Error codes of the switch list calls (0 is success).
constexpr ULONG kErrorInvalid = 1;

struct Entry {
  HSWITCH handle;
  SWCNTRL control;
};

struct SwitchList {
  std::mutex mu;
  std::vector<Entry> entries;
  // Starts at 1 because 0 is the failure result of WinAddSwitchEntry and WinQuerySwitchHandle.
  HSWITCH next = 1;
};

SwitchList& List() {
  static SwitchList* l = new SwitchList;  // process lifetime: the alarm thread may read it at exit
  return *l;
}

// Copies a title into the fixed field, never cutting a UTF-8 character.
void CopyTitle(CHAR (&field)[MAXNAMEL + 4], const std::string& title) {
  // The field has 64 bytes: at most 63 of text and a zero. If byte 63 of a longer title continues
  // a character, n backs up to that character's first byte and the whole character is left out.
  size_t n = std::min(title.size(), sizeof field - 1);
  while (n > 0 && n < title.size() && (static_cast<unsigned char>(title[n]) & 0xC0) == 0x80) --n;
  std::memset(field, 0, sizeof field);
  std::memcpy(field, title.data(), n);
}

std::string TitleOf(const SWCNTRL& c) { return std::string(c.szSwtitle, strnlen(c.szSwtitle, sizeof c.szSwtitle)); }

// Drops entries whose window is gone (a destroyed frame leaves the Window List).
void PruneLocked(SwitchList& l) {
  // An entry with no window (hwnd 0) stays until it is removed by its handle.
  std::erase_if(l.entries, [](const Entry& e) { return e.control.hwnd && !WinIsWindow(0, e.control.hwnd); });
}

}  // namespace

HSWITCH WinAddSwitchEntry(const SWCNTRL* pswctl) {
  if (!pswctl) return 0;
  SwitchList& l = List();
  Entry e{0, *pswctl};
  // The caller's field may lack a final zero; TitleOf stops at its end and CopyTitle writes it
  // back terminated.
  CopyTitle(e.control.szSwtitle, TitleOf(*pswctl));
  {
    std::lock_guard<std::mutex> g(l.mu);
    PruneLocked(l);
    e.handle = l.next++;
    l.entries.push_back(e);
  }
  if (e.control.hwnd) os2::win::SetWindowListed(e.control.hwnd, true, TitleOf(e.control));
  return e.handle;
}

ULONG WinRemoveSwitchEntry(HSWITCH hsw) {
  SwitchList& l = List();
  HWND hwnd = 0;
  {
    std::lock_guard<std::mutex> g(l.mu);
    auto it = std::find_if(l.entries.begin(), l.entries.end(), [&](const Entry& e) { return e.handle == hsw; });
    if (it == l.entries.end()) return kErrorInvalid;
    hwnd = it->control.hwnd;
    l.entries.erase(it);
  }
  if (hwnd) os2::win::SetWindowListed(hwnd, false, {});
  return 0;
}

ULONG WinChangeSwitchEntry(HSWITCH hsw, const SWCNTRL* pswctl) {
  if (!pswctl) return kErrorInvalid;
  SwitchList& l = List();
  HWND before = 0;
  SWCNTRL now = *pswctl;
  CopyTitle(now.szSwtitle, TitleOf(*pswctl));
  {
    std::lock_guard<std::mutex> g(l.mu);
    auto it = std::find_if(l.entries.begin(), l.entries.end(), [&](const Entry& e) { return e.handle == hsw; });
    if (it == l.entries.end()) return kErrorInvalid;
    before = it->control.hwnd;
    it->control = now;
  }
  // Without this the former window would stay listed after its entry moved to another one.
  if (before && before != now.hwnd) os2::win::SetWindowListed(before, false, {});
  if (now.hwnd) os2::win::SetWindowListed(now.hwnd, true, TitleOf(now));
  return 0;
}

ULONG WinQuerySwitchEntry(HSWITCH hsw, PSWCNTRL pswctl) {
  if (!pswctl) return kErrorInvalid;
  SwitchList& l = List();
  std::lock_guard<std::mutex> g(l.mu);
  for (const Entry& e : l.entries)
    if (e.handle == hsw) {
      *pswctl = e.control;
      return 0;
    }
  return kErrorInvalid;
}

HSWITCH WinQuerySwitchHandle(HWND hwnd, PID pid) {
  SwitchList& l = List();
  std::lock_guard<std::mutex> g(l.mu);
  PruneLocked(l);
  // A given hwnd decides alone; pid counts only when hwnd is 0, and then the first entry of that
  // process wins.
  for (const Entry& e : l.entries)
    if ((hwnd && e.control.hwnd == hwnd) || (!hwnd && e.control.idProcess == pid)) return e.handle;
  return 0;
}

ULONG WinQuerySwitchList(HAB, PSWBLOCK pswblk, ULONG cbBuf) {
  std::vector<SWENTRY> all;
  {
    SwitchList& l = List();
    std::lock_guard<std::mutex> g(l.mu);
    PruneLocked(l);
    for (const Entry& e : l.entries) all.push_back(SWENTRY{e.handle, e.control});
  }
  // Other programs' windows get handles of their own range, stable while the window lives.
  for (const os2::DesktopTask& t : os2::QueryDesktopTasks()) {
    SWENTRY e{};
    // The top bit keeps these handles apart from the small numbers counted up from 1.
    e.hswitch = 0x80000000u | static_cast<HSWITCH>(t.window & 0x7FFFFFFF);
    e.swctl.idProcess = t.pid;
    e.swctl.uchVisibility = SWL_VISIBLE;
    e.swctl.fbJump = SWL_JUMPABLE;
    CopyTitle(e.swctl.szSwtitle, t.title);
    all.push_back(e);
  }
  ULONG n = static_cast<ULONG>(all.size());
  if (!pswblk || cbBuf < sizeof(ULONG)) return n;
  // With 3 entries, a buffer of 303 bytes gives (303 - 4) / 100 = 2; one of 4 bytes gives 0, and
  // only the count is written.
  ULONG fit = static_cast<ULONG>(std::min<size_t>(n, (cbBuf - sizeof(ULONG)) / sizeof(SWENTRY)));
  pswblk->cswentry = fit;
  auto* out = reinterpret_cast<unsigned char*>(pswblk) + offsetof(SWBLOCK, aswentry);
  std::memcpy(out, all.data(), static_cast<size_t>(fit) * sizeof(SWENTRY));
  return fit;
}
