// List boxes: the order of sorted items (and their handles staying with them),
// index rules, the notifications each action sends in order, the keyboard and
// mouse, the scroll bar, and how a list looks.
#include "os2/ctl/listbox.h"
#include "os2/gpi/gpi.h"
#include "os2/win/paint.h"
#include "os2/win/win_fixture.h"

#include <cstdlib>
#include <string>

namespace {
using namespace wintest;
using os2::ctl::CompareItemText;

// A dialog's grey behind the controls of a snapshot.
MRESULT PaintsGrey(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Everything but painting still goes to LoggingProc, so the window keeps logging while it is
  // subclassed.
  if (msg != WM_PAINT) return LoggingProc(hwnd, msg, mp1, mp2);
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  // Puts the presentation space in RGB mode; without it 0xCCCCCC would be taken as a colour index.
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  WinFillRect(hps, &r, 0xCCCCCC);
  WinEndPaint(hps);
  return nullptr;
}

TEST(ListOrder, CompareItemText) {
  struct Row {
    const char* a;
    const char* b;
    int sign;
  } rows[] = {
      {"apple", "Banana", -1},       {"Apple", "apple", -1},  // same letters: by bytes, capitals first
      {"apple", "apple", 0},         {"9 Lives", "A Note", -1},  // digits before letters
      {"_draft", "alpha", -1},       {"Zebra", "[list]", 1},     // punctuation before letters, whatever its case
      {"note", "note 2", -1},        {"\xC3\x84rger", "\xC3\xA4rger", -1},  // Ä and ä fold together
      {"\xC3\xA4rger", "Zorn", 1},   {"", "a", -1},
  };
  for (const Row& r : rows) {
    const int c = CompareItemText(r.a, r.b);
    // The function promises a sign and no size, so the answer is brought down to -1, 0 or 1 first:
    // for c = 32 it is 1 - 0 = 1. The swapped call below must then give the opposite sign.
    EXPECT_EQ((c > 0) - (c < 0), r.sign) << r.a << " / " << r.b;
    const int back = CompareItemText(r.b, r.a);
    EXPECT_EQ((back > 0) - (back < 0), -r.sign) << r.b << " / " << r.a;
  }
}

// A top window owns the lists and logs what they tell it. The helpers speak to a list through its
// messages, as a program would, except ItemHeight, which reads the list's state directly.
class List : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    // Row and the scroll bar test add this 100, 100 by hand to get screen points, so moving the
    // window means changing them too.
    top = Top("top", 100, 100, 300, 200);
    WinSetActiveWindow(HWND_DESKTOP, top);
  }
  // top is both parent and owner, so WM_CONTROL reaches it. The log is cleared after the pump, so
  // that messages from the creation are left out and Codes starts with the test's own actions.
  HWND Make(ULONG style = 0, LONG cy = 120) {
    HWND lb = WinCreateWindow(top, WC_LISTBOX, "", WS_VISIBLE | style, 10, 10, 150, cy, top, HWND_TOP, kId, nullptr,
                              nullptr);
    Pump();
    Log().Clear();
    return lb;
  }
  // Answers the low word as a signed SHORT, so LIT_ERROR and LIT_NONE compare as negative numbers.
  // Handles need all 32 bits and are read with LONGFROMMR instead.
  static SHORT Send(HWND lb, ULONG msg, MPARAM mp1 = nullptr, MPARAM mp2 = nullptr) {
    return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(lb, msg, mp1, mp2)));
  }
  static SHORT Insert(HWND lb, const char* text, SHORT where = LIT_END) {
    return Send(lb, LM_INSERTITEM, MPFROMSHORT(where), const_cast<char*>(text));
  }
  static std::string Text(HWND lb, SHORT i) {
    char buf[64] = "?";
    WinSendMsg(lb, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof buf), buf);
    return buf;
  }
  static std::string All(HWND lb) {
    std::string out;
    for (SHORT i = 0; i < Send(lb, LM_QUERYITEMCOUNT); ++i) out += (i ? "|" : "") + Text(lb, i);
    return out;
  }
  static SHORT Selection(HWND lb) { return Send(lb, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST)); }
  static LONG ItemHeight(HWND lb) { return os2::ctl::ListItemHeight(lb, *os2::ctl::ListBoxOf(lb)); }
  // The notification codes the owner got from the list since the log was cleared.
  std::vector<USHORT> Codes() {
    std::vector<USHORT> out;
    for (const Logged& e : Log().Only({WM_CONTROL}))
      if (e.hwnd == top && SHORT1FROMMP(e.mp1) == kId) out.push_back(SHORT2FROMMP(e.mp1));
    return out;
  }
  // Screen point of the middle of row `row` (from the top) of a list made by Make.
  POINTL Row(HWND lb, int row) {
    SWP swp;
    WinQueryWindowPos(lb, &swp);
    // PM's y runs upward, so rows are counted down from the list's top edge. For a list of the
    // default height with 16-pixel rows the edge is at 100 + 10 + 120 = 230, and row 1 has its
    // middle at 230 - 2 - 16 - 8 = 204. The row is a visible one, equal to the item index only
    // while the top index is 0.
    return {100 + swp.x + 40, 100 + swp.y + swp.cy - os2::ctl::kListBorder - row * ItemHeight(lb) - ItemHeight(lb) / 2};
  }
  static constexpr USHORT kId = 77;
  HWND top = 0;
};

