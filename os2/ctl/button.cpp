// The button control: creation, input and the button messages, shared by every
// kind; the kinds themselves are rows of the table below.
#include "os2/ctl/button.h"

#include "os2/ctl/ctlimage.h"
#include "os2/win/sysclasses.h"

#include <cstring>
#include <string>

namespace os2::ctl {
namespace {

// Turns mouse, keyboard and dialog messages into presses of a button and hands each completed
// press to the handler of its kind. WM_CREATE stores a ButtonState in the window words, ButtonProc
// fetches it for later messages, and WM_DESTROY frees it. Pointer, space bar, Enter and BM_CLICK
// meet in Click, which finds the row of this table by style; a double click on a radio or user
// button goes straight to the owner instead. The automatic check kinds change their state by
// sending BM_SETCHECK back to their own window.
const ButtonKind kKinds[] = {
    {BS_PUSHBUTTON, PushButtonCode, PaintPushButton, PushButtonClicked},
    {BS_CHECKBOX, CheckBoxCode, PaintCheckButton, CheckButtonClicked},
    {BS_AUTOCHECKBOX, CheckBoxCode, PaintCheckButton, CheckButtonClicked},
    {BS_3STATE, CheckBoxCode, PaintCheckButton, CheckButtonClicked},
    {BS_AUTO3STATE, CheckBoxCode, PaintCheckButton, CheckButtonClicked},
    {BS_RADIOBUTTON, RadioButtonCode, PaintCheckButton, CheckButtonClicked},
    {BS_AUTORADIOBUTTON, RadioButtonCode, PaintCheckButton, CheckButtonClicked},
    {BS_USERBUTTON, UserButtonCode, PaintUserButton, UserButtonClicked},
};

bool IsRadio(ULONG kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool Is3State(ULONG kind) { return kind == BS_3STATE || kind == BS_AUTO3STATE; }
bool HasCheck(ULONG kind) { return kind != BS_PUSHBUTTON && kind != BS_USERBUTTON; }
// Radio and user buttons tell their owner about a double click; the others
// take it as one more press.
bool NotifiesDoubleClick(ULONG kind) { return IsRadio(kind) || kind == BS_USERBUTTON; }

ButtonState* StateOf(HWND hwnd) { return static_cast<ButtonState*>(WinQueryWindowPtr(hwnd, kButtonStateWord)); }

// Read afresh at each use because style bits such as BS_DEFAULT change during the button's life;
// the kind is kept in ButtonState from creation on.
ULONG StyleOf(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }

void Redraw(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, FALSE); }

// Returns TRUE to refuse the window and null to accept it. The state is attached last, when it is
// fully set up.
MRESULT Create(HWND hwnd, const BTNCDATA* data, const CREATESTRUCT* cs) {
  const ULONG style = cs ? cs->flStyle : StyleOf(hwnd);
  if (!FindButtonKind(style)) return MRFROMLONG(TRUE);  // an unknown kind refuses creation
  auto* st = new ButtonState;
  st->kind = style & BS_PRIMARYSTYLES;
  // Control data counts only when its cb covers the whole structure; otherwise the defaults of
  // ButtonState stand.
  if (data && data->cb >= sizeof(BTNCDATA)) {
    st->check = data->fsCheckState;
    st->pressed = data->fsHiliteState != 0;
    if (style & (BS_ICON | BS_BITMAP)) st->image = data->hImage;
  }
  if (!HasCheck(st->kind)) st->check = 0;
  // An out-of-range check becomes 1: a 2 on a two-state box or a 3 on a 3-state box, while a 2 on
  // a 3-state box stays.
  if (st->check > (Is3State(st->kind) ? 2 : 1)) st->check = 1;
  if ((style & (BS_ICON | BS_BITMAP)) && !st->image && cs && cs->pszText) {
    st->image = LoadImageOfText(cs->pszText, !(style & BS_ICON));
    // Only an image loaded here is freed with the button; a handle passed in the control data is
    // left to whoever supplied it.
    st->ownsImage = st->image != NULLHANDLE;
  }
  WinSetWindowPtr(hwnd, kButtonStateWord, st);
  return nullptr;
}

bool Inside(HWND hwnd, MPARAM mp1) {
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  // With the mouse captured the point can lie outside the window, so the coordinates are signed:
  // 0xFFFF is -1. The right and top edges are excluded, so a window 20 wide holds x from 0 to 19.
  const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
  return x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop;
}

void SetPressed(HWND hwnd, ButtonState& st, bool pressed) {
  // Mouse moves that leave the state as it is cause no repaint.
  if (st.pressed == pressed) return;
  st.pressed = pressed;
  Redraw(hwnd);
}

// A completed press. A disabled button never acts, whatever the route.
void Click(HWND hwnd, ButtonState& st, bool byPointer) {
  if (!WinIsWindowEnabled(hwnd)) return;
  const ULONG style = StyleOf(hwnd);
  if (const ButtonKind* k = FindButtonKind(style)) k->clicked(hwnd, st, style, byPointer);
}

void EndTracking(HWND hwnd, ButtonState& st) {
  if (!st.tracking) return;
  st.tracking = false;
  // Capture is released only while this button still holds it, so another window's capture is left
  // alone.
  if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
}

MRESULT Char(HWND hwnd, ButtonState& st, MPARAM mp1, MPARAM mp2) {
  const USHORT fs = SHORT1FROMMP(mp1);
  const USHORT vk = SHORT2FROMMP(mp2);
  const bool up = fs & KC_KEYUP;
  const bool plain = !(fs & (KC_ALT | KC_CTRL));
  if ((fs & KC_VIRTUALKEY) && vk == VK_SPACE && plain) {
    // KC_PREVDOWN screens out the repeats of a held key, and a press already held by the mouse
    // keeps the space bar from starting a second one.
    if (!up && !(fs & KC_PREVDOWN) && !st.tracking && WinIsWindowEnabled(hwnd)) {
      st.keyDown = true;
      SetPressed(hwnd, st, true);
    } else if (up && st.keyDown) {
      st.keyDown = false;
      SetPressed(hwnd, st, false);
      // Runs last, since the kind's handler may lead to the button's destruction and st would go
      // with it.
      Click(hwnd, st, false);
    }
    return MRFROMLONG(TRUE);
  }
  // Enter acts as the key goes down, unlike the space bar, which acts on release. Other kinds pass
  // it to the default procedure.
  if ((fs & KC_VIRTUALKEY) && (vk == VK_ENTER || vk == VK_NEWLINE) && plain && st.kind == BS_PUSHBUTTON) {
    if (!up) Click(hwnd, st, false);
    return MRFROMLONG(TRUE);
  }
  return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}


}  // namespace

// Compares the primary style bits alone, so flags such as BS_DEFAULT do not matter. Create relies
// on the null answer to refuse a kind.
const ButtonKind* FindButtonKind(ULONG style) {
  for (const ButtonKind& k : kKinds)
    if (k.primaryStyle == (style & BS_PRIMARYSTYLES)) return &k;
  return nullptr;
}

// For "~Open" a typed 'o' matches, both sides being raised to 'O'. For "~é" the typed value is
// 0xA9C3: C3 and A9 are compared in turn and the zero byte after them ends the loop. A tilde at
// the end of the text matches nothing.
bool MatchesMnemonic(const char* text, ULONG typed) {
  const char* tilde = text ? std::strchr(text, '~') : nullptr;
  if (!tilde || !tilde[1] || !(typed & 0xFF)) return false;
  auto upper = [](unsigned c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
  const auto first = static_cast<unsigned char>(tilde[1]);
  if (first < 0x80) return upper(first) == upper(typed & 0xFF);
  // A character beyond ASCII: the same bytes (as far as the key carried them).
  for (int i = 0; i < 4 && ((typed >> (8 * i)) & 0xFF); ++i)
    if (static_cast<unsigned char>(tilde[1 + i]) != ((typed >> (8 * i)) & 0xFF)) return false;
  return true;
}

namespace {

MRESULT ButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return Create(hwnd, static_cast<const BTNCDATA*>(mp1), static_cast<const CREATESTRUCT*>(mp2));
  ButtonState* st = StateOf(hwnd);
  // Covers messages that arrive before Create has attached the state or after WM_DESTROY has
  // detached it.
  if (!st) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_DESTROY:
      EndTracking(hwnd, *st);
      // The pointer is cleared before the delete, so a later message finds no state rather than a
      // freed one.
      WinSetWindowPtr(hwnd, kButtonStateWord, nullptr);
      // The icon or bitmap choice is the same style test that Create used to load the image.
      if (st->ownsImage) FreeImage(st->image, !(StyleOf(hwnd) & BS_ICON));
      delete st;
      return nullptr;
    case WM_PAINT: {
      // The begin and end calls run even if no row is found, as they validate the window;
      // otherwise WM_PAINT would keep coming.
      HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
      const ULONG style = StyleOf(hwnd);
      if (const ButtonKind* k = FindButtonKind(style)) k->paint(hwnd, hps, *st, style);
      WinEndPaint(hps);
      return nullptr;
    }
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
      if (!WinIsWindowEnabled(hwnd)) return MRFROMLONG(TRUE);
      if (!(StyleOf(hwnd) & BS_NOPOINTERFOCUS)) WinSetFocus(HWND_DESKTOP, hwnd);
      // Set anew at each press, so a double click released outside the button leaves nothing
      // behind for the next one.
      st->doubleClicked = msg == WM_BUTTON1DBLCLK && NotifiesDoubleClick(st->kind);
      st->tracking = true;
      // Capture brings the release here even when the pointer has left the button.
      WinSetCapture(HWND_DESKTOP, hwnd);
      SetPressed(hwnd, *st, true);
      return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
      // Dragging out raises the button and dragging back lowers it; the press stays open until the
      // release.
      if (st->tracking) SetPressed(hwnd, *st, Inside(hwnd, mp1));
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1UP: {
      // Disabling the button in mid-press ends the tracking, so the release that follows does not
      // click.
      if (!st->tracking) return MRFROMLONG(TRUE);
      EndTracking(hwnd, *st);
      const bool inside = Inside(hwnd, mp1);
      // The button is raised before anyone is told, because the click may destroy it.
      SetPressed(hwnd, *st, false);
      if (!inside) return MRFROMLONG(TRUE);
      if (st->doubleClicked) {
        st->doubleClicked = false;
        if (WinIsWindowEnabled(hwnd)) NotifyOwner(hwnd, BN_DBLCLICKED);
      } else {
        Click(hwnd, *st, true);
      }
      return MRFROMLONG(TRUE);
    }
    case WM_CHAR:
      return Char(hwnd, *st, mp1, mp2);
    case WM_SETFOCUS:
      st->focus = LONGFROMMP(mp2) != 0;
      if (!st->focus && st->keyDown) {  // the space bar's press does not follow the focus
        st->keyDown = false;
        SetPressed(hwnd, *st, false);
      }
      Redraw(hwnd);
      return nullptr;
    case WM_ENABLE:
      // Drops a press under way by mouse or key, so its later release completes nothing. The
      // fields are set directly because the redraw below follows in any case.
      if (!LONGFROMMP(mp1)) {
        EndTracking(hwnd, *st);
        st->keyDown = false;
        st->pressed = false;
      }
      Redraw(hwnd);
      return nullptr;
    case WM_SIZE:
    case WM_PRESPARAMCHANGED:
      Redraw(hwnd);
      return nullptr;
    case WM_SETWINDOWPARAMS: {
      // The default procedure goes first so that the redraw comes after the parameters have
      // changed.
      MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
      Redraw(hwnd);
      return r;
    }
    case WM_MATCHMNEMONIC: {
      const LONG n = WinQueryWindowTextLength(hwnd);
      std::string text(static_cast<size_t>(n) + 1, '\0');
      WinQueryWindowText(hwnd, n + 1, text.data());
      return MRFROMLONG(MatchesMnemonic(text.c_str(), LONGFROMMP(mp1)) ? TRUE : FALSE);
    }
    case WM_QUERYDLGCODE: {
      const ULONG style = StyleOf(hwnd);
      const ButtonKind* k = FindButtonKind(style);
      return MRFROMLONG(k ? k->dialogCode(style) : 0);
    }
    case BM_CLICK:
      Click(hwnd, *st, false);
      return nullptr;
    case BM_SETDEFAULT:
      if (st->kind != BS_PUSHBUTTON) return MRFROMLONG(FALSE);
      // BS_DEFAULT is also the mask, so the other style bits keep their values.
      WinSetWindowBits(hwnd, QWL_STYLE, LONGFROMMP(mp1) ? BS_DEFAULT : 0, BS_DEFAULT);
      Redraw(hwnd);
      return MRFROMLONG(TRUE);
    case BM_QUERYHILITE:
      return MRFROMLONG(st->pressed ? TRUE : FALSE);
    case BM_SETHILITE: {
      const bool before = st->pressed;
      // Changes the look alone; no click follows. The answer is the state before the change.
      SetPressed(hwnd, *st, LONGFROMMP(mp1) != 0);
      return MRFROMLONG(before ? TRUE : FALSE);
    }
    case BM_QUERYCHECK:
      return MRFROMSHORT(st->check);
    case BM_SETCHECK: {
      if (!HasCheck(st->kind)) return MRFROMSHORT(0);
      const USHORT before = st->check;
      const USHORT want = SHORT1FROMMP(mp1);
      // A box with two states takes any other value as checked.
      st->check = Is3State(st->kind) ? (want > 2 ? 1 : want) : (want ? 1 : 0);
      // On a 3-state box 3 is stored as 1 and 2 stays 2. The owner hears nothing from here; after
      // a click, CheckButtonClicked notifies it.
      if (st->check != before) Redraw(hwnd);
      return MRFROMSHORT(before);
    }
    // The index counts from 0 within the group, whichever of its buttons is asked: with the third
    // one checked the answer is 2. It is -1 when none is checked or this is no radio button.
    case BM_QUERYCHECKINDEX: {
      if (!IsRadio(st->kind)) return MRFROMSHORT(-1);
      SHORT index = 0;
      for (HWND h : RadioGroup(hwnd)) {
        if (WinSendMsg(h, BM_QUERYCHECK, nullptr, nullptr)) return MRFROMSHORT(index);
        ++index;
      }
      return MRFROMSHORT(-1);
    }
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

SYSTEM_CLASS_INSTALLER(Button) {
  // The window bytes hold the application's word and, from offset 4, the state pointer that
  // StateOf reads.
  WinRegisterClass(hab, WC_BUTTON, ButtonProc, CS_SIZEREDRAW | CS_SYNCPAINT, kButtonWindowBytes);
}

}  // namespace os2::ctl
