// The graphics programming interface (PMGPI) as the programs and the controls use it:
// presentation spaces, device contexts, colours, lines, areas, bitmaps and fonts.
// Coordinates are pixels with the origin at the bottom left of the presentation space.
#pragma once

#include "os2/os2def.h"

using HRGN = LHANDLE;
using STR8 = char[8];
using PSTR8 = char*;

// Zero, the same as FALSE, so a plain truth test catches this failure but not GPI_ALTERROR, which
// is -1 and tests as true.
inline constexpr LONG GPI_ERROR = 0;
inline constexpr LONG GPI_OK = 1;
// Must be compared by value: `if (result)` takes -1 for success.
inline constexpr LONG GPI_ALTERROR = -1;
inline constexpr LONG DEV_ERROR = 0;
inline constexpr LONG DEV_OK = 1;

// Device contexts.
inline constexpr LONG OD_QUEUED = 2;
inline constexpr LONG OD_DIRECT = 5;
inline constexpr LONG OD_INFO = 6;
inline constexpr LONG OD_METAFILE = 7;
inline constexpr LONG OD_MEMORY = 8;
using PDEVOPENDATA = PVOID;

// GpiCreatePS options.
inline constexpr ULONG PU_ARBITRARY = 0x0004;
inline constexpr ULONG PU_PELS = 0x0008;
// Equal to PU_ARBITRARY | PU_PELS (4 + 8 = 12), so the page unit is a small number held in a field
// and not a set of flags. Mask the field out and compare it whole; testing the PU_PELS bit alone
// would also match PU_LOMETRIC.
inline constexpr ULONG PU_LOMETRIC = 0x000C;
inline constexpr ULONG GPIF_DEFAULT = 0;
inline constexpr ULONG GPIT_NORMAL = 0;
inline constexpr ULONG GPIT_MICRO = 0x1000;
inline constexpr ULONG GPIA_NOASSOC = 0;
// The unit, format, type and association parts use separate bits, so one value from each group is
// ORed together: PU_PELS | GPIF_DEFAULT | GPIT_MICRO | GPIA_ASSOC is 0x5008.
inline constexpr ULONG GPIA_ASSOC = 0x4000;

// Device capabilities.
inline constexpr LONG CAPS_FAMILY = 0;
// The CAPS_ values are positions in the list that DevQueryCaps reads from lStart, and alArray[0]
// receives the item at lStart. Starting at CAPS_HEIGHT with a count of 2 gives the height in
// element 0 and the width in element 1.
inline constexpr LONG CAPS_IO_CAPS = 1;
inline constexpr LONG CAPS_TECHNOLOGY = 2;
inline constexpr LONG CAPS_DRIVER_VERSION = 3;
inline constexpr LONG CAPS_HEIGHT = 4;
inline constexpr LONG CAPS_WIDTH = 5;
inline constexpr LONG CAPS_HEIGHT_IN_CHARS = 6;
inline constexpr LONG CAPS_WIDTH_IN_CHARS = 7;
inline constexpr LONG CAPS_VERTICAL_RESOLUTION = 8;
inline constexpr LONG CAPS_HORIZONTAL_RESOLUTION = 9;
inline constexpr LONG CAPS_CHAR_HEIGHT = 10;
inline constexpr LONG CAPS_CHAR_WIDTH = 11;
inline constexpr LONG CAPS_SMALL_CHAR_HEIGHT = 12;
inline constexpr LONG CAPS_SMALL_CHAR_WIDTH = 13;
inline constexpr LONG CAPS_COLORS = 14;
inline constexpr LONG CAPS_COLOR_PLANES = 15;
inline constexpr LONG CAPS_COLOR_BITCOUNT = 16;
inline constexpr LONG CAPS_COLOR_TABLE_SUPPORT = 17;
inline constexpr LONG CAPS_MOUSE_BUTTONS = 18;
// The numbering jumps from 18 to 33 and later from 34 to 37. An array indexed by these constants
// therefore has elements that no name here covers.
inline constexpr LONG CAPS_PHYS_COLORS = 33;
inline constexpr LONG CAPS_COLOR_INDEX = 34;
inline constexpr LONG CAPS_HORIZONTAL_FONT_RES = 37;
inline constexpr LONG CAPS_VERTICAL_FONT_RES = 38;
// One more than the highest index, 38, so an array of CAPS_COUNT values can be indexed by each
// CAPS_ constant above. It has to grow if a higher index is added.
inline constexpr LONG CAPS_COUNT = 39;