// Notes come in as they are opened; the list is found by handle, never by position.
TEST_F(List, SortedInsertionKeepsHandlesWithTheirItems) {
  HWND lb = Make();
  // The steps run on one list, each from the state the last one left, so their order matters. A
  // step with null text uses just its handle and after.
  struct Step {
    const char* text;  // inserted, or null: delete the item whose handle is `handle`
    SHORT where;
    ULONG handle;
    SHORT index;  // the answer of LM_INSERTITEM
    const char* after;
  } steps[] = {
      {"Shopping", LIT_SORTASCENDING, 1, 0, "Shopping"},
      {"agenda", LIT_SORTASCENDING, 2, 0, "agenda|Shopping"},
      {"2026 plans", LIT_SORTASCENDING, 3, 0, "2026 plans|agenda|Shopping"},
      {"Agenda", LIT_SORTASCENDING, 4, 1, "2026 plans|Agenda|agenda|Shopping"},
      {"shopping", LIT_SORTASCENDING, 5, 4, "2026 plans|Agenda|agenda|Shopping|shopping"},
      {"Shopping", LIT_SORTASCENDING, 6, 4, "2026 plans|Agenda|agenda|Shopping|Shopping|shopping"},
      {nullptr, 0, 4, 0, "2026 plans|agenda|Shopping|Shopping|shopping"},
      {"zoo", LIT_END, 7, 5, "2026 plans|agenda|Shopping|Shopping|shopping|zoo"},
      {"first", 0, 8, 0, "first|2026 plans|agenda|Shopping|Shopping|shopping|zoo"},
      {nullptr, 0, 3, 0, "first|agenda|Shopping|Shopping|shopping|zoo"},
  };
  std::vector<std::pair<std::string, ULONG>> expect;  // text and handle by position
  for (const Step& s : steps) {
    SCOPED_TRACE(s.after);
    if (s.text) {
      const SHORT at = Insert(lb, s.text, s.where);
      EXPECT_EQ(at, s.index);
      EXPECT_TRUE(WinSendMsg(lb, LM_SETITEMHANDLE, MPFROMSHORT(at), MPFROMLONG(s.handle)));
      expect.insert(expect.begin() + at, {s.text, s.handle});
    } else {
      // The index has to be looked up, as other steps have moved the items: handle 3 went in at 0
      // and is at 1 when it is deleted.
      for (SHORT i = 0; i < Send(lb, LM_QUERYITEMCOUNT); ++i)
        if (LONGFROMMR(WinSendMsg(lb, LM_QUERYITEMHANDLE, MPFROMSHORT(i), nullptr)) == s.handle) {
          EXPECT_EQ(Send(lb, LM_DELETEITEM, MPFROMSHORT(i)), static_cast<SHORT>(expect.size() - 1));
          expect.erase(expect.begin() + i);
          break;
        }
    }
    EXPECT_EQ(All(lb), s.after);
    for (size_t i = 0; i < expect.size(); ++i) {
      // The texts alone cannot show this: two items read "Shopping", and their handles, 1 and 6,
      // tell which of them came first.
      EXPECT_EQ(LONGFROMMR(WinSendMsg(lb, LM_QUERYITEMHANDLE, MPFROMSHORT(i), nullptr)), expect[i].second) << i;
    }
  }
  // Renaming does not sort again.
  EXPECT_TRUE(WinSendMsg(lb, LM_SETITEMTEXT, MPFROMSHORT(0), const_cast<char*>("zz last")));
  // "zz last" would sort to the end, yet the item stays at 0 and keeps its handle, 8.
  EXPECT_EQ(Text(lb, 0), "zz last");
  EXPECT_EQ(LONGFROMMR(WinSendMsg(lb, LM_QUERYITEMHANDLE, MPFROMSHORT(0), nullptr)), 8u);
  // Descending keeps its own order, equal texts in the order they came.
  HWND down = Make();
  for (const char* t : {"b", "C", "a", "B"}) Insert(down, t, LIT_SORTDESCENDING);
  // "B" comes before "b" by its bytes, so in descending order it goes after it, though both fold
  // alike.
  EXPECT_EQ(All(down), "C|b|B|a");
}

