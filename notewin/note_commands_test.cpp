// The note's system menu, its Alt+function keys and the commands behind them:
// delete with and without the warning, hide, Next, and what reaches the main panel.
#include "notewin/notes_fixture_test.h"

#include <atomic>

namespace notetest {
namespace {

// Drives three stored notes through their system menu, their Alt+function keys and direct calls,
// then checks the note records, the windows, the panel's list, the message boxes and the host's
// events. Bravo, Alpha and Charlie sit in slots 1, 2 and 3, so that the title order of the list
// differs from the slot order. Input has to be pumped through the queue before its effect can be
// checked. The event log is emptied last in the setup, so a test sees only the events it causes
// itself.
class NoteCommands : public NoteTest {
 protected:
  void SetUp() override {
    NoteTest::SetUp();
    const char* titles[] = {"Bravo", "Alpha", "Charlie"};
    for (int k = 1; k <= 3; ++k) {
      Store(k, titles[k - 1], static_cast<int16_t>(100 * k), 200, 150, 100);
      Restore(k, "some text");
    }
    host.events.clear();
  }
  // The close enters as a window manager event, not as a call of NoteCommand, so the way from the
  // desktop to the command is tested too. Pump handles it before the caller looks at the result.
  void CloseByDesktop(int k) {
    os2::InputEvent e;
    e.kind = os2::InputEvent::kWindowClose;
    e.window = noteWindows[k].window;
    Screen().WindowManager(e);
    Pump();
  }
  // An entry reads as its number, a blank and its text, such as "103 ~Hide\tAlt+F5". The buffer is
  // zeroed for each item, so one without text yields just "65535 " and never the text of the item
  // before.
  static std::vector<std::string> MenuTexts(HWND menu) {
    std::vector<std::string> out;
    const SHORT n = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, nullptr, nullptr)));
    for (SHORT i = 0; i < n; ++i) {
      const USHORT id = SHORT1FROMMR(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(i), nullptr));
      char text[64] = {};
      WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text), MPFROMP(text));
      out.push_back(std::to_string(id) + " " + text);
    }
    return out;
  }
  // A menu item is a child of the menu bar, not of the panel, so it is bound in two steps; other
  // controls are bound to the panel directly.
  static bool Enabled(ULONG id, const char* kind) {
    GuiWindow bar, item;
    if (std::strcmp(kind, "Menu Item") == 0) {
      GuiBindControl(&PanelObject(), &bar, FID_MENU, "Menu Bar");
      GuiBindControl(&bar, &item, id, kind);
    } else {
      GuiBindControl(&PanelObject(), &item, id, kind);
    }
    return GuiGetProperty(&item, GUIP_ENABLED) != 0;
  }
};

TEST_F(NoteCommands, SystemMenuHoldsTheNoteCommandsAndNoWindowCommands) {
  HWND sysMenu = WinWindowFromID(noteWindows[1].window, FID_SYSMENU);
  ASSERT_NE(sysMenu, NULLHANDLE);
  // The commands are not in the system menu itself but in the submenu of its single top entry,
  // whose handle this query fetches.
  const USHORT top = SHORT1FROMMR(WinSendMsg(sysMenu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(0), nullptr));
  MENUITEM item{};
  ASSERT_TRUE(WinSendMsg(sysMenu, MM_QUERYITEM, MPFROM2SHORT(top, FALSE), MPFROMP(&item)));
  // TRUE extends the search to the submenus, so a window command left at either level would be
  // found.
  for (USHORT id : {SC_CLOSE, SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_HIDE}) {
    MENUITEM gone{};
    EXPECT_FALSE(WinSendMsg(sysMenu, MM_QUERYITEM, MPFROM2SHORT(id, TRUE), MPFROMP(&gone))) << id;
  }
  std::vector<std::string> texts = MenuTexts(item.hwndSubMenu);
  const std::vector<std::string> ours = {
      "65535 ",          "100 ~Note details\tAlt+F2", "65535 ",         "101 Ne~w\tAlt+F3",
      "102 ~Delete\tAlt+F4", "103 ~Hide\tAlt+F5",     "107 Hide/Show ~all\tAlt+F6", "65535 ",
      "106 ~Font\tAlt+F7",   "65535 ",                "104 ~Print\tAlt+F8", "105 ~Save\tAlt+F9",
      "65535 ",          "110 N~ext\tAlt+F10",        "108 ~Tile\tAlt+F11", "109 ~Main\tAlt+F12"};
  // Only the last 16 entries are compared; others may stand before them. Without this check a
  // shorter menu would put the start of the range before the vector's beginning.
  ASSERT_GE(texts.size(), ours.size());
  EXPECT_EQ(std::vector<std::string>(texts.end() - static_cast<long>(ours.size()), texts.end()), ours);
}

