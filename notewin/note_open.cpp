// Opening a note's window: a stored note restored from the data file or a new one
// in the lowest free slot, sized, placed, titled and listed in the main panel.
#include "dates/clock_reading.h"
#include "gui/errors.h"
#include "gui/messages.h"
#include "gui/properties.h"
#include "notewin/notes_internal.h"
#include "os2/os2.h"
#include "resources/vellux_ids.h"

#include <array>
#include <cstring>
#include <string>
#include <utility>

int16_t notesReady = 0;
GuiWindow noteWindows[kNoteSlots + 1];

namespace {

using notewin::Get;
using notewin::Set;

// The text the data file reader handed over for the note being opened.
std::string_view pendingText;

// A deleted note's window is only dismissed (hidden), since the delete may run
// inside that window's own procedure. It goes for good when its slot is opened
// again, together with the accelerator table it was given.
void DestroyOldWindow(int k) {
  GuiWindow& w = noteWindows[k];
  if (!w.window || !WinIsWindow(0, w.window)) {
    w.window = w.client = NULLHANDLE;
    return;
  }
  const HACCEL accel = WinQueryAccelTable(0, w.window);
  GuiDestroyWindow(&w);
  if (accel) {
    WinDestroyAccelTable(accel);
    if (accel == noteAccelTable) noteAccelTable = 0;
  }
}

void ListNote(int k, const std::string& title) {
  GuiWindow list;
  if (!notewin::BindNoteList(&list)) return;
  const LONG index =
      LONGFROMMR(WinSendMsg(list.window, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(title.c_str())));
  if (index >= 0) WinSendMsg(list.window, LM_SETITEMHANDLE, MPFROMSHORT(index), MPFROMLONG(k));
}

// Moves a frame fully onto the screen, left and down first.
void MoveOntoScreen(const GuiWindow& frame, LONG cxScreen, LONG cyScreen) {
  const LONG width = Get(frame, GUIP_WIDTH), height = Get(frame, GUIP_HEIGHT);
  LONG x = Get(frame, GUIP_X);
  if (x < 0) Set(frame, GUIP_X, static_cast<SHORT>(x = 0));
  if (width + x > cxScreen) Set(frame, GUIP_X, static_cast<SHORT>(cxScreen - width));
  LONG y = Get(frame, GUIP_Y);
  if (y < 0) Set(frame, GUIP_Y, static_cast<SHORT>(y = 0));
  if (height + y > cyScreen) Set(frame, GUIP_Y, static_cast<SHORT>(cyScreen - height));
}

LONG WidthOfSize(int16_t noteSize, LONG cxScreen) {
  switch (noteSize) {
    case 2: return cxScreen / 5;
    case 3: return cxScreen / 3;
    default: return cxScreen / 7;
  }
}

// A stored note whose frame would show nowhere (a damaged record, or a file
// written on a larger screen) would be listed but could never be seen or moved:
// it gets the size of its size class when it has none and is moved onto the
// screen, and its new position is stored. Any other stored position and size is
// kept as it was.
void KeepStoredNoteReachable(int k) {
  const GuiWindow& frame = noteWindows[k];
  const LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  const LONG cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  const LONG x = Get(frame, GUIP_X), y = Get(frame, GUIP_Y);
  const LONG w = Get(frame, GUIP_WIDTH), h = Get(frame, GUIP_HEIGHT);
  const bool sized = notes[k].width > 0 && notes[k].height > 0;
  if (sized && x < cx && y < cy && x + w > 0 && y + h > 0) return;
  if (!sized) {
    const LONG width = WidthOfSize(notes[k].noteSize, cx);
    Set(frame, GUIP_WIDTH, static_cast<SHORT>(width));
    Set(frame, GUIP_HEIGHT, static_cast<SHORT>(width * 3 / 4));
  }
  MoveOntoScreen(frame, cx, cy);
  StoreNotePosition(static_cast<int16_t>(k));
}

template <int K>
MRESULT SlotProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return notewin::NoteProc(K, hwnd, msg, mp1, mp2);
}

template <size_t... I>
constexpr std::array<PFNWP, kNoteSlots> MakeProcs(std::index_sequence<I...>) {
  return {&SlotProc<static_cast<int>(I) + 1>...};
}

constexpr std::array<PFNWP, kNoteSlots> kSlotProcs = MakeProcs(std::make_index_sequence<kNoteSlots>{});

}  // namespace

ULONG NoteTemplateId(int16_t slot) { return slot == 1 ? IDD_NOTE_1 : 3042u + static_cast<ULONG>(slot); }

PFNWP NoteWindowProcedure(int16_t slot) {
  return notewin::ValidSlot(slot) ? kSlotProcs[static_cast<size_t>(slot - 1)] : nullptr;
}

LONG GetNoteWindow(int16_t slot, GuiWindow* result) {
  if (notewin::ValidSlot(slot) && result) *result = noteWindows[slot];
  return 1;
}

void GetNoteText(int16_t slot, GuiWindow* result) {
  if (!notewin::ValidSlot(slot) || !result) return;
  const ULONG id = notes[slot].vScroll ? IDC_NOTE_TEXT_VSCROLL : IDC_NOTE_TEXT;
  GuiBindControl(&noteWindows[slot], result, id, "Multi-Line Entry");
}

void GetSpareText(int16_t slot, GuiWindow* result) {
  if (!notewin::ValidSlot(slot) || !result) return;
  const ULONG id = notes[slot].vScroll ? IDC_NOTE_TEXT : IDC_NOTE_TEXT_VSCROLL;
  GuiBindControl(&noteWindows[slot], result, id, "Multi-Line Entry");
}

