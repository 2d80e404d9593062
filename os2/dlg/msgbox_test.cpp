// WinMessageBox: every button set answered by mouse and by keys, the owner
// disabled while it runs, help, the layout, a box from a second thread, and
// the look of a box.
#include "os2/dlg/msgbox.h"

#include "os2/dlg/pmdlg.h"
#include "os2/win/win_fixture.h"
#include "os2/display/display.h"
#include "os2/gpi/gpi.h"

#include <atomic>
#include <deque>
#include <thread>

namespace {
using namespace wintest;

// What the test does to a box, one step at a time: each step runs from the
// message filter once everything the step before it caused has been
// dispatched (the step posts a marker after its input; the marker's turn
// comes after the input's). The first runs when the box's loop starts.
using Step = std::function<void(HWND box)>;
std::deque<Step> g_steps;
std::atomic<int> g_helpSeen{0};

BOOL BoxFilter(HAB, PQMSG q, ULONG msgf) {
  if (msgf != MSGF_MESSAGEBOX) return FALSE;
  if (q->msg == WM_HELP) ++g_helpSeen;
  if (q->msg == WM_NULL && !q->hwnd && !g_steps.empty()) {
    Step step = std::move(g_steps.front());
    g_steps.pop_front();
    step(WinQueryActiveWindow(HWND_DESKTOP));
    if (!g_steps.empty()) WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
    return TRUE;
  }
  return FALSE;
}

// The box's own frame, not a test's stand-in for WC_FRAME.
class MessageBox : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    owner = Top("owner", 10, 10, 300, 200);
    WinSetActiveWindow(HWND_DESKTOP, owner);
    g_helpSeen = 0;
    ASSERT_TRUE(WinSetHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(BoxFilter), 0));
  }
  void TearDown() override {
    WinReleaseHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(BoxFilter), 0);
    g_steps.clear();
    WinTest::TearDown();
  }
  ULONG Run(ULONG style, std::vector<Step> steps, const char* text = "Delete this note?") {
    g_steps.assign(steps.begin(), steps.end());
    WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
    ULONG answer = WinMessageBox(HWND_DESKTOP, owner, text, "Caption", 77, style);
    // A box answered before its last step leaves that step's marker behind
    // (a WM_QUIT that ended it stays for the test).
    g_steps.clear();
    QMSG q;
    while (WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE) && q.msg != WM_QUIT && WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE))
      WinDispatchMsg(hab, &q);
    return answer;
  }
  // The middle of a box's button on the screen.
  static POINTL Middle(HWND box, ULONG id) {
    SWP swp;
    WinQueryWindowPos(WinWindowFromID(box, id), &swp);
    POINTL p{swp.x + swp.cx / 2, swp.y + swp.cy / 2};
    WinMapWindowPoints(box, HWND_DESKTOP, &p, 1);
    return p;
  }
  static std::string Text(HWND h) {
    char buf[64] = "";
    WinQueryWindowText(h, sizeof buf, buf);
    return buf;
  }
  HWND owner = 0;
};

struct Set {
  ULONG style;
  std::vector<ULONG> ids;
  std::vector<std::string> labels;
  std::string mnemonics;  // the letter of each button, ' ' where it has none
};

const Set kSets[] = {
    {MB_OK, {MBID_OK}, {"OK"}, " "},
    {MB_OKCANCEL, {MBID_OK, MBID_CANCEL}, {"OK", "Cancel"}, "  "},
    {MB_RETRYCANCEL, {MBID_RETRY, MBID_CANCEL}, {"~Retry", "Cancel"}, "r "},
    {MB_ABORTRETRYIGNORE, {MBID_ABORT, MBID_RETRY, MBID_IGNORE}, {"~Abort", "~Retry", "~Ignore"}, "ari"},
    {MB_YESNO, {MBID_YES, MBID_NO}, {"~Yes", "~No"}, "yn"},
    {MB_YESNOCANCEL, {MBID_YES, MBID_NO, MBID_CANCEL}, {"~Yes", "~No", "Cancel"}, "yn "},
    {MB_CANCEL, {MBID_CANCEL}, {"Cancel"}, " "},
    {MB_ENTER, {MBID_ENTER}, {"~Enter"}, "e"},
};

