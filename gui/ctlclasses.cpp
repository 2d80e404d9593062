// The runtime's seven control classes: each is a standard control with the
// runtime's procedure in front, which answers the runtime's messages and the
// properties of its kind and hands everything else to the standard procedure
// through the shared default.
#include "gui/ctlclass_internal.h"
#include "gui/messages.h"
#include "gui/properties.h"
#include "os2/os2.h"

#include <atomic>
#include <cstring>

using namespace gui_ctl;

namespace {

// What the standard class of one kind looked like when it was last queried. Learn writes it and
// Handle reads it. The two members are stored one after the other, not as a pair.
struct Base {
  std::atomic<PFNWP> proc{nullptr};
  // The standard class's count of window bytes. It is also the byte index where the runtime area
  // begins, because registration adds GUI_AREA_SIZE bytes behind them.
  std::atomic<ULONG> words{0};
};

Base bases[kKindCount];

// Indexed by Kind, as are kClassNames and kProcs: a new kind needs an entry at the same place in
// all three.
const PCSZ& BaseClass(Kind kind) {
  static const PCSZ classes[kKindCount] = {WC_STATIC,   WC_SCROLLBAR, WC_MLE,   WC_LISTBOX,
                                           WC_ENTRYFIELD, WC_COMBOBOX, WC_BUTTON};
  return classes[kind];
}

constexpr const char* kClassNames[kKindCount] = {GUISTATIC,     GUISCROLLBAR, GUIMLE,   GUILISTBOX,
                                                 GUIENTRYFIELD, GUICOMBOBOX,  GUIBUTTON};

// The standard class as it is registered now; kept for the messages the
// runtime does not answer.
bool Learn(Kind kind, HAB hab, CLASSINFO* info) {
  // On failure the entry keeps what an earlier query stored.
  if (!WinQueryClassInfo(hab, BaseClass(kind), info)) return false;
  bases[kind].proc.store(info->pfnWindowProc);
  bases[kind].words.store(info->cbWindowData);
  return true;
}

// The body shared by the seven procedures. Creation is split off first, since statics and buttons
// may load pictures; a property the kind does not own leaves the switch and reaches the shared
// default.
MRESULT Handle(Kind kind, PFNWP self, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Base& base = bases[kind];
  if (msg == WM_CREATE) {
    CLASSINFO info;
    Learn(kind, WinQueryAnchorBlock(hwnd), &info);
    const LONG area = static_cast<LONG>(base.words.load());
    if (kind == kStatic) return CreateStatic(base.proc.load(), area, hwnd, mp1, mp2);
    if (kind == kButton) return CreateButton(base.proc.load(), area, hwnd, mp1, mp2);
    return GuiDefControlProc(base.proc.load(), hwnd, msg, mp1, mp2);
  }
  switch (msg) {
    case WM_GUIDATAINDEX: return MRFROMLONG(base.words.load());
    case WM_GUIGETWINDOW: {
      auto* w = static_cast<GuiWindow*>(mp2);
      if (!w) return nullptr;
      if (const char* name = KindName(kind, hwnd)) {
        // Clearing first and copying at most size - 1 bytes keeps the name terminated.
        std::memset(w->kind, 0, sizeof w->kind);
        std::strncpy(w->kind, name, sizeof w->kind - 1);
      }
      w->id = WinQueryWindowUShort(hwnd, QWS_ID);
      w->window = hwnd;
      w->client = hwnd;
      w->parent = WinQueryWindow(hwnd, QW_PARENT);
      w->procedure = self;
      return nullptr;
    }
    case WM_GUIGETPROPERTY:
      if (OwnsProperty(kind, SHORT2FROMMP(mp1))) return GetKindProperty(kind, hwnd, SHORT2FROMMP(mp1));
      break;
    case WM_GUISETPROPERTY:
      if (OwnsProperty(kind, SHORT2FROMMP(mp1))) {
        SetKindProperty(kind, hwnd, SHORT2FROMMP(mp1), mp2);
        return nullptr;
      }
      break;
    case WM_DESTROY: {
      // The standard control handles its destruction while the loaded picture still exists; only
      // then is the picture freed.
      MRESULT r = GuiDefControlProc(base.proc.load(), hwnd, msg, mp1, mp2);
      if (kind == kStatic || kind == kButton) FreeLoadedImage(hwnd, static_cast<LONG>(base.words.load()));
      return r;
    }
    default: break;
  }
  return GuiDefControlProc(base.proc.load(), hwnd, msg, mp1, mp2);
}

// A window procedure is not told its kind, so each kind gets an instantiation that carries it.
template <Kind K>
MRESULT ClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return Handle(K, &ClassProc<K>, hwnd, msg, mp1, mp2);
}

constexpr PFNWP kProcs[kKindCount] = {ClassProc<kStatic>,     ClassProc<kScrollBar>, ClassProc<kMle>,
                                      ClassProc<kListBox>,    ClassProc<kEntryField>, ClassProc<kComboBox>,
                                      ClassProc<kButton>};

}  // namespace

BOOL GuiRegisterControlClasses(HAB hab) {
  BOOL all = TRUE;
  for (int k = 0; k < kKindCount; ++k) {
    const auto kind = static_cast<Kind>(k);
    CLASSINFO info;
    // A failing kind makes the result FALSE but does not stop the others from being registered.
    // With 8 standard window bytes, for example, the runtime area would start at index 8.
    if (!Learn(kind, hab, &info) ||
        !WinRegisterClass(hab, kClassNames[k], kProcs[k], info.flClassStyle & ~CS_PUBLIC,
                          info.cbWindowData + GUI_AREA_SIZE))
      all = FALSE;
  }
  return all;
}
