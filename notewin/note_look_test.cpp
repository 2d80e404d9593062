// A note's look: border styles and the fitting of the text control, the scroll
// bar switch with text and colour, and fonts chosen in the platform's font dialog.
#include "notewin/notes_fixture_test.h"

#include "os2/dlg/stddlg_parts.h"

#include <algorithm>

namespace notetest {
namespace {

class NoteLook : public NoteTest {
 protected:
  void SetUp() override {
    NoteTest::SetUp();
    Store(1, "Look", 300, 300, 240, 180);
    Restore(1, "first line\nsecond line");
  }
  static ULONG BorderBits(int k) {
    return WinQueryWindowULong(noteWindows[k].window, QWL_STYLE) & (FS_BORDER | FS_DLGBORDER | FS_SIZEBORDER);
  }
  // The text control covers exactly the frame's client area.
  static void ExpectFitted(int k, LONG x, LONG y) {
    RECTL r;
    WinQueryWindowRect(noteWindows[k].window, &r);
    WinCalcFrameRect(noteWindows[k].window, &r, TRUE);
    SWP swp;
    WinQueryWindowPos(Text(k).window, &swp);
    EXPECT_EQ(swp.x, x);
    EXPECT_EQ(swp.y, y);
    EXPECT_EQ(swp.cx, r.xRight - r.xLeft);
    EXPECT_EQ(swp.cy, r.yTop - r.yBottom);
  }
  static LONG BackColor(const GuiWindow& w) {
    return LONGFROMMR(WinSendMsg(w.window, MLM_QUERYBACKCOLOR, nullptr, nullptr));
  }
  static std::string FaceOf(const GuiWindow& w) {
    FATTRS f{};
    WinSendMsg(w.window, MLM_QUERYFONT, MPFROMP(&f), nullptr);
    return f.szFacename;
  }
  // Moves the font dialog's family list to `family` by arrow keys.
  Step ChooseFamily(const std::string& family) {
    return [this, family](HWND dlg) {
      HWND list = WinWindowFromID(dlg, DID_NAME);
      const LONG n = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, nullptr, nullptr));
      LONG at = -1;
      for (LONG i = 0; i < n; ++i)
        if (os2::dlg::ListItemText(list, i) == family) at = i;
      ASSERT_GE(at, 0) << family << " is not offered";
      const LONG now = std::max<LONG>(os2::dlg::ListSelection(list), 0);
      WinSetFocus(HWND_DESKTOP, list);
      for (LONG i = now; i < at; ++i) Screen().Key(VK_DOWN);
      for (LONG i = now; i > at; --i) Screen().Key(VK_UP);
    };
  }
  Step Key(USHORT vk) {
    return [this, vk](HWND) { Screen().Key(vk); };
  }
};

TEST_F(NoteLook, BorderStylesAndTextPositions) {
  const SystemBorderSizes b = systemBorders;
  ASSERT_GT(b.cxDlgFrame, 0);
  const struct {
    int16_t border;
    ULONG bits;
    LONG x, y;
  } rows[] = {
      {2, FS_SIZEBORDER, b.cxSizeBorder, b.cySizeBorder},
      {2, FS_SIZEBORDER, b.cxSizeBorder, b.cySizeBorder},  // again: still sizing
      {0, 0, 0, 0},
      {1, FS_DLGBORDER, b.cxDlgFrame, b.cyDlgFrame},
      {0, 0, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.border);
    notes[1].border = row.border;
    SetNoteBorder(&noteWindows[1], 1);
    EXPECT_EQ(BorderBits(1), row.bits);
    EXPECT_EQ(Prop(1, GUIP_WIDTH), 240);
    EXPECT_EQ(Prop(1, GUIP_HEIGHT), 180);
    EXPECT_TRUE(Shown(noteWindows[1].window));
    ExpectFitted(1, row.x, row.y);
  }
}

