// The standard dialogs every program gets from the system: the file dialog and
// the font dialog. Their records keep OS/2's 32-bit layout (programs fill them
// field by field and may keep them in files), so pointer fields are 4-byte keys.
#pragma once

#include <cstddef>

#include "os2/dos/ptr32.h"
#include "os2/gpi/pmgpi.h"
#include "os2/win/pmwin.h"

inline constexpr ULONG CCHMAXPATH = 260;

// File dialog styles.
inline constexpr ULONG FDS_CENTER = 0x00000001;
inline constexpr ULONG FDS_CUSTOM = 0x00000002;
inline constexpr ULONG FDS_FILTERUNION = 0x00000004;
inline constexpr ULONG FDS_HELPBUTTON = 0x00000008;
inline constexpr ULONG FDS_APPLYBUTTON = 0x00000010;
inline constexpr ULONG FDS_PRELOAD_VOLINFO = 0x00000020;
inline constexpr ULONG FDS_MODELESS = 0x00000040;
inline constexpr ULONG FDS_INCLUDE_EAS = 0x00000080;
inline constexpr ULONG FDS_OPEN_DIALOG = 0x00000100;
inline constexpr ULONG FDS_SAVEAS_DIALOG = 0x00000200;
inline constexpr ULONG FDS_MULTIPLESEL = 0x00000400;
inline constexpr ULONG FDS_ENABLEFILELB = 0x00000800;

// Font dialog styles.
inline constexpr ULONG FNTS_CENTER = 0x00000001;
inline constexpr ULONG FNTS_CUSTOM = 0x00000002;
inline constexpr ULONG FNTS_OWNERDRAWPREVIEW = 0x00000004;
inline constexpr ULONG FNTS_HELPBUTTON = 0x00000008;
inline constexpr ULONG FNTS_APPLYBUTTON = 0x00000010;
inline constexpr ULONG FNTS_RESETBUTTON = 0x00000020;
inline constexpr ULONG FNTS_MODELESS = 0x00000040;
inline constexpr ULONG FNTS_INITFROMFATTRS = 0x00000080;
inline constexpr ULONG FNTS_BITMAPONLY = 0x00000100;
inline constexpr ULONG FNTS_VECTORONLY = 0x00000200;
inline constexpr ULONG FNTS_FIXEDWIDTHONLY = 0x00000400;
inline constexpr ULONG FNTS_PROPORTIONALONLY = 0x00000800;
inline constexpr ULONG FNTS_NOSYNTHESIZEDFONTS = 0x00001000;

// Font weights and widths as the font dialog reports them (usWeight, usWidth).
inline constexpr USHORT FWEIGHT_NORMAL = 5;
inline constexpr USHORT FWEIGHT_BOLD = 8;
inline constexpr USHORT FWIDTH_NORMAL = 5;

// The ids of the dialogs' controls; the help button is DID_HELP_BUTTON in both.
inline constexpr USHORT DID_HELP_BUTTON = 0x0103;
inline constexpr USHORT DID_FILE_DIALOG = 256;
inline constexpr USHORT DID_FILENAME_TXT = 257;
inline constexpr USHORT DID_FILENAME_ED = 258;
inline constexpr USHORT DID_DRIVE_TXT = 259;
inline constexpr USHORT DID_DRIVE_CB = 260;
inline constexpr USHORT DID_FILTER_TXT = 261;
inline constexpr USHORT DID_DIRECTORY_TXT = 263;
inline constexpr USHORT DID_DIRECTORY_LB = 264;
inline constexpr USHORT DID_FILES_TXT = 265;
inline constexpr USHORT DID_FILES_LB = 266;
inline constexpr USHORT DID_FONT_DIALOG = 300;
inline constexpr USHORT DID_NAME_PREFIX = 301;
inline constexpr USHORT DID_NAME = 302;
inline constexpr USHORT DID_STYLE_PREFIX = 303;
inline constexpr USHORT DID_STYLE = 304;
inline constexpr USHORT DID_SIZE_PREFIX = 305;
inline constexpr USHORT DID_SIZE = 306;
inline constexpr USHORT DID_SAMPLE_GROUPBOX = 307;
inline constexpr USHORT DID_SAMPLE = 308;
inline constexpr USHORT DID_OUTLINE = 309;
inline constexpr USHORT DID_UNDERSCORE = 310;
inline constexpr USHORT DID_STRIKEOUT = 311;
inline constexpr USHORT DID_SIZE_LIST = 312;

