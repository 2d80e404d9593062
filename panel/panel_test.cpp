// The main panel on the headless screen: its start-up state, the list and every
// way from it to a note, the buttons, menu items and keys (enabled or not), the
// picture panel, hide and show all, and deleting all notes.
#include "panel/panel_fixture_test.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
using namespace paneltest;

// ---- start-up state ---------------------------------------------------------------

struct StartCase {
  int16_t tileStyle;
  int16_t allHidden;
  ULONG checked;
  const char* caption;
};

class PanelStart : public PanelTest, public testing::WithParamInterface<StartCase> {};

TEST_P(PanelStart, ControlsFollowTheOptions) {
  const StartCase& c = GetParam();
  options.tileStyle = c.tileStyle;
  options.allHidden = c.allHidden;
  Start();
  EXPECT_EQ(Calls().loaded, 1);
  for (ULONG id = IDC_PANEL_TILE_HORIZ_TOP; id <= IDC_PANEL_TILE_NONE; ++id) EXPECT_EQ(Checked(id), id == c.checked) << id;
  EXPECT_EQ(Text(Item(IDC_PANEL_HIDE_ALL)), c.caption);
  EXPECT_EQ(Enabled(IDC_PANEL_TILE), c.tileStyle != 6);
  EXPECT_FALSE(DeleteControlsEnabled());  // nothing is selected yet
}

INSTANTIATE_TEST_SUITE_P(Options, PanelStart,
                         testing::Values(StartCase{1, 0, IDC_PANEL_TILE_HORIZ_TOP, "Hide a~ll"},
                                         StartCase{4, 1, IDC_PANEL_TILE_VERT_RIGHT, "Show a~ll"},
                                         StartCase{5, 0, IDC_PANEL_TILE_STACK, "Hide a~ll"},
                                         StartCase{6, 1, IDC_PANEL_TILE_NONE, "Show a~ll"}));

TEST_F(PanelTest, LoadedPanelIsTheTemplateAndTheNotesSeeIt) {
  Start([] {
    Stored(1, "Zebra");
    Stored(2, "Apple");
  });
  EXPECT_EQ(Text(mainPanel.window), "Velluno/2 - main panel");
  EXPECT_NE(WinWindowFromID(mainPanel.window, FID_MENU), NULLHANDLE);
  ASSERT_NE(CurrentNotePanel(), nullptr);
  EXPECT_EQ(CurrentNotePanel()->PanelWindow(), &mainPanel);
  // Listed by title, each entry holding its slot.
  EXPECT_EQ(Entries(), (std::vector<std::pair<std::string, int>>{{"Apple", 2}, {"Zebra", 1}}));
  GuiDestroyWindow(&mainPanel);
  EXPECT_EQ(CurrentNotePanel(), nullptr);
}

// ---- from the list to a note --------------------------------------------------------

TEST_F(PanelTest, ClickedEntryEnablesDeleteAndDeleteRemovesThatNote) {
  Start([] {
    Stored(1, "Zebra");
    Stored(2, "Apple");
  });
  const POINTL first = FirstEntry();
  Screen().Click(first.x, first.y);
  Pump();
  EXPECT_TRUE(DeleteControlsEnabled());
  ClickOn(Item(IDC_PANEL_DELETE));
  EXPECT_FALSE(SlotInUse(2));
  EXPECT_TRUE(SlotInUse(1));
  EXPECT_EQ(Entries(), (std::vector<std::pair<std::string, int>>{{"Zebra", 1}}));
  EXPECT_FALSE(DeleteControlsEnabled());
  EXPECT_TRUE(boxes.boxes().empty());  // the panel's Delete does not ask
}

TEST_F(PanelTest, DeleteNoteMenuItemDeletesTheSelectedNote) {
  Start([] {
    Stored(1, "Zebra");
    Stored(2, "Apple");
  });
  Select(1);
  Screen().Char('o', os2::kAlt);  // the Options pull-down, "~Delete Note"
  Screen().Char('d');
  Screen().Key(VK_ESC);  // leaves the menu should the item not be taken
  Screen().Key(VK_ESC);
  Pump();
  EXPECT_FALSE(SlotInUse(1));
  EXPECT_TRUE(SlotInUse(2));
  EXPECT_FALSE(DeleteControlsEnabled());
}

