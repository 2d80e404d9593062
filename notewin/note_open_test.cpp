// Opening notes: new notes in the lowest free slot, sized and placed on the
// screen; stored notes restored as the data file holds them; the main panel's list.
#include "notewin/notes_fixture_test.h"

#include "dates/clock_reading.h"

namespace notetest {
namespace {

using NoteOpen = NoteTest;

// A slot counts as used once its createdDay is nonzero, so marking the records is enough and no
// windows are needed. With 1 to 4 and 6 taken, the gap at 5 tells a search for the lowest free
// slot from one that appends after the last used slot, which would give 7.
TEST_F(NoteOpen, NewNoteTakesTheLowestFreeSlotAndLiesOnTheScreen) {
  for (int k : {1, 2, 3, 4, 6}) notes[k].createdDay = 1;
  NewNote();

  ASSERT_NE(noteWindows[5].window, NULLHANDLE);
  EXPECT_EQ(noteWindows[6].window, NULLHANDLE);
  // The window id is that of the slot's template, 3042 + 5.
  EXPECT_EQ(noteWindows[5].id, 3047u);
  EXPECT_EQ(Prop(5, GUIP_WIDTH), 146);   // 1024 / 7
  EXPECT_EQ(Prop(5, GUIP_HEIGHT), 109);  // 146 * 0.75, cut
  // The place is in dialog units turned into pixels, capped so that the right and top edges stay
  // on the 1024 by 768 screen: x at most 878, y at most 659.
  const LONG x = std::min<LONG>(os2::dlg::DlgToPixelsX(320), 1024 - 146);
  const LONG y = std::min<LONG>(os2::dlg::DlgToPixelsY(176), 768 - 109);
  EXPECT_EQ(Prop(5, GUIP_X), x);
  EXPECT_EQ(Prop(5, GUIP_Y), y);
  EXPECT_EQ(notes[5].posX, x);
  EXPECT_EQ(notes[5].posY, y);

  const ClockReading today = LastClockReading();
  EXPECT_EQ(notes[5].createdDay, today.day);
  EXPECT_EQ(notes[5].createdMonth, today.month);
  EXPECT_EQ(notes[5].createdYear, today.year);
  EXPECT_GT(notes[5].createdYear, 1999);

  EXPECT_TRUE(Shown(noteWindows[5].window));
  EXPECT_EQ(TextOf(noteWindows[5]), "Note 5");
  EXPECT_EQ(ListEntries(), (std::vector<std::pair<std::string, LONG>>{{"Note 5", 5}}));
  // One pause, and it is ended again; a missing resume would leave the alarm monitor stopped.
  EXPECT_EQ(host.events, (std::vector<std::string>{"suspend", "resume"}));
  EXPECT_EQ(notesReady, 1);
}

TEST_F(NoteOpen, NewNoteTakesTheDefaultsOfTheOptions) {
  options.defaultBorder = 2;
  options.defaultVScroll = 1;
  std::strcpy(options.defaultFont.szFacename, "Courier");
  options.defaultFont.fxPointSize = MAKEFIXED(12, 0);
  NewNote();

  EXPECT_EQ(notes[1].border, 2);
  // Masking all three frame styles shows that border 2 sets the sizing border and leaves neither
  // of the others on.
  EXPECT_EQ(WinQueryWindowULong(noteWindows[1].window, QWL_STYLE) & (FS_BORDER | FS_DLGBORDER | FS_SIZEBORDER),
            FS_SIZEBORDER);
  EXPECT_EQ(notes[1].vScroll, 1);
  EXPECT_EQ(Text(1).id, static_cast<ULONG>(IDC_NOTE_TEXT_VSCROLL));
  EXPECT_TRUE(Shown(Text(1).window));
  EXPECT_FALSE(Shown(Spare(1).window));
  EXPECT_STREQ(notes[1].font.szFacename, "Courier");
  // The hidden control needs the font as well: SwitchNoteScroll moves text and colour between the
  // two, not the font.
  for (const GuiWindow& t : {Text(1), Spare(1)}) {
    FATTRS f{};
    WinSendMsg(t.window, MLM_QUERYFONT, MPFROMP(&f), nullptr);
    EXPECT_STREQ(f.szFacename, "Courier");
  }
}

TEST_F(NoteOpen, HelpTipFollowsTheOption) {
  const struct {
    int16_t helpTip;
    const char* text;
  } rows[] = {{1, "DblClick title bar to open config screen"}, {0, ""}};
  for (const auto& row : rows) {
    options.helpTip = row.helpTip;
    NewNote();
    // The first pass fills slot 1 while slot 2 is still free, so k is 1; the second pass fills
    // slot 2, so k is 2.
    const int k = notes[2].createdDay ? 2 : 1;
    EXPECT_EQ(TextOf(Text(k)), row.text) << "helpTip " << row.helpTip;
  }
}

TEST_F(NoteOpen, NoFreeSlotChangesNothingAndSaysNothing) {
  for (int k = 1; k <= kNoteSlots; ++k) notes[k].createdDay = 1;
  // Copied after the slots are marked, so a difference can only come from NewNote.
  const NotesTable before = notes;
  NewNote();
  EXPECT_EQ(std::memcmp(&before, &notes, sizeof notes), 0);
  for (int k = 1; k <= kNoteSlots; ++k) EXPECT_EQ(noteWindows[k].window, NULLHANDLE);
  // With no slot to fill, the monitor is not even paused.
  EXPECT_TRUE(host.events.empty());
  EXPECT_TRUE(BoxRecorder::boxes().empty());
  EXPECT_TRUE(ListEntries().empty());
}

TEST_F(NoteOpen, StoredNoteComesBackAsStored) {
  Store(1, "Shopping", 200, 300, 250, 180);
  // Set before Restore, because opening takes the appearance from the record.
  notes[1].border = 1;
  Restore(1, "eggs\nmilk\n\nbread");

  EXPECT_EQ(Prop(1, GUIP_X), 200);
  EXPECT_EQ(Prop(1, GUIP_Y), 300);
  EXPECT_EQ(Prop(1, GUIP_WIDTH), 250);
  EXPECT_EQ(Prop(1, GUIP_HEIGHT), 180);
  EXPECT_EQ(notes[1].createdDay, 3);  // not a new note: its date stays
  EXPECT_EQ(TextOf(noteWindows[1]), "Shopping");
  EXPECT_EQ(TextOf(Text(1)), "eggs\nmilk\n\nbread");
  // With vScroll 0 the text belongs to control 3016; the one with the scroll bar must not get a
  // copy.
  EXPECT_EQ(TextOf(Spare(1)), "");
  EXPECT_TRUE(Shown(noteWindows[1].window));
  EXPECT_TRUE(host.events.empty());  // start-up opens notes before the monitor runs
  // The text colour of an unchanged editor is the template's.
  EXPECT_EQ(defaultBackColor, 0xFFFF65);
}

TEST_F(NoteOpen, StoredAppearanceAndVisibility) {
  const struct {
    const char* name;
    int16_t vScroll, visible;
    int32_t backColor;
  } rows[] = {
      {"plain", 0, 1, -1},
      {"hidden", 0, 0, -1},
      {"scroll bar", 1, 1, -1},
      {"own colour", 1, 1, 0x80C0FF},
  };
  int k = 0;
  for (const auto& row : rows) {
    ++k;
    Store(k, row.name, static_cast<int16_t>(20 * k), 100, 200, 150);
    notes[k].vScroll = row.vScroll;
    notes[k].visible = row.visible;
    notes[k].backColor = row.backColor;
    Restore(k, "text");
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Shown(noteWindows[k].window), row.visible == 1);
    EXPECT_EQ(Text(k).id, row.vScroll ? 3017u : 3016u);
    EXPECT_EQ(TextOf(Text(k)), "text");
    EXPECT_EQ(TextOf(Spare(k)), "");
    // Tests the control's own style bit, not Shown: WinIsWindowVisible is false for a child of a
    // hidden frame, so the row "hidden" would fail although the right control is selected.
    EXPECT_NE(WinQueryWindowULong(Text(k).window, QWL_STYLE) & WS_VISIBLE, 0u);
    EXPECT_EQ(WinQueryWindowULong(Spare(k).window, QWL_STYLE) & WS_VISIBLE, 0u);
    // A stored -1 means the note has no colour of its own, and both controls keep the template's.
    const LONG expected = row.backColor == -1 ? 0xFFFF65 : row.backColor;
    for (const GuiWindow& t : {Text(k), Spare(k)})
      EXPECT_EQ(LONGFROMMR(WinSendMsg(t.window, MLM_QUERYBACKCOLOR, nullptr, nullptr)), expected);
    EXPECT_EQ(notes[k].assocSeen, 0);
  }
  // Hidden notes are listed too.
  EXPECT_EQ(ListEntries().size(), 4u);
}

TEST_F(NoteOpen, ListIsSortedByTitleAndKnowsSlots) {
  // The slot order differs from the title order, so the item handles must carry the slots: "Zebra"
  // is listed last but belongs to slot 1. The last title has exactly the 25 characters that Store
  // copies at most.
  const char* titles[] = {"Zebra", "Apple", "Mango", "Twenty-five characters!!!"};
  for (int k = 1; k <= 4; ++k) {
    Store(k, titles[k - 1], 10, 10, 100, 80);
    Restore(k);
  }
  EXPECT_EQ(ListEntries(), (std::vector<std::pair<std::string, LONG>>{
                               {"Apple", 2}, {"Mango", 3}, {"Twenty-five characters!!!", 4}, {"Zebra", 1}}));
  EXPECT_EQ(TextOf(noteWindows[4]), "Twenty-five characters!!!");
}

TEST_F(NoteOpen, MovesAreStoredOnlyWhileNotesAreReady) {
  Store(1, "Moving", 100, 100, 200, 150);
  Restore(1);
  // NoteProc skips its own handling of WM_MOVE while this is 0, so the window goes to 400, 300 and
  // the record stays at 100, 100.
  notesReady = 0;
  WinSetWindowPos(noteWindows[1].window, NULLHANDLE, 400, 300, 0, 0, SWP_MOVE);
  EXPECT_EQ(notes[1].posX, 100);
  EXPECT_EQ(notes[1].posY, 100);

  // A drag of the title bar with the mouse, as the user moves a note.
  notesReady = 1;
  SWP swp;
  WinQueryWindowPos(noteWindows[1].window, &swp);
  // Taken from the window, since the record is now behind it. The frame lies at 400, 300 with size
  // 200 by 150, so the grab point is 500, 445: y grows upwards, which puts it 5 pixels below the
  // top edge, in the title bar. Dragging by -150, -100 gives 250, 200.
  const LONG grabX = swp.x + swp.cx / 2, grabY = swp.y + swp.cy - 5;
  Screen().MouseMove(grabX, grabY);
  Screen().ButtonDown(1);
  Screen().MouseMove(grabX - 150, grabY - 100);
  Screen().ButtonUp(1);
  Pump();
  EXPECT_EQ(notes[1].posX, 250);
  EXPECT_EQ(notes[1].posY, 200);
  EXPECT_EQ(Prop(1, GUIP_X), 250);
}

TEST_F(NoteOpen, StoredNoteThatWouldShowNowhereIsBroughtOntoTheScreen) {
  // Only a note wholly off the screen is moved, and each axis is corrected by itself: "far left"
  // ends at x -29800, so x becomes 0 and y stays 100. The last row ends at x 150 and begins at y
  // 700, below 768, so a corner still shows and it stays. A size of zero or less is replaced by
  // that of a new note.
  const struct {
    const char* name;
    int16_t x, y, cx, cy;
    LONG wantX, wantY, wantCx, wantCy;
  } rows[] = {
      {"far left", -30000, 100, 200, 150, 0, 100, 200, 150},
      {"past the top right", 2000, 900, 200, 150, 1024 - 200, 768 - 150, 200, 150},
      {"no size", 50, 60, 0, -4, 50, 60, 146, 109},
      {"partly off keeps its place", -50, 700, 200, 150, -50, 700, 200, 150},
  };
  int k = 0;
  for (const auto& row : rows) {
    ++k;
    Store(k, row.name, row.x, row.y, row.cx, row.cy);
    Restore(k);
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Prop(k, GUIP_X), row.wantX);
    EXPECT_EQ(Prop(k, GUIP_Y), row.wantY);
    EXPECT_EQ(Prop(k, GUIP_WIDTH), row.wantCx);
    EXPECT_EQ(Prop(k, GUIP_HEIGHT), row.wantCy);
    // Restore opens with notesReady 0, when NoteProc stores no moves, so the opening itself must
    // put the corrected place in the record.
    EXPECT_EQ(notes[k].posX, row.wantX);
    EXPECT_EQ(notes[k].posY, row.wantY);
  }
}

