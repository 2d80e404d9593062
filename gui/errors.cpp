#include "gui/errors.h"

#include "gui/app.h"
#include "os2/dlg/pmdlg.h"
#include "os2/win/platform.h"

#include <atomic>
#include <cstdio>

namespace {

// PM's numbers for the message-box styles and answers this file looks at.
constexpr HWND kDesktop = 1;  // HWND_DESKTOP
constexpr ULONG kButtonSetMask = 0x000F;
constexpr ULONG kOkCancel = 0x0001, kRetryCancel = 0x0002, kAbortRetryIgnore = 0x0003, kYesNo = 0x0004,
                kYesNoCancel = 0x0005, kCancel = 0x0006, kEnter = 0x0007, kEnterCancel = 0x0008;
constexpr ULONG kIconMask = 0x0070, kWarning = 0x0020, kError = 0x0040;
constexpr ULONG kDefButton2 = 0x0100, kDefButton3 = 0x0200;
constexpr ULONG kMoveable = 0x4000;
constexpr ULONG kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6, kIdNo = 7,
                kIdEnter = 9;

// A desktop someone looks at: a platform is running on a display that is not
// the headless screen and has not gone away.
bool OnDesktop() {
  os2::Platform* p = os2::Platform::IfActive();
  return p && !p->headless() && !os2::DisplayLost();
}

ULONG DefaultPresenter(HWND parent, HWND owner, const char* text, const char* caption, ULONG windowId, ULONG style) {
  if (OnDesktop()) return GuiSystemMessageBox(parent, owner, text, caption, windowId, style);
  std::fprintf(stderr, "[%s]\n%s\n", caption ? caption : "", text ? text : "");
  return GuiDefaultMessageBoxAnswer(style);
}

std::atomic<GuiMessageBoxPresenter> presenter{&DefaultPresenter};

// Belongs to the main thread, like the boxes it guards.
LONG eventDepth = 0;

const char* const kCauses[] = {
    "No Error",           "Out of memory",      "Divide by zero",         "Window load failed",
    "Window not created", "Recursive event loop", "Thread already started", "Thread not started",
};

}  // namespace

ULONG GuiSystemMessageBox(HWND parent, HWND owner, const char* text, const char* caption, ULONG windowId,
                          ULONG style) {
  return WinMessageBox(parent, owner, text, caption, windowId, style);
}

ULONG GuiDefaultMessageBoxAnswer(ULONG style) {
  ULONG buttons[3] = {kIdOk, 0, 0};
  switch (style & kButtonSetMask) {
    case kOkCancel: buttons[0] = kIdOk, buttons[1] = kIdCancel; break;
    case kRetryCancel: buttons[0] = kIdRetry, buttons[1] = kIdCancel; break;
    case kAbortRetryIgnore: buttons[0] = kIdAbort, buttons[1] = kIdRetry, buttons[2] = kIdIgnore; break;
    case kYesNo: buttons[0] = kIdYes, buttons[1] = kIdNo; break;
    case kYesNoCancel: buttons[0] = kIdYes, buttons[1] = kIdNo, buttons[2] = kIdCancel; break;
    case kCancel: buttons[0] = kIdCancel; break;
    case kEnter: buttons[0] = kIdEnter; break;
    case kEnterCancel: buttons[0] = kIdEnter, buttons[1] = kIdCancel; break;
    default: break;
  }
  int index = (style & kDefButton3) ? 2 : (style & kDefButton2) ? 1 : 0;
  // A default button the set does not have falls back to the first one, as PM does.
  return buttons[index] ? buttons[index] : buttons[0];
}

GuiMessageBoxPresenter GuiSetMessageBoxPresenter(GuiMessageBoxPresenter p) {
  return presenter.exchange(p ? p : &DefaultPresenter);
}

const char* GuiErrorCause(LONG code) {
  if (code < 0 || code > GUI_ERR_THREADNOTSTARTED) return "Unknown error";
  return kCauses[code];
}

LONG GuiRuntimeError(LONG code, ULONG subCode, const char* detail) {
  // Fixed buffers only: this is also the path that reports running out of memory.
  char detailText[512] = "";
  if (detail && detail[0]) std::snprintf(detailText, sizeof detailText, "(%s)", detail);
  char message[700];
  std::snprintf(message, sizeof message, "ErrCode: %08lX\nSubCode: %08lX %s\nCause: %s.",
                static_cast<unsigned long>(static_cast<ULONG>(code)), static_cast<unsigned long>(subCode),
                detailText, GuiErrorCause(code));
  // The alarm thread reports into its own queue; owned by the desktop its box would
  // stand apart from the program, so it belongs to the main window instead.
  HWND owner = kDesktop;
  if (!GuiIsMainThread() && GuiGetApp()->mainWindow) owner = GuiGetApp()->mainWindow;
  presenter.load()(kDesktop, owner, message, "Runtime Error", 0, kMoveable | kError);
  return 0;
}

GuiMessageBoxSpec* GuiMakeMessageBoxSpec(GuiMessageBoxSpec* boxSpec, ULONG windowId, ULONG style) {
  boxSpec->windowId = windowId;
  boxSpec->style = style;
  return boxSpec;
}

SHORT GuiMessageBox(const GuiWindow* ownerObject, const GuiMessageBoxSpec* boxSpec, GuiString* caption,
                    const GuiString* text) {
  HWND owner = ownerObject ? ownerObject->client : kDesktop;
  if (GuiStringLength(caption) == 0) {
    ULONG icon = boxSpec->style & kIconMask;
    GuiStringAssignText(caption, icon == kWarning ? "Warning" : icon == kError ? "Error" : GuiGetApp()->title);
  }
  const char* t = GuiStringText(text);
  const char* c = GuiStringText(caption);
  ULONG answer = presenter.load()(kDesktop, owner, t ? t : "", c ? c : "", boxSpec->windowId, boxSpec->style);
  return static_cast<SHORT>(answer);
}

LONG GuiEnterEvent(MPARAM mp1) {
  ++eventDepth;
  if (eventDepth > 5) {
    GuiRuntimeError(GUI_ERR_RECURSION, LONGFROMMP(mp1), nullptr);
    --eventDepth;
    return 0;
  }
  return 1;
}

LONG GuiLeaveEvent() {
  --eventDepth;
  return 1;
}

LONG GuiEventDepth() { return eventDepth; }

void GuiResetEventDepth() { eventDepth = 0; }
