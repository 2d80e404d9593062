// Presentation Manager dialog services: windows made from dialog templates, the
// modal loop of a dialog, the default dialog procedure (keyboard navigation),
// dialog items, dialog units and the message box.
#pragma once

#include "os2/win/pmwin.h"

// Dialog units: x in quarters of the system font's average character width,
// y in eighths of its character height. fCalcWindowCoords TRUE converts dialog
// units to pixels, FALSE pixels to dialog units.
BOOL WinMapDlgPoints(HWND hwndDlg, PPOINTL prgwptl, ULONG cwpt, BOOL fCalcWindowCoords);

// A dialog template in memory for WinCreateDlg: cbTemplate counts the whole
// block, these two bytes included; the bytes of a dialog resource follow.
struct DLGTEMPLATE {
  USHORT cbTemplate;
};
using PDLGTEMPLATE = DLGTEMPLATE*;

// Dialogs from templates: the dialog window and its items are created hidden,
// the dialog procedure (when given) is put in front of the dialog window's class
// procedure and gets WM_INITDLG with pCreateParams; a template with WS_VISIBLE
// is shown then. WinDlgBox loads, runs and destroys the dialog and answers what
// WinProcessDlg answered (DID_ERROR when it could not be loaded).
HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg, PVOID pCreateParams);
HWND WinCreateDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, PDLGTEMPLATE pdlgt, PVOID pCreateParams);
ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg, PVOID pCreateParams);

// Runs the dialog modally until WinDismissDlg (or a WM_QUIT that the message
// filter lets through, or the dialog's destruction); answers the dismissal's
// result, DID_ERROR when it ended otherwise.
ULONG WinProcessDlg(HWND hwndDlg);
// Ends the dialog's modal loop with usResult, or hides a dialog that is not
// running modally. Callable from any thread.
BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult);
MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);
HWND WinEnumDlgItem(HWND hwndDlg, HWND hwnd, ULONG code);

// Items of a dialog, by id.
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2);
LONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer);
LONG WinQueryDlgItemTextLength(HWND hwndDlg, ULONG idItem);
BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);
BOOL WinQueryDlgItemShort(HWND hwndDlg, ULONG idItem, SHORT* pResult, BOOL fSigned);
BOOL WinSetDlgItemShort(HWND hwndDlg, ULONG idItem, USHORT usValue, BOOL fSigned);

// Message boxes: answers the MBID_* of the button chosen, MBID_ERROR when the
// box could not be shown. Callable from any thread.
ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow, ULONG flStyle);

// The file and font dialogs.
#include "os2/dlg/stddlg.h"
