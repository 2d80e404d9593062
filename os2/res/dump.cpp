// A readable listing of compiled resources (vxrc --dump), for checking what a
// script turned into.
#include "os2/res/dump.h"

#include <cstdio>
#include <sstream>

#include "os2/res/module.h"
#include "os2/res/pmres.h"
#include "os2/res/resformat.h"

namespace os2::res {

namespace {

// Pads to eight digits whatever the width of the field, so a 16-bit menu style of 1 prints as
// 0x00000001.
std::string Hex(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%08X", v);
  return b;
}

// Keeps a text on one line of the listing. Quotes and backslashes get a backslash, and control
// characters become hex, so a tab prints as \x09. The loop variable is unsigned so that bytes from
// 0x80 up are not taken for negative values below 0x20; they pass through unchanged.
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02X", c);
      out += b;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Two digits per byte in stored order without separators, so the word 0x001e reads 1e00.
std::string Bytes(const std::vector<uint8_t>& v) {
  std::string out;
  for (uint8_t b : v) {
    char h[4];
    std::snprintf(h, sizeof h, "%02x", b);
    out += h;
  }
  return out;
}

// An id of 0 marks a parameter known by its name, which is then printed quoted so it cannot be
// mistaken for a number.
void PresParams(std::ostringstream& o, const std::vector<PresParam>& params, const std::string& indent) {
  for (const PresParam& p : params)
    o << indent << "presparam " << (p.id ? std::to_string(p.id) : Quoted(p.name)) << " = " << Bytes(p.value) << "\n";
}

// Prints a window and then its children two spaces further in, so the indent alone shows who owns
// whom. A class number of 0 means the class is given by name.
void Item(std::ostringstream& o, const DialogItem& it, const std::string& indent) {
  o << indent << (it.classNumber ? "#" + std::to_string(it.classNumber) : Quoted(it.className)) << " "
    << Quoted(it.text) << " id " << it.id << " at " << it.x << "," << it.y << " size " << it.cx << "x" << it.cy
    << " style " << Hex(it.style);
  if (it.hasFrameFlags) o << " fcf " << Hex(it.frameFlags);
  o << "\n";
  PresParams(o, it.presParams, indent + "  ");
  // Menu control data is only marked as such and stays in hex here; it is not decoded into items.
  if (!it.ctlData.empty()) o << indent << "  ctldata" << (it.ctlDataIsMenu ? " (menu) " : " ") << Bytes(it.ctlData) << "\n";
  for (const DialogItem& c : it.children) Item(o, c, indent + "  ");
}

// Recurses without a test for submenus: an empty list prints nothing and ends the descent.
void MenuItems(std::ostringstream& o, const std::vector<MenuItem>& items, const std::string& indent) {
  for (const MenuItem& m : items) {
    o << indent << "item " << m.id << " " << Quoted(m.text) << " style " << Hex(m.style) << " attr " << Hex(m.attribute)
      << "\n";
    PresParams(o, m.presParams, indent + "  ");
    MenuItems(o, m.submenu, indent + "  ");
  }
}

}  // namespace

// Nothing is decoded until the blob has passed both checks. The || stops at the first failure, so
// error keeps that reason, and out is assigned only at the end, which leaves the caller's string
// untouched on failure.
bool DumpResources(const uint8_t* data, size_t size, std::string* out, std::string* error) {
  BlobView view;
  if (!ValidateResources(data, size, error) || !BlobView::Parse(data, size, &view, error)) return false;
  std::ostringstream o;
  for (const DirEntry& e : view.Entries()) {
    const uint8_t* d = view.DataOf(e);
    // Every entry gets this line; types without a branch below, such as bitmaps and pointers, get
    // nothing more.
    o << "resource type " << e.type << " id " << e.id << " (" << e.size << " bytes)\n";
    std::string why;
    if (e.type == RT_DIALOG) {
      DialogTemplate t;
      DecodeDialog(d, e.size, &t, &why);
      o << "  codepage " << t.codepage << "\n";
      Item(o, t.root, "  ");
    } else if (e.type == RT_MENU) {
      MenuTemplate t;
      DecodeMenu(d, e.size, &t, &why);
      o << "  codepage " << t.codepage << "\n";
      PresParams(o, t.presParams, "  ");
      MenuItems(o, t.items, "  ");
    } else if (e.type == RT_ACCELTABLE) {
      AccelTable t;
      DecodeAccelTable(d, e.size, &t, &why);
      o << "  codepage " << t.codepage << "\n";
      for (const AccelEntry& a : t.entries)
        o << "  key " << Hex(a.key) << " flags " << Hex(a.fs) << " command " << a.cmd << "\n";
    } else if (e.type == RT_STRING) {
      // The entry's size gives the length of the text, so the string is built from a range and
      // does not depend on a terminating NUL.
      o << "  " << Quoted(std::string(d, d + e.size)) << "\n";
    }
  }
  *out = o.str();
  return true;
}

}  // namespace os2::res
