// Window words: PM's layout of 32-bit words (byte offsets into the class's window
// bytes, negative indexes for the system's words). A pointer is kept in one word
// through a per-process table, since pointers are 64 bits wide here.
#include "os2/win/state.h"
#include "os2/win/toplevel.h"

#include <cstring>

namespace os2::win {
namespace {

bool ReadWord(Window* w, LONG index, size_t size, ULONG& out) {
  State& s = St();
  switch (index) {
    case QWS_ID:
      out = w->id;
      return true;
    case QWL_STYLE:
      out = w->style;
      return true;
    case QWL_HMQ: {
      out = 0;
      for (auto& q : s.queues)
        if (q.second->thread == w->thread) out = q.first;
      return true;
    }
    default:
      break;
  }
  if (index < 0 || static_cast<size_t>(index) + size > w->words.size()) return false;
  out = 0;
  std::memcpy(&out, w->words.data() + index, size);  // little-endian, as on OS/2
  return true;
}

bool WriteWord(Window* w, LONG index, size_t size, ULONG value) {
  if (index == QWS_ID) {
    w->id = static_cast<USHORT>(value);
    return true;
  }
  if (index == QWL_STYLE) {
    w->style = value;
    return true;
  }
  if (index < 0 || static_cast<size_t>(index) + size > w->words.size()) return false;
  std::memcpy(w->words.data() + index, &value, size);
  return true;
}

template <class T>
T Query(HWND hwnd, LONG index) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  ULONG v = 0;
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return 0;
  }
  if (!ReadWord(w, index, sizeof(T), v)) {
    SetError(PMERR_INVALID_INDEX);
    return 0;
  }
  return static_cast<T>(v);
}

template <class T>
BOOL Set(HWND hwnd, LONG index, T value) {
  os2::PlatformCall call;
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  if (!WriteWord(w, index, sizeof(T), value)) {
    SetError(PMERR_INVALID_INDEX);
    return FALSE;
  }
  return TRUE;
}

}  // namespace
}  // namespace os2::win

using namespace os2::win;

ULONG WinQueryWindowULong(HWND hwnd, LONG index) { return Query<ULONG>(hwnd, index); }
USHORT WinQueryWindowUShort(HWND hwnd, LONG index) { return Query<USHORT>(hwnd, index); }
BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul) { return Set<ULONG>(hwnd, index, ul); }
BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT us) { return Set<USHORT>(hwnd, index, us); }

BOOL WinSetWindowBits(HWND hwnd, LONG index, ULONG flData, ULONG flMask) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  ULONG v = 0;
  if (!w || !ReadWord(w, index, sizeof(ULONG), v)) {
    SetError(w ? PMERR_INVALID_INDEX : PMERR_INVALID_HWND);
    return FALSE;
  }
  return WriteWord(w, index, sizeof(ULONG), (v & ~flMask) | (flData & flMask)) ? TRUE : FALSE;
}

BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p) {
  if (index == QWP_PFNWP) {
    WindowRef w = Ref(hwnd);
    if (!w || !p) {
      SetError(w ? PMERR_INVALID_PARAMETER : PMERR_INVALID_HWND);
      return FALSE;
    }
    w->proc = reinterpret_cast<PFNWP>(p);
    return TRUE;
  }
  ULONG key = 0;
  if (p) {
    State& s = St();
    std::lock_guard<std::mutex> g(s.mu);
    auto it = s.keyByPtr.find(p);
    if (it != s.keyByPtr.end()) {
      key = it->second;
    } else {
      key = s.nextPtrKey++;
      if (s.nextPtrKey == 0) s.nextPtrKey = 0x7FFF0001;
      s.keyByPtr[p] = key;
      s.ptrByKey[key] = p;
    }
  }
  return Set<ULONG>(hwnd, index, key);
}

PVOID WinQueryWindowPtr(HWND hwnd, LONG index) {
  if (index == QWP_PFNWP) {
    WindowRef w = Ref(hwnd);
    if (!w) {
      SetError(PMERR_INVALID_HWND);
      return nullptr;
    }
    return reinterpret_cast<PVOID>(w->proc.load());
  }
  ULONG key = Query<ULONG>(hwnd, index);
  if (!key) return nullptr;
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  auto it = s.ptrByKey.find(key);
  return it != s.ptrByKey.end() ? it->second : reinterpret_cast<PVOID>(static_cast<uintptr_t>(key));
}

// Text goes through WM_SETWINDOWPARAMS and WM_QUERYWINDOWPARAMS, so controls that
// keep their text themselves answer for it; the default keeps it in the window.
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
  WNDPARAMS wp{};
  wp.fsStatus = WPM_TEXT;
  wp.pszText = const_cast<PSZ>(pszText ? pszText : "");
  wp.cchText = static_cast<ULONG>(std::strlen(wp.pszText));
  if (!WinIsWindow(0, hwnd)) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  BOOL ok = WinSendMsg(hwnd, WM_SETWINDOWPARAMS, &wp, nullptr) ? TRUE : FALSE;
  SyncTopLevel(hwnd);  // the title a desktop shows
  return ok;
}

LONG WinQueryWindowTextLength(HWND hwnd) {
  if (!WinIsWindow(0, hwnd)) {
    SetError(PMERR_INVALID_HWND);
    return 0;
  }
  WNDPARAMS wp{};
  wp.fsStatus = WPM_CCHTEXT;
  WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, &wp, nullptr);
  return static_cast<LONG>(wp.cchText);
}

LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCHAR pchBuffer) {
  if (!WinIsWindow(0, hwnd) || !pchBuffer || cchBufferMax <= 0) {
    SetError(pchBuffer && cchBufferMax > 0 ? PMERR_INVALID_HWND : PMERR_INVALID_PARAMETER);
    return 0;
  }
  pchBuffer[0] = 0;
  WNDPARAMS wp{};
  wp.fsStatus = WPM_TEXT;
  wp.cchText = static_cast<ULONG>(cchBufferMax);
  wp.pszText = pchBuffer;
  WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, &wp, nullptr);
  pchBuffer[cchBufferMax - 1] = 0;
  return static_cast<LONG>(std::strlen(pchBuffer));
}