// Colour indexes.
inline constexpr LONG CLR_ERROR = -255;
// The special values from -5 to -1 lie between the table indexes, which start at 0, and the system
// colours, which end at -10. The sign and range of a colour index thus tell which kind it is.
inline constexpr LONG CLR_FALSE = -5;
inline constexpr LONG CLR_TRUE = -4;
inline constexpr LONG CLR_DEFAULT = -3;
inline constexpr LONG CLR_WHITE = -2;
inline constexpr LONG CLR_BLACK = -1;
// From here to CLR_PALEGRAY the indexes run from 0 to 15 without a gap, so they can address a
// table of 16 entries directly. CLR_WHITE and CLR_BLACK are negative and need their own handling
// before such a lookup.
inline constexpr LONG CLR_BACKGROUND = 0;
inline constexpr LONG CLR_BLUE = 1;
inline constexpr LONG CLR_RED = 2;
inline constexpr LONG CLR_PINK = 3;
inline constexpr LONG CLR_GREEN = 4;
inline constexpr LONG CLR_CYAN = 5;
inline constexpr LONG CLR_YELLOW = 6;
inline constexpr LONG CLR_NEUTRAL = 7;
inline constexpr LONG CLR_DARKGRAY = 8;
inline constexpr LONG CLR_DARKBLUE = 9;
inline constexpr LONG CLR_DARKRED = 10;
inline constexpr LONG CLR_DARKPINK = 11;
inline constexpr LONG CLR_DARKGREEN = 12;
inline constexpr LONG CLR_DARKCYAN = 13;
inline constexpr LONG CLR_BROWN = 14;
inline constexpr LONG CLR_PALEGRAY = 15;

// Plain RGB values of the basic colours.
inline constexpr LONG RGB_ERROR = -255;
// Black is 0 and so tests as false. Compare a queried RGB value with RGB_ERROR instead: -255 is
// 0xFFFFFF01 in 32 bits, and its non-zero top byte keeps it apart from all 0x00RRGGBB colours.
inline constexpr LONG RGB_BLACK = 0x00000000;
inline constexpr LONG RGB_BLUE = 0x000000FF;
inline constexpr LONG RGB_GREEN = 0x0000FF00;
inline constexpr LONG RGB_CYAN = 0x0000FFFF;
inline constexpr LONG RGB_RED = 0x00FF0000;
inline constexpr LONG RGB_PINK = 0x00FF00FF;
inline constexpr LONG RGB_YELLOW = 0x00FFFF00;
inline constexpr LONG RGB_WHITE = 0x00FFFFFF;

// System colours (negative indexes usable wherever a colour index is).
inline constexpr LONG SYSCLR_SHADOWHILITEBGND = -50;
// The values rise by one per line from -50 to -10. Subtracting SYSCLR_SHADOWHILITEBGND gives a
// table position from 0: SYSCLR_WINDOW is -20 - (-50) = 30.
inline constexpr LONG SYSCLR_SHADOWHILITEFGND = -49;
inline constexpr LONG SYSCLR_SHADOWTEXT = -48;
inline constexpr LONG SYSCLR_ENTRYFIELD = -47;
inline constexpr LONG SYSCLR_MENUDISABLEDTEXT = -46;
inline constexpr LONG SYSCLR_MENUHILITE = -45;
inline constexpr LONG SYSCLR_MENUHILITEBGND = -44;
inline constexpr LONG SYSCLR_PAGEBACKGROUND = -43;
inline constexpr LONG SYSCLR_FIELDBACKGROUND = -42;
inline constexpr LONG SYSCLR_BUTTONLIGHT = -41;
inline constexpr LONG SYSCLR_BUTTONMIDDLE = -40;
inline constexpr LONG SYSCLR_BUTTONDARK = -39;
inline constexpr LONG SYSCLR_BUTTONDEFAULT = -38;
inline constexpr LONG SYSCLR_TITLEBOTTOM = -37;
inline constexpr LONG SYSCLR_SHADOW = -36;
inline constexpr LONG SYSCLR_ICONTEXT = -35;
inline constexpr LONG SYSCLR_DIALOGBACKGROUND = -34;
inline constexpr LONG SYSCLR_HILITEFOREGROUND = -33;
inline constexpr LONG SYSCLR_HILITEBACKGROUND = -32;
inline constexpr LONG SYSCLR_INACTIVETITLETEXTBGND = -31;
inline constexpr LONG SYSCLR_ACTIVETITLETEXTBGND = -30;
inline constexpr LONG SYSCLR_INACTIVETITLETEXT = -29;
inline constexpr LONG SYSCLR_ACTIVETITLETEXT = -28;
inline constexpr LONG SYSCLR_OUTPUTTEXT = -27;
inline constexpr LONG SYSCLR_WINDOWSTATICTEXT = -26;
inline constexpr LONG SYSCLR_SCROLLBAR = -25;
inline constexpr LONG SYSCLR_BACKGROUND = -24;
inline constexpr LONG SYSCLR_ACTIVETITLE = -23;
inline constexpr LONG SYSCLR_INACTIVETITLE = -22;
inline constexpr LONG SYSCLR_MENU = -21;
inline constexpr LONG SYSCLR_WINDOW = -20;
inline constexpr LONG SYSCLR_WINDOWFRAME = -19;
inline constexpr LONG SYSCLR_MENUTEXT = -18;
inline constexpr LONG SYSCLR_WINDOWTEXT = -17;
inline constexpr LONG SYSCLR_TITLETEXT = -16;
inline constexpr LONG SYSCLR_ACTIVEBORDER = -15;
inline constexpr LONG SYSCLR_INACTIVEBORDER = -14;
inline constexpr LONG SYSCLR_APPWORKSPACE = -13;
inline constexpr LONG SYSCLR_HELPBACKGROUND = -12;
inline constexpr LONG SYSCLR_HELPTEXT = -11;
inline constexpr LONG SYSCLR_HELPHILITE = -10;
// The number of system colours and not an index: -10 - (-50) + 1 = 41. It must change together
// with the list above.
inline constexpr LONG SYSCLR_CSYSCOLORS = 41;

