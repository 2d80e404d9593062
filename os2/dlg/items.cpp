// Dialog items reached by id: messages, texts and numbers.
#include "os2/dlg/pmdlg.h"

#include "os2/win/state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Each call finds the item's window by id through this lookup and passes the work to the matching
// window function, so a missing item gives null, 0 or FALSE. The invalid parameter error is set
// here only if the dialog itself is a window. Numbers travel as text: reading one goes through
// ParseShort, which writes its result only on success, and writing one formats it first.
HWND Item(HWND dlg, ULONG id) {
  HWND h = WinWindowFromID(dlg, id);
  if (!h && WinIsWindow(0, dlg)) os2::win::SetError(PMERR_INVALID_PARAMETER);  // no such item
  return h;
}

// A 16-bit number as a dialog item shows it: blanks around it allowed, a sign
// only when signed, nothing else.
bool ParseShort(const char* text, bool isSigned, SHORT* out) {
  while (*text == ' ') ++text;
  bool negative = false;
  if (*text == '-' || *text == '+') {
    // A plus sign is accepted even for an unsigned number.
    if (!isSigned && *text == '-') return false;
    negative = *text == '-';
    ++text;
  }
  if (*text < '0' || *text > '9') return false;
  long value = 0;
  while (*text >= '0' && *text <= '9') {
    value = value * 10 + (*text++ - '0');
    // Checked after every digit, so value never exceeds 655359 and cannot overflow on a long row
    // of digits.
    if (value > 65535) return false;
  }
  while (*text == ' ') ++text;
  if (*text) return false;
  if (negative) value = -value;
  // Signed, "-32768" passes and "32768" fails; unsigned, "65535" passes.
  if (isSigned ? (value < -32768 || value > 32767) : value > 65535) return false;
  *out = static_cast<SHORT>(value);
  return true;
}

}  // namespace

MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2) {
  HWND h = Item(hwndDlg, idItem);
  return h ? WinSendMsg(h, msg, mp1, mp2) : nullptr;
}

LONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer) {
  // Emptied first, so that the caller has a valid string even when the item is missing.
  if (pchBuffer && cchBufferMax > 0) pchBuffer[0] = 0;
  HWND h = Item(hwndDlg, idItem);
  return h ? WinQueryWindowText(h, cchBufferMax, pchBuffer) : 0;
}

LONG WinQueryDlgItemTextLength(HWND hwndDlg, ULONG idItem) {
  HWND h = Item(hwndDlg, idItem);
  return h ? WinQueryWindowTextLength(h) : 0;
}

BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
  HWND h = Item(hwndDlg, idItem);
  return h ? WinSetWindowText(h, pszText) : FALSE;
}

BOOL WinQueryDlgItemShort(HWND hwndDlg, ULONG idItem, SHORT* pResult, BOOL fSigned) {
  char text[64];
  if (!pResult) {
    os2::win::SetError(PMERR_INVALID_PARAMETER);
    return FALSE;
  }
  HWND h = Item(hwndDlg, idItem);
  if (!h) return FALSE;
  // A text longer than any number is no number.
  if (WinQueryWindowTextLength(h) >= static_cast<LONG>(sizeof text)) return FALSE;
  WinQueryWindowText(h, sizeof text, text);
  return ParseShort(text, fSigned != FALSE, pResult) ? TRUE : FALSE;
}

BOOL WinSetDlgItemShort(HWND hwndDlg, ULONG idItem, USHORT usValue, BOOL fSigned) {
  // The longest text, "-32768", needs 7 bytes with its zero.
  char text[8];
  // The same 16 bits read two ways: 65535 is written as "-1" when signed.
  if (fSigned)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<SHORT>(usValue)));
  else
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(usValue));
  return WinSetDlgItemText(hwndDlg, idItem, text);
}