TEST_F(NoteCommands, AcceleratorTableIsAltFunctionKeys) {
  ASSERT_NE(noteAccelTable, 0u);
  EXPECT_EQ(WinQueryAccelTable(hab, noteWindows[3].window), noteAccelTable);  // the latest note's
  // Called without a buffer, WinCopyAccelTable answers the size needed. The table ends in an array
  // of varying length, so it is read into bytes of that size and not into a plain ACCELTABLE.
  std::vector<BYTE> bytes(WinCopyAccelTable(noteAccelTable, nullptr, 0));
  auto* table = reinterpret_cast<ACCELTABLE*>(bytes.data());
  ASSERT_EQ(WinCopyAccelTable(noteAccelTable, table, static_cast<ULONG>(bytes.size())), bytes.size());
  ASSERT_EQ(table->cAccel, 11);
  EXPECT_EQ(table->codepage, 0);
  // Listed in key order, which is not number order: i = 4 is VK_F6 and expects 107, hide/show all,
  // while 106, the font, follows on F7.
  const USHORT commands[] = {100, 101, 102, 103, 107, 106, 104, 105, 110, 108, 109};
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(table->aaccel[i].fs, 0x0022);
    EXPECT_EQ(table->aaccel[i].key, VK_F2 + i);
    EXPECT_EQ(table->aaccel[i].cmd, commands[i]);
  }
}

// The key arrives as IDM_NOTE_DELETE, which calls DeleteNote directly; only SC_CLOSE goes through
// DeleteWithWarning and its question.
TEST_F(NoteCommands, AltF4DeletesAtOnceEvenWithTheWarningOn) {
  ASSERT_EQ(options.startFlags & START_NO_DELETE_WARNING, 0);
  // The delete controls of the panel are enabled while a note is selected.
  GuiWindow button;
  GuiBindControl(&PanelObject(), &button, IDC_PANEL_DELETE, "Push Button");
  GuiSetProperty(&button, GUIP_ENABLED, 1);
  GuiWindow bar, item;
  GuiBindControl(&PanelObject(), &bar, FID_MENU, "Menu Bar");
  for (ULONG id : {IDM_OPTIONS_DELETE, IDM_OPTIONS_NOTE_DETAILS}) {
    GuiBindControl(&bar, &item, id, "Menu Item");
    GuiSetProperty(&item, GUIP_ENABLED, 1);
  }
  ASSERT_TRUE(Enabled(IDM_OPTIONS_DELETE, "Menu Item"));

  // Kept because NewNote puts another handle into noteWindows[2] further down, and the old window
  // must then be gone.
  const HWND frame = noteWindows[2].window;
  AltKey(2, VK_F4);

  EXPECT_TRUE(BoxRecorder::boxes().empty());
  EXPECT_EQ(notes[2].createdDay, 0);
  EXPECT_FALSE(Shown(frame));
  EXPECT_EQ(ListEntries(), (std::vector<std::pair<std::string, LONG>>{{"Bravo", 1}, {"Charlie", 3}}));
  EXPECT_FALSE(Enabled(IDC_PANEL_DELETE, "Push Button"));
  EXPECT_FALSE(Enabled(IDM_OPTIONS_DELETE, "Menu Item"));
  EXPECT_FALSE(Enabled(IDM_OPTIONS_NOTE_DETAILS, "Menu Item"));
  // DeleteNote holds a MonitorPause while it works, which shows here as exactly one suspend and
  // one resume.
  EXPECT_EQ(host.events, (std::vector<std::string>{"suspend", "resume"}));

  // The slot is free for the next new note, which gets a window of its own.
  NewNote();
  EXPECT_EQ(notes[2].createdDay > 0, true);
  EXPECT_NE(noteWindows[2].window, frame);
  EXPECT_FALSE(WinIsWindow(hab, frame));
  EXPECT_TRUE(Shown(noteWindows[2].window));
}

