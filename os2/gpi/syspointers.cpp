// The system pointers and message icons, drawn here from small pictures: ' ' shows
// the screen, '~' inverts it, every other character is a colour.
#include <cmath>
#include <string>
#include <vector>

#include "os2/gpi/gpi_impl.h"

namespace os2::gpi {

namespace {

constexpr int kSize = 32;

using Art = std::vector<std::string>;

uint32_t ColorOf(char c) {
  switch (c) {
    case 'X': return 0x000000;
    case '.': return 0xFFFFFF;
    case 'R': return 0xD01010;
    case 'B': return 0x1050C0;
    case 'Y': return 0xF8D820;
    case 'G': return 0x20A040;
    case 'g': return 0x808080;
    case 'l': return 0xCCCCCC;
    default: return 0;
  }
}

HPOINTER FromArt(State& st, const Art& art, int xHot, int yHotFromTop, bool pointer) {
  auto mask = std::make_unique<Bitmap>();
  mask->pixels.Resize(kSize, 2 * kSize, 0);
  mask->bitCount = 1;
  mask->mono.assign(static_cast<size_t>(kSize) * 2 * kSize, 0);
  auto color = std::make_unique<Bitmap>();
  color->pixels.Resize(kSize, kSize, 0);
  bool colored = false;
  for (int row = 0; row < kSize; ++row) {
    for (int x = 0; x < kSize; ++x) {
      char c = row < static_cast<int>(art.size()) && x < static_cast<int>(art[row].size()) ? art[row][x] : ' ';
      bool andBit = c == ' ' || c == '~';
      bool xorBit = c == '~' || c == '.';
      if (c != ' ' && c != '~' && c != 'X' && c != '.') colored = true;
      size_t ai = static_cast<size_t>(row) * kSize + x, xi = static_cast<size_t>(row + kSize) * kSize + x;
      mask->mono[ai] = andBit;
      mask->mono[xi] = xorBit;
      mask->pixels.pixels[ai] = andBit ? 0xFFFFFF : 0;
      mask->pixels.pixels[xi] = xorBit ? 0xFFFFFF : 0;
      color->pixels.Row(row)[x] = ColorOf(c);
    }
  }
  HBITMAP hm = AddBitmap(st, std::move(mask));
  HBITMAP hc = colored ? AddBitmap(st, std::move(color)) : NULLHANDLE;
  POINTERINFO info{pointer, xHot, kSize - 1 - yHotFromTop, hm, hc, NULLHANDLE, NULLHANDLE};
  HPOINTER h = CreatePointerLocked(st, info);
  st.bitmaps.Take(hm);
  if (hc) st.bitmaps.Take(hc);
  if (Pointer* p = st.pointers.Get(h)) p->system = true;
  return h;
}

const Art kArrow = {
    "X",           "XX",          "X.X",         "X..X",        "X...X",       "X....X",      "X.....X",
    "X......X",    "X.......X",   "X........X",  "X.....XXXXX", "X..X..X",     "X.X X..X",    "XX  X..X",
    "X    X..X",   "     X..X",   "      X..X",  "      X..X",  "       XX",
};
const Art kText = {
    "XXX XXX", "   X", "   X", "   X", "   X", "   X", "   X", "   X",
    "   X",    "   X", "   X", "   X", "   X", "   X", "   X", "XXX XXX",
};
const Art kWait = {
    "XXXXXXXXXXXXX", "X...........X", " X.........X", " X.........X", "  X.XXXXX.X",  "   X.XXX.X",
    "    X.X.X",     "     X.X",      "     X.X",      "    X...X",     "   X..X..X",   "  X...X...X",
    " X...XXX...X",  " X..XXXXX..X",  "X...........X", "XXXXXXXXXXXXX",
};
const Art kMove = {
    "       X",        "      X.X",       "     X...X",      "    X.....X",     "      X.X",
    "      X.X",       "  X   X.X   X",   " XX   X.X   XX",  "X.XXXXX.XXXXX.X", "X.............X",
    "X.XXXXX.XXXXX.X", " XX   X.X   XX",  "  X   X.X   X",   "      X.X",       "      X.X",
    "    X.....X",     "     X...X",      "      X.X",       "       X",
};
const Art kSizeWE = {
    "  X         X",   " XX         XX",  "X.XXXXXXXXXXX.X", "X.............X", "X.XXXXXXXXXXX.X",
    " XX         XX",  "  X         X",
};
const Art kSizeNS = {
    "   X",    "  X.X", " X...X", "XXX.XXX", "  X.X", "  X.X", "  X.X", "  X.X",
    "  X.X",   "  X.X", "  X.X",  "XXX.XXX", " X...X", "  X.X", "   X",
};
const Art kSizeNWSE = {
    "XXXXXX",        "X....X",        "X...X",         "X....X",        "X.XX..X",       "XX  X..X",
    "     X..X",     "      X..X  XX", "       X..XX.X", "        X....X", "         X...X", "        X....X",
    "        XXXXXX",
};
const Art kSizeNESW = {
    "        XXXXXX", "        X....X", "         X...X", "        X....X", "       X..XX.X", "      X..X  XX",
    "     X..X",      "XX  X..X",       "X.XX..X",        "X....X",         "X...X",          "X....X",
    "XXXXXX",
};

// Icons of 32 x 32 drawn as shapes with a symbol in the middle.
void Disc(Art& a, char fill, char edge) {
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      double d = std::hypot(x - 15.5, y - 15.5);
      if (d <= 14.0) a[y][x] = d > 12.8 ? edge : fill;
    }
}

void Glyph(Art& a, const char* const rows[7], char ink, int scale, int left, int top) {
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 5; ++c)
      if (rows[r][c] == '1')
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) a[top + r * scale + dy][left + c * scale + dx] = ink;
}

