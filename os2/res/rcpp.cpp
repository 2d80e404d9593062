/*
 * Reads source files and turns them into an expanded token list for a script, or into macros and
 * named constants for a header. Process lexes one file and walks it line by line: Directive
 * updates the condition stack and the symbols, while live lines collect in a pending list.
 * FlushScript expands that list into output_, and FlushHeader searches it for constants. Both go
 * through Expand, which hands function-like macros to Invoke, and Invoke calls back into Expand.
 * The symbols are shared by all files, so a header must be loaded before the script that uses its
 * names.
 */
#include "os2/res/rcpp.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace os2::res {

bool DiskReader::Read(const std::string& path, std::string* out) {
  std::error_code ec;
  // Opening a directory as a stream can succeed on some platforms, so anything but a regular file
  // is refused first. The error_code overload reports failure without throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  out->assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

bool MemoryReader::Read(const std::string& path, std::string* out) {
  // The lookup is by exact spelling, so keys must have the normalized form that Resolve produces,
  // such as /f/ids.h.
  auto it = files.find(path);
  if (it == files.end()) return false;
  *out = it->second;
  return true;
}

namespace rc {

namespace {

constexpr int kMaxIncludeDepth = 32;
constexpr int kMaxMacroDepth = 64;
// Macros can multiply text; past this many tokens a script is refused rather than
// exhausting memory.
constexpr size_t kMaxExpandedTokens = 1u << 18;

bool IsHeaderName(const std::string& path) {
  std::string ext = Upper(std::filesystem::path(path).extension().string());
  return ext == ".H" || ext == ".HPP" || ext == ".HH" || ext == ".HXX" || ext == ".C" || ext == ".CPP";
}

// Rebuilds source text from the half-open range [from, to). Any gap between two tokens becomes one
// blank, and a gap before the first token is dropped.
std::string Spell(const std::vector<Token>& toks, size_t from, size_t to) {
  std::string s;
  for (size_t i = from; i < to; ++i) {
    if (i > from && toks[i].spaceBefore) s += ' ';
    s += toks[i].text;
  }
  return s;
}

}  // namespace

void Throw(const Token& at, const std::string& message) { throw CompileError(at.file, at.line, message); }

Preprocessor::Preprocessor(SourceReader& reader, std::vector<std::string> includeDirs)
    : reader_(reader), includeDirs_(std::move(includeDirs)) {
  // The macro has the body 1 rather than an empty one, so it works in #if as well as in #ifdef.
  // Its token needs no position because Expand stamps the place of use on it.
  Macro one;
  Token t;
  t.kind = Tok::kNumber;
  t.text = "1";
  t.num = 1;
  one.body.push_back(t);
  symbols_.macros["RC_INVOKED"] = one;
}

// Tokens and CompileErrors keep the returned pointer, so it must stay valid while names_ grows.
// That is why the strings sit behind unique_ptr, and why the preprocessor must outlive both.
const std::string* Preprocessor::Intern(const std::string& path) {
  for (const auto& n : names_)
    if (*n == path) return n.get();
  names_.push_back(std::make_unique<std::string>(path));
  return names_.back().get();
}

void Preprocessor::LoadHeader(const std::string& path) { Process(path, Mode::kHeader, nullptr, 0); }

std::vector<Token> Preprocessor::LoadScript(const std::string& path) {
  output_.clear();
  Process(path, Mode::kScript, nullptr, 0);
  return std::move(output_);
}

// An absolute path is tried alone. Otherwise a quoted name is looked for beside the file that
// names it, then in the include directories in their given order, and the first readable candidate
// wins.
bool Preprocessor::Resolve(const std::string& rawName, const std::string* from, bool quoted, std::string* path) {
  std::string name = rawName;
  for (char& c : name)
    if (c == '\\') c = '/';
  if (name.empty()) return false;
  std::vector<std::filesystem::path> tries;
  std::filesystem::path p(name);
  if (p.is_absolute()) {
    tries.push_back(p);
  } else {
    if (quoted && from) tries.push_back(std::filesystem::path(*from).parent_path() / p);
    for (const std::string& d : includeDirs_) tries.push_back(std::filesystem::path(d) / p);
  }
  std::string content;
  for (const auto& t : tries) {
    std::string candidate = t.lexically_normal().string();
    // Reading is the existence test, as SourceReader offers no other. The content is dropped and
    // callers read the file again.
    if (reader_.Read(candidate, &content)) {
      *path = candidate;
      return true;
    }
  }
  return false;
}

std::string Preprocessor::ReadData(const std::string& name, const Token& at, std::string* bytes) {
  std::string path;
  if (!Resolve(name, at.file, true, &path) || !reader_.Read(path, bytes)) Throw(at, "cannot open file " + name);
  if (std::find(files_.begin(), files_.end(), path) == files_.end()) files_.push_back(path);
  return path;
}

void Preprocessor::Process(const std::string& path, Mode mode, const Token* from, int depth) {
  // The file given to LoadHeader or LoadScript has depth 0 and a null from, so from can be
  // dereferenced here: a depth above the limit comes from an include, which passes its token.
  if (depth > kMaxIncludeDepth) Throw(*from, "includes nest too deeply");
  if (onceFiles_.count(path)) return;
  std::string text;
  if (!reader_.Read(path, &text)) {
    if (from) Throw(*from, "cannot open file " + path);
    throw CompileError(Intern(path), 0, "cannot open file");
  }
  if (std::find(files_.begin(), files_.end(), path) == files_.end()) files_.push_back(path);
  const std::string* name = Intern(path);
  std::vector<Token> toks = Lex(text, name, mode == Mode::kHeader ? LexMode::kHeader : LexMode::kScript);
  // The stack belongs to this file, so an #endif cannot close an #if of the including file, and an
  // #if must end in the file where it began.
  std::vector<Cond> conds;
  std::vector<Token> pending;
  auto flush = [&] { mode == Mode::kHeader ? FlushHeader(pending) : FlushScript(pending); };
  size_t i = 0;
  while (i < toks.size()) {
    size_t end = i + 1;
    while (end < toks.size() && !toks[end].lineStart) ++end;
    // Looking at the innermost condition is enough, because Directive folds the state of the
    // enclosing ones into it.
    bool active = conds.empty() || conds.back().active;
    if (toks[i].Is("#")) {
      std::vector<Token> line(toks.begin() + static_cast<long>(i), toks.begin() + static_cast<long>(end));
      // Handled here because Directive does not know the path of the file.
      if (line.size() > 1 && line[1].kind == Tok::kIdent && line[1].text == "pragma" && active && line.size() > 2 &&
          line[2].text == "once") {
        onceFiles_.insert(path);
      } else {
        // Text before a directive must be expanded with the macros in force at that point. If A is
        // defined as 1, used, undefined and used again, the first use gives 1 and the second stays
        // A.
        if (active) flush();
        Directive(line, mode, conds, depth);
      }
    } else if (active) {
      if (mode == Mode::kScript && toks[i].kind == Tok::kIdent && Upper(toks[i].text) == "RCINCLUDE") {
        // Earlier text has to reach output_ before the tokens of the included file, or the
        // statements would change order.
        flush();
        // The file: a string, or a bare name running to the first blank.
        std::string file;
        if (end > i + 1 && toks[i + 1].kind == Tok::kString) {
          file = toks[i + 1].value;
        } else {
          // The first token is exempt from the blank test, since a blank separates it from the
          // keyword. RCINCLUDE more.dlg x therefore yields more.dlg.
          for (size_t k = i + 1; k < end && (k == i + 1 || !toks[k].spaceBefore); ++k) file += toks[k].text;
        }
        std::string resolved;
        if (!Resolve(file, name, true, &resolved)) Throw(toks[i], "cannot open file " + file);
        Process(resolved, Mode::kScript, &toks[i], depth + 1);
      } else {
        // Lines are gathered rather than expanded one at a time, so a macro call or a C++
        // declaration may span several of them.
        pending.insert(pending.end(), toks.begin() + static_cast<long>(i), toks.begin() + static_cast<long>(end));
      }
    }
    i = end;
  }
  flush();
  if (!conds.empty()) Throw(conds.back().at, "#if without #endif");
}

void Preprocessor::Directive(const std::vector<Token>& line, Mode mode, std::vector<Cond>& conds, int depth) {
  if (line.size() < 2) return;  // the null directive
  const Token& d = line[1];
  const std::string& k = d.text;
  bool parentActive = conds.empty() || conds.back().active;
  if (k == "if" || k == "ifdef" || k == "ifndef") {
    bool v = false;
    // Inside a skipped region the condition is not evaluated, so an expression that makes no sense
    // there raises no error. The entry is still pushed so that its #endif finds a partner.
    if (parentActive) {
      if (k == "if") {
        v = CondValue(line, mode);
      } else {
        if (line.size() < 3 || line[2].kind != Tok::kIdent) Throw(d, "#" + k + " needs a name");
        v = symbols_.macros.count(line[2].text) > 0;
        if (k == "ifndef") v = !v;
      }
    }
    // Under an inactive parent the group counts as already taken, which keeps its later #elif and
    // #else branches off.
    conds.push_back(Cond{v, v || !parentActive, false, d});
    return;
  }
  if (k == "elif" || k == "else" || k == "endif") {
    if (conds.empty()) Throw(d, "#" + k + " without #if");
    Cond& c = conds.back();
    // The top entry is this group itself, so the enclosing state is one below it.
    bool outer = conds.size() < 2 || conds[conds.size() - 2].active;
    if (k == "endif") {
      conds.pop_back();
    } else if (c.elseSeen) {
      Throw(d, "#" + k + " after #else");
    } else if (k == "else") {
      c.active = outer && !c.taken;
      c.taken = c.elseSeen = true;
    } else {
      // The order of the tests matters: once a branch was taken, the condition is not evaluated.
      // For #if 0, #elif 1, #elif X, #else, the second branch sets taken, X is never looked at,
      // and #else stays off.
      c.active = outer && !c.taken && CondValue(line, mode);
      c.taken = c.taken || c.active;
    }
    return;
  }
  if (!parentActive) return;
  if (k == "include") {
    Include(line, mode, depth);
  } else if (k == "define") {
    Define(line);
  } else if (k == "undef") {
    if (line.size() < 3 || line[2].kind != Tok::kIdent) Throw(d, "#undef needs a name");
    // Removing an undefined name does nothing. Constants from C++ declarations live in
    // symbols_.values and are not touched.
    symbols_.macros.erase(line[2].text);
  } else if (k == "error") {
    Throw(d, "#error " + Spell(line, 2, line.size()));
  } else if (k == "pragma" || k == "line" || k == "warning" || k == "ident") {
    // Nothing to do for a resource script.
  } else if (mode == Mode::kScript) {
    Throw(d, "unknown directive #" + k);
  }
}

// A condition a header cannot state in our terms (a compiler's built-in test) counts
// as false there; in a script it is an error.
bool Preprocessor::CondValue(const std::vector<Token>& line, Mode mode) {
  if (mode == Mode::kScript) return IfValue(line);
  try {
    return IfValue(line);
  } catch (const CompileError&) {
    return false;
  }
}

bool Preprocessor::IfValue(const std::vector<Token>& line) {
  std::vector<Token> toks;
  for (size_t i = 2; i < line.size(); ++i) {
    // This must come before macro expansion, which would replace the name being asked about: with
    // ID_A defined as 100, defined(ID_A) would turn into defined(100).
    if (line[i].kind == Tok::kIdent && line[i].text == "defined") {
      size_t j = i + 1;
      bool paren = j < line.size() && line[j].Is("(");
      if (paren) ++j;
      if (j >= line.size() || line[j].kind != Tok::kIdent) Throw(line[i], "defined needs a name");
      Token t = line[i];
      t.kind = Tok::kNumber;
      t.num = symbols_.macros.count(line[j].text) ? 1 : 0;
      t.text = std::to_string(t.num);
      toks.push_back(t);
      if (paren && (j + 1 >= line.size() || !line[j + 1].Is(")"))) Throw(line[i], "')' expected after defined(");
      // Stops on the last token used, as the loop's own increment steps past it.
      i = paren ? j + 1 : j;
    } else {
      toks.push_back(line[i]);
    }
  }
  if (toks.empty()) Throw(line[1], "#" + line[1].text + " without a condition");
  std::vector<Token> expanded;
  std::set<std::string> active;
  Expand(toks, &expanded, active, 0);
  size_t pos = 0;
  int64_t v = 0;
  std::string why;
  if (!EvalExpr(expanded, &pos, symbols_, true, kLevelAll, &v, &why)) Throw(line[1], "#" + line[1].text + ": " + why);
  // The expression must use up the line; leftover tokens are an error instead of being ignored.
  if (pos != expanded.size()) Throw(line[1], "unexpected '" + expanded[pos].text + "' in #" + line[1].text);
  return v != 0;
}

void Preprocessor::Include(const std::vector<Token>& line, Mode mode, int depth) {
  const Token& d = line[1];
  std::string name;
  bool quoted;
  if (line.size() >= 3 && line[2].kind == Tok::kString) {
    name = line[2].value;
    quoted = true;
  } else if (line.size() >= 4 && line[2].Is("<") && line.back().Is(">")) {
    // The pieces are joined without blanks, leaving out the closing bracket, so <sys/types.h>
    // gives sys/types.h.
    for (size_t i = 3; i + 1 < line.size(); ++i) name += line[i].text;
    quoted = false;
  } else {
    Throw(d, "#include needs \"file\" or <file>");
  }
  std::string path;
  if (!Resolve(name, d.file, quoted, &path)) {
    // Headers include the C++ library and such; only what a script names must exist.
    if (mode == Mode::kHeader) return;
    Throw(d, "cannot find include file " + name);
  }
  // Header mode is passed down to whatever a header includes, or C++ text would land in output_ as
  // script statements.
  Mode sub = mode == Mode::kHeader || IsHeaderName(path) ? Mode::kHeader : Mode::kScript;
  Process(path, sub, &d, depth + 1);
}

void Preprocessor::Define(const std::vector<Token>& line) {
  if (line.size() < 3 || line[2].kind != Tok::kIdent) Throw(line[1], "#define needs a name");
  Macro m;
  size_t i = 3;
  // The parenthesis must touch the name. #define A(x) takes a parameter, while #define A (x) is an
  // object-like macro whose body begins with the parenthesis.
  if (i < line.size() && line[i].Is("(") && !line[i].spaceBefore) {
    m.function = true;
    ++i;
    while (i < line.size() && !line[i].Is(")")) {
      if (line[i].kind == Tok::kIdent) {
        m.params.push_back(line[i].text);
      } else if (line[i].Is(".") && i + 2 < line.size() && line[i + 1].Is(".") && line[i + 2].Is(".")) {
        m.variadic = true;
        // Registered as an ordinary last parameter, so Invoke can substitute it like the others.
        m.params.push_back("__VA_ARGS__");
        i += 2;
      } else if (!line[i].Is(",")) {
        Throw(line[i], "bad parameter list of macro " + line[2].text);
      }
      ++i;
    }
    if (i >= line.size()) Throw(line[2], "')' expected in the parameters of macro " + line[2].text);
    ++i;
  }
  m.body.assign(line.begin() + static_cast<long>(i), line.end());
  symbols_.macros[line[2].text] = std::move(m);
}

void Preprocessor::FlushScript(std::vector<Token>& pending) {
  std::set<std::string> active;
  Expand(pending, &output_, active, 0);
  pending.clear();
}

// The constants a C++ header declares (see the header comment); anything that does
// not evaluate is skipped quietly, as is all other C++.
void Preprocessor::FlushHeader(std::vector<Token>& pending) {
  const std::vector<Token>& t = pending;
  // Evaluates tokens [from, to) and succeeds only if they form one complete expression. Errors
  // become false, since most C++ initializers are not meant for this evaluator.
  auto eval = [&](size_t from, size_t to, int64_t* v) {
    try {
      std::vector<Token> expr(t.begin() + static_cast<long>(from), t.begin() + static_cast<long>(to)), expanded;
      std::set<std::string> active;
      Expand(expr, &expanded, active, 0);
      size_t pos = 0;
      return !expanded.empty() && EvalExpr(expanded, &pos, symbols_, false, kLevelAll, v, nullptr) &&
             pos == expanded.size();
    } catch (const CompileError&) {
      return false;
    }
  };
  // Marks the first token of the current declaration; semicolons and braces move it on.
  size_t start = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].Is(";") || t[i].Is("{") || t[i].Is("}")) {
      start = i + 1;
    } else if (t[i].kind == Tok::kIdent && t[i].text == "enum" && i + 1 < t.size() &&
               !(t[i + 1].text == "class" || t[i + 1].text == "struct")) {
      size_t j = i + 1;
      while (j < t.size() && !t[j].Is("{") && !t[j].Is(";")) ++j;
      if (j >= t.size() || !t[j].Is("{")) continue;
      int64_t next = 0;
      bool ok = true;
      for (++j; j < t.size() && !t[j].Is("}");) {
        if (t[j].kind != Tok::kIdent) break;
        const std::string& name = t[j].text;
        size_t k = j + 1;
        if (k < t.size() && t[k].Is("=")) {
          size_t e = ++k;
          int nest = 0;
          while (e < t.size() && (nest > 0 || (!t[e].Is(",") && !t[e].Is("}")))) {
            if (t[e].Is("(")) ++nest;
            if (t[e].Is(")")) --nest;
            ++e;
          }
          // A failed value leaves ok false for the rest of this enum, because the enumerators
          // after it would count from an unknown number.
          ok = ok && eval(k, e, &next);
          k = e;
        }
        // Implicit values continue from the last one: in { ID_C = 7, ID_D }, ID_C stores 7 and
        // next becomes 8, which ID_D gets.
        if (ok) symbols_.values[name] = next++;
        j = k < t.size() && t[k].Is(",") ? k + 1 : k;
      }
      i = j;
      start = j + 1;
    } else if (t[i].Is("=") && i > start && t[i - 1].kind == Tok::kIdent) {
      bool constant = false, plain = true;
      for (size_t k = start; k < i; ++k) {
        if (t[k].text == "constexpr" || t[k].text == "const") constant = true;
        // A parenthesis or an earlier equals sign before this one means a default argument, a for
        // loop or a second declarator, not a simple constant.
        if (t[k].Is("(") || t[k].Is(")") || t[k].Is("=")) plain = false;
      }
      size_t e = i + 1;
      while (e < t.size() && !t[e].Is(";") && !t[e].Is("{") && !t[e].Is("}")) ++e;
      int64_t v;
      // With ID_A defined as 100, constexpr int ID_B = ID_A + 1; expands to 100 + 1 and stores 101
      // under ID_B, the token just before the equals sign.
      if (constant && plain && e < t.size() && t[e].Is(";") && eval(i + 1, e, &v)) symbols_.values[t[i - 1].text] = v;
    }
  }
  pending.clear();
}