TEST_F(NoteCommands, DesktopCloseAsksFirst) {
  const struct {
    const char* name;
    int16_t startFlags;
    ULONG answer;
    bool boxShown, deleted;
  } rows[] = {
      {"answered No", 0, MBID_NO, true, false},
      {"answered Yes", 0, MBID_YES, true, true},
      {"warning suppressed", START_NO_DELETE_WARNING, MBID_NO, false, true},
  };
  int k = 0;
  // Every row closes a note of its own, slots 1 to 3, so a deletion in one row cannot affect the
  // next. The third row prepares the answer No: the note goes all the same, which proves that the
  // answer was not asked for.
  for (const auto& row : rows) {
    ++k;
    SCOPED_TRACE(row.name);
    BoxRecorder::boxes().clear();
    BoxRecorder::answer() = row.answer;
    options.startFlags = row.startFlags;
    const NoteRecord before = notes[k];
    CloseByDesktop(k);
    ASSERT_EQ(BoxRecorder::boxes().size(), row.boxShown ? 1u : 0u);
    if (row.boxShown) {
      const RecordedBox& box = BoxRecorder::boxes()[0];
      EXPECT_EQ(box.caption, "Delete Note ...");
      EXPECT_EQ(box.text, "Please verify.  You wish to delete this note?");
      // MB_YESNO (0x0004) together with MB_ICONQUESTION (0x0010).
      EXPECT_EQ(box.style, 0x0014u);
      EXPECT_EQ(box.windowId, 4u);
      EXPECT_EQ(box.owner, PanelObject().client);
    }
    EXPECT_EQ(notes[k].createdDay == 0, row.deleted);
    // Never closed by the platform: shown until deleted, unchanged when kept.
    EXPECT_TRUE(WinIsWindow(hab, noteWindows[k].window));
    EXPECT_EQ(Shown(noteWindows[k].window), !row.deleted);
    if (!row.deleted) {
      EXPECT_EQ(std::memcmp(&before, &notes[k], sizeof before), 0);
    }
  }
}

// The note windows work while the question is up; a Yes about a note that has
// been deleted meanwhile must not delete the new note that took its slot.
TEST_F(NoteCommands, YesAfterTheNoteWasReplacedDeletesNothing) {
  // Static, so that the presenter below can set it without a capture.
  static HWND replaced = NULLHANDLE;
  GuiSetMessageBoxPresenter([](HWND, HWND, const char*, const char*, ULONG, ULONG) -> ULONG {
    // Runs while DeleteWithWarning waits for its answer. Slots 2 and 3 are taken, so the new note
    // gets slot 1 again, in use but with another window. The handle remembered before the box is
    // what tells the two notes apart.
    DeleteNote(1);
    NewNote();
    replaced = noteWindows[1].window;
    return MBID_YES;
  });
  CloseByDesktop(1);
  EXPECT_GT(notes[1].createdDay, 0);
  EXPECT_EQ(noteWindows[1].window, replaced);
  EXPECT_TRUE(Shown(replaced));
}

TEST_F(NoteCommands, KeysReachTheirCommands) {
  const struct {
    USHORT key;
    const char* name;
    std::function<bool(TestPanel&)> done;
  } rows[] = {
      {VK_F3, "new", [](TestPanel&) { return notes[4].createdDay > 0 && Shown(noteWindows[4].window); }},
      {VK_F5, "hide", [](TestPanel&) { return notes[1].visible == 0 && !Shown(noteWindows[1].window); }},
      {VK_F6, "hide/show all", [](TestPanel& p) { return p.hideShowAll == 1; }},
      {VK_F11, "tile", [](TestPanel& p) { return p.tiles == 1; }},
      {VK_F10, "next", [](TestPanel&) { return WinQueryActiveWindow(HWND_DESKTOP) == noteWindows[3].window; }},
  };
  // The rows share one set of notes, and the hide row leaves note 1 hidden. It is therefore
  // stored, marked visible and shown again before each key.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Store(1, "Bravo", 100, 200, 150, 100);
    notes[1].visible = 1;
    WinShowWindow(noteWindows[1].window, TRUE);
    AltKey(1, row.key);
    EXPECT_TRUE(row.done(panel));
  }
}

TEST_F(NoteCommands, AltF12BringsUpTheMainPanel) {
  // Minimized and hidden as well, so that neither showing nor restoring the panel would be enough
  // alone.
  WinSetWindowPos(PanelObject().window, NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE);
  WinShowWindow(PanelObject().window, FALSE);
  AltKey(1, VK_F12);
  EXPECT_TRUE(Shown(PanelObject().window));
  EXPECT_EQ(WinQueryWindowULong(PanelObject().window, QWL_STYLE) & WS_MINIMIZED, 0u);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), PanelObject().window);
}

