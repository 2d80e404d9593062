// What the runtime sends to a loaded window: properties and the quit query reach
// the application's procedure (a standard window's client), frame-level
// properties are answered for the frame, and nothing goes round for ever.
#include "gui/frame_internal.h"
#include "gui/image.h"
#include "gui/window_fixture_test.h"

#include <atomic>
#include <string>

namespace {
using namespace wintests;

constexpr USHORT kOwnProperty = 30;  // answered by the test's pre-processing routine

MPARAM Mp1(USHORT property) { return GuiPropertyMp1(&FrameObject(), property); }

// The frame's messages seen by the client, and by the logging procedure put in
// front of the frame's runtime procedure.
std::vector<Logged> Routed(HWND frame, HWND client, ULONG msg) {
  std::vector<Logged> out;
  for (const Logged& l : Log().Only({msg}))
    if (l.hwnd == frame || l.hwnd == client) out.push_back(l);
  return out;
}

PFNWP g_frameProc = nullptr;
MRESULT FrameLogger(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Log().Add(hwnd, msg, mp1, mp2, t_depth);
  ++t_depth;
  MRESULT r = g_frameProc(hwnd, msg, mp1, mp2);
  --t_depth;
  return r;
}

class Routing : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    LoadFrame();
    frame = FrameObject().window;
    client = FrameObject().client;
    g_frameProc = WinSubclassWindow(frame, FrameLogger);
  }
  HWND frame = NULLHANDLE, client = NULLHANDLE;
};

TEST_F(Routing, FramePropertiesGoThroughTheClientOnceAndAreAnsweredForTheFrame) {
  const auto labels = std::vector<std::pair<HWND, std::string>>{{frame, "frame"}, {client, "client"}};
  struct Case {
    ULONG msg;
    USHORT property;
  } cases[] = {{WM_GUISETPROPERTY, GUIP_VISIBLE}, {WM_GUIGETPROPERTY, GUIP_X}, {WM_GUIGETPROPERTY, GUIP_TEXT}};
  for (const Case& c : cases) {
    Log().Clear();
    MRESULT r = WinSendMsg(frame, c.msg, Mp1(c.property), MPFROMSHORT(1));
    if (c.property == GUIP_TEXT) std::free(PVOIDFROMMR(r));
    // Frame, its client, back to the frame, which answers.
    EXPECT_TRUE(Sequence(Routed(frame, client, c.msg), {{frame, c.msg}, {client, c.msg}, {frame, c.msg}}, labels))
        << c.property;
  }
  EXPECT_TRUE(WinIsWindowVisible(frame));
  SWP swp;
  WinQueryWindowPos(frame, &swp);
  ASSERT_NE(swp.x, 0);  // the client's x would be the border width
  EXPECT_EQ(GuiGetProperty(&FrameObject(), GUIP_X), swp.x);
  GuiString text;
  EXPECT_STREQ(GuiStringText(GuiGetTextProperty(&text, &FrameObject(), GUIP_TEXT)), "Window test");
  GuiStringDestroy(&text);
  GuiSetProperty(&FrameObject(), GUIP_WIDTH, 333);
  WinQueryWindowPos(frame, &swp);
  EXPECT_EQ(swp.cx, 333);
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Routing, TheClientsOwnAnswerIsTheAnswer) {
  BeforeRoutine() = [](HWND, ULONG msg, MPARAM mp1, MPARAM, MRESULT* r) {
    if (msg == WM_GUIGETPROPERTY && SHORT2FROMMP(mp1) == kOwnProperty) {
      *r = MRFROMSHORT(77);
      return true;
    }
    if (msg == WM_GUIQUERYQUIT) {
      *r = MRFROMLONG(0);  // refuses
      return true;
    }
    return false;
  };
  EXPECT_EQ(GuiGetProperty(&FrameObject(), kOwnProperty), 77);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(frame, WM_GUIQUERYQUIT, nullptr, nullptr)), 0u);
  EXPECT_TRUE(Sequence(Routed(frame, client, WM_GUIQUERYQUIT), {{frame, WM_GUIQUERYQUIT}, {client, WM_GUIQUERYQUIT}}));
  // Without an answer of its own, the default lets the program quit.
  BeforeRoutine() = nullptr;
  EXPECT_EQ(LONGFROMMR(WinSendMsg(frame, WM_GUIQUERYQUIT, nullptr, nullptr)), 1u);
  EXPECT_EQ(GuiGetProperty(&FrameObject(), kOwnProperty), 0);  // nobody knows it
}

TEST_F(Routing, AClientPassingTheQuitQueryOnDoesNotLoop) {
  // A client that hands everything it does not know to its frame.
  BeforeRoutine() = [this](HWND, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT* r) {
    if (msg != WM_GUIQUERYQUIT && msg != WM_GUIGETWINDOW) return false;
    *r = WinSendMsg(frame, msg, mp1, mp2);
    return true;
  };
  EXPECT_EQ(LONGFROMMR(WinSendMsg(frame, WM_GUIQUERYQUIT, nullptr, nullptr)), 1u);
  EXPECT_TRUE(Sequence(Routed(frame, client, WM_GUIQUERYQUIT),
                       {{frame, WM_GUIQUERYQUIT}, {client, WM_GUIQUERYQUIT}, {frame, WM_GUIQUERYQUIT}}));
  GuiWindow described;
  WinSendMsg(frame, WM_GUIGETWINDOW, nullptr, &described);
  EXPECT_STREQ(described.kind, "Unknown");  // the frame described itself
  EXPECT_EQ(described.window, frame);
}

