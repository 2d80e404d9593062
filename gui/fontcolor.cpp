// Fonts, colours and presentation parameters of runtime windows.
#include "gui/fontcolor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "os2/gpi/gpi.h"
#include "os2/os2.h"

namespace {

constexpr const char* kMleKind = "Multi-Line Entry";

// The kind text, not the window class, selects how a font travels: multi-line entries take a
// FATTRS record by message, other kinds a font string as a presentation parameter. Setting and
// reading both ask here, so a font is read back the way it was stored.
bool IsMle(const GuiWindow* window) { return std::strcmp(window->kind, kMleKind) == 0; }

// The display's font resolutions (dots per inch), horizontal and vertical.
void FontResolution(LONG* horizontal, LONG* vertical) {
  // The preset 72 stays if the query writes nothing, and zero or negative answers are replaced
  // below, so callers may divide by the results.
  LONG caps[2] = {72, 72};
  HPS hps = WinGetScreenPS(HWND_DESKTOP);
  DevQueryCaps(GpiQueryDevice(hps), CAPS_HORIZONTAL_FONT_RES, 2, caps);
  WinReleasePS(hps);
  *horizontal = caps[0] > 0 ? caps[0] : 72;
  *vertical = caps[1] > 0 ? caps[1] : 72;
}

// The fonts of the screen that show as drawn: outline fonts, and bitmap fonts made for
// the display's resolution.
std::vector<FONTMETRICS> UsableFonts() {
  std::vector<FONTMETRICS> usable;
  HPS hps = WinGetScreenPS(HWND_DESKTOP);
  LONG count = 0;
  // With a count of 0 no record is copied and the return value is the number of fonts available,
  // which sizes the buffer for the second call.
  LONG total = GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, nullptr, &count, sizeof(FONTMETRICS), nullptr);
  std::vector<FONTMETRICS> all;
  if (total > 0) {
    try {
      all.resize(static_cast<size_t>(total));
    } catch (const std::bad_alloc&) {
      // When memory runs out the list is simply empty; the count becomes 0 and the second query is
      // skipped.
      all.clear();
    }
    count = static_cast<LONG>(all.size());
    if (count > 0) GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, nullptr, &count, sizeof(FONTMETRICS), all.data());
    // The second call leaves in count how many records it filled. Trimming to it keeps unfilled,
    // zeroed records out of the filter below.
    all.resize(static_cast<size_t>(std::max<LONG>(count, 0)));
  }
  WinReleasePS(hps);
  LONG xRes, yRes;
  FontResolution(&xRes, &yRes);
  for (const FONTMETRICS& fm : all)
    if ((fm.fsDefn & FM_DEFN_OUTLINE) || (fm.sXDeviceRes == xRes && fm.sYDeviceRes == yRes)) usable.push_back(fm);
  return usable;
}

}  // namespace

void GuiParseFontString(GuiFontSpec* spec, const char* fontString) {
  os2::gpi::FontString fs = os2::gpi::ParseFontString(fontString);
  spec->size = fs.pointSize;
  // Clearing all 33 bytes first supplies the terminator, since at most 32 are copied over them.
  std::memset(spec->face, 0, sizeof spec->face);
  std::memcpy(spec->face, fs.face.data(), std::min(fs.face.size(), GUI_FACE_SIZE));
  spec->selection = fs.selection;
}

void GuiFontAttrsFromString(FATTRS* attrs, const char* fontString) {
  GuiFontSpec spec;
  GuiParseFontString(&spec, fontString);
  LONG xRes, yRes;
  FontResolution(&xRes, &yRes);
  std::memset(attrs, 0, sizeof *attrs);
  attrs->usRecordLength = sizeof(FATTRS);
  attrs->fsSelection = static_cast<USHORT>(spec.selection);
  // A face of the full 32 bytes fills the field without a terminator, so code reading szFacename
  // back copies it into a buffer one byte longer.
  std::memcpy(attrs->szFacename, spec.face, GUI_FACE_SIZE);
  // Points become pixels at 72 points to the inch, rounded down: 8 points at 96 dots per inch give
  // 8 * 96 / 72 = 10.
  attrs->lMaxBaselineExt = spec.size * yRes / 72;
  attrs->lAveCharWidth = spec.size * xRes / 72;
  attrs->fsFontUse = FATTR_FONTUSE_OUTLINE | FATTR_FONTUSE_TRANSFORMABLE;
}

LONG GuiGetColor(const GuiWindow* window, ULONG ppId) {
  LONG rgb = -1;
  ULONG found = 0;
  if (!window || !window->client) return -1;
  // A parameter that is absent, or whose length is not that of a LONG, counts as not set.
  if (WinQueryPresParam(window->client, ppId, 0, &found, sizeof rgb, &rgb, QPF_NOINHERIT) != sizeof rgb) return -1;
  return rgb;
}

