// Dialog templates and menus of resource scripts.
#include "os2/res/bytes.h"
#include "os2/res/pmres.h"
#include "os2/res/rcparse.h"

namespace os2::res::rc {

namespace {

// The control statements with their class, the style they start from, and the bits
// of that style that pick the kind of control (replaced when the script names
// another kind).
struct ControlKind {
  const char* keyword;
  const char* cls;
  // This field and kindBits are written as script expressions and evaluated through Api when a
  // statement is read. A kindBits of "0" means that no default bit is ever replaced.
  const char* style;
  const char* kindBits;
  // Whether the statement has a text before its id. LISTBOX and the others marked false begin with
  // the id.
  bool text;
};
constexpr const char* kAlign = "DT_CENTER | DT_RIGHT";
constexpr const char* kButton = "BS_PRIMARYSTYLES";
constexpr ControlKind kControls[] = {
    {"LTEXT", "WC_STATIC", "SS_TEXT | DT_LEFT | WS_GROUP | WS_VISIBLE", kAlign, true},
    {"RTEXT", "WC_STATIC", "SS_TEXT | DT_RIGHT | WS_GROUP | WS_VISIBLE", kAlign, true},
    {"CTEXT", "WC_STATIC", "SS_TEXT | DT_CENTER | WS_GROUP | WS_VISIBLE", kAlign, true},
    {"GROUPBOX", "WC_STATIC", "SS_GROUPBOX | WS_TABSTOP | WS_VISIBLE", "0", true},
    {"ICON", "WC_STATIC", "SS_ICON | WS_VISIBLE", "0", true},
    {"PUSHBUTTON", "WC_BUTTON", "BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE", kButton, true},
    {"DEFPUSHBUTTON", "WC_BUTTON", "BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_VISIBLE", kButton, true},
    {"CHECKBOX", "WC_BUTTON", "BS_CHECKBOX | WS_TABSTOP | WS_VISIBLE", kButton, true},
    {"AUTOCHECKBOX", "WC_BUTTON", "BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE", kButton, true},
    {"RADIOBUTTON", "WC_BUTTON", "BS_RADIOBUTTON | WS_TABSTOP | WS_VISIBLE", kButton, true},
    {"AUTORADIOBUTTON", "WC_BUTTON", "BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE", kButton, true},
    {"ENTRYFIELD", "WC_ENTRYFIELD", "ES_LEFT | WS_TABSTOP | WS_VISIBLE", "ES_CENTER | ES_RIGHT", true},
    {"COMBOBOX", "WC_COMBOBOX", "CBS_SIMPLE | WS_TABSTOP | WS_VISIBLE", "CBS_SIMPLE | CBS_DROPDOWN | CBS_DROPDOWNLIST",
     true},
    {"MLE", "WC_MLE", "MLS_BORDER | WS_TABSTOP | WS_VISIBLE", "0", true},
    {"LISTBOX", "WC_LISTBOX", "WS_TABSTOP | WS_VISIBLE", "0", false},
    {"SPINBUTTON", "WC_SPINBUTTON", "SPBS_MASTER | WS_TABSTOP | WS_VISIBLE", "0", false},
    {"SLIDER", "WC_SLIDER", "WS_TABSTOP | WS_VISIBLE", "0", false},
    {"VALUESET", "WC_VALUESET", "WS_TABSTOP | WS_VISIBLE", "0", false},
    {"CONTAINER", "WC_CONTAINER", "WS_TABSTOP | WS_VISIBLE", "0", false},
    {"NOTEBOOK", "WC_NOTEBOOK", "WS_TABSTOP | WS_VISIBLE", "0", false},
};

}  // namespace

void Parser::DlgTemplate() {
  const Token& at = Next();
  DialogTemplate t;
  t.codepage = codepage_;
  USHORT id = ResourceId("DLGTEMPLATE id");
  SkipLoadOptions();
  ExpectBlockOpen("after DLGTEMPLATE");
  // Checked before Item is called, so an empty template gets this message rather than the one
  // about an unexpected token.
  if (AtBlockClose()) Throw(Peek(), "a dialog template holds one DIALOG, FRAME, WINDOW or control");
  t.root = Item(1);
  // Exactly one window may stand at the top level; anything after it other than the block's end is
  // an error.
  if (!AcceptBlockClose())
    Throw(Peek(), AtEnd() ? "END of DLGTEMPLATE expected" : "a dialog template holds one window; put further windows inside it");
  Add(RT_DIALOG, id, EncodeDialog(t), at, "DLGTEMPLATE");
}

void Parser::ClassField(DialogItem* item) {
  const Token& at = Peek();
  if (at.kind == Tok::kString) {
    std::string name = Text("class");
    // A string such as "#3" is a class number, not a name. At most five digits get this far, so
    // stol sees no more than 99999 and cannot overflow; the range check then refuses what lies
    // above 65535.
    if (name.size() > 1 && name[0] == '#' && name.find_first_not_of("0123456789", 1) == std::string::npos &&
        name.size() <= 6) {
      long n = std::stol(name.substr(1));
      if (n < 1 || n > 0xFFFF) Throw(at, "class number " + name + " is outside #1 to #65535");
      item->classNumber = static_cast<ULONG>(n);
    } else if (name.empty()) {
      Throw(at, "empty class name");
    } else {
      item->className = name;
    }
    return;
  }
  int64_t v = Expr("class");
  // The WC_ constants carry 0xFFFF in their high word and the class number in the low one, so
  // 0xFFFF0003 and a plain 3 both give class 3.
  if ((v & 0xFFFF0000) == 0xFFFF0000 && (v & 0xFFFF) != 0)
    item->classNumber = static_cast<ULONG>(v & 0xFFFF);
  else if (v >= 1 && v <= 0xFFFF)
    item->classNumber = static_cast<ULONG>(v);
  else
    Throw(at, "bad window class " + std::to_string(v));
}

// Reads one window and, through its block, everything inside it. The fields come in a fixed order:
// text where the statement has one, id, position and size, a class for WINDOW and CONTROL, then
// optional style and frame flags. Presentation parameters, control data and children follow.
DialogItem Parser::Item(int depth) {
  const Token& at = Next();
  // Checked on entry, so the recursion for nested blocks stops at kMaxNesting.
  if (depth > kMaxNesting) Throw(at, "windows nest too deeply");
  if (at.kind == Tok::kBad) Throw(at, at.text);
  // A token that is not an identifier leaves kw empty, matches no statement and ends in the error
  // below.
  std::string kw = at.kind == Tok::kIdent ? Upper(at.text) : std::string();
  DialogItem it;
  const ControlKind* kind = nullptr;
  for (const ControlKind& c : kControls)
    if (kw == c.keyword) kind = &c;
  bool frame = kw == "DIALOG" || kw == "FRAME", window = kw == "WINDOW", control = kw == "CONTROL";
  if (!kind && !frame && !window && !control)
    Throw(at, "DIALOG, FRAME, WINDOW, CONTROL or a control statement expected, found '" + at.text + "'");

  if (!kind || kind->text) {
    it.text = Text("text");
    Expect(",", "after the text");
  }
  it.id = ItemId();
  Expect(",", "after the id");
  it.x = Coord("x");
  Expect(",", "after x");
  it.y = Coord("y");
  Expect(",", "after y");
  it.cx = Coord("cx");
  Expect(",", "after cx");
  it.cy = Coord("cy");
  if (window || control) {
    Expect(",", "before the class");
    ClassField(&it);
  } else {
    it.classNumber = static_cast<ULONG>(Api(kind ? kind->cls : "WC_FRAME", at) & 0xFFFF);
  }
  const char* base = kind                 ? kind->style
                     : kw == "DIALOG"     ? "FS_NOBYTEALIGN | FS_DLGBORDER | WS_CLIPSIBLINGS | WS_SAVEBITS"
                     : kw == "FRAME"      ? "FS_NOBYTEALIGN | WS_CLIPSIBLINGS"
                                          : "WS_VISIBLE";
  int64_t style = Api(base, at);
  if (Accept(",")) {
    Style s = StyleField();
    if (kind) {
      int64_t kindBits = Api(kind->kindBits, at);
      // If the script names a kind of its own, the default kind goes first. CTEXT with DT_RIGHT
      // loses DT_CENTER and gets DT_RIGHT; without this it would carry both. Other defaults such
      // as WS_VISIBLE stay unless cleared, and clearing comes last, so it wins over setting.
      if (s.set & kindBits) style &= ~kindBits;
      style = (style | s.set) & ~s.clear;
    } else {
      // Unlike the control statements, these do not add to their default: a plain style replaces
      // it, and otherwise the default stays with only the cleared bits taken off.
      style = (s.plain ? s.set : style) & ~s.clear;
    }
    if ((frame || window) && Accept(",")) {
      Style f = StyleField();
      // Recorded separately so that frame flags given as 0 can be told from none given.
      it.hasFrameFlags = true;
      it.frameFlags = static_cast<ULONG>(f.set & ~f.clear);
    }
  }
  it.style = static_cast<ULONG>(style);
  // Presentation parameters and control data may stand before the block, at its start, or both;
  // the second call below adds to the same item.
  ItemData(&it);
  if (AtBlockOpen()) {
    ++p_;
    ItemData(&it);
    while (!AcceptBlockClose()) {
      if (AtEnd()) Throw(Peek(), "END expected for the block of '" + it.text + "'");
      // Children are kept in script order, each one level deeper.
      it.children.push_back(Item(depth + 1));
      if (it.children.size() > 0xFFFF) Throw(at, "too many windows in one block");
    }
  }
  return it;
}

// Takes PRESPARAMS and CTLDATA statements in any order and stops, without consuming it, at the
// first token that is neither.
void Parser::ItemData(DialogItem* item) {
  while (true) {
    const Token& at = Peek();
    if (IsKeyword(at, "PRESPARAMS")) {
      ++p_;
      item->presParams.push_back(PresParams());
      if (item->presParams.size() > 0xFFFF) Throw(at, "too many presentation parameters");
    } else if (IsKeyword(at, "CTLDATA")) {
      ++p_;
      // Item calls this function twice for a window with a block, so the test on the item itself
      // also catches control data repeated inside the block.
      if (!item->ctlData.empty()) Throw(at, "a window has one CTLDATA");
      if (AcceptKeyword("MENU")) {
        MenuTemplate m;
        m.codepage = codepage_;
        MenuLevel(&m.presParams, &m.items, 1);
        // A menu given as control data is parsed like a MENU resource and stored encoded; the flag
        // tells these bytes from plain data.
        item->ctlData = EncodeMenu(m);
        item->ctlDataIsMenu = true;
      } else {
        item->ctlData = DataValues(false);
      }
      CheckSize(item->ctlData.size(), at, "control data");
    } else {
      return;
    }
  }
}

// Reads one parameter with its list of values. It is named by a string or by a nonzero 32-bit id,
// never both, which is also what the dialog decoder insists on.
PresParam Parser::PresParams() {
  const Token& at = Peek();
  PresParam p;
  if (at.kind == Tok::kString) {
    p.name = Text("presentation parameter name");
    if (p.name.empty()) Throw(at, "empty presentation parameter name");
  } else {
    int64_t id = Expr("presentation parameter");
    if (id <= 0 || id > 0xFFFFFFFFLL) Throw(at, "bad presentation parameter id " + std::to_string(id));
    p.id = static_cast<ULONG>(id);
  }
  Expect(",", "after the presentation parameter");
  // Values are joined into one run of bytes: a string with a terminating zero, a number as four
  // bytes, low byte first. "8.Helv", 1 gives 7 + 4 = 11 bytes. The size is checked after each
  // value, so a long list stops early.
  do {
    const Token& v = Peek();
    if (v.kind == Tok::kString) {
      std::string s = Text("presentation parameter value");
      p.value.insert(p.value.end(), s.begin(), s.end());
      p.value.push_back(0);
    } else {
      uint64_t n = static_cast<uint64_t>(Expr("presentation parameter value"));
      for (int i = 0; i < 4; ++i) p.value.push_back(static_cast<uint8_t>(n >> (8 * i)));
    }
    CheckSize(p.value.size(), v, "presentation parameter value");
  } while (Accept(","));
  return p;
}

void Parser::Menu() {
  const Token& at = Next();
  MenuTemplate m;
  m.codepage = codepage_;
  USHORT id = ResourceId("MENU id");
  SkipLoadOptions();
  MenuLevel(&m.presParams, &m.items, 1);
  Add(RT_MENU, id, EncodeMenu(m), at, "MENU");
}

// PRESPARAMS, then BEGIN items END (PRESPARAMS may open the block too).
void Parser::MenuLevel(std::vector<PresParam>* params, std::vector<MenuItem>* items, int depth) {
  const Token& at = Peek();
  // Each SUBMENU calls this function again one level down, so this check bounds the recursion.
  if (depth > kMaxNesting) Throw(at, "submenus nest too deeply");
  while (AcceptKeyword("PRESPARAMS")) params->push_back(PresParams());
  ExpectBlockOpen("for the menu items");
  while (AcceptKeyword("PRESPARAMS")) params->push_back(PresParams());
  // The bits that say what an item shows; an item that names none of them becomes MIS_TEXT further
  // down.
  const int64_t kinds = Api("MIS_TEXT | MIS_BITMAP | MIS_SEPARATOR | MIS_OWNERDRAW", at);
  while (!AcceptBlockClose()) {
    const Token& t = Peek();
    bool sub = IsKeyword(t, "SUBMENU");
    // This also ends a block that was never closed, since the end of the script is neither
    // keyword.
    if (!sub && !IsKeyword(t, "MENUITEM")) Throw(t, "MENUITEM or SUBMENU expected, found '" + t.text + "'");
    ++p_;
    MenuItem m;
    // SEPARATOR is tried only after MENUITEM. It has no text, id or style field of its own, so
    // both are filled in here.
    if (!sub && AcceptKeyword("SEPARATOR")) {
      m.style = static_cast<USHORT>(Api("MIS_SEPARATOR", t));
      m.id = 0xFFFF;
    } else {
      m.text = Text("menu text");
      Expect(",", "after the menu text");
      // Negative ids are allowed and wrap to 16 bits: -1 is stored as 65535.
      m.id = static_cast<USHORT>(Ranged("menu item id", -32768, 0xFFFF));
      int64_t style = 0;
      if (Accept(",")) {
        Style s = StyleField();
        style = s.set & ~s.clear;
        if (Accept(",")) {
          Style a = StyleField();
          m.attribute = static_cast<USHORT>(a.set & ~a.clear);
        }
      }
      // With MIS_BITMAP given, nothing is added; with no style, or one that names no kind, the
      // item is text.
      if (!(style & kinds)) style |= Api("MIS_TEXT", t);
      if (sub) style |= Api("MIS_SUBMENU", t);
      m.style = static_cast<USHORT>(style);
    }
    if (sub) {
      // The submenu's own parameters and items go into this item, which joins the list only once
      // they are complete.
      MenuLevel(&m.presParams, &m.submenu, depth + 1);
    } else if (m.style & Api("MIS_SUBMENU", t)) {
      // Such an item would claim a submenu without having any items to fill it.
      Throw(t, "a MENUITEM with MIS_SUBMENU: write it as SUBMENU with its items");
    }
    items->push_back(std::move(m));
    if (items->size() > 0xFFFF) Throw(t, "too many menu items");
  }
}

}  // namespace os2::res::rc