TEST_F(Routing, DescribingALoadedFrameGivesItsObject) {
  GuiWindow described;
  GuiQueryWindow(&described, frame);
  EXPECT_EQ(std::memcmp(&described, &FrameObject(), sizeof described), 0);
  WinSendMsg(frame, WM_GUIGETWINDOW, nullptr, &described);  // sent to the frame itself
  EXPECT_EQ(std::memcmp(&described, &FrameObject(), sizeof described), 0);
}

TEST_F(Routing, PropertiesFromAnotherThreadRunOnTheWindowsThread) {
  GuiShowWindow(&FrameObject());
  Log().Clear();
  const TID uiThread = os2::Self().tid;
  std::atomic<SHORT> visibleThere{-1};
  {
    QueueThread other([&] {
      GuiSetProperty(&FrameObject(), GUIP_VISIBLE, 0);
      visibleThere = GuiGetProperty(&FrameObject(), GUIP_VISIBLE);
    });
    ASSERT_TRUE(WaitUntil([&] {
      Pump();
      return visibleThere != -1;
    }));
  }
  EXPECT_EQ(visibleThere.load(), 0);
  EXPECT_FALSE(WinIsWindowVisible(frame));
  auto seen = Routed(frame, client, WM_GUISETPROPERTY);
  EXPECT_TRUE(Sequence(seen, {{frame, WM_GUISETPROPERTY}, {client, WM_GUISETPROPERTY}, {frame, WM_GUISETPROPERTY}}));
  for (const Logged& l : seen) EXPECT_EQ(l.tid, uiThread);
}

TEST_F(Routing, PointerOfTheFrameIsKeptInItsRecord) {
  GuiImage image;
  GuiImageFromResource(&image, GUI_IMAGE_POINTER, IDD_WT_FRAME, NULLHANDLE);
  ASSERT_NE(GuiImageHandle(&image), 0u);
  WinSendMsg(frame, WM_GUISETPROPERTY, Mp1(GUIP_POINTER), &image);
  GuiFrameData* data = GuiQueryFrameData(frame);
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->pointer, nullptr);
  EXPECT_EQ(GuiImageHandle(data->pointer), GuiImageHandle(&image));
  EXPECT_EQ(PVOIDFROMMR(WinSendMsg(frame, WM_GUIGETPROPERTY, Mp1(GUIP_POINTER), nullptr)), data->pointer);
  // A control of the client asks its parent (the client) for the pointer on
  // mouse moves: the frame's pointer is the one set.
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
  WinSendMsg(Item(FrameObject(), IDC_WT_ENTRY), WM_MOUSEMOVE, MPFROM2SHORT(2, 2), nullptr);
  EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), static_cast<HPOINTER>(GuiImageHandle(&image)));
  // Cleared with a null image; the record's holder is released.
  WinSendMsg(frame, WM_GUISETPROPERTY, Mp1(GUIP_POINTER), nullptr);
  EXPECT_EQ(data->pointer, nullptr);
  GuiImageDestroy(&image);
}

// However the window goes (here without GuiDestroyWindow), its record and the
// pointer image it holds go with it.
TEST_F(Routing, ARecordGoesWithItsWindow) {
  GuiImage image;
  GuiImageFromResource(&image, GUI_IMAGE_POINTER, IDD_WT_FRAME, NULLHANDLE);
  ASSERT_NE(image.record, nullptr);
  WinSendMsg(frame, WM_GUISETPROPERTY, Mp1(GUIP_POINTER), &image);
  EXPECT_EQ(image.record->refCount, 2);
  WinDestroyWindow(frame);
  EXPECT_EQ(image.record->refCount, 1);
  GuiImageDestroy(&image);
}

TEST_F(Routing, TheFramesOwnPartsKeepTheStandardPointer) {
  const MPARAM standard = MPFROMLONG(0x1234);
  for (USHORT id : {static_cast<USHORT>(IDD_WT_FRAME), FID_SYSMENU, FID_TITLEBAR, FID_MINMAX})
    EXPECT_EQ(WinSendMsg(frame, WM_CONTROLPOINTER, MPFROMSHORT(id), standard), standard) << id;
  EXPECT_EQ(LONGFROMMR(WinSendMsg(frame, WM_QUERYHELPINFO, nullptr, nullptr)), 0u);  // no help instance
}

TEST_F(Routing, ResizingTheFrameReachesEveryControl) {
  // A control that logs what it gets, in front of its class procedure.
  static PFNWP entryProc;
  entryProc = WinSubclassWindow(Item(FrameObject(), IDC_WT_ENTRY), [](HWND h, ULONG m, MPARAM a, MPARAM b) {
    Log().Add(h, m, a, b, t_depth);
    return entryProc(h, m, a, b);
  });
  const HWND entry = Item(FrameObject(), IDC_WT_ENTRY);
  Saw().resized = 0;
  GuiSetProperty(&FrameObject(), GUIP_HEIGHT, 250);
  EXPECT_EQ(Saw().resized, 1);
  EXPECT_TRUE(Sequence(Log().Only({WM_GUIPARENTRESIZED}), {{entry, WM_GUIPARENTRESIZED}}, {{entry, "entry"}}));
}

TEST_F(Routing, DialogPropertiesAreAnsweredByItsProcedure) {
  LoadDialog();
  GuiWindow& d = DialogObject();
  GuiSetProperty(&d, GUIP_VISIBLE, 1);
  EXPECT_TRUE(WinIsWindowVisible(d.window));
  EXPECT_TRUE(Sequence(Log().Only({WM_GUISETPROPERTY}), {{d.window, WM_GUISETPROPERTY}}, {{d.window, "dialog"}}));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(d.window, WM_GUIQUERYQUIT, nullptr, nullptr)), 1u);
  EXPECT_EQ(static_cast<LONG>(LONGFROMMR(WinSendMsg(d.window, WM_GUIDATAINDEX, nullptr, nullptr))), -1);
}

}  // namespace
