#!/usr/bin/env python3
"""The benchmark's probes on the X display, from one process (Xlib and XTest
through ctypes), so that no process start lands inside a measured time.

  xprobe.py mapped N OUTFILE COMMAND...
      starts COMMAND (output to OUTFILE) and waits until N of its windows are
      viewable; prints "PID MS CPU": the time from the start to the last one,
      and the CPU time the program used until then (all its threads).
  xprobe.py keys WINDOW-ID X Y W H [REPEATS]
      types "w" through XTest where the caret is, and prints per key the time
      until the pixels of the window's area change, in ms.
  xprobe.py replaced FILE KEYSYM
      types the key through XTest and prints the time until FILE is replaced
      (a new inode under its name), in ms.
"""
import ctypes
import os
import subprocess
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
VP, UL, UI, I = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_int
x11.XOpenDisplay.restype = VP
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = UL
x11.XDefaultRootWindow.argtypes = [VP]
x11.XInternAtom.restype = UL
x11.XInternAtom.argtypes = [VP, ctypes.c_char_p, I]
x11.XGetWindowProperty.argtypes = [VP, UL, UL, ctypes.c_long, ctypes.c_long, I, UL, ctypes.POINTER(UL),
                                   ctypes.POINTER(I), ctypes.POINTER(UL), ctypes.POINTER(UL),
                                   ctypes.POINTER(ctypes.c_void_p)]
x11.XGetImage.restype = VP
x11.XGetImage.argtypes = [VP, UL, I, I, UI, UI, UL, I]
x11.XFree.argtypes = [VP]
x11.XKeysymToKeycode.argtypes = [VP, UL]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XStringToKeysym.restype = UL
x11.XFlush.argtypes = [VP]
x11.XSync.argtypes = [VP, I]
xtst.XTestFakeKeyEvent.argtypes = [VP, UI, I, UL]


class XImage(ctypes.Structure):
    _fields_ = [("width", I), ("height", I), ("xoffset", I), ("format", I), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", I), ("bitmap_unit", I), ("bitmap_bit_order", I), ("bitmap_pad", I),
                ("depth", I), ("bytes_per_line", I), ("bits_per_pixel", I)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", I), ("y", I), ("width", I), ("height", I), ("border_width", I), ("depth", I),
                ("visual", VP), ("root", UL), ("cls", I), ("bit_gravity", I), ("win_gravity", I),
                ("backing_store", I), ("backing_planes", UL), ("backing_pixel", UL), ("save_under", I),
                ("colormap", UL), ("map_installed", I), ("map_state", I), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", I), ("screen", VP)]


x11.XGetWindowAttributes.argtypes = [VP, UL, ctypes.POINTER(XWindowAttributes)]
x11.XSetErrorHandler.restype = VP
# A window can go between listing it and asking about it: errors are ignored.
ERROR_HANDLER = ctypes.CFUNCTYPE(I, VP, VP)(lambda d, e: 0)
x11.XSetErrorHandler.argtypes = [ERROR_HANDLER.__class__]


def open_display():
    d = x11.XOpenDisplay(None)
    if not d:
        sys.exit("cannot open the display")
    x11.XSetErrorHandler(ERROR_HANDLER)
    return d


def cardinals(d, win, atom, kind):
    """A property of 32-bit items as a list (Xlib hands them over as longs)."""
    t, f, n, after, data = UL(), I(), UL(), UL(), ctypes.c_void_p()
    if x11.XGetWindowProperty(d, win, atom, 0, 4096, 0, kind, ctypes.byref(t), ctypes.byref(f), ctypes.byref(n),
                              ctypes.byref(after), ctypes.byref(data)) != 0 or not data.value:
        return []
    items = list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:n.value]) if f.value == 32 else []
    x11.XFree(data)
    return items


def viewable_of(d, pid):
    root = x11.XDefaultRootWindow(d)
    clients = cardinals(d, root, x11.XInternAtom(d, b"_NET_CLIENT_LIST", 0), 33)  # XA_WINDOW
    pid_atom = x11.XInternAtom(d, b"_NET_WM_PID", 0)
    count = 0
    attrs = XWindowAttributes()
    for w in clients:
        if cardinals(d, w, pid_atom, 6) != [pid]:  # XA_CARDINAL
            continue
        if x11.XGetWindowAttributes(d, w, ctypes.byref(attrs)) and attrs.map_state == 2:  # IsViewable
            count += 1
    return count


def mapped(n, out, command):
    d = open_display()
    with open(out, "ab") as log:  # appended: the caller may empty it meanwhile
        t0 = time.perf_counter()
        child = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        while viewable_of(d, child.pid) < n:
            if child.poll() is not None:
                sys.exit("the program ended")
            if time.perf_counter() - t0 > 60:
                sys.exit("only %d windows after 60 s" % viewable_of(d, child.pid))
            time.sleep(0.001)
        ms = (time.perf_counter() - t0) * 1000
        print("%d %.1f %.1f" % (child.pid, ms, cpu_ms(child.pid)))


def cpu_ms(pid):
    """CPU time of every thread of a process so far, in ms: less bent by a busy
    machine than the time on the clock."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total / 1e6


def key(d, keysym):
    code = x11.XKeysymToKeycode(d, x11.XStringToKeysym(keysym.encode()))
    if not code:
        sys.exit("no key for " + keysym)
    xtst.XTestFakeKeyEvent(d, code, 1, 0)
    xtst.XTestFakeKeyEvent(d, code, 0, 0)
    x11.XFlush(d)


def grab(d, win, x, y, w, h):
    p = x11.XGetImage(d, win, x, y, w, h, 0xFFFFFFFF, 2)
    if not p:
        sys.exit("XGetImage failed")
    img = ctypes.cast(p, ctypes.POINTER(XImage)).contents
    raw = ctypes.string_at(img.data, img.bytes_per_line * img.height)
    x11.XFree(img.data)
    x11.XFree(p)
    return raw


def keys(win, x, y, w, h, repeats):
    d = open_display()
    for _ in range(repeats):
        time.sleep(0.3)  # the previous key settles before the next probe
        before = grab(d, win, x, y, w, h)
        t0 = time.perf_counter()
        key(d, "w")
        while grab(d, win, x, y, w, h) == before:
            if time.perf_counter() - t0 > 2:
                sys.exit("no change on the screen within 2 s")
        print("%.2f" % ((time.perf_counter() - t0) * 1000))


def replaced(path, keysym):
    d = open_display()
    ino = os.stat(path).st_ino
    t0 = time.perf_counter()
    key(d, keysym)
    while True:
        try:
            if os.stat(path).st_ino != ino:
                break
        except FileNotFoundError:
            pass
        if time.perf_counter() - t0 > 10:
            sys.exit("the file was not replaced within 10 s")
    print("%.2f" % ((time.perf_counter() - t0) * 1000))


def main():
    what, args = sys.argv[1], sys.argv[2:]
    if what == "mapped":
        mapped(int(args[0]), args[1], args[2:])
    elif what == "keys":
        keys(*(int(a, 0) for a in args[:5]), int(args[5]) if len(args) > 5 else 10)
    elif what == "replaced":
        replaced(args[0], args[1])
    else:
        sys.exit(__doc__)


main()
