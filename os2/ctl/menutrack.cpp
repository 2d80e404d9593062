// Menu mode: a modal loop on the menu's thread that owns the mouse (capture on
// the root menu) and the keyboard (no accelerator translation) until an item is
// chosen or the menu is dismissed. The owner of the root menu is told as it
// goes: WM_INITMENU before a menu shows, WM_MENUSELECT as the highlight moves
// and, with usPostCommand TRUE, for the item chosen (an answer of FALSE keeps
// the menu open and sends nothing), WM_MENUEND as each menu closes. The chosen
// item's WM_COMMAND, WM_SYSCOMMAND or WM_HELP is posted once the menu is gone.
#include "os2/ctl/menu.h"
#include "os2/ctl/menudraw.h"

#include "os2/win/accel_internal.h"
#include "os2/win/modal.h"

#include <algorithm>

namespace os2::ctl {
namespace {

struct Tracker {
  HWND root = 0;
  HWND owner = 0;
  HWND activeAtStart = 0;
  bool popup = false;
  std::vector<HWND> open;  // the root, then each pull-down shown, innermost last
  bool done = false;
  bool buttonDown = false;
  POINTL lastMouse{-1, -1};
  // The item chosen.
  bool chosen = false;
  ULONG msg = 0;
  USHORT cmd = 0;
  bool byMouse = false;
  // The menu to go on in (the frame's other menu, reached past an end of the bar).
  HWND next = 0;
  int nextDir = 0;
  bool nextDropped = false;
};

thread_local Tracker* t_tracker = nullptr;

Tracker* TrackerOf(HWND menu) {
  return t_tracker && MenuOf(menu) && RootMenu(menu) == t_tracker->root ? t_tracker : nullptr;
}

USHORT IdOf(HWND hwnd) { return WinQueryWindowUShort(hwnd, QWS_ID); }

void InvalidateItem(HWND hwnd, const MenuItemData& it) {
  WinInvalidateRect(hwnd, &it.rect, FALSE);
  if (MenuOf(hwnd) && (MenuOf(hwnd)->style & MS_TITLEBUTTON)) WinInvalidateRect(hwnd, nullptr, FALSE);
}

// Changes the highlighted item of a menu, without telling anyone.
void Highlight(Menu& m, int index) {
  if (m.selected == index) return;
  if (m.selected >= 0 && static_cast<size_t>(m.selected) < m.items.size()) {
    MenuItemData& old = m.items[static_cast<size_t>(m.selected)];
    old.attr &= static_cast<USHORT>(~MIA_HILITED);
    InvalidateItem(m.hwnd, old);
  }
  m.selected = index;
  if (index >= 0) {
    MenuItemData& it = m.items[static_cast<size_t>(index)];
    it.attr |= MIA_HILITED;
    InvalidateItem(m.hwnd, it);
  }
}

int FirstSelectable(const Menu& m) {
  for (size_t i = 0; i < m.items.size(); ++i)
    if (Selectable(m.items[i])) return static_cast<int>(i);
  return -1;
}

int LastSelectable(const Menu& m) {
  for (size_t i = m.items.size(); i-- > 0;)
    if (Selectable(m.items[i])) return static_cast<int>(i);
  return -1;
}

class Session {
 public:
  explicit Session(Tracker& t) : t_(t) {}

  // The menu open at a level, or null (what the owner did while it was told
  // something may have closed it).
  Menu* At(size_t level) const { return level < t_.open.size() ? MenuOf(t_.open[level]) : nullptr; }

  // Closes the pull-downs from level `from` on, innermost first.
  void CloseFrom(size_t from) {
    while (t_.open.size() > std::max<size_t>(from, 1)) {
      HWND menu = t_.open.back();
      t_.open.pop_back();
      if (Menu* m = MenuOf(menu)) {
        Highlight(*m, -1);
        HidePullDown(menu);
        WinSendMsg(t_.owner, WM_MENUEND, MPFROMSHORT(IdOf(menu)), MPFROMHWND(menu));
      }
    }
  }

  // Highlights an item of the menu at a level and tells the owner.
  void Select(size_t level, int index) {
    CloseFrom(level + 1);
    Menu* m = At(level);
    if (!m || m->selected == index) return;
    Highlight(*m, index);
    if (index >= 0)
      WinSendMsg(t_.owner, WM_MENUSELECT, MPFROM2SHORT(m->items[static_cast<size_t>(index)].id, FALSE),
                 MPFROMHWND(m->hwnd));
  }

