#include "os2/res/compiler.h"

#include "os2/res/module.h"
#include "os2/res/rcparse.h"
#include "os2/res/resformat.h"

namespace os2::res {

namespace {

std::string Located(const rc::CompileError& e, const std::string& fallback) {
  return (e.file ? *e.file : fallback) + ":" + std::to_string(e.line) + ": error: " + e.what();
}

}  // namespace

bool ReadPreludes(const CompileOptions& options, SourceReader& reader, rc::Symbols* out, std::string* error) {
  rc::Preprocessor pp(reader, options.includeDirs);
  try {
    for (const std::string& h : options.preludes) pp.LoadHeader(h);
  } catch (const rc::CompileError& e) {
    if (error) *error = Located(e, "prelude");
    return false;
  }
  *out = pp.symbols();
  // The file names the tokens point to go with this preprocessor; an expansion
  // gives its tokens the place of the macro's use.
  for (auto& [name, macro] : out->macros)
    for (rc::Token& t : macro.body) t.file = nullptr;
  return true;
}

CompileResult CompileResources(const std::string& scriptPath, const CompileOptions& options, SourceReader& reader) {
  CompileResult result;
  rc::Preprocessor pp(reader, options.includeDirs);
  try {
    if (options.symbols)
      pp.symbols() = *options.symbols;
    else
      for (const std::string& h : options.preludes) pp.LoadHeader(h);
    std::vector<rc::Token> tokens = pp.LoadScript(scriptPath);
    BlobBuilder builder;
    rc::Parser parser(std::move(tokens), pp, builder);
    parser.Run();
    result.blob = builder.Finish();
    // Each resource was checked as it was made; this guards the layout as a whole.
    std::string why;
    if (!ValidateResources(result.blob.data(), result.blob.size(), &why)) {
      result.error = scriptPath + ": error: compiled resources do not verify: " + why;
      result.blob.clear();
    } else {
      result.ok = true;
    }
  } catch (const rc::CompileError& e) {
    result.error = Located(e, scriptPath);
  }
  result.files = pp.Files();
  return result;
}

}  // namespace os2::res
