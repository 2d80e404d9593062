// The multi-line entry as a window: its messages, the notifications it sends
// its owner and their order, keys, mouse, clipboard, fonts, scrolling, what it
// repaints after a key, and how it looks.
#include "os2/ctl/mle.h"
#include "os2/gpi/gpi.h"
#include "os2/win/paint.h"
#include "os2/win/pmdrag.h"
#include "os2/win/win_fixture.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
using namespace wintest;

// A presentation parameter block with RGB colours, as a template carries it.
std::vector<char> Colors(std::vector<std::pair<ULONG, ULONG>> params) {
  // Room for the leading byte count, which is known only once the parameters are in. The count
  // leaves itself out: two colours with 4-byte ULONGs make 2 * 12 = 24, in a block of 28 bytes.
  std::vector<char> block(sizeof(ULONG));
  for (auto [id, rgb] : params) {
    // Each parameter is its id, the size of its value, then the value.
    const ULONG head[2] = {id, sizeof(ULONG)};
    block.insert(block.end(), reinterpret_cast<const char*>(head), reinterpret_cast<const char*>(head) + sizeof head);
    block.insert(block.end(), reinterpret_cast<const char*>(&rgb), reinterpret_cast<const char*>(&rgb) + sizeof rgb);
  }
  const ULONG cb = static_cast<ULONG>(block.size() - sizeof(ULONG));
  std::memcpy(block.data(), &cb, sizeof cb);
  return block;
}

// The fixture places one top window at (50, 50) and makes it both parent and owner of the editors,
// so their notifications end up in the message log. A screen point in a test is therefore 50, plus
// the editor's offset in the top window, plus the point inside the editor.
class Mle : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    top = Top("top", 50, 50, 400, 300);
    WinSetActiveWindow(HWND_DESKTOP, top);
  }
  // Messages from creation and the first paint are pumped and then dropped from the log, so a test
  // sees just what it causes itself. Tests that check the sender rely on the default id 7.
  HWND Make(ULONG style, const char* text = "", LONG x = 10, LONG y = 10, LONG cx = 200, LONG cy = 120,
            USHORT id = 7, PVOID pres = nullptr) {
    HWND m = WinCreateWindow(top, WC_MLE, text, WS_VISIBLE | style, x, y, cx, cy, top, HWND_TOP, id, nullptr, pres);
    EXPECT_NE(m, NULLHANDLE);
    Pump();
    Log().Clear();
    return m;
  }
  // The buffer has one byte more than the text for the closing zero; the string is then cut to the
  // length the call reports.
  static std::string Text(HWND m) {
    const LONG n = WinQueryWindowTextLength(m);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    s.resize(static_cast<size_t>(WinQueryWindowText(m, n + 1, s.data())));
    return s;
  }
  static LONG Send(HWND m, ULONG msg, MPARAM mp1 = nullptr, MPARAM mp2 = nullptr) {
    return static_cast<LONG>(LONGFROMMR(WinSendMsg(m, msg, mp1, mp2)));
  }
  // For messages that take plain numbers. Pointers go through the overload above, wrapped with
  // MPFROMP.
  static LONG Send(HWND m, ULONG msg, LONG a, LONG b = 0) { return Send(m, msg, MPFROMLONG(a), MPFROMLONG(b)); }
  // Notification codes the owner got, in order.
  std::vector<USHORT> Notes() {
    // The high word of mp1 is the notification code, the low word the id of the control.
    std::vector<USHORT> out;
    for (const Logged& l : Log().Only({WM_CONTROL})) out.push_back(SHORT2FROMMP(l.mp1));
    return out;
  }
  // The runtime's text property: set and get through import and export.
  static void SetText(HWND m, const std::string& text) {
    // The delete empties the editor first, so that the import at 0 replaces the old text and does
    // not add to it.
    Send(m, MLM_DELETE, 0, Send(m, MLM_QUERYTEXTLENGTH));
    // Without translation line ends and other bytes pass as they are, which the byte for byte
    // comparison needs.
    Send(m, MLM_FORMAT, MLFIE_NOTRANS);
    std::string buf = text;
    // The buffer is a local of this function, so whoever imports or exports next must set a buffer
    // of their own first, as GetText does.
    WinSendMsg(m, MLM_SETIMPORTEXPORT, buf.data(), MPFROMLONG(static_cast<LONG>(buf.size())));
    IPT at = 0;
    WinSendMsg(m, MLM_IMPORT, &at, MPFROMLONG(static_cast<LONG>(buf.size())));
    Send(m, MLM_RESETUNDO);
  }
  static std::string GetText(HWND m) {
    Send(m, MLM_FORMAT, MLFIE_NOTRANS);
    const LONG n = Send(m, MLM_QUERYTEXTLENGTH);
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    // One byte more than the text, so that even an empty text comes with a buffer of nonzero size.
    WinSendMsg(m, MLM_SETIMPORTEXPORT, buf.data(), MPFROMLONG(n + 1));
    IPT at = 0;
    // The count is passed by address because the export updates it, as it does the position.
    ULONG count = static_cast<ULONG>(n);
    const LONG got = static_cast<LONG>(LONGFROMMR(WinSendMsg(m, MLM_EXPORT, &at, &count)));
    // Cut to what was really exported, so a short export shows up as a difference and not as
    // trailing zeros.
    buf.resize(static_cast<size_t>(got));
    return buf;
  }
  // Goes in through the headless keyboard and not as a WM_CHAR sent to the window, so the focus
  // must be set first and the queue pumped before the result can be read.
  void Key(HWND m, USHORT vk, USHORT mods = 0) {
    WinSetFocus(HWND_DESKTOP, m);
    platform.headless()->Key(vk, mods);
    Pump();
  }
  HWND top = 0;
};

