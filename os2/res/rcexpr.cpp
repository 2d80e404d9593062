/*
 * Evaluates integer constant expressions straight from a token vector by precedence climbing,
 * without building a tree. EvalExpr runs one Eval, whose cursor advances as Expr, Binary, Unary
 * and Primary call down and, for parentheses and calls, back up into Expr. The first failure
 * clears ok_, which ends the operator loops, and its reason and position go back to the caller.
 * Both operands of && and || and both arms of ?: are evaluated, so 0 && 1/0 is an error.
 */
#include "os2/res/rcexpr.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace os2::res::rc {

namespace {

// The outermost Expr counts as one level, so 199 nested parentheses fit and the 200th fails
// instead of using more stack.
constexpr int kMaxDepth = 200;

struct Op {
  const char* text;
  int level;
};
// Binary operators by level; ?: sits at level 1, below all of them.
constexpr Op kOps[] = {{"||", 2}, {"&&", 3}, {"|", 4},  {"^", 5},  {"&", 6},  {"==", 7}, {"!=", 7},
                       {"<", 8},  {">", 8},  {"<=", 8}, {">=", 8}, {"<<", 9}, {">>", 9}, {"+", 10},
                       {"-", 10}, {"*", 11}, {"/", 11}, {"%", 11}};

class Eval {
 public:
  Eval(const std::vector<Token>& t, size_t pos, const Symbols& s, bool pp) : t_(t), p_(pos), s_(s), pp_(pp) {}

  bool Run(int minLevel, int64_t* out) {
    *out = Expr(minLevel);
    return ok_;
  }
  // After a failure p_ may lie past the last token, so the error position is clamped to an
  // existing token, or to 0 when there are none.
  size_t Pos() const { return ok_ ? p_ : std::min(errorAt_, t_.empty() ? 0 : t_.size() - 1); }
  const std::string& Error() const { return error_; }

 private:
  const Token* Peek(size_t k = 0) const { return p_ + k < t_.size() ? &t_[p_ + k] : nullptr; }
  bool PeekPunct(const char* s, size_t k = 0) const {
    const Token* t = Peek(k);
    return t && t->Is(s);
  }
  // Keeps the first reason, since callers go on to their own checks while the recursion unwinds.
  // The 0 lets an int64_t method return the call directly.
  int64_t Fail(const std::string& why, size_t at = SIZE_MAX) {
    if (ok_) error_ = why, errorAt_ = at == SIZE_MAX ? p_ : at;
    ok_ = false;
    return 0;
  }

  int64_t Expr(int minLevel) {
    if (++depth_ > kMaxDepth) return Fail("expression nests too deeply");
    int64_t v = Binary(std::max(minLevel, 2));
    if (ok_ && minLevel <= 1 && PeekPunct("?")) {
      ++p_;
      int64_t a = Expr(1);
      if (!PeekPunct(":")) return Fail("'?' without ':'");
      ++p_;
      int64_t b = Expr(1);
      v = v ? a : b;
    }
    --depth_;
    return v;
  }

  int64_t Binary(int minLevel) {
    int64_t v = Unary();
    while (ok_) {
      const Token* t = Peek();
      const Op* op = nullptr;
      if (t && t->kind == Tok::kPunct)
        for (const Op& o : kOps)
          if (t->text == o.text && o.level >= minLevel) op = &o;
      if (!op) break;
      ++p_;
      // One level higher for the right side makes equal operators group to the left: 10 - 4 - 3
      // reads r = 4, gets 6, then 3. In 2 + 3 * 4 the same call takes 3 * 4 first.
      int64_t r = Binary(op->level + 1);
      if (!ok_) break;
      v = Apply(op->text, v, r);
    }
    return v;
  }

  int64_t Apply(const std::string& op, int64_t a, int64_t b) {
    // Unsigned arithmetic wraps where signed overflow would be undefined.
    uint64_t ua = static_cast<uint64_t>(a), ub = static_cast<uint64_t>(b);
    if (op == "||") return (a || b) ? 1 : 0;
    if (op == "&&") return (a && b) ? 1 : 0;
    if (op == "|") return static_cast<int64_t>(ua | ub);
    if (op == "^") return static_cast<int64_t>(ua ^ ub);
    if (op == "&") return static_cast<int64_t>(ua & ub);
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == ">") return a > b;
    if (op == "<=") return a <= b;
    if (op == ">=") return a >= b;
    if (op == "<<" || op == ">>") {
      if (b < 0 || b > 63) return Fail("shift by " + std::to_string(b));
      return op == "<<" ? static_cast<int64_t>(ua << b) : a >> b;
    }
    if (op == "+") return static_cast<int64_t>(ua + ub);
    if (op == "-") return static_cast<int64_t>(ua - ub);
    if (op == "*") return static_cast<int64_t>(ua * ub);
    if (b == 0) return Fail("division by zero");
    // This quotient does not fit in int64_t and the division may trap, so the wrapped result is
    // given directly.
    if (a == INT64_MIN && b == -1) return op == "/" ? a : 0;
    return op == "/" ? a / b : a % b;
  }

