// Presentation parameters, system values and error information.
#include "os2/gpi/pmwin_draw.h"
#include "os2/gpi/pmgpi.h"
#include "os2/display/headless.h"
#include "os2/win/win_fixture.h"

#include <cstring>
#include <utility>

namespace {
using namespace wintest;

class PresParams : public WinTest {};

TEST_F(PresParams, FoundOnTheWindowOrThroughItsOwnerChain) {
  HWND frame = Top("frame", 0, 0, 100, 100);
  HWND client = Child(frame, 1, 0, 0, 50, 50, frame);
  HWND ctl = Child(client, 2, 0, 0, 10, 10, client);
  ULONG red = 0xFF0C00;
  Log().Clear();
  ASSERT_TRUE(WinSetPresParam(frame, PP_FOREGROUNDCOLOR, 4, &red));
  // The frame and every window that inherits from it hear of the change.
  EXPECT_TRUE(Sequence(Log().Only({WM_PRESPARAMCHANGED}),
                       {{frame, WM_PRESPARAMCHANGED}, {client, WM_PRESPARAMCHANGED}, {ctl, WM_PRESPARAMCHANGED}}));
  ULONG value = 0, found = 0;
  EXPECT_EQ(WinQueryPresParam(ctl, PP_FOREGROUNDCOLOR, 0, &found, 4, &value, 0), 4u);
  EXPECT_EQ(value, red);
  EXPECT_EQ(found, PP_FOREGROUNDCOLOR);
  EXPECT_EQ(WinQueryPresParam(ctl, PP_FOREGROUNDCOLOR, 0, &found, 4, &value, QPF_NOINHERIT), 0u);

  // The nearer window's own value wins; an index is converted to RGB on request.
  LONG index = CLR_DARKBLUE;
  ASSERT_TRUE(WinSetPresParam(client, PP_FOREGROUNDCOLORINDEX, 4, &index));
  EXPECT_EQ(WinQueryPresParam(ctl, PP_FOREGROUNDCOLORINDEX, PP_FOREGROUNDCOLOR, &found, 4, &value,
                              QPF_ID1COLORINDEX),
            4u);
  EXPECT_EQ(found, PP_FOREGROUNDCOLORINDEX);
  EXPECT_EQ(value, 0x000080u);
  // A system colour index answers the scheme's current colour.
  index = SYSCLR_WINDOW;
  ASSERT_TRUE(WinSetPresParam(client, PP_FOREGROUNDCOLORINDEX, 4, &index));
  EXPECT_EQ(WinQueryPresParam(ctl, PP_FOREGROUNDCOLORINDEX, PP_FOREGROUNDCOLOR, &found, 4, &value,
                              QPF_ID1COLORINDEX),
            4u);
  EXPECT_EQ(value, static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOW, 0)));

  const char font[] = "8.Helv";
  ASSERT_TRUE(WinSetPresParam(ctl, PP_FONTNAMESIZE, sizeof font, const_cast<char*>(font)));
  char buf[32] = {};
  EXPECT_EQ(WinQueryPresParam(ctl, PP_FONTNAMESIZE, 0, nullptr, sizeof buf, buf, 0), sizeof font);
  EXPECT_STREQ(buf, "8.Helv");

  Log().Clear();
  ASSERT_TRUE(WinRemovePresParam(client, PP_FOREGROUNDCOLORINDEX));
  EXPECT_EQ(Log().Only({WM_PRESPARAMCHANGED}).size(), 2u);  // client and ctl
  EXPECT_FALSE(WinRemovePresParam(client, PP_FOREGROUNDCOLORINDEX));
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_PPARAM_NOT_FOUND);
}

