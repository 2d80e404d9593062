/*
 * Turns source text into tokens in one forward pass over a single cursor. Run skips blanks,
 * comments and line splices, keeps the line count and the two spacing flags, then lets Next read
 * one token; Quoted and Escape take over for literals. A number or literal that cannot be read
 * becomes a kBad token carrying the reason, and the pass goes on. Tokens carry the caller's file
 * pointer, so that string must live as long as they are used for messages.
 */
#include "os2/res/rclex.h"

#include <cctype>
#include <cstring>

namespace os2::res::rc {

namespace {

// The <cctype> functions are undefined for negative char values, so bytes above 0x7F go through
// unsigned char.
bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the number spelled s; false for anything but an integer constant.
bool ParseNumber(const std::string& s, uint64_t* out, bool* longSuffix) {
  size_t end = s.size();
  *longSuffix = false;
  // Suffix letters come off the end in whatever order or case, and more than three are refused
  // below: 10UL leaves 10 with longSuffix set.
  while (end > 0 && std::strchr("uUlL", s[end - 1])) {
    if (s[end - 1] == 'l' || s[end - 1] == 'L') *longSuffix = true;
    --end;
  }
  std::string body = s.substr(0, end);
  if (body.empty() || s.size() - end > 3) return false;
  unsigned base = 10;
  size_t i = 0;
  // The size tests keep a lone 0 decimal and send a bare 0x to the octal branch, where x is
  // refused as a digit. 010 gives 8.
  if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
    base = 16;
    i = 2;
  } else if (body.size() > 1 && body[0] == '0') {
    base = 8;
    i = 1;
  }
  uint64_t v = 0;
  for (; i < body.size(); ++i) {
    int d = HexDigit(body[i]);
    if (d < 0 || static_cast<unsigned>(d) >= base) return false;
    // Tests before multiplying, so v never wraps: at v = 1844674407370955161 in base 10 a final 5
    // fits and a 6 is refused.
    if (v > (UINT64_MAX - static_cast<unsigned>(d)) / base) return false;
    v = v * base + static_cast<unsigned>(d);
  }
  *out = v;
  return true;
}

class Lexer {
 public:
  Lexer(const std::string& s, const std::string* file, LexMode mode) : s_(s), file_(file), mode_(mode) {}

  std::vector<Token> Run() {
    std::vector<Token> out;
    // The first token of the text counts as starting a line. A splice sets space but not
    // lineStart, so a directive continued by a backslash remains one logical line.
    bool lineStart = true, space = false;
    while (true) {
      // White space, comments and line splices.
      while (p_ < s_.size()) {
        char c = s_[p_];
        if (c == '\n') {
          ++line_, ++p_, lineStart = true, space = true;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
          ++p_, space = true;
        } else if (c == '\\' && Splice()) {
          space = true;
        } else if (c == '/' && At(1) == '/') {
          while (p_ < s_.size() && s_[p_] != '\n') {
            if (s_[p_] == '\\' && Splice()) continue;
            ++p_;
          }
          space = true;
        } else if (c == '/' && At(1) == '*') {
          p_ += 2;
          while (p_ < s_.size() && !(s_[p_] == '*' && At(1) == '/')) {
            if (s_[p_] == '\n') ++line_, lineStart = true;
            ++p_;
          }
          p_ = p_ < s_.size() ? p_ + 2 : p_;
          space = true;
        } else {
          break;
        }
      }
      if (p_ >= s_.size()) break;
      Token t;
      t.file = file_;
      t.line = line_;
      t.lineStart = lineStart;
      t.spaceBefore = space;
      lineStart = space = false;
      Next(&t);
      out.push_back(std::move(t));
    }
    return out;
  }

 private:
  char At(size_t k) const { return p_ + k < s_.size() ? s_[p_ + k] : '\0'; }

  // A backslash ending a line joins it to the next one.
  bool Splice() {
    // Moves p_ only when a line end follows, so a backslash elsewhere is left to Next as
    // punctuation. \r\n counts as one line end.
    size_t q = p_ + 1;
    if (q < s_.size() && s_[q] == '\r') ++q;
    if (q < s_.size() && s_[q] == '\n') {
      p_ = q + 1;
      ++line_;
      return true;
    }
    return false;
  }

