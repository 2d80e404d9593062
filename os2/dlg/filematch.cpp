// OS/2 wildcard matching for the file dialog's file list.
#include "os2/dlg/filedlg.h"

#include <cctype>
#include <vector>

namespace os2::dlg {
namespace {

char Fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Iterative, with the last star as the only point to go back to: linear in
// practice and never exponential however many stars a pattern has.
bool Match(std::string_view p, std::string_view n) {
  size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && Fold(p[pi]) == Fold(n[ni])))) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = ni;
    } else if (star != std::string_view::npos) {
      pi = star + 1;
      ni = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

bool MatchOne(std::string_view p, std::string_view n) {
  if (Match(p, n)) return true;
  // "name.*" takes "name" too: the extension may be missing.
  return p.size() >= 2 && p.substr(p.size() - 2) == ".*" && n.find('.') == std::string_view::npos &&
         Match(p.substr(0, p.size() - 2), n);
}

}  // namespace

bool MatchesFilter(std::string_view filter, std::string_view name) {
  size_t start = 0;
  for (;;) {
    const size_t end = filter.find(';', start);
    std::string_view one = filter.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
    while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
    if (!one.empty() && MatchOne(one, name)) return true;
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

bool IsFilter(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

}  // namespace os2::dlg