// A note deleted from elsewhere disables the delete controls while another entry
// stays selected: no click, mnemonic, accelerator or menu key may press them then.
TEST_F(PanelTest, DisabledDeleteControlsAreNeverPressed) {
  Start([] {
    Stored(1, "Apple", 0);
    Stored(2, "Mango");
    Stored(3, "Zebra");
  });
  Select(0);  // Apple, hidden
  ASSERT_TRUE(DeleteControlsEnabled());
  DeleteNote(2);  // as the note's own Delete does
  Pump();
  ASSERT_FALSE(DeleteControlsEnabled());
  ASSERT_EQ(SHORT1FROMMR(WinSendMsg(List(), LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr)), 0);

  ClickOn(Item(IDC_PANEL_DELETE));
  AltKey('d');  // Alt+D: Note Details, and the mnemonic of "~Delete"
  // The Options pull-down, then its "~Delete Note" and "Detai~ls", typed ahead:
  // the menu reads them in its own loop, and the Escapes leave it.
  Screen().Char('o', os2::kAlt);
  Screen().Char('d');
  Screen().Char('l');
  Screen().Key(VK_ESC);
  Screen().Key(VK_ESC);
  Pump();

  EXPECT_TRUE(SlotInUse(1));
  EXPECT_TRUE(SlotInUse(3));
  EXPECT_EQ(notes[1].visible, 0);  // Note Details would have shown it
  EXPECT_FALSE(NoteShown(1));
}

// Entries whose handle is no note in use: whatever reaches the panel, nothing
// happens to any slot, and above all not to slot 0, the details backup.
class NotASlot : public PanelTest, public testing::WithParamInterface<ULONG> {};

TEST_P(NotASlot, EveryPathFromTheListDoesNothing) {
  Start([] { Stored(1, "Apple", 0); });
  WinSendMsg(List(), LM_INSERTITEM, MPFROMSHORT(0), MPFROMP("Bogus"));
  WinSendMsg(List(), LM_SETITEMHANDLE, MPFROMSHORT(0), MPFROMLONG(GetParam()));
  NotesTable before;
  std::memcpy(&before, &notes, sizeof notes);

  Select(0);
  EXPECT_FALSE(DeleteControlsEnabled());
  const POINTL first = FirstEntry();
  Screen().DoubleClick(first.x, first.y);  // LN_ENTER
  Pump();
  Screen().Key(VK_ENTER);
  Pump();
  // Even commands that bypass the disabled controls find no note to act on.
  for (USHORT id : {IDC_PANEL_DELETE, IDM_OPTIONS_DELETE, IDM_OPTIONS_NOTE_DETAILS}) Command(id);

  EXPECT_EQ(std::memcmp(&before, &notes, sizeof notes), 0);
  EXPECT_FALSE(NoteShown(1));
}

INSTANTIATE_TEST_SUITE_P(Handles, NotASlot, testing::Values(0u, 21u, 7u /* free */, 0xFFFFFFFFu));

TEST_F(PanelTest, NothingSelectedCommandsDoNothing) {
  Start([] { Stored(1, "Apple", 0); });
  NotesTable before;
  std::memcpy(&before, &notes, sizeof notes);
  for (USHORT id : {IDC_PANEL_DELETE, IDM_OPTIONS_DELETE, IDM_OPTIONS_NOTE_DETAILS}) Command(id);
  EXPECT_EQ(std::memcmp(&before, &notes, sizeof notes), 0);
}

enum class Way { kDoubleClick, kEnter, kNoteDetailsKey };

class EnteredEntry : public PanelTest, public testing::WithParamInterface<Way> {};

TEST_P(EnteredEntry, BringsItsNoteUpShownAndFocused) {
  Start([] {
    Stored(1, "Apple", 0);
    Stored(2, "Zebra");
  });
  ASSERT_FALSE(NoteShown(1));
  const POINTL first = FirstEntry();
  if (GetParam() == Way::kDoubleClick) {
    Screen().DoubleClick(first.x, first.y);
  } else {
    Screen().Click(first.x, first.y);
    Pump();
    if (GetParam() == Way::kEnter)
      Screen().Key(VK_ENTER);
    else
      Screen().Char('d', os2::kAlt);  // "Note Detai~ls       Alt+D"
  }
  Pump();
  EXPECT_TRUE(NoteShown(1));
  EXPECT_EQ(notes[1].visible, 1);
  const HWND focus = WinQueryFocus(HWND_DESKTOP);
  EXPECT_TRUE(focus == NoteFrame(1) || WinIsChild(focus, NoteFrame(1)));
  EXPECT_TRUE(SlotInUse(1));  // Alt+D is the accelerator, not the mnemonic of "~Delete"
}

