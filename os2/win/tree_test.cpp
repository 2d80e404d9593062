#include "os2/win/treedump.h"
#include "os2/win/win_fixture.h"

#include <cstring>

namespace {
using namespace wintest;

class Tree : public WinTest {};

// What a window sees of its family while it gets WM_DESTROY.
struct DestroyView {
  HWND hwnd;
  HWND topChild;
  HWND parent;
  bool parentIsWindow;
};
std::vector<DestroyView> g_destroyViews;

MRESULT RecordDestroy(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_DESTROY) {
    HWND parent = WinQueryWindow(hwnd, QW_PARENT);
    g_destroyViews.push_back({hwnd, WinQueryWindow(hwnd, QW_TOP), parent, WinIsWindow(0, parent) != FALSE});
  }
  return LoggingProc(hwnd, msg, mp1, mp2);
}

TEST_F(Tree, DestroyHidesTheWindowThenDestroysItBeforeItsChildren) {
  HWND top = Top("top", 10, 10, 200, 100);
  HWND a = Child(top, 1, 0, 0, 50, 50);
  HWND a1 = Child(a, 11, 0, 0, 10, 10);
  HWND b = Child(top, 2, 60, 0, 50, 50);
  for (HWND h : {top, a, a1, b}) WinSubclassWindow(h, RecordDestroy);
  WinSetFocus(HWND_DESKTOP, a1);
  Log().Clear();
  g_destroyViews.clear();
  ASSERT_TRUE(WinDestroyWindow(top));
  // Hidden first, so the focus and the activation have left before WM_DESTROY;
  // then the window itself, then its children (b is the topmost child).
  EXPECT_TRUE(Sequence(Log().Only({WM_SHOW, WM_WINDOWPOSCHANGED, WM_SETFOCUS, WM_ACTIVATE, WM_DESTROY}),
                       {{top, WM_SHOW},
                        {top, WM_WINDOWPOSCHANGED},
                        {a1, WM_SETFOCUS},
                        {top, WM_ACTIVATE},
                        {top, WM_DESTROY},
                        {b, WM_DESTROY},
                        {a, WM_DESTROY},
                        {a1, WM_DESTROY}},
                       {{top, "top"}, {a, "a"}, {a1, "a1"}, {b, "b"}}));
  // Each one still has its children and its parent while it gets WM_DESTROY.
  ASSERT_EQ(g_destroyViews.size(), 4u);
  EXPECT_EQ(g_destroyViews[0].topChild, b);
  EXPECT_EQ(g_destroyViews[2].topChild, a1);
  for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(g_destroyViews[i].parentIsWindow) << i;
  EXPECT_EQ(g_destroyViews[3].parent, a);

  for (HWND h : {top, a, a1, b}) EXPECT_FALSE(WinIsWindow(hab, h));
  EXPECT_FALSE(WinDestroyWindow(top));
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_HWND);
  EXPECT_EQ(WinSendMsg(a, WM_USER, nullptr, nullptr), nullptr);
  EXPECT_FALSE(WinPostMsg(b, WM_USER, nullptr, nullptr));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), NULLHANDLE);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), NULLHANDLE);
}

