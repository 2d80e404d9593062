// WinFontDlg: families (the OS/2 names first, as programs store them, then
// every installed family), the styles a family has, a point size typed or
// picked, the underscore, strikeout and outline attributes, and a sample drawn
// in the font. OK hands back font attributes that the text controls accept.
#include "os2/dlg/fontdlg.h"

#include <atomic>

#include "os2/dlg/pmdlg.h"
#include "os2/dlg/stddlg_parts.h"
#include "os2/gpi/font.h"
#include "os2/win/state.h"
#include "os2/win/sysclasses.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace os2::dlg {

namespace {

// Runs a modal dialog for choosing a font and writes the choice into the caller's FONTDLG.
// WinFontDlg keeps a FontDialog on its stack, and the dialog window holds a pointer to it in
// QWL_USER while the loop runs. InitDialog fills the controls from the starting choice; from then
// on the controls themselves hold the choice, and CurrentChoice reads them afresh for the sample
// and for OK. Ok stores the accepted choice and its attributes in the FontDialog, and WinFontDlg
// copies them to the record after the loop, so Cancel changes nothing there but lReturn.
constexpr const char* kSampleClass = "FontDialogSample";
constexpr const char* kDefaultSample = "abcdABCD";
// The index is a pair of bits, 1 for bold and 2 for italic, so "Bold Italic" is 3. StyleBitsOf,
// FillStyles, ChosenStyle and CurrentChoice rely on this order.
constexpr const char* const kStyleNames[] = {"Normal", "Bold", "Italic", "Bold Italic"};
// Offered when the caller's own size list is missing or holds no usable number.
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 32, 36, 48, 72};
constexpr LONG kSampleSetId = 1;
constexpr ULONG kFixSize = WM_USER + 0x7F00;  // the dialog's own: back to the size field to correct it

// The OS/2 names programs keep in their settings; each stands for an installed
// family through the face matching.
constexpr const char* const kOs2Families[] = {"Courier", "Helv", "System Monospaced", "System Proportional",
                                              "System VIO", "Tms Rmn"};

bool IsBold(const gpi::FaceEntry& e) { return e.weight >= 180; }  // fontconfig's demibold and heavier

// Bit n of the result stands for kStyleNames[n]. A family with regular, bold and italic faces but
// no bold italic gives 1 + 2 + 4 = 7.
int StyleBitsOf(const std::string& installedFamily) {
  int bits = 1;  // Normal: every family can be drawn upright and regular
  for (const gpi::FaceEntry& e : gpi::FaceCatalogue()) {
    if (e.family != installedFamily) continue;
    const bool italic = e.slant != 0;
    bits |= 1 << ((IsBold(e) ? 1 : 0) + (italic ? 2 : 0));
  }
  return bits;
}

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, which bytes above 127 can be as plain
  // char; hence the cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Lives in WinFontDlg's frame for one run of the dialog and is shared by the dialog procedure and
// the sample.
struct FontDialog {
  FONTDLG* fd = nullptr;
  std::vector<FontFamily> families;
  // First the choice the dialog opens with; Ok overwrites it with the accepted one, which
  // WinFontDlg reads after the loop.
  FontChoice start;
  FATTRS result{};
  FontMeasures measures;
};

// Null before WM_INITDLG has stored the pointer and after WinFontDlg has cleared it, so callers
// have to test it.
FontDialog* StateOf(HWND dlg) { return static_cast<FontDialog*>(WinQueryWindowPtr(dlg, QWL_USER)); }

HWND Item(HWND dlg, USHORT id) { return WinWindowFromID(dlg, id); }

// The result points into s.families and holds only while that vector is unchanged; null when no
// family has the name.
const FontFamily* FamilyNamed(const FontDialog& s, const std::string& name) {
  const std::string l = Lower(name);
  for (const FontFamily& f : s.families)
    if (Lower(f.name) == l) return &f;
  return nullptr;
}

