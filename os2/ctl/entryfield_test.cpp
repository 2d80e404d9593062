// The entry field as a window: keys and the mouse through the headless screen,
// the notifications its owner gets and their order, the clipboard, the EM_*
// messages, and how it looks.
#include "os2/ctl/entryfield.h"
#include "os2/display/headless.h"
#include "os2/gpi/gpi.h"
#include "os2/win/paint.h"
#include "os2/win/win_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {
using namespace wintest;

// Each test gets a window `top` at screen (100, 100) that is both parent and owner of the fields,
// so their WM_CONTROL notifications reach its log. Input goes in through Screen() and the queue is
// pumped before a result is checked. The helpers that clear the log do so after pumping, which
// keeps one step's messages out of the next.
class EntryField : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    WinSetSysValue(HWND_DESKTOP, SV_CURSORRATE, 0);  // a steady caret: snapshots do not depend on timing
    top = Top("top", 100, 100, 300, 120);
    WinSetActiveWindow(HWND_DESKTOP, top);
  }
  // A limit of 0 passes no control data, so the field keeps its default of 32 bytes. Fields made
  // with the same y cover the same spot, so a test that needs several destroys the earlier one or
  // chooses another y.
  HWND Make(const char* text = "", ULONG style = ES_AUTOSCROLL, USHORT limit = 0, USHORT id = 7, LONG y = 60,
            LONG cx = 200) {
    ENTRYFDATA data{sizeof(ENTRYFDATA), limit, 0, 0};
    HWND ef = WinCreateWindow(top, WC_ENTRYFIELD, text, WS_VISIBLE | style, 10, y, cx, 20, top, HWND_TOP, id,
                              limit ? &data : nullptr, nullptr);
    Pump();
    Log().Clear();
    return ef;
  }
  static std::string Text(HWND ef) {
    char buf[256];
    WinQueryWindowText(ef, sizeof buf, buf);
    return buf;
  }
  static std::pair<USHORT, USHORT> Sel(HWND ef) {
    // The reply holds the lower and the higher end, not anchor and caret: after EM_SETSEL with (4,
    // 1) it is (1, 4). A bare caret shows as two equal values.
    MRESULT r = WinSendMsg(ef, EM_QUERYSEL, nullptr, nullptr);
    return {SHORT1FROMMR(r), SHORT2FROMMR(r)};
  }
  // The notification codes the owner got (WM_CONTROL from the field).
  std::vector<USHORT> Codes(HWND ef) {
    // Pumping first lets pending input produce its notifications. The log is emptied afterwards,
    // so each call returns just the codes since the last clear, but it also drops every other
    // logged message.
    Pump();
    std::vector<USHORT> out;
    for (const Logged& l : Log().Only({WM_CONTROL}))
      if (l.hwnd == top && HWNDFROMMP(l.mp2) == ef) out.push_back(SHORT2FROMMP(l.mp1));
    Log().Clear();
    return out;
  }
  os2::HeadlessScreen* Screen() { return platform.headless(); }
  void Focus(HWND ef) {
    // Taking the focus this way selects the whole text, so a test that wants a bare caret presses
    // Home or End next. The EN_SETFOCUS is cleared from the log here; a test that checks for it
    // must call WinSetFocus itself.
    WinSetFocus(HWND_DESKTOP, ef);
    Pump();
    Log().Clear();
  }
  // A screen point on the field's text row, x from the field's left edge.
  static constexpr LONG kRowY = 100 + 60 + 10;
  // 100 is the left edge of `top` and 10 the field's offset inside it, so ScreenX(2) is 112. A
  // field with another y, or a moved `top`, needs other coordinates.
  static LONG ScreenX(LONG x) { return 100 + 10 + x; }
  HWND top = 0;
};

