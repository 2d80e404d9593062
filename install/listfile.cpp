#include "install/listfile.h"

ListRead ReadListLine(std::FILE* list, std::string* line) {
  line->clear();
  bool any = false, tooLong = false;
  for (int c; (c = std::fgetc(list)) != EOF;) {
    any = true;
    if (c == '\n') break;
    // The rest of a line past the limit is read and dropped, so that it never
    // comes back as a name of its own.
    if (line->size() < kListLineLimit + 1) line->push_back(static_cast<char>(c));
  }
  if (!any) return ListRead::kEnd;
  if (!line->empty() && line->back() == '\r') line->pop_back();
  if (line->size() > kListLineLimit) {
    line->resize(kListLineLimit);
    tooLong = true;
  }
  return tooLong ? ListRead::kTooLong : ListRead::kLine;
}

bool ListNameAllowed(std::string_view name) {
  if (name.empty() || name[0] == '\\' || name[0] == '/') return false;
  if (name.find(':') != std::string_view::npos) return false;  // a drive, or no OS/2 name
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  // No ".." part at all, even one that would come back inside: a list names the
  // files of one folder tree and has no reason to climb.
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}