// The styles of the family now selected, Normal first; keeps the style that was
// chosen when the family has it.
void FillStyles(HWND dlg, FontDialog& s, int want) {
  HWND list = Item(dlg, DID_STYLE);
  // Depends on the family list's selection, so a family must be selected before this is called.
  // With none found, only Normal is offered.
  const FontFamily* f = FamilyNamed(s, ListItemText(Item(dlg, DID_NAME), ListSelection(Item(dlg, DID_NAME))));
  const int bits = f ? f->styles : 1;
  WinSendMsg(list, LM_DELETEALL, nullptr, nullptr);
  LONG select = 0;
  // i counts styles and row counts the rows inserted. With bits 5, Normal is row 0 and Italic row
  // 1, so a want of 2 selects row 1; a want of 3 is not there and leaves Normal selected.
  for (int i = 0, row = 0; i < 4; ++i) {
    if (!(bits & (1 << i))) continue;
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), const_cast<char*>(kStyleNames[i]));
    if (i == want) select = row;
    ++row;
  }
  WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(select), MPFROMSHORT(TRUE));
}

// Goes by the row's text, because row numbers shift when a family lacks a style. With no row
// selected the answer is Normal.
int ChosenStyle(HWND dlg) {
  const std::string name = ListItemText(Item(dlg, DID_STYLE), ListSelection(Item(dlg, DID_STYLE)));
  for (int i = 0; i < 4; ++i)
    if (name == kStyleNames[i]) return i;
  return 0;
}

bool Checked(HWND dlg, USHORT id) { return SHORT1FROMMR(WinSendMsg(Item(dlg, id), BM_QUERYCHECK, nullptr, nullptr)) != 0; }

// What the controls say now; nullopt while the size is not a usable number.
std::optional<FontChoice> CurrentChoice(HWND dlg) {
  FontChoice c;
  c.family = ListItemText(Item(dlg, DID_NAME), ListSelection(Item(dlg, DID_NAME)));
  // No family selected also counts as no choice, whatever the size says.
  if (c.family.empty()) return std::nullopt;
  const int style = ChosenStyle(dlg);
  c.bold = style & 1;
  c.italic = style & 2;
  c.underscore = Checked(dlg, DID_UNDERSCORE);
  c.strikeout = Checked(dlg, DID_STRIKEOUT);
  c.outline = Checked(dlg, DID_OUTLINE);
  std::optional<FIXED> size = ParsePointSize(WindowText(Item(dlg, DID_SIZE)));
  if (!size) return std::nullopt;
  c.pointSize = *size;
  return c;
}

// Tries the wanted name, then the family it would be drawn with, then "Helv"; if none is listed,
// the first row is selected.
void SelectFamily(HWND dlg, FontDialog& s, const std::string& wanted) {
  HWND list = Item(dlg, DID_NAME);
  const FontFamily* f = FamilyNamed(s, wanted);
  if (!f) {
    // A face the list does not show by that name: the family it is drawn with.
    const int face = gpi::MatchFace(wanted, false, false);
    if (face >= 0) f = FamilyNamed(s, gpi::FaceCatalogue()[static_cast<size_t>(face)].family);
  }
  if (!f) f = FamilyNamed(s, "Helv");
  LONG index = 0;
  if (f) {
    // The list sorts its rows on insertion, so a family's place in s.families is not its row
    // number and the row has to be found by text.
    const LONG n = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, nullptr, nullptr));
    for (LONG i = 0; i < n; ++i)
      if (ListItemText(list, i) == f->name) index = i;
  }
  WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(TRUE));
  // Leaves up to two rows in view above the selected one: row 5 puts row 3 at the top, row 1 puts
  // row 0 there.
  WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(std::max<LONG>(0, index - 2)), nullptr);
}