TEST_F(PresParams, GivenAtCreation) {
  // PRESPARAMS: total size, then id, size, value for each.
  BYTE block[4 + 8 + 4];
  ULONG total = 12, id = PP_BACKGROUNDCOLOR, cb = 4, rgb = 0xCCCCCC;
  std::memcpy(block, &total, 4);
  std::memcpy(block + 4, &id, 4);
  std::memcpy(block + 8, &cb, 4);
  std::memcpy(block + 12, &rgb, 4);
  HWND w = WinCreateWindow(HWND_DESKTOP, kLogClass, "", 0, 0, 0, 10, 10, 0, HWND_TOP, 0, nullptr, block);
  ULONG value = 0;
  EXPECT_EQ(WinQueryPresParam(w, PP_BACKGROUNDCOLOR, 0, nullptr, 4, &value, 0), 4u);
  EXPECT_EQ(value, 0xCCCCCCu);
}

TEST_F(PresParams, SystemValues) {
  EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXBORDER), 1);
  EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME), 3);
  EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME), 500);
  EXPECT_TRUE(WinSetSysValue(HWND_DESKTOP, SV_DBLCLKTIME, 250));
  EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME), 250);
  EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, 9999), 0);
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_PARAMETER_OUT_OF_RANGE);
}

// Pointers and icons are 40 x 40 from a 1024 x 768 screen up and 32 x 32 below,
// as on OS/2 displays; the size follows the screen when it changes.
TEST_F(PresParams, PointerAndIconSizeFollowTheScreen) {
  struct Row {
    int cx, cy;
    LONG size;
  };
  const Row rows[] = {{1024, 768, 40}, {1280, 1024, 40}, {800, 600, 32}, {1024, 600, 32}, {640, 480, 32}};
  for (const Row& r : rows) {
    platform.headless()->SetSize(r.cx, r.cy);
    for (LONG sv : {SV_CXPOINTER, SV_CYPOINTER, SV_CXICON, SV_CYICON})
      EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, sv), r.size) << r.cx << " x " << r.cy << " value " << sv;
  }
  // A value set explicitly stands whatever the screen.
  EXPECT_TRUE(WinSetSysValue(HWND_DESKTOP, SV_CXPOINTER, 32));
  platform.headless()->SetSize(1024, 768);
  EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXPOINTER), 32);
  EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYPOINTER), 40);
}

// The drawing layer's device capabilities (and with them the entry a bitmap array
// offers for this screen) are those of the screen the platform starts on.
TEST(PlatformScreen, DeviceCapabilitiesAreTheScreens) {
  for (auto [cx, cy] : {std::pair{800, 600}, std::pair{1280, 1024}}) {
    os2::PlatformOptions options;
    options.width = cx;
    options.height = cy;
    os2::Platform platform(options);
    LONG width = 0, height = 0;
    ASSERT_TRUE(DevQueryCaps(1, CAPS_WIDTH, 1, &width));
    ASSERT_TRUE(DevQueryCaps(1, CAPS_HEIGHT, 1, &height));
    EXPECT_EQ(width, cx);
    EXPECT_EQ(height, cy);
  }
}

TEST_F(PresParams, ErrorInfoSurvivesLaterSuccessfulCalls) {
  EXPECT_EQ(WinGetErrorInfo(hab), nullptr);
  HWND w = Top("w", 0, 0, 10, 10);
  EXPECT_FALSE(WinSetWindowPos(0x4711, 0, 0, 0, 0, 0, SWP_SHOW));
  // Succeeding calls (as a report makes them) leave the error alone.
  EXPECT_EQ(WinQueryAnchorBlock(w), hab);
  EXPECT_TRUE(WinShowWindow(w, TRUE));
  PERRINFO info = WinGetErrorInfo(hab);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(ERRORIDERROR(info->idError), PMERR_INVALID_HWND);
  EXPECT_EQ(ERRORIDSEV(info->idError), SEVERITY_ERROR);
  ULONG off;
  std::memcpy(&off, reinterpret_cast<BYTE*>(info) + info->offaoffszMsg, 4);
  const char* text = reinterpret_cast<const char*>(info) + off;
  EXPECT_STREQ(text, "An invalid window handle was specified.\r\n");
  EXPECT_TRUE(WinFreeErrorInfo(info));
  EXPECT_EQ(WinGetLastError(hab), MAKEERRORID(SEVERITY_ERROR, PMERR_INVALID_HWND));
  EXPECT_EQ(WinGetLastError(hab), 0u);  // reading it cleared it
}

}  // namespace
