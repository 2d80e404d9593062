// Accelerator tables: handles to copies of ACCEL arrays kept by the platform,
// set on frames (WM_SETACCELTABLE), on a queue or as the system table, and the
// translation of keys into commands.
#include "os2/win/accel_internal.h"
#include "os2/win/state.h"

#include <cstring>

namespace os2::win {
namespace {

// A WM_CHAR taken from the queue is sent to its window as WM_TRANSLATEACCEL, with a pointer to the
// message itself. The default processing climbs from child to parent, tries the tables of each
// frame it meets, and the first matching entry rewrites the message in place. The tables live in
// the shared State under s.mu, while windows, queues and the system setting hold just handles to
// them. That mutex is not recursive, so the lock is released before a message is sent, and
// matching runs on a copy of the entries.
constexpr USHORT kAlt = AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND;

// What OS/2 gives every frame: the window commands on Alt+function keys (as the
// system menu shows them), F10 and Alt pressed alone for the menu bar, Alt+Space
// and Shift+Esc for the system menu.
constexpr ACCEL kSystemTable[] = {
    {kAlt, VK_F4, SC_CLOSE},
    {kAlt, VK_F5, SC_RESTORE},
    {kAlt, VK_F7, SC_MOVE},
    {kAlt, VK_F8, SC_SIZE},
    {kAlt, VK_F9, SC_MINIMIZE},
    {kAlt, VK_F10, SC_MAXIMIZE},
    {kAlt, VK_F11, SC_HIDE},
    {AF_VIRTUALKEY | AF_SYSCOMMAND, VK_F10, SC_APPMENU},
    {AF_VIRTUALKEY | AF_LONEKEY | AF_SYSCOMMAND, VK_ALT, SC_APPMENU},
    {kAlt, VK_SPACE, SC_SYSMENU},
    {AF_VIRTUALKEY | AF_SHIFT | AF_SYSCOMMAND, VK_ESC, SC_SYSMENU},
};

// The same letter in either case; other characters must be equal.
bool SameChar(USHORT a, USHORT b) {
  // Folds just the ASCII letters, so 'D' (68) becomes 'd' (100); accented characters have to match
  // exactly.
  auto lower = [](USHORT c) { return c >= 'A' && c <= 'Z' ? static_cast<USHORT>(c + 32) : c; };
  return lower(a) == lower(b);
}

bool Matches(const ACCEL& a, USHORT fs, USHORT ch, USHORT vk, UCHAR scan) {
  // Tested first because a lone key fires on its release, which the next test rejects. Modifiers
  // are not compared, as the release of Alt may itself still carry KC_ALT.
  if (a.fs & AF_LONEKEY)  // a shift key pressed and released with nothing between
    return (fs & KC_KEYUP) && (fs & KC_LONEKEY) && (fs & KC_VIRTUALKEY) && vk == a.key;
  if (fs & KC_KEYUP) return false;
  USHORT mods = fs & (KC_SHIFT | KC_CTRL | KC_ALT);
  // The modifiers must be equal, not merely included: Alt+Shift+F2 gives KC_ALT | KC_SHIFT and so
  // misses an entry that asks for Alt+F2.
  USHORT want = static_cast<USHORT>(((a.fs & AF_SHIFT) ? KC_SHIFT : 0) | ((a.fs & AF_CONTROL) ? KC_CTRL : 0) |
                                    ((a.fs & AF_ALT) ? KC_ALT : 0));
  if (a.fs & AF_VIRTUALKEY) return (fs & KC_VIRTUALKEY) && vk == a.key && mods == want;
  if (a.fs & AF_SCANCODE) return scan == a.key && mods == want;
  // A character: its case already says whether Shift was down.
  if (!ch || !SameChar(ch, a.key)) return false;
  // Shift counts for a character only if the entry asks for it. With an entry for Alt and 'd',
  // Alt+Shift+D passes SameChar, loses KC_SHIFT here and matches on KC_ALT alone.
  if (!(a.fs & AF_SHIFT)) mods &= static_cast<USHORT>(~KC_SHIFT);
  return mods == want;
}

// Copies the entries out under the lock, so the caller can send messages while it walks them and a
// table destroyed meanwhile does no harm.
bool Lookup(HACCEL haccel, std::vector<ACCEL>* out) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  auto it = s.accelTables.find(haccel);
  if (it == s.accelTables.end()) return false;
  *out = it->second;
  return true;
}

// True when hwnd has a menu holding the command as a disabled item.
bool CommandDisabled(HWND hwnd, USHORT cmd) {
  for (USHORT id : {FID_MENU, FID_SYSMENU}) {
    HWND menu = WinWindowFromID(hwnd, id);
    if (!menu) continue;
    MENUITEM mi{};
    if (!WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(cmd, TRUE), MPFROMP(&mi))) continue;
    if (mi.afAttribute & MIA_DISABLED) return true;
  }
  return false;
}