TEST_F(MessageBox, EachButtonSetByMouse) {
  os2::HeadlessScreen* screen = platform.headless();
  for (const Set& s : kSets) {
    for (size_t i = 0; i < s.ids.size(); ++i) {
      std::vector<std::string> labels;
      bool ownerDisabled = false;
      ULONG id = 0;
      ULONG answer = Run(s.style | MB_QUERY, {[&](HWND box) {
                           for (ULONG b : s.ids) labels.push_back(Text(WinWindowFromID(box, b)));
                           ownerDisabled = !WinIsWindowEnabled(owner);
                           id = WinQueryWindowUShort(box, QWS_ID);
                           POINTL p = Middle(box, s.ids[i]);
                           screen->Click(p.x, p.y);
                         }});
      EXPECT_EQ(answer, s.ids[i]) << std::hex << s.style << " button " << i;
      EXPECT_EQ(labels, s.labels) << std::hex << s.style;
      EXPECT_TRUE(ownerDisabled);
      EXPECT_EQ(id, 77u);
      EXPECT_TRUE(WinIsWindowEnabled(owner));
      EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), owner);  // activation came back
    }
  }
}

TEST_F(MessageBox, EachButtonSetByKeys) {
  os2::HeadlessScreen* screen = platform.headless();
  auto key = [screen](USHORT vk) { return Step([screen, vk](HWND) { screen->Key(vk); }); };
  auto ch = [screen](char c, USHORT modifiers = 0) {
    return Step([screen, c, modifiers](HWND) { screen->Char(c, modifiers); });
  };
  for (const Set& s : kSets) {
    const bool cancel = std::find(s.ids.begin(), s.ids.end(), MBID_CANCEL) != s.ids.end();
    // Enter gives the default button; Esc is Cancel where there is one and
    // nothing elsewhere (the Enter after it answers then).
    EXPECT_EQ(Run(s.style, {key(VK_ENTER)}), s.ids[0]) << std::hex << s.style;
    EXPECT_EQ(Run(s.style, {key(VK_ESC), key(VK_ENTER)}), cancel ? MBID_CANCEL : s.ids[0]) << std::hex << s.style;
    for (size_t i = 0; i < s.ids.size(); ++i) {
      if (s.mnemonics[i] != ' ') {
        EXPECT_EQ(Run(s.style, {ch(s.mnemonics[i])}), s.ids[i]) << s.mnemonics[i];
        EXPECT_EQ(Run(s.style, {ch(s.mnemonics[i], os2::kAlt)}), s.ids[i]) << s.mnemonics[i];
      }
      // Tab and the arrows move along the buttons; Enter and the space bar press the one with the focus.
      std::vector<Step> tabs(i, key(VK_TAB)), arrows(i, key(VK_RIGHT));
      tabs.push_back(key(VK_ENTER));
      arrows.push_back(key(VK_SPACE));
      EXPECT_EQ(Run(s.style, tabs), s.ids[i]) << std::hex << s.style << " Tab " << i;
      EXPECT_EQ(Run(s.style, arrows), s.ids[i]) << std::hex << s.style << " Right " << i;
    }
  }
}

TEST(MessageBoxStyle, IconsAndLabels) {
  struct Row {
    ULONG style;
    LONG icon;
  } rows[] = {
      {MB_NOICON, 0},
      {MB_ERROR, SPTR_ICONERROR},
      {MB_ICONHAND, SPTR_ICONERROR},
      {MB_WARNING, SPTR_ICONWARNING},
      {MB_ICONEXCLAMATION, SPTR_ICONWARNING},
      {MB_INFORMATION, SPTR_ICONINFORMATION},
      {MB_QUERY, SPTR_ICONQUESTION},
      {MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2 | MB_MOVEABLE, SPTR_ICONQUESTION},
      {0x0050, 0},  // no icon of that number
  };
  for (const Row& r : rows) EXPECT_EQ(os2::dlg::MessageBoxIcon(r.style), r.icon) << std::hex << r.style;
  EXPECT_TRUE(os2::dlg::MessageBoxButtons(MB_ENTERCANCEL) == (std::vector<ULONG>{MBID_ENTER, MBID_CANCEL}));
  EXPECT_TRUE(os2::dlg::MessageBoxButtons(0x0009).empty());
  EXPECT_EQ(os2::dlg::MessageBoxDefault(0x0009), MBID_ERROR);
}

TEST_F(MessageBox, DefaultButtonTwoAndThree) {
  struct Row {
    ULONG style, expected;
  } rows[] = {{MB_YESNO | MB_DEFBUTTON2, MBID_NO},
              {MB_YESNOCANCEL | MB_DEFBUTTON3, MBID_CANCEL},
              {MB_OK | MB_DEFBUTTON2, MBID_OK},  // a default the set does not have: the first
              {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, MBID_RETRY}};
  for (const Row& r : rows) {
    HWND focus = 0, defaultButton = 0;
    ULONG answer = Run(r.style, {[&](HWND box) {
                         focus = WinQueryFocus(HWND_DESKTOP);
                         defaultButton = WinWindowFromID(box, r.expected);
                         platform.headless()->Key(VK_ENTER);
                       }});
    EXPECT_EQ(answer, r.expected);
    EXPECT_EQ(focus, defaultButton);
    EXPECT_EQ(os2::dlg::MessageBoxDefault(r.style), r.expected);
  }
}