// The steps build on each other: each expected text and position follows from the edits before it,
// so a step put in between changes what comes after.
TEST_F(Mle, TextSelectionAndFlagMessages) {
  HWND m = Make(0, "one\ntwo three");
  EXPECT_EQ(Text(m), "one\ntwo three");
  // 3 for the first word, 1 for the line end and 9 for the rest.
  EXPECT_EQ(Send(m, MLM_QUERYTEXTLENGTH), 13);
  EXPECT_EQ(Send(m, MLM_QUERYFORMATTEXTLENGTH, 0, -1), 14) << "CF_TEXT counts CR LF";
  // Anchor 9 and cursor 2 make a backward selection, so that the smaller end and the anchor give
  // different answers below.
  Send(m, MLM_SETSEL, 9, 2);
  struct {
    ULONG how;
    LONG want;
  } sel[] = {{MLFQS_MINSEL, 2}, {MLFQS_MAXSEL, 9}, {MLFQS_ANCHORSEL, 9}, {MLFQS_CURSORSEL, 2},
             {MLFQS_MINMAXSEL, static_cast<LONG>(LONGFROMMR(MRFROM2SHORT(2, 9)))}};
  for (auto& r : sel) EXPECT_EQ(Send(m, MLM_QUERYSEL, static_cast<LONG>(r.how)), r.want) << r.how;
  // The insert replaces the selection: bytes 2 to 9 go, "on" and "hree" stay, and E lands between
  // them. The answer counts the inserted bytes, and the cursor ends up behind them at 3.
  EXPECT_EQ(Send(m, MLM_INSERT, MPFROMP("E"), nullptr), 1);
  EXPECT_EQ(Text(m), "onEhree");
  EXPECT_EQ(Send(m, MLM_QUERYSEL, static_cast<LONG>(MLFQS_CURSORSEL)), 3);
  // Seven bytes are left, so from 5 there are just two to delete.
  EXPECT_EQ(Send(m, MLM_DELETE, 5, 100), 2) << "a count past the end stops there";
  EXPECT_EQ(Text(m), "onEhr");
  Send(m, MLM_SETSEL, 0, 2);
  EXPECT_EQ(Send(m, MLM_CLEAR), 2);
  EXPECT_EQ(Text(m), "Ehr");

  EXPECT_EQ(Send(m, MLM_QUERYTEXTLIMIT), -1) << "no limit unless one is set";
  // Three bytes of text do not fit a limit of 2, and a nonzero answer reports that.
  EXPECT_NE(Send(m, MLM_SETTEXTLIMIT, 2), 0) << "the text is longer already";
  EXPECT_EQ(Send(m, MLM_SETTEXTLIMIT, 10), 0);
  EXPECT_EQ(Send(m, MLM_QUERYTEXTLIMIT), 10);

  EXPECT_TRUE(Send(m, MLM_QUERYCHANGED));
  // The answer is the state before the call, which is why clearing the flag gives TRUE here;
  // MLM_SETREADONLY below answers the same way.
  EXPECT_TRUE(Send(m, MLM_SETCHANGED, FALSE));
  EXPECT_FALSE(Send(m, MLM_QUERYCHANGED));
  EXPECT_FALSE(Send(m, MLM_QUERYREADONLY));
  EXPECT_FALSE(Send(m, MLM_SETREADONLY, TRUE));
  EXPECT_TRUE(WinQueryWindowULong(m, QWL_STYLE) & MLS_READONLY);

  // Undo takes back the last edit, and a second undo puts it again.
  HWND u = Make(0);
  Send(u, MLM_INSERT, MPFROMP("abc"), nullptr);
  EXPECT_TRUE(Send(u, MLM_UNDO));
  EXPECT_EQ(Text(u), "");
  EXPECT_TRUE(Send(u, MLM_UNDO));
  EXPECT_EQ(Text(u), "abc");
  Send(u, MLM_RESETUNDO);
  EXPECT_FALSE(Send(u, MLM_UNDO));
}

