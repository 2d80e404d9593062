// The items of a menu and the messages that read and change them (MM_*). An id
// is looked for in the menu itself first and, when asked, in its submenus,
// depth first; a position counts within the menu that holds the item.
#include "os2/ctl/menu.h"

#include <cstring>

namespace os2::ctl {
namespace {

constexpr int kMaxDepth = 32;  // submenus inside submenus; a cycle stops here

// Two passes over the menu: its own items first, then, if deep, each submenu in item order. An id
// present both here and in a submenu therefore resolves to the item here, and among equal ids in
// one menu the first wins. owner and index may be null and are written only on a hit. The result
// points into the items vector of the menu holding it, so inserting or erasing items there makes
// it stale.
MenuItemData* Find(HWND menu, USHORT id, bool deep, int depth, HWND* owner, int* index) {
  Menu* m = MenuOf(menu);
  if (!m || depth > kMaxDepth) return nullptr;
  for (size_t i = 0; i < m->items.size(); ++i)
    if (m->items[i].id == id) {
      if (owner) *owner = menu;
      if (index) *index = static_cast<int>(i);
      return &m->items[i];
    }
  if (!deep) return nullptr;
  for (size_t i = 0; i < m->items.size(); ++i) {
    HWND sub = m->items[i].sub;
    if (!sub) continue;
    if (MenuItemData* found = Find(sub, id, true, depth + 1, owner, index)) return found;
  }
  return nullptr;
}

// The cast keeps a negative value in 16 bits: -1 travels as 0xFFFF, and the receiver gets it back
// by casting the low word to SHORT.
MRESULT Short(SHORT v) { return MRFROMSHORT(static_cast<USHORT>(v)); }

// A menu that can hang from an item of m: a pull-down that is not m itself or a
// menu m hangs from (a menu inside itself would never end).
bool CanBeSubmenu(const Menu& m, HWND sub) {
  Menu* s = MenuOf(sub);
  if (!s || IsBar(*s)) return false;
  // Climbs from m through parentMenu. If "more" hangs from "options", offering "options" to "more"
  // compares "more", then "options", and is refused at the second step.
  HWND up = m.hwnd;
  for (int depth = 0; up && depth <= kMaxDepth; ++depth) {
    if (up == sub) return false;
    Menu* u = MenuOf(up);
    up = u ? u->parentMenu : 0;
  }
  return true;
}

// Makes a window the submenu of an item of m: a pop-up of the desktop, hidden
// until its item opens it, with the item's id.
void Attach(Menu& m, HWND sub, USHORT id) {
  Menu* s = MenuOf(sub);
  if (!s) return;
  // RootMenu, CanBeSubmenu and Valid climb through parentMenu, so the link must be set whenever an
  // item takes a submenu.
  s->parentMenu = m.hwnd;
  WinSetOwner(sub, m.hwnd);
  WinSetWindowUShort(sub, QWS_ID, id);
  if (WinIsWindowVisible(sub)) WinShowWindow(sub, FALSE);
}

// Cuts text to at most cch - 1 bytes without splitting a UTF-8 character.
LONG CopyText(const std::string& text, LONG cch, char* out) {
  if (!out || cch <= 0) return 0;
  // One byte is kept for the terminator. The loop then backs up while the first byte left out is a
  // UTF-8 continuation byte. For the bytes G r C3 BC and cch 4, n starts at 3, text[3] is BC, so n
  // drops to 2 and "Gr" is copied whole.
  size_t n = std::min<size_t>(text.size(), static_cast<size_t>(cch - 1));
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(out, text.data(), n);
  out[n] = 0;
  // The count leaves out the terminator.
  return static_cast<LONG>(n);
}

bool HasText(USHORT style) { return !(style & (MIS_BITMAP | MIS_SEPARATOR | MIS_OWNERDRAW)); }

MRESULT Insert(Menu& m, const MENUITEM* mi, PCSZ text) {
  if (!mi) return Short(MIT_ERROR);
  SHORT count = static_cast<SHORT>(m.items.size());
  // Positions 0 to count are accepted, count meaning the same as MIT_END. With 3 items, 3 appends
  // and 4 is an error.
  SHORT pos = mi->iPosition == MIT_END ? count : mi->iPosition;
  if (pos < 0 || pos > count) return Short(MIT_ERROR);
  MenuItemData it;
  it.style = mi->afStyle;
  it.attr = mi->afAttribute;
  it.id = mi->id;
  it.hItem = mi->hItem;
  if (text && HasText(it.style)) it.text = text;
  // A refused submenu does not fail the insertion: the item goes in with sub left at 0.
  if ((it.style & MIS_SUBMENU) && CanBeSubmenu(m, mi->hwndSubMenu)) {
    it.sub = mi->hwndSubMenu;
    Attach(m, it.sub, it.id);
  }
  m.items.insert(m.items.begin() + pos, std::move(it));
  // The selection follows its item: with item 2 selected, an insertion at 1 makes it 3. No
  // selection is -1, which is below any accepted pos and stays.
  if (m.selected >= pos) ++m.selected;
  ItemsChanged(m);
  return Short(pos);
}

// MM_DELETEITEM destroys the item's submenu, MM_REMOVEITEM gives it back.
MRESULT Remove(Menu& m, USHORT id, bool deep, bool destroy) {
  HWND holder = 0;
  int index = -1;
  // An unknown id returns the unchanged count of m. On success the count is that of the menu that
  // held the item, which may be a submenu.
  if (!Find(m.hwnd, id, deep, 0, &holder, &index)) return Short(static_cast<SHORT>(m.items.size()));
  Menu* h = MenuOf(holder);
  // Read before the erase, which destroys the item. The item is gone before the submenu window is
  // destroyed, so no entry here is left with a dead handle.
  HWND sub = h->items[static_cast<size_t>(index)].sub;
  h->items.erase(h->items.begin() + index);
  if (h->selected == index) h->selected = -1;
  else if (h->selected > index) --h->selected;
  SHORT left = static_cast<SHORT>(h->items.size());
  ItemsChanged(*h);
  // Only a submenu that still names this menu as its parent is destroyed or released.
  if (Menu* s = MenuOf(sub); s && s->parentMenu == holder) {
    if (destroy) {
      WinDestroyWindow(sub);
    } else {
      s->parentMenu = 0;
      WinShowWindow(sub, FALSE);
    }
  }
  return Short(left);
}

// Can be chosen: exists, is no separator, and neither it nor an item on the way
// to it is disabled.
bool Valid(HWND menu, USHORT id, bool deep) {
  HWND holder = 0;
  MenuItemData* it = Find(menu, id, deep, 0, &holder, nullptr);
  if (!it || !Selectable(*it) || (it->attr & MIA_DISABLED)) return false;
  // Climbs from the holder to the menu asked, looking in each parent for the item that opens the
  // current one. If 2020 is disabled, 2021 is invalid although its own attribute is clear. Menus
  // above the starting one are not examined.
  for (int depth = 0; holder != menu && depth < kMaxDepth; ++depth) {
    Menu* h = MenuOf(holder);
    Menu* p = h ? MenuOf(h->parentMenu) : nullptr;
    if (!p) break;
    for (const MenuItemData& pi : p->items)
      if (pi.sub == holder && (pi.attr & MIA_DISABLED)) return false;
    holder = p->hwnd;
  }
  return true;
}

USHORT SelectedId(HWND menu, bool deep, int depth) {
  Menu* m = MenuOf(menu);
  if (!m || m->selected < 0 || depth > kMaxDepth) return MID_NONE;
  const MenuItemData& it = m->items[static_cast<size_t>(m->selected)];
  // The deepest selection wins: with 2006 selected in the bar and 2020 in its pull-down, a deep
  // query gives 2020 and a plain one 2006. If nothing is selected further in, the item here is the
  // answer.
  if (deep && it.sub) {
    USHORT inner = SelectedId(it.sub, true, depth + 1);
    if (inner != MID_NONE) return inner;
  }
  return it.id;
}

void SetAttr(HWND holder, MenuItemData& it, USHORT mask, USHORT data) {
  // Only bits in mask change: attr 5, mask 6 and data 2 give (5 & ~6) | (2 & 6) = 3.
  USHORT attr = static_cast<USHORT>((it.attr & ~mask) | (data & mask));
  // An unchanged attribute costs no new layout or repaint.
  if (attr == it.attr) return;
  it.attr = attr;
  if (Menu* h = MenuOf(holder)) ItemsChanged(*h);
}

}  // namespace

MenuItemData* FindItem(HWND menu, USHORT id, bool deep, HWND* owner, int* index) {
  return Find(menu, id, deep, 0, owner, index);
}

HWND RootMenu(HWND menu) {
  for (int depth = 0; depth < kMaxDepth; ++depth) {
    Menu* m = MenuOf(menu);
    if (!m || !MenuOf(m->parentMenu)) return menu;
    menu = m->parentMenu;
  }
  return menu;
}

// Attach makes the parent menu the owner of a submenu, so the window to notify is found from the
// root's owner, not from the submenu's own.
HWND NotifyTarget(HWND menu) { return WinQueryWindow(RootMenu(menu), QW_OWNER); }

void ItemsChanged(Menu& m) {
  // Bars and hidden pull-downs are only marked here; their layout waits until it is needed, as in
  // MM_QUERYITEMRECT.
  m.laidOut = false;
  if (!IsBar(m) && WinIsWindowVisible(m.hwnd)) {
    // A pull-down on the screen takes the size its items need, keeping its top.
    LONG cx = m.cx, cy = m.cy;
    LayOut(m);
    // Window positions count from the bottom left, so keeping the top means moving y. At y 100 and
    // height 60 the top is 160; a new height of 80 needs y = 100 + 60 - 80 = 80.
    SWP swp;
    if ((m.cx != cx || m.cy != cy) && WinQueryWindowPos(m.hwnd, &swp))
      WinSetWindowPos(m.hwnd, 0, swp.x, swp.y + swp.cy - m.cy, m.cx, m.cy, SWP_MOVE | SWP_SIZE);
  }
  WinInvalidateRect(m.hwnd, nullptr, FALSE);
}

// Returns true when the message was handled and *result set; false leaves *result untouched for
// the caller to go on with.
bool ItemMessage(Menu& m, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT* result) {
  // This split of mp1 holds only for messages that name an item by id. Others carry a pointer, a
  // position or a buffer size there and decode mp1 themselves or ignore these two values.
  const USHORT id = SHORT1FROMMP(mp1);
  const bool deep = SHORT2FROMMP(mp1) != 0;
  HWND holder = 0;
  int index = -1;
  switch (msg) {
    case MM_INSERTITEM:
      *result = Insert(m, static_cast<const MENUITEM*>(mp1), static_cast<PCSZ>(mp2));
      return true;
    case MM_DELETEITEM:
    case MM_REMOVEITEM:
      *result = Remove(m, id, deep, msg == MM_DELETEITEM);
      return true;
    case MM_QUERYITEM: {
      auto* mi = static_cast<MENUITEM*>(mp2);
      MenuItemData* it = mi ? Find(m.hwnd, id, deep, 0, &holder, &index) : nullptr;
      // The position counts within the menu holding the item, not the one asked. The text is not
      // part of the answer; MM_QUERYITEMTEXT gives it.
      if (it) *mi = MENUITEM{static_cast<SHORT>(index), it->style, it->attr, it->id, it->sub, it->hItem};
      *result = MRFROMLONG(it != nullptr);
      return true;
    }
    case MM_SETITEM: {
      auto* mi = static_cast<const MENUITEM*>(mp2);
      // The item is named by the structure's id, with only the deep flag taken from mp1. iPosition
      // is not used, so the item keeps its place.
      MenuItemData* it = mi ? Find(m.hwnd, mi->id, deep, 0, &holder, &index) : nullptr;
      if (it) {
        it->style = mi->afStyle;
        it->attr = mi->afAttribute;
        it->hItem = mi->hItem;
        // The submenu the item already has is kept without a check. A new one is tested against
        // the menu holding the item, which may lie below m; a refused one counts as none.
        HWND sub = (mi->afStyle & MIS_SUBMENU) && (mi->hwndSubMenu == it->sub || CanBeSubmenu(*MenuOf(holder), mi->hwndSubMenu))
                       ? mi->hwndSubMenu
                       : 0;
        if (sub != it->sub) {
          // The former submenu is unlinked, not destroyed.
          if (Menu* old = MenuOf(it->sub); old && old->parentMenu == holder) old->parentMenu = 0;
          it->sub = sub;
          if (sub) Attach(*MenuOf(holder), sub, it->id);
        }
        if (!HasText(it->style)) it->text.clear();
        ItemsChanged(*MenuOf(holder));
      }
      *result = MRFROMLONG(it != nullptr);
      return true;
    }
    case MM_QUERYITEMCOUNT:
      *result = Short(static_cast<SHORT>(m.items.size()));
      return true;
    case MM_ITEMIDFROMPOSITION: {
      // Read as signed, so 0xFFFF becomes -1 and is refused rather than taken as a large index.
      SHORT pos = static_cast<SHORT>(SHORT1FROMMP(mp1));
      *result = pos >= 0 && static_cast<size_t>(pos) < m.items.size() ? MRFROMSHORT(m.items[static_cast<size_t>(pos)].id)
                                                                      : Short(MIT_ERROR);
      return true;
    }
    case MM_ITEMPOSITIONFROMID:
      *result = Find(m.hwnd, id, deep, 0, nullptr, &index) ? Short(static_cast<SHORT>(index)) : Short(MIT_NONE);
      return true;
    // Texts are found wherever the item is, submenus included.
    case MM_QUERYITEMTEXT: {
      // The high word of mp1 is the buffer size here, so there is no room for a search flag and
      // the search is always deep.
      MenuItemData* it = Find(m.hwnd, id, true, 0, nullptr, nullptr);
      auto* out = static_cast<char*>(mp2);
      LONG cch = static_cast<SHORT>(SHORT2FROMMP(mp1));
      *result = MRFROMLONG(static_cast<ULONG>(CopyText(it ? it->text : std::string(), cch, out)));
      return true;
    }
    case MM_QUERYITEMTEXTLENGTH: {
      // The length is in bytes without the terminator, so a buffer needs one more. An unknown id
      // and an empty text both give 0.
      MenuItemData* it = Find(m.hwnd, id, true, 0, nullptr, nullptr);
      *result = MRFROMLONG(it ? static_cast<ULONG>(it->text.size()) : 0);
      return true;
    }
    case MM_SETITEMTEXT: {
      MenuItemData* it = Find(m.hwnd, id, true, 0, &holder, nullptr);
      if (it) {
        // A null text empties the item's text.
        it->text = mp2 ? static_cast<PCSZ>(mp2) : "";
        ItemsChanged(*MenuOf(holder));
      }
      *result = MRFROMLONG(it != nullptr);
      return true;
    }
    case MM_SETITEMHANDLE: {
      MenuItemData* it = Find(m.hwnd, id, true, 0, &holder, nullptr);
      if (it) {
        it->hItem = LONGFROMMP(mp2);
        ItemsChanged(*MenuOf(holder));
      }
      *result = MRFROMLONG(it != nullptr);
      return true;
    }
    case MM_QUERYITEMATTR: {
      // An unknown id gives 0, the same as an item with none of the asked bits set.
      MenuItemData* it = Find(m.hwnd, id, deep, 0, nullptr, nullptr);
      *result = MRFROMSHORT(it ? static_cast<USHORT>(it->attr & SHORT1FROMMP(mp2)) : 0);
      return true;
    }
    case MM_SETITEMATTR: {
      MenuItemData* it = Find(m.hwnd, id, deep, 0, &holder, nullptr);
      // The low word of mp2 is the mask, the high word the new bits: MIA_CHECKED with 0 clears the
      // check mark, and twice MIA_CHECKED sets it.
      if (it) SetAttr(holder, *it, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
      *result = MRFROMLONG(it != nullptr);
      return true;
    }
    case MM_ISITEMVALID:
      *result = MRFROMLONG(Valid(m.hwnd, id, deep));
      return true;
    case MM_QUERYITEMRECT: {
      auto* out = static_cast<RECTL*>(mp2);
      MenuItemData* it = out ? Find(m.hwnd, id, deep, 0, &holder, nullptr) : nullptr;
      if (it) {
        Menu* h = MenuOf(holder);
        // Rectangles are valid only after a layout, which a change to the items discards. They are
        // relative to the menu holding the item.
        if (!h->laidOut) LayOut(*h);
        *out = it->rect;
      }
      *result = MRFROMLONG(it != nullptr);
      return true;
    }
    case MM_QUERYSELITEMID:
      *result = MRFROMSHORT(SelectedId(m.hwnd, deep, 0));
      return true;
    case MM_SELECTITEM:
      *result = MRFROMLONG(SelectItem(m.hwnd, id, deep, SHORT2FROMMP(mp2) != 0));
      return true;
    case MM_STARTMENUMODE: {
      StartOptions o;
      o.open = SHORT1FROMMP(mp1) != 0;
      RunMenuMode(m.hwnd, o);
      *result = MRFROMLONG(TRUE);
      return true;
    }
    case MM_ENDMENUMODE:
      EndMenuMode(m.hwnd);
      *result = MRFROMLONG(TRUE);
      return true;
    default:
      return false;
  }
}

// Fills the item lists directly instead of through Insert, so the link to the parent, the owner
// and the window id, which Attach would set, are given here by hand.
void BuildSystemMenu(Menu& m) {
  struct Entry {
    USHORT id;
    const char* text;
  };
  static constexpr Entry kItems[] = {
      {SC_RESTORE, "~Restore\tAlt+F5"},   {SC_MOVE, "~Move\tAlt+F7"},         {SC_SIZE, "~Size\tAlt+F8"},
      {SC_MINIMIZE, "Mi~nimize\tAlt+F9"}, {SC_MAXIMIZE, "Ma~ximize\tAlt+F10"}, {SC_HIDE, "~Hide\tAlt+F11"},
      {MID_NONE, nullptr},                {SC_CLOSE, "~Close\tAlt+F4"},
  };
  HWND pull = WinCreateWindow(HWND_DESKTOP, WC_MENU, "", WS_POPUP, 0, 0, 0, 0, m.hwnd, HWND_TOP, SC_SYSMENU, nullptr,
                              nullptr);
  Menu* p = MenuOf(pull);
  // Without a pull-down the menu gets no button either.
  if (!p) return;
  p->parentMenu = m.hwnd;
  for (const Entry& e : kItems) {
    MenuItemData it;
    it.id = e.id;
    // The separator carries MIS_SYSCOMMAND too, like the commands around it.
    it.style = e.text ? MIS_TEXT | MIS_SYSCOMMAND : MIS_SEPARATOR | MIS_SYSCOMMAND;
    it.text = e.text ? e.text : "";
    p->items.push_back(std::move(it));
  }
  MenuItemData button;
  button.id = SC_SYSMENU;
  button.style = MIS_BITMAP | MIS_SUBMENU | MIS_SYSCOMMAND;
  button.sub = pull;
  m.items.push_back(std::move(button));
}

}  // namespace os2::ctl