  // Opens the submenu of the highlighted item at a level; with selectFirst (the
  // keyboard's way) its first item is highlighted.
  void Open(size_t level, bool selectFirst) {
    CloseFrom(level + 1);
    Menu* m = At(level);
    if (!m || m->selected < 0) return;
    const MenuItemData& it = m->items[static_cast<size_t>(m->selected)];
    HWND sub = it.sub;
    if (!sub || (it.attr & MIA_DISABLED) || !MenuOf(sub)) return;
    if (std::find(t_.open.begin(), t_.open.end(), sub) != t_.open.end()) return;  // a menu inside itself
    const int selected = m->selected;
    WinSendMsg(t_.owner, WM_INITMENU, MPFROMSHORT(IdOf(sub)), MPFROMHWND(sub));
    // The owner may have changed the menus while it was asked.
    m = At(level);
    if (!m || m->selected != selected || m->items[static_cast<size_t>(selected)].sub != sub || !MenuOf(sub)) return;
    if (!m->laidOut) LayOut(*m);
    POINTL corner[2] = {{m->items[static_cast<size_t>(selected)].rect.xLeft, m->items[static_cast<size_t>(selected)].rect.yBottom},
                        {m->items[static_cast<size_t>(selected)].rect.xRight, m->items[static_cast<size_t>(selected)].rect.yTop}};
    WinMapWindowPoints(m->hwnd, HWND_DESKTOP, corner, 2);
    RECTL item{corner[0].x, corner[0].y, corner[1].x, corner[1].y};
    if (IsBar(*m)) {
      ShowPullDown(sub, item.xLeft, item.yBottom, item, false);
    } else {
      SWP swp;
      WinQueryWindowPos(m->hwnd, &swp);
      RECTL parent{swp.x, swp.y, swp.x + swp.cx, swp.y + swp.cy};
      ShowPullDown(sub, parent.xRight - kPullBorder, item.yTop + kPullBorder, parent, true);
    }
    if (t_.open.size() != level + 1) return;
    t_.open.push_back(sub);
    if (selectFirst) Step(t_.open.size() - 1, +1);
  }

  // Moves the highlight of a level to the next (or previous) item that can be
  // highlighted, wrapping around.
  void Step(size_t level, int dir) {
    Menu* m = At(level);
    if (!m || m->items.empty()) return;
    const int n = static_cast<int>(m->items.size());
    int i = m->selected;
    for (int k = 0; k < n; ++k) {
      i = i < 0 ? (dir > 0 ? 0 : n - 1) : (i + dir + n) % n;
      if (Selectable(m->items[static_cast<size_t>(i)])) {
        Select(level, i);
        return;
      }
    }
  }

  // The user chose an item: a submenu opens, a command ends the menu (when the
  // owner agrees). A disabled item does nothing.
  void Choose(size_t level, int index, bool byMouse) {
    Menu* m = At(level);
    if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return;
    Select(level, index);
    m = At(level);
    if (!m || m->selected != index) return;
    const MenuItemData it = m->items[static_cast<size_t>(index)];
    if (!Selectable(it) || (it.attr & MIA_DISABLED)) return;
    if (it.sub) {
      if (t_.open.size() <= level + 1) Open(level, !byMouse);
      return;
    }
    if (!WinSendMsg(t_.owner, WM_MENUSELECT, MPFROM2SHORT(it.id, TRUE), MPFROMHWND(m->hwnd))) return;
    const ULONG msg = (it.style & MIS_SYSCOMMAND) ? WM_SYSCOMMAND : (it.style & MIS_HELP) ? WM_HELP : WM_COMMAND;
    if (it.attr & MIA_NODISMISS) {
      WinPostMsg(t_.owner, msg, MPFROMSHORT(it.id), MPFROM2SHORT(CMDSRC_MENU, byMouse));
      return;
    }
    t_.chosen = true;
    t_.msg = msg;
    t_.cmd = it.id;
    t_.byMouse = byMouse;
    t_.done = true;
  }

