// Tiling on the windows: reads the screen and the frames, lets the geometry place
// them, moves each frame and raises it at once, so the last one placed is on top.
#include "panel/panel.h"
#include "panel/tiling.h"

#include "gui/properties.h"
#include "notewin/notes.h"
#include "os2/os2.h"
#include "resources/vellux_ids.h"
#include "store/table.h"

#include <vector>

namespace {

GuiWindow NoteFrame(int k) {
  GuiWindow w{};
  GetNoteWindow(static_cast<int16_t>(k), &w);
  return w;
}

TileSize SizeOf(const GuiWindow& frame) {
  return {GuiGetProperty(&frame, GUIP_WIDTH), GuiGetProperty(&frame, GUIP_HEIGHT)};
}

void MoveTo(const GuiWindow& frame, TilePoint p) {
  GuiSetProperty(&frame, GUIP_X, static_cast<USHORT>(static_cast<SHORT>(p.x)));
  GuiSetProperty(&frame, GUIP_Y, static_cast<USHORT>(static_cast<SHORT>(p.y)));
  WinSetWindowPos(frame.window, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
}

// The slot of the list's first entry, when it is a note in use; else 0.
int FirstListedSlot() {
  GuiWindow list{};
  GuiBindControl(&mainPanel, &list, IDC_PANEL_NOTE_LIST, "Listbox");
  if (!list.window || GuiGetProperty(&list, GUIP_ITEMCOUNT) <= 0) return 0;
  const ULONG handle = LONGFROMMR(WinSendMsg(list.window, LM_QUERYITEMHANDLE, MPFROMSHORT(0), nullptr));
  if (handle < 1 || handle > static_cast<ULONG>(kNoteSlots)) return 0;
  return SlotInUse(static_cast<int>(handle)) ? static_cast<int>(handle) : 0;
}

void Stack(const TileArea& area) {
  const int first = FirstListedSlot();
  if (!first) return;  // an empty list has no spot to stack on
  const NoteRecord& lead = notes[first];
  const TilePoint spot = StackSpot(area, {lead.posX, lead.posY}, SizeOf(NoteFrame(first)));
  for (int k = 1; k <= kNoteSlots; ++k) {
    if (!SlotInUse(k)) continue;
    notes[k].posX = static_cast<int16_t>(spot.x);
    notes[k].posY = static_cast<int16_t>(spot.y);
    const GuiWindow frame = NoteFrame(k);
    MoveTo(frame, StackFramePosition(area, spot, SizeOf(frame)));
  }
}

}  // namespace

void TileNotes() {
  const int style = options.tileStyle;
  const TileArea area{static_cast<int>(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN)),
                      static_cast<int>(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)), options.tileBorderX,
                      options.tileBorderY};
  if (style == kTileStack) {
    Stack(area);
    return;
  }
  if (style < kTileHorizFromTop || style > kTileVertFromRight) return;
  // Rows and columns take the shown notes only; hidden ones keep their places.
  std::vector<int> slots;
  std::vector<TileSize> sizes;
  for (int k = 1; k <= kNoteSlots; ++k) {
    if (!SlotInUse(k) || notes[k].visible != 1) continue;
    slots.push_back(k);
    sizes.push_back(SizeOf(NoteFrame(k)));
  }
  const std::vector<TilePoint> placed = TileLayout(style, area, sizes);
  for (size_t i = 0; i < placed.size(); ++i) MoveTo(NoteFrame(slots[i]), placed[i]);
}
