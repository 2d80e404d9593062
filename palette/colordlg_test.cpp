// The colour dialog driven by keys and clicks on the headless screen.
#include "palette/colordlg.h"

#include "os2/dlg/stddlg_fixture.h"
#include "palette/palette_ids.h"
#include "palette/sample.h"

#include <string>

namespace palette {
namespace {

using stddlgtest::Step;

class ColorDialog : public stddlgtest::StdDialogTest {
 protected:
  // Runs the dialog from `start`; the answer and the colour it left.
  std::pair<bool, LONG> Edit(LONG start, std::vector<Step> steps) {
    LONG rgb = start;
    bool ok = false;
    Run(std::move(steps), [&] {
      ok = EditColor(NULLHANDLE, &rgb);
      return HWND(1);
    });
    return {ok, rgb};
  }
  // Replaces an entry field's text as a user does: click, erase, type.
  std::vector<Step> Retype(USHORT id, const std::string& text) {
    return {Click(id), Key(VK_END), Key(VK_BACKSPACE), Key(VK_BACKSPACE), Key(VK_BACKSPACE), Type(text)};
  }
  static std::string Text(HWND dlg, USHORT id) {
    char buf[16] = "";
    WinQueryDlgItemText(dlg, id, sizeof buf, buf);
    return buf;
  }
  static std::vector<std::string> Fields(HWND dlg) {
    std::vector<std::string> out;
    for (USHORT id = IDC_PALETTE_RED; id <= IDC_PALETTE_VALUE; ++id) out.push_back(Text(dlg, id));
    return out;
  }
  static std::vector<int> Sliders(HWND dlg) {
    std::vector<int> out;
    for (USHORT id = IDC_PALETTE_RED_BAR; id <= IDC_PALETTE_VALUE_BAR; ++id)
      out.push_back(static_cast<SHORT>(SHORT1FROMMR(WinSendDlgItemMsg(dlg, id, SBM_QUERYPOS, nullptr, nullptr))));
    return out;
  }
  // The preview's middle pixel as it is on the screen.
  LONG PreviewPixel(HWND dlg) {
    Pump();
    const POINTL p = Middle(dlg, IDC_PALETTE_PREVIEW);
    const os2::FrameBuffer shot = Screen().Snapshot();
    const LONG row = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - 1 - p.y;
    return static_cast<LONG>(shot.Row(row)[p.x] & 0xFFFFFF);
  }
  // A point on a horizontal scroll bar, `from` pixels from its left or (when
  // negative) its right end.
  static POINTL OnBar(HWND dlg, USHORT id, LONG from) {
    SWP swp;
    WinQueryWindowPos(WinWindowFromID(dlg, id), &swp);
    POINTL p{from >= 0 ? from : swp.cx + from, swp.cy / 2};
    WinMapWindowPoints(WinWindowFromID(dlg, id), HWND_DESKTOP, &p, 1);
    return p;
  }
  Step ClickBar(USHORT id, LONG from) {
    return [this, id, from](HWND dlg) {
      const POINTL p = OnBar(dlg, id, from);
      Screen().Click(p.x, p.y);
    };
  }
  static std::vector<Step> Then(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

TEST_F(ColorDialog, TypedRgbUpdatesHsvSlidersAndPreview) {
  std::vector<std::string> start, afterRgb, afterHue;
  std::vector<int> slidersAfterRgb;
  LONG previewStart = -1, previewAfterRgb = -1, previewAfterHue = -1;
  std::vector<Step> steps = {[&](HWND dlg) {
    start = Fields(dlg);
    previewStart = PreviewPixel(dlg);
  }};
  steps = Then(steps, Retype(IDC_PALETTE_RED, "255"));
  steps = Then(steps, Retype(IDC_PALETTE_GREEN, "128"));
  steps = Then(steps, Retype(IDC_PALETTE_BLUE, "0"));
  steps.push_back([&](HWND dlg) {
    afterRgb = Fields(dlg);
    slidersAfterRgb = Sliders(dlg);
    previewAfterRgb = PreviewPixel(dlg);
  });
  steps = Then(steps, Retype(IDC_PALETTE_HUE, "120"));
  steps.push_back([&](HWND dlg) {
    afterHue = Fields(dlg);
    previewAfterHue = PreviewPixel(dlg);
  });
  steps.push_back(Click(DID_OK));
  const auto [ok, rgb] = Edit(0x102030, steps);

  EXPECT_EQ(start, (std::vector<std::string>{"16", "32", "48", "210", "67", "19"}));
  EXPECT_EQ(previewStart, 0x102030);
  EXPECT_EQ(afterRgb, (std::vector<std::string>{"255", "128", "0", "30", "100", "100"}));
  EXPECT_EQ(slidersAfterRgb, (std::vector<int>{255, 128, 0, 30, 100, 100}));
  EXPECT_EQ(previewAfterRgb, 0xFF8000);
  // Hue typed: the RGB fields follow, saturation and value stay.
  EXPECT_EQ(afterHue, (std::vector<std::string>{"0", "255", "0", "120", "100", "100"}));
  EXPECT_EQ(previewAfterHue, 0x00FF00);
  EXPECT_TRUE(ok);
  EXPECT_EQ(rgb, 0x00FF00);
}

TEST_F(ColorDialog, SliderMovesUpdateTheEntries) {
  std::vector<std::string> afterArrow, afterPage, afterValue;
  LONG preview = -1;
  const std::vector<Step> steps = {
      ClickBar(IDC_PALETTE_BLUE_BAR, -3),  // the right arrow: one more
      [&](HWND dlg) { afterArrow = Fields(dlg); },
      ClickBar(IDC_PALETTE_RED_BAR, 3),  // the left arrow at 0 stays at 0
      ClickBar(IDC_PALETTE_GREEN_BAR, -30),  // the shaft right of the thumb: a page
      [&](HWND dlg) { afterPage = Fields(dlg); },
      ClickBar(IDC_PALETTE_VALUE_BAR, 3),  // the left arrow of value: one less
      [&](HWND dlg) {
        afterValue = Fields(dlg);
        preview = PreviewPixel(dlg);
      },
      Key(VK_ENTER),
  };
  const auto [ok, rgb] = Edit(0x000000, steps);
  EXPECT_EQ(afterArrow, (std::vector<std::string>{"0", "0", "1", "240", "100", "0"}));
  EXPECT_EQ(afterPage, (std::vector<std::string>{"0", "16", "1", "124", "100", "6"}));
  // Value down: hue and saturation are kept, the RGB fields follow.
  EXPECT_EQ(afterValue, (std::vector<std::string>{"0", "13", "1", "124", "100", "5"}));
  EXPECT_EQ(preview, 0x000D01);
  EXPECT_TRUE(ok);
  EXPECT_EQ(rgb, 0x000D01);
}

TEST_F(ColorDialog, BadInputChangesNothingAndCancelKeepsTheColour) {
  std::vector<std::string> afterLetters, afterRange;
  LONG previewLetters = -1, previewRange = -1;
  // Green "0" erased (an empty field) and retyped with a letter: nothing changes.
  std::vector<Step> steps = Retype(IDC_PALETTE_GREEN, "x1");
  steps.push_back([&](HWND dlg) {
    afterLetters = Fields(dlg);
    previewLetters = PreviewPixel(dlg);
  });
  // 300 is beyond red's maximum, which it becomes.
  steps = Then(steps, Retype(IDC_PALETTE_RED, "300"));
  steps.push_back([&](HWND dlg) {
    afterRange = Fields(dlg);
    previewRange = PreviewPixel(dlg);
  });
  steps.push_back(Key(VK_ESC));
  const auto [ok, rgb] = Edit(0x330066, steps);
  EXPECT_EQ(afterLetters, (std::vector<std::string>{"51", "x1", "102", "270", "100", "40"}));
  EXPECT_EQ(previewLetters, 0x330066);
  EXPECT_EQ(afterRange, (std::vector<std::string>{"255", "0", "102", "336", "100", "100"}));
  EXPECT_EQ(previewRange, 0xFF0066);
  EXPECT_FALSE(ok);
  EXPECT_EQ(rgb, 0x330066);
  const auto [okCancel, rgbCancel] = Edit(0x336699, {Click(DID_CANCEL)});
  EXPECT_FALSE(okCancel);
  EXPECT_EQ(rgbCancel, 0x336699);
}

}  // namespace
}  // namespace palette
