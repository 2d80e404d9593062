// Compiling scripts held in memory, with the real API headers from the source tree
// as prelude, for the tests of the resource compiler and loader.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os2/res/compiler.h"
#include "os2/res/module.h"

namespace restest {

// Files in memory first, then the disk (the API headers, image test data).
class TestReader : public os2::res::SourceReader {
 public:
  os2::res::MemoryReader memory;
  bool Read(const std::string& path, std::string* out) override {
    return memory.Read(path, out) || disk_.Read(path, out);
  }

 private:
  os2::res::DiskReader disk_;
};

inline const char* kScript = "/mem/test.rc";

// The API headers are read once; every compilation starts from their symbols.
inline os2::res::CompileOptions Options() {
  os2::res::CompileOptions o;
  o.includeDirs = {"/mem/include", VX_SOURCE_DIR, VX_SOURCE_DIR "/os2"};
  o.preludes = {VX_SOURCE_DIR "/os2/os2.h"};
  static const os2::res::rc::Symbols* symbols = [&] {
    auto* s = new os2::res::rc::Symbols;
    os2::res::DiskReader disk;
    std::string error;
    EXPECT_TRUE(os2::res::ReadPreludes(o, disk, s, &error)) << error;
    return s;
  }();
  o.symbols = symbols;
  return o;
}

// Compiles script (as /mem/test.rc) with further in-memory files.
inline os2::res::CompileResult Compile(const std::string& script,
                                       const std::vector<std::pair<std::string, std::string>>& files = {}) {
  TestReader reader;
  reader.memory.files[kScript] = script;
  for (const auto& f : files) reader.memory.files[f.first] = f.second;
  return os2::res::CompileResources(kScript, Options(), reader);
}

}  // namespace restest
