// The properties each control kind answers itself, the multi-line entry's text,
// and the kind names the classes report.
#include "gui/ctlclass_internal.h"
#include "gui/properties.h"
#include "os2/os2.h"

#include <cstdlib>

namespace gui_ctl {
namespace {

ULONG Send(HWND hwnd, ULONG msg, MPARAM mp1 = nullptr, MPARAM mp2 = nullptr) {
  return LONGFROMMR(WinSendMsg(hwnd, msg, mp1, mp2));
}

// Property answers carry 16 bits, so larger values lose their upper part: 70000 comes back as
// 4464.
MRESULT Short(ULONG v) { return MRFROMSHORT(static_cast<USHORT>(v)); }

// The whole text with line ends as single LF characters, in a new buffer the
// caller frees; null when memory ran out.
char* MleText(HWND hwnd) {
  // The format decides how line ends are written and counted, so it is set before the length is
  // asked. The control keeps it afterwards.
  Send(hwnd, MLM_FORMAT, MPFROMLONG(MLFIE_NOTRANS));
  const ULONG length = Send(hwnd, MLM_QUERYTEXTLENGTH);
  auto* text = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
  if (!text) return nullptr;
  Send(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(text), MPFROMLONG(length));
  IPT at = 0;
  ULONG left = length, done = 0;
  while (left > 0) {
    // The control may hand over the text in several pieces. Each export moves the position on and
    // lowers left by what it copied.
    const ULONG n = Send(hwnd, MLM_EXPORT, MPFROMP(&at), MPFROMP(&left));
    // Without this an export that yields nothing would repeat forever.
    if (n == 0) break;
    done += n;
    // The next piece goes behind the last: after 60 of 100 characters the buffer is set to text +
    // 60 with 40 left.
    Send(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(text + done), MPFROMLONG(length - done));
  }
  // The buffer goes to the caller: the control must not keep its address.
  Send(hwnd, MLM_SETIMPORTEXPORT, nullptr, nullptr);
  // done counts only exported characters, so a text cut short still ends properly; the extra byte
  // allocated above leaves room for this zero.
  text[done] = 0;
  return text;
}

void SetMleText(HWND hwnd, const char* text) {
  // The old text is removed first, since the import below inserts at position 0 and does not
  // replace anything. A null or empty text therefore just clears the control.
  Send(hwnd, MLM_DELETE, MPFROMLONG(0), MPFROMLONG(Send(hwnd, MLM_QUERYTEXTLENGTH)));
  Send(hwnd, MLM_FORMAT, MPFROMLONG(MLFIE_NOTRANS));
  if (text && *text) {
    ULONG length = 0;
    while (text[length]) ++length;
    Send(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(text), MPFROMLONG(length));
    IPT at = 0;
    Send(hwnd, MLM_IMPORT, MPFROMP(&at), MPFROMLONG(length));
    // The text belongs to the caller, so the control is made to forget its address.
    Send(hwnd, MLM_SETIMPORTEXPORT, nullptr, nullptr);
  }
  // Keeps the user from undoing back into the text that was replaced.
  Send(hwnd, MLM_RESETUNDO);
}

ULONG MleSel(HWND hwnd, ULONG which) { return Send(hwnd, MLM_QUERYSEL, MPFROMLONG(which)); }

}  // namespace

// The gate in front of GetKindProperty and SetKindProperty. Ids 15 to 17 are shared by five kinds,
// which read them differently. Several branches there end in a catch-all, so an id admitted here
// without its own case would be taken for another property.
bool OwnsProperty(Kind kind, USHORT property) {
  switch (kind) {
    case kButton: return property == GUIP_CHECKED || property == GUIP_DEFAULT;
    case kMle: return property == GUIP_TEXT || (property >= 15 && property <= 17);
    case kEntryField:
    case kListBox:
    case kComboBox:
    case kScrollBar: return property >= 15 && property <= 17;
    default: return false;
  }
}

MRESULT GetKindProperty(Kind kind, HWND hwnd, USHORT property) {
  switch (kind) {
    case kButton:
      // A 3-state box can also answer 2, for its indeterminate state.
      if (property == GUIP_CHECKED) return Short(Send(hwnd, BM_QUERYCHECK));
      return Short((WinQueryWindowULong(hwnd, QWL_STYLE) & BS_DEFAULT) ? 1 : 0);
    case kEntryField:
      if (property == GUIP_TEXTLIMIT) return nullptr;  // the entry field cannot tell its limit
      // One answer holds both ends of the selection, the start in the low half and the end in the
      // high half.
      return Short(property == GUIP_SELSTART ? SHORT1FROMMR(WinSendMsg(hwnd, EM_QUERYSEL, nullptr, nullptr))
                                             : SHORT2FROMMR(WinSendMsg(hwnd, EM_QUERYSEL, nullptr, nullptr)));
    case kMle:
      if (property == GUIP_TEXT) return MRFROMP(MleText(hwnd));
      if (property == GUIP_TEXTLIMIT) return Short(Send(hwnd, MLM_QUERYTEXTLIMIT));
      // The lower and upper ends are asked for, not anchor and cursor, so the start never lies
      // behind the end whichever way the user selected.
      return Short(MleSel(hwnd, property == GUIP_SELSTART ? MLFQS_MINSEL : MLFQS_MAXSEL));
    case kListBox:
    case kComboBox:
      // A combo box understands the list box messages, so both kinds share this code.
      if (property == GUIP_ITEMCOUNT) return Short(Send(hwnd, LM_QUERYITEMCOUNT));
      // The first selected item; with none selected the answer is LIT_NONE, which arrives as
      // 0xFFFF.
      if (property == GUIP_SELECTION)
        return Short(Send(hwnd, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST))));
      return Short(Send(hwnd, LM_QUERYTOPINDEX));
    case kScrollBar:
      if (property == GUIP_POSITION) return Short(Send(hwnd, SBM_QUERYPOS));
      return Short(property == GUIP_RANGEMIN ? SHORT1FROMMR(WinSendMsg(hwnd, SBM_QUERYRANGE, nullptr, nullptr))
                                             : SHORT2FROMMR(WinSendMsg(hwnd, SBM_QUERYRANGE, nullptr, nullptr)));
    default: return nullptr;
  }
}

