// Installed faces through fontconfig and rendering through FreeType.
#include "os2/gpi/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <tuple>

namespace os2::gpi {

namespace {

// Resolves a PM face name and size to an installed font and supplies its glyphs and metrics.
// FaceCatalogue lists the scalable faces once through fontconfig, and a face is then known by its
// index in that list. PSFont builds a request from the presentation space; GetFont passes it
// through MatchFace, works out which styles must be synthesised and keeps the resulting
// FontInstance in a cache. The instance holds the FreeType face and renders a glyph when it is
// first needed. EffectiveMetrics and MakeFontMetrics turn its measurements into PM terms.
FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool PlainStyle(const std::string& style) {
  std::string s = Lower(style);
  return s == "regular" || s == "book" || s == "normal" || s == "roman" || s.empty();
}

// Our own fontconfig configuration, kept for the life of the process.
FcConfig* Config() {
  static FcConfig* config = FcInitLoadConfigAndFonts();
  return config;
}

std::vector<FaceEntry> BuildCatalogue() {
  std::vector<FaceEntry> out;
  if (!Config()) return out;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH,
                                     FC_SPACING, nullptr);
  FcFontSet* fs = FcFontList(Config(), pat, os);
  if (fs) {
    for (int i = 0; i < fs->nfont; ++i) {
      FcPattern* p = fs->fonts[i];
      FcChar8 *family = nullptr, *style = nullptr, *file = nullptr;
      if (FcPatternGetString(p, FC_FAMILY, 0, &family) != FcResultMatch ||
          FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch)
        continue;
      FaceEntry e;
      e.family = reinterpret_cast<const char*>(family);
      if (FcPatternGetString(p, FC_STYLE, 0, &style) == FcResultMatch) e.style = reinterpret_cast<const char*>(style);
      e.file = reinterpret_cast<const char*>(file);
      FcPatternGetInteger(p, FC_INDEX, 0, &e.index);
      FcPatternGetInteger(p, FC_WEIGHT, 0, &e.weight);
      FcPatternGetInteger(p, FC_SLANT, 0, &e.slant);
      FcPatternGetInteger(p, FC_WIDTH, 0, &e.width);
      int spacing = 0;
      if (FcPatternGetInteger(p, FC_SPACING, 0, &spacing) == FcResultMatch) e.mono = spacing >= FC_MONO;
      // Family DejaVu Sans with style Bold is named DejaVu Sans Bold; with the plain style Book it
      // stays DejaVu Sans.
      e.face = PlainStyle(e.style) ? e.family : e.family + " " + e.style;
      // The name and its terminating zero must fit into FACESIZE characters, as MakeFontMetrics
      // writes it into such a field.
      if (e.face.size() >= static_cast<size_t>(FACESIZE)) continue;
      out.push_back(std::move(e));
    }
    FcFontSetDestroy(fs);
  }
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  // unique compares neighbours only, so the sort has to bring copies of a face together first. The
  // file is the last key and decides which of two otherwise equal copies stays.
  std::sort(out.begin(), out.end(), [](const FaceEntry& a, const FaceEntry& b) {
    return std::tie(a.family, a.width, a.weight, a.slant, a.face, a.file) <
           std::tie(b.family, b.width, b.weight, b.slant, b.face, b.file);
  });
  // The same face installed twice (two formats) is listed once.
  out.erase(std::unique(out.begin(), out.end(), [](const FaceEntry& a, const FaceEntry& b) { return a.face == b.face; }),
            out.end());
  return out;
}

// PM and OS/2 face names and the installed families they stand for, best first.
// The Liberation faces share the metrics of Helvetica, Times and Courier.
struct Alias {
  const char* name;
  const char* families[4];
};
// The keys must be in lower case, because the lookup compares them with a lowered name. The
// generic names at the end of the rows are there for fontconfig to resolve once the named families
// are not found.
const Alias kAliases[] = {
    {"helv", {"Liberation Sans", "DejaVu Sans", "sans-serif", nullptr}},
    {"helvetica", {"Liberation Sans", "DejaVu Sans", "sans-serif", nullptr}},
    {"arial", {"Liberation Sans", "DejaVu Sans", "sans-serif", nullptr}},
    {"swiss", {"Liberation Sans", "DejaVu Sans", "sans-serif", nullptr}},
    {"tms rmn", {"Liberation Serif", "DejaVu Serif", "serif", nullptr}},
    {"times new roman", {"Liberation Serif", "DejaVu Serif", "serif", nullptr}},
    {"times", {"Liberation Serif", "DejaVu Serif", "serif", nullptr}},
    {"roman", {"Liberation Serif", "DejaVu Serif", "serif", nullptr}},
    {"courier", {"Liberation Mono", "DejaVu Sans Mono", "monospace", nullptr}},
    {"courier new", {"Liberation Mono", "DejaVu Sans Mono", "monospace", nullptr}},
    {"system vio", {"DejaVu Sans Mono", "Liberation Mono", "monospace", nullptr}},
    {"system monospaced", {"DejaVu Sans Mono", "Liberation Mono", "monospace", nullptr}},
    {"system proportional", {"DejaVu Sans", "Liberation Sans", "sans-serif", nullptr}},
    {"system proportional non-iso", {"DejaVu Sans", "Liberation Sans", "sans-serif", nullptr}},
    {"warpsans", {"DejaVu Sans", "Liberation Sans", "sans-serif", nullptr}},
    {"workplace sans", {"DejaVu Sans", "Liberation Sans", "sans-serif", nullptr}},
    {"sans-serif", {"DejaVu Sans", "Liberation Sans", "sans-serif", nullptr}},
    {"serif", {"DejaVu Serif", "Liberation Serif", "serif", nullptr}},
    {"monospace", {"DejaVu Sans Mono", "Liberation Mono", "monospace", nullptr}},
};

// A penalty, so the lowest wins. For regular text (80) a Medium face (100) costs 20 * 4 = 80,
// while a Light one (50) costs 120 + 400 = 520. A wrong slant costs 1000 against 480 for regular
// instead of bold: for bold italic without an exact match, the italic regular face wins over the
// upright bold one, and GetFont adds the weight.
int Score(const FaceEntry& e, bool bold, bool italic) {
  int wantWeight = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
  int s = std::abs(e.weight - wantWeight) * 4;
  if (!bold && e.weight < FC_WEIGHT_BOOK) s += 400;  // never a light face for regular text
  s += ((e.slant != 0) != italic) ? 1000 : 0;
  s += std::abs(e.width - 100) * 10;
  return s;
}

// Even a poor match is taken as long as the family exists, so -1 means that the family is absent.
// On equal scores the earlier catalogue entry stays.
int BestInFamily(const std::vector<FaceEntry>& cat, const std::string& family, bool bold, bool italic) {
  std::string fam = Lower(family);
  int best = -1, bestScore = 0;
  for (size_t i = 0; i < cat.size(); ++i) {
    if (Lower(cat[i].family) != fam) continue;
    int s = Score(cat[i], bold, italic);
    if (best < 0 || s < bestScore) {
      best = static_cast<int>(i);
      bestScore = s;
    }
  }
  return best;
}

// fontconfig's closest installed face for a family name; -1 when it has none.
int FontconfigMatch(const std::vector<FaceEntry>& cat, const std::string& family, bool bold, bool italic) {
  if (!Config()) return -1;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(Config(), pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(Config(), pat, &result);
  int found = -1;
  if (match) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      std::string f = reinterpret_cast<const char*>(file);
      // The answer is useful only as a catalogue index. A file that the catalogue left out, for
      // instance for a long name, gives -1 like no match at all.
      for (size_t i = 0; i < cat.size(); ++i)
        if (cat[i].file == f && cat[i].index == index) found = static_cast<int>(i);
      // Prefer the regular member of that family when fontconfig picked a style.
      if (found >= 0) {
        int inFamily = BestInFamily(cat, cat[static_cast<size_t>(found)].family, bold, italic);
        if (inFamily >= 0) found = inFamily;
      }
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return found;
}

}  // namespace

const std::vector<FaceEntry>& FaceCatalogue() {
  // Never destroyed: other threads may still draw while the process ends.
  static const auto* cat = new std::vector<FaceEntry>(BuildCatalogue());
  return *cat;
}

namespace {

// Goes from the exact to the approximate: installed face name, name without style words, alias,
// family, fontconfig, and last a default. For "Tms Rmn Bold Italic" the loop strips two words and
// sets both flags, the alias leads to Liberation Serif, and Score picks its bold italic face. The
// result is -1 only with an empty catalogue.
int MatchFaceUncached(const std::string& pmFace, bool bold, bool italic) {
  const std::vector<FaceEntry>& cat = FaceCatalogue();
  if (cat.empty()) return -1;
  std::string name = pmFace;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // An installed face by its full name ("DejaVu Sans Bold").
  std::string lname = Lower(name);
  for (size_t i = 0; i < cat.size(); ++i)
    if (Lower(cat[i].face) == lname && !bold && !italic) return static_cast<int>(i);
  // Style words at the end ("Tms Rmn Bold Italic").
  for (;;) {
    size_t sp = name.rfind(' ');
    if (sp == std::string::npos) break;
    std::string word = Lower(name.substr(sp + 1));
    if (word == "bold") bold = true;
    else if (word == "italic" || word == "oblique") italic = true;
    else if (word != "regular" && word != "book" && word != "normal" && word != "medium") break;
    name.resize(sp);
    while (!name.empty() && name.back() == ' ') name.pop_back();
  }
  lname = Lower(name);
  for (size_t i = 0; i < cat.size(); ++i)
    if (Lower(cat[i].face) == lname && !bold && !italic) return static_cast<int>(i);
  std::vector<std::string> families;
  for (const Alias& a : kAliases)
    if (lname == a.name)
      for (const char* f : a.families)
        if (f) families.push_back(f);
  if (families.empty()) families.push_back(name);
  // The families are first looked up in the catalogue, and only then is fontconfig asked: it
  // readily offers a substitute for a family that is not installed, which would hide a better one
  // further down the list.
  for (const std::string& f : families) {
    int i = BestInFamily(cat, f, bold, italic);
    if (i >= 0) return i;
  }
  for (const std::string& f : families) {
    int i = FontconfigMatch(cat, f, bold, italic);
    if (i >= 0) return i;
  }
  int i = FontconfigMatch(cat, "sans-serif", bold, italic);
  if (i >= 0) return i;
  i = BestInFamily(cat, "DejaVu Sans", bold, italic);
  return i >= 0 ? i : 0;
}

}  // namespace

// Every control selects its font when it paints, so the answers are kept: the
// catalogue never changes while the program runs.
int MatchFace(const std::string& pmFace, bool bold, bool italic) {
  struct Memo {
    std::mutex mu;
    std::map<std::tuple<std::string, bool, bool>, int> answers;
  };
  static auto* memo = new Memo;  // never destroyed: other threads may still draw at exit
  auto key = std::make_tuple(pmFace, bold, italic);
  {
    // The lock is not held during the search. Two threads may both work out the same key; they
    // reach the same answer, and emplace keeps the first.
    std::lock_guard<std::mutex> g(memo->mu);
    auto it = memo->answers.find(key);
    if (it != memo->answers.end()) return it->second;
  }
  const int face = MatchFaceUncached(pmFace, bold, italic);
  std::lock_guard<std::mutex> g(memo->mu);
  if (memo->answers.size() < 4096) memo->answers.emplace(std::move(key), face);
  return face;
}

// Decodes one character and reports its length in used. A sequence that fails a check gives U+FFFD
// and uses one byte, so a caller can go on with the next byte; with n = 0 used is 0, and a caller
// looping on it must stop by itself.
uint32_t DecodeUtf8(const char* s, size_t n, size_t* used) {
  const auto* u = reinterpret_cast<const unsigned char*>(s);
  if (n == 0) {
    *used = 0;
    return 0;
  }
  unsigned char c = u[0];
  if (c < 0x80) {
    *used = 1;
    return c;
  }
  int len = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
  if (len == 0 || static_cast<size_t>(len) > n) {
    *used = 1;
    return 0xFFFD;
  }
  // Keeps the payload bits of the lead byte. For C3 BC: C3 & 1F = 3, then 3 << 6 | 3C = FC, which
  // is ü.
  uint32_t cp = c & (0x7F >> len);
  for (int i = 1; i < len; ++i) {
    if ((u[i] & 0xC0) != 0x80) {
      *used = 1;
      return 0xFFFD;
    }
    cp = (cp << 6) | (u[i] & 0x3F);
  }
  // Refuses longer encodings than needed, surrogates and values beyond U+10FFFF; E0 80 80 would
  // otherwise decode to 0.
  if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
    *used = 1;
    return 0xFFFD;
  }
  *used = static_cast<size_t>(len);
  return cp;
}