INSTANTIATE_TEST_SUITE_P(Ways, EnteredEntry, testing::Values(Way::kDoubleClick, Way::kEnter, Way::kNoteDetailsKey),
                         [](const testing::TestParamInfo<Way>& i) {
                           switch (i.param) {
                             case Way::kDoubleClick: return "DoubleClick";
                             case Way::kEnter: return "Enter";
                             default: return "NoteDetailsKey";
                           }
                         });

// ---- buttons and menu items -------------------------------------------------------

TEST_F(PanelTest, HideAllThenShowAll) {
  Start([] {
    Stored(1, "One");
    Stored(2, "Two", 0);
    Stored(3, "Three");
  });
  ClickOn(Item(IDC_PANEL_HIDE_ALL));
  EXPECT_EQ(Text(Item(IDC_PANEL_HIDE_ALL)), "Show a~ll");
  EXPECT_EQ(options.allHidden, 1);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_FALSE(NoteShown(k)) << k;
    EXPECT_EQ(notes[k].visible, 0) << k;
  }
  Command(IDM_OPTIONS_HIDE_SHOW);
  EXPECT_EQ(Text(Item(IDC_PANEL_HIDE_ALL)), "Hide a~ll");
  EXPECT_EQ(options.allHidden, 0);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_TRUE(NoteShown(k)) << k;
    EXPECT_EQ(notes[k].visible, 1) << k;
  }
}

TEST_F(PanelTest, HideShowAllFollowsTheCaptionOfAStoredState) {
  options.allHidden = 1;
  Start([] { Stored(1, "One", 0); });
  ClickOn(Item(IDC_PANEL_HIDE_ALL));  // offers showing
  EXPECT_TRUE(NoteShown(1));
  EXPECT_EQ(notes[1].visible, 1);
  EXPECT_EQ(Text(Item(IDC_PANEL_HIDE_ALL)), "Hide a~ll");
}

TEST_F(PanelTest, TileStyleRadioButtonsSetTheStyleAndTheTileButtonOnly) {
  options.tileStyle = 1;
  Start([] { Stored(1, "One", 1, 333, 222); });
  ClickOn(Item(IDC_PANEL_TILE_NONE));
  EXPECT_EQ(options.tileStyle, 6);
  EXPECT_FALSE(Enabled(IDC_PANEL_TILE));
  AltKey('t');  // "~Tile" is disabled
  Command(IDM_OPTIONS_TILE);  // the menu item still tiles, in style 6: nothing
  ClickOn(Item(IDC_PANEL_TILE_STACK));
  EXPECT_EQ(options.tileStyle, 5);
  EXPECT_TRUE(Enabled(IDC_PANEL_TILE));
  EXPECT_EQ(PosOf(NoteFrame(1)).x, 333);
  EXPECT_EQ(PosOf(NoteFrame(1)).y, 222);
}

TEST_F(PanelTest, NewButtonMinimizesWhenAskedAndTheMenuItemNever) {
  options.minimizeOnCreate = 1;
  Start();
  Command(IDM_OPTIONS_NEW);
  EXPECT_EQ(SlotsInUse(), 1);
  EXPECT_EQ(panelMinimized, 0);
  AltKey('n');  // "~New"
  EXPECT_EQ(SlotsInUse(), 2);
  EXPECT_TRUE(WinQueryWindowULong(mainPanel.window, QWL_STYLE) & WS_MINIMIZED);
  EXPECT_EQ(panelMinimized, 1);
  WinSetWindowPos(mainPanel.window, NULLHANDLE, 0, 0, 0, 0, SWP_RESTORE);
  Pump();
  EXPECT_EQ(panelMinimized, 0);
  EXPECT_EQ(Entries().size(), 2u);
}

struct DoubleClickCase {
  const char* name;
  int dx, dy;  // from the picture panel's lower left corner, in its width and height units
  bool newNote;
};

class PictureDoubleClick : public PanelTest, public testing::WithParamInterface<DoubleClickCase> {};

