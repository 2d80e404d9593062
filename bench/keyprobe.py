#!/usr/bin/env python3
"""Time from a key press (xdotool, its own start included) to the change on the screen, read as pixels of a
window's area through XGetImage in a tight loop.

  keyprobe.py WINDOW-ID X Y W H [REPEATS]

Prints one time per key in milliseconds. The key is "w" typed where the caret is.
"""
import ctypes
import sys
import subprocess
import time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage = None  # a macro; the image's own destroy function is used instead
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


def grab(d, win, x, y, w, h):
    p = x11.XGetImage(d, win, x, y, w, h, 0xFFFFFFFF, 2)
    if not p:
        sys.exit("XGetImage failed")
    img = ctypes.cast(p, ctypes.POINTER(XImage)).contents
    raw = ctypes.string_at(img.data, img.bytes_per_line * img.height)
    x11.XFree(img.data)
    x11.XFree(p)
    return raw


def main():
    win, x, y, w, h = (int(a, 0) for a in sys.argv[1:6])
    repeats = int(sys.argv[6]) if len(sys.argv) > 6 else 10
    d = x11.XOpenDisplay(None)
    key = x11.XKeysymToKeycode(d, 0x77)  # "w"
    if not key:
        sys.exit("no key for w")
    for _ in range(repeats):
        time.sleep(0.3)  # let the previous key settle before the next probe
        before = grab(d, win, x, y, w, h)
        t0 = time.perf_counter()
        # xdotool's start is counted too: the figure is an upper bound.
        subprocess.Popen(["xdotool", "key", "w"])
        while grab(d, win, x, y, w, h) == before:
            if time.perf_counter() - t0 > 2:
                sys.exit("no change on the screen within 2 s")
        print("%.2f" % ((time.perf_counter() - t0) * 1000))


main()