TEST_F(Mle, ImportThenExportIsByteIdentical) {
  // Longer than a 16-bit count can hold, and with a single space, so wrapping has to break a run
  // of nearly 95000 letters that offers no word end.
  std::string longLine(100000, 'x');
  longLine[5000] = ' ';
  const std::string rows[] = {
      "",
      "one line",
      "two\nlines\n",
      "\n\n\n",
      "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
      std::string("nul\0inside", 10),
      "bad \xFF\xFE utf-8 \xC3",
      "cut \xE2\x82",
      longLine,
  };
  // Wrapping is on to show that breaks made for display do not get into the exported text.
  HWND m = Make(MLS_WORDWRAP | MLS_VSCROLL);
  for (const std::string& text : rows) {
    SetText(m, text);
    Pump();  // shown as well, whatever it holds
    // Compared as strings with a length; a comparison up to the first zero byte would miss the end
    // of the row that has one inside.
    EXPECT_EQ(GetText(m), text) << text.substr(0, 40);
    EXPECT_EQ(Send(m, MLM_QUERYTEXTLENGTH), static_cast<LONG>(text.size()));
  }
  // Exported in pieces through a small buffer: the IPT and the count move on.
  SetText(m, "abc\ndef\nghi");
  // In this format each line end goes out as CR LF, so the 11 bytes of text become 13 bytes of
  // output.
  Send(m, MLM_FORMAT, MLFIE_CFTEXT);
  char small[4];
  WinSendMsg(m, MLM_SETIMPORTEXPORT, small, MPFROMLONG(4));
  IPT at = 0;
  // Counts bytes of the text, not of the output: it starts at 11 and the position ends at 11,
  // although 13 bytes are collected.
  ULONG left = 11;
  std::string out;
  while (left > 0) {
    const LONG n = static_cast<LONG>(LONGFROMMR(WinSendMsg(m, MLM_EXPORT, &at, &left)));
    // An ASSERT, because an export that hands out nothing could leave the count above zero and the
    // loop running for ever.
    ASSERT_GT(n, 0);
    out.append(small, static_cast<size_t>(n));
  }
  EXPECT_EQ(out, "abc\r\ndef\r\nghi");
  EXPECT_EQ(at, 11);
}

TEST_F(Mle, NotificationsInOrder) {
  HWND m = Make(0);
  // A second window to take the focus at the end, which brings the MLN_KILLFOCUS.
  HWND other = Child(top, 9, 300, 10, 20, 20, top);
  WinSetFocus(HWND_DESKTOP, m);
  Pump();
  EXPECT_EQ(Notes(), std::vector<USHORT>{MLN_SETFOCUS});
  const Logged first = Log().Only({WM_CONTROL})[0];
  // The owner receives the message; the id is the one Make gives by default and mp2 names the
  // editor.
  EXPECT_EQ(first.hwnd, top);
  EXPECT_EQ(SHORT1FROMMP(first.mp1), 7);
  EXPECT_EQ(HWNDFROMMP(first.mp2), m);

  Log().Clear();
  platform.headless()->Type("ab");
  Pump();
  EXPECT_EQ(Notes(), (std::vector<USHORT>{MLN_CHANGE, MLN_CHANGE}));

  Log().Clear();
  // The text is "ab" here, so the limit leaves room for one more byte.
  Send(m, MLM_SETTEXTLIMIT, 3);
  platform.headless()->Type("cd");  // c fits, d does not
  Pump();
  EXPECT_EQ(Notes(), (std::vector<USHORT>{MLN_CHANGE, MLN_OVERFLOW}));
  EXPECT_EQ(Text(m), "abc");
  Log().Clear();
  // The text is full, so nothing of the string goes in. The log is read without pumping, so the
  // notification has to be sent during the insert and not posted.
  EXPECT_EQ(Send(m, MLM_INSERT, MPFROMP("xyz"), nullptr), 0);
  EXPECT_EQ(Notes(), std::vector<USHORT>{MLN_OVERFLOW});

  Log().Clear();
  WinSetFocus(HWND_DESKTOP, other);
  Pump();
  EXPECT_EQ(Notes(), std::vector<USHORT>{MLN_KILLFOCUS});
}

