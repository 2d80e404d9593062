// Loading windows of window objects from templates, destroying them, binding
// their controls, and what operations on objects without a window report.
#include "gui/frame_internal.h"
#include "gui/image.h"
#include "gui/window_fixture_test.h"

#include <string>

namespace {
using namespace wintests;

TEST_F(WindowTest, LoadingAFrameTemplate) {
  GuiWindow& w = FrameObject();
  ASSERT_EQ(GuiLoadWindow(&w, GuiDescribeDesktop()), 1);
  HWND frame = w.window;
  ASSERT_NE(frame, NULLHANDLE);
  EXPECT_EQ(w.client, WinWindowFromID(frame, FID_CLIENT));
  EXPECT_EQ(w.parent, WinQueryDesktopWindow(0, 0));
  EXPECT_FALSE(WinIsWindowVisible(frame));  // the program shows it

  // The client hears of its window once, last, when everything is in place.
  EXPECT_TRUE(Sequence(Of(w.client, {WM_CREATE, WM_INITDLG, WM_GUIWINDOWLOADED}),
                       {{w.client, WM_CREATE}, {w.client, WM_GUIWINDOWLOADED}}, {{w.client, "client"}}));
  EXPECT_EQ(Saw().loaded, 1);
  EXPECT_TRUE(Saw().loadedComplete);

  // The controls report to the client; the frame's record and procedure.
  for (ULONG id : {IDC_WT_LABEL, IDC_WT_ENTRY, IDC_WT_RED, IDC_WT_OK})
    EXPECT_EQ(WinQueryWindow(Item(w, id), QW_OWNER), w.client) << id;
  GuiFrameData* data = GuiQueryFrameData(frame);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->frameId, IDD_WT_FRAME);
  EXPECT_EQ(data->pointer, nullptr);
  CLASSINFO frameClass{};
  ASSERT_TRUE(WinQueryClassInfo(hab, WC_FRAME, &frameClass));
  EXPECT_EQ(data->replacedProc, frameClass.pfnWindowProc);
  EXPECT_EQ(WinQueryWindowPtr(frame, QWP_PFNWP), reinterpret_cast<PVOID>(&GuiFrameProc));
  EXPECT_EQ(static_cast<LONG>(LONGFROMMR(WinSendMsg(frame, WM_GUIDATAINDEX, nullptr, nullptr))), -1);
  EXPECT_EQ(GuiQueryFrameData(w.client), nullptr);  // only the frame keeps one

  // Menu bar (behind the runtime's menu procedure), keys and icon with the template's id.
  HWND menu = WinWindowFromID(frame, FID_MENU);
  ASSERT_NE(menu, NULLHANDLE);
  EXPECT_EQ(WinQueryWindowPtr(menu, QWP_PFNWP), reinterpret_cast<PVOID>(&GuiMenuProc));
  GuiWindow bar, item;
  GuiBindControl(&w, &bar, 0, "Menu Bar");
  GuiBindControl(&bar, &item, IDM_WT_OPEN, "Menu Item");
  GuiString text;
  EXPECT_STREQ(GuiStringText(GuiGetTextProperty(&text, &item, GUIP_TEXT)), "~Open");
  GuiStringDestroy(&text);
  EXPECT_NE(WinQueryAccelTable(hab, frame), NULLHANDLE);
  EXPECT_NE(LONGFROMMR(WinSendMsg(frame, WM_QUERYICON, nullptr, nullptr)), 0u);

  // The focus goes to the first tab item when the window runs, not to the label.
  EXPECT_EQ(WinQueryWindowULong(frame, QWL_HWNDFOCUSSAVE), Item(w, IDC_WT_ENTRY));
  EXPECT_TRUE(boxes.boxes().empty());

  EXPECT_EQ(GuiDestroyWindow(&w), 1);
  EXPECT_FALSE(WinIsWindow(hab, frame));
  EXPECT_EQ(w.window, NULLHANDLE);
  EXPECT_EQ(w.client, NULLHANDLE);
  // Declared again: it loads anew.
  ASSERT_EQ(GuiLoadWindow(&w, GuiDescribeDesktop()), 1);
  EXPECT_EQ(Saw().loaded, 2);
}