void SetKindProperty(Kind kind, HWND hwnd, USHORT property, MPARAM value) {
  // Numbers come in the low 16 bits. The text of a multi-line entry is a pointer and uses the
  // whole value instead.
  const USHORT v = SHORT1FROMMP(value);
  switch (kind) {
    case kButton:
      if (property == GUIP_CHECKED)
        Send(hwnd, BM_SETCHECK, MPFROMSHORT(v));
      else
        Send(hwnd, BM_SETDEFAULT, MPFROMSHORT(v));
      break;
    case kEntryField: {
      if (property == GUIP_TEXTLIMIT) {
        Send(hwnd, EM_SETTEXTLIMIT, MPFROMSHORT(v));
        break;
      }
      // The selection is set as a pair, so the end that does not change is read back first: with 2
      // to 5 selected, a new start of 4 gives 4 to 5.
      MRESULT sel = WinSendMsg(hwnd, EM_QUERYSEL, nullptr, nullptr);
      USHORT start = SHORT1FROMMR(sel), end = SHORT2FROMMR(sel);
      (property == GUIP_SELSTART ? start : end) = v;
      Send(hwnd, EM_SETSEL, MPFROM2SHORT(start, end));
      break;
    }
    case kMle:
      if (property == GUIP_TEXT)
        SetMleText(hwnd, static_cast<const char*>(value));
      else if (property == GUIP_TEXTLIMIT)
        Send(hwnd, MLM_SETTEXTLIMIT, MPFROMLONG(v));
      else if (property == GUIP_SELSTART)
        Send(hwnd, MLM_SETSEL, MPFROMLONG(v), MPFROMLONG(MleSel(hwnd, MLFQS_MAXSEL)));
      else
        Send(hwnd, MLM_SETSEL, MPFROMLONG(MleSel(hwnd, MLFQS_MINSEL)), MPFROMLONG(v));
      break;
    case kListBox:
    case kComboBox:
      // The item count and the selection are read only.
      if (property == GUIP_TOPINDEX) Send(hwnd, LM_SETTOPINDEX, MPFROMSHORT(v));
      break;
    case kScrollBar: {
      if (property == GUIP_POSITION) {
        Send(hwnd, SBM_SETPOS, MPFROMSHORT(v));
        break;
      }
      // The range also goes out as a pair. The message that sets it takes a position too, so the
      // current one is sent along: a minimum of 10 on a range of 0 to 100 gives 10 to 100.
      MRESULT range = WinSendMsg(hwnd, SBM_QUERYRANGE, nullptr, nullptr);
      USHORT low = SHORT1FROMMR(range), high = SHORT2FROMMR(range);
      (property == GUIP_RANGEMIN ? low : high) = v;
      Send(hwnd, SBM_SETSCROLLBAR, MPFROMSHORT(static_cast<USHORT>(Send(hwnd, SBM_QUERYPOS))), MPFROM2SHORT(low, high));
      break;
    }
    default: break;
  }
}

const char* KindName(Kind kind, HWND hwnd) {
  const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
  switch (kind) {
    case kButton: {
      // Indexed by the low three style bits. A box and its automatic variant share a name, so 1
      // and 2 both give "Checkbox".
      static const char* const names[8] = {"Push Button",      "Checkbox",         "Checkbox", "Radio Button",
                                           "Radio Button",     "3-State Checkbox", "3-State Checkbox",
                                           "User Button"};
      return names[style & 7];
    }
    case kStatic:
      // The low four bits hold the type. The types that return null leave the name in the caller's
      // record alone; 5 to 10 are the rectangles and frames of the default case.
      switch (style & 15) {
        case 1: return "Static Text";
        case 2: return "Group Box";
        case 3: return "Icon";
        case 4: return "Bitmap";
        case 11: return "System Icon";
        case 0:
        case 12:
        case 13:
        case 14:
        case 15: return nullptr;
        default: return "Rectangle";
      }
    case kScrollBar: return (style & SBS_VERT) ? "Vert. Scrollbar" : "Horz. Scrollbar";
    case kEntryField: return "Entry Field";
    case kListBox: return "Listbox";
    case kComboBox: return "Combobox";
    case kMle: return "Multi-Line Entry";
    default: return nullptr;
  }
}

}  // namespace gui_ctl
