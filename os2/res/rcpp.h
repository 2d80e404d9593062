// The preprocessor of resource scripts: #include, #define (object- and
// function-like), #undef, #if/#ifdef/#ifndef/#elif/#else/#endif, #error,
// #pragma once, and RCINCLUDE. A script's own text becomes the token stream the
// statement parser reads, with macros expanded.
//
// Headers (.h, .hpp, .hh, .hxx, .c, .cpp, and whatever they include) are shared
// with the C++ code: of them only the directives count, plus the constants C++
// declares, "[inline|static] constexpr|const TYPE NAME = constant expression;"
// and the enumerators of unscoped enums. Everything else in them is skipped, so
// the API headers themselves are the source of WS_*, PP_*, VK_* and the rest.
// RC_INVOKED is defined; __cplusplus is not.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "os2/res/rcexpr.h"
#include "os2/res/rclex.h"

namespace os2::res {

// Where the compiler reads files from: the disk, or memory in tests and fuzzing.
class SourceReader {
 public:
  virtual ~SourceReader() = default;
  // The whole file; false when it cannot be read.
  virtual bool Read(const std::string& path, std::string* out) = 0;
};

class DiskReader : public SourceReader {
 public:
  bool Read(const std::string& path, std::string* out) override;
};

class MemoryReader : public SourceReader {
 public:
  std::map<std::string, std::string> files;
  bool Read(const std::string& path, std::string* out) override;
};

namespace rc {

// A fault in the script, at a file and line.
struct CompileError : std::runtime_error {
  CompileError(const std::string* f, int l, const std::string& m) : std::runtime_error(m), file(f), line(l) {}
  const std::string* file;
  int line;
};

[[noreturn]] void Throw(const Token& at, const std::string& message);

class Preprocessor {
 public:
  Preprocessor(SourceReader& reader, std::vector<std::string> includeDirs);

  // Reads a header before the script (the API headers): its constants and macros.
  void LoadHeader(const std::string& path);
  // The script, preprocessed and macro-expanded.
  std::vector<Token> LoadScript(const std::string& path);
  // Reads a file a statement names (an image), looked up like a quoted include from
  // the file of the statement; its full path, or throws at `at`.
  std::string ReadData(const std::string& name, const Token& at, std::string* bytes);

  Symbols& symbols() { return symbols_; }
  // Every file read, in order, without repeats (for build dependencies).
  const std::vector<std::string>& Files() const { return files_; }

 private:
  enum class Mode { kScript, kHeader };
  struct Cond {
    bool active, taken, elseSeen;
    Token at;  // the #if, for a message when its #endif is missing
  };

  void Process(const std::string& path, Mode mode, const Token* from, int depth);
  void Directive(const std::vector<Token>& line, Mode mode, std::vector<Cond>& conds, int depth);
  void Include(const std::vector<Token>& line, Mode mode, int depth);
  void Define(const std::vector<Token>& line);
  bool IfValue(const std::vector<Token>& line);
  bool CondValue(const std::vector<Token>& line, Mode mode);
  void FlushScript(std::vector<Token>& pending);
  void FlushHeader(std::vector<Token>& pending);
  bool Resolve(const std::string& name, const std::string* from, bool quoted, std::string* path);
  const std::string* Intern(const std::string& path);

  // Macro expansion; active holds the macros being expanded.
  void Expand(const std::vector<Token>& in, std::vector<Token>* out, std::set<std::string>& active, int depth);
  size_t Invoke(const std::vector<Token>& in, size_t i, const Macro& m, std::vector<Token>* out,
                std::set<std::string>& active, int depth);

  SourceReader& reader_;
  std::vector<std::string> includeDirs_;
  Symbols symbols_;
  std::vector<Token> output_;
  std::set<std::string> onceFiles_;
  std::vector<std::string> files_;
  std::vector<std::unique_ptr<std::string>> names_;
  size_t expanded_ = 0;
};

}  // namespace rc
}  // namespace os2::res
