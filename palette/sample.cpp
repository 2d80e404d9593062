// The colour sample window.
#include "palette/sample.h"

#include "palette/colordlg.h"

namespace palette {

namespace {

// Paints a window as a solid colour inside a one-pixel black line. The colour is kept in the
// window's own extra bytes, so samples do not share it: SetSampleColor stores it and invalidates
// the window, and the next WM_PAINT reads it back.
constexpr LONG kColorWord = 0;

MRESULT SampleProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  RECTL r;
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  WinQueryWindowRect(hwnd, &r);
  // Switches the presentation space to RGB values; without this the fills would take their colours
  // as table indexes.
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  WinFillRect(hps, &r, 0x000000);
  RECTL inside{r.xLeft + 1, r.yBottom + 1, r.xRight - 1, r.yTop - 1};
  // A window two pixels wide or high has no inside and stays black.
  if (inside.xRight > inside.xLeft && inside.yTop > inside.yBottom)
    WinFillRect(hps, &inside, static_cast<LONG>(WinQueryWindowULong(hwnd, kColorWord) & 0xFFFFFF));
  WinEndPaint(hps);
  return nullptr;
}

}  // namespace

// The 4 bytes of window words hold the colour.
bool RegisterSampleClass(HAB hab) { return WinRegisterClass(hab, kSampleClass, SampleProc, 0, 4); }

void SetSampleColor(HWND sample, LONG rgb) {
  if (SampleColor(sample) == rgb) return;
  WinSetWindowULong(sample, kColorWord, static_cast<ULONG>(rgb));
  WinInvalidateRect(sample, nullptr, FALSE);
}

LONG SampleColor(HWND sample) { return static_cast<LONG>(WinQueryWindowULong(sample, kColorWord)); }

}  // namespace palette
