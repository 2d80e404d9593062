// WinMessageBox: a dialog made on the spot (a frame with a dialog border, the
// icon and text, one push button per answer) and run modally over its owner.
// A thread other than the owner's runs the box in its own loop, with a queue
// made for the purpose when it has none.
#include "os2/dlg/msgbox.h"

#include "os2/dlg/dlgtemplate.h"

#include "os2/ctl/ctldraw.h"
#include "os2/ctl/pmframe.h"
#include "os2/dlg/pmdlg.h"
#include "os2/display/display.h"
#include "os2/win/state.h"
#include "os2/win/sysclasses.h"

#include <algorithm>
#include <string>

namespace os2::dlg {

namespace {

constexpr const char* kTextClass = "MessageBoxText";

struct Box {
  ULONG style = 0;
  std::vector<ULONG> answers;  // the buttons that end the box
  std::vector<std::string> lines;
  HPOINTER icon = NULLHANDLE;
  RECTL text{};
  POINTL iconAt{};
  LONG lineHeight = 16;
};

Box* BoxOf(HWND hwnd) { return static_cast<Box*>(WinQueryWindowPtr(hwnd, QWL_USER)); }

bool Has(const Box& b, ULONG id) { return std::find(b.answers.begin(), b.answers.end(), id) != b.answers.end(); }

MRESULT TextProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  ctl::PreparePS(hwnd, hps);
  RECTL all;
  WinQueryWindowRect(hwnd, &all);
  const LONG back = ctl::PresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_DIALOGBACKGROUND);
  const LONG fore = ctl::PresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT);
  WinFillRect(hps, &all, back);
  if (const Box* b = BoxOf(WinQueryWindow(hwnd, QW_PARENT))) {
    if (b->icon) WinDrawPointer(hps, b->iconAt.x, b->iconAt.y, b->icon, DP_NORMAL);
    LONG top = b->text.yTop;
    for (const std::string& line : b->lines) {
      RECTL r{b->text.xLeft, top - b->lineHeight, b->text.xRight, top};
      WinDrawText(hps, static_cast<LONG>(line.size()), line.c_str(), &r, fore, back, DT_LEFT | DT_TOP);
      top -= b->lineHeight;
    }
  }
  WinEndPaint(hps);
  return nullptr;
}

MRESULT BoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Box* b = BoxOf(hwnd);
  if (!b) return WinDefDlgProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_COMMAND: {
      // Esc arrives as DID_CANCEL, which is MBID_CANCEL: it ends only a box with a Cancel button.
      const ULONG id = SHORT1FROMMP(mp1);
      if (Has(*b, id)) WinDismissDlg(hwnd, id);
      return nullptr;
    }
    case WM_CLOSE:
      // Closing by the desktop is Cancel; a box with one button has no other answer to give.
      if (Has(*b, MBID_CANCEL))
        WinDismissDlg(hwnd, MBID_CANCEL);
      else if (b->answers.size() == 1)
        WinDismissDlg(hwnd, b->answers[0]);
      return nullptr;
    case WM_HELP:
      return nullptr;  // the message filter has seen it; the box stays
    case WM_CHAR:
      // F1 asks for help as the Help button does.
      if ((b->style & MB_HELP) && (SHORT1FROMMP(mp1) & KC_VIRTUALKEY) && SHORT2FROMMP(mp2) == VK_F1) {
        if (!(SHORT1FROMMP(mp1) & KC_KEYUP))
          WinPostMsg(hwnd, WM_HELP, MPFROMSHORT(MBID_HELP), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return MRFROMLONG(TRUE);
      }
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
    case WM_SYSCOMMAND:
      if (SHORT1FROMMP(mp1) == SC_MOVE && !(b->style & MB_MOVEABLE)) return nullptr;
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
    case WM_TRACKFRAME:
      if (!(b->style & MB_MOVEABLE)) return MRFROMLONG(FALSE);
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
    default:
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
  }
}

// A thread that has no queue gets one for the box's time (and no shutdown
// WM_QUIT: there is no loop of its own to end).
class QueueForTheBox {
 public:
  QueueForTheBox() {
    hab_ = WinInitialize(0);
    if (!os2::win::OwnQueue()) {
      hmq_ = WinCreateMsgQueue(hab_, 0);
      if (hmq_) WinCancelShutdown(hmq_, TRUE);
    }
  }
  ~QueueForTheBox() {
    if (hmq_) WinDestroyMsgQueue(hmq_);
  }
  bool Ok() const { return os2::win::OwnQueue() != nullptr; }

