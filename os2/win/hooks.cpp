// Hooks. The message filter hook (HK_MSGFILTER) is called by the modal loops
// (dialogs, message boxes, menus) through WinCallMsgFilter, for every message
// they read, WM_QUIT included; a hook that answers TRUE swallows the message.
#include "os2/win/state.h"

using namespace os2::win;

namespace {
HMQ ResolveQueue(HMQ hmq) {
  if (hmq != HMQ_CURRENT) return hmq;
  MsgQueue* q = OwnQueue();
  return q ? q->hmq : 0;
}
}  // namespace

BOOL WinSetHook(HAB, HMQ hmq, LONG iHook, PFN pfnHook, HMODULE) {
  if (iHook != HK_MSGFILTER || !pfnHook) {
    SetError(PMERR_INVALID_PARAMETER);
    return FALSE;
  }
  HMQ target = ResolveQueue(hmq);
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  if (hmq && !s.queues.count(target)) {
    SetError(PMERR_INVALID_HMQ);
    return FALSE;
  }
  s.hooks.insert(s.hooks.begin(), Hook{target, iHook, pfnHook});  // the newest runs first
  return TRUE;
}

BOOL WinReleaseHook(HAB, HMQ hmq, LONG iHook, PFN pfnHook, HMODULE) {
  HMQ target = ResolveQueue(hmq);
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  for (auto it = s.hooks.begin(); it != s.hooks.end(); ++it)
    if (it->hmq == target && it->type == iHook && it->pfn == pfnHook) {
      s.hooks.erase(it);
      return TRUE;
    }
  SetError(PMERR_HOOK_NOT_FOUND);
  return FALSE;
}

BOOL WinCallMsgFilter(HAB hab, PQMSG pqmsg, ULONG msgf) {
  os2::PlatformCall call;
  if (!pqmsg) return FALSE;
  MsgQueue* q = OwnQueue();
  HMQ own = q ? q->hmq : 0;
  std::vector<PFN> chain;
  {
    State& s = St();
    std::lock_guard<std::mutex> g(s.mu);
    for (const Hook& h : s.hooks)
      if (h.type == HK_MSGFILTER && h.hmq == own && own) chain.push_back(h.pfn);
    for (const Hook& h : s.hooks)
      if (h.type == HK_MSGFILTER && h.hmq == 0) chain.push_back(h.pfn);
  }
  for (PFN p : chain)
    if (reinterpret_cast<PFNMSGFILTERHOOK>(p)(hab, pqmsg, msgf)) return TRUE;
  return FALSE;
}
