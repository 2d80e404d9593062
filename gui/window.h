// Window objects: the small records through which the programs reach every window and
// every control they touch, the loading of windows from dialog templates, the modal
// loop, and the default processing that every application window procedure ends in.
#pragma once

#include "os2/os2def.h"

#include <cstddef>

struct GuiImage;

inline constexpr size_t GUI_KIND_SIZE = 24;

// One per window or control. A window handle of 0 means "not created": every
// operation except the defining ones then reports GUI_ERR_NOTCREATED and returns 0.
struct GuiWindow {
  char kind[GUI_KIND_SIZE];  // "Frame", "Dialog", a control's kind name, "Desktop", "Object", ""
  ULONG id;                  // template id, control id or menu item id
  HWND window;               // frame, dialog or control; 0 = not created
  HWND client;               // FID_CLIENT child for "Frame", else window
  HWND parent;
  PFNWP procedure;           // application procedure of a top-level window
  HMODULE module;            // where the window's resources live; 0 = the program
};

// Kept in window pointer 0 of every loaded frame or dialog window.
struct GuiFrameData {
  PFNWP replacedProc;  // the procedure the runtime's frame procedure stands in front of
  USHORT frameId;
  GuiImage* pointer;   // heap holder of the window's pointer image, or null
};

// The built-in objects, filled once by GuiInitWindowObjects (called by GuiAppInit).
void GuiInitWindowObjects();
GuiWindow* GuiDescribeDesktop();
GuiWindow* GuiDescribeObjectWindow();
GuiWindow* GuiDescribeNoWindow();

GuiWindow* GuiDefineWindow(GuiWindow* window, ULONG templateId, const char* kind, PFNWP procedure,
                           HMODULE module);
// 1 when the window exists afterwards.
LONG GuiLoadWindow(GuiWindow* window, const GuiWindow* owner);
// Shows, activates and runs the modal loop; the result given to GuiDismissWindow.
SHORT GuiProcessWindow(GuiWindow* window);
// Load, process, destroy; -1 when loading failed.
SHORT GuiRunModal(GuiWindow* window, const GuiWindow* owner);
void GuiDismissWindow(GuiWindow* window, SHORT result);
LONG GuiDestroyWindow(GuiWindow* window);
void GuiShowWindow(GuiWindow* window);
void GuiSetFocus(GuiWindow* window);
void GuiRestoreWindow(GuiWindow* window);
void GuiMinimizeWindow(GuiWindow* window);
void GuiMaximizeWindow(GuiWindow* window);

// Fills child for control id of a loaded parent; kinds "Menu Bar", "Sub Menu" and
// "Menu Item" reach the menu, every other kind the client's child with that id.
GuiWindow* GuiBindControl(const GuiWindow* parent, GuiWindow* child, ULONG id, const char* kind);

// Describes any window: the built-in objects for the desktop and the object window,
// the empty object for windows of other processes, a frame through its client, else
// what the window answers to WM_GUIGETWINDOW.
void GuiQueryWindow(GuiWindow* result, HWND hwnd);

// WinBroadcastMsg to all descendants, sent.
void GuiBroadcast(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The frame data record of a loaded frame or dialog window, or null.
GuiFrameData* GuiQueryFrameData(HWND hwnd);

// The default processing every application window procedure ends in; defaultProc is
// WinDefWindowProc for frame clients and WinDefDlgProc for dialogs.
MRESULT GuiDefFrameProc(PFNWP defaultProc, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Steps 2, 4 and 5 of the contract of an application window procedure, for the
// messages its own handlers left: WM_GUIGETWINDOW copies *self into the record at
// mp2; a frame client (self's kind "Frame") hands property messages to its frame,
// so that frame-level properties are answered there, and WM_CHAR to
// GuiDialogKeys; the rest ends in GuiDefFrameProc with WinDefWindowProc (frame
// clients) or WinDefDlgProc (dialogs).
MRESULT GuiDefAppWindowProc(const GuiWindow* self, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Dialog-style keys (mnemonics, tab, arrows, Enter) for a frame client's WM_CHAR;
// nonzero when the key was used.
LONG GuiDialogKeys(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
