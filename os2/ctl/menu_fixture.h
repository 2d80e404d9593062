// Test fixture of the menus: a logging frame (CS_FRAME, the default frame
// processing of the window manager) with a client, a menu bar and a system
// menu, input on the headless screen, and the menu messages the frame gets
// compared by name, id and flag.
#pragma once

#include "os2/ctl/menu.h"
#include "os2/win/win_fixture.h"

#include <string>
#include <vector>

namespace menutest {
using namespace wintest;

// One notification as the owner sees it: the message, the low and high words
// of mp1, and the low and high words of mp2.
struct Note {
  ULONG msg;
  USHORT id;
  USHORT flag = 0;
  USHORT src = 0;
  USHORT mouse = 0;
  bool operator==(const Note&) const = default;
};

inline std::string Text(const Note& n) {
  std::string s = Name(n.msg) + " " + std::to_string(n.id);
  if (n.msg == WM_MENUSELECT) s += n.flag ? " chosen" : "";
  if (n.msg == WM_COMMAND || n.msg == WM_SYSCOMMAND || n.msg == WM_HELP)
    s += " src " + std::to_string(n.src) + (n.mouse ? " mouse" : "");
  return s;
}

// Commands, WM_INITMENU, WM_MENUSELECT and WM_MENUEND that reached a window.
inline std::vector<Note> Notes(HWND hwnd) {
  std::vector<Note> out;
  for (const Logged& e : Log().Only({WM_INITMENU, WM_MENUSELECT, WM_MENUEND, WM_COMMAND, WM_SYSCOMMAND, WM_HELP})) {
    if (e.hwnd != hwnd) continue;
    Note n{e.msg, SHORT1FROMMP(e.mp1)};
    if (e.msg == WM_MENUSELECT) n.flag = SHORT2FROMMP(e.mp1);
    if (e.msg == WM_COMMAND || e.msg == WM_SYSCOMMAND || e.msg == WM_HELP) {
      n.src = SHORT1FROMMP(e.mp2);
      n.mouse = SHORT2FROMMP(e.mp2);
    }
    out.push_back(n);
  }
  return out;
}

inline ::testing::AssertionResult SameNotes(const std::vector<Note>& actual, const std::vector<Note>& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::string text = "expected:\n";
  for (const Note& n : expected) text += "  " + Text(n) + "\n";
  text += "actual:\n";
  for (const Note& n : actual) text += "  " + Text(n) + "\n";
  return ::testing::AssertionFailure() << text;
}

inline Note Init(USHORT id) { return {WM_INITMENU, id}; }
inline Note Select(USHORT id) { return {WM_MENUSELECT, id, FALSE}; }
inline Note Chosen(USHORT id) { return {WM_MENUSELECT, id, TRUE}; }
inline Note End(USHORT id) { return {WM_MENUEND, id}; }
inline Note Command(USHORT id, bool mouse) { return {WM_COMMAND, id, 0, CMDSRC_MENU, mouse}; }
inline Note SysCommand(USHORT id, USHORT src, bool mouse = false) { return {WM_SYSCOMMAND, id, 0, src, mouse}; }

struct ItemSpec {
  USHORT id;
  const char* text;  // null: a separator
  USHORT attr = 0;
  std::vector<ItemSpec> sub = {};
};

// Inserts items at the end of a menu, making their submenus on the way.
inline void Fill(HWND menu, const std::vector<ItemSpec>& items) {
  for (const ItemSpec& s : items) {
    MENUITEM mi{MIT_END, static_cast<USHORT>(s.text ? MIS_TEXT : MIS_SEPARATOR), s.attr, s.id, 0, 0};
    if (!s.sub.empty()) {
      mi.afStyle |= MIS_SUBMENU;
      mi.hwndSubMenu = WinCreateWindow(HWND_OBJECT, WC_MENU, "", 0, 0, 0, 0, 0, 0, HWND_TOP, s.id, nullptr, nullptr);
      Fill(mi.hwndSubMenu, s.sub);
    }
    WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&mi), MPFROMP(s.text));
  }
}

inline constexpr ULONG WM_TESTGUARD = WM_USER + 77;