// Item 1 carries a handle and the selection, so that a refused request that still touched the list
// would show in one of the checks after each row.
TEST_F(List, BadIndexesAreRefusedAndChangeNothing) {
  HWND lb = Make();
  for (const char* t : {"one", "two", "three"}) Insert(lb, t);
  WinSendMsg(lb, LM_SETITEMHANDLE, MPFROMSHORT(1), MPFROMLONG(42));
  Send(lb, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
  Log().Clear();
  struct Row {
    const char* what;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    LONG answer;
  } rows[] = {
      {"insert past the end", LM_INSERTITEM, MPFROMSHORT(4), const_cast<char*>("x"), LIT_ERROR},
      {"insert at a negative index", LM_INSERTITEM, MPFROMSHORT(-7), const_cast<char*>("x"), LIT_ERROR},
      {"delete past the end", LM_DELETEITEM, MPFROMSHORT(3), nullptr, LIT_ERROR},
      {"delete LIT_NONE", LM_DELETEITEM, MPFROMSHORT(LIT_NONE), nullptr, LIT_ERROR},
      {"set text", LM_SETITEMTEXT, MPFROMSHORT(3), const_cast<char*>("x"), FALSE},
      {"set handle", LM_SETITEMHANDLE, MPFROMSHORT(-1), MPFROMLONG(9), FALSE},
      {"query handle", LM_QUERYITEMHANDLE, MPFROMSHORT(5), nullptr, 0},
      {"text length", LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(3), nullptr, LIT_ERROR},
      {"select", LM_SELECTITEM, MPFROMSHORT(3), MPFROMLONG(TRUE), FALSE},
      {"top index", LM_SETTOPINDEX, MPFROMSHORT(3), nullptr, FALSE},
      {"search from past the end", LM_SEARCHSTRING, MPFROM2SHORT(0, 9), const_cast<char*>("one"), LIT_ERROR},
      {"selection before LIT_FIRST", LM_QUERYSELECTION, MPFROMSHORT(-2), nullptr, LIT_ERROR},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(lb, r.msg, r.mp1, r.mp2))), r.answer) << r.what;
    EXPECT_EQ(All(lb), "one|two|three") << r.what;
    EXPECT_EQ(Selection(lb), 1) << r.what;
    EXPECT_EQ(LONGFROMMR(WinSendMsg(lb, LM_QUERYITEMHANDLE, MPFROMSHORT(1), nullptr)), 42u) << r.what;
  }
  EXPECT_TRUE(Codes().empty());
  // Filled beforehand to show that a bad index writes an empty string rather than leaving the
  // buffer as it was.
  char buf[8] = "keep";
  EXPECT_EQ(Send(lb, LM_QUERYITEMTEXT, MPFROM2SHORT(3, sizeof buf), buf), 0);
  EXPECT_STREQ(buf, "");
}