TEST_F(Mle, KeysMoveSelectAndEdit) {
  // The keys of a row are pressed in turn, beginning with the caret at 0. Positions are bytes and
  // a line end counts as one: "second" starts at 12 and the text ends at 18. Ctrl+Right twice thus
  // stops at 11, the end of the first line, while Down and Shift+Left cross the line end from 12
  // back to 11.
  struct Row {
    const char* what;
    std::vector<std::pair<USHORT, USHORT>> keys;  // virtual key, modifiers
    const char* text;
    LONG anchor, cursor;
  } rows[] = {
      {"End", {{VK_END, 0}}, "hello world\nsecond", 11, 11},
      {"Shift+End", {{VK_END, KC_SHIFT}}, "hello world\nsecond", 0, 11},
      {"Ctrl+Right twice", {{VK_RIGHT, KC_CTRL}, {VK_RIGHT, KC_CTRL}}, "hello world\nsecond", 11, 11},
      {"Down, Shift+Left", {{VK_DOWN, 0}, {VK_LEFT, KC_SHIFT}}, "hello world\nsecond", 12, 11},
      {"Ctrl+End", {{VK_END, KC_CTRL}}, "hello world\nsecond", 18, 18},
      {"Ctrl+Shift+End, Delete", {{VK_END, KC_CTRL | KC_SHIFT}, {VK_DELETE, 0}}, "", 0, 0},
      {"Delete", {{VK_DELETE, 0}}, "ello world\nsecond", 0, 0},
      {"End, Backspace", {{VK_END, 0}, {VK_BACKSPACE, 0}}, "hello worl\nsecond", 10, 10},
      {"Enter", {{VK_NEWLINE, 0}}, "\nhello world\nsecond", 1, 1},
      {"Tab", {{VK_TAB, 0}}, "\thello world\nsecond", 1, 1},
      {"Delete, Alt+Backspace", {{VK_DELETE, 0}, {VK_BACKSPACE, KC_ALT}}, "hello world\nsecond", 0, 0},
  };
  for (const Row& r : rows) {
    HWND m = Make(0, "hello world\nsecond");
    for (auto [vk, mods] : r.keys) Key(m, vk, mods);
    EXPECT_EQ(Text(m), r.text) << r.what;
    EXPECT_EQ(Send(m, MLM_QUERYSEL, static_cast<LONG>(MLFQS_ANCHORSEL)), r.anchor) << r.what;
    EXPECT_EQ(Send(m, MLM_QUERYSEL, static_cast<LONG>(MLFQS_CURSORSEL)), r.cursor) << r.what;
    // The next row needs fresh text, a caret at 0 and an empty undo.
    WinDestroyWindow(m);
  }
  // Ctrl+Z takes back typing.
  HWND m = Make(0, "x");
  WinSetFocus(HWND_DESKTOP, m);
  platform.headless()->Type("abc");
  platform.headless()->Char('z', KC_CTRL);
  Pump();
  // One Ctrl+Z takes back all three letters, so a run of typing counts as one edit.
  EXPECT_EQ(Text(m), "x");
}

TEST_F(Mle, TabGoesOnToTheOwnerWithIgnoreTab) {
  HWND m = Make(MLS_IGNORETAB, "a");
  Key(m, VK_TAB);
  EXPECT_EQ(Text(m), "a");
  auto keys = Log().Only({WM_CHAR});
  bool reachedOwner = false;
  // The log may hold the key for other windows too; what counts is that the owner got it, with the
  // virtual key in the high word of mp2.
  for (const Logged& l : keys) reachedOwner |= l.hwnd == top && SHORT2FROMMP(l.mp2) == VK_TAB;
  EXPECT_TRUE(reachedOwner);
  EXPECT_EQ(Send(m, WM_QUERYDLGCODE), static_cast<LONG>(DLGC_MLE));
  // The letter is in the text, yet the editor must not claim it as a mnemonic.
  EXPECT_FALSE(Send(m, WM_MATCHMNEMONIC, 'a', 0));
}

