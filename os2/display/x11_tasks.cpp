/*
 * Lists the windows on the X desktop as tasks, each with its window, process id and title, leaving
 * out this process's own. The ids come from the window manager's client list, or from a walk over
 * the root's children when that property cannot be read. Each calling thread keeps one connection,
 * whose broken flag Xlib sets through Lost. A connection that dies during the query gives an empty
 * list, not a partial one.
 */
#include "os2/display/tasks.h"

#include "os2/display/x11_shared.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

namespace os2 {
namespace {

void Lost(::Display*, void* flag) { *static_cast<bool*>(flag) = true; }

// The calling thread's own connection, opened on first use and closed when the
// thread ends.
struct Connection {
  ::Display* dpy = nullptr;
  std::string name;
  bool broken = false;
  ~Connection() { Close(); }
  void Close() {
    // XCloseDisplay still talks to the server, so it is called only while the connection works.
    if (dpy && !broken) XCloseDisplay(dpy);
    dpy = nullptr;
    broken = false;
  }
  ::Display* Get(const std::string& want) {
    // A failed open leaves dpy null, so the next call tries again.
    if (dpy && (broken || name != want)) Close();
    if (!dpy) {
      x11::InstallQuietHandlers();
      dpy = XOpenDisplay(want.c_str());
      name = want;
      if (dpy) XSetIOErrorExitHandler(dpy, Lost, &broken);
    }
    return dpy;
  }
};
thread_local Connection t_conn;

bool Property(::Display* d, ::Window w, Atom prop, Atom type, std::vector<unsigned char>* out, int* format,
              unsigned long* count) {
  Atom actual;
  unsigned long after;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so at most 256 KiB are read. A property of another type still
  // succeeds, with a count of 0, so callers check format and count.
  if (XGetWindowProperty(d, w, prop, 0, 0x10000, False, type, &actual, format, count, &after, &data) != Success ||
      !data || actual == None) {
    if (data) XFree(data);
    return false;
  }
  // Xlib hands over 32-bit items as longs: where a long has 8 bytes, three window ids fill 24
  // bytes, not 12.
  size_t unit = *format == 32 ? sizeof(long) : static_cast<size_t>(*format / 8);
  out->assign(data, data + unit * *count);
  XFree(data);
  return true;
}

std::string Title(::Display* d, ::Window w, Atom netWmName, Atom utf8) {
  std::vector<unsigned char> v;
  int format;
  unsigned long count;
  if (Property(d, w, netWmName, utf8, &v, &format, &count) && format == 8) return std::string(v.begin(), v.end());
  XTextProperty tp{};
  std::string out;
  if (XGetWMName(d, w, &tp) && tp.value) {
    char** list = nullptr;
    int n = 0;
    // A positive result counts characters that could not be converted; such a title is still used.
    if (Xutf8TextPropertyToTextList(d, &tp, &list, &n) >= Success && n > 0 && list) out = list[0];
    if (list) XFreeStringList(list);
    XFree(tp.value);
  }
  return out;
}

// The client window under a window manager's frame: the one carrying WM_STATE.
::Window ClientOf(::Display* d, ::Window w, Atom wmState, int depth) {
  std::vector<unsigned char> v;
  int format;
  unsigned long count;
  // Only the presence of WM_STATE matters, so its type is left open.
  if (Property(d, w, wmState, AnyPropertyType, &v, &format, &count)) return w;
  if (depth == 0) return 0;
  ::Window root, parent, *kids = nullptr;
  unsigned n = 0;
  ::Window found = 0;
  if (XQueryTree(d, w, &root, &parent, &kids, &n)) {
    for (unsigned i = 0; i < n && !found; ++i) found = ClientOf(d, kids[i], wmState, depth - 1);
    if (kids) XFree(kids);
  }
  return found;
}

}  // namespace

std::vector<DesktopTask> QueryDesktopTasks() {
  std::vector<DesktopTask> out;
  std::string name = x11::MainDisplayName();
  if (name.empty()) return out;
  ::Display* d = t_conn.Get(name);
  if (!d) return out;
  ::Window root = DefaultRootWindow(d);
  Atom clientList = XInternAtom(d, "_NET_CLIENT_LIST", False);
  Atom netWmName = XInternAtom(d, "_NET_WM_NAME", False);
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
  Atom wmState = XInternAtom(d, "WM_STATE", False);
  std::vector<::Window> windows;
  std::vector<unsigned char> v;
  int format;
  unsigned long count;
  if (Property(d, root, clientList, XA_WINDOW, &v, &format, &count) && format == 32) {
    const long* ids = reinterpret_cast<const long*>(v.data());
    for (unsigned long i = 0; i < count; ++i) windows.push_back(static_cast<::Window>(ids[i]));
  } else {
    ::Window r, parent, *kids = nullptr;
    unsigned n = 0;
    if (XQueryTree(d, root, &r, &parent, &kids, &n)) {
      for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes wa;
        // A window may vanish after XQueryTree listed it, and then its attributes cannot be read.
        // Override-redirect windows, such as menus and tooltips, are not managed as tasks.
        if (!XGetWindowAttributes(d, kids[i], &wa) || wa.map_state != IsViewable || wa.override_redirect) continue;
        ::Window c = ClientOf(d, kids[i], wmState, 2);
        windows.push_back(c ? c : kids[i]);
      }
      if (kids) XFree(kids);
    }
  }
  PID self = static_cast<PID>(getpid());
  for (::Window w : windows) {
    if (t_conn.broken) break;
    DesktopTask t;
    t.window = w;
    if (Property(d, w, pidAtom, XA_CARDINAL, &v, &format, &count) && format == 32 && count >= 1)
      t.pid = static_cast<PID>(*reinterpret_cast<const long*>(v.data()));
    if (t.pid == self) continue;  // our own windows are in the list through their entries
    t.title = Title(d, w, netWmName, utf8);
    // Windows without a title are not listed.
    if (t.title.empty()) continue;
    out.push_back(std::move(t));
  }
  if (t_conn.broken) out.clear();
  return out;
}

}  // namespace os2