 private:
  HAB hab_ = 0;
  HMQ hmq_ = 0;
};

}  // namespace

SYSTEM_CLASS_INSTALLER(MessageBoxText) { WinRegisterClass(hab, kTextClass, TextProc, 0, 4); }

}  // namespace os2::dlg

using namespace os2::dlg;

ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow, ULONG flStyle) {
  Box box;
  box.style = flStyle;
  box.answers = MessageBoxButtons(flStyle);
  if (box.answers.empty()) {
    os2::win::SetError(PMERR_INVALID_FLAG);
    return MBID_ERROR;
  }
  // Without a display nobody could answer: the default button does.
  if (os2::DisplayLost()) return MessageBoxDefault(flStyle);
  QueueForTheBox queue;
  if (!queue.Ok()) return MBID_ERROR;

  const std::string text = pszText ? pszText : "";
  const std::string caption = pszCaption ? pszCaption : "";
  std::vector<std::string> labels;
  for (ULONG id : box.answers) labels.push_back(MessageBoxLabel(id));
  if (flStyle & MB_HELP) labels.push_back(MessageBoxLabel(MBID_HELP));
  const LONG screenCx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  const LONG icon = MessageBoxIcon(flStyle);
  const MessageBoxLayout l =
      LayOutMessageBox(text, caption, icon != 0, labels, std::clamp<LONG>(screenCx / 2, 200, 420));
  {
    HPS hps = WinGetScreenPS(HWND_DESKTOP);
    box.lines = WrapText(hps, text, l.text.xRight - l.text.xLeft);
    FONTMETRICS fm{};
    if (GpiQueryFontMetrics(hps, sizeof fm, &fm) && fm.lMaxBaselineExt > 0) box.lineHeight = fm.lMaxBaselineExt;
    WinReleasePS(hps);
  }
  box.icon = icon ? WinQuerySysPointer(HWND_DESKTOP, icon, FALSE) : NULLHANDLE;
  box.text = l.text;
  box.iconAt = l.icon;

  // A box is always a window of the desktop, whatever parent it is given.
  (void)hwndParent;
  HWND owner = hwndOwner && hwndOwner != HWND_DESKTOP && WinIsWindow(0, hwndOwner) ? hwndOwner : NULLHANDLE;
  FRAMECDATA fcd{sizeof(FRAMECDATA), FCF_TITLEBAR | FCF_DLGBORDER, 0, 0};  // read by the system's frame
  HWND frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, caption.c_str(), FS_DLGBORDER | WS_CLIPCHILDREN | WS_SAVEBITS,
                               (screenCx - l.cx) / 2, (screenCy - l.cy) / 2, l.cx, l.cy, owner, HWND_TOP, idWindow,
                               &fcd, nullptr);
  if (!frame) return MBID_ERROR;
  WinSetWindowPtr(frame, QWL_USER, &box);
  WinSubclassWindow(frame, BoxProc);
  WinCreateWindow(frame, kTextClass, "", WS_VISIBLE, l.textArea.xLeft, l.textArea.yBottom,
                  l.textArea.xRight - l.textArea.xLeft, l.textArea.yTop - l.textArea.yBottom, frame, HWND_BOTTOM, 0,
                  nullptr, nullptr);
  const ULONG chosen = MessageBoxDefault(flStyle);
  HWND focus = NULLHANDLE;
  for (size_t i = 0; i < l.buttons.size(); ++i) {
    const bool help = i == box.answers.size();
    const ULONG id = help ? MBID_HELP : box.answers[i];
    ULONG style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | (i == 0 ? WS_GROUP : 0);
    if (help) style |= BS_HELP;
    if (id == chosen) style |= BS_DEFAULT;
    const RECTL& r = l.buttons[i];
    HWND b = WinCreateWindow(frame, WC_BUTTON, labels[i].c_str(), style, r.xLeft, r.yBottom, r.xRight - r.xLeft,
                             r.yTop - r.yBottom, frame, HWND_BOTTOM, id, nullptr, nullptr);
    if (!b) {  // no box the user could not answer
      WinDestroyWindow(frame);
      return MBID_ERROR;
    }
    if (id == chosen) focus = b;
  }
  WinSetWindowULong(frame, QWL_HWNDFOCUSSAVE, focus);
  ULONG answer = ProcessDialog(frame, MSGF_MESSAGEBOX);
  WinSetWindowPtr(frame, QWL_USER, nullptr);
  WinDestroyWindow(frame);
  return answer == DID_ERROR ? MBID_ERROR : answer;
}