void InitDialog(HWND dlg, FontDialog& s) {
  // Stored before the controls are filled, so that a notification they send meanwhile finds the
  // state.
  WinSetWindowPtr(dlg, QWL_USER, &s);
  HWND names = Item(dlg, DID_NAME);
  for (const FontFamily& f : s.families)
    WinSendMsg(names, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), const_cast<char*>(f.name.c_str()));
  HWND sizes = Item(dlg, DID_SIZE_LIST);
  std::vector<std::string> sizeTexts;
  if (s.fd->pszPtSizeList) {
    const char* p = s.fd->pszPtSizeList;
    // strtol skips leading blanks and stops at the first character that is not part of a number.
    // Where it reads nothing, one character is passed over, so "8 10;12" gives 8, 10 and 12. The
    // step forward is what keeps the loop from standing still.
    while (*p) {
      char* end = nullptr;
      const long v = std::strtol(p, &end, 10);
      if (end == p) {
        ++p;
        continue;
      }
      if (v >= 1 && v <= kMaxPointSize) sizeTexts.push_back(std::to_string(v));
      p = end;
    }
  }
  if (sizeTexts.empty())
    for (int v : kSizes) sizeTexts.push_back(std::to_string(v));
  for (const std::string& t : sizeTexts)
    WinSendMsg(sizes, LM_INSERTITEM, MPFROMSHORT(LIT_END), const_cast<char*>(t.c_str()));
  WinSendMsg(Item(dlg, DID_SIZE), EM_SETTEXTLIMIT, MPFROMSHORT(8), nullptr);

  // The family comes first, since FillStyles reads the selected family to know which styles to
  // list.
  SelectFamily(dlg, s, s.start.family);
  FillStyles(dlg, s, (s.start.bold ? 1 : 0) + (s.start.italic ? 2 : 0));
  const std::string size = PointSizeText(s.start.pointSize);
  WinSetWindowText(Item(dlg, DID_SIZE), size.c_str());
  // Compared as text, so a size such as 10.5 that has no row leaves the list without a selection
  // and stands in the field alone.
  for (size_t i = 0; i < sizeTexts.size(); ++i)
    if (sizeTexts[i] == size) WinSendMsg(sizes, LM_SELECTITEM, MPFROMSHORT(i), MPFROMSHORT(TRUE));
  WinSendMsg(Item(dlg, DID_UNDERSCORE), BM_SETCHECK, MPFROMSHORT(s.start.underscore), nullptr);
  WinSendMsg(Item(dlg, DID_STRIKEOUT), BM_SETCHECK, MPFROMSHORT(s.start.strikeout), nullptr);
  WinSendMsg(Item(dlg, DID_OUTLINE), BM_SETCHECK, MPFROMSHORT(s.start.outline), nullptr);
}

void Ok(HWND dlg, FontDialog& s) {
  std::optional<FontChoice> c = CurrentChoice(dlg);
  if (!c) {
    WinMessageBox(HWND_DESKTOP, dlg, "The point size must be a number from 1 to 500, such as 10 or 10.5.",
                  WindowText(dlg).c_str(), 0, MB_OK | MB_ERROR | MB_MOVEABLE);
    // Once the dialog is active again (which gives the focus back to where it was).
    WinPostMsg(dlg, kFixSize, nullptr, nullptr);
    return;
  }
  // Both must be set before the dialog is dismissed, as WinFontDlg reads them once the loop ends.
  // This call also asks for the measures, which the sample does without.
  s.result = FattrsOfChoice(*c, &s.measures);
  s.start = *c;
  WinDismissDlg(dlg, DID_OK);
}

MRESULT FontDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_INITDLG) {
    InitDialog(dlg, *static_cast<FontDialog*>(mp2));
    // FALSE tells PM that the procedure has not set the focus itself, so the usual first control
    // gets it.
    return MRFROMLONG(FALSE);
  }
  FontDialog* s = StateOf(dlg);
  if (!s) return WinDefDlgProc(dlg, msg, mp1, mp2);
  switch (msg) {
    case WM_CONTROL: {
      const USHORT id = SHORT1FROMMP(mp1), code = SHORT2FROMMP(mp1);
      // LN_ENTER, a double click or Enter on a row, counts as OK in these three lists.
      if (code == LN_ENTER && (id == DID_NAME || id == DID_STYLE || id == DID_SIZE_LIST)) {
        Ok(dlg, *s);
        return nullptr;
      }
      // ChosenStyle is evaluated before FillStyles empties the style list, so the style survives a
      // change of family when the new one has it.
      if (id == DID_NAME && code == LN_SELECT) FillStyles(dlg, *s, ChosenStyle(dlg));
      if (id == DID_SIZE_LIST && code == LN_SELECT) {
        const std::string t = ListItemText(Item(dlg, DID_SIZE_LIST), ListSelection(Item(dlg, DID_SIZE_LIST)));
        // An empty text means that no row is selected, and must not wipe out a size the user has
        // typed.
        if (!t.empty() && t != WindowText(Item(dlg, DID_SIZE))) WinSetWindowText(Item(dlg, DID_SIZE), t.c_str());
      }
      // Done for the other notifications too, such as typing in the size field or a click on a
      // check box; the sample reads the controls again when it paints.
      WinInvalidateRect(Item(dlg, DID_SAMPLE), nullptr, FALSE);
      return nullptr;
    }
    case WM_COMMAND:
      switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
          Ok(dlg, *s);
          return nullptr;
        case DID_CANCEL:
          WinDismissDlg(dlg, DID_CANCEL);
          return nullptr;
        // Other commands stop here, because PM's default dialog procedure would dismiss the dialog
        // for them.
        default:
          return nullptr;
      }
    case kFixSize: {
      HWND size = Item(dlg, DID_SIZE);
      WinSetFocus(HWND_DESKTOP, size);
      // Selects the whole text, so that the next key typed replaces the bad size.
      WinSendMsg(size, EM_SETSEL, MPFROM2SHORT(0, 0x7FFF), nullptr);
      return nullptr;
    }
    case WM_HELP:
      return nullptr;  // no help of its own; the program's help hook has seen it in the loop
    default:
      return WinDefDlgProc(dlg, msg, mp1, mp2);
  }
}