// The caller holds s.mu and may use the result only while it does, since the map owns the queue
// and can drop it afterwards.
MsgQueue* QueueOfWindowLocked(State& s, Window* w) {
  if (!w || !w->thread) return nullptr;
  for (auto& q : s.queues)
    if (q.second->thread == w->thread) return q.second.get();
  return nullptr;
}

// A count rather than a flag, so that MenuKeyboard objects can nest: after two are made and one is
// gone it is 1, and the menu still has the keys.
thread_local int t_menuKeyboard = 0;

}  // namespace

MenuKeyboard::MenuKeyboard() { ++t_menuKeyboard; }
MenuKeyboard::~MenuKeyboard() { --t_menuKeyboard; }
bool MenuKeyboard::Active() { return t_menuKeyboard > 0; }

// Called with s.mu held. The built-in table gets an ordinary handle, so a program can query it,
// set another and later put it back.
void CreateSystemAccelTableLocked(State& s) {
  HACCEL h = s.nextAccel++;
  s.accelTables[h].assign(std::begin(kSystemTable), std::end(kSystemTable));
  s.systemAccel = h;
}

// The reply is not needed: a translation shows in m itself, which the receiver changes through the
// pointer.
void TranslateAccelOnTake(QMSG& m) {
  if (m.msg != WM_CHAR || !m.hwnd || MenuKeyboard::Active()) return;
  WinSendMsg(m.hwnd, WM_TRANSLATEACCEL, MPFROMP(&m), nullptr);
}

MRESULT DefAccelProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM) {
  State& s = St();
  if (msg == WM_SETACCELTABLE || msg == WM_QUERYACCELTABLE) {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w) return nullptr;
    if (msg == WM_QUERYACCELTABLE) return MRFROMLONG(w->accel);
    w->accel = static_cast<HACCEL>(LONGFROMMP(mp1));
    return MRFROMLONG(TRUE);
  }
  if (msg != WM_TRANSLATEACCEL || !mp1) return nullptr;
  auto* q = static_cast<QMSG*>(mp1);
  bool frame;
  HWND parent = 0;
  HACCEL tables[3] = {0, 0, 0};
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w) return nullptr;
    frame = (w->cls.style & CS_FRAME) != 0;
    // The desktop and the object window do not count as parents, so the climb ends at a top-level
    // window.
    if (w->parent && w->parent != s.desktop && w->parent != s.object) parent = w->parent->hwnd;
    if (frame) {
      // A frame inside another window tries just its own table here; the queue's and the system's
      // wait until the climb reaches a top-level frame.
      if (!parent) {
        if (MsgQueue* mq = QueueOfWindowLocked(s, w)) tables[1] = mq->accel;
        tables[2] = s.systemAccel;
      }
    }
  }
  // The frame's own table, wherever its procedure keeps it.
  if (frame) tables[0] = static_cast<HACCEL>(LONGFROMMR(WinSendMsg(hwnd, WM_QUERYACCELTABLE, nullptr, nullptr)));
  // Array order is precedence: if the frame's table and the system's both hold Alt+F4, the frame's
  // entry wins. Passing hwnd makes this frame, not the window that had the key, receive the
  // command.
  for (HACCEL h : tables)
    if (h && WinTranslateAccel(0, hwnd, h, q)) return MRFROMLONG(TRUE);
  if (parent) return WinSendMsg(parent, WM_TRANSLATEACCEL, mp1, nullptr);
  return nullptr;
}

}  // namespace os2::win

using namespace os2::win;

HACCEL WinCreateAccelTable(HAB, PACCELTABLE pAccelTable) {
  if (!pAccelTable) {
    SetError(PMERR_INVALID_PARAMETER);
    return NULLHANDLE;
  }
  // The caller may free its array afterwards. A count of zero still yields a valid handle, to a
  // table that matches nothing.
  std::vector<ACCEL> entries(pAccelTable->cAccel);
  if (!entries.empty()) std::memcpy(entries.data(), pAccelTable->aaccel, entries.size() * sizeof(ACCEL));
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  HACCEL h = s.nextAccel++;
  s.accelTables[h] = std::move(entries);
  return h;
}

BOOL WinDestroyAccelTable(HACCEL haccel) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  if (!s.accelTables.erase(haccel)) {
    SetError(PMERR_INVALID_HACCEL);
    return FALSE;
  }
  // Nothing keeps using a handle that is gone (a new table never gets it).
  if (s.systemAccel == haccel) s.systemAccel = 0;
  for (auto& q : s.queues)
    if (q.second->accel == haccel) q.second->accel = 0;
  for (auto& slot : s.slots)
    if (slot.window && slot.window->accel == haccel) slot.window->accel = 0;
  return TRUE;
}