void StoreNotePosition(int16_t slot) {
  if (!notewin::ValidSlot(slot)) return;
  notes[slot].posX = Get(noteWindows[slot], GUIP_X);
  notes[slot].posY = Get(noteWindows[slot], GUIP_Y);
}

void ReadNoteText(int16_t slot) {
  if (!notewin::ValidSlot(slot) || pendingText.empty()) return;
  GuiWindow text;
  GetNoteText(slot, &text);
  notewin::SetText(text, pendingText);
}

void PlaceNewNote(const GuiWindow* window, int16_t slot) {
  if (!notewin::ValidSlot(slot) || !window) return;
  const LONG cxScreen = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  const LONG cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  const bool own = std::memcmp(window, GuiDescribeNoWindow(), sizeof *window) == 0;
  const GuiWindow frame = own ? noteWindows[slot] : *window;

  const int16_t size = notes[slot].noteSize;
  if (size >= 1 && size <= 3) Set(frame, GUIP_WIDTH, static_cast<SHORT>(WidthOfSize(size, cxScreen)));
  Set(frame, GUIP_HEIGHT, static_cast<SHORT>(Get(frame, GUIP_WIDTH) * 3 / 4));
  FitNoteText(slot);
  MoveOntoScreen(frame, cxScreen, cyScreen);
}

void OpenNote(int16_t slot, int16_t fromFile) {
  if (!notewin::ValidSlot(slot)) return;
  const int k = slot;
  NoteRecord& note = notes[k];
  const ClockReading clock = ReadClock();
  const bool isNew = note.createdDay == 0;
  if (isNew) {
    note.createdDay = static_cast<int16_t>(clock.day);
    note.createdMonth = static_cast<int16_t>(clock.month);
    note.createdYear = static_cast<int16_t>(clock.year);
  }

  const std::string title = NoteTitle(note);
  ListNote(k, title);

  DestroyOldWindow(k);
  GuiWindow& frame = noteWindows[k];
  GuiDefineWindow(&frame, NoteTemplateId(slot), "Dialog", NoteWindowProcedure(slot), NULLHANDLE);
  GuiLoadWindow(&frame, GuiDescribeNoWindow());

  if (isNew) note.vScroll = options.defaultVScroll;
  GuiWindow active, spare;
  GetNoteText(slot, &active);
  GetSpareText(slot, &spare);
  if (defaultBackColor == -1 && active.window)
    defaultBackColor = LONGFROMMR(WinSendMsg(active.window, MLM_QUERYBACKCOLOR, nullptr, nullptr));

  if (fromFile) {
    if (note.backColor != -1) {
      WinSendMsg(active.window, MLM_SETBACKCOLOR, MPFROMLONG(note.backColor), nullptr);
      WinSendMsg(spare.window, MLM_SETBACKCOLOR, MPFROMLONG(note.backColor), nullptr);
    }
    ReadNoteText(slot);
  }

  if (isNew) {
    note.border = options.defaultBorder;
    PlaceNewNote(&frame, slot);
  } else {
    // A damaged record without a size gets one below, never a window of none.
    if (note.width > 0 && note.height > 0) {
      Set(frame, GUIP_WIDTH, note.width);
      Set(frame, GUIP_HEIGHT, note.height);
    }
    Set(frame, GUIP_X, note.posX);
    Set(frame, GUIP_Y, note.posY);
    KeepStoredNoteReachable(k);
  }
  SetNoteBorder(&frame, slot);

  if (isNew) {
    note.posX = Get(frame, GUIP_X);
    note.posY = Get(frame, GUIP_Y);
  }
  notewin::SetText(frame, title);
  if (isNew && options.helpTip != 0) notewin::SetText(active, "DblClick title bar to open config screen");

  SetSysMenu(&frame, slot);

  if (!fromFile) note.font = options.defaultFont;
  ApplyNoteFont(slot);

  notewin::ShowActiveText(frame, active, spare);
  Set(frame, GUIP_VISIBLE, note.visible ? 1 : 0);
  note.assocSeen = 0;
}

void OpenStoredNote(int16_t slot, std::string_view text) {
  pendingText = text;
  OpenNote(slot, 1);
  pendingText = {};
}

void NewNote() {
  const int k = FirstFreeSlot();
  if (k == 0) return;
  notesReady = 0;
  {
    notewin::MonitorPause paused;
    OpenNote(static_cast<int16_t>(k), 0);
  }
  notesReady = 1;
}

int32_t NoteBackColor(int16_t slot) {
  GuiWindow text;
  GetNoteText(slot, &text);
  if (!text.window) return defaultBackColor;
  return LONGFROMMR(WinSendMsg(text.window, MLM_QUERYBACKCOLOR, nullptr, nullptr));
}

FrameSize NoteFrameSize(int16_t slot) {
  if (!notewin::ValidSlot(slot)) return {0, 0};
  return {Get(noteWindows[slot], GUIP_WIDTH), Get(noteWindows[slot], GUIP_HEIGHT)};
}

std::optional<std::string> NoteText(int16_t slot) {
  GuiWindow text;
  GetNoteText(slot, &text);
  if (!text.window) return std::nullopt;
  GuiString s;
  GuiGetTextProperty(&s, &text, GUIP_TEXT);
  std::optional<std::string> out;
  if (const char* t = GuiStringText(&s)) out = std::string(t);
  GuiStringDestroy(&s);
  return out;
}