#pragma pack(push, 2)
struct FILEDLG {
  ULONG cbSize;
  ULONG fl;
  ULONG ulUser;
  LONG lReturn;
  LONG lSRC;
  P32<char> pszTitle;
  P32<char> pszOKButton;
  P32<void> pfnDlgProc;  // a program's own dialog procedure is not supported
  P32<char> pszIType;
  P32<P32<char>> papszITypeList;
  P32<char> pszIDrive;
  P32<P32<char>> papszIDriveList;
  HMODULE hMod;
  CHAR szFullFile[CCHMAXPATH];
  P32<P32<char>> papszFQFilename;
  ULONG ulFQFCount;
  USHORT usDlgId;
  SHORT x;
  SHORT y;
  SHORT sEAType;
};
using PFILEDLG = FILEDLG*;

struct FONTDLG {
  ULONG cbSize;
  HPS hpsScreen;
  HPS hpsPrinter;
  P32<char> pszTitle;
  P32<char> pszPreview;
  P32<char> pszPtSizeList;
  P32<void> pfnDlgProc;  // a program's own dialog procedure is not supported
  P32<char> pszFamilyname;
  FIXED fxPointSize;
  ULONG fl;
  ULONG flFlags;
  ULONG flType;
  ULONG flTypeMask;
  ULONG flStyle;
  ULONG flStyleMask;
  LONG clrFore;
  LONG clrBack;
  ULONG ulUser;
  LONG lReturn;
  LONG lSRC;
  LONG lEmHeight;
  LONG lXHeight;
  LONG lExternalLeading;
  HMODULE hMod;
  FATTRS fAttrs;
  SHORT sNominalPointSize;  // in tenths of a point
  USHORT usWeight;
  USHORT usWidth;
  SHORT x;
  SHORT y;
  USHORT usDlgId;
  USHORT usFamilyBufLen;
  USHORT usReserved;
};
using PFONTDLG = FONTDLG*;
#pragma pack(pop)

static_assert(sizeof(FILEDLG) == 328);
static_assert(offsetof(FILEDLG, lReturn) == 12 && offsetof(FILEDLG, pszTitle) == 20);
static_assert(offsetof(FILEDLG, szFullFile) == 52 && offsetof(FILEDLG, x) == 322);
static_assert(sizeof(FONTDLG) == 168);
static_assert(offsetof(FONTDLG, pszFamilyname) == 28 && offsetof(FONTDLG, fxPointSize) == 32);
static_assert(offsetof(FONTDLG, fl) == 36 && offsetof(FONTDLG, clrFore) == 60 && offsetof(FONTDLG, lReturn) == 72);
static_assert(offsetof(FONTDLG, fAttrs) == 96 && offsetof(FONTDLG, usFamilyBufLen) == 164);

// Both run modally on the calling thread and answer the dialog's frame (which
// is gone by then: a non-zero answer only says that the dialog ran), or
// NULLHANDLE when the record is unusable or the dialog could not be made. The
// choice is in lReturn: DID_OK with the result filled in, or DID_CANCEL with
// every other field as it was.
HWND WinFileDlg(HWND hwndParent, HWND hwndOwner, PFILEDLG pfild);
HWND WinFontDlg(HWND hwndParent, HWND hwndOwner, PFONTDLG pfntd);
