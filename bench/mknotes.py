#!/usr/bin/env python3
"""Writes the benchmark's notes: a data file for vellux (from the options record
of a file the program wrote itself) and the same notes as xpad's files.

  mknotes.py OPTIONS-FILE COUNT BYTES OUT-DATAFILE XPAD-DIR
"""
import os
import struct
import sys

src, count, size, out, xpad = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]
options = open(src, "rb").read()[:160]
line = b"The quick brown fox jumps over the lazy dog 0123456789.\n"
text = (line * (size // len(line) + 1))[:size]
data = bytearray(options)
os.makedirs(xpad, exist_ok=True)
for k in range(1, count + 1):
    r = bytearray(452)
    x, y = 20 + (k - 1) % 5 * 220, 20 + (k - 1) // 5 * 200
    struct.pack_into("<18h", r, 0, 17, 12, 2026, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1)
    struct.pack_into("<5h", r, 40, 864 - y - 150, x, 200, 150, 1)
    r[50:50 + 26] = ("Note %d" % k).encode().ljust(26, b"\0")
    struct.pack_into("<i", r, 184, -1)
    struct.pack_into("<5h", r, 188, 2, 999, 999, 999, 1)
    struct.pack_into("<h", r, 200, 1)
    struct.pack_into("<3h", r, 446, 7, 1, 1)
    data += r + struct.pack("<i", len(text)) + text
    name = "%06d" % k
    with open(os.path.join(xpad, "content-" + name), "wb") as f:
        f.write(text)
    with open(os.path.join(xpad, "info-" + name), "w") as f:
        f.write("width 200\nheight 150\nx %d\ny %d\nfollow_font 1\nfollow_color 1\n"
                "sticky 0\nhidden 0\ncontent content-%s\n" % (x, y, name))
open(out, "wb").write(data)
