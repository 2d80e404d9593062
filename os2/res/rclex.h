// Tokens of resource scripts and of the C and C++ headers they include. The lexer
// never fails: what it cannot read becomes a kBad token, which a script statement
// reports and a header simply skips.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace os2::res::rc {

enum class Tok { kEnd, kIdent, kNumber, kString, kChar, kPunct, kBad };

struct Token {
  Tok kind = Tok::kEnd;
  std::string text;   // the spelling; for kBad the reason
  std::string value;  // strings: the text with escapes resolved
  int64_t num = 0;    // numbers and characters
  bool longSuffix = false;  // a number written with L (32 bits in control data)
  const std::string* file = nullptr;
  int line = 0;
  bool lineStart = false;    // first token of a logical line (directives)
  bool spaceBefore = false;  // white space or a line break before it

  bool Is(const char* punct) const { return kind == Tok::kPunct && text == punct; }
};

// Scripts treat "" inside a string as one quote; headers treat it as two strings.
enum class LexMode { kScript, kHeader };

std::vector<Token> Lex(const std::string& source, const std::string* file, LexMode mode);

// Upper-case copy, for keywords, which scripts may write in any case.
std::string Upper(const std::string& s);

}  // namespace os2::res::rc
