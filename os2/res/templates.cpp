/*
 * Converts dialogs, menus and accelerator tables between their structures and the stored bytes.
 * The Put functions write fields without tags, so the matching Get functions must read them in
 * exactly the same order. Items and menu levels recurse, and a dialog item holding a menu is
 * checked through DecodeMenu. Each decoder fills a local object and moves it to the caller after
 * the last check, so a failed decode leaves the caller's template unchanged.
 */
#include "os2/res/templates.h"

#include "os2/res/bytes.h"

namespace os2::res {

namespace {

constexpr uint16_t kClassNumber = 1, kFrameFlags = 2, kMenuCtlData = 4;
// A bit outside this mask makes GetItem refuse the item, since fields it does not know would shift
// all that follow.
constexpr uint16_t kKnownItemFlags = kClassNumber | kFrameFlags | kMenuCtlData;

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

void PutPresParams(ByteWriter& w, const std::vector<PresParam>& params) {
  w.U16(static_cast<uint16_t>(params.size()));
  for (const PresParam& p : params) {
    w.U32(p.id);
    w.Str(p.name);
    w.Blob16(p.value);
  }
}

bool GetPresParams(ByteReader& r, std::vector<PresParam>* out) {
  size_t n = r.U16();
  // Stopping at the first failed read keeps a large count over short data from piling up empty
  // entries.
  for (size_t i = 0; i < n && r.Ok(); ++i) {
    PresParam p;
    p.id = r.U32();
    p.name = r.Str();
    p.value = r.Blob16();
    // A parameter is either a PP_* id or a named type, never both or neither.
    if ((p.id == 0) == p.name.empty()) r.Fail();
    out->push_back(std::move(p));
  }
  return r.Ok();
}

void PutItem(ByteWriter& w, const DialogItem& it) {
  w.U32(it.style);
  w.U16(it.id);
  // Negative positions survive the trip: -1 is stored as 0xFFFF and cast back to SHORT in GetItem.
  for (SHORT v : {it.x, it.y, it.cx, it.cy}) w.U16(static_cast<uint16_t>(v));
  // The flags precede the class because the reader needs them to tell a number from a string. A
  // numbered class with frame flags and no menu gives 1 | 2 = 3.
  uint16_t flags = (it.classNumber ? kClassNumber : 0) | (it.hasFrameFlags ? kFrameFlags : 0) |
                   (it.ctlDataIsMenu ? kMenuCtlData : 0);
  w.U16(flags);
  if (it.classNumber)
    w.U32(it.classNumber);
  else
    w.Str(it.className);
  if (it.hasFrameFlags) w.U32(it.frameFlags);
  w.Str(it.text);
  PutPresParams(w, it.presParams);
  w.Blob16(it.ctlData);
  w.U16(static_cast<uint16_t>(it.children.size()));
  for (const DialogItem& c : it.children) PutItem(w, c);
}

bool GetItem(ByteReader& r, DialogItem* it, int depth, std::string* error) {
  // The root is depth 0, so 32 levels below it are accepted and the next is refused. This bounds
  // the recursion, whatever the data says.
  if (depth > kMaxNesting) return Fail(error, "dialog items nest too deeply");
  it->style = r.U32();
  it->id = r.U16();
  it->x = static_cast<SHORT>(r.U16());
  it->y = static_cast<SHORT>(r.U16());
  it->cx = static_cast<SHORT>(r.U16());
  it->cy = static_cast<SHORT>(r.U16());
  uint16_t flags = r.U16();
  if (!r.Ok()) return Fail(error, "dialog item cut short");
  if (flags & ~kKnownItemFlags) return Fail(error, "unknown dialog item flags");
  if (flags & kClassNumber) {
    it->classNumber = r.U32();
    // Zero is refused because in DialogItem it means that className names the class, and the item
    // would change its meaning.
    if (r.Ok() && (it->classNumber == 0 || it->classNumber > 0xFFFF)) return Fail(error, "bad class number");
  } else {
    it->className = r.Str();
    if (r.Ok() && it->className.empty()) return Fail(error, "dialog item without a class");
  }
  it->hasFrameFlags = flags & kFrameFlags;
  if (it->hasFrameFlags) it->frameFlags = r.U32();
  it->ctlDataIsMenu = flags & kMenuCtlData;
  it->text = r.Str();
  if (!GetPresParams(r, &it->presParams)) return Fail(error, "bad presentation parameters");
  it->ctlData = r.Blob16();
  if (!r.Ok()) return Fail(error, "dialog item cut short");
  // The menu is decoded just to check it and then dropped; the item keeps the encoded bytes. Its
  // nesting is counted afresh from 0.
  if (it->ctlDataIsMenu) {
    MenuTemplate menu;
    if (!DecodeMenu(it->ctlData.data(), it->ctlData.size(), &menu, error)) return false;
  }
  size_t n = r.U16();
  for (size_t i = 0; i < n; ++i) {
    if (!r.Ok()) return Fail(error, "dialog item cut short");
    DialogItem child;
    if (!GetItem(r, &child, depth + 1, error)) return false;
    it->children.push_back(std::move(child));
  }
  // Catches a child count that could not be read, in case the loop never ran.
  return r.Ok() || Fail(error, "dialog item cut short");
}

void PutLevel(ByteWriter& w, const std::vector<PresParam>& params, const std::vector<MenuItem>& items) {
  PutPresParams(w, params);
  w.U16(static_cast<uint16_t>(items.size()));
  for (const MenuItem& m : items) {
    w.U16(m.style);
    w.U16(m.attribute);
    w.U16(m.id);
    w.Str(m.text);
    // The style bit decides, not the contents of submenu. With the bit set, an empty submenu still
    // writes its two zero counts; without it, submenu items are not stored.
    if (m.style & MIS_SUBMENU) PutLevel(w, m.presParams, m.submenu);
  }
}

// Mirrors PutLevel. Parameters read for a submenu go into the item that opens it, those of the top
// level into the template.
bool GetLevel(ByteReader& r, std::vector<PresParam>* params, std::vector<MenuItem>* items, int depth,
              std::string* error) {
  if (depth > kMaxNesting) return Fail(error, "submenus nest too deeply");
  if (!GetPresParams(r, params)) return Fail(error, "bad presentation parameters");
  size_t n = r.U16();
  for (size_t i = 0; i < n; ++i) {
    if (!r.Ok()) return Fail(error, "menu cut short");
    MenuItem m;
    m.style = r.U16();
    m.attribute = r.U16();
    m.id = r.U16();
    m.text = r.Str();
    if (!r.Ok()) return Fail(error, "menu cut short");
    if ((m.style & MIS_SUBMENU) && !GetLevel(r, &m.presParams, &m.submenu, depth + 1, error)) return false;
    items->push_back(std::move(m));
  }
  return r.Ok() || Fail(error, "menu cut short");
}

}  // namespace

std::vector<uint8_t> PresParamsBlock(const std::vector<PresParam>& params) {
  ByteWriter w;
  w.U32(0);
  for (const PresParam& p : params) {
    if (p.id == 0) continue;
    w.U32(p.id);
    w.U32(static_cast<uint32_t>(p.value.size()));
    w.Bytes(p.value);
  }
  // The leading size does not count itself. One parameter with a 4-byte value gives 4 + 4 + 4 = 12
  // in a block of 16 bytes; no parameters give 0 in a block of 4.
  w.Put32(0, static_cast<uint32_t>(w.Size() - 4));
  return w.Data();
}

std::vector<uint8_t> AccelTableBlock(const AccelTable& table) {
  ByteWriter w;
  w.U16(static_cast<uint16_t>(table.entries.size()));
  w.U16(table.codepage);
  for (const AccelEntry& e : table.entries) {
    w.U16(e.fs);
    w.U16(e.key);
    w.U16(e.cmd);
  }
  return w.Data();
}

std::vector<uint8_t> EncodeDialog(const DialogTemplate& t) {
  ByteWriter w;
  w.U16(t.codepage);
  PutItem(w, t.root);
  return w.Data();
}

std::vector<uint8_t> EncodeMenu(const MenuTemplate& t) {
  ByteWriter w;
  w.U16(t.codepage);
  PutLevel(w, t.presParams, t.items);
  return w.Data();
}

// The stored form is the very block that WinCreateAccelTable takes, so a change to AccelTableBlock
// also changes the resource format.
std::vector<uint8_t> EncodeAccelTable(const AccelTable& t) { return AccelTableBlock(t); }

bool DecodeDialog(const uint8_t* data, size_t size, DialogTemplate* out, std::string* error) {
  ByteReader r(data, size);
  DialogTemplate t;
  t.codepage = r.U16();
  if (!GetItem(r, &t.root, 0, error)) return false;
  // Leftover bytes mean that the counts and the data disagree, so the template is refused even
  // though it decoded.
  if (!r.AtEnd()) return Fail(error, "bytes left after the dialog template");
  *out = std::move(t);
  return true;
}

bool DecodeMenu(const uint8_t* data, size_t size, MenuTemplate* out, std::string* error) {
  ByteReader r(data, size);
  MenuTemplate t;
  t.codepage = r.U16();
  if (!GetLevel(r, &t.presParams, &t.items, 0, error)) return false;
  if (!r.AtEnd()) return Fail(error, "bytes left after the menu template");
  *out = std::move(t);
  return true;
}

bool DecodeAccelTable(const uint8_t* data, size_t size, AccelTable* out, std::string* error) {
  ByteReader r(data, size);
  AccelTable t;
  size_t n = r.U16();
  t.codepage = r.U16();
  // Checking the exact size first means the loop needs no further length checks: two entries must
  // leave 12 bytes after the header.
  if (!r.Ok() || r.Left() != n * 6) return Fail(error, "accelerator table of the wrong size");
  constexpr USHORT known =
      AF_CHAR | AF_VIRTUALKEY | AF_SCANCODE | AF_SHIFT | AF_CONTROL | AF_ALT | AF_LONEKEY | AF_SYSCOMMAND | AF_HELP;
  for (size_t i = 0; i < n; ++i) {
    AccelEntry e;
    e.fs = r.U16();
    e.key = r.U16();
    e.cmd = r.U16();
    if (e.fs & ~known) return Fail(error, "unknown accelerator flags");
    t.entries.push_back(e);
  }
  *out = std::move(t);
  return true;
}

}  // namespace os2::res
