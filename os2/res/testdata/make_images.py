#!/usr/bin/env python3
"""Writes the small OS/2 image files the resource tests use (run it in this folder).

twosizes.ptr  colour pointer array: 32 x 32 red (made for 640 x 480) and 40 x 40 blue
              (made for 1024 x 768), hot spot at the centre of each
green.ico     one 16 x 16 green colour icon
"""
import struct

HEADERS = 14 + 12 + 6 + 14 + 12  # mask file+info headers and palette, colour file+info headers


def stride(width, bpp):
    return ((width * bpp + 31) // 32) * 4


def image(kind, size, rgb, bits_at):
    """Headers of one colour pointer or icon whose bits start at bits_at, and the bits:
    an all-opaque mask (AND and XOR rows all 0) and a 24-bit colour image."""
    mask = b"\0" * (stride(size, 1) * 2 * size)
    row = bytes((rgb[2], rgb[1], rgb[0])) * size
    color = (row + b"\0" * (stride(size, 24) - len(row))) * size
    hot = size // 2
    h = struct.pack("<2sIhhI", kind, 26, hot, hot, bits_at)
    h += struct.pack("<IHHHH", 12, size, 2 * size, 1, 1) + bytes((0, 0, 0, 255, 255, 255))
    h += struct.pack("<2sIhhI", kind, 26, hot, hot, bits_at + len(mask))
    h += struct.pack("<IHHHH", 12, size, size, 1, 24)
    assert len(h) == HEADERS
    return h, mask + color


def write_array(path, entries):
    ba = 14
    bits_at = len(entries) * (ba + HEADERS)
    headers, bits = b"", b""
    for i, (kind, size, rgb, display) in enumerate(entries):
        nxt = 0 if i == len(entries) - 1 else len(headers) + ba + HEADERS
        headers += struct.pack("<2sIIHH", b"BA", ba, nxt, display[0], display[1])
        h, b = image(kind, size, rgb, bits_at + len(bits))
        headers += h
        bits += b
    open(path, "wb").write(headers + bits)


def write_single(path, kind, size, rgb):
    h, b = image(kind, size, rgb, HEADERS)
    open(path, "wb").write(h + b)


write_array("twosizes.ptr", [(b"CP", 32, (255, 0, 0), (640, 480)), (b"CP", 40, (0, 0, 255), (1024, 768))])
write_single("green.ico", b"CI", 16, (0, 160, 0))