FontInstance::~FontInstance() {
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

// Returns null when the index, the file or the size is no good. The instance owns the FreeType
// face only once face_ is set; an exit between opening the face and that point has to release it
// itself.
std::unique_ptr<FontInstance> FontInstance::Create(int faceIndex, int pixelSize, bool synthBold, bool synthItalic,
                                                   bool outline) {
  const std::vector<FaceEntry>& cat = FaceCatalogue();
  if (!Library() || faceIndex < 0 || static_cast<size_t>(faceIndex) >= cat.size()) return nullptr;
  const FaceEntry& e = cat[static_cast<size_t>(faceIndex)];
  FT_Face face = nullptr;
  if (FT_New_Face(Library(), e.file.c_str(), e.index, &face) != 0) return nullptr;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  std::unique_ptr<FontInstance> f(new FontInstance());
  f->face_ = face;
  f->faceIndex_ = faceIndex;
  f->pixelSize_ = pixelSize;
  f->synthBold_ = synthBold;
  f->synthItalic_ = synthItalic;
  f->outline_ = outline;
  if (synthItalic) {
    // The entry 0x3333 is 0.2 in 16.16 fixed point: a point 10 pixels above the baseline moves 2
    // pixels to the right. FreeType applies the matrix whenever a glyph is loaded.
    FT_Matrix shear{0x10000, 0x3333, 0, 0x10000};  // about 11 degrees
    FT_Set_Transform(face, &shear, nullptr);
  }
  FontPixelMetrics& m = f->metrics_;
  const FT_Size_Metrics& sm = face->size->metrics;
  double scale = static_cast<double>(pixelSize) / face->units_per_EM;
  m.emHeight = pixelSize;
  // Sizes come in 64ths of a pixel and are rounded up so that no row is lost: 14.25 is 912, and
  // (912 + 63) >> 6 = 15. The descender is negative below the baseline, hence the minus.
  m.ascent = static_cast<int>((sm.ascender + 63) >> 6);
  m.descent = static_cast<int>((-sm.descender + 63) >> 6);
  m.externalLeading = std::max(0, static_cast<int>((sm.height + 32) >> 6) - m.ascent - m.descent);
  m.maxCharInc = static_cast<int>((sm.max_advance + 63) >> 6);
  m.fixed = FT_IS_FIXED_WIDTH(face) || e.mono;
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->xAvgCharWidth > 0) m.aveCharWidth = static_cast<int>(std::lround(os2->xAvgCharWidth * scale));
  else m.aveCharWidth = f->Advance('x');
  // sxHeight exists from version 2 of the table. Otherwise the letter x is rendered and measured,
  // which is why the size, transform and style fields are set before this point.
  if (os2 && os2->version >= 2 && os2->sxHeight > 0) m.xHeight = static_cast<int>(std::lround(os2->sxHeight * scale));
  else m.xHeight = f->GetGlyph('x').top;
  m.underscoreSize = std::max(1, static_cast<int>(std::lround(face->underline_thickness * scale)));
  m.underscorePosition = std::max(1, static_cast<int>(std::lround(-face->underline_position * scale)));
  m.underscorePosition = std::min(m.underscorePosition, std::max(1, m.descent - m.underscoreSize + 1));
  if (os2 && os2->yStrikeoutSize > 0) {
    m.strikeoutSize = std::max(1, static_cast<int>(std::lround(os2->yStrikeoutSize * scale)));
    m.strikeoutPosition = static_cast<int>(std::lround(os2->yStrikeoutPosition * scale));
  } else {
    m.strikeoutSize = m.underscoreSize;
    m.strikeoutPosition = std::max(1, m.xHeight / 2);
  }
  if (synthBold) m.aveCharWidth += 1, m.maxCharInc += 1;
  return f;
}