TEST_F(NoteOpen, SlotsOutsideTheTableAreIgnored) {
  GuiWindow probe{};
  probe.id = 4711;
  // Entry 0 exists but is unused, 21 is the first index past the end of noteWindows, and -1 lies
  // before it. The id 4711 shows whether a getter wrote to its result.
  for (int16_t slot : {int16_t{0}, int16_t{21}, int16_t{-1}}) {
    OpenNote(slot, 0);
    GetNoteWindow(slot, &probe);
    GetNoteText(slot, &probe);
    GetSpareText(slot, &probe);
    EXPECT_EQ(probe.id, 4711u);
    EXPECT_EQ(NoteCommand(slot, IDM_NOTE_DELETE), 0);
  }
  EXPECT_TRUE(ListEntries().empty());
}

// New notes are opened with the monitor paused and the notes deaf; the note is
// on the screen, listed and titled before the monitor runs again.
TEST_F(NoteOpen, NewNoteOpensWhileTheMonitorIsPaused) {
  struct Watch : TestStoreHost {
    std::vector<std::string> seen;
    void SuspendMonitor() override {
      // The state is noted inside the callbacks, as it cannot be told afterwards. Here ready=0 in
      // both entries means that notesReady is cleared before the pause and set again only after
      // the resume.
      seen.push_back("suspend ready=" + std::to_string(notesReady) + " window=" + (noteWindows[1].window ? "1" : "0"));
    }
    void ResumeMonitor() override {
      const bool shown = noteWindows[1].window && WinIsWindowVisible(noteWindows[1].window);
      seen.push_back("resume ready=" + std::to_string(notesReady) + " shown=" + (shown ? "1" : "0") +
                     " listed=" + std::to_string(ListEntries().size()));
    }
  } watch;
  SetStoreHost(&watch);
  NewNote();
  // Put back before the checks, because watch is local and must not stay installed after the test
  // ends.
  SetStoreHost(&host);
  EXPECT_EQ(watch.seen, (std::vector<std::string>{"suspend ready=0 window=0", "resume ready=0 shown=1 listed=1"}));
  EXPECT_EQ(notesReady, 1);
}