  // Drops the pull-downs and menus that no longer hang where they did (the
  // owner deleted or changed items while the menu was open).
  void Validate() {
    if (!MenuOf(t_.root)) {
      t_.done = true;
      t_.open.clear();
      return;
    }
    for (size_t i = 1; i < t_.open.size(); ++i) {
      Menu* parent = At(i - 1);
      bool hangs = parent && parent->selected >= 0 && static_cast<size_t>(parent->selected) < parent->items.size() &&
                   parent->items[static_cast<size_t>(parent->selected)].sub == t_.open[i] && MenuOf(t_.open[i]);
      if (!hangs) {
        CloseFrom(i);
        break;
      }
    }
    if (WinQueryActiveWindow(HWND_DESKTOP) != t_.activeAtStart || WinQueryCapture(HWND_DESKTOP) != t_.root)
      t_.done = true;
  }

  void Mouse(const QMSG& q) {
    POINTL pt{static_cast<SHORT>(SHORT1FROMMP(q.mp1)), static_cast<SHORT>(SHORT2FROMMP(q.mp1))};
    WinMapWindowPoints(q.hwnd, HWND_DESKTOP, &pt, 1);
    size_t level = 0;
    int index = -1;
    bool inside = HitTest(pt, &level, &index);
    switch (q.msg) {
      case WM_MOUSEMOVE:
        if (pt.x == t_.lastMouse.x && pt.y == t_.lastMouse.y) return;
        t_.lastMouse = pt;
        if (inside) Hover(level, index);
        return;
      case WM_BUTTON1DOWN:
      case WM_BUTTON2DOWN:
      case WM_BUTTON3DOWN:
      case WM_BUTTON1DBLCLK:
      case WM_BUTTON2DBLCLK:
      case WM_BUTTON3DBLCLK:
        t_.buttonDown = true;
        if (!inside) {
          t_.done = true;  // a click elsewhere dismisses the menu
          return;
        }
        if (q.msg == WM_BUTTON1DBLCLK && level == 0 && (At(0)->style & MS_TITLEBUTTON)) {
          CloseFromTitleButton();
          return;
        }
        Press(level, index);
        return;
      case WM_BUTTON1UP:
      case WM_BUTTON2UP:
      case WM_BUTTON3UP: {
        bool wasDown = t_.buttonDown;
        t_.buttonDown = false;
        if (!inside) {
          if (wasDown) t_.done = true;  // dragged off the menu and let go
          return;
        }
        Menu* m = At(level);
        if (m && index >= 0 && !m->items[static_cast<size_t>(index)].sub) Choose(level, index, true);
        return;
      }
      default:
        return;
    }
  }

  void Key(const QMSG& q) {
    const USHORT fs = SHORT1FROMMP(q.mp1);
    const USHORT ch = SHORT1FROMMP(q.mp2);
    const USHORT vk = SHORT2FROMMP(q.mp2);
    if (fs & KC_KEYUP) {
      if ((fs & KC_LONEKEY) && vk == VK_ALT) t_.done = true;  // Alt alone again leaves the menu
      return;
    }
    if (t_.open.empty() || !At(0)) return;
    const size_t level = t_.open.size() - 1;
    Menu* m = At(level);
    if (!m) return;
    const bool rootIsBar = IsBar(*At(0));
    if (fs & KC_VIRTUALKEY) {
      switch (vk) {
        case VK_ESC:
          if (level == 0) t_.done = true;
          else CloseFrom(level);  // one level out
          return;
        case VK_F10:
          t_.done = true;
          return;
        case VK_DOWN:
        case VK_UP:
          if (level == 0 && rootIsBar) {
            if (m->selected < 0) Step(0, +1);
            Open(0, true);
          } else {
            Step(level, vk == VK_DOWN ? +1 : -1);
          }
          return;
        case VK_RIGHT:
          if (level > 0 || !rootIsBar) {
            const MenuItemData* it = m->selected >= 0 ? &m->items[static_cast<size_t>(m->selected)] : nullptr;
            if (it && it->sub && !(it->attr & MIA_DISABLED)) {
              Open(level, true);
              return;
            }
          }
          if (rootIsBar) AcrossBar(+1, level > 0);
          return;
        case VK_LEFT:
          if (level >= 2 || (level == 1 && !rootIsBar)) {
            CloseFrom(level);
            return;
          }
          if (rootIsBar) AcrossBar(-1, level > 0);
          return;
        case VK_ENTER:
        case VK_NEWLINE:
          if (m->selected >= 0) Choose(level, m->selected, false);
          return;
        default:
          break;
      }
    }
    if (ch && ch < 0x80 && !(fs & KC_CTRL)) MnemonicKey(level, static_cast<char>(ch));
  }