TEST_P(PictureDoubleClick, NewNoteOnlyOnThePicturePanel) {
  const DoubleClickCase& c = GetParam();
  Start();
  const SWP pic = PosOf(Item(IDC_PANEL_PICTURE));
  // dx, dy: -1 just before the panel, 0 its first pixel, 1 the middle, 2 the far
  // bound (included), 3 just past it.
  auto at = [](int d, LONG origin, LONG size) {
    switch (d) {
      case -1: return origin - 1;
      case 0: return origin;
      case 1: return origin + size / 2;
      case 2: return origin + size;
      default: return origin + size + 1;
    }
  };
  const POINTL p = OnScreen(mainPanel.client, at(c.dx, pic.x, pic.cx), at(c.dy, pic.y, pic.cy));
  Screen().DoubleClick(p.x, p.y);
  Pump();
  EXPECT_EQ(SlotsInUse(), c.newNote ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Points, PictureDoubleClick,
                         testing::Values(DoubleClickCase{"middle", 1, 1, true},
                                         DoubleClickCase{"lower_left_corner", 0, 0, true},
                                         DoubleClickCase{"right_bound", 2, 1, true},
                                         DoubleClickCase{"top_bound", 1, 2, true},
                                         DoubleClickCase{"left_of_it", -1, 1, false},
                                         DoubleClickCase{"right_of_it", 3, 1, false},
                                         DoubleClickCase{"below_it", 1, -1, false}),
                         [](const testing::TestParamInfo<DoubleClickCase>& i) { return std::string(i.param.name); });

TEST_F(PanelTest, PicturePanelNewNoteMinimizesWhenAsked) {
  options.minimizeOnCreate = 1;
  Start();
  ClickOn(Item(IDC_PANEL_PICTURE));  // a single click does nothing
  EXPECT_EQ(SlotsInUse(), 0);
  const POINTL p = Centre(Item(IDC_PANEL_PICTURE));
  Screen().DoubleClick(p.x, p.y);
  Pump();
  EXPECT_EQ(SlotsInUse(), 1);
  EXPECT_EQ(panelMinimized, 1);
}

TEST_F(PanelTest, DeleteAllNotesAsksFirst) {
  Start([] {
    Stored(1, "One");
    Stored(4, "Four", 0);
  });
  BoxRecorder::answer() = MBID_NO;
  Command(IDM_OPTIONS_DELETE_ALL);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  const RecordedBox& box = boxes.boxes()[0];
  EXPECT_EQ(box.caption, "Delete All Notes ...");
  EXPECT_EQ(box.text, "Are you sure you wish to delete all notes?");
  EXPECT_EQ(box.windowId, 4u);
  EXPECT_EQ(box.style & (MB_YESNO | MB_ICONQUESTION), MB_YESNO | MB_ICONQUESTION);
  EXPECT_TRUE(box.owner == mainPanel.client || box.owner == mainPanel.window);
  EXPECT_EQ(SlotsInUse(), 2);

  BoxRecorder::answer() = MBID_YES;
  Command(IDM_OPTIONS_DELETE_ALL);
  EXPECT_EQ(boxes.boxes().size(), 2u);  // one question, none per note
  EXPECT_EQ(SlotsInUse(), 0);
  EXPECT_TRUE(Entries().empty());
}

TEST_F(PanelTest, ProgramCommandsReachStartUpAndShutdown) {
  Start();
  ClickOn(Item(IDC_PANEL_EXIT));
  Command(IDM_FILE_EXIT);
  EXPECT_EQ(Calls().exits, 2);
  Command(IDM_FILE_SAVE);
  EXPECT_EQ(Calls().saves, 1);
  ClickOn(Item(IDC_PANEL_CONFIGURE));
  Command(IDM_OPTIONS_CONFIGURE);
  EXPECT_EQ(Calls().configures, 2);
  Command(IDM_PRODUCT_INFORMATION);
  EXPECT_EQ(Calls().abouts, 1);
  // The runtime asks the frame; the client answers.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mainPanel.window, WM_GUIQUERYQUIT, nullptr, nullptr)), 1);
  Calls().allowQuit = false;
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mainPanel.window, WM_GUIQUERYQUIT, nullptr, nullptr)), 0);
  EXPECT_EQ(Calls().queries, 2);
  // The submenus' own keys carry no action.
  for (char c : {'a', 'b', 'c'}) {
    AltKey(c);
    Screen().Key(VK_ESC);
    Pump();
  }
  EXPECT_EQ(Calls().exits, 2);
  EXPECT_EQ(SlotsInUse(), 0);
}

TEST_F(PanelTest, CloseGoesToTheProgramOrDismissesThePanel) {
  PanelProgram withClose;
  withClose.close = [] { ++Calls().closes; };
  SetPanelProgram(withClose);
  Start();
  WinSendMsg(mainPanel.client, WM_CLOSE, nullptr, nullptr);
  EXPECT_EQ(Calls().closes, 1);
  EXPECT_FALSE(WinQueryWindowUShort(mainPanel.window, QWS_FLAGS) & FF_DLGDISMISSED);

  SetPanelProgram({});
  WinSendMsg(mainPanel.client, WM_CLOSE, nullptr, nullptr);
  EXPECT_TRUE(WinQueryWindowUShort(mainPanel.window, QWS_FLAGS) & FF_DLGDISMISSED);
}

}  // namespace