// Activated by a click or the window manager, a note takes the keys in the text
// control it shows, with or without its scroll bar, and after a switch.
TEST_F(NoteOpen, ActivationGivesTheKeysToTheShownText) {
  for (int16_t vScroll : {0, 1}) {
    SCOPED_TRACE(vScroll);
    const int k = 1 + vScroll;
    Store(k, "keys", 100, 100, 200, 150);
    notes[k].vScroll = vScroll;
    Restore(k, "x");
    // Only the frame is activated; the fixture's Focus would set the focus itself and hide a
    // failure.
    WinSetActiveWindow(HWND_DESKTOP, noteWindows[k].window);
    Pump();
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Text(k).window);
  }
  // The scroll bar switched while the note has the keys, and after another
  // window had them.
  WinSetActiveWindow(HWND_DESKTOP, noteWindows[1].window);
  notes[1].vScroll = 1;
  SwitchNoteScroll(1);
  Pump();
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Text(1).window);
  // Note 1 is active here, so this switch has no focus to move. Note 2 must remember the newly
  // shown control for its next activation, or the keys would go to the hidden one.
  notes[2].vScroll = 0;
  SwitchNoteScroll(2);
  WinSetActiveWindow(HWND_DESKTOP, noteWindows[1].window);
  WinSetActiveWindow(HWND_DESKTOP, noteWindows[2].window);
  Pump();
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Text(2).window);
}


}  // namespace
}  // namespace notetest