TEST_F(List, QueriesAndSearch) {
  HWND lb = Make();
  EXPECT_EQ(Selection(lb), LIT_NONE);
  EXPECT_EQ(Send(lb, LM_QUERYTOPINDEX), LIT_NONE);
  // The "e" stands apart because it is a hex digit: joined on, it would be read as part of the
  // \x9F escape.
  for (const char* t : {"Gr\xC3\xBC\xC3\x9F" "e", "Apple pie", "apple", "Pineapple"}) Insert(lb, t);
  // Cut to the buffer, never inside a character.
  char buf[5];
  // Five bytes leave four beside the NUL: G, r and the two of ü. With a buffer of four, half of ü
  // would fit, so it is dropped whole and two bytes remain.
  EXPECT_EQ(Send(lb, LM_QUERYITEMTEXT, MPFROM2SHORT(0, 5), buf), 4);
  EXPECT_STREQ(buf, "Gr\xC3\xBC");
  EXPECT_EQ(Send(lb, LM_QUERYITEMTEXT, MPFROM2SHORT(0, 4), buf), 2);
  EXPECT_STREQ(buf, "Gr");
  EXPECT_EQ(Send(lb, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(0)), 7);
  // With no flags the whole text must match, so "APPLE" passes over "Apple pie" and finds item 2.
  // The search starts one past after and wraps: the prefix "apple" after 2 tries 3 and 0, then
  // finds 1.
  struct Row {
    USHORT flags;
    SHORT after;
    const char* text;
    SHORT found;
  } rows[] = {
      {0, LIT_FIRST, "APPLE", 2},
      {LSS_CASESENSITIVE, LIT_FIRST, "APPLE", LIT_NONE},
      {LSS_PREFIX, LIT_FIRST, "apple", 1},
      {LSS_PREFIX, 1, "apple", 2},
      {LSS_PREFIX, 2, "apple", 1},  // round to where it began
      {LSS_SUBSTRING, 1, "apple", 2},
      {LSS_SUBSTRING, 2, "apple", 3},
      {LSS_SUBSTRING | LSS_CASESENSITIVE, LIT_FIRST, "Apple", 1},
      {LSS_PREFIX, LIT_FIRST, "gr\xC3\x9C", 0},
  };
  for (const Row& r : rows)
    EXPECT_EQ(Send(lb, LM_SEARCHSTRING, MPFROM2SHORT(r.flags, r.after), const_cast<char*>(r.text)), r.found)
        << r.text << " flags " << r.flags << " after " << r.after;
}

