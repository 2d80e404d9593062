/*
 * Moves the program-wide options between the global options record and the configuration dialog's
 * controls. ConfigDialogProc calls Opening once the window is loaded, which fills the controls,
 * and Done on its button, which reads them back; between the two the record is not touched by the
 * controls. Opening and Done mirror each other, so an option added to one needs its line in the
 * other. Both hold the monitor still while they work on the record.
 */
#include "dialogs/config_dialog.h"

#include "dates/date_display.h"
#include "dialogs/about_dialog.h"
#include "dialogs/dialog_controls.h"
#include "gui/errors.h"
#include "gui/messages.h"
#include "gui/properties.h"
#include "notewin/notes.h"
#include "os2/os2.h"
#include "resources/vellux_ids.h"
#include "store/host.h"
#include "store/records.h"
#include "store/table.h"

#include <array>
#include <string>

GuiWindow configDialog;

namespace {

using dialogs::Checked;
using dialogs::SetChecked;

// The drop-down lists' items in index order, with the option value of each.
constexpr std::array<const char*, 3> kDateStyleItems{"Month Day Year", "Full", "European"};
// Runs parallel to the item texts above: position i here is the value for item i there. "Full" is
// item 1 but is stored as 4, so both arrays have to be reordered together.
constexpr std::array<int16_t, 3> kDateStyleValues{DATE_STYLE_MDY, DATE_STYLE_FULL, DATE_STYLE_EUROPEAN};
constexpr std::array<const char*, 2> kClockItems{"12 hour clock", "24 hour clock"};
// These have no value table: the item's index, 0 to 2, is itself the stored border, so changing
// the order would change what saved options mean.
constexpr std::array<const char*, 3> kBorderItems{"None", "Dialog", "Sizeable"};

// The three radio buttons of one date style group, for the values 1, 4 and 5.
struct StyleGroup {
  ULONG mdy, full, european;
};
constexpr StyleGroup kDetailsStyle{IDC_CFG_DETAILS_MDY, IDC_CFG_DETAILS_FULL, IDC_CFG_DETAILS_EUROPEAN};
constexpr StyleGroup kCreatedStyle{IDC_CFG_CREATED_MDY, IDC_CFG_CREATED_FULL, IDC_CFG_CREATED_EUROPEAN};
constexpr StyleGroup kNextStyle{IDC_CFG_NEXT_MDY, IDC_CFG_NEXT_FULL, IDC_CFG_NEXT_EUROPEAN};

HWND List(ULONG id) { return WinWindowFromID(configDialog.client, id); }

template <size_t N>
void FillList(ULONG id, const std::array<const char*, N>& items) {
  const HWND list = List(id);
  // Emptied first, so filling a list again cannot double its items. Appending at the end keeps the
  // array's order, on which the index lookups rely.
  WinSendMsg(list, LM_DELETEALL, nullptr, nullptr);
  for (const char* item : items) WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(item));
}

void SelectItem(ULONG id, int index) {
  // A negative index means no selection, and the list is left without one.
  if (index < 0) return;
  WinSendMsg(List(id), LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(index)), MPFROMSHORT(TRUE));
}

int SelectedItem(ULONG id) {
  GuiWindow list;
  GuiBindControl(&configDialog, &list, id, "Combobox");
  return GuiGetProperty(&list, GUIP_SELECTION);
}

// A style that is none of the three leaves the whole group off. ReadStyle then falls through to
// its last return, so a stored 2 comes back from Done as European.
void SetStyle(const StyleGroup& group, int16_t style) {
  if (style == DATE_STYLE_MDY) SetChecked(&configDialog, group.mdy, true, "Radio Button");
  if (style == DATE_STYLE_FULL) SetChecked(&configDialog, group.full, true, "Radio Button");
  if (style == DATE_STYLE_EUROPEAN) SetChecked(&configDialog, group.european, true, "Radio Button");
}

int16_t ReadStyle(const StyleGroup& group) {
  if (Checked(&configDialog, group.mdy, "Radio Button")) return DATE_STYLE_MDY;
  if (Checked(&configDialog, group.full, "Radio Button")) return DATE_STYLE_FULL;
  return DATE_STYLE_EUROPEAN;
}

