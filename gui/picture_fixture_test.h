// Test fixture of images, colours and the picture button: the headless platform
// with a dialog-coloured top window (from the standard controls' fixture), the
// picture button class, control data built from words, the notifications the
// owner got; ExpectSnapshot keeps its PNG files in gui/testdata
// (VX_UPDATE_SNAPSHOTS=1 rewrites them).
#pragma once

#include "gui/image.h"
#include "gui/messages.h"
#include "gui/picbutton.h"
#include "os2/ctl/stdctl_fixture.h"
#include "os2/res/pmres.h"

#include <string>
#include <vector>

namespace pictest {
using namespace ctltest;

// A template's control data for a picture button: the header words, then per
// image (id, flags, type).
struct PicData {
  USHORT line = 1, width = 1;
  SHORT bevel = 1;
  USHORT pattern = 0;
  USHORT step = 0;
  struct Image {
    USHORT id, flags, type;
  };
  std::vector<Image> images;
  std::vector<USHORT> Words() const {
    std::vector<USHORT> w = {0, 30, line, width, static_cast<USHORT>(bevel), pattern, 0, 0, step,
                             static_cast<USHORT>(images.size()), 0, 0};
    for (const Image& i : images) w.insert(w.end(), {i.id, i.flags, i.type});
    w[0] = static_cast<USHORT>(w.size() * 2);
    return w;
  }
};

class PictureTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    ASSERT_TRUE(GuiRegisterPicButtonClass(hab));
  }
  HWND Pic(ULONG style, const PicData& data, LONG x, LONG y, LONG cx, LONG cy, const char* text = "", USHORT id = 42) {
    words_ = data.Words();
    return Make(GUIPICBUTTON, text, style, x, y, cx, cy, id, words_.data());
  }
  // Notification codes of control id that reached the owner since the log was cleared.
  std::vector<USHORT> Codes(USHORT id = 42, bool withMoves = false) {
    Pump();
    std::vector<USHORT> codes;
    for (const Logged& e : Log().Only({WM_CONTROL}))
      if (e.hwnd == top && SHORT1FROMMP(e.mp1) == id && (withMoves || SHORT2FROMMP(e.mp1) != PBN_MOUSEMOVE))
        codes.push_back(SHORT2FROMMP(e.mp1));
    return codes;
  }
  void Click(HWND hwnd, LONG x = 5, LONG y = 5) {
    POINTL p = Screen(hwnd, x, y);
    screen->Click(p.x, p.y);
    Pump();
  }
  LONG Prop(HWND hwnd, USHORT id) {
    return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(hwnd, WM_GUIGETPROPERTY, MPFROM2SHORT(42, id), nullptr)));
  }
  LONG SetProp(HWND hwnd, USHORT id, USHORT value) {
    return LONGFROMMR(WinSendMsg(hwnd, WM_GUISETPROPERTY, MPFROM2SHORT(42, id), MPFROMSHORT(value)));
  }
  std::vector<USHORT> words_;
};

}  // namespace pictest