 private:
  bool HitTest(const POINTL& pt, size_t* level, int* index) {
    for (size_t i = t_.open.size(); i-- > 0;) {
      Menu* m = MenuOf(t_.open[i]);
      if (!m) continue;
      POINTL local = pt;
      WinMapWindowPoints(HWND_DESKTOP, m->hwnd, &local, 1);
      RECTL r{};
      WinQueryWindowRect(m->hwnd, &r);
      if (local.x < r.xLeft || local.x >= r.xRight || local.y < r.yBottom || local.y >= r.yTop) continue;
      *level = i;
      *index = ItemAt(*m, local.x, local.y);
      if (*index >= 0 && !Selectable(m->items[static_cast<size_t>(*index)])) *index = -1;
      return true;
    }
    return false;
  }

  void Hover(size_t level, int index) {
    Menu* m = At(level);
    if (!m) return;
    if (level == 0 && IsBar(*m)) {
      // Across the bar only while a pull-down hangs from it or the button is held.
      if (index < 0 || (t_.open.size() < 2 && !t_.buttonDown) || index == m->selected) return;
      Select(0, index);
      Open(0, false);
      return;
    }
    if (index < 0) {
      if (level + 1 == t_.open.size()) Select(level, -1);
      return;
    }
    if (index == m->selected) return;
    Select(level, index);
    Open(level, false);  // a cascade opens under the pointer
  }

  void Press(size_t level, int index) {
    Menu* m = At(level);
    if (!m || index < 0) return;
    if (level == 0 && IsBar(*m) && index == m->selected && t_.open.size() > 1) {
      t_.done = true;  // a click on the open item closes its pull-down
      return;
    }
    Select(level, index);
    Open(level, false);
  }

  void AcrossBar(int dir, bool dropped) {
    // Past either end of a frame's menu bar lies its other menu (the system menu
    // and the menu bar take turns), if the owner names one.
    Menu* bar = At(0);
    if (bar && !t_.popup && bar->selected >= 0 && bar->selected == (dir > 0 ? LastSelectable(*bar) : FirstSelectable(*bar))) {
      HWND other = static_cast<HWND>(LONGFROMMR(WinSendMsg(t_.owner, WM_NEXTMENU, MPFROMHWND(t_.root), MPFROMSHORT(dir < 0))));
      Menu* o = MenuOf(other);
      if (o && other != t_.root && IsBar(*o) && !o->tracking) {
        t_.next = other;
        t_.nextDir = dir;
        t_.nextDropped = dropped;
        t_.done = true;
        return;
      }
    }
    CloseFrom(1);
    Step(0, dir);
    if (dropped) Open(0, true);
  }

  void MnemonicKey(size_t level, char c) {
    Menu* m = At(level);
    if (!m) return;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    for (size_t i = 0; i < m->items.size(); ++i)
      if (Selectable(m->items[i]) && Mnemonic(m->items[i].text) == c) {
        Choose(level, static_cast<int>(i), false);
        return;
      }
  }

  // A double click on the system menu button closes the window, as long as its
  // menu offers Close.
  void CloseFromTitleButton() {
    HWND holder = 0;
    MenuItemData* close = FindItem(t_.root, SC_CLOSE, true, &holder);
    if (!close || (close->attr & MIA_DISABLED) || !Selectable(*close)) return;
    if (!WinSendMsg(t_.owner, WM_MENUSELECT, MPFROM2SHORT(SC_CLOSE, TRUE), MPFROMHWND(holder))) return;
    t_.chosen = true;
    t_.msg = (close->style & MIS_SYSCOMMAND) ? WM_SYSCOMMAND : WM_COMMAND;
    t_.cmd = SC_CLOSE;
    t_.byMouse = true;
    t_.done = true;
  }