void Preprocessor::Expand(const std::vector<Token>& in, std::vector<Token>* out, std::set<std::string>& active,
                          int depth) {
  if (depth > kMaxMacroDepth && !in.empty()) Throw(in.front(), "macros nest too deeply");
  for (size_t i = 0; i < in.size(); ++i) {
    const Token& t = in[i];
    // A macro that is being expanded is not expanded again, so with A defined as A + 1 the result
    // is A + 1 and the recursion ends.
    auto it = t.kind == Tok::kIdent && !active.count(t.text) ? symbols_.macros.find(t.text) : symbols_.macros.end();
    // A function-like macro named without a following parenthesis is an ordinary identifier. The
    // parenthesis must be in the same token list.
    if (it == symbols_.macros.end() || (it->second.function && !(i + 1 < in.size() && in[i + 1].Is("(")))) {
      // The count runs on across the calls on this object, including conditions and header
      // constants, so it limits total work and not just one result.
      if (++expanded_ > kMaxExpandedTokens) Throw(t, "macro expansion too large");
      out->push_back(t);
      continue;
    }
    const Macro m = it->second;  // a copy: the body must outlive a redefinition
    if (m.function) {
      i = Invoke(in, i, m, out, active, depth);
      continue;
    }
    std::vector<Token> body = m.body;
    // Body tokens take the position of the use, so that a later error points at the line that used
    // the macro rather than at its definition.
    for (Token& b : body) b.file = t.file, b.line = t.line, b.lineStart = false;
    if (!body.empty()) body.front().spaceBefore = t.spaceBefore;
    active.insert(t.text);
    Expand(body, out, active, depth + 1);
    active.erase(t.text);
  }
}

