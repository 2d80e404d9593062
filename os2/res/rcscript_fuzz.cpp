// Fuzz target of the resource compiler's reader: the script text is the input; the
// API headers are read once from the source tree, and a header and an image in
// memory give #include, RCINCLUDE and the image statements something to find.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "os2/res/compiler.h"
#include "os2/res/module.h"

namespace {

struct Setup {
  os2::res::MemoryReader reader;
  os2::res::CompileOptions options;
  os2::res::rc::Symbols symbols;
  Setup() {
    options.includeDirs = {"/f"};
    options.preludes = {VX_SOURCE_DIR "/os2/os2.h"};
    os2::res::DiskReader disk;
    std::string error;
    if (!os2::res::ReadPreludes(options, disk, &symbols, &error)) __builtin_trap();
    options.symbols = &symbols;
    reader.files["/f/ids.h"] = "#define ID_A 100\ninline constexpr int ID_B = ID_A + 1;\nenum { ID_C = 7, ID_D };\n";
    reader.files["/f/more.dlg"] = "STRINGTABLE { ID_A \"a\" }\n";
    std::ifstream icon(VX_SOURCE_DIR "/os2/res/testdata/green.ico", std::ios::binary);
    reader.files["/f/green.ico"].assign(std::istreambuf_iterator<char>(icon), std::istreambuf_iterator<char>());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup* setup = new Setup;
  setup->reader.files["/f/test.rc"].assign(reinterpret_cast<const char*>(data), size);
  os2::res::CompileResult r = os2::res::CompileResources("/f/test.rc", setup->options, setup->reader);
  // What compiles is a blob the loader takes.
  std::string why;
  if (r.ok && !os2::res::ValidateResources(r.blob.data(), r.blob.size(), &why)) __builtin_trap();
  if (!r.ok && r.error.empty()) __builtin_trap();
  return 0;
}
