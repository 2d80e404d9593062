#!/usr/bin/env python3
"""Draws the programs' pictures and writes them as OS/2 image files:

  vellux.ico  pointer 1000, the program's icon: a bitmap array of two colour
              icons, 40 x 40 for 1024 x 768 displays and 32 x 32 for every
              other display (the last entry, taken when no entry names the
              display), hot spot at the centre;
  panel.bmp   bitmap 1008, the main panel's picture, 138 x 157, 256 colours;
  logo.bmp    bitmap 1009, the logo, 325 x 196, 256 colours, with a white
              band at the top left where the logo window writes its version
              line;
  install.bmp bitmap 1010, the installer's picture, 78 x 50 (the size of
              its 45 x 25 dialog-unit panel), 256 colours: a diskette, an
              arrow and a note, on the installer's light grey.

The bitmaps use the OS/2 2.x headers (BITMAPARRAYFILEHEADER2,
BITMAPFILEHEADER2, BITMAPINFOHEADER2 with a 64-byte fixed part, four-byte
colour table entries), rows stored bottom up. The pictures are simple
drawings made here. The desktop's menus take the icon as a PNG instead:

  vellux.png  the icon drawn at 48 x 48, RGBA, transparent around the note
              (stored without compression, so the file is the same
              wherever it is made).

Run the script again to remake the files:

  python3 make_images.py [output directory]
"""

import os
import struct
import sys

# ---------------------------------------------------------------- drawing


class Canvas:
    """An RGB picture, row 0 at the top."""

    def __init__(self, cx, cy, fill):
        self.cx, self.cy = cx, cy
        self.px = [[fill] * cx for _ in range(cy)]

    def put(self, x, y, c):
        if 0 <= x < self.cx and 0 <= y < self.cy:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        """Fills x0 <= x < x1, y0 <= y < y1."""
        for y in range(max(0, y0), min(self.cy, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.cx, x1)):
                row[x] = c

    def frame(self, x0, y0, x1, y1, c, width=1):
        self.rect(x0, y0, x1, y0 + width, c)
        self.rect(x0, y1 - width, x1, y1, c)
        self.rect(x0, y0, x0 + width, y1, c)
        self.rect(x1 - width, y0, x1, y1, c)

    def disc(self, xc, yc, r, c):
        for y in range(int(yc - r) - 1, int(yc + r) + 2):
            for x in range(int(xc - r) - 1, int(xc + r) + 2):
                if (x + 0.5 - xc) ** 2 + (y + 0.5 - yc) ** 2 <= r * r:
                    self.put(x, y, c)


BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (0xCC, 0xCC, 0xCC)
DARK_GREY = (0x80, 0x80, 0x80)
NOTE_YELLOW = (0xFF, 0xFF, 0x65)
NOTE_SHADE = (0xD8, 0xD8, 0x40)
LINE_BLUE = (0x40, 0x60, 0xC0)
PIN_RED = (0xE0, 0x10, 0x00)
LOGO_RED = (0xFF, 0x18, 0x00)


