// Colour indexes, RGB mode, logical colour tables, mixes and the system colours.
#include "os2/gpi/gpi_impl.h"

namespace os2::gpi {

namespace {

// Turns the colour values programs pass in into 24-bit RGB, and stores the colour and mix
// attributes of a presentation space. A value may be a system colour, a special negative constant,
// a plain RGB number or an index into the space's own table, and ResolveColor decides which. The
// colour table and the RGB mode flag belong to each space, while the system colours sit in the
// shared state. The entry points take Lock() before touching either, and the helpers above them
// rely on that. This table seeds a space's colours and is indexed by CLR value, so its order
// matters.
constexpr uint32_t kDefaultTable[16] = {
    0xFFFFFF,  // CLR_BACKGROUND
    0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00,
    0x000000,  // CLR_NEUTRAL
    0x808080, 0x000080, 0x800000, 0x800080, 0x008000, 0x008080, 0x808000,
    0xCCCCCC,  // CLR_PALEGRAY
};

// The default scheme, indexed by SYSCLR value + 50: grey 3-D faces, dark blue active
// titles, white entry fields and windows.
constexpr uint32_t kDefaultSysColors[41] = {
    0x808080,  // SHADOWHILITEBGND
    0xFFFFFF,  // SHADOWHILITEFGND
    0x808080,  // SHADOWTEXT
    0xFFFFFF,  // ENTRYFIELD
    0x808080,  // MENUDISABLEDTEXT
    0xFFFFFF,  // MENUHILITE
    0x000080,  // MENUHILITEBGND
    0xFFFFFF,  // PAGEBACKGROUND
    0xCCCCCC,  // FIELDBACKGROUND
    0xFFFFFF,  // BUTTONLIGHT
    0xCCCCCC,  // BUTTONMIDDLE
    0x808080,  // BUTTONDARK
    0x000000,  // BUTTONDEFAULT
    0xCCCCCC,  // TITLEBOTTOM
    0x808080,  // SHADOW
    0xFFFFFF,  // ICONTEXT
    0xCCCCCC,  // DIALOGBACKGROUND
    0xFFFFFF,  // HILITEFOREGROUND
    0x000080,  // HILITEBACKGROUND
    0xCCCCCC,  // INACTIVETITLETEXTBGND
    0x000080,  // ACTIVETITLETEXTBGND
    0x404040,  // INACTIVETITLETEXT
    0xFFFFFF,  // ACTIVETITLETEXT
    0x000000,  // OUTPUTTEXT
    0x000000,  // WINDOWSTATICTEXT
    0xE0E0E0,  // SCROLLBAR
    0x008080,  // BACKGROUND (desktop)
    0x000080,  // ACTIVETITLE
    0xCCCCCC,  // INACTIVETITLE
    0xCCCCCC,  // MENU
    0xFFFFFF,  // WINDOW
    0x000000,  // WINDOWFRAME
    0x000000,  // MENUTEXT
    0x000000,  // WINDOWTEXT
    0xFFFFFF,  // TITLETEXT
    0xCCCCCC,  // ACTIVEBORDER
    0xCCCCCC,  // INACTIVEBORDER
    0xCCCCCC,  // APPWORKSPACE
    0xFFFFFF,  // HELPBACKGROUND
    0x000080,  // HELPTEXT
    0x008080,  // HELPHILITE
};

// The range lies wholly below zero, apart from the CLR constants, so a system colour can't be
// mistaken for a table index or an RGB value.
bool IsSysColor(LONG v) { return v >= SYSCLR_SHADOWHILITEBGND && v <= SYSCLR_HELPHILITE; }

}  // namespace

// Returns a fresh copy, so a space can change or grow its table without affecting another.
std::vector<uint32_t> DefaultColorTable() { return std::vector<uint32_t>(std::begin(kDefaultTable), std::end(kDefaultTable)); }

void InitSysColors(State& st) {
  // The bound comes from the destination, so sysColors must not have more entries than the 41
  // defaults.
  for (size_t i = 0; i < st.sysColors.size(); ++i) st.sysColors[i] = kDefaultSysColors[i];
}

// Takes no lock, so the caller must hold it. An index out of range gives 0, which is also a valid
// black; callers that need to tell them apart must check the range first.
uint32_t SysColor(LONG index) {
  if (!IsSysColor(index)) return 0;
  return St().sysColors[static_cast<size_t>(index - SYSCLR_SHADOWHILITEBGND)];
}

// Returns false and leaves *rgb untouched when the value has no meaning in the space's current
// mode. System colours and the special constants are tried first, so they work in both modes.
bool ResolveColor(const PresSpace& ps, LONG value, bool background, uint32_t* rgb) {
  if (IsSysColor(value)) {
    *rgb = SysColor(value);
    return true;
  }
  switch (value) {
    // The default depends on the role: white for a background, black for a foreground.
    case CLR_DEFAULT:
      *rgb = background ? 0xFFFFFF : 0x000000;
      return true;
    case CLR_WHITE:
    case CLR_TRUE:
      *rgb = 0xFFFFFF;
      return true;
    case CLR_BLACK:
    case CLR_FALSE:
      *rgb = 0x000000;
      return true;
    default:
      break;
  }
  // All negative values with a meaning were handled above. This also keeps the cast to size_t
  // below from turning a negative into a huge index.
  if (value < 0) return false;
  // The same number means different things by mode: 2 is the near-black 0x000002 in RGB mode, but
  // red, 0xFF0000, in the default table.
  if (ps.attrs.rgbMode) {
    if (value > 0xFFFFFF) return false;
    *rgb = static_cast<uint32_t>(value);
    return true;
  }
  if (static_cast<size_t>(value) >= ps.attrs.colorTable.size()) return false;
  *rgb = ps.attrs.colorTable[static_cast<size_t>(value)];
  return true;
}

// Serves callers that need some colour in any case. A stored value can stop resolving, as when
// 0x123456 was set in RGB mode and the space then went back to a table.
uint32_t ResolveColorOr(const PresSpace& ps, LONG value, bool background, uint32_t fallback) {
  uint32_t rgb;
  return ResolveColor(ps, value, background, &rgb) ? rgb : fallback;
}

}  // namespace os2::gpi