// The sample: the preview text in the chosen font, centred, clipped to the box.
MRESULT SampleProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  // The sample keeps no state of its own; it takes the dialog's through its parent.
  HWND dlg = WinQueryWindow(hwnd, QW_PARENT);
  const FontDialog* s = StateOf(dlg);
  LONG fore = CLR_BLACK, back = CLR_WHITE;
  // Equal colours, as when both fields are left zero, would hide the text, so black on white is
  // used instead.
  if (s && s->fd->clrFore != s->fd->clrBack) {
    fore = s->fd->clrFore;
    back = s->fd->clrBack;
  }
  WinFillRect(hps, &r, back);
  // While the size is not usable, only the background is painted and the text comes back with the
  // next valid size.
  std::optional<FontChoice> c = s ? CurrentChoice(dlg) : std::nullopt;
  if (c) {
    const FATTRS f = FattrsOfChoice(*c, nullptr);
    const char* text = s->fd->pszPreview && *s->fd->pszPreview ? s->fd->pszPreview.get() : kDefaultSample;
    if (GpiCreateLogFont(hps, nullptr, kSampleSetId, &f) != GPI_ERROR) {
      GpiSetCharSet(hps, kSampleSetId);
      WinDrawText(hps, -1, text, &r, fore, back, DT_CENTER | DT_VCENTER);
      // The default set goes back in first, because a set that is still selected cannot be
      // deleted.
      GpiSetCharSet(hps, LCID_DEFAULT);
      GpiDeleteSetId(hps, kSampleSetId);
    }
  }
  WinEndPaint(hps);
  return nullptr;
}

// Where each control sits, in dialog units.
DialogItem FontDialogTemplate(const FONTDLG& fd) {
  const std::string title = fd.pszTitle && *fd.pszTitle ? fd.pszTitle.get() : "Font";
  DialogItem root = StdDialogFrame(title, fd.usDlgId ? fd.usDlgId : DID_FONT_DIALOG, 264, 176);
  // Positions count from the lower left corner, as in PM: the labels at y 162 are at the top and
  // the buttons at y 4 at the bottom.
  auto add = [&](PCSZ cls, const std::string& text, ULONG style, USHORT id, SHORT x, SHORT y, SHORT cx, SHORT cy) {
    root.children.push_back(StdControl(cls, text, style, id, x, y, cx, cy));
  };
  const ULONG label = SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC;
  // The order of these calls matters: Tab follows it, and a label's mnemonic goes on to the
  // control after the label.
  add(WC_STATIC, "~Family:", label | WS_GROUP, DID_NAME_PREFIX, 8, 162, 112, 9);
  add(WC_LISTBOX, "", WS_TABSTOP | WS_GROUP, DID_NAME, 8, 82, 112, 80);
  add(WC_STATIC, "St~yle:", label | WS_GROUP, DID_STYLE_PREFIX, 126, 162, 72, 9);
  add(WC_LISTBOX, "", WS_TABSTOP | WS_GROUP, DID_STYLE, 126, 118, 72, 44);
  add(WC_STATIC, "~Size:", label | WS_GROUP, DID_SIZE_PREFIX, 204, 162, 52, 9);
  add(WC_ENTRYFIELD, "", ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP | WS_GROUP, DID_SIZE, 206, 150, 48, 9);
  add(WC_LISTBOX, "", WS_TABSTOP | WS_GROUP, DID_SIZE_LIST, 204, 82, 52, 64);
  add(WC_BUTTON, "~Underscore", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, DID_UNDERSCORE, 126, 104, 74, 10);
  add(WC_BUTTON, "Stri~keout", BS_AUTOCHECKBOX | WS_TABSTOP, DID_STRIKEOUT, 126, 93, 74, 10);
  add(WC_BUTTON, "~Outline", BS_AUTOCHECKBOX | WS_TABSTOP, DID_OUTLINE, 126, 82, 74, 10);
  // Above its group box, which would otherwise paint over it.
  add(kSampleClass, "", WS_CLIPSIBLINGS, DID_SAMPLE, 14, 28, 236, 40);
  add(WC_STATIC, "Sample", SS_GROUPBOX | WS_GROUP | WS_CLIPSIBLINGS, DID_SAMPLE_GROUPBOX, 8, 24, 248, 54);
  add(WC_BUTTON, "OK", BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_GROUP, DID_OK, 8, 4, 50, 14);
  add(WC_BUTTON, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, DID_CANCEL, 62, 4, 50, 14);
  // BS_HELP makes the button send WM_HELP rather than WM_COMMAND, and BS_NOPOINTERFOCUS leaves the
  // focus where it was when it is clicked.
  if (fd.fl & FNTS_HELPBUTTON)
    add(WC_BUTTON, "Help", BS_PUSHBUTTON | BS_HELP | BS_NOPOINTERFOCUS | WS_TABSTOP, DID_HELP_BUTTON, 116, 4, 50, 14);
  return root;
}