TEST_F(Mle, TypedTextIsKeptWholeAndComposedCharactersArrive) {
  HWND m = Make(0);
  WinSetFocus(HWND_DESKTOP, m);
  platform.headless()->Type("caf\xC3\xA9");
  Pump();
  // A character composed by the input method comes as one key.
  WinSendMsg(m, WM_CHAR, MPFROMSH2CH(KC_CHAR | KC_COMPOSITE, 1, 0), MPFROM2SHORT(0xBCC3, 0));
  // The character code carries its bytes low byte first: 0xBCC3 is added as C3 BC.
  EXPECT_EQ(Text(m), "caf\xC3\xA9\xC3\xBC");
  // A dead key alone inserts nothing.
  WinSendMsg(m, WM_CHAR, MPFROMSH2CH(KC_CHAR | KC_DEADKEY, 1, 0), MPFROM2SHORT('^', 0));
  EXPECT_EQ(Text(m), "caf\xC3\xA9\xC3\xBC");
  // Three- and four-byte characters (the euro sign, an emoji) arrive whole from the keyboard.
  platform.headless()->Type("\xE2\x82\xAC\xF0\x9F\x98\x80");
  Pump();
  // A character code has room for two bytes, so longer characters come in several messages and are
  // held in pendingChar until they are complete.
  EXPECT_EQ(Text(m), "caf\xC3\xA9\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST_F(Mle, ReadOnlyRefusesTypingButTakesMessages) {
  HWND m = Make(MLS_READONLY, "fixed");
  WinSetFocus(HWND_DESKTOP, m);
  Pump();
  // Drops the focus notification, so that an empty list below means that no key caused one.
  Log().Clear();
  platform.headless()->Type("x");
  platform.headless()->Key(VK_DELETE);
  platform.headless()->Key(VK_BACKSPACE);
  // Shift+Insert is paste, which read-only has to refuse as well.
  platform.headless()->Key(VK_INSERT, KC_SHIFT);
  Pump();
  EXPECT_EQ(Text(m), "fixed");
  EXPECT_TRUE(Notes().empty());
  EXPECT_EQ(Send(m, MLM_INSERT, MPFROMP("not "), nullptr), 4);
  EXPECT_EQ(Text(m), "not fixed");
  Send(m, MLM_SETREADONLY, FALSE);
  platform.headless()->Type("!");
  Pump();
  // The inserted text left the caret at 4, so the typed character lands there and not at the end.
  EXPECT_EQ(Text(m), "not !fixed");
}

TEST_F(Mle, ClipboardRoundTripBetweenTwoEditors) {
  HWND a = Make(0, "first line\nsecond", 10, 10, 150, 100, 1);
  HWND b = Make(0, "", 200, 10, 150, 100, 2);
  // The whole text: 10 bytes, a line end and 6 more.
  Send(a, MLM_SETSEL, 0, 17);
  Key(a, VK_INSERT, KC_CTRL);  // copy
  WinSetFocus(HWND_DESKTOP, NULLHANDLE);
  HAB hab2 = WinQueryAnchorBlock(a);
  ASSERT_TRUE(WinOpenClipbrd(hab2));
  // On the clipboard a line end is CR LF; the paste into the other editor turns it back into a
  // single LF.
  EXPECT_STREQ(reinterpret_cast<const char*>(WinQueryClipbrdData(hab2, CF_TEXT)), "first line\r\nsecond");
  WinCloseClipbrd(hab2);
  Key(b, VK_INSERT, KC_SHIFT);  // paste
  EXPECT_EQ(Text(b), "first line\nsecond");
  // Ctrl+X and Ctrl+V, and the messages.
  Send(b, MLM_SETSEL, 0, 6);
  WinSetFocus(HWND_DESKTOP, b);
  platform.headless()->Char('x', KC_CTRL);
  Pump();
  EXPECT_EQ(Text(b), "line\nsecond");
  // Position 11 is the end of what the cut left: 4 + 1 + 6.
  Send(b, MLM_SETSEL, 11, 11);
  platform.headless()->Char('v', KC_CTRL);
  Pump();
  EXPECT_EQ(Text(b), "line\nsecondfirst ");
  // Cuts the word without its space, and replaces what the clipboard held, so the paste at 0
  // restores the line.
  Send(a, MLM_SETSEL, 0, 5);
  EXPECT_TRUE(Send(a, MLM_CUT));
  EXPECT_EQ(Text(a), " line\nsecond");
  Send(a, MLM_SETSEL, 0, 0);
  EXPECT_TRUE(Send(a, MLM_PASTE));
  EXPECT_EQ(Text(a), "first line\nsecond");
}

TEST_F(Mle, EveryFaceOfTheSystemIsTakenAndABadRecordIsRefused) {
  HWND m = Make(0, "text");
  HPS hps = WinGetPS(m);
  LONG count = 0;
  // Asked with a count of 0, the call fills nothing and answers how many fonts there are.
  const LONG total = GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, nullptr, &count, sizeof(FONTMETRICS), nullptr);
  std::vector<FONTMETRICS> fonts(static_cast<size_t>(total));
  // The count is read and written by the call, so it must be set again before the one that fills
  // the array.
  count = total;
  GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, nullptr, &count, sizeof(FONTMETRICS), fonts.data());
  WinReleasePS(hps);
  ASSERT_GT(count, 0);
  for (const FONTMETRICS& fm : fonts) {
    FATTRS f{};
    f.usRecordLength = sizeof f;
    std::memcpy(f.szFacename, fm.szFacename, FACESIZE);
    f.lMaxBaselineExt = 16;
    EXPECT_TRUE(Send(m, MLM_SETFONT, MPFROMP(&f), nullptr)) << fm.szFacename;
    FATTRS back{};
    EXPECT_TRUE(Send(m, MLM_QUERYFONT, MPFROMP(&back), nullptr));
    // The name must come back as it was given, not as that of some substitute face.
    EXPECT_STREQ(back.szFacename, fm.szFacename);
  }
  FATTRS bad{};
  // The name is a good one, so the wrong record length alone is the reason for the refusal.
  bad.usRecordLength = 20;
  std::strcpy(bad.szFacename, "Helv");
  EXPECT_FALSE(Send(m, MLM_SETFONT, MPFROMP(&bad), nullptr));
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_PARAMETER);
  // The length is right now, which leaves the negative height as the only fault.
  bad.usRecordLength = sizeof bad;
  bad.lMaxBaselineExt = -5;
  EXPECT_FALSE(Send(m, MLM_SETFONT, MPFROMP(&bad), nullptr));
  EXPECT_NE(ERRORIDERROR(WinGetLastError(hab)), 0u);
  // No record: the control's own font again.
  EXPECT_TRUE(Send(m, MLM_SETFONT, nullptr, nullptr));
}

