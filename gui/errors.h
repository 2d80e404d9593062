// Run-time errors of the GUI runtime, the application's message box, and the guard
// against runaway nesting of control events.
//
// The runtime reports its own failures in one fixed "Runtime Error" box and then lets
// the program go on: every failing operation returns 0.
#pragma once

#include "gui/guistring.h"
#include "gui/window.h"
#include "os2/os2def.h"

inline constexpr LONG GUI_ERR_NONE = 0;
inline constexpr LONG GUI_ERR_NOMEMORY = 1;
inline constexpr LONG GUI_ERR_DIVIDE = 2;
inline constexpr LONG GUI_ERR_LOADFAILED = 3;
inline constexpr LONG GUI_ERR_NOTCREATED = 4;
inline constexpr LONG GUI_ERR_RECURSION = 5;
inline constexpr LONG GUI_ERR_THREADSTARTED = 6;
inline constexpr LONG GUI_ERR_THREADNOTSTARTED = 7;

// The cause text of an error code; "Unknown error" outside 0..7.
const char* GuiErrorCause(LONG code);

// Shows the runtime error box: caption "Runtime Error", window id 0, style
// MB_OK | MB_ERROR | MB_MOVEABLE, parent and owner the desktop. The text is
// "ErrCode: %08lX\nSubCode: %08lX %s\nCause: %s." with the detail as "(%s)" when a
// non-empty one is given. Returns 0, the result of the failing operation.
// A box reported from another thread than the main one (the alarm thread) is owned by
// the application's main window, so that it stays with the program's windows.
LONG GuiRuntimeError(LONG code, ULONG subCode, const char* detail);

// Window id (used by PM for help) and MB_* style of an application message box.
struct GuiMessageBoxSpec {
  ULONG windowId;
  ULONG style;
};

GuiMessageBoxSpec* GuiMakeMessageBoxSpec(GuiMessageBoxSpec* boxSpec, ULONG windowId, ULONG style);

// The application's message box, owned by the given window object's client (the
// desktop for a null object; the empty object gives a box without owner). An empty (or null) caption is replaced, in the caller's
// string, by "Warning" for MB_WARNING, "Error" for MB_ERROR and otherwise by the
// application title. Answers the MBID_* of the button.
SHORT GuiMessageBox(const GuiWindow* owner, const GuiMessageBoxSpec* boxSpec, GuiString* caption,
                    const GuiString* text);
// The same with an empty caption and, as text, the message numbered by the spec's window
// id in the current message file (up to 1023 characters, trailing CR and LF removed);
// the text is empty when the message cannot be read.
SHORT GuiMessageBoxFromFile(const GuiWindow* owner, const GuiMessageBoxSpec* boxSpec);
// Constructs result from string resource id of module (up to 258 characters); the
// empty string when there is none.
GuiString* GuiLoadString(GuiString* result, ULONG id, HMODULE module);
// A tone of frequency hertz for duration milliseconds (DosBeep).
void GuiBeep(ULONG frequency, ULONG duration);
// The system alarm of the given WA_* kind, on the desktop.
void GuiAlarm(ULONG style);

// Presents a message box and answers the MBID_* of the button chosen. The built-in
// one (also after GuiSetMessageBoxPresenter(nullptr)) shows the system's message
// box (WinMessageBox) when the program shows on a desktop; without one (no
// display, the headless screen, or the display gone) it writes the caption and
// text to stderr and answers the box's default button.
using GuiMessageBoxPresenter = ULONG (*)(HWND parent, HWND owner, const char* text, const char* caption,
                                         ULONG windowId, ULONG style);
// The system's message box as a presenter, whatever the display: for programs
// and tests that answer boxes on the headless screen.
ULONG GuiSystemMessageBox(HWND parent, HWND owner, const char* text, const char* caption, ULONG windowId,
                          ULONG style);
// Installs a presenter (null: the built-in one); returns the one it replaces.
GuiMessageBoxPresenter GuiSetMessageBoxPresenter(GuiMessageBoxPresenter presenter);
// The built-in presenter's answer: the default button of the style's button set.
ULONG GuiDefaultMessageBoxAnswer(ULONG style);

// Event nesting guard, used in pairs around the handling of a control event. Enter
// answers 1 (handle the event) or, beyond five nested events, reports
// GUI_ERR_RECURSION with mp1 as sub-code and answers 0 (skip it). Leave answers 1.
LONG GuiEnterEvent(MPARAM mp1);
LONG GuiLeaveEvent();
LONG GuiEventDepth();
// Start of PM use clears the depth.
void GuiResetEventDepth();