TEST_F(EntryField, KeysEditTheText) {
  struct Row {
    const char* what;
    const char* start;
    // Runs on a field whose text is entirely selected by the focus, hence the Home or End at the
    // start of the rows that must not replace it.
    std::function<void(os2::HeadlessScreen*)> keys;
    const char* want;
    USHORT selMin, selMax;
  } rows[] = {
      {"typing after the focus selected everything replaces it", "old",
       [](auto* s) { s->Type("new"); }, "new", 3, 3},
      {"end, then typing appends", "ab", [](auto* s) { s->Key(VK_END); s->Type("c"); }, "abc", 3, 3},
      {"backspace", "abc", [](auto* s) { s->Key(VK_END); s->Key(VK_BACKSPACE); }, "ab", 2, 2},
      {"delete at home", "abc", [](auto* s) { s->Key(VK_HOME); s->Key(VK_DELETE); }, "bc", 0, 0},
      {"shift+left selects", "abc",
       [](auto* s) { s->Key(VK_END); s->Key(VK_LEFT, os2::kShift); s->Key(VK_LEFT, os2::kShift); }, "abc", 1, 3},
      {"shift+home", "abc", [](auto* s) { s->Key(VK_END); s->Key(VK_LEFT); s->Key(VK_HOME, os2::kShift); },
       "abc", 0, 2},
      {"ctrl+left by words", "one two", [](auto* s) { s->Key(VK_END); s->Key(VK_LEFT, os2::kCtrl); }, "one two", 4, 4},
      {"ctrl+shift+right", "one two", [](auto* s) { s->Key(VK_HOME); s->Key(VK_RIGHT, os2::kCtrl | os2::kShift); },
       "one two", 0, 4},
      {"insert toggles overtype", "abc",
       [](auto* s) { s->Key(VK_HOME); s->Key(VK_INSERT); s->Type("xy"); }, "xyc", 2, 2},
      {"a space is a character", "ab", [](auto* s) { s->Key(VK_END); s->Key(VK_SPACE); }, "ab ", 3, 3},
      {"an accented letter typed whole, removed whole", "",
       [](auto* s) { s->Type("\xC3\xA9t\xC3\xA9\xE2\x82\xAC"); s->Key(VK_BACKSPACE); s->Key(VK_LEFT);
                     // Counted in bytes: the text typed is 2+1+2+3 = 8 long. The first Backspace
                     // takes the three-byte sign (5 left), Left steps over two bytes to 3, and
                     // this Backspace removes the "t", leaving the caret at 2.
                     s->Key(VK_BACKSPACE); },
       "\xC3\xA9\xC3\xA9", 2, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    HWND ef = Make(r.start);
    Focus(ef);
    r.keys(Screen());
    Pump();
    EXPECT_EQ(Text(ef), r.want);
    EXPECT_EQ(Sel(ef), std::make_pair(r.selMin, r.selMax));
    // The next row's field is created at the same place, so this one has to go first.
    WinDestroyWindow(ef);
  }
}

TEST_F(EntryField, NotificationsInOrder) {
  HWND ef = Make("", ES_AUTOSCROLL, 3);
  HWND other = Child(top, 9, 250, 10, 20, 20, top);
  WinSetFocus(HWND_DESKTOP, ef);
  EXPECT_EQ(Codes(ef), (std::vector<USHORT>{EN_SETFOCUS}));
  Screen()->Type("ab");
  EXPECT_EQ(Codes(ef), (std::vector<USHORT>{EN_CHANGE, EN_CHANGE}));  // one per edit
  // From "ab" with the caret at 2, Left goes to 1 and the first Backspace leaves "b" with the
  // caret at 0. The second finds nothing to delete and must stay silent.
  Screen()->Key(VK_LEFT);
  Screen()->Key(VK_BACKSPACE);  // once the caret is at the start nothing changes any more
  Screen()->Key(VK_BACKSPACE);
  EXPECT_EQ(Codes(ef), (std::vector<USHORT>{EN_CHANGE}));
  Screen()->Type("xyz");  // "xyb" reaches the limit, "z" overflows
  EXPECT_EQ(Codes(ef), (std::vector<USHORT>{EN_CHANGE, EN_CHANGE, EN_OVERFLOW}));
  EXPECT_EQ(Text(ef), "xyb");
  // The limit is still 3 and this text has 29 bytes. It passes because the limit binds the user's
  // edits alone, yet the owner is told of the change all the same.
  WinSetWindowText(ef, "program text beyond the limit");
  EXPECT_EQ(Codes(ef), (std::vector<USHORT>{EN_CHANGE}));
  EXPECT_EQ(Text(ef), "program text beyond the limit");  // kept whole
  WinSetFocus(HWND_DESKTOP, other);
  EXPECT_EQ(Codes(ef), (std::vector<USHORT>{EN_KILLFOCUS}));
}

TEST_F(EntryField, TheLimitFromControlDataAndMessage) {
  HWND ef = Make("", ES_AUTOSCROLL, 4);
  Focus(ef);
  // Each character is an edit of its own, so "a" to "d" go in and "e" and "f" are refused one by
  // one.
  Screen()->Type("abcdef");
  Pump();
  EXPECT_EQ(Text(ef), "abcd");
  // The caret still stands at 4, so with two more bytes allowed "e" and "f" are appended and "g"
  // and "h" refused.
  WinSendMsg(ef, EM_SETTEXTLIMIT, MPFROMSHORT(6), nullptr);
  Screen()->Type("efgh");
  Pump();
  EXPECT_EQ(Text(ef), "abcdef");
  WinDestroyWindow(ef);
  HWND plain = Make();
  Focus(plain);
  Screen()->Type(std::string(40, 'q').c_str());
  Pump();
  EXPECT_EQ(Text(plain).size(), os2::ctl::kEntryFieldDefaultLimit);  // PM's default
}

// The owner may raise the limit when told of an overflow; the edit is then tried again.
MRESULT RaisesTheLimit(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == EN_OVERFLOW) {
    // Sent, not posted: the new limit must be in force before TRUE is returned, since that answer
    // makes the field try the edit again at once.
    WinSendMsg(HWNDFROMMP(mp2), EM_SETTEXTLIMIT, MPFROMSHORT(10), nullptr);
    return MRFROMLONG(TRUE);
  }
  return LoggingProc(hwnd, msg, mp1, mp2);
}