// Style words at the end of a face name ("Tms Rmn Bold Italic") and the family before them.
void SplitStyleWords(std::string& name, bool& bold, bool& italic) {
  // Takes words off the end until one is not a style: "Tms Rmn Bold Italic" loses "Italic", then
  // "Bold", and stops at "Rmn". The flags are set but not cleared here, so styles the caller has
  // already found remain.
  for (;;) {
    while (!name.empty() && name.back() == ' ') name.pop_back();
    const size_t sp = name.rfind(' ');
    // A single word is kept even if it is a style word, so the name does not become empty.
    if (sp == std::string::npos) return;
    const std::string word = Lower(name.substr(sp + 1));
    if (word == "bold") bold = true;
    else if (word == "italic" || word == "oblique") italic = true;
    else if (word != "regular" && word != "normal") return;
    name.resize(sp);
  }
}

// Where the dialog starts: the program's font attributes with FNTS_INITFROMFATTRS,
// otherwise its family name; its point size either way.
FontChoice StartingChoice(const FONTDLG& fd) {
  FontChoice c;
  c.family = "Helv";
  if (fd.fl & FNTS_INITFROMFATTRS) {
    // One byte longer than the field, so a face name that fills all of szFacename still ends in a
    // zero.
    char face[FACESIZE + 1] = {};
    std::memcpy(face, fd.fAttrs.szFacename, FACESIZE);
    if (face[0]) c.family = face;
    const USHORT sel = fd.fAttrs.fsSelection;
    c.bold = sel & FATTR_SEL_BOLD;
    c.italic = sel & FATTR_SEL_ITALIC;
    c.underscore = sel & FATTR_SEL_UNDERSCORE;
    c.strikeout = sel & FATTR_SEL_STRIKEOUT;
    c.outline = sel & FATTR_SEL_OUTLINE;
    // Without a point size, the height in pixels at 96 dpi is turned into points, with 48 added
    // for rounding: 16 pixels give (1152 + 48) / 96 = 12.
    if (fd.fxPointSize <= 0 && fd.fAttrs.lMaxBaselineExt > 0)
      c.pointSize = MAKEFIXED(std::clamp<int>((fd.fAttrs.lMaxBaselineExt * 72 + 48) / 96, 1, kMaxPointSize), 0);
  } else if (fd.pszFamilyname && *fd.pszFamilyname) {
    // The length is bounded by the buffer's size, or by 256 when none is given, so a name without
    // an ending zero is not read past that.
    c.family.assign(fd.pszFamilyname.get(), strnlen(fd.pszFamilyname.get(), fd.usFamilyBufLen ? fd.usFamilyBufLen : 256));
  }
  // Done for both sources, so "Helv Bold" opens as the family "Helv" in bold.
  SplitStyleWords(c.family, c.bold, c.italic);
  if (fd.fxPointSize > 0 && fd.fxPointSize <= MAKEFIXED(kMaxPointSize, 0)) c.pointSize = fd.fxPointSize;
  return c;
}

}  // namespace

