// Installed faces (fontconfig), PM face names matched to them, and rendered fonts
// (FreeType) with their glyph caches. Used with the GPI lock held.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "os2/gpi/gpi_impl.h"

namespace os2::gpi {

struct FaceEntry {
  std::string family, style, face, file;
  int index = 0;
  int weight = 80;   // fontconfig weight: 80 regular, 200 bold
  int slant = 0;     // 0 roman, 100 italic, 110 oblique
  int width = 100;   // 100 normal, 75 condensed
  bool mono = false;
};

// Every installed scalable face, sorted by family and style.
const std::vector<FaceEntry>& FaceCatalogue();
// The catalogue entry a PM face name ends in; -1 only when no face is installed.
int MatchFace(const std::string& pmFace, bool bold, bool italic);

struct Glyph {
  int advance = 0;
  int left = 0, top = 0;  // bitmap origin relative to the pen: right, up
  int width = 0, height = 0;
  std::vector<uint8_t> coverage;  // rows top first
};

struct FontPixelMetrics {
  int emHeight = 0, ascent = 0, descent = 0, externalLeading = 0;
  int aveCharWidth = 0, maxCharInc = 0, xHeight = 0;
  int underscorePosition = 0, underscoreSize = 1;  // below the baseline
  int strikeoutPosition = 0, strikeoutSize = 1;    // above the baseline
  bool fixed = false;
  int LineHeight() const { return ascent + descent; }
};

class FontInstance {
 public:
  ~FontInstance();
  const Glyph& GetGlyph(uint32_t codepoint);
  int Advance(uint32_t codepoint) { return GetGlyph(codepoint).advance; }
  const FontPixelMetrics& Metrics() const { return metrics_; }
  const FaceEntry& Face() const { return FaceCatalogue()[static_cast<size_t>(faceIndex_)]; }
  bool SyntheticBold() const { return synthBold_; }
  bool SyntheticItalic() const { return synthItalic_; }

  static std::unique_ptr<FontInstance> Create(int faceIndex, int pixelSize, bool synthBold, bool synthItalic,
                                              bool outline);

 private:
  FontInstance() = default;
  Glyph Render(uint32_t codepoint);
  void* face_ = nullptr;  // FT_Face
  int faceIndex_ = 0;
  int pixelSize_ = 0;
  bool synthBold_ = false, synthItalic_ = false, outline_ = false;
  FontPixelMetrics metrics_;
  std::array<std::optional<Glyph>, 128> ascii_;
  std::unordered_map<uint32_t, Glyph> others_;
};

// The rendered font for a request; null when no face can be loaded. Shared with
// the cache, so a caller keeps it however the cache changes meanwhile.
std::shared_ptr<FontInstance> GetFont(const FontRequest& request);
// The font request of a font attributes record and an optional character box.
FontRequest RequestFromFattrs(const FATTRS& f);
FontRequest SystemFontRequest();
// The PS's current font.
std::shared_ptr<FontInstance> PSFont(PresSpace& ps);
// The metrics text layout uses: the font's own, or the fixed cell of the system font.
FontPixelMetrics EffectiveMetrics(FontInstance& font, const FontRequest& request);
// PM metrics of a font as GpiQueryFontMetrics reports them.
FONTMETRICS MakeFontMetrics(FontInstance& font, const FontRequest& request);

// Decodes one UTF-8 character at s (n bytes left); invalid bytes give U+FFFD.
uint32_t DecodeUtf8(const char* s, size_t n, size_t* used);

}  // namespace os2::gpi
