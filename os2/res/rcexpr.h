// Symbols of a compilation and the evaluation of C constant expressions over
// tokens: numbers, characters, symbols, unary and binary operators, ?:, casts
// (C style and static_cast<>), and WinClassNumber(n) as the API headers spell
// numbered window classes. Arithmetic is 64-bit; fields take the bits they hold.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "os2/res/rclex.h"

namespace os2::res::rc {

struct Macro {
  bool function = false;
  bool variadic = false;
  std::vector<std::string> params;
  std::vector<Token> body;
};

struct Symbols {
  std::map<std::string, Macro> macros;     // #define
  std::map<std::string, int64_t> values;   // constexpr constants and enumerators of headers
};

// Operator levels for EvalExpr's minLevel: kLevelAll takes any expression,
// kLevelAboveOr stops at '|' (style terms, which NOT may precede).
inline constexpr int kLevelAll = 0;
inline constexpr int kLevelAboveOr = 5;

// Evaluates the expression at toks[*pos], advancing *pos past it. In preprocessor
// mode an unknown name is 0, elsewhere an error. false with a reason on an error,
// and *pos at the token at fault.
bool EvalExpr(const std::vector<Token>& toks, size_t* pos, const Symbols& symbols, bool preprocessor, int minLevel,
              int64_t* out, std::string* error);

}  // namespace os2::res::rc