TEST_F(EntryField, TheOwnerMayRaiseTheLimit) {
  HWND ef = Make("abc", ES_AUTOSCROLL, 3);
  WinSubclassWindow(top, RaisesTheLimit);
  Focus(ef);
  // Drops the selection made by the focus. Otherwise "d" would replace "abc", fit into the 3 bytes
  // and cause no overflow.
  Screen()->Key(VK_END);
  // "d" finds no room, the owner raises the limit to 10 and the retry gives "abcd"; "e" then fits
  // without asking.
  Screen()->Type("de");
  Pump();
  EXPECT_EQ(Text(ef), "abcde");
}

TEST_F(EntryField, ClipboardRoundTrip) {
  HWND from = Make("hello world", ES_AUTOSCROLL, 0, 7, 60);
  HWND to = Make("", ES_AUTOSCROLL, 8, 8, 20);
  Focus(from);
  Screen()->Key(VK_END);
  Screen()->Key(VK_LEFT, os2::kCtrl | os2::kShift);  // "world"
  Screen()->Char('c', os2::kCtrl);
  Pump();
  EXPECT_EQ(Sel(from), std::make_pair(USHORT{6}, USHORT{11}));
  ASSERT_TRUE(WinOpenClipbrd(hab));
  const auto* clip = reinterpret_cast<const char*>(WinQueryClipbrdData(hab, CF_TEXT));
  // The data belongs to the clipboard, so it is compared before the clipboard is closed. A null
  // pointer becomes "" and fails the comparison instead of crashing the test.
  EXPECT_STREQ(clip ? clip : "", "world");
  WinCloseClipbrd(hab);
  Focus(to);
  Screen()->Char('v', os2::kCtrl);
  // The first paste fills 5 of 8 bytes, so 3 are left and "world" is cut to "wor". Typed text that
  // does not fit is refused whole instead.
  Screen()->Key(VK_INSERT, os2::kShift);  // a second paste is cut to the limit of 8
  Pump();
  EXPECT_EQ(Text(to), "worldwor");
  // Cutting with Shift+Del, pasting with Shift+Ins.
  Focus(from);
  Screen()->Key(VK_HOME);
  Screen()->Key(VK_RIGHT, os2::kShift);
  Screen()->Key(VK_DELETE, os2::kShift);
  Screen()->Key(VK_END);
  Screen()->Key(VK_INSERT, os2::kShift);
  Pump();
  EXPECT_EQ(Text(from), "ello worldh");
  // By message: a field that must not be read gives nothing to the clipboard.
  HWND secret = Make("password", ES_UNREADABLE, 0, 9, 90);
  WinSendMsg(secret, EM_SETSEL, MPFROM2SHORT(0, 8), nullptr);
  // The clipboard must still hold the "h" cut above; the paste at the end of the test proves that
  // it does.
  EXPECT_FALSE(WinSendMsg(secret, EM_COPY, nullptr, nullptr));
  WinSendMsg(to, EM_SETSEL, MPFROM2SHORT(0, 8), nullptr);
  // EM_CLEAR deletes without copying. Had it worked like EM_CUT, the paste below would bring back
  // "worldwor" instead of "h".
  WinSendMsg(to, EM_CLEAR, nullptr, nullptr);
  WinSendMsg(to, EM_PASTE, nullptr, nullptr);
  EXPECT_EQ(Text(to), "h");
}