TEST_F(NoteCommands, NothingWhileNotesAreBeingOpened) {
  // With this flag at 0 all three inputs must be ignored. Otherwise Alt+F5 would clear visible,
  // Alt+F4 would clear createdDay and the desktop's close would bring up the box.
  notesReady = 0;
  AltKey(1, VK_F5);
  AltKey(1, VK_F4);
  CloseByDesktop(1);
  EXPECT_EQ(notes[1].visible, 1);
  EXPECT_GT(notes[1].createdDay, 0);
  EXPECT_TRUE(Shown(noteWindows[1].window));
  EXPECT_TRUE(BoxRecorder::boxes().empty());
}

// The list reads Alpha (2), Bravo (1), Charlie (3); Charlie is a hidden note.
TEST_F(NoteCommands, NextPagesThroughTheListInTitleOrder) {
  notes[3].visible = 0;
  WinShowWindow(noteWindows[3].window, FALSE);
  // Being shown is not enough: the note must also be first in the z-order and hold the focus in
  // one of its child windows, since NextNote sets all three.
  auto onTop = [](int k) {
    return Shown(noteWindows[k].window) && WinQueryWindow(HWND_DESKTOP, QW_TOP) == noteWindows[k].window &&
           WinIsChild(WinQueryFocus(HWND_DESKTOP), noteWindows[k].window);
  };

  NextNote(2);
  EXPECT_TRUE(onTop(1));
  NextNote(1);  // to the hidden note: shown, still marked hidden
  EXPECT_TRUE(onTop(3));
  EXPECT_EQ(notes[3].visible, 0);
  EXPECT_TRUE(Shown(noteWindows[1].window));
  // Charlie has index 2 of 3 entries; 2 + 1 reaches the count, so the next index is 0, Alpha.
  // NextNote gives the note it leaves the visibility in its record, which hides Charlie here but
  // left Bravo shown above.
  NextNote(3);  // from the last to the first; the hidden note hides again
  EXPECT_TRUE(onTop(2));
  EXPECT_FALSE(Shown(noteWindows[3].window));
}

TEST_F(NoteCommands, NextWithASingleNoteKeepsItShownAndFocused) {
  DeleteNote(1);
  DeleteNote(3);
  // With one entry, index 0 + 1 reaches the count and wraps to 0, so the note is its own
  // successor. It is shown again from its record, then raised and focused.
  NextNote(2);
  EXPECT_TRUE(Shown(noteWindows[2].window));
  EXPECT_TRUE(WinIsChild(WinQueryFocus(HWND_DESKTOP), noteWindows[2].window));
  NextNote(1);  // not listed any more: nothing happens
  EXPECT_FALSE(Shown(noteWindows[1].window));
}

TEST_F(NoteCommands, TitleBarDoubleClickNeverMaximizes) {
  SWP before;
  WinQueryWindowPos(noteWindows[1].window, &before);
  // Window coordinates start at the bottom left, so y + cy - 5 lies just under the upper edge, in
  // the title bar.
  Screen().DoubleClick(before.x + before.cx / 2, before.y + before.cy - 5);
  Pump();
  SWP after;
  WinQueryWindowPos(noteWindows[1].window, &after);
  EXPECT_EQ(after.cx, before.cx);
  EXPECT_EQ(after.cy, before.cy);
  EXPECT_EQ(WinQueryWindowULong(noteWindows[1].window, QWL_STYLE) & WS_MAXIMIZED, 0u);
}

// The alarm monitor removes an expired note from its own thread while the
// user-interface thread goes on reading its queue.
TEST_F(NoteCommands, ExpiryFromTheMonitorThreadRemovesTheNote) {
  const HWND frame = noteWindows[2].window;
  std::atomic<bool> done{false};
  QueueThread monitor([&] {
    // DiscardNote and not DeleteNote, which would pause the monitor from within its own thread.
    DiscardNote(2);
    done = true;
  });
  // DiscardNote sends messages to windows of this thread, and such a send waits until the receiver
  // reads its queue. Joining at once could leave both threads waiting for each other, so the queue
  // is pumped until done is set. The limit of 20000 rounds turns a hang into a failed check.
  for (int i = 0; i < 20000 && !done; ++i) {
    Pump();
    DosSleep(1);
  }
  ASSERT_TRUE(done);
  monitor.Quit();
  monitor.Join();
  EXPECT_EQ(notes[2].createdDay, 0);
  EXPECT_FALSE(Shown(frame));
  EXPECT_EQ(ListEntries(), (std::vector<std::pair<std::string, LONG>>{{"Bravo", 1}, {"Charlie", 3}}));
  EXPECT_TRUE(host.events.empty());  // the monitor does not pause itself
}


}  // namespace
}  // namespace notetest