LONG GuiSetColor(const GuiWindow* window, ULONG ppId, LONG rgb) {
  if (!window || !window->client) return 0;
  if (rgb == -1) return WinRemovePresParam(window->client, ppId) ? 1 : 0;
  if (ppId == PP_BACKGROUNDCOLOR) {
    HPS hps = WinGetPS(window->client);
    if (hps) {
      // RGB mode makes the presentation space read rgb as a colour value and not as a colour
      // index. If no space is available or the query fails, the value is stored as given.
      GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
      LONG nearest = GpiQueryNearestColor(hps, 0, rgb);
      WinReleasePS(hps);
      if (nearest >= 0) rgb = nearest;
    }
  }
  return WinSetPresParam(window->client, ppId, sizeof rgb, &rgb) ? 1 : 0;
}

LONG GuiQueryColor(HWND hwnd, ULONG rgbId, ULONG indexId, LONG defaultColor) {
  LONG value = 0;
  ULONG found = 0;
  // Without QPF_NOINHERIT the search goes up the owner chain, and QPF_ID2COLORINDEX turns a value
  // found under indexId into RGB, so both parameters yield the same kind of result.
  if (WinQueryPresParam(hwnd, rgbId, indexId, &found, sizeof value, &value, QPF_ID2COLORINDEX) == sizeof value)
    return value;
  // System colour indices are negative, so an RGB default such as 0x00FF8000 fails the upper bound
  // and goes on to the presentation space.
  if (defaultColor >= SYSCLR_SHADOWHILITEBGND && defaultColor <= -10)
    return WinQuerySysColor(HWND_DESKTOP, defaultColor, 0);
  HPS hps = WinGetPS(hwnd);
  if (!hps) return defaultColor;
  LONG realised = GpiQueryRGBColor(hps, LCOLOPT_REALIZED, defaultColor);
  WinReleasePS(hps);
  return realised == -1 ? defaultColor : realised;
}

void GuiPaintBackground(HWND hwnd, HPS hps) {
  // GuiQueryColor answers in RGB, so the space must be in RGB mode before the fill; otherwise the
  // value would be taken for a colour index.
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  LONG color = GuiQueryColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_DIALOGBACKGROUND);
  RECTL rect;
  WinQueryWindowRect(hwnd, &rect);
  WinFillRect(hps, &rect, color);
}

void GuiSetFont(const GuiWindow* window, const GuiString* fontString) {
  if (!window || !window->client) return;
  const char* text = GuiStringText(fontString);
  const bool empty = !text || !*text;
  if (IsMle(window)) {
    FATTRS attrs;
    // For a null or empty text the record stays unfilled, and the message below carries a null
    // pointer in its place.
    if (!empty) GuiFontAttrsFromString(&attrs, text);
    WinSendMsg(window->client, MLM_SETFONT, empty ? nullptr : MPFROMP(&attrs), nullptr);
    return;
  }
  if (empty) {
    WinRemovePresParam(window->client, PP_FONTNAMESIZE);
    return;
  }
  // The length includes the terminator, so the stored parameter is a complete C string.
  WinSetPresParam(window->client, PP_FONTNAMESIZE, static_cast<ULONG>(std::strlen(text) + 1),
                  const_cast<char*>(text));
}

GuiString* GuiGetFont(GuiString* result, const GuiWindow* window) {
  char text[101] = {};
  if (window && window->client) {
    if (IsMle(window)) {
      FATTRS attrs{};
      attrs.usRecordLength = sizeof attrs;
      if (WinSendMsg(window->client, MLM_QUERYFONT, MPFROMP(&attrs), nullptr) && attrs.szFacename[0]) {
        // The record holds the height in pixels; the font string wants points.
        LONG xRes, yRes;
        FontResolution(&xRes, &yRes);
        char face[FACESIZE + 1] = {};
        std::memcpy(face, attrs.szFacename, FACESIZE);
        // Adding half the divisor rounds to the nearest point and undoes the rounding down in
        // GuiFontAttrsFromString: 8 points became 10 pixels, and (10 * 72 + 48) / 96 = 8, where
        // plain division would give 7.
        std::snprintf(text, sizeof text, "%d.%s", static_cast<int>((attrs.lMaxBaselineExt * 72 + yRes / 2) / yRes),
                      face);
      }
    } else {
      ULONG found = 0;
      WinQueryPresParam(window->client, PP_FONTNAMESIZE, 0, &found, 100, text, QPF_NOINHERIT);
      text[100] = '\0';
    }
  }
  GuiStringConstructText(result, text);
  return result;
}

LONG GuiFontCount() { return static_cast<LONG>(UsableFonts().size()); }

GuiString* GuiFontName(GuiString* result, LONG index) {
  // The list is queried afresh on each call, so an index matches an earlier GuiFontCount as long
  // as the installed fonts have not changed. An index outside the list yields the empty text, not
  // a null string.
  std::vector<FONTMETRICS> fonts = UsableFonts();
  char text[64] = {};
  if (index >= 0 && static_cast<size_t>(index) < fonts.size()) {
    const FONTMETRICS& fm = fonts[static_cast<size_t>(index)];
    char face[FACESIZE + 1] = {};
    std::memcpy(face, fm.szFacename, FACESIZE);
    // The nominal size is in tenths of a point, so 80 is written as 8.
    std::snprintf(text, sizeof text, "%d.%s", fm.sNominalPointSize / 10, face);
  }
  GuiStringConstructText(result, text);
  return result;
}
