// Where a menu's items lie: a menu bar puts them in a row (wrapping when the
// window is too narrow), the system menu button is its one item, and a
// pull-down stacks them in columns (MIS_BREAK starts a new one), each as wide
// as its widest text plus the widest key text after a TAB.
#include "os2/ctl/menu.h"
#include "os2/ctl/menudraw.h"

#include "os2/gpi/gpi.h"

#include <algorithm>

namespace os2::ctl {
namespace {

// Both sizes start at zero, and Text returns them that way when there is no presentation space, so
// a layout then consists of padding and fixed gaps alone.
struct Extent {
  LONG cx = 0, cy = 0;
};

class MeasurePS {
 public:
  // Opens a memory device context and a presentation space in pixels, set to the menu's own font.
  // If either step fails hps_ stays null, which Text checks before measuring.
  explicit MeasurePS(HWND menu) {
    dc_ = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
    SIZEL page{0, 0};
    hps_ = dc_ ? GpiCreatePS(0, dc_, &page, PU_PELS | GPIA_ASSOC) : NULLHANDLE;
    if (hps_) os2::gpi::SetPSFontString(hps_, MenuFont(menu).c_str());
  }
  // The presentation space is associated with the device context, so it goes first.
  ~MeasurePS() {
    if (hps_) GpiDestroyPS(hps_);
    if (dc_) DevCloseDC(dc_);
  }
  // The object owns both handles; a copy would release them a second time.
  MeasurePS(const MeasurePS&) = delete;
  MeasurePS& operator=(const MeasurePS&) = delete;

  Extent Text(const std::string& text) {
    if (!hps_) return {};
    RECTL r{0, 0, 0x7FFF, 0x7FFF};
    // DT_QUERYEXTENT puts the text's box into r instead of drawing. DT_MNEMONIC is given because
    // Item draws with it too, so a tilde adds no width.
    WinDrawText(hps_, static_cast<LONG>(text.size()), text.c_str(), &r, 0, 0, DT_QUERYEXTENT | DT_MNEMONIC);
    return {r.xRight - r.xLeft, r.yTop - r.yBottom};
  }

