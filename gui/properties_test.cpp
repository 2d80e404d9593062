// The property operations and the shared default: windows without a window,
// the desktop answered without a procedure, descriptions of windows, owner
// chains, pointer images of controls, and calls from a second thread.
#include "gui/box_recorder_test.h"
#include "gui/ctl_test_fixture.h"
#include "gui/errors.h"
#include "gui/image.h"
#include "os2/display/headless.h"

#include <atomic>

namespace ctltest {
namespace {

using Properties = GuiCtlTest;

// Makes a visible 50 by 40 window on top of its siblings. Parent, owner and id are passed
// separately because the tests build ownership chains that differ from the parent chains. The
// caller destroys the topmost window, which takes its children with it.
HWND Def(HWND parent, HWND owner = 0, ULONG id = 0, LONG x = 0, LONG y = 0) {
  return WinCreateWindow(parent, kDefClass, "", WS_VISIBLE, x, y, 50, 40, owner, HWND_TOP, id, nullptr, nullptr);
}

// Each property operation checks the object's window handle before it sends anything. A zero
// handle therefore gives one error box and a neutral result: 0 for numbers, an empty string for
// text.
TEST_F(Properties, ObjectWithoutWindowShowsWindowNotCreated) {
  BoxRecorder boxes;
  GuiWindow none = Object("Entry Field", 120, 0);
  GuiString text;
  GuiStringConstructText(&text, "x");
  EXPECT_EQ(GuiSetProperty(&none, GUIP_VISIBLE, 1), 0);
  EXPECT_EQ(GuiGetProperty(&none, GUIP_VISIBLE), 0);
  EXPECT_EQ(GuiSetTextProperty(&none, GUIP_TEXT, &text), 0);
  // Left unconstructed on purpose: GuiGetTextProperty constructs its result on the error path too,
  // so the string must be destroyed below even though the call failed.
  GuiString got;
  GuiGetTextProperty(&got, &none, GUIP_TEXT);
  ASSERT_NE(GuiStringText(&got), nullptr);  // the empty string, not null
  EXPECT_STREQ(GuiStringText(&got), "");
  GuiStringDestroy(&got);
  GuiStringDestroy(&text);
  // One box for each of the four calls; constructing and destroying the strings reports nothing.
  ASSERT_EQ(BoxRecorder::boxes().size(), 4u);
  for (const RecordedBox& b : BoxRecorder::boxes()) {
    EXPECT_EQ(b.caption, "Runtime Error");
    EXPECT_EQ(b.text, "ErrCode: 00000004\nSubCode: 00000000 \nCause: Window not created.");
  }
}

TEST_F(Properties, DesktopAndObjectWindowAreAnsweredWithoutAProcedure) {
  BoxRecorder boxes;
  HWND desktop = WinQueryDesktopWindow(hab, 0), object = WinQueryObjectWindow(desktop);
  for (HWND h : {desktop, object}) {
    // The desktop's own procedure would leave the record alone; the shared
    // default fills it, with no procedure behind it.
    GuiWindow w = Object("before", 0, 0);
    // Preset to something other than null, so the null expected below can only come from the
    // default having filled the record.
    w.procedure = WinDefWindowProc;
    GuiSendProperty(h, WM_GUIGETWINDOW, nullptr, MPFROMP(&w));
    EXPECT_STREQ(w.kind, "Unknown");
    EXPECT_EQ(w.window, h);
    EXPECT_EQ(w.procedure, nullptr);
    // Both a known property with nothing set (the pointer) and an unknown id (99) answer 0.
    EXPECT_EQ(LONGFROMMR(GuiSendProperty(h, WM_GUIGETPROPERTY, MPFROM2SHORT(0, GUIP_POINTER), nullptr)), 0u);
    EXPECT_EQ(LONGFROMMR(GuiSendProperty(h, WM_GUIGETPROPERTY, MPFROM2SHORT(0, 99), nullptr)), 0u);
  }
  // The desktop's description carries a real window handle, so it passes the not-created check and
  // takes the same route as the direct calls above.
  EXPECT_EQ(GuiGetProperty(GuiDescribeDesktop(), GUIP_VISIBLE), 1);
  // The text property answers an allocated buffer that belongs to the asker, hence the free below.
  // GuiGetTextProperty does the same after copying the text.
  char* text = static_cast<char*>(
      PVOIDFROMMR(GuiSendProperty(desktop, WM_GUIGETPROPERTY, MPFROM2SHORT(0, GUIP_TEXT), nullptr)));
  ASSERT_NE(text, nullptr);
  std::free(text);
  EXPECT_TRUE(BoxRecorder::boxes().empty());
}

TEST_F(Properties, QueryWindowDescribesEveryKindOfWindow) {
  HWND desktop = WinQueryDesktopWindow(hab, 0);
  GuiWindow w;
  GuiQueryWindow(&w, desktop);
  EXPECT_STREQ(w.kind, "Desktop");
  EXPECT_EQ(w.window, desktop);
  GuiQueryWindow(&w, WinQueryObjectWindow(desktop));
  EXPECT_STREQ(w.kind, "Object");

  // A window with only the shared default.
  HWND plain = Def(desktop, 0, 7);
  // The record is reused without clearing, since each outcome of GuiQueryWindow overwrites it.
  GuiQueryWindow(&w, plain);
  EXPECT_STREQ(w.kind, "Unknown");
  EXPECT_EQ(w.id, 7u);
  EXPECT_EQ(w.window, plain);
  EXPECT_EQ(w.client, plain);
  EXPECT_EQ(w.parent, desktop);
  EXPECT_EQ(w.procedure, reinterpret_cast<PFNWP>(WinDefWindowProc));

  // A frame is described by its client.
  HWND frame = WinLoadDlg(HWND_DESKTOP, 0, nullptr, 0, IDD_CLIENTFRAME, nullptr);
  ASSERT_NE(frame, NULLHANDLE);
  HWND client = WinWindowFromID(frame, FID_CLIENT);
  ASSERT_NE(client, NULLHANDLE);
  GuiQueryWindow(&w, frame);
  // GuiQueryWindow swaps a frame of class #1 for its FID_CLIENT child before asking, so the handle
  // in the record is the client and the frame appears only as its parent.
  EXPECT_EQ(w.window, client);
  EXPECT_EQ(w.parent, frame);

  // A window of another program, and a handle that names none: the empty object.
  GuiGetApp()->processId += 1;
  // The window still exists, but its process id no longer equals the application's, so the query
  // stops before sending it a message.
  GuiQueryWindow(&w, plain);
  EXPECT_STREQ(w.kind, "");
  EXPECT_EQ(w.window, NULLHANDLE);
  // Put back at once, because later queries compare against the same application record.
  GuiGetApp()->processId -= 1;
  WinDestroyWindow(plain);
  // The destroyed handle fails in WinQueryWindowProcess, while 0 is caught by the null check
  // before it.
  for (HWND gone : {plain, HWND{0}}) {
    // Filled with recognisable values each time, so an untouched record would fail the checks.
    w = Object("stale", 1, 99);
    GuiQueryWindow(&w, gone);
    EXPECT_STREQ(w.kind, "");
    EXPECT_EQ(w.window, NULLHANDLE);
  }
  WinDestroyWindow(frame);
}

TEST_F(Properties, ChildAncestorWalksUpToTheChildOfTheParent) {
  HWND desktop = WinQueryDesktopWindow(hab, 0);
  // Five levels, each the parent of the next: top, client, panel, group, inner.
  HWND top = Def(desktop), client = Def(top), panel = Def(client), group = Def(panel), inner = Def(group);
  HWND other = Def(desktop);
  struct Case {
    HWND w, p, expected;
  } cases[] = {
      {inner, panel, group},   {inner, client, panel}, {group, panel, group}, {client, desktop, top},
      {0, panel, 0},           {desktop, panel, desktop},
      {other, panel, desktop},  // not below the parent: the walk ends at the desktop
  };
  // For inner and client the walk goes from inner to group to panel; panel's parent is client, so
  // panel is the answer. A start of 0 or the desktop comes back unchanged.
  for (const Case& c : cases) EXPECT_EQ(GuiChildAncestor(c.w, c.p), c.expected) << c.w << " " << c.p;
  WinDestroyWindow(top);
  WinDestroyWindow(other);
}

TEST_F(Properties, OwnerAndParentFollowTheOwnerChain) {
  HWND desktop = WinQueryDesktopWindow(hab, 0);
  HWND mainFrame = Def(desktop), mainClient = Def(mainFrame);
  HWND note = Def(desktop);
  GuiWindow mainObject = Object("Frame", 3000, mainFrame, mainClient);
  GuiWindow noteObject = Object("Frame", 3001, note);

  // The owner of a top-level window becomes the top-level window that holds the
  // given object's client.
  GuiSendProperty(note, WM_GUISETPROPERTY, GuiPropertyMp1(&noteObject, GUIP_OWNER), MPFROMP(&mainObject));
  EXPECT_EQ(WinQueryWindow(note, QW_OWNER), mainFrame);
  GuiWindow got = Object("", 0, 0);
  // The message result itself is null; the owner's description is written to the record that mp2
  // points to.
  EXPECT_EQ(GuiSendProperty(note, WM_GUIGETPROPERTY, GuiPropertyMp1(&noteObject, GUIP_OWNER), MPFROMP(&got)), nullptr);
  EXPECT_EQ(got.window, mainFrame);
  EXPECT_STREQ(got.kind, "Unknown");
  // The empty object takes the owner away.
  GuiSendProperty(note, WM_GUISETPROPERTY, GuiPropertyMp1(&noteObject, GUIP_OWNER), MPFROMP(GuiDescribeNoWindow()));
  EXPECT_EQ(WinQueryWindow(note, QW_OWNER), NULLHANDLE);
  GuiSendProperty(note, WM_GUIGETPROPERTY, GuiPropertyMp1(&noteObject, GUIP_OWNER), MPFROMP(&got));
  EXPECT_EQ(got.window, NULLHANDLE);

  // A control moved into a panel: it goes on top there, and its owner becomes
  // the panel's child that held its old owner.
  HWND panel = Def(mainClient), group = Def(panel), inner = Def(group);
  Def(panel);
  // Its owner, inner, lies two levels below panel, so after the move the owner has to be lifted to
  // group, the direct child of panel on that path.
  HWND control = Def(mainClient, inner, 44);
  GuiWindow controlObject = Object("Static Text", 44, control);
  GuiWindow panelObject = Object("Unknown", 0, panel);
  GuiSendProperty(control, WM_GUISETPROPERTY, GuiPropertyMp1(&controlObject, GUIP_PARENT), MPFROMP(&panelObject));
  EXPECT_EQ(WinQueryWindow(control, QW_PARENT), panel);
  EXPECT_EQ(WinQueryWindow(control, QW_OWNER), group);
  // The second child made in panel was created above group, so the control is on top only if the
  // move placed it in front of that one as well.
  EXPECT_EQ(WinQueryWindow(panel, QW_TOP), control);
  GuiSendProperty(control, WM_GUIGETPROPERTY, GuiPropertyMp1(&controlObject, GUIP_PARENT), MPFROMP(&got));
  EXPECT_EQ(got.window, panel);
  // No object to move to changes nothing.
  GuiSendProperty(control, WM_GUISETPROPERTY, GuiPropertyMp1(&controlObject, GUIP_PARENT), nullptr);
  EXPECT_EQ(WinQueryWindow(control, QW_PARENT), panel);
  WinDestroyWindow(mainFrame);
  WinDestroyWindow(note);
}

// Nested windows for the pointer tests: top has no runtime area, while outer (id 21) and inner (id
// 22) are runtime statics that do. Inner is a child of outer, but both are owned by top.
class Pointers : public GuiCtlTest {
 protected:
  void SetUp() override {
    GuiCtlTest::SetUp();
    GuiImageFromResource(&image, GUI_IMAGE_POINTER, IDP_TEST, 0);
    ASSERT_NE(GuiImageHandle(&image), 0u);
    top = Def(WinQueryDesktopWindow(hab, 0), 0, 0, 100, 100);
    // Def's fixed 50 by 40 is too small to hold the 150 by 150 outer control.
    WinSetWindowPos(top, 0, 100, 100, 200, 200, SWP_SIZE | SWP_MOVE);
    outer = WinCreateWindow(top, GUISTATIC, "", WS_VISIBLE | SS_TEXT, 10, 10, 150, 150, top, HWND_TOP, 21, nullptr,
                            nullptr);
    inner = WinCreateWindow(outer, GUISTATIC, "", WS_VISIBLE | SS_TEXT, 10, 10, 50, 50, top, HWND_TOP, 22, nullptr,
                            nullptr);
  }
  void TearDown() override {
    // A test may have destroyed the window, or set-up may have stopped before making it. The
    // window goes before the image and the base fixture last.
    if (WinIsWindow(hab, top)) WinDestroyWindow(top);
    GuiImageDestroy(&image);
    GuiCtlTest::TearDown();
  }
  void SetPointer(HWND hwnd, const GuiImage* img) {
    GuiSendProperty(hwnd, WM_GUISETPROPERTY, MPFROM2SHORT(0, GUIP_POINTER), MPFROMP(img));
  }
  // The answer is the window's own holder, not a copy: it must not be destroyed here and is gone
  // once the pointer is replaced or the window ends.
  GuiImage* PointerOf(HWND hwnd) {
    return static_cast<GuiImage*>(PVOIDFROMMR(GuiSendProperty(hwnd, WM_GUIGETPROPERTY, MPFROM2SHORT(0, GUIP_POINTER), nullptr)));
  }
  GuiImage image{};
  HWND top = 0, outer = 0, inner = 0;
};

TEST_F(Pointers, ControlsKeepASharedPointerImage) {
  EXPECT_EQ(PointerOf(inner), nullptr);
  SetPointer(inner, &image);
  GuiImage* held = PointerOf(inner);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(GuiImageHandle(held), GuiImageHandle(&image));
  // One reference for the fixture's image and one for the holder the control keeps.
  EXPECT_EQ(image.record->refCount, 2);
  // A new image releases the old one; the window's end releases the last.
  GuiImage other;
  GuiImageFromResource(&other, GUI_IMAGE_POINTER, IDP_TEST, 0);
  SetPointer(inner, &other);
  EXPECT_EQ(image.record->refCount, 1);
  EXPECT_EQ(other.record->refCount, 2);
  WinDestroyWindow(inner);
  EXPECT_EQ(other.record->refCount, 1);
  GuiImageDestroy(&other);
  // Windows without a runtime area keep none.
  SetPointer(top, &image);
  EXPECT_EQ(PointerOf(top), nullptr);
  // The holder made for the call is freed again when there is nowhere to keep it, so the count
  // returns to 1.
  EXPECT_EQ(image.record->refCount, 1);
}

TEST_F(Pointers, ControlPointerAnswersTheControlsImage) {
  const HPOINTER arrow = WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE);
  // Asks as an owner would be asked: the child's id in mp1 and the pointer to fall back on in mp2.
  auto ask = [&](USHORT id) {
    return LONGFROMMR(WinSendMsg(top, WM_CONTROLPOINTER, MPFROMSHORT(id), MPFROMLONG(arrow)));
  };
  EXPECT_EQ(ask(21), arrow);  // nothing set: the default's answer
  SetPointer(outer, &image);
  EXPECT_EQ(ask(21), GuiImageHandle(&image));
  EXPECT_EQ(ask(99), arrow);  // no such child
}

TEST_F(Pointers, MouseMoveTakesTheParentsPointerFirst) {
  const HPOINTER arrow = WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE);
  GuiImage other;
  GuiImageFromResource(&other, GUI_IMAGE_POINTER, IDP_TEST, 0);
  SetPointer(inner, &other);
  WinSetPointer(HWND_DESKTOP, arrow);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(inner, WM_MOUSEMOVE, nullptr, nullptr)), 1u);
  // Outer has no pointer yet, so inner's own is shown; once outer gets one, it wins although inner
  // still holds its image.
  EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), GuiImageHandle(&other));
  SetPointer(outer, &image);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(inner, WM_MOUSEMOVE, nullptr, nullptr)), 1u);
  EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), GuiImageHandle(&image));
  GuiImageDestroy(&other);
}

