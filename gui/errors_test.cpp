/*
 * Tests the runtime error box, the event nesting guard and the application's message box by
 * catching what reaches the presenter. Most tests read parent, owner, text, caption, window id and
 * style from a recorder, so no window is needed. The SystemBox tests instead run a real message
 * loop on the headless screen and answer the box from a message filter hook. The presenter and the
 * event depth are shared by the whole process, so tests that use them directly restore or reset
 * them.
 */
#include "gui/errors.h"

#include "gui/app.h"
#include "gui/box_recorder_test.h"
#include "os2/os2.h"
#include "os2/win/platform.h"

#include <gtest/gtest.h>

namespace {

TEST(RuntimeError, BoxTextCaptionAndStyle) {
  BoxRecorder rec;
  EXPECT_EQ(GuiRuntimeError(GUI_ERR_NOTCREATED, 0, nullptr), 0);
  ASSERT_EQ(rec.boxes().size(), 1u);
  const RecordedBox& b = rec.boxes()[0];
  // The blank after the sub-code belongs to the format, so it stays even when there is no detail.
  EXPECT_EQ(b.text, "ErrCode: 00000004\nSubCode: 00000000 \nCause: Window not created.");
  EXPECT_EQ(b.caption, "Runtime Error");
  EXPECT_EQ(b.windowId, 0u);
  // 0x4000 (moveable) plus 0x0040 (error icon); the OK button set adds no bits.
  EXPECT_EQ(b.style, 0x4040u);
  EXPECT_EQ(b.parent, 1u);  // the desktop
  EXPECT_EQ(b.owner, 1u);
}

TEST(RuntimeError, DetailCausesAndCodes) {
  // Codes 8 and -1 lie just outside the cause table on either side. A negative code is printed
  // through an unsigned cast, hence FFFFFFFF.
  struct Case {
    LONG code;
    ULONG sub;
    const char* detail;
    const char* text;
  } cases[] = {
      {GUI_ERR_LOADFAILED, 0x1234ABCD, "Proc_Load", "ErrCode: 00000003\nSubCode: 1234ABCD (Proc_Load)\nCause: Window load failed."},
      {GUI_ERR_NOMEMORY, 0, "", "ErrCode: 00000001\nSubCode: 00000000 \nCause: Out of memory."},
      {GUI_ERR_NONE, 0, nullptr, "ErrCode: 00000000\nSubCode: 00000000 \nCause: No Error."},
      {GUI_ERR_DIVIDE, 0, nullptr, "ErrCode: 00000002\nSubCode: 00000000 \nCause: Divide by zero."},
      {GUI_ERR_RECURSION, 7, nullptr, "ErrCode: 00000005\nSubCode: 00000007 \nCause: Recursive event loop."},
      {GUI_ERR_THREADSTARTED, 0, nullptr, "ErrCode: 00000006\nSubCode: 00000000 \nCause: Thread already started."},
      {GUI_ERR_THREADNOTSTARTED, 0, nullptr, "ErrCode: 00000007\nSubCode: 00000000 \nCause: Thread not started."},
      {9, 0, nullptr, "ErrCode: 00000009\nSubCode: 00000000 \nCause: Unknown error."},
      {8, 0, nullptr, "ErrCode: 00000008\nSubCode: 00000000 \nCause: Unknown error."},
      {-1, 0xFFFFFFFF, nullptr, "ErrCode: FFFFFFFF\nSubCode: FFFFFFFF \nCause: Unknown error."},
  };
  for (const Case& c : cases) {
    // A new recorder for each case, so the count of one covers this case alone.
    BoxRecorder rec;
    GuiRuntimeError(c.code, c.sub, c.detail);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, c.text) << c.code;
  }
}

TEST(RuntimeError, OverlongDetailIsCutNotOverflowed) {
  BoxRecorder rec;
  // The 512-byte detail buffer keeps "(" and 510 x's and loses the closing bracket. The whole
  // message then comes to 574 characters, which fits its 700-byte buffer with the cause intact.
  std::string detail(5000, 'x');
  GuiRuntimeError(GUI_ERR_LOADFAILED, 0, detail.c_str());
  ASSERT_EQ(rec.boxes().size(), 1u);
  EXPECT_EQ(rec.boxes()[0].text.rfind("ErrCode: 00000003\nSubCode: 00000000 (xxx", 0), 0u);
  EXPECT_LT(rec.boxes()[0].text.size(), 1000u);
}