// Logical colour tables.
inline constexpr ULONG LCOL_RESET = 0x0001;
inline constexpr ULONG LCOL_REALIZABLE = 0x0002;
inline constexpr ULONG LCOL_PURECOLOR = 0x0004;
inline constexpr ULONG LCOL_OVERRIDE_DEFAULT_COLORS = 0x0008;
inline constexpr LONG LCOLF_DEFAULT = 0;
// The table holds pairs of index and RGB value, and lCount counts the array elements, not the
// pairs. Setting four colours takes a count of 8.
inline constexpr LONG LCOLF_INDRGB = 1;
// The table holds RGB values alone, given to consecutive indexes from lStart on.
inline constexpr LONG LCOLF_CONSECRGB = 2;
// In this mode a colour number is itself the RGB value and no table is looked up. The number 1 is
// then almost black (0x000001), while in index mode it is CLR_BLUE.
inline constexpr LONG LCOLF_RGB = 3;
inline constexpr LONG LCOLF_PALETTE = 4;
inline constexpr ULONG LCOLOPT_REALIZED = 0x0001;
inline constexpr ULONG LCOLOPT_INDEX = 0x0002;

// Foreground and background mixes.
inline constexpr LONG FM_ERROR = -1;
inline constexpr LONG FM_DEFAULT = 0;
inline constexpr LONG FM_OR = 1;
inline constexpr LONG FM_OVERPAINT = 2;
// The value 3 is not assigned, so the mixes are not one unbroken run.
inline constexpr LONG FM_XOR = 4;
inline constexpr LONG FM_LEAVEALONE = 5;
inline constexpr LONG FM_AND = 6;
inline constexpr LONG FM_SUBTRACT = 7;
inline constexpr LONG FM_MASKSRCNOT = 8;
inline constexpr LONG FM_ZERO = 9;
inline constexpr LONG FM_NOTMERGESRC = 10;
inline constexpr LONG FM_NOTXORSRC = 11;
inline constexpr LONG FM_INVERT = 12;
inline constexpr LONG FM_MERGESRCNOT = 13;
inline constexpr LONG FM_NOTCOPYSRC = 14;
inline constexpr LONG FM_MERGENOTSRC = 15;
inline constexpr LONG FM_NOTMASKSRC = 16;
inline constexpr LONG FM_ONE = 17;
// The background modes share their numbers with the foreground mixes of the same name, but they
// are a smaller set: a foreground mix above 5 has no counterpart here.
inline constexpr LONG BM_ERROR = -1;
inline constexpr LONG BM_DEFAULT = 0;
inline constexpr LONG BM_OR = 1;
inline constexpr LONG BM_OVERPAINT = 2;
inline constexpr LONG BM_XOR = 4;
inline constexpr LONG BM_LEAVEALONE = 5;

