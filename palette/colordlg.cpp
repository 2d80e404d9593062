// The colour dialog. The RGB and HSV fields are two views of one colour: a
// change in one view recomputes the other, and the view being typed in keeps
// what was typed (a hue stays where it was set while saturation is 0).
#include "palette/colordlg.h"

#include "palette/hsv.h"
#include "palette/palette_ids.h"
#include "palette/sample.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace palette {

namespace {

struct Field {
  ULONG entry, bar;
  int max;
};
constexpr Field kFields[] = {
    {IDC_PALETTE_RED, IDC_PALETTE_RED_BAR, 255},         {IDC_PALETTE_GREEN, IDC_PALETTE_GREEN_BAR, 255},
    {IDC_PALETTE_BLUE, IDC_PALETTE_BLUE_BAR, 255},       {IDC_PALETTE_HUE, IDC_PALETTE_HUE_BAR, 359},
    {IDC_PALETTE_SATURATION, IDC_PALETTE_SATURATION_BAR, 100}, {IDC_PALETTE_VALUE, IDC_PALETTE_VALUE_BAR, 100},
};
constexpr int kFieldCount = 6;

struct ColorState {
  Rgb rgb;
  Hsv hsv;
  bool updating = false;  // the dialog is writing its own fields
};

int& Part(ColorState& s, int field) {
  switch (field) {
    case 0: return s.rgb.r;
    case 1: return s.rgb.g;
    case 2: return s.rgb.b;
    case 3: return s.hsv.h;
    case 4: return s.hsv.s;
    default: return s.hsv.v;
  }
}

int FieldOf(ULONG id, bool bar) {
  for (int i = 0; i < kFieldCount; ++i)
    if ((bar ? kFields[i].bar : kFields[i].entry) == id) return i;
  return -1;
}

// Digits only; a number beyond the field's range is its maximum. Anything else
// (an empty field while the user retypes it) changes nothing.
bool ParseField(const char* text, int max, int* value) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  s = s.substr(b);
  if (s.empty() || s.size() > 3) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *value = std::min(v, max);
  return true;
}

// Shows the state in every field except the entry field `keep` (the one the
// user is typing in) and in the sample.
void Show(HWND dlg, ColorState& s, int keep) {
  s.updating = true;
  for (int i = 0; i < kFieldCount; ++i) {
    const int v = Part(s, i);
    if (i != keep) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "%d", v);
      WinSetDlgItemText(dlg, kFields[i].entry, buf);
    }
    WinSendDlgItemMsg(dlg, kFields[i].bar, SBM_SETPOS, MPFROMSHORT(static_cast<USHORT>(v)), nullptr);
  }
  SetSampleColor(WinWindowFromID(dlg, IDC_PALETTE_PREVIEW), RgbValue(s.rgb));
  s.updating = false;
}

// A field got a new value: the other view follows.
void Changed(ColorState& s, int field, int value) {
  Part(s, field) = value;
  if (field < 3) s.hsv = RgbToHsv(s.rgb);
  else s.rgb = HsvToRgb(s.hsv);
}

void Centre(HWND dlg) {
  SWP swp;
  WinQueryWindowPos(dlg, &swp);
  const LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  WinSetWindowPos(dlg, NULLHANDLE, std::max<LONG>(0, (cx - swp.cx) / 2), std::max<LONG>(0, (cy - swp.cy) / 2), 0, 0,
                  SWP_MOVE);
}

MRESULT ColorDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
  auto* s = static_cast<ColorState*>(WinQueryWindowPtr(dlg, QWL_USER));
  switch (msg) {
    case WM_INITDLG: {
      s = static_cast<ColorState*>(PVOIDFROMMP(mp2));
      WinSetWindowPtr(dlg, QWL_USER, s);
      for (const Field& f : kFields) {
        WinSendDlgItemMsg(dlg, f.entry, EM_SETTEXTLIMIT, MPFROMSHORT(3), nullptr);
        WinSendDlgItemMsg(dlg, f.bar, SBM_SETSCROLLBAR, MPFROMSHORT(0), MPFROM2SHORT(0, static_cast<USHORT>(f.max)));
      }
      Show(dlg, *s, -1);
      Centre(dlg);
      return MRFROMLONG(FALSE);
    }
    case WM_CONTROL: {
      const int field = FieldOf(SHORT1FROMMP(mp1), false);
      if (!s || s->updating || field < 0 || SHORT2FROMMP(mp1) != EN_CHANGE) break;
      char text[16] = "";
      WinQueryDlgItemText(dlg, kFields[field].entry, sizeof text, text);
      int value;
      if (ParseField(text, kFields[field].max, &value)) {
        Changed(*s, field, value);
        // A number out of range shows as the maximum it became.
        Show(dlg, *s, std::to_string(value) == text ? field : -1);
      }
      return nullptr;
    }
    case WM_HSCROLL: {
      const int field = FieldOf(SHORT1FROMMP(mp1), true);
      if (!s || field < 0) break;
      const int max = kFields[field].max, page = max > 100 ? 16 : 10;
      int v = Part(*s, field);
      switch (SHORT2FROMMP(mp2)) {
        case SB_LINELEFT: --v; break;
        case SB_LINERIGHT: ++v; break;
        case SB_PAGELEFT: v -= page; break;
        case SB_PAGERIGHT: v += page; break;
        case SB_SLIDERTRACK:
        case SB_SLIDERPOSITION: v = static_cast<SHORT>(SHORT1FROMMP(mp2)); break;
        default: return nullptr;
      }
      v = std::clamp(v, 0, max);
      if (v != Part(*s, field)) {
        Changed(*s, field, v);
        Show(dlg, *s, -1);
      }
      return nullptr;
    }
    case WM_COMMAND:
      if (SHORT1FROMMP(mp1) == DID_OK || SHORT1FROMMP(mp1) == DID_CANCEL) {
        WinDismissDlg(dlg, SHORT1FROMMP(mp1));
        return nullptr;
      }
      break;
    default:
      break;
  }
  return WinDefDlgProc(dlg, msg, mp1, mp2);
}

}  // namespace

bool EditColor(HWND owner, LONG* rgb) {
  RegisterSampleClass(WinQueryAnchorBlock(HWND_DESKTOP));
  ColorState state;
  state.rgb = RgbOf(*rgb);
  state.hsv = RgbToHsv(state.rgb);
  if (WinDlgBox(HWND_DESKTOP, owner, ColorDlgProc, NULLHANDLE, IDD_PALETTE_COLOR, &state) != DID_OK) return false;
  *rgb = RgbValue(state.rgb);
  return true;
}

}  // namespace palette
