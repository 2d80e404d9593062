// System values: the screen size comes from the display, and so does the pointer
// and icon size; the rest are the defaults of a 1024 x 768 desktop; tests may change them with WinSetSysValue.
#include "os2/win/state.h"

namespace os2::win {

LONG SysValueLocked(State& s, LONG index) {
  auto it = s.sysValues.find(index);
  if (it != s.sysValues.end()) return it->second;
  switch (index) {
    case SV_CXSCREEN:
    case SV_CXFULLSCREEN:
      return s.display->Width();
    case SV_CYSCREEN:
      return s.display->Height();
    case SV_CYFULLSCREEN:
      return s.display->Height() - 22;
    case SV_DBLCLKTIME:
      return 500;
    case SV_CXDBLCLK:
    case SV_CYDBLCLK:
      return 4;
    case SV_CXSIZEBORDER:
    case SV_CYSIZEBORDER:
      return 4;
    case SV_CXBORDER:
    case SV_CYBORDER:
      return 1;
    case SV_CXDLGFRAME:
    case SV_CYDLGFRAME:
      return 3;
    case SV_CYTITLEBAR:
      return 22;
    case SV_CYMENU:
      return 22;
    case SV_CXVSCROLL:
    case SV_CYHSCROLL:
    case SV_CYVSCROLLARROW:
    case SV_CXHSCROLLARROW:
      return 16;
    case SV_CYVSLIDER:
    case SV_CXHSLIDER:
      return 16;
    case SV_CXMINMAXBUTTON:
    case SV_CYMINMAXBUTTON:
      return 20;
    case SV_CXICON:
    case SV_CYICON:
    case SV_CXPOINTER:
    case SV_CYPOINTER:
      // As OS/2 displays did: 40 x 40 from 1024 x 768 up, 32 x 32 below.
      return s.display->Width() >= 1024 && s.display->Height() >= 768 ? 40 : 32;
    case SV_CMOUSEBUTTONS:
      return 3;
    case SV_MOUSEPRESENT:
      return 1;
    case SV_CTIMERS:
      return 256;
    case SV_CURSORRATE:
      return 500;
    case SV_FIRSTSCROLLRATE:
      return 200;
    case SV_SCROLLRATE:
      return 50;
    case SV_ALARM:
      return 1;
    default:
      return 0;
  }
}

}  // namespace os2::win

using namespace os2::win;

LONG WinQuerySysValue(HWND, LONG iSysValue) {
  if (iSysValue < 0 || iSysValue >= SV_CSYSVALUES) {
    SetError(PMERR_PARAMETER_OUT_OF_RANGE);
    return 0;
  }
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  return SysValueLocked(s, iSysValue);
}

BOOL WinSetSysValue(HWND, LONG iSysValue, LONG lValue) {
  if (iSysValue < 0 || iSysValue >= SV_CSYSVALUES || iSysValue == SV_CXSCREEN || iSysValue == SV_CYSCREEN) {
    SetError(PMERR_PARAMETER_OUT_OF_RANGE);
    return FALSE;
  }
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  s.sysValues[iSysValue] = lValue;
  return TRUE;
}