  int64_t Unary() {
    const Token* t = Peek();
    if (!t) return Fail("expression expected");
    if (t->kind == Tok::kPunct) {
      if (t->text == "-" || t->text == "+" || t->text == "~" || t->text == "!") {
        ++p_;
        if (++depth_ > kMaxDepth) return Fail("expression nests too deeply");
        int64_t v = Unary();
        --depth_;
        if (t->text == "-") return static_cast<int64_t>(0 - static_cast<uint64_t>(v));
        if (t->text == "~") return ~v;
        if (t->text == "!") return !v;
        return v;
      }
      if (t->text == "(") return Paren();
    }
    return Primary();
  }

  // A C cast "(type)" before an operand, or a parenthesised expression.
  int64_t Paren() {
    // Looks ahead without moving p_. A name with no value counts as part of a type, so (ULONG)5 is
    // a cast, while a name found in s_.values makes it an expression.
    size_t k = 1;
    bool typeWords = false;
    while (const Token* w = Peek(k)) {
      if (w->kind == Tok::kIdent && !s_.values.count(w->text)) {
        typeWords = true;
      } else if (!w->Is("*") && !w->Is("::")) {
        break;
      }
      ++k;
    }
    // An operand must follow: in (FOO) == 1 the token after the parenthesis cannot start one, so
    // FOO is evaluated as a name.
    if (typeWords && PeekPunct(")", k) && StartsOperand(Peek(k + 1))) {
      // The type is skipped and the value is not narrowed.
      p_ += k + 1;
      return Unary();
    }
    ++p_;
    int64_t v = Expr(kLevelAll);
    if (ok_ && !PeekPunct(")")) return Fail("')' expected");
    ++p_;
    return v;
  }

  static bool StartsOperand(const Token* t) {
    if (!t) return false;
    if (t->kind == Tok::kNumber || t->kind == Tok::kChar || t->kind == Tok::kIdent) return true;
    return t->Is("(") || t->Is("~") || t->Is("!") || t->Is("-") || t->Is("+");
  }

  int64_t Call() {
    if (!PeekPunct("(")) return Fail("'(' expected");
    ++p_;
    int64_t v = Expr(kLevelAll);
    if (ok_ && !PeekPunct(")")) return Fail("')' expected");
    ++p_;
    return v;
  }

  int64_t Primary() {
    const Token* t = Peek();
    switch (t->kind) {
      case Tok::kNumber:
      case Tok::kChar:
        ++p_;
        return t->num;
      case Tok::kString:
        return Fail("a string where a number belongs");
      case Tok::kBad:
        return Fail(t->text);
      case Tok::kIdent:
        break;
      default:
        return Fail("unexpected '" + t->text + "' in an expression");
    }
    const std::string& name = t->text;
    ++p_;
    if (name == "static_cast" || name == "reinterpret_cast" || name == "const_cast") {
      if (!PeekPunct("<")) return Fail("'<' expected after " + name);
      int angle = 0;
      do {
        const Token* a = Peek();
        if (!a) return Fail("'>' expected");
        if (a->Is("<")) ++angle;
        if (a->Is(">")) --angle;
        // The lexer joins >>, which closes two levels, as in static_cast<A<B>>(x).
        if (a->Is(">>")) angle -= 2;
        ++p_;
      } while (angle > 0);
      return Call();
    }
    // WinClassNumber(3) gives 0xFFFF0003 as a positive 64-bit value.
    if (name == "WinClassNumber") return static_cast<int64_t>(0xFFFF0000u | (Call() & 0xFFFF));
    if (name == "true") return 1;
    if (name == "false") return 0;
    auto it = s_.values.find(name);
    if (it != s_.values.end()) return it->second;
    if (pp_) {
      // p_ has already passed the name, so p_ - 1 points the error at it.
      if (PeekPunct("(")) return Fail("function-like macro " + name + " is not defined", p_ - 1);
      return 0;
    }
    return Fail("unknown symbol " + name, p_ - 1);
  }

  const std::vector<Token>& t_;
  size_t p_;
  const Symbols& s_;
  bool pp_;
  bool ok_ = true;
  int depth_ = 0;
  std::string error_;
  size_t errorAt_ = 0;
};

}  // namespace

// *out and *pos are written on failure too, so a caller must test the result before using the
// value.
bool EvalExpr(const std::vector<Token>& toks, size_t* pos, const Symbols& symbols, bool preprocessor, int minLevel,
              int64_t* out, std::string* error) {
  Eval e(toks, *pos, symbols, preprocessor);
  bool ok = e.Run(minLevel, out);
  *pos = e.Pos();
  if (!ok && error) *error = e.Error();
  return ok;
}

}  // namespace os2::res::rc