// Line types.
inline constexpr LONG LINETYPE_ERROR = -1;
inline constexpr LONG LINETYPE_DEFAULT = 0;
inline constexpr LONG LINETYPE_DOT = 1;
inline constexpr LONG LINETYPE_SHORTDASH = 2;
inline constexpr LONG LINETYPE_DASHDOT = 3;
inline constexpr LONG LINETYPE_DOUBLEDOT = 4;
inline constexpr LONG LINETYPE_LONGDASH = 5;
inline constexpr LONG LINETYPE_DASHDOUBLEDOT = 6;
inline constexpr LONG LINETYPE_SOLID = 7;
inline constexpr LONG LINETYPE_INVISIBLE = 8;
inline constexpr LONG LINETYPE_ALTERNATE = 9;

// Pattern symbols.
inline constexpr LONG PATSYM_ERROR = -1;
inline constexpr LONG PATSYM_DEFAULT = 0;
// From DENSE1 to DENSE8 the shading gets lighter, so the higher number is the thinner pattern.
inline constexpr LONG PATSYM_DENSE1 = 1;
inline constexpr LONG PATSYM_DENSE2 = 2;
inline constexpr LONG PATSYM_DENSE3 = 3;
inline constexpr LONG PATSYM_DENSE4 = 4;
inline constexpr LONG PATSYM_DENSE5 = 5;
inline constexpr LONG PATSYM_DENSE6 = 6;
inline constexpr LONG PATSYM_DENSE7 = 7;
inline constexpr LONG PATSYM_DENSE8 = 8;
inline constexpr LONG PATSYM_VERT = 9;
inline constexpr LONG PATSYM_HORIZ = 10;
inline constexpr LONG PATSYM_DIAG1 = 11;
inline constexpr LONG PATSYM_DIAG2 = 12;
inline constexpr LONG PATSYM_DIAG3 = 13;
inline constexpr LONG PATSYM_DIAG4 = 14;
inline constexpr LONG PATSYM_NOSHADE = 15;
inline constexpr LONG PATSYM_SOLID = 16;
inline constexpr LONG PATSYM_HALFTONE = 17;
inline constexpr LONG PATSYM_HATCH = 18;
inline constexpr LONG PATSYM_DIAGHATCH = 19;
// Stands apart from the run of 0 to 19, so a simple upper limit at PATSYM_DIAGHATCH would turn
// this symbol away.
inline constexpr LONG PATSYM_BLANK = 64;

// GpiBox.
inline constexpr LONG DRO_FILL = 1;
inline constexpr LONG DRO_OUTLINE = 2;
// The two bits together (1 | 2 = 3), so fill and outline can each be tested as a flag.
inline constexpr LONG DRO_OUTLINEFILL = 3;

// GpiBitBlt raster operations and options.
inline constexpr LONG ROP_SRCCOPY = 0x00CC;
// A raster operation is the truth table of its result, worked out on the bytes 0xF0 for the
// pattern, 0xCC for the source and 0xAA for the target. Source OR target is 0xCC | 0xAA = 0xEE,
// and source AND target is 0x88.
inline constexpr LONG ROP_SRCPAINT = 0x00EE;
inline constexpr LONG ROP_SRCAND = 0x0088;
inline constexpr LONG ROP_SRCINVERT = 0x0066;
inline constexpr LONG ROP_SRCERASE = 0x0044;
inline constexpr LONG ROP_NOTSRCCOPY = 0x0033;
inline constexpr LONG ROP_NOTSRCERASE = 0x0011;
inline constexpr LONG ROP_MERGECOPY = 0x00C0;
inline constexpr LONG ROP_MERGEPAINT = 0x00BB;
// The pattern byte itself, so the result does not depend on the source. That holds for a code when
// ((rop >> 2) ^ rop) & 0x33 is 0: 0xF0 gives 0, while ROP_SRCCOPY gives 0x33.
inline constexpr LONG ROP_PATCOPY = 0x00F0;
inline constexpr LONG ROP_PATPAINT = 0x00FB;
inline constexpr LONG ROP_PATINVERT = 0x005A;
inline constexpr LONG ROP_DSTINVERT = 0x0055;
inline constexpr LONG ROP_ZERO = 0x0000;
inline constexpr LONG ROP_ONE = 0x00FF;
inline constexpr ULONG BBO_OR = 0;
inline constexpr ULONG BBO_AND = 1;
// The BBO_ values say what becomes of the rows and columns dropped when an image shrinks: they are
// ORed or ANDed into their neighbours, or with this one simply left out.
inline constexpr ULONG BBO_IGNORE = 2;

