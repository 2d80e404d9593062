// The frame, placing and list helpers of the standard dialogs.
#include "os2/dlg/stddlg_parts.h"

#include "os2/ctl/pmframe.h"
#include "os2/dlg/pmdlg.h"
#include "os2/win/classname.h"

#include <algorithm>
#include <cstring>

namespace os2::dlg {

// Builds the root item that the controls of a standard dialog belong to. WS_VISIBLE is left out,
// so the dialog stays hidden and can be placed before it is shown.
DialogItem StdDialogFrame(const std::string& title, USHORT id, SHORT cx, SHORT cy) {
  DialogItem root;
  root.className = "#1";
  root.text = title;
  root.style = FS_DLGBORDER | WS_CLIPCHILDREN | WS_SAVEBITS;
  root.id = id;
  root.cx = cx;
  root.cy = cy;
  FRAMECDATA fcd{sizeof(FRAMECDATA), FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER, 0, id};
  const auto* p = reinterpret_cast<const BYTE*>(&fcd);
  // The creation data travels as raw bytes copied into the item, because fcd itself is gone once
  // this returns.
  root.ctlData.assign(p, p + sizeof fcd);
  return root;
}

DialogItem StdControl(PCSZ cls, const std::string& text, ULONG style, USHORT id, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  DialogItem i;
  i.className = os2::win::ClassKey(cls);
  i.text = text;
  i.style = style | WS_VISIBLE;
  i.id = id;
  i.x = x;
  i.y = y;
  i.cx = cx;
  i.cy = cy;
  return i;
}

HWND StdDialogOwner(HWND owner) {
  // A null handle, either form of the desktop and a handle that is no longer a window all end up
  // as "no owner".
  if (!owner || owner == HWND_DESKTOP || owner == WinQueryDesktopWindow(0, NULLHANDLE) || !WinIsWindow(0, owner))
    return NULLHANDLE;
  return owner;
}

void PlaceStdDialog(HWND dlg, HWND owner, bool center, SHORT x, SHORT y) {
  SWP swp;
  if (!WinQueryWindowPos(dlg, &swp)) return;
  const LONG screenCx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  const LONG screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  RECTL around{0, 0, screenCx, screenCy};
  SWP o;
  // A hidden owner counts as none, so the dialog then goes over the screen.
  if (!center && owner && WinQueryWindowPos(owner, &o) && WinIsWindowVisible(owner)) {
    POINTL at{0, 0};
    WinMapWindowPoints(owner, HWND_DESKTOP, &at, 1);
    around = {at.x, at.y, at.x + o.cx, at.y + o.cy};
  }
  // An owner at x 100 and 400 wide with a dialog 200 wide gives 100 + (400 - 200) / 2 = 200.
  LONG left = around.xLeft + (around.xRight - around.xLeft - swp.cx) / 2;
  LONG bottom = around.yBottom + (around.yTop - around.yBottom - swp.cy) / 2;
  // The position 0, 0 means that none was given; one nonzero coordinate is enough to use both.
  if (!center && (x || y)) {
    left = x;
    bottom = y;
  }
  // std::clamp needs its upper bound not to be below the lower one. The inner max ensures that,
  // and puts a dialog wider than the screen at 0.
  left = std::clamp<LONG>(left, 0, std::max<LONG>(0, screenCx - swp.cx));
  bottom = std::clamp<LONG>(bottom, 0, std::max<LONG>(0, screenCy - swp.cy));
  WinSetWindowPos(dlg, NULLHANDLE, left, bottom, 0, 0, SWP_MOVE);
}

std::string ListItemText(HWND list, LONG index) {
  if (index < 0) return {};
  const LONG n = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(index), nullptr));
  if (n <= 0) return {};
  std::string s(static_cast<size_t>(n) + 1, '\0');
  WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(index, n + 1), s.data());
  s.resize(std::strlen(s.c_str()));
  return s;
}

LONG ListSelection(HWND list) {
  // The cast brings back the sign: "no selection" arrives as 0xFFFF and becomes -1, which
  // ListItemText answers with an empty string.
  return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr)));
}

std::string WindowText(HWND hwnd) {
  const LONG n = WinQueryWindowTextLength(hwnd);
  std::string s(static_cast<size_t>(std::max<LONG>(n, 0)) + 1, '\0');
  s.resize(static_cast<size_t>(std::max<LONG>(0, WinQueryWindowText(hwnd, n + 1, s.data()))));
  return s;
}

bool CopyToField(char* field, size_t size, const std::string& text) {
  if (!field || size == 0) return text.empty();
  // One byte is kept for the terminator. With size 4 and "ab" plus a two-byte character, n starts
  // at 3, inside that character, and steps back to 2, so the field holds "ab" and the result is
  // false.
  size_t n = std::min(text.size(), size - 1);
  // Back to the start of a character when the cut falls inside one.
  if (n < text.size())
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
  return n == text.size();
}

}  // namespace os2::dlg