// What the owner hears, in order, for each way of selecting.
TEST_F(List, NotificationsInOrder) {
  HWND lb = Make(0, 4 * 20);
  for (int i = 0; i < 12; ++i) Insert(lb, ("item " + std::to_string(10 + i)).c_str());
  const int rows = (4 * 20 - 2 * os2::ctl::kListBorder) / ItemHeight(lb);
  // The steps need item 11 out of sight at first. The 80 pixels less both borders leave 76, which
  // is four rows if a row is 16 high.
  ASSERT_LT(rows, 12);
  os2::HeadlessScreen* screen = platform.headless();
  // Each step starts from the selection, scroll position and focus the last one left: the clicks
  // count on the top index step having put item 0 in the first row.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<USHORT> codes;
    SHORT selection;
  } steps[] = {
      {"the program selects", [&] { Send(lb, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE)); }, {LN_SELECT}, 1},
      {"the same again", [&] { Send(lb, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE)); }, {}, 1},
      {"an item out of sight", [&] { Send(lb, LM_SELECTITEM, MPFROMSHORT(11), MPFROMLONG(TRUE)); },
       {LN_SCROLL, LN_SELECT}, 11},
      {"deselect all", [&] { Send(lb, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMLONG(FALSE)); }, {LN_SELECT},
       LIT_NONE},
      {"deselect all again", [&] { Send(lb, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMLONG(FALSE)); }, {}, LIT_NONE},
      {"top index", [&] { Send(lb, LM_SETTOPINDEX, MPFROMSHORT(0)); }, {LN_SCROLL}, LIT_NONE},
      {"a click takes the focus, then selects", [&] { screen->Click(Row(lb, 1).x, Row(lb, 1).y); },
       {LN_SETFOCUS, LN_SELECT}, 1},
      {"a double click enters", [&] { screen->DoubleClick(Row(lb, 2).x, Row(lb, 2).y); }, {LN_SELECT, LN_ENTER}, 2},
      {"Enter", [&] { screen->Key(VK_ENTER); }, {LN_ENTER}, 2},
      {"Down", [&] { screen->Key(VK_DOWN); }, {LN_SELECT}, 3},
      {"deselecting the one selected", [&] { Send(lb, LM_SELECTITEM, MPFROMSHORT(3), MPFROMLONG(FALSE)); },
       {LN_SELECT}, LIT_NONE},
      {"deleting items", [&] { Send(lb, LM_DELETEITEM, MPFROMSHORT(0)); }, {}, LIT_NONE},
      {"the focus goes", [&] { WinSetFocus(HWND_DESKTOP, top); }, {LN_KILLFOCUS}, LIT_NONE},
  };
  for (const Step& s : steps) {
    // Lets anything still queued from the step before arrive while the old log stands, so that it
    // is not charged to this step.
    Pump();
    Log().Clear();
    s.act();
    Pump();
    EXPECT_EQ(Codes(), s.codes) << s.what;
    EXPECT_EQ(Selection(lb), s.selection) << s.what;
  }
}

// The notes program fills and selects its list from its alarm thread too: the
// change is carried out, and told, on the list's own thread, in the same order.
TEST_F(List, ChangedFromAnotherThread) {
  HWND lb = Make();
  // Shared with the other thread, hence atomic, and declared before it so that both outlive it.
  std::atomic<bool> done{false};
  std::atomic<SHORT> at{LIT_ERROR};
  QueueThread other([&] {
    // WinSendMsg to a window of another thread waits until that thread has handled the message, so
    // at is known before the next two calls use it.
    at = static_cast<SHORT>(SHORT1FROMMR(
        WinSendMsg(lb, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), const_cast<char*>("from the alarm"))));
    WinSendMsg(lb, LM_SETITEMHANDLE, MPFROMSHORT(at.load()), MPFROMLONG(7));
    WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(at.load()), MPFROMLONG(TRUE));
    done = true;
  });
  // The main thread must keep pumping: if it merely waited, the other thread's sends would not be
  // answered and both would stand still.
  ASSERT_TRUE(WaitUntil([&] {
    Pump();
    return done.load();
  }));
  EXPECT_EQ(at.load(), 0);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(lb, LM_QUERYITEMHANDLE, MPFROMSHORT(0), nullptr)), 7u);
  EXPECT_EQ(Selection(lb), 0);
  EXPECT_EQ(Codes(), std::vector<USHORT>({LN_SELECT}));
  for (const Logged& e : Log().Only({WM_CONTROL})) EXPECT_EQ(e.tid, os2::Self().tid);
}

