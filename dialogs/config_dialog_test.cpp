/*
 * Drives the configuration dialog through its real controls and compares the global options record
 * before and after. Most tests go through ConfigureWith, which opens the dialog, applies an edit
 * and presses Done; those that leave by Esc or the close command, or open a further dialog, give
 * RunModal their own steps. The fixture's host and dates objects record monitor pauses and title
 * rebuilds, and these lists grow over a whole test, so later checks count the earlier openings
 * too.
 */
#include "dialogs/config_dialog.h"

#include "dialogs/about_dialog.h"
#include "dialogs/dialogs_fixture_test.h"

namespace dialogtest {
namespace {

using dialogs::Checked;
using dialogs::ControlText;
using dialogs::SetChecked;
using dialogs::SetControlText;

// The static helpers look up controls in the open dialog, so they may be called only from within a
// step.
class ConfigDialog : public DialogTest {
 protected:
  // Opens the dialog, runs `edit` on its controls, then presses Done.
  void ConfigureWith(const std::function<void()>& edit) {
    // The step refers to the edit without copying it, which holds because RunModal returns only
    // after the dialog has closed.
    RunModal({[&](HWND) {
               edit();
               Command(configDialog, IDC_CFG_DONE);
             }},
             [] { RunConfigDialog(&PanelObject()); });
  }
  // As a click does: the chosen radio button on, the others of its group off.
  static void Choose(std::initializer_list<ULONG> group, ULONG chosen) {
    // Each button of the group is set explicitly. Done takes the first one it finds on, in the
    // order month-day-year, full, European, so a month-day-year button left on would win over the
    // chosen one.
    for (ULONG id : group) SetChecked(&configDialog, id, id == chosen, "Radio Button");
  }
  static HWND ListOf(ULONG id) { return WinWindowFromID(configDialog.client, id); }
  static void Select(ULONG id, int index) {
    // Uses the list's own message and not the dialog's code, so a mistake there cannot hide
    // itself.
    WinSendMsg(ListOf(id), LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(index)), MPFROMSHORT(TRUE));
  }
  static int Selected(ULONG id) {
    return SHORT1FROMMR(WinSendMsg(ListOf(id), LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), nullptr));
  }
  static std::vector<std::string> Items(ULONG id) {
    std::vector<std::string> out;
    const LONG n = LONGFROMMR(WinSendMsg(ListOf(id), LM_QUERYITEMCOUNT, nullptr, nullptr));
    for (LONG i = 0; i < n; ++i) {
      char text[64] = {};
      // The first parameter packs the item's index with the buffer's size, so a longer text would
      // be cut to fit.
      WinSendMsg(ListOf(id), LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text), MPFROMP(text));
      out.emplace_back(text);
    }
    return out;
  }
};

