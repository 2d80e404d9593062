// Fields of statements and the statements other than dialogs and menus.
#include "os2/res/rcparse.h"

#include "os2/res/compiler.h"
#include "os2/res/bytes.h"
#include "os2/res/module.h"
#include "os2/res/pmres.h"

namespace os2::res::rc {

// end_ borrows file and line from the last token, so an error at the end of input still names a
// place.
Parser::Parser(std::vector<Token> tokens, Preprocessor& pp, BlobBuilder& out)
    : t_(std::move(tokens)), pp_(pp), out_(out) {
  end_.kind = Tok::kEnd;
  end_.text = "end of file";
  if (!t_.empty()) end_.file = t_.back().file, end_.line = t_.back().line;
}

// Past the last token this returns end_, so lookahead needs no bounds test. Statement methods keep
// the reference for later messages, which holds as long as t_ is not changed.
const Token& Parser::Peek(size_t k) const { return p_ + k < t_.size() ? t_[p_ + k] : end_; }

const Token& Parser::Next() {
  const Token& t = Peek();
  if (!AtEnd()) ++p_;
  return t;
}

// Upper is applied to the token alone, so kw must be given in upper case.
bool Parser::IsKeyword(const Token& t, const char* kw) const { return t.kind == Tok::kIdent && Upper(t.text) == kw; }

bool Parser::AcceptKeyword(const char* kw) {
  if (!IsKeyword(Peek(), kw)) return false;
  ++p_;
  return true;
}

bool Parser::Accept(const char* punct) {
  if (!Peek().Is(punct)) return false;
  ++p_;
  return true;
}

void Parser::Expect(const char* punct, const char* where) {
  if (!Accept(punct)) Throw(Peek(), std::string("'") + punct + "' expected " + where + ", found '" + Peek().text + "'");
}

// Word and brace forms are interchangeable, so a block opened with BEGIN may end with }.
bool Parser::AtBlockOpen() const { return IsKeyword(Peek(), "BEGIN") || Peek().Is("{"); }
bool Parser::AtBlockClose() const { return IsKeyword(Peek(), "END") || Peek().Is("}"); }

void Parser::ExpectBlockOpen(const char* where) {
  if (!AtBlockOpen()) Throw(Peek(), std::string("BEGIN expected ") + where + ", found '" + Peek().text + "'");
  ++p_;
}

bool Parser::AcceptBlockClose() {
  if (!AtBlockClose()) return false;
  ++p_;
  return true;
}

void Parser::SkipLoadOptions() {
  static const char* const kOptions[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE",
                                         "DISCARDABLE", "PURE", "IMPURE", "SEGALIGN"};
  // Options may come in whatever order and number. Once one matches, || skips the remaining tests,
  // and the outer loop starts over until a pass finds none.
  for (bool more = true; more;) {
    more = false;
    for (const char* o : kOptions) more = more || AcceptKeyword(o);
  }
}

int64_t Parser::Expr(const char* what, int level, bool* longSuffix) {
  const Token& at = Peek();
  if (at.kind == Tok::kEnd) Throw(at, std::string(what) + " expected at the end of the file");
  size_t from = p_;
  int64_t v;
  std::string why;
  if (!EvalExpr(t_, &p_, pp_.symbols(), false, level, &v, &why))
    Throw(p_ < t_.size() ? t_[p_] : end_, why + " (" + what + ")");
  if (longSuffix) {
    *longSuffix = false;
    // One L anywhere marks the whole: 1 + 2L is long. A symbol's token has no suffix, so its value
    // alone does not make a field long.
    for (size_t i = from; i < p_; ++i) *longSuffix = *longSuffix || t_[i].longSuffix;
  }
  return v;
}

int64_t Parser::Ranged(const char* what, int64_t lo, int64_t hi) {
  // Ranged checks the 64-bit value, because callers cast to 16 bits afterwards and would lose the
  // excess unseen. The token is kept first so the message points at the start of the expression.
  const Token& at = Peek();
  int64_t v = Expr(what);
  if (v < lo || v > hi)
    Throw(at, std::string(what) + " " + std::to_string(v) + " is outside " + std::to_string(lo) + " to " +
                  std::to_string(hi));
  return v;
}

USHORT Parser::ResourceId(const char* what) { return static_cast<USHORT>(Ranged(what, 0, 0xFFFF)); }
// The range admits both spellings of a 16-bit id: -1 and 65535 both become 0xFFFF.
USHORT Parser::ItemId() { return static_cast<USHORT>(Ranged("id", -32768, 0xFFFF)); }
SHORT Parser::Coord(const char* what) { return static_cast<SHORT>(Ranged(what, -32768, 32767)); }

Parser::Style Parser::StyleField() {
  Style s;
  do {
    bool no = AcceptKeyword("NOT");
    // Stopping above | hands that operator to the loop, since NOT may stand before the next term.
    // A | NOT B | C gives set = A | C and clear = B; plain records that at least one term came
    // without NOT.
    int64_t v = Expr("style", kLevelAboveOr);
    if (no) {
      s.clear |= v;
    } else {
      s.set |= v;
      s.plain = true;
    }
  } while (Accept("|"));
  return s;
}

void Parser::CheckSize(size_t n, const Token& at, const char* what) {
  if (n > 0xFFFF) Throw(at, std::string(what) + " longer than 65535 bytes");
}

std::string Parser::Text(const char* what) {
  const Token& at = Peek();
  // A number stands in for text as # and its decimal value: 5 gives #5.
  if (at.kind != Tok::kString) return "#" + std::to_string(Ranged(what, 0, 0xFFFF));
  std::string s;
  while (Peek().kind == Tok::kString) s += Next().value;
  if (s.find('\0') != std::string::npos) Throw(at, std::string(what) + " holds a NUL character");
  CheckSize(s.size(), at, what);
  return s;
}

std::string Parser::FileName() {
  const Token& at = Peek();
  if (at.kind == Tok::kEnd) Throw(at, "file name expected");
  if (at.kind == Tok::kString) {
    ++p_;
    // Works from the raw spelling, not value, so that backslashes in a path are not read as
    // escapes: \new keeps its backslash and n.
    std::string raw = at.text.substr(1, at.text.size() - 2), name;
    for (size_t i = 0; i < raw.size(); ++i) {
      name += raw[i];
      if (raw[i] == '"') ++i;  // "" stands for one quote
    }
    return name;
  }
  // A bare name: the tokens up to the next blank.
  std::string name = Next().text;
  while (!AtEnd() && !Peek().spaceBefore && !Peek().lineStart) name += Next().text;
  return name;
}

int64_t Parser::Api(const std::string& expression, const Token& at) {
  // Constants such as AF_ALT get their values from the symbols the headers defined, not from code
  // here. The result is cached by expression text, so a later call with the same text returns the
  // first value.
  auto it = apiCache_.find(expression);
  if (it != apiCache_.end()) return it->second;
  std::vector<Token> toks = Lex(expression, at.file, LexMode::kHeader);
  size_t pos = 0;
  int64_t v;
  std::string why;
  if (!EvalExpr(toks, &pos, pp_.symbols(), false, kLevelAll, &v, &why))
    Throw(at, "the compiler needs " + expression + " from the API headers: " + why);
  apiCache_[expression] = v;
  return v;
}

void Parser::Add(USHORT type, USHORT id, std::vector<uint8_t> data, const Token& at, const char* kind) {
  auto key = std::make_pair(type, id);
  auto it = defined_.find(key);
  // Tested before adding, so a duplicate does not reach out_. The same id under another type is a
  // different key. The stored token supplies the first location for the message.
  if (it != defined_.end())
    Throw(at, std::string(kind) + " " + std::to_string(id) + " is defined twice (first at " + *it->second.file + ":" +
                  std::to_string(it->second.line) + ")");
  defined_.emplace(key, at);
  out_.Add(type, id, std::move(data));
}

void Parser::Run() {
  // Bad tokens anywhere in the script are reported before a statement is handled, so the parsing
  // methods need not test for them.
  for (const Token& t : t_)
    if (t.kind == Tok::kBad) Throw(t, t.text);
  while (!AtEnd()) {
    const Token& t = Peek();
    if (t.kind != Tok::kIdent) Throw(t, "resource statement expected, found '" + t.text + "'");
    // The keyword is just looked at here: AccelTable, StringTable, Image and the like take it with
    // Next, and the branches handled inline do ++p_.
    std::string kw = Upper(t.text);
    if (kw == "DLGTEMPLATE" || kw == "WINDOWTEMPLATE") {
      DlgTemplate();
    } else if (kw == "MENU") {
      Menu();
    } else if (kw == "ACCELTABLE") {
      AccelTable();
    } else if (kw == "STRINGTABLE") {
      StringTable();
    } else if (kw == "POINTER" || kw == "ICON") {
      Image(RT_POINTER, kw == "ICON" ? "ICON" : "POINTER");
    } else if (kw == "BITMAP") {
      Image(RT_BITMAP, "BITMAP");
    } else if (kw == "FONT") {
      Image(RT_FONT, "FONT");
    } else if (kw == "DEFAULTICON") {
      ++p_;
      std::string bytes;
      std::string name = FileName();
      pp_.ReadData(name, t, &bytes);
      std::string why;
      if (!CheckResourceData(RT_POINTER, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &why))
        Throw(t, name + ": " + why);
    } else if (kw == "RCDATA") {
      RcData();
    } else if (kw == "RESOURCE") {
      Resource();
    } else if (kw == "HELPTABLE" || kw == "HELPSUBTABLE") {
      HelpTable(kw == "HELPSUBTABLE");
    } else if (kw == "CODEPAGE") {
      ++p_;
      // Stays in force for the accelerator tables that follow: AccelTable copies codepage_ when it
      // starts, so the order of statements matters.
      codepage_ = static_cast<USHORT>(Ranged("code page", 0, 0xFFFF));
    } else if (kw == "DLGINCLUDE") {
      ++p_;
      ResourceId("DLGINCLUDE id");
      FileName();
    } else {
      Throw(t, "unknown resource statement " + t.text);
    }
  }
}

void Parser::AccelTable() {
  const Token& at = Next();
  ::os2::res::AccelTable table;
  table.codepage = codepage_;
  USHORT id = ResourceId("ACCELTABLE id");
  SkipLoadOptions();
  ExpectBlockOpen("after ACCELTABLE");
  struct Option {
    const char* keyword;
    const char* flag;
  };
  static const Option kOptions[] = {{"ALT", "AF_ALT"},       {"CONTROL", "AF_CONTROL"},
                                    {"SHIFT", "AF_SHIFT"},   {"CHAR", "AF_CHAR"},
                                    {"VIRTUALKEY", "AF_VIRTUALKEY"}, {"SCANCODE", "AF_SCANCODE"},
                                    {"SYSCOMMAND", "AF_SYSCOMMAND"}, {"HELP", "AF_HELP"},
                                    {"LONEKEY", "AF_LONEKEY"}};
  const int64_t kinds = Api("AF_CHAR | AF_VIRTUALKEY | AF_SCANCODE", at);
  while (!AcceptBlockClose()) {
    const Token& k = Peek();
    AccelEntry e;
    int64_t implied;
    if (k.kind == Tok::kString) {
      ++p_;
      std::string s = k.value;
      implied = Api("AF_CHAR", k);
      // "^C" means C with AF_CONTROL. A lone ^ has length 1 and is the caret key itself.
      if (s.size() == 2 && s[0] == '^') {
        implied |= Api("AF_CONTROL", k);
        s.erase(0, 1);
      }
      if (s.size() != 1) Throw(k, "an accelerator key string holds one character, not \"" + k.value + "\"");
      if (static_cast<unsigned char>(s[0]) > 0x7F) Throw(k, "give a key beyond ASCII as its number");
      e.key = static_cast<unsigned char>(s[0]);
    } else {
      // A VK_ name implies AF_VIRTUALKEY only when it stands alone before the comma; a sum such as
      // VK_F1 + 1 falls back to AF_CHAR unless an option says otherwise.
      bool vk = k.kind == Tok::kIdent && k.text.rfind("VK_", 0) == 0 && Peek(1).Is(",");
      e.key = static_cast<USHORT>(Ranged("accelerator key", 0, 0xFFFF));
      implied = vk ? Api("AF_VIRTUALKEY", k) : Api("AF_CHAR", k);
    }
    Expect(",", "after the accelerator key");
    e.cmd = static_cast<USHORT>(Ranged("command", -32768, 0xFFFF));
    int64_t fs = 0;
    while (Accept(",")) {
      const Token& o = Peek();
      const Option* found = nullptr;
      for (const Option& opt : kOptions)
        if (IsKeyword(o, opt.keyword)) found = &opt;
      if (!found) Throw(o, "unknown accelerator option '" + o.text + "'");
      ++p_;
      fs |= Api(found->flag, o);
    }
    // The implied kind applies only when no option names one, while implied modifiers are added
    // regardless. With "^C" and VIRTUALKEY the entry gets AF_VIRTUALKEY | AF_CONTROL; without
    // options it gets AF_CHAR | AF_CONTROL.
    if ((fs & kinds) == 0) fs |= implied & kinds;
    fs |= implied & ~kinds;
    int64_t kind = fs & kinds;
    // Clearing the lowest set bit leaves something only if more than one kind was given, for
    // example 6 & 5 = 4. This takes the kinds to be single bits.
    if (kind & (kind - 1)) Throw(k, "an accelerator is one of CHAR, VIRTUALKEY and SCANCODE");
    e.fs = static_cast<USHORT>(fs);
    table.entries.push_back(e);
    if (table.entries.size() > 0xFFFF) Throw(k, "too many accelerators");
  }
  Add(RT_ACCELTABLE, id, EncodeAccelTable(table), at, "ACCELTABLE");
}

void Parser::StringTable() {
  Next();
  SkipLoadOptions();
  ExpectBlockOpen("after STRINGTABLE");
  while (!AcceptBlockClose()) {
    const Token& s = Peek();
    USHORT id = ResourceId("string id");
    Accept(",");
    // Checked here because Text would turn a number into # text. The comma before the string is
    // optional.
    if (Peek().kind != Tok::kString) Throw(Peek(), "string expected after string id " + std::to_string(id));
    std::string text = Text("string");
    // Each string is a resource of its own, keyed by its id, so Add also catches an id repeated in
    // another STRINGTABLE. No terminator is appended here.
    Add(RT_STRING, id, std::vector<uint8_t>(text.begin(), text.end()), s, "string");
  }
}

void Parser::Image(USHORT type, const char* kind) {
  const Token& at = Next();
  USHORT id = ResourceId((std::string(kind) + " id").c_str());
  SkipLoadOptions();
  std::string name = FileName();
  std::string bytes;
  pp_.ReadData(name, at, &bytes);
  std::string why;
  if (!CheckResourceData(type, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &why))
    Throw(at, name + ": " + why);
  Add(type, id, std::vector<uint8_t>(bytes.begin(), bytes.end()), at, kind);
}

// Within a block commas are optional and the closing word ends the list; outside one, a value not
// followed by a comma ends it. After a comma a value must follow.
std::vector<uint8_t> Parser::DataValues(bool inBlock) {
  std::vector<uint8_t> out;
  bool first = true;
  while (true) {
    if (inBlock && AtBlockClose()) break;
    if (!first) {
      bool comma = Accept(",");
      if (!comma && !inBlock) break;
    }
    first = false;
    const Token& at = Peek();
    if (at.kind == Tok::kString) {
      while (Peek().kind == Tok::kString) {
        const std::string& v = Next().value;
        out.insert(out.end(), v.begin(), v.end());
      }
    } else {
      bool isLong = false;
      int64_t v = Expr("data value", kLevelAll, &isLong);
      if (isLong) {
        // Low byte first, so 0x12345678L becomes 78 56 34 12; bits above 32 are dropped.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
      } else {
        // Signed and unsigned words both pass: -2 is stored as FE FF, the same as 0xFFFE.
        if (v < -32768 || v > 0xFFFF) Throw(at, "word value " + std::to_string(v) + " does not fit in 16 bits (write it with L)");
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> 8));
      }
    }
    CheckSize(out.size(), at, "data");
  }
  return out;
}

