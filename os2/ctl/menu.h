// The menu window (WC_MENU) inside: its items, their layout and drawing, and
// menu mode. A menu bar (MS_ACTIONBAR) lays its items out in a row, the system
// menu button (MS_TITLEBUTTON) is its one item, and every other menu is a
// pull-down: a pop-up top-level window shown below or beside the item whose
// submenu it is. All of a menu's state lives in one Menu record reached through
// its window words and is used only on the menu's own thread.
#pragma once

#include "os2/win/pmwin.h"

#include <string>
#include <vector>

namespace os2::ctl {

struct MenuItemData {
  USHORT style = MIS_TEXT;
  USHORT attr = 0;
  USHORT id = 0;
  std::string text;
  HWND sub = 0;   // the submenu window of a MIS_SUBMENU item
  ULONG hItem = 0;
  RECTL rect{};   // where the item lies in its menu window (from the last layout)
};

struct Menu {
  HWND hwnd = 0;
  ULONG style = 0;
  std::vector<MenuItemData> items;
  HWND parentMenu = 0;   // the menu holding the item whose submenu this is
  int selected = -1;     // the highlighted item in menu mode, or -1
  bool laidOut = false;  // rects are current
  LONG cx = 0, cy = 0;   // the size a pull-down needs (from the last layout)
  bool tracking = false; // the root of a running menu mode
};

// Byte offset in the window words of the pointer to the Menu record; QWL_USER
// stays the application's.
inline constexpr LONG kMenuWord = 4;
inline constexpr ULONG kMenuWindowBytes = 8;

// The record of a menu window, or null for any other window.
Menu* MenuOf(HWND hwnd);
bool IsBar(const Menu& m);  // items in a row: menu bars and the system menu button
bool Selectable(const MenuItemData& it);  // can be highlighted: not a separator

// Finds an item by id in the menu, and in its submenus when deep. *owner gets the
// menu window holding it.
MenuItemData* FindItem(HWND menu, USHORT id, bool deep, HWND* owner = nullptr, int* index = nullptr);
// The menu at the top of a chain of submenus.
HWND RootMenu(HWND menu);
// The window that gets the menu's messages: the owner of its root menu.
HWND NotifyTarget(HWND menu);

// Item messages (MM_*): false when the message is not one of them.
bool ItemMessage(Menu& m, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT* result);
// The items of the standard system menu.
void BuildSystemMenu(Menu& m);
// Called after any change of a menu's items: lay out again and repaint.
void ItemsChanged(Menu& m);

// Layout and drawing.
void LayOut(Menu& m);
void Paint(Menu& m);
// The index of the item at a point of the menu window, or -1.
int ItemAt(Menu& m, LONG x, LONG y);
// The mnemonic of an item's text (the letter after "~", in lower case); 0 when
// there is none.
char Mnemonic(const std::string& text);

// Menu mode (menutrack.cpp). Runs until the menu is dismissed; the chosen
// item's command is posted to the menu's owner afterwards.
struct StartOptions {
  int select = -1;      // item of the root to highlight first (-1: the first one, or none for the mouse)
  bool open = false;    // drop the highlighted item's submenu at once
  bool choose = false;  // choose the highlighted item at once (a mnemonic key)
  bool byMouse = false; // a button is down: releasing it over an item chooses
  bool popup = false;   // the root itself is a pop-up (WinPopupMenu), shown already
};
void RunMenuMode(HWND root, const StartOptions& options);
void EndMenuMode(HWND anyMenuOfIt);
bool InMenuMode(HWND root);
// MM_SELECTITEM: highlights (and opens the way to) an item, and with dismiss
// chooses it.
bool SelectItem(HWND menu, USHORT id, bool deep, bool dismiss);
// A key for a menu that is not in menu mode (Alt and a mnemonic letter).
bool MenuKey(Menu& m, MPARAM mp1, MPARAM mp2);
// A press on a menu that is not in menu mode.
void MenuButton(Menu& m, LONG x, LONG y, bool doubleClick);

// Shows a pull-down with its top-left corner at (x, yTop) of the screen,
// flipped or moved to stay on the screen; avoid is the screen rectangle of the
// item it belongs to (a pull-down that does not fit below goes above it).
void ShowPullDown(HWND menu, LONG x, LONG yTop, const RECTL& avoid, bool beside);
void HidePullDown(HWND menu);

}  // namespace os2::ctl