def draw_note(cv, x0, y0, x1, y1, lines=True):
    """A yellow note with its lower right corner folded up, text lines and a
    pin."""
    w, h = x1 - x0, y1 - y0
    fold = max(3, w // 5)
    behind = cv.px[y1 - 1][x1 - 1]
    cv.rect(x0, y0, x1, y1, NOTE_YELLOW)
    fx, fy = x1 - fold, y1 - fold
    for y in range(fy, y1):
        for x in range(fx, x1):
            d = (x - fx) + (y - fy)
            if d >= fold:
                cv.put(x, y, behind)  # the corner is gone: what lies behind shows
            elif d == fold - 1:
                cv.put(x, y, BLACK)  # the fold line
            else:
                cv.put(x, y, NOTE_SHADE)  # the flap, lying on the note
    cv.rect(fx, fy, fx + 1, y1 - 1, DARK_GREY)
    cv.rect(fx, fy, x1 - 1, fy + 1, DARK_GREY)
    cv.rect(x0, y0, x1, y0 + 1, BLACK)
    cv.rect(x0, y0, x0 + 1, y1, BLACK)
    cv.rect(x1 - 1, y0, x1, fy + 1, BLACK)
    cv.rect(x0, y1 - 1, fx + 1, y1, BLACK)
    if lines:
        step = max(3, h // 7)
        y = y0 + step + max(2, h // 8)
        while y < fy - 1:
            cv.rect(x0 + max(2, w // 8), y, x1 - max(2, w // 8), y + max(1, h // 40), LINE_BLUE)
            y += step
    r = max(2.0, w / 10)
    cv.disc((x0 + x1) / 2, y0 + r, r, PIN_RED)
    if r >= 4:
        cv.disc((x0 + x1) / 2 - r / 3, y0 + r - r / 3, r / 3, WHITE)


# A small blocky font, just the letters the logo needs; 5 x 7 cells.
GLYPHS = {
    "V": ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
    "E": ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    "L": ["X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"],
    "U": ["X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "N": ["X...X", "XX..X", "X.X.X", "X.X.X", "X..XX", "X...X", "X...X"],
    "O": [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "/": ["....X", "...X.", "...X.", "..X..", ".X...", ".X...", "X...."],
    "2": [".XXX.", "X...X", "....X", "...X.", "..X..", ".X...", "XXXXX"],
}


def draw_text(cv, x, y, text, scale, c, shadow=None):
    for ch in text:
        g = GLYPHS[ch]
        for gy, row in enumerate(g):
            for gx, bit in enumerate(row):
                if bit == "X":
                    if shadow:
                        cv.rect(x + gx * scale + 2, y + gy * scale + 2,
                                x + (gx + 1) * scale + 2, y + (gy + 1) * scale + 2, shadow)
                    cv.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, c)
        x += 6 * scale


# ---------------------------------------------------------------- pictures


def icon_picture(size):
    """Colour picture and mask (True = transparent) of the icon."""
    cv = Canvas(size, size, None)
    m = size // 16
    draw_note(cv, m + 1, m + 1, size - m - 1, size - m - 1)
    transparent = [[cv.px[y][x] is None for x in range(size)] for y in range(size)]
    for y in range(size):
        for x in range(size):
            if cv.px[y][x] is None:
                cv.px[y][x] = BLACK
    return cv, transparent


def panel_picture():
    cv = Canvas(138, 157, GREY)
    # Three sheets lying on each other, the top one with its pin.
    draw_note(cv, 30, 40, 128, 150, lines=False)
    draw_note(cv, 20, 26, 118, 138, lines=False)
    draw_note(cv, 8, 8, 108, 124)
    return cv


def logo_picture():
    cv = Canvas(325, 196, None)
    # Deep blue, lighter towards the bottom.
    for y in range(196):
        shade = 0x30 + (y * 0x60) // 196
        cv.rect(0, y, 325, y + 1, (0x00, 0x10 + shade // 3, shade + 0x30))
    # The blank band for the version line, top left.
    cv.rect(2, 2, 212, 24, WHITE)
    cv.frame(2, 2, 212, 24, BLACK)
    draw_text(cv, 16, 70, "VELLUNO/2", 4, LOGO_RED, shadow=BLACK)
    cv.rect(16, 108, 16 + 9 * 24 - 4, 111, NOTE_YELLOW)
    draw_note(cv, 242, 34, 312, 104)
    draw_note(cv, 250, 112, 310, 172)
    return cv


DISK_BLUE = (0x20, 0x30, 0x80)
SHUTTER = (0xB0, 0xB0, 0xB8)
ARROW_GREEN = (0x10, 0x90, 0x20)


def install_picture():
    """A diskette, an arrow from it and the note it installs, on the grey of
    the installer's window."""
    cv = Canvas(78, 50, GREY)
    # The diskette: body, metal shutter, paper label.
    cv.rect(5, 10, 33, 38, DISK_BLUE)
    cv.frame(5, 10, 33, 38, BLACK)
    cv.rect(12, 10, 26, 20, SHUTTER)
    cv.frame(12, 10, 26, 20, BLACK)
    cv.rect(20, 12, 23, 18, DISK_BLUE)
    cv.rect(9, 24, 29, 37, WHITE)
    for y in (27, 30, 33):
        cv.rect(11, y, 27, y + 1, LINE_BLUE)
    # The arrow towards the note.
    cv.rect(36, 21, 43, 26, ARROW_GREEN)
    for i in range(6):
        cv.rect(43 + i, 18 + i, 44 + i, 29 - i, ARROW_GREEN)
    draw_note(cv, 51, 8, 74, 40)
    return cv


# ---------------------------------------------------------------- file format


def palette_of(canvases, size):
    colours = []
    seen = set()
    for cv in canvases:
        for row in cv.px:
            for c in row:
                if c not in seen:
                    seen.add(c)
                    colours.append(c)
    if len(colours) > size:
        raise SystemExit(f"{len(colours)} colours do not fit a table of {size}")
    return colours + [BLACK] * (size - len(colours))


def rows_bottom_up(indexes, cx, bits):
    """Packs rows of palette indexes (top row first) into bottom-up bits."""
    out = bytearray()
    stride = ((cx * bits + 31) // 32) * 4
    for row in reversed(indexes):
        packed = bytearray(stride)
        for x, v in enumerate(row):
            if bits == 8:
                packed[x] = v
            elif bits == 4:
                packed[x // 2] |= v << (4 if x % 2 == 0 else 0)
            else:
                packed[x // 8] |= v << (7 - x % 8)
        out += packed
    return bytes(out)


def file_header(kind, hot_x, hot_y, off_bits):
    # BITMAPFILEHEADER2: type, size of this header with its info header,
    # hot spot, offset of the bits from the start of the file.
    return struct.pack("<2sIhhI", kind, 14 + 64, hot_x, hot_y, off_bits)


def info_header(cx, cy, bits):
    # BITMAPINFOHEADER2 with its 64-byte fixed part; uncompressed, every
    # colour of the table used.
    return struct.pack("<IIIHHIIIIIIHHHHIIII", 64, cx, cy, 1, bits, 0,
                       len(rows_bottom_up([[0] * cx] * cy, cx, bits)),
                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)


def colour_table(colours):
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colours)


def bitmap_file(cv):
    colours = palette_of([cv], 256)
    index = {c: i for i, c in reversed(list(enumerate(colours)))}
    bits = rows_bottom_up([[index[c] for c in row] for row in cv.px], cv.cx, 8)
    headers = 14 + 64 + 256 * 4
    return (file_header(b"BM", 0, 0, headers) + info_header(cv.cx, cv.cy, 8) +
            colour_table(colours) + bits)


def icon_file(sizes):
    """A bitmap array of colour icons; sizes: (size, display cx, display cy)."""
    array_header = 14
    mask_part = 14 + 64 + 2 * 4
    colour_part = 14 + 64 + 16 * 4
    entry = array_header + mask_part + colour_part
    bits_at = entry * len(sizes)
    headers, bits = bytearray(), bytearray()
    for n, (size, dcx, dcy) in enumerate(sizes):
        cv, transparent = icon_picture(size)
        colours = palette_of([cv], 16)
        index = {c: i for i, c in reversed(list(enumerate(colours)))}
        # The mask bitmap is twice as high: XOR mask in the lower half of the
        # picture, AND mask in the upper half. Transparent pixels: AND 1,
        # XOR 0; drawn pixels: AND 0, XOR 0, colour from the colour bitmap.
        and_rows = [[1 if t else 0 for t in row] for row in transparent]
        xor_rows = [[0] * size for _ in range(size)]
        mask_bits = rows_bottom_up(and_rows + xor_rows, size, 1)
        colour_bits = rows_bottom_up([[index[c] for c in row] for row in cv.px], size, 4)
        mask_at = bits_at + len(bits)
        colour_at = mask_at + len(mask_bits)
        bits += mask_bits + colour_bits
        next_at = entry * (n + 1) if n + 1 < len(sizes) else 0
        hot = size // 2
        headers += struct.pack("<2sIIHH", b"BA", 14 + 14 + 64, next_at, dcx, dcy)
        headers += file_header(b"CI", hot, hot, mask_at) + info_header(size, size * 2, 1)
        headers += colour_table([BLACK, WHITE])
        headers += file_header(b"CI", hot, hot, colour_at) + info_header(size, size, 4)
        headers += colour_table(colours)
    assert len(headers) == bits_at
    return bytes(headers + bits)


def png_file(cv, transparent):
    """An RGBA PNG; transparent pixels get alpha 0. The image data is stored
    in uncompressed deflate blocks, so the bytes never depend on the zlib at
    hand."""
    import zlib

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = bytearray()
    for y in range(cv.cy):
        raw.append(0)  # no filter
        for x in range(cv.cx):
            r, g, b = cv.px[y][x]
            raw += bytes((r, g, b, 0 if transparent[y][x] else 255))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", cv.cx, cv.cy, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 0)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    files = {
        "vellux.ico": icon_file([(40, 1024, 768), (32, 0, 0)]),
        "panel.bmp": bitmap_file(panel_picture()),
        "logo.bmp": bitmap_file(logo_picture()),
        "install.bmp": bitmap_file(install_picture()),
        "vellux.png": png_file(*icon_picture(48)),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