// Bitmaps.
inline constexpr ULONG CBM_INIT = 0x0004;
// All bits set rather than zero, because GpiSetBitmap returns a null handle when no bitmap was
// selected before. Testing for null would mistake that normal case for a failure.
inline constexpr HBITMAP HBM_ERROR = static_cast<HBITMAP>(-1);
inline constexpr ULONG BCA_UNCOMP = 0;
inline constexpr ULONG BCA_RLE8 = 1;
inline constexpr ULONG BCA_RLE4 = 2;
inline constexpr ULONG BCA_HUFFMAN1D = 3;
inline constexpr ULONG BCA_RLE24 = 4;

#pragma pack(push, 1)
// Blue comes first, as in the 24-bit rows of a bitmap. This is the reverse of the red-first bytes
// used for PNG files, so rows cannot be copied across unchanged.
struct RGB {
  BYTE bBlue;
  BYTE bGreen;
  BYTE bRed;
};
// On a little-endian machine these four bytes, with fcOptions zero, read as one 0x00RRGGBB value:
// RGB_RED is stored as 00 00 FF 00.
struct RGB2 {
  BYTE bBlue;
  BYTE bGreen;
  BYTE bRed;
  BYTE fcOptions;
};
#pragma pack(pop)

// The short header has 16-bit sizes, so neither side can exceed 65535. Its fields after cbFix lie
// at other offsets than in BITMAPINFOHEADER2, so one cannot be cast to the other; cbFix tells
// which layout is in use.
struct BITMAPINFOHEADER {
  ULONG cbFix;  // 12
  USHORT cx;
  USHORT cy;
  USHORT cPlanes;
  USHORT cBitCount;
};

struct BITMAPINFOHEADER2 {
  // Set this before the header is passed on. A value of 16 ends just after cBitCount (4 + 4 + 4 +
  // 2 + 2), and 64 takes in the whole structure.
  ULONG cbFix;  // 16 to 64: only the fields it covers are read
  ULONG cx;
  ULONG cy;
  USHORT cPlanes;
  USHORT cBitCount;
  ULONG ulCompression;
  ULONG cbImage;
  ULONG cxResolution;
  ULONG cyResolution;
  // Occupies bytes 32 to 35, so it counts only when cbFix is at least 36.
  ULONG cclrUsed;
  ULONG cclrImportant;
  USHORT usUnits;
  USHORT usReserved;
  USHORT usRecording;
  USHORT usRendering;
  ULONG cSize1;
  ULONG cSize2;
  ULONG ulColorEncoding;
  ULONG ulIdentifier;
};
using PBITMAPINFOHEADER2 = BITMAPINFOHEADER2*;

// The header followed by the colour table (as many entries as the bit count allows
// or cclrUsed says).
struct BITMAPINFO2 {
  // The fields up to ulIdentifier repeat BITMAPINFOHEADER2 in the same order and with the same
  // types, 64 bytes in all. A change to one structure must be made in the other too.
  ULONG cbFix;
  ULONG cx;
  ULONG cy;
  USHORT cPlanes;
  USHORT cBitCount;
  ULONG ulCompression;
  ULONG cbImage;
  ULONG cxResolution;
  ULONG cyResolution;
  ULONG cclrUsed;
  ULONG cclrImportant;
  USHORT usUnits;
  USHORT usReserved;
  USHORT usRecording;
  USHORT usRendering;
  ULONG cSize1;
  ULONG cSize2;
  ULONG ulColorEncoding;
  ULONG ulIdentifier;
  // Declared with one element but used as a table of varying length, so the caller allocates the
  // rest. With 8 bits per pixel and the full header that is 64 + 256 * 4 = 1088 bytes, while
  // sizeof gives only 68.
  RGB2 argbColor[1];
};
using PBITMAPINFO2 = BITMAPINFO2*;

// Fonts.
inline constexpr int FACESIZE = 32;
inline constexpr USHORT FATTR_SEL_ITALIC = 0x0001;
inline constexpr USHORT FATTR_SEL_UNDERSCORE = 0x0002;
inline constexpr USHORT FATTR_SEL_OUTLINE = 0x0008;
inline constexpr USHORT FATTR_SEL_STRIKEOUT = 0x0010;
inline constexpr USHORT FATTR_SEL_BOLD = 0x0020;
// Differs from FM_TYPE_FIXED, which is 1. The fsType of a FONTMETRICS can't be copied into a
// FATTRS as it stands: the value 2 there means FM_TYPE_LICENSED.
inline constexpr USHORT FATTR_TYPE_FIXED = 0x0002;
inline constexpr USHORT FATTR_FONTUSE_NOMIX = 0x0002;
inline constexpr USHORT FATTR_FONTUSE_OUTLINE = 0x0004;
inline constexpr USHORT FATTR_FONTUSE_TRANSFORMABLE = 0x0008;
// Not a failure, but the requested font was not found and a default stands in for it. Compare with
// FONT_MATCH to learn whether the request was met, since both values test as true.
inline constexpr LONG FONT_DEFAULT = 1;
inline constexpr LONG FONT_MATCH = 2;
inline constexpr LONG LCID_DEFAULT = 0;
// Given to GpiDeleteSetId, this removes all the local identifiers of the presentation space at
// once.
inline constexpr LONG LCID_ALL = -1;