BOOL WinSetAccelTable(HAB, HACCEL haccel, HWND hwndFrame) {
  os2::PlatformCall call;
  State& s = St();
  {
    std::lock_guard<std::mutex> g(s.mu);
    // A zero handle skips the check, as it is the way to take a table off again.
    if (haccel && !s.accelTables.count(haccel)) {
      SetError(PMERR_INVALID_HACCEL);
      return FALSE;
    }
    if (hwndFrame == HWND_DESKTOP) {
      s.systemAccel = haccel;
      return TRUE;
    }
    if (!hwndFrame) {
      // OwnQueue locks the thread's mutex while s.mu is held; that order must stay the same
      // everywhere.
      MsgQueue* q = OwnQueue();
      if (!q) {
        SetError(PMERR_NO_MSG_QUEUE);
        return FALSE;
      }
      q->accel = haccel;
      return TRUE;
    }
    if (!FindLocked(hwndFrame)) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
  }
  return WinSendMsg(hwndFrame, WM_SETACCELTABLE, MPFROMLONG(haccel), nullptr) ? TRUE : FALSE;
}

HACCEL WinQueryAccelTable(HAB, HWND hwndFrame) {
  os2::PlatformCall call;
  State& s = St();
  {
    std::lock_guard<std::mutex> g(s.mu);
    if (hwndFrame == HWND_DESKTOP) return s.systemAccel;
    if (!hwndFrame) {
      MsgQueue* q = OwnQueue();
      return q ? q->accel : NULLHANDLE;
    }
    if (!FindLocked(hwndFrame)) {
      SetError(PMERR_INVALID_HWND);
      return NULLHANDLE;
    }
  }
  return static_cast<HACCEL>(LONGFROMMR(WinSendMsg(hwndFrame, WM_QUERYACCELTABLE, nullptr, nullptr)));
}

ULONG WinCopyAccelTable(HACCEL haccel, PACCELTABLE pAccelTable, ULONG cbCopyMax) {
  std::vector<ACCEL> entries;
  if (!Lookup(haccel, &entries)) {
    SetError(PMERR_INVALID_HACCEL);
    return 0;
  }
  const ULONG header = offsetof(ACCELTABLE, aaccel);
  const ULONG need = header + static_cast<ULONG>(entries.size() * sizeof(ACCEL));
  if (!pAccelTable) return need;
  // Also keeps the unsigned subtraction below from wrapping. With three entries and a buffer one
  // byte short of the full size, the division gives 2, and the size of two entries plus the header
  // is returned.
  if (cbCopyMax < header) {
    SetError(PMERR_PARAMETER_OUT_OF_RANGE);
    return 0;
  }
  // As many whole entries as fit.
  size_t fit = std::min<size_t>(entries.size(), (cbCopyMax - header) / sizeof(ACCEL));
  pAccelTable->cAccel = static_cast<USHORT>(fit);
  pAccelTable->codepage = 0;
  if (fit) std::memcpy(pAccelTable->aaccel, entries.data(), fit * sizeof(ACCEL));
  return header + static_cast<ULONG>(fit * sizeof(ACCEL));
}

BOOL WinTranslateAccel(HAB, HWND hwnd, HACCEL haccel, QMSG* pqmsg) {
  os2::PlatformCall call;
  if (!pqmsg || pqmsg->msg != WM_CHAR) return FALSE;
  std::vector<ACCEL> entries;
  if (!Lookup(haccel, &entries)) {
    SetError(PMERR_INVALID_HACCEL);
    return FALSE;
  }
  const USHORT fs = SHORT1FROMMP(pqmsg->mp1);
  const UCHAR scan = CHAR4FROMMP(pqmsg->mp1);
  const USHORT ch = SHORT1FROMMP(pqmsg->mp2);
  const USHORT vk = SHORT2FROMMP(pqmsg->mp2);
  for (const ACCEL& a : entries) {
    if (!Matches(a, fs, ch, vk, scan)) continue;
    // A disabled command still uses up the key: it becomes WM_NULL, and TRUE stops DefAccelProc
    // from trying the later tables or the parent.
    if (CommandDisabled(hwnd, a.cmd)) {
      pqmsg->msg = WM_NULL;
      pqmsg->mp1 = pqmsg->mp2 = nullptr;
      return TRUE;
    }
    pqmsg->hwnd = hwnd;
    // AF_SYSCOMMAND takes precedence over AF_HELP when an entry has both.
    pqmsg->msg = (a.fs & AF_SYSCOMMAND) ? WM_SYSCOMMAND : (a.fs & AF_HELP) ? WM_HELP : WM_COMMAND;
    pqmsg->mp1 = MPFROMSHORT(a.cmd);
    pqmsg->mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE);
    return TRUE;
  }
  return FALSE;
}
