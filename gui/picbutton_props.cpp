// The picture button's numbered properties and its image messages.
#include <new>

#include "gui/picbutton_internal.h"

namespace gui::pic {
namespace {

// Answers carry 16 bits: an unsigned value above 32767 appears negative to a signed reader, 40000
// as -25536.
MRESULT Short(LONG v) { return MRFROMSHORT(static_cast<SHORT>(v)); }

void Relayout(HWND hwnd, State& st) {
  Layout(hwnd, st);
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

// The control's rectangle in its parent, invalidated there with the siblings beneath.
void InvalidateInParent(HWND hwnd) {
  SWP swp{};
  HWND parent = WinQueryWindow(hwnd, QW_PARENT);
  if (!parent || !WinQueryWindowPos(hwnd, &swp)) return;
  RECTL r{swp.x, swp.y, swp.x + swp.cx, swp.y + swp.cy};
  WinInvalidateRect(parent, &r, TRUE);
}

// Accepted sets answer true; out-of-range values change nothing.
bool Set(HWND hwnd, State& st, USHORT id, USHORT value) {
  const auto s = static_cast<SHORT>(value);
  switch (id) {
    case GUIP_LINETYPE: {
      // The state keeps an index, not the line type itself; an unknown type gives a negative index
      // and is refused. GetProperty turns the index back into the type.
      const LONG index = LineIndexOf(s);
      if (index < 0) return false;
      st.lineIndex = static_cast<USHORT>(index);
      break;
    }
    case GUIP_BORDERWIDTH: st.borderWidth = value; break;
    case GUIP_BEVEL: st.bevel = s; break;
    case GUIP_PATTERN: {
      const LONG index = PatternIndexOf(s);
      if (index < 0) return false;
      st.patternIndex = static_cast<USHORT>(index);
      break;
    }
    case GUIP_USER1: st.user1 = s; break;
    case GUIP_USER2: st.user2 = s; break;
    case GUIP_USER3: st.user3 = value; break;
    case GUIP_USER4: st.user4 = value; break;
    // SetProperty restarts the timer after this, so a new time takes effect at once and 0 leaves
    // the animation stopped.
    case GUIP_STEPTIME: st.stepTime = value; break;
    case GUIP_FRAME:
      // The signed reading refuses 0xFFFF as -1. The check state is left alone, so image and state
      // can differ after this set.
      if (s < 0 || static_cast<size_t>(s) >= st.images.size()) return false;
      st.current = value;
      // Only the control is redrawn; the layout follows the new image's size.
      Layout(hwnd, st);
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return true;
    case GUIP_SCROLLX:
    case GUIP_SCROLLY: {
      const ImageEntry* e = st.current < st.images.size() ? &st.images[st.current] : nullptr;
      // Without a current image the limit is 0 and no offset passes; an image 325 wide takes 0 to
      // 324.
      const LONG limit = !e ? 0 : id == GUIP_SCROLLX ? e->cx : e->cy;
      if (s < 0 || s >= limit) return false;
      (id == GUIP_SCROLLX ? st.scrollX : st.scrollY) = s;
      break;
    }
    case GUIP_STATE:
      // SetCheck tests the range for the button's type and does its own layout and redraw.
      return SetCheck(hwnd, st, s);
    default:  // the image and state counts cannot be set
      return false;
  }
  Relayout(hwnd, st);
  return true;
}

}  // namespace

MRESULT GetProperty(HWND, State& st, USHORT id, bool* handled) {
  *handled = true;
  switch (id) {
    case GUIP_LINETYPE: return Short(LineTypeOf(st.lineIndex));
    case GUIP_BORDERWIDTH: return Short(st.borderWidth);
    case GUIP_BEVEL: return Short(st.bevel);
    case GUIP_PATTERN: return Short(PatternOf(st.patternIndex));
    case GUIP_USER1: return Short(st.user1);
    case GUIP_USER2: return Short(st.user2);
    case GUIP_STEPTIME: return Short(st.stepTime);
    case GUIP_IMAGECOUNT: return Short(static_cast<LONG>(st.images.size()));
    case GUIP_USER3: return Short(st.user3);
    case GUIP_USER4: return Short(st.user4);
    case GUIP_FRAME: return Short(st.current);
    case GUIP_SCROLLX: return Short(st.scrollX);
    case GUIP_SCROLLY: return Short(st.scrollY);
    case GUIP_STATECOUNT: return Short(st.stateCount);
    case GUIP_STATE: return Short(st.check);
    default:
      *handled = false;
      return nullptr;
  }
}

// The handled flag means that the id belongs to this control, not that the value was taken: a
// refused value still sets it and gives 0 as the answer. The timer is stopped around the change
// and started again in both cases, so StartAnimation judges the new step time.
MRESULT SetProperty(HWND hwnd, State& st, USHORT id, MPARAM mp2, bool* handled) {
  *handled = (id >= GUIP_LINETYPE && id <= GUIP_USER4) || (id >= GUIP_FRAME && id <= GUIP_STATE);
  if (!*handled) return nullptr;
  StopAnimation(hwnd, st);
  const bool accepted = Set(hwnd, st, id, SHORT1FROMMP(mp2));
  StartAnimation(hwnd, st);
  return MRFROMLONG(accepted ? 1 : 0);
}

MRESULT ImageMessage(HWND hwnd, State& st, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const USHORT index = SHORT1FROMMP(mp1);
  const bool exists = index < st.images.size();
  switch (msg) {
    case WM_GUIPICSETIMAGE: {
      StopAnimation(hwnd, st);
      bool ok = true;
      if (!exists) {
        const size_t old = st.images.size();
        try {
          st.images.resize(static_cast<size_t>(index) + 1);
        } catch (const std::bad_alloc&) {
          ok = false;  // no memory: the message has no effect
        }
        // Setting index 2 on an empty button makes entries 0 to 2; those new ones start with
        // PIF_ADDED, while older entries keep their flags.
        for (size_t i = old; ok && i < st.images.size(); ++i) st.images[i].flags = PIF_ADDED;
      }
      if (ok) {
        ImageEntry& e = st.images[index];
        // The new holder is taken before the old one is freed, so a picture held by this entry
        // alone survives being set again.
        GuiImage* holder = GuiImageNewHolder(static_cast<const GuiImage*>(PVOIDFROMMP(mp2)));
        GuiImageFreeHolder(e.holder);
        e.holder = holder;
        // Sizes come first, then the state count, then the layout, which depends on the image's
        // size.
        MeasureImage(e);
        CountStates(st, StyleOf(hwnd));
        Layout(hwnd, st);
        if (index == st.current) InvalidateInParent(hwnd);
      }
      StartAnimation(hwnd, st);
      return MRFROMLONG(ok ? 1 : 0);
    }
    case WM_GUIPICGETIMAGE:
      // The caller receives a holder of its own and must release it with GuiImageFreeHolder.
      return exists ? MRFROMP(GuiImageNewHolder(st.images[index].holder)) : nullptr;
    case WM_GUIPICSETIMAGEFLAGS: {
      if (!exists) return nullptr;
      StopAnimation(hwnd, st);
      // Replaces the whole flag word, so PIF_ADDED goes unless it is passed again.
      st.images[index].flags = SHORT1FROMMP(mp2);
      MeasureImage(st.images[index]);
      CountStates(st, StyleOf(hwnd));
      Relayout(hwnd, st);
      StartAnimation(hwnd, st);
      return MRFROMLONG(1);
    }
    case WM_GUIPICGETIMAGEFLAGS:
      return exists ? MRFROMSHORT(st.images[index].flags) : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace gui::pic