TEST_F(MessageBox, TheOwnerTakesNoInputWhileItRuns) {
  HWND button = WinCreateWindow(owner, WC_BUTTON, "Delete", WS_VISIBLE, 10, 10, 80, 30, owner, HWND_TOP, 3013, nullptr,
                                nullptr);
  ULONG answer = Run(MB_YESNO, {[&](HWND) { platform.headless()->Click(10 + 10 + 40, 10 + 10 + 15); },
                                [&](HWND box) {
                                  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), box);  // still the box
                                  platform.headless()->Char('n');
                                }});
  EXPECT_EQ(answer, MBID_NO);
  Pump();
  EXPECT_TRUE(Log().Only({WM_COMMAND}).empty());  // the owner's button was not pressed
  WinDestroyWindow(button);
}

TEST_F(MessageBox, HelpButtonSendsWmHelpAndTheBoxStays) {
  ULONG answer = Run(MB_YESNO | MB_HELP, {[&](HWND box) {
                                             HWND help = WinWindowFromID(box, MBID_HELP);
                                             EXPECT_EQ(Text(help), "Help");
                                             EXPECT_TRUE(WinQueryWindowULong(help, QWL_STYLE) & BS_HELP);
                                             POINTL p = Middle(box, MBID_HELP);
                                             platform.headless()->Click(p.x, p.y);
                                           },
                                           [&](HWND) { platform.headless()->Key(VK_F1); },
                                           [&](HWND) { platform.headless()->Char('n'); }});
  EXPECT_EQ(answer, MBID_NO);
  EXPECT_EQ(g_helpSeen.load(), 2);  // the button and F1, through the message filter as every modal loop's WM_HELP
}

TEST_F(MessageBox, ClosedByTheDesktop) {
  struct Row {
    ULONG style, expected;
  } rows[] = {{MB_OKCANCEL, MBID_CANCEL}, {MB_OK, MBID_OK}, {MB_ENTER, MBID_ENTER}};
  for (const Row& r : rows) {
    EXPECT_EQ(Run(r.style, {[](HWND box) { WinPostMsg(box, WM_CLOSE, nullptr, nullptr); }}), r.expected);
  }
  // Yes or No must be chosen: closing does not choose for the user.
  EXPECT_EQ(Run(MB_YESNO, {[](HWND box) {
                          WinPostMsg(box, WM_CLOSE, nullptr, nullptr);
                          WinPostMsg(box, WM_CHAR, MPFROMSH2CH(KC_CHAR, 1, 0), MPFROM2SHORT('y', 0));
                        }}),
            MBID_YES);
}

TEST_F(MessageBox, CentredOnTheScreenWithTheTextWrapped) {
  const std::string longText =
      "The data file present is invalid for this version of Velluno/2. It will be copied to Vellux.Bak.";
  SWP swp{};
  Run(MB_OK | MB_WARNING,
      {[&](HWND box) {
        WinQueryWindowPos(box, &swp);
        platform.headless()->Key(VK_ENTER);
      }},
      longText.c_str());
  EXPECT_EQ(swp.x, (1024 - swp.cx) / 2);
  EXPECT_EQ(swp.y, (768 - swp.cy) / 2);

  const std::vector<std::string> labels{"OK"};
  auto narrow = os2::dlg::LayOutMessageBox(longText, "Version Control", true, labels, 240);
  EXPECT_LE(narrow.text.xRight - narrow.text.xLeft, 240);
  EXPECT_GE(narrow.text.yTop - narrow.text.yBottom, 3 * 16);  // several lines
  auto wide = os2::dlg::LayOutMessageBox("Short.", "Version Control", false, labels, 240);
  EXPECT_EQ(wide.text.yTop - wide.text.yBottom, 16);  // one line
  EXPECT_EQ(wide.text.xLeft, 0);                      // no icon beside it
  for (const auto& l : {narrow, wide}) {
    // Everything inside the box, the buttons below the text.
    EXPECT_GE(l.textArea.xLeft, 0);
    EXPECT_LE(l.textArea.xRight, l.cx);
    EXPECT_LT(l.buttons[0].yTop, l.textArea.yBottom);
  }
  HPS hps = WinGetScreenPS(HWND_DESKTOP);
  const auto lines = os2::dlg::WrapText(hps, "one two\n\nthree", 0x7FFF);
  WinReleasePS(hps);
  EXPECT_EQ(lines, (std::vector<std::string>{"one two", "", "three"}));
}

