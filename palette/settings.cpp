// The palettes' settings file.
#include "palette/settings.h"

#include "os2/dos/filesync.h"
#include "os2/shell/wpobject.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace palette {

namespace {

// Turns the two palettes into lines of text and back. Loading reads a bounded block and parses it
// line by line, keeping entries that pass ParseColor or ValidFontText and filling a palette left
// empty from the caller's defaults. Saving formats the entries, writes them to a second file and
// renames that over the old one. ValidFontText is applied on reading, on writing and to installed
// families, so the three agree on what a font entry is.
constexpr size_t kMaxFileBytes = 1 << 20;

constexpr LONG kDefaultColors[] = {
    // PM's sixteen colours, in the order of their indexes.
    0xFFFFFF, 0x000000, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00,  //
    0x808080, 0x000080, 0x800000, 0x800080, 0x008000, 0x008080, 0x808000, 0xCCCCCC,  //
    // Paper colours for notes, then brighter and darker tones.
    0xFFFFCC, 0xFFE4B5, 0xFFCCCC, 0xCCFFCC, 0xCCFFFF, 0xCCCCFF, 0xFFCCFF, 0xE0E0E0,  //
    0xFF8000, 0xFFFF80, 0x80FF80, 0x80FFFF, 0x8080FF, 0xFF80FF, 0xFF8080, 0xC0C0C0,  //
    0x804000, 0x408080, 0x0080FF, 0x004000, 0x000040, 0x400000, 0x804080, 0x404040,  //
};

constexpr const char* kPmFonts[] = {
    "10.Helv",         "8.Helv",         "12.Helv",    "10.Helv Bold",      "10.Tms Rmn",
    "12.Tms Rmn",      "10.Tms Rmn Italic", "10.Courier", "8.Courier",     "10.System Proportional",
    "10.System Monospaced", "9.WarpSans", "9.WarpSans Bold",
};

std::string Trim(const std::string& s) {
  // Text of nothing but blanks leaves b equal to e and gives an empty string.
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

// Six hex digits, RRGGBB.
bool ParseColor(const std::string& text, LONG* rgb) {
  // The fixed length also bounds the value: six digits reach at most 0xFFFFFF, so the sum below
  // cannot overflow.
  if (text.size() != 6) return false;
  LONG v = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = v * 16 + d;
  }
  *rgb = v;
  return true;
}

}  // namespace

std::vector<LONG> DefaultColors() { return {std::begin(kDefaultColors), std::end(kDefaultColors)}; }

std::vector<std::string> DefaultFonts(const std::vector<std::string>& installedFamilies) {
  std::vector<std::string> fonts(std::begin(kPmFonts), std::end(kPmFonts));
  std::set<std::string> faces;
  // Keeps the part behind the dot, "Helv" for "10.Helv", so a family that is already listed in
  // some size is not added again at 10 points.
  for (const std::string& f : fonts) faces.insert(f.substr(f.find('.') + 1));
  for (const std::string& family : installedFamilies) {
    if (fonts.size() >= kMaxFonts) break;
    const std::string text = "10." + family;
    // The insert fails for a face seen before, which covers the PM names as well as a family
    // installed twice.
    if (faces.insert(family).second && ValidFontText(text)) fonts.push_back(text);
  }
  return fonts;
}

bool ValidFontText(const std::string& text) {
  if (text.empty() || text.size() > kMaxFontText) return false;
  size_t i = 0;
  int size = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && size <= 500) size = size * 10 + (text[i++] - '0');
  // The digit loop stops once the size passes 500, so a long run of digits cannot overflow.
  // "1000.Helv" ends it with four digits and fails on i > 3; "501.Helv" has three and fails on the
  // size.
  if (i == 0 || i > 3 || size < 1 || size > 500 || i >= text.size() || text[i] != '.') return false;
  const std::string face = text.substr(i + 1);
  if (face.empty() || face[0] == ' ') return false;
  // Control characters (a line end among them) never belong in a face name;
  // bytes from 0x80 up are the UTF-8 of installed families' names.
  for (unsigned char c : face)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

Settings ParseSettings(const std::string& text, const Settings& defaults) {
  Settings s;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Also takes off the carriage return that getline leaves on lines ending in CR LF.
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    LONG rgb;
    // Entries beyond a palette's limit are passed over, so the first ones in the file win.
    if (key == "color" && s.colors.size() < kMaxColors && ParseColor(value, &rgb)) s.colors.push_back(rgb);
    else if (key == "font" && s.fonts.size() < kMaxFonts && ValidFontText(value)) s.fonts.push_back(value);
  }
  // Each palette falls back by itself: a file with colours alone keeps them and gets the default
  // fonts.
  if (s.colors.empty()) s.colors = defaults.colors;
  if (s.fonts.empty()) s.fonts = defaults.fonts;
  return s;
}

std::string FormatSettings(const Settings& settings) {
  std::string out = "# Velluno/2 palettes: one colour (RRGGBB) or font (size.face) a line\n";
  char buf[32];
  for (LONG c : settings.colors) {
    // The leading zeros matter, as ParseColor wants exactly six digits: 0x00004D is written as
    // 00004D.
    std::snprintf(buf, sizeof buf, "color=%06lX\n", static_cast<unsigned long>(c) & 0xFFFFFFul);
    out += buf;
  }
  for (const std::string& f : settings.fonts)
    if (ValidFontText(f)) out += "font=" + f + "\n";
  return out;
}

Settings LoadSettings(const std::string& path, const Settings& defaults) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return defaults;
  // The one byte beyond the limit tells a file of exactly 1 MiB, which is read, from a larger one,
  // which is refused.
  std::string text(kMaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  const size_t got = static_cast<size_t>(in.gcount());
  if (got > kMaxFileBytes) return defaults;
  // A path that opens but yields no bytes becomes empty text here and so gets the defaults.
  text.resize(got);
  return ParseSettings(text, defaults);
}

bool SaveSettings(const std::string& path, const Settings& settings) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  // An error here is not checked, because a folder that is still missing makes the fopen below
  // fail.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // The new file is in the target's folder and so on the same file system, which the rename needs
  // to replace the old file in one step.
  const std::string temp = path + ".new";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  const std::string text = FormatSettings(settings);
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // The call stands left of && so that it runs even after a failed write; in the same way the file
  // is closed in every case.
  ok = os2::SyncStream(f) && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) {
    fs::rename(temp, target, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(temp, ec);
    return false;
  }
  // Comes after the rename, since it is the folder's changed entry that has to reach the disk.
  os2::SyncDirectoryOf(path.c_str());
  return true;
}

std::string SettingsPath() { return os2::shell::ConfigFolder() + "/velluno2/palette.ini"; }

}  // namespace palette