TEST_F(Mle, ColoursFromTheTemplateUntilChanged) {
  std::vector<char> pres = Colors({{PP_FOREGROUNDCOLOR, 0x000000}, {PP_BACKGROUNDCOLOR, 0xFFFF65}});
  HWND m = Make(MLS_WORDWRAP, "", 10, 10, 100, 60, 7, pres.data());
  EXPECT_EQ(Send(m, MLM_QUERYBACKCOLOR), 0xFFFF65);
  EXPECT_EQ(Send(m, MLM_QUERYTEXTCOLOR), 0x000000);
  EXPECT_EQ(Send(m, MLM_SETBACKCOLOR, 0x00FF00), 0xFFFF65) << "answers the colour before";
  EXPECT_EQ(Send(m, MLM_QUERYBACKCOLOR), 0x00FF00);
  Pump();
  SWP swp;
  WinQueryWindowPos(m, &swp);
  // Five pixels above the lower edge, well under the single line of an empty text, so the pixel
  // shows the plain background.
  EXPECT_EQ(os2::win::WindowBuffer(top)->AtPm(swp.x + 50, swp.y + 5), 0x00FF00u);
  ULONG dropped = 0x123456;  // a colour dropped from the palette
  // A presentation parameter set later has to win over the colour set by message, although a
  // message colour normally goes first.
  WinSetPresParam(m, PP_BACKGROUNDCOLOR, sizeof dropped, &dropped);
  EXPECT_EQ(Send(m, MLM_QUERYBACKCOLOR), 0x123456);
}

TEST_F(Mle, AColourOrFontDroppedOnTheEditorIsItsOwn) {
  HWND m = Make(MLS_WORDWRAP, "text", 10, 10, 100, 60);
  DRAGVALUE v{};
  v.kind = DRAGVALUE_COLOR;
  v.rgb = 0x3366CC;
  // The editor covers 60 to 160 across and 60 to 120 up on the screen, so (110, 90) is inside it.
  // The last argument picks the colour: FALSE the background, TRUE the text.
  ASSERT_TRUE(WinDropValue(50 + 60, 50 + 40, &v, FALSE));  // the editor's screen point
  EXPECT_EQ(Send(m, MLM_QUERYBACKCOLOR), 0x3366CC);
  v.rgb = 0x800000;
  ASSERT_TRUE(WinDropValue(50 + 60, 50 + 40, &v, TRUE));
  EXPECT_EQ(Send(m, MLM_QUERYTEXTCOLOR), 0x800000);
  EXPECT_EQ(Send(m, MLM_QUERYBACKCOLOR), 0x3366CC);
  Pump();
  SWP swp;
  WinQueryWindowPos(m, &swp);
  // Near the right edge, beyond the short word, where no letter can cover the background.
  EXPECT_EQ(os2::win::WindowBuffer(top)->AtPm(swp.x + 90, swp.y + 5), 0x3366CCu) << "repainted in the new colour";
}