TEST_F(List, Keyboard) {
  HWND lb = Make(0, 5 * 20);
  const char* items[] = {"Apple", "apricot", "Banana", "blueberry", "Cherry", "Date", "Elder", "Fig", "Grape", "Kiwi"};
  for (const char* t : items) Insert(lb, t);
  const int rows = (5 * 20 - 2 * os2::ctl::kListBorder) / ItemHeight(lb);
  ASSERT_GE(rows, 3);
  WinSetFocus(HWND_DESKTOP, lb);
  // Paging moves by rows - 1: with six rows, Page Down from 0 gives 5 and Page Up from 9 gives 4.
  // A letter searches from after the current item and wraps: 'b' on Banana finds blueberry, and
  // 'B' from there comes back to Banana.
  struct Row {
    const char* what;
    SHORT from;  // selected first (LIT_NONE: nothing)
    USHORT vkey;
    char ch;
    SHORT to;
  } table[] = {
      {"Down with nothing selected takes the first", LIT_NONE, VK_DOWN, 0, 0},
      {"Up with nothing selected takes the first", LIT_NONE, VK_UP, 0, 0},
      {"Down", 0, VK_DOWN, 0, 1},
      {"Up", 4, VK_UP, 0, 3},
      {"Up stops at the first", 0, VK_UP, 0, 0},
      {"Down stops at the last", 9, VK_DOWN, 0, 9},
      {"Home", 6, VK_HOME, 0, 0},
      {"End", 2, VK_END, 0, 9},
      {"Page Down", 0, VK_PAGEDOWN, 0, static_cast<SHORT>(rows - 1)},
      {"Page Down stops at the last", 8, VK_PAGEDOWN, 0, 9},
      {"Page Up", 9, VK_PAGEUP, 0, static_cast<SHORT>(9 - (rows - 1))},
      {"a letter: the next item beginning with it", 0, 0, 'b', 2},
      {"the same letter again", 2, 0, 'b', 3},
      {"round to the first", 3, 0, 'B', 2},
      {"from the current one on", 0, 0, 'a', 1},
      {"no item begins with it", 4, 0, 'z', 4},
  };
  for (const Row& r : table) {
    Send(lb, LM_SELECTITEM, MPFROMSHORT(r.from), MPFROMLONG(r.from != LIT_NONE));
    // Clearing the selection does not scroll, so the list is put back to its start separately.
    if (r.from == LIT_NONE) Send(lb, LM_SETTOPINDEX, MPFROMSHORT(0));
    Pump();
    if (r.vkey) platform.headless()->Key(r.vkey);
    else platform.headless()->Char(r.ch);
    Pump();
    EXPECT_EQ(Selection(lb), r.to) << r.what;
    const SHORT topIndex = Send(lb, LM_QUERYTOPINDEX);
    EXPECT_TRUE(r.to >= topIndex && r.to < topIndex + rows) << r.what << ": the selection is in sight";
  }
  // Keys it does not use go to the owner.
  Log().Clear();
  platform.headless()->Key(VK_TAB);
  Pump();
  EXPECT_FALSE(Log().Only({WM_CHAR}).empty());
}

