/*
 * Turns script text into Command records by pure string work. ParseScript cuts the text into lines
 * and hands each to ParseLine, which tries the forms in a fixed order: empty line or label,
 * comment words, drive, cd, start, and last a plain program line. Helpers that take a string_view
 * by reference consume what they read from its front, so the next step goes on where the last one
 * stopped. A malformed line comes back as an Error command through Fail, not as an exception, so
 * the lines after it are still read.
 */
#include "os2/dos/cmdscript.h"

#include <cctype>

namespace os2::cmd {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower is undefined for negative values other than EOF, and bytes from
  // 0x80 up are negative where char is signed.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

void SkipBlanks(std::string_view& s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
}

// Keeps the line number and whatever was read before the failure, so a caller must look at kind
// before using the other fields.
Command Fail(Command c, std::string why) {
  c.kind = Kind::Error;
  c.error = std::move(why);
  return c;
}

// A program name, quoted or not; the quotes are not part of the name. False when
// a quote is left open.
bool TakeName(std::string_view& s, std::string& out) {
  if (!s.empty() && s.front() == '"') {
    // For "C:\My Apps\ed.exe" x the closing quote is at 18, the name is the 17 characters between,
    // and s is left with the blank and x. On failure neither s nor out has changed.
    const size_t close = s.find('"', 1);
    if (close == std::string_view::npos) return false;
    out.assign(s.substr(1, close - 1));
    s.remove_prefix(close + 1);
    return true;
  }
  size_t end = 0;
  while (end < s.size() && !IsBlank(s[end])) ++end;
  out.assign(s.substr(0, end));
  s.remove_prefix(end);
  return true;
}

// The rest after a program name: the blanks that separate it from the name are
// not part of the parameters, everything after them is kept as written.
std::string TakeParams(std::string_view s) {
  SkipBlanks(s);
  return std::string(s);
}

// Takes one switch without its slash. Repeating a switch is accepted (/C /C), but a different
// value in the same group fails and leaves the earlier one in c.
bool ApplySwitch(Command& c, std::string_view sw, std::string& error) {
  auto setKeep = [&](Keep k) {
    if (c.keep != Keep::Unset && c.keep != k) return error = "/C and /K together", false;
    c.keep = k;
    return true;
  };
  auto setSession = [&](SessionKind k) {
    // Default doubles as "not set yet", as Normal does for the window style below.
    if (c.session != SessionKind::Default && c.session != k) return error = "more than one session type", false;
    c.session = k;
    return true;
  };
  auto setShow = [&](Show s) {
    if (c.show != Show::Normal && c.show != s) return error = "/MIN and /MAX together", false;
    c.show = s;
    return true;
  };
  if (EqualNoCase(sw, "C")) return setKeep(Keep::Close);
  if (EqualNoCase(sw, "K")) return setKeep(Keep::Stay);
  if (EqualNoCase(sw, "WIN")) return setSession(SessionKind::Windowed);
  if (EqualNoCase(sw, "FS")) return setSession(SessionKind::FullScreen);
  if (EqualNoCase(sw, "PM")) return setSession(SessionKind::Pm);
  if (EqualNoCase(sw, "DOS")) return setSession(SessionKind::Dos);
  if (EqualNoCase(sw, "MIN")) return setShow(Show::Minimized);
  if (EqualNoCase(sw, "MAX")) return setShow(Show::Maximized);
  if (EqualNoCase(sw, "B") || EqualNoCase(sw, "I")) return c.background = true;
  // Foreground and "no command processor" are what every start here does anyway.
  if (EqualNoCase(sw, "F") || EqualNoCase(sw, "N")) return true;
  error = "unknown switch /" + std::string(sw);
  return false;
}

// Switches and the title may come in either order before the program. The first quoted word is
// taken as the title, so a quoted program is only seen as one when a title precedes it.
Command ParseStart(Command c, std::string_view s) {
  c.kind = Kind::Start;
  for (;;) {
    SkipBlanks(s);
    if (s.empty()) return Fail(std::move(c), "start without a program");
    if (s.front() == '/') {
      // A quote ends the token as well, so a title written directly after a switch is not
      // swallowed by it.
      size_t end = 0;
      while (end < s.size() && !IsBlank(s[end]) && s[end] != '"') ++end;
      std::string_view token = s.substr(0, end);
      s.remove_prefix(end);
      // "/C/WIN" is two switches written together.
      while (!token.empty()) {
        // For "/C/WIN" the first pass drops the slash, finds the next one at 1, applies C and
        // leaves "/WIN"; the second pass empties the token. A lone "/" or the end of "/C/" gives
        // an empty switch.
        token.remove_prefix(1);
        const size_t next = token.find('/');
        const std::string_view sw = token.substr(0, next);
        std::string why;
        if (sw.empty()) return Fail(std::move(c), "empty switch");
        if (!ApplySwitch(c, sw, why)) return Fail(std::move(c), why);
        token.remove_prefix(next == std::string_view::npos ? token.size() : next);
      }
      continue;
    }
    if (s.front() == '"' && !c.title) {
      std::string title;
      if (!TakeName(s, title)) return Fail(std::move(c), "title without its closing quote");
      c.title = std::move(title);
      continue;
    }
    break;
  }
  if (!TakeName(s, c.program)) return Fail(std::move(c), "program name without its closing quote");
  // Reached when the program is an empty pair of quotes; an unquoted name has at least one
  // character here.
  if (c.program.empty()) return Fail(std::move(c), "start without a program");
  c.params = TakeParams(s);
  return c;
}

}  // namespace

