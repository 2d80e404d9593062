// Command scripts come from files anyone can write: reading one must never
// crash, every line must come out as exactly one command, and a start or a
// program line must name a program.
#include "os2/dos/cmdscript.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto cmds = os2::cmd::ParseScript(text);
  int expect = 1;
  for (const auto& c : cmds) {
    Check(c.line == expect++);
    switch (c.kind) {
      case os2::cmd::Kind::Drive:
        Check(c.drive >= 'A' && c.drive <= 'Z');
        break;
      case os2::cmd::Kind::Start:
      case os2::cmd::Kind::Run:
        Check(!c.program.empty());
        Check(c.params.size() <= size);
        for (const auto& w : os2::cmd::SplitArgs(c.params)) Check(w.size() <= c.params.size());
        break;
      case os2::cmd::Kind::Error:
        Check(!c.error.empty());
        break;
      default:
        break;
    }
  }
  return 0;
}