// References for code points from 128 up hold only until a later call empties the full table, so a
// caller must be done with one glyph before it asks for another.
const Glyph& FontInstance::GetGlyph(uint32_t cp) {
  if (cp < 128) {
    if (!ascii_[cp]) ascii_[cp] = Render(cp);
    return *ascii_[cp];
  }
  auto it = others_.find(cp);
  if (it != others_.end()) return it->second;
  if (others_.size() > 4096) others_.clear();
  return others_.emplace(cp, Render(cp)).first->second;
}

Glyph FontInstance::Render(uint32_t cp) {
  Glyph g;
  FT_Face face = static_cast<FT_Face>(face_);
  // Control characters take no room.
  if (cp < 0x20 || cp == 0x7F) return g;
  FT_UInt gi = FT_Get_Char_Index(face, cp);
  if (gi == 0 && cp != 0xFFFD) gi = FT_Get_Char_Index(face, 0xFFFD);
  if (FT_Load_Glyph(face, gi, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return g;
  FT_GlyphSlot slot = face->glyph;
  FT_Pos extra = 0;
  if (synthBold_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // One twentieth of the size in 64ths, but at least a whole pixel: 16 pixels give 51, raised to
    // 64; 40 give 128, two pixels. The outline must be changed before FT_Render_Glyph turns it
    // into a bitmap.
    extra = std::max<FT_Pos>(64, pixelSize_ * 64 / 20);
    FT_Outline_Embolden(&slot->outline, extra);
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
  // FT_Outline_Embolden leaves the advance alone, so the added width is counted here; 32 rounds to
  // the nearest pixel.
  g.advance = static_cast<int>((slot->advance.x + extra + 32) >> 6);
  const FT_Bitmap& b = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = static_cast<int>(b.width);
  g.height = static_cast<int>(b.rows);
  g.coverage.resize(static_cast<size_t>(g.width) * g.height);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      g.coverage[static_cast<size_t>(y) * g.width + x] = b.buffer[y * b.pitch + x];
  if (outline_ && g.width > 0) {
    // Hollow letters: the ring of pixels just outside the glyph.
    Glyph o = g;
    o.width = g.width + 2;
    o.height = g.height + 2;
    o.left = g.left - 1;
    o.top = g.top + 1;
    o.coverage.assign(static_cast<size_t>(o.width) * o.height, 0);
    auto at = [&](int x, int y) -> int {
      if (x < 0 || y < 0 || x >= g.width || y >= g.height) return 0;
      return g.coverage[static_cast<size_t>(y) * g.width + x];
    };
    for (int y = 0; y < o.height; ++y)
      for (int x = 0; x < o.width; ++x) {
        // The strongest of the nine pixels around, less the pixel's own coverage: beside a solid
        // stroke 255 - 0 = 255, inside it 255 - 255 = 0, on a half-covered edge 255 - 128 = 127.
        int mx = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) mx = std::max(mx, at(x - 1 + dx, y - 1 + dy));
        o.coverage[static_cast<size_t>(y) * o.width + x] = static_cast<uint8_t>(std::max(0, mx - at(x - 1, y - 1)));
      }
    g = std::move(o);
  }
  return g;
}

FontRequest SystemFontRequest() {
  FontRequest r;
  FontString fs = ParseFontString(kSystemFont);
  r.face = fs.face;
  // Adding 36, half of 72, rounds to the nearest: at 96 dots per inch 8 points are (768 + 36) /
  // 72, cut to 11.
  r.pixelSize = (fs.pointSize * kFontResolution + 36) / 72;
  r.system = true;
  return r;
}

FontRequest RequestFromFattrs(const FATTRS& f) {
  FontRequest r;
  // szFacename may fill its field without a terminating zero; the extra byte supplies one.
  char face[FACESIZE + 1] = {};
  std::copy_n(f.szFacename, FACESIZE, face);
  r.face = face;
  r.selection = f.fsSelection;
  r.pixelSize = f.lMaxBaselineExt > 0 ? f.lMaxBaselineExt : (10 * kFontResolution + 36) / 72;
  r.system = false;
  return r;
}

std::shared_ptr<FontInstance> GetFont(const FontRequest& req) {
  // Whatever changes the rendering must be in the key, or two different fonts would share one
  // instance.
  struct Key {
    int face, size;
    bool bold, italic, outline;
    auto operator<=>(const Key&) const = default;
  };
  // Never destroyed: other threads may still draw while the process ends.
  static auto* cache = new std::map<Key, std::shared_ptr<FontInstance>>;
  bool bold = req.selection & FATTR_SEL_BOLD, italic = req.selection & FATTR_SEL_ITALIC;
  int face = MatchFace(req.face.empty() ? std::string("WarpSans") : req.face, bold, italic);
  if (face < 0) return nullptr;
  const FaceEntry& e = FaceCatalogue()[static_cast<size_t>(face)];
  // Whatever the matched face lacks is made up.
  std::string lname = Lower(req.face);
  // MatchFace strips style words from its own copy of the name, so they are looked for again here.
  // "Helv Bold" is synthesised only if the matched face is lighter than demibold; with a real bold
  // face the strokes would be thickened twice.
  bool wantBold = bold || lname.find(" bold") != std::string::npos;
  bool wantItalic = italic || lname.find(" italic") != std::string::npos || lname.find(" oblique") != std::string::npos;
  Key key{face, std::clamp(req.pixelSize, 1, 512), wantBold && e.weight < FC_WEIGHT_DEMIBOLD,
          wantItalic && e.slant == 0, (req.selection & FATTR_SEL_OUTLINE) != 0};
  auto it = cache->find(key);
  if (it != cache->end()) return it->second;
  if (cache->size() > 64) cache->clear();  // instances still in use live on with their users
  std::shared_ptr<FontInstance> inst = FontInstance::Create(key.face, key.size, key.bold, key.italic, key.outline);
  if (!inst) return nullptr;
  return cache->emplace(key, std::move(inst)).first->second;
}

// The character box holds 16.16 fixed point and overrides the size in the font attributes, but not
// for the system font: 13.5 becomes 14 through the added half. The result is null when GetFont
// finds nothing.
std::shared_ptr<FontInstance> PSFont(PresSpace& ps) {
  FontRequest req = ps.attrs.font;
  if (!req.system && ps.attrs.charBox.cy > 0) req.pixelSize = (ps.attrs.charBox.cy + 0x8000) >> 16;
  return GetFont(req);
}

FontPixelMetrics EffectiveMetrics(FontInstance& font, const FontRequest& req) {
  FontPixelMetrics m = font.Metrics();
  if (req.system) {
    // The system font's cell is fixed so dialog units are the same everywhere.
    m.aveCharWidth = kSystemFontAveCharWidth;
    // The descent is settled first and the ascent takes the rest, so the two add up to the cell
    // height. In a cell of 16, an ascent of 13 gives 13 and 3, while one of 17 gives 15 and 1.
    m.descent = std::max(1, kSystemFontCharHeight - m.ascent);
    m.ascent = kSystemFontCharHeight - m.descent;
    m.externalLeading = 0;
  }
  return m;
}

FONTMETRICS MakeFontMetrics(FontInstance& font, const FontRequest& req) {
  FONTMETRICS fm{};
  const FaceEntry& e = font.Face();
  FontPixelMetrics m = EffectiveMetrics(font, req);
  std::string family = req.system ? std::string("WarpSans") : e.family;
  std::string face = req.system ? std::string("WarpSans") : e.face;
  std::snprintf(fm.szFamilyname, FACESIZE, "%s", family.c_str());
  std::snprintf(fm.szFacename, FACESIZE, "%s", face.c_str());
  fm.usCodePage = 1208;
  fm.lEmHeight = m.emHeight;
  fm.lXHeight = m.xHeight;
  fm.lMaxAscender = m.ascent;
  fm.lMaxDescender = m.descent;
  fm.lLowerCaseAscent = m.ascent;
  fm.lLowerCaseDescent = m.descent;
  fm.lMaxBaselineExt = m.ascent + m.descent;
  fm.lInternalLeading = std::max(0, fm.lMaxBaselineExt - m.emHeight);
  fm.lExternalLeading = m.externalLeading;
  fm.lAveCharWidth = m.aveCharWidth;
  fm.lMaxCharInc = m.maxCharInc;
  fm.lEmInc = m.fixed ? m.maxCharInc : m.emHeight;
  fm.sInlineDir = 0;
  fm.usWeightClass = static_cast<USHORT>(e.weight >= FC_WEIGHT_BOLD || font.SyntheticBold() ? 7 : 5);
  fm.usWidthClass = 5;
  fm.sXDeviceRes = kFontResolution;
  fm.sYDeviceRes = kFontResolution;
  fm.sFirstChar = 1;
  fm.sLastChar = 255;
  fm.sDefaultChar = '?' - 1;
  fm.sBreakChar = ' ' - 1;
  // In tenths of a point: 12 pixels at 96 dots per inch are (8640 + 48) / 96, cut to 90, that is 9
  // points.
  fm.sNominalPointSize = static_cast<SHORT>((m.emHeight * 72 * 10 + kFontResolution / 2) / kFontResolution);
  fm.sMinimumPointSize = 10;
  fm.sMaximumPointSize = 7200;
  fm.fsType = m.fixed ? FM_TYPE_FIXED : 0;
  fm.fsDefn = FM_DEFN_OUTLINE;
  // These three are drawn effects and come from the request, whereas bold and italic are reported
  // from the face actually used, real or synthesised. The request's FATTR bits are masked with FM
  // constants, so both sets must agree in value.
  USHORT sel = req.selection & (FM_SEL_UNDERSCORE | FM_SEL_STRIKEOUT | FM_SEL_OUTLINE);
  if (e.slant != 0 || font.SyntheticItalic()) sel |= FM_SEL_ITALIC;
  if (e.weight >= FC_WEIGHT_BOLD || font.SyntheticBold()) sel |= FM_SEL_BOLD;
  fm.fsSelection = sel;
  fm.lUnderscoreSize = m.underscoreSize;
  fm.lUnderscorePosition = m.underscorePosition;
  fm.lStrikeoutSize = m.strikeoutSize;
  fm.lStrikeoutPosition = m.strikeoutPosition;
  fm.lSubscriptXSize = fm.lSubscriptYSize = m.emHeight * 2 / 3;
  fm.lSuperscriptXSize = fm.lSuperscriptYSize = m.emHeight * 2 / 3;
  fm.lSubscriptYOffset = m.descent;
  fm.lSuperscriptYOffset = m.xHeight;
  fm.lMatch = 0;
  return fm;
}

}  // namespace os2::gpi