void Opening() {
  dialogs::CentreOnScreen(&configDialog);
  StoreHost& host = CurrentStoreHost();
  // Needs the matching resume at the end, so no early return may come in between.
  host.SuspendMonitor();
  const OptionsRecord& o = options;
  FillList(IDC_CFG_PANEL_DATE_STYLE, kDateStyleItems);
  FillList(IDC_CFG_CLOCK_STYLE, kClockItems);

  SetChecked(&configDialog, IDC_CFG_PANEL_DATE, o.panelDate != 0);
  SetChecked(&configDialog, IDC_CFG_PANEL_TIME, (o.clockFlags & CLOCK_SHOW_TIME) != 0);
  SetChecked(&configDialog, IDC_CFG_DETAILS_DATE, o.detailsDate != 0);
  SetChecked(&configDialog, IDC_CFG_DETAILS_TIME, o.detailsTime != 0);
  SetChecked(&configDialog, IDC_CFG_MINIMIZE_ON_CREATE, o.minimizeOnCreate != 0);
  SetChecked(&configDialog, IDC_CFG_START_MINIMIZED, o.startMinimized != 0);
  SetChecked(&configDialog, IDC_CFG_HELP_TIP, o.helpTip != 0);
  SetChecked(&configDialog, IDC_CFG_DEFAULT_SOUND, o.defaultSound != 0);
  SetChecked(&configDialog, IDC_CFG_FLASH_ON_ALARM, o.flashOnAlarm != 0);
  SetChecked(&configDialog, IDC_CFG_HIDDEN_AFTER_ALARM, o.hiddenAfterAlarm != 0);
  SetChecked(&configDialog, IDC_CFG_SUPPRESS_LOGO, (o.startFlags & START_NO_LOGO) != 0);
  SetChecked(&configDialog, IDC_CFG_SUPPRESS_DELETE_WARNING, (o.startFlags & START_NO_DELETE_WARNING) != 0);
  SetChecked(&configDialog, IDC_CFG_DEFAULT_VSCROLL, o.defaultVScroll != 0);

  // A stored style without a list item, such as 7, selects nothing; Done sees that and leaves the
  // 7 in place.
  for (size_t i = 0; i < kDateStyleValues.size(); ++i)
    if (o.panelDateStyle == kDateStyleValues[i]) SelectItem(IDC_CFG_PANEL_DATE_STYLE, static_cast<int>(i));
  SelectItem(IDC_CFG_CLOCK_STYLE, (o.clockFlags & CLOCK_24_HOUR) ? 1 : 0);

  SetStyle(kDetailsStyle, o.detailsDateStyle);
  SetStyle(kCreatedStyle, o.createdDateStyle);
  SetStyle(kNextStyle, o.nextDateStyle);

  dialogs::SetControlText(&configDialog, IDC_CFG_TILE_BORDER_X, "Entry Field", std::to_string(o.tileBorderX));
  dialogs::SetControlText(&configDialog, IDC_CFG_TILE_BORDER_Y, "Entry Field", std::to_string(o.tileBorderY));

  FillList(IDC_CFG_DEFAULT_BORDER, kBorderItems);
  // A border above 2 has no item and selects nothing, for example 5, which Done then stores as -1.
  SelectItem(IDC_CFG_DEFAULT_BORDER, o.defaultBorder <= 2 ? o.defaultBorder : -1);
  host.ResumeMonitor();
}