using namespace os2::gpi;

// Edits the table of one space and chooses between table and RGB mode. Loading entries in either
// form leaves RGB mode.
BOOL GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG lStart, LONG lCount, const LONG* alTable) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || lCount < 0 || (lCount > 0 && !alTable)) return FALSE;
  PsAttributes& a = ps->attrs;
  // Runs before the entries are loaded, so they are laid over the default table and not over
  // earlier changes.
  if (flOptions & LCOL_RESET) {
    a.colorTable = DefaultColorTable();
    a.rgbMode = false;
  }
  switch (lFormat) {
    case LCOLF_DEFAULT:
      a.colorTable = DefaultColorTable();
      a.rgbMode = false;
      return TRUE;
    case LCOLF_RGB:
      // The table is kept, because GpiQueryRGBColor can still read it by index in this mode.
      a.rgbMode = true;
      return TRUE;
    case LCOLF_CONSECRGB: {
      if (lStart < 0 || lStart + lCount > 0x10000) return FALSE;
      a.rgbMode = false;
      // The table only grows here, and any gap is filled with black. With 16 entries, lStart 20
      // and lCount 2 give 22 entries, of which 16 to 19 are 0.
      if (a.colorTable.size() < static_cast<size_t>(lStart + lCount)) a.colorTable.resize(lStart + lCount, 0);
      for (LONG i = 0; i < lCount; ++i) a.colorTable[lStart + i] = static_cast<uint32_t>(alTable[i]) & 0xFFFFFF;
      return TRUE;
    }
    case LCOLF_INDRGB: {
      // The array holds pairs of index and colour, and lCount counts single values, so it must be
      // even.
      if (lCount % 2) return FALSE;
      a.rgbMode = false;
      for (LONG i = 0; i + 1 < lCount; i += 2) {
        LONG index = alTable[i];
        if (index < 0 || index >= 0x10000) return FALSE;
        // Resizing to index + 1 makes the index itself valid: index 18 on a 16-entry table gives
        // 19 entries, with 16 and 17 black.
        if (a.colorTable.size() <= static_cast<size_t>(index)) a.colorTable.resize(index + 1, 0);
        a.colorTable[index] = static_cast<uint32_t>(alTable[i + 1]) & 0xFFFFFF;
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// In RGB mode the colour is its own index. Otherwise the table is searched for the entry with the
// smallest squared distance over red, green and blue.
LONG GpiQueryColorIndex(HPS hps, ULONG, LONG lRgbColor) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || lRgbColor < 0) return GPI_ALTERROR;
  uint32_t want = static_cast<uint32_t>(lRgbColor) & 0xFFFFFF;
  if (ps->attrs.rgbMode) return static_cast<LONG>(want);
  LONG best = 0;
  // A negative distance means no entry has been looked at yet, so the first one is taken whatever
  // its distance.
  long bestDist = -1;
  for (size_t i = 0; i < ps->attrs.colorTable.size(); ++i) {
    uint32_t c = ps->attrs.colorTable[i];
    long dr = long((c >> 16) & 255) - long((want >> 16) & 255);
    long dg = long((c >> 8) & 255) - long((want >> 8) & 255);
    long db = long(c & 255) - long(want & 255);
    long d = dr * dr + dg * dg + db * db;
    // The strict comparison lets the lowest index win a tie. For 0x0000F0 in the default table,
    // entry 1 (0x0000FF) is 15 away, squared 225, and beats entry 9 (0x000080) with 112 squared,
    // 12544.
    if (bestDist < 0 || d < bestDist) {
      bestDist = d;
      best = static_cast<LONG>(i);
    }
  }
  return best;
}

LONG GpiQueryNearestColor(HPS hps, ULONG, LONG lRgbIn) {
  std::lock_guard lock(Lock());
  // Every buffer holds 24-bit colour, so each RGB value is shown as it is.
  if (!GetPS(hps) || lRgbIn < 0) return GPI_ALTERROR;
  return lRgbIn & 0xFFFFFF;
}

LONG GpiQueryRGBColor(HPS hps, ULONG flOptions, LONG lColorIndex) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps) return GPI_ALTERROR;
  uint32_t rgb;
  // With this option in RGB mode, 5 gives the table's 0x00FFFF; without it, 0x000005. A value
  // outside the table falls through to ResolveColor, so constants such as CLR_DEFAULT still get an
  // answer.
  if (flOptions & LCOLOPT_INDEX) {
    // The index is one of the table even in RGB mode.
    if (lColorIndex >= 0 && static_cast<size_t>(lColorIndex) < ps->attrs.colorTable.size()) {
      return static_cast<LONG>(ps->attrs.colorTable[static_cast<size_t>(lColorIndex)]);
    }
  }
  if (!ResolveColor(*ps, lColorIndex, false, &rgb)) return GPI_ALTERROR;
  return static_cast<LONG>(rgb);
}

