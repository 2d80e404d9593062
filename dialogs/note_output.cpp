#include "dialogs/note_output.h"

#include <algorithm>
#include <vector>

namespace {

// Bytes of the UTF-8 character at text[i]; a byte that starts no valid sequence
// counts as a character of its own.
size_t CharLength(std::string_view text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  size_t n = 1;
  if (lead >= 0xC2 && lead <= 0xDF) n = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) n = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) n = 4;
  if (i + n > text.size()) return 1;
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

}  // namespace

std::string WrapNoteText(std::string_view text, int width) {
  const size_t w = static_cast<size_t>(std::max(width, 1));

  // start[j] is the byte offset of character j; start[count] the end of the text.
  std::vector<size_t> start;
  start.reserve(text.size() + 1);
  for (size_t i = 0; i < text.size(); i += CharLength(text, i)) start.push_back(i);
  const size_t count = start.size();
  start.push_back(text.size());

  auto at = [&](size_t j) { return text[start[j]]; };
  std::string out;
  out.reserve(text.size() + text.size() / w + 1);
  auto emit = [&](size_t from, size_t to) { out.append(text.substr(start[from], start[to] - start[from])); };

  size_t pos = 0;
  while (pos + w < count) {
    // The note's own line end inside the line, or right behind a line that fills
    // the width exactly, ends the line where it is.
    size_t lf = pos;
    while (lf <= pos + w && at(lf) != '\n') ++lf;
    if (lf <= pos + w) {
      emit(pos, lf + 1);
      pos = lf + 1;
      continue;
    }
    if (at(pos + w) == ' ') {
      emit(pos, pos + w);
      out += '\n';
      pos += w + 1;
      continue;
    }
    size_t blank = pos + w;
    while (blank > pos && at(blank - 1) != ' ') --blank;
    if (blank > pos) {
      emit(pos, blank - 1);
      out += '\n';
      pos = blank;
      continue;
    }
    // A word longer than the line is cut.
    emit(pos, pos + w);
    out += '\n';
    pos += w;
  }
  emit(pos, count);
  return out;
}

void WriteNoteOutput(std::ostream& out, const NoteOutputLayout& layout, NoteOutputTarget target,
                     std::string_view noteText) {
  const int maxMargin = target == NoteOutputTarget::Printer ? kPrintMaxMargin : kSaveMaxMargin;
  const std::string margin(static_cast<size_t>(std::clamp(layout.leftMargin, 0, maxMargin)), ' ');

  for (int i = 0; i < layout.topMargin; ++i) out << '\n';
  if (layout.includeTitle) out << margin << layout.title;
  if (layout.includeDate) out << (layout.includeTitle ? ",   " : margin) << layout.dateText;
  if (layout.includeTitle || layout.includeDate) out << "\n\n";

  const std::string wrapped = WrapNoteText(noteText, layout.lineWidth);
  std::string_view rest = wrapped;
  for (;;) {
    const size_t end = rest.find('\n');
    out << margin << rest.substr(0, end) << '\n';
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}