// Button 2 double clicks on the border cycle it: sizing, none, dialog, sizing.
TEST_F(NoteLook, ButtonTwoDoubleClickOnTheBorderCyclesIt) {
  notes[1].border = 2;
  SetNoteBorder(&noteWindows[1], 1);
  SWP swp;
  WinQueryWindowPos(noteWindows[1].window, &swp);
  Screen().DoubleClick(swp.x + 1, swp.y + swp.cy / 2, 2);
  Pump();
  EXPECT_EQ(notes[1].border, 0);
  EXPECT_EQ(BorderBits(1), 0u);
  ExpectFitted(1, 0, 0);

  for (int16_t next : {1, 2, 0}) {
    WinSendMsg(noteWindows[1].window, WM_BUTTON2DBLCLK, nullptr, nullptr);
    EXPECT_EQ(notes[1].border, next);
  }
  EXPECT_EQ(BorderBits(1), 0u);

  notes[1].border = 77;  // a damaged record starts the cycle again
  CycleNoteBorder(1);
  EXPECT_EQ(notes[1].border, 0);
}

TEST_F(NoteLook, BorderChangeKeepsAHiddenNoteHidden) {
  notes[1].visible = 0;
  WinShowWindow(noteWindows[1].window, TRUE);  // shown by Next, say
  CycleNoteBorder(1);
  EXPECT_FALSE(Shown(noteWindows[1].window));
}

// The frame is hidden while it takes up its border; every size step fits the
// text control before the next one; then it shows again.
TEST_F(NoteLook, BorderChangeSequence) {
  static std::vector<std::string> seen;
  static PFNWP frameProc = nullptr, textProc = nullptr;
  seen.clear();
  frameProc = WinSubclassWindow(noteWindows[1].window, [](HWND h, ULONG m, MPARAM a, MPARAM b) -> MRESULT {
    if (m == WM_WINDOWPOSCHANGED) {
      const ULONG fl = static_cast<const SWP*>(PVOIDFROMMP(a))->fl;
      if (fl & SWP_HIDE) seen.push_back("frame hide");
      if (fl & SWP_SIZE) seen.push_back("frame size");
      if (fl & SWP_SHOW) seen.push_back("frame show");
    }
    return frameProc(h, m, a, b);
  });
  textProc = WinSubclassWindow(Text(1).window, [](HWND h, ULONG m, MPARAM a, MPARAM b) -> MRESULT {
    if (m == WM_WINDOWPOSCHANGED && (static_cast<const SWP*>(PVOIDFROMMP(a))->fl & SWP_SIZE))
      seen.push_back("text size");
    return textProc(h, m, a, b);
  });
  CycleNoteBorder(1);  // no border to a dialog border
  // The first step takes up the new border, which changes the client's width
  // and height (set one after the other); each later step changes one of them.
  const std::vector<std::string> expected = {"frame hide", "frame size", "text size", "text size",
                                             "frame size", "text size",  "frame size", "text size",
                                             "frame size", "text size",  "frame show"};
  EXPECT_EQ(seen, expected);
}

TEST_F(NoteLook, DraggingTheSizingBorderRefitsTheText) {
  notes[1].border = 2;
  SetNoteBorder(&noteWindows[1], 1);
  SWP swp;
  WinQueryWindowPos(noteWindows[1].window, &swp);
  const LONG edgeX = swp.x + swp.cx - 1, midY = swp.y + swp.cy / 2;
  Screen().MouseMove(edgeX, midY);
  Screen().ButtonDown(1);
  Screen().MouseMove(edgeX + 60, midY);
  Screen().ButtonUp(1);
  Pump();
  EXPECT_EQ(Prop(1, GUIP_WIDTH), 300);
  ExpectFitted(1, systemBorders.cxSizeBorder, systemBorders.cySizeBorder);
}