// Expands one call and returns the index of its closing parenthesis, from which the caller's loop
// moves on.
size_t Preprocessor::Invoke(const std::vector<Token>& in, size_t i, const Macro& m, std::vector<Token>* out,
                            std::set<std::string>& active, int depth) {
  const Token& at = in[i];
  std::vector<std::vector<Token>> args(1);
  size_t j = i + 2;
  int nest = 0;
  for (; j < in.size(); ++j) {
    if (in[j].Is(")") && nest == 0) break;
    if (in[j].Is("(")) ++nest;
    if (in[j].Is(")")) --nest;
    // Commas inside nested parentheses do not split arguments, nor do those in the variadic part:
    // for parameters f and __VA_ARGS__, M(a, b, c) yields a and then b, c as one argument.
    if (in[j].Is(",") && nest == 0 && !(m.variadic && args.size() == m.params.size())) {
      args.emplace_back();
      continue;
    }
    args.back().push_back(in[j]);
  }
  if (j >= in.size()) Throw(at, "call of macro " + at.text + " without its ')'");
  // F() parses as one empty argument. That is right for a macro with one parameter, but for one
  // without parameters it means no arguments.
  if (m.params.empty() && args.size() == 1 && args[0].empty()) args.clear();
  // The variadic part may be left out altogether and then counts as empty.
  if (m.variadic && args.size() + 1 == m.params.size()) args.emplace_back();
  if (args.size() != m.params.size())
    Throw(at, "macro " + at.text + " takes " + std::to_string(m.params.size()) + " arguments, not " +
                  std::to_string(args.size()));
  std::vector<std::vector<Token>> expandedArgs(args.size());
  // Arguments are expanded before this macro's name joins active, so a nested call such as F(F(1))
  // expands the inner F too.
  for (size_t a = 0; a < args.size(); ++a) Expand(args[a], &expandedArgs[a], active, depth + 1);
  std::vector<Token> body;
  for (size_t b = 0; b < m.body.size(); ++b) {
    const Token& bt = m.body[b];
    auto param = [&](const Token& tok) -> int {
      if (tok.kind != Tok::kIdent) return -1;
      for (size_t p = 0; p < m.params.size(); ++p)
        if (m.params[p] == tok.text) return static_cast<int>(p);
      return -1;
    };
    if (bt.Is("#") && b + 1 < m.body.size() && param(m.body[b + 1]) >= 0) {
      // Stringizing takes the argument as written: with ID_A defined as 100, #x for ID_A gives the
      // text ID_A, not 100.
      const std::vector<Token>& a = args[static_cast<size_t>(param(m.body[++b]))];
      Token s = bt;
      s.kind = Tok::kString;
      s.value = Spell(a, 0, a.size());
      s.text = "\"" + s.value + "\"";
      body.push_back(s);
    } else if (bt.Is("##")) {
      // Pasting: joined spellings that lex as one token become it.
      if (body.empty() || b + 1 >= m.body.size()) continue;
      const Token& next = m.body[++b];
      int p = param(next);
      std::string right = p >= 0 ? Spell(args[static_cast<size_t>(p)], 0, args[static_cast<size_t>(p)].size())
                                 : next.text;
      // For the body ID_ ## x with A as the argument, the joined spelling ID_A becomes one
      // identifier, which the Expand call below can then replace.
      std::vector<Token> joined = Lex(body.back().text + right, at.file, LexMode::kHeader);
      if (joined.size() == 1) body.back() = joined[0];
    } else if (int p = param(bt); p >= 0) {
      const std::vector<Token>& arg = expandedArgs[static_cast<size_t>(p)];
      // Checked before copying, so a body that repeats a parameter holding a long argument is
      // stopped before it grows past the limit.
      if (expanded_ + body.size() + arg.size() > kMaxExpandedTokens) Throw(at, "macro expansion too large");
      body.insert(body.end(), arg.begin(), arg.end());
    } else {
      body.push_back(bt);
    }
  }
  expanded_ += body.size();
  if (expanded_ > kMaxExpandedTokens) Throw(at, "macro expansion too large");
  for (Token& b : body) b.file = at.file, b.line = at.line, b.lineStart = false;
  active.insert(at.text);
  // The finished body is scanned again for further macros, with this one held in active so that it
  // cannot call itself.
  Expand(body, out, active, depth + 1);
  active.erase(at.text);
  return j;
}

}  // namespace rc
}  // namespace os2::res