TEST_F(WindowTest, LoadingADialogTemplate) {
  GuiWindow& w = DialogObject();
  ASSERT_EQ(GuiLoadWindow(&w, &FrameObject()), 1);  // an owner without window: no owner
  HWND dlg = w.window;
  EXPECT_EQ(w.client, dlg);
  // The application's procedure is the dialog procedure; the creation
  // parameters are the window object.
  std::vector<Logged> seen = Of(dlg, {WM_INITDLG, WM_GUIWINDOWLOADED});
  EXPECT_TRUE(Sequence(seen, {{dlg, WM_INITDLG}, {dlg, WM_GUIWINDOWLOADED}}, {{dlg, "dialog"}}));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].mp2, &w);
  EXPECT_TRUE(Saw().loadedComplete);
  GuiFrameData* data = GuiQueryFrameData(dlg);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->replacedProc, &DialogProc);
  EXPECT_EQ(data->frameId, IDD_WT_DIALOG);
  // No menu, keys or icon of its id: skipped without a word.
  EXPECT_EQ(WinWindowFromID(dlg, FID_MENU), NULLHANDLE);
  EXPECT_EQ(WinQueryAccelTable(hab, dlg), NULLHANDLE);
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(WinQueryWindowULong(dlg, QWL_HWNDFOCUSSAVE), Item(w, IDC_WT_NAME));
  EXPECT_EQ(WinQueryWindow(dlg, QW_OWNER), NULLHANDLE);
}

TEST_F(WindowTest, OwnerIsTheOwnerObjectsClient) {
  LoadFrame();
  ASSERT_EQ(GuiLoadWindow(&DialogObject(), &FrameObject()), 1);
  EXPECT_EQ(WinQueryWindow(DialogObject().window, QW_OWNER), FrameObject().client);
}

TEST_F(WindowTest, MissingTemplateReportsLoadFailed) {
  GuiWindow w;
  GuiDefineWindow(&w, IDD_WT_MISSING, "Frame", ClientProc, NULLHANDLE);
  w.window = NULLHANDLE;
  EXPECT_EQ(GuiLoadWindow(&w, GuiDescribeDesktop()), 0);
  EXPECT_EQ(w.window, NULLHANDLE);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  char expected[80];
  std::snprintf(expected, sizeof expected, "ErrCode: 00000003\nSubCode: %08X \nCause: Window load failed.",
                static_cast<unsigned>(MAKEERRORID(SEVERITY_ERROR, PMERR_RESOURCE_NOT_FOUND)));
  EXPECT_EQ(boxes.boxes()[0].text, expected);
  EXPECT_EQ(boxes.boxes()[0].caption, "Runtime Error");
}

TEST_F(WindowTest, DefineFillsTheRecordAndCreatesNothing) {
  GuiWindow w{};
  std::string longKind(40, 'k');
  GuiDefineWindow(&w, 4711, longKind.c_str(), DialogProc, 7);
  EXPECT_EQ(std::string(w.kind), std::string(GUI_KIND_SIZE - 1, 'k'));
  EXPECT_EQ(w.id, 4711u);
  EXPECT_EQ(w.procedure, &DialogProc);
  EXPECT_EQ(w.module, 7u);
  EXPECT_EQ(w.window, NULLHANDLE);
  EXPECT_EQ(w.client, NULLHANDLE);
  // Defined again over a loaded window: the window stays, the client follows the kind.
  LoadFrame();
  GuiWindow& f = FrameObject();
  HWND frame = f.window;
  GuiDefineWindow(&f, IDD_WT_FRAME, "Dialog", ClientProc, NULLHANDLE);
  EXPECT_EQ(f.window, frame);
  EXPECT_EQ(f.client, frame);
  GuiDefineWindow(&f, IDD_WT_FRAME, "Frame", ClientProc, NULLHANDLE);
  EXPECT_EQ(f.client, WinWindowFromID(frame, FID_CLIENT));
}

