// The palettes' settings reader on arbitrary bytes: every entry it takes is one
// the palettes can show and drag, within the limits, and what it takes is what
// a save and a new read give back.
#include "palette/settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const palette::Settings defaults{{0x123456}, {"10.Helv"}};
  const std::string text(reinterpret_cast<const char*>(data), size);
  const palette::Settings s = palette::ParseSettings(text, defaults);
  if (s.colors.empty() || s.colors.size() > palette::kMaxColors) std::abort();
  if (s.fonts.empty() || s.fonts.size() > palette::kMaxFonts) std::abort();
  for (LONG c : s.colors)
    if (c < 0 || c > 0xFFFFFF) std::abort();
  for (const std::string& f : s.fonts)
    if (!palette::ValidFontText(f)) std::abort();
  if (!(palette::ParseSettings(palette::FormatSettings(s), defaults) == s)) std::abort();
  return 0;
}