TEST(EventGuard, SixthNestedEventIsRefused) {
  BoxRecorder rec;
  // The depth is a global counter, so the count to five must start from a known zero.
  GuiResetEventDepth();
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(GuiEnterEvent(MPFROMLONG(0x100 + i)), 1) << i;
  EXPECT_TRUE(rec.boxes().empty());
  // The first short is the low word: 3005 is 0x0BBD and 1 is the high word, giving sub-code
  // 00010BBD.
  EXPECT_EQ(GuiEnterEvent(MPFROM2SHORT(3005, 1)), 0);
  ASSERT_EQ(rec.boxes().size(), 1u);
  EXPECT_EQ(rec.boxes()[0].text, "ErrCode: 00000005\nSubCode: 00010BBD \nCause: Recursive event loop.");
  // A refused enter takes back its own increment, so it must not be paired with a leave; five
  // leaves bring the depth to zero.
  EXPECT_EQ(GuiEventDepth(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GuiLeaveEvent(), 1);
  EXPECT_EQ(GuiEventDepth(), 0);
  EXPECT_EQ(GuiEnterEvent(MPFROMLONG(1)), 1);
  EXPECT_EQ(GuiLeaveEvent(), 1);
  EXPECT_EQ(rec.boxes().size(), 1u);
}

TEST(MessageBox, EmptyCaptionIsChosenFromTheStyleAndWrittenBack) {
  BoxRecorder rec;
  GuiSetAppName("Vellux", "Velluno/2");
  // Only the bits under 0x70 choose the caption, and they are compared as a whole: 0x4040 gives
  // 0x40, "Error", while 0x60 equals neither 0x20 nor 0x40 and gives the application title.
  struct Case {
    const char* caption;  // null: a null string
    ULONG style;
    const char* shown;
  } cases[] = {
      {"", 0x40, "Error"},          {nullptr, 0x40, "Error"},       {"", 0x20, "Warning"},
      {"", 0x30, "Velluno/2"},      {"", 0x14, "Velluno/2"},        {"", 0x4040, "Error"},
      {"", 0x60, "Velluno/2"},      {"Save Notes", 0x40, "Save Notes"},
  };
  for (const Case& c : cases) {
    rec.boxes().clear();
    // The chosen caption is written into the caller's string, so a string reused from the previous
    // case would no longer be empty.
    GuiString caption, text;
    GuiStringConstructText(&caption, c.caption);
    GuiStringConstructText(&text, "Could not save.");
    GuiMessageBoxSpec boxSpec;
    GuiWindow owner{};
    owner.window = 0x29;  // a frame: its client owns the box
    owner.client = 0x2A;
    GuiMessageBox(&owner, GuiMakeMessageBoxSpec(&boxSpec, 3, c.style), &caption, &text);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].caption, c.shown) << c.style;
    EXPECT_STREQ(GuiStringText(&caption), c.shown);
    EXPECT_EQ(rec.boxes()[0].text, "Could not save.");
    EXPECT_EQ(rec.boxes()[0].parent, 1u);
    EXPECT_EQ(rec.boxes()[0].owner, 0x2Au);
    EXPECT_EQ(rec.boxes()[0].windowId, 3u);
    EXPECT_EQ(rec.boxes()[0].style, c.style);
    GuiStringDestroy(&caption);
    GuiStringDestroy(&text);
  }
}

TEST(MessageBox, AnswerIsSigned16Bit) {
  BoxRecorder rec;
  GuiString caption, text;
  GuiStringConstructText(&caption, "Question");
  GuiStringConstruct(&text);
  GuiMessageBoxSpec boxSpec;
  GuiMakeMessageBoxSpec(&boxSpec, 4, 0x14);
  rec.answer() = 7;
  EXPECT_EQ(GuiMessageBox(nullptr, &boxSpec, &caption, &text), 7);
  EXPECT_EQ(rec.boxes().back().text, "");  // a null text shows as empty
  // The ULONG answer is narrowed to SHORT, so 0xFFFF comes back as -1.
  rec.answer() = 0xFFFF;  // MBID_ERROR
  EXPECT_EQ(GuiMessageBox(nullptr, &boxSpec, &caption, &text), -1);
  GuiStringDestroy(&caption);
}

TEST(MessageBox, MakeSpecFillsAndReturnsIt) {
  // Starts with values unlike those passed in, so a field left unset would show.
  GuiMessageBoxSpec boxSpec{99, 99};
  EXPECT_EQ(GuiMakeMessageBoxSpec(&boxSpec, 2, 0x20), &boxSpec);
  EXPECT_EQ(boxSpec.windowId, 2u);
  EXPECT_EQ(boxSpec.style, 0x20u);
}

