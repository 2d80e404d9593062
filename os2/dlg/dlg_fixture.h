// Test fixture of the dialog manager: the window services' fixture with a
// logging dialog procedure, dialog items that log and answer the dialog
// messages as the test sets them up, and templates built in memory.
#pragma once

#include "os2/dlg/dlgtemplate.h"
#include "os2/dlg/pmdlg.h"
#include "os2/win/win_fixture.h"

#include <cstring>
#include <functional>
#include <string>

namespace dlgtest {
using namespace wintest;
using os2::dlg::DialogItem;

// A dialog item that logs every message. It answers WM_QUERYDLGCODE with the
// code kept in its window word 4 and WM_MATCHMNEMONIC from its text; other keys
// go to its owner (the dialog) as a control's unused keys do.
inline constexpr const char* kItemClass = "TestItem";
inline constexpr LONG kItemCodeWord = 4;

inline MRESULT ItemProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Log().Add(hwnd, msg, mp1, mp2, t_depth);
  switch (msg) {
    case WM_QUERYDLGCODE:
      return MRFROMLONG(WinQueryWindowULong(hwnd, kItemCodeWord));
    case WM_MATCHMNEMONIC: {
      char text[64];
      WinQueryWindowText(hwnd, sizeof text, text);
      const char* t = std::strchr(text, '~');
      const auto typed = static_cast<char>(SHORT1FROMMP(mp1));
      return MRFROMLONG(t && t[1] && (t[1] | 0x20) == (typed | 0x20));
    }
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

// What the dialog procedure of a test does besides logging: answer (handled =
// true) or leave the message to WinDefDlgProc.
using DialogHook = std::function<MRESULT(HWND, ULONG, MPARAM, MPARAM, bool& handled)>;
inline DialogHook& OnDialogMessage() {
  static DialogHook hook;
  return hook;
}

inline MRESULT DialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Log().Add(hwnd, msg, mp1, mp2, t_depth);
  if (OnDialogMessage()) {
    bool handled = false;
    ++t_depth;
    MRESULT r = OnDialogMessage()(hwnd, msg, mp1, mp2, handled);
    --t_depth;
    if (handled) return r;
  }
  ++t_depth;
  MRESULT r = WinDefDlgProc(hwnd, msg, mp1, mp2);
  --t_depth;
  return r;
}

class DlgTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    OnDialogMessage() = nullptr;
    CLASSINFO info;
    // The system's frame when the platform has one; a plain frame otherwise.
    if (!WinQueryClassInfo(hab, WC_FRAME, &info)) {
      ASSERT_TRUE(WinRegisterClass(hab, WC_FRAME, WinDefWindowProc, CS_FRAME, FRAME_WINDOW_BYTES));
    }
    ASSERT_TRUE(WinRegisterClass(hab, kItemClass, ItemProc, 0, 8));
  }
  void TearDown() override {
    OnDialogMessage() = nullptr;
    WinTest::TearDown();
  }

  static DialogItem Item(const char* cls, const char* text, ULONG style, USHORT id, SHORT x = 0, SHORT y = 0,
                         SHORT cx = 40, SHORT cy = 12) {
    DialogItem i;
    i.className = cls;
    i.text = text;
    i.style = style;
    i.id = id;
    i.x = x;
    i.y = y;
    i.cx = cx;
    i.cy = cy;
    return i;
  }
  static DialogItem Dialog(const char* title, ULONG style, SHORT x, SHORT y, SHORT cx, SHORT cy) {
    return Item("#1", title, style, 0, x, y, cx, cy);
  }
  HWND Create(const DialogItem& root, HWND owner = NULLHANDLE, PVOID params = nullptr) {
    return os2::dlg::CreateDialog(HWND_DESKTOP, owner, DialogProc, root, params);
  }
  // Sets the WM_QUERYDLGCODE answer of a test item.
  static void SetCode(HWND item, ULONG code) { WinSetWindowULong(item, kItemCodeWord, code); }
};

}  // namespace dlgtest
