// A note's frame border, the switch between its two text controls, and fitting
// the active text control to the frame.
#include "gui/properties.h"
#include "notewin/notes_internal.h"
#include "os2/os2.h"

namespace {

using notewin::Get;
using notewin::Set;

ULONG BorderBit(int16_t border) {
  switch (border) {
    case 1: return FS_DLGBORDER;
    case 2: return FS_SIZEBORDER;
    default: return 0;
  }
}

// Size and position of the active text control: the frame's client area, at the
// width of the border.
void Fit(int16_t k) {
  const GuiWindow& frame = noteWindows[k];
  RECTL r;
  if (!WinQueryWindowRect(frame.window, &r)) return;
  WinCalcFrameRect(frame.window, &r, TRUE);
  GuiWindow text;
  GetNoteText(k, &text);
  Set(text, GUIP_WIDTH, static_cast<SHORT>(r.xRight - r.xLeft));
  Set(text, GUIP_HEIGHT, static_cast<SHORT>(r.yTop - r.yBottom));
  switch (notes[k].border) {
    case 0:
      Set(text, GUIP_X, 0);
      Set(text, GUIP_Y, 0);
      break;
    case 1:
      Set(text, GUIP_X, static_cast<SHORT>(systemBorders.cxDlgFrame));
      Set(text, GUIP_Y, static_cast<SHORT>(systemBorders.cyDlgFrame));
      break;
    case 2:
      Set(text, GUIP_X, static_cast<SHORT>(systemBorders.cxSizeBorder));
      Set(text, GUIP_Y, static_cast<SHORT>(systemBorders.cySizeBorder));
      break;
    default:
      break;
  }
}

}  // namespace

void SetNoteBorder(const GuiWindow* frame, int16_t slot) {
  if (!frame || !frame->window || !notewin::ValidSlot(slot)) return;
  ULONG style = WinQueryWindowULong(frame->window, QWL_STYLE);
  style = (style & ~(FS_BORDER | FS_DLGBORDER | FS_SIZEBORDER)) | BorderBit(notes[slot].border);
  if (!WinSetWindowULong(frame->window, QWL_STYLE, style)) notewin::Report("Proc_SetNoteBorder1", frame, slot);

  // A size change makes the frame lay out its new border; each one also fits the
  // text control again (through the note's WM_WINDOWPOSCHANGED).
  Set(*frame, GUIP_VISIBLE, 0);
  Set(*frame, GUIP_WIDTH, static_cast<SHORT>(Get(*frame, GUIP_WIDTH) + 1));
  Set(*frame, GUIP_HEIGHT, static_cast<SHORT>(Get(*frame, GUIP_HEIGHT) + 1));
  Set(*frame, GUIP_WIDTH, static_cast<SHORT>(Get(*frame, GUIP_WIDTH) - 1));
  Set(*frame, GUIP_HEIGHT, static_cast<SHORT>(Get(*frame, GUIP_HEIGHT) - 1));
  if (notes[slot].visible == 1) Set(*frame, GUIP_VISIBLE, 1);
}

void CycleNoteBorder(int16_t slot) {
  if (!notewin::ValidSlot(slot)) return;
  int16_t& border = notes[slot].border;
  // A border outside the three (a damaged record) starts the cycle again.
  border = border >= 0 && border < 2 ? static_cast<int16_t>(border + 1) : 0;
  SetNoteBorder(&noteWindows[slot], slot);
}

void SwitchNoteScroll(int16_t slot) {
  if (!notewin::ValidSlot(slot)) return;
  GuiWindow active, spare;
  GetNoteText(slot, &active);
  GetSpareText(slot, &spare);
  notewin::SetText(active, notewin::GetText(spare));
  notewin::SetText(spare, "");
  const LONG activeColor = LONGFROMMR(WinSendMsg(active.window, MLM_QUERYBACKCOLOR, nullptr, nullptr));
  const LONG spareColor = LONGFROMMR(WinSendMsg(spare.window, MLM_QUERYBACKCOLOR, nullptr, nullptr));
  if (spareColor != defaultBackColor && spareColor != activeColor)
    WinSendMsg(active.window, MLM_SETBACKCOLOR, MPFROMLONG(spareColor), nullptr);
  notewin::ShowActiveText(noteWindows[slot], active, spare);
  SizeMLEForNote(slot);
}

void FitNoteText(int16_t slot) {
  if (notewin::ValidSlot(slot) && noteWindows[slot].window) Fit(slot);
}

void SizeMLEForNote(int16_t slot) {
  if (!notewin::ValidSlot(slot) || !noteWindows[slot].window) return;
  Fit(slot);
  const GuiWindow& frame = noteWindows[slot];
  if (!WinInvalidateRect(frame.window, nullptr, TRUE)) {
    notewin::Report("Proc_SizeMLEForNote21", &frame, slot);
    return;
  }
  if (!WinUpdateWindow(frame.window)) notewin::Report("Proc_SizeMLEForNote22", &frame, slot);
}