// Takes the lock for both setters below, so they must not need it themselves.
static BOOL SetColorAttr(HPS hps, LONG value, bool background) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps) return FALSE;
  uint32_t rgb;
  // Resolving serves only as a check here. The value is stored as given, so the query functions
  // return the same constant or index that was set, and a refused value leaves the old one in
  // place.
  if (!ResolveColor(*ps, value, background, &rgb)) return FALSE;
  (background ? ps->attrs.backColor : ps->attrs.color) = value;
  return TRUE;
}

BOOL GpiSetColor(HPS hps, LONG lColor) { return SetColorAttr(hps, lColor, false); }
BOOL GpiSetBackColor(HPS hps, LONG lColor) { return SetColorAttr(hps, lColor, true); }

LONG GpiQueryColor(HPS hps) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  return ps ? ps->attrs.color : CLR_ERROR;
}

LONG GpiQueryBackColor(HPS hps) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  return ps ? ps->attrs.backColor : CLR_ERROR;
}

// Accepts the range from FM_DEFAULT to FM_ONE except 3.
BOOL GpiSetMix(HPS hps, LONG lMixMode) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || lMixMode < FM_DEFAULT || lMixMode > FM_ONE || lMixMode == 3) return FALSE;
  // The default is stored as the mix it stands for, so GpiQueryMix reports FM_OVERPAINT after
  // FM_DEFAULT was set.
  ps->attrs.mix = lMixMode == FM_DEFAULT ? FM_OVERPAINT : lMixMode;
  return TRUE;
}

