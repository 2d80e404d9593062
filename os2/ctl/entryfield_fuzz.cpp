// Drives the entry field's editing with typed characters, pastes, deletions,
// caret moves, selections, program-set texts and limit changes read from the
// input, and checks after every step what the control relies on: caret and
// anchor on character boundaries inside the text, and a user edit never making
// the text longer than the limit (or than it was, when the program set more).
#include "os2/ctl/entryfield.h"
#include "os2/ctl/mleutf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using os2::ctl::EfText;

namespace {

struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool empty() const { return at >= size; }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  std::string_view Bytes() {
    size_t n = std::min<size_t>(Byte() % 12, size - at);
    std::string_view s(reinterpret_cast<const char*>(data + at), n);
    at += n;
    return s;
  }
};

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckPositions(const EfText& t) {
  const std::string& s = t.Text();
  Check(t.Caret() <= s.size() && t.Anchor() <= s.size());
  Check(os2::ctl::mleutf8::IsBoundary(s, t.Caret()) && os2::ctl::mleutf8::IsBoundary(s, t.Anchor()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{data, size};
  EfText t;
  while (!in.empty()) {
    const size_t before = t.Text().size();
    const size_t ceiling = std::max(t.Limit(), before);
    bool userEdit = true;
    switch (in.Byte() % 12) {
      case 0: t.Type(in.Bytes(), false); break;
      case 1: t.Type(in.Bytes(), true); break;
      case 2: t.Paste(in.Bytes()); break;
      case 3: t.Backspace(in.Byte() & 1); break;
      case 4: t.Delete(in.Byte() & 1); break;
      case 5: t.ClearSelection(); break;
      case 6: t.MoveCaret(static_cast<EfText::Move>(in.Byte() % 6), in.Byte() & 1); break;
      case 7: {
        const size_t a = in.Byte(), c = in.Byte();
        t.SetSel(a, c);
        break;
      }
      case 8: t.SelectWordAt(in.Byte()); break;
      case 9: t.SetText(std::string(in.Bytes())), userEdit = false; break;
      case 10: t.SetLimit(in.Byte() % 40); break;
      default: {
        // A program text longer than the limit, kept whole.
        std::string_view s = in.Bytes();
        t.SetText(std::string(s) + std::string(s));
        Check(t.Text().size() == 2 * s.size());
        userEdit = false;
        break;
      }
    }
    CheckPositions(t);
    if (userEdit) Check(t.Text().size() <= ceiling);
  }
  return 0;
}
