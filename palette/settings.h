// What the palettes remember: their colour swatches and font names, kept in a
// text file of the user, one entry a line:
//
//   # Velluno/2 palettes
//   color=FFFFCC
//   font=10.Helv
//
// Reading never fails: lines that make no sense are skipped, and a palette with
// no usable entry (a missing, damaged or hostile file) gets its defaults.
#pragma once

#include "os2/os2def.h"

#include <string>
#include <vector>

namespace palette {

inline constexpr size_t kMaxColors = 64;
inline constexpr size_t kMaxFonts = 128;
// A font entry travels in a drag value (DRAGVALUE::font) with its final zero.
inline constexpr size_t kMaxFontText = 95;

struct Settings {
  std::vector<LONG> colors;  // 0x00RRGGBB
  std::vector<std::string> fonts;  // PP_FONTNAMESIZE strings, "10.Helv"
  bool operator==(const Settings&) const = default;
};

// The built-in colour swatches: PM's sixteen colours, then softer ones for notes.
std::vector<LONG> DefaultColors();
// PM's face names first, then each installed family (at 10 points) not yet
// listed, up to kMaxFonts.
std::vector<std::string> DefaultFonts(const std::vector<std::string>& installedFamilies);

// "10.Helv", "9.WarpSans Bold": a point size from 1 to 500, a dot, a face name
// of printable characters; the whole at most kMaxFontText bytes.
bool ValidFontText(const std::string& text);

// The entries of a settings file's text; a palette without a usable entry gets
// the defaults given.
Settings ParseSettings(const std::string& text, const Settings& defaults);
std::string FormatSettings(const Settings& settings);

// Reads the file (at most 1 MiB of it; a bigger file counts as damaged).
Settings LoadSettings(const std::string& path, const Settings& defaults);
// Writes the file atomically: a new file beside it, synced, then renamed over
// it; its folder is made when missing. False (the old file untouched) on failure.
bool SaveSettings(const std::string& path, const Settings& settings);

// $XDG_CONFIG_HOME/velluno2/palette.ini, with ~/.config when the variable is
// unset or not an absolute path.
std::string SettingsPath();

}  // namespace palette