struct FATTRS {
  USHORT usRecordLength;
  USHORT fsSelection;
  // Zero leaves the choice of font to the other fields. A non-zero value taken from the lMatch of
  // a FONTMETRICS asks for exactly that font.
  LONG lMatch;
  // Holds at most 31 characters, as the terminating zero needs the last place.
  CHAR szFacename[FACESIZE];
  USHORT idRegistry;
  USHORT usCodePage;
  // This height and the width below select a bitmap font. An outline font is sized by the
  // character box, and both are then left at zero.
  LONG lMaxBaselineExt;
  LONG lAveCharWidth;
  USHORT fsType;
  USHORT fsFontUse;
};
using PFATTRS = FATTRS*;
// The fields add up to 2 + 2 + 4 + 32 + 2 + 2 + 4 + 4 + 2 + 2 = 56 without padding. The check also
// stops the build if LONG is not 4 bytes wide, as on systems where it would map to a 64-bit long.
static_assert(sizeof(FATTRS) == 56);

// FIXED has 16 bits of fraction, so a size of 12 units is written 12 * 65536 = 786432. A plain 12
// would be a tiny fraction of a unit.
struct SIZEF {
  FIXED cx;
  FIXED cy;
};

struct PANOSE {
  BYTE bFamilyType;
  BYTE bSerifStyle;
  BYTE bWeight;
  BYTE bProportion;
  BYTE bContrast;
  BYTE bStrokeVariation;
  BYTE bArmStyle;
  BYTE bLetterform;
  BYTE bMidline;
  BYTE bXHeight;
  BYTE fbPassedISO;
  BYTE fbFailedISO;
};

inline constexpr USHORT FM_TYPE_FIXED = 0x0001;
inline constexpr USHORT FM_TYPE_LICENSED = 0x0002;
inline constexpr USHORT FM_TYPE_KERNING = 0x0004;
inline constexpr USHORT FM_DEFN_OUTLINE = 0x0001;
inline constexpr USHORT FM_DEFN_IFI = 0x0002;
inline constexpr USHORT FM_DEFN_WIN = 0x0004;
inline constexpr USHORT FM_DEFN_GENERIC = 0x8000;
inline constexpr USHORT FM_SEL_ITALIC = 0x0001;
inline constexpr USHORT FM_SEL_UNDERSCORE = 0x0002;
// The FM_SEL_ bits match the FATTR_SEL_ bits of the same name, but this one has no partner there
// and must be masked out before a selection is copied into a FATTRS.
inline constexpr USHORT FM_SEL_NEGATIVE = 0x0004;
inline constexpr USHORT FM_SEL_OUTLINE = 0x0008;
inline constexpr USHORT FM_SEL_STRIKEOUT = 0x0010;
inline constexpr USHORT FM_SEL_BOLD = 0x0020;
inline constexpr ULONG QF_PUBLIC = 0x0001;
inline constexpr ULONG QF_PRIVATE = 0x0002;