void Parser::RcData() {
  const Token& at = Next();
  USHORT id = ResourceId("RCDATA id");
  SkipLoadOptions();
  ExpectBlockOpen("after RCDATA");
  std::vector<uint8_t> data = DataValues(true);
  if (!AcceptBlockClose()) Throw(Peek(), "END expected after the RCDATA values");
  Add(RT_RCDATA, id, std::move(data), at, "RCDATA");
}

void Parser::Resource() {
  const Token& at = Next();
  // Type 0 is refused. A type such as RT_BITMAP gets the same content check here as in its own
  // statement, because both pass the type to CheckResourceData.
  USHORT type = static_cast<USHORT>(Ranged("resource type", 1, 0xFFFF));
  USHORT id = ResourceId("resource id");
  SkipLoadOptions();
  std::string name = FileName();
  std::string bytes;
  pp_.ReadData(name, at, &bytes);
  std::string why;
  if (!CheckResourceData(type, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &why))
    Throw(at, name + ": " + why);
  Add(type, id, std::vector<uint8_t>(bytes.begin(), bytes.end()), at, "RESOURCE");
}

void Parser::HelpTable(bool sub) {
  const Token& at = Next();
  const char* kind = sub ? "HELPSUBTABLE" : "HELPTABLE";
  USHORT id = ResourceId(sub ? "HELPSUBTABLE id" : "HELPTABLE id");
  SkipLoadOptions();
  size_t itemSize = sub ? 2 : 3;
  // Counts 16-bit values, not bytes, in an item: 2 by default, and the block must then hold items
  // of exactly that many.
  if (sub && AcceptKeyword("SUBITEMSIZE")) itemSize = static_cast<size_t>(Ranged("SUBITEMSIZE", 2, 0xFFFF));
  ByteWriter w;
  if (sub) w.U16(static_cast<uint16_t>(itemSize));
  ExpectBlockOpen(sub ? "after HELPSUBTABLE" : "after HELPTABLE");
  while (!AcceptBlockClose()) {
    const Token& item = Peek();
    if (!AcceptKeyword(sub ? "HELPSUBITEM" : "HELPITEM"))
      Throw(item, std::string(sub ? "HELPSUBITEM" : "HELPITEM") + " expected, found '" + item.text + "'");
    size_t n = 0;
    do {
      w.U16(static_cast<uint16_t>(Ranged("help id", -32768, 0xFFFF)));
      ++n;
    } while (Accept(","));
    if (n != itemSize)
      Throw(item, "a " + std::string(sub ? "HELPSUBITEM" : "HELPITEM") + " has " + std::to_string(itemSize) +
                      " values, not " + std::to_string(n));
    CheckSize(w.Size(), item, kind);
  }
  // A zero word ends the table, after an empty block too.
  w.U16(0);
  Add(sub ? RT_HELPSUBTABLE : RT_HELPTABLE, id, w.Data(), at, kind);
}

}  // namespace os2::res::rc