TEST_F(WindowTest, BindingRules) {
  LoadFrame();
  GuiWindow& f = FrameObject();
  f.module = 5;  // copied into every bound object
  GuiWindow bar;
  GuiBindControl(&f, &bar, 0, "Menu Bar");
  const HWND menu = WinWindowFromID(f.window, FID_MENU);
  struct Case {
    const GuiWindow* parent;
    ULONG id;
    const char* kind;
    HWND window;
  } cases[] = {
      {&f, 0, "Menu Bar", menu},
      {&bar, IDM_WT_FILE, "Sub Menu", menu},
      {&bar, IDM_WT_OPEN, "Menu Item", menu},
      {&bar, 9999, "Menu Item", menu},  // items are addressed by id in each message
      {&f, IDC_WT_ENTRY, "Entry Field", Item(f, IDC_WT_ENTRY)},
      {&f, IDC_WT_ENTRY, "Entry Fieled", Item(f, IDC_WT_ENTRY)},  // misspelled: looked up by id all the same
      {&f, IDC_WT_OK, "menu bar", Item(f, IDC_WT_OK)},             // case counts
      {&f, 9999, "Push Button", NULLHANDLE},
  };
  for (const Case& c : cases) {
    GuiWindow child;
    std::memset(&child, 0xAB, sizeof child);
    EXPECT_EQ(GuiBindControl(c.parent, &child, c.id, c.kind), &child);
    EXPECT_EQ(child.window, c.window) << c.kind << " " << c.id;
    EXPECT_EQ(child.client, c.window) << c.kind;
    EXPECT_STREQ(child.kind, c.kind);
    EXPECT_EQ(child.id, c.id);
    EXPECT_EQ(child.parent, c.parent->window);
    EXPECT_EQ(child.procedure, nullptr);
    EXPECT_EQ(child.module, 5u);
  }
  EXPECT_TRUE(boxes.boxes().empty());  // a missing control is silent ...
  GuiWindow missing;
  GuiBindControl(&f, &missing, 9999, "Push Button");
  EXPECT_EQ(GuiGetProperty(&missing, GUIP_VISIBLE), 0);  // ... until it is used
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_NE(boxes.boxes()[0].text.find("Window not created"), std::string::npos);

  // A window without a menu.
  GuiWindow plain, plainBar;
  GuiDefineWindow(&plain, IDD_WT_PLAIN, "Frame", ClientProc, NULLHANDLE);
  plain.window = NULLHANDLE;
  ASSERT_EQ(GuiLoadWindow(&plain, GuiDescribeDesktop()), 1);
  GuiBindControl(&plain, &plainBar, 0, "Menu Bar");
  EXPECT_EQ(plainBar.window, NULLHANDLE);
  GuiDestroyWindow(&plain);
}

TEST_F(WindowTest, OperationsOnObjectsWithoutWindowReportOnce) {
  GuiWindow none;
  GuiDefineWindow(&none, IDD_WT_DIALOG, "Dialog", DialogProc, NULLHANDLE);
  none.window = none.client = NULLHANDLE;
  GuiWindow child;
  const std::function<void()> ops[] = {
      [&] { EXPECT_EQ(GuiProcessWindow(&none), 0); },
      [&] { GuiDismissWindow(&none, 3); },
      [&] { EXPECT_EQ(GuiDestroyWindow(&none), 0); },
      [&] { GuiShowWindow(&none); },
      [&] { GuiSetFocus(&none); },
      [&] { GuiRestoreWindow(&none); },
      [&] { GuiMinimizeWindow(&none); },
      [&] { GuiMaximizeWindow(&none); },
      [&] { GuiBindControl(&none, &child, IDC_WT_OK, "Push Button"); },
      [&] { GuiShowWindow(nullptr); },
  };
  for (size_t i = 0; i < std::size(ops); ++i) {
    BoxRecorder rec;
    ops[i]();
    ASSERT_EQ(rec.boxes().size(), 1u) << i;
    EXPECT_EQ(rec.boxes()[0].text, "ErrCode: 00000004\nSubCode: 00000000 \nCause: Window not created.") << i;
  }
  EXPECT_EQ(child.window, NULLHANDLE);
  EXPECT_EQ(child.id, static_cast<ULONG>(IDC_WT_OK));
}

TEST_F(WindowTest, MinimizeMaximizeRestore) {
  LoadFrame();
  GuiWindow& f = FrameObject();
  GuiShowWindow(&f);
  EXPECT_TRUE(WinIsWindowVisible(f.window));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), f.window);
  GuiMinimizeWindow(&f);
  EXPECT_TRUE(WinQueryWindowULong(f.window, QWL_STYLE) & WS_MINIMIZED);
  GuiMaximizeWindow(&f);
  EXPECT_TRUE(WinQueryWindowULong(f.window, QWL_STYLE) & WS_MAXIMIZED);
  GuiRestoreWindow(&f);
  EXPECT_FALSE(WinQueryWindowULong(f.window, QWL_STYLE) & (WS_MINIMIZED | WS_MAXIMIZED));
  GuiSetFocus(&f);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), f.window);
}

}  // namespace
