// A note's font: the platform's font dialog for a note and for the default font
// of new notes, and giving a stored font to a note's text controls.
#include "notewin/notes_internal.h"
#include "os2/os2.h"

#include <cstring>

namespace {

// The dialog's texts and family buffer, as the dialog record refers to them.
char dialogTitle[] = "Velluno/2 Font Selection";
char dialogPreview[] = "Velluno/2 sample text";
char familyName[80];

FATTRS AttrsOf(const NoteFont& font) {
  FATTRS a{};
  a.usRecordLength = sizeof(FATTRS);
  a.fsSelection = font.fsSelection;
  a.lMatch = font.lMatch;
  // The stored name may fill its field without a terminator; FATTRS keeps one.
  const size_t n = strnlen(font.szFacename, sizeof font.szFacename);
  std::memcpy(a.szFacename, font.szFacename, n < sizeof a.szFacename ? n : sizeof a.szFacename - 1);
  a.idRegistry = font.idRegistry;
  a.usCodePage = font.usCodePage;
  a.lMaxBaselineExt = font.lMaxBaselineExt;
  a.lAveCharWidth = font.lAveCharWidth;
  a.fsType = font.fsType;
  a.fsFontUse = font.fsFontUse;
  return a;
}

void StoreChoice(NoteFont& font, const FONTDLG& fd) {
  font.fsSelection = fd.fAttrs.fsSelection;
  font.lMatch = fd.fAttrs.lMatch;
  std::memset(font.szFacename, 0, sizeof font.szFacename);
  std::memcpy(font.szFacename, fd.fAttrs.szFacename, sizeof fd.fAttrs.szFacename);
  font.idRegistry = fd.fAttrs.idRegistry;
  font.usCodePage = fd.fAttrs.usCodePage;
  font.lMaxBaselineExt = fd.fAttrs.lMaxBaselineExt;
  font.lAveCharWidth = fd.fAttrs.lAveCharWidth;
  font.fsType = fd.fAttrs.fsType;
  font.fsFontUse = fd.fAttrs.fsFontUse;
  font.fxPointSize = fd.fxPointSize;
}

// Runs the font dialog on `font`; true with fd filled when the user chose one.
bool ChooseFont(const NoteFont& font, HWND owner, const char* noScreenContext, FONTDLG& fd) {
  const HPS hps = WinGetScreenPS(HWND_DESKTOP);
  if (!hps) {
    notewin::Report(noScreenContext, nullptr, 0);
    return false;
  }
  fd = FONTDLG{};
  std::memset(familyName, 0, sizeof familyName);
  fd.cbSize = sizeof(FONTDLG);
  fd.hpsScreen = hps;
  fd.pszTitle = dialogTitle;
  fd.pszPreview = dialogPreview;
  fd.pszFamilyname = familyName;
  fd.usFamilyBufLen = sizeof familyName;
  fd.clrFore = CLR_BLACK;
  fd.clrBack = CLR_WHITE;
  fd.fl = FNTS_INITFROMFATTRS;
  fd.fAttrs = AttrsOf(font);
  fd.fxPointSize = font.fxPointSize;
  WinFontDlg(HWND_DESKTOP, owner, &fd);
  WinReleasePS(hps);
  return fd.lReturn == DID_OK;
}

// MLM_SETFONT to the active, then the spare text control; a refusal is reported.
void GiveToTextControls(int16_t k, const FATTRS& attrs, const char* context) {
  GuiWindow active, spare;
  GetNoteText(k, &active);
  GetSpareText(k, &spare);
  for (const GuiWindow* text : {&active, &spare}) {
    if (!WinSendMsg(text->window, MLM_SETFONT, MPFROMP(&attrs), nullptr)) notewin::Report(context, text, k);
  }
}

}  // namespace

void ApplyNoteFont(int16_t slot) {
  if (!notewin::ValidSlot(slot) || notes[slot].font.szFacename[0] == 0) return;
  GiveToTextControls(slot, AttrsOf(notes[slot].font), "Proc_OpenNote2");
}

void SetNoteFont(int16_t slot) {
  if (!notewin::ValidSlot(slot)) return;
  const HWND frame = noteWindows[slot].window;
  FONTDLG fd;
  if (!ChooseFont(notes[slot].font, frame, "Proc_SetNoteFont1", fd)) return;
  // The note windows stay usable while the dialog is up: a choice for a note
  // that was deleted meanwhile (its slot perhaps taken by a new one) is dropped.
  if (!SlotInUse(slot) || noteWindows[slot].window != frame) return;
  StoreChoice(notes[slot].font, fd);
  GiveToTextControls(slot, fd.fAttrs, "Proc_SetNoteFont2");
}

void GetDefaultFont() {
  const GuiWindow* panel = notewin::PanelWindow();
  FONTDLG fd;
  if (!ChooseFont(options.defaultFont, panel ? panel->window : NULLHANDLE, "Proc_GetDefaultFont1", fd)) return;
  StoreChoice(options.defaultFont, fd);
}
