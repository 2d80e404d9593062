// Decoded resources: dialog templates, menu templates, accelerator tables and
// strings, as the loader hands them to the dialog manager, the menu and the
// accelerator code. Each has an encoder (used by the resource compiler) and a
// decoder that checks every length, count and layout flag against the data and
// refuses what does not fit.
//
// Binary layouts (little-endian). "str" is a 16-bit byte count and the bytes (UTF-8,
// no terminator); "blob" the same for raw bytes; "presparams" is a 16-bit count of
// { u32 id, str name, blob value }.
//
// Dialog template (RT_DIALOG):
//   u16 code page, then the root item:
//   item:  u32 style, u16 id, i16 x, i16 y, i16 cx, i16 cy,
//          u16 flags (1 class given by number, 2 frame creation flags follow,
//                     4 the control data is a menu template),
//          u32 class number | str class name, [u32 frame creation flags],
//          str text, presparams, blob control data,
//          u16 number of children, the children (items, at most kMaxNesting deep)
//   nothing after the root item.
// Menu template (RT_MENU):
//   u16 code page, then a level:
//   level: presparams, u16 number of items, items:
//          u16 style (MIS_*), u16 attribute (MIA_*), u16 id, str text,
//          and when the style has MIS_SUBMENU, its level
// Accelerator table (RT_ACCELTABLE), PM's own ACCELTABLE layout:
//   u16 number of entries, u16 code page, entries { u16 fs (AF_*), u16 key, u16 cmd }
// String (RT_STRING, one resource per string id): the text's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "os2/os2def.h"
#include "os2/win/pmwin.h"

namespace os2::res {

// Levels of items inside items (dialogs) or submenus inside submenus (menus).
inline constexpr int kMaxNesting = 32;

// One presentation parameter of a template: a PP_* id, or a type named by a string
// (id 0) that the window procedure interprets itself.
struct PresParam {
  ULONG id = 0;
  std::string name;
  std::vector<uint8_t> value;  // numbers as 32-bit little-endian values, strings with their NUL
  bool operator==(const PresParam&) const = default;
};

// PM's PRESPARAMS block (cb, then id/cb/bytes records) for WinCreateWindow; named
// types are left out.
std::vector<uint8_t> PresParamsBlock(const std::vector<PresParam>& params);

// One window of a dialog template: the dialog, frame or window itself, a control,
// or a child of one of them. Positions and sizes are in dialog units.
struct DialogItem {
  ULONG classNumber = 0;  // n of a numbered class "#n" (WC_FRAME is 1), 0 when className names it
  std::string className;
  std::string text;  // "~" marks a mnemonic; "#n" names a resource for icon and bitmap statics
  ULONG style = 0;
  USHORT id = 0;
  SHORT x = 0, y = 0, cx = 0, cy = 0;
  bool hasFrameFlags = false;  // DIALOG, FRAME and WINDOW with creation flags (FCF_*)
  ULONG frameFlags = 0;
  bool ctlDataIsMenu = false;  // CTLDATA MENU: ctlData is an encoded menu template
  std::vector<PresParam> presParams;
  std::vector<uint8_t> ctlData;
  std::vector<DialogItem> children;
  bool operator==(const DialogItem&) const = default;

  // The class as WinCreateWindow takes it (WinClassNumber(n) or the name); valid
  // while the item lives.
  PCSZ ClassForCreate() const { return classNumber ? WinClassNumber(classNumber) : className.c_str(); }
};

struct DialogTemplate {
  USHORT codepage = 0;
  DialogItem root;
  bool operator==(const DialogTemplate&) const = default;
};

struct MenuItem {
  USHORT style = MIS_TEXT;
  USHORT attribute = 0;
  USHORT id = 0;
  std::string text;  // "~" marks the mnemonic, "\t" starts the right-aligned key text
  std::vector<PresParam> presParams;  // of the submenu
  std::vector<MenuItem> submenu;      // items of the submenu when style has MIS_SUBMENU
  bool operator==(const MenuItem&) const = default;
};

struct MenuTemplate {
  USHORT codepage = 0;
  std::vector<PresParam> presParams;
  std::vector<MenuItem> items;
  bool operator==(const MenuTemplate&) const = default;
};

struct AccelEntry {
  USHORT fs = 0;  // AF_*
  USHORT key = 0;
  USHORT cmd = 0;
  bool operator==(const AccelEntry&) const = default;
};

struct AccelTable {
  USHORT codepage = 0;
  std::vector<AccelEntry> entries;
  bool operator==(const AccelTable&) const = default;
};

// PM's ACCELTABLE for WinCreateAccelTable: cAccel, codepage, then the entries.
std::vector<uint8_t> AccelTableBlock(const AccelTable& table);

// Encoders. Text, names and control data must each stay below 64 KiB, and items and
// submenus below 64 Ki per level: the compiler checks that first.
std::vector<uint8_t> EncodeDialog(const DialogTemplate& t);
std::vector<uint8_t> EncodeMenu(const MenuTemplate& t);
std::vector<uint8_t> EncodeAccelTable(const AccelTable& t);

// Decoders: false with a reason for data that is cut short, has bytes left over,
// unknown flags or nests too deeply.
bool DecodeDialog(const uint8_t* data, size_t size, DialogTemplate* out, std::string* error);
bool DecodeMenu(const uint8_t* data, size_t size, MenuTemplate* out, std::string* error);
bool DecodeAccelTable(const uint8_t* data, size_t size, AccelTable* out, std::string* error);

}  // namespace os2::res
