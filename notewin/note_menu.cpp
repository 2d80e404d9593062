// A note's system menu and its Alt+function-key table.
#include "notewin/notes_internal.h"
#include "os2/os2.h"
#include "resources/vellux_ids.h"

#include <cstdlib>
#include <iterator>

// Gives a note's frame its own commands, both as lines in its system menu and as Alt+function
// keys. SetSysMenu, which OpenNote runs on each frame it loads, first rebuilds the menu from kMenu
// and then turns kKeys into an accelerator table for that frame. Both arrays use the same command
// ids, so a key and its menu line ask for the same thing. The variable here holds the table
// created last; note_open.cpp zeroes it when it destroys that table with an old window.
HACCEL noteAccelTable = 0;

namespace {

constexpr USHORT kSeparatorId = 0xFFFF;

struct MenuLine {
  USHORT id;         // kSeparatorId for a separator
  const char* text;  // null for a separator
};

// The part after the tab is only a label: Alt+F7 works because kKeys pairs VK_F7 with
// IDM_NOTE_FONT, so change both together.
constexpr MenuLine kMenu[] = {
    {kSeparatorId, nullptr},
    {IDM_NOTE_DETAILS, "~Note details\tAlt+F2"},
    {kSeparatorId, nullptr},
    {IDM_NOTE_NEW, "Ne~w\tAlt+F3"},
    {IDM_NOTE_DELETE, "~Delete\tAlt+F4"},
    {IDM_NOTE_HIDE, "~Hide\tAlt+F5"},
    {IDM_NOTE_HIDESHOWALL, "Hide/Show ~all\tAlt+F6"},
    {kSeparatorId, nullptr},
    {IDM_NOTE_FONT, "~Font\tAlt+F7"},
    {kSeparatorId, nullptr},
    {IDM_NOTE_PRINT, "~Print\tAlt+F8"},
    {IDM_NOTE_SAVE, "~Save\tAlt+F9"},
    {kSeparatorId, nullptr},
    {IDM_NOTE_NEXT, "N~ext\tAlt+F10"},
    {IDM_NOTE_TILE, "~Tile\tAlt+F11"},
    {IDM_NOTE_MAIN, "~Main\tAlt+F12"},
};

struct KeyLine {
  USHORT key;
  USHORT command;
};

constexpr KeyLine kKeys[] = {
    {VK_F2, IDM_NOTE_DETAILS}, {VK_F3, IDM_NOTE_NEW},  {VK_F4, IDM_NOTE_DELETE},      {VK_F5, IDM_NOTE_HIDE},
    {VK_F6, IDM_NOTE_HIDESHOWALL}, {VK_F7, IDM_NOTE_FONT}, {VK_F8, IDM_NOTE_PRINT}, {VK_F9, IDM_NOTE_SAVE},
    {VK_F10, IDM_NOTE_NEXT}, {VK_F11, IDM_NOTE_TILE}, {VK_F12, IDM_NOTE_MAIN},
};

// The platform's items that the note does not offer: the frame is moved by its
// title bar and sized by its border, and closing means deleting.
constexpr USHORT kRemoved[] = {SC_CLOSE, SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_HIDE};

// Lines are appended without a look at what is there, so a second call on the same frame would
// list them twice.
void BuildMenu(HWND frame) {
  HWND sysMenu = WinWindowFromID(frame, FID_SYSMENU);
  if (!sysMenu) return;
  // TRUE extends the search to submenus, where these items sit.
  for (USHORT id : kRemoved) WinSendMsg(sysMenu, MM_DELETEITEM, MPFROM2SHORT(id, TRUE), nullptr);
  const USHORT first = SHORT1FROMMR(WinSendMsg(sysMenu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(0), nullptr));
  MENUITEM top{};
  if (!WinSendMsg(sysMenu, MM_QUERYITEM, MPFROM2SHORT(first, FALSE), MPFROMP(&top)) || !top.hwndSubMenu) return;
  for (const MenuLine& line : kMenu) {
    MENUITEM item{};
    item.iPosition = MIT_END;
    item.afStyle = line.text ? MIS_TEXT : MIS_SEPARATOR;
    item.id = line.id;
    WinSendMsg(top.hwndSubMenu, MM_INSERTITEM, MPFROMP(&item), MPFROMP(line.text));
  }
}

}  // namespace

void SetSysMenu(const GuiWindow* frame, int16_t slot) {
  if (!frame || !frame->window) return;
  BuildMenu(frame->window);

  const HAB hab = WinQueryAnchorBlock(frame->window);
  if (!hab) {
    notewin::Report("Proc_SetSysMenu1", frame, slot);
    return;
  }
  constexpr size_t kCount = std::size(kKeys);
  // ACCELTABLE already contains one ACCEL, so 11 keys need room for 10 more.
  auto* table = static_cast<ACCELTABLE*>(std::calloc(1, sizeof(ACCELTABLE) + (kCount - 1) * sizeof(ACCEL)));
  if (!table) return;
  table->cAccel = kCount;
  table->codepage = 0;
  for (size_t i = 0; i < kCount; ++i) table->aaccel[i] = {AF_VIRTUALKEY | AF_ALT, kKeys[i].key, kKeys[i].command};

  const HACCEL accel = WinCreateAccelTable(hab, table);
  if (!accel) {
    notewin::Report("Proc_SetSysMenu3", frame, slot);
  } else {
    noteAccelTable = accel;
    if (!WinSetAccelTable(hab, NULLHANDLE, frame->window)) notewin::Report("Proc_SetSysMenu4", frame, slot);
    if (!WinSetAccelTable(hab, accel, frame->window)) notewin::Report("Proc_SetSysMenu5", frame, slot);
  }
  std::free(table);
}

void DestroyNoteAccelTable() {
  // The check and the reset below make a repeated call harmless.
  if (!noteAccelTable) return;
  WinDestroyAccelTable(noteAccelTable);
  noteAccelTable = 0;
}