TEST_F(Mle, ScrollingByMessageKeepsTheScrollBarSet) {
  std::string text;
  // The last line end opens an empty line as well, so there are 101 lines, numbered 0 to 100.
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\n";
  HWND m = Make(MLS_VSCROLL | MLS_BORDER, text.c_str());
  auto firstLine = [&] { return Send(m, MLM_LINEFROMCHAR, Send(m, MLM_QUERYFIRSTCHAR)); };
  CLASSINFO ci;
  // The scroll bar's position is compared only if its window class is registered; the scrolling
  // itself is checked either way.
  const bool bars = WinQueryClassInfo(hab, WC_SCROLLBAR, &ci);
  HWND sb = NULLHANDLE;
  HENUM children = WinBeginEnumWindows(m);
  while (HWND h = WinGetNextWindow(children)) sb = h;
  WinEndEnumWindows(children);
  // Each row goes on from where the one before left the view: tracking to 3 and then one line up
  // gives 2. A first of -1 marks the position past the end, where the exact line depends on the
  // font.
  struct {
    USHORT code;
    SHORT pos;
    LONG first;
  } rows[] = {{SB_LINEDOWN, 0, 1}, {SB_LINEDOWN, 0, 2}, {SB_LINEUP, 0, 1}, {SB_SLIDERPOSITION, 50, 50},
              {SB_SLIDERTRACK, 3, 3},  {SB_LINEUP, 0, 2},   {SB_SLIDERPOSITION, 1000, -1}};
  for (auto& r : rows) {
    WinSendMsg(m, WM_VSCROLL, MPFROMSHORT(0), MPFROM2SHORT(r.pos, r.code));
    if (r.first >= 0) {
      EXPECT_EQ(firstLine(), r.first) << r.code << " " << r.pos;
    }
    if (bars && sb) {
      // The bar must agree with the view after each step, also when the requested position was cut
      // back.
      EXPECT_EQ(Send(sb, SBM_QUERYPOS), firstLine());
    }
  }
  const LONG last = firstLine();
  EXPECT_GT(last, 80) << "the end is as far as it goes";
  EXPECT_LT(last, 101);
  WinSendMsg(m, WM_VSCROLL, MPFROMSHORT(0), MPFROM2SHORT(0, SB_PAGEUP));
  EXPECT_LT(firstLine(), last - 1);
  // The caret is scrolled into view.
  Key(m, VK_HOME, KC_CTRL);
  EXPECT_EQ(firstLine(), 0);
  Key(m, VK_END, KC_CTRL);
  // With the caret at the end of the text the view is back at the furthest position found above.
  EXPECT_EQ(firstLine(), last);
}

TEST_F(Mle, MouseClickDragDoubleClickAndShiftClick) {
  HWND m = Make(0, "alpha beta gamma", 10, 10, 300, 60);
  RECTL r;
  WinQueryWindowRect(m, &r);
  // The upper edge is at 120 on the screen and y grows upwards, so 10 pixels below it is 110.
  const LONG y = 50 + 10 + 60 - 10;  // the first row, in screen coordinates
  const LONG x0 = 50 + 10 + 3;
  os2::HeadlessScreen* s = platform.headless();
  s->Click(x0, y);
  Pump();
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), m);
  EXPECT_EQ(Send(m, MLM_QUERYSEL, static_cast<LONG>(MLFQS_CURSORSEL)), 0);
  // Shift+click at the end extends from the caret.
  s->Click(50 + 10 + 290, y, 1, KC_SHIFT);
  Pump();
  EXPECT_EQ(Send(m, MLM_QUERYSEL, static_cast<LONG>(MLFQS_ANCHORSEL)), 0);
  // The click is right of the text and so goes to its end: 5 + 1 + 4 + 1 + 5 = 16.
  EXPECT_EQ(Send(m, MLM_QUERYSEL, static_cast<LONG>(MLFQS_CURSORSEL)), 16);
  // Double click on the first word.
  s->DoubleClick(x0 + 6, y);
  Pump();
  EXPECT_EQ(Send(m, MLM_QUERYSEL, static_cast<LONG>(MLFQS_MINSEL)), 0);
  // The word alone, without the space after it.
  EXPECT_EQ(Send(m, MLM_QUERYSEL, static_cast<LONG>(MLFQS_MAXSEL)), 5);
  // Drag from the right end to the start: everything selected, the anchor where it began.
  s->MouseMove(50 + 10 + 290, y);
  s->ButtonDown(1);
  s->MouseMove(x0 - 2, y);
  s->ButtonUp(1);
  Pump();
  EXPECT_EQ(Send(m, MLM_QUERYSEL, static_cast<LONG>(MLFQS_ANCHORSEL)), 16);
  EXPECT_EQ(Send(m, MLM_QUERYSEL, static_cast<LONG>(MLFQS_CURSORSEL)), 0);
  // The release has to give back the capture that the drag took, or other windows would get no
  // mouse input.
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
  // A disabled editor takes no input.
  WinEnableWindow(m, FALSE);
  s->Click(x0, y);
  Pump();
  EXPECT_EQ(Send(m, MLM_QUERYSEL, static_cast<LONG>(MLFQS_CURSORSEL)), 0);
}

