// Presentation parameters: a window's own values, inherited through its owner
// chain unless QPF_NOINHERIT; colour indexes are turned into RGB on request.
#include "os2/gpi/pmwin_draw.h"
#include "os2/win/presparams_internal.h"

#include <algorithm>
#include <cstring>

namespace os2::win {
namespace {

constexpr int kMaxChain = 64;  // an owner cycle must not hang the search

const PresParam* FindOwn(const Window* w, ULONG id) {
  for (const PresParam& p : w->presParams)
    if (p.id == id) return &p;
  return nullptr;
}

// Windows that take id from hwnd: hwnd itself and every window whose owner
// chain reaches hwnd before a window with a value of its own.
std::vector<HWND> InheritorsLocked(State& s, Window* origin, ULONG id) {
  std::vector<HWND> out{origin->hwnd};
  for (auto& slot : s.slots) {
    Window* w = slot.window.get();
    if (!w || w == origin || w->destroyed) continue;
    Window* c = w;
    for (int depth = 0; c && depth < kMaxChain; ++depth) {
      if (c == origin) {
        out.push_back(w->hwnd);
        break;
      }
      if (FindOwn(c, id)) break;
      c = FindLocked(c->owner);
    }
  }
  return out;
}

void Notify(const std::vector<HWND>& windows, ULONG id) {
  for (HWND h : windows) WinSendMsg(h, WM_PRESPARAMCHANGED, MPFROMLONG(id), nullptr);
}

}  // namespace

std::vector<PresParam> ParsePresParams(const void* block) {
  std::vector<PresParam> out;
  if (!block) return out;
  const auto* b = static_cast<const BYTE*>(block);
  ULONG total;
  std::memcpy(&total, b, 4);
  const BYTE* p = b + 4;
  const BYTE* end = p + total;
  while (p + 8 <= end) {
    ULONG id, cb;
    std::memcpy(&id, p, 4);
    std::memcpy(&cb, p + 4, 4);
    if (cb > static_cast<ULONG>(end - (p + 8))) break;
    out.push_back(PresParam{id, std::vector<BYTE>(p + 8, p + 8 + cb)});
    p += 8 + cb;
  }
  return out;
}

ULONG IndexToRgb(LONG index) {
  // Colour indexes and system colours (SYSCLR_*) both have their RGB value in the
  // drawing layer's tables, so a changed system colour scheme shows here too.
  const LONG rgb = WinQuerySysColor(HWND_DESKTOP, index, 0);
  return static_cast<ULONG>(rgb == CLR_ERROR ? index : rgb);
}

}  // namespace os2::win

using namespace os2::win;

BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam) {
  os2::PlatformCall call;
  if (cbParam && !pbParam) {
    SetError(PMERR_INVALID_PARAMETER);
    return FALSE;
  }
  State& s = St();
  std::vector<HWND> notify;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    std::vector<BYTE> value(static_cast<const BYTE*>(pbParam), static_cast<const BYTE*>(pbParam) + cbParam);
    auto it = std::find_if(w->presParams.begin(), w->presParams.end(), [id](const PresParam& p) { return p.id == id; });
    if (it != w->presParams.end())
      it->value = std::move(value);
    else
      w->presParams.push_back(PresParam{id, std::move(value)});
    notify = InheritorsLocked(s, w, id);
  }
  Notify(notify, id);
  return TRUE;
}

BOOL WinRemovePresParam(HWND hwnd, ULONG id) {
  os2::PlatformCall call;
  State& s = St();
  std::vector<HWND> notify;
  {
    std::lock_guard<std::mutex> g(s.mu);
    Window* w = FindLocked(hwnd);
    if (!w) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    auto it = std::find_if(w->presParams.begin(), w->presParams.end(), [id](const PresParam& p) { return p.id == id; });
    if (it == w->presParams.end()) {
      SetError(PMERR_PPARAM_NOT_FOUND);
      return FALSE;
    }
    w->presParams.erase(it);
    notify = InheritorsLocked(s, w, id);
  }
  Notify(notify, id);
  return TRUE;
}

ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf, PVOID pbBuf, ULONG fs) {
  if ((fs & ~QPF_VALIDFLAGS) || (cbBuf && !pbBuf)) {
    SetError(PMERR_INVALID_FLAG);
    return 0;
  }
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  Window* w = FindLocked(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return 0;
  }
  for (int depth = 0; w && depth < kMaxChain; ++depth) {
    for (int which = 0; which < 2; ++which) {
      ULONG id = which == 0 ? id1 : id2;
      if (!id) continue;
      const PresParam* p = FindOwn(w, id);
      if (!p) continue;
      std::vector<BYTE> value = p->value;
      bool isIndex = (which == 0 && (fs & QPF_ID1COLORINDEX)) || (which == 1 && (fs & QPF_ID2COLORINDEX));
      if (isIndex && value.size() >= 4) {
        LONG index;
        std::memcpy(&index, value.data(), 4);
        ULONG rgb = IndexToRgb(index);
        value.assign(reinterpret_cast<BYTE*>(&rgb), reinterpret_cast<BYTE*>(&rgb) + 4);
      }
      ULONG n = std::min<ULONG>(cbBuf, static_cast<ULONG>(value.size()));
      if (n) std::memcpy(pbBuf, value.data(), n);
      if (pulId) *pulId = id;
      return n;
    }
    if (fs & QPF_NOINHERIT) break;
    w = FindLocked(w->owner);
  }
  if (pulId) *pulId = 0;
  return 0;
}