 private:
  HDC dc_ = NULLHANDLE;
  HPS hps_ = NULLHANDLE;
};

// The size of a bitmap item's picture.
Extent BitmapSize(ULONG handle) {
  BITMAPINFOHEADER h{};
  h.cbFix = sizeof h;
  // A missing handle, or one that is not a bitmap, counts as 16 by 16, so the item still gets a
  // place.
  if (handle && GpiQueryBitmapParameters(handle, &h)) return {h.cx, h.cy};
  return {16, 16};
}

// Window coordinates grow upwards, so the first row hangs from the window's height and each wrap
// lowers top by one row.
void LayOutBar(Menu& m, MeasurePS& ps, LONG width, LONG height) {
  const LONG row = WinQuerySysValue(HWND_DESKTOP, SV_CYMENU);
  LONG x = kBarIndent, top = height;
  for (MenuItemData& it : m.items) {
    LONG cx;
    if (it.style & MIS_SEPARATOR) cx = kBarSeparator;
    else if (it.style & MIS_BITMAP) cx = BitmapSize(it.hItem).cx + 2 * kBarPadX;
    else cx = ps.Text(SplitText(it.text).first).cx + 2 * kBarPadX;
    // x > kBarIndent means the row already holds something. Without that test an item wider than
    // the window, or a break on the first item, would leave an empty row above it.
    if ((x + cx > width && x > kBarIndent) || ((it.style & MIS_BREAK) && x > kBarIndent)) {
      x = kBarIndent;
      top -= row;
    }
    it.rect = RECTL{x, top - row, x + cx, top};
    x += cx;
  }
}

// Works in two passes: the first splits the items into columns and collects heights and widths,
// the second sets the rectangles. They cannot be merged, because rows are placed from the top down
// and the top is known only once the tallest column is.
void LayOutPullDown(Menu& m, MeasurePS& ps) {
  // A capital and a descender give one height for all text rows, whatever letters they contain.
  const LONG textHeight = ps.Text("Mg").cy;
  struct Column {
    size_t first, last;  // items [first, last)
    LONG left = 0, right = 0;
  };
  std::vector<Column> columns;
  std::vector<LONG> heights(m.items.size());
  for (size_t i = 0; i < m.items.size(); ++i) {
    MenuItemData& it = m.items[i];
    // The item with the break style is the first of the new column: with five items and a break on
    // item 3, the columns are [0,3) and [3,5).
    if (columns.empty() || ((it.style & (MIS_BREAK | MIS_BREAKSEPARATOR)) && i > columns.back().first))
      columns.push_back(Column{i, i});
    Column& c = columns.back();
    c.last = i + 1;
    if (it.style & MIS_SEPARATOR) {
      heights[i] = kSeparatorHeight;
    } else if (it.style & MIS_BITMAP) {
      Extent e = BitmapSize(it.hItem);
      heights[i] = e.cy + 2 * kRowPadY;
      c.left = std::max(c.left, e.cx);
    } else {
      auto parts = SplitText(it.text);
      c.left = std::max(c.left, ps.Text(parts.first).cx);
      // c.right stays 0 in a column without key texts, and the width below then leaves out kKeyGap
      // as well.
      if (!parts.second.empty()) c.right = std::max(c.right, ps.Text(parts.second).cx);
      heights[i] = textHeight + 2 * kRowPadY;
    }
  }
  LONG x = kPullBorder, cy = 0;
  std::vector<LONG> colHeights;
  for (Column& c : columns) {
    LONG h = 0;
    for (size_t i = c.first; i < c.last; ++i) h += heights[i];
    colHeights.push_back(h);
    cy = std::max(cy, h);
  }
  // The tallest column sets the height; shorter ones leave blank space at their foot.
  m.cy = cy + 2 * kPullBorder;
  for (Column& c : columns) {
    LONG width = kCheckArea + c.left + (c.right ? kKeyGap + c.right : 0) + kArrowArea;
    LONG top = m.cy - kPullBorder;
    for (size_t i = c.first; i < c.last; ++i) {
      // Every row spans its column's full width, so the highlight and the hit test cover more than
      // the text.
      m.items[i].rect = RECTL{x, top - heights[i], x + width, top};
      top -= heights[i];
    }
    x += width;
  }
  m.cx = x + kPullBorder;
}

}  // namespace

// Splits at the first TAB: "Paste\tIns" gives "Paste" and "Ins". Without a TAB the second part is
// empty, which callers take as no key text.
std::pair<std::string, std::string> SplitText(const std::string& text) {
  size_t tab = text.find('\t');
  if (tab == std::string::npos) return {text, std::string()};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

std::string MenuFont(HWND menu) {
  // Zero-filled and offered one byte short, so the string is terminated even when the value fills
  // it.
  char buf[128] = {};
  if (WinQueryPresParam(menu, PP_FONTNAMESIZE, 0, nullptr, sizeof buf - 1, buf, 0)) return buf;
  return std::string();
}

// A bar is laid out within its window's present size, while a pull-down works out its own size in
// m.cx and m.cy, from which ShowPullDown then sizes the window.
void LayOut(Menu& m) {
  RECTL r{};
  WinQueryWindowRect(m.hwnd, &r);
  if (m.style & MS_TITLEBUTTON) {
    for (MenuItemData& it : m.items) it.rect = r;
  } else {
    MeasurePS ps(m.hwnd);
    if (m.style & MS_ACTIONBAR)
      LayOutBar(m, ps, r.xRight, r.yTop);
    else
      LayOutPullDown(m, ps);
  }
  m.laidOut = true;
}

// Returns the first item containing the point, or -1. Left and bottom edges count as inside, right
// and top do not, so neighbours never share a pixel. Separators are found too; HitTest and
// MenuButton filter them through Selectable.
int ItemAt(Menu& m, LONG x, LONG y) {
  if (!m.laidOut) LayOut(m);
  for (size_t i = 0; i < m.items.size(); ++i) {
    const RECTL& r = m.items[i].rect;
    if (x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop) return static_cast<int>(i);
  }
  return -1;
}

// Gives the letter after the first tilde in lower case, so "E~xit" yields 'x'. The result is 0
// without a tilde or when it ends the text; callers only compare non-zero keys, so 0 matches none.
char Mnemonic(const std::string& text) {
  std::string left = SplitText(text).first;
  size_t tilde = left.find('~');
  if (tilde == std::string::npos || tilde + 1 >= left.size()) return 0;
  char c = left[tilde + 1];
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

}  // namespace os2::ctl