TEST_F(List, ScrollBarAndWheel) {
  HWND lb = Make(0, 6 * 20);
  for (int i = 0; i < 30; ++i) Insert(lb, std::to_string(i).c_str());
  const int rows = (6 * 20 - 2 * os2::ctl::kListBorder) / ItemHeight(lb);
  const int maxTop = 30 - rows;
  os2::HeadlessScreen* screen = platform.headless();
  SWP swp;
  WinQueryWindowPos(lb, &swp);
  // These points lie 8 pixels in from the border, inside the arrow buttons: x is 100 + 10 + 150 -
  // 2 - 8 = 250, with the up arrow at y 220 and the down arrow at y 120.
  const LONG barX = 100 + swp.x + swp.cx - os2::ctl::kListBorder - 8;
  const LONG upY = 100 + swp.y + swp.cy - os2::ctl::kListBorder - 8, downY = 100 + swp.y + os2::ctl::kListBorder + 8;
  auto topIndex = [&] { return Send(lb, LM_QUERYTOPINDEX); };
  screen->Click(barX, downY);
  Pump();
  EXPECT_EQ(topIndex(), 1) << "the down arrow";
  EXPECT_EQ(Codes(), std::vector<USHORT>({LN_SETFOCUS, LN_SCROLL}));
  screen->Click(barX, upY);
  Pump();
  EXPECT_EQ(topIndex(), 0) << "the up arrow";
  screen->Click(barX, upY);
  Pump();
  EXPECT_EQ(topIndex(), 0) << "nothing above the first";
  screen->Click(barX, downY + 20);  // the track below the thumb
  Pump();
  // A page is one row less than the view, so one item carries over: with 7 rows, item 6 was the
  // last shown and is now the first.
  EXPECT_EQ(topIndex(), rows - 1) << "a page";
  // The thumb dragged to the bottom shows the last rows.
  SHORT before = topIndex();
  LONG thumbY = upY - 8;
  // Presses from near the up arrow downward, in steps of 4, until a press does not scroll: that
  // one has hit the thumb. A press on the track above it pages at once, which changes the top
  // index, so it is released and undone before the next try.
  while (thumbY > downY && topIndex() == before) {  // find the thumb from the top down
    screen->MouseMove(barX, thumbY);
    screen->ButtonDown(1);
    Pump();
    if (topIndex() != before) {  // a page part: put it back
      screen->ButtonUp(1);
      Send(lb, LM_SETTOPINDEX, MPFROMSHORT(before));
      thumbY -= 4;
      continue;
    }
    // Far below the list, so the thumb is pulled past the end of its track and the top index must
    // stop at maxTop.
    screen->MouseMove(barX, downY - 200);
    Pump();
    screen->ButtonUp(1);
    Pump();
    break;
  }
  EXPECT_EQ(topIndex(), maxTop);
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
  // The wheel arrives as WM_VSCROLL, as PM's wheel support sends it.
  WinSendMsg(lb, WM_VSCROLL, MPFROMSHORT(kId), MPFROM2SHORT(0, SB_LINEUP));
  EXPECT_EQ(topIndex(), maxTop - 1);
  WinSendMsg(lb, WM_VSCROLL, MPFROMSHORT(kId), MPFROM2SHORT(0, SB_PAGEDOWN));
  EXPECT_EQ(topIndex(), maxTop);
  WinSendMsg(lb, WM_VSCROLL, MPFROMSHORT(kId), MPFROM2SHORT(3, SB_SLIDERPOSITION));
  EXPECT_EQ(topIndex(), 3);
  // Deleting items never leaves empty rows below the last while more are above.
  Send(lb, LM_SETTOPINDEX, MPFROMSHORT(maxTop));
  Send(lb, LM_DELETEITEM, MPFROMSHORT(29));
  // The 29 items left have a highest top one lower, so Refit pulls the list back by one row.
  EXPECT_EQ(topIndex(), maxTop - 1);
}

TEST_F(List, DisabledTakesNoInput) {
  HWND lb = Make();
  for (const char* t : {"a", "b", "c"}) Insert(lb, t);
  WinEnableWindow(lb, FALSE);
  Pump();
  Log().Clear();
  platform.headless()->Click(Row(lb, 1).x, Row(lb, 1).y);
  Pump();
  EXPECT_EQ(Selection(lb), LIT_NONE);
  EXPECT_TRUE(Codes().empty());
  // The program still may select.
  Send(lb, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
  // ListSelect does not ask whether the window is enabled; being disabled keeps out the user's
  // input, not the program's messages.
  EXPECT_EQ(Selection(lb), 2);
}

TEST_F(List, MultipleSelection) {
  HWND lb = Make(LS_MULTIPLESEL);
  for (const char* t : {"a", "b", "c", "d"}) Insert(lb, t);
  Send(lb, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
  Send(lb, LM_SELECTITEM, MPFROMSHORT(3), MPFROMLONG(TRUE));
  platform.headless()->Click(Row(lb, 0).x, Row(lb, 0).y);
  platform.headless()->Click(Row(lb, 1).x, Row(lb, 1).y);  // a click toggles
  Pump();
  // Walks the selection by feeding each answer in as the next start: 0, then 3, then LIT_NONE.
  // Item 1 is missing because the click turned it off again.
  EXPECT_EQ(Send(lb, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST)), 0);
  EXPECT_EQ(Send(lb, LM_QUERYSELECTION, MPFROMSHORT(0)), 3);
  EXPECT_EQ(Send(lb, LM_QUERYSELECTION, MPFROMSHORT(3)), LIT_NONE);
}

// Rows in the window's colours, the selection in the highlight colours; both
// from presentation parameters when set, taken at once.
TEST_F(List, ColoursFollowPresentationParameters) {
  HWND lb = Make();
  for (const char* t : {"a", "b"}) Insert(lb, t);
  Send(lb, LM_SELECTITEM, MPFROMSHORT(0), MPFROMLONG(TRUE));
  // Answers the colour at the middle height of a row, to the right of its one-letter text, after
  // pumping so that pending painting is done. Row gives a screen point, so 100 is taken off to get
  // the y inside top.
  auto at = [&](int row) {
    Pump();
    SWP swp;
    WinQueryWindowPos(lb, &swp);
    return os2::win::WindowBuffer(top)->AtPm(swp.x + 100, Row(lb, row).y - 100);
  };
  const uint32_t hilite = WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEBACKGROUND, 0);
  EXPECT_EQ(at(0), hilite);
  EXPECT_EQ(at(1), static_cast<uint32_t>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOW, 0)));
  const ULONG green = 0x00FF00, yellow = 0xFFFF65;
  // The test asks for no repaint itself: the list hears WM_PRESPARAMCHANGED, and the Refit it does
  // there redraws it.
  WinSetPresParam(lb, PP_HILITEBACKGROUNDCOLOR, sizeof green, const_cast<ULONG*>(&green));
  WinSetPresParam(lb, PP_BACKGROUNDCOLOR, sizeof yellow, const_cast<ULONG*>(&yellow));
  EXPECT_EQ(at(0), green);
  EXPECT_EQ(at(1), yellow);
  WinEnableWindow(lb, FALSE);
  EXPECT_NE(at(0), green) << "a disabled list shows its selection greyed";
}

