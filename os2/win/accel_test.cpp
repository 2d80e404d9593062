// Accelerator tables: what a key becomes (a table of cases), which table wins
// (the frame's, then the queue's, then the system's), and the messages a key
// typed on the screen produces when it is taken from the queue.
#include "os2/win/win_fixture.h"

#include <cstring>
#include <functional>
#include <memory>

namespace {
using namespace wintest;

// An ACCELTABLE with n entries, as a program builds one in memory.
struct TableBuf {
  explicit TableBuf(std::initializer_list<ACCEL> entries) : bytes(sizeof(ACCELTABLE) + entries.size() * sizeof(ACCEL)) {
    auto* t = reinterpret_cast<ACCELTABLE*>(bytes.data());
    t->cAccel = static_cast<USHORT>(entries.size());
    t->codepage = 0;
    std::memcpy(t->aaccel, entries.begin(), entries.size() * sizeof(ACCEL));
  }
  ACCELTABLE* get() { return reinterpret_cast<ACCELTABLE*>(bytes.data()); }
  std::vector<unsigned char> bytes;
};

constexpr USHORT kAltVk = AF_VIRTUALKEY | AF_ALT;

QMSG Char(HWND hwnd, USHORT fs, USHORT ch, USHORT vk) {
  QMSG q{};
  q.hwnd = hwnd;
  q.msg = WM_CHAR;
  q.mp1 = MPFROMSH2CH(fs, 1, 0);
  q.mp2 = MPFROM2SHORT(ch, vk);
  return q;
}

class Accel : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    frame = Top("F", 0, 0, 200, 150);
    client = Child(frame, FID_CLIENT, 0, 0, 200, 150, frame);
    WinSetFocus(HWND_DESKTOP, client);
    Pump();
    Log().Clear();
  }
  // Commands and keys that reached the frame and the client.
  std::vector<Logged> Notable() { return Log().Only({WM_COMMAND, WM_SYSCOMMAND, WM_HELP, WM_CHAR}); }
  HWND frame = 0, client = 0;
};

