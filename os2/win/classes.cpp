// Window classes, registered per process by name ("#n" for numbered classes).
#include "os2/win/classname.h"
#include "os2/win/state.h"

#include <cstdio>
#include <cstring>

namespace os2::win {

// Keeps window classes in one map in State, guarded by s.mu, where text names and numbers share a
// string key. Registration writes an entry and the queries read it or the window's class. A
// pointer value whose bits above the low 16 equal 0xFFFF is a number and is not dereferenced:
// 0xFFFF0003 gives "#3". A null name gives an empty key, which registration refuses.
std::string ClassKey(PCSZ name) {
  auto v = reinterpret_cast<uintptr_t>(name);
  if ((v >> 16) == 0xFFFF) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%u", static_cast<unsigned>(v & 0xFFFF));
    return buf;
  }
  return name ? std::string(name) : std::string();
}

}  // namespace os2::win

using namespace os2::win;

BOOL WinRegisterClass(HAB, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData) {
  os2::PlatformCall call;
  std::string key = ClassKey(pszClassName);
  if (key.empty() || key == "#" || cbWindowData > 0x10000) {
    SetError(PMERR_INVALID_PARAMETER);
    return FALSE;
  }
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  // Registering a name again overwrites its entry instead of failing.
  WinClass& c = s.classes[key];
  c.name = key;
  c.proc = pfnWndProc ? pfnWndProc : WinDefWindowProc;
  c.style = flStyle;
  c.cbWindowData = cbWindowData;
  return TRUE;
}

BOOL WinQueryClassInfo(HAB, PCSZ pszClassName, PCLASSINFO pClassInfo) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  auto it = s.classes.find(ClassKey(pszClassName));
  if (it == s.classes.end() || !pClassInfo) {
    SetError(PMERR_INVALID_CLASS);
    return FALSE;
  }
  pClassInfo->flClassStyle = it->second.style;
  pClassInfo->pfnWindowProc = it->second.proc;
  pClassInfo->cbWindowData = it->second.cbWindowData;
  return TRUE;
}

LONG WinQueryClassName(HWND hwnd, LONG cchMax, PCHAR pch) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  if (!w || !pch || cchMax <= 0) {
    SetError(w ? PMERR_INVALID_PARAMETER : PMERR_INVALID_HWND);
    return 0;
  }
  // Leaves room for the terminator: with cchMax 5, a six-letter name is cut to 4 characters and 4
  // is returned.
  LONG n = std::min<LONG>(cchMax - 1, static_cast<LONG>(w->cls.name.size()));
  std::memcpy(pch, w->cls.name.data(), static_cast<size_t>(n));
  pch[n] = 0;
  return n;
}
