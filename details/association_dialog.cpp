// The association dialog: the titles of the task list, sorted, to pick the one a
// note is associated with. It starts with no title chosen; Esc and the close
// command act as Cancel.
#include "details/details.h"
#include "gui/app.h"
#include "gui/errors.h"
#include "gui/messages.h"
#include "gui/properties.h"
#include "os2/os2.h"
#include "os2/shell/shell.h"
#include "resources/vellux_ids.h"

#include <cstdlib>
#include <cstring>
#include <memory>

GuiWindow associationWindow;
// Filled by Choose and cleared by Cancel and at the start of SelectTaskTitle, so an earlier choice
// is not returned for a cancelled dialog.
std::string chosenTaskTitle;

namespace {

GuiWindow List() {
  GuiWindow list{};
  GuiBindControl(&associationWindow, &list, IDC_ASSOC_LIST, "Listbox");
  return list;
}

void Opening() {
  details::CentreOnScreen(associationWindow);
  GuiWindow list = List();
  const HAB hab = GuiGetApp()->anchorBlock;
  // The first call only asks for the number of entries, which sets the buffer size. Entries can
  // come or go before the second call, so the loop stops at the smaller count and stays inside the
  // buffer.
  const ULONG count = WinQuerySwitchList(hab, nullptr, 0);
  if (count > 0) {
    const ULONG size = count * sizeof(SWENTRY) + sizeof(ULONG);
    std::unique_ptr<char[]> buffer(new char[size]());
    auto* block = reinterpret_cast<SWBLOCK*>(buffer.get());
    const ULONG got = WinQuerySwitchList(hab, block, size);
    for (ULONG i = 0; i < got && i < count; ++i) {
      // One char longer than the field and zeroed, so a title that fills szSwtitle still ends in a
      // zero.
      char title[sizeof block->aswentry[0].swctl.szSwtitle + 1] = {};
      std::memcpy(title, block->aswentry[i].swctl.szSwtitle, sizeof title - 1);
      WinSendMsg(list.window, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(title));
    }
  }
  details::SetEnabled(associationWindow, IDC_ASSOC_SELECT, "Push Button", false);
}

void Choose() {
  GuiWindow list = List();
  const SHORT index = GuiGetProperty(&list, GUIP_SELECTION);
  // Nothing selected (Enter before any choice) chooses nothing.
  if (index < 0) return;
  const LONG length = LONGFROMMR(WinSendMsg(list.window, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(index), nullptr));
  // One byte more than the length leaves room for the closing zero: 5 characters need 6 bytes, and
  // the resize below takes the text back to 5.
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  WinSendMsg(list.window, LM_QUERYITEMTEXT, MPFROM2SHORT(index, static_cast<SHORT>(text.size())),
             MPFROMP(text.data()));
  text.resize(std::strlen(text.c_str()));
  chosenTaskTitle = text;
  GuiDismissWindow(&associationWindow, DID_OK);
}

void Cancel() {
  chosenTaskTitle.clear();
  GuiDismissWindow(&associationWindow, DID_CANCEL);
}

}  // namespace

std::string SelectTaskTitle() {
  chosenTaskTitle.clear();
  GuiDefineWindow(&associationWindow, IDD_ASSOCIATION, "Dialog", AssociationProc, NULLHANDLE);
  GuiRunModal(&associationWindow, &postDetailsWindow);
  // Clearing the handle sends later messages past the switch in AssociationProc to the default
  // procedure, and gives the next call a fresh window object.
  associationWindow = GuiWindow{};
  return chosenTaskTitle;
}

MRESULT AssociationProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (associationWindow.window) {
    switch (msg) {
      case WM_GUIWINDOWLOADED:
        Opening();
        return nullptr;
      case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
          case IDC_ASSOC_SELECT: Choose(); break;
          case IDC_ASSOC_CANCEL:
          case DID_CANCEL: Cancel(); break;
        }
        return nullptr;
      case WM_CLOSE:
        Cancel();
        return nullptr;
      case WM_CONTROL:
        // GuiLeaveEvent pairs with a GuiEnterEvent that returned true, so a branch added here must
        // not return before it.
        if (SHORT1FROMMP(mp1) == IDC_ASSOC_LIST && GuiEnterEvent(mp1)) {
          if (SHORT2FROMMP(mp1) == LN_SELECT)
            details::SetEnabled(associationWindow, IDC_ASSOC_SELECT, "Push Button", true);
          else if (SHORT2FROMMP(mp1) == LN_ENTER)
            Choose();
          GuiLeaveEvent();
        }
        return nullptr;
      // Breaks instead of returning, so the default procedure also sees the message after the
      // broadcast.
      case WM_WINDOWPOSCHANGED:
        if (mp1 && (static_cast<const SWP*>(PVOIDFROMMP(mp1))->fl & SWP_SIZE))
          GuiBroadcast(hwnd, WM_GUIPARENTRESIZED, nullptr, nullptr);
        break;
    }
  }
  return GuiDefAppWindowProc(&associationWindow, hwnd, msg, mp1, mp2);
}