const char* const kGlyphI[7] = {"00100", "00000", "01100", "00100", "00100", "00100", "01110"};
const char* const kGlyphQ[7] = {"01110", "10001", "00001", "00010", "00100", "00000", "00100"};
const char* const kGlyphX[7] = {"10001", "10001", "01010", "00100", "01010", "10001", "10001"};
const char* const kGlyphE[7] = {"00100", "00100", "00100", "00100", "00100", "00000", "00100"};

Art Blank() { return Art(kSize, std::string(kSize, ' ')); }

Art InfoIcon(const char* const glyph[7], char fill) {
  Art a = Blank();
  Disc(a, fill, 'X');
  Glyph(a, glyph, '.', 3, 9, 5);
  return a;
}

Art WarningIcon() {
  Art a = Blank();
  for (int y = 2; y < 30; ++y) {
    double half = (y - 2) * 14.0 / 27.0;
    for (int x = 0; x < kSize; ++x) {
      double d = std::fabs(x - 15.5);
      if (d <= half + 0.5) a[y][x] = (d > half - 1.0 || y >= 28) ? 'X' : 'Y';
    }
  }
  Glyph(a, kGlyphE, 'X', 3, 9, 7);
  return a;
}

Art FileIcon(char fill) {
  Art a = Blank();
  for (int y = 3; y < 29; ++y)
    for (int x = 7; x < 25; ++x) a[y][x] = (y == 3 || y == 28 || x == 7 || x == 24) ? 'X' : fill;
  return a;
}

Art FolderIcon() {
  Art a = Blank();
  for (int y = 7; y < 27; ++y)
    for (int x = 3; x < 29; ++x) {
      if (y < 10 && x > 14) continue;
      a[y][x] = (y == 7 || y == 26 || x == 3 || x == 28 || (y == 10 && x > 14)) ? 'X' : 'Y';
    }
  return a;
}

Art IllegalIcon() {
  Art a = Blank();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      double d = std::hypot(x - 15.5, y - 15.5);
      double diag = std::fabs((x - 15.5) - (y - 15.5)) / std::sqrt(2.0);
      if ((d <= 13.0 && d >= 9.5) || (d < 10 && diag < 2.2)) a[y][x] = 'R';
    }
  return a;
}

}  // namespace

void CreateSystemPointers(State& st) {
  auto set = [&](LONG id, HPOINTER h) { st.sysPointers[static_cast<size_t>(id)] = h; };
  set(SPTR_ARROW, FromArt(st, kArrow, 0, 0, true));
  set(SPTR_TEXT, FromArt(st, kText, 3, 7, true));
  set(SPTR_WAIT, FromArt(st, kWait, 6, 7, true));
  set(SPTR_MOVE, FromArt(st, kMove, 7, 9, true));
  set(SPTR_SIZE, FromArt(st, kMove, 7, 9, true));
  set(SPTR_SIZEWE, FromArt(st, kSizeWE, 7, 3, true));
  set(SPTR_SIZENS, FromArt(st, kSizeNS, 3, 7, true));
  set(SPTR_SIZENWSE, FromArt(st, kSizeNWSE, 7, 6, true));
  set(SPTR_SIZENESW, FromArt(st, kSizeNESW, 7, 6, true));
  set(SPTR_ILLEGAL, FromArt(st, IllegalIcon(), 15, 15, true));
  set(SPTR_APPICON, FromArt(st, FileIcon('l'), 15, 15, false));
  set(SPTR_ICONINFORMATION, FromArt(st, InfoIcon(kGlyphI, 'B'), 15, 15, false));
  set(SPTR_ICONQUESTION, FromArt(st, InfoIcon(kGlyphQ, 'G'), 15, 15, false));
  set(SPTR_ICONERROR, FromArt(st, InfoIcon(kGlyphX, 'R'), 15, 15, false));
  set(SPTR_ICONWARNING, FromArt(st, WarningIcon(), 15, 15, false));
  set(SPTR_FILE, FromArt(st, FileIcon('.'), 15, 15, false));
  set(SPTR_FOLDER, FromArt(st, FolderIcon(), 15, 15, false));
  set(SPTR_MULTFILE, FromArt(st, FileIcon('.'), 15, 15, false));
  set(SPTR_PROGRAM, FromArt(st, FileIcon('l'), 15, 15, false));
}

}  // namespace os2::gpi