TEST_F(NoteLook, ScrollSwitchMovesTextAndOnlyAChangedColour) {
  const struct {
    const char* name;
    LONG color;  // set on the active control first, -1 for none
    LONG expected;
  } rows[] = {{"default colour", -1, 0xFFFF65}, {"changed colour", 0x40A0FF, 0x40A0FF}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.color != -1) {
      const LONG rgb = row.color;
      WinSetPresParam(Text(1).window, PP_BACKGROUNDCOLOR, sizeof rgb, const_cast<LONG*>(&rgb));
    }
    const GuiWindow before = Text(1);
    notes[1].vScroll = notes[1].vScroll ? 0 : 1;
    SwitchNoteScroll(1);
    EXPECT_NE(Text(1).window, before.window);
    EXPECT_EQ(TextOf(Text(1)), "first line\nsecond line");
    EXPECT_EQ(TextOf(Spare(1)), "");
    EXPECT_NE(WinQueryWindowULong(Text(1).window, QWL_STYLE) & WS_VISIBLE, 0u);
    EXPECT_EQ(WinQueryWindowULong(Spare(1).window, QWL_STYLE) & WS_VISIBLE, 0u);
    EXPECT_EQ(BackColor(Text(1)), row.expected);
    ExpectFitted(1, 0, 0);
  }
}

TEST_F(NoteLook, CancelledFontDialogChangesNothing) {
  const NoteFont before = notes[1].font;
  const std::string face = FaceOf(Text(1));
  Focus(1);
  Drive({ChooseFamily("Courier"), Key(VK_ESC)}, [&] { Screen().Key(VK_F7, os2::kAlt); });
  EXPECT_EQ(std::memcmp(&before, &notes[1].font, sizeof before), 0);
  EXPECT_EQ(FaceOf(Text(1)), face);
  EXPECT_TRUE(WinIsWindow(hab, noteWindows[1].window));
}

TEST_F(NoteLook, FontChosenInTheDialogGoesToRecordAndBothControls) {
  Focus(1);
  std::string title;
  bool ownerDisabled = false;
  Drive({[&](HWND dlg) {
           title = os2::dlg::WindowText(dlg);
           ownerDisabled = !WinIsWindowEnabled(noteWindows[1].window);
         },
         ChooseFamily("Courier"), Key(VK_ENTER)},
        [&] { Screen().Key(VK_F7, os2::kAlt); });
  EXPECT_EQ(title, "Velluno/2 Font Selection");
  EXPECT_TRUE(ownerDisabled);
  EXPECT_STREQ(notes[1].font.szFacename, "Courier");
  EXPECT_GT(notes[1].font.fxPointSize, 0);
  EXPECT_GT(notes[1].font.lMaxBaselineExt, 0);
  EXPECT_EQ(FaceOf(Text(1)), "Courier");
  EXPECT_EQ(FaceOf(Spare(1)), "Courier");

  // Switching the scroll bar afterwards shows the text in the chosen font.
  notes[1].vScroll = 1;
  SwitchNoteScroll(1);
  EXPECT_EQ(FaceOf(Text(1)), "Courier");
}

TEST_F(NoteLook, DefaultFontChangesNoOpenNoteOnlyTheNextNew) {
  const std::string face = FaceOf(Text(1));
  Drive({ChooseFamily("Courier"), Key(VK_ENTER)}, [] {
    WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);  // the dialog starts at once
    GetDefaultFont();
  });
  EXPECT_STREQ(options.defaultFont.szFacename, "Courier");
  EXPECT_EQ(FaceOf(Text(1)), face);
  EXPECT_STRNE(notes[1].font.szFacename, "Courier");
  NewNote();
  EXPECT_STREQ(notes[2].font.szFacename, "Courier");
  EXPECT_EQ(FaceOf(Text(2)), "Courier");
}

// The other windows work while a note's font dialog is up: its note may be
// deleted and its slot taken by a new note, which the choice is not about.
TEST_F(NoteLook, FontChosenForADeletedNoteIsDropped) {
  Focus(1);
  Drive({[](HWND) {
           DeleteNote(1);
           NewNote();
         },
         ChooseFamily("Courier"), Key(VK_ENTER)},
        [&] { Screen().Key(VK_F7, os2::kAlt); });
  ASSERT_GT(notes[1].createdDay, 0);
  EXPECT_STREQ(notes[1].font.szFacename, "");
  EXPECT_NE(FaceOf(Text(1)), "Courier");
  EXPECT_TRUE(Shown(noteWindows[1].window));
}

}  // namespace
}  // namespace notetest
