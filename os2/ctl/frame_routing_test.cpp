// What a frame passes on to its client: the client's answer is the frame's,
// and a client that sends such a message back to its frame does not start an
// endless round.
#include "os2/ctl/frame_fixture.h"

#include <algorithm>
#include <iterator>

namespace {
using namespace frametest;

constexpr ULONG kAppMessage = 0x1008;  // a program's own message (WM_USER + 8)
constexpr ULONG kAnswer = 0x42;

MRESULT Answers(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  LoggingProc(hwnd, msg, mp1, mp2);
  return MRFROMLONG(kAnswer);
}

const ULONG kRouted[] = {WM_COMMAND, WM_CONTROL, WM_CLOSE, WM_ERASEBACKGROUND, WM_MINMAXFRAME, WM_HELP, kAppMessage};

// Sends the frame's messages back to its frame and answers the frame's answer + 1.
MRESULT SendsBack(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (std::find(std::begin(kRouted), std::end(kRouted), msg) == std::end(kRouted))
    return LoggingProc(hwnd, msg, mp1, mp2);
  Log().Add(hwnd, msg, mp1, mp2, t_depth);
  ++t_depth;
  MRESULT r = WinSendMsg(WinQueryWindow(hwnd, QW_PARENT), msg, mp1, mp2);
  --t_depth;
  return MRFROMLONG(LONGFROMMR(r) + 1);
}

class Routing : public FrameTest {
 protected:
  size_t ToClient(ULONG msg) {
    size_t n = 0;
    for (const Logged& l : Got({msg})) n += l.hwnd == client;
    return n;
  }
};

TEST_F(Routing, ClientAnswersForTheFrame) {
  HWND f = Frame(FCF_TITLEBAR | FCF_SYSMENU);
  WinSubclassWindow(client, Answers);
  for (ULONG msg : kRouted) {
    SCOPED_TRACE(Name(msg));
    Log().Clear();
    MRESULT r = WinSendMsg(f, msg, MPFROMLONG(7), MPFROMLONG(9));
    EXPECT_EQ(LONGFROMMR(r), kAnswer);
    auto got = Got({msg});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].hwnd, client);
    EXPECT_EQ(LONGFROMMP(got[1].mp1), 7u);
    EXPECT_EQ(LONGFROMMP(got[1].mp2), 9u);
  }
  // Messages of the frame's own stay with it.
  Log().Clear();
  WinSendMsg(f, WM_QUERYFRAMECTLCOUNT, nullptr, nullptr);
  WinSendMsg(f, WM_SYSCOMMAND, MPFROMSHORT(0x7777), nullptr);
  EXPECT_EQ(ToClient(WM_QUERYFRAMECTLCOUNT) + ToClient(WM_SYSCOMMAND), 0u);
}

TEST_F(Routing, NoEndlessRoundWhenTheClientSendsItBack) {
  HWND f = Frame(FCF_TITLEBAR);
  WinSubclassWindow(client, SendsBack);
  for (ULONG msg : kRouted) {
    SCOPED_TRACE(Name(msg));
    Log().Clear();
    MRESULT r = WinSendMsg(f, msg, nullptr, nullptr);
    // The frame's second look at it is the default procedure's (0 for all of these).
    EXPECT_EQ(LONGFROMMR(r), 1u);
    EXPECT_EQ(ToClient(msg), 1u);
  }
  // The default for a WM_CLOSE that came back: the program ends, once.
  QMSG q;
  int quits = 0;
  for (int i = 0; i < 100 && WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE); ++i) {
    quits += q.msg == WM_QUIT;
    WinDispatchMsg(hab, &q);
  }
  EXPECT_EQ(quits, 1);
  // The same holds for the keyboard, which the client's default sends to its owner.
  WinSetFocus(HWND_DESKTOP, f);
  Log().Clear();
  screen->Char('k');
  Pump();
  EXPECT_EQ(ToClient(WM_CHAR), 2u);  // key down and key up, each once
}

