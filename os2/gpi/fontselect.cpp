// Font strings, logical fonts and the font list.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "os2/gpi/font.h"

namespace os2::gpi {

FontString ParseFontString(const char* text) {
  FontString fs;
  if (!text) return fs;
  // The size follows the usual leading-digits rule: "10.Courier" and "10x" give 10.
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  long size = 0;
  while (std::isdigit(static_cast<unsigned char>(*p)) && size < 100000) size = size * 10 + (*p++ - '0');
  fs.pointSize = static_cast<int>(size);
  const char* dot = std::strchr(text, '.');
  if (!dot) return fs;
  const char* faceStart = dot + 1;
  const char* faceEnd = std::strchr(faceStart, '.');
  size_t faceLen = faceEnd ? static_cast<size_t>(faceEnd - faceStart) : std::strlen(faceStart);
  fs.face.assign(faceStart, std::min<size_t>(faceLen, FACESIZE));
  // Attribute parts count when they begin with the whole word ("Outlined" does too).
  for (const char* part = faceEnd; part; part = std::strchr(part + 1, '.')) {
    const char* a = part + 1;
    if (std::strncmp(a, "Outline", 7) == 0) fs.selection |= FATTR_SEL_OUTLINE;
    else if (std::strncmp(a, "Underscore", 10) == 0) fs.selection |= FATTR_SEL_UNDERSCORE;
    else if (std::strncmp(a, "Strikeout", 9) == 0) fs.selection |= FATTR_SEL_STRIKEOUT;
  }
  return fs;
}

FATTRS FattrsFromFontString(const char* text) {
  FontString fs = ParseFontString(text);
  FATTRS f{};
  f.usRecordLength = sizeof(FATTRS);
  f.fsSelection = fs.selection;
  std::memcpy(f.szFacename, fs.face.data(), std::min<size_t>(fs.face.size(), FACESIZE));
  f.lMaxBaselineExt = fs.pointSize * kFontResolution / 72;
  f.lAveCharWidth = fs.pointSize * kFontResolution / 72;
  f.fsFontUse = FATTR_FONTUSE_OUTLINE | FATTR_FONTUSE_TRANSFORMABLE;
  return f;
}

std::string MatchedFontFile(const char* faceName, bool bold, bool italic) {
  std::lock_guard lock(Lock());
  int i = MatchFace(faceName ? faceName : "", bold, italic);
  return i < 0 ? std::string() : FaceCatalogue()[static_cast<size_t>(i)].file;
}

BOOL SetPSFontString(HPS hps, const char* fontString) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps) return FALSE;
  FontString fs = ParseFontString(fontString);
  ps->attrs.lcid = 0;
  ps->attrs.charBox = SIZEF{0, 0};
  if (fs.pointSize <= 0 || fs.face.empty()) {
    ps->attrs.font = SystemFontRequest();
    return TRUE;
  }
  FontRequest r;
  r.face = fs.face;
  r.selection = fs.selection;
  r.pixelSize = (fs.pointSize * kFontResolution + 36) / 72;
  r.system = false;
  ps->attrs.font = r;
  return TRUE;
}

namespace {

const std::vector<FONTMETRICS>& FontList() {
  // Never destroyed: other threads may still ask while the process ends.
  static const auto* list = new std::vector<FONTMETRICS>([] {
    std::vector<FONTMETRICS> out;
    // The OS/2 names first, as the programs' templates use them, then every face.
    static const char* const kPmFaces[] = {"Helv", "Tms Rmn", "Courier", "System Proportional", "System VIO",
                                           "System Monospaced", "WarpSans"};
    auto add = [&](const std::string& name, bool alias) {
      FontRequest r;
      r.face = name;
      r.pixelSize = 16;  // 12 points: the nominal size the list reports
      r.system = false;
      std::shared_ptr<FontInstance> f = GetFont(r);
      if (!f) return;
      FONTMETRICS fm = MakeFontMetrics(*f, r);
      if (alias) {
        std::snprintf(fm.szFamilyname, FACESIZE, "%s", name.c_str());
        std::snprintf(fm.szFacename, FACESIZE, "%s", name.c_str());
      }
      fm.lMatch = static_cast<LONG>(out.size() + 1);
      out.push_back(fm);
    };
    for (const char* n : kPmFaces) add(n, true);
    for (const FaceEntry& e : FaceCatalogue()) add(e.face, false);
    return out;
  }());
  return *list;
}

bool SameName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}

}  // namespace

}  // namespace os2::gpi

