// The main panel arranging the real note windows on the headless screen: raising
// the shown notes with the panel, and tiling them.
#include "panel/panel_fixture_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
using namespace paneltest;

// ---- raising the notes with the panel ---------------------------------------------

// Top-level windows, topmost first.
std::vector<HWND> ZOrder() {
  // Hidden windows are left out, so a hidden note does not shift the positions the tests compare.
  std::vector<HWND> out;
  HENUM e = WinBeginEnumWindows(HWND_DESKTOP);
  while (HWND w = WinGetNextWindow(e))
    if (WinIsWindowVisible(w)) out.push_back(w);
  WinEndEnumWindows(e);
  return out;
}

TEST_F(PanelTest, ActivatingThePanelRaisesTheShownNotesBelowIt) {
  Start([] {
    Stored(1, "One");
    // The 0 stores the note as hidden; it must neither appear in the order nor be shown by the
    // raise.
    Stored(2, "Two", 0);
    Stored(3, "Three");
  });
  HWND other = WinCreateWindow(HWND_DESKTOP, kLogFrameClass, "other", WS_VISIBLE, 0, 0, 300, 300, 0, HWND_TOP, 0,
                               nullptr, nullptr);
  // Another window is made active first, so that activating the panel below is a real change and
  // the notes start out beneath that window.
  WinSetActiveWindow(HWND_DESKTOP, other);
  Pump();
  ASSERT_EQ(ZOrder().front(), other);
  WinSetActiveWindow(HWND_DESKTOP, mainPanel.window);
  Pump();
  const std::vector<HWND> order = ZOrder();
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(order[0], mainPanel.window);
  EXPECT_EQ(order[1], NoteFrame(3));  // raised in slot order, so the last is highest
  EXPECT_EQ(order[2], NoteFrame(1));
  EXPECT_EQ(order[3], other);
  EXPECT_FALSE(NoteShown(2));
  WinDestroyWindow(other);
}

// ---- tiling the note windows --------------------------------------------------------

TEST_F(PanelTest, TileMovesTheShownNotesAndRaisesEachInTurn) {
  options.tileStyle = 1;
  Start([] {
    Stored(1, "One", 1, 500, 40);
    Stored(2, "Two", 0, 444, 333);
    Stored(3, "Three", 1, 10, 10);
  });
  // Taken before tiling, because the expected places follow from the first note's size. Y counts
  // from the bottom of a screen 768 high, so a note 200 high touches the top edge at y 568; the
  // next shown note starts where the first one ends.
  const SWP one = PosOf(NoteFrame(1));
  ClickOn(Item(IDC_PANEL_TILE));
  EXPECT_EQ(PosOf(NoteFrame(1)).x, 0);
  EXPECT_EQ(PosOf(NoteFrame(1)).y, 768 - one.cy);
  EXPECT_EQ(PosOf(NoteFrame(3)).x, one.cx);
  EXPECT_EQ(PosOf(NoteFrame(3)).y, 768 - PosOf(NoteFrame(3)).cy);
  EXPECT_EQ(PosOf(NoteFrame(2)).x, 444);  // hidden: keeps its place
  EXPECT_EQ(PosOf(NoteFrame(2)).y, 333);
  // The notes' own move handling stores where they went.
  EXPECT_EQ(notes[3].posX, one.cx);
  const std::vector<HWND> order = ZOrder();
  // The order runs from the top, so the smaller position is the higher window: note 3 was raised
  // after note 1.
  EXPECT_LT(std::find(order.begin(), order.end(), NoteFrame(3)), std::find(order.begin(), order.end(), NoteFrame(1)));
}

TEST_F(PanelTest, StackPutsEveryNoteOnTheSpotOfTheFirstListed) {
  // In style 5 the first list entry gives the spot. The titles put Apple before Mango and Zebra,
  // so the place is that of note 2, at 120, 80, although it is hidden and not in the first slot.
  options.tileStyle = 5;
  Start([] {
    Stored(1, "Zebra", 1, 500, 40);
    Stored(2, "Apple", 0, 120, 80);  // listed first
    Stored(3, "Mango", 1, 990, 700);
  });
  Command(IDM_OPTIONS_TILE);
  for (int k = 1; k <= 3; ++k) {
    const SWP p = PosOf(NoteFrame(k));
    EXPECT_EQ(p.x, 120) << k;
    EXPECT_EQ(p.y, 80) << k;
    EXPECT_EQ(notes[k].posX, 120) << k;
    EXPECT_EQ(notes[k].posY, 80) << k;
  }
  EXPECT_FALSE(NoteShown(2));  // moved, still hidden
}

// The parameter chooses between an empty list (false) and a list whose one entry has the handle 0,
// which is no note's slot (true).
class StackWithoutLead : public PanelTest, public testing::WithParamInterface<bool> {};

TEST_P(StackWithoutLead, DoesNothing) {
  options.tileStyle = 5;
  Start([] { Stored(1, "One", 1, 321, 123); });
  // Empties the list but leaves the note open, so there is a window that a wrong move would show
  // on.
  WinSendMsg(List(), LM_DELETEALL, nullptr, nullptr);
  if (GetParam()) AddEntry("Bogus", 0);
  NotesTable before;
  // The whole table is copied, so a change to any field of any note shows up in the comparison,
  // not just a new position.
  std::memcpy(&before, &notes, sizeof notes);
  Command(IDM_OPTIONS_TILE);
  EXPECT_EQ(std::memcmp(&before, &notes, sizeof notes), 0);
  EXPECT_EQ(PosOf(NoteFrame(1)).x, 321);
  EXPECT_EQ(PosOf(NoteFrame(1)).y, 123);
}

INSTANTIATE_TEST_SUITE_P(Lists, StackWithoutLead, testing::Bool(), [](const testing::TestParamInfo<bool>& i) {
  return i.param ? "BogusFirstEntry" : "EmptyList";
});

}  // namespace
