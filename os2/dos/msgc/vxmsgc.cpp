// vxmsgc: the message compiler as a build step. Compiles a message source
// (its form is described in os2/dos/msgsource.h) into the binary message file
// that DosGetMessage reads (os2/dos/msgfile.h).
//
//   vxmsgc -o out.msg source.txt
//
// Mistakes are reported as "source.txt:line: error: ..." and leave no output.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "os2/dos/msgsource.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vxmsgc -o out.msg source.txt\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, src;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) {
      out = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else if (src.empty()) {
      src = a;
    } else {
      return Usage();
    }
  }
  if (out.empty() || src.empty()) return Usage();

  std::ifstream in(src, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: error: cannot read the file\n", src.c_str());
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const os2::msg::CompiledSource compiled = os2::msg::CompileMessageSource(text);
  for (const auto& e : compiled.errors) std::fprintf(stderr, "%s:%d: error: %s\n", src.c_str(), e.line, e.text.c_str());
  if (!compiled.errors.empty()) {
    std::remove(out.c_str());
    return 1;
  }

  const auto bytes = os2::msg::WriteMessageFile(compiled.component, compiled.messages);
  // Written aside and renamed, so a failed write never leaves half a file behind.
  const std::string tmp = out + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f.flush()) {
      std::fprintf(stderr, "%s: error: cannot write the file\n", tmp.c_str());
      std::remove(tmp.c_str());
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), out.c_str()) != 0) {
    std::fprintf(stderr, "%s: error: cannot write the file\n", out.c_str());
    std::remove(tmp.c_str());
    return 1;
  }
  return 0;
}