using namespace os2::gpi;

LONG GpiCreateLogFont(HPS hps, const char*, LONG lLcid, const FATTRS* pfat) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !pfat || lLcid < 1 || lLcid > 254) return GPI_ERROR;
  if (ps->fonts.count(lLcid)) return GPI_ERROR;  // delete the set id first, as PM wants
  ps->fonts[lLcid] = *pfat;
  FontRequest r = RequestFromFattrs(*pfat);
  return GetFont(r) ? FONT_MATCH : FONT_DEFAULT;
}

BOOL GpiDeleteSetId(HPS hps, LONG lLcid) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps) return FALSE;
  if (lLcid == LCID_ALL) {
    ps->fonts.clear();
  } else if (!ps->fonts.erase(lLcid)) {
    return FALSE;
  }
  if (ps->attrs.lcid != 0 && !ps->fonts.count(ps->attrs.lcid)) {
    ps->attrs.lcid = 0;
    ps->attrs.font = SystemFontRequest();
  }
  return TRUE;
}

BOOL GpiSetCharSet(HPS hps, LONG lcid) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps) return FALSE;
  if (lcid == LCID_DEFAULT) {
    ps->attrs.lcid = 0;
    ps->attrs.font = SystemFontRequest();
    return TRUE;
  }
  auto it = ps->fonts.find(lcid);
  if (it == ps->fonts.end()) return FALSE;
  ps->attrs.lcid = lcid;
  ps->attrs.font = RequestFromFattrs(it->second);
  return TRUE;
}

LONG GpiQueryCharSet(HPS hps) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  return ps ? ps->attrs.lcid : GPI_ALTERROR;
}

BOOL GpiSetCharBox(HPS hps, const SIZEF* psizfx) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !psizfx || psizfx->cy < 0) return FALSE;
  ps->attrs.charBox = *psizfx;
  return TRUE;
}

BOOL GpiQueryCharBox(HPS hps, SIZEF* psizfx) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !psizfx) return FALSE;
  if (ps->attrs.charBox.cy > 0) {
    *psizfx = ps->attrs.charBox;
  } else {
    std::shared_ptr<FontInstance> f = PSFont(*ps);
    int em = f ? f->Metrics().emHeight : 0;
    *psizfx = SIZEF{MAKEFIXED(em, 0), MAKEFIXED(em, 0)};
  }
  return TRUE;
}

BOOL GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, PFONTMETRICS pfm) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !pfm || lMetricsLength < 0) return FALSE;
  std::shared_ptr<FontInstance> f = PSFont(*ps);
  if (!f) return FALSE;
  FontRequest req = ps->attrs.font;
  FONTMETRICS fm = MakeFontMetrics(*f, req);
  if (ps->attrs.lcid != 0) fm.lMatch = ps->attrs.lcid;
  std::memcpy(pfm, &fm, std::min<size_t>(static_cast<size_t>(lMetricsLength), sizeof fm));
  return TRUE;
}

LONG GpiQueryFonts(HPS hps, ULONG flOptions, PCSZ pszFacename, PLONG plReqFonts, LONG lMetricsLength,
                   PFONTMETRICS afm) {
  std::lock_guard lock(Lock());
  if (!GetPS(hps) || !plReqFonts || *plReqFonts < 0 || lMetricsLength < 0) return GPI_ALTERROR;
  if (!(flOptions & (QF_PUBLIC | QF_PRIVATE))) return GPI_ALTERROR;
  std::vector<const FONTMETRICS*> match;
  for (const FONTMETRICS& fm : FontList())
    if (!pszFacename || SameName(pszFacename, fm.szFacename) || SameName(pszFacename, fm.szFamilyname))
      match.push_back(&fm);
  LONG want = *plReqFonts;
  LONG n = afm ? std::min<LONG>(want, static_cast<LONG>(match.size())) : 0;
  size_t each = std::min<size_t>(static_cast<size_t>(lMetricsLength), sizeof(FONTMETRICS));
  for (LONG i = 0; i < n; ++i)
    std::memcpy(reinterpret_cast<char*>(afm) + static_cast<size_t>(i) * lMetricsLength, match[static_cast<size_t>(i)],
                each);
  *plReqFonts = n;
  return static_cast<LONG>(match.size()) - n;
}