TEST_F(ConfigDialog, OpensCentredWithTheOptionsInItsControls) {
  options.panelDate = 1;
  options.clockFlags = CLOCK_SHOW_TIME | CLOCK_24_HOUR;
  options.panelDateStyle = DATE_STYLE_FULL;
  // The three groups get three different styles, so a group wired to the wrong option shows up.
  options.detailsDateStyle = DATE_STYLE_MDY;
  options.createdDateStyle = DATE_STYLE_FULL;
  options.nextDateStyle = DATE_STYLE_EUROPEAN;
  // Only one of the two start flags is set, so the logo box has to be off while the delete warning
  // box is on.
  options.startFlags = START_NO_DELETE_WARNING;
  options.tileBorderX = 12;
  // A negative width has to appear with its sign.
  options.tileBorderY = -3;
  options.defaultBorder = 1;
  options.hiddenAfterAlarm = 1;
  SWP swp{};
  std::string title;
  HWND owner = NULLHANDLE;
  // All controls are read in this step, and Esc then ends the dialog. Done never runs, which is
  // why the host sees a single suspend and resume.
  RunModal({[&](HWND) {
             WinQueryWindowPos(configDialog.window, &swp);
             char text[64] = {};
             WinQueryWindowText(configDialog.window, sizeof text, text);
             title = text;
             EXPECT_EQ(Items(IDC_CFG_PANEL_DATE_STYLE), (std::vector<std::string>{"Month Day Year", "Full", "European"}));
             EXPECT_EQ(Items(IDC_CFG_CLOCK_STYLE), (std::vector<std::string>{"12 hour clock", "24 hour clock"}));
             EXPECT_EQ(Items(IDC_CFG_DEFAULT_BORDER), (std::vector<std::string>{"None", "Dialog", "Sizeable"}));
             EXPECT_EQ(Selected(IDC_CFG_PANEL_DATE_STYLE), 1);
             EXPECT_EQ(Selected(IDC_CFG_CLOCK_STYLE), 1);
             EXPECT_EQ(Selected(IDC_CFG_DEFAULT_BORDER), 1);
             EXPECT_TRUE(Checked(&configDialog, IDC_CFG_PANEL_DATE));
             EXPECT_TRUE(Checked(&configDialog, IDC_CFG_PANEL_TIME));
             EXPECT_TRUE(Checked(&configDialog, IDC_CFG_HIDDEN_AFTER_ALARM));
             EXPECT_FALSE(Checked(&configDialog, IDC_CFG_SUPPRESS_LOGO));
             EXPECT_TRUE(Checked(&configDialog, IDC_CFG_SUPPRESS_DELETE_WARNING));
             EXPECT_TRUE(Checked(&configDialog, IDC_CFG_DETAILS_MDY, "Radio Button"));
             EXPECT_TRUE(Checked(&configDialog, IDC_CFG_CREATED_FULL, "Radio Button"));
             EXPECT_TRUE(Checked(&configDialog, IDC_CFG_NEXT_EUROPEAN, "Radio Button"));
             EXPECT_EQ(ControlText(&configDialog, IDC_CFG_TILE_BORDER_X, "Entry Field"), "12");
             EXPECT_EQ(ControlText(&configDialog, IDC_CFG_TILE_BORDER_Y, "Entry Field"), "-3");
             owner = WinQueryWindow(configDialog.window, QW_OWNER);
           },
           Key(VK_ESC)},
           [] { RunConfigDialog(&PanelObject()); });
  EXPECT_EQ(title, "Velluno/2 Configuration");
  EXPECT_EQ(owner, PanelObject().client);  // the runtime owns a modal dialog by its owner's client
  // The test desktop measures 1024 by 768, and half of the space left over lies on each side.
  EXPECT_EQ(swp.x, (1024 - swp.cx) / 2);
  EXPECT_EQ(swp.y, (768 - swp.cy) / 2);
  // The monitor stood still only while the controls were filled.
  EXPECT_EQ(host.events, (std::vector<std::string>{"suspend", "resume"}));
}

TEST_F(ConfigDialog, DoneUntouchedKeepsTheOptionsAndNormalisesWhatTheControlsCannotShow) {
  const OptionsRecord before = options;  // the defaults
  ConfigureWith([] {});
  // Covers the whole record: from the defaults, every value has to survive the way into the
  // controls and back.
  EXPECT_EQ(std::memcmp(&before, &options, sizeof before), 0);
  // One pair comes from filling the controls and one from Done.
  EXPECT_EQ(host.events, (std::vector<std::string>{"suspend", "resume", "suspend", "resume"}));

  // None of these three styles has a radio button. Their groups open with all buttons off, and
  // Done stores European for each.
  options.detailsDateStyle = 2;
  options.createdDateStyle = 0;
  options.nextDateStyle = 9;
  // The panel's style comes from a list, not from radio buttons: with nothing selected, Done keeps
  // the stored value.
  options.panelDateStyle = 7;
  // Only the bits 0x01 and 0x10 have controls, in this field and in the next. The others are lost,
  // so 0x7F and 0x33 both end as 0x11.
  options.clockFlags = 0x7F;
  options.startFlags = 0x33;
  // Lies beyond the last item, index 2, so the list has no selection and Done stores -1.
  options.defaultBorder = 5;
  // Unlike the values above this one passes through an entry field as text, and so comes back
  // unchanged.
  options.tileBorderX = -7;
  ConfigureWith([] {});
  EXPECT_EQ(options.detailsDateStyle, DATE_STYLE_EUROPEAN);
  EXPECT_EQ(options.createdDateStyle, DATE_STYLE_EUROPEAN);
  EXPECT_EQ(options.nextDateStyle, DATE_STYLE_EUROPEAN);
  EXPECT_EQ(options.panelDateStyle, 7);
  EXPECT_EQ(options.clockFlags, 0x11);
  EXPECT_EQ(options.startFlags, 0x11);
  EXPECT_EQ(options.defaultBorder, -1);
  EXPECT_EQ(options.tileBorderX, -7);
}