Command ParseLine(std::string_view line, int number) {
  Command c;
  c.line = number;
  // Without the cast, bytes from 0x80 up would compare below 0x20 where char is signed, and names
  // with such letters would be refused.
  for (char ch : line)
    if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') return Fail(std::move(c), "control character in the line");

  // Trailing blanks stay: they belong to a program's parameters.
  std::string_view s = line;
  SkipBlanks(s);
  if (!s.empty() && s.front() == '@') {
    s.remove_prefix(1);
    SkipBlanks(s);
  }
  if (TrimBlanks(s).empty() || s.front() == ':') return c;  // empty line or label

  size_t wordEnd = 0;
  while (wordEnd < s.size() && !IsBlank(s[wordEnd])) ++wordEnd;
  const std::string_view word = s.substr(0, wordEnd);
  const std::string_view rest = s.substr(wordEnd);

  if (EqualNoCase(word, "rem") || EqualNoCase(word, "echo") || EqualNoCase(word, "echo.")) return c;

  // Only a bare drive counts: "C: extra" falls through and becomes a program line naming "C:".
  if (word.size() == 2 && word[1] == ':' && TrimBlanks(rest).empty()) {
    const char d = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    if (d < 'A' || d > 'Z') return Fail(std::move(c), "not a drive: " + std::string(word));
    c.kind = Kind::Drive;
    c.drive = d;
    return c;
  }

  // "cd", "chdir", and the forms written without a blank: "cd\UTIL", "cd..".
  for (std::string_view name : {std::string_view("chdir"), std::string_view("cd")}) {
    // Compares against s and not word, so that cd\My Apps keeps its blank and gives \My Apps. The
    // character after the name decides: "cdrom.exe" goes on with 'r' and stays a program.
    if (s.size() < name.size() || !EqualNoCase(s.substr(0, name.size()), name)) continue;
    const std::string_view after = s.substr(name.size());
    if (!after.empty() && !IsBlank(after.front()) && after.front() != '\\' && after.front() != '.' && after.front() != '/')
      continue;
    c.kind = Kind::Cd;
    std::string_view dir = TrimBlanks(after);
    // The size check keeps a lone quote, which is front and back at once, from making dir.size() -
    // 2 wrap around.
    if (dir.size() >= 2 && dir.front() == '"' && dir.back() == '"') dir = dir.substr(1, dir.size() - 2);
    c.dir.assign(dir);
    return c;
  }

  if (EqualNoCase(word, "start")) return ParseStart(std::move(c), rest);

  // The words above were compared with any quotes still on, so a quoted "start" lands here as a
  // program name.
  c.kind = Kind::Run;
  if (!TakeName(s, c.program)) return Fail(std::move(c), "program name without its closing quote");
  if (c.program.empty()) return Fail(std::move(c), "empty program name");
  c.params = TakeParams(s);
  return c;
}

std::vector<Command> ParseScript(std::string_view text) {
  if (const size_t eof = text.find('\x1a'); eof != std::string_view::npos) text = text.substr(0, eof);
  std::vector<Command> out;
  int number = 0;
  // A final line feed adds no extra command, while empty lines in between do, so the command at
  // index i carries line i + 1.
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(ParseLine(line, ++number));
  }
  return out;
}

std::vector<std::string> SplitArgs(std::string_view params) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char ch : params) {
    if (ch == '"') {
      quoted = !quoted;
      // inWord is kept apart from word.empty() so that a pair of quotes with nothing inside still
      // counts as a word.
      inWord = true;  // "" is an empty word
    } else if (IsBlank(ch) && !quoted) {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it is cleared before the next word.
      word.clear();
      inWord = false;
    } else {
      word.push_back(ch);
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

}  // namespace os2::cmd
