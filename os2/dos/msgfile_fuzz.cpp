// Message files come from outside the program (the current directory, DPATH):
// the reader must refuse a damaged one, never read past its end, and whatever
// it accepts must compose into a text that fits the caller's buffer whole.
// The same bytes also go through the source compiler.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "os2/dos/msgfile.h"
#include "os2/dos/msgsource.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  if (const auto file = os2::msg::MessageFile::Parse(bytes)) {
    const char* table[] = {"one", "%1", "\xE2\x82\xAC"};
    for (uint32_t n = 0; n <= 10; ++n) {
      const auto m = file->Find(n);
      if (!m) continue;
      Check(m->number == n && m->text.size() <= size);
      const std::string text = os2::msg::Compose(file->Component(), *m, table, 3);
      for (size_t limit : {size_t{0}, size_t{5}, text.size() / 2, text.size()}) Check(os2::msg::FitUtf8(text, limit) <= limit);
    }
  }
  const auto compiled = os2::msg::CompileMessageSource(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (compiled.errors.empty()) {
    // What the compiler accepts, the reader takes back unchanged.
    const auto out = os2::msg::WriteMessageFile(compiled.component, compiled.messages);
    const auto back = os2::msg::MessageFile::Parse(out);
    Check(back && back->Count() == compiled.messages.size());
    for (const auto& m : compiled.messages) {
      const auto found = back->Find(m.number);
      Check(found && found->text == m.text && found->type == m.type);
    }
  }
  return 0;
}