namespace {
// Atomic, so that it can be set on one thread while another builds its family list; null lets all
// installed families through.
std::atomic<FontFamilyFilter> g_familyFilter{nullptr};
}  // namespace

void SetFontDialogFamilyFilter(FontFamilyFilter filter) { g_familyFilter = filter; }

std::vector<FontFamily> FontDialogFamilies() {
  std::vector<FontFamily> out;
  auto add = [&](const std::string& name, int styles) {
    if (name.empty() || name.size() >= FACESIZE) return;  // must fit the attributes' face name
    for (const FontFamily& f : out)
      if (Lower(f.name) == Lower(name)) return;
    out.push_back({name, styles});
  };
  const auto& cat = gpi::FaceCatalogue();
  for (const char* n : kOs2Families) {
    // A negative index means that nothing matches, and the OS/2 name is left out. Otherwise it
    // gets the styles of the installed family that stands in for it.
    const int face = gpi::MatchFace(n, false, false);
    if (face >= 0) add(n, StyleBitsOf(cat[static_cast<size_t>(face)].family));
  }
  // Read once, so that the whole list is built with the same filter even if it is changed
  // meanwhile. The OS/2 names above do not pass through it.
  const FontFamilyFilter keep = g_familyFilter;
  // The catalogue has an entry for each face, so a family can come up several times; add keeps the
  // first and drops the rest.
  for (const gpi::FaceEntry& e : cat)
    if (!keep || keep(e.family)) add(e.family, StyleBitsOf(e.family));
  return out;
}

std::optional<FIXED> ParsePointSize(const std::string& text) {
  size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
  if (b == std::string::npos) return std::nullopt;
  const std::string t = text.substr(b, e - b + 1);
  long whole = 0;
  size_t i = 0;
  for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) {
    whole = whole * 10 + (t[i] - '0');
    // Tested inside the loop, so a long row of digits ends here before the number can overflow.
    if (whole > kMaxPointSize) return std::nullopt;
  }
  // At least one digit must stand before the point, so ".5" is refused.
  if (i == 0) return std::nullopt;
  double fraction = 0, scale = 0.1;
  if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
    for (++i; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i, scale /= 10) fraction += (t[i] - '0') * scale;
  }
  // Anything left over makes the text unusable, such as the "pt" in "12pt".
  if (i != t.size()) return std::nullopt;
  // FIXED has the whole number in its upper 16 bits and 65536ths below: 10.5 becomes 10 and 32768,
  // or 0x000A8000.
  const FIXED v = MAKEFIXED(static_cast<int>(whole), static_cast<unsigned>(std::lround(fraction * 65536.0)) & 0xFFFF);
  // Catches what the digit loop lets through: sizes below 1, and the largest size with a fraction
  // on top.
  if (v < MAKEFIXED(1, 0) || v > MAKEFIXED(kMaxPointSize, 0)) return std::nullopt;
  return v;
}

std::string PointSizeText(FIXED size) {
  const int whole = FIXEDINT(size);
  const int tenths = static_cast<int>(std::lround(FIXEDFRAC(size) * 10.0 / 65536.0));
  if (tenths == 0) return std::to_string(whole);
  // A fraction that rounds up to ten tenths carries into the whole number: 9.96 gives "10", not
  // "9.10".
  if (tenths == 10) return std::to_string(whole + 1);
  return std::to_string(whole) + "." + std::to_string(tenths);
}