LONG GpiQueryMix(HPS hps) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  return ps ? ps->attrs.mix : FM_ERROR;
}

BOOL GpiSetBackMix(HPS hps, LONG lMixMode) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps) return FALSE;
  // The accepted modes are listed one by one, so a new mode must be added here before it can be
  // set.
  if (lMixMode != BM_DEFAULT && lMixMode != BM_OR && lMixMode != BM_OVERPAINT && lMixMode != BM_XOR &&
      lMixMode != BM_LEAVEALONE)
    return FALSE;
  // Unlike the foreground mix, the default here leaves the background alone.
  ps->attrs.backMix = lMixMode == BM_DEFAULT ? BM_LEAVEALONE : lMixMode;
  return TRUE;
}

LONG GpiQueryBackMix(HPS hps) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  return ps ? ps->attrs.backMix : BM_ERROR;
}

// Uses no presentation space: plain indexes are answered from the built-in table, so changes made
// with GpiCreateLogColorTable don't show. Other values, CLR_DEFAULT among them, give CLR_ERROR.
LONG WinQuerySysColor(HWND, LONG clr, LONG) {
  std::lock_guard lock(Lock());
  if (clr >= SYSCLR_SHADOWHILITEBGND && clr <= SYSCLR_HELPHILITE) return static_cast<LONG>(SysColor(clr));
  // Plain colour indexes answer their default RGB value.
  if (clr >= CLR_BACKGROUND && clr <= CLR_PALEGRAY) return static_cast<LONG>(DefaultColorTable()[clr]);
  if (clr == CLR_WHITE) return 0xFFFFFF;
  if (clr == CLR_BLACK) return 0;
  return CLR_ERROR;
}

// Changes the shared system colours, so every space that resolves a SYSCLR value afterwards sees
// the new colour.
BOOL WinSetSysColors(HWND, ULONG, ULONG flFormat, LONG clrFirst, ULONG cclr, const LONG* pclr) {
  std::lock_guard lock(Lock());
  if (!pclr) return FALSE;
  State& st = St();
  if (flFormat == static_cast<ULONG>(LCOLF_INDRGB)) {
    // cclr counts single values, two for each colour changed, so an odd count would leave an index
    // without its colour.
    if (cclr % 2) return FALSE;
    for (ULONG i = 0; i + 1 < cclr; i += 2) {
      LONG idx = pclr[i];
      if (idx < SYSCLR_SHADOWHILITEBGND || idx > SYSCLR_HELPHILITE) return FALSE;
      // Subtracting the lowest SYSCLR value turns the negative index into an array position
      // starting at 0. The mask drops the top byte, keeping entries within 24 bits.
      st.sysColors[static_cast<size_t>(idx - SYSCLR_SHADOWHILITEBGND)] = static_cast<uint32_t>(pclr[i + 1]) & 0xFFFFFF;
    }
    return TRUE;
  }
  // The array holds colours only, for consecutive indexes from clrFirst upward. Starting at
  // SYSCLR_SHADOWHILITEBGND, two colours fill positions 0 and 1.
  if (flFormat == static_cast<ULONG>(LCOLF_CONSECRGB)) {
    if (clrFirst < SYSCLR_SHADOWHILITEBGND || clrFirst + static_cast<LONG>(cclr) - 1 > SYSCLR_HELPHILITE) return FALSE;
    for (ULONG i = 0; i < cclr; ++i)
      st.sysColors[static_cast<size_t>(clrFirst + static_cast<LONG>(i) - SYSCLR_SHADOWHILITEBGND)] =
          static_cast<uint32_t>(pclr[i]) & 0xFFFFFF;
    return TRUE;
  }
  return FALSE;
}