  Tracker& t_;
};

void Finish(Tracker& t) {
  Session s(t);
  s.CloseFrom(1);
  if (Menu* root = MenuOf(t.root)) {
    Highlight(*root, -1);
    root->tracking = false;
    if (t.popup) HidePullDown(t.root);
  }
  if (WinQueryCapture(HWND_DESKTOP) == t.root) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
  WinSendMsg(t.owner, WM_MENUEND, MPFROMSHORT(IdOf(t.root)), MPFROMHWND(t.root));
  if (t.chosen) WinPostMsg(t.owner, t.msg, MPFROMSHORT(t.cmd), MPFROM2SHORT(CMDSRC_MENU, t.byMouse));
}

// One menu mode in one root menu; the menu to go on in, if any.
Tracker RunOnce(HWND root, const StartOptions& o) {
  Tracker t;
  Menu* m = MenuOf(root);
  if (!m || m->tracking || t_tracker) return t;  // one menu mode at a time
  t.root = root;
  t.owner = NotifyTarget(root);
  t.popup = o.popup;
  t.buttonDown = o.byMouse;
  t.activeAtStart = WinQueryActiveWindow(HWND_DESKTOP);
  t.open.push_back(root);
  m->tracking = true;
  t_tracker = &t;
  os2::win::MenuKeyboard keyboard;
  HAB hab = WinQueryAnchorBlock(root);
  Session s(t);

  WinSendMsg(t.owner, WM_INITMENU, MPFROMSHORT(IdOf(root)), MPFROMHWND(root));
  WinSetCapture(HWND_DESKTOP, root);
  if ((m = MenuOf(root)) != nullptr) {
    int first = o.select >= 0 ? o.select : (o.byMouse || o.popup) ? -1 : FirstSelectable(*m);
    if (first >= 0 && static_cast<size_t>(first) < m->items.size()) {
      if (o.choose) s.Choose(0, first, false);
      else s.Select(0, first);
      if (o.open && !t.done) s.Open(0, !o.byMouse);
    }
  }
  s.Validate();
  while (!t.done) {
    QMSG q{};
    if (!WinGetMsg(hab, &q, 0, 0, 0) && q.msg != WM_QUIT) break;  // no queue to read
    os2::win::ModalStep step = os2::win::ModalFilter(hab, q, MSGF_MENU);
    if (step == os2::win::ModalStep::kSwallowed) continue;
    if (step == os2::win::ModalStep::kEndLoop) break;  // WM_QUIT, left for the loop outside
    if (q.msg >= WM_MOUSEFIRST && q.msg <= WM_MOUSELAST)
      s.Mouse(q);
    else if (q.msg == WM_CHAR)
      s.Key(q);
    else
      WinDispatchMsg(hab, &q);
    if (!t.done) s.Validate();
  }
  t_tracker = nullptr;
  Finish(t);
  return t;
}

}  // namespace

bool InMenuMode(HWND root) { return TrackerOf(root) != nullptr; }

void RunMenuMode(HWND root, const StartOptions& o) {
  Tracker t = RunOnce(root, o);
  for (int turns = 0; t.next && turns < 1000; ++turns) {
    Menu* m = MenuOf(t.next);
    if (!m) break;
    StartOptions next;
    next.select = t.nextDir > 0 ? FirstSelectable(*m) : LastSelectable(*m);
    next.open = t.nextDropped;
    t = RunOnce(t.next, next);
  }
}

void EndMenuMode(HWND menu) {
  Tracker* t = TrackerOf(menu);
  if (!t || t->done) return;
  t->done = true;
  WinPostMsg(t->root, WM_NULL, nullptr, nullptr);  // wakes the loop if it waits for input
}

bool SelectItem(HWND menu, USHORT id, bool deep, bool dismiss) {
  HWND holder = 0;
  int index = -1;
  if (id == MID_NONE) {
    if (Menu* m = MenuOf(menu)) Highlight(*m, -1);
    return true;
  }
  MenuItemData* it = FindItem(menu, id, deep, &holder, &index);
  if (!it) return false;
  Tracker* t = TrackerOf(holder);
  if (!t) {
    Menu* h = MenuOf(holder);
    if (!dismiss) {
      Highlight(*h, index);
      return true;
    }
    if (!Selectable(*it) || (it->attr & MIA_DISABLED) || it->sub) return false;
    const USHORT cmd = it->id;
    const ULONG msg = (it->style & MIS_SYSCOMMAND) ? WM_SYSCOMMAND : (it->style & MIS_HELP) ? WM_HELP : WM_COMMAND;
    HWND owner = NotifyTarget(holder);
    if (!WinSendMsg(owner, WM_MENUSELECT, MPFROM2SHORT(cmd, TRUE), MPFROMHWND(holder))) return false;
    WinPostMsg(owner, msg, MPFROMSHORT(cmd), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    return true;
  }
  // In menu mode: open the way from the root to the item, then highlight it.
  std::vector<HWND> path{holder};
  while (path.back() != t->root && path.size() < 32) {
    Menu* h = MenuOf(path.back());
    if (!h || !MenuOf(h->parentMenu)) return false;
    path.push_back(h->parentMenu);
  }
  Session s(*t);
  for (size_t level = 0; level + 1 < path.size(); ++level) {
    HWND parent = path[path.size() - 1 - level], child = path[path.size() - 2 - level];
    Menu* p = MenuOf(parent);
    int at = -1;
    for (size_t i = 0; p && i < p->items.size(); ++i)
      if (p->items[i].sub == child) at = static_cast<int>(i);
    if (at < 0 || level >= t->open.size() || t->open[level] != parent) return false;
    if (p->selected != at || t->open.size() <= level + 1 || t->open[level + 1] != child) {
      s.Select(level, at);
      s.Open(level, false);
      if (t->open.size() <= level + 1 || t->open[level + 1] != child) return false;
    }
  }
  const size_t level = path.size() - 1;
  if (dismiss) s.Choose(level, index, false);
  else s.Select(level, index);
  if (t->done) WinPostMsg(t->root, WM_NULL, nullptr, nullptr);
  return true;
}

bool MenuKey(Menu& m, MPARAM mp1, MPARAM mp2) {
  const USHORT fs = SHORT1FROMMP(mp1);
  USHORT ch = SHORT1FROMMP(mp2);
  if ((fs & (KC_KEYUP | KC_CTRL)) || !ch || ch >= 0x80 || m.tracking || !IsBar(m)) return false;
  for (size_t i = 0; i < m.items.size(); ++i)
    if (Selectable(m.items[i]) && Mnemonic(m.items[i].text) == static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch)) {
      StartOptions o;
      o.select = static_cast<int>(i);
      o.choose = true;
      RunMenuMode(m.hwnd, o);
      return true;
    }
  return false;
}

void MenuButton(Menu& m, LONG x, LONG y, bool doubleClick) {
  if (m.tracking || !IsBar(m)) return;
  int index = ItemAt(m, x, y);
  if (index < 0 || !Selectable(m.items[static_cast<size_t>(index)])) return;
  StartOptions o;
  o.select = index;
  o.open = true;
  o.byMouse = true;
  if (doubleClick && (m.style & MS_TITLEBUTTON)) o.open = false;
  RunMenuMode(m.hwnd, o);
}

void ShowPullDown(HWND menu, LONG x, LONG yTop, const RECTL& avoid, bool beside) {
  Menu* m = MenuOf(menu);
  if (!m) return;
  LayOut(*m);
  const LONG screenCx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  const LONG screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  LONG y = yTop - m->cy;
  if (beside) {
    if (x + m->cx > screenCx) x = avoid.xLeft + kPullBorder - m->cx;  // the other side of its parent
    if (y < 0) y = 0;
  } else if (y < 0) {
    y = avoid.yTop + m->cy <= screenCy ? avoid.yTop : 0;  // above its item when there is no room below
  }
  x = std::max<LONG>(0, std::min(x, screenCx - m->cx));
  y = std::max<LONG>(0, std::min(y, screenCy - m->cy));
  HWND desktop = WinQueryDesktopWindow(0, NULLHANDLE);
  if (WinQueryWindow(menu, QW_PARENT) != desktop) WinSetParent(menu, HWND_DESKTOP, FALSE);
  WinSetWindowBits(menu, QWL_STYLE, WS_POPUP, WS_POPUP);
  WinSetWindowPos(menu, HWND_TOP, x, y, m->cx, m->cy, SWP_MOVE | SWP_SIZE | SWP_ZORDER | SWP_SHOW);
}

void HidePullDown(HWND menu) {
  if (WinIsWindowVisible(menu)) WinShowWindow(menu, FALSE);
}

}  // namespace os2::ctl