// A frame without a client (a dialog) answers such messages itself.
TEST_F(Routing, FrameWithoutClient) {
  FRAMECDATA fcd{sizeof(FRAMECDATA), FCF_TITLEBAR, 0, 0};
  HWND f = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "", WS_VISIBLE, 0, 0, 100, 100, 0, HWND_TOP, 1, &fcd, nullptr);
  EXPECT_EQ(WinSendMsg(f, WM_COMMAND, MPFROMSHORT(1), nullptr), nullptr);
  EXPECT_EQ(WinSendMsg(f, kAppMessage, nullptr, nullptr), nullptr);
  WinSetFocus(HWND_DESKTOP, f);
  screen->Char('k');
  Pump();
  EXPECT_EQ(Got({WM_CHAR}).size(), 2u) << "seen by the frame, and not passed round";
}

TEST_F(Routing, KeysReachTheClientOnceWhereverTheFocusIs) {
  HWND f = Frame(FCF_TITLEBAR | FCF_SYSMENU);
  HWND field = WinCreateWindow(client, kLogClass, "", WS_VISIBLE, 5, 5, 50, 20, client, HWND_TOP, 1, nullptr, nullptr);
  std::vector<std::pair<HWND, std::string>> labels = {{f, "frame"}, {client, "client"}, {field, "field"}};
  // The frame has the focus: the key goes on to the client, whose default
  // sends it to its owner, the frame, which does not send it round again.
  WinSetFocus(HWND_DESKTOP, f);
  Log().Clear();
  screen->Key(VK_F5);
  Pump();
  auto keys = Got({WM_CHAR});
  ASSERT_EQ(keys.size(), 6u);
  EXPECT_TRUE(Sequence({keys.begin(), keys.begin() + 3}, {{f, WM_CHAR}, {client, WM_CHAR}, {f, WM_CHAR}}, labels));
  // A control of the client has it: the control, its owner the client, the frame; once each.
  WinSetFocus(HWND_DESKTOP, field);
  Log().Clear();
  screen->Key(VK_F5);
  Pump();
  keys = Got({WM_CHAR});
  ASSERT_EQ(keys.size(), 6u);
  EXPECT_TRUE(Sequence({keys.begin(), keys.begin() + 3}, {{field, WM_CHAR}, {client, WM_CHAR}, {f, WM_CHAR}}, labels));
}

// Alt and a letter that no window used go to the menu bar, as its mnemonic;
// other unused keys stop at the frame.
TEST_F(Routing, UnusedAltKeysGoToTheMenuBar) {
  HWND f = Frame(FCF_TITLEBAR | FCF_SYSMENU);
  HWND menu = WinCreateWindow(f, WC_MENU, "", WS_VISIBLE | MS_ACTIONBAR, 0, 0, 0, 0, f, HWND_TOP, FID_MENU, nullptr, nullptr);
  WinSendMsg(f, WM_UPDATEFRAME, MPFROMLONG(FCF_MENU), nullptr);
  HWND field = WinCreateWindow(client, kLogClass, "", WS_VISIBLE, 5, 5, 50, 20, client, HWND_TOP, 1, nullptr, nullptr);
  for (HWND focus : {f, field}) {
    SCOPED_TRACE(focus == f ? "focus on the frame" : "focus in the client");
    WinSetFocus(HWND_DESKTOP, focus);
    Log().Clear();
    screen->Char('f', os2::kAlt);
    screen->Key(VK_F5);
    Pump();
    std::vector<Logged> toMenu;
    for (const Logged& l : Got({WM_CHAR}))
      if (l.hwnd == menu) toMenu.push_back(l);
    ASSERT_EQ(toMenu.size(), 1u) << "only Alt+F's key down";
    EXPECT_EQ(SHORT1FROMMP(toMenu[0].mp2) | 0x20, 'f');
    EXPECT_TRUE(SHORT1FROMMP(toMenu[0].mp1) & KC_ALT);
  }
}

}  // namespace