class MenuTest : public WinTest {
 public:
  void SetUp() override {
    WinTest::SetUp();
    screen = platform.headless();
    ASSERT_TRUE(WinRegisterClass(hab, "Guard", GuardProc, 0, 0));
    frame = Top("F", 100, 300, 400, 300);
    client = Child(frame, FID_CLIENT, 0, 0, 400, 250, frame);
    sysmenu = WinCreateWindow(frame, WC_MENU, "", MS_TITLEBUTTON | WS_VISIBLE, 0, 278, 22, 22, frame, HWND_TOP,
                              FID_SYSMENU, nullptr, nullptr);
    bar = WinCreateWindow(frame, WC_MENU, "", MS_ACTIONBAR | WS_VISIBLE, 0, 256, 400, 22, frame, HWND_TOP, FID_MENU,
                          nullptr, nullptr);
    guard = WinCreateWindow(HWND_OBJECT, "Guard", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
    ASSERT_NE(bar, NULLHANDLE);
    ASSERT_NE(sysmenu, NULLHANDLE);
    Fill(bar, {{2000, "~File", 0, {{2001, "~Save\tCtrl+S"}, {2002, "E~xit"}}},
               {2003, "~Information", 0, {{2005, "~Product Information"}}},
               {2006, "~Options", 0,
                {{2007, "~New"},
                 {2011, "~Delete Note", MIA_DISABLED},
                 {0xFFFF, nullptr},
                 {2020, "~More", 0, {{2021, "~First"}, {2022, "~Second"}}},
                 {2013, "Note Detai~ls       Alt+D"}}}});
    WinSetFocus(HWND_DESKTOP, client);
    Pump();
    s_guardSawMenu = false;
    s_snapshot = {};
    s_snapshotOf = 0;
    Log().Clear();
  }

  // Marks the end of the injected input: if a menu is still open when the loop
  // reaches this, the guard closes it (and the test learns it was open).
  void EndOfInput() { WinPostMsg(guard, WM_TESTGUARD, MPFROMHWND(bar), MPFROMHWND(sysmenu)); }
  // Takes the picture of a window (painted first) when the guard is reached.
  void SnapshotAtEnd(HWND hwnd) { s_snapshotOf = hwnd; }

  // The centre of an item in screen coordinates; the menu must be where it is
  // shown (a bar, or a pull-down that is open).
  POINTL Center(HWND menu, USHORT id) {
    RECTL r{};
    EXPECT_TRUE(WinSendMsg(menu, MM_QUERYITEMRECT, MPFROM2SHORT(id, FALSE), MPFROMP(&r)));
    POINTL p{(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
    WinMapWindowPoints(menu, HWND_DESKTOP, &p, 1);
    return p;
  }
  // Where an item of the pull-down of a bar item will be once it drops down:
  // the pull-down hangs from the bar item's lower-left corner.
  POINTL CenterWhenDropped(USHORT barItem, USHORT id) {
    HWND sub = SubmenuOf(bar, barItem);
    os2::ctl::Menu* m = os2::ctl::MenuOf(sub);
    os2::ctl::LayOut(*m);
    RECTL bi{}, r{};
    WinSendMsg(bar, MM_QUERYITEMRECT, MPFROM2SHORT(barItem, FALSE), MPFROMP(&bi));
    WinSendMsg(sub, MM_QUERYITEMRECT, MPFROM2SHORT(id, FALSE), MPFROMP(&r));
    POINTL corner{bi.xLeft, bi.yBottom};
    WinMapWindowPoints(bar, HWND_DESKTOP, &corner, 1);
    return POINTL{corner.x + (r.xLeft + r.xRight) / 2, corner.y - m->cy + (r.yBottom + r.yTop) / 2};
  }
  static HWND SubmenuOf(HWND menu, USHORT id) {
    MENUITEM mi{};
    WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(id, TRUE), MPFROMP(&mi));
    return mi.hwndSubMenu;
  }
  void Click(POINTL p) { screen->Click(p.x, p.y); }

  static MRESULT GuardProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_TESTGUARD) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    if (s_snapshotOf) {
      WinUpdateWindow(s_snapshotOf);
      s_snapshot = os2::Platform::Current().headless()->Snapshot();
    }
    for (HWND menu : {HWNDFROMMP(mp1), HWNDFROMMP(mp2)})
      if (os2::ctl::InMenuMode(menu)) {
        s_guardSawMenu = true;
        WinSendMsg(menu, MM_ENDMENUMODE, MPFROMSHORT(TRUE), nullptr);
      }
    return nullptr;
  }

  os2::HeadlessScreen* screen = nullptr;
  HWND frame = 0, client = 0, bar = 0, sysmenu = 0, guard = 0;
  static inline bool s_guardSawMenu = false;
  static inline os2::FrameBuffer s_snapshot;
  static inline HWND s_snapshotOf = 0;
};

}  // namespace menutest