  // Needs p_ inside the text and consumes at least one character, without which Run would not end.
  void Next(Token* t) {
    char c = s_[p_];
    size_t start = p_;
    if (IdentStart(c)) {
      while (p_ < s_.size() && IdentChar(s_[p_])) ++p_;
      t->kind = Tok::kIdent;
      t->text = s_.substr(start, p_ - start);
    } else if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && std::isdigit(static_cast<unsigned char>(At(1))))) {
      const bool hex = c == '0' && (At(1) == 'x' || At(1) == 'X');
      while (p_ < s_.size()) {
        char d = s_[p_];
        // A sign after e belongs to the number, so 1e+5 is one bad number, while hex 0xE+1 splits
        // into 0xE, + and 1.
        bool exponentSign = (d == '+' || d == '-') && !hex && (s_[p_ - 1] == 'e' || s_[p_ - 1] == 'E');
        if (!IdentChar(d) && d != '.' && !exponentSign) break;
        ++p_;
      }
      t->text = s_.substr(start, p_ - start);
      uint64_t v;
      if (ParseNumber(t->text, &v, &t->longSuffix)) {
        t->kind = Tok::kNumber;
        // Values above INT64_MAX turn negative: 0xFFFFFFFFFFFFFFFF is stored as -1.
        t->num = static_cast<int64_t>(v);
      } else {
        t->kind = Tok::kBad;
        t->text = "bad number '" + t->text + "'";
      }
    } else if (c == '"' || c == '\'') {
      Quoted(t, c);
    } else {
      static const char* const kMulti[] = {"<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "::", "->", "##"};
      t->kind = Tok::kPunct;
      for (const char* m : kMulti)
        if (c == m[0] && At(1) == m[1]) {
          t->text = m;
          p_ += 2;
          return;
        }
      t->text = std::string(1, c);
      ++p_;
    }
  }

  void Quoted(Token* t, char q) {
    // text keeps the raw spelling with its quotes and value gets the decoded characters. An
    // unclosed literal stops before the newline, so Run still counts that line.
    size_t start = p_++;
    std::string value;
    bool closed = false;
    while (p_ < s_.size() && s_[p_] != '\n') {
      char c = s_[p_];
      if (c == q) {
        if (q == '"' && mode_ == LexMode::kScript && At(1) == '"') {
          value += '"';
          p_ += 2;
          continue;
        }
        ++p_;
        closed = true;
        break;
      }
      if (c == '\\' && p_ + 1 < s_.size() && s_[p_ + 1] != '\n') {
        ++p_;
        value += Escape();
        continue;
      }
      value += c;
      ++p_;
    }
    t->text = s_.substr(start, p_ - start);
    if (!closed) {
      t->kind = Tok::kBad;
      t->text = q == '"' ? "string without its closing quote" : "character without its closing quote";
      return;
    }
    if (q == '"') {
      t->kind = Tok::kString;
      t->value = value;
    } else if (value.size() == 1) {
      t->kind = Tok::kChar;
      t->num = static_cast<unsigned char>(value[0]);
    } else {
      t->kind = Tok::kBad;
      t->text = "character constant of " + std::to_string(value.size()) + " characters";
    }
  }

  // The character of an escape sequence; p_ is just past the backslash.
  char Escape() {
    char c = s_[p_++];
    switch (c) {
      case 'n': return '\n';
      case 't': return '\t';
      case 'r': return '\r';
      case 'a': return '\a';
      case 'b': return '\b';
      case 'f': return '\f';
      case 'v': return '\v';
      case 'x': {
        // At most two digits are taken: \x414 is the character 0x41 followed by 4. Without digits
        // the result is a plain x.
        int v = 0, n = 0;
        while (n < 2 && HexDigit(At(0)) >= 0) v = v * 16 + HexDigit(s_[p_++]), ++n;
        return n ? static_cast<char>(v) : 'x';
      }
      default:
        if (c >= '0' && c <= '7') {
          int v = c - '0', n = 1;
          while (n < 3 && At(0) >= '0' && At(0) <= '7') v = v * 8 + (s_[p_++] - '0'), ++n;
          // Three octal digits can exceed a byte: \777 is 511 and is cut to 255.
          return static_cast<char>(v & 0xFF);
        }
        return c;  // \\, \", \', \? and anything unknown stand for themselves
    }
  }

  const std::string& s_;
  const std::string* file_;
  LexMode mode_;
  size_t p_ = 0;
  int line_ = 1;
};

}  // namespace

std::vector<Token> Lex(const std::string& source, const std::string* file, LexMode mode) {
  return Lexer(source, file, mode).Run();
}

std::string Upper(const std::string& s) {
  std::string u = s;
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

}  // namespace os2::res::rc