void Done() {
  StoreHost& host = CurrentStoreHost();
  host.SuspendMonitor();
  OptionsRecord& o = options;
  auto flag = [](ULONG id) -> int16_t { return Checked(&configDialog, id) ? 1 : 0; };
  o.panelDate = flag(IDC_CFG_PANEL_DATE);
  // Assigned, not merged: the flag gives 0 or 1, which is the show-time bit, and every other bit
  // is dropped. The 24 hour bit is added further down and has to come after this line. A stored
  // 0x7F thus ends as 0x11 when both are chosen.
  o.clockFlags = flag(IDC_CFG_PANEL_TIME);
  o.detailsDate = flag(IDC_CFG_DETAILS_DATE);
  o.detailsTime = flag(IDC_CFG_DETAILS_TIME);
  o.minimizeOnCreate = flag(IDC_CFG_MINIMIZE_ON_CREATE);
  o.startMinimized = flag(IDC_CFG_START_MINIMIZED);
  o.helpTip = flag(IDC_CFG_HELP_TIP);
  o.defaultSound = flag(IDC_CFG_DEFAULT_SOUND);
  o.flashOnAlarm = flag(IDC_CFG_FLASH_ON_ALARM);
  o.hiddenAfterAlarm = flag(IDC_CFG_HIDDEN_AFTER_ALARM);
  // Built the same way as the clock flags: the logo bit starts the value afresh, and the delete
  // warning bit is added to it below.
  o.startFlags = flag(IDC_CFG_SUPPRESS_LOGO);
  o.defaultVScroll = flag(IDC_CFG_DEFAULT_VSCROLL);
  if (Checked(&configDialog, IDC_CFG_SUPPRESS_DELETE_WARNING)) o.startFlags |= START_NO_DELETE_WARNING;

  const int panelStyle = SelectedItem(IDC_CFG_PANEL_DATE_STYLE);
  // With nothing selected the index is negative, and the stored style stays as it is.
  if (panelStyle >= 0 && panelStyle < static_cast<int>(kDateStyleValues.size()))
    o.panelDateStyle = kDateStyleValues[static_cast<size_t>(panelStyle)];
  if (SelectedItem(IDC_CFG_CLOCK_STYLE) == 1) o.clockFlags |= CLOCK_24_HOUR;

  o.detailsDateStyle = ReadStyle(kDetailsStyle);
  o.createdDateStyle = ReadStyle(kCreatedStyle);
  o.nextDateStyle = ReadStyle(kNextStyle);

  // Text that is no number is stored as 0, and a negative number is kept: "abc" gives 0, " -5 "
  // gives -5.
  o.tileBorderX = dialogs::EntryNumber(dialogs::ControlText(&configDialog, IDC_CFG_TILE_BORDER_X, "Entry Field"));
  o.tileBorderY = dialogs::EntryNumber(dialogs::ControlText(&configDialog, IDC_CFG_TILE_BORDER_Y, "Entry Field"));
  o.defaultBorder = static_cast<int16_t>(SelectedItem(IDC_CFG_DEFAULT_BORDER));

  // The titles are built from the options, so this has to follow the stores above; the monitor
  // resumes only after both are done.
  ShowPanelTitle();
  ShowDetailsTitle();  // only while the Post Details dialog is open
  host.ResumeMonitor();
  // Comes last, since everything above still reads the dialog's controls.
  GuiDismissWindow(&configDialog, DID_OK);
}

}  // namespace

MRESULT ConfigDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Until the window object has its handle, the handlers have no controls to work on, so such
  // messages go straight to the default procedure.
  if (configDialog.window) {
    switch (msg) {
      case WM_GUIWINDOWLOADED:
        Opening();
        return nullptr;
      case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
          case IDC_CFG_DONE: Done(); return nullptr;
          case IDC_CFG_ABOUT: RunAboutDialog(&configDialog); return nullptr;
          case IDC_CFG_DEFAULT_FONT: GetDefaultFont(); return nullptr;
        }
        // Other commands, Esc among them, go on to the default procedure, which closes the dialog
        // without running Done.
        break;
      case WM_WINDOWPOSCHANGED:
        // Only a change of size is passed on to the children, not a mere move. The message still
        // reaches the default procedure afterwards.
        if (mp1 && (static_cast<const SWP*>(PVOIDFROMMP(mp1))->fl & SWP_SIZE))
          GuiBroadcast(hwnd, WM_GUIPARENTRESIZED, nullptr, nullptr);
        break;
    }
  }
  return GuiDefAppWindowProc(&configDialog, hwnd, msg, mp1, mp2);
}

void RunConfigDialog(const GuiWindow* owner) {
  GuiDefineWindow(&configDialog, IDD_CONFIGURATION, "Dialog", ConfigDialogProc, 0);
  GuiRunModal(&configDialog, owner);
}