TEST_F(MessageBox, WithoutADisplayTheDefaultAnswersAtOnce) {
  os2::SetDisplayLost(true);
  const HWND topBefore = WinQueryWindow(HWND_DESKTOP, QW_TOP);
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, owner, "Save?", "Save", 4, MB_YESNO | MB_DEFBUTTON2), MBID_NO);
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), topBefore);
  os2::SetDisplayLost(false);
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, owner, "Bad", "Bad", 4, 0x000F), MBID_ERROR);
}

TEST_F(MessageBox, QuitEndsTheBoxAndReachesTheLoopOutside) {
  ULONG answer = Run(MB_OKCANCEL, {[](HWND) { WinPostMsg(NULLHANDLE, WM_QUIT, nullptr, nullptr); }});
  EXPECT_EQ(answer, MBID_ERROR);
  QMSG q;
  EXPECT_FALSE(WinGetMsg(hab, &q, 0, 0, 0));
  EXPECT_EQ(q.msg, WM_QUIT);
  EXPECT_TRUE(WinIsWindowEnabled(owner));
}

// A box from a thread that has no queue of its own, owned by a window of the
// test's thread, which goes on answering its messages meanwhile.
std::atomic<HWND> g_box{0};
MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_ACTIVATE && !SHORT1FROMMP(mp1) && HWNDFROMMP(mp2)) {
    // The box became active: the focus is on its default button already.
    g_box = HWNDFROMMP(mp2);
    WinPostMsg(hwnd, WM_USER + 1, nullptr, nullptr);
  }
  if (msg == WM_USER + 1) os2::Platform::Current().headless()->Char('n');
  return LoggingProc(hwnd, msg, mp1, mp2);
}

TEST_F(MessageBox, FromASecondThread) {
  WinSubclassWindow(owner, OwnerProc);
  g_box = 0;
  Log().Clear();
  std::atomic<ULONG> answer{0};
  std::atomic<bool> boxThreadHadQueueAfter{true};
  std::thread boxThread([&] {
    answer = WinMessageBox(HWND_DESKTOP, owner, "From the alarm thread", "Alarm", 5, MB_YESNO | MB_INFORMATION);
    QMSG q;
    boxThreadHadQueueAfter = WinPeekMsg(0, &q, 0, 0, 0, PM_NOREMOVE) || ERRORIDERROR(WinGetLastError(0)) != PMERR_NO_MSG_QUEUE;
    WinPostMsg(owner, WM_USER + 2, nullptr, nullptr);
  });
  QMSG q;
  while (WinGetMsg(hab, &q, 0, 0, 0)) {
    WinDispatchMsg(hab, &q);
    if (q.msg == WM_USER + 2) break;
  }
  boxThread.join();
  EXPECT_EQ(answer.load(), MBID_NO);
  EXPECT_NE(g_box.load(), NULLHANDLE);
  EXPECT_FALSE(WinIsWindow(hab, g_box.load()));
  EXPECT_FALSE(boxThreadHadQueueAfter.load());  // the queue made for the box went with it
  auto enables = Log().Only({WM_ENABLE});
  ASSERT_EQ(enables.size(), 2u);
  EXPECT_EQ(LONGFROMMP(enables[0].mp1), FALSE);
  EXPECT_EQ(LONGFROMMP(enables[1].mp1), TRUE);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), owner);
}

TEST_F(MessageBox, Snapshot) {
  const char* text = "Do you wish to cancel system shutdown? Notes that could not be saved stay as they are until "
                     "the next save.";
  os2::FrameBuffer shot;
  Run(MB_YESNOCANCEL | MB_ICONQUESTION | MB_HELP | MB_DEFBUTTON2, {[&](HWND box) {
    Pump();
    SWP swp;
    WinQueryWindowPos(box, &swp);
    os2::FrameBuffer screen = platform.headless()->Snapshot();
    shot.Resize(swp.cx, swp.cy);
    for (LONG y = 0; y < swp.cy; ++y)
      for (LONG x = 0; x < swp.cx; ++x) shot.Row(y)[x] = screen.Row(768 - (swp.y + swp.cy) + y)[swp.x + x];
    platform.headless()->Key(VK_ESC);
  }}, text);
  const std::string path = std::string(VX_DLG_TESTDATA) + "/msgbox.png";
  if (std::getenv("VX_UPDATE_SNAPSHOTS")) {
    ASSERT_TRUE(os2::gpi::WritePng(shot, path));
    return;
  }
  os2::FrameBuffer expected;
  ASSERT_TRUE(os2::gpi::ReadPng(path, &expected)) << "missing snapshot " << path;
  ASSERT_EQ(expected.width, shot.width);
  ASSERT_EQ(expected.height, shot.height);
  EXPECT_TRUE(expected.pixels == shot.pixels) << "the box looks different from " << path;
}

}  // namespace