TEST_F(EntryField, ReadOnlyAndDisabledTakeNoEdits) {
  HWND ef = Make("fixed", ES_READONLY);
  EXPECT_TRUE(WinSendMsg(ef, EM_QUERYREADONLY, nullptr, nullptr));
  Focus(ef);
  // The whole text is selected at this point, so an edit let through by mistake would wipe it and
  // could not go unnoticed.
  Screen()->Type("x");
  Screen()->Key(VK_BACKSPACE);
  Screen()->Key(VK_END);
  Screen()->Key(VK_LEFT, os2::kShift);
  Pump();
  EXPECT_EQ(Text(ef), "fixed");
  EXPECT_EQ(Sel(ef), std::make_pair(USHORT{4}, USHORT{5}));  // moving and selecting still work
  EXPECT_TRUE(Codes(ef).empty());
  WinSendMsg(ef, EM_SETREADONLY, MPFROMSHORT(FALSE), nullptr);
  // The selection 4 to 5 outlives the change of mode, so "y" replaces the "d".
  Screen()->Type("y");
  Pump();
  EXPECT_EQ(Text(ef), "fixey");
  WinEnableWindow(ef, FALSE);
  Screen()->Type("z");
  Pump();
  EXPECT_EQ(Text(ef), "fixey");
}

TEST_F(EntryField, KeysItDoesNotUseGoToTheOwner) {
  HWND ef = Make("abc");
  Focus(ef);
  for (USHORT vk : {VK_ENTER, VK_TAB, VK_ESC, VK_UP, VK_DOWN}) {
    Screen()->Key(vk);
    Pump();
    auto chars = Log().Only({WM_CHAR});
    bool reached = false;
    for (const Logged& l : chars) reached |= l.hwnd == top && SHORT2FROMMP(l.mp2) == vk;
    EXPECT_TRUE(reached) << vk;
    Log().Clear();
  }
  EXPECT_EQ(Text(ef), "abc");
  EXPECT_EQ(LONGFROMMR(WinSendMsg(ef, WM_QUERYDLGCODE, nullptr, nullptr)), DLGC_ENTRYFIELD);
  // The text starts with "a", but what a field contains must not act as its mnemonic.
  EXPECT_FALSE(WinSendMsg(ef, WM_MATCHMNEMONIC, MPFROMSHORT('a'), nullptr));
}

