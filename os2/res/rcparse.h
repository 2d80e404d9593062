// The statement parser of the resource compiler (the statements are listed in
// compiler.h). Internal to the compiler.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "os2/res/rcpp.h"
#include "os2/res/resformat.h"
#include "os2/res/templates.h"

namespace os2::res::rc {

// Declares a parser that takes a finished token list and reports resources to a BlobBuilder, with
// Run as its single entry point after construction. The token helpers share one cursor, p_, so
// what a field or statement method consumes decides where the next one begins. Field methods read
// single values, and statement methods build dialogs, menus, tables and images from them. Item and
// MenuLevel carry a depth because those structures nest.
class Parser {
 public:
  Parser(std::vector<Token> tokens, Preprocessor& pp, BlobBuilder& out);
  void Run();

 private:
  struct Style {
    int64_t set = 0, clear = 0;
    bool plain = false;  // has terms without NOT
  };

  // Tokens.
  const Token& Peek(size_t k = 0) const;
  const Token& Next();
  // The test uses >=, so a cursor beyond the last token also counts as the end, and an empty token
  // list is at its end from the start.
  bool AtEnd() const { return p_ >= t_.size(); }
  bool IsKeyword(const Token& t, const char* kw) const;
  bool AcceptKeyword(const char* kw);
  bool Accept(const char* punct);
  void Expect(const char* punct, const char* where);
  bool AtBlockOpen() const;
  void ExpectBlockOpen(const char* where);
  bool AcceptBlockClose();
  bool AtBlockClose() const;
  void SkipLoadOptions();

  // Fields.
  int64_t Expr(const char* what, int level = kLevelAll, bool* longSuffix = nullptr);
  int64_t Ranged(const char* what, int64_t lo, int64_t hi);
  USHORT ResourceId(const char* what);
  USHORT ItemId();
  SHORT Coord(const char* what);
  Style StyleField();
  std::string Text(const char* what);
  std::string FileName();
  void ClassField(DialogItem* item);
  // The value of an API symbol the compiler itself needs (WC_STATIC, MIS_TEXT...).
  int64_t Api(const std::string& expression, const Token& at);
  void CheckSize(size_t n, const Token& at, const char* what);
  void Add(USHORT type, USHORT id, std::vector<uint8_t> data, const Token& at, const char* kind);

  // Statements.
  void DlgTemplate();
  DialogItem Item(int depth);
  void ItemData(DialogItem* item);
  PresParam PresParams();
  std::vector<uint8_t> DataValues(bool inBlock);
  void Menu();
  void MenuLevel(std::vector<PresParam>* params, std::vector<MenuItem>* items, int depth);
  void AccelTable();
  void StringTable();
  void Image(USHORT type, const char* kind);
  void RcData();
  void Resource();
  void HelpTable(bool sub);

  std::vector<Token> t_;
  size_t p_ = 0;
  Token end_;
  // Held by reference, so it must outlive the parser. It also owns the file name strings that the
  // tokens in t_ point to.
  Preprocessor& pp_;
  BlobBuilder& out_;
  USHORT codepage_ = 0;
  std::map<std::pair<USHORT, USHORT>, Token> defined_;
  std::map<std::string, int64_t> apiCache_;
};

}  // namespace os2::res::rc
