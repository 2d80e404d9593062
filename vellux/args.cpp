#include "vellux/vellux.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace {

std::string UpperTrimmed(const char* arg) {
  std::string s(arg ? arg : "");
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The delay a "D:" remainder asks for: blanks, an optional sign and decimal digits
// make a number; anything else, and a negative number, ask for no delay. Tenths of
// a second beyond what the delay can hold are held at its largest value.
int16_t DelayOf(const std::string& rest) {
  size_t i = rest.find_first_not_of(' ');
  bool negative = false;
  if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) negative = rest[i++] == '-';
  if (i >= rest.size()) return 0;
  int64_t n = 0;
  for (; i < rest.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return 0;
    n = n * 10 + (rest[i] - '0');
    if (n > INT16_MAX) n = INT16_MAX;
  }
  if (negative) return 0;
  return static_cast<int16_t>(n * 10 > INT16_MAX ? INT16_MAX : n * 10);
}

}  // namespace

int16_t OpenDelayFromArgs(int argc, const char* const* argv) {
  int16_t delay = 0;
  for (int n = 1; n < argc; ++n) {
    const std::string arg = UpperTrimmed(argv[n]);
    const size_t at = arg.find("D:");
    if (at == std::string::npos) continue;
    const std::string rest = arg.substr(at + 2);
    // "D:" alone changes nothing; a later argument overrides an earlier one.
    if (!rest.empty()) delay = DelayOf(rest);
  }
  return delay;
}