TEST_F(ConfigDialog, DoneStoresWhatTheUserChanged) {
  // The edit runs while the dialog is open, the check after Done has closed it.
  struct Case {
    const char* name;
    std::function<void()> edit;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"24 hour clock with the time off", [] {
         // The 24 hour choice is stored even when the time is not shown, which leaves 0x10 without
         // 0x01.
         SetChecked(&configDialog, IDC_CFG_PANEL_TIME, false);
         Select(IDC_CFG_CLOCK_STYLE, 1);
       },
       [] { EXPECT_EQ(options.clockFlags, 0x10); }},
      {"both suppress boxes", [] {
         SetChecked(&configDialog, IDC_CFG_SUPPRESS_LOGO, true);
         SetChecked(&configDialog, IDC_CFG_SUPPRESS_DELETE_WARNING, true);
       },
       [] { EXPECT_EQ(options.startFlags, 0x11); }},
      {"tile borders as typed", [] {
         // Letters give 0, and the blanks around -5 are ignored.
         SetControlText(&configDialog, IDC_CFG_TILE_BORDER_X, "Entry Field", "abc");
         SetControlText(&configDialog, IDC_CFG_TILE_BORDER_Y, "Entry Field", " -5 ");
       },
       [] {
         EXPECT_EQ(options.tileBorderX, 0);
         EXPECT_EQ(options.tileBorderY, -5);
       }},
      {"date styles and the default border", [] {
         // Each choice differs from those of the neighbouring groups or controls as far as three
         // styles allow, and index 0 tests the first item of both lists.
         Choose({IDC_CFG_DETAILS_MDY, IDC_CFG_DETAILS_FULL, IDC_CFG_DETAILS_EUROPEAN}, IDC_CFG_DETAILS_FULL);
         Choose({IDC_CFG_CREATED_MDY, IDC_CFG_CREATED_FULL, IDC_CFG_CREATED_EUROPEAN}, IDC_CFG_CREATED_MDY);
         Choose({IDC_CFG_NEXT_MDY, IDC_CFG_NEXT_FULL, IDC_CFG_NEXT_EUROPEAN}, IDC_CFG_NEXT_FULL);
         Select(IDC_CFG_PANEL_DATE_STYLE, 0);
         Select(IDC_CFG_DEFAULT_BORDER, 0);
       },
       [] {
         EXPECT_EQ(options.detailsDateStyle, DATE_STYLE_FULL);
         EXPECT_EQ(options.createdDateStyle, DATE_STYLE_MDY);
         EXPECT_EQ(options.nextDateStyle, DATE_STYLE_FULL);
         EXPECT_EQ(options.panelDateStyle, DATE_STYLE_MDY);
         EXPECT_EQ(options.defaultBorder, 0);
       }},
      {"the plain check boxes", [] {
         // Turns each box to the opposite of its present state, so the case does not depend on
         // what the defaults are. Its own check is empty, because the expected values need the
         // record from before the edit, which only the loop below has.
         for (ULONG id : {IDC_CFG_MINIMIZE_ON_CREATE, IDC_CFG_START_MINIMIZED, IDC_CFG_HELP_TIP, IDC_CFG_DEFAULT_SOUND,
                          IDC_CFG_FLASH_ON_ALARM, IDC_CFG_HIDDEN_AFTER_ALARM, IDC_CFG_DEFAULT_VSCROLL,
                          IDC_CFG_DETAILS_DATE, IDC_CFG_DETAILS_TIME, IDC_CFG_PANEL_DATE})
           SetChecked(&configDialog, id, !Checked(&configDialog, id));
       },
       [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the options back before each case, so none inherits what the previous one stored.
    SetDefaults();
    const OptionsRecord before = options;
    ConfigureWith(c.edit);
    c.check();
    // The case is found by its name, so the text here and in the table have to change together.
    if (std::string(c.name) == "the plain check boxes") {
      // Done writes only 0 or 1, so the negation of the old value is exactly the number expected.
      EXPECT_EQ(options.minimizeOnCreate, !before.minimizeOnCreate);
      EXPECT_EQ(options.startMinimized, !before.startMinimized);
      EXPECT_EQ(options.helpTip, !before.helpTip);
      EXPECT_EQ(options.defaultSound, !before.defaultSound);
      EXPECT_EQ(options.flashOnAlarm, !before.flashOnAlarm);
      EXPECT_EQ(options.hiddenAfterAlarm, !before.hiddenAfterAlarm);
      EXPECT_EQ(options.defaultVScroll, !before.defaultVScroll);
      EXPECT_EQ(options.detailsDate, !before.detailsDate);
      EXPECT_EQ(options.detailsTime, !before.detailsTime);
      EXPECT_EQ(options.panelDate, !before.panelDate);
    }
  }
}

TEST_F(ConfigDialog, DoneRebuildsThePanelTitleAndTheOpenDetailsTitle) {
  // Tells the date display that no Post Details dialog is open, so Done may rebuild the panel's
  // title only.
  dates.detailsActive = false;
  ConfigureWith([] {});
  EXPECT_EQ(dates.panelTitles.size(), 1u);
  EXPECT_TRUE(dates.detailsTitles.empty());

  dates.detailsActive = true;
  ConfigureWith([] { SetChecked(&configDialog, IDC_CFG_PANEL_DATE, true); });
  // An assertion that ends the test, because the next line reads the second element.
  ASSERT_EQ(dates.panelTitles.size(), 2u);
  EXPECT_NE(dates.panelTitles[1], dates.panelTitles[0]);  // now with the date
  // Still a single entry: the first Done added none.
  EXPECT_EQ(dates.detailsTitles.size(), 1u);
}

TEST_F(ConfigDialog, EscAndCloseLeaveTheOptionsAsTheyWere) {
  for (USHORT vk : {VK_ESC}) {
    const OptionsRecord before = options;
    // The box is ticked before Esc, so there is an edit that could wrongly reach the record.
    RunModal({[](HWND) { SetChecked(&configDialog, IDC_CFG_PANEL_DATE, true); }, Key(vk)},
             [] { RunConfigDialog(&PanelObject()); });
    EXPECT_EQ(std::memcmp(&before, &options, sizeof before), 0);
  }
  const OptionsRecord before = options;
  RunModal({[](HWND) {
             SetChecked(&configDialog, IDC_CFG_PANEL_DATE, true);
             // Posted as the system menu's Close would be, so the way out through the window frame
             // is tested as well as the key.
             WinPostMsg(configDialog.window, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
           }},
           [] { RunConfigDialog(&PanelObject()); });
  EXPECT_EQ(std::memcmp(&before, &options, sizeof before), 0);
  EXPECT_FALSE(WinIsWindow(hab, configDialog.window));
}

TEST_F(ConfigDialog, DefaultFontOpensTheFontDialogOverIt) {
  std::string fontTitle;
  RunModal({[](HWND) { Command(configDialog, IDC_CFG_DEFAULT_FONT); },
            [&](HWND active) {
              // The font dialog is known here only by the window handle the step receives, so its
              // title is read through that.
              char text[64] = {};
              WinQueryWindowText(active, sizeof text, text);
              fontTitle = text;
              // Closes the font dialog alone; the step after it still finds the configuration
              // dialog open and presses Done.
              Screen().Key(VK_ESC);
            },
            [](HWND) { Command(configDialog, IDC_CFG_DONE); }},
           [] { RunConfigDialog(&PanelObject()); });
  EXPECT_EQ(fontTitle, "Velluno/2 Font Selection");
}

TEST_F(ConfigDialog, AboutRunsOverTheDialogAndReturnsToIt) {
  HWND aboutOwner = NULLHANDLE, config = NULLHANDLE;
  bool configStillOpen = false;
  RunModal({[](HWND) { Command(configDialog, IDC_CFG_ABOUT); },
            [&](HWND) {
              // Both handles are copied now, while the two dialogs stand one over the other, for
              // the comparison after they have closed.
              aboutOwner = WinQueryWindow(aboutDialog.window, QW_OWNER);
              config = configDialog.window;
              Command(aboutDialog, DID_CANCEL);
            },
            [&](HWND) {
              // Checked one step after About was cancelled: it has to be gone while the
              // configuration dialog still stands and can take Done.
              configStillOpen = WinIsWindow(hab, configDialog.window) && !WinIsWindow(hab, aboutDialog.window);
              Command(configDialog, IDC_CFG_DONE);
            }},
           [] { RunConfigDialog(&PanelObject()); });
  EXPECT_EQ(aboutOwner, config);
  EXPECT_TRUE(configStillOpen);
}

}  // namespace
}  // namespace dialogtest