// A key typed into a long wrapped note invalidates the row it changed, not
// the window: the rows above and below (moved in the text, but reading the
// same) stay as they are.
TEST_F(Mle, AKeyRepaintsOnlyTheRowsThatChanged) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + "\n";
  HWND m = Make(MLS_WORDWRAP | MLS_VSCROLL, text.c_str(), 10, 10, 300, 200);
  WinSetFocus(HWND_DESKTOP, m);
  const LONG row3 = Send(m, MLM_CHARFROMLINE, 3);
  // Between the second and third letter of the row, so the key gives "lixne 3".
  Send(m, MLM_SETSEL, row3 + 2, row3 + 2);
  Pump();
  RECTL none;
  // Nothing may be left to repaint here, or the rectangle read below would not come from the key
  // alone.
  EXPECT_FALSE(WinQueryUpdateRect(m, &none));
  // Sent directly and not pumped, so no WM_PAINT can empty the update rectangle before it is read.
  WinSendMsg(m, WM_CHAR, MPFROMSH2CH(KC_CHAR, 1, 0), MPFROM2SHORT('x', 0));
  RECTL u;
  ASSERT_TRUE(WinQueryUpdateRect(m, &u));
  const LONG lh = os2::ctl::MleStateOf(m)->LineHeight();
  EXPECT_LE(u.yTop - u.yBottom, lh) << "one row";
  // Row 3 begins three line heights below the upper edge. With a line height of 16 the rectangle
  // must lie below 152 and not under 120, which leaves some play for the inset of the text.
  EXPECT_LT(u.yTop, 200 - 3 * lh);
  EXPECT_GE(u.yBottom, 200 - 5 * lh);
  Pump();
  EXPECT_NE(Text(m).find("lixne 3\n"), std::string::npos);
}

// One picture: wrapped text with a selection and the caret (focused, border,
// scroll bar), a read-only editor and a disabled one.
TEST_F(Mle, Snapshot) {
  WinSetWindowPos(top, 0, 0, 0, 360, 130, SWP_SIZE);
  ULONG back = 0xCCCCCC;
  WinSetPresParam(top, PP_BACKGROUNDCOLOR, sizeof back, &back);
  FATTRS f{};
  f.usRecordLength = sizeof f;
  std::strcpy(f.szFacename, "Helv");
  f.lMaxBaselineExt = 13;
  HWND a = Make(MLS_WORDWRAP | MLS_BORDER | MLS_VSCROLL, "The quick brown fox jumps over the lazy dog.\nSecond line",
                5, 5, 160, 120, 1);
  HWND b = Make(MLS_READONLY | MLS_BORDER, "Read-only text", 175, 70, 180, 55, 2);
  HWND c = Make(MLS_BORDER, "Disabled text", 175, 5, 180, 55, 3);
  // A fixed face and height for all three, so that the picture does not depend on the default
  // font.
  for (HWND h : {a, b, c}) Send(h, MLM_SETFONT, MPFROMP(&f), nullptr);
  WinEnableWindow(c, FALSE);
  // Selects "quick brown", bytes 4 to 15.
  Send(a, MLM_SETSEL, 4, 15);
  WinSetFocus(HWND_DESKTOP, a);
  WinInvalidateRect(top, nullptr, TRUE);
  Pump();
  const os2::FrameBuffer& fb = *os2::win::WindowBuffer(top);
  const std::string path = std::string(VX_CTL_TESTDATA) + "/mle_states.png";
  // With this variable set the test writes the picture and returns without comparing anything.
  if (std::getenv("VX_UPDATE_SNAPSHOTS")) {
    ASSERT_TRUE(os2::gpi::WritePng(fb, path));
    return;
  }
  os2::FrameBuffer expected;
  ASSERT_TRUE(os2::gpi::ReadPng(path, &expected)) << "missing snapshot " << path;
  // The sizes must match before the loop, which uses the index of one picture in the other.
  ASSERT_EQ(expected.width, fb.width);
  ASSERT_EQ(expected.height, fb.height);
  int diffs = 0;
  for (size_t i = 0; i < fb.pixels.size(); ++i) diffs += fb.pixels[i] != expected.pixels[i];
  // There is no tolerance: a single differing pixel fails the test.
  EXPECT_EQ(diffs, 0);
}

}  // namespace