FATTRS FattrsOfChoice(const FontChoice& c, FontMeasures* measures) {
  FATTRS f{};
  f.usRecordLength = sizeof(FATTRS);
  f.fsSelection = static_cast<USHORT>((c.bold ? FATTR_SEL_BOLD : 0) | (c.italic ? FATTR_SEL_ITALIC : 0) |
                                      (c.underscore ? FATTR_SEL_UNDERSCORE : 0) |
                                      (c.strikeout ? FATTR_SEL_STRIKEOUT : 0) | (c.outline ? FATTR_SEL_OUTLINE : 0));
  CopyToField(f.szFacename, FACESIZE, c.family);
  // Sizes in pixels at the system's 96 dpi: the em height is what the text
  // controls draw at.
  const double points = c.pointSize / 65536.0;
  // 12 points give 16 pixels and 10.5 give 14; the result is kept at 1 or more.
  f.lMaxBaselineExt = std::max<LONG>(1, std::lround(points * 96.0 / 72.0));
  // An estimate, which stands unless the font's own metrics are read below.
  f.lAveCharWidth = f.lMaxBaselineExt / 2;
  f.fsFontUse = FATTR_FONTUSE_OUTLINE | FATTR_FONTUSE_TRANSFORMABLE;
  // Without measures, or without a screen PS, the attributes are already complete enough to
  // return, and the measures stay as they were.
  if (!measures) return f;
  HPS hps = WinGetScreenPS(HWND_DESKTOP);
  if (!hps) return f;
  if (GpiCreateLogFont(hps, nullptr, kSampleSetId, &f) != GPI_ERROR) {
    GpiSetCharSet(hps, kSampleSetId);
    FONTMETRICS fm{};
    if (GpiQueryFontMetrics(hps, sizeof fm, &fm)) {
      if (fm.lAveCharWidth > 0) f.lAveCharWidth = fm.lAveCharWidth;
      if (fm.fsType & FM_TYPE_FIXED) f.fsType = FATTR_TYPE_FIXED;
      measures->emHeight = fm.lEmHeight;
      measures->xHeight = fm.lXHeight;
      measures->externalLeading = fm.lExternalLeading;
    }
    GpiSetCharSet(hps, LCID_DEFAULT);
    GpiDeleteSetId(hps, kSampleSetId);
  }
  WinReleasePS(hps);
  return f;
}

// The template names this class for the sample, so it must be registered before a font dialog is
// created.
SYSTEM_CLASS_INSTALLER(FontDialogSample) { WinRegisterClass(hab, kSampleClass, SampleProc, CS_SIZEREDRAW, 4); }

}  // namespace os2::dlg

using namespace os2::dlg;

HWND WinFontDlg(HWND hwndParent, HWND hwndOwner, PFONTDLG pfntd) {
  (void)hwndParent;  // always a window of the desktop, as the message box is
  if (!pfntd || pfntd->cbSize != sizeof(FONTDLG)) {
    os2::win::SetError(PMERR_INVALID_PARAMETER);
    return NULLHANDLE;
  }
  FontDialog s;
  s.fd = pfntd;
  s.families = FontDialogFamilies();
  s.start = StartingChoice(*pfntd);
  const HWND owner = StdDialogOwner(hwndOwner);
  // &s reaches the dialog procedure as mp2 of WM_INITDLG.
  HWND dlg = CreateDialog(HWND_DESKTOP, owner, FontDlgProc, FontDialogTemplate(*pfntd), &s);
  if (!dlg) return NULLHANDLE;
  PlaceStdDialog(dlg, owner, pfntd->fl & FNTS_CENTER, pfntd->x, pfntd->y);
  const ULONG answer = WinProcessDlg(dlg);
  // Cleared before the window is destroyed, so that late messages go to the default procedure
  // instead of the state.
  WinSetWindowPtr(dlg, QWL_USER, nullptr);
  WinDestroyWindow(dlg);
  if (answer != DID_OK) {
    pfntd->lReturn = DID_CANCEL;
    // The window is gone by now; the handle only tells the caller that the dialog ran, and lReturn
    // how it ended.
    return dlg;
  }
  pfntd->lReturn = DID_OK;
  pfntd->lSRC = 0;
  pfntd->fAttrs = s.result;
  pfntd->fxPointSize = s.start.pointSize;
  pfntd->flStyle = s.result.fsSelection;
  // In tenths of a point, so 10.5 points are stored as 105.
  pfntd->sNominalPointSize = static_cast<SHORT>(std::lround(s.start.pointSize * 10.0 / 65536.0));
  pfntd->usWeight = s.start.bold ? FWEIGHT_BOLD : FWEIGHT_NORMAL;
  pfntd->usWidth = FWIDTH_NORMAL;
  pfntd->lEmHeight = s.measures.emHeight;
  pfntd->lXHeight = s.measures.xHeight;
  pfntd->lExternalLeading = s.measures.externalLeading;
  // The name as listed, such as "Helv", and not the installed family behind it.
  if (pfntd->pszFamilyname && pfntd->usFamilyBufLen > 0)
    CopyToField(pfntd->pszFamilyname, pfntd->usFamilyBufLen, s.start.family);
  return dlg;
}
