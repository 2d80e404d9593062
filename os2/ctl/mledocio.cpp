// Import and export of the editor document in the MLFIE formats.
#include "os2/ctl/mledoc.h"

#include <cstring>

namespace os2::ctl {

namespace {

struct Taken {
  size_t in;   // bytes of the imported data
  int out;     // the byte it becomes, or -1 for none
};

// One step of reading data in a format into text as held.
Taken ImportStep(std::string_view data, size_t i, MleFormat format) {
  if (format != MleFormat::NoTrans && data[i] == '\r') {
    if (format == MleFormat::WinFmt && data.substr(i, 3) == "\r\r\n") return {3, -1};
    if (data.substr(i, 2) == "\r\n") return {2, '\n'};
  }
  return {1, static_cast<unsigned char>(data[i])};
}

// The bytes of data that make the first `out` bytes of its import.
size_t ImportedInput(std::string_view data, MleFormat format, size_t out) {
  size_t i = 0, made = 0;
  while (i < data.size() && made < out) {
    Taken t = ImportStep(data, i, format);
    i += t.in;
    if (t.out >= 0) ++made;
  }
  return i;
}

}  // namespace

std::string MleDoc::FromFormat(std::string_view data, MleFormat format) {
  if (format == MleFormat::NoTrans || data.find('\r') == std::string_view::npos) return std::string(data);
  std::string text;
  text.reserve(data.size());
  for (size_t i = 0; i < data.size();) {
    Taken t = ImportStep(data, i, format);
    i += t.in;
    if (t.out >= 0) text.push_back(static_cast<char>(t.out));
  }
  return text;
}

std::string MleDoc::ToFormat(std::string_view text, MleFormat format) {
  if (format == MleFormat::NoTrans) return std::string(text);
  std::string data;
  data.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') data.push_back('\r');
    data.push_back(c);
  }
  return data;
}

size_t MleDoc::Import(Pos& at, std::string_view data, bool* overflow) {
  if (overflow) *overflow = false;
  at = Snap(at);
  if (data.empty()) return 0;
  std::string text = FromFormat(data, format_);
  // The CR LF of a text imported in pieces may be cut between two of them.
  Pos start = at;
  if (format_ != MleFormat::NoTrans && crAt_ == at && at > 0 && text_[at - 1] == '\r' && data[0] == '\n') --start;
  MleEdit r = Edit(start, at, text, MleUndoKind::Import, false);
  if (overflow) *overflow = r.overflow;
  if (!r.changed) return 0;
  at = Snap(start + r.inserted);
  size_t taken = r.inserted == text.size() ? data.size() : ImportedInput(data, format_, r.inserted);
  if (format_ != MleFormat::NoTrans && taken == data.size() && data.back() == '\r' && at > 0 && text_[at - 1] == '\r')
    crAt_ = at;
  return taken;
}

size_t MleDoc::Export(Pos& from, size_t& count, char* buf, size_t size) const {
  Pos p = Snap(from);
  Pos end = count >= text_.size() - p ? text_.size() : Snap(p + count);
  Pos q = p;
  size_t written = 0;
  if (format_ == MleFormat::NoTrans) {
    size_t n = std::min(end - p, size);
    q = Snap(p + n);
    if (q > p) std::memcpy(buf, text_.data() + p, q - p);
    written = q - p;
  } else {
    while (q < end) {
      char c = text_[q];
      if (c == '\n') {
        if (written + 2 > size) break;
        buf[written++] = '\r';
      } else if (written + 1 > size) {
        break;
      }
      buf[written++] = c;
      ++q;
    }
    // The buffer may have filled in the middle of a character (never of a CR LF,
    // whose two bytes go in together); bytes of a character are copied one for one.
    Pos b = Snap(q);
    written -= q - b;
    q = b;
  }
  count -= q - p;
  from = q;
  return written;
}

}  // namespace os2::ctl