struct FONTMETRICS {
  CHAR szFamilyname[FACESIZE];
  CHAR szFacename[FACESIZE];
  USHORT idRegistry;
  USHORT usCodePage;
  LONG lEmHeight;
  LONG lXHeight;
  LONG lMaxAscender;
  // Counted as a positive distance below the baseline. The ascender and descender add up to
  // lMaxBaselineExt, so 12 above and 4 below make 16.
  LONG lMaxDescender;
  LONG lLowerCaseAscent;
  LONG lLowerCaseDescent;
  LONG lInternalLeading;
  LONG lExternalLeading;
  LONG lAveCharWidth;
  LONG lMaxCharInc;
  LONG lEmInc;
  LONG lMaxBaselineExt;
  SHORT sCharSlope;
  SHORT sInlineDir;
  SHORT sCharRot;
  USHORT usWeightClass;
  USHORT usWidthClass;
  SHORT sXDeviceRes;
  SHORT sYDeviceRes;
  SHORT sFirstChar;
  SHORT sLastChar;
  SHORT sDefaultChar;
  SHORT sBreakChar;
  // The three point sizes are in tenths of a point: 120 means 12 points.
  SHORT sNominalPointSize;
  SHORT sMinimumPointSize;
  SHORT sMaximumPointSize;
  USHORT fsType;
  USHORT fsDefn;
  USHORT fsSelection;
  USHORT fsCapabilities;
  LONG lSubscriptXSize;
  LONG lSubscriptYSize;
  LONG lSubscriptXOffset;
  LONG lSubscriptYOffset;
  LONG lSuperscriptXSize;
  LONG lSuperscriptYSize;
  LONG lSuperscriptXOffset;
  LONG lSuperscriptYOffset;
  LONG lUnderscoreSize;
  LONG lUnderscorePosition;
  LONG lStrikeoutSize;
  LONG lStrikeoutPosition;
  SHORT sKerningPairs;
  SHORT sFamilyClass;
  LONG lMatch;
  LONG FamilyNameAtom;
  LONG FaceNameAtom;
  PANOSE panose;
};
using PFONTMETRICS = FONTMETRICS*;

// GpiQueryTextBox corners.
inline constexpr LONG TXTBOX_TOPLEFT = 0;
inline constexpr LONG TXTBOX_BOTTOMLEFT = 1;
inline constexpr LONG TXTBOX_TOPRIGHT = 2;
inline constexpr LONG TXTBOX_BOTTOMRIGHT = 3;
// Not a corner: the point where a following string would start.
inline constexpr LONG TXTBOX_CONCAT = 4;
// Size of the array that receives the four corners and the TXTBOX_CONCAT point.
inline constexpr LONG TXTBOX_COUNT = 5;

// Clipping results.
inline constexpr LONG RGN_ERROR = 0;
// An empty clip region is a successful result and tests as true, although nothing can be drawn in
// it.
inline constexpr LONG RGN_NULL = 1;
inline constexpr LONG RGN_RECT = 2;
inline constexpr LONG RGN_COMPLEX = 3;

// Device contexts and presentation spaces.
HDC DevOpenDC(HAB hab, LONG lType, PCSZ pszToken, LONG lCount, PDEVOPENDATA pdopData, HDC hdcComp);
// The result is the other way round from the BOOL calls here: a non-zero value means failure.
HDC DevCloseDC(HDC hdc);  // NULLHANDLE on success, the DC on failure
BOOL DevQueryCaps(HDC hdc, LONG lStart, LONG lCount, PLONG alArray);
HPS GpiCreatePS(HAB hab, HDC hdc, const SIZEL* psizlSize, ULONG flOptions);
BOOL GpiDestroyPS(HPS hps);
BOOL GpiAssociate(HPS hps, HDC hdc);
HDC GpiQueryDevice(HPS hps);
BOOL GpiErase(HPS hps);
BOOL GpiSavePS(HPS hps);  // returns the save level (1, 2, ...) or 0
// A positive lPSid names a level returned by GpiSavePS, and a negative one counts back from the
// latest, so -1 undoes the last save. Going back to level 1 of 3 discards levels 2 and 3 as well.
BOOL GpiRestorePS(HPS hps, LONG lPSid);

// Colour.
BOOL GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG lStart, LONG lCount, const LONG* alTable);
LONG GpiQueryColorIndex(HPS hps, ULONG flOptions, LONG lRgbColor);
LONG GpiQueryNearestColor(HPS hps, ULONG flOptions, LONG lRgbIn);
LONG GpiQueryRGBColor(HPS hps, ULONG flOptions, LONG lColorIndex);
BOOL GpiSetColor(HPS hps, LONG lColor);
LONG GpiQueryColor(HPS hps);
BOOL GpiSetBackColor(HPS hps, LONG lColor);
LONG GpiQueryBackColor(HPS hps);
BOOL GpiSetMix(HPS hps, LONG lMixMode);
LONG GpiQueryMix(HPS hps);
BOOL GpiSetBackMix(HPS hps, LONG lMixMode);
LONG GpiQueryBackMix(HPS hps);