TEST_F(Tree, AStaleHandleStaysStaleWhileOtherWindowsComeAndGo) {
  // Two windows go; the second to go is the stale handle kept. A program that
  // then makes and drops one window at a time must not get that handle back:
  // the freed slots take turns, so each slot's generation moves at half the
  // pace and does not wrap round within a slot's 65535 generations.
  HWND other = WinCreateWindow(HWND_OBJECT, kLogClass, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
  HWND stale = WinCreateWindow(HWND_OBJECT, kLogClass, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
  ASSERT_TRUE(WinDestroyWindow(other));
  ASSERT_TRUE(WinDestroyWindow(stale));
  ASSERT_TRUE(WinRegisterClass(hab, "Quiet", WinDefWindowProc, 0, 0));
  int revived = 0;
  for (int i = 0; i < 0x10000 && !revived; ++i) {
    HWND w = WinCreateWindow(HWND_OBJECT, "Quiet", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
    ASSERT_NE(w, NULLHANDLE);
    if (w == stale || WinIsWindow(hab, stale)) revived = i + 1;
    WinDestroyWindow(w);
  }
  EXPECT_EQ(revived, 0) << "the stale handle named a new window after " << revived << " windows";
}

MRESULT RefuseCreate(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return MRFROMLONG(TRUE);
  return LoggingProc(hwnd, msg, mp1, mp2);
}

TEST_F(Tree, CreationSendsCreateWithTheCreateStructAndMayBeRefused) {
  ASSERT_TRUE(WinRegisterClass(hab, "Refuser", RefuseCreate, 0, 0));
  EXPECT_EQ(WinCreateWindow(HWND_DESKTOP, "Refuser", "", 0, 0, 0, 10, 10, 0, HWND_TOP, 1, nullptr, nullptr), NULLHANDLE);
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_CREATE_REFUSED);
  EXPECT_EQ(WinCreateWindow(HWND_DESKTOP, "NoSuchClass", "", 0, 0, 0, 10, 10, 0, HWND_TOP, 1, nullptr, nullptr), NULLHANDLE);
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_CLASS);

  Log().Clear();
  int ctl = 42;
  HWND w = WinCreateWindow(HWND_DESKTOP, kLogClass, "Hi", 0, 5, 6, 70, 80, 0, HWND_TOP, 7, &ctl, nullptr);
  ASSERT_TRUE(w);
  auto log = Log().Entries();
  ASSERT_TRUE(Sequence(log, {{w, WM_CREATE}, {w, WM_SIZE}}));
  EXPECT_EQ(log[0].mp1, &ctl);
  auto* cs = static_cast<CREATESTRUCT*>(log[0].mp2);
  ASSERT_NE(cs, nullptr);  // only valid during the call; compare the numbers captured
  EXPECT_EQ(SHORT1FROMMP(log[1].mp2), 70);
  EXPECT_EQ(SHORT2FROMMP(log[1].mp2), 80);
}

TEST_F(Tree, WindowWordsAndPointers) {
  HWND w = Top("w", 0, 0, 10, 10);
  EXPECT_TRUE(WinSetWindowULong(w, QWL_USER, 0xDEADBEEF));
  EXPECT_EQ(WinQueryWindowULong(w, QWL_USER), 0xDEADBEEFu);
  EXPECT_TRUE(WinSetWindowUShort(w, QWS_FLAGS, FF_DLGDISMISSED));
  EXPECT_EQ(WinQueryWindowUShort(w, QWS_FLAGS), FF_DLGDISMISSED);
  EXPECT_EQ(WinQueryWindowULong(w, QWS_FLAGS) & 0xFFFF, FF_DLGDISMISSED);  // PM's byte layout
  int object = 0;
  EXPECT_TRUE(WinSetWindowPtr(w, 0, &object));
  EXPECT_EQ(WinQueryWindowPtr(w, 0), &object);
  EXPECT_NE(WinQueryWindowULong(w, 0), 0u);  // one 32-bit word holds the pointer
  EXPECT_TRUE(WinSetWindowPtr(w, 0, nullptr));
  EXPECT_EQ(WinQueryWindowPtr(w, 0), nullptr);
  EXPECT_TRUE(WinSetWindowUShort(w, QWS_ID, 3000));
  EXPECT_EQ(WinQueryWindowUShort(w, QWS_ID), 3000);
  EXPECT_TRUE(WinQueryWindowULong(w, QWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(WinSetWindowBits(w, QWL_USER + 4, 0x0F, 0x0F));
  EXPECT_EQ(WinQueryWindowULong(w, 4), 0x0Fu);
  // Past the class's window bytes: refused, and the error is recorded.
  EXPECT_FALSE(WinSetWindowULong(w, FRAME_WINDOW_BYTES - 2, 1));
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_INDEX);
  PFNWP old = WinSubclassWindow(w, WinDefWindowProc);
  EXPECT_EQ(old, LoggingProc);
  EXPECT_EQ(WinQueryWindowPtr(w, QWP_PFNWP), reinterpret_cast<PVOID>(WinDefWindowProc));
}

TEST_F(Tree, TextIsSetAndReadWithoutCuttingCharacters) {
  HWND w = Top("", 0, 0, 10, 10);
  EXPECT_TRUE(WinSetWindowText(w, "Velluno/2 \xC3\xA9t\xC3\xA9"));  // "été" in UTF-8
  EXPECT_EQ(WinQueryWindowTextLength(w), 15);
  char buf[64];
  EXPECT_EQ(WinQueryWindowText(w, sizeof buf, buf), 15);
  EXPECT_STREQ(buf, "Velluno/2 \xC3\xA9t\xC3\xA9");
  // Room for 11 bytes would cut the first "é" in half: the whole character is left out.
  EXPECT_EQ(WinQueryWindowText(w, 12, buf), 10);
  EXPECT_STREQ(buf, "Velluno/2 ");
  EXPECT_FALSE(WinSetWindowText(0x12345678, "x"));
}

TEST_F(Tree, QueriesOfTheTree) {
  HWND owner = Top("owner", 0, 0, 100, 100);
  HWND top = Top("top", 0, 0, 100, 100);
  HWND c1 = Child(top, 1, 0, 0, 10, 10);
  HWND c2 = Child(top, 2, 0, 0, 10, 10, c1);
  HWND c3 = Child(top, 3, 0, 0, 10, 10);
  WinSetOwner(top, owner);
  EXPECT_EQ(WinQueryWindow(top, QW_OWNER), owner);
  EXPECT_EQ(WinQueryWindow(c1, QW_PARENT), top);
  EXPECT_EQ(WinQueryWindow(top, QW_TOP), c3);
  EXPECT_EQ(WinQueryWindow(top, QW_BOTTOM), c1);
  EXPECT_EQ(WinQueryWindow(c3, QW_NEXT), c2);
  EXPECT_EQ(WinQueryWindow(c2, QW_PREV), c3);
  EXPECT_EQ(WinQueryWindow(c2, QW_FRAMEOWNER), c1);
  EXPECT_EQ(WinWindowFromID(top, 2), c2);
  EXPECT_EQ(WinWindowFromID(top, 9), NULLHANDLE);
  EXPECT_TRUE(WinIsChild(c1, top));
  EXPECT_FALSE(WinIsChild(top, c1));
  EXPECT_EQ(WinQueryWindow(top, QW_PARENT), WinQueryDesktopWindow(hab, 0));

  HENUM e = WinBeginEnumWindows(top);
  std::vector<HWND> seen;
  WinDestroyWindow(c2);  // gone before it is reached: skipped
  for (HWND h; (h = WinGetNextWindow(e)) != 0;) seen.push_back(h);
  EXPECT_TRUE(WinEndEnumWindows(e));
  EXPECT_EQ(seen, (std::vector<HWND>{c3, c1}));

  // Object windows hang below the object root and are never shown.
  HWND obj = WinCreateWindow(HWND_OBJECT, kLogClass, "", WS_VISIBLE, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
  EXPECT_EQ(WinQueryWindow(obj, QW_PARENT), WinQueryObjectWindow(HWND_DESKTOP));
  EXPECT_FALSE(WinIsWindowVisible(obj));

  EXPECT_TRUE(WinSetParent(c1, obj, FALSE));
  EXPECT_EQ(WinQueryWindow(c1, QW_PARENT), obj);
  EXPECT_FALSE(WinSetParent(top, c3, FALSE));  // into its own child: refused

  PID pid = 0;
  TID tid = 0;
  EXPECT_TRUE(WinQueryWindowProcess(top, &pid, &tid));
  EXPECT_EQ(pid, static_cast<PID>(getpid()));
  EXPECT_EQ(tid, os2::Self().tid);
  EXPECT_EQ(WinQueryAnchorBlock(top), hab);
}

TEST_F(Tree, ClassesAreRegisteredByNameOrNumber) {
  CLASSINFO ci{};
  EXPECT_TRUE(WinQueryClassInfo(hab, kLogFrameClass, &ci));
  EXPECT_EQ(ci.flClassStyle, CS_FRAME);
  EXPECT_EQ(ci.cbWindowData, FRAME_WINDOW_BYTES);
  EXPECT_EQ(ci.pfnWindowProc, LoggingProc);
  ASSERT_TRUE(WinRegisterClass(hab, WC_FRAME, LoggingProc, CS_FRAME, FRAME_WINDOW_BYTES));
  HWND f = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "", 0, 0, 0, 10, 10, 0, HWND_TOP, 0, nullptr, nullptr);
  char name[16];
  EXPECT_EQ(WinQueryClassName(f, sizeof name, name), 2);
  EXPECT_STREQ(name, "#1");
  EXPECT_FALSE(WinQueryClassInfo(hab, "Nope", &ci));
}

TEST_F(Tree, DumpShowsTheTree) {
  HWND top = Top("Main", 10, 20, 300, 200);
  Child(top, 3001, 1, 2, 30, 40, 0, 0);
  WinSetFocus(HWND_DESKTOP, top);
  std::string dump = os2::win::DumpWindowTree(top);
  EXPECT_EQ(dump,
            "LogFrame \"Main\" id=0 (10,20 300x200) visible active focus\n"
            "  LogWindow \"\" id=3001 (1,2 30x40)\n");
}

}  // namespace