TEST_F(EntryField, MessagesAnswer) {
  HWND ef = Make("abcdef");
  // The text given at creation does not count as a change, whereas a later WinSetWindowText does.
  EXPECT_FALSE(WinSendMsg(ef, EM_QUERYCHANGED, nullptr, nullptr));
  WinSendMsg(ef, EM_SETSEL, MPFROM2SHORT(4, 1), nullptr);
  EXPECT_EQ(Sel(ef), std::make_pair(USHORT{1}, USHORT{4}));
  WinSendMsg(ef, EM_CUT, nullptr, nullptr);
  EXPECT_EQ(Text(ef), "aef");
  EXPECT_TRUE(WinSendMsg(ef, EM_QUERYCHANGED, nullptr, nullptr));
  EXPECT_FALSE(WinSendMsg(ef, EM_QUERYCHANGED, nullptr, nullptr));  // asking resets it
  WinSetWindowText(ef, "x");
  EXPECT_TRUE(WinSendMsg(ef, EM_QUERYCHANGED, nullptr, nullptr));
  // First character: a text wider than the field scrolls; the caret stays in view.
  HWND narrow = Make("", ES_AUTOSCROLL, 100, 8, 20, 40);
  Focus(narrow);
  Screen()->Type("the quick brown fox jumps");
  Pump();
  const USHORT first = SHORT1FROMMR(WinSendMsg(narrow, EM_QUERYFIRSTCHAR, nullptr, nullptr));
  EXPECT_GT(first, 0);
  const std::vector<USHORT> codes = Codes(narrow);
  // Searched for rather than compared as a full list, because how often the text scrolls depends
  // on the character widths.
  EXPECT_NE(std::find(codes.begin(), codes.end(), EN_SCROLL), codes.end());
  Screen()->Key(VK_HOME);
  Pump();
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(narrow, EM_QUERYFIRSTCHAR, nullptr, nullptr)), 0);
  // The caret is at 0 after Home, so it now lies left of the view. The message must leave it
  // there: scrolling back to the caret would reset the first character to 0.
  WinSendMsg(narrow, EM_SETFIRSTCHAR, MPFROMSHORT(4), nullptr);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(narrow, EM_QUERYFIRSTCHAR, nullptr, nullptr)), 4);
}

TEST_F(EntryField, FocusByKeyboardSelectsAllAClickPlacesTheCaret) {
  HWND ef = Make("one two three");
  WinSetFocus(HWND_DESKTOP, ef);
  EXPECT_EQ(Sel(ef), std::make_pair(USHORT{0}, USHORT{13}));
  // Takes the focus away so that the click itself brings it back; the caret it places must win
  // over selecting everything.
  WinSetFocus(HWND_DESKTOP, top);
  Screen()->Click(ScreenX(2), kRowY);
  Pump();
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), ef);
  EXPECT_EQ(Sel(ef), std::make_pair(USHORT{0}, USHORT{0}));
}