TEST_F(Pointers, SettingAPointerShowsItAtOnceUnderTheMouse) {
  os2::HeadlessScreen* screen = platform.headless();
  ASSERT_NE(screen, nullptr);
  const HPOINTER arrow = WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE);
  POINTL far{5, 5}, over{20, 20};
  // Top at 100, outer at 10, inner at 10 and the point at 20 add up to 140 on each axis, whereas
  // 5,5 lies outside top.
  WinMapWindowPoints(inner, HWND_DESKTOP, &over, 1);
  screen->MouseMove(far.x, far.y);
  Pump();
  WinSetPointer(HWND_DESKTOP, arrow);
  SetPointer(inner, &image);
  EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), arrow);  // the mouse is elsewhere
  SetPointer(inner, nullptr);
  screen->MouseMove(over.x, over.y);
  Pump();
  // Handling the mouse move may itself set a pointer, so the arrow is restored after pumping; the
  // change seen next then comes from setting the property.
  WinSetPointer(HWND_DESKTOP, arrow);
  SetPointer(inner, &image);
  EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), GuiImageHandle(&image));
}

TEST_F(Properties, CallsFromAnotherThreadAreAnsweredOnTheWindowsThread) {
  HWND target = Def(WinQueryDesktopWindow(hab, 0), 0, 5);
  WinSetWindowText(target, "before");
  const TID mine = os2::Self().tid;
  // Set last by the other thread and read first here, so the plain variables written before it are
  // complete once it reads true.
  std::atomic<bool> done{false};
  SHORT visible = -1, id = -1;
  std::string text;
  Log().Clear();
  QueueThread other([&] {
    GuiWindow w = Object("Unknown", 5, target);
    GuiSetProperty(&w, GUIP_VISIBLE, 0);
    visible = GuiGetProperty(&w, GUIP_VISIBLE);
    id = GuiGetProperty(&w, GUIP_ID);
    SetText(w, "from the other thread");
    text = Text(w);
    done = true;
  });
  // The other thread's sends wait until this thread handles them, so it has to keep pumping;
  // simply blocking on done would leave both waiting.
  ASSERT_TRUE(WaitUntil([&] {
    Pump();
    return done.load();
  }));
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(id, 5);
  EXPECT_EQ(text, "from the other thread");
  EXPECT_FALSE(WinIsWindowVisible(target));
  size_t seen = 0;
  for (const Logged& e : Log().Entries())
    if (e.hwnd == target && (e.msg == WM_GUIGETPROPERTY || e.msg == WM_GUISETPROPERTY)) {
      ++seen;
      EXPECT_EQ(e.tid, mine);
    }
  // Two sets (visible, text) and three gets (visible, id, text).
  EXPECT_EQ(seen, 5u);
  other.Quit();
  // The thread's function refers to locals of this test, so it must have ended before they go out
  // of scope.
  other.Join();
  WinDestroyWindow(target);
}

}  // namespace
}  // namespace ctltest