// One list of each look side by side: a selection, the same with the focus
// (the outline on the selected row), and disabled; the middle one scrolled.
TEST_F(List, Snapshot) {
  // Without WS_CLIPCHILDREN the grey fill of PaintsGrey could paint over the lists.
  WinSetWindowBits(top, QWL_STYLE, WS_CLIPCHILDREN, WS_CLIPCHILDREN);
  WinSubclassWindow(top, PaintsGrey);
  HWND lists[3];
  for (int i = 0; i < 3; ++i) {
    // Lists 92 wide and 98 apart start at x 6, 104 and 202. That leaves gaps of 6, and the last
    // one ends at 294 in a window 300 wide.
    lists[i] = WinCreateWindow(top, WC_LISTBOX, "", WS_VISIBLE, 6 + 98 * i, 40, 92, 100, top, HWND_TOP, 10 + i,
                               nullptr, nullptr);
    for (const char* t : {"Agenda", "Birthday list", "Groceries", "Ideas", "Phone numbers", "Reading", "Travel"})
      Insert(lists[i], t, LIT_SORTASCENDING);
  }
  Send(lists[0], LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
  Send(lists[1], LM_SELECTITEM, MPFROMSHORT(6), MPFROMLONG(TRUE));
  WinSetFocus(HWND_DESKTOP, lists[1]);
  Send(lists[2], LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
  WinEnableWindow(lists[2], FALSE);
  WinInvalidateRect(top, nullptr, TRUE);
  Pump();
  const os2::FrameBuffer& fb = *os2::win::WindowBuffer(top);
  const std::string path = std::string(VX_CTL_TESTDATA) + "/listbox.png";
  // With the variable set the picture is written anew and nothing is compared, so such a run
  // passes whatever the lists look like.
  if (std::getenv("VX_UPDATE_SNAPSHOTS")) {
    ASSERT_TRUE(os2::gpi::WritePng(fb, path));
    return;
  }
  os2::FrameBuffer expected;
  ASSERT_TRUE(os2::gpi::ReadPng(path, &expected)) << "missing snapshot " << path;
  // The sizes are asserted first, so a window of another size is reported as that and not as
  // different pixels. The pixels must then match exactly; a single one that differs fails the
  // test.
  ASSERT_EQ(expected.width, fb.width);
  ASSERT_EQ(expected.height, fb.height);
  EXPECT_TRUE(expected.pixels == fb.pixels) << "the lists look different from " << path;
}

}  // namespace