TEST(MessageBox, BuiltInPresenterAnswersTheDefaultButton) {
  struct Case {
    ULONG style;
    ULONG answer;
  } cases[] = {
      {0x0000, 1},           // MB_OK
      {0x0040, 1},           // MB_OK | MB_ERROR
      {0x0014, 6},           // MB_YESNO | MB_QUERY
      {0x0104, 7},           // MB_YESNO | MB_DEFBUTTON2
      {0x0001, 1},           // MB_OKCANCEL
      {0x0101, 2},           // MB_OKCANCEL | MB_DEFBUTTON2
      {0x0002, 4},           // MB_RETRYCANCEL
      {0x0003, 3},           // MB_ABORTRETRYIGNORE
      {0x0203, 5},           // ... | MB_DEFBUTTON3
      {0x0205, 2},           // MB_YESNOCANCEL | MB_DEFBUTTON3
      {0x0006, 2},           // MB_CANCEL
      {0x0007, 9},           // MB_ENTER
      {0x0100, 1},           // MB_OK with a second default it does not have
  };
  // For 0x0205 the low digit 5 selects Yes, No, Cancel and 0x0200 picks the third, Cancel (2). For
  // 0x0100 the second slot is empty, so the first button, OK (1), is answered.
  for (const Case& c : cases) EXPECT_EQ(GuiDefaultMessageBoxAnswer(c.style), c.answer) << std::hex << c.style;

  // With no presenter of its own installed, a box answers at once.
  GuiMessageBoxPresenter before = GuiSetMessageBoxPresenter(nullptr);
  GuiString caption, text;
  GuiStringConstructText(&caption, "Delete");
  GuiStringConstructText(&text, "Delete this note?");
  GuiMessageBoxSpec boxSpec;
  EXPECT_EQ(GuiMessageBox(nullptr, GuiMakeMessageBoxSpec(&boxSpec, 4, 0x0114), &caption, &text), 7);
  GuiSetMessageBoxPresenter(before);
  GuiStringDestroy(&caption);
  GuiStringDestroy(&text);
}

}  // namespace

namespace {

// The system's message box behind the application's, on the headless screen:
// the filter sees each box's loop start and answers it with a key.
std::string g_boxCaption;
// The hook is a plain function without a context argument, so it shares its key and results with
// the fixture through globals.
int g_boxesShown = 0;
char g_boxKey = 0;

// Acts only on the windowless WM_NULL that Ask posts, and only inside a message box loop. The key
// is queued as input for that loop to read next, and TRUE marks the WM_NULL as handled.
BOOL AnswerBox(HAB, PQMSG q, ULONG msgf) {
  if (msgf != MSGF_MESSAGEBOX || q->msg != WM_NULL || q->hwnd) return FALSE;
  ++g_boxesShown;
  char caption[64] = "";
  // The box is the active window while its loop runs, so its title is the caption on show.
  WinQueryWindowText(WinQueryActiveWindow(HWND_DESKTOP), sizeof caption, caption);
  g_boxCaption = caption;
  os2::Platform::Current().headless()->Char(g_boxKey);
  return TRUE;
}

class SystemBox : public ::testing::Test {
 protected:
  void SetUp() override {
    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 0);
    g_boxesShown = 0;
    g_boxCaption.clear();
    WinSetHook(hab, hmq, HK_MSGFILTER, reinterpret_cast<PFN>(AnswerBox), 0);
    // Null selects the built-in presenter; the one it replaces is kept for TearDown.
    before = GuiSetMessageBoxPresenter(nullptr);
    GuiStringConstructText(&caption, "");
    GuiStringConstructText(&text, "Please verify.  You wish to delete this note?");
  }
  void TearDown() override {
    GuiSetMessageBoxPresenter(before);
    GuiStringDestroy(&caption);
    GuiStringDestroy(&text);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
  }
  // The key and the message must both be in place before the call, because GuiMessageBox does not
  // return until the box is answered.
  SHORT Ask(char key) {
    g_boxKey = key;
    WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);  // the box's loop reads it first
    GuiMessageBoxSpec spec;
    return GuiMessageBox(nullptr, GuiMakeMessageBoxSpec(&spec, 4, 0x0044), &caption, &text);  // MB_YESNO | MB_ERROR
  }
  // As a member it exists before SetUp calls WinInitialize and outlives the WinTerminate in
  // TearDown.
  os2::Platform platform;
  HAB hab = 0;
  HMQ hmq = 0;
  GuiMessageBoxPresenter before = nullptr;
  GuiString caption, text;
};

TEST_F(SystemBox, ShowsTheApplicationsBoxWhenInstalled) {
  // This presenter skips the desktop check, so a real box opens even on the headless screen.
  GuiSetMessageBoxPresenter(&GuiSystemMessageBox);
  EXPECT_EQ(Ask('n'), 7);
  EXPECT_EQ(g_boxesShown, 1);
  EXPECT_EQ(g_boxCaption, "Error");  // the caption the runtime chose for the style
}

TEST_F(SystemBox, TheBuiltInPresenterAnswersAtOnceOnTheHeadlessScreen) {
  // Style 0x0044 has no default-button bits, so the first button, Yes (6), is answered and the 'n'
  // is never used.
  EXPECT_EQ(Ask('n'), 6);  // the default button, without a box
  EXPECT_EQ(g_boxesShown, 0);
  QMSG q;
  WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE);  // the WM_NULL nobody read
}

}  // namespace