TEST_F(Accel, KeysAndWhatTheyBecome) {
  TableBuf buf{{kAltVk, VK_F2, 100},
               {AF_CHAR | AF_ALT, 'd', 2013},
               {AF_CHAR | AF_CONTROL | AF_SHIFT, 'S', 300},
               {AF_VIRTUALKEY | AF_SYSCOMMAND, VK_F3, SC_MINIMIZE},
               {AF_VIRTUALKEY | AF_HELP, VK_F1, 400},
               {AF_VIRTUALKEY | AF_CONTROL, VK_HOME, 500}};
  HACCEL h = WinCreateAccelTable(hab, buf.get());
  ASSERT_NE(h, NULLHANDLE);
  struct Case {
    const char* what;
    USHORT fs, ch, vk;
    ULONG msg;  // WM_NULL: not translated
    USHORT cmd;
  };
  const USHORT down = KC_SCANCODE, vkey = KC_SCANCODE | KC_VIRTUALKEY;
  const Case cases[] = {
      {"Alt+F2", vkey | KC_ALT, 0, VK_F2, WM_COMMAND, 100},
      {"F2 without Alt", vkey, 0, VK_F2, WM_NULL, 0},
      {"Alt+Shift+F2", vkey | KC_ALT | KC_SHIFT, 0, VK_F2, WM_NULL, 0},
      {"Alt+F2 released", vkey | KC_ALT | KC_KEYUP | KC_PREVDOWN, 0, VK_F2, WM_NULL, 0},
      {"Alt+d", down | KC_ALT, 'd', 0, WM_COMMAND, 2013},
      {"Alt+D (Shift)", down | KC_ALT | KC_SHIFT, 'D', 0, WM_COMMAND, 2013},
      {"Alt+D (Caps Lock)", down | KC_ALT, 'D', 0, WM_COMMAND, 2013},
      {"d alone", down | KC_CHAR, 'd', 0, WM_NULL, 0},
      {"Ctrl+Alt+d", down | KC_ALT | KC_CTRL, 'd', 0, WM_NULL, 0},
      {"Ctrl+Shift+s", down | KC_CTRL | KC_SHIFT, 's', 0, WM_COMMAND, 300},
      {"Ctrl+s without the Shift the entry asks for", down | KC_CTRL, 's', 0, WM_NULL, 0},
      {"F3 as a system command", vkey, 0, VK_F3, WM_SYSCOMMAND, SC_MINIMIZE},
      {"F1 as help", vkey, 0, VK_F1, WM_HELP, 400},
      {"Ctrl+Home", vkey | KC_CTRL, 0, VK_HOME, WM_COMMAND, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QMSG q = Char(client, c.fs, c.ch, c.vk);
    BOOL done = WinTranslateAccel(hab, frame, h, &q);
    if (c.msg == WM_NULL) {
      EXPECT_FALSE(done);
      EXPECT_EQ(q.msg, WM_CHAR);
      EXPECT_EQ(q.hwnd, client);
      continue;
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(Name(q.msg), Name(c.msg));
    EXPECT_EQ(q.hwnd, frame);
    EXPECT_EQ(SHORT1FROMMP(q.mp1), c.cmd);
    EXPECT_EQ(SHORT1FROMMP(q.mp2), CMDSRC_ACCELERATOR);
    EXPECT_EQ(SHORT2FROMMP(q.mp2), FALSE);
  }
  EXPECT_TRUE(WinDestroyAccelTable(h));
  QMSG q = Char(client, vkey | KC_ALT, 0, VK_F2);
  EXPECT_FALSE(WinTranslateAccel(hab, frame, h, &q));  // gone with its handle
}

// A key typed into the client: the frame's table first, then the system's.
TEST_F(Accel, FrameTableBeforeSystemTable) {
  TableBuf buf{{kAltVk, VK_F2, 100}, {kAltVk, VK_F4, 102}};
  HACCEL h = WinCreateAccelTable(hab, buf.get());
  ASSERT_TRUE(WinSetAccelTable(hab, h, frame));
  EXPECT_EQ(WinQueryAccelTable(hab, frame), h);
  EXPECT_TRUE(Sequence(Log().Only({WM_SETACCELTABLE, WM_QUERYACCELTABLE}),
                       {{frame, WM_SETACCELTABLE}, {frame, WM_QUERYACCELTABLE}}));
  Log().Clear();

  os2::HeadlessScreen* screen = platform.headless();
  struct Step {
    USHORT vk;
    ULONG msg;
    USHORT cmd;
  };
  const Step steps[] = {
      {VK_F2, WM_COMMAND, 100},       // the frame's own entry
      {VK_F4, WM_COMMAND, 102},       // the frame's Alt+F4 wins over the system's close
      {VK_F7, WM_SYSCOMMAND, SC_MOVE},  // from the system table
      {VK_F9, WM_SYSCOMMAND, SC_MINIMIZE},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(Name(s.msg) + " " + std::to_string(s.cmd));
    Log().Clear();
    screen->Key(s.vk, os2::kAlt);
    Pump();
    // The command reaches the frame instead of the key going down to the client;
    // only the key's release is left for the client (and goes up to the frame).
    EXPECT_TRUE(Sequence(Notable(), {{frame, s.msg}, {client, WM_CHAR}, {frame, WM_CHAR}}, {{frame, "F"}, {client, "C"}}));
    auto cmd = Log().Only({s.msg});
    ASSERT_EQ(cmd.size(), 1u);
    EXPECT_EQ(SHORT1FROMMP(cmd[0].mp1), s.cmd);
    EXPECT_EQ(SHORT1FROMMP(cmd[0].mp2), CMDSRC_ACCELERATOR);
    auto up = Log().Only({WM_CHAR});
    EXPECT_TRUE(SHORT1FROMMP(up[0].mp1) & KC_KEYUP);
  }

  // Without the frame's table the system's close is what Alt+F4 gives.
  ASSERT_TRUE(WinSetAccelTable(hab, NULLHANDLE, frame));
  EXPECT_EQ(WinQueryAccelTable(hab, frame), NULLHANDLE);
  Log().Clear();
  screen->Key(VK_F4, os2::kAlt);
  Pump();
  auto sys = Log().Only({WM_SYSCOMMAND, WM_COMMAND});
  ASSERT_EQ(sys.size(), 1u);
  EXPECT_EQ(sys[0].msg, WM_SYSCOMMAND);
  EXPECT_EQ(SHORT1FROMMP(sys[0].mp1), SC_CLOSE);
  WinDestroyAccelTable(h);
}

// A note's table: eleven Alt+function keys, each winning over whatever the
// system table has for the same key.
TEST_F(Accel, NoteTableCoversAltF2ToAltF12) {
  const USHORT keys[] = {VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12};
  const USHORT cmds[] = {100, 101, 102, 103, 107, 106, 104, 105, 110, 108, 109};
  TableBuf buf{{kAltVk, VK_F2, 100},  {kAltVk, VK_F3, 101},  {kAltVk, VK_F4, 102},  {kAltVk, VK_F5, 103},
               {kAltVk, VK_F6, 107},  {kAltVk, VK_F7, 106},  {kAltVk, VK_F8, 104},  {kAltVk, VK_F9, 105},
               {kAltVk, VK_F10, 110}, {kAltVk, VK_F11, 108}, {kAltVk, VK_F12, 109}};
  HACCEL h = WinCreateAccelTable(hab, buf.get());
  ASSERT_TRUE(WinSetAccelTable(hab, h, frame));
  for (USHORT k : keys) platform.headless()->Key(k, os2::kAlt);
  Pump();
  auto got = Log().Only({WM_COMMAND, WM_SYSCOMMAND});
  ASSERT_EQ(got.size(), 11u);
  for (size_t i = 0; i < 11; ++i) {
    EXPECT_EQ(got[i].msg, WM_COMMAND);
    EXPECT_EQ(SHORT1FROMMP(got[i].mp1), cmds[i]);
    EXPECT_EQ(SHORT1FROMMP(got[i].mp2), CMDSRC_ACCELERATOR);
  }
  WinDestroyAccelTable(h);
}

TEST_F(Accel, QueueTableAndSystemTableCanBeReplaced) {
  TableBuf queueBuf{{kAltVk, VK_F4, 700}};
  TableBuf sysBuf{{kAltVk, VK_F5, 800}};
  HACCEL q = WinCreateAccelTable(hab, queueBuf.get());
  HACCEL s = WinCreateAccelTable(hab, sysBuf.get());
  HACCEL standard = WinQueryAccelTable(hab, HWND_DESKTOP);
  ASSERT_NE(standard, NULLHANDLE);
  ASSERT_TRUE(WinSetAccelTable(hab, q, NULLHANDLE));
  ASSERT_TRUE(WinSetAccelTable(hab, s, HWND_DESKTOP));
  EXPECT_EQ(WinQueryAccelTable(hab, NULLHANDLE), q);
  EXPECT_EQ(WinQueryAccelTable(hab, HWND_DESKTOP), s);
  os2::HeadlessScreen* screen = platform.headless();
  screen->Key(VK_F4, os2::kAlt);  // the queue's table, before the system's
  screen->Key(VK_F5, os2::kAlt);  // the replaced system table
  screen->Key(VK_F9, os2::kAlt);  // no longer in any table: a key for the client
  Pump();
  auto cmds = Log().Only({WM_COMMAND, WM_SYSCOMMAND});
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(SHORT1FROMMP(cmds[0].mp1), 700);
  EXPECT_EQ(SHORT1FROMMP(cmds[1].mp1), 800);
  auto keys = Log().Only({WM_CHAR});
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(SHORT2FROMMP(keys.back().mp2), VK_F9);
  // A destroyed table is no longer set anywhere.
  EXPECT_TRUE(WinDestroyAccelTable(q));
  EXPECT_EQ(WinQueryAccelTable(hab, NULLHANDLE), NULLHANDLE);
  EXPECT_TRUE(WinSetAccelTable(hab, standard, HWND_DESKTOP));
  EXPECT_FALSE(WinSetAccelTable(hab, q, frame));  // an unknown handle is refused
  EXPECT_FALSE(WinDestroyAccelTable(q));
  WinDestroyAccelTable(s);
}

TEST_F(Accel, CopyGivesTheEntriesBack) {
  TableBuf buf{{kAltVk, VK_F2, 100}, {kAltVk, VK_F3, 101}, {AF_CHAR | AF_ALT, 'd', 2013}};
  HACCEL h = WinCreateAccelTable(hab, buf.get());
  ULONG need = WinCopyAccelTable(h, nullptr, 0);
  EXPECT_EQ(need, offsetof(ACCELTABLE, aaccel) + 3 * sizeof(ACCEL));
  std::vector<unsigned char> out(need);
  auto* t = reinterpret_cast<ACCELTABLE*>(out.data());
  EXPECT_EQ(WinCopyAccelTable(h, t, need), need);
  EXPECT_EQ(t->cAccel, 3);
  EXPECT_EQ(t->aaccel[2].key, 'd');
  EXPECT_EQ(t->aaccel[2].cmd, 2013);
  // A short buffer gets the entries that fit whole.
  EXPECT_EQ(WinCopyAccelTable(h, t, need - 1), offsetof(ACCELTABLE, aaccel) + 2 * sizeof(ACCEL));
  EXPECT_EQ(t->cAccel, 2);
  WinDestroyAccelTable(h);
}

// Alt pressed and released alone is a key of its own (it enters the menu bar);
// Alt used with another key or a click is not.
TEST_F(Accel, AltAloneIsALoneKey) {
  using os2::InputEvent;
  os2::HeadlessScreen* screen = platform.headless();
  auto key = [&](InputEvent::Kind kind, USHORT vk, USHORT mods = 0) {
    os2::InputEvent e;
    e.kind = kind;
    e.vkey = vk;
    e.modifiers = mods;
    screen->WindowManager(e);
  };
  struct Case {
    const char* what;
    std::function<void()> type;
    bool lone;
  };
  const Case cases[] = {
      {"Alt alone", [&] { key(InputEvent::kKeyDown, VK_ALT), key(InputEvent::kKeyUp, VK_ALT, os2::kAlt); }, true},
      {"Alt held (repeating) then released",
       [&] {
         key(InputEvent::kKeyDown, VK_ALT);
         os2::InputEvent e;
         e.kind = InputEvent::kKeyDown;
         e.vkey = VK_ALT;
         e.flags = KC_PREVDOWN;
         screen->WindowManager(e);
         key(InputEvent::kKeyUp, VK_ALT, os2::kAlt);
       },
       true},
      {"Alt+F4", [&] {
         key(InputEvent::kKeyDown, VK_ALT), key(InputEvent::kKeyDown, VK_F4, os2::kAlt);
         key(InputEvent::kKeyUp, VK_F4, os2::kAlt), key(InputEvent::kKeyUp, VK_ALT, os2::kAlt);
       }, false},
      {"Alt and a click", [&] {
         key(InputEvent::kKeyDown, VK_ALT);
         screen->Click(50, 50, 1, os2::kAlt);
         key(InputEvent::kKeyUp, VK_ALT, os2::kAlt);
       }, false},
  };
  // No menu here: the system table's SC_APPMENU reaches the frame and ends there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log().Clear();
    c.type();
    Pump();
    int appmenu = 0, altReleases = 0;
    for (const Logged& e : Log().Only({WM_SYSCOMMAND}))
      appmenu += SHORT1FROMMP(e.mp1) == SC_APPMENU;
    for (const Logged& e : Log().Only({WM_CHAR}))
      altReleases += e.hwnd == client && SHORT2FROMMP(e.mp2) == VK_ALT && (SHORT1FROMMP(e.mp1) & KC_KEYUP);
    // A lone Alt becomes the command; any other Alt release is a key for the client.
    EXPECT_EQ(appmenu, c.lone ? 1 : 0);
    EXPECT_EQ(altReleases, c.lone ? 0 : 1);
  }
}

}  // namespace