// Lines and areas.
BOOL GpiMove(HPS hps, const POINTL* pptlPoint);
BOOL GpiSetCurrentPosition(HPS hps, const POINTL* pptlPoint);
BOOL GpiQueryCurrentPosition(HPS hps, PPOINTL pptlPoint);
LONG GpiLine(HPS hps, const POINTL* pptlEndPoint);
// The first line starts at the current position, so lCount points draw lCount lines, and the last
// point becomes the current position.
LONG GpiPolyLine(HPS hps, LONG lCount, const POINTL* aptlPoints);
// The current position is one corner and pptlPoint the opposite one, so GpiMove has to come first.
LONG GpiBox(HPS hps, LONG lControl, const POINTL* pptlPoint, LONG lHRound, LONG lVRound);
BOOL GpiSetLineType(HPS hps, LONG lLineType);
LONG GpiQueryLineType(HPS hps);
BOOL GpiSetPattern(HPS hps, LONG lPatternSymbol);
LONG GpiQueryPattern(HPS hps);
BOOL GpiSetPatternRefPoint(HPS hps, const POINTL* pptlRefPoint);
LONG GpiSetPel(HPS hps, const POINTL* pptlPoint);
LONG GpiQueryPel(HPS hps, const POINTL* pptlPoint);  // RGB in RGB mode, else the index (or nearest)

// Clipping (rectangles in the presentation space's coordinates, exclusive top and right).
LONG GpiIntersectClipRectangle(HPS hps, const RECTL* prclRectangle);
LONG GpiExcludeClipRectangle(HPS hps, const RECTL* prclRectangle);
LONG GpiQueryClipBox(HPS hps, PRECTL prclBound);

// Bitmaps.
HBITMAP GpiCreateBitmap(HPS hps, const BITMAPINFOHEADER2* pbmpNew, ULONG flOptions, const BYTE* pbInitData,
                        const BITMAPINFO2* pbmiInfoTable);
BOOL GpiDeleteBitmap(HBITMAP hbm);
HBITMAP GpiSetBitmap(HPS hps, HBITMAP hbm);  // the previous bitmap, HBM_ERROR on failure
BOOL GpiQueryBitmapParameters(HBITMAP hbm, BITMAPINFOHEADER* pbmpData);
BOOL GpiQueryBitmapInfoHeader(HBITMAP hbm, BITMAPINFOHEADER2* pbmpData);
// Scan lines of the bitmap selected into hps, as 1, 4, 8 or 24 bits per pixel by the
// header's cBitCount (24 by default); rows bottom first, each a multiple of 4 bytes.
LONG GpiQueryBitmapBits(HPS hps, LONG lScanStart, LONG lScans, PBYTE pbBuffer, BITMAPINFO2* pbmiInfoTable);
// A row takes ((cx * bits + 31) / 32) * 4 bytes. Five pixels at 24 bits need 15 bytes and are
// padded to 16; ten pixels at 1 bit take 4.
LONG GpiSetBitmapBits(HPS hps, LONG lScanStart, LONG lScans, const BYTE* pbBuffer, const BITMAPINFO2* pbmiInfoTable);
// The points are the target's bottom left and top right, then the source's bottom left. A fourth
// point, the source's top right, makes the copy stretch or shrink.
LONG GpiBitBlt(HPS hpsTarget, HPS hpsSource, LONG lCount, const POINTL* aptlPoints, LONG lRop, ULONG flOptions);

// Fonts and text.
LONG GpiCreateLogFont(HPS hps, const char* pName, LONG lLcid, const FATTRS* pfatAttrs);
BOOL GpiDeleteSetId(HPS hps, LONG lLcid);
BOOL GpiSetCharSet(HPS hps, LONG llcid);
LONG GpiQueryCharSet(HPS hps);
BOOL GpiSetCharBox(HPS hps, const SIZEF* psizfxBox);
BOOL GpiQueryCharBox(HPS hps, SIZEF* psizfxSize);
BOOL GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, PFONTMETRICS pfmMetrics);
// plReqFonts goes both ways: the room in afmMetrics on entry, the number filled in on return. The
// result is the number of fonts that did not fit, so a first call with 0 tells how much to
// allocate. lMetricsLength is the distance between entries.
LONG GpiQueryFonts(HPS hps, ULONG flOptions, PCSZ pszFacename, PLONG plReqFonts, LONG lMetricsLength,
                   PFONTMETRICS afmMetrics);
LONG GpiCharStringAt(HPS hps, const POINTL* pptlPoint, LONG lCount, PCSZ pchString);
LONG GpiCharString(HPS hps, LONG lCount, PCSZ pchString);
BOOL GpiQueryTextBox(HPS hps, LONG lCount1, PCSZ pchString, LONG lCount2, PPOINTL aptlPoints);