TEST_F(EntryField, MouseSelects) {
  HWND ef = Make("one two three");
  // A drag from the start to far right of the text selects all of it.
  Screen()->MouseMove(ScreenX(1), kRowY);
  Screen()->ButtonDown(1);
  // Beyond the end of the text the nearest character boundary is the end itself, 13.
  Screen()->MouseMove(ScreenX(195), kRowY);
  Screen()->ButtonUp(1);
  Pump();
  EXPECT_EQ(Sel(ef), std::make_pair(USHORT{0}, USHORT{13}));
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
  // Shift+click extends from the anchor.
  Screen()->Click(ScreenX(1), kRowY);
  Screen()->Click(ScreenX(195), kRowY, 1, os2::kShift);
  Pump();
  EXPECT_EQ(Sel(ef), std::make_pair(USHORT{0}, USHORT{13}));
  // A double click selects the word under it.
  WinSendMsg(ef, EM_SETSEL, MPFROM2SHORT(5, 5), nullptr);
  Screen()->Key(VK_HOME);
  Screen()->Key(VK_RIGHT, os2::kCtrl);  // caret before "two"
  Pump();
  const USHORT twoAt = Sel(ef).first;
  ASSERT_EQ(twoAt, 4);
  // Find the x of the character after "t" of "two" by clicking along the row.
  LONG x = 1;
  // Goes pixel by pixel so that no glyph width is assumed. Position 5 lies inside "two", so the
  // double click has to extend both ways, to 4 and to 7.
  while (x < 195) {
    Screen()->Click(ScreenX(x), kRowY);
    Pump();
    if (Sel(ef).first == 5) break;
    ++x;
  }
  Screen()->DoubleClick(ScreenX(x), kRowY);
  Pump();
  EXPECT_EQ(Sel(ef), std::make_pair(USHORT{4}, USHORT{7}));
}

// Several fields in their states in one picture: plain, focused with a
// selection, read-only, disabled, with a margin, centred and right-aligned,
// unreadable.
TEST_F(EntryField, Snapshot) {
  // The eight rows of 24 need 192 units of height, and the fixture's window has only 120.
  WinDestroyWindow(top);
  top = Top("top", 20, 20, 220, 200);
  const ULONG grey = 0xCCCCCC;
  WinSetPresParam(top, PP_BACKGROUNDCOLOR, sizeof grey, const_cast<ULONG*>(&grey));
  struct Field {
    const char* text;
    ULONG style;
  } fields[] = {
      {"Plain", 0},
      {"Focused, selected", 0},
      {"Read-only", ES_READONLY},
      {"Disabled", WS_DISABLED},
      {"Margin", ES_MARGIN},
      {"Centred", ES_MARGIN | ES_CENTER},
      {"Right", ES_MARGIN | ES_RIGHT},
      {"secret", ES_MARGIN | ES_UNREADABLE},
  };
  std::vector<HWND> made;
  LONG y = 200 - 24;
  for (const Field& f : fields) {
    made.push_back(WinCreateWindow(top, WC_ENTRYFIELD, f.text, WS_VISIBLE | f.style, 10, y, 200, 20, top, HWND_TOP,
                                   1, nullptr, nullptr));
    y -= 24;
  }
  WinSetFocus(HWND_DESKTOP, made[1]);
  // Must follow the focus change, which selects everything. Narrowed to "Focused", the picture
  // shows highlighted and normal text side by side.
  WinSendMsg(made[1], EM_SETSEL, MPFROM2SHORT(0, 7), nullptr);
  Pump();
  const os2::FrameBuffer& fb = *os2::win::WindowBuffer(top);
  std::string path = std::string(VX_CTL_TESTDATA) + "/entryfield_states.png";
  // With the variable set the picture is written and nothing is compared, so a run without it is
  // needed to test anything.
  if (std::getenv("VX_UPDATE_SNAPSHOTS")) {
    ASSERT_TRUE(os2::gpi::WritePng(fb, path));
    return;
  }
  os2::FrameBuffer expected;
  ASSERT_TRUE(os2::gpi::ReadPng(path, &expected)) << "missing snapshot " << path;
  // The loop below indexes both pixel arrays with one count, so the sizes have to match before it
  // runs.
  ASSERT_EQ(expected.width, fb.width);
  ASSERT_EQ(expected.height, fb.height);
  int diffs = 0;
  for (size_t i = 0; i < fb.pixels.size(); ++i) diffs += fb.pixels[i] != expected.pixels[i];
  EXPECT_EQ(diffs, 0);
}

}  // namespace
