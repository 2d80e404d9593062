/* The floor under the start-up figure: a bare Xlib program that maps N plain
   windows of a note's size at once and then waits. Whatever the window manager
   and the X server need to bring N windows up is in its time; no toolkit is.
   Built by vellux_xpad.sh with the system's C compiler.

     mapfloor N */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv) {
  int n = argc > 1 ? atoi(argv[1]) : 20;
  if (n < 1 || n > 100) n = 20;
  Display* d = XOpenDisplay(NULL);
  if (!d) return 1;
  Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
  long pid = getpid();
  for (int i = 0; i < n; i++) {
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 20 + 30 * i, 20 + 20 * i, 220, 160, 0, 0, 0xFFFF65);
    XStoreName(d, w, "note");
    XChangeProperty(d, w, pidAtom, XA_CARDINAL, 32, PropModeReplace, (unsigned char*)&pid, 1);
    XMapWindow(d, w);
  }
  XFlush(d);
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
  }
}
